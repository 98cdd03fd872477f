/*
 * Draws the fields of a page with QPainter, on screen and on paper. PaintPage hands a TPagePainter
 * to the viewer's Paint and then draws the review marks over the result. For a field,
 * PaintFieldFrame lays down the box with its background, caption, lines, code and status column,
 * and then the value, since each step paints over the one before. Fonts, colours, scaling and text
 * measurement come from the viewer; its text measure is shared, so a font must be selected before
 * its metrics are read. Painter settings changed for a field are undone by the save and restore
 * around it.
 */
#include "app/viewer/view/pagepainter.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "app/lib/draw/qt/drawedittext.h"
#include "app/lib/entry/entrylayout.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/flagcolours.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/reviewmarkfont.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr int32_t kSilver = 0x00C0C0C0;
constexpr int kReviewMarkPoints = 14;

// On paper a table cell's text is made smaller, in steps, until it fits its
// cell, on as many lines as the cell holds; never below this share of its size.
constexpr double kSmallestCellTextScale = 0.4;
constexpr double kCellTextScaleStep = 0.1;

// Qt gives a point size of -1 for a font set in pixels, so such a font is scaled by its pixel
// size. That is cut to a whole number (15 at 0.9 becomes 13) and kept at 1 or more, as Qt refuses
// a size of 0.
QFont Scaled(const QFont& font, double scale) {
  QFont scaled = font;
  if (font.pointSizeF() > 0) {
    scaled.setPointSizeF(font.pointSizeF() * scale);
  } else {
    scaled.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
  }
  return scaled;
}

// The font, and the lines, with which the whole text fits the cell's area:
// the painter's font when it fits as it is.
void FitCellText(QPainter& painter, const std::string& text, TDrawEditParams& params) {
  const QFont font = painter.font();
  const int width = params.rect.width() - params.textMargin;
  const int height = params.rect.height() - params.topMargin;
  // With no text or no width left, the font and the line count stay as the caller set them.
  if (text.empty() || width <= 0) return;
  // Tries 1, 0.9 and so on down to 0.4. The half step of slack in the condition keeps the last
  // size in the loop although repeated subtraction of 0.1 is not exact.
  for (double scale = 1; scale >= kSmallestCellTextScale - kCellTextScaleStep / 2; scale -= kCellTextScaleStep) {
    // Scaled from the original font each time, so the reductions do not multiply, and measured for
    // the painter's device, whose resolution on paper differs from the screen's.
    const QFont candidate = Scaled(font, scale);
    const QFontMetrics metrics(candidate, painter.device());
    const TFontMeasurer measurer(metrics);
    const int lines = static_cast<int>(WrapTextLines(measurer, text, width).size());
    // The number of whole lines the cell holds, at least one: a height of 50 with lines of 20
    // gives 2.
    const int room = std::max(1, height / std::max(1, metrics.height()));
    // A single line has to pass a width test of its own, as a line count of 1 does not show that
    // the line is narrow enough. Several lines only have to fit the room.
    if ((lines == 1 && measurer.TextWidth(text) <= width) || (lines > 1 && lines <= room)) {
      painter.setFont(candidate);
      params.lines = lines;
      return;
    }
  }
  // Too long for any size: the smallest, wrapped as far as the cell holds.
  painter.setFont(Scaled(font, kSmallestCellTextScale));
  // Two lines at least, so that the text can wrap; a larger count set by the field is kept.
  params.lines = std::max(2, params.lines);
}

bool IsLetterOrDigit(char c) {
  // char may be signed, in which case a byte of 0xC0 or more would be negative and the last test
  // would fail without this cast.
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0;
}

// A cell of a table: the next column starts where its box ends.
bool InTable(const TBasicFrame& frame) {
  // Climbs through all the parents, so a field inside a plain border that itself lies in a table
  // counts as well.
  for (const TBasicFrame* parent = frame.Parent; parent != nullptr; parent = parent->Parent) {
    const auto* border = dynamic_cast<const TBorderFrame*>(parent);
    if (border != nullptr && border->IsTable()) return true;
  }
  return false;
}

}  // namespace

// The font callback holds the viewer by reference, so the viewer must outlive this painter.
TPagePainter::TPagePainter(QPainter& painter, THTMLViewer& viewer)
    : TQtFramePainter(painter, [&viewer](uint8_t index, uint16_t style) { return viewer.MakeFont(index, style); }),
      qp_(painter),
      viewer_(viewer) {}

