// The base of the chart controls: series colours and names, fills, the
// legend and where it goes, the hover text, update control and the bounds.
// A chart has no window: the chart frame sets its bounds and lends it a
// device (DrawCanvas) to measure and draw on while it lays out and paints.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/lib/draw/rect.h"
#include "app/lib/entry/colors.h"
#include "app/viewer/chart/chartdevice.h"
#include "framework/sparsestrings.h"

class QPainter;

using TGraphColor = TColor;  // $00BBGGRR

enum TGraphFillType : std::uint8_t { ftBlackAndWhite, ftColor, ftColorPattern };
enum TGraphJustify : std::uint8_t { gjLeft, gjOptimal };

inline constexpr int kSeriesColorCount = 10;
inline constexpr std::int32_t kNoLegendCost = 0x7FFFFFFF;  // MaxInt: the box does not fit
inline constexpr std::int32_t kMinChartExtent = 100;

// The brush style of series i's hatch (falling diagonal, diagonal cross,
// rising diagonal, vertical, horizontal, cross, repeating) and its spacing
// in tenths of a millimetre (1 mm for series 0-5, 1.5 mm for 6-11 ...).
std::int32_t SeriesHatchStyle(std::int32_t series);
std::int32_t SeriesHatchSize(std::int32_t series);

// (Name, X, Y, Z, Hint): a chance to give the hover text; X and Y are
// amounts (value x 10,000).
using TOnFlyOverGraphEvent =
    std::function<void(const std::string& name, std::int64_t x, std::int64_t y, std::int32_t z, std::string& hint)>;
using TOnGetClientToScreen = std::function<TPoint(TPoint point, bool restrain)>;

class TAbstractGraph {
 public:
  TAbstractGraph();
  virtual ~TAbstractGraph() = default;
  TAbstractGraph(const TAbstractGraph&) = delete;
  TAbstractGraph& operator=(const TAbstractGraph&) = delete;

  TRect PlotRect;
  IChartDevice* DrawCanvas = nullptr;  // lent, never owned
  std::array<TGraphColor, kSeriesColorCount> SeriesColors;
  TGraphFillType FillType = ftBlackAndWhite;
  TSparseStrings SeriesNames;
  TGraphColor LegendBorderColor = 0;
  std::int32_t LegendColumns = 0;
  std::int32_t LegendItemWidth = 0;
  TRect LegendRect;
  std::int32_t PenWidth = 1;
  std::string UnitMeasure;
  std::int32_t UpdateCount = 0;
  TOnFlyOverGraphEvent OnFlyOverGraph;
  TOnGetClientToScreen OnGetClientToScreen;

  // The control's bounds in its frame's coordinates.
  const TRect& Bounds() const { return bounds_; }
  // Width and height are raised to at least 100 pixels; lays out again when
  // a device is lent and no update is under way.
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

  // Ranges and (with a device lent) layout again, unless updating; closes a
  // chart balloon that is shown.
  void Refresh();
  void BeginUpdate() { ++UpdateCount; }
  void EndUpdate();

  std::string SeriesName(std::int32_t index) { return SeriesNames.GetString(index); }
  // An empty name removes the key.
  void SetSeriesName(std::int32_t index, const std::string& name) { SeriesNames.SetString(index, name); }
  std::int32_t SeriesNameCount() const { return SeriesNames.Count(); }

  // How much a candidate legend box hides of the drawing.
  virtual std::int32_t LegendCost(const TRect& box) = 0;
  // The series under a client point: its hint, colour and where the balloon
  // points. False with an empty hint when nothing is there.
  virtual bool HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) = 0;
  // Hint := ''; then the OnFlyOverGraph event.
  virtual void GetFlyOverText(const std::string& name, std::int32_t z, std::string& hint, std::int64_t y,
                              std::int64_t x);
  // Needs DrawCanvas.
  virtual void CalcLayout();
  virtual void CalcRanges() = 0;
  // Frees all series names, then refreshes; charts free their data first.
  virtual void Clear();

  // The legend with the least cost, right side first, then (BothSides) the
  // left; Offset moves the left box right and both boxes up. Returns the
  // cost, kNoLegendCost when there is no legend.
  std::int32_t ChooseLegend(TPoint offset, bool bothSides);
  // The swatch of the legend: a marker with a line, or a filled box.
  virtual bool LegendUsesMarkers() const { return false; }
  std::int32_t SwatchWidth() const;
  std::int32_t SwatchHeight() const;

  // Arms the hover balloon for the cursor at Screen (the mouse-move
  // handler passes the cursor's position; the arguments of the move are
  // not used).
  void MouseMove(TPoint screen);
  // The hover callback: the balloon of what lies under the cursor at Screen.
  void ShowBalloon(TPoint screen);

  // The client origin on the screen and a client point on the screen,
  // through OnGetClientToScreen when set.
  TPoint GetClientOrigin() const;
  TPoint ClientToScreenPoint(TPoint point, bool restrain) const;

  // Paints the chart on the painter of the lent device (DrawCanvas must be
  // set, and the layout made on it).
  virtual void Paint(QPainter& painter) = 0;
  // Series i's fill over a rectangle (corners as given): solid for ftColor,
  // else its hatch with an outline in the hatch colour.
  void FillSwatch(QPainter& painter, const TRect& rect, std::int32_t series) const;
  // The marker kinds, which series take in turn.
  static constexpr std::int32_t kMarkerKinds = 6;
  // A point marker of Kind (0 ellipse, 1 square, 2 triangle up, 3 diamond,
  // 4 star, 5 triangle down) Size tenths of a millimetre across, in the
  // painter's pen and brush.
  void DrawMarker(QPainter& painter, std::int32_t x, std::int32_t y, std::int32_t kind, std::int32_t size) const;
  // The legend box with its swatches and names; nothing without a legend.
  void DrawLegend(QPainter& painter);
  // Series i's colour as drawn: black for black-and-white charts.
  TGraphColor DrawColor(std::int32_t series) const;
  TGraphColor SeriesColor(std::int32_t series) const { return SeriesColors[series % kSeriesColorCount]; }

  // How many layouts have run (for the frame's bookkeeping and tests).
  std::int32_t LayoutCount() const { return layoutCount_; }

 protected:
  const TChartTextMetrics& Tm() const { return metrics_; }
  // Reads the metrics of DrawCanvas; false without one.
  bool TakeMetrics();
  // 0.2 mm in pixels, at least 1.
  void CalcPenWidth();
  std::int32_t TextWidth(std::string_view text) const;
  std::int32_t LogPixelsX() const;
  std::int32_t LogPixelsY() const;
  void CountLayout() { ++layoutCount_; }

 private:
  TRect bounds_{0, 0, kMinChartExtent, kMinChartExtent};
  TChartTextMetrics metrics_;
  std::int32_t layoutCount_ = 0;
};

// A value as an amount (value x 10,000, rounded), cut to the amount range.
std::int64_t ValueToAmount(long double value);
// A value truncated toward zero into the range the axes take.
std::int32_t ValueToAxis(long double value);
