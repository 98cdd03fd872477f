#include "app/lib/start/qt/endsignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <vector>

namespace process {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler hands the signal's number to the event loop through
// this pipe: writing is all it may safely do.
int signalPipe[2] = {-1, -1};

void HandOver(int signal) {
  const int saved = errno;
  const auto number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
  errno = saved;
}

class TEndSignals : public QObject {
 public:
  static TEndSignals& Instance() {
    static auto* instance = new TEndSignals;  // lives as long as the program
    return *instance;
  }

  void Add(QObject* owner, std::function<void()> before) { handlers_.push_back({owner, std::move(before)}); }

 private:
  struct Handler {
    QPointer<QObject> owner;
    std::function<void()> before;
  };

  TEndSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { Arrived(); });
    struct sigaction action {};
    action.sa_handler = HandOver;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
      struct sigaction present {};
      // A signal ignored from the start (nohup) stays ignored.
      if (::sigaction(signal, nullptr, &present) == 0 && present.sa_handler == SIG_IGN) continue;
      ::sigaction(signal, &action, nullptr);
    }
  }

  void Arrived() {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1) return;
    for (const Handler& handler : handlers_)
      if (handler.owner) handler.before();
    ::signal(number, SIG_DFL);
    ::raise(number);
  }

  std::vector<Handler> handlers_;
};

}  // namespace

void BeforeEndBySignal(QObject* owner, std::function<void()> before) {
  TEndSignals::Instance().Add(owner, std::move(before));
}

}  // namespace process