// Right and bottom are exclusive. An empty or reversed area and kNoColor draw nothing, so callers
// can pass computed edges without checking them first.
void TPagePainter::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t color) {
  if (color == kNoColor || right <= left || bottom <= top) return;
  qp_.fillRect(QRect(left, top, right - left, bottom - top), PageColor(color));
}

void TPagePainter::PaintFieldFrame(TBasicFieldFrame& frame, const TFrameRect&) {
  // Check boxes and sliders are drawn entirely by their own methods. They return before save,
  // which keeps save and restore in pairs.
  if (auto* check = dynamic_cast<TCheckFrame*>(&frame)) return PaintCheck(*check);
  if (auto* slider = dynamic_cast<TSliderFrame*>(&frame)) return PaintSlider(*slider);
  auto* entry = dynamic_cast<TFieldFrame*>(&frame);
  // A field frame that is no TFieldFrame takes its background from the field definition, and gets
  // a box but no value.
  const int32_t back = entry ? entry->BackgroundColor() : viewer_.GetColor(frame.Field().BackColor);
  qp_.save();
  PaintFieldBox(frame, back);
  if (entry) PaintValue(*entry, back);
  if (entry && (entry->FlagWord & ffAttachment) != 0 && !viewer_.IsPrinting()) PaintAttachmentMark(*entry);
  qp_.restore();
}

void TPagePainter::PaintFieldBox(TBasicFieldFrame& frame, int32_t back) {
  const THTMLField& field = frame.Field();
  const TFrameRect& box = frame.Bounds;
  // This style is complete in itself: a raised or sunken edge and a filled client area, with no
  // caption, code or status column. The edge is drawn from a copy so that the frame's Bounds can't
  // be changed.
  if (field.BoxStyle == 7) {
    TFrameRect edge = box;
    Frame3D(qp_, edge, Qt::white, 2, Qt::gray);
    Fill(frame.ClientRect.Left, frame.ClientRect.Top, frame.ClientRect.Right, frame.ClientRect.Bottom, back);
    return;
  }
  const int32_t s = frame.StatusWidth();
  // A label width of 0 means the caption is not at the left, so it takes no width from the box.
  // With Bounds from 100 to 300, a left caption of 60 and a status column of 12, the box runs from
  // 160 to 288.
  const int32_t b = field.LabelWidth != 0 ? frame.CaptionWidth : 0;
  Fill(box.Left + b, box.Top, box.Right - s, box.Bottom, back);
  PaintCaption(frame);
  PaintBoxLines(frame, box.Left + b, box.Right - s);
  PaintLabelFrame(frame);
  PaintCode(frame, box.Left + b);
  if (s > 0) PaintStatusColumn(frame);
}

void TPagePainter::PaintBoxLines(TBasicFieldFrame& frame, int32_t left, int32_t right) {
  const THTMLField& field = frame.Field();
  const int32_t line = viewer_.GetColor(field.LineColor);
  // The unit of line thickness, used for upright lines too, so that all sides of a box are equally
  // thick.
  const int32_t u = viewer_.ScaleY(2);
  const int32_t top = frame.Bounds.Top, bottom = frame.Bounds.Bottom;
  switch (field.BoxStyle) {
    case 2: Fill(left, bottom - u, right, bottom, line); break;
    case 3: Fill(left, bottom - 2 * u, right, bottom, line); break;
    case 4:
      // With a bottom of 100 and a unit of 2, the lines cover 92 to 94 and 98 to 100, leaving a
      // gap of 4.
      Fill(left, bottom - 4 * u, right, bottom - 3 * u, line);
      Fill(left, bottom - u, right, bottom, line);
      break;
    case 5:
    case 6:
    case 9: {
      // Style 5 is open at the top, 6 is closed, and 9 is closed with lines twice as thick.
      const int32_t g = field.BoxStyle == 9 ? 2 * u : u;
      if (field.BoxStyle != 5) Fill(left, top, right, top + g, line);
      Fill(left, top, left + g, bottom, line);
      Fill(left, bottom - g, right, bottom, line);
      // On screen the filled status column closes the box on the right, so no line is drawn beside
      // it. With voPrinter the column is not filled, and the line is needed.
      if (frame.StatusWidth() == 0 || viewer_.HasOption(voPrinter)) Fill(right - g, top, right, bottom, line);
      break;
    }
    case 10:
      Fill(left, top, right, top + u, line);
      Fill(left, bottom - u, right, bottom, line);
      break;
    default: break;
  }
}

