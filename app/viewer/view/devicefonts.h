// The page viewer's fonts made for the device drawn on: the twelve built-in
// fonts and a private copy of the page's fonts, sized from their nominal
// points for the screen zoom or the printer's resolution, measured with the
// device's own font metrics when first asked for, and a measurer over them
// for the layout.
#pragma once

#include <QFont>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/view/plainadvances.h"
#include "framework/pageformat/pagefont.h"

class QPaintDevice;

// Built-in font indexes 0-11; page fonts are 128 and above.
constexpr int kBuiltInFontCount = 12;
constexpr uint8_t kFirstPageFont = 128;
// The font the fields show codes in.
constexpr uint8_t kFieldCodeFont = 11;

class TDeviceFonts {
 public:
  TDeviceFonts();
  ~TDeviceFonts();

  // A private copy of the page's fonts; null removes them.
  void SetPageFonts(const TFontCollection* fonts);
  bool HasPageFonts() const { return pageFonts_ != nullptr; }

  // Index below 128: a built-in font; else page font Index - 128. Raises
  // "No document fonts." without page fonts and for a page font the page
  // lacks. A font sized by ScaleTo is measured on its device the first time
  // it is asked for.
  THTMLFont& GetFont(uint8_t index) const;
  // Raises as GetFont does for a page font the page lacks, measuring nothing.
  void RequireFont(uint8_t index) const { Font(index); }

  // Sizes every font for the device: on screen the character height
  // -(NominalSize x Zoom / 72) pixels, on a printer NominalSize x Zoom / (its
  // vertical dots per inch) points, both by MulDiv. The device is kept to
  // measure the fonts on when they are asked for, as the measurer does: it
  // must outlive their use.
  void ScaleTo(QPaintDevice* device, int32_t zoom, bool printing);
  // Ten times the widest average character width of the fonts as sized,
  // measured on the first request after each sizing (measuring only the
  // largest font of each face): a layout whose lines never need it loads no
  // font for it.
  int32_t DefaultMinSlot() const;

  // The device font of an index with extra style bits (bold, italic,
  // underline, strike-out).
  QFont MakeFont(uint8_t index, uint16_t style) const;
  QPaintDevice* Device() const { return device_; }
  // Changes with every sizing and every change of the page fonts: what was
  // measured before no longer holds.
  uint64_t Generation() const { return generation_; }

 private:
  // The font of an index as sized, measured or not.
  THTMLFont& Font(uint8_t index) const;
  bool Scaled(uint8_t index) const { return index < kFirstPageFont ? builtInScaled_ : pageFontsScaled_; }
  void ScaleFont(THTMLFont& font, int32_t zoom, bool printing);
  void MeasureFont(THTMLFont& font) const;
  int32_t WidestAverageCharWidth() const;

  // Measured on first request, from a const GetFont.
  mutable std::array<THTMLFont, kBuiltInFontCount> builtIn_;
  std::unique_ptr<TFontCollection> pageFonts_;
  QPaintDevice* device_ = nullptr;
  bool printing_ = false;
  // Whether the fonts have been sized for the device (page fonts are set
  // at their nominal size until the next ScaleTo).
  bool builtInScaled_ = false;
  bool pageFontsScaled_ = false;
  uint64_t generation_ = 0;
  // DefaultMinSlot's answer for the fonts' generation it was worked out in.
  mutable int32_t defaultMinSlot_ = 0;
  mutable uint64_t defaultMinSlotGeneration_ = UINT64_MAX;
};

// Measures with the device fonts on their device. A page's layout asks for
// the metrics of a few fonts and the extents of the same words many times,
// each a font look-up and a text shaping, so the answers are kept until the
// fonts are sized again or the page fonts change. A text is measured from
// its characters' advances where that gives the shaped width (see
// TPlainAdvances), and shaped otherwise.
class TDeviceMeasure : public ITextMeasure {
 public:
  explicit TDeviceMeasure(const TDeviceFonts& fonts) : fonts_(fonts) {}

  void SelectFont(uint8_t fontIndex, uint16_t style) override;
  TTextMetrics Metrics() const override;
  TTextExtent Extent(std::string_view text) const override;
  int32_t CharsThatFit(std::string_view text, int32_t room, int32_t& width) const override;

 private:
  // Past this many texts the kept extents are let go (a field typed into
  // at length), so that they never grow without bound.
  static constexpr std::size_t kMaxKeptExtents = 8192;

  // The answers kept are for the fonts made in one generation of the fonts,
  // where an index and style give one font: those of the selected font's.
  // Lets go of answers kept for an earlier one.
  void KeepAnswersOfTheSelectedFontsGeneration() const;

  // The advances kept for the selected font, made on first use.
  TPlainAdvances& SelectedAdvances() const;

  const TDeviceFonts& fonts_;
  QFont font_;
  // The fonts made in the fonts' current generation, by index and style:
  // a layout selects a few fonts thousands of times.
  std::unordered_map<uint32_t, QFont> madeFonts_;
  uint64_t madeGeneration_ = UINT64_MAX;
  uint32_t fontKey_ = 0;  // the selected font's index and style
  // The fonts' generation the selected font was made in (none selected: a
  // generation of its own).
  uint64_t fontGeneration_ = UINT64_MAX;
  mutable uint64_t keptGeneration_ = 0;
  mutable std::unordered_map<uint32_t, TTextMetrics> keptMetrics_;
  mutable std::unordered_map<std::string, TTextExtent> keptExtents_;
  mutable std::unordered_map<uint32_t, std::unique_ptr<TPlainAdvances>> keptAdvances_;
};

// The QFont of a sized page font with extra style bits; fontconfig picks
// the installed face for its name.
QFont DeviceFont(const THTMLFont& font, uint16_t style);
// A font's metrics on a device (null: the screen), in whole pixels.
TTextMetrics DeviceMetrics(const QFont& font, QPaintDevice* device);
// The average character width a font sized in pixels would measure on the
// screen at another font's size of the same face, read from the first
// font's engine copied at that size: a face that states its average
// character width scales it with the size alone, so this needs no font match
// and no engine of the second size. Empty where that does not hold (sizes in
// points, a face without a stated average, no font found).
std::optional<int32_t> ScaledAverageCharWidth(const THTMLFont& loaded, const THTMLFont& other);
// The metrics a sized page font stores: measured on the device, the ascent
// with the external leading.
TFontMetricsRecord MeasuredFontMetrics(const THTMLFont& font, QPaintDevice* device);
