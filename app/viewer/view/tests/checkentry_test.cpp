/*
 * Toggles check boxes and radio buttons and moves sliders on a laid-out page, then compares the
 * value stored in the client's group with the state of the frames. A test adds its fields, makes
 * sure the group of form 1 exists and lays the page out, after which the frames are reached by
 * position through the viewer's CursorMatrix. Group and frames hold separate state, so a value
 * planted in the group after layout reaches a frame through LoadData.
 */
#include <gtest/gtest.h>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/checkentry.h"
#include "app/viewer/view/testing/pagebuilder.h"

namespace {

constexpr uint8_t kTypeCheckBox = 8, kTypeRadioButton = 9, kTypeSlider = 11;

class CheckEntry : public ::testing::Test, public TPageBuilder {
 protected:
  // Frames of one field (form 1, index 0), one per check value.
  void CheckGroup(uint8_t type, uint8_t kind, std::initializer_list<const char*> values) {
    for (const char* value : values) Field(type, 1, 0, kind)->CheckValue = value;
    // The lookup creates the group. While AddsGroups is false, GetFieldGroup answers null for a
    // form and row not in the map, so the frames would have nothing to write to.
    client.Group(1);
    Show();
  }
  TCheckFrame& Check(std::size_t i) { return *dynamic_cast<TCheckFrame*>(viewer.CursorMatrix.at(i)); }
  // Use it only where every entry of CursorMatrix is a check frame; the static_cast does not test
  // that.
  std::vector<bool> Ticks() {
    std::vector<bool> ticks;
    for (TBasicFrame* frame : viewer.CursorMatrix) ticks.push_back(static_cast<TCheckFrame*>(frame)->Ticked);
    return ticks;
  }
  // A number set in the group beforehand survives, since Group(1) returns an existing entry, and
  // the layout shows it.
  TSliderFrame& ShowSlider(uint8_t kind = kQRefNumber) {
    Field(kTypeSlider, 1, 0, kind);
    client.Group(1);
    Show();
    return *dynamic_cast<TSliderFrame*>(viewer.CursorMatrix.at(0));
  }
  TTestGroup& group() { return client.Group(1); }
};

TEST_F(CheckEntry, ABoxOfAGroupStoresItsValueAndClearsTheOthersTicks) {
  CheckGroup(kTypeCheckBox, kQRefChoice, {"1", "2", "3"});
  group().Choices[0] = 3;
  for (TBasicFrame* frame : viewer.CursorMatrix) frame->LoadData();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true}));

  EXPECT_TRUE(ToggleCheck(viewer, Check(1)).Changed);
  EXPECT_EQ(group().Choices[0], 2);
  // The boxes share one stored choice, so writing 2 over 3 must also untick the third box, here
  // without another LoadData.
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));

  EXPECT_TRUE(ToggleCheck(viewer, Check(1)).Changed) << "a check box clears again";
  EXPECT_EQ(group().Choices[0], 0);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(CheckEntry, ARadioButtonStaysTickedAndWritesNothingNew) {
  CheckGroup(kTypeRadioButton, kQRefChoice, {"1", "2"});
  ToggleCheck(viewer, Check(0));
  EXPECT_EQ(group().Choices[0], 1);
  group().Choices[0] = 7;  // a second write would put 1 back
  EXPECT_FALSE(ToggleCheck(viewer, Check(0)).Changed);
  // The tick stays although the group now holds 7, because the frame has not been reloaded.
  EXPECT_TRUE(Check(0).Ticked);
  EXPECT_EQ(group().Choices[0], 7);
}

TEST_F(CheckEntry, EachValueKindStoresWhatTheFrameStandsFor) {
  struct Case {
    uint8_t kind;
    const char* checkValue;
    Amount tickedNumber, clearedNumber;  // numbers and choices
    const char* tickedText;
  };
  // Numbers are stored scaled, so check value 4 becomes 4 * kAmountScale, while a choice stores a
  // plain 1 and a text the check value itself.
  for (const Case& c : {Case{kQRefNumber, "", kAmountScale, 0, ""}, Case{kQRefNumber, "4", 4 * kAmountScale, 0, ""},
                        Case{kQRefChoice, "", 1, 0, ""}, Case{kQRefText, "Yes", 0, 0, "Yes"}}) {
    // A builder of its own for each case keeps fields and values from carrying over.
    TPageBuilder b;
    b.Field(kTypeCheckBox, 1, 0, c.kind)->CheckValue = c.checkValue;
    TTestGroup& g = b.client.Group(1);
    b.Show();
    auto& frame = *dynamic_cast<TCheckFrame*>(b.viewer.CursorMatrix.at(0));
    const auto stored = [&]() -> Amount { return c.kind == kQRefChoice ? g.Choices[0] : g.Numbers[0]; };
    ASSERT_TRUE(ToggleCheck(b.viewer, frame).Changed) << c.checkValue;
    EXPECT_TRUE(frame.Ticked);
    if (c.kind == kQRefText) {
      EXPECT_EQ(g.Texts[0], c.tickedText);
    } else {
      EXPECT_EQ(stored(), c.tickedNumber) << int(c.kind) << " " << c.checkValue;
    }
    ToggleCheck(b.viewer, frame);
    EXPECT_FALSE(frame.Ticked);
    if (c.kind == kQRefText) {
      EXPECT_EQ(g.Texts[0], "");
    } else {
      EXPECT_EQ(stored(), c.clearedNumber) << int(c.kind) << " " << c.checkValue;
    }
  }
}

