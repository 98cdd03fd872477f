// TKBRSIPrinter lays a schedule page out for the print run's printer and
// draws its pages one at a time, alone on a sheet or in one quarter of it.
//
// The page box (L, R, T, B) and the printable area (OX, OY, AR, AB) are
// device pixels from the sheet's physical top-left corner; the printer's
// device coordinate 0, 0 is the sheet point (OX, OY).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>

#include "app/lib/draw/qt/sheetpainter.h"
#include "app/lib/printer/kbprinter.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/viewer/printer/pagesettings.h"

class IKBClient;
class QPainter;
class TFormInformationAbstract;

// Where a page goes: the whole sheet, or the top-left, top-right,
// bottom-left or bottom-right quarter.
enum TRSIQuarter : std::uint8_t {
  rqWholeSheet = spWholeSheet,
  rqTopLeft = spTopLeft,
  rqTopRight = spTopRight,
  rqBottomLeft = spBottomLeft,
  rqBottomRight = spBottomRight
};

using TRSIPageBox = TSheetBox;

class TKBRSIPrinter {
 public:
  TKBRSIPrinter();
  TKBRSIPrinter(const TKBRSIPrinter&) = delete;
  TKBRSIPrinter& operator=(const TKBRSIPrinter&) = delete;

  // Set by the print run when the job is aborted: later pages get no watermark.
  bool Aborted = false;

  // Lays Data out for Printer between the settings' margins (tenths of a
  // millimetre), fitted to the box's width with FitToWidth, reduced for four
  // pages a sheet with FourPerPage, centred with CentrePage on whole sheets.
  // The renderer's evaluator errors go on to the caller.
  void Prepare(TKBPrinter& printer, std::unique_ptr<TRSIFormData> data, const TPrintPageSettings& settings,
               bool fourPerPage, std::int16_t slip, IKBClient* client, TFormInformationAbstract* formInfo);
  std::int32_t PageCount() const { return render_.PageCount(); }
  // The language set's 256-entry mask character table (null for none),
  // copied: the set's own table may go before the print run ends.
  void SetMaskCharMap(const char* table);

  // Draws page PageIndex (from 0) on the printer's open sheet; Watermark
  // empty for none. The painter's clip and origin come back as they were,
  // also when drawing fails.
  void PrintPage(std::int32_t pageIndex, std::uint8_t quarter, const std::string& watermark);
  // The same on a painter whose origin is the printable area's top-left.
  void PrintPage(QPainter& canvas, std::int32_t pageIndex, std::uint8_t quarter, const std::string& watermark);

  const TRSIPageBox& Box() const { return box_; }
  // Where a page goes, in device coordinates: its top-left corner, and the
  // clip (a whole sheet's page between the box's left and right edges, a
  // quarter's page its own rectangle).
  using TPlacement = TSheetPlacement;
  TPlacement Place(std::uint8_t quarter) const;
  TRSIRender& Render() { return render_; }

 private:
  void LayOutScales(const TDeviceMetrics& metrics, const TPrintPageSettings& settings, bool fourPerPage);
  void CentreHorizontally();

  TRSIRender render_;
  std::uint8_t colorMode_ = 0;  // the page settings' print colour mode
  MaskCharMap maskCharMap_{};
  TKBPrinter* printer_ = nullptr;
  TRSIPageBox box_;
  double heightDivisor_ = 1;
  QImage measure_;
};
