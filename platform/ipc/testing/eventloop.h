// Tests: the Qt core application that local sockets need, and bounded waits
// that keep its events running.
#pragma once

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace ipc::testing {

// The test program's one QCoreApplication, made on first use.
inline QCoreApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "fiscora_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// Calls condition until it holds or timeoutMs pass, letting Qt events run.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    // The poll's pause: the other process answers on its own clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Runs the Qt event loop until the future is ready (bounded), then answers its value.
template <typename T>
T AwaitWithEvents(std::future<T>& future, int timeoutMs = 20000) {
  WaitUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, timeoutMs);
  return future.get();
}

}  // namespace ipc::testing
