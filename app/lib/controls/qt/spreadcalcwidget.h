// The adding tape on screen: paints the worksheet with the tape painter,
// keeps the cell editor (an entry widget) over the current cell, scrolls by
// rows, resizes the description column with the mouse and offers the row
// menu. What the keys and rows do is the model's (controls/spreadcalc.h).
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

#include "app/lib/controls/spreadcalc.h"
#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/tape/qt/tapelayout.h"

class QMenu;
class QScrollBar;
class TKBSpreadCalcWidget;

// The cell editor: every key and character goes to the tape first; what
// the tape does not take, the entry widget handles.
class TKBSpreadCalcEdit : public TEditWidget {
 public:
  TKBSpreadCalcEdit(TKBComponent& form, TKBSpreadCalcWidget& tape);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TKBSpreadCalcWidget& tape_;
};

class TKBSpreadCalcWidget : public QWidget {
 public:
  explicit TKBSpreadCalcWidget(QWidget* parent = nullptr);
  ~TKBSpreadCalcWidget() override;

  TKBSpreadCalc& Model() { return *model_; }
  TKBSpreadCalcEdit& CellEditor() { return *editor_; }
  QScrollBar& ScrollBar() { return *scrollBar_; }
  const TTapeLayout& Layout() const { return layout_; }
  // Takes the worksheet (the control owns it from here).
  void SetData(std::unique_ptr<TKBSpreadCalcData> data);

  // ---- Properties ----
  TEdgeType EdgeType() const { return edgeType_; }
  void SetEdgeType(TEdgeType type);
  // Tenths of a millimetre; a negative value becomes 0.
  void SetGridLineThickness(int thickness);
  void SetShowDescription(bool show);
  void SetOptions(TKBSpreadCalcOptions options);
  QColor PaperColor = Qt::white;
  QColor TotalColor = Qt::blue;
  QColor LineColor = Qt::blue;
  QColor NegativeColor = Qt::red;
  QColor OperatorBackColor = Qt::gray;
  QColor OperatorTextColor = Qt::white;

  // ---- Geometry (client coordinates) ----
  int RowTop(std::int32_t row) const;
  // The description cell, or the value cell (joined with the button's on a
  // result row); empty for a column that is not laid out.
  QRect CellRect(std::int32_t row, int column) const;
  // The row under a point, -1 outside the rows.
  std::int32_t RowAt(QPoint point) const;
  // The strip right of the description column where a resize starts.
  QRect ResizeStrip() const;
  // Where the resize line stands while the border is dragged (-1: none).
  int ResizeLine() const { return resizeX_; }

  // ---- Input from the editor ----
  bool ControlKey(QKeyEvent* event);
  void OpenPopup(QPoint globalPoint, std::int32_t row);
  QMenu* PopupMenu() const { return popup_; }
  void EditorFocusLost();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Relayout();
  void ModelChanged();
  void ScrollTo(std::int32_t firstRow);
  void ScrollIntoView(std::int32_t row);
  void PlaceEditor();
  void FillPaintState();
  void BuildPopup(std::int32_t row);
  void FinishResize(int x);
  int MaxDescriptionWidth() const;

  std::unique_ptr<TKBSpreadCalc> model_;
  TKBSpreadCalcEdit* editor_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QMenu* popup_ = nullptr;
  TTapeLayout layout_;
  TEdgeType edgeType_ = etJagged;
  int gridLineThickness_ = 4;
  std::int32_t firstRow_ = 0;
  int resizeX_ = -1;
  bool buttonTracking_ = false;
  bool buttonInside_ = false;
  std::int32_t buttonRow_ = -1;
  bool inLayout_ = false;
  bool created_ = false;
};
