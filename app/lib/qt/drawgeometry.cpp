// Geometry, colours, rotated text and palettes of the drawing routines.
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/lib/qt/drawroutines.h"

// Ties restore to the end of a scope, so early returns and exceptions also give the painter its
// old state back. The painter is held by reference and must outlive the guard; nested guards undo
// their changes in reverse order.
TPainterStateGuard::TPainterStateGuard(QPainter& painter) : painter_(painter) { painter_.save(); }
TPainterStateGuard::~TPainterStateGuard() { painter_.restore(); }

TBounds PolygonBounds(std::span<const QPoint> points) {
  if (points.empty()) return {};
  // Starts from the first point and not from zeros, which would stretch the bounds of a distant
  // polygon to the origin. The right and bottom are the largest coordinates themselves, not one
  // past them.
  TBounds b{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
  for (const QPoint& p : points) {
    b.left = std::min(b.left, p.x());
    b.top = std::min(b.top, p.y());
    b.right = std::max(b.right, p.x());
    b.bottom = std::max(b.bottom, p.y());
  }
  // Bounds that count as empty become the default value, the same result as for no points.
  return b.IsEmpty() ? TBounds{} : b;
}

// Angles run counter-clockwise from the right: y grows downwards, so the sine is subtracted. Both
// offsets are cut towards zero before they are added: radius 10 at 45 degrees gives 7 and 7, so a
// centre of (100, 100) leads to (107, 93).
QPoint PolarPoint(QPoint centre, double radius, double angleDegrees) {
  const double radians = angleDegrees * std::numbers::pi / 180.0;
  return {centre.x() + static_cast<int>(std::trunc(radius * std::cos(radians))),
          centre.y() - static_cast<int>(std::trunc(radius * std::sin(radians)))};
}

// Moves the right and bottom edges only; negative values shrink the rectangle.
QRect ExtendRect(const QRect& source, int dx, int dy) { return source.adjusted(0, 0, dx, dy); }

// An inch is 254 tenths of a millimetre: 30 tenths at 600 dpi is 70.87, so 71 pixels. Small
// distances can round to 0, as 1 tenth at 96 dpi does.
int HatchStep(int tenthsMm, int dpi) {
  return static_cast<int>(std::nearbyint(static_cast<double>(tenthsMm) * dpi / 254.0));
}

QRegion CreatePolygonRegion(std::span<const QPoint> points) {
  // Winding fill keeps the middle of a self-crossing outline such as a five-pointed star inside
  // the region; odd-even fill would leave a hole there.
  return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::WindingFill);
}

bool PtInPolygon(std::span<const QPoint> points, QPoint point) { return CreatePolygonRegion(points).contains(point); }

QPainterPath PieSlicePath(const QRect& rect, int offset, int startAngle, int endAngle) {
  const int left = rect.left(), top = rect.top();
  // Left plus width is one past QRect::right(), so w and h are the full size of the rectangle.
  const int right = left + rect.width(), bottom = top + rect.height();
  const double w = right - left, h = bottom - top;
  // The wedge must reach beyond the ellipse so that the curve alone forms the outer edge. The
  // diagonal is long enough even for a full turn, where a straight side spans 120 degrees and
  // comes within half of it: for 300 by 400 that is 250, against a longest half-axis of 200.
  const int reach = static_cast<int>(std::trunc(std::sqrt(w * w + h * h)));
  const int mid = (startAngle + endAngle) / 2;
  // The offset pushes the slice out along its middle angle. Apex and ellipse move by the same
  // shift, so the slice keeps its shape.
  const QPoint shift = PolarPoint(QPoint(0, 0), offset, mid);
  const QPoint apex = QPoint((left + right) / 2, (top + bottom) / 2) + shift;
  const int third = (endAngle - startAngle) / 3;
  QPolygon wedge;
  wedge << apex;
  // The last point uses endAngle itself, so the whole-degree rounding of third leaves no gap at
  // the end.
  for (int angle : {startAngle, startAngle + third, mid, startAngle + 2 * third, endAngle})
    wedge << PolarPoint(apex, reach, angle);
  QPainterPath wedgePath;
  wedgePath.setFillRule(Qt::WindingFill);
  wedgePath.addPolygon(QPolygonF(wedge));
  wedgePath.closeSubpath();
  QPainterPath ellipse;
  ellipse.addEllipse(QRectF(left + shift.x(), top + shift.y(), w, h));
  return ellipse.intersected(wedgePath);
}

QRegion PieSliceRegion(const QRect& rect, int offset, int startAngle, int endAngle) {
  // The curve is flattened and rounded to whole pixels here, so hit tests can differ from the path
  // at its very edge.
  return QRegion(PieSlicePath(rect, offset, startAngle, endAngle).toFillPolygon().toPolygon(), Qt::WindingFill);
}

