#include "app/lib/controls/qt/exttabbar.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QToolTip>
#include <algorithm>

#include "app/lib/controls/qt/raisededge.h"
#include "app/lib/qt/screentext.h"

namespace {

constexpr const char* kTabMime = "application/x-fiscora-tab";
constexpr int kDragPictureWidth = 23, kDragPictureHeight = 22;
constexpr int kCaptionDown = 4, kInactiveCaptionRight = 7;

}  // namespace

TExtTabBar::TExtTabBar(QWidget* parent) : QTabBar(parent) { setAcceptDrops(true); }

int TExtTabBar::AddTab(const QString& caption, int imageIndex) {
  TExtPage page;
  page.Caption = Cp1252Text(caption);
  page.ImageIndex = imageIndex;
  model_.Pages.push_back(page);
  const int index = addTab(caption);
  if (model_.ActivePage() < 0) model_.SetActivePage(0);
  RefreshImages();
  return index;
}

void TExtTabBar::SetPageEnabled(int pageIndex, bool enabled) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(model_.Pages.size())) return;
  model_.Pages[static_cast<std::size_t>(pageIndex)].Enabled = enabled;
  setTabEnabled(model_.PageToTabIndex(pageIndex), enabled);
}

void TExtTabBar::SetCheckBoxes(bool on) {
  model_.CheckBoxes = on;
  RefreshImages();
}

void TExtTabBar::SetChecked(int pageIndex, bool value) {
  model_.SetChecked(pageIndex, value);
  RefreshImages();
}

void TExtTabBar::RefreshImages() {
  for (int tab = 0; tab < count(); ++tab) {
    const int image = model_.TabImage(model_.TabToPageIndex(tab));
    setTabIcon(
        tab, image >= 0 && image < static_cast<int>(Images.size()) ? Images[static_cast<std::size_t>(image)] : QIcon());
  }
}

QRect TExtTabBar::IconArea(int tabIndex) const {
  if (tabIndex < 0 || tabIndex >= count() || tabIcon(tabIndex).isNull()) return {};
  QStyleOptionTab option;
  initStyleOption(&option, tabIndex);
  const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
  const QRect tab = tabRect(tabIndex);
  return QRect(QPoint(tab.left(), tab.top()), QPoint(text.left() - 1, tab.bottom()));
}

void TExtTabBar::SyncCurrent() {
  const int tab = model_.PageToTabIndex(model_.ActivePage());
  if (tab != currentIndex()) setCurrentIndex(tab);
}

// ---- Mouse and keys ----

void TExtTabBar::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const int tab = tabAt(point);
  if (event->button() != Qt::LeftButton || tab < 0) {
    QTabBar::mousePressEvent(event);
    return;
  }
  const bool onIcon = model_.CheckBoxes && IconArea(tab).contains(point);
  dragTab_ = !onIcon && model_.CanDragTab(tab) ? tab : -1;
  pressPoint_ = point;
  // The model decides: the icon toggles, a disabled page's tab does nothing.
  if (model_.PressTab(tab, onIcon)) SyncCurrent();
  if (onIcon) RefreshImages();
}

void TExtTabBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (dragTab_ < 0 || (point - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
  const int tab = dragTab_;
  dragTab_ = -1;
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  data->setData(kTabMime, QByteArray::number(reinterpret_cast<quintptr>(this)));
  drag->setMimeData(data);
  const QRect rect = tabRect(tab);
  drag->setPixmap(DragPicture(tab));
  drag->setHotSpot(rect.isValid() ? QPoint(std::min(point.x() - rect.left(), kDragPictureWidth),
                                           std::min(point.y() - rect.top(), kDragPictureHeight))
                                  : QPoint(0, 0));
  drag->exec(Qt::MoveAction);
}

void TExtTabBar::mouseReleaseEvent(QMouseEvent* event) {
  dragTab_ = -1;
  QTabBar::mouseReleaseEvent(event);
}

void TExtTabBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && model_.SpaceKey()) {
    RefreshImages();
    return;
  }
  QTabBar::keyPressEvent(event);
}

