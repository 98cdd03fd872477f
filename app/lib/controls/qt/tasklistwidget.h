// The task list on screen: measures the captions with its font, paints
// the items (hot ones in the hot colour, disabled ones engraved, the
// focused one framed), sizes itself to its content with AutoSize, and
// hands mouse, keys and accelerators to the model (controls/tasklist.h).
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <vector>

#include "app/lib/controls/tasklist.h"

class TTaskListWidget : public QWidget {
 public:
  explicit TTaskListWidget(QWidget* parent = nullptr);

  TTaskList& Model() { return model_; }
  std::vector<QIcon> Images;
  QColor HotColor;  // invalid: the font's colour stays
  // Lays the items out again (after any change of items or settings).
  void Relayout();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int TextFlags() const;

  TTaskList model_;
  bool relayingOut_ = false;
};
