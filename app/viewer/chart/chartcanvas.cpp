/*
 * Measures text for a chart with the painter's font on the painter's own paint device, so that
 * laid-out sizes match what is drawn. Font and device are taken once, at construction; a later
 * change of the painter's font is not seen. Without a device the resolution falls back to 96.
 */
#include "app/viewer/chart/chartcanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "app/lib/text/qt/screentext.h"

namespace {

constexpr std::int32_t kDefaultDpi = 96;

}  // namespace

TQtChartDevice::TQtChartDevice(QPainter& painter) : font_(painter.font()), device_(painter.device()) {}

TChartTextMetrics TQtChartDevice::Metrics() const {
  const QFontMetrics fm(font_, device_);
  TChartTextMetrics tm;
  tm.Ascent = fm.ascent();
  tm.Descent = fm.descent();
  tm.Height = fm.ascent() + fm.descent();
  // The room above the em square within the ascent, as Windows counts it.
  const int em =
      font_.pixelSize() > 0 ? font_.pixelSize() : static_cast<int>(font_.pointSizeF() * LogPixelsY() / 72.0 + 0.5);
  // A 12 point font at 96 pixels per inch has an em of 16, so a Height of 19 leaves 3.
  tm.InternalLeading = std::max(0, tm.Height - em);
  tm.ExternalLeading = std::max(0, fm.leading());
  tm.AveCharWidth = fm.averageCharWidth();
  return tm;
}

std::int32_t TQtChartDevice::LogPixelsX() const { return device_ ? device_->logicalDpiX() : kDefaultDpi; }

std::int32_t TQtChartDevice::LogPixelsY() const { return device_ ? device_->logicalDpiY() : kDefaultDpi; }

std::int32_t TQtChartDevice::TextWidth(std::string_view text) const {
  return QFontMetrics(font_, device_).horizontalAdvance(ScreenText(text));
}
