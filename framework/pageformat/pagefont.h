// The page's fonts as data: name, style and nominal size, with a cache of
// the metrics the viewer measured on its device. Stored as Name (string),
// Style (byte) and NominalSize (Int32, points).
#pragma once

#include <cstdint>
#include <string>

#include "framework/streamclasses.h"

class TKBFiler;

// Style bits of a font.
constexpr uint8_t kFontBold = 1;
constexpr uint8_t kFontItalic = 2;
constexpr uint8_t kFontUnderline = 4;
constexpr uint8_t kFontStrikeOut = 8;

// Metrics of a font on one device, in pixels.
struct TFontMetricsRecord {
  int32_t Ascent = 0;  // ascent plus external leading
  int32_t AverageCharWidth = 0;
  int32_t Descent = 0;
  int32_t ExternalLeading = 0;
  int32_t InternalLeading = 0;
  int32_t MaxCharWidth = 0;
};

class THTMLFont : public TObject {
 public:
  static constexpr int32_t kDefaultSize = 8;

  THTMLFont() = default;

  const std::string& Name() const { return name_; }
  uint8_t Style() const { return style_; }
  int32_t Size() const { return size_; }
  int32_t Color() const { return color_; }
  int32_t NominalSize() const { return nominalSize_; }

  // Each change clears the measured metrics.
  void SetName(const std::string& name);
  void SetStyle(uint8_t style);
  void SetSize(int32_t size);
  void SetColor(int32_t color);
  // The nominal size and the font's size.
  void SetNominalSize(int32_t size);

  // Reading sets the name and style and keeps the nominal size; the font's
  // size is left for the viewer to set from it.
  void Load(TKBFiler& filer);
  void Save(TKBFiler& filer) const;

  // The viewer measures the font on its device and stores the result here.
  void StoreMetrics(const TFontMetricsRecord& metrics);
  bool Measured() const { return measured_; }
  const TFontMetricsRecord& Metrics() const { return metrics_; }
  int32_t GetAscent() const { return metrics_.Ascent; }
  int32_t GetAverageCharWidth() const { return metrics_.AverageCharWidth; }
  int32_t GetLineHeight() const { return metrics_.Ascent + metrics_.Descent; }

 private:
  void Changed() { measured_ = false; }

  std::string name_ = "Arial";
  uint8_t style_ = 0;
  int32_t size_ = kDefaultSize;
  int32_t color_ = 0;  // black
  int32_t nominalSize_ = kDefaultSize;
  TFontMetricsRecord metrics_;
  bool measured_ = false;
};

// The page's fonts (type code 102 each); only fonts may be read into it.
class TFontCollection : public TKBObjectCollection {
 public:
  void Load(TKBFiler& filer) override;

  THTMLFont* Font(int32_t index) const { return ItemObject<THTMLFont>(At(index)); }
};
