/*
 * Puts a Qt widget around an entry model that holds the text, caret, selection and list state.
 * Key, mouse and focus events become commands and calls on the model; the model answers through
 * the TEditWidgetModel hooks, which repaint, beep, reach the clipboard, queue messages and open or
 * close the list window. Painting reads its state from the model again on each pass. The widget
 * deletes the model, and model_ is null from the start of its destructor, which is why many
 * handlers test it first. One focus tracker, shared by the fields, tells which widget had the
 * focus before.
 */
#include "app/lib/entry/qt/editwidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWheelEvent>
#include <utility>

#include "app/lib/entry/dropdownplace.h"
#include "app/lib/entry/entrylayout.h"
#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/qt/caretmoved.h"
#include "app/lib/entry/qt/popuplistbox.h"
#include "app/lib/entry/virtualkeys.h"
#include "app/lib/events/qt/messagebus.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/screen/qt/workarea.h"
#include "app/lib/text/qt/screentext.h"

namespace {

// How long the left button must be held, without the caret moving, before the field's value is
// dragged.
constexpr int kDragDelayMs = 700;
// The widget that had the focus before the current one. QApplication
// announces a focus change only after the focus events, so while a field
// handles its focus-in event the last announced focus widget is the one
// that lost the focus.
class TFocusTracker : public QObject {
 public:
  // Starts from the present focus widget, because changes made before the tracker existed were not
  // seen. Being a child of qApp, it is deleted with the application object.
  TFocusTracker() : QObject(qApp), current_(QApplication::focusWidget()) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { current_ = now; });
  }
  QWidget* Current() const { return current_; }

 private:
  // A QPointer, so that a widget destroyed after losing the focus reads as null.
  QPointer<QWidget> current_;
};

TFocusTracker& FocusTracker() {
  // The tracker goes when qApp goes, so the pointer clears itself and a later application object
  // gets a new tracker.
  static QPointer<TFocusTracker> tracker;
  if (!tracker) tracker = new TFocusTracker;
  return *tracker;
}

}  // namespace

// ---- The model's view hooks ----

void TEditWidgetModel::Beep() {
  widget_.CountBeep();
  QApplication::beep();
}

std::string TEditWidgetModel::ClipboardText() const { return Cp1252Text(QGuiApplication::clipboard()->text()); }

void TEditWidgetModel::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ScreenText(text));
}

void TEditWidgetModel::PostToSelf(std::uint32_t message, std::uintptr_t value) {
  // Queued, so the message is handled from the event loop after the present handler has returned.
  // The widget is the context object: a call still waiting when it is destroyed is dropped and
  // does not reach the deleted model.
  QMetaObject::invokeMethod(
      &widget_, [this, message, value] { HandlePosted(message, value); }, Qt::QueuedConnection);
}

