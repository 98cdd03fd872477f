// Painting of a text frame's lines: text runs in their fonts and colours,
// tab fills with leaders, rules to fields and horizontal rules.
#include <QPainter>
#include <algorithm>

#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/runpieces.h"
#include "app/viewer/frames/textframe.h"
#include "framework/pageformat/pagedata.h"

namespace {

// Colours hold red in the lowest byte and blue in the third, so 0x0000FF is red. The grey is
// 0x808080, the same read either way.
constexpr int32_t kHyperRed = 0x0000FF;
constexpr int32_t kHyperBlue = 0xFF0000;
constexpr int32_t kDisabledGrey = 8421504;  // own fact: the grey of disabled text

// A run that leads to another form's page ("Working") is there to be
// followed on the screen; paper shows none.
bool ScreenOnly(IFrameViewer& viewer, const THTMLObject& object) {
  // On the screen nothing is held back. When printing, one form link among the object's links is
  // enough to leave the run out.
  if (!viewer.IsPrinting()) return false;
  for (const TPageLink& link : object.Links)
    if (link.Kind == kLinkForm) return true;
  return false;
}

}  // namespace

// The end is a multiple of w counted from zero, not from x1, so leaders of the same width line up
// between lines whose texts end at different places. From 50 to 103 with a width of 5, the end is
// 100 and the count 10.
TLeaderSpan LeaderSpan(int32_t x1, int32_t x2, int32_t w) {
  if (w <= 0) return {};
  const int32_t end = w * (x2 / w);
  return {end, std::max(0, (end - x1) / w)};
}

// Sets the painter's font and pen for an object and returns its background colour, which the
// caller fills itself because only it knows the area. An object that is not THTMLVisible gets
// default attributes. A disabled link's grey wins over all other colours, then comes the hyperlink
// colour, then the highlight, and last the object's text colour.
int32_t TQtFramePainter::ApplyRunStyle(TTextFrame& frame, const THTMLObject& object) {
  IFrameViewer& viewer = *frame.Viewer;
  const auto* visible = dynamic_cast<const THTMLVisible*>(&object);
  const TTextAttr attr = visible ? visible->Attr : TTextAttr{};
  QFont font = fonts_(attr.Font, attr.Style & 0x0F);
  int32_t color;
  // The first link alone decides, and it needs a positive target. Without the option the object
  // falls through to the highlight or its text colour.
  const bool hyperlink =
      !object.Links.empty() && object.Links.front().Target > 0 && viewer.HasOption(voShowHyperTextLinks);
  if (hyperlink) {
    if (&object == viewer.HoverLink()) font.setUnderline(true);
    color = object.Links.front().Kind == kLinkHelpContext ? kHyperRed : kHyperBlue;
  } else {
    color = object.Number == viewer.HighlightFieldLink() ? kHyperBlue : viewer.GetColor(attr.TextColor);
  }
  if (viewer.IsLinkDisabled(object.Number)) color = kDisabledGrey;
  painter_.setFont(font);
  painter_.setPen(PageColor(color));
  return viewer.GetColor(attr.BackColor);
}

void TQtFramePainter::PaintTextRun(TTextFrame& frame, const TTextLine& line, const TLineRun& run) {
  const int32_t h = line.Height();
  const int32_t baseline = line.Top + line.Ascent;
  WalkRunPieces(*frame.Viewer, run, true, [&](const TRunPiece& piece) {
    // Every piece brings its own X, so a skipped one leaves its place blank and the pieces after
    // it do not move.
    if (ScreenOnly(*frame.Viewer, *piece.Object)) return true;
    const int32_t back = ApplyRunStyle(frame, *piece.Object);
    if (piece.Glyph) {
      const auto* glyph = static_cast<const THTMLGlyph*>(piece.Object);
      // The font has to be selected before Metrics is read, as the metrics are those of the
      // measurer's current font.
      frame.Viewer->Measure().SelectFont(glyph->Attr.Font, glyph->Attr.Style & 0x0F);
      PaintGlyph(painter_, glyph->Glyph, frame.Viewer->Measure().Metrics(), painter_.pen().color(), baseline, piece.X);
      return true;
    }
    // This must follow ApplyRunStyle, which has just set the pen; the highlight red thus replaces
    // even the disabled grey.
    if (piece.Highlighted) painter_.setPen(PageColor(kHyperRed));
    const auto* visible = static_cast<const THTMLVisible*>(piece.Object);
    const uint16_t style = visible->Attr.Style;
    const int32_t raise = (style & kStyleRaised) && piece.Height > 0 ? piece.Height / 2 : 0;
    // The background goes down before the box edges and the text, which it would otherwise cover.
    if (back != kNoColor) FillBand(painter_, piece.X, line.Top, piece.X + piece.Width, line.Top + h, PageColor(back));
    if (style & (kStyleBoxLeft | kStyleBoxTop | kStyleBoxRight | kStyleBoxBottom)) {
      const int32_t t = frame.Viewer->ScaleY(2);
      const int32_t l = piece.X, r = piece.X + piece.Width, top = line.Top, bottom = line.Top + h + raise;
      if (style & kStyleBoxLeft) FillBand(painter_, l, top, l + t, bottom, Qt::black);
      if (style & kStyleBoxTop) FillBand(painter_, l, top, r, top + t, Qt::black);
      if (style & kStyleBoxRight) FillBand(painter_, r - t, top, r, bottom, Qt::black);
      if (style & kStyleBoxBottom) FillBand(painter_, l, bottom - t, r, bottom, Qt::black);
    }
    painter_.drawText(QPoint(piece.X, baseline - raise), ScreenText(piece.Text));
    return true;
  });
}

