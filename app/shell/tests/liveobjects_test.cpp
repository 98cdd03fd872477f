// The live-object count: only an automation start ends at 1 -> 0 and asks
// before closing.
#include "app/shell/modules/liveobjects.h"

#include <gtest/gtest.h>

#include <new>

namespace {

struct Start {
  bool automation;
  int quits = 0;
  int questions = 0;
  bool answer = false;
  TLiveObjects live{[this] { return automation; }, [this] { ++quits; }};

  bool Close() {
    return live.ConfirmCloseWithLiveObjects([this] {
      ++questions;
      return answer;
    });
  }
};

TEST(LiveObjects, ANormalStartOnlyCounts) {
  Start start{false};
  start.live.AddObjectReference();
  start.live.AddObjectReference();
  EXPECT_TRUE(start.Close());
  start.live.ReleaseObjectReference();
  start.live.ReleaseObjectReference();
  EXPECT_EQ(start.live.Count(), 0);
  EXPECT_EQ(start.quits, 0);
  EXPECT_EQ(start.questions, 0);
}

TEST(LiveObjects, AnAutomationStartAsksWhileObjectsLiveAndEndsWhenTheLastGoes) {
  Start start{true};
  EXPECT_TRUE(start.Close());  // nothing alive: no question
  start.live.AddObjectReference();
  start.live.AddObjectReference();
  EXPECT_FALSE(start.Close());  // No keeps the program
  start.answer = true;
  EXPECT_TRUE(start.Close());
  EXPECT_EQ(start.questions, 2);

  start.live.ReleaseObjectReference();  // 2 -> 1
  EXPECT_EQ(start.quits, 0);
  start.live.ReleaseObjectReference();  // 1 -> 0
  EXPECT_EQ(start.quits, 1);
}

// A module that reports to a count its owner already destroyed ends the
// program, naming what happened, instead of counting on freed state.
TEST(LiveObjectsDeathTest, ACountUsedAfterItsDestructionEndsTheProgram) {
  alignas(TLiveObjects) unsigned char storage[sizeof(TLiveObjects)];
  auto* live = new (storage) TLiveObjects([] { return false; }, [] {});
  live->AddObjectReference();
  live->~TLiveObjects();
  EXPECT_DEATH(live->ReleaseObjectReference(), "ReleaseObjectReference on a count already destroyed");
  EXPECT_DEATH(live->AddObjectReference(), "AddObjectReference on a count already destroyed");
}

}  // namespace
