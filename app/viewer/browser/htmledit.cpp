#include "app/viewer/browser/htmledit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"

namespace {

std::uint64_t MonotonicMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return static_cast<std::uint64_t>(clock.elapsed()) + 1;  // never 0: 0 means no deadline
}

// The virtual-key codes of the keys the editor maps itself: the key left of
// "1" and the "=" key (which has "+" above it).
std::uint8_t EditorKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return THTMLEdit::kDittoKey;
    case Qt::Key_Equal: case Qt::Key_Plus: return THTMLEdit::kEqualsKey;
    default: return 0;
  }
}

}  // namespace

THTMLEdit::THTMLEdit(TKBController& controller, THTMLViewer& viewer, QWidget* parent)
    : TEditWidget(EditForm, parent), Now(MonotonicMs), viewer_(viewer) {
  Model().SetController(&controller);
  EditForm.SetLoading(false);
  Model().OnAllowReadOnlyEdit = [this](bool& allow) { AllowReadOnlyEdit(allow); };
  Model().OnGetCopyText = [this](std::string& text) { text = CopyText(); };
  // The sound plays on its own: a beep stands in when no sound can play.
  PlaySound = [](const std::string&) { QApplication::beep(); };
  Model().SetHideSelection(true);
  Model().SetBorderStyle(bsNone);
  Model().SetTextMargin(1);
  hide();
}

void THTMLEdit::AllowReadOnlyEdit(bool& allow) {
  if (Frame && Frame->CanOverride() && !(Frame->FlagWord & kFlagOverride)) {
    allow = allow || viewer_.HasOption(voAutomaticOverride);
  } else {
    allow = false;
  }
  if (!allow) {
    if (OnLockedCheck) OnLockedCheck();
    return;
  }
  if (viewer_.HasOption(voAudibleOverride) && PlaySound) PlaySound(kOverrideSound);
  // The override is written before the keystroke applies; the page may be
  // rebuilt under the frame, so the frame is not touched after posting.
  TFieldFrame* frame = Frame;
  const uint32_t flags = frame->FlagWord | kFlagOverride;
  if (PostFrame) PostFrame(*frame, flags);
  Model().SetReadOnly(false);
}

std::string THTMLEdit::CopyText() const { return Frame ? Frame->FieldCodeText(true) : std::string(); }

namespace {

// Keys of the browser's field navigation; the arrows and Esc stay with an open list.
bool IsNavigationKey(const QKeyEvent& event, bool listOpen) {
  switch (event.key()) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_F1:
      return true;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Escape:
      return !listOpen;
    default:
      return false;
  }
}

}  // namespace

void THTMLEdit::focusOutEvent(QFocusEvent* event) {
  TEditWidget::focusOutEvent(event);
  if (OnFocusLost) OnFocusLost(QApplication::focusWidget());
}

void THTMLEdit::keyPressEvent(QKeyEvent* event) {
  if (OnNavigationKey && IsNavigationKey(*event, Model().DroppedDown()) && OnNavigationKey(*event)) return;
  const std::uint8_t key = EditorKey(event->key());
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == kDittoKey && viewer_.HasOption(voAllowDittoKey)) {
    if (DragTimer()->isActive()) const_cast<QTimer*>(DragTimer())->stop();
    Model().DoCommand(kDittoCommand);
    return;
  }
  if (key == kEqualsKey && event->key() == Qt::Key_Equal && mods == Qt::NoModifier && Model().InputType() == itNumber && OnEqualsKey) {
    OnEqualsKey();
    return;
  }
  TEditWidget::keyPressEvent(event);
}

void THTMLEdit::mousePressEvent(QMouseEvent* event) {
  const bool soon = ClickDeadline != 0 && event->button() == Qt::LeftButton && Now() < ClickDeadline;
  ClickDeadline = 0;
  if (soon) {
    TEditWidget::mouseDoubleClickEvent(event);
    return;
  }
  TEditWidget::mousePressEvent(event);
}