void TEditWidgetModel::RequestRefocus() {
  // Queued as well, so that the focus is not moved again in the middle of the event that asks for
  // it.
  QMetaObject::invokeMethod(
      &widget_, [this] { widget_.setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TEditWidgetModel::Invalidate() {
  // A caret that moved or changed shows at once and blinks from there.
  if (widget_.hasFocus()) widget_.RestartBlink();
  else widget_.update();
}

// The new size comes back to the model through resizeEvent and SetBounds.
void TEditWidgetModel::HeightAdjusted() { widget_.resize(widget_.width(), Height()); }

std::int32_t TEditWidgetModel::ComputeTopMargin() {
  // The smaller of the system font's and the field font's line height.
  const int charHeight = std::min(QFontMetrics(QApplication::font()).height(), widget_.fontMetrics().height());
  // The leading :: selects the free layout function; without it the name would find this member.
  return ::ComputeTopMargin(charHeight, BorderStyle(), Lines(), Height(), Ctl3D());
}

std::int32_t TEditWidgetModel::ClientWidth() const { return widget_.width(); }

void TEditWidgetModel::NotifyCaret() { widget_.NotifyCaretToParent(); }

void TEditWidgetModel::CancelModeOf(TKBComponent* /*losing*/) {
  // The widget is taken from the tracker and not from the argument, since what lost the focus need
  // not be an entry field at all.
  QWidget* lost = FocusTracker().Current();
  if (!lost || lost == &widget_) return;
  if (auto* edit = dynamic_cast<TEditWidget*>(lost)) edit->CancelMode();
  // A pressed button is released without clicking; a capture ends.
  if (auto* button = qobject_cast<QAbstractButton*>(lost)) button->setDown(false);
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QPoint global = QCursor::pos();
  // Sent at once, with the pointer's present place in the losing widget's coordinates, so a press
  // begun there ends there. For another entry field this also stops its drag timer.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(lost->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lost, &release);
}

void TEditWidgetModel::ShowList() { widget_.ShowListWindow(); }
void TEditWidgetModel::HideList() { widget_.HideListWindow(); }
void TEditWidgetModel::ListChanged() { widget_.SyncList(); }
bool TEditWidgetModel::ShownAndEnabled() const { return widget_.isVisible() && widget_.isEnabled(); }
void TEditWidgetModel::SetFocus() { widget_.setFocus(Qt::OtherFocusReason); }

// ---- The widget ----

TEditWidget::TEditWidget(TKBComponent& form, QWidget* parent)
    : QWidget(parent), model_(NewComponent<TEditWidgetModel>(form, *this)) {
  // Creates the tracker now, so that it is already listening when the first focus change comes.
  FocusTracker();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted
  setAttribute(Qt::WA_InputMethodEnabled);
  setMouseTracking(true);  // the cursor changes over the button
  setCursor(Qt::IBeamCursor);
  resize(model_->Width(), model_->Height());
  dragTimer_ = new QTimer(this);
  dragTimer_->setSingleShot(true);
  dragTimer_->setInterval(kDragDelayMs);
  connect(dragTimer_, &QTimer::timeout, this, &TEditWidget::DragTimerFired);
  blinkTimer_ = new QTimer(this);
  connect(blinkTimer_, &QTimer::timeout, this, [this] {
    caretBlinkOn_ = !caretBlinkOn_;
    update();
  });
  // The widget owns the measurer and gives the model a bare pointer, so whenever it is replaced
  // the model must be given the new one.
  measurer_ = std::make_unique<TFontMeasurer>(fontMetrics());
  model_->SetMeasurer(measurer_.get());
  model_->SetButtonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  model_->CreateWnd();
}

TEditWidget::~TEditWidget() {
  // Qt may still deliver focus events while the widget goes: they find no
  // model.
  TEditWidgetModel* model = model_;
  // Cleared before anything is torn down: hiding the list or deleting the model can bring events
  // back into this widget, and the handlers then return early.
  model_ = nullptr;
  if (list_) list_->hide();
  // The widget deletes the model itself, so the model is first taken from the component that owns
  // it.
  if (model->Owner()) model->Owner()->RemoveComponent(model);
  delete model;
}

TKBCommandProcessor& TEditWidget::Processor() {
  // A controller's processor comes first. Without one the field makes its own on first use, with
  // the built-in tables and a pending-sequence state of its own.
  if (model_->Controller()) return model_->Controller()->CommandProcessor();
  if (!ownProcessor_) ownProcessor_ = std::make_unique<TKBCommandProcessor>();
  return *ownProcessor_;
}

std::uint8_t TEditWidget::ShiftBits(Qt::KeyboardModifiers modifiers) {
  // The bits add up: Ctrl with Shift gives 4 + 2 = 6.
  std::uint8_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kShiftKeyShift;
  if (modifiers & Qt::ControlModifier) bits |= kShiftKeyCtrl;
  if (modifiers & Qt::AltModifier) bits |= kShiftKeyAlt;
  return bits;
}

std::int16_t TEditWidget::Translate(TKBCommandProcessor& processor, const QKeyEvent& event) {
  // To be asked once per key press, since translating a key can begin or finish a two-key sequence
  // in the processor.
  return processor.TranslateShiftByte(VirtualKey(event.key()), ShiftBits(event.modifiers()));
}

std::uint8_t TEditWidget::VirtualKey(int qtKey) {
  // Letters and digits are consecutive in both numberings, so an offset is enough; F5 gives 112 +
  // 4 = 116.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint8_t>(vk::kLetterA + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::Digit(qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<std::uint8_t>(112 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Alt: return vk::kMenu;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Menu: return vk::kApps;
    // 0 marks a key the tables cannot name; keyPressEvent then types its text without asking the
    // processor.
    default: return 0;
  }
}

void TEditWidget::RunCommand(std::uint16_t command, const TEditCommandMsg& msg) { model_->DoCommand(command, msg); }

// Calls the base class by name because the override below refuses each request; this is the way
// Tab and Return do move the focus.
void TEditWidget::MoveFocus(bool previous) { QWidget::focusNextPrevChild(!previous); }

bool TEditWidget::focusNextPrevChild(bool /*next*/) { return false; }  // Tab comes to keyPressEvent

void TEditWidget::NotifyCaretToParent() {
  QWidget* parent = parentWidget();
  if (!parent || !model_) return;
  const TCaretPoint caret = model_->CaretPixel();
  // Lives only for the length of the send, so a receiver that needs the position later has to copy
  // the two numbers.
  int position[2] = {caret.X, caret.Y};
  messagebus::Send(parent, TCaretMoved{position, this});
}

// ---- Keys ----

void TEditWidget::keyPressEvent(QKeyEvent* event) {
  // A key pressed while the mouse button is held calls off the drag that was about to start.
  dragTimer_->stop();
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  TEditWidgetModel& m = *model_;
  // Only Alt without Ctrl is a system key. Ctrl and Alt together, which is how AltGr can arrive,
  // go on below, so characters typed that way still reach the field.
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
    SystemKey(event);
    return;
  }
  // Covers keys without a virtual key, such as punctuation: their text goes straight to the model
  // and the key tables are not asked. Shift alone carries no text and ends here.
  if (key == Qt::Key_Shift || VirtualKey(key) == 0) {
    if (!event->text().isEmpty()) {
      m.SetState(esKeyNotHandled, true);
      m.SetState(esCharacterAllowed, true);
      for (char c : Cp1252Text(event->text())) m.TypeChar(c);
    }
    return;
  }
  // Ctrl+Tab is left out and goes on to the key tables.
  const bool tab = (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & Qt::ControlModifier);
  const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                     !(mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  const auto length = static_cast<std::int32_t>(m.GetRawText().size());
  m.SetState(esKeyNotHandled, false);
  if (enter && m.DroppedDown()) {
    // Return picks the list's item as a click on it does: the keyboard
    // stays in the field.
    m.CloseUp(true, false);
    return;
  }
  if (tab || enter) {
    // The list is closed, taking its item, before the focus moves, so the value is settled when
    // focusOutEvent runs.
    m.CloseUp(true, false);
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held, so both count as going
    // back.
    MoveFocus(tab && (key == Qt::Key_Backtab || (mods & Qt::ShiftModifier)));
    return;
  }
  // Escape ends here only if the model used it for the list; otherwise it is translated like other
  // keys.
  if (key == Qt::Key_Escape && m.EscapeOnList()) return;
  // Space works the list only in a style with a list and with the whole, non-empty text selected;
  // in other cases it goes on to be translated or typed.
  if (key == Qt::Key_Space && m.Style() != csSimple && m.GetSelStart() == 0 && m.GetSelEnd() == length && length > 0) {
    NotifyCaretToParent();
    if (m.DroppedDown()) m.CloseUp(true, true);
    else m.DropDown();
    return;
  }
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && m.DroppedDown()) {
    // The list never has the focus: the field passes it the arrows.
    NotifyCaretToParent();
    const int count = m.ListItems().Count();
    const int step = key == Qt::Key_Up ? -1 : 1;
    // Stops at both ends: with five items, Down on row 4 stays on 4. An empty list gives 0.
    m.ListSelect(std::clamp(m.ListSelection() + step, 0, std::max(count - 1, 0)));
    return;
  }
  if (key == Qt::Key_Menu) {
    PopupKey();
    return;
  }
  const std::int16_t command = Translate(Processor(), *event);
  if (command == cmd::kNone && event->matches(QKeySequence::SelectAll)) {
    // Ctrl+A, where the key map leaves it free, selects the whole text as in
    // every text box of the desktop, so what is typed next replaces it.
    m.SelectAll();
    update();
    return;
  }
  if (command == cmd::kNone) {
    // The model is told that the key is no command before the key's characters are typed.
    m.DoCommand(cmd::kNone);
    for (char c : Cp1252Text(event->text())) m.TypeChar(c);
    return;
  }
  if (command > 0) m.KeyCommand(static_cast<std::uint16_t>(command));
}

void TEditWidget::SystemKey(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Alt) {
    // -1 means that no code is being typed. Repeats of a held Alt are passed over, or they would
    // wipe the digits entered so far.
    if (!event->isAutoRepeat()) altCode_ = -1;
    return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return;
  TEditWidgetModel& m = *model_;
  std::int16_t command = Translate(Processor(), *event);
  // With Alt held, a key bound to undo restores the field instead.
  if (command == cmd::kUndo) command = cmd::kRestore;
  if (command > 0) m.DoCommand(static_cast<std::uint16_t>(command));
  const bool keypadDigit = (event->modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9;
  if (keypadDigit) {
    // The digits typed with Alt held make a character code, typed when
    // Alt is released.
    m.SetState(esKeyNotHandled, true);
    m.SetState(esCharacterAllowed, true);
    // Typing 0, 1, 6, 3 takes the code from -1 through 0, 1 and 16 to 163. The remainder keeps the
    // last three digits of a longer entry.
    altCode_ = (std::max(altCode_, 0) * 10 + (key - Qt::Key_0)) % 1000;
  }
}

void TEditWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Alt || altCode_ < 0 || !model_) return;
  // Codes above 255 wrap, as the system's keypad codes do.
  const char ch = static_cast<char>(altCode_ % 256);
  // Reset before typing, so one run of digits gives one character at most.
  altCode_ = -1;
  if (ch == '\0') return;
  model_->SetState(esKeyNotHandled, true);
  model_->SetState(esCharacterAllowed, true);
  model_->TypeChar(ch);
}

