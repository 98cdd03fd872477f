// THTMLPrinter prints form pages: its own page viewer, never shown, lays a
// page out at the printer's resolution between the sheet's margins and cuts
// it into printed pages; each printed page is then drawn alone on a sheet or
// into one quarter of it. The printer gives the data frames their system
// texts through OnSystemText and lets the print run stop a page midway.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "app/lib/draw/qt/sheetpainter.h"
#include "app/lib/printer/kbprinter.h"
#include "app/viewer/frames/framegeometry.h"
#include "app/viewer/printer/pagesettings.h"
#include "app/viewer/printer/printviewer.h"

class QPainter;

// Where a printed page goes: alone, or into the top-left, top-right,
// bottom-left or bottom-right place of a sheet of reduced pages.
enum TPrintPosition : uint8_t {
  ppAlone = spWholeSheet,
  ppTopLeft = spTopLeft,
  ppTopRight = spTopRight,
  ppBottomLeft = spBottomLeft,
  ppBottomRight = spBottomRight
};

class THTMLPrinter {
 public:
  explicit THTMLPrinter(std::unique_ptr<IPrintViewer> viewer);
  ~THTMLPrinter();
  THTMLPrinter(const THTMLPrinter&) = delete;
  THTMLPrinter& operator=(const THTMLPrinter&) = delete;

  IPrintViewer& Viewer() { return *viewer_; }

  TKBPrinter* Printer = nullptr;  // set by SetupPage, not owned
  bool Cancelled = false;
  // Where the page goes on the sheet, in printer pixels from its top-left.
  int32_t LeftEdge = 0, RightEdge = 0, TopEdge = 0, BottomEdge = 0;
  // The printable area on the sheet.
  TFrameRect Printable;
  TSystemTextProvider OnSystemText;

  // Cancelled, or the printer's own abort.
  bool QueryCancel() const;
  void ClearClient() { viewer_->DropClient(); }
  int32_t GetPageCount() const { return viewer_->GetPageNumber(); }
  void ProvideSystemText(int32_t pageNumber, int32_t kind, std::string& text, uint16_t languageId, int32_t param);

  // Binds the page, its client (or the form set alone) and the options to
  // the viewer, works out where the page goes on the printer's sheet and
  // lays it out for the printer, cut into printed pages.
  void SetupPage(TKBPrinter& printer, THTMLData* data, IKBClient* client, IKBFormSet* formSet, uint32_t options,
                 uint8_t capitalizationMode, uint8_t fieldCodeOption, int16_t slip, bool reduced,
                 const TPrintPageSettings& settings);
  // Draws printed page pageIndex (from 0) on the printer's open page.
  void PrintPage(int32_t pageIndex, uint8_t position, const std::string& watermark);
  // The same on a painter whose origin is the printable area's top-left.
  void PrintPage(QPainter& canvas, int32_t pageIndex, uint8_t position, const std::string& watermark);

  void SetDecimalSeparator(char separator) { viewer_->SetDecimalSeparator(separator); }
  void SetThousandSeparator(char separator) { viewer_->SetThousandSeparator(separator); }
  void SetCurrencyValue(int64_t amount) { viewer_->SetPrintValue(amount); }
  void SetLanguageID(uint16_t language) { viewer_->SetLanguageID(language); }
  void SetMaskCharMap(const MaskCharMap* map) { viewer_->SetMaskCharMap(map); }
  void SetBooleanCaptions(const std::string& captions) { viewer_->SetBooleanCaptions(captions); }
  void SetRowNumberBase(int32_t value) { viewer_->SetRowNumberBase(value); }
  void SetRowNumberOffset(int32_t value) { viewer_->SetRowNumberOffset(value); }

 private:
  TSheetPlacement Place(uint8_t position, int32_t width, int32_t height) const;
  uint8_t colorMode_ = 0;  // the page settings' print colour mode
  void BindPage(TKBPrinter& printer, THTMLData* data, IKBClient* client, IKBFormSet* formSet, int16_t slip);
  void ApplyOptions(uint32_t options, uint8_t capitalizationMode, uint8_t fieldCodeOption,
                    const TPrintPageSettings& settings);
  // Scales the page to the width between the edges; answers the divisor of
  // the page height and width (10000, or 20500 for reduced pages).
  int32_t ApplyZoom(int32_t pageWidthUnits, bool reduced, const TPrintPageSettings& settings);
  void CentrePage();
  // The device to measure on: the printer's canvas when a document is
  // open, else an image of the printer's resolution.
  QPaintDevice& MeasureDevice(TKBPrinter& printer);

  std::unique_ptr<IPrintViewer> viewer_;
  TDeviceMetrics metrics_;
  QImage measure_;
};
