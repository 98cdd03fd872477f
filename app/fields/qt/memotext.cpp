#include "app/fields/qt/memotext.h"

#include "platform/cp1252.h"

QString MemoQString(const std::string& text) {
  QString shown = QString::fromStdU16String(platform::cp1252::ToUtf16(text));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::string MemoText(const QString& text) {
  QString stored = text;
  stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return platform::cp1252::FromUtf16(stored.toStdU16String());
}
