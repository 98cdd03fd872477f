/*
 * Keeps a page model beside a Qt tab bar and ticks, drags and paints the tabs from it. Insertions,
 * removals, moves and current-tab changes in the bar are passed on to the model, while a left
 * click goes to the model first and SyncCurrent then brings the bar into line. Page and tab
 * indices are separate numberings, so calls between the two convert through the model. The bar
 * holds its own copies of the icons, so RefreshImages has to follow changes to checks or images.
 */
#include "app/lib/controls/qt/exttabbar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QToolTip>
#include <algorithm>

#include "app/lib/controls/qt/raisededge.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kDragPictureWidth = 23, kDragPictureHeight = 22;
constexpr int kCaptionDown = 4, kInactiveCaptionRight = 7;

}  // namespace

TExtTabBar::TExtTabBar(QWidget* parent) : QTabBar(parent) {
  connect(this, &QTabBar::currentChanged, this, [this] { SyncActivePage(); });
  // Drop relies on this connection: it moves only the bar's tab, and the page follows from here.
  connect(this, &QTabBar::tabMoved, this,
          [this](int from, int to) { model_.MovePage(model_.TabToPageIndex(from), model_.TabToPageIndex(to)); });
}

int TExtTabBar::AddTab(const QString& caption, int imageIndex) {
  // addTab calls tabInserted before it returns, so the model already has the page when its image
  // is set below.
  const int index = addTab(caption);
  model_.Pages[static_cast<std::size_t>(model_.TabToPageIndex(index))].ImageIndex = imageIndex;
  RefreshImages();
  return index;
}

void TExtTabBar::tabInserted(int index) {
  TExtPage page;
  page.Caption = Cp1252Text(tabText(index));
  model_.InsertPage(model_.TabToPageIndex(index), page);
  // An insertion can shift the current tab's index, so the active page is set again once the model
  // holds the new page.
  SyncActivePage();
  QTabBar::tabInserted(index);
}

void TExtTabBar::tabRemoved(int index) {
  // The page goes first, so that the active page is then set against the shortened list.
  model_.RemovePage(model_.TabToPageIndex(index));
  SyncActivePage();
  QTabBar::tabRemoved(index);
}

void TExtTabBar::SyncActivePage() {
  // An empty bar has current index -1, and the model's active page is then left as it is.
  if (currentIndex() >= 0) model_.SetActivePage(model_.TabToPageIndex(currentIndex()));
}

void TExtTabBar::SetPageEnabled(int pageIndex, bool enabled) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(model_.Pages.size())) return;
  // The flag is kept twice: the model's copy decides the caption colour, and the bar's copy
  // governs Qt's own handling of the tab.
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
    // An image number outside Images sets an empty icon, which removes the one shown before.
    setTabIcon(
        tab, image >= 0 && image < static_cast<int>(Images.size()) ? Images[static_cast<std::size_t>(image)] : QIcon());
  }
}

QRect TExtTabBar::IconArea(int tabIndex) const {
  // The empty rectangle returned here contains no point, so a tab without an icon cannot be hit on
  // it.
  if (tabIndex < 0 || tabIndex >= count() || tabIcon(tabIndex).isNull()) return {};
  QStyleOptionTab option;
  initStyleOption(&option, tabIndex);
  const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
  const QRect tab = tabRect(tabIndex);
  // The area runs over the tab's full height up to the pixel before the text: a tab at 100 with
  // its text at 124 gives 100 to 123.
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
  // This only marks a candidate; dragging_ turns true once the mouse has moved far enough. A press
  // on the check-box icon does not start a drag.
  dragTab_ = !onIcon && model_.CanDragTab(tab) ? tab : -1;
  pressPoint_ = point;
  // The model decides: the icon toggles, a disabled page's tab does nothing.
  if (model_.PressTab(tab, onIcon)) SyncCurrent();
  if (onIcon) RefreshImages();
}

void TExtTabBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (dragTab_ < 0) return;
  if (!dragging_) {
    // Small movements during a click stay below Qt's drag distance, so they do not show the
    // picture.
    if ((point - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
    const QRect rect = tabRect(dragTab_);
    // The grab point is limited to the picture's size: a press 60 right and 10 below the tab's
    // corner gives (23, 10), so the picture stays at the pointer.
    const QPoint hotSpot = rect.isValid() ? QPoint(std::min(pressPoint_.x() - rect.left(), kDragPictureWidth),
                                                   std::min(pressPoint_.y() - rect.top(), kDragPictureHeight))
                                          : QPoint(0, 0);
    ShowDragPicture(dragTab_, hotSpot);
    dragging_ = true;
  }
  FollowDrag(point);
}

// A window of its own rather than a cursor: a desktop may refuse or shrink
// a cursor made from a picture, while a small window shows everywhere. It
// takes no input and is shaped to the picture's opaque pixels.
void TExtTabBar::ShowDragPicture(int tabIndex, const QPoint& hotSpot) {
  // The window is made on the first drag and then reused; as a child of the bar it is deleted with
  // it.
  if (dragWindow_ == nullptr) {
    dragWindow_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    dragWindow_->setObjectName(QStringLiteral("TabDragPicture"));
    dragWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
    dragWindow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const QPixmap picture = DragPicture(tabIndex);
  dragWindow_->setPixmap(picture);
  dragWindow_->setFixedSize(picture.size());
  dragWindow_->setMask(picture.mask());
  hotSpot_ = hotSpot;
}

void TExtTabBar::FollowDrag(const QPoint& point) {
  // The same AcceptsDrop test is used in Drop, so the cursor shows beforehand whether a release
  // here would be taken.
  if (model_.AcceptsDrop(&model_, tabAt(point))) unsetCursor();
  else setCursor(Qt::ForbiddenCursor);
  // Subtracting the hot spot keeps the grabbed point of the picture under the pointer.
  dragWindow_->move(mapToGlobal(point) - hotSpot_);
  dragWindow_->show();
}

void TExtTabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) Drop(event->position().toPoint());
  // Runs on every release, so a press that did not become a drag also gives up its candidate tab.
  EndDrag();
  QTabBar::mouseReleaseEvent(event);
}

