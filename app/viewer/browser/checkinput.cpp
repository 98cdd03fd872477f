// The browser's side of check frames and sliders: the space bar, the
// frame's accelerator character and the arrow keys change them; a press on
// the focused check frame holds it pressed until the release, which toggles
// it when it comes down on the frame (its box or its caption); a press on
// the focused slider's thumb drags it; a double click follows the field's
// link. A sibling's accelerator is answered once the key is done (0x2420).
// The focused check frame shows the focus rectangle round its caption, a
// slider round its box. A box dragged away may be dropped back on itself
// (nothing changes); no check frame takes another drop. An entered value gets
// the after-entry step, which may rebuild the page, so the frame is not
// touched afterwards.
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/lib/entry/commands.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/checkentry.h"
#include "app/viewer/view/pagepainter.h"
#include "base/strutil.h"

namespace {

constexpr uint8_t kFieldLinkKind = 0;

// Box style 7: the widget style's own indicator.
void StyleIndicator(QPainter& painter, const QRect& rect, bool radio, bool on, bool pressed) {
  QStyleOptionButton option;
  option.rect = rect;
  option.palette = QApplication::palette();
  option.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  if (pressed) option.state |= QStyle::State_Sunken;
  QApplication::style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
                                       &painter);
}

bool SameCharNoCase(int key, char c) {
  return c != 0 && key > 0 && key < 128 && UpperChar(static_cast<char>(key)) == UpperChar(c);
}

bool OnCheck(const TCheckFrame& check, TFramePoint point) { return check.OnFrame(point); }

}  // namespace

void THTMLBrowser::InstallCheckPainting() { SetIndicatorPainter(StyleIndicator); }

void THTMLBrowser::ToggleFocusedCheck(TCheckFrame& check) {
  const TCheckResult result = ToggleCheck(*viewer_, check);
  if (result.Validated) ShowError(result.Message);  // an empty message closes a shown one
  if (result.Changed) CheckWritten(check, result.Entered, result.Overridden);
}

bool THTMLBrowser::CheckKey(int key) {
  TBasicFrame* focused = viewer_->FocusedFrame;
  if (auto* check = dynamic_cast<TCheckFrame*>(focused)) {
    if (key == Qt::Key_Space || SameCharNoCase(key, check->Accelerator())) {
      Guarded([&] { ToggleFocusedCheck(*check); });
      return true;
    }
    // Another frame of the same field answering to the character takes the
    // focus and toggles once this key is done (0x2420, found again by index and row).
    for (TBasicFrame* member : viewer_->CursorMatrix) {
      auto* sibling = dynamic_cast<TCheckFrame*>(member);
      if (!sibling || sibling == check || !check->SameFieldAs(*sibling) || !SameCharNoCase(key, sibling->Accelerator()))
        continue;
      messagebus::Post(this, msg::kToggleCheck, sibling->Index, sibling->GetRow());
      return true;
    }
    return false;
  }
  auto* slider = dynamic_cast<TSliderFrame*>(focused);
  if (!slider || (key != Qt::Key_Left && key != Qt::Key_Right)) return false;
  Guarded([&] {
    TCheckResult result;
    SliderCommand(*viewer_, *slider, key == Qt::Key_Left ? cmd::kLeft : cmd::kRight, result);
    if (result.Changed) CheckWritten(*slider, result.Entered, false);
  });
  return true;
}

bool THTMLBrowser::CheckPress(TFramePoint point, bool doubleClick) {
  TBasicFrame* focused = viewer_->FocusedFrame;
  if (auto* check = dynamic_cast<TCheckFrame*>(focused); check && OnCheck(*check, point)) {
    if (doubleClick && viewer_->HasOption(voDoubleClickOpensLinks)) {
      dragTimer_.stop();
      FollowFieldLink(*check, kFieldLinkKind);
      return true;
    }
    check->Pressed = true;
    viewer_->CaptureFrame = check;
    check->InvalidateFrame();
    return true;
  }
  auto* slider = dynamic_cast<TSliderFrame*>(focused);
  if (!slider || !slider->OnThumb(point)) return false;
  viewer_->CaptureFrame = slider;
  slider->InvalidateFrame();
  return true;
}

