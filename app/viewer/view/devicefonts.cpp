#include "app/viewer/view/devicefonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/view/fontfamily.h"
#include "base/measure.h"
#include "base/pixelmath.h"
#include "platform/exception.h"

namespace {

struct TBuiltInFont {
  const char* Name;
  int32_t Points;
  uint8_t Style;
};

// Font names are the page format's; DeviceFont draws each in its installed
// metric twin where the named family is missing (PageFontFamily).
constexpr TBuiltInFont kBuiltInFonts[kBuiltInFontCount] = {
    {"Arial", 10, 0}, {"Arial", 16, 0},         {"Arial", 16, kFontBold}, {"Arial", 13, kFontBold},
    {"Arial", 13, 0}, {"Arial", 12, kFontBold}, {"Arial", 11, 0},         {"Arial", 10, kFontBold},
    {"Arial", 8, 0},  {"Courier New", 10, 0},   {"Arial", 10, kFontBold}, {"Arial Narrow", 8, 0},
};

int32_t Round(qreal value) { return static_cast<int32_t>(std::lround(value)); }

QFontMetricsF DeviceMetricsOf(const QFont& font, QPaintDevice* device) {
  return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// The size DeviceFont gives a font, in its unit (pixels for a negative
// size, points for a positive one).
int64_t DeviceSize(const THTMLFont& font) { return std::max<int64_t>(1, std::llabs(font.Size())); }

// Fonts of one name, style and size unit are one face at different sizes,
// whose average character width grows with the size.
bool SameFace(const THTMLFont& a, const THTMLFont& b) {
  return a.Name() == b.Name() && a.Style() == b.Style() && (a.Size() < 0) == (b.Size() < 0);
}

}  // namespace

std::optional<int32_t> ScaledAverageCharWidth(const THTMLFont& loaded, const THTMLFont& other) {
  // Pixel sizes only: a size in points depends on the device's resolution.
  if (loaded.Size() >= 0 || other.Size() >= 0) return std::nullopt;
  QRawFont face = QRawFont::fromFont(DeviceFont(loaded, 0));
  if (!face.isValid()) return std::nullopt;
  // The OS/2 table's version and xAvgCharWidth fields lead it; a face whose
  // table is shorter than its first version's, or that states no average,
  // has its width worked out from glyphs as loaded at the size.
  constexpr qsizetype kOs2FirstVersionSize = 78;
  constexpr qsizetype kAvgCharWidthOffset = 2;
  const QByteArray os2 = face.fontTable("OS/2");
  if (os2.size() < kOs2FirstVersionSize || qFromBigEndian<qint16>(os2.constData() + kAvgCharWidthOffset) == 0)
    return std::nullopt;
  face.setPixelSize(DeviceSize(other));
  if (!face.isValid()) return std::nullopt;
  return std::max(1, Round(face.averageCharWidth()));
}

QFont DeviceFont(const THTMLFont& source, uint16_t style) {
  QFont font(PageFontFamily(ScreenText(source.Name())));
  const int32_t size = source.Size();
  // A negative size is a character height in pixels, a positive one points
  // on the device.
  if (size < 0) font.setPixelSize(std::max(1, -size));
  else font.setPointSize(std::max(1, size));
  const uint16_t bits = static_cast<uint16_t>(source.Style() | style);
  font.setBold(bits & kFontBold);
  font.setItalic(bits & kFontItalic);
  font.setUnderline(bits & kFontUnderline);
  font.setStrikeOut(bits & kFontStrikeOut);
  font.setKerning(false);
  return font;
}

TTextMetrics DeviceMetrics(const QFont& font, QPaintDevice* device) {
  const QFontMetricsF m = DeviceMetricsOf(font, device);
  const qreal dpi = device ? device->logicalDpiY() : m.fontDpi();
  const qreal em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / kPointsPerInch;
  TTextMetrics metrics;
  metrics.Ascent = Round(m.ascent());
  metrics.Descent = Round(m.descent());
  metrics.ExternalLeading = std::max(0, Round(m.leading()));
  metrics.InternalLeading = std::max(0, metrics.Ascent + metrics.Descent - Round(em));
  metrics.AverageCharWidth = std::max(1, Round(m.averageCharWidth()));
  return metrics;
}

TDeviceFonts::TDeviceFonts() {
  for (int i = 0; i < kBuiltInFontCount; ++i) {
    builtIn_[static_cast<std::size_t>(i)].SetName(kBuiltInFonts[i].Name);
    builtIn_[static_cast<std::size_t>(i)].SetStyle(kBuiltInFonts[i].Style);
    builtIn_[static_cast<std::size_t>(i)].SetNominalSize(kBuiltInFonts[i].Points);
  }
}

TDeviceFonts::~TDeviceFonts() = default;

void TDeviceFonts::SetPageFonts(const TFontCollection* fonts) {
  pageFonts_.reset();
  pageFontsScaled_ = false;
  ++generation_;
  if (!fonts) return;
  pageFonts_ = std::make_unique<TFontCollection>();
  for (int32_t i = 0; i < fonts->Count(); ++i) {
    const THTMLFont& source = *fonts->Font(i);
    auto* copy = new THTMLFont();
    copy->SetName(source.Name());
    copy->SetStyle(source.Style());
    copy->SetNominalSize(source.NominalSize());
    pageFonts_->Insert(static_cast<TObject*>(copy));
  }
}

THTMLFont& TDeviceFonts::GetFont(uint8_t index) const {
  THTMLFont& font = Font(index);
  if (Scaled(index) && !font.Measured()) MeasureFont(font);
  return font;
}

THTMLFont& TDeviceFonts::Font(uint8_t index) const {
  if (index < kFirstPageFont) {
    if (index >= kBuiltInFontCount) index = 0;
    return builtIn_[index];
  }
  if (!pageFonts_ || index - kFirstPageFont >= pageFonts_->Count()) throw Exception("No document fonts.");
  return *pageFonts_->Font(index - kFirstPageFont);
}

void TDeviceFonts::ScaleTo(QPaintDevice* device, int32_t zoom, bool printing) {
  device_ = device;
  printing_ = printing;
  for (THTMLFont& font : builtIn_) ScaleFont(font, zoom, printing);
  if (pageFonts_)
    for (int32_t i = 0; i < pageFonts_->Count(); ++i) ScaleFont(*pageFonts_->Font(i), zoom, printing);
  builtInScaled_ = pageFontsScaled_ = true;
  ++generation_;
}

int32_t TDeviceFonts::DefaultMinSlot() const {
  if (defaultMinSlotGeneration_ != generation_) {
    defaultMinSlot_ = 10 * WidestAverageCharWidth();
    defaultMinSlotGeneration_ = generation_;
  }
  return defaultMinSlot_;
}

// Loading a font on a device costs a font match and a font engine each, so
// only the largest font of each face is measured here: no smaller font of
// the face can be wider. The others wait until they are asked for. Where
// the face also has a page font, whose engine the page's text mostly loads
// anyway, the largest size is read from that engine scaled, without a font
// match and an engine of its own (see ScaledAverageCharWidth).
int32_t TDeviceFonts::WidestAverageCharWidth() const {
  struct TFace {
    THTMLFont* Largest;
    THTMLFont* PageFont;  // the face's first page font, if any
  };
  std::vector<TFace> faces;
  auto consider = [&faces](THTMLFont& font, bool pageFont) {
    for (TFace& known : faces) {
      if (!SameFace(*known.Largest, font)) continue;
      if (DeviceSize(font) > DeviceSize(*known.Largest)) known.Largest = &font;
      if (pageFont && !known.PageFont) known.PageFont = &font;
      return;
    }
    faces.push_back({&font, pageFont ? &font : nullptr});
  };
  for (THTMLFont& font : builtIn_) consider(font, false);
  if (pageFonts_)
    for (int32_t i = 0; i < pageFonts_->Count(); ++i) consider(*pageFonts_->Font(i), true);
  int32_t widest = 0;
  for (const TFace& face : faces) {
    if (face.PageFont && face.PageFont != face.Largest && !face.Largest->Measured()) {
      if (const std::optional<int32_t> width = ScaledAverageCharWidth(*face.PageFont, *face.Largest)) {
        widest = std::max(widest, *width);
        continue;
      }
    }
    if (!face.Largest->Measured()) MeasureFont(*face.Largest);
    widest = std::max(widest, face.Largest->GetAverageCharWidth());
  }
  return widest;
}

void TDeviceFonts::ScaleFont(THTMLFont& font, int32_t zoom, bool printing) {
  if (printing) {
    const int32_t dpi = device_ ? device_->logicalDpiY() : kPointsPerInch;
    font.SetSize(MulDiv(font.NominalSize(), zoom, dpi));
  } else {
    font.SetSize(-MulDiv(font.NominalSize(), zoom, kPointsPerInch));
  }
}

QFont TDeviceFonts::MakeFont(uint8_t index, uint16_t style) const { return DeviceFont(Font(index), style); }

TFontMetricsRecord MeasuredFontMetrics(const THTMLFont& font, QPaintDevice* device) {
  const TTextMetrics m = DeviceMetrics(DeviceFont(font, 0), device);
  TFontMetricsRecord record;
  record.Ascent = m.Ascent + m.ExternalLeading;
  record.Descent = m.Descent;
  record.ExternalLeading = m.ExternalLeading;
  record.InternalLeading = m.InternalLeading;
  record.AverageCharWidth = m.AverageCharWidth;
  return record;
}

void TDeviceFonts::MeasureFont(THTMLFont& font) const { font.StoreMetrics(MeasuredFontMetrics(font, device_)); }

// ---- TDeviceMeasure ----

void TDeviceMeasure::SelectFont(uint8_t fontIndex, uint16_t style) {
  const uint32_t key = uint32_t{fontIndex} << 16 | style;
  if (madeGeneration_ != fonts_.Generation()) {
    madeFonts_.clear();
    madeGeneration_ = fonts_.Generation();
  }
  auto made = madeFonts_.find(key);
  if (made == madeFonts_.end()) made = madeFonts_.emplace(key, fonts_.MakeFont(fontIndex, style)).first;
  font_ = made->second;
  fontKey_ = key;
  fontGeneration_ = madeGeneration_;
}

void TDeviceMeasure::KeepAnswersOfTheSelectedFontsGeneration() const {
  if (keptGeneration_ == fontGeneration_) return;
  keptMetrics_.clear();
  keptExtents_.clear();
  keptAdvances_.clear();
  keptGeneration_ = fontGeneration_;
}

TTextMetrics TDeviceMeasure::Metrics() const {
  KeepAnswersOfTheSelectedFontsGeneration();
  if (const auto kept = keptMetrics_.find(fontKey_); kept != keptMetrics_.end()) return kept->second;
  const TTextMetrics metrics = DeviceMetrics(font_, fonts_.Device());
  keptMetrics_.emplace(fontKey_, metrics);
  return metrics;
}

TPlainAdvances& TDeviceMeasure::SelectedAdvances() const {
  std::unique_ptr<TPlainAdvances>& kept = keptAdvances_[fontKey_];
  if (!kept) kept = std::make_unique<TPlainAdvances>(font_, fonts_.Device());
  return *kept;
}

TTextExtent TDeviceMeasure::Extent(std::string_view text) const {
  auto measure = [&] {
    const TTextMetrics metrics = Metrics();
    const int32_t height = metrics.Ascent + metrics.Descent;
    if (const std::optional<int32_t> width = SelectedAdvances().Width(text)) return TTextExtent{*width, height};
    const QFontMetricsF m = DeviceMetricsOf(font_, fonts_.Device());
    return TTextExtent{Round(m.horizontalAdvance(ScreenText(text))), height};
  };
  KeepAnswersOfTheSelectedFontsGeneration();
  std::string key(reinterpret_cast<const char*>(&fontKey_), sizeof fontKey_);
  key.append(text);
  if (const auto kept = keptExtents_.find(key); kept != keptExtents_.end()) return kept->second;
  const TTextExtent extent = measure();
  if (keptExtents_.size() >= kMaxKeptExtents) keptExtents_.clear();
  keptExtents_.emplace(std::move(key), extent);
  return extent;
}

int32_t TDeviceMeasure::CharsThatFit(std::string_view text, int32_t room, int32_t& width) const {
  const QFontMetricsF m = DeviceMetricsOf(font_, fonts_.Device());
  const QString shown = ScreenText(text);
  int32_t n = 0;
  width = 0;
  while (n < shown.size()) {
    const int32_t next = Round(m.horizontalAdvance(shown.left(n + 1)));
    if (next > room) break;
    width = next;
    ++n;
  }
  return n;
}