void TEditWidget::PopupKey() {
  const TCaretPoint caret = model_->CaretPixel();
  // The caret may lie left of or above the field when the text is scrolled; the menu then opens at
  // the edge.
  const QPoint at(std::max(caret.X, 0), std::max(caret.Y, 0));
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
  QCoreApplication::sendEvent(this, &menu);
}

// ---- Mouse ----

TEditCommandMsg TEditWidget::PointMsg(const QMouseEvent* event) const {
  TEditCommandMsg msg;
  msg.x = static_cast<std::int32_t>(event->position().x());
  msg.y = static_cast<std::int32_t>(event->position().y());
  msg.shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  return msg;
}

QRect TEditWidget::GetButtonRect() const {
  const TKBCustomEdit::TRect r = model_->GetButtonRect();
  // QRect's second corner is the last pixel inside, while the model's right and bottom lie one
  // past it: 80 to 97 is 17 pixels, 80 to 96. An empty rectangle becomes a null QRect, which
  // contains no point.
  return r.Empty() ? QRect() : QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

void TEditWidget::mousePressEvent(QMouseEvent* event) {
  // Qt gives a click-focus widget the focus before it delivers the press, so hasFocus() alone
  // would miss the entering click. focusInEvent leaves the flag for this, and reading it clears
  // it, so the next press counts as an ordinary one.
  const bool entering = std::exchange(enteringByPress_, false) || !hasFocus();
  if (event->button() == Qt::RightButton) {
    dragTimer_->stop();
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  TEditWidgetModel& m = *model_;
  lastMouse_ = event->position().toPoint();
  bool textPress = true;
  if (GetButtonRect().contains(lastMouse_)) {
    buttonDown_ = true;
    textPress = false;
    update();
  }
  if (entering) {
    if (m.HasOption(eoClickSelectAll)) {
      textPress = false;  // everything is selected on entry; no caret placed
    } else {
      // The caret goes where the press is, not where the keys put it.
      if (!hasFocus()) m.SetState(esClickPositioned, true);
      // Drops the selection that entering may have made, so the press that follows sets the caret
      // from nothing.
      m.SetSelection(0, 0);
    }
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  }
  // The focus may have been refused or sent elsewhere; then no caret is placed and no drag is
  // prepared.
  if (!hasFocus()) return;
  if (textPress) RunCommand(cmd::kMousePress, PointMsg(event));
  if (m.HasOption(eoAllowDrag)) dragTimer_->start();
}

void TEditWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool overButton = GetButtonRect().contains(at);
  setCursor(overButton ? Qt::ArrowCursor : Qt::IBeamCursor);
  // Mouse tracking also brings moves with no button held. Those only change the cursor, and a
  // press that began on the button does not select text.
  if (!(event->buttons() & Qt::LeftButton) || buttonDown_ || overButton) return;
  lastMouse_ = at;
  const std::int32_t caret = model_->CaretPos();
  RunCommand(cmd::kMouseDrag, PointMsg(event));
  // Once the caret has moved, the press is a selection and no longer a drag of the value. A small
  // tremble within one character leaves the timer running.
  if (model_->CaretPos() != caret) dragTimer_->stop();
}

void TEditWidget::mouseReleaseEvent(QMouseEvent* event) {
  dragTimer_->stop();
  if (!buttonDown_ || event->button() != Qt::LeftButton) return;
  buttonDown_ = false;
  // The button acts on release, and only if the pointer is still over it; sliding off before
  // letting go cancels the press.
  if (GetButtonRect().contains(event->position().toPoint())) {
    // The button opens the list, and closes it again when it is open.
    if (model_->DroppedDown()) model_->CloseUp(false, false);
    else model_->DropDown();
  }
  update();
}

void TEditWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
  dragTimer_->stop();
  if (hasFocus()) RunCommand(cmd::kDoubleClick);
}

