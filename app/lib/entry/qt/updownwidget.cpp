/*
 * Turns presses on the widget's two halves, and the bound field's Up and Down keys, into steps of
 * +1 or -1 on the model; the widget keeps no value of its own. A press steps once and starts a
 * timer, whose timeouts go on stepping in the same direction until the release. The held direction
 * also tells painting which half to draw sunken. SetEdit ties widget and model to the same field
 * and makes the widget a sibling of it, which the placing relies on.
 */
#include "app/lib/entry/qt/updownwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "app/lib/entry/qt/editwidget.h"

namespace {

constexpr int kWidth = 16;
// The longer first wait lets a short click step just once. A press held for a second steps at
// about 0, 400, 500 and so on to 1000 ms, eight times in all.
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
  // The model leaves its owner before it is deleted, so the form does not go on listing a freed
  // component.
  if (model_->Owner()) model_->Owner()->RemoveComponent(model_);
  delete model_;
}

// Null once the field has been deleted, because edit_ is a QPointer.
TEditWidget* TUpDownWidget::Edit() const { return edit_; }

void TUpDownWidget::SetEdit(TEditWidget* edit) {
  // Otherwise the former field would go on sending its events through this filter.
  if (edit_) edit_->removeEventFilter(this);
  edit_ = edit;
  model_->SetEdit(edit ? &edit->Model() : nullptr);
  if (!edit) return;
  edit->installEventFilter(this);
  // Align uses the field's coordinates, which hold only under the same parent, so this comes
  // first. QWidget::setParent also hides the widget, hence the show() at the end.
  if (parentWidget() != edit->parentWidget()) setParent(edit->parentWidget());
  Align();
  show();
}

void TUpDownWidget::Align() {
  if (!edit_) return;
  const bool left = model_->AlignButton() == TUpDownAlignButton::udLeft;
  // For a field at x 40, 100 wide, and an up-down 16 wide, x is 24 on the left and 140 on the
  // right.
  setGeometry(left ? edit_->x() - width() : edit_->x() + edit_->width(), edit_->y(), width(), edit_->height());
}

// The field's Up and Down keys step as the arrows do, unless its list is open.
bool TUpDownWidget::eventFilter(QObject* watched, QEvent* event) {
  // The type first: a field being destroyed still sends events, and is no
  // longer a field to compare.
  if (event->type() != QEvent::KeyPress || watched != edit_ || !model_->ArrowKeys() || !isEnabled())
    return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The keypad modifier is left out of the mask, so arrow keys that carry it still count as plain.
  const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0;
  if (!plain || edit_->Model().DroppedDown() || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
    return QWidget::eventFilter(watched, event);
  model_->Step(key->key() == Qt::Key_Up ? 1 : -1);
  // Returning true ends the event here; the field would otherwise handle the same key as well.
  return true;
}

int TUpDownWidget::DeltaAt(QPointF point) const {
  if (model_->Orientation() == TUpDownOrientation::udHorizontal) return point.x() < width() / 2.0 ? -1 : 1;
  // y grows downwards, so the smaller values are the increasing half, the reverse of the
  // horizontal case.
  return point.y() < height() / 2.0 ? 1 : -1;
}

void TUpDownWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  // Fixed for the whole press: moving the pointer to the other half does not turn the direction.
  heldDelta_ = DeltaAt(event->position());
  model_->Step(heldDelta_);
  repeat_->start(kFirstRepeatMs);
  update();
}

void TUpDownWidget::StepHeld() {
  if (heldDelta_ == 0) return;
  model_->Step(heldDelta_);
  // Starting a running timer again replaces its interval, which ends the longer first wait.
  repeat_->start(kRepeatMs);
}

void TUpDownWidget::mouseReleaseEvent(QMouseEvent* /*event*/) {
  heldDelta_ = 0;
  repeat_->stop();
  update();
}

void TUpDownWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const bool horizontal = model_->Orientation() == TUpDownOrientation::udHorizontal;
  // The first half (top or left) and the second, with their arrows and steps.
  QRect halves[2];
  QStyle::PrimitiveElement arrows[2];
  // These must agree with DeltaAt, or the wrong half would be drawn sunken.
  int deltas[2];
  if (horizontal) {
    const int half = width() / 2;
    halves[0] = QRect(0, 0, half, height());
    halves[1] = QRect(half, 0, width() - half, height());
    arrows[0] = QStyle::PE_IndicatorArrowLeft;
    arrows[1] = QStyle::PE_IndicatorArrowRight;
    deltas[0] = -1, deltas[1] = 1;
  } else {
    const int half = height() / 2;
    halves[0] = QRect(0, 0, width(), half);
    // The second half takes the odd pixel: a height of 25 splits into 12 and 13.
    halves[1] = QRect(0, half, width(), height() - half);
    arrows[0] = QStyle::PE_IndicatorSpinUp;
    arrows[1] = QStyle::PE_IndicatorSpinDown;
    deltas[0] = 1, deltas[1] = -1;
  }
  for (int i = 0; i < 2; ++i) {
    QStyleOption option;
    option.initFrom(this);
    // Set after initFrom, which fills in the whole widget's rectangle.
    option.rect = halves[i];
    const bool down = heldDelta_ == deltas[i];
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    style()->drawPrimitive(arrows[i], &option, &painter, this);
  }
}
