/*
 * Draws its data model as one slot per item, with the series either overlapping side by side or
 * stacked. CalcRanges turns the stored values into the axis limits that the base class scales, and
 * ItemBars then converts values to rectangles, which hit testing and the legend's overlap test
 * share. Those rectangles depend on a finished layout. Each item holds exactly SeriesCount values,
 * and the loops over series rely on it.
 */
#include "app/viewer/chart/bargraph.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kSideBySide = 0;
constexpr std::uint8_t kStacked = 1;

// Widens [Low, High] by a value.
void Widen(std::int32_t& low, std::int32_t& high, std::int32_t value) {
  low = std::min(low, value);
  high = std::max(high, value);
}

// A bar's edge lies strictly inside the box's columns.
bool EdgeInside(const TRect& bar, const TRect& box) {
  return (box.Left < bar.Left && bar.Left < box.Right) || (box.Left < bar.Right && bar.Right < box.Right);
}

}  // namespace

TBarGraph::TBarGraph() { XAxis.Kind = atDiscrete; }

// Neighbouring bars overlap by half, so n bars span n + 1 half widths: a slot of 40 with 3 series
// gives 80 / 4 = 20, with bars at 0, 10 and 20, the last ending at 40.
std::int32_t TBarGraph::BarWidth() const { return XAxis.SlotWidth * 2 / (SeriesCount + 1); }

long double TBarGraph::ItemSum(const TBarGraphItem& item) const {
  long double sum = 0;
  for (long double value : item.Values) sum += value;
  return sum;
}

void TBarGraph::CalcRanges() {
  XAxis.DataMin = 0;
  XAxis.DataMax = static_cast<std::int32_t>(std::min<std::size_t>(Items.size(), kAxisValueLimit));
  const bool stacked = BarStyle != kSideBySide;
  std::int32_t low = 0, high = 0;
  // Fixed limits are a starting range, not a cut: the loop below still widens them to the data.
  // Without them the range starts from the first item rather than zero, so values from 40 to 60
  // give limits of 40 and 60.
  if (YAxis.UseFixed) {
    low = YAxis.FixedMin;
    high = YAxis.FixedMax;
  } else if (!Items.empty()) {
    low = high = ValueToAxis(Items.front().Values[0]);
    if (stacked) high = ValueToAxis(ItemSum(Items.front()));
  }
  for (const TBarGraphItem& item : Items) {
    if (stacked) {
      low = std::min(low, ValueToAxis(item.Values[0]));
      high = std::max(high, ValueToAxis(ItemSum(item)));
    } else {
      for (long double value : item.Values) Widen(low, high, ValueToAxis(value));
    }
  }
  YAxis.DataMin = low;
  YAxis.DataMax = high;
}

std::vector<TBarGraph::TBar> TBarGraph::ItemBars(std::size_t index) const {
  std::vector<TBar> bars;
  const TBarGraphItem& item = Items[index];
  const std::int32_t x = XToPixel(static_cast<std::int32_t>(index));
  const std::int32_t base = YToPixel(YAxis.Baseline);
  if (BarStyle == kSideBySide) {
    const std::int32_t width = BarWidth();
    for (std::int32_t j = 0; j < SeriesCount; ++j) {
      // A zero value gets no rectangle, but j still advances, so the other series keep their
      // places in the slot.
      if (item.Values[j] == 0) continue;
      const std::int32_t left = x + j * (width / 2);
      bars.push_back({{left, YToPixel(ValueToAxis(item.Values[j])), left + width, base}, j});
    }
    return bars;
  }
  long double sum = 0;
  std::int32_t edge = base;
  for (std::int32_t j = 0; j < SeriesCount; ++j) {
    if (item.Values[j] == 0) continue;
    sum += item.Values[j];
    // The running sum is converted, not each value alone, so rounding to whole axis units does not
    // add up along the stack. Each segment's top becomes the bottom of the next.
    const std::int32_t top = YToPixel(ValueToAxis(sum));
    bars.push_back({{x, top, x + XAxis.SlotWidth, edge}, j});
    edge = top;
  }
  return bars;
}

std::int32_t TBarGraph::LegendCost(const TRect& box) {
  std::int32_t cost = 0;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (BarStyle == kSideBySide) {
      for (const TBar& bar : ItemBars(i))
        if (EdgeInside(bar.Rect, box)) cost = std::max(cost, box.Bottom - bar.Rect.Top + 1);
    } else if (BarStyle == kStacked) {
      const std::int32_t x = XToPixel(static_cast<std::int32_t>(i));
      // The bottom can be 0 because EdgeInside looks at the columns alone and the cost uses the
      // top. A box bottom of 60 over a bar top of 45 costs 16.
      const TRect whole{x, YToPixel(ValueToAxis(ItemSum(Items[i]))), x + XAxis.SlotWidth, 0};
      if (EdgeInside(whole, box)) cost = std::max(cost, box.Bottom - whole.Top + 1);
    }
  }
  return cost;
}

bool TBarGraph::HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) {
  hint.clear();
  // Styles other than side by side and stacked draw no bars, so nothing is
  // found under the mouse either.
  if (!PlotRect.Contains(point) || BarStyle > kStacked) return false;
  // Side-by-side bars overlap, so where two cover the point the lower series is reported.
  for (std::size_t i = 0; i < Items.size(); ++i) {
    for (const TBar& bar : ItemBars(i)) {
      if (!bar.Rect.Contains(point)) continue;
      anchor = {bar.Rect.Left + (BarStyle == kSideBySide ? BarWidth() : XAxis.SlotWidth) / 2, bar.Rect.Top};
      color = SeriesColors[bar.Series];
      GetFlyOverText(Items[i].Label, bar.Series, hint, ValueToAmount(Items[i].Values[bar.Series]), 0);
      return !hint.empty();
    }
  }
  return false;
}

std::string TBarGraph::GetXLabel(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Items.size()) return {};
  return Items[index].Label;
}

void TBarGraph::Clear() {
  Items.clear();
  TAxisGraphSlots::Clear();
}

void TBarGraph::AddItem(const std::string& label, std::span<const long double> values) {
  TBarGraphItem item{label, std::vector<long double>(SeriesCount, 0.0L)};
  // Missing values stay zero and surplus ones are dropped, which keeps the item at SeriesCount
  // values.
  std::copy_n(values.begin(), std::min<std::size_t>(values.size(), SeriesCount), item.Values.begin());
  Items.push_back(std::move(item));
  Refresh();
}

void TBarGraph::SetSeriesCount(std::int16_t value) {
  const std::int16_t count = std::clamp<std::int16_t>(value, 1, kMaxBarSeries);
  if (count == SeriesCount) return;
  // Stored items have the old number of values, so they are removed before the count changes;
  // ItemBars would otherwise index past the end of shorter ones.
  Clear();
  SeriesCount = count;
}

void TBarGraph::SetBarStyle(std::uint8_t value) {
  if (value == BarStyle) return;
  BarStyle = value;
  Refresh();
}