void TEditWidget::wheelEvent(QWheelEvent* event) {
  if (!model_->DroppedDown() || !list_) {
    // With no open list the event is passed on, so a scrolling parent can use it.
    event->ignore();
    return;
  }
  // One step is 120 units: a delta of 240 gives 2 and moves the list up by two rows.
  const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  QScrollBar* bar = list_->verticalScrollBar();
  bar->setValue(bar->value() - notches);  // the list scrolls per item
  event->accept();
}

// ---- Dragging the value ----

void TEditWidget::DragTimerFired() {
  dragTimer_->stop();
  // lastMouse_ is the last place seen with the button held; if that lies outside the field, no
  // drag starts.
  if (!model_ || !rect().contains(lastMouse_)) return;
  // What is dragged is the whole value, so the whole text is shown as selected.
  model_->SelectAll();
  update();
  QDrag* drag = new QDrag(this);
  auto* mime = new QMimeData;
  // The drop receives the raw text, while the picture under the pointer shows the display text.
  mime->setText(ScreenText(model_->GetRawText()));
  drag->setMimeData(mime);
  QPixmap image(size());
  // A new QPixmap has undefined content, so it is filled before it is drawn on.
  image.fill(Qt::white);
  {
    // Kept in a block of its own, so the painter has finished with the image before the drag takes
    // it.
    QPainter painter(&image);
    painter.setFont(font());
    DrawEditText(painter, model_->GetDisplayText(), LayoutParams());
  }
  drag->setPixmap(image);
  // Does not return until the drag is over. The drag object is then deleted from the event loop,
  // not while Qt may still be using it.
  ExecDrag(*drag);
  drag->deleteLater();
}

