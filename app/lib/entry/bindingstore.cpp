// The stored forms of key-binding tables: the text file of one table and
// the "CommandList" and "TableList" forms written with the filer.
#include <cerrno>
#include <cstdio>
#include <limits>

#include "app/lib/entry/builtinbindings.h"
#include "app/lib/entry/keybindings.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "platform/fileaccess.h"
#include "platform/inouterror.h"

namespace {

constexpr mode_t kTableFileMode = 0644;
// Bytes of one stored pair, and the least bytes of one stored table
// (empty name, the flag and a count).
constexpr std::int64_t kPairBytes = 8;
constexpr std::int64_t kMinTableBytes = 2 + 1 + 4;

// Callers zero errno before the platform call; EIO stands in when a failure left it at 0, so the
// error raised never carries code 0.
int LastErrno() { return errno != 0 ? errno : EIO; }

EInOutError InvalidNumber() { return EInOutError(kInOutInvalidNumber, "Invalid numeric input"); }

// Splits the lines after the name into whitespace-separated numbers, each
// a decimal integer from Low to High.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }

  // Reads an optional sign and digits, and throws unless a blank or the end follows and the value
  // is in range. The cap keeps a long run of digits from overflowing: with High 255, 9999 goes 9,
  // 99, then 256 twice, and is refused at the end. The minus sign is applied after the cap, so
  // with Low 0 the only negative form that passes is -0.
  long Next(long low, long high) {
    SkipBlanks();
    const std::size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
    const std::size_t digits = pos_;
    long value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_] - '0');
      if (value > high + 1L) value = high + 1L;  // stays out of range without overflowing
      ++pos_;
    }
    const bool endsWell = pos_ >= text_.size() || IsBlank(text_[pos_]);
    if (pos_ == digits || !endsWell) throw InvalidNumber();
    if (text_[start] == '-') value = -value;
    if (value < low || value > high) throw InvalidNumber();
    return value;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A table with a built-in name is stored as its difference from the built-in one: first the
// built-in keys it lacks, with command 0, then the bindings equal to no built-in one.
// ReadCommandList starts from the built-in bindings and applies these pairs, so an unchanged table
// needs none. A table of another name is stored whole, in order.
std::vector<std::pair<std::int32_t, std::uint16_t>> StoredPairs(const TKBCommandTable& table) {
  std::vector<std::pair<std::int32_t, std::uint16_t>> pairs;
  const std::vector<TKeyBinding>* builtIn = BuiltInBindings(table.Name());
  if (!builtIn) {
    for (std::int32_t i = 0; i < table.Count(); ++i) {
      const TKeyBinding b = table.GetBinding(i);
      pairs.emplace_back(b.Key(), b.Command);
    }
    return pairs;
  }
  for (const TKeyBinding& b : *builtIn) {
    if (table.IndexOfKey(b) < 0) pairs.emplace_back(b.Key(), 0);
  }
  for (std::int32_t i = 0; i < table.Count(); ++i) {
    const TKeyBinding b = table.GetBinding(i);
    bool isBuiltIn = false;
    for (const TKeyBinding& original : *builtIn) isBuiltIn = isBuiltIn || original == b;
    if (!isBuiltIn) pairs.emplace_back(b.Key(), b.Command);
  }
  return pairs;
}

}  // namespace

