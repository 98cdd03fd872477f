#include "app/lib/controls/qt/tasklistwidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/qt/screentext.h"

TTaskListWidget::TTaskListWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(65, 65);
  model_.Measure = [this](const std::string& caption, std::int32_t maxWidth) {
    const QFontMetrics metrics(font());
    const QRect room(0, 0, maxWidth > 0 ? maxWidth : 100000, 100000);
    const QRect used = metrics.boundingRect(room, TextFlags(), ScreenText(caption));
    return TTaskTextSize{used.width(), used.height()};
  };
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
  model_.ImageWidth = Images.empty() ? 0 : 16;
  model_.ImageHeight = Images.empty() ? 0 : 16;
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

void TTaskListWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const int flags = TextFlags();
  for (int i = 0; i < static_cast<int>(model_.Tasks.size()); ++i) {
    const TTaskItem& item = model_.Tasks[static_cast<std::size_t>(i)];
    if (!item.Visible) continue;
    QRect inner = ToQRect(item.Bounds).adjusted(model_.Margin, model_.Margin, -model_.Margin, -model_.Margin);
    if (model_.ImageWidth > 0) {
      if (item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(Images.size())) {
        const QIcon::Mode mode = !item.Enabled           ? QIcon::Disabled
                                 : i == model_.HotItem() ? QIcon::Active
                                                         : QIcon::Normal;
        Images[static_cast<std::size_t>(item.ImageIndex)].paint(&painter, QRect(inner.topLeft(), QSize(16, 16)),
                                                                Qt::AlignCenter, mode);
      }
      inner.setLeft(inner.left() + model_.ImageWidth + model_.IconSpacing);
    }
    const QString caption = ScreenText(item.Caption);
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

bool TTaskListWidget::event(QEvent* event) {
  // The filter on the application sees the key presses of the whole window.
  if (event->type() == QEvent::Show) QCoreApplication::instance()->installEventFilter(this);
  if (event->type() == QEvent::Hide) QCoreApplication::instance()->removeEventFilter(this);
  return QWidget::event(event);
}
