/*
 * Converts between the program's cp1252 byte strings and Qt's UTF-16 strings; exception messages
 * are taken as cp1252 too.
 */
#include "app/lib/qt/screentext.h"

#include "platform/cp1252.h"

QString ScreenText(std::string_view text) { return QString::fromStdU16String(platform::cp1252::ToUtf16(text)); }

std::string Cp1252Text(const QString& text) { return platform::cp1252::FromUtf16(text.toStdU16String()); }

QString ExceptionText(const std::exception& error) { return ScreenText(error.what()); }