TEST_F(CheckEntry, TextIsMatchedWithoutRegardToCase) {
  CheckGroup(kTypeCheckBox, kQRefText, {"Yes"});
  group().Texts[0] = "YES";
  Check(0).LoadData();
  EXPECT_TRUE(Check(0).Ticked);
}

TEST_F(CheckEntry, ACalculatedFieldChangesOnlyWhenOverriddenAutomatically) {
  Field(kTypeCheckBox, 1, 0)->Definition.DisplayOption = 1;  // an overridable calculation
  group().Flags[0] = ffCalculated;
  Show();
  TCheckFrame& frame = Check(0);
  EXPECT_FALSE(ToggleCheck(viewer, frame).Changed);
  EXPECT_EQ(group().Numbers[0], 0);

  // The same frame is toggled again without a new layout, so the option has to take effect at the
  // toggle itself.
  viewer.Settings.ViewOptions |= voAutomaticOverride;
  const TCheckResult result = ToggleCheck(viewer, frame);
  EXPECT_TRUE(result.Changed);
  EXPECT_TRUE(result.Overridden);
  EXPECT_TRUE(frame.Ticked);
  EXPECT_EQ(group().Numbers[0], kAmountScale);
  // Comparing with the mask rather than with zero requires all of its bits to be set.
  EXPECT_EQ(group().Flags[0] & ofaOverride, ofaOverride);
}

TEST_F(CheckEntry, LockedOrReadOnlyFormsChangeNothing) {
  int warnings = 0;
  viewer.OnWriteLocked = [&] { ++warnings; };
  Field(kTypeCheckBox, 1, 0);
  Field(kTypeSlider, 1, 1);
  client.Group(1);
  client.Locked = true;
  Show();
  EXPECT_FALSE(ToggleCheck(viewer, Check(0)).Changed);
  EXPECT_FALSE(Check(0).Ticked);
  auto& slider = *dynamic_cast<TSliderFrame*>(viewer.CursorMatrix.at(1));
  EXPECT_FALSE(SetSliderPosition(viewer, slider, 5).Changed);
  EXPECT_EQ(slider.Slider.Position, 0);
  EXPECT_EQ(group().Numbers[0], 0);
  EXPECT_EQ(group().Numbers[1], 0);
  // One warning for each refused attempt: the check box and the slider.
  EXPECT_EQ(warnings, 2);
}

TEST_F(CheckEntry, ASliderShowsWholeUnitsAndItsArrowsStopAtTheEnds) {
  // Set before the layout, which reads it; the fraction is cut off, so 7.6 shows as 7 and not 8.
  group().Numbers[0] = 76000;  // 7.6
  TSliderFrame& slider = ShowSlider();
  EXPECT_EQ(slider.Slider.Position, 7);
  TCheckResult result;
  // From 7, three steps reach 10. The last two are still handled, hence true, but leave Changed
  // false.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(SliderCommand(viewer, slider, 55, result));
  EXPECT_EQ(slider.Slider.Position, 10);
  EXPECT_EQ(group().Numbers[0], 10 * kAmountScale);
  EXPECT_FALSE(result.Changed) << "no write past the end";
  for (int i = 0; i < 12; ++i) SliderCommand(viewer, slider, 46, result);
  EXPECT_EQ(slider.Slider.Position, 0);
  EXPECT_EQ(group().Numbers[0], 0);
  EXPECT_FALSE(SliderCommand(viewer, slider, 47, result)) << "other commands pass";
}

TEST_F(CheckEntry, TheSliderScaleMapsPositionsAndPixelsBothWays) {
  TSliderGeometry g;
  g.ThumbWidth = 23;
  const int32_t width = 223;  // 200 pixels of travel: 20 a step
  EXPECT_EQ(g.OffsetOf(0, width), 0);
  EXPECT_EQ(g.OffsetOf(5, width), 100);
  EXPECT_EQ(g.OffsetOf(10, width), 200);
  // Adding 11, about half the thumb's 23 pixels, turns its left edge into a pointer at its middle:
  // position 5 lies at 100, and pixel 111 maps back to 5.
  for (int32_t v = 0; v <= 10; ++v) EXPECT_EQ(g.PositionAt(g.OffsetOf(v, width) + 11, width), v) << v;
  EXPECT_EQ(g.PositionAt(-500, width), 0);
  EXPECT_EQ(g.PositionAt(5000, width), 10);
  EXPECT_EQ(g.PositionAt(5, 20), 0) << "a track narrower than the thumb";
}

}  // namespace
