// The Finish page shows the client's state without running its handlers;
// only the user's clicks choose a method or the lock.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/finish/finishtexts.h"
#include "app/finish/qt/finishsheet.h"
#include "app/host/testing/fakereturn.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Holds a shown sheet whose two callbacks only record what they get. The actions are declared
// before the sheet and so outlive the buttons that carry them.
class FinishSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet.OnFilingMethod = [this](TFilingMethod method) { methods.push_back(method); };
    sheet.OnLock = [this](bool locked) { locks.push_back(locked); };
    sheet.SetActions(&print, &fileByInternet);
    sheet.resize(560, 400);
    sheet.show();
  }

  QApplication& app = TestWidgetApplication();
  QAction print{QStringLiteral("Print")};
  QAction fileByInternet{QStringLiteral("File by internet...")};
  TFinishSheet sheet;
  std::vector<TFilingMethod> methods;
  std::vector<bool> locks;
};

TEST_F(FinishSheetTest, ARefreshShowsTheStateAndRunsNoHandler) {
  FakeClient client("Smith, Anne");
  // Method 1 is internet filing. The due update reminder and the audit messages each add a
  // paragraph to the status, the reminder first.
  client.Info.Item(kInfoFilingMethod).SetInteger(1);
  client.NoAuditMessages = false;
  client.SetLocked(kWordTrue);
  sheet.Refresh(ReadFinishPage(&client, true, true));
  EXPECT_TRUE(sheet.InternetFile().isChecked());
  EXPECT_FALSE(sheet.PaperFile().isChecked());
  EXPECT_TRUE(sheet.TaxpayerLocked().isChecked());
  EXPECT_EQ(sheet.ReturnStatus().text(),
            "Please select 'Check for updates now' from the Help menu prior to filing this return.\n\n"
            "This return has errors that should be corrected prior to filing.");
  // Refresh ticked both the method and the lock, so a handler tied to toggled instead of clicked
  // would have left entries here.
  EXPECT_TRUE(methods.empty());
  EXPECT_TRUE(locks.empty());
}

TEST_F(FinishSheetTest, ClicksChooseTheMethodAndTheLock) {
  // The click lands 5 pixels from the left edge, on the round mark, since a radio button ignores
  // clicks outside its mark and caption.
  QTest::mouseClick(&sheet.InternetFile(), Qt::LeftButton, {}, QPoint(5, sheet.InternetFile().height() / 2));
  // click() emits clicked as a mouse would. The box starts unticked, so the callback gets true.
  sheet.TaxpayerLocked().click();
  EXPECT_EQ(methods, std::vector<TFilingMethod>{TFilingMethod::Internet});
  EXPECT_EQ(locks, std::vector<bool>{true});
}

TEST_F(FinishSheetTest, TheButtonsCarryTheirCommandsAndLooksAsDesigned) {
  int printed = 0;
  QObject::connect(&print, &QAction::triggered, [&] { ++printed; });
  fileByInternet.setEnabled(false);
  FakeClient client("Smith, Anne");
  sheet.Refresh(ReadFinishPage(&client, false, true));
  // The buttons are found by the captions their actions gave them; a button without its action
  // would leave the print count at 0.
  for (QToolButton* button : sheet.findChildren<QToolButton*>()) {
    if (button->text() == "Print") button->click();
    if (button->text() == "File by internet...") {
      EXPECT_FALSE(button->isEnabled());
    }
  }
  EXPECT_EQ(printed, 1);
  ExpectLooksLikeReference(sheet, "app/finish/qt/tests/finishsheet.png");
  // Done after the picture is compared, so that the picture has both filing panels. A child of a
  // hidden panel reports itself as not visible.
  sheet.SetFilingPanelsVisible(false);
  EXPECT_FALSE(sheet.InternetFile().isVisible());
}

}  // namespace
