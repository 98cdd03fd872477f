// The drop-down list of an entry field: a frameless tool window shown
// without activation that never takes the focus (the keyboard stays in the
// field). A press picks the row under the pointer; the release closes the
// list, taking the row only when it falls inside the list. While the list
// is shown, a press anywhere else closes it, keeping the field's selection.
#pragma once

#include <QListWidget>
#include <functional>

class TKBPopupListbox : public QListWidget {
 public:
  TKBPopupListbox();
  ~TKBPopupListbox() override;

  // Called with the row a press or drag picked (-1 none).
  std::function<void(int row)> OnPick;
  // Called when the list closes itself: Accept when a release inside the
  // list ends the pick, else (a press elsewhere) the field takes the
  // selection as it stands.
  std::function<void(bool accept)> OnCloseRequest;
  // Widgets whose presses do not close the list (the field itself).
  void SetOwnerWidget(QWidget* owner) { owner_ = owner; }
  // Keeps the list above windows that stay on top themselves.
  void SetStaysOnTop(bool onTop);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Pick(const QPoint& viewportPos);

  QWidget* owner_ = nullptr;
  bool picking_ = false;
};
