/*
 * Drives the hover model by hand, with no window system and no real waiting. FakeHost records what
 * the model asks of its timer and filter, and the tests call TimerExpired and Observe themselves
 * where a host would. Shower supplies the callback, which shows a FakeView as a real hover handler
 * would show its window.
 */
#include "app/viewer/flyover/hovermodel.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class FakeHost : public IHoverHost {
 public:
  void StartTimer(std::int32_t delayMs) override {
    // Counts starts, so a restarted delay can be told from one that was left running.
    ++starts;
    delay = delayMs;
    running = true;
  }
  void StopTimer() override { running = false; }
  void InstallFilter() override { filter = true; }
  void RemoveFilter() override { filter = false; }

  int starts = 0;
  std::int32_t delay = 0;
  bool running = false;
  bool filter = false;
};

class FakeView : public IFlyOverView {
 public:
  bool ClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect) const override {
    return HintClosesOn(event, point, hotRect);
  }
  // Only sets a flag and frees nothing, so the tests can still read the view after the model has
  // let it go.
  void Dismiss() override { dismissed = true; }
  bool dismissed = false;
};

struct Shower {
  THoverModel* model = nullptr;
  FakeView view;
  int calls = 0;
  // A plain function pointer carries no object, so the Shower comes back through the void pointer
  // that Callback stored.
  static void Show(void* self) {
    auto* shower = static_cast<Shower*>(self);
    ++shower->calls;
    shower->model->Show(&shower->view);
  }
  TFlyOverCallback Callback() { return {this, &Shower::Show}; }
};

class HoverModelTest : public ::testing::Test {
 protected:
  HoverModelTest() { shower.model = &model; }
  // Declared before the model, which binds a reference to it; members are built in this order.
  FakeHost host;
  THoverModel model{host};
  Shower shower;
  const TRect field{100, 100, 200, 120};
};

TEST_F(HoverModelTest, ExpiryInsideShowsAndAMoveWithinDoesNotRestartTheDelay) {
  model.Arm(field, 750, shower.Callback());
  EXPECT_EQ(host.starts, 1);
  EXPECT_EQ(host.delay, 750);
  EXPECT_TRUE(host.filter);
  model.Observe(TFlyOverEvent::MouseMove, {151, 110});  // one pixel on, inside
  // Same callback and rectangle while the timer runs, so Arm returns early and the count stays at
  // 1.
  model.Arm(field, 750, shower.Callback());
  EXPECT_EQ(host.starts, 1);
  EXPECT_TRUE(model.TimerArmed());
  model.TimerExpired({151, 110}, true);
  EXPECT_EQ(shower.calls, 1);
  EXPECT_EQ(model.Current(), &shower.view);
  EXPECT_TRUE(host.filter);  // kept while the window is shown
}

TEST_F(HoverModelTest, LeavingOrKeysCancelTheArmedTimerAndRemoveTheFilter) {
  // The point at x 200 lies on the field's right edge, which already counts as outside. Each round
  // can arm again because the one before cleared the timer and callback.
  for (auto [event, point] :
       {std::pair{TFlyOverEvent::MouseMove, TPoint{200, 110}}, std::pair{TFlyOverEvent::KeyDown, TPoint{}},
        std::pair{TFlyOverEvent::AppActivation, TPoint{}}}) {
    model.Arm(field, 750, shower.Callback());
    model.Observe(event, point);
    EXPECT_FALSE(model.TimerArmed());
    EXPECT_FALSE(host.running);
    EXPECT_FALSE(host.filter);
  }
  EXPECT_EQ(shower.calls, 0);
}

TEST_F(HoverModelTest, ScrollingClosesAShownWindowButNotAnArmedTimer) {
  model.Arm(field, 750, shower.Callback());
  model.Observe(TFlyOverEvent::VerticalScroll, {});
  EXPECT_TRUE(model.TimerArmed());
  model.TimerExpired({150, 110}, true);
  ASSERT_EQ(model.Current(), &shower.view);
  model.Observe(TFlyOverEvent::MouseMove, {150, 111});
  EXPECT_EQ(model.Current(), &shower.view);
  model.Observe(TFlyOverEvent::VerticalScroll, {});
  EXPECT_EQ(model.Current(), nullptr);
  EXPECT_TRUE(shower.view.dismissed);
  EXPECT_FALSE(host.filter);
}

TEST_F(HoverModelTest, ExpiryOutsideOrInactiveShowsNothing) {
  model.Arm(field, 750, shower.Callback());
  model.TimerExpired({300, 300}, true);
  // The first expiry used up the callback although it did not run, so this arms afresh, now for
  // the inactive case.
  model.Arm(field, 750, shower.Callback());
  model.TimerExpired({150, 110}, false);
  EXPECT_EQ(shower.calls, 0);
  EXPECT_FALSE(host.filter);
}

TEST_F(HoverModelTest, ArmingIsIgnoredWhileShownAndANewWindowReplacesTheOld) {
  model.Arm(field, 750, shower.Callback());
  model.TimerExpired({150, 110}, true);
  // A window is current, so Arm returns before it touches the timer or the hot rectangle.
  model.Arm({0, 0, 10, 10}, 500, shower.Callback());
  EXPECT_EQ(host.starts, 1);
  FakeView other;
  model.Show(&other);
  EXPECT_TRUE(shower.view.dismissed);
  EXPECT_EQ(model.Current(), &other);
}

}  // namespace
