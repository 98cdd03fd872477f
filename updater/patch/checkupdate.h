// ICheckUpdate: the outside update service's SOAP interface, and the wire
// form of the patch types. Each remotable type travels as its published
// properties in this order:
//   TFileVersion  CRCValue FileLength FileType FileVersionMS FileVersionLS
//                 FileDateMS FileDateLS FileName FormSetVersion
//                 StructureVersion
//   TPatchHeader  BuilderSignature BuilderVersion PatchTo PatchFrom
//                 CompressedLength CompressedCRC FileDescription
//                 FileImportance Directory
//   TPatchRecord  PatchFile URLs
// Enumerations travel by member name with the type "TCheckUpdate" of the
// namespace "urn:CheckUpdate"; the classes and arrays with their own names
// in the namespace "urn:PatchTypes". Every operation is sent with the one
// SOAP action kSoapAction. The key number, HeaderPosition, HeaderCRC and a
// record's local fields never travel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "updater/patch/patchrecord.h"

namespace checkupdate {

inline constexpr char kInterfaceNamespace[] = "urn:CheckUpdate-ICheckUpdate";
inline constexpr char kSoapAction[] = "urn:CheckUpdate-ICheckUpdate#CheckModuleArray";
inline constexpr char kEnumNamespace[] = "urn:CheckUpdate";
inline constexpr char kEnumTypeName[] = "TCheckUpdate";
inline constexpr char kTypesNamespace[] = "urn:PatchTypes";

inline constexpr char kCheckModuleArray[] = "CheckModuleArray";
inline constexpr char kGetCurrentModules[] = "GetCurrentModules";
inline constexpr char kServerAvailable[] = "ServerAvailable";

// Who asks: the product, its password and a third text (the client's own
// description, which the service may use as it likes).
struct Caller {
  std::string product;
  std::string password;
  std::string client;
};

// The calls.
std::string CheckModuleArrayCall(const Caller& caller, const std::vector<const TFileVersion*>& versions);
std::string GetCurrentModulesCall(const Caller& caller);
std::string ServerAvailableCall(const std::string& product);

// The answer of CheckModuleArray and GetCurrentModules: a TPatchRecordArray
// and the out parameter Error.
struct PatchRecordAnswer {
  std::vector<std::unique_ptr<TPatchRecord>> records;
  std::int32_t error = 0;
};
// The answer of ServerAvailable: the result and the out parameter Available
// (an XML schema dateTime, as the service wrote it).
struct ServerAvailableAnswer {
  bool result = false;
  std::string available;
};

// Read an answer; soap::ESoapFault for a fault, soap::ESoapFormatError for
// anything that does not read.
PatchRecordAnswer ReadPatchRecordAnswer(const std::string& xml);
ServerAvailableAnswer ReadServerAvailableAnswer(const std::string& xml);

// The service's side, for a local stand-in of the service.
std::string PatchRecordAnswerXml(const std::string& operation, const std::vector<const TPatchRecord*>& records,
                                 std::int32_t error);
std::string ServerAvailableAnswerXml(const ServerAvailableAnswer& answer);
// The versions of a CheckModuleArray call, and who made it.
std::vector<TFileVersion> ReadCheckModuleArrayCall(const std::string& xml, Caller& caller);

}  // namespace checkupdate
