#include "app/lib/controls/qt/tasklistwidget.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/text/qt/screentext.h"

TTaskListWidget::TTaskListWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Reached by Tab, never taken by a click: a click on a task leaves the
  // keyboard in the box it was in, so the tasks that follow that box stay
  // under the pointer and the task runs on it.
  setFocusPolicy(Qt::TabFocus);
  resize(65, 65);
  model_.SetFont(TaskFont(font()));
  model_.Measure = [this](const std::string& caption, const TTaskFont& itemFont, std::int32_t maxWidth) {
    const QFontMetrics metrics(ToQFont(itemFont));
    const QRect room(0, 0, maxWidth > 0 ? maxWidth : 100000, 100000);
    const QRect used = metrics.boundingRect(room, TextFlags(), ScreenText(caption));
    return TTaskTextSize{used.width(), used.height()};
  };
}

TTaskFont TTaskListWidget::TaskFont(const QFont& font) {
  std::uint8_t styles = 0;
  if (font.bold()) styles |= kTaskFontBold;
  if (font.italic()) styles |= kTaskFontItalic;
  if (font.underline()) styles |= kTaskFontUnderline;
  if (font.strikeOut()) styles |= kTaskFontStrikeOut;
  return {Cp1252Text(font.family()), font.pointSize(), styles};
}

QFont TTaskListWidget::ToQFont(const TTaskFont& font) {
  QFont made(ScreenText(font.Family));
  if (font.PointSize > 0) made.setPointSize(font.PointSize);
  made.setBold((font.Styles & kTaskFontBold) != 0);
  made.setItalic((font.Styles & kTaskFontItalic) != 0);
  made.setUnderline((font.Styles & kTaskFontUnderline) != 0);
  made.setStrikeOut((font.Styles & kTaskFontStrikeOut) != 0);
  return made;
}

void TTaskListWidget::SetItemFont(int index, const QFont& font) {
  model_.SetItemFont(index, TaskFont(font));
  Relayout();
}

void TTaskListWidget::SetUseParentFont(int index, bool use) {
  model_.SetUseParentFont(index, use);
  Relayout();
}

// The list's font changed: the items that use it take it, each measured
// anew (the same family and size may now be another face).
void TTaskListWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    model_.ForgetMeasures();
    model_.SetFont(TaskFont(font()));
    Relayout();
  }
  QWidget::changeEvent(event);
}

int TTaskListWidget::TextFlags() const {
  int flags = Qt::TextExpandTabs;
  flags |= model_.ShowAccelChar ? Qt::TextShowMnemonic : 0;
  if (model_.WordWrap) flags |= Qt::TextWordWrap;
  switch (model_.Alignment) {
    case TTaskAlignment::Right: flags |= Qt::AlignRight; break;
    case TTaskAlignment::Centre: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
  }
  return flags;
}

