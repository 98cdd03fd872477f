// The spin button of a number or measurement field on screen: an up and a
// down arrow (or a left and a right one) drawn by the style, stepping the
// TKBUpDown model (which writes the field's text) once per press and again
// while held, and on the field's Up and Down keys when the model asks.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/lib/entry/updown.h"

class QTimer;
class TEditWidget;

class TUpDownWidget : public QWidget {
 public:
  // The model joins Form; the form must outlive the widget.
  explicit TUpDownWidget(TKBComponent& form, QWidget* parent = nullptr);
  ~TUpDownWidget() override;

  TKBUpDown& Model() { return *model_; }
  TEditWidget* Edit() const;
  // Binds the field: the up-down stands at its right edge (or its left
  // edge, by the model's AlignButton), as high as it.
  void SetEdit(TEditWidget* edit);
  // Places the up-down beside its field again (after AlignButton changed).
  void Align();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StepHeld();
  // +1 or -1 for a point on the up-down's increasing or decreasing half.
  int DeltaAt(QPointF point) const;

  TKBUpDown* model_ = nullptr;
  QPointer<TEditWidget> edit_;
  QTimer* repeat_ = nullptr;
  int heldDelta_ = 0;  // +1 up, -1 down, 0 none
};
