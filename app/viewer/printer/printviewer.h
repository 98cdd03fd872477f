// What the page printer asks of the page viewer it owns: binding a page,
// client and options, the scales, the layout for a device and painting one
// printed page on a painter. The page viewer answers it; tests use a
// recording viewer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/viewer/frames/framegeometry.h"
#include "framework/eval/mask.h"

class IKBClient;
class IKBFormSet;
class QPaintDevice;
class QPainter;
class THTMLData;

// The system texts of data frames: (page number, kind, text, language,
// parameter); a provider may leave the text as it is.
using TSystemTextProvider = std::function<void(int32_t, int32_t, std::string&, uint16_t, int32_t)>;

class IPrintViewer {
 public:
  virtual ~IPrintViewer() = default;

  // Binding.
  virtual void Clear() = 0;
  virtual void SetSlip(int16_t slip) = 0;
  virtual void SetPrinting(bool printing) = 0;
  virtual void SetTextProvider(TSystemTextProvider provider) = 0;
  // Asked by the painting loops: true stops them.
  virtual void SetCancelQuery(std::function<bool()> query) = 0;
  virtual void SetData(THTMLData* data) = 0;
  virtual void SetClient(IKBClient* client) = 0;
  // Forgets the client without working the page out again.
  virtual void DropClient() = 0;
  virtual void SetFormSet(IKBFormSet* formSet) = 0;
  virtual IKBFormSet* FormSet() const = 0;

  // Options and print state; the options are stored without a rebuild.
  virtual uint32_t ViewOptions() const = 0;
  virtual void SetViewOptions(uint32_t options) = 0;
  virtual void SetCapitalizationMode(uint8_t mode) = 0;
  virtual void SetFieldCodeOption(uint8_t option) = 0;
  virtual void SetPrintColorMode(uint8_t mode) = 0;
  virtual void SetChartFillType(uint8_t fillType) = 0;
  virtual void SetCaptionFill(bool fill) = 0;
  // The vertical pixels per inch the fonts are made for.
  virtual void SetFontResolution(int32_t pixelsPerInch) = 0;

  // Scales: pixels per units; the zoom setters keep the units.
  virtual void SetScaleX(int32_t pixels, int32_t units) = 0;
  virtual void SetScaleY(int32_t pixels, int32_t units) = 0;
  virtual void SetZoomX(int32_t pixels) = 0;
  virtual void SetZoomY(int32_t pixels) = 0;
  virtual int32_t ScaleX(int32_t units) const = 0;
  virtual int32_t ScaleY(int32_t units) const = 0;
  virtual int32_t ScaleXPixels() const = 0;
  virtual int32_t ScaleYPixels() const = 0;

  // Layout and painting.
  virtual void SetPageHeight(int32_t pixels) = 0;
  virtual int32_t PageHeight() const = 0;
  // Lays the page out measuring on device.
  virtual void LayoutForWidth(QPaintDevice& device, int32_t width) = 0;
  virtual int32_t LaidOutWidth() const = 0;
  virtual int32_t PageOrigin() const = 0;
  // Moves the frames so that y becomes the top.
  virtual void SetPageOrigin(int32_t y) = 0;
  // Printed-page breaks laid out plus one.
  virtual int32_t GetPageNumber() const = 0;
  // Paints the frames meeting rect (frame coordinates).
  virtual void Paint(QPainter& painter, const TFrameRect& rect) = 0;
  virtual bool PaintAborted() = 0;

  // Values of printed texts and expressions.
  virtual void SetDecimalSeparator(char separator) = 0;
  virtual void SetThousandSeparator(char separator) = 0;
  virtual void SetPrintValue(int64_t amount) = 0;
  virtual void SetLanguageID(uint16_t language) = 0;
  virtual void SetMaskCharMap(const MaskCharMap* map) = 0;
  virtual void SetBooleanCaptions(const std::string& captions) = 0;
  virtual void SetRowNumberBase(int32_t value) = 0;
  virtual void SetRowNumberOffset(int32_t value) = 0;
};
