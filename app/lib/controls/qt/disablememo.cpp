/*
 * Keeps a text widget out of focus handling and swallows its mouse events before the base class
 * can act on them.
 */
#include "app/lib/controls/qt/disablememo.h"

#include <QMouseEvent>

void EatClicks(QWidget& widget) {
  widget.setFocusPolicy(Qt::NoFocus);
  widget.setAttribute(Qt::WA_ShowWithoutActivating);
}

TDisableMemo::TDisableMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  EatClicks(*this);
  EatClicks(*viewport());
}

// Accepting the event also stops Qt from passing it on to the parent widget.
void TDisableMemo::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TDisableMemo::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TDisableMemo::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void TDisableMemo::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
