/*
 * Converts note text both ways; MemoText expects bare LF line ends, as it puts a CR before each
 * LF.
 */
#include "app/fields/qt/memotext.h"

#include "app/lib/qt/screentext.h"

QString MemoQString(const std::string& text) {
  QString shown = ScreenText(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::string MemoText(const QString& text) {
  QString stored = text;
  stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return Cp1252Text(stored);
}
