// A printed page on its sheet, the same for the page viewers' pages and the
// schedules': where it goes (the whole sheet or a quarter), the shift of
// the document's origin that keeps its coordinates within the device's 16
// bits, and the painting of the page with its watermark. Device
// coordinates have their origin at the printable area's top-left.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

class QPainter;

// The sheet in device units from the paper's top-left.
struct TSheetBox {
  // Where the page goes on the sheet.
  std::int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
  // The printable area's edges.
  std::int32_t AreaLeft = 0, AreaTop = 0, AreaRight = 0, AreaBottom = 0;
  // The whole sheet.
  std::int32_t SheetWidth = 0, SheetHeight = 0;
};

// Where a page goes: the whole sheet, or the top-left, top-right,
// bottom-left or bottom-right quarter.
enum TSheetPosition : std::uint8_t {
  spWholeSheet = 0,
  spTopLeft = 1,
  spTopRight = 2,
  spBottomLeft = 3,
  spBottomRight = 4
};

// Where a page of Size goes: its top-left corner, and the clip (a whole
// sheet's page between the box's left and right edges, a quarter's page its
// own rectangle). A right quarter ends at the box's right edge, a bottom
// one at its bottom edge, both seen from the printable area.
struct TSheetPlacement {
  QPoint Corner;
  QRect Clip;
};
TSheetPlacement PlaceOnSheet(const TSheetBox& box, std::uint8_t position, QSize size);

// The document's origin shift for page PageIndex of PageHeight: Current
// while the page lies within the device's 16 bits of it, else the page's
// own top.
std::int32_t KeptOriginShift(std::int32_t current, std::int32_t pageIndex, std::int64_t pageHeight);

// Paints the document's band from Top, one page of Size, at its place:
// clipped, Paint drawing in document coordinates. Then Watermark is asked
// (after the page, which may have been aborted) and a text it gives is
// drawn across the page: red bold serif text (as the print colour mode
// prints red) turned by 45 degrees, its top-left corner at (W/2 - cx/2,
// H/2 + cy/2). The painter comes back as it was, also when painting fails.
void PaintSheetPage(QPainter& canvas, const TSheetPlacement& place, std::int32_t top, QSize size,
                    const std::function<void(QPainter&)>& paint, const std::function<QString()>& watermark,
                    int printColorMode);