bool THTMLBrowser::CheckMove(TFramePoint point) {
  TBasicFrame* captured = viewer_->CaptureFrame;
  if (auto* check = dynamic_cast<TCheckFrame*>(captured)) {
    const bool on = OnCheck(*check, point);
    if (on != check->Pressed) {
      check->Pressed = on;
      check->InvalidateFrame();
    }
    return true;
  }
  auto* slider = dynamic_cast<TSliderFrame*>(captured);
  if (!slider) return false;
  // Points off the track are ignored while the thumb is dragged.
  if (!slider->TrackRect().Contains(point)) return true;
  const TCheckResult result = SetSliderPosition(*viewer_, *slider, slider->PositionAt(point));
  if (result.Changed) CheckWritten(*slider, result.Entered, false);
  return true;
}

bool THTMLBrowser::CheckRelease(TFramePoint point, bool left) {
  TBasicFrame* captured = viewer_->CaptureFrame;
  if (auto* check = dynamic_cast<TCheckFrame*>(captured)) {
    viewer_->CaptureFrame = nullptr;
    check->Pressed = false;
    check->InvalidateFrame();
    if (!left) return false;  // the right button's link menu follows
    if (OnCheck(*check, point)) ToggleFocusedCheck(*check);
    return true;
  }
  auto* slider = dynamic_cast<TSliderFrame*>(captured);
  if (!slider) return false;
  if (left) CheckMove(point);
  viewer_->CaptureFrame = nullptr;  // a move may have rebuilt the page: the slider is not used again
  return left;
}

void THTMLBrowser::FocusAndToggle(int32_t index, int32_t row) {
  auto* check = dynamic_cast<TCheckFrame*>(navigator_.Find(index, row));
  if (!check) return;  // the page changed since the key: the frame is gone
  navigator_.FocusFrame(check);
  // Focusing may have rebuilt the page: the focused frame is asked again.
  auto* focused = dynamic_cast<TCheckFrame*>(viewer_->FocusedFrame);
  if (focused && focused->Index == index && focused->GetRow() == row) ToggleFocusedCheck(*focused);
}

bool THTMLBrowser::OnDragFrame(const QPoint& at) {
  if (dragFrame_.Index < 0 || !viewer_->Page()) return false;
  const TFramePoint point{at.x() + scroll_.X, at.y() + scroll_.Y};
  TBasicFrame* under = viewer_->FrameAt(viewer_->PageToFrame(point));
  auto* check = under ? dynamic_cast<TCheckFrame*>(ClickTarget(under, point)) : nullptr;
  return check && check->Index == dragFrame_.Index && check->GetRow() == dragFrame_.Row;
}

void THTMLBrowser::ShowCheckFocus() {
  TBasicFrame* focused = viewer_->FocusedFrame;
  if (auto* check = dynamic_cast<TCheckFrame*>(focused)) SetFocusRect(check->FocusRect());
  else if (auto* slider = dynamic_cast<TSliderFrame*>(focused)) SetFocusRect(slider->BoxPageRect());
}

void THTMLBrowser::EndCheckFocus(TBasicFrame* frame) {
  if (dynamic_cast<TCheckFrame*>(frame) || dynamic_cast<TSliderFrame*>(frame)) SetFocusRect({});
}

void THTMLBrowser::CheckWritten(TBasicFrame& frame, bool entered, bool overridden) {
  if (overridden && viewer_->HasOption(voAudibleOverride) && PlaySound) PlaySound(THTMLEdit::kOverrideSound);
  viewport()->repaint();
  if (entered) ValueStored(frame);
}
