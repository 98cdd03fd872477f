// TCommonPrinter: the page frame of the list printouts. It works out the
// margins for the printer, draws the black header bar (tax reference, name,
// date) and the footer line with "Page n of m", and maps a whole page into
// one quarter of the sheet when four pages go on one. The printouts lay
// their contents out below the bar in the printer's pixels.
//
// Device coordinates have their origin at the printable area's top-left,
// as the printer's painter has.
#pragma once

#include <QDate>
#include <QFont>
#include <QImage>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <string>

#include "app/lib/printer/kbprinter.h"
#include "app/viewer/printer/pagesettings.h"

class IKBClient;
class QPaintDevice;
class QPainter;

struct TAttachmentMargins {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0, HeaderHeight = 0;
};

class TCommonPrinter {
 public:
  explicit TCommonPrinter(IKBClient* client) : client_(client) {}
  virtual ~TCommonPrinter() = default;
  TCommonPrinter(const TCommonPrinter&) = delete;
  TCommonPrinter& operator=(const TCommonPrinter&) = delete;

  // The date the header shows.
  QDate Today = QDate::currentDate();

  // Margins in device pixels: the settings' margins less the physical offsets
  // on whole pages (at least 0), shrunk so that 2 inches stay for the rows.
  virtual TAttachmentMargins GetMargins(QPaintDevice& device, const TDeviceMetrics& metrics,
                                        const TPrintPageSettings& settings, bool fourPerPage) const;

  // Lays the contents out into pages for the printer (measured on its open
  // document, else at its resolution).
  void Layout(TKBPrinter& printer, const TPrintPageSettings& settings, bool fourPerPage);
  void Layout(QPaintDevice& device, const TDeviceMetrics& metrics, const TPrintPageSettings& settings,
              bool fourPerPage);
  std::int32_t PageCount() const { return pageCount_; }

  // Draws page PageIndex (from 0) on the printer's open sheet, whole
  // (Quarter 0) or into quarter 1 to 4.
  void PrintPage(TKBPrinter& printer, std::int32_t pageIndex, std::uint8_t quarter);
  void PrintPage(QPainter& canvas, std::int32_t pageIndex, std::uint8_t quarter);
  // Undoes the mapping of four pages a sheet, once; the print run calls it
  // after the item.
  void RestoreMapping(QPainter& canvas);

  const TAttachmentMargins& Margins() const { return margins_; }
  // Where rows begin on a page and how much room they have.
  std::int32_t RowsTop() const;
  std::int32_t RowSpace() const;

 protected:
  // The printout's own layout, after the margins are known.
  virtual void LayoutContents(QPaintDevice& device) = 0;
  virtual void PaintContents(QPainter& canvas, std::int32_t pageIndex) = 0;

  void SetPageCount(std::int32_t count) { pageCount_ = count; }
  IKBClient* Client() const { return client_; }
  const TDeviceMetrics& Metrics() const { return metrics_; }
  // The left and right ends of the contents: a quarter inch inside the margins.
  std::int32_t ContentLeft() const;
  std::int32_t ContentRight() const;
  static QFont RowFont();

 private:
  void SetQuarterOrigin(QPainter& canvas, std::uint8_t quarter);
  void DrawHeaderFooter(QPainter& canvas, std::int32_t pageIndex);

  IKBClient* client_;
  TDeviceMetrics metrics_;
  TAttachmentMargins margins_;
  std::int32_t pageCount_ = 1;
  std::optional<QTransform> savedMapping_;
  QImage measure_;
};

inline constexpr char kAttachmentTaxReference[] = "SIN: ";
inline constexpr char kAttachmentName[] = "Name: ";
inline constexpr char kAttachmentDate[] = "Date: ";
inline constexpr char kAttachmentPageOf[] = "Page %d of %d";
