/*
 * Routes numbered messages to forms through one shared list, front form first. AddForm puts a form
 * in the list and has the shared watcher move it forward on each activation. Send and the two
 * walks over the forms call Perform at once, while Post goes through Qt's event queue and comes
 * back through DeliverPosted. The list does not own the forms: its QPointer entries turn null when
 * a form is destroyed.
 */
#include "app/lib/events/qt/messagebus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "app/lib/events/qt/postedmessage.h"

namespace messagebus {

namespace {

// Moves a form to the front of the list when it is activated.
class ActivationWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

QList<QPointer<QWidget>>& FormList() {
  static QList<QPointer<QWidget>> list;
  return list;
}

ActivationWatcher& Watcher() {
  static ActivationWatcher watcher;
  return watcher;
}

void MoveToFront(QWidget* form) {
  QList<QPointer<QWidget>>& list = FormList();
  // Dropping the old entry first keeps a form from being listed twice; entries of destroyed forms
  // are cleared on the way.
  list.removeIf([form](const QPointer<QWidget>& entry) { return entry.isNull() || entry == form; });
  list.prepend(form);
}

bool ActivationWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) MoveToFront(static_cast<QWidget*>(watched));
  // The form still gets the event itself.
  return false;
}

// A cross-cast by runtime type: null for an object that takes no messages, and for a null pointer.
TMessageForm* Target(QObject* form) { return dynamic_cast<TMessageForm*>(form); }

}  // namespace

void AddForm(QWidget* form) {
  MoveToFront(form);
  form->installEventFilter(&Watcher());
}

QList<QWidget*> Forms() {
  QList<QWidget*> forms;
  for (const QPointer<QWidget>& entry : FormList())
    if (!entry.isNull()) forms.append(entry.data());
  return forms;
}

std::int64_t Send(QObject* form, std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  TMessageForm* target = Target(form);
  return target ? target->Perform(message, wParam, lParam) : 0;
}

void Post(QObject* form, std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  // Qt takes ownership of a posted event and deletes it, so it must come from new.
  QCoreApplication::postEvent(form, new TPostedMessage(message, wParam, lParam));
}

bool DeliverPosted(QEvent* event, TMessageForm& form) {
  // The cast below is valid only after this check.
  if (event->type() != TPostedMessage::EventType()) return false;
  const auto* posted = static_cast<TPostedMessage*>(event);
  form.Perform(posted->Message(), posted->WParam(), posted->LParam());
  return true;
}

int BroadcastToForms(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  // A handler may open or close forms: walk a snapshot, skipping the closed.
  const QList<QPointer<QWidget>> forms = FormList();
  int count = 0;
  for (const QPointer<QWidget>& form : forms) {
    if (form.isNull()) continue;
    Send(form.data(), message, wParam, lParam);
    ++count;
  }
  return count;
}

std::int64_t SendToFormsUntilHandled(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  // A copy, because a handler may change the list while it is being walked.
  const QList<QPointer<QWidget>> forms = FormList();
  for (const QPointer<QWidget>& form : forms) {
    if (form.isNull()) continue;
    if (const std::int64_t answer = Send(form.data(), message, wParam, lParam)) return answer;
  }
  return 0;
}

QWidget* FindFormAtPoint(QPoint point) {
  // Where windows overlap, the most recently activated one wins.
  for (QWidget* form : Forms())
    if (form->isVisible() && form->frameGeometry().contains(point)) return form;
  return nullptr;
}

}  // namespace messagebus
