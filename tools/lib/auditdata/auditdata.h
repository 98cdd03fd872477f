// The module's audit message definitions: loads the readable sources in
// moduledata/audit/ (format in moduledata/audit/README.md) into the
// framework's TAuditCollection and writes the AUDIT resource.
//
// Entry point for the module data compiler:
//
//   std::vector<std::uint8_t> bytes =
//       auditdata::BuildAuditResource(sourceRoot / "moduledata/audit", groupNumberOf);
//
// groupNumberOf answers the group number of a group name (its position in the
// name-sorted data structure), or -1 when there is no such group; the
// compiler passes a lookup over its own data structure, so the group list has
// one source. GroupNumbersFromNames builds such a lookup from the names in
// data-structure order. The bytes are the whole resource: the category
// captions (a TSparseStrings), then the definitions (a TKBCollection of
// TAuditRecord, one place per message number, 0 to places - 1). A number that
// no source defines keeps an empty place: a record with an empty Label (the
// name), an empty Text, mask 0 and no fields.
//
// Every fault in the sources raises EAuditDataError. A fault of one line (a
// malformed line, an unknown group, a number out of range, one number defined
// twice with different contents, one name used for two numbers, a text
// Windows-1252 cannot hold) gives a message that begins "<file>:<line>: ";
// a missing file or line gives one that begins with the file's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/moduledef/auditdefs.h"
#include "platform/exception.h"

namespace auditdata {

class EAuditDataError : public Exception {
 public:
  using Exception::Exception;
};

// Group number of a group name, or -1 for an unknown name.
using GroupNumberOf = std::function<std::int32_t(const std::string& groupName)>;

// A lookup over group names given in data-structure order (exact spelling).
GroupNumberOf GroupNumbersFromNames(const std::vector<std::string>& namesInOrder);

// The resource file of the folder: the number of places and the captions.
inline constexpr const char* kResourceFileName = "resource.txt";

// Fills audits (which must be empty) from the folder: the captions and place
// count from resource.txt, the definitions from every other *.txt file, read
// in file-name order.
void LoadAuditDefinitions(const std::filesystem::path& folder, const GroupNumberOf& groupNumberOf,
                          TAuditCollection& audits);

// The same from texts in memory, for callers that hold the sources already:
// files are (name used in messages, UTF-8 contents) in reading order.
struct SourceText {
  std::string name;
  std::string contents;
};
void LoadAuditDefinitions(const SourceText& resource, const std::vector<SourceText>& definitionFiles,
                          const GroupNumberOf& groupNumberOf, TAuditCollection& audits);

// The whole AUDIT resource written by TAuditCollection::Save.
std::vector<std::uint8_t> BuildAuditResource(const std::filesystem::path& folder, const GroupNumberOf& groupNumberOf);

}  // namespace auditdata