Qt::DropAction TEditWidget::ExecDrag(QDrag& drag) { return drag.exec(Qt::CopyAction); }

// ---- Focus and state ----

void TEditWidget::CancelMode() {
  if (model_ && model_->DroppedDown()) model_->CloseUp(true, true);
  // Without this, a release arriving later would still open the list.
  buttonDown_ = false;
}

void TEditWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!model_) return;
  auto* lost = dynamic_cast<TEditWidget*>(FocusTracker().Current());
  // Only another entry field in the same window is named to the model; for other widgets and other
  // windows it gets null.
  TKBComponent* losing = lost && lost != this && lost->window() == window() ? &lost->Model() : nullptr;
  model_->FocusEntered(losing);
  enteringByPress_ = event->reason() == Qt::MouseFocusReason;
  RestartBlink();
}

void TEditWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  enteringByPress_ = false;
  if (!model_) return;
  dragTimer_->stop();
  blinkTimer_->stop();
  // By the time of the focus-out event Qt has already set the new focus widget, so this is where
  // the focus goes; it is null when the application loses it.
  QWidget* next = QApplication::focusWidget();
  const bool sameForm = next && next != this && !LeavesForm(next);
  auto* nextEdit = dynamic_cast<TEditWidget*>(next);
  // The model is given one of three answers: the other field's model, its own controller when the
  // focus goes to some other control of this window, or null when it leaves the window.
  TKBComponent* gaining = nullptr;
  if (sameForm) gaining = nextEdit ? static_cast<TKBComponent*>(&nextEdit->Model()) : model_;
  // A focus that goes to a control that is no entry field still counts as
  // the same form; the model is told by itself standing in for it.
  if (gaining == model_) gaining = model_->Controller();
  model_->FocusLeft(gaining, false);
}

