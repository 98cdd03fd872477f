/*
 * Converts single-byte page text to a QString through UTF-8.
 */
#include "app/viewer/framepaint/pagetext.h"

#include "platform/cp1252.h"

QString PageText(std::string_view text) { return QString::fromStdString(platform::cp1252::ToUtf8(text)); }
