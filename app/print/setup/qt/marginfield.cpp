/*
 * Couples an entry field with an up-down and keeps the last good length in held_. SetValue and a
 * leave with valid text write held_, while Value parses the text as it stands and falls back on
 * held_. A refused text is replaced from held_ too, its message following later from the event
 * loop. An event filter on the entry field turns a press soon after a double-click into a
 * selection of the whole text.
 */
#include "app/print/setup/qt/marginfield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/entry/qt/updownwidget.h"
#include "app/lib/text/qt/screentext.h"
#include "base/measure.h"

namespace {
constexpr int kFieldWidth = 64;
constexpr int kFieldPadding = 8;  // above and below the text

// The length a text gives when it is one in range.
bool MarginOf(const std::string& text, std::int16_t& margin) {
  bool ok = false;
  const std::int32_t value = ParseMeasure(text, ok);
  // Checked before narrowing: 400 cm reads as 40000, which would wrap to a negative int16_t. On
  // failure margin is left untouched, so Validated can pass held_ itself.
  if (!ok || value < 0 || value > kMarginMaximum) return false;
  margin = static_cast<std::int16_t>(value);
  return true;
}
}  // namespace

TMarginField::TMarginField(TKBComponent& form, QWidget* parent)
    : QWidget(parent), edit_(new TEditWidget(form, this)), upDown_(new TUpDownWidget(form, this)) {
  TEditWidgetModel& model = edit_->Model();
  model.SetInputType(itMeasure);
  model.SetMaxLength(kMarginMaxLength);
  model.SetRangeLow(0);
  model.SetRangeHigh(kMarginMaximum);
  model.SetOptions(model.Options() | Opt(eoClickSelectAll));
  model.OnUserValidation = [this](TKBComponent*, std::uint16_t& errorCode) { Validated(errorCode); };
  TKBUpDown& steps = upDown_->Model();
  steps.SetMin(0);
  steps.SetMax(kMarginMaximum);
  steps.SetIncrement(kMarginStep);
  steps.SetWrap(false);
  upDown_->SetEdit(edit_);
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

std::int16_t TMarginField::Value() const {
  std::int16_t margin = held_;
  return MarginOf(edit_->Model().GetRawText(), margin) ? margin : held_;
}

void TMarginField::SetValue(std::int16_t tenthsOfMillimetre) {
  // Clamped so that the fallback is itself in range: 2500 is held as 2000.
  held_ = std::clamp<std::int16_t>(tenthsOfMillimetre, 0, kMarginMaximum);
  edit_->Model().SetMeasure(tenthsOfMillimetre);
}

void TMarginField::Validated(std::uint16_t& errorCode) {
  TEditWidgetModel& model = edit_->Model();
  if (errorCode == 0) {
    MarginOf(model.GetRawText(), held_);
    return;
  }
  const QString message = ScreenText(model.ErrorMessage(errorCode));
  // The code is passed by reference; clearing it, once the message has been made from it, lets the
  // focus move on.
  errorCode = 0;
  model.SetMeasure(held_);
  // With this as context, Qt drops the queued call if the field is destroyed first.
  QTimer::singleShot(0, this, [this, message] {
    if (OnRefused) OnRefused(message);
  });
}

bool TMarginField::IsThirdClick(const QPoint& at) const {
  return sinceDoubleClick_.isValid() && sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
         (at - doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
}

bool TMarginField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      sinceDoubleClick_.start();
      doubleClickAt_ = mouse->position().toPoint();
      break;
    }
    case QEvent::MouseButtonPress: {
      // The press that enters the field selects its value by the field's
      // own option; the third click of a triple-click does so here.
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && IsThirdClick(mouse->position().toPoint())) {
        // Uses up the double-click, so a fourth press is an ordinary one again.
        sinceDoubleClick_.invalidate();
        edit_->Model().SelectAll();
        edit_->update();
        // Keeps the press from the entry field, which would set a caret and lose the selection.
        return true;
      }
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

QSize TMarginField::sizeHint() const {
  return {kFieldWidth + upDown_->width(), fontMetrics().height() + kFieldPadding};
}

// The field takes the width the up-down leaves; the up-down stands beside it.
void TMarginField::resizeEvent(QResizeEvent*) {
  edit_->setGeometry(0, 0, std::max(0, width() - upDown_->width()), height());
  upDown_->Align();
}
