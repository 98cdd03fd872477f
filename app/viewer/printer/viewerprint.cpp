/*
 * Completes the adapter that lets the page printer drive a page viewer. Its constructor adds the
 * content builders before a page can be set, and the factory gives a new adapter to a new printer.
 */
#include "app/viewer/printer/viewerprint.h"

#include "app/viewer/view/contentbuilders.h"
#include "app/viewer/view/pagepainter.h"

TPrintingViewer::TPrintingViewer() { AddContentBuilders(viewer_); }

// Values outside the known modes and options fall back to the first.
void TPrintingViewer::SetCapitalizationMode(uint8_t mode) {
  // The range is checked before the cast, so an out-of-range number never becomes an enum value.
  viewer_.Settings.Capitalization =
      mode <= cmSmartCapitalization ? static_cast<THTMLCapitalizationMode>(mode) : cmNormal;
}

void TPrintingViewer::SetFieldCodeOption(uint8_t option) {
  viewer_.Settings.CodeOption = option <= fcoCT23EDI ? static_cast<TFieldCodeOption>(option) : fcoNone;
}

void TPrintingViewer::Paint(QPainter& painter, const TFrameRect& rect) { PaintPage(viewer_, painter, rect); }

std::unique_ptr<THTMLPrinter> CreateHTMLPrinter() {
  return std::make_unique<THTMLPrinter>(std::make_unique<TPrintingViewer>());
}
