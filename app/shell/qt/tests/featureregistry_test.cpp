// What the feature folders register with the window: commands placed in
// their menus in registration order, run through the window's guard (from
// their menus or by name) and enabled, checked and shown as their state
// answers; panes built
// once, when first asked for, and put in the window's place for them once;
// kept features started once and told of the close, in the order kept.
#include "app/shell/features/qt/featureregistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/importcommands.h"
#include "app/host/printcommands.h"
#include "app/shell/commands/qt/toolbuttons.h"
#include "app/shell/layouts/qt/paneplaces.h"
#include "framework/module/commandelements.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Gives each test a registry over a plain window. The window and the guarded list are declared
// before the registry because the registry is built with the window and its guard writes to the
// list; members are destroyed in reverse, so both outlive it.
class FeatureRegistryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  // The name serves as the caption too. With the default, empty run the command has nothing to
  // execute, which suits tests that look only at its placing or state.
  TFeatureCommand Command(const std::string& menu, const std::string& name, std::function<void()> run = {}) {
    TFeatureCommand command;
    command.Menu = menu;
    command.Name = name;
    command.Caption = name;
    command.Run = std::move(run);
    return command;
  }

  QWidget window;
  std::vector<std::string> guarded;
  // Stands in for the window's guard: an exception ends here and its text is kept in order, so a
  // test can go on after a failing command and check what was reported. Only exceptions derived
  // from std::exception are caught.
  TFeatureRegistry registry{window, [this](const std::function<void()>& run) {
                              try {
                                run();
                              } catch (const std::exception& e) {
                                guarded.push_back(e.what());
                              }
                            }};
};

TEST_F(FeatureRegistryTest, CommandsGoInTheirMenusInOrderAndRunThroughTheGuard) {
  int printed = 0;
  registry.Add(Command(kFileMenu, "AFilePrint", [&printed] { ++printed; }));
  registry.Add(Command(kFormMenu, "AFormPrint"));
  registry.Add(Command(kFileMenu, "AFileFails", [] { throw std::runtime_error("no printer"); }));
  // An empty menu name places the command in no menu; its action is added to the window itself
  // instead.
  QAction& keyOnly = registry.Add(Command("", "AFormPrintFieldCodes"));

  QMenu file;
  // Two of the four commands name this menu. The form command registered between them is left out
  // and does not disturb their order.
  registry.PlaceIn(kFileMenu, file);
  ASSERT_EQ(file.actions().size(), 2);
  EXPECT_EQ(file.actions()[0]->objectName(), "AFilePrint");
  EXPECT_EQ(file.actions()[1]->objectName(), "AFileFails");
  EXPECT_TRUE(window.actions().contains(&keyOnly)) << "a command without a menu is reached by its key";

  registry.Find("AFilePrint")->trigger();
  // The exception stops at the guard, so trigger() returns normally and the message is found in
  // the guarded list.
  registry.Find("AFileFails")->trigger();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(guarded, std::vector<std::string>{"no printer"});
  EXPECT_EQ(registry.Find("ANobody"), nullptr);
}

TEST_F(FeatureRegistryTest, AStateQueryEnablesItsCommandAtEachApply) {
  TFeatureCommand print = Command(kFileMenu, "AFilePrint");
  print.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kPrint); };
  // The registry takes the command over with its query and asks it again at each Apply. The action
  // returned here stays valid while further commands are added.
  QAction& action = registry.Add(std::move(print));
  QAction& always = registry.Add(Command(kFileMenu, "AFilePrintSetup"));
  EXPECT_FALSE(action.isEnabled()) << "disabled until the first state";
  TFeatureState state;
  state.Commands.Set(command_element::kPrint, true);
  registry.Apply(state);
  EXPECT_TRUE(action.isEnabled());
  // A default state has no element set, so the query answers false and the command is disabled
  // again. The setup command has no query, so no state touches it.
  registry.Apply(TFeatureState{});
  EXPECT_FALSE(action.isEnabled());
  EXPECT_TRUE(always.isEnabled());
}

