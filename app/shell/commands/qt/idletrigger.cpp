/*
 * Filters the whole application's events and calls the request for those that count as activity,
 * letting every event through.
 */
#include "app/shell/commands/qt/idletrigger.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/lib/events/qt/postedmessage.h"

namespace {

bool IsActivity(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::Drop: return true;
    default: return type == TPostedMessage::EventType();
  }
}

}  // namespace

TIdleTrigger::TIdleTrigger(std::function<void()> request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {
  // Without an application object nothing is watched and no request is made.
  if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

bool TIdleTrigger::eventFilter(QObject*, QEvent* event) {
  // The receiver has not handled the event yet, so the request should only schedule work, as the
  // zero timer in TCommandStates does.
  if (IsActivity(event->type())) request_();
  return false;
}
