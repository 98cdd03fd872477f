// The message bus of the program's forms: window messages (numbers with two
// parameters) sent as direct calls, posted as queued events, or delivered to
// every open form in stacking order (the most recently activated first).
#pragma once

#include <QList>
#include <QPoint>
#include <cstdint>

class QEvent;
class QObject;
class QWidget;

// A form that takes window messages.
class TMessageForm {
 public:
  virtual ~TMessageForm() = default;
  // Handles the message; 0 means not handled.
  virtual std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) = 0;
};

namespace messagebus {

// Adds a form (a top-level widget that is also a TMessageForm) to the forms
// the bus knows, in front. It leaves when it is destroyed and moves to the
// front whenever it is activated.
void AddForm(QWidget* form);
// The forms in stacking order.
QList<QWidget*> Forms();

// The message handled now by the form (0 when it takes no messages).
std::int64_t Send(QObject* form, std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
// The message queued for the form; it arrives as a TPostedMessage event.
void Post(QObject* form, std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
// When the event is a posted message: performs it on the form and answers
// true. Forms call it first in their event().
bool DeliverPosted(QEvent* event, TMessageForm& form);

// Performs the message on every form in order; the number of forms.
int BroadcastToForms(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
// Performs the message on the forms in order until one answers non-zero;
// that answer, else 0.
std::int64_t SendToFormsUntilHandled(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
// A message given as its typed record (framework/module/messagerecords.h):
// sent, posted or broadcast with the record's number and parameters.
template <class Record>
std::int64_t Send(QObject* form, const Record& record) {
  const auto params = record.Params();
  return Send(form, Record::kNumber, params.W, params.L);
}
template <class Record>
void Post(QObject* form, const Record& record) {
  const auto params = record.Params();
  Post(form, Record::kNumber, params.W, params.L);
}
template <class Record>
int Broadcast(const Record& record) {
  const auto params = record.Params();
  return BroadcastToForms(Record::kNumber, params.W, params.L);
}

// The first visible form whose frame holds the screen point; null when none.
QWidget* FindFormAtPoint(QPoint point);

}  // namespace messagebus
