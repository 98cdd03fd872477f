// The dialogs' list box: it can refuse mouse activation (scrolling still
// works) and draws no focus rectangle.
#pragma once

#include <QListWidget>

class TExtListBox : public QListWidget {
 public:
  explicit TExtListBox(QWidget* parent = nullptr);
  bool MouseActivate() const { return mouseActivate_; }
  void SetMouseActivate(bool activate);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool mouseActivate_ = true;
};