void TExtTabBar::EndDrag() {
  if (dragging_) unsetCursor();
  if (dragWindow_ != nullptr) dragWindow_->hide();
  dragTab_ = -1;
  dragging_ = false;
}

// The active page moves to the tab under the point; the model follows the
// bar's move (tabMoved), its checks and images with it.
void TExtTabBar::Drop(const QPoint& point) {
  const int to = tabAt(point);
  const int from = model_.PageToTabIndex(model_.ActivePage());
  // Releasing a tab on itself, or having no tab for the active page, changes nothing.
  if (!model_.AcceptsDrop(&model_, to) || from < 0 || from == to) return;
  moveTab(from, to);
  setCurrentIndex(to);
  RefreshImages();
}

void TExtTabBar::keyPressEvent(QKeyEvent* event) {
  // The key is used up only if the model acts on it; otherwise the base class gets it.
  if (event->key() == Qt::Key_Space && model_.SpaceKey()) {
    RefreshImages();
    return;
  }
  QTabBar::keyPressEvent(event);
}

QPixmap TExtTabBar::DragPicture(int tabIndex) const {
  QPixmap picture(kDragPictureWidth, kDragPictureHeight);
  // A new pixmap has undefined contents. The transparent fill also provides the mask that
  // ShowDragPicture shapes the window with.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  DrawRaisedEdge(painter, QRect(0, 0, kDragPictureWidth, kDragPictureHeight), palette());
  const int page = model_.TabToPageIndex(tabIndex);
  // The page's own image is drawn here, whereas the bar's icons come from TabImage.
  const int image = page >= 0 && page < static_cast<int>(model_.Pages.size())
                        ? model_.Pages[static_cast<std::size_t>(page)].ImageIndex
                        : -1;
  if (image >= 0 && image < static_cast<int>(Images.size())) {
    const QPixmap icon = Images[static_cast<std::size_t>(image)].pixmap(iconSize());
    // Centres the icon: one of 16 by 16 pixels goes to (23 - 16) / 2 = 3 and (22 - 16) / 2 = 3.
    painter.drawPixmap((kDragPictureWidth - icon.width()) / 2, (kDragPictureHeight - icon.height()) / 2, icon);
  }
  return picture;
}

// ---- Caption drawing ----

QRect TExtTabBar::CaptionRect(int tabIndex) const {
  // The current tab's caption moves only 4 down, the others also 7 to the right. tabSizeHint adds
  // the same amounts.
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
    // Without this the style would draw the text as well, under the shifted caption.
    option.text.clear();
    style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    // The event replaces only the caption, as the shape and icon are already painted.
    if (OwnerDrawTab) {
      OwnerDrawTab(painter, tab, tabRect(tab), tab == currentIndex());
      continue;
    }
    painter.setPen(CaptionColor(tab));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(CaptionRect(tab), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextShowMnemonic, tabText(tab));
  }
}

bool TExtTabBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int tab = tabAt(help->pos());
    // The event is taken even off the tabs or with an empty hint, so the base class does not show
    // a tip of its own.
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
  // Qt requires a tab bar to be set before the first page is added, hence the constructor.
  setTabBar(bar_);
}

int TExtPageControl::AddPage(QWidget* page, const QString& caption, int imageIndex) {
  // addTab reaches the bar's tabInserted, which creates the model page that gets its image below.
  const int index = addTab(page, caption);
  TExtTabs& model = bar_->Model();
  model.Pages[static_cast<std::size_t>(model.TabToPageIndex(index))].ImageIndex = imageIndex;
  bar_->RefreshImages();
  return index;
}

bool TExtPageControl::GotoNextPage(bool goForward) {
  // The model picks the page and the widget then follows it; when it finds none, the current page
  // stays.
  if (!bar_->Model().GotoNextPage(goForward)) return false;
  setCurrentIndex(bar_->Model().PageToTabIndex(bar_->Model().ActivePage()));
  return true;
}
