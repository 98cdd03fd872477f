// Waits for a network reply on the calling thread, running that thread's
// event loop meanwhile (a check runs its requests one after the other on
// its own thread).
#pragma once

#include <functional>

class QNetworkReply;

namespace update {

// Returns when Reply has finished. Each time bytes arrive, OnData runs
// first (when given).
void WaitForReply(QNetworkReply& reply, const std::function<void()>& onData = {});

}  // namespace update
