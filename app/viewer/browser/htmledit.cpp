#include "app/viewer/browser/htmledit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>

#include "app/lib/draw/qt/drawedittext.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/sound/qt/soundplayer.h"
#include "app/lib/text/qt/screentext.h"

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
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return THTMLEdit::kDittoKey;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return THTMLEdit::kEqualsKey;
    default: return 0;
  }
}

// The pixmap with the pixels of one colour see-through.
QPixmap Transparent(QPixmap pixmap, const QColor& color) {
  pixmap.setMask(pixmap.createMaskFromColor(color, Qt::MaskInColor));
  return pixmap;
}

}  // namespace

THTMLEdit::THTMLEdit(TKBController& controller, THTMLViewer& viewer, QWidget* parent)
    : TEditWidget(EditForm, parent), Now(MonotonicMs), viewer_(viewer) {
  Model().SetController(&controller);
  EditForm.SetLoading(false);
  Model().OnAllowReadOnlyEdit = [this](bool& allow) { AllowReadOnlyEdit(allow); };
  Model().OnGetCopyText = [this](std::string& text) { text = CopyText(); };
  // The sound plays on its own through the shared player; a beep stands in
  // when no sound can play.
  PlaySound = [](const std::string& name) {
    if (!sounds::PlaySound(name)) QApplication::beep();
  };
  Model().OnChange = [this](TKBComponent*) {
    if (OnTextChanged) OnTextChanged();
  };
  setAcceptDrops(true);
  Model().SetHideSelection(true);
  Model().SetBorderStyle(bsNone);
  Model().SetTextMargin(1);
  hide();
}

bool THTMLEdit::OverridesToEdit(bool granted) const {
  if (!Frame || !Frame->CanOverride() || (Frame->FlagWord & ofaOverride)) return false;
  return granted || viewer_.HasOption(voAutomaticOverride);
}

void THTMLEdit::AllowReadOnlyEdit(bool& allow) {
  allow = OverridesToEdit(allow);
  if (!allow) {
    if (OnLockedCheck) OnLockedCheck();
    return;
  }
  if (viewer_.HasOption(voAudibleOverride) && PlaySound) PlaySound(kOverrideSound);
  // The override is written before the keystroke applies; the page may be
  // rebuilt under the frame, so the frame is not touched after posting.
  TFieldFrame* frame = Frame;
  const uint32_t flags = frame->FlagWord | ofaOverride;
  if (PostFrame) PostFrame(*frame, flags);
  Model().SetReadOnly(false);
}

std::string THTMLEdit::CopyText() const { return Frame ? Frame->FieldCodeText(true) : std::string(); }

namespace {

// Keys of the browser's field navigation; the arrows and Esc stay with an open list.
bool IsNavigationKey(const QKeyEvent& event, bool listOpen) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F1: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape: return !listOpen;
    default: return false;
  }
}

}  // namespace

// A refused entry never takes the keyboard back from a widget outside its
// page (the navigator's search, another pane): the keys typed there are not
// the field's. The page shows the refusal and keeps the entry unposted.
bool THTMLEdit::LeavesForm(const QWidget* next) const {
  if (TEditWidget::LeavesForm(next)) return true;
  return Page != nullptr && next != Page && !Page->isAncestorOf(next);
}

void THTMLEdit::focusOutEvent(QFocusEvent* event) {
  TEditWidget::focusOutEvent(event);
  // A pop-up (the link menu, a list) takes the keys for a while; the field
  // stays. So it does while the menu bar has them.
  if (event->reason() == Qt::PopupFocusReason) return;
  const auto lost = [this](QWidget* next) {
    if (OnFocusLost) OnFocusLost(next);
  };
  if (menuBarKeys_.Watch(*event, *this, lost)) return;
  lost(QApplication::focusWidget());
}

void THTMLEdit::keyPressEvent(QKeyEvent* event) {
  if (OnNavigationKey && IsNavigationKey(*event, Model().DroppedDown()) && OnNavigationKey(*event)) return;
  const std::uint8_t key = EditorKey(event->key());
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == kDittoKey && viewer_.HasOption(voAllowDittoKey)) {
    StopDragTimer();
    Model().DoCommand(kDittoCommand);
    return;
  }
  if (key == kEqualsKey && event->key() == Qt::Key_Equal && mods == Qt::NoModifier && Model().InputType() == itNumber &&
      OnEqualsKey) {
    OnEqualsKey();
    return;
  }
  TEditWidget::keyPressEvent(event);
}

void THTMLEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnReviewTool && OnReviewTool()) return;
  QPointer<THTMLEdit> self(this);
  if (OnMousePress) OnMousePress(*event);
  if (!self) return;  // the page was closed under the press
  const bool soon = ClickDeadline != 0 && event->button() == Qt::LeftButton && Now() < ClickDeadline;
  ClickDeadline = 0;
  if (soon) {
    DoubleClicked(event);
    return;
  }
  TEditWidget::mousePressEvent(event);
}

