/*
 * Checks that update requests collapse into one posted call, which runs the update and then the
 * autosave check. TIdleUpdate gets three callbacks: one to post a call, one for the update and one
 * for the autosave. The tests post into a FakeQueue and drain it by hand, so the moment of each
 * run is fixed.
 */
#include "app/shell/commands/idleupdate.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A queue standing in for the event loop: posted calls run when drained.
struct FakeQueue {
  std::deque<std::function<void()>> posted;
  void Drain() {
    while (!posted.empty()) {
      auto call = std::move(posted.front());
      // Removed before it runs, so a call that throws is not left at the head to run again at the
      // next Drain.
      posted.pop_front();
      call();
    }
  }
};

TEST(IdleUpdateTest, RequestsCoalesceIntoOneRunEndingWithTheAutosaveCheck) {
  FakeQueue queue;
  std::vector<std::string> log;
  TIdleUpdate idle([&](std::function<void()> call) { queue.posted.push_back(std::move(call)); },
                   [&] { log.push_back("update"); }, [&] { log.push_back("autosave"); });
  idle.Request();
  idle.Request();
  idle.Request();
  EXPECT_EQ(queue.posted.size(), 1u);
  EXPECT_TRUE(idle.Pending());
  queue.Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "autosave"}));
  idle.Request();
  queue.Drain();
  EXPECT_EQ(log.size(), 4u);
}

TEST(IdleUpdateTest, ARequestFromInsideTheUpdateIsNotReentered) {
  FakeQueue queue;
  int runs = 0;
  TIdleUpdate* self = nullptr;
  TIdleUpdate idle([&](std::function<void()> call) { queue.posted.push_back(std::move(call)); },
                   [&] {
                     ++runs;
                     self->Request();  // the update's own changes ask again
                   },
                   [] {});
  // Must be set before the queue is drained, as the update callback requests through it. If that
  // nested request were posted, Drain would not end.
  self = &idle;
  idle.Request();
  queue.Drain();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(idle.Pending());
}

TEST(IdleUpdateTest, AFailingUpdateDoesNotStopLaterOnes) {
  FakeQueue queue;
  bool fail = true;
  int autosaves = 0;
  TIdleUpdate idle([&](std::function<void()> call) { queue.posted.push_back(std::move(call)); },
                   [&] {
                     if (fail) throw std::runtime_error("update failed");
                   },
                   [&] { ++autosaves; });
  idle.Request();
  EXPECT_THROW(queue.Drain(), std::runtime_error);
  fail = false;
  idle.Request();
  queue.Drain();
  // The failed run skipped its autosave check but left no request pending, so the later one was
  // posted.
  EXPECT_EQ(autosaves, 1);
}

}  // namespace
