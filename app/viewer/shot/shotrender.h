// Renders a form page of a return offscreen through the page viewer: as an
// image at a width and zoom, or printed to a PDF at printer resolution.
// The whole page, or one printed page of it (from 1).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cstdint>

class IKBClient;
class IKBFormSet;
class THTMLData;

struct TShotPage {
  THTMLData* Page = nullptr;
  IKBClient* Client = nullptr;
  IKBFormSet* FormSet = nullptr;
  int16_t Form = -1;
  int16_t Copy = 0;
};

struct TShotView {
  int32_t Width = 700;      // pixels the page is laid out for
  int32_t Zoom = 100;       // pixels per 240 page units
  int32_t PrintedPage = 0;  // 0: the whole page
};

// Throws std::runtime_error for a printed page the page does not have.
QImage RenderPageImage(const TShotPage& page, const TShotView& view);

// A PDF printed at 600 dots per inch on A4 sheets, page after page.
class TPdfPagePrinter {
 public:
  explicit TPdfPagePrinter(const QString& path);
  ~TPdfPagePrinter();
  TPdfPagePrinter(const TPdfPagePrinter&) = delete;
  TPdfPagePrinter& operator=(const TPdfPagePrinter&) = delete;

  // Prints every printed page of the page on its own sheet (or only
  // printedPage, from 1); answers the sheets written.
  int32_t Print(const TShotPage& page, int32_t printedPage = 0);

 private:
  QPdfWriter writer_;
  QPainter painter_;
  bool blank_ = true;  // no sheet printed yet
};
