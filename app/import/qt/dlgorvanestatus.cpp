/*
 * Shows a bar that bounces while the window is up. The constructor builds the bar, gives it the
 * bounce's own maximum so that both share one range, and starts a repeating timer. Each timeout
 * calls Step, which advances the bounce and copies its direction and position into the bar.
 */
#include "app/import/qt/dlgorvanestatus.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/lib/progress/qt/progressbar.h"

namespace {
constexpr int kStepMilliseconds = 25;
}  // namespace

TDlgOrvaneStatus::TDlgOrvaneStatus(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgOrvaneStatus"));
  setWindowTitle(QStringLiteral("Status"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Opening"), this));
  bar_ = new TALProgressBar(this);
  bar_->setObjectName(QStringLiteral("ALProgressBar1"));
  bar_->SetBackgroundColor(Qt::white);
  bar_->SetBarColors(Qt::white, Qt::blue, Qt::white);
  bar_->SetMax(bounce_.Max);
  bar_->SetShowPosText(false);
  layout->addWidget(bar_);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
  timer_.start(kStepMilliseconds);
}

void TDlgOrvaneStatus::Step() {
  bounce_.Advance();
  bar_->SetDirection(bounce_.RightToLeft ? TProgressDirection::pdRightToLeft : TProgressDirection::pdLeftToRight);
  bar_->SetPosition(bounce_.Position);
  // repaint() draws at once, without waiting for a later paint event.
  repaint();
}
