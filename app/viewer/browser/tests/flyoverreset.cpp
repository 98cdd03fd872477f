// Each case of the browser tests ends with no fly-over left: a window one
// case leaves shown would keep a later case's hover from arming, so the
// cases would pass or fail by their order.
#include <gtest/gtest.h>

#include "app/viewer/flyover/flyover.h"

namespace {

class CloseFlyOversAfterEachCase : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { ShutdownFlyOvers(); }
};

[[maybe_unused]] const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CloseFlyOversAfterEachCase);
  return true;
}();

}  // namespace