void TQtFramePainter::PaintFill(TTextFrame& frame, const TTextLine& line, const TLineRun& run) {
  const THTMLObject& object = *frame.Viewer->Data().Object(run.ObjectIndex);
  const int32_t back = ApplyRunStyle(frame, object);
  if (back != kNoColor) FillBand(painter_, run.X, line.Top, run.X2, line.Top + line.Height(), PageColor(back));
  // The background is already filled, so a tab without leaders still shows its colour.
  if (run.Leader.empty()) return;
  const TLeaderSpan span = LeaderSpan(run.X, run.X2, frame.Viewer->Measure().Extent(run.Leader).Width);
  if (span.Count <= 0) return;
  std::string dots;
  for (int32_t i = 0; i < span.Count; ++i) dots += run.Leader;
  // The joined string is measured as a whole and drawn so that it ends at span.End. For 19 leaders
  // taking 76 pixels and an end of 180, the text starts at 104.
  const int32_t width = frame.Viewer->Measure().Extent(dots).Width;
  painter_.drawText(QPoint(span.End - width, line.Top + line.Ascent), ScreenText(dots));
}

void TQtFramePainter::PaintRule(TTextFrame& frame, const TTextLine& line, const TLineRun& run) {
  IFrameViewer& viewer = *frame.Viewer;
  const auto* rule = dynamic_cast<const THTMLBreak*>(viewer.Data().Object(run.ObjectIndex));
  // An object that is not a THTMLBreak paints nothing.
  if (!rule) return;
  TFrameRect rect{run.X, line.Top, run.X2, line.Top + viewer.ScaleY(rule->Height)};
  if (rule->RuleStyle == 0) {
    FillBand(painter_, rect.Left, rect.Top, rect.Right, rect.Bottom, Qt::black);
    return;
  }
  QColor light = PageColor(viewer.GetColor(frame.HighlightColor));
  QColor dark = PageColor(viewer.GetColor(frame.BorderColor));
  // Style 2 swaps the two edge colours, which turns the raised look into a sunken one; other
  // nonzero styles keep them as they are.
  if (rule->RuleStyle == 2) std::swap(light, dark);
  Frame3D(painter_, rect, light, 1, dark);
}

void TQtFramePainter::PaintLine(TTextFrame& frame, const TTextLine& line) {
  if (line.IsPageGap()) {
    FillBand(painter_, 0, line.Top, frame.LineWidth, line.Top + 1, Qt::black);
    return;
  }
  for (const TLineRun& run : line.Runs) {
    switch (run.Kind) {
      case TLineRun::kText: PaintTextRun(frame, line, run); break;
      case TLineRun::kFill: PaintFill(frame, line, run); break;
      case TLineRun::kFieldRule: {
        // The rule takes the last pixel row above the extra descent: with a top of 0, a height of
        // 20 and an extra descent of 4 it is row 15.
        const int32_t bottom = line.Top + line.Height() - line.ExtraDescent;
        FillBand(painter_, run.X, bottom - 1, run.X2, bottom, Qt::black);
        break;
      }
      case TLineRun::kRule: PaintRule(frame, line, run); break;
      default: break;
    }
  }
}

// The box is painted before the origin moves to the client area; children and lines come after, in
// the frame's own coordinates, with the area to paint shifted to match. The guard puts the
// painter's state back on return.
void TQtFramePainter::PaintTextFrame(TTextFrame& frame, const TFrameRect& rect) {
  PaintBox(frame);
  TPainterStateGuard guard(painter_);
  painter_.translate(frame.ClientRect.Left, frame.ClientRect.Top);
  TFrameRect content = rect;
  content.Offset(-frame.ClientRect.Left, -frame.ClientRect.Top);
  PaintChildren(frame, content);
  // A negative index from the lookup is taken as the first line.
  int32_t first = std::max(0, frame.LineIndexAt(content.Top));
  for (auto i = static_cast<std::size_t>(first); i < frame.Lines.size(); ++i) {
    const TTextLine& line = frame.Lines[i];
    // Lines run downwards, so the first one starting at or below the area ends the loop. The abort
    // is asked again for every line, so a long text can stop midway.
    if (line.Top >= content.Bottom || frame.Viewer->PaintAborted()) break;
    frame.Line = &line;
    PaintLine(frame, line);
  }
  // Line points into the frame's own list and is meant for the time of painting; left set, it
  // could outlive a change of that list.
  frame.Line = nullptr;
}
