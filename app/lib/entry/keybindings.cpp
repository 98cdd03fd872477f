/*
 * Turns keystrokes into command numbers through an ordered list of binding tables, where a binding
 * holds one key or a sequence of two. TranslateKey packs the shift state into a byte, and
 * TranslateShiftByte asks the enabled tables in turn until one gives a non-zero answer. A
 * half-typed sequence is remembered in the processor between calls, so keys must be passed in the
 * order they are typed, and ResetState drops it. Tables made here or loaded from a file enter
 * through AddTable, which keeps their names unique because bindings are added by table name.
 */
#include "app/lib/entry/keybindings.h"

#include <cctype>

#include "app/lib/entry/builtinbindings.h"
#include "app/lib/entry/commands.h"
#include "app/lib/entry/virtualkeys.h"
#include "framework/collection.h"
#include "platform/cp1252.h"
#include "platform/exception.h"

// ---- TKeyBinding ----

std::int32_t TKeyBinding::Key() const {
  // Key1 is the lowest byte and Shift2 the highest: 0x11, 0x22, 0x33, 0x44 give 0x44332211. The
  // work is done unsigned so that the top byte does not shift into a sign bit. The command is not
  // part of the value.
  const std::uint32_t key = static_cast<std::uint32_t>(Key1) | static_cast<std::uint32_t>(Shift1) << 8 |
                            static_cast<std::uint32_t>(Key2) << 16 | static_cast<std::uint32_t>(Shift2) << 24;
  return static_cast<std::int32_t>(key);
}

TKeyBinding TKeyBinding::FromKey(std::int32_t key, std::uint16_t command) {
  const auto bits = static_cast<std::uint32_t>(key);
  // Each cast keeps the low eight bits, which undoes the packing in Key.
  return TKeyBinding{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                     static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24), command};
}

// ---- TKBCommandTable ----

void TKBCommandTable::CheckIndex(std::int32_t index, std::int32_t last) const {
  // Callers pass Count() - 1 for an existing entry, so in an empty table last is -1 and every
  // index is refused.
  if (index < 0 || index > last) {
    throw EListError(FormatMessage1("List index out of bounds (%d)", static_cast<long long>(index)));
  }
}

std::int32_t TKBCommandTable::Add(const TKeyBinding& binding) {
  // Duplicate keys are not checked here; TKBCommandProcessor::AddBinding does that before it
  // calls.
  bindings_.push_back(binding);
  return Count() - 1;
}

void TKBCommandTable::InsertAt(std::int32_t index, const TKeyBinding& binding) {
  // Count() itself is allowed, which appends the binding.
  CheckIndex(index, Count());
  bindings_.insert(bindings_.begin() + index, binding);
}

void TKBCommandTable::ReplaceAt(std::int32_t index, const TKeyBinding& binding) {
  CheckIndex(index, Count() - 1);
  bindings_[static_cast<std::size_t>(index)] = binding;
}

void TKBCommandTable::DeleteAt(std::int32_t index) {
  CheckIndex(index, Count() - 1);
  bindings_.erase(bindings_.begin() + index);
}

TKeyBinding TKBCommandTable::GetBinding(std::int32_t index) const {
  CheckIndex(index, Count() - 1);
  return bindings_[static_cast<std::size_t>(index)];
}

