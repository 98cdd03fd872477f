// The width of a text in one font as the sum of its characters' advances,
// without shaping the text. A page's layout measures hundreds of words, and
// shaping each costs far more than adding up advances measured once per
// character. The sum is the shaped width exactly where shaping changes
// nothing: kerning is off in the device fonts, so a face that neither
// substitutes glyphs nor positions them other than by kerning lays every
// character at its own advance. Texts or faces where that does not hold are
// left to the shaper.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class QPaintDevice;

// Whether a face's OpenType layout tables (GSUB and GPOS as stored; empty
// where the face has none) hold nothing that changes a text from its
// characters' own glyphs and advances once kerning is off: no substitution
// feature and no positioning feature other than kerning. False for a table
// that cannot be read whole.
bool LayoutTablesShapePlainly(const QByteArray& gsub, const QByteArray& gpos);

class TPlainAdvances {
 public:
  // The font must be the one the shaper would be given, kerning off.
  TPlainAdvances(const QFont& font, QPaintDevice* device);

  // The width in whole pixels as the shaper would round it, or empty for a
  // text to shape: a face that does not shape plainly, a control, the soft
  // hyphen, or a character the face lacks (another face would draw it).
  std::optional<int32_t> Width(std::string_view text);

 private:
  // An advance in 1/64 pixel, the shaper's own unit, so the sum is exact.
  static constexpr int32_t kUnknown = -1, kShaped = -2;
  // The first texts are also shaped and compared: should the shaper ever
  // place a plain face's characters otherwise, every text is shaped.
  static constexpr int kTextsCompared = 3;

  // A face with no layout tables of the other model, whose own tables
  // shape plainly.
  static bool ShapesPlainly(const QRawFont& face);
  int32_t Advance(unsigned char byte);

  QFontMetricsF metrics_;
  QRawFont face_;
  bool plain_ = false;
  int compared_ = 0;
  std::array<int32_t, 256> advances_;
};