void TPagePainter::PaintLabelFrame(TBasicFieldFrame& frame) {
  const THTMLField& field = frame.Field();
  const uint8_t style = field.LabelFrame;
  if (style < 1 || style > 7) return;
  const int32_t line = viewer_.GetColor(field.LineColor);
  const int32_t u = viewer_.ScaleY(2);
  const int32_t x0 = frame.Bounds.Left, t = frame.Bounds.Top, bt = frame.Bounds.Bottom;
  const int32_t l = x0 + (field.LabelWidth != 0 ? frame.CaptionWidth : 0);
  const int32_t d = frame.UnderlineHeight;
  // The thickness follows the box style: with a unit of 2 it is 4 for style 3, 8 for style 5, and
  // 2 otherwise.
  const int32_t f = field.BoxStyle == 3 ? 2 * u : field.BoxStyle == 5 ? 4 * u : u;
  // A closed frame of its own, one unit below the top and raised at the bottom by the underline
  // height.
  if (style == 7) {
    Fill(x0, t + u, l, t + 2 * u, line);
    Fill(x0, t + u, x0 + u, bt - d, line);
    Fill(x0, bt - u - d, l, bt - d, line);
    Fill(l, t + u, l + u, bt - d, line);
    return;
  }
  // Styles 1 and 3 draw all four sides, 2 leaves out the top, 4 and 5 have only bottom and right,
  // and 6 only the right.
  if (style == 1 || style == 3) Fill(x0, t, l, t + f, line);
  if (style <= 3) Fill(x0, t, x0 + f, bt, line);
  if (style <= 5) Fill(x0, bt - f, l, bt, line);
  // The right side reaches one unit into the box, over the place of the box's left line, and any
  // extra thickness grows into the caption. With l at 160, a unit of 2 and a thickness of 8 it
  // covers 154 to 162.
  Fill(l + u - f, t, l + u, bt, line);
}

void TPagePainter::PaintCaption(TBasicFieldFrame& frame) {
  const THTMLField& field = frame.Field();
  const bool left = field.LabelWidth != 0;
  const int32_t labelBack = viewer_.GetColor(field.LabelBackColor);
  // A label background of 0 counts as not set while the viewer has no caption fill: nothing is
  // filled and the text is black.
  const bool plain = !viewer_.CaptionFill() && labelBack == 0;
  if (!field.Caption.empty() && frame.CaptionWidth > 0 && !plain) {
    const int32_t height = left ? frame.Bounds.Height() : frame.CaptionHeight;
    Fill(frame.Bounds.Left, frame.Bounds.Top, frame.Bounds.Left + frame.CaptionWidth, frame.Bounds.Top + height,
         labelBack);
  }
  if (field.Caption.empty()) return;
  ITextMeasure& measure = viewer_.Measure();
  measure.SelectFont(field.LabelFont, field.LabelStyle);
  const TTextMetrics m = measure.Metrics();
  const int32_t width = measure.Extent(field.Caption).Width;
  const int32_t a = m.Ascent;
  const int32_t ascent = frame.GetAscent();
  // Measured from the top of the frame. With a frame ascent of 30 and a caption ascent of 12, a
  // left caption gets 12 at the top, 21 in the middle (value 2), and 30 for other values, level
  // with the field's text. A caption that is not at the left stays at 12.
  int32_t baseline = a;
  if (field.LabelVAlign == 2 && left) baseline = (ascent - a) / 2 + a;
  else if (field.LabelVAlign != 0 && field.LabelVAlign != 2 && left) baseline = ascent;
  // Captions are aligned to the right, a quarter of an average character short of the box.
  const int32_t right = frame.Bounds.Left + frame.CaptionWidth - m.AverageCharWidth / 4;
  qp_.setFont(viewer_.MakeFont(field.LabelFont, field.LabelStyle));
  qp_.setPen(plain ? QColor(Qt::black) : PageColor(viewer_.GetColor(field.LabelTextColor)));
  qp_.drawText(QPoint(right - width, frame.Bounds.Top + baseline), ScreenText(field.Caption));
}

