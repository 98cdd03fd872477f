// The list grid on screen: paints the cells (check-box tiles from the
// bitmap strip, texts from the grid's event), forwards the mouse to the
// grid model, scrolls at the edges while selecting or moving rows, and
// shows the check boxes' hints; rows and columns are sized and moved by
// their fixed cells.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "app/lib/controls/listgrid.h"

class QTimer;
class TKBInplaceEdit;

class TKBListGridWidget : public QWidget {
 public:
  explicit TKBListGridWidget(QWidget* parent = nullptr);

  TKBListGrid& Grid() { return grid_; }
  // The check-box pictures: 13 × 13 tiles, column = box, row = look.
  void SetCheckBitmap(const QPixmap& bitmap);
  const QTimer* EdgeTimer() const { return timer_; }
  // The cell editor (shown while the grid is in editor mode).
  TKBInplaceEdit* Editor() const { return editor_; }
  // The rectangle a non-fixed cell is filled in (widened over the lines
  // that the fixed-line options size but the data area does not draw).
  QRect PaintRect(std::int32_t col, std::int32_t row) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // With goTabs, Tab and Shift+Tab move between cells instead of controls.
  bool focusNextPrevChild(bool next) override;

 private:
  void PaintCell(QPainter& painter, std::int32_t col, std::int32_t row);
  // The line a drag shows: the drop place of a moved row or column, or the
  // new edge of a sized one.
  void PaintDragLine(QPainter& painter);
  void UpdateCursor(QPoint p);
  void EdgeScroll();
  void SyncTimer();
  // Shows, moves or takes away the editor as the grid's editor mode says,
  // handing a changed text to the grid when it leaves a cell.
  void SyncEditor();
  void CommitEditor();

  TKBListGrid grid_;
  QPixmap checkBitmap_;
  QTimer* timer_ = nullptr;
  TKBInplaceEdit* editor_ = nullptr;
  TGridCoord editorCell_{-1, -1};
  QPoint lastMouse_;
};