QPixmap TExtTabBar::DragPicture(int tabIndex) const {
  QPixmap picture(kDragPictureWidth, kDragPictureHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  DrawRaisedEdge(painter, QRect(0, 0, kDragPictureWidth, kDragPictureHeight), palette());
  const int page = model_.TabToPageIndex(tabIndex);
  const int image = page >= 0 && page < static_cast<int>(model_.Pages.size())
                        ? model_.Pages[static_cast<std::size_t>(page)].ImageIndex
                        : -1;
  if (image >= 0 && image < static_cast<int>(Images.size())) {
    const QPixmap icon = Images[static_cast<std::size_t>(image)].pixmap(iconSize());
    painter.drawPixmap((kDragPictureWidth - icon.width()) / 2, (kDragPictureHeight - icon.height()) / 2, icon);
  }
  return picture;
}

// ---- Caption drawing ----

QRect TExtTabBar::CaptionRect(int tabIndex) const {
  return tabRect(tabIndex).translated(tabIndex == currentIndex() ? 0 : kInactiveCaptionRight, kCaptionDown);
}

QColor TExtTabBar::CaptionColor(int tabIndex) const {
  const int page = model_.TabToPageIndex(tabIndex);
  const bool enabled =
      page < 0 || page >= static_cast<int>(model_.Pages.size()) || model_.Pages[static_cast<std::size_t>(page)].Enabled;
  return palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
}

// Room for the shifted captions, so that none is cut at the tab's edge.
QSize TExtTabBar::tabSizeHint(int index) const {
  const QSize size = QTabBar::tabSizeHint(index);
  return DrawCaptions ? size + QSize(kInactiveCaptionRight, kCaptionDown) : size;
}

void TExtTabBar::paintEvent(QPaintEvent* event) {
  if (!DrawCaptions) {
    QTabBar::paintEvent(event);
    return;
  }
  // The style draws the tab shapes and icons; the captions come after.
  QPainter painter(this);
  for (int tab = 0; tab < count(); ++tab) {
    QStyleOptionTab option;
    initStyleOption(&option, tab);
    option.text.clear();
    style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    if (OwnerDrawTab) {
      OwnerDrawTab(painter, tab, tabRect(tab), tab == currentIndex());
      continue;
    }
    painter.setPen(CaptionColor(tab));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(CaptionRect(tab), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextShowMnemonic, tabText(tab));
  }
}

// ---- Dropping ----

bool TExtTabBar::AcceptsDrag(const QDropEvent* event) const {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasFormat(kTabMime)) return false;
  const bool fromHere = data->data(kTabMime).toULongLong() == reinterpret_cast<quintptr>(this);
  return model_.AcceptsDrop(fromHere ? &model_ : nullptr, tabAt(event->position().toPoint()));
}

void TExtTabBar::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && event->mimeData()->hasFormat(kTabMime)) event->acceptProposedAction();
  else event->ignore();
}

void TExtTabBar::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrag(event)) event->acceptProposedAction();
  else event->ignore();
}

void TExtTabBar::dropEvent(QDropEvent* event) {
  if (!AcceptsDrag(event)) {
    event->ignore();
    return;
  }
  const int from = model_.PageToTabIndex(model_.ActivePage());
  const int to = tabAt(event->position().toPoint());
  if (model_.DropOnTab(to)) {
    moveTab(from, to);
    setCurrentIndex(to);
    RefreshImages();
  }
  event->acceptProposedAction();
}

bool TExtTabBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int tab = tabAt(help->pos());
    if (tab < 0) return true;
    const QRect rect = tabRect(tab);
    const QString hint = ScreenText(model_.TabHint(tab));
    if (!hint.isEmpty()) QToolTip::showText(mapToGlobal(QPoint(rect.left() + 3, rect.bottom() + 1)), hint, this, rect);
    return true;
  }
  return QTabBar::event(event);
}

// ---- TExtPageControl ----

TExtPageControl::TExtPageControl(QWidget* parent) : QTabWidget(parent) {
  bar_ = new TExtTabBar(this);
  bar_->DrawCaptions = true;
  setTabBar(bar_);
}

int TExtPageControl::AddPage(QWidget* page, const QString& caption, int imageIndex) {
  TExtPage info;
  info.Caption = Cp1252Text(caption);
  info.ImageIndex = imageIndex;
  bar_->Model().Pages.push_back(info);
  const int index = addTab(page, caption);
  if (bar_->Model().ActivePage() < 0) bar_->Model().SetActivePage(0);
  bar_->RefreshImages();
  return index;
}

bool TExtPageControl::GotoNextPage(bool goForward) {
  if (!bar_->Model().GotoNextPage(goForward)) return false;
  setCurrentIndex(bar_->Model().PageToTabIndex(bar_->Model().ActivePage()));
  return true;
}
