// A combo box whose items (and its edit part) are drawn by an event that
// is told which it draws; without the event each text stands 2 pixels in.
// A focus rectangle is drawn only with DrawFocusRect.
#pragma once

#include <QComboBox>
#include <QStyle>
#include <functional>

class TExtComboBox : public QComboBox {
 public:
  explicit TExtComboBox(QWidget* parent = nullptr);

  bool DrawFocusRect = false;
  std::function<void(QPainter& painter, int index, const QRect& rect, QStyle::State state, bool editControl)>
      OnDrawItem;
  // Draws item Index into Rect the way the control does.
  void DrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state, bool editControl) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
