// The page viewer's side of data, picture and chart frames: the page values
// data frames' expressions read, chart data and the chart's measuring
// device, screen points and picture sizes.
#include <QImage>

#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/framepaint/picturepaint.h"
#include "app/viewer/frames/chartdata.h"
#include "app/viewer/view/htmlviewer.h"

TPageEvalState THTMLViewer::PageEvalState() const {
  TPageEvalState state;
  state.PageCount = GetPageNumber();
  state.RowOffset = RowOffset;
  state.PrintPageNumber = Settings.PrintPageNumber;
  state.RowNumberBase = Settings.RowNumberBase;
  state.RowNumberOffset = Settings.RowNumberOffset;
  state.PrintValue = Settings.PrintValue;
  return state;
}

std::unique_ptr<TChartData> THTMLViewer::CreateChartData(const std::string& provider, int16_t copy) {
  if (!client_ || !ChartDataSource || provider.empty()) return nullptr;
  return ChartDataSource(*client_, provider, copy);
}

// Built-in font 8 on the device the page was laid out for; none before a
// layout.
std::unique_ptr<IChartDevice> THTMLViewer::ChartMeasureDevice() {
  QPaintDevice* device = fonts_.Device();
  if (!device) return nullptr;
  return std::make_unique<TQtChartDevice>(MakeFont(kChartFont, 0), device);
}

TFramePoint THTMLViewer::PageToScreen(TFramePoint point, bool clamp) {
  return OnPageToScreen ? OnPageToScreen(point, clamp) : point;
}

TTextExtent THTMLViewer::PictureSize(const THTMLPicture& picture) {
  const QImage image = PictureImage(picture);
  return image.isNull() ? TTextExtent{} : TTextExtent{image.width(), image.height()};
}
