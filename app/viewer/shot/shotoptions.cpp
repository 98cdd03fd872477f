/*
 * Turns the tool's command line and typed amounts into checked values. ParseShotArguments walks
 * the arguments once, sending --set values to ParseFieldAssignment and unrecognised names to the
 * integer option table, and checks the required options only after the walk, so their order is
 * free. The parsers answer an empty optional on bad input, and ParseShotArguments also puts a
 * reason in its error argument.
 */
#include "app/viewer/shot/shotoptions.h"

#include <charconv>
#include <limits>

namespace {

template <class T>
bool ParseInteger(const std::string& text, T& value, T lowest) {
  // Parsing into a wider type lets the range be checked before narrowing: "40000" for an int16_t
  // is refused instead of wrapping. The end check refuses trailing text such as "12a", and empty
  // text fails as well. The target is unchanged on failure.
  long long parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < lowest || parsed > std::numeric_limits<T>::max()) return false;
  value = static_cast<T>(parsed);
  return true;
}

int16_t KindOfLetter(char letter) {
  switch (letter) {
    case 'R': return 0;
    case 'S': return 1;
    case 'B': return 2;
    default: return -1;
  }
}

// The integer options: name, where it goes and its least value.
struct TIntegerOption {
  const char* Name;
  // Exactly one of the two member pointers is set in each entry. It selects both the field to
  // write and the integer type whose upper limit applies.
  int32_t TShotOptions::*Field32;
  int16_t TShotOptions::*Field16;
  int32_t Lowest;
};

constexpr TIntegerOption kIntegerOptions[] = {
    {"--form", nullptr, &TShotOptions::Form, 0},        {"--copy", nullptr, &TShotOptions::Copy, -1},
    {"--page", &TShotOptions::PrintedPage, nullptr, 0}, {"--width", &TShotOptions::Width, nullptr, 1},
    {"--zoom", &TShotOptions::Zoom, nullptr, 1},
};

// The result says whether the value was stored, and known says whether the name exists, so the
// caller can tell an unknown argument from a bad value.
bool SetIntegerOption(TShotOptions& options, const std::string& name, const std::string& value, bool& known) {
  for (const TIntegerOption& option : kIntegerOptions) {
    if (name != option.Name) continue;
    known = true;
    if (option.Field32) return ParseInteger<int32_t>(value, options.*option.Field32, option.Lowest);
    return ParseInteger<int16_t>(value, options.*option.Field16, static_cast<int16_t>(option.Lowest));
  }
  known = false;
  return false;
}

std::optional<TShotOptions> Fail(std::string& error, const std::string& reason) {
  error = reason;
  return std::nullopt;
}

}  // namespace

std::optional<TFieldAssignment> ParseFieldAssignment(const std::string& text) {
  // The first equals sign splits the text, so the value may contain more of them or be empty.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const std::string ref = text.substr(0, equals);
  // The last dot is used, so a group name may contain dots itself: "A.B.R[2]" has group "A.B".
  const std::size_t dot = ref.rfind('.');
  // GROUP . K [ n ]: at least one character of group and one digit.
  if (dot == std::string::npos || dot == 0 || ref.size() < dot + 5) return std::nullopt;
  if (ref[dot + 2] != '[' || ref.back() != ']') return std::nullopt;
  TFieldAssignment field;
  field.Kind = KindOfLetter(ref[dot + 1]);
  if (field.Kind < 0) return std::nullopt;
  // For "SA100.R[2]" the dot is at 5 and the size is 10, so this takes one character from position
  // 8, "2".
  std::string place = ref.substr(dot + 3, ref.size() - dot - 4);
  // With "0,12" the row is 0 and the index 12; without a comma Row keeps its default 0. A second
  // comma stays in the index text and makes it fail.
  if (const std::size_t comma = place.find(','); comma != std::string::npos) {
    if (!ParseInteger<int16_t>(place.substr(0, comma), field.Row, 0)) return std::nullopt;
    place.erase(0, comma + 1);
  }
  if (!ParseInteger<int16_t>(place, field.Index, 0)) return std::nullopt;
  field.Group = ref.substr(0, dot);
  field.Value = text.substr(equals + 1);
  return field;
}