void TPagePainter::PaintCode(TBasicFieldFrame& frame, int32_t left) {
  const THTMLField& field = frame.Field();
  const std::string code = field.CodeText();
  if (code.empty()) return;
  ITextMeasure& measure = viewer_.Measure();
  measure.SelectFont(field.Font, 0);
  int32_t x = left;
  // A position of 1 or more says where the code ends, not where it starts: with left at 100, a
  // scaled position of 40 and a text 15 wide, it starts at 125.
  if (field.CodePosition >= 1) x = left + viewer_.ScaleX(field.CodePosition) - measure.Extent(code).Width;
  qp_.setFont(viewer_.MakeFont(field.Font, 0));
  qp_.setPen(PageColor(viewer_.GetColor(field.CodeColor)));
  qp_.drawText(QPoint(x, frame.Bounds.Top + frame.GetAscent()), ScreenText(code));
}

void TPagePainter::PaintStatusColumn(TBasicFieldFrame& frame) {
  const int32_t s = frame.StatusWidth();
  const TFrameRect& box = frame.Bounds;
  const bool printer = viewer_.HasOption(voPrinter);
  if (!printer) Fill(box.Right - s, box.Top, box.Right, box.Bottom, 0);
  // Leaves one pixel free on each side of the column: a width of 12 gives marks 10 wide.
  const int32_t x = box.Right - s + 1;
  const int32_t w = s - 2;
  qp_.setPen(Qt::NoPen);
  qp_.setBrush(PageColor(kSilver));
  if (frame.StatusShowsChoices()) {
    // The triangle for choices points down at the foot of the column; the one for links points up
    // near its top.
    const int32_t top = frame.ClientRect.Bottom - s / 2 - 1;
    qp_.drawPolygon(QPolygon({QPoint(x, top), QPoint(x + w, top), QPoint(x + w / 2, top + w / 2)}));
  }
  if (frame.StatusShowsLinks()) {
    const int32_t apex = frame.ClientRect.Top + s / 2;
    qp_.drawPolygon(QPolygon({QPoint(x + w / 2, apex), QPoint(x + w, apex + w / 2), QPoint(x, apex + w / 2)}));
  }
  int32_t diamond = kNoColor;
  // There is room for one diamond, so an override hides the mark flag.
  if (frame.FlagWord & ofaOverride) diamond = FlagColour(ofaOverride);
  else if (frame.FlagWord & ffMarked) diamond = FlagColour(ffMarked);
  if (diamond == kNoColor) return;
  // Must follow the kNoColor test, or fields without a flag would get a black diamond on paper.
  if (printer) diamond = kFieldTextBlack;
  // With a column of 12 the diamond spans 4 to 12 below the client area's top, over the links
  // triangle at 6 to 11, and so it is drawn last.
  const int32_t d = s - 3, cy = frame.ClientRect.Top + s / 2 + 2;
  qp_.setBrush(PageColor(diamond));
  qp_.drawPolygon(
      QPolygon({QPoint(x + d / 2, cy - d / 2), QPoint(x + d, cy), QPoint(x + d / 2, cy + d / 2), QPoint(x, cy)}));
}

// A memo or adding tape marks the box's top left corner with a green
// triangle, clear of the figure, which stays on the field's own background.
void TPagePainter::PaintAttachmentMark(TFieldFrame& frame) {
  const TFrameRect& box = frame.Bounds;
  const int32_t left = box.Left + (frame.Field().LabelWidth != 0 ? frame.CaptionWidth : 0);
  // A third of the box's height, but never under 4, so that it can be seen on a low box: 30 gives
  // 10, and 9 gives 4.
  const int32_t side = std::max<int32_t>(4, (box.Bottom - box.Top) / 3);
  qp_.setPen(Qt::NoPen);
  qp_.setBrush(PageColor(FlagColour(ffAttachment)));
  qp_.drawPolygon(QPolygon({QPoint(left, box.Top), QPoint(left + side, box.Top), QPoint(left, box.Top + side)}));
}