bool TEditWidget::LeavesForm(const QWidget* next) const { return !next || next->window() != window(); }

void TEditWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!model_) return;
  model_->SetBounds(width(), height());
}

void TEditWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!model_) return;
  if (event->type() == QEvent::FontChange) {
    measurer_ = std::make_unique<TFontMeasurer>(fontMetrics());
    // Replacing measurer_ destroyed the one the model was pointing to, so the new one is set at
    // once, before FontChanged runs.
    model_->SetMeasurer(measurer_.get());
    model_->FontChanged();
  }
  if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
}

// ---- Painting ----

TDrawEditParams TEditWidget::LayoutParams() const {
  // Used both for painting and for the drag picture, so the two share their margins and alignment.
  // Selection, scroll offset and button are added only by paintEvent.
  TDrawEditParams params;
  params.rect = rect();
  params.inputType = model_->InputType();
  params.textMargin = model_->TextMargin();
  params.topMargin = model_->TopMargin();
  params.rightAlign = model_->HasOption(eoRightAlign);
  params.bracketAlign = model_->HasOption(eoBracketAlign);
  params.lines = model_->Lines();
  return params;
}

void TEditWidget::RestartBlink() {
  if (!model_) return;
  caretBlinkOn_ = true;
  // The flash time covers a full cycle, shown and hidden, so half of it is one phase: 1000 ms
  // gives 500.
  const int period = model_->Carets().BlinkPeriod(QApplication::cursorFlashTime() / 2);
  // With no period the timer stays off and the caret stands still, shown.
  if (period > 0) blinkTimer_->start(period);
  else blinkTimer_->stop();
  update();
}

bool TEditWidget::CaretDrawn() const { return model_ && hasFocus() && caretBlinkOn_ && model_->Carets().Shown(); }

void TEditWidget::PaintCaret(QPainter& painter, const QColor& textColor) {
  const TCaretPaint caret = model_->Carets().Paint();
  const QRect area(caret.X, caret.Y, caret.Width, caret.Height);
  if (caret.Bitmap) {
    // QImage does not copy the pixels it is given, so the caret's bitmap has to stay alive until
    // drawImage is done. The bitmap is drawn at its own size, and the caret's width and height are
    // not used for it.
    const QImage image(reinterpret_cast<const uchar*>(caret.Bitmap->Pixels.data()), caret.Bitmap->Width,
                       caret.Bitmap->Height, QImage::Format_RGB32);
    painter.drawImage(area.topLeft(), image);
    return;
  }
  painter.fillRect(area, caret.Gray ? palette().color(QPalette::Disabled, QPalette::Text) : textColor);
}

