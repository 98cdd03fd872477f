// Renders a form page of a return offscreen through the page viewer: as an
// image at a width and zoom, or printed to a PDF at printer resolution.
// The whole page, or one printed page of it (from 1).
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/viewer/printer/htmlprinter.h"

class IKBClient;
class IKBFormSet;
class TChartData;
class THTMLData;

struct TShotPage {
  THTMLData* Page = nullptr;
  IKBClient* Client = nullptr;
  IKBFormSet* FormSet = nullptr;
  int16_t Form = -1;
  int16_t Copy = 0;
  // The data of the page's chart frames by provider name; none: a chart
  // frame shows its box and caption only.
  std::function<std::unique_ptr<TChartData>(IKBClient&, const std::string&, int16_t)> ChartDataSource;
};

struct TShotView {
  int32_t Width = 700;      // pixels the page is laid out for
  int32_t Zoom = 100;       // pixels per 240 page units
  int32_t PrintedPage = 0;  // 0: the whole page
};

// Throws std::runtime_error for a printed page the page does not have.
QImage RenderPageImage(const TShotPage& page, const TShotView& view);

// A field frame of a laid-out page: its page object and its outer
// rectangle in page pixels.
struct TShotFrame {
  int32_t ObjectIndex = -1;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Lays the page out as RenderPageImage does and answers its field frames.
std::vector<TShotFrame> PageFieldFrames(const TShotPage& page, const TShotView& view);

// A PDF printed through the page printer at 600 dots per inch, page after
// page on the PDF printer's sheets.
class TPdfPagePrinter {
 public:
  explicit TPdfPagePrinter(const QString& path);
  ~TPdfPagePrinter();
  TPdfPagePrinter(const TPdfPagePrinter&) = delete;
  TPdfPagePrinter& operator=(const TPdfPagePrinter&) = delete;

  // Prints every printed page of the page on its own sheet (or only
  // printedPage, from 1); answers the sheets written. Throws
  // std::runtime_error for a printed page the page does not have.
  int32_t Print(const TShotPage& page, int32_t printedPage = 0);
  // Lays the page out as Print does, printing nothing, and answers its
  // field frames in printer pixels, the printed pages one below the other.
  std::vector<TShotFrame> FieldFrames(const TShotPage& page);

 private:
  TQtPrinterDriver driver_{true};
  std::unique_ptr<TKBPrinter> device_;
  std::unique_ptr<THTMLPrinter> printer_;
  bool blank_ = true;  // no sheet printed yet
};
