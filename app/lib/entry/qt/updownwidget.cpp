#include "app/lib/entry/qt/updownwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "app/lib/entry/qt/editwidget.h"

namespace {

constexpr int kWidth = 16;
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;

}  // namespace

TUpDownWidget::TUpDownWidget(TKBComponent& form, QWidget* parent)
    : QWidget(parent), model_(NewComponent<TKBUpDown>(form)) {
  setFocusPolicy(Qt::NoFocus);  // the field keeps the keyboard
  resize(kWidth, 25);
  repeat_ = new QTimer(this);
  connect(repeat_, &QTimer::timeout, this, &TUpDownWidget::StepHeld);
}

TUpDownWidget::~TUpDownWidget() {
  if (model_->Owner()) model_->Owner()->RemoveComponent(model_);
  delete model_;
}

void TUpDownWidget::SetEdit(TEditWidget* edit) {
  edit_ = edit;
  model_->SetEdit(edit ? &edit->Model() : nullptr);
  if (!edit) return;
  if (parentWidget() != edit->parentWidget()) setParent(edit->parentWidget());
  setGeometry(edit->x() + edit->width(), edit->y(), width(), edit->height());
  show();
}

void TUpDownWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  heldDelta_ = event->position().y() < height() / 2.0 ? 1 : -1;
  model_->Step(heldDelta_);
  repeat_->start(kFirstRepeatMs);
  update();
}

void TUpDownWidget::StepHeld() {
  if (heldDelta_ == 0) return;
  model_->Step(heldDelta_);
  repeat_->start(kRepeatMs);
}

void TUpDownWidget::mouseReleaseEvent(QMouseEvent* /*event*/) {
  heldDelta_ = 0;
  repeat_->stop();
  update();
}

void TUpDownWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const int half = height() / 2;
  const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  const QStyle::PrimitiveElement arrows[2] = {QStyle::PE_IndicatorSpinUp, QStyle::PE_IndicatorSpinDown};
  for (int i = 0; i < 2; ++i) {
    QStyleOption option;
    option.initFrom(this);
    option.rect = halves[i];
    const bool down = heldDelta_ == (i == 0 ? 1 : -1);
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    style()->drawPrimitive(arrows[i], &option, &painter, this);
  }
}
