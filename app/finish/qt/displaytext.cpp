/*
 * Decodes text for labels and turns each carriage return into a line feed.
 */
#include "app/finish/qt/displaytext.h"

#include "app/lib/qt/screentext.h"

QString DisplayText(std::string_view text) { return ScreenText(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }
