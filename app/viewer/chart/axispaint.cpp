// Painting of the axes of the bar and line charts.
#include <QPainter>
#include <cmath>
#include <numbers>

#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/draw/qt/rotatedfont.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/chart/axisgraph.h"
#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/chart/qtgeometry.h"
#include "base/datefmt.h"
#include "base/daycount.h"
#include "base/localefmt.h"
#include "base/numfmt.h"
#include "base/pixelmath.h"

namespace {

std::string ShortMonth(int month) {
  return FormatDateTimeLang("mmm", static_cast<double>(DayCountOfDate(2000, month, 1)), 0);
}

struct TDate {
  std::int64_t year = 0;
  int month = 0, day = 0;
};

TDate DateOf(std::int32_t dayCount) {
  TDate date;
  DateOfDayCount(dayCount, date.year, date.month, date.day);
  return date;
}

std::int32_t FirstOfYear(std::int64_t year) { return static_cast<std::int32_t>(DayCountOfDate(year, 1, 1)); }

// Steps from Start to Stop by Step, at most one per pixel of the axis: a
// value step finer than the pixels would only draw over itself.
std::int64_t VisibleStep(std::int64_t step, std::int32_t pixelsPerStep, std::int32_t axisStep) {
  // A step of zero or less would keep the callers' loops from ending.
  if (step <= 0) return 1;
  // With 3 pixels for an axis step of 1000, a value step of 1 covers less than a pixel (3 * 1 <
  // 1000), so the loop moves by 1000 instead.
  if (pixelsPerStep > 0 && axisStep > 0 && static_cast<std::int64_t>(pixelsPerStep) * step < axisStep) return axisStep;
  return step;
}

}  // namespace

void TAxisGraph::DrawTopLeft(QPainter& painter, std::int32_t x, std::int32_t y, const std::string& text) {
  painter.drawText(QPoint(x, y + Metrics().Ascent), ScreenText(text));
}

void TAxisGraph::PaintTick(QPainter& painter, std::int32_t value, std::int32_t top) {
  const std::int32_t x = XToPixel(value);
  painter.fillRect(ToQRect({x, top, x + PenWidth, PlotRect.Bottom + TickLength}), Qt::black);
}

// Needs the geometry of a finished layout. The background comes first and the legend last, since
// later drawing covers earlier; the y labels precede the unit caption because the last label drawn
// decides where it goes.
void TAxisGraph::Paint(QPainter& painter) {
  if (!DrawCanvas) return;
  TPainterStateGuard guard(painter);
  const TChartTextMetrics& tm = Metrics();
  painter.fillRect(ToQRect(Bounds()), Qt::white);
  const std::int32_t labelTop = PlotRect.Bottom + TickLength;
  const std::int32_t secondRow = labelTop + tm.Height;
  painter.fillRect(ToQRect({PlotRect.Left, PlotRect.Bottom - PenWidth, PlotRect.Right, PlotRect.Bottom}), Qt::black);
  painter.fillRect(ToQRect({PlotRect.Left, PlotRect.Top, PlotRect.Left + PenWidth, PlotRect.Bottom}), Qt::black);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  switch (XAxis.Kind) {
    case atNumbers: PaintNumberTicks(painter, labelTop); break;
    case atDays: PaintDayTicks(painter, labelTop, secondRow); break;
    case atMonthsLetter:
    case atMonthsShort: PaintMonthTicks(painter); break;
    case atYears: PaintYearTicks(painter, labelTop); break;
    case atDiscrete: PaintDiscreteLabels(painter, labelTop); break;
    default: break;
  }
  std::string lastLabel;
  const std::int32_t lastTick = PaintYLabels(painter, lastLabel);
  // If the topmost tick has a label, the unit caption goes one text row above it; otherwise it
  // stands at the plot's top. A legend that starts higher pushes it up further.
  std::int32_t row = lastTick == YAxis.TickCount - 1
                         ? PlotRect.Bottom + LabelRise - YAxis.PixelsPerStep * lastTick - tm.Height - tm.ExternalLeading
                         : PlotRect.Top;
  if (!LegendRect.IsEmpty()) row = std::min(row, LegendRect.Top - tm.Descent);
  painter.drawText(QPoint(PlotRect.Left - TextWidth(lastLabel), row), ScreenText(UnitCaption()));
  if (GridLines) {
    for (std::int32_t line = 1; line < YAxis.TickCount; ++line) {
      const std::int32_t y = PlotRect.Bottom - line * YAxis.PixelsPerStep;
      painter.fillRect(ToQRect({PlotRect.Left, y - PenWidth, PlotRect.Right, y}), Qt::black);
    }
  }
  DrawLegend(painter);
}

