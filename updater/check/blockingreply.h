// Waits for a network reply on the calling thread, running that thread's
// event loop meanwhile (a check runs its requests one after the other on
// its own thread).
#pragma once

#include <functional>
#include <mutex>

class QNetworkReply;

namespace update {

// Lets another thread break off the reply a thread waits for: a reply that
// hangs (a server that accepts and never answers) then ends at once rather
// than at the transfer's time-out.
class ReplyAborter {
 public:
  // Any thread: aborts the reply waited for now and every later one.
  void Abort();

 private:
  friend void WaitForReply(QNetworkReply&, const std::function<void()>&, ReplyAborter*);
  // False when the waiting is already aborted.
  bool Begin(QNetworkReply& reply);
  void End();

  std::mutex mutex_;
  QNetworkReply* waiting_ = nullptr;
  bool aborted_ = false;
};

// Returns when Reply has finished, or has been aborted through Aborter.
// Each time bytes arrive, OnData runs first (when given).
void WaitForReply(QNetworkReply& reply, const std::function<void()>& onData = {}, ReplyAborter* aborter = nullptr);

}  // namespace update
