// A read-only text whose mouse clicks neither focus it nor reach it (no
// caret, no selection) while its scroll bars and the wheel still scroll.
#pragma once

#include <QPlainTextEdit>

class TDisableMemo : public QPlainTextEdit {
 public:
  explicit TDisableMemo(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Mouse clicks into Widget's area (not its scroll bars) are eaten: no
// focus, no activation. Shared by the memo and the list box.
void EatClicks(QWidget& widget);