void TEditWidget::paintEvent(QPaintEvent* /*event*/) {
  if (!model_) return;
  QPainter painter(this);
  TEditWidgetModel& m = *model_;
  const QPalette pal = palette();
  TColor back = m.Color();
  TColor text = fontColor_;
  const std::string& raw = m.GetRawText();
  // Error colours win over negative ones, and a disabled field's text colour, set further down,
  // wins over both.
  if (m.HasState(esInvalid)) {
    back = m.ErrorColors().BackColor();
    text = m.ErrorColors().TextColor();
  } else if (m.InputType() == itNumber && !raw.empty() && (raw[0] == '-' || raw[0] == '(')) {
    back = m.NegativeColors().BackColor();
    text = m.NegativeColors().TextColor();
  }
  TDrawEditParams params = LayoutParams();
  params.backColor = ToQColor(back, pal);
  params.textColor = isEnabled() ? ToQColor(text, pal) : pal.color(QPalette::Disabled, QPalette::Text);
  params.highlight = pal.highlight().color();
  params.highlightText = pal.highlightedText().color();
  if (m.HasState(esSelectionShown) && isEnabled()) {
    // Selection places are counted from the first visible character: scrolled by 5, a selection of
    // 3 to 9 becomes 0 to 4.
    params.selStart = std::max(m.GetSelStart() - m.ScrollOffset(), 0);
    params.selEnd = std::max(m.GetSelEnd() - m.ScrollOffset(), params.selStart);
  }
  params.firstChar = m.ScrollOffset();
  params.enabled = isEnabled();
  if (m.ShowsButton()) {
    params.buttonWidth = m.ButtonWidth();
    params.buttonDown = buttonDown_;
    params.drawButton = [this](QPainter& p, const QRect& r, bool down, bool enabled) {
      QStyleOptionButton option;
      option.initFrom(this);
      option.rect = r;
      // initFrom describes the whole field, focus included. These states are cleared so that only
      // the button's own down and enabled flags decide its look.
      option.state &= ~(QStyle::State_HasFocus | QStyle::State_Sunken | QStyle::State_Raised);
      option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
      if (!enabled) option.state &= ~QStyle::State_Enabled;
      if (down) option.features |= QStyleOptionButton::Flat;
      style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
      style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p, this);
    };
  }
  if (m.Color() != clDefault) painter.fillRect(rect(), params.backColor);
  DrawEditText(painter, m.GetDisplayText(), params);
  PaintExtra(painter);
  // Drawn last, so that neither the text nor PaintExtra covers the caret.
  if (CaretDrawn()) PaintCaret(painter, params.textColor);
}

// ---- The drop-down list window ----

void TEditWidget::ShowListWindow() {
  // The list window is made at the first opening and kept; closing only hides it.
  if (!list_) {
    list_ = std::make_unique<TKBPopupListbox>();
    list_->SetOwnerWidget(this);
    list_->OnPick = [this](int row) {
      // The callback can still come while the field is being destroyed, when there is no model
      // left.
      if (model_) model_->ListSelect(row);
    };
    list_->OnCloseRequest = [this](bool accept) {
      if (model_) model_->CloseUp(accept, true);
    };
  }
  // Taken over at each opening, because a list without the flag could end up behind a window that
  // stays on top.
  list_->SetStaysOnTop(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  list_->setFont(font());
  SyncList();
  TDropDownMetrics metrics;
  metrics.itemCount = model_->ListItems().Count();
  metrics.dropDownCount = model_->DropDownCount();
  metrics.itemHeight = fontMetrics().height();
  metrics.autoSize = model_->DropDownAutoSize();
  metrics.dropDownWidth = model_->DropDownWidth();
  metrics.controlWidth = width();
  metrics.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int i = 0; i < metrics.itemCount; ++i)
    metrics.widestItem =
        std::max(metrics.widestItem, fontMetrics().horizontalAdvance(ScreenText(model_->ListItems().Strings(i))));
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  const TScreenRect control{topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
  // Lies on the field's last pixel row, so the work area chosen is that of the screen holding the
  // bottom of the field, also where two screens meet.
  const QPoint opening(topLeft.x(), topLeft.y() + height() - 1);
  const QRect work = PointWorkArea(opening);
  // QRect's right() and bottom() are the last pixels inside, while TScreenRect's edges lie one
  // past, hence the + 1: a right() of 1919 is passed as 1920.
  const TScreenRect placed =
      PlaceDropDown(control, opening.x(), opening.y(), DropDownWidth(metrics), DropDownHeight(metrics),
                    {work.left(), work.top(), work.right() + 1, work.bottom() + 1});
  list_->setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
  list_->setVerticalScrollBarPolicy(metrics.itemCount > metrics.dropDownCount ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
  list_->show();
}

void TEditWidget::HideListWindow() {
  if (list_) list_->hide();
}

void TEditWidget::SyncList() {
  // A list that was never opened needs no update, since ShowListWindow fills it before showing it.
  if (!list_) return;
  const TStringList& items = model_->ListItems();
  if (list_->count() != items.Count()) {
    list_->clear();
    for (int i = 0; i < items.Count(); ++i) {
      // Giving the list as parent adds the item to it and makes the list its owner.
      auto* item = new QListWidgetItem(OneLine(items.Strings(i)), list_.get());
      item->setSizeHint(QSize(1, fontMetrics().height()));  // rows as high as the font's line
    }
  }
  list_->setCurrentRow(model_->ListSelection());
}
