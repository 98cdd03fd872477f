// The print feature over a host that has only it registered: every print
// command in its place, and File > Print reaching the print entries once the
// field in front and the update reminder let it go on.
#include "app/print/qt/printfeature.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/host/featurehost.h"
#include "app/host/printcommands.h"
#include "app/host/printing.h"
#include "app/host/testing/featurehostdouble.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/selection/testing/selectionreturn.h"
#include "framework/module/commandelements.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A host that keeps the commands registered with it and answers for a
// window with one return open.
class OnlyPrintHost : public TFeatureHostDouble {
 public:
  bool CommitField() override {
    calls.push_back("commit");
    return commits;
  }
  bool ConfirmUpdateBeforeOutput() override {
    calls.push_back("update");
    return updateAnswer;
  }

  bool commits = true;
  bool updateAnswer = true;
  std::vector<std::string> calls;
};

class PrintFeatureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }
  PrintFeatureTest() { host.client = ret.Taxpayer(); }

  platform::testing::TempHome home{"print-feature"};
  TSelectionTestReturn ret{false};
  OnlyPrintHost host;
};

// The feature owns every print command, the menus' and the Form menu's
// key with field codes, and offers the other features its printing.
TEST_F(PrintFeatureTest, EveryPrintCommandIsTheFeaturesInItsMenu) {
  RegisterPrintFeature(host);
  const struct {
    const char* name;
    const char* menu;
  } expected[] = {
      {kFilePrintCommand, kFileMenu},
      {kFilePrintSetupCommand, kFileMenu},
      {kFormPrintCommand, kFormMenu},
      {kFormPrintFieldCodesCommand, ""},
  };
  ASSERT_EQ(host.commands.size(), std::size(expected));
  for (const auto& command : expected) {
    const TFeatureCommand* added = host.Find(command.name);
    ASSERT_NE(added, nullptr) << command.name;
    EXPECT_EQ(added->Menu, command.menu) << command.name;
  }
  EXPECT_NE(host.Service<IPrinting>(), nullptr);
}

TEST_F(PrintFeatureTest, PrintAndPrintSetupGoOnTheFileMenuPrintFollowingItsState) {
  RegisterPrintFeature(host);
  const TFeatureCommand* print = host.Find("AFilePrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->Menu, kFileMenu);
  EXPECT_EQ(print->Shortcut, QKeySequence(Qt::CTRL | Qt::Key_P));
  ASSERT_TRUE(print->Enabled);
  TFeatureState state;
  EXPECT_FALSE(print->Enabled(state));
  state.Commands.Set(command_element::kPrint, true);
  EXPECT_TRUE(print->Enabled(state));
  const TFeatureCommand* setup = host.Find("AFilePrintSetup");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->Menu, kFileMenu);
}

// File > Print runs the print folder's own handler: it asks for the field
// in front and the update answer, then opens the pre-file warning of the
// print entries (a new return has warnings); a No to either stops it first.
TEST_F(PrintFeatureTest, FilePrintNeedsTheFieldAndTheUpdateAnswerThenReachesThePrintEntries) {
  struct Case {
    bool commits;
    bool updateAnswer;
    std::vector<std::string> calls;
    bool warningShown;
  };
  const Case cases[] = {
      {false, true, {"commit"}, false},
      {true, false, {"commit", "update"}, false},
      {true, true, {"commit", "update"}, true},
  };
  RegisterPrintFeature(host);
  const TFeatureCommand* print = host.Find("AFilePrint");
  ASSERT_NE(print, nullptr);
  for (const Case& c : cases) {
    host.commits = c.commits;
    host.updateAnswer = c.updateAnswer;
    host.calls.clear();
    int warnings = 0;
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgPreFileWarning>([&warnings](TDlgPreFileWarning& warning) {
      ++warnings;
      warning.reject();
    });
    print->Run();
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(warnings, c.warningShown ? 1 : 0);
    EXPECT_EQ(dialogs.Unexpected, 0);
  }
}

}  // namespace
