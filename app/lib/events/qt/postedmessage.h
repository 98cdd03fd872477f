// A window message posted to a window of the main program: a queued Qt
// event that carries the message number and its two parameters.
#pragma once

#include <QEvent>
#include <cstdint>

class TPostedMessage : public QEvent {
 public:
  TPostedMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam)
      : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam) {}

  static QEvent::Type EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  std::uint32_t Message() const { return message_; }
  std::int64_t WParam() const { return wParam_; }
  std::int64_t LParam() const { return lParam_; }

 private:
  std::uint32_t message_;
  std::int64_t wParam_;
  std::int64_t lParam_;
};
