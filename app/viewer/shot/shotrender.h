// Renders a form page of a return offscreen through the page viewer: as an
// image at a width and zoom, or printed to a PDF at printer resolution.
// The whole page, or one printed page of it (from 1).
#pragma once

#include <QImage>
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

// Prints the page at 600 dots per inch to a PDF, every printed page on its
// own sheet (or only view.PrintedPage); answers the sheets written.
int32_t PrintPagePdf(const TShotPage& page, const QString& path, int32_t printedPage);
