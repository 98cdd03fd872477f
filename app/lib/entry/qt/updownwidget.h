// The spin button of a number or measurement field on screen: an up and a
// down arrow drawn by the style, stepping the TKBUpDown model (which
// writes the field's text) once per press and again while held.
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
  TEditWidget* Edit() const { return edit_; }
  // Binds the field: the up-down stands at its right edge, as high as it.
  void SetEdit(TEditWidget* edit);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void StepHeld();

  TKBUpDown* model_ = nullptr;
  QPointer<TEditWidget> edit_;
  QTimer* repeat_ = nullptr;
  int heldDelta_ = 0;  // +1 up, -1 down, 0 none
};
