// The entry control on screen: a QWidget that turns Qt's key, mouse and
// focus events into calls of the entry model and paints it with
// DrawEditText. Editing, validation and the list logic stay in the model.
#pragma once

#include <QWidget>
#include <memory>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/qt/drawedittext.h"

class QListWidget;
class QTimer;
class TEditWidget;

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
  void UpdateCaret(bool scrollToCaret) override;
  std::int32_t ClientWidth() const override;
  void ShowList() override;
  void HideList() override;
  void ListChanged() override;
  bool ShownAndEnabled() const override;
  void SetFocus() override;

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
  QListWidget* List() const { return list_.get(); }
  void ShowListWindow();
  void HideListWindow();
  void SyncList();

  // Qt's key as the virtual key code of the bindings (0 when none).
  static std::uint8_t VirtualKey(int qtKey);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RunCommand(std::uint16_t command, const TEditCommandMsg& msg = {});
  void MoveFocus(bool previous);

  TEditWidgetModel* model_ = nullptr;
  std::unique_ptr<QListWidget> list_;
  std::unique_ptr<TKBCommandProcessor> ownProcessor_;
  QTimer* dragTimer_ = nullptr;
  int beeps_ = 0;
};