void TAxisGraph::PaintNumberTicks(QPainter& painter, std::int32_t labelTop) {
  const std::int64_t unit = std::max(1, XAxis.TickUnit);
  const std::int64_t tickStep = VisibleStep(unit, XAxis.PixelsPerStep, XAxis.Step);
  for (std::int64_t v = XAxis.Start; v <= XAxis.Stop; v += tickStep)
    PaintTick(painter, static_cast<std::int32_t>(v), PlotRect.Bottom - 1);
  const std::int32_t p = XAxis.Step != 0 ? static_cast<std::int32_t>(XAxis.PixelsPerStep * unit / XAxis.Step) : 0;
  // n is the number of units one label needs: 40 pixels for a step of 5 make p = 8, and a label of
  // 20 plus 6 for spacing gives 26 / 8 + 1 = 4, so labels stand 4 units apart. If a unit is
  // narrower than a pixel, p is 0 and VisibleStep widens the stride to the whole axis step.
  const std::int64_t n = p <= 0 ? 1 : (TextWidth(std::to_string(XAxis.Stop)) + Metrics().AveCharWidth) / p + 1;
  const std::int64_t labelStep = VisibleStep(n * unit, XAxis.PixelsPerStep, XAxis.Step);
  for (std::int64_t v = XAxis.Start; v <= XAxis.Stop; v += labelStep) {
    const std::string text = std::to_string(v);
    const std::int32_t width = TextWidth(text);
    const std::int32_t left = XToPixel(static_cast<std::int32_t>(v)) - width / 2;
    if (Fits(left, width)) DrawTopLeft(painter, left, labelTop, text);
  }
}

void TAxisGraph::PaintDayTicks(QPainter& painter, std::int32_t labelTop, std::int32_t secondRow) {
  for (std::int32_t day = XAxis.Start; day <= XAxis.Stop; ++day) PaintTick(painter, day, PlotRect.Bottom - 1);
  for (std::int32_t day = XAxis.Start; day <= XAxis.Stop; ++day) {
    const TDate date = DateOf(day);
    const std::string text = std::to_string(date.day);
    const std::int32_t width = TextWidth(text);
    const std::int32_t left = XToPixel(day) - width / 2;
    if (!Fits(left, width)) continue;
    DrawTopLeft(painter, left, labelTop, text);
    const std::string month = ShortMonth(date.month);
    if (day == XAxis.Start || (date.day == 1 && Fits(left, TextWidth(month))))
      DrawTopLeft(painter, left, secondRow, month);
  }
}

void TAxisGraph::PaintMonthTicks(QPainter& painter) {
  for (std::int32_t d = XAxis.Start; d <= XAxis.Stop; d = StartOfNextMonth(d))
    PaintTick(painter, d, PlotRect.Bottom - 1);
  const std::int32_t labelTop = PlotRect.Bottom + TickLength / 3;
  const std::int32_t secondRow = labelTop + Metrics().Height;
  // Stop is the first day after the last month shown, so it has a tick but no name. Start must be
  // the first of a month, as ScaleDateAxis sets it, or adding month lengths would not land on
  // month starts.
  for (std::int32_t d = XAxis.Start; d < XAxis.Stop;) {
    const TDate date = DateOf(d);
    const std::int32_t length = MonthLength(static_cast<std::int32_t>(date.year), date.month);
    const std::int32_t left = XToPixel(d), right = XToPixel(d + length);
    std::string name = ShortMonth(date.month);
    if (XAxis.Kind == atMonthsLetter) name = name.substr(0, 1);
    DrawTopLeft(painter, (left + right - TextWidth(name)) / 2, labelTop, name);
    if (date.month == 1 || d == XAxis.Start) {
      const std::string year = std::to_string(date.year);
      const std::int32_t width = TextWidth(year);
      // When the axis begins in December, the January beside it shows a year of its own, so
      // December's year is drawn only if it is narrower than the month.
      if (date.month != 12 || width < right - left) DrawTopLeft(painter, (left + right - width) / 2, secondRow, year);
    }
    d += length;
  }
}

