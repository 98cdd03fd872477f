/*
 * Checks a tree of check options and choice groups: lookup by name, inherited context, saving to
 * and reading from settings, storing and restoring, and clicks. The fixture builds the same small
 * tree before each test and mirrors one option into a bool, so tests can watch both the option and
 * its target. Calls by name are answered through the root's index, while direct pointers to the
 * options let the tests compare the outcome. Clicks report through a recording callback whose
 * return value is built from its arguments, so a click's result can be traced to one call.
 */
#include "framework/moduledef/treeoption.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/meminifile.h"

namespace {

struct Call {
  void* userData;
  std::int32_t callbackId;
  std::int32_t value;
};

std::vector<Call> calls;

// Keeps the calls in order and returns a number that identifies the call: id 9 with value 3 gives
// 93.
std::int32_t Record(void* userData, std::int32_t callbackId, std::int32_t value) {
  calls.push_back({userData, callbackId, value});
  return callbackId * 10 + value;
}

// Root
//   group (code 1, context 40)
//     "AutoSave" (default on, mirrored into autoSave_)
//     "ShowTips" (default off, context 0: inherited)
//   choice group "Units" (default 1, context 50)
//     "Inches", "Millimetres", "Points"
class TreeOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The vector outlives the fixture, so calls recorded by an earlier test have to go before a
    // test counts its own.
    calls.clear();
    auto* group = static_cast<TTreeOption*>(root_.AddGroup(1, 40, 7));
    autoSaveOption_ = static_cast<TTreeOption*>(group->AddCheckOption("AutoSave", 2, &autoSave_, true, 0));
    tips_ = static_cast<TTreeOption*>(group->AddCheckOption("ShowTips", 3, nullptr, false, 0));
    units_ = static_cast<TTreeOption*>(root_.AddChoiceGroup("Units", 4, 1, 50));
    for (const char* name : {"Inches", "Millimetres", "Points"}) units_->AddCheckOption(name, 5, nullptr, false, 0);
  }

  TTreeOption root_;
  TTreeOption* autoSaveOption_ = nullptr;
  TTreeOption* tips_ = nullptr;
  TTreeOption* units_ = nullptr;
  bool autoSave_ = false;
  TMemIniFile ini_{""};
};

TEST_F(TreeOptionTest, RootIndexesTheNamedOptionsButNotTheChoices) {
  ASSERT_NE(root_.Index(), nullptr);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < root_.Index()->Count(); ++i) names.push_back(root_.Index()->Options(i)->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"AutoSave", "ShowTips", "Units"}));
  EXPECT_EQ(tips_->Root, &root_);
  EXPECT_EQ(units_->Child(0)->Root, &root_);
  EXPECT_EQ(units_->Index(), nullptr);
  EXPECT_EQ(units_->Selected, 1);
  EXPECT_TRUE(autoSaveOption_->State);
}

TEST_F(TreeOptionTest, NamedStateAndSelection) {
  // The default passed in is the opposite of the expected answer, so true can only come from the
  // option, found although the case differs.
  EXPECT_TRUE(root_.GetState("autosave", false));
  EXPECT_TRUE(root_.GetState("Nothing", true));
  EXPECT_EQ(root_.GetSelected("Units"), 1);
  EXPECT_EQ(root_.GetSelected("Nothing"), 0);

  EXPECT_TRUE(root_.SetState("AutoSave", false));
  EXPECT_FALSE(autoSaveOption_->State);
  EXPECT_FALSE(autoSave_);
  EXPECT_FALSE(root_.SetState("Inches", true));  // choices are not indexed
  EXPECT_TRUE(root_.SetSelected("Units", 2));
  EXPECT_EQ(units_->Selected, 2);
  EXPECT_TRUE(root_.SetSelected("ShowTips", 2));  // found, but not a choice group
  EXPECT_FALSE(tips_->State);
  EXPECT_FALSE(tips_->SetSelected("Missing", 0));
  // Any option of the tree answers through its root's index.
  EXPECT_EQ(tips_->GetSelected("Units"), 2);
}

TEST_F(TreeOptionTest, ContextIsInheritedWhereItIsZero) {
  EXPECT_EQ(tips_->GetContext(), 40);
  EXPECT_EQ(units_->Child(2)->GetContext(), 50);
  EXPECT_EQ(root_.GetContext(), 0);
}

