// Identifiers of the interfaces between the main program and the
// calculation module. Each interface is declared, with its operations in
// their fixed order, beside the class that implements it; the identifiers
// are kept here so both programs agree on them. Interfaces without an
// identifier (IPrimativeGroup, IKBServices, IKBEFILEOptions) are reached
// only through a typed pointer.
//
// interface         parent              own operations
// IKBManifest       automation (dual)    42
// IKBModule         IKBManifest          18
// IKBFormSet        IKBModule           180
// IKBLanguageSet    IUnknown             52
// IKBFileHeader     IUnknown             77
// IKBFile           IKBFileHeader        54
// IKBClient         IUnknown            179
// IPrimativeGroup   IUnknown             13
// ISingleGroup      IPrimativeGroup      27
// IClientEvaluator  IUnknown             30
// IKBServices       IUnknown             35  (implemented by the main program)
// IKBFileDirectory  IUnknown             35  (implemented by the main program)
// IKBGlobalOptions  IUnknown            189 members; no implementation in the system
// IKBEntrust        IUnknown              9  no implementation in the system
// IKBEFILEOptions   ICaprisaEFILEOptions  1  no implementation in the system
// IKBWPDocument     IUnknown            102 members; no implementation in the system
// IKBCarryForwardWarnings IUnknown      1  the previous-year converter's carry that tells
// ICaprisaModule    IUnknown             30  the form set's automation members
// ICaprisaClient    IUnknown             the client's automation members
// ICaprisaAuditList and the other automation collections and their elements
//                   IUnknown             (framework/module/icaprisalists.h)
// IEnumCaprisaObjects IUnknown            4  the collections' enumerator
#pragma once

#include "platform/com/guid.h"

inline constexpr IID IID_IKBManifest = com::MakeGuid("{DF7155C7-576D-42CE-A32A-A0FD9049B3BA}");
inline constexpr IID IID_IKBModule = com::MakeGuid("{421CDAA5-F488-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBFormSet = com::MakeGuid("{AA8AF210-F8A6-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBLanguageSet = com::MakeGuid("{61D10833-7B41-11D3-B538-00105AA44FC3}");
inline constexpr IID IID_IKBFileHeader = com::MakeGuid("{5C08AE60-2F8E-11D2-BC98-97DA94620565}");
inline constexpr IID IID_IKBFile = com::MakeGuid("{0B1A0A50-F3C1-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBClient = com::MakeGuid("{AA8AF214-F8A6-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_ISingleGroup = com::MakeGuid("{AA8AF212-F8A6-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IClientEvaluator = com::MakeGuid("{AA8AF211-F8A6-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBFileDirectory = com::MakeGuid("{D2279A60-0530-11D2-A32A-006008A9956D}");
inline constexpr IID IID_IKBGlobalOptions = com::MakeGuid("{6A77155B-EF90-466E-8D10-F42559B37BD3}");
inline constexpr IID IID_IKBEntrust = com::MakeGuid("{4ABCE5A1-A40D-11D3-824A-0060974FC634}");
// The automation interface of a return file (module/file/caprisafile.h).
inline constexpr IID IID_ICaprisaFile = com::MakeGuid("{EE518725-5BE3-11D2-A33A-006008A9956D}");
// The automation interface of a module definition (framework/module/icaprisamodule.h).
inline constexpr IID IID_ICaprisaModule = com::MakeGuid("{EE518726-5BE3-11D2-A33A-006008A9956D}");
inline constexpr IID IID_IKBWPDocument = com::MakeGuid("{BCE94EC4-C987-4327-AD67-B9783D40D94C}");
// Our own: a carry forward of last year's file that hands back what it met
// in the file (framework/module/ikbcarryforwardwarnings.h).
inline constexpr IID IID_IKBCarryForwardWarnings = com::MakeGuid("{BBB87B59-3297-4622-A30B-5B6884F13A89}");

// The automation interfaces of a client and of the collections it hands out.
inline constexpr IID IID_ICaprisaClient = com::MakeGuid("{EE518724-5BE3-11D2-A33A-006008A9956D}");
inline constexpr IID IID_ICaprisaAuditList = com::MakeGuid("{9ADAEE1D-4681-4EE7-B7F9-22B3D74D3473}");
inline constexpr IID IID_ICaprisaAuditMessage = com::MakeGuid("{E79E4A55-B4A2-46CF-AB8D-4B012F458995}");
inline constexpr IID IID_ICaprisaHistoryList = com::MakeGuid("{45BC9D92-330E-4E1C-ACFF-D64450608FB7}");
inline constexpr IID IID_ICaprisaHistoryItem = com::MakeGuid("{05973DD4-6357-4043-A2CE-E9A202C7181D}");
inline constexpr IID IID_ICaprisaSnapShotList = com::MakeGuid("{ABB1CDAE-33EB-4DDD-BE5B-3CA9CAF988C2}");
inline constexpr IID IID_ICaprisaSnapShot = com::MakeGuid("{31A2D848-CAC9-43E8-92FB-474D80842010}");
inline constexpr IID IID_ICaprisaSnapShotItem = com::MakeGuid("{2A7A2348-EFCF-4290-A713-DE5F847127D2}");
inline constexpr IID IID_ICaprisaField = com::MakeGuid("{6FBCB5FA-16BC-4A86-B2A3-E7D61D61EE66}");
// Our own enumerator of a collection's element objects.
inline constexpr IID IID_IEnumCaprisaObjects = com::MakeGuid("{A38916EC-09F2-474E-B9C4-25D06C7EA12E}");

// The chart interfaces through which a module's chart data object fills a
// chart of the main program (framework/graphinterfaces.h). IKBLineData has
// no identifier.
inline constexpr IID IID_IKBLineGraph = com::MakeGuid("{1CD29D91-FBA3-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBBarGraph = com::MakeGuid("{1CD29D92-FBA3-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBPieGraph = com::MakeGuid("{1CD29D93-FBA3-11D0-B9D4-00A024C5E036}");
