// The schedule page renderer's thirteen fonts, sized for the device drawn
// on and measured there, and a text measurer over one of them for wrapping.
#pragma once

#include <QFont>
#include <array>
#include <cstdint>
#include <string_view>

#include "app/lib/entry/measurer.h"
#include "framework/pageformat/pagefont.h"

class QPaintDevice;

inline constexpr int kRSIFontCount = 13;

// Fonts by use.
enum : int {
  kRSIFontScheduleNumber = 0,  // header: schedule number and the labels' line step
  kRSIFontTitle = 1,
  kRSIFontLineCode = 2,
  kRSIFontLargeLineCode = 3,
  kRSIFontStar = 5,  // the closing "*" of repeated groups
  kRSIFontCopyNumber = 6,
  kRSIFontAtMark = 7,
  kRSIFontValue = 8,
  kRSIFontListing = 9,  // fixed pitch
  kRSIFontTableTitle = 10,
  kRSIFontTableCell = 11,
  kRSIFontFooter = 12,
};

class TRSIFonts {
 public:
  TRSIFonts();

  // On a printer each size becomes Nominal x Resolution / (the device's
  // vertical dots per inch) points; on the screen a character height of
  // Nominal x Resolution / 72 pixels. Every font is then measured on Device.
  void Scale(QPaintDevice* device, std::int32_t resolution, bool printing);

  THTMLFont& Get(int index) { return fonts_.at(static_cast<std::size_t>(index)); }
  const THTMLFont& Get(int index) const { return fonts_.at(static_cast<std::size_t>(index)); }
  QFont MakeFont(int index, std::uint16_t style = 0) const;
  QPaintDevice* Device() const { return device_; }

  std::int32_t Ascent(int index) const { return Get(index).GetAscent(); }
  std::int32_t LineHeight(int index) const { return Get(index).GetLineHeight(); }
  std::int32_t TextWidth(int index, std::string_view text, std::uint16_t style = 0) const;

 private:
  std::array<THTMLFont, kRSIFontCount> fonts_;
  QPaintDevice* device_ = nullptr;
};

// Measures texts in one of the renderer's fonts on its device.
class TRSIFontMeasurer : public ITextMeasurer {
 public:
  TRSIFontMeasurer(const TRSIFonts& fonts, int index) : fonts_(fonts), index_(index) {}

  std::int32_t TextWidth(std::string_view text) const override { return fonts_.TextWidth(index_, text); }
  std::int32_t CharHeight() const override { return fonts_.LineHeight(index_); }
  std::int32_t AverageCharWidth() const override { return fonts_.Get(index_).GetAverageCharWidth(); }

 private:
  const TRSIFonts& fonts_;
  int index_;
};
