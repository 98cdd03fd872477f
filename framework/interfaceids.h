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
inline constexpr IID IID_IKBWPDocument = com::MakeGuid("{BCE94EC4-C987-4327-AD67-B9783D40D94C}");

// The chart interfaces through which a module's chart data object fills a
// chart of the main program (framework/graphinterfaces.h). IKBLineData has
// no identifier.
inline constexpr IID IID_IKBLineGraph = com::MakeGuid("{1CD29D91-FBA3-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBBarGraph = com::MakeGuid("{1CD29D92-FBA3-11D0-B9D4-00A024C5E036}");
inline constexpr IID IID_IKBPieGraph = com::MakeGuid("{1CD29D93-FBA3-11D0-B9D4-00A024C5E036}");
