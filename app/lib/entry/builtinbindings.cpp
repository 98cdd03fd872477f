/*
 * Builds two key tables, each on its first use, and hands out the same vectors from then on. The
 * makers list keys through two small helpers and append the digit keys in loops; BuiltInBindings
 * picks a table by name. The binding store writes a table of a built-in name as changes against
 * these vectors, so editing an entry also changes what earlier saved tables load as. Command 0
 * must stay out of both, since the stored form uses it for a removed key.
 */
#include "app/lib/entry/builtinbindings.h"

#include "app/lib/entry/virtualkeys.h"
#include "platform/cp1252.h"

namespace {

// Shift states of a key; the combined ones join the bits of two modifier keys.
constexpr std::uint8_t kPlain = 0;
constexpr std::uint8_t kShift = kShiftKeyShift;
constexpr std::uint8_t kCtrl = kShiftKeyCtrl;
constexpr std::uint8_t kAlt = kShiftKeyAlt;
constexpr std::uint8_t kCtrlShift = kShiftKeyCtrl | kShiftKeyShift;
constexpr std::uint8_t kCtrlAlt = kShiftKeyCtrl | kShiftKeyAlt;

TKeyBinding Single(std::uint8_t key, std::uint8_t shift, std::uint16_t command) {
  return TKeyBinding{key, shift, 0, 0, command};
}

// Ctrl+First, then Second alone or with Ctrl.
TKeyBinding CtrlSequence(char first, std::uint8_t second, std::uint16_t command) {
  return TKeyBinding{vk::Letter(first), kCtrl, second, kShiftPlainOrCtrl, command};
}

// Several keys may share a command, as Ctrl+Up and Alt+Up both give 80, but a key with its shift
// state stands here once, because a stored change finds its entry by key. The 59 entries listed
// and the 25 from the loops make up the table.
std::vector<TKeyBinding> MakeDefault() {
  std::vector<TKeyBinding> b = {
      Single(vk::kLeft, kPlain, 46),
      Single(vk::kRight, kPlain, 55),
      Single(vk::kLeft, kCtrl, 74),
      Single(vk::kRight, kCtrl, 75),
      Single(vk::kLeft, kAlt, 78),
      Single(vk::kRight, kAlt, 79),
      Single(vk::kUp, kAlt, 80),
      Single(vk::kDown, kAlt, 76),
      Single(vk::kUp, kCtrl, 80),
      Single(vk::kHome, kAlt, 82),
      Single(vk::kEnd, kAlt, 83),
      Single(vk::kHome, kPlain, 42),
      Single(vk::kEnd, kPlain, 16),
      Single(vk::kDelete, kPlain, 10),
      Single(vk::kDelete, kCtrl, 91),
      Single(vk::kBack, kPlain, 1),
      Single(vk::kBack, kShift, 1),
      Single(vk::kPrior, kCtrl, 96),
      Single(vk::kNext, kCtrl, 95),
      Single(vk::kInsert, kPlain, 44),
      Single(vk::Letter('Z'), kCtrl, 72),
      Single(vk::kBack, kAlt, 54),
      Single(vk::kUp, kPlain, 73),
      Single(vk::kDown, kPlain, 15),
      Single(vk::kDown, kCtrl, 76),
      Single(vk::kReturn, kShift, 47),
      Single(vk::kLeft, kShift, 20),
      Single(vk::kRight, kShift, 23),
      Single(vk::kHome, kShift, 19),
      Single(vk::kEnd, kShift, 18),
      Single(vk::kLeft, kCtrlShift, 29),
      Single(vk::kRight, kCtrlShift, 30),
      Single(vk::kPrior, kShift, 22),
      Single(vk::kNext, kShift, 21),
      Single(vk::kUp, kShift, 24),
      Single(vk::kDown, kShift, 17),
      Single(vk::kHome, kCtrlShift, 26),
      Single(vk::kEnd, kCtrlShift, 27),
      Single(vk::kPrior, kCtrlShift, 28),
      Single(vk::kNext, kCtrlShift, 25),
      Single(vk::kDelete, kShift, 8),
      Single(vk::Letter('X'), kCtrl, 8),
      Single(vk::kInsert, kCtrl, 6),
      Single(vk::Letter('C'), kCtrl, 6),
      Single(vk::kInsert, kShift, 51),
      Single(vk::Letter('V'), kCtrl, 51),
      Single(vk::kPrior, kPlain, 52),
      Single(vk::kNext, kPlain, 48),
      Single(vk::kHome, kCtrl, 31),
      Single(vk::kEnd, kCtrl, 45),
      Single(vk::kTab, kPlain, 68),
      Single(vk::kTab, kCtrl, 89),
      Single(vk::kTab, kCtrlShift, 90),
      Single(vk::kReturn, kCtrl, 92),
      Single(vk::kReturn, kCtrlShift, 105),
      Single(vk::kPrior, kAlt, 94),
      Single(vk::kNext, kAlt, 93),
      Single(vk::Letter('Z'), kCtrlShift, 53),
      Single(vk::kEscape, kPlain, 88),
  };
  // With digit 3, Ctrl gives 35, Ctrl+Shift 61 and Ctrl+Alt 103; Ctrl+Alt is bound for 0 to 4
  // only.
  for (int d = 0; d <= 9; ++d) b.push_back(Single(vk::Digit(d), kCtrl, static_cast<std::uint16_t>(32 + d)));
  for (int d = 0; d <= 9; ++d) b.push_back(Single(vk::Digit(d), kCtrlShift, static_cast<std::uint16_t>(58 + d)));
  for (int d = 0; d <= 4; ++d) b.push_back(Single(vk::Digit(d), kCtrlAlt, static_cast<std::uint16_t>(100 + d)));
  return b;
}

// Ctrl+Q and Ctrl+K start sequences here and have no single binding of their own. Ctrl+S alone
// gives 46, while Ctrl+Q followed by S, with or without Ctrl, gives 42.
std::vector<TKeyBinding> MakeWordStar() {
  std::vector<TKeyBinding> b = {
      Single(vk::Letter('S'), kCtrl, 46),     Single(vk::Letter('D'), kCtrl, 55),
      Single(vk::Letter('E'), kCtrl, 73),     Single(vk::Letter('X'), kCtrl, 15),
      Single(vk::kDown, kCtrl, 76),           Single(vk::Letter('R'), kCtrl, 52),
      Single(vk::Letter('C'), kCtrl, 48),     Single(vk::Letter('W'), kCtrl, 57),
      Single(vk::Letter('Z'), kCtrl, 56),     Single(vk::Letter('A'), kCtrl, 74),
      Single(vk::Letter('F'), kCtrl, 75),     CtrlSequence('Q', vk::Letter('S'), 42),
      CtrlSequence('Q', vk::Letter('D'), 16), Single(vk::Letter('G'), kCtrl, 10),
      Single(vk::Letter('H'), kCtrl, 1),      Single(vk::Letter('Y'), kCtrl, 13),
      CtrlSequence('Q', vk::Letter('Y'), 12), Single(vk::Letter('V'), kCtrl, 44),
      Single(vk::Letter('T'), kCtrl, 14),     Single(vk::Letter('P'), kCtrl, 7),
      CtrlSequence('Q', vk::Letter('L'), 54),
  };
  // The same command numbers as for the digits of the Default table: Ctrl+Q then 3 gives 35,
  // Ctrl+K then 3 gives 61.
  for (int d = 0; d <= 9; ++d) b.push_back(CtrlSequence('Q', vk::Digit(d), static_cast<std::uint16_t>(32 + d)));
  for (int d = 0; d <= 9; ++d) b.push_back(CtrlSequence('K', vk::Digit(d), static_cast<std::uint16_t>(58 + d)));
  return b;
}

}  // namespace

const std::vector<TKeyBinding>& DefaultBindings() {
  // Initialised once even if several threads make the first call together.
  static const std::vector<TKeyBinding> bindings = MakeDefault();
  return bindings;
}

const std::vector<TKeyBinding>& WordStarBindings() {
  static const std::vector<TKeyBinding> bindings = MakeWordStar();
  return bindings;
}

// The store takes null as the sign to write a table whole. A table named DEFAULT counts as
// built-in and is stored as changes.
const std::vector<TKeyBinding>* BuiltInBindings(std::string_view tableName) {
  if (platform::cp1252::SameText(tableName, kDefaultTableName)) return &DefaultBindings();
  if (platform::cp1252::SameText(tableName, kWordStarTableName)) return &WordStarBindings();
  return nullptr;
}