void TKBCommandTable::LoadFromFile(const std::string& fileName) {
  Clear();
  errno = 0;
  const std::optional<std::string> text = platform::ReadWholeFile(fileName);
  if (!text) throw EInOutError::FromErrno(LastErrno());
  const std::size_t lineEnd = text->find('\n');
  std::string name = text->substr(0, lineEnd);
  if (!name.empty() && name.back() == '\r') name.pop_back();
  SetName(name);
  NumberReader numbers(lineEnd == std::string::npos ? std::string_view() : std::string_view(*text).substr(lineEnd + 1));
  constexpr long kByte = std::numeric_limits<std::uint8_t>::max();
  constexpr long kWord = std::numeric_limits<std::uint16_t>::max();
  // Line breaks count as blanks, so five numbers make a binding wherever they stand: 37 0 0 0 46
  // gives Key1 37 and Command 46. A group cut short makes Next throw at the end of the text, with
  // the bindings before it already added.
  while (!numbers.AtEnd()) {
    TKeyBinding b;
    b.Key1 = static_cast<std::uint8_t>(numbers.Next(0, kByte));
    b.Shift1 = static_cast<std::uint8_t>(numbers.Next(0, kByte));
    b.Key2 = static_cast<std::uint8_t>(numbers.Next(0, kByte));
    b.Shift2 = static_cast<std::uint8_t>(numbers.Next(0, kByte));
    b.Command = static_cast<std::uint16_t>(numbers.Next(0, kWord));
    Add(b);
  }
}

void TKBCommandTable::SaveToFile(const std::string& fileName) const {
  std::string text = Name() + "\n";
  for (const TKeyBinding& b : bindings_) {
    char line[40];
    // The widths leave at least one blank before a value of up to 3 digits, or 5 for the command;
    // NumberReader needs that blank to tell the values apart.
    std::snprintf(line, sizeof line, "%4d%4d%4d%4d%6d\n", b.Key1, b.Shift1, b.Key2, b.Shift2, b.Command);
    text += line;
  }
  errno = 0;
  if (!platform::AtomicReplace(fileName, text, kTableFileMode)) throw EInOutError::FromErrno(LastErrno());
}

void TKBCommandTable::WriteCommandList(TKBFiler& filer) const {
  const auto pairs = StoredPairs(*this);
  filer.WriteString(Name());
  filer.WriteBoolean(Enabled());
  filer.WriteInt32(static_cast<std::int32_t>(pairs.size()));
  for (const auto& [key, command] : pairs) {
    filer.WriteInt32(key);
    filer.WriteInt32(command);
  }
}

void TKBCommandTable::ReadCommandList(TKBFiler& filer) {
  SetName(filer.ReadString());
  SetEnabled(filer.ReadBoolean());
  Clear();
  const std::int32_t count = filer.ReadInt32();
  // The count is checked against the bytes left before any pair is read: with 20 bytes left, 20 /
  // 8 is 2 and a count of 3 is refused.
  if (count < 0 || filer.Remaining() / kPairBytes < count) throw EReadError();
  const std::vector<TKeyBinding>* builtIn = BuiltInBindings(Name());
  if (builtIn) bindings_ = *builtIn;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t key = filer.ReadInt32();
    const std::int32_t command = filer.ReadInt32();
    if (command < 0 || command > std::numeric_limits<std::uint16_t>::max()) throw EReadError();
    const TKeyBinding pair = TKeyBinding::FromKey(key, static_cast<std::uint16_t>(command));
    // On a built-in base, a pair whose key is present replaces that binding in place, keeping its
    // position, or deletes it when the command is 0. Under another name the pairs are all added,
    // command 0 included.
    const std::int32_t existing = builtIn ? IndexOfKey(pair) : -1;
    if (existing < 0) {
      Add(pair);
    } else if (command != 0) {
      ReplaceAt(existing, pair);
    } else {
      DeleteAt(existing);
    }
  }
}

void TKBCommandProcessor::WriteTableList(TKBFiler& filer) const {
  filer.WriteInt32(TableCount());
  for (const auto& table : tables_) table->WriteCommandList(filer);
}

void TKBCommandProcessor::ReadTableList(TKBFiler& filer) {
  ClearTables();
  const std::int32_t count = filer.ReadInt32();
  // A table takes at least 7 bytes, so 20 bytes left allow a count of 2 at most.
  if (count < 0 || filer.Remaining() / kMinTableBytes < count) throw EReadError();
  for (std::int32_t i = 0; i < count; ++i) {
    auto table = std::make_unique<TKBCommandTable>();
    table->ReadCommandList(filer);
    // Added only once fully read, so a throw drops the partial table and keeps those before it.
    AddTable(std::move(table));
  }
}
