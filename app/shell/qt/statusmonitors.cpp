#include "app/shell/qt/statusmonitors.h"

#include "app/lib/text/qt/screentext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace {

const QColor kNegativeColour(255, 0, 0);

// Reports a double click on the bar (a panel's labels leave theirs to the
// bar), with the point in the bar's coordinates.
class TDoubleClickFilter : public QObject {
 public:
  TDoubleClickFilter(QStatusBar& bar, std::function<void(const QPoint&)> clicked)
      : bar_(bar), clicked_(std::move(clicked)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    if (watched != &bar_) return false;
    clicked_(static_cast<QMouseEvent*>(event)->position().toPoint());
    return true;
  }

 private:
  QStatusBar& bar_;
  std::function<void(const QPoint&)> clicked_;
};

// A monitor's description, shortened with "..." where its panel is too
// narrow for it: the figure beside it is never the one cut.
class TShortenedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  QSize minimumSizeHint() const override {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), QLabel::minimumSizeHint().height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(room, static_cast<int>(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
  }
};

// A panel: as wide as the bar's layout of its panels asks while the bar
// has the room, narrower down to its least (the figure whole) when not.
class TPanelBox : public QWidget {
 public:
  using QWidget::QWidget;

  void SetPreferredWidth(int width) {
    if (width == preferred_) return;
    preferred_ = width;
    updateGeometry();
  }
  // What the panel's texts take whole.
  int TextsWidth() const { return layout()->sizeHint().width(); }
  QSize sizeHint() const override { return {preferred_, QWidget::sizeHint().height()}; }

 private:
  int preferred_ = 0;
};

}  // namespace

TStatusMonitors::TStatusMonitors(QStatusBar& bar, std::function<void()> plusClicked,
                                 std::function<void(std::int32_t panel)> doubleClicked)
    : bar_(bar) {
  bar_.setObjectName(QStringLiteral("stbStatusBar"));
  panels_.push_back(AddPanel());
  plus_ = new QToolButton(&bar_);
  plus_->setObjectName(QStringLiteral("stbPlusButton"));
  plus_->setText(QStringLiteral("+"));
  plus_->setAutoRaise(true);
  plus_->setToolTip(QStringLiteral("Monitor the focused field"));
  QObject::connect(plus_, &QToolButton::clicked, plus_, [plusClicked] { plusClicked(); });
  bar_.addPermanentWidget(plus_);
  doubleClicks_ = std::make_unique<TDoubleClickFilter>(
      bar_, [this, doubleClicked](const QPoint& at) { doubleClicked(PanelAt(at)); });
  bar_.installEventFilter(doubleClicks_.get());
}

TStatusMonitors::~TStatusMonitors() = default;

TStatusMonitors::TPanelWidgets TStatusMonitors::AddPanel() {
  TPanelWidgets panel;
  panel.Box = new TPanelBox(&bar_);
  panel.Left = new TShortenedLabel(panel.Box);
  panel.Right = new QLabel(panel.Box);
  panel.Right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* layout = new QHBoxLayout(panel.Box);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(panel.Left);
  layout->addStretch();
  layout->addWidget(panel.Right);
  bar_.addWidget(panel.Box);
  panel.Box->show();
  return panel;
}

void TStatusMonitors::Show(const TStatusPanels& model) {
  const std::vector<TStatusPanel>& panels = model.Panels();
  while (panels_.size() > panels.size()) {
    bar_.removeWidget(panels_.back().Box);
    delete panels_.back().Box;
    panels_.pop_back();
  }
  while (panels_.size() < panels.size()) panels_.push_back(AddPanel());
  for (std::size_t n = 0; n < panels.size(); ++n) {
    const TStatusPanel& panel = panels[n];
    TPanelWidgets& widgets = panels_[n];
    widgets.Left->setText(ScreenText(panel.Text));
    widgets.Right->setText(ScreenText(panel.RightText));
    QPalette palette = widgets.Right->palette();
    palette.setColor(QPalette::WindowText, panel.Red ? kNegativeColour : QColor(Qt::black));
    widgets.Right->setPalette(palette);
    QFont font = bar_.font();
    font.setBold(panel.Bold);
    widgets.Right->setFont(font);
    // The figure keeps every digit: its label is never narrower than its text.
    widgets.Right->setMinimumWidth(widgets.Right->sizeHint().width());
    widgets.Left->setFont(bar_.font());
  }
  Layout();
}

// A panel whose texts need more than a fifth takes what they need from the
// room after the panels, as far as that room goes, so a narrow window
// still reads "Tax owing (overpaid)" whole. In a window too narrow for
// those widths the bar shortens the descriptions, down to the panels'
// least width (their figures whole), which the bar keeps as its own.
void TStatusMonitors::Layout() {
  const int arrow = bar_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int width = (bar_.width() - arrow + 8) / 5 + 1;
  int room = bar_.width() - arrow - plus_->sizeHint().width() - static_cast<int>(panels_.size()) * width;
  for (const TPanelWidgets& panel : panels_) {
    auto* box = static_cast<TPanelBox*>(panel.Box);
    const int more = std::clamp(box->TextsWidth() - width, 0, std::max(room, 0));
    room -= more;
    box->SetPreferredWidth(width + more);
  }
}

int TStatusMonitors::PanelsRight() const { return panels_.back().Box->geometry().right(); }

std::int32_t TStatusMonitors::PanelAt(const QPoint& point) const {
  for (std::size_t n = 0; n < panels_.size(); ++n)
    if (panels_[n].Box->geometry().contains(point)) return static_cast<std::int32_t>(n);
  return -1;
}

QString TStatusMonitors::PanelText(std::size_t panel) const { return panels_.at(panel).Left->text(); }
QString TStatusMonitors::PanelValue(std::size_t panel) const { return panels_.at(panel).Right->text(); }
bool TStatusMonitors::PanelBold(std::size_t panel) const { return panels_.at(panel).Right->font().bold(); }
bool TStatusMonitors::PanelRed(std::size_t panel) const {
  return panels_.at(panel).Right->palette().color(QPalette::WindowText) == kNegativeColour;
}