// The idle update checks a command's menu item and its tool button alike,
// and hides an item its state says is not offered now.
TEST_F(FeatureRegistryTest, AStateQueryChecksAndShowsItsCommandAndItsToolButtonAtEachApply) {
  TFeatureCommand memo = Command(kEditMenu, "AEditAttachMemo");
  // Qt ignores setChecked on an action that is not checkable, so without this the Checked query
  // could have no visible effect.
  memo.Checkable = true;
  memo.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kMemo); };
  memo.Checked = [](const TFeatureState& state) { return state.Commands.Has(command_element::kMemoAttached); };
  QAction& item = registry.Add(std::move(memo));
  TFeatureCommand info = Command(kEditMenu, "AEditAdditionalInformation");
  info.Shown = [](const TFeatureState& state) { return state.Commands.Has(command_element::kAdditionalInfo); };
  QAction& offered = registry.Add(std::move(info));
  QToolBar bar;
  TToolButtons buttons(bar);
  QAction* button = buttons.AddMirror(&item);

  struct Case {
    std::vector<std::int32_t> elements;
    bool enabled, checked, shown;
  };
  // The cases run in turn on the same actions, so each also tests the change from the one before.
  // The third turns everything on; the fourth sets only the additional information element, so the
  // memo item must lose both its enabled and its checked state while the other item stays shown.
  const Case cases[] = {
      {{}, false, false, false},
      {{command_element::kMemo}, true, false, false},
      {{command_element::kMemo, command_element::kMemoAttached, command_element::kAdditionalInfo}, true, true, true},
      {{command_element::kAdditionalInfo}, false, false, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A fresh state for each case keeps the elements of earlier cases from carrying over.
    TFeatureState state;
    for (const std::int32_t element : c.elements) state.Commands.Set(element, true);
    registry.Apply(state);
    // The tool buttons are applied after the registry, so that the item already has its new
    // checked state when its mirror is compared with it.
    buttons.Apply(true);
    EXPECT_EQ(item.isEnabled(), c.enabled) << "case " << i;
    EXPECT_EQ(item.isChecked(), c.checked) << "case " << i;
    EXPECT_EQ(button->isChecked(), c.checked) << "case " << i << ": the tool button mirrors its item";
    EXPECT_EQ(offered.isVisible(), c.shown) << "case " << i;
  }
}

TEST_F(FeatureRegistryTest, APaneIsBuiltOnceWhenFirstAskedFor) {
  int built = 0;
  // The builder counts its calls, which shows whether a pane was built again or handed out from
  // before. The parent passed in owns the widget.
  registry.AddPane(kFinishPane, [&built](QWidget& parent) {
    ++built;
    return new QWidget(&parent);
  });
  // HasPane answers for the registration and PaneBuilt for the widget; asking either builds
  // nothing, as the count of 0 confirms.
  EXPECT_TRUE(registry.HasPane(kFinishPane));
  EXPECT_FALSE(registry.PaneBuilt(kFinishPane));
  EXPECT_EQ(built, 0);
  QWidget* pane = registry.Pane(kFinishPane, window);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->parentWidget(), &window);
  EXPECT_EQ(registry.Pane(kFinishPane, window), pane);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(registry.PaneBuilt(kFinishPane));
  EXPECT_EQ(registry.Pane("Nobody", window), nullptr);
}

// The window's place for a pane builds it under the place's parent and puts
// it in place once; a pane without a place, or a place without a pane, is
// none.
TEST_F(FeatureRegistryTest, APaneGoesInItsPlaceOnceWhenFirstAskedFor) {
  const auto build = [](QWidget& parent) { return new QWidget(&parent); };
  registry.AddPane(kFinishPane, build);
  registry.AddPane("Unplaced", build);
  TPanePlaces places(registry);
  QWidget page;
  std::vector<QWidget*> placed;
  const auto place = [&placed](QWidget& pane) { placed.push_back(&pane); };
  // Each half is missing once: "Nobody" has a place but no pane, and "Unplaced" above has a pane
  // but no place. Both must answer null below.
  places.AddPlace(kFinishPane, page, place);
  places.AddPlace("Nobody", page, place);
  // Built only looks for a pane that exists already, while Pane builds it on demand. This check
  // has to come before the first call of Pane.
  EXPECT_EQ(places.Built(kFinishPane), nullptr);

  QWidget* pane = places.Pane(kFinishPane);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->parentWidget(), &page);
  // Asking again gives the same widget without calling the place function again, so the placed
  // list keeps its single entry.
  EXPECT_EQ(places.Pane(kFinishPane), pane);
  EXPECT_EQ(placed, std::vector<QWidget*>{pane}) << "placed once";
  EXPECT_EQ(places.Built(kFinishPane), pane);

  EXPECT_EQ(places.Pane("Unplaced"), nullptr);
  EXPECT_FALSE(registry.PaneBuilt("Unplaced")) << "a pane the window has no place for is never built";
  EXPECT_EQ(places.Pane("Nobody"), nullptr);
  EXPECT_EQ(placed.size(), 1u);
}

