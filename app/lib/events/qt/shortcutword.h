// The menu short-cut word of the module's lists (its form shortcuts, a
// plug-in's links): the key code plus 0x2000 for Shift, 0x4000 for Ctrl and
// 0x8000 for Alt, as the key sequence Qt's actions take.
#pragma once

#include <QKeySequence>
#include <cstdint>

// Function keys, letters and digits with their modifiers; any other key
// gives no short cut.
QKeySequence ShortCutWordKeys(std::uint16_t word);