TEST_F(TreeOptionTest, OptionsRoundTripThroughTheSettingsFile) {
  root_.SetState("ShowTips", true);
  root_.SetSelected("Units", 2);
  root_.WriteOptions(ini_, "Options");
  EXPECT_EQ(ini_.ReadString("Options", "Units", ""), "Points");
  EXPECT_TRUE(ini_.ReadBool("Options", "ShowTips", false));

  TTreeOption other;
  bool target = true;
  other.AddCheckOption("AutoSave", 2, &target, true, 0);
  other.AddCheckOption("ShowTips", 3, nullptr, false, 0);
  auto* units = static_cast<TTreeOption*>(other.AddChoiceGroup("Units", 4, 0, 0));
  for (const char* name : {"Inches", "Millimetres", "points"}) units->AddCheckOption(name, 5, nullptr, false, 0);
  // Replaces the stored value with the opposite of both the option's default and the target's
  // starting value, so a false target can only come from the file.
  ini_.WriteBool("Options", "AutoSave", false);
  other.ReadOptions(ini_, "Options");
  EXPECT_FALSE(target);
  EXPECT_TRUE(other.GetState("ShowTips", false));
  EXPECT_EQ(units->Selected, 2);  // matched ignoring case
}

TEST_F(TreeOptionTest, StoredChoiceNamingNoChildFallsBackToTheDefault) {
  // Moves the selection off the default of 1 first; otherwise a read that changed nothing would
  // pass too.
  units_->Selected = 0;
  ini_.WriteString("Options", "Units", "Furlongs");
  tips_->ReadOptions(ini_, "Options");  // an option without an index goes to its root
  EXPECT_EQ(units_->Selected, 1);
  EXPECT_TRUE(autoSaveOption_->State);  // missing value: its default
  // The group has three children, so 9 names none of them and an empty name is stored. The default
  // "x" in the read below tells that apart from a value that is absent.
  units_->Selected = 9;
  root_.WriteOptions(ini_, "Options");
  EXPECT_EQ(ini_.ReadString("Options", "Units", "x"), "");
}

TEST_F(TreeOptionTest, StoreAndRestore) {
  // False takes the snapshot and true puts it back, for the mirrored bool and the selection as
  // well as the state.
  root_.StoreOptions(false);
  root_.SetState("AutoSave", false);
  root_.SetSelected("Units", 0);
  root_.StoreOptions(true);
  EXPECT_TRUE(autoSaveOption_->State);
  EXPECT_TRUE(autoSave_);
  EXPECT_EQ(units_->Selected, 1);
}

TEST_F(TreeOptionTest, ClickOnAChoiceSelectsItAndCallsBackPerChildWithAnId) {
  // Child 1 is left without an id and gets no call, hence two calls for three children.
  units_->Child(0)->CallbackId = 7;
  units_->Child(2)->CallbackId = 9;
  int userData = 0;
  const std::int32_t result = units_->Child(0)->Click(&Record, &userData);
  EXPECT_EQ(units_->Selected, 0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].callbackId, 7);
  EXPECT_EQ(calls[0].value, 4);  // the clicked choice
  EXPECT_EQ(calls[1].callbackId, 9);
  EXPECT_EQ(calls[1].value, 3);
  EXPECT_EQ(calls[1].userData, &userData);
  EXPECT_EQ(result, 93);  // the last value computed
}

TEST_F(TreeOptionTest, ClickOnACheckOptionInvertsItsState) {
  EXPECT_EQ(autoSaveOption_->Click(&Record, nullptr), 0);  // no CallbackId: the new State
  EXPECT_FALSE(autoSave_);
  EXPECT_TRUE(calls.empty());
  autoSaveOption_->CallbackId = 6;
  // The first click left the state false, so this one turns it on and passes 2: 6 * 10 + 2 = 62.
  EXPECT_EQ(autoSaveOption_->Click(&Record, nullptr), 62);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].value, 2);  // State + 1
  EXPECT_TRUE(autoSave_);
  // Without a callback the click only changes the state.
  EXPECT_EQ(autoSaveOption_->Click(nullptr, nullptr), 0);
  // The id is still 6, but no function was passed, so the count stays at 1.
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
