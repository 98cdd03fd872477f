// The module's texts (Windows-1252) as the widgets show them.
#pragma once

#include <QString>
#include <string>

#include "platform/cp1252.h"

inline QString AuditText(const std::string& text) {
  return QString::fromStdU16String(platform::cp1252::ToUtf16(text));
}
