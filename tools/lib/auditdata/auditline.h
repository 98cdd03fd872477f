// Parsing of one line of the audit definition sources (the format is in
// moduledata/audit/README.md). Faults raise ELineFault with the reason alone;
// the file reader turns it into EAuditDataError naming the file and line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.h"

namespace auditdata::detail {

class ELineFault : public Exception {
 public:
  using Exception::Exception;
};

// A field a message marks, as written: the group by name.
struct FieldMark {
  std::string group;
  std::uint8_t kind = 0;  // kQRefNumber, kQRefText or kQRefChoice
  std::int16_t field = 0;

  bool operator==(const FieldMark&) const = default;
};

struct DefinitionLine {
  std::int32_t number = 0;
  std::string name;
  std::uint16_t mask = 0;
  std::uint8_t category = 0;
  std::vector<FieldMark> marks;
  std::string text;  // Windows-1252

  bool operator==(const DefinitionLine&) const = default;
};

// "number | name | mask | category | marks | "text"".
DefinitionLine ParseDefinitionLine(std::string_view line);

// "Group[i]", "Group.S[i]" or "Group.B[i]".
FieldMark ParseFieldMark(std::string_view text);

// A line of resource.txt: "places N" or "caption BIT "TEXT"".
struct ResourceLine {
  enum class Kind { Places, Caption } kind = Kind::Places;
  std::int32_t value = 0;  // the place count, or the caption's bit
  std::string text;        // the caption (Windows-1252)
};
ResourceLine ParseResourceLine(std::string_view line);

// True when a line holds nothing to read: empty, blanks only, or a comment
// starting with "#".
bool IsIgnoredLine(std::string_view line);

}  // namespace auditdata::detail
