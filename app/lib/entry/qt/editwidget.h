// The entry control on screen: a QWidget that turns Qt's key, mouse and
// focus events into calls of the entry model and paints it with
// DrawEditText. Editing, validation, the list logic and the caret's place
// stay in the model; the widget measures with its font, paints and blinks
// the caret, shows the list window and starts drags of the value.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/lib/draw/qt/drawedittext.h"
#include "app/lib/entry/entrycontrol.h"

class QDrag;
class QKeyEvent;
class QTimer;
class TKBCommandProcessor;
class TEditWidget;
class TKBPopupListbox;

// The model with its view hooks filled in by the widget.
class TEditWidgetModel : public TKBEdit {
 public:
  explicit TEditWidgetModel(TEditWidget& widget) : widget_(widget) {}

  void Beep() override;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& text) override;
  void PostToSelf(std::uint32_t message, std::uintptr_t value) override;
  void RequestRefocus() override;
  void Invalidate() override;
  void HeightAdjusted() override;
  std::int32_t ComputeTopMargin() override;
  std::int32_t ClientWidth() const override;
  void NotifyCaret() override;
  void CancelModeOf(TKBComponent* losing) override;
  void ShowList() override;
  void HideList() override;
  void ListChanged() override;
  bool ShownAndEnabled() const override;
  void SetFocus() override;

  // The owner's answers for an edit of a read-only text and for the text
  // the copy command copies (an editor over a page's field fills them).
  std::function<void(bool&)> OnAllowReadOnlyEdit;
  std::function<void(std::string&)> OnGetCopyText;
  void AllowReadOnlyEdit(bool& allow) override {
    if (OnAllowReadOnlyEdit) OnAllowReadOnlyEdit(allow);
  }
  void GetCopyText(std::string& text) override {
    text.clear();
    if (OnGetCopyText) OnGetCopyText(text);
  }

 private:
  TEditWidget& widget_;
};

class TEditWidget : public QWidget {
 public:
  // The model joins Form (which holds the controller); the form must
  // outlive the widget.
  explicit TEditWidget(TKBComponent& form, QWidget* parent = nullptr);
  ~TEditWidget() override;

  TEditWidgetModel& Model() { return *model_; }
  // The key bindings the keys go through (the controller's when the
  // model has one).
  TKBCommandProcessor& Processor();
  // Beeps so far (tests read them; the sound is the application's).
  int BeepCount() const { return beeps_; }
  void CountBeep() { ++beeps_; }
  TKBPopupListbox* List() const { return list_.get(); }
  void ShowListWindow();
  void HideListWindow();
  void SyncList();
  // The drop-down button's rectangle, or an empty one.
  QRect GetButtonRect() const;
  // The caret is drawn now (blinking; shown only while focused).
  bool CaretDrawn() const;
  // The drag timer (700 ms after a press with eoAllowDrag) and what it
  // does when it fires: with the pointer still inside, the whole text is
  // selected and dragged.
  const QTimer* DragTimer() const { return dragTimer_; }
  void DragTimerFired();
  // Ends any mouse mode here: the list closes, keeping its selection.
  void CancelMode();
  // Shows the caret now and blinks it from here.
  void RestartBlink();
  // Sends the caret notice to the parent.
  void NotifyCaretToParent();

  // The colour of the text (clBlack unless an owner sets another).
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color) {
    fontColor_ = color;
    update();
  }

  // Qt's key as the virtual key code of the bindings (0 when none).
  static std::uint8_t VirtualKey(int qtKey);
  // Qt's modifiers as the shift byte of the bindings (kShiftKey... bits).
  static std::uint8_t ShiftBits(Qt::KeyboardModifiers modifiers);
  // The command of a key press, with the Ctrl, Shift and Alt keys as they
  // were down when the key was pressed (the event's own modifiers, not a
  // state kept since).
  static std::int16_t Translate(TKBCommandProcessor& processor, const QKeyEvent& event);

 protected:
  // Drawn after the text on the same painter (subclasses add marks).
  virtual void PaintExtra(QPainter& /*painter*/) {}
  // Runs the drag (a subclass may watch it); the drop action.
  virtual Qt::DropAction ExecDrag(QDrag& drag);
  // Whether the focus going to Next leaves the field's form: it is then
  // checked quietly when it takes the focus again, and never takes the
  // focus back itself. No widget, or one of another window, leaves it.
  virtual bool LeavesForm(const QWidget* next) const;

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RunCommand(std::uint16_t command, const TEditCommandMsg& msg = {});
  void MoveFocus(bool previous);
  // Keys with Alt held: Tab and Alt do nothing, keypad digits build a
  // character code, the rest go through the bindings.
  void SystemKey(QKeyEvent* event);
  void PopupKey();
  void PaintCaret(QPainter& painter, const QColor& textColor);
  // Where and how the text is laid out (no colours, selection or scroll).
  TDrawEditParams LayoutParams() const;
  TEditCommandMsg PointMsg(const QMouseEvent* event) const;

  TEditWidgetModel* model_ = nullptr;
  std::unique_ptr<TFontMeasurer> measurer_;
  std::unique_ptr<TKBPopupListbox> list_;
  std::unique_ptr<TKBCommandProcessor> ownProcessor_;
  QTimer* dragTimer_ = nullptr;
  QTimer* blinkTimer_ = nullptr;
  bool caretBlinkOn_ = true;
  bool buttonDown_ = false;  // the press was on the drop-down button
  // Qt gives the focus before it delivers the press that asked for it: the
  // next press is the one that entered the field.
  bool enteringByPress_ = false;
  QPoint lastMouse_;  // the pointer's last place over the field
  int altCode_ = -1;  // a character code typed on the keypad with Alt
  int beeps_ = 0;
  TColor fontColor_ = clBlack;
};
