/*
 * Builds a checkable tool button whose toggled signal alone shows or hides the body and turns the
 * arrow.
 */
#include "app/lib/controls/qt/foldingcaption.h"

#include <QToolButton>

QToolButton* NewFoldingCaption(const QString& text, QWidget* body, QWidget* parent) {
  auto* caption = new QToolButton(parent);
  caption->setText(text);
  caption->setCheckable(true);
  // Checked before the signal is connected, so this leaves the body's own visibility as it is.
  caption->setChecked(true);
  caption->setArrowType(Qt::DownArrow);
  caption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  caption->setAutoRaise(true);
  QObject::connect(caption, &QToolButton::toggled, caption, [caption, body](bool open) {
    body->setVisible(open);
    caption->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  });
  return caption;
}