THTMLDragObject THTMLEdit::MakeDragObject(QPoint mouse) const {
  auto& model = const_cast<THTMLEdit*>(this)->Model();
  THTMLDragObject object;
  object.ReferenceText = CopyText();
  object.FormSet = viewer_.FormSet();
  object.Editor = const_cast<THTMLEdit*>(this);
  const QString braced = ScreenText("{" + object.ReferenceText + "}");
  const QFontMetrics metrics(font());
  const int width = std::max({this->width(), metrics.horizontalAdvance(braced), 1});
  const int height = std::max({this->height() / std::max<int>(1, model.Lines()), metrics.height(), 1});

  QPixmap value(width, height);
  value.fill(Qt::white);
  {
    QPainter painter(&value);
    painter.setFont(font());
    TDrawEditParams params;
    params.rect = QRect(0, 0, width, height);
    params.inputType = model.InputType();
    params.textMargin = model.TextMargin();
    params.topMargin = model.TopMargin();
    params.rightAlign = model.HasOption(eoRightAlign);
    params.bracketAlign = model.HasOption(eoBracketAlign);
    params.textColor = Qt::black;
    params.backColor = Qt::white;
    DrawEditText(painter, model.GetDisplayText(), params);
  }
  const QColor back = ToQColor(model.Color(), palette());
  QPixmap reference(width, height);
  reference.fill(back);
  {
    QPainter painter(&reference);
    painter.setFont(font());
    painter.setPen(back.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop, braced);
  }
  object.DragImages = {Transparent(value, Qt::white), Transparent(reference, back)};
  object.HotSpot = QPoint(std::clamp(mouse.x(), 0, width - 1), std::clamp(mouse.y(), 0, height - 1));
  return object;
}

void THTMLEdit::ArmClick() {
  ClickDeadline = Now() + static_cast<std::uint64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  if (Model().HasOption(eoAllowDrag)) const_cast<QTimer*>(DragTimer())->start();
}

void THTMLEdit::DoubleClicked(QMouseEvent* event) {
  QPointer<THTMLEdit> self(this);
  if (event->button() == Qt::LeftButton && Frame && viewer_.HasOption(voDoubleClickOpensLinks) && OnFollowLink)
    OnFollowLink();
  // Following the link may have closed the page and its browser.
  if (self) TEditWidget::mouseDoubleClickEvent(event);
}

void THTMLEdit::StopDragTimer() { const_cast<QTimer*>(DragTimer())->stop(); }

void THTMLEdit::mouseMoveEvent(QMouseEvent* event) {
  TEditWidget::mouseMoveEvent(event);  // the I-beam, or the arrow over the list button
  if (OnMouseMove) OnMouseMove(*event);
}

void THTMLEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    StopDragTimer();
    if (Frame && OnMouseRelease) OnMouseRelease(*event);
    return;
  }
  QPointer<THTMLEdit> self(this);
  if (OnMouseRelease) OnMouseRelease(*event);
  if (self) TEditWidget::mouseReleaseEvent(event);
}

void THTMLEdit::PaintExtra(QPainter& painter) {
  if (OnPaintExtra) OnPaintExtra(painter);
}

// The right button's release opens the field's menu itself; every request
// is taken here, so none reaches the page.
void THTMLEdit::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() == QContextMenuEvent::Keyboard && Frame && OnPopupKey) OnPopupKey();
}

void THTMLEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QPointer<THTMLEdit> self(this);
  if (OnMousePress) OnMousePress(*event);
  if (!self) return;
  ClickDeadline = 0;
  DoubleClicked(event);
}

Qt::DropAction THTMLEdit::ExecDrag(QDrag& drag) {
  const QPoint mouse = mapFromGlobal(QCursor::pos());
  QPointer<THTMLEdit> self(this);
  // The typed value is posted first; the page may be rebuilt under it.
  if (!OnStartDrag || !OnStartDrag() || !self || !Frame) return Qt::IgnoreAction;
  THTMLDragObject object = MakeDragObject(mouse);
  drag.setPixmap(object.DragImages[0]);
  drag.setHotSpot(object.HotSpot);
  drag.setMimeData(new THTMLDragMime(std::move(object)));
  return drag.exec(Qt::CopyAction);
}

const THTMLDragObject* THTMLEdit::ForeignDrag(const QMimeData* mime) const {
  const THTMLDragObject* source = THTMLDragMime::From(mime);
  return source && source->Editor && source->Editor != this ? source : nullptr;
}

void THTMLEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (ForeignDrag(event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

void THTMLEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (ForeignDrag(event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

void THTMLEdit::dropEvent(QDropEvent* event) {
  const THTMLDragObject* source = ForeignDrag(event->mimeData());
  if (!source) {
    event->ignore();
    return;
  }
  const std::string text = source->Editor->Model().GetText();
  event->acceptProposedAction();
  // The browser takes the focus first (which may set the editor up again);
  // the text then waits in the editor and is posted when the field is left.
  QPointer<THTMLEdit> self(this);
  if (OnValueDropped) OnValueDropped();
  if (self && Frame) Model().SetText(text);
}