void TAxisGraph::PaintYearTicks(QPainter& painter, std::int32_t labelTop) {
  const std::int64_t unit = std::max(1, XAxis.TickUnit);
  // Going to 1 January of a later year, rather than adding a fixed number of days, keeps the ticks
  // exact across leap years.
  for (std::int32_t v = XAxis.Start; v <= XAxis.Stop; v = FirstOfYear(DateOf(v).year + unit))
    PaintTick(painter, v, PlotRect.Bottom - PenWidth);
  const std::int64_t pixels = static_cast<std::int64_t>(XAxis.PixelsPerStep) * unit;
  // Four zeros stand for the width of a year: 10 pixels a year with unit 2 make 20, and a text of
  // 28 plus 7 gives 35 / 20 + 1 = 2, so labels come 4 years apart.
  const std::int64_t n = pixels <= 0 ? 1 : (TextWidth("0000") + Metrics().AveCharWidth) / pixels + 1;
  for (std::int32_t v = XAxis.Start; v <= XAxis.Stop; v = FirstOfYear(DateOf(v).year + n * unit)) {
    const std::string text = std::to_string(DateOf(v).year);
    const std::int32_t width = TextWidth(text);
    const std::int32_t left = XToPixel(v) - width / 2;
    if (Fits(left, width)) DrawTopLeft(painter, left, labelTop, text);
  }
}

void TAxisGraph::PaintDiscreteLabels(QPainter& painter, std::int32_t labelTop) {
  const bool turned = CaptionAngle > 0;
  const double angle = CaptionAngle * std::numbers::pi / 180.0;
  const std::int32_t blank = TextWidth(" ");
  std::int32_t lastRight = 0;
  for (std::int32_t i = 0; i < XAxis.DataMax; ++i) {
    const std::string text = GetXLabel(i);
    const std::int32_t width = TextWidth(text);
    // A turned caption starts to the left of its slot by cos * width and below the axis by sin *
    // width, so that the text climbs towards the slot and ends there.
    const std::int32_t x = turned ? XToPixel(i) + Metrics().Height / 3 - TruncToInt32(std::cos(angle) * width)
                                  : XToPixel(i) + (XAxis.SlotWidth - width) / 2;
    const std::int32_t y = turned ? PlotRect.Bottom + TruncToInt32(std::sin(angle) * width) : labelTop;
    if (turned) {
      TPainterStateGuard guard(painter);
      SetRotatedFont(painter, QPointF(x, y), CaptionAngle * 10);
      painter.drawText(QPoint(0, Metrics().Ascent), ScreenText(text));
    } else if (lastRight < x) {
      DrawTopLeft(painter, x, y, text);
    }
    // The reach moves on only for labels that were drawn, so a skipped one does not block its
    // successor: after a label at 10 with width 30 and blank 4, x = 40 is skipped and x = 70 is
    // drawn.
    if (turned || lastRight < x) lastRight = x + width + blank;
  }
}

std::int32_t TAxisGraph::PaintYLabels(QPainter& painter, std::string& lastLabel) {
  const TChartTextMetrics& tm = Metrics();
  const std::int32_t unit = std::max(1, YAxis.TickUnit);
  // Labelling each tick takes more than one and a half text heights per step, so 16-pixel text
  // needs over 24 pixels; below that, alternate ticks are used. A Start between whole units also
  // selects each tick.
  const bool everyTick = MulDiv(tm.Height, 3, 2) < YAxis.PixelsPerStep || YAxis.Start % unit != 0;
  std::int64_t group = unit;
  while (YAxis.Step != 0 && YAxis.Step % (group * 10) == 0) group *= 10;
  // Parity is counted from the baseline so that zero can keep its label: Start -30 with step 10
  // and group 10 gives -3, which is odd, so ticks 1, 3 and 5 are labelled, and tick 3 is the zero.
  // Tick 0 gets a label whatever the parity.
  const std::int64_t parity = ((YAxis.Start - YAxis.Baseline) / group) & 1;
  const LocaleFormats formats = UserLocaleFormats();
  std::int32_t last = 0;
  for (std::int32_t j = 0; j < YAxis.TickCount; ++j) {
    if (!everyTick && (j & 1) != parity && j != 0) continue;
    const std::int64_t v = static_cast<std::int64_t>(YAxis.Start) + static_cast<std::int64_t>(j) * YAxis.Step;
    std::string text;
    // When no ticks are being skipped for room, values between whole units stay blank except at
    // the first tick: unit 1000 and step 500 from 0 print 0, 1, 2. Elsewhere such values are shown
    // with one decimal.
    if (v % unit == 0) text = std::to_string(v / unit);
    else if (everyTick && j != 0) continue;
    else
      text = FormatFloatSep("#.0", formats.decimalSeparator, formats.thousandSeparator, static_cast<double>(v) / unit);
    const std::int32_t baseline = PlotRect.Bottom + LabelRise - j * YAxis.PixelsPerStep;
    painter.drawText(QPoint(PlotRect.Left - LabelGap - TextWidth(text), baseline), ScreenText(text));
    last = j;
    lastLabel = text;
  }
  return last;
}