std::optional<TShotOptions> ParseShotArguments(const std::vector<std::string>& args, std::string& error) {
  TShotOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--compare") {
      // Both file names must follow: with --compare at position 0, at least three arguments are
      // needed.
      if (i + 2 >= args.size()) return Fail(error, "--compare needs two PNG files");
      options.CompareA = args[i + 1];
      options.CompareB = args[i + 2];
      i += 2;
    } else if (arg == "--pdf") {
      options.Pdf = true;
    } else if (arg == "--frames") {
      options.Frames = true;
    } else if (arg == "--module" || arg == "--open" || arg == "--out" || arg == "--set") {
      if (!hasValue) return Fail(error, arg + " needs a value");
      // The index moves on to the value, so the loop does not read it as an option. A repeated
      // option overwrites the earlier value, while --set accumulates.
      const std::string& value = args[++i];
      if (arg == "--module") options.ModulePath = value;
      if (arg == "--open") options.ReturnPath = value;
      if (arg == "--out") options.Output = value;
      if (arg == "--set") {
        auto field = ParseFieldAssignment(value);
        if (!field) return Fail(error, "not a field reference: " + value);
        options.Fields.push_back(*field);
      }
    } else {
      bool known = false;
      // A missing value is passed as empty text, which fails to parse. An unknown name in last
      // place is therefore still reported as unknown, not as lacking a number.
      const bool set = SetIntegerOption(options, arg, hasValue ? args[i + 1] : std::string(), known);
      if (!known) return Fail(error, "unknown argument: " + arg);
      if (!set) return Fail(error, arg + " needs a whole number in range");
      ++i;
    }
  }
  // Comparing needs no module, form or output, so it returns before those checks.
  if (options.Compare()) return options;
  if (options.ModulePath.empty() || options.ModulePath.front() != '/')
    return Fail(error, "--module needs the absolute path of the module library");
  // The table accepts no form below 0, so the default -1 means the option was not given.
  if (options.Form < 0) return Fail(error, "--form is missing");
  if (options.Output.empty() && !options.Frames) return Fail(error, "--out is missing");
  return options;
}

std::string ShotUsage() {
  return "usage: pageshot --module /abs/libRet2003.so [--open RETURN] [--set GROUP.R[[row,]n]=value]...\n"
         "                --form N [--copy C] [--page P] [--width W] [--zoom Z] [--pdf] --out FILE\n"
         "       pageshot --module ... --form N [--copy C] [--width W] [--zoom Z] [--pdf [--out FILE]] --frames\n"
         "       pageshot --compare A.png B.png\n";
}

// Works in integers throughout, so no decimal is rounded: "1234.56" gives whole 1234 and fraction
// 5000 + 600, hence 12345600.
std::optional<int64_t> ParseAmountText(const std::string& text) {
  constexpr int64_t kScale = 10000;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  int64_t whole = 0, fraction = 0, fractionScale = kScale;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Commas before the point are skipped wherever they stand, so "1,2,3" reads as 123; after the
    // point they are refused.
    if (c == ',' && !point) continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (point) {
      // The scale goes 1000, 100, 10, 1 over four decimals, so a fifth one ends here, even if it
      // is a zero.
      if (fractionScale == 1) return std::nullopt;
      fractionScale /= 10;
      fraction += (c - '0') * fractionScale;
    } else {
      // Checked before multiplying. The 9 leaves room for the largest next digit, and dividing by
      // kScale leaves room for the final scaling and fraction.
      if (whole > (std::numeric_limits<int64_t>::max() / kScale - 9) / 10) return std::nullopt;
      whole = whole * 10 + (c - '0');
    }
  }
  // Refuses text without a digit, such as "", "-" or ".".
  if (!digits) return std::nullopt;
  const int64_t value = whole * kScale + fraction;
  return negative ? -value : value;
}
