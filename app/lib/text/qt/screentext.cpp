/*
 * Converts text between stored bytes and QString, with every line break form first reduced to LF
 * by NewlineBreaks.
 */
#include "app/lib/text/qt/screentext.h"

#include <QChar>

#include "platform/cp1252.h"

QString ScreenText(std::string_view text) { return QString::fromStdU16String(platform::cp1252::ToUtf16(text)); }

std::string Cp1252Text(const QString& text) { return platform::cp1252::FromUtf16(text.toStdU16String()); }

QString Utf8Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string Utf8Bytes(const QString& text) { return text.toStdString(); }

QString ExceptionText(const std::exception& error) { return ScreenText(error.what()); }

QString ScreenLines(std::string_view text) { return NewlineBreaks(ScreenText(text)); }

QString NewlineBreaks(QString text) {
  // The pair goes first: were single CRs replaced before it, "a\r\nb" would become "a\n\nb", two
  // breaks for one.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::string StoredLines(const QString& text) {
  QString stored = text;
  // Expects breaks as a bare LF, as widgets give them, and works on a copy so the caller's text is
  // untouched.
  stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return Cp1252Text(stored);
}

QString LayoutLines(std::string_view text) {
  return ScreenLines(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
}

QString OneLine(std::string_view text) { return ScreenLines(text).replace(QLatin1Char('\n'), QLatin1Char(' ')); }
