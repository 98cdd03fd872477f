// Page texts are single-byte Windows-1252; every measure and every draw
// turns them into a QString the same way, so measured and painted widths
// agree (characters 0x80-0x9F such as the euro sign included).
#pragma once

#include <QString>
#include <string_view>

QString PageText(std::string_view text);
