#include "app/print/setup/qt/marginfield.h"

#include <algorithm>

#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/entry/qt/updownwidget.h"
#include "base/measure.h"

namespace {
constexpr int kFieldWidth = 64;
constexpr int kFieldPadding = 8;  // above and below the text
}  // namespace

TMarginField::TMarginField(TKBComponent& form, QWidget* parent)
    : QWidget(parent), edit_(new TEditWidget(form, this)), upDown_(new TUpDownWidget(form, this)) {
  TEditWidgetModel& model = edit_->Model();
  model.SetInputType(itMeasure);
  model.SetMaxLength(kMarginMaxLength);
  model.SetRangeLow(0);
  model.SetRangeHigh(kMarginMaximum);
  TKBUpDown& steps = upDown_->Model();
  steps.SetMin(0);
  steps.SetMax(kMarginMaximum);
  steps.SetIncrement(kMarginStep);
  steps.SetWrap(false);
  upDown_->SetEdit(edit_);
  setFocusProxy(edit_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

std::int16_t TMarginField::Value() const {
  bool ok = false;
  const std::int32_t value = ParseMeasure(edit_->Model().GetRawText(), ok);
  if (!ok) return set_;
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, kMarginMaximum));
}

void TMarginField::SetValue(std::int16_t tenthsOfMillimetre) {
  set_ = tenthsOfMillimetre;
  edit_->Model().SetMeasure(tenthsOfMillimetre);
}

QSize TMarginField::sizeHint() const {
  return {kFieldWidth + upDown_->width(), fontMetrics().height() + kFieldPadding};
}

// The field takes the width the up-down leaves; the up-down stands beside it.
void TMarginField::resizeEvent(QResizeEvent*) {
  edit_->setGeometry(0, 0, std::max(0, width() - upDown_->width()), height());
  upDown_->Align();
}