void TTaskListWidget::Relayout() {
  if (relayingOut_) return;
  relayingOut_ = true;
  const bool images = !Images.empty() || !HotImages.empty() || !DisabledImages.empty();
  model_.ImageWidth = images ? ImageSize.width() : 0;
  model_.ImageHeight = images ? ImageSize.height() : 0;
  model_.Bounds = {x(), y(), x() + width(), y() + height()};
  model_.AdjustBounds(true);
  const TPixelRect& b = model_.Bounds;
  setGeometry(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
  // The items' places are kept in client coordinates from here.
  model_.Bounds = {0, 0, b.Right - b.Left, b.Bottom - b.Top};
  model_.GetContentSize();
  relayingOut_ = false;
  update();
}

void TTaskListWidget::resizeEvent(QResizeEvent* /*event*/) {
  if (!relayingOut_) Relayout();
}

// A disabled item's image from DisabledImages and a hot item's from
// HotImages when they hold any; else from Images.
const QIcon* TTaskListWidget::ImageOf(int index) const {
  const TTaskItem& item = model_.Tasks[static_cast<std::size_t>(index)];
  const std::vector<QIcon>& images = !item.Enabled && !DisabledImages.empty()          ? DisabledImages
                                     : index == model_.HotItem() && !HotImages.empty() ? HotImages
                                                                                       : Images;
  if (item.ImageIndex < 0 || item.ImageIndex >= static_cast<int>(images.size())) return nullptr;
  return &images[static_cast<std::size_t>(item.ImageIndex)];
}

QString TTaskListWidget::ShownCaption(int index) const {
  const TTaskItem& item = model_.Tasks[static_cast<std::size_t>(index)];
  const QString caption = ScreenText(item.Caption);
  if (Ellipsis == Qt::ElideNone || model_.WordWrap) return caption;
  const int textLeft =
      item.Bounds.Left + model_.Margin + (model_.ImageWidth > 0 ? model_.ImageWidth + model_.IconSpacing : 0);
  const int room = width() - model_.Border - model_.Margin - textLeft;
  const QFontMetrics metrics(ToQFont(model_.DrawnFont(index)));
  return metrics.elidedText(caption, Ellipsis, room, TextFlags() & Qt::TextShowMnemonic);
}

void TTaskListWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!model_.Transparent) painter.fillRect(rect(), palette().color(QPalette::Window));
  const int flags = TextFlags();
  for (int i = 0; i < static_cast<int>(model_.Tasks.size()); ++i) {
    const TTaskItem& item = model_.Tasks[static_cast<std::size_t>(i)];
    if (!item.Visible) continue;
    QRect inner = ToQRect(item.Bounds).adjusted(model_.Margin, model_.Margin, -model_.Margin, -model_.Margin);
    const TTaskList::TItemOffsets offsets = model_.VerticalOffsets(item);
    if (model_.ImageWidth > 0) {
      if (const QIcon* image = ImageOf(i)) {
        // Without its own disabled images a disabled item shows its image greyed.
        const QIcon::Mode mode = !item.Enabled && DisabledImages.empty() ? QIcon::Disabled : QIcon::Normal;
        const QRect place(inner.left(), inner.top() + offsets.Image, model_.ImageWidth, model_.ImageHeight);
        image->paint(&painter, place, Qt::AlignCenter, mode);
      }
      inner.setLeft(inner.left() + model_.ImageWidth + model_.IconSpacing);
    }
    inner.setTop(inner.top() + offsets.Text);
    painter.setFont(ToQFont(model_.DrawnFont(i)));
    const QString caption = ShownCaption(i);
    if (!item.Enabled) {
      // Engraved: a light copy one pixel down and right, the dark text over it.
      painter.setPen(palette().color(QPalette::Light));
      painter.drawText(inner.translated(1, 1), flags, caption);
      painter.setPen(palette().color(QPalette::Dark));
    } else {
      const bool hot = i == model_.HotItem();
      painter.setPen(hot && HotColor.isValid() ? HotColor : palette().color(QPalette::WindowText));
    }
    painter.drawText(inner, flags, caption);
    if (hasFocus() && i == model_.FocusedItem()) {
      painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
      painter.drawRect(ToQRect(item.Bounds).adjusted(0, 0, -1, -1));
    }
  }
}

void TTaskListWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  model_.MouseMove(p.x(), p.y());
  setCursor(model_.ItemAt(p.x(), p.y()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void TTaskListWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  model_.MouseDown(p.x(), p.y());
}

void TTaskListWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  model_.MouseUp(p.x(), p.y());
  update();
}

void TTaskListWidget::leaveEvent(QEvent* /*event*/) {
  model_.MouseLeave();
  update();
}

void TTaskListWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: model_.KeyUp(); break;
    case Qt::Key_Down: model_.KeyDown(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: model_.KeyEnter(); break;
    default: QWidget::keyPressEvent(event); return;
  }
  update();
}

void TTaskListWidget::focusInEvent(QFocusEvent* /*event*/) {
  model_.Enter();
  update();
}

void TTaskListWidget::focusOutEvent(QFocusEvent* /*event*/) {
  model_.Exit();
  update();
}

// Alt+character typed anywhere in the list's window, and not taken by a
// shortcut first, clicks the item whose caption has that accelerator.
bool TTaskListWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  if (target->window() != window() || !isVisible()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & Qt::AltModifier) == 0 || key->text().size() != 1) return false;
  const char ch = Cp1252Text(key->text()).front();
  if (!model_.DialogChar(ch, isEnabled())) return false;
  update();
  return true;
}

// The tool tip over an item is its hint; elsewhere none shows.
void TTaskListWidget::ShowHint(const QHelpEvent& help) {
  const int index = model_.ItemAt(help.pos().x(), help.pos().y());
  const QString hint = index >= 0 ? ScreenText(model_.Tasks[static_cast<std::size_t>(index)].Hint) : QString();
  if (hint.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(help.globalPos(), hint, this, ToQRect(model_.Tasks[static_cast<std::size_t>(index)].Bounds));
}

bool TTaskListWidget::event(QEvent* event) {
  // The filter on the application sees the key presses of the whole window.
  if (event->type() == QEvent::Show) QCoreApplication::instance()->installEventFilter(this);
  if (event->type() == QEvent::Hide) QCoreApplication::instance()->removeEventFilter(this);
  if (event->type() == QEvent::ToolTip) {
    ShowHint(*static_cast<QHelpEvent*>(event));
    return true;
  }
  return QWidget::event(event);
}