void TPagePainter::PaintValue(TFieldFrame& frame, int32_t back) {
  const THTMLField& field = frame.Field();
  // A copy, because the steps below alter the text for drawing while the frame keeps its own.
  std::string text = frame.Text;
  const QFont font = viewer_.MakeFont(viewer_.FieldCodeOption() != fcoNone ? kFieldCodeFont : field.Font, 0);
  qp_.setFont(font);
  const TFrameRect& r = frame.ClientRect;
  TDrawEditParams params;
  params.rect = ToQRect(r);
  params.textMargin = frame.LeftMargin;
  params.topMargin = frame.TextTop;
  params.rightAlign = frame.RightAligned() || viewer_.FieldCodeOption() != fcoNone;
  params.bracketAlign = frame.NegativeStyle() & 1;
  params.cellWidth = frame.CellWidth;
  params.lines = std::max<int>(1, field.Lines);
  params.textColor = PageColor(frame.TextColor());
  params.backColor = PageColor(back);
  params.inputType = frame.FieldType() == kFieldCharList ? itChar : itString;
  // On paper a box's text may run up to a character past it; a table cell's
  // text stays in its column, made smaller to be printed whole.
  params.extendRight = viewer_.IsPrinting() && field.BoxStyle != 1 && !InTable(frame);
  // Comes after the rectangle, margins and line count are set, as FitCellText reads them and may
  // replace the line count and the painter's font. Text spread over character cells is left at its
  // size.
  if (viewer_.IsPrinting() && InTable(frame) && frame.FieldType() == kFieldText && params.cellWidth <= 0)
    FitCellText(qp_, text, params);
  const int32_t pence = frame.PenceWidth;
  if (pence > 0) {
    if (!text.empty() && text.front() == '<') {
      params.textMargin = pence;
      params.bracketAlign = false;
    } else {
      params.textMargin = frame.LeftMargin;
    }
    // The separator becomes a space, so "1234.56" is drawn as "1234 56" and the digits keep their
    // places; the separator itself is drawn further down if the field asks for it.
    if (const std::size_t at = text.find(viewer_.DecimalSeparator()); at != std::string::npos) text[at] = ' ';
    // The box lines are already drawn, so without a status column the shading keeps one line's
    // thickness away from top and bottom.
    const int32_t inset = frame.StatusWidth() > 0 ? 0 : viewer_.ScaleY(2);
    if (field.NavFlags & kNavShadePence)
      Fill(r.Right - pence, r.Top + inset, r.Right, r.Bottom - inset, kFieldPenceShade);
    if (field.NavFlags & kNavShadePounds)
      Fill(r.Left, r.Top + inset, r.Right - pence, r.Bottom - inset, kFieldPenceShade);
  }
  // Removes everything else from the text, including the space put in for the separator: "AB-12 3"
  // becomes "AB123".
  if (field.NavFlags & kNavLettersAndDigits)
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return !IsLetterOrDigit(c); }), text.end());
  // Drawn after the shading, which would otherwise cover it.
  DrawEditText(qp_, text, params);
  if (pence <= 0) return;
  if (field.NavFlags & kNavPenceSeparator) {
    qp_.setPen(params.textColor);
    qp_.drawText(QPoint(r.Right - pence, r.Top + frame.TextTop + qp_.fontMetrics().ascent()),
                 QString(QChar(viewer_.DecimalSeparator())));
  }
  if (field.NavFlags & kNavPenceDivider)
    Fill(r.Right - pence, r.Top, r.Right - pence + viewer_.ScaleY(2), r.Bottom, viewer_.GetColor(field.LineColor));
}

// The marks come last, after the whole page, so that no frame drawn later can cover them.
void PaintPage(THTMLViewer& viewer, QPainter& painter, const TFrameRect& rect) {
  TPagePainter pagePainter(painter, viewer);
  viewer.Paint(pagePainter, rect);
  PaintReviewMarks(viewer, painter);
}

void PaintReviewMarks(THTMLViewer& viewer, QPainter& painter) {
  if (!viewer.HasOption(voShowReviewMarks)) return;
  std::vector<TBasicFrame*> fields;
  viewer.CollectFieldFrames(fields);
  painter.save();
  QFont font(kReviewMarkFace);
  font.setPointSize(kReviewMarkPoints);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(viewer.IsPrinting() ? QColor(Qt::black) : QColor(Qt::red));
  for (TBasicFrame* frame : fields) {
    // The cast is unchecked and relies on CollectFieldFrames giving field frames only.
    auto& field = static_cast<TBasicFieldFrame&>(*frame);
    const std::string mark = field.ReviewMarkText();
    if (mark.empty()) continue;
    const TFrameRect box = field.BoxPageRect();
    // The height is taken from the field's font, not the mark's, so that the mark sits on the
    // baseline of the field's first line. This leaves the shared measure on the field's font.
    viewer.Measure().SelectFont(field.Field().Font, 0);
    const int32_t y = box.Top + viewer.Measure().Metrics().Ascent + field.TextTop;
    // The mark starts where the status column begins, or at the box's right edge when there is
    // none, and runs to the right from there.
    painter.drawText(QPoint(box.Right - field.StatusWidth(), y), ScreenText(mark));
  }
  painter.restore();
}
