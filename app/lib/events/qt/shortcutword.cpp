/*
 * Takes the key from the word's low byte and the modifiers from its top three bits, which are
 * looked at only once the key is known to have a Qt counterpart.
 */
#include "app/lib/events/qt/shortcutword.h"

namespace {

constexpr int kFirstFunctionKey = 112;  // F1
constexpr int kLastFunctionKey = 123;   // F12
constexpr std::uint16_t kShiftBit = 0x2000;
constexpr std::uint16_t kCtrlBit = 0x4000;
constexpr std::uint16_t kAltBit = 0x8000;

}  // namespace

QKeySequence ShortCutWordKeys(std::uint16_t word) {
  const int key = word & 0xFF;
  int qtKey = 0;
  // Both numberings run without gaps, so 116 gives Qt::Key_F1 + 4, which is Qt::Key_F5.
  if (key >= kFirstFunctionKey && key <= kLastFunctionKey) qtKey = Qt::Key_F1 + (key - kFirstFunctionKey);
  else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) qtKey = key;
  if (qtKey == 0) return {};
  int modifiers = 0;
  if (word & kShiftBit) modifiers |= Qt::SHIFT;
  if (word & kCtrlBit) modifiers |= Qt::CTRL;
  if (word & kAltBit) modifiers |= Qt::ALT;
  return QKeySequence(qtKey | modifiers);
}