TEST_F(FeatureRegistryTest, ACommandRunByNameAnswersWhetherItTookEffect) {
  bool imported = true;
  int asked = 0;
  // Call returns a bool, unlike Run. It captures the flag by reference, so changing the flag
  // between two runs changes the command's answer.
  TFeatureCommand import = Command("", kAccountingImportCommand);
  import.Call = [&imported, &asked ] { ++asked;
  return imported;
};
registry.Add(std::move(import));
int saved = 0;
registry.Add(Command(kFileMenu, "AFileSave", [&saved] { ++saved; }));
registry.Add(Command(kFileMenu, "AFileFails", [] { throw std::runtime_error("no printer"); }));

// A command with a call answers for itself (the user may cancel).
EXPECT_TRUE(registry.Run(kAccountingImportCommand));
imported = false;
EXPECT_FALSE(registry.Run(kAccountingImportCommand));
// Both runs reached the call, so the false above is the command's own answer and not a refusal to
// run it.
EXPECT_EQ(asked, 2);
// A menu command runs as its item runs it: done unless it fails.
EXPECT_TRUE(registry.Run("AFileSave"));
EXPECT_EQ(saved, 1);
// The guard swallows the exception and returns nothing, yet Run still answers false: a normal
// return from the guard does not count as success.
EXPECT_FALSE(registry.Run("AFileFails"));
EXPECT_EQ(guarded, std::vector<std::string>{"no printer"});
}  // namespace

TEST_F(FeatureRegistryTest, ANameNobodyAddedIsRefusedThroughTheGuard) {
  registry.Add(Command("", "ASeparatorOnly"));  // kept for its state: nothing to run
  EXPECT_FALSE(registry.Run("ANobody"));
  EXPECT_FALSE(registry.Run("ASeparatorOnly"));
  // A command that was added but has neither Run nor Call gets the same message as an unknown
  // name. The refusal travels as an exception, which is why the guard records its text.
  EXPECT_EQ(guarded, (std::vector<std::string>{"No command is named ANobody", "No command is named ASeparatorOnly"}));
}

// Records what each kept feature hears, by its name.
class RecordingFeature : public IFeature {
 public:
  // The list is held by reference because the registry takes ownership of the feature; the test
  // reads the record through its own vector.
  RecordingFeature(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}
  void Started() override {
    // Recorded before the throw, so a start that fails is still seen to have been attempted.
    heard_.push_back(name_ + " started");
    if (FailToStart) throw std::runtime_error(name_ + " failed");
  }
  void ReturnChanged(TReturnChange) override { heard_.push_back(name_ + " follows"); }
  void Closing() override { heard_.push_back(name_ + " closing"); }
  bool FailToStart = false;

 private:
  std::string name_;
  std::vector<std::string>& heard_;
};

TEST_F(FeatureRegistryTest, KeptFeaturesStartOnceAndCloseInTheOrderKept) {
  std::vector<std::string> heard;
  auto help = std::make_unique<RecordingFeature>("help", heard);
  // Set before Keep, which takes the pointer away from the test.
  help->FailToStart = true;
  registry.Keep(std::move(help));
  registry.Keep(std::make_unique<RecordingFeature>("finish", heard));
  EXPECT_TRUE(heard.empty()) << "keeping a feature starts nothing";

  registry.Start();
  // The second call must add nothing: the expected list holds one "started" for each feature.
  registry.Start();
  registry.ReturnChanged(TReturnChange::Shown);
  registry.Close();
  // The feature whose start failed is still kept: it hears the return change and the close like
  // the other, and ahead of it, as it was kept first.
  EXPECT_EQ(heard, (std::vector<std::string>{"help started", "finish started", "help follows", "finish follows",
                                             "help closing", "finish closing"}));
  EXPECT_EQ(guarded, std::vector<std::string>{"help failed"}) << "one failing start leaves the others to start";
}

}  // namespace
