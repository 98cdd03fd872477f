// Key bindings: named tables that turn a keystroke (a virtual key and the
// modifiers held) or a two-key sequence into a numbered edit command, and
// the translator that asks its enabled tables in order. The entry controls,
// the page viewer and the worksheet act on the commands (commands.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/shiftstate.h"

class TKBFiler;

// Bits of a shift byte.
inline constexpr std::uint8_t kShiftKeyShift = 2;
inline constexpr std::uint8_t kShiftKeyCtrl = 4;
inline constexpr std::uint8_t kShiftKeyAlt = 8;
// Only in the second key of a sequence: the key pressed alone or with Ctrl.
inline constexpr std::uint8_t kShiftPlainOrCtrl = 128;

// One binding. Key1, Shift1, Key2 and Shift2 are its key (Key2 0 for a
// single key); as one number the key is those four bytes read as a
// little-endian signed 32-bit value, Key1 the lowest byte.
struct TKeyBinding {
  std::uint8_t Key1 = 0;
  std::uint8_t Shift1 = 0;
  std::uint8_t Key2 = 0;
  std::uint8_t Shift2 = 0;
  std::uint16_t Command = 0;

  std::int32_t Key() const;
  static TKeyBinding FromKey(std::int32_t key, std::uint16_t command);
  bool SameKey(const TKeyBinding& other) const { return Key() == other.Key(); }
  bool operator==(const TKeyBinding&) const = default;
};

// A named, ordered list of bindings; a key stands in it at most once when
// bindings are added through the processor.
class TKBCommandTable {
 public:
  TKBCommandTable() = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  std::int32_t Count() const { return static_cast<std::int32_t>(bindings_.size()); }
  // Appends a copy and answers its index.
  std::int32_t Add(const TKeyBinding& binding);
  // Index checks raise EListError "List index out of bounds (%d)";
  // InsertAt takes 0 to Count.
  void InsertAt(std::int32_t index, const TKeyBinding& binding);
  void ReplaceAt(std::int32_t index, const TKeyBinding& binding);
  void DeleteAt(std::int32_t index);
  void Clear() { bindings_.clear(); }
  TKeyBinding GetBinding(std::int32_t index) const;
  // The first binding with the same key (the command is not compared); -1
  // when none.
  std::int32_t IndexOfKey(const TKeyBinding& binding) const;

  // The text form: the name on the first line, then one line per binding,
  // "%4d%4d%4d%4d%6d" of Key1, Shift1, Key2, Shift2 and Command. Loading
  // clears the table first. A file that cannot be read or written, a number
  // that is not one, a value out of its field's range or a last binding cut
  // short raise EInOutError; saving replaces the file only once it is
  // written whole.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  // The stored form "CommandList": the name, the Enabled flag, an Int32
  // count of pairs and each pair (Int32 key, Int32 command). A table named
  // like a built-in table (ignoring case) stores only its differences from
  // it: (key, 0) for each built-in key it lacks, then each binding that is
  // not a built-in one. Stored only when the table has a binding.
  bool StoresCommandList() const { return !bindings_.empty(); }
  void WriteCommandList(TKBFiler& filer) const;
  // Reading replaces name, flag and bindings; a built-in table's pairs
  // change its built-in bindings (command 0 deletes one). A count larger
  // than the bytes left raises EReadError before anything is allocated.
  void ReadCommandList(TKBFiler& filer);

 private:
  void CheckIndex(std::int32_t index, std::int32_t last) const;

  std::string name_ = "Unknown";
  bool enabled_ = true;
  std::vector<TKeyBinding> bindings_;
};

// The translator: an ordered list of owned tables with unique names
// (compared ignoring case) and the state of a pending two-key sequence.
class TKBCommandProcessor {
 public:
  // The built-in tables "Default" (enabled) and "WordStar" (disabled).
  TKBCommandProcessor();
  virtual ~TKBCommandProcessor() = default;
  TKBCommandProcessor(const TKBCommandProcessor&) = delete;
  TKBCommandProcessor& operator=(const TKBCommandProcessor&) = delete;

  std::int32_t TableCount() const { return static_cast<std::int32_t>(tables_.size()); }
  TKBCommandTable& Table(std::int32_t index) const;

  // Takes the table, renaming it when its name is taken (trailing digits
  // dropped, then the first free of base, base1, base2 ...).
  void AddTable(std::unique_ptr<TKBCommandTable> table);
  std::int32_t NewTable(const std::string& name, bool enabled);
  TKBCommandTable* FindTable(const std::string& name) const;
  // Raises Exception "Table Not Found", or "Duplicate Command" directly
  // followed by the index of the binding that has the key already.
  void AddBinding(const std::string& tableName, const TKeyBinding& binding);
  void ClearTables() { tables_.clear(); }

  // Forgets a pending sequence or literal-next state.
  void ResetState();
  // The command of a key (only its low byte counts) with modifiers; the
  // answers 252, 254 and 255 are no command (commands.h). Never 0.
  std::int16_t TranslateKey(std::uint16_t key, TShiftState shift);
  // The same with the shift byte (kShiftKey... bits) given directly.
  std::int16_t TranslateShiftByte(std::uint8_t key, std::uint8_t shift);
  // Whether translating the key would give a command or go on with a
  // sequence: an enabled table binds it (alone or as a first key), or a
  // sequence or literal key is pending. Changes no state.
  bool ClaimsKey(std::uint8_t key, std::uint8_t shift) const;

  virtual std::int32_t LoadTableFromFile(const std::string& fileName);
  // Nothing when no table has that name.
  virtual void SaveTableToFile(const std::string& tableName, const std::string& fileName);

  // The stored form "TableList": an Int32 count of tables, each in the
  // "CommandList" form. Reading frees every table first. Stored only when
  // there is a table.
  bool StoresTableList() const { return !tables_.empty(); }
  void WriteTableList(TKBFiler& filer) const;
  void ReadTableList(TKBFiler& filer);

 private:
  enum class State : std::uint8_t { Idle, Pending, LiteralNext };

  std::uint16_t AskTable(const TKBCommandTable& table, std::uint8_t key, std::uint8_t shift);

  std::vector<std::unique_ptr<TKBCommandTable>> tables_;
  State state_ = State::Idle;
  std::uint8_t pendingKey_ = 0;
  std::uint8_t pendingShift_ = 0;
};
