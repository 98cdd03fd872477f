// What the feature folders register with the window: commands placed in
// their menus in registration order, run through the window's guard and
// enabled as their state answers; panes built once, when first asked for.
#include "app/shell/window/featureregistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/module/commandelements.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// The fixture gives each test a fresh registry over a plain widget. The guard writes to guarded,
// which is therefore declared before the registry, and a command that throws leaves its text there
// instead of ending the test.
class FeatureRegistryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  // Without a run argument the command's Run is an empty function; the tests that leave it out
  // look at placing or enabling and do not trigger the command.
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
  QAction& keyOnly = registry.Add(Command("", "AFormPrintFieldCodes"));

  QMenu file;
  // Four commands are registered, two of them for the File menu; those two are placed in the order
  // they were added, although another menu's command came between them.
  registry.PlaceIn(kFileMenu, file);
  ASSERT_EQ(file.actions().size(), 2);
  EXPECT_EQ(file.actions()[0]->objectName(), "AFilePrint");
  EXPECT_EQ(file.actions()[1]->objectName(), "AFileFails");
  EXPECT_TRUE(window.actions().contains(&keyOnly)) << "a command without a menu is reached by its key";

  // The actions are triggered through the registry, not the menu. The first raises printed to 1;
  // the second throws, and the guard turns that into the entry "no printer".
  registry.Find("AFilePrint")->trigger();
  registry.Find("AFileFails")->trigger();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(guarded, std::vector<std::string>{"no printer"});
  EXPECT_EQ(registry.Find("ANobody"), nullptr);
}

TEST_F(FeatureRegistryTest, AStateQueryEnablesItsCommandAtEachApply) {
  TFeatureCommand print = Command(kFileMenu, "AFilePrint");
  // The query is set before Add, because the command is moved into the registry there.
  print.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kPrint); };
  QAction& action = registry.Add(std::move(print));
  // This command has no query, so it stays enabled even under an empty state.
  QAction& always = registry.Add(Command(kFileMenu, "AFilePrintSetup"));
  EXPECT_FALSE(action.isEnabled()) << "disabled until the first state";
  TFeatureState state;
  state.Commands.Set(command_element::kPrint, true);
  registry.Apply(state);
  EXPECT_TRUE(action.isEnabled());
  // Each Apply asks the query afresh: a default state lacks kPrint, so the command is disabled
  // again and nothing is kept from the earlier state.
  registry.Apply(TFeatureState{});
  EXPECT_FALSE(action.isEnabled());
  EXPECT_TRUE(always.isEnabled());
}

TEST_F(FeatureRegistryTest, APaneIsBuiltOnceWhenFirstAskedFor) {
  int built = 0;
  // The builder makes the pane a child of the parent it is given, so Qt's parent owns it; the
  // counter shows how often it runs.
  registry.AddPane(kFinishPane, [&built](QWidget& parent) {
    ++built;
    return new QWidget(&parent);
  });
  EXPECT_TRUE(registry.HasPane(kFinishPane));
  // Asking whether a pane exists or has been built must not build it, so the counter is still 0.
  EXPECT_FALSE(registry.PaneBuilt(kFinishPane));
  EXPECT_EQ(built, 0);
  QWidget* pane = registry.Pane(kFinishPane, window);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->parentWidget(), &window);
  // A second request returns the same pointer and leaves the counter at 1.
  EXPECT_EQ(registry.Pane(kFinishPane, window), pane);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(registry.PaneBuilt(kFinishPane));
  // An unregistered name gives null, so callers must check the result.
  EXPECT_EQ(registry.Pane("Nobody", window), nullptr);
}

}  // namespace
