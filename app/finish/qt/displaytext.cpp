#include "app/finish/qt/displaytext.h"

#include "app/viewer/framepaint/pagetext.h"

QString DisplayText(std::string_view text) { return PageText(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }
