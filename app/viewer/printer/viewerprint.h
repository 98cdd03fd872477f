// The page viewer as the page printer's viewer, and the printer made over
// a viewer of its own with the data, picture and chart frame builders.
#pragma once

#include <memory>

#include "app/viewer/printer/htmlprinter.h"
#include "app/viewer/printer/printviewer.h"
#include "app/viewer/view/htmlviewer.h"

// Adapter that forwards the printer's calls to the one viewer it holds. Some calls assign a field
// of Settings and do nothing more here, while others go through a viewer method, which may do
// further work. Keep that difference when adding a setter.
class TPrintingViewer : public IPrintViewer {
 public:
  TPrintingViewer();

  // Gives access to the same viewer the printer drives, so changes made through it affect
  // printing. The reference is valid only as long as this adapter.
  THTMLViewer& Viewer() { return viewer_; }

  void Clear() override { viewer_.Clear(); }
  void SetSlip(int16_t slip) override { viewer_.SetSlip(slip); }
  void SetPrinting(bool printing) override { viewer_.Settings.Printing = printing; }
  void SetTextProvider(TSystemTextProvider provider) override { viewer_.TextProvider = std::move(provider); }
  // The function is moved into the viewer and replaces the previous one, so whatever it captures
  // must stay alive while the viewer can still call it.
  void SetCancelQuery(std::function<bool()> query) override { viewer_.CancelQuery = std::move(query); }
  void SetData(THTMLData* data) override { viewer_.SetData(data); }
  void SetClient(IKBClient* client) override { viewer_.SetClient(client); }
  // Clears the client by setting null; this call does not touch the form set.
  void DropClient() override { viewer_.SetClient(nullptr); }
  void SetFormSet(IKBFormSet* formSet) override { viewer_.SetFormSet(formSet); }
  IKBFormSet* FormSet() const override { return viewer_.FormSet(); }

  uint32_t ViewOptions() const override { return viewer_.Settings.ViewOptions; }
  // Replaces the whole option set rather than merging. To add one bit, read ViewOptions, combine
  // it and write the result back.
  void SetViewOptions(uint32_t options) override { viewer_.Settings.ViewOptions = options; }
  void SetCapitalizationMode(uint8_t mode) override;
  void SetFieldCodeOption(uint8_t option) override;
  // Stored as given, without the range check that the capitalization and field code setters make.
  void SetPrintColorMode(uint8_t mode) override { viewer_.Settings.PrintColorMode = mode; }
  void SetChartFillType(uint8_t fillType) override { viewer_.Settings.ChartFillType = fillType; }
  void SetCaptionFill(bool fill) override { viewer_.Settings.CaptionFill = fill; }
  // Printed fonts are sized for this many pixels per inch.
  void SetFontResolution(int32_t pixelsPerInch) override { viewer_.Settings.Zoom = pixelsPerInch; }

  // The scale is passed as a pair of pixels and units, separately for each axis, so the two
  // directions can differ.
  void SetScaleX(int32_t pixels, int32_t units) override { viewer_.SetScaleX(pixels, units); }
  void SetScaleY(int32_t pixels, int32_t units) override { viewer_.SetScaleY(pixels, units); }
  void SetZoomX(int32_t pixels) override { viewer_.SetZoomX(pixels); }
  void SetZoomY(int32_t pixels) override { viewer_.SetZoomY(pixels); }
  int32_t ScaleX(int32_t units) const override { return viewer_.ScaleX(units); }
  int32_t ScaleY(int32_t units) const override { return viewer_.ScaleY(units); }
  int32_t ScaleXPixels() const override { return viewer_.ScaleXPixels(); }
  int32_t ScaleYPixels() const override { return viewer_.ScaleYPixels(); }

  void SetPageHeight(int32_t pixels) override { viewer_.Settings.PageHeightPixels = pixels; }
  // Asks the viewer instead of reading back PageHeightPixels, so do not assume it equals the value
  // last set.
  int32_t PageHeight() const override { return viewer_.PageHeight(); }
  void LayoutForWidth(QPaintDevice& device, int32_t width) override { viewer_.LayoutForWidth(&device, width); }
  int32_t LaidOutWidth() const override { return viewer_.LaidOutWidth; }
  int32_t PageOrigin() const override { return viewer_.PageOrigin; }
  // The origin is read straight from its field but written through the viewer's method; assigning
  // the field here would bypass that method.
  void SetPageOrigin(int32_t y) override { viewer_.SetPageOrigin(y); }
  int32_t GetPageNumber() const override { return viewer_.GetPageNumber(); }
  // Defined in the source file, so that the page painter's header is needed only there.
  void Paint(QPainter& painter, const TFrameRect& rect) override;
  bool PaintAborted() override { return viewer_.PaintAborted(); }

  void SetDecimalSeparator(char separator) override { viewer_.Settings.DecimalSeparator = separator; }
  void SetThousandSeparator(char separator) override { viewer_.Settings.ThousandSeparator = separator; }
  void SetPrintValue(int64_t amount) override { viewer_.Settings.PrintValue = amount; }
  void SetLanguageID(uint16_t language) override { viewer_.Settings.LanguageID = language; }
  // Only the pointer is passed on and no copy of the map is made here, so the map must stay alive
  // while the viewer uses it.
  void SetMaskCharMap(const MaskCharMap* map) override { viewer_.Settings.MaskChars = map; }
  void SetBooleanCaptions(const std::string& captions) override { viewer_.Settings.BooleanCaptions = captions; }
  void SetRowNumberBase(int32_t value) override { viewer_.Settings.RowNumberBase = value; }
  void SetRowNumberOffset(int32_t value) override { viewer_.Settings.RowNumberOffset = value; }

 private:
  // Held by value, so the viewer is created and destroyed together with the adapter.
  THTMLViewer viewer_;
};

// A page printer over a page viewer of its own.
std::unique_ptr<THTMLPrinter> CreateHTMLPrinter();
