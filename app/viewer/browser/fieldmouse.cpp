// The mouse on an edit field and on its in-place editor: a click beyond the
// field's text opens its list, a click on its text arms the second click
// and the drag; the right button focuses the field and its release opens
// the field's link menu, after which the field is left (its entry posted).
// The editor hands its presses, moves and releases to the page in page
// coordinates, so highlighter strokes cross it, and shows the page's
// strokes and review marks over itself.
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/pagepainter.h"

namespace {

TFieldFrame* AsEditField(TBasicFrame* frame) { return dynamic_cast<TFieldFrame*>(frame); }

}  // namespace

bool THTMLBrowser::FieldClicked(TBasicFrame& frame, TFramePoint point) {
  if (ApplyReviewTool(frame)) return true;
  if (!editor_ || editor_->Frame != &frame || &frame != viewer_->FocusedFrame) return false;
  if (frame.PageToFrame(point).X >= frame.ClientRect.Width()) editor_->Model().DropDown();
  else editor_->ArmClick();
  return false;
}

void THTMLBrowser::FieldRightPress(TBasicFrame& frame) {
  if (!dynamic_cast<TBasicFieldFrame*>(&frame)) return;
  if (frame.CanFocus() && &frame != viewer_->FocusedFrame) navigator_.SetFocusFrame(&frame, smIntoView, true);
  // Focusing may have rebuilt the page: the editor's frame is asked, not frame.
  if (editor_ && editor_->Frame && editor_->Frame == viewer_->FocusedFrame) editor_->StopDragTimer();
}

bool THTMLBrowser::FieldReleased(TBasicFrame& frame) {
  TFieldFrame* field = AsEditField(&frame);
  if (!field) return true;
  const bool focused = field == viewer_->FocusedFrame;
  if (focused && editor_ && editor_->Frame == field) editor_->StopDragTimer();
  return focused || !field->CanFocus();
}

void THTMLBrowser::LeaveAfterLinkMenu(int32_t index, int32_t row) {
  if (rebuilding_ > 0) return;
  TFieldFrame* field = AsEditField(navigator_.Find(index, row));
  if (!field || !editor_ || editor_->Frame != field) return;
  // The menu may lead away from the page: what was typed is kept, unless
  // the field refuses it (a refused entry is never posted).
  if (ValidateEntry(field, false)) LeaveField(*field);
}

TFramePoint THTMLBrowser::EditorPagePoint(QPoint local) const {
  return {editor_->x() + local.x() + scroll_.X, editor_->y() + local.y() + scroll_.Y};
}

void THTMLBrowser::EditorMousePress(const QMouseEvent& event) {
  if (event.button() == Qt::RightButton) {
    ActivateOwnForm();
    if (!stroking_) MousePressAt(EditorPagePoint(event.position().toPoint()), Qt::RightButton, false);
    editor_->StopDragTimer();
  } else if (event.button() == Qt::LeftButton) {
    strokeStart_ = {};  // no stroke begins under a left press
  }
}

void THTMLBrowser::EditorMouseMove(const QMouseEvent& event) {
  TFieldFrame* field = editor_->Frame;
  if (!field) return;
  if (viewer_->HasOption(voFlyOverWindows)) ArmFieldFlyOver(*field);
  // The review-mark tool's cursor; without a tool the editor's own.
  if (const int32_t tool = viewer_->ReviewMarkTool(); tool > 0) editor_->setCursor(CursorShape(tool + 6));
  MouseMoveAt(EditorPagePoint(event.position().toPoint()), event.buttons(), event.modifiers(), false);
}

void THTMLBrowser::EditorMouseRelease(const QMouseEvent& event) {
  DisarmFlyOver();
  if (event.button() != Qt::RightButton) return;
  // A stroke drawn from the editor ends here; otherwise the release falls
  // on the focused field, which opens its link menu at the point.
  MouseReleaseAt(EditorPagePoint(event.position().toPoint()), Qt::RightButton);
}

void THTMLBrowser::PaintOverEditor(QPainter& painter) {
  TFieldFrame* field = editor_ ? editor_->Frame : nullptr;
  if (!field || (highlighter_.Empty() && !viewer_->HasOption(voShowReviewMarks))) return;
  // The editor's top left is the frame's page origin: the page is drawn
  // moved by it, as the view draws it.
  const TFramePoint origin = field->GetPageOrigin();
  painter.save();
  painter.translate(-origin.X, -origin.Y);
  PaintHighlighter(painter, highlighter_);
  Guarded([&] { PaintReviewMarks(*viewer_, painter); });
  painter.restore();
}
