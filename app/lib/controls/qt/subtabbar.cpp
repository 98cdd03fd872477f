/*
 * Paints a tab bar and turns mouse and key input into calls on a model that holds the tabs and the
 * selection. The model reports back through OnChange, whose handler copies tab count, captions and
 * current index into QTabBar, so the bar's own tabs are a mirror used for layout and hit testing.
 * Painting takes captions, images and arrows from the model and rectangles from QTabBar. The
 * sub-tab records must be in the model before RebuildTabs, which measures them for the one shared
 * tab width. Once shown, the control also filters the application's key events and acts on those
 * of its own window.
 */
#include "app/lib/controls/qt/subtabbar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/lib/controls/qt/raisededge.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kArrowBox = 16;
constexpr int kTabPadding = 38;

// The caption Qt shows: no "&", so the bar grabs no mnemonic of its own.
QString PlainCaption(const std::string& caption) {
  QString text = ScreenText(caption);
  return text.remove(QLatin1Char('&'));
}

char KeyChar(const QKeyEvent* key) {
  const QString text = key->text();
  if (text.size() == 1 && text.at(0).unicode() < 0x80 && text.at(0).unicode() >= 0x20) {
    return static_cast<char>(text.at(0).unicode());
  }
  // With Alt some platforms give no text: the key code of a letter or digit.
  const int code = key->key();
  // Qt's codes for these keys equal their ASCII values, letters in upper case, so Alt+f without
  // text gives 'F'.
  if ((code >= Qt::Key_0 && code <= Qt::Key_9) || (code >= Qt::Key_A && code <= Qt::Key_Z))
    return static_cast<char>(code);
  return '\0';
}

}  // namespace

TKBTabControl::TKBTabControl(QWidget* parent) : QTabBar(parent) {
  setMouseTracking(true);
  // Expanding tabs would be stretched to fill the bar, overriding the width from tabSizeHint.
  setExpanding(false);
  model_.OnChange = [this] { SyncTabs(); };
}

void TKBTabControl::RebuildTabs(const QString& selectName) {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (std::int32_t i = 0; i < model_.SubTabs.Count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance("00." + ScreenText(model_.SubTabs.Items(i)->Caption)));
  }
  const int imageWidth = Images.empty() ? 0 : iconSize().width();
  // Set before the model rebuilds, since tabs added by SyncTabs are sized from it. A widest text
  // of 80 with 16-pixel icons gives 80 + 16 + 38 = 134.
  tabWidth_ = widest + imageWidth + kTabPadding;
  model_.RebuildTabs(Cp1252Text(selectName));
}

void TKBTabControl::SyncTabs() {
  syncing_ = true;
  const auto& tabs = model_.Tabs();
  while (count() > static_cast<int>(tabs.size())) removeTab(count() - 1);
  // Surplus tabs are already gone, so this renames those that remain and appends the shortfall.
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    if (i >= count()) addTab(QString());
    setTabText(i, PlainCaption(tabs[static_cast<std::size_t>(i)].Caption));
  }
  // Compared only now because adding or removing tabs can move QTabBar's own current index.
  if (model_.TabIndex() != currentIndex()) setCurrentIndex(model_.TabIndex());
  syncing_ = false;
  update();
}

QSize TKBTabControl::tabSizeHint(int index) const {
  const QSize natural = QTabBar::tabSizeHint(index);
  return tabWidth_ > 0 ? QSize(tabWidth_, natural.height()) : natural;
}

QRect TKBTabControl::ArrowBox(int tabIndex) const {
  const QRect tab = tabRect(tabIndex);
  // QRect::right() is the last pixel inside, hence the + 1. A tab at 0 with width 100 gets a box
  // over pixels 81 to 96, leaving 3 free.
  return QRect(tab.right() + 1 - 19, tab.top() + 4, kArrowBox, kArrowBox);
}

// ---- Painting ----

