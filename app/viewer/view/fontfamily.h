// The family a page's named font is drawn in.
//
// Pages name Arial, Arial Narrow, Courier New and Times New Roman. Where a
// named family is not installed, asking for it by name has the font system
// sort every installed face for the nearest one (once per family, and at a
// cost seen at start); asking for its installed metric twin directly gives
// the same glyphs and widths without that search. A machine that has the
// named family keeps drawing in it.
#pragma once

#include <QString>
#include <functional>

// Whether a family of exactly that name (any case) is installed.
using TFamilyInstalled = std::function<bool(const QString& family)>;

// Named where installed, else its metric twin where that is installed,
// else named (the font system finds its own substitute).
QString ChooseFontFamily(const QString& named, const TFamilyInstalled& installed);

// ChooseFontFamily over the families installed on this machine, each
// family's answer worked out once.
QString PageFontFamily(const QString& named);
