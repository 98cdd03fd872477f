#include "app/shell/statusbar/qt/statusmonitors.h"

#include "app/lib/text/qt/screentext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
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

// The width a label's one line of text takes whole, with its margins.
int TextWidth(const QLabel& label) {
  const QMargins margins = label.contentsMargins();
  return label.fontMetrics().size(0, label.text()).width() + margins.left() + margins.right() + 2 * label.margin();
}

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
    // The figure keeps every digit: its label is never narrower than its
    // text, and no wider (a label's hint keeps the least width it was given,
    // so the width is the text's own; set only when it changes, as each
    // setting lays the bar out again).
    const int figureWidth = TextWidth(*widgets.Right);
    if (widgets.Right->minimumWidth() != figureWidth) widgets.Right->setMinimumWidth(figureWidth);
    widgets.Left->setFont(bar_.font());
  }
  Layout();
}

// Each panel takes a fifth of the bar, or what its texts need when that is
// more, so a narrow window still reads "Tax owing (overpaid)" whole. When
// the bar has not the room for all of it, panels whose texts need less than
// a fifth ("Modified") give back the difference first; past that the bar
// shortens the descriptions, down to the panels' least width (their figures
// whole), which it keeps as its own.
void TStatusMonitors::Layout() {
  const int arrow = bar_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int fifth = (bar_.width() - arrow + 8) / 5 + 1;
  const int panels = static_cast<int>(panels_.size());
  // The bar's own layout: its items (the panels, a stretch, the plus button)
  // 6 pixels apart and 2 from its ends, and the size grip at its end.
  constexpr int kItemSpacing = 6, kEndSpacing = 2;
  const QSizeGrip* grip = bar_.findChild<QSizeGrip*>();
  const int gripWidth = grip != nullptr && grip->isVisible() ? grip->width() : 0;
  const int available =
      bar_.width() - plus_->sizeHint().width() - kItemSpacing * (panels + 1) - 2 * kEndSpacing - gripWidth;
  std::vector<int> widths;
  int wanted = 0;
  for (const TPanelWidgets& panel : panels_) {
    widths.push_back(std::max(fifth, static_cast<TPanelBox*>(panel.Box)->TextsWidth()));
    wanted += widths.back();
  }
  int excess = wanted - available;
  for (std::size_t n = 0; n < panels_.size() && excess > 0; ++n) {
    const int slack = widths[n] - static_cast<TPanelBox*>(panels_[n].Box)->TextsWidth();
    const int given = std::clamp(slack, 0, excess);
    widths[n] -= given;
    excess -= given;
  }
  for (std::size_t n = 0; n < panels_.size(); ++n)
    static_cast<TPanelBox*>(panels_[n].Box)->SetPreferredWidth(widths[n]);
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