bool PtInPieSlice(const QRect& rect, int offset, int startAngle, int endAngle, QPoint point) {
  return PieSliceRegion(rect, offset, startAngle, endAngle).contains(point);
}

// An unknown kind leaves both colours as they came in, so the caller should set them beforehand.
void EdgeColors(int kind, TColor& topLeft, TColor& bottomRight) {
  switch (kind) {
    case ekFlat:
      topLeft = clBtnFace;
      bottomRight = clBtnFace;
      break;
    case ekSunken:
      topLeft = clBtnShadow;
      bottomRight = clBtnHighlight;
      break;
    case ekRaised:
      topLeft = clBtnHighlight;
      bottomRight = clBtnShadow;
      break;
    default: break;
  }
}

namespace {

// The group is stored with the role because index 17 takes the disabled Text colour while index 8
// takes the active one.
struct TSystemColorRole {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// System colour indices and the palette roles that stand for them here.
constexpr TSystemColorRole kSystemColorRoles[] = {
    {4, QPalette::Active, QPalette::Window},
    {5, QPalette::Active, QPalette::Base},
    {8, QPalette::Active, QPalette::Text},
    {13, QPalette::Active, QPalette::Highlight},
    {14, QPalette::Active, QPalette::HighlightedText},
    {15, QPalette::Active, QPalette::Button},
    {16, QPalette::Active, QPalette::Dark},
    {17, QPalette::Disabled, QPalette::Text},
    {18, QPalette::Active, QPalette::ButtonText},
    {20, QPalette::Active, QPalette::Light},
    {21, QPalette::Active, QPalette::Shadow},
    {22, QPalette::Active, QPalette::Midlight},
    {23, QPalette::Active, QPalette::ToolTipText},
    {24, QPalette::Active, QPalette::ToolTipBase},
};

}  // namespace

QColor ToQColor(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  // The top bit marks a system colour, whose index is the low byte. An index not in the table
  // falls back to the window colour.
  if ((value & 0x80000000u) != 0) {
    const int index = static_cast<int>(value & 0xFFu);
    // Read at each call, so a changed application palette takes effect at once.
    const QPalette palette = QGuiApplication::palette();
    for (const TSystemColorRole& entry : kSystemColorRoles)
      if (entry.index == index) return palette.color(entry.group, entry.role);
    return palette.color(QPalette::Window);
  }
  // A palette-relative value (top byte 2) is its colour; the other marked
  // values (clNone, clDefault) are no colour.
  constexpr std::uint32_t kPaletteRelative = 0x02000000u;
  // The result is an invalid QColor, which callers can tell by isValid.
  if ((value & 0xFF000000u) != 0 && (value & 0xFF000000u) != kPaletteRelative) return {};
  // Red is the low byte: 0x0200FF00 loses its mark and gives pure green.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Leaves the painter moved, turned and with a changed font, so the caller has to save and restore
// its state, for example with TPainterStateGuard.
void SetRotatedFont(QPainter& painter, QPointF origin, int angleTenths) {
  QFont font = painter.font();
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferAntialias));
  painter.setFont(font);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // Moving before turning makes origin the pivot; text drawn at (0, 0) then starts there.
  painter.translate(origin);
  // Qt turns clockwise for positive angles, hence the minus: 900 tenths become -90 degrees and the
  // text runs upwards.
  painter.rotate(-angleTenths / 10.0);
}

namespace {

// Splits the value from the low byte up; a mark in the top byte passes unchanged into the fourth
// field.
TPaletteEntry EntryOf(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

constexpr std::size_t kSystemEntriesEachEnd = 8;
constexpr std::size_t kLeastSystemPalette = 16;

}  // namespace

std::vector<TPaletteEntry> CreatePaletteFromColors(std::span<const TColor> colors,
                                                   std::span<const TPaletteEntry> systemPalette) {
  // With fewer than 16 system entries the first eight and last eight would overlap, so none are
  // used.
  const bool withSystem = systemPalette.size() >= kLeastSystemPalette;
  const std::size_t room = kMaxPaletteEntries - (withSystem ? 2 * kSystemEntriesEachEnd : 0);
  std::vector<TPaletteEntry> entries;
  if (withSystem) entries.assign(systemPalette.begin(), systemPalette.begin() + kSystemEntriesEachEnd);
  // Colours beyond the room are dropped from the end. With 20 system entries and 3 colours the
  // result has 8 + 3 + 8 = 19 entries.
  for (std::size_t i = 0; i < std::min(colors.size(), room); ++i) entries.push_back(EntryOf(colors[i]));
  if (withSystem) entries.insert(entries.end(), systemPalette.end() - kSystemEntriesEachEnd, systemPalette.end());
  return entries;
}

// Passing this empty list to CreatePaletteFromColors leaves the whole palette to the given
// colours.
std::vector<TPaletteEntry> ScreenSystemPalette() { return {}; }