std::int32_t TKBCommandTable::IndexOfKey(const TKeyBinding& binding) const {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    // Where several bindings share the key, the lowest index is returned, the one AskTable also
    // meets first.
    if (bindings_[i].SameKey(binding)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// ---- TKBCommandProcessor ----

namespace {

bool IsModifierOrLock(std::uint8_t key) {
  return key == vk::kShift || key == vk::kControl || key == vk::kMenu || key == vk::kCapital || key == vk::kNumLock ||
         key == vk::kScroll;
}

// The name without its trailing digits, while two characters or more remain.
std::string NameBase(std::string name) {
  while (name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
  return name;
}

}  // namespace

TKBCommandProcessor::TKBCommandProcessor() {
  // The default table comes first and is the only one enabled. AddBinding throws on a repeated
  // key, so a duplicate in a built-in list makes construction fail.
  NewTable(std::string(kDefaultTableName), true);
  for (const TKeyBinding& binding : DefaultBindings()) AddBinding(std::string(kDefaultTableName), binding);
  NewTable(std::string(kWordStarTableName), false);
  for (const TKeyBinding& binding : WordStarBindings()) AddBinding(std::string(kWordStarTableName), binding);
}

TKBCommandTable& TKBCommandProcessor::Table(std::int32_t index) const {
  if (index < 0 || index >= TableCount()) {
    throw EListError(FormatMessage1("List index out of bounds (%d)", static_cast<long long>(index)));
  }
  return *tables_[static_cast<std::size_t>(index)];
}

void TKBCommandProcessor::AddTable(std::unique_ptr<TKBCommandTable> table) {
  // With "Table" and "Table1" present, a second "Table1" has the base "Table"; the search tries
  // "Table" and "Table1" and settles on "Table2".
  const std::string base = NameBase(table->Name());
  std::string candidate = base;
  int n = 0;
  while (FindTable(candidate)) candidate = base + std::to_string(++n);
  // A name whose base is free but which is itself taken ("Table5" beside
  // "Table5") takes the free base, so that names stay unique.
  if (n > 0 || FindTable(table->Name())) table->SetName(candidate);
  // The table joins the list only after the name search, otherwise it would find itself and count
  // as taken.
  tables_.push_back(std::move(table));
}

std::int32_t TKBCommandProcessor::NewTable(const std::string& name, bool enabled) {
  auto table = std::make_unique<TKBCommandTable>();
  table->SetName(name);
  table->SetEnabled(enabled);
  AddTable(std::move(table));
  // Callers should use the index, since AddTable may have changed the name.
  return TableCount() - 1;
}

TKBCommandTable* TKBCommandProcessor::FindTable(const std::string& name) const {
  for (const auto& table : tables_) {
    // The pointer stays owned by the processor and remains valid when more tables are added,
    // because the list holds the tables by pointer.
    if (platform::cp1252::SameText(table->Name(), name)) return table.get();
  }
  return nullptr;
}

void TKBCommandProcessor::AddBinding(const std::string& tableName, const TKeyBinding& binding) {
  TKBCommandTable* table = FindTable(tableName);
  if (!table) throw Exception("Table Not Found");
  const std::int32_t existing = table->IndexOfKey(binding);
  // The number at the end of the message is the index of the binding that already has the key.
  if (existing >= 0) throw Exception("Duplicate Command" + std::to_string(existing));
  table->Add(binding);
}

void TKBCommandProcessor::ResetState() {
  state_ = State::Idle;
  pendingKey_ = 0;
  pendingShift_ = 0;
}

std::int16_t TKBCommandProcessor::TranslateKey(std::uint16_t key, TShiftState shift) {
  std::uint8_t shiftByte = 0;
  if (shift & ssCtrl) shiftByte |= kShiftKeyCtrl;
  if (shift & ssShift) shiftByte |= kShiftKeyShift;
  if (shift & ssAlt) shiftByte |= kShiftKeyAlt;
  // Only the low byte of the key and the three shift flags count; other bits of either are
  // dropped.
  return TranslateShiftByte(static_cast<std::uint8_t>(key & 0xFF), shiftByte);
}

std::int16_t TKBCommandProcessor::TranslateShiftByte(std::uint8_t key, std::uint8_t shift) {
  // Pressing Ctrl or Shift for the second key arrives as a key of its own. It must not end a
  // sequence or use up the literal state, so state_ is left alone.
  if (IsModifierOrLock(key)) return state_ == State::Pending ? cmd::kSequencePending : cmd::kNone;
  // The key after the literal command is passed on untranslated, and only that one.
  if (state_ == State::LiteralNext) {
    state_ = State::Idle;
    return cmd::kNone;
  }
  for (const auto& table : tables_) {
    if (!table->Enabled()) continue;
    // The pending key belongs to the processor, not to a table, so a sequence begun in one table
    // can be completed by a binding in another.
    if (const std::uint16_t answer = AskTable(*table, key, shift)) return static_cast<std::int16_t>(answer);
  }
  // No table knew the key. A failed second key is used up by the mismatch and not tried again as a
  // first key.
  const std::uint16_t result = state_ == State::Pending ? cmd::kSequenceMismatch : cmd::kNone;
  state_ = State::Idle;
  return static_cast<std::int16_t>(result);
}

bool TKBCommandProcessor::ClaimsKey(std::uint8_t key, std::uint8_t shift) const {
  // In the middle of a sequence, or before a literal key, the next key is claimed whatever it is.
  // The method changes no state, so it can be asked before translating.
  if (state_ != State::Idle) return true;
  for (const auto& table : tables_) {
    if (!table->Enabled()) continue;
    for (std::int32_t i = 0; i < table->Count(); ++i) {
      const TKeyBinding b = table->GetBinding(i);
      if (b.Key1 == key && b.Shift1 == shift) return true;
    }
  }
  return false;
}

std::uint16_t TKBCommandProcessor::AskTable(const TKBCommandTable& table, std::uint8_t key, std::uint8_t shift) {
  const auto afterCommand = [this](std::uint16_t command) {
    // Every completed command passes through here, so the sequence ends and only kLiteralNext
    // leaves a state behind.
    state_ = command == cmd::kLiteralNext ? State::LiteralNext : State::Idle;
    return command;
  };
  for (std::int32_t i = 0; i < table.Count(); ++i) {
    const TKeyBinding b = table.GetBinding(i);
    if (state_ == State::Pending) {
      // A second shift of kShiftPlainOrCtrl accepts the key with or without Ctrl, but not with
      // Shift or Alt.
      const bool secondShiftMatches =
          b.Shift2 == shift || (b.Shift2 == kShiftPlainOrCtrl && (shift == 0 || shift == kShiftKeyCtrl));
      if (b.Key1 == pendingKey_ && b.Shift1 == pendingShift_ && b.Key2 == key && secondShiftMatches) {
        return afterCommand(b.Command);
      }
    } else if (b.Key1 == key && b.Shift1 == shift) {
      // The first binding with this key decides: a Key2 of 0 is a complete command, otherwise the
      // second key is awaited. A one-key binding placed earlier thus hides sequences that start
      // with the same key.
      if (b.Key2 != 0) {
        state_ = State::Pending;
        pendingKey_ = key;
        pendingShift_ = shift;
        return cmd::kSequencePending;
      }
      return afterCommand(b.Command);
    }
  }
  return 0;
}

std::int32_t TKBCommandProcessor::LoadTableFromFile(const std::string& fileName) {
  auto table = std::make_unique<TKBCommandTable>();
  // Loading comes before adding, so a load that throws leaves the list of tables unchanged.
  table->LoadFromFile(fileName);
  AddTable(std::move(table));
  return TableCount() - 1;
}

void TKBCommandProcessor::SaveTableToFile(const std::string& tableName, const std::string& fileName) {
  // An unknown table name writes no file and raises no error.
  if (const TKBCommandTable* table = FindTable(tableName)) table->SaveToFile(fileName);
}