void TKBTabControl::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const auto& tabs = model_.Tabs();
  for (int i = 0; i < count() && i < static_cast<int>(tabs.size()); ++i) {
    const auto& tab = tabs[static_cast<std::size_t>(i)];
    QRect rect = tabRect(i).adjusted(0, 0, 0, 1);
    painter.fillRect(rect, palette().color(i == currentIndex() ? QPalette::Base : QPalette::Button));
    rect.setTop(rect.top() + 3);
    const int image = tab.ImageIndex;
    if (!Images.empty()) {
      if (image >= 0 && image < static_cast<int>(Images.size())) {
        Images[static_cast<std::size_t>(image)].paint(&painter, QRect(rect.topLeft() + QPoint(5, 0), iconSize()));
      }
      // The text moves over even when this tab has no valid image, so captions stay aligned.
      rect.setLeft(rect.left() + iconSize().width() + 10);
    } else {
      rect.setLeft(rect.left() + 10);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect, Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop,
                     ScreenText(tab.Caption));
    if (!model_.HasArrow(i)) continue;
    const QRect box = ArrowBox(i);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    const QPoint points[] = {box.topLeft() + QPoint(4, 4), QPoint(box.right() + 1 - 4, box.top() + 4),
                             QPoint(box.center().x(), box.bottom() + 1 - 4)};
    painter.drawPolygon(points, 3);
    if (i == hotArrowTab_) {
      painter.setBrush(Qt::NoBrush);
      DrawRaisedEdge(painter, box, palette());
    }
  }
}

// ---- Mouse and keys ----

void TKBTabControl::SetHot(int tab) {
  if (tab == hotArrowTab_) return;
  hotArrowTab_ = tab;
  update();
}

void TKBTabControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const int tab = tabAt(point);
  SetHot(tab >= 0 && model_.HasArrow(tab) && ArrowBox(tab).contains(point) ? tab : -1);
}

void TKBTabControl::leaveEvent(QEvent* /*event*/) { SetHot(-1); }

void TKBTabControl::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const int tab = tabAt(point);
  if (event->button() != Qt::LeftButton || tab < 0) return;
  model_.PressTab(tab);
  SetHot(-1);
  if (model_.HasArrow(tab) && ArrowBox(tab).contains(point)) {
    SetHot(tab);
    ShowSubTabMenu(tab);
  }
}

void TKBTabControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down) {
    ShowSubTabMenu(currentIndex());
    return;
  }
  // QTabBar's own handling would move only its index and leave the model behind.
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    model_.SelectNextTab(event->key() == Qt::Key_Right);
    return;
  }
  QTabBar::keyPressEvent(event);
}

void TKBTabControl::ShowSubTabMenu(int tabIndex) {
  const std::vector<std::int32_t> records = model_.SubTabMenu(tabIndex);
  if (records.empty()) return;
  // popup() returns at once, so the menu must outlive this call; it is kept until the next one
  // replaces it, which invalidates pointers from Menu().
  delete menu_;
  menu_ = new QMenu(this);
  for (const std::int32_t index : records) {
    const TSubTabRecord& record = *model_.SubTabs.Items(index);
    QAction* action = menu_->addAction(ScreenText(SubTabCaption(index, record.Caption)));
    if (record.ImageIndex >= 0 && record.ImageIndex < static_cast<int>(Images.size())) {
      action->setIcon(Images[static_cast<std::size_t>(record.ImageIndex)]);
    }
    connect(action, &QAction::triggered, this, [this, index] { model_.SubTabMenuClick(index); });
  }
  menu_->popup(mapToGlobal(tabRect(tabIndex).bottomLeft()));
}

// ---- Alt+character for the whole window ----

void TKBTabControl::showEvent(QShowEvent* event) {
  QTabBar::showEvent(event);
  // Qt runs the last installed filter first, so each showing puts this one ahead of earlier ones.
  qApp->removeEventFilter(this);
  qApp->installEventFilter(this);
}

bool TKBTabControl::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window() || !isVisible() || !isEnabled()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Ctrl+Alt does not count as Alt, because Windows reports AltGr that way while characters are
  // typed.
  const bool alt = (key->modifiers() & Qt::AltModifier) != 0 && (key->modifiers() & Qt::ControlModifier) == 0;
  const char ch = KeyChar(key);
  if (ch == '\0' || !model_.TakesDialogChar(ch, alt)) return false;
  event->accept();
  // The override keeps the window's own shortcuts from acting; the key press itself selects.
  if (type == QEvent::KeyPress) model_.DialogChar(ch, alt);
  return true;
}
