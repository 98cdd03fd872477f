/*
 * Turns update queries and their answers into SOAP text and back, for the asking side as well as
 * the answering side. The writing helpers nest as the data does: a patch record holds a header,
 * which holds two file versions, and the reading helpers mirror them. A new field therefore needs
 * a line in both directions. Text is built in the order of the writer calls, while reading looks
 * elements up by name. Content that does not fit ends in an exception rather than a partial
 * result.
 */
#include "updater/patch/checkupdate.h"

#include <array>
#include <cstdint>
#include <limits>

#include "updater/patch/soapenvelope.h"

namespace checkupdate {
namespace {

using soap::EnvelopeWriter;

// Bounds for soap::ReadInteger, held in 64 bits so that the full unsigned 32-bit range fits beside
// the signed ones.
constexpr std::int64_t kUInt32Max = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// In both name tables the position is the enumeration's numeric value, for writing and for
// reading. Reordering the names would change what a stored value means on the wire.
constexpr std::array<const char*, 4> kFileTypeNames = {"ftUnknown", "ftDeployed", "ftCompressed", "ftDelta"};
constexpr std::array<const char*, 4> kImportanceNames = {"fiMandatory", "fiOptional", "fiHelpMandatory",
                                                         "fiHelpOptional"};
// The prefix is plain text here, as NS2 is in the type names below. Both must match the prefixes
// EnvelopeWriter declares for the namespaces it is given.
constexpr char kEnumType[] = "NS3:TCheckUpdate";
constexpr char kReturn[] = "return";
constexpr char kResponseSuffix[] = "Response";

// Every envelope in this code starts here, so all share the same namespaces. The three are plain
// character arrays, and swapping two of them would still compile.
EnvelopeWriter Writer(std::string_view operation) {
  return EnvelopeWriter(operation, kInterfaceNamespace, kTypesNamespace, kEnumNamespace);
}

void Unsigned(EnvelopeWriter& writer, std::string_view name, std::uint32_t value) {
  writer.Value(name, "xsd:unsignedInt", std::to_string(value));
}

// N comes from the table, so the bound follows its length. With four names, a value of 7 is sent
// as names[0].
template <std::size_t N>
void Enum(EnvelopeWriter& writer, std::string_view name, const std::array<const char*, N>& names, unsigned value) {
  // A value without a member name (only a damaged patch file holds one)
  // travels as the first member.
  writer.Value(name, kEnumType, names[value < N ? value : 0]);
}

// The reverse of Enum, but stricter: a missing element reads as 0, the first member, while a text
// that matches no name exactly, case included, throws.
template <std::size_t N>
unsigned ReadEnum(const TXmlNode& node, std::string_view name, const std::array<const char*, N>& names) {
  const TXmlNode* child = soap::Child(node, name);
  if (child == nullptr) return 0;
  const std::string value = soap::ReadValue(*child);
  for (unsigned i = 0; i < N; ++i) {
    if (value == names[i]) return i;
  }
  throw soap::ESoapFormatError();
}

// The key number and the other words of FixedInfo are not sent. A version that had them set
// therefore does not compare equal to its copy after the trip.
void WriteFileVersion(EnvelopeWriter& writer, std::string_view name, const TFileVersion& version) {
  writer.Open(name, "NS2:TFileVersion");
  Unsigned(writer, "CRCValue", version.CRCValue);
  writer.Value("FileLength", "xsd:long", std::to_string(version.FileLength));
  Enum(writer, "FileType", kFileTypeNames, version.FileType);
  Unsigned(writer, "FileVersionMS", version.FileVersionMS());
  Unsigned(writer, "FileVersionLS", version.FileVersionLS());
  Unsigned(writer, "FileDateMS", version.FileDateMS());
  Unsigned(writer, "FileDateLS", version.FileDateLS());
  writer.String("FileName", version.FileName());
  Unsigned(writer, "FormSetVersion", version.FormSetVersion);
  Unsigned(writer, "StructureVersion", version.StructureVersion);
  writer.Close(name);
}

// Takes a null node so that callers can pass the result of soap::Child straight in; a missing
// element then gives a default version.
TFileVersion ReadFileVersion(const TXmlNode* node) {
  TFileVersion version;
  if (node == nullptr) return version;
  auto u32 = [node](std::string_view name) {
    // The bounds are those of the target type, so the cast loses nothing.
    return static_cast<std::uint32_t>(soap::ReadInteger(*node, name, 0, kUInt32Max));
  };
  version.CRCValue = u32("CRCValue");
  version.FileLength = soap::ReadInteger(*node, "FileLength", kInt64Min, kInt64Max);
  // ReadEnum returns an index from 0 to 3 or throws, so the cast cannot produce a value without a
  // name.
  version.FileType = static_cast<TFileType>(ReadEnum(*node, "FileType", kFileTypeNames));
  version.FixedInfo.dwFileVersionMS = u32("FileVersionMS");
  version.FixedInfo.dwFileVersionLS = u32("FileVersionLS");
  version.FixedInfo.dwFileDateMS = u32("FileDateMS");
  version.FixedInfo.dwFileDateLS = u32("FileDateLS");
  version.ID.FileName = soap::ReadString(*node, "FileName");
  version.FormSetVersion = u32("FormSetVersion");
  version.StructureVersion = u32("StructureVersion");
  return version;
}

// Open and Close must pair up in nesting order. PatchFile is closed before URLs is opened because
// the two are siblings within the record.
void WritePatchRecord(EnvelopeWriter& writer, std::string_view name, const TPatchRecord& record) {
  const TPatchHeader& header = record.PatchFile;
  writer.Open(name, "NS2:TPatchRecord");
  writer.Open("PatchFile", "NS2:TPatchHeader");
  Unsigned(writer, "BuilderSignature", header.BuilderSignature);
  Unsigned(writer, "BuilderVersion", header.BuilderVersion);
  WriteFileVersion(writer, "PatchTo", header.PatchTo);
  WriteFileVersion(writer, "PatchFrom", header.PatchFrom);
  Unsigned(writer, "CompressedLength", header.CompressedLength);
  Unsigned(writer, "CompressedCRC", header.CompressedCRC);
  writer.String("FileDescription", header.FileDescription);
  Enum(writer, "FileImportance", kImportanceNames, header.FileImportance);
  writer.String("Directory", header.Directory);
  writer.Close("PatchFile");
  // The array type states the number of items, so two addresses give xsd:string[2]. The count must
  // come from the same list the loop writes.
  writer.Open("URLs", "SOAP-ENC:Array",
              "SOAP-ENC:arrayType=\"xsd:string[" + std::to_string(record.URLs.size()) + "]\"");
  for (const std::string& url : record.URLs) writer.String("item", url);
  writer.Close("URLs");
  writer.Close(name);
}

// A missing PatchFile leaves a default header and a missing URLs an empty list; neither is an
// error here. Fields that do not travel keep their defaults, and the caller owns the record.
std::unique_ptr<TPatchRecord> ReadPatchRecord(const TXmlNode& node) {
  auto record = std::make_unique<TPatchRecord>();
  if (const TXmlNode* file = soap::Child(node, "PatchFile")) {
    TPatchHeader& header = record->PatchFile;
    header.BuilderSignature = static_cast<std::uint32_t>(soap::ReadInteger(*file, "BuilderSignature", 0, kUInt32Max));
    header.BuilderVersion = static_cast<std::uint32_t>(soap::ReadInteger(*file, "BuilderVersion", 0, kUInt32Max));
    header.PatchTo = ReadFileVersion(soap::Child(*file, "PatchTo"));
    header.PatchFrom = ReadFileVersion(soap::Child(*file, "PatchFrom"));
    header.CompressedLength = static_cast<std::uint32_t>(soap::ReadInteger(*file, "CompressedLength", 0, kUInt32Max));
    header.CompressedCRC = static_cast<std::uint32_t>(soap::ReadInteger(*file, "CompressedCRC", 0, kUInt32Max));
    header.FileDescription = soap::ReadString(*file, "FileDescription");
    header.FileImportance = static_cast<TFileImportance>(ReadEnum(*file, "FileImportance", kImportanceNames));
    header.Directory = soap::ReadString(*file, "Directory");
  }
  if (const TXmlNode* urls = soap::Child(node, "URLs")) {
    for (const TXmlNode* url : soap::Items(*urls)) record->URLs.push_back(soap::ReadValue(*url));
  }
  return record;
}

// Both calls that name the whole caller use this, which keeps the three parameters in one order.
// ServerAvailable sends the product alone.
void WriteCaller(EnvelopeWriter& writer, const Caller& caller) {
  writer.String("AProduct", caller.product);
  writer.String("APassword", caller.password);
  writer.String("AClient", caller.client);
}

// The body's element, which must be the named operation or its answer.
const TXmlNode& Expect(const soap::Envelope& envelope, std::string_view name) {
  // The local name is compared, so the sender may choose any namespace prefix. The returned node
  // is the envelope's, so the envelope must outlive its use.
  if (soap::LocalName(envelope.Call()) != name) throw soap::ESoapFormatError();
  return envelope.Call();
}

}  // namespace

// The pointers are followed without a check, so none may be null. An empty list still sends the
// array element, with a count of 0.
std::string CheckModuleArrayCall(const Caller& caller, const std::vector<const TFileVersion*>& versions) {
  EnvelopeWriter writer = Writer(kCheckModuleArray);
  WriteCaller(writer, caller);
  writer.Open("FileVersionArray", "SOAP-ENC:Array",
              "SOAP-ENC:arrayType=\"NS2:TFileVersion[" + std::to_string(versions.size()) + "]\"");
  for (const TFileVersion* version : versions) WriteFileVersion(writer, "item", *version);
  writer.Close("FileVersionArray");
  return writer.Finish();
}

std::string GetCurrentModulesCall(const Caller& caller) {
  EnvelopeWriter writer = Writer(kGetCurrentModules);
  WriteCaller(writer, caller);
  return writer.Finish();
}

std::string ServerAvailableCall(const std::string& product) {
  EnvelopeWriter writer = Writer(kServerAvailable);
  writer.String("AProduct", product);
  return writer.Finish();
}

// The operation's plain name is expected, since the suffix is added here: CheckModuleArray becomes
// CheckModuleArrayResponse. ReadPatchRecordAnswer accepts only the answers of CheckModuleArray and
// GetCurrentModules.
std::string PatchRecordAnswerXml(const std::string& operation, const std::vector<const TPatchRecord*>& records,
                                 std::int32_t error) {
  EnvelopeWriter writer = Writer(operation + kResponseSuffix);
  writer.Open(kReturn, "SOAP-ENC:Array",
              "SOAP-ENC:arrayType=\"NS2:TPatchRecord[" + std::to_string(records.size()) + "]\"");
  for (const TPatchRecord* record : records) WritePatchRecord(writer, "item", *record);
  writer.Close(kReturn);
  writer.Value("Error", "xsd:int", std::to_string(error));
  return writer.Finish();
}

std::string ServerAvailableAnswerXml(const ServerAvailableAnswer& answer) {
  EnvelopeWriter writer = Writer(std::string(kServerAvailable) + kResponseSuffix);
  writer.Value(kReturn, "xsd:boolean", answer.result ? "true" : "false");
  // The time is free text from the caller, unlike the numbers and fixed words passed to Value
  // elsewhere, so it is escaped first.
  writer.Value("Available", "xsd:dateTime", soap::Escape(answer.available));
  return writer.Finish();
}

// The answers of both operations have the same shape and are read alike. The result does not say
// which of the two it came from.
PatchRecordAnswer ReadPatchRecordAnswer(const std::string& xml) {
  const soap::Envelope envelope(xml);
  const TXmlNode& answer = envelope.Call();
  const std::string_view name = soap::LocalName(answer);
  if (name != std::string(kCheckModuleArray) + kResponseSuffix &&
      name != std::string(kGetCurrentModules) + kResponseSuffix)
    throw soap::ESoapFormatError();
  PatchRecordAnswer result;
  // An answer without the return element counts as one with no records.
  if (const TXmlNode* records = soap::Child(answer, kReturn)) {
    for (const TXmlNode* item : soap::Items(*records)) result.records.push_back(ReadPatchRecord(*item));
  }
  result.error = static_cast<std::int32_t>(soap::ReadInteger(answer, "Error", kInt32Min, kInt32Max));
  return result;
}

ServerAvailableAnswer ReadServerAvailableAnswer(const std::string& xml) {
  const soap::Envelope envelope(xml);
  const TXmlNode& answer = Expect(envelope, std::string(kServerAvailable) + kResponseSuffix);
  ServerAvailableAnswer result;
  const std::string value = soap::ReadString(answer, kReturn);
  // XML schema allows a boolean as a word or as a digit. Any other text, such as TRUE, is a format
  // error and is not taken for false.
  if (value != "true" && value != "false" && value != "1" && value != "0") throw soap::ESoapFormatError();
  result.result = value == "true" || value == "1";
  result.available = soap::ReadString(answer, "Available");
  return result;
}

std::vector<TFileVersion> ReadCheckModuleArrayCall(const std::string& xml, Caller& caller) {
  const soap::Envelope envelope(xml);
  const TXmlNode& call = Expect(envelope, kCheckModuleArray);
  // The caller is filled in before the versions are read, so it is already overwritten if one of
  // them throws.
  caller = {soap::ReadString(call, "AProduct"), soap::ReadString(call, "APassword"), soap::ReadString(call, "AClient")};
  std::vector<TFileVersion> versions;
  if (const TXmlNode* array = soap::Child(call, "FileVersionArray")) {
    for (const TXmlNode* item : soap::Items(*array)) versions.push_back(ReadFileVersion(item));
  }
  return versions;
}

}  // namespace checkupdate
