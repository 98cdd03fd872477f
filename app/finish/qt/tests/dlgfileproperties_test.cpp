// The file properties dialog driven as a user would: tabs, password,
// filing method, status, history sort, and its look.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "app/finish/finishtexts.h"
#include "app/finish/qt/dlgfileproperties.h"
#include "app/host/testing/fakereturn.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A family of two files with one client each, shown in a real dialog. Members are built in order
// and destroyed in reverse, so the application exists before the dialog, and the dialog goes
// before the clients and files it was given.
class FilePropertiesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first->Hold(&taxpayer);
    second->Hold(&spouse);
    // Messages are collected instead of shown, as a modal message box would block the test.
    dialog.OnMessage = [this](const QString& text) { messages.push_back(text); };
    dialog.Model().Now = [] { return 37622.5; };  // 1 January 2003, noon
  }
  // May be called again in a test to make the dialog read the files afresh.
  void Open() {
    dialog.SetFiles({com::ComPtr<IKBFile>(first.Get()), com::ComPtr<IKBFile>(second.Get())});
    dialog.ShowClient(&taxpayer);
    dialog.show();
  }
  // Clears first because typed keys are inserted beside whatever the box already holds.
  static void Type(QLineEdit& edit, const QString& text) {
    edit.clear();
    QTest::keyClicks(&edit, text);
  }
  // Return in the confirmation box stands for OK. The removal test presses it in the current
  // password's box instead.
  void PressOk() { QTest::keyClick(&dialog.ConfirmEdit(), Qt::Key_Return); }

  QApplication& app = TestWidgetApplication();
  FakeClient taxpayer{"Smith, Anne"};
  FakeClient spouse{"Smith, Bob"};
  com::ComPtr<FakeFile> first{new FakeFile};
  com::ComPtr<FakeFile> second{new FakeFile};
  TDlgQFFileProperties dialog;
  std::vector<QString> messages;
};

TEST_F(FilePropertiesDialogTest, TwoFilesGiveNumberedTabsAndCtrlTabWrapsAround) {
  Open();
  ASSERT_EQ(dialog.ClientTabs().count(), 2);
  EXPECT_EQ(dialog.ClientTabs().tabText(0), "&1. Smith, Anne");
  EXPECT_EQ(dialog.ClientTabs().tabText(1), "&2. Smith, Bob");
  // The keys go to the comment box, which shows that the dialog takes them ahead of the control
  // that has the focus.
  QTest::keyClick(&dialog.Comment(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(dialog.ClientTabs().currentIndex(), 1);
  QTest::keyClick(&dialog.Comment(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(dialog.ClientTabs().currentIndex(), 0);
  // Qt reports Tab with Shift as Key_Backtab. From tab 0 it wraps backwards to tab 1.
  QTest::keyClick(&dialog.Comment(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(dialog.ClientTabs().currentIndex(), 1);
}

TEST_F(FilePropertiesDialogTest, F5ShowsTheSpouseAndIsConsumedWithoutOne) {
  Open();
  QTest::keyClick(&dialog.Comment(), Qt::Key_F5);
  EXPECT_EQ(dialog.ClientTabs().currentIndex(), 0);  // no spouse: nothing but the key taken
  // The link is set while the dialog is open, so F5 has to look up the spouse when it is pressed.
  taxpayer.Spouse = &spouse;
  QTest::keyClick(&dialog.Comment(), Qt::Key_F5);
  EXPECT_EQ(dialog.ClientTabs().currentIndex(), 1);
}

TEST_F(FilePropertiesDialogTest, APasswordTypedOnOneTabProtectsEveryFile) {
  Open();
  Type(dialog.PasswordEdit(), "Secret");
  // Switching tabs halfway through shows that the password is held for the family and not reloaded
  // for each client.
  QTest::keyClick(&dialog.PasswordEdit(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(dialog.PasswordEdit().text(), "Secret");  // one password for the family
  // One letter too many makes the confirmation differ even with case ignored. It is typed on tab
  // 1, so the return to tab 0 checked below comes from the refused OK.
  Type(dialog.ConfirmEdit(), "SECRETS");
  PressOk();
  EXPECT_EQ(messages, std::vector<QString>{"Please confirm your password."});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.ClientTabs().currentIndex(), 0);  // the first file's client is shown
  EXPECT_FALSE(first->HasFilePassword());
  Type(dialog.ConfirmEdit(), "SECRET");  // differing only in case
  PressOk();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(first->HasFilePassword());
  EXPECT_TRUE(second->HasFilePassword());
}

// Both boxes hold the same 40 characters, so the confirmation passes and the refusal comes from
// storing the password. That is why the message must be a different one.
TEST_F(FilePropertiesDialogTest, APasswordTheFileCannotKeepIsShownAndTheDialogStaysOpen) {
  Open();
  const QString tooLong(40, QLatin1Char('x'));
  Type(dialog.PasswordEdit(), tooLong);
  Type(dialog.ConfirmEdit(), tooLong);
  PressOk();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0], "Please confirm your password.");
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(first->HasFilePassword());
}

// No password: nothing to remove. With one, ticking "Remove the password"
// closes the new password's boxes and asks for the current password, which
// must be right before the family's files lose their password.
TEST_F(FilePropertiesDialogTest, RemovingThePasswordAsksForTheCurrentOne) {
  Open();
  EXPECT_FALSE(dialog.RemovePassword().isEnabled());
  first->SetFilePassword(u"Secret");
  second->SetFilePassword(u"Secret");
  // The passwords were set on the files behind the dialog's back; opening again makes it read them
  // and enable the removal box.
  Open();
  ASSERT_TRUE(dialog.RemovePassword().isEnabled());
  EXPECT_FALSE(dialog.CurrentPasswordEdit().isEnabled());
  // This text is here to be discarded: ticking the box must empty the new password, so that OK
  // cannot both set and remove one.
  Type(dialog.PasswordEdit(), "New");
  // The box stretches across the dialog: a click goes on its tick box.
  QTest::mouseClick(&dialog.RemovePassword(), Qt::LeftButton, {}, QPoint(6, dialog.RemovePassword().height() / 2));
  EXPECT_FALSE(dialog.PasswordEdit().isEnabled());
  EXPECT_TRUE(dialog.PasswordEdit().text().isEmpty());
  EXPECT_EQ(dialog.focusWidget(), &dialog.CurrentPasswordEdit());
  Type(dialog.CurrentPasswordEdit(), "wrong");
  QTest::keyClick(&dialog.CurrentPasswordEdit(), Qt::Key_Return);
  EXPECT_EQ(messages, std::vector<QString>{"Please type the current password to remove it."});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(first->HasFilePassword());
  // The stored password is "Secret"; the current password is compared without regard to letter
  // case, like the confirmation.
  Type(dialog.CurrentPasswordEdit(), "secret");
  QTest::keyClick(&dialog.CurrentPasswordEdit(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(first->HasFilePassword());
  EXPECT_FALSE(second->HasFilePassword());
}

TEST_F(FilePropertiesDialogTest, TickingInternetFilingRecalculatesAtOnceAndShowsTheInternetWording) {
  Open();
  EXPECT_TRUE(dialog.ReturnStatus().text().startsWith(
      "Based on the information entered, this return is correct and ready to paper file.\nYou may"));
  QTest::mouseClick(&dialog.InternetFile(), Qt::LeftButton);
  // Checked before any OK: the click alone has written method 1 to the client and recalculated its
  // file once.
  EXPECT_EQ(first->Recalculations, 1);
  EXPECT_EQ(taxpayer.Info.Item(kInfoFilingMethod).GetInteger(), 1);
  EXPECT_EQ(dialog.ReturnStatus().text(), QString::fromLatin1(finish_text::kReadyForInternet));
  dialog.reject();  // Cancel keeps the method applied
  EXPECT_EQ(taxpayer.Info.Item(kInfoFilingMethod).GetInteger(), 1);
}

TEST_F(FilePropertiesDialogTest, CompletingTheReturnAddsItsHistoryAndLocksItOnOk) {
  Open();
  dialog.ClientStatus().setCurrentIndex(5);  // "5. Completed"
  // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
  // the test emits it to run the dialog's handler.
  dialog.ClientStatus().activated(5);
  EXPECT_FALSE(dialog.Locked().isChecked());  // the fake form set gives no lock
  dialog.Locked().setChecked(true);
  PressOk();
  // One record is added for the change of status; ticking the lock adds none of its own.
  ASSERT_EQ(taxpayer.Info.History().Count(), 1);
  EXPECT_EQ(taxpayer.Info.History().Record(0)->Action, caCompleted);
  EXPECT_TRUE(taxpayer.GetLocked());
}

TEST_F(FilePropertiesDialogTest, ClickingElapsedTwiceListsTheLargestFirstAndKeepsEditedComments) {
  // Elapsed times are in seconds and out of order in the list, so sorting by them has to move
  // rows.
  for (const auto& [date, elapsed] : {std::pair{37000.0, 90}, {37001.0, 4000}, {37002.0, 5}}) {
    auto record = MakeRecord<TClientHistoryRecord>();
    *record = TClientHistoryRecord{caOpened, date, "AB", "", elapsed, 0};
    taxpayer.Info.History().Insert(std::move(record));
  }
  Open();
  QTreeWidget& history = dialog.History();
  ASSERT_EQ(history.topLevelItemCount(), 4);  // three records and the pending change
  // Row 0 is the record with 90 seconds. After the two clicks the order is 4000, 90, 5, blank, so
  // it stands in row 1, yet its comment must still reach record 0.
  history.setCurrentItem(history.topLevelItem(0));
  Type(dialog.Comment(), "first opening");
  // Section 3 is the elapsed column. The first click sorts it upwards and the second turns it
  // round.
  history.header()->sectionClicked(3);
  history.header()->sectionClicked(3);
  // 4000 seconds are 1 hour (3600), 6 minutes (360) and 40 seconds. The pending change has no time
  // yet and comes last.
  EXPECT_EQ(history.topLevelItem(0)->text(3), "01:06:40");
  EXPECT_EQ(history.topLevelItem(3)->text(3), "");
  PressOk();
  EXPECT_EQ(taxpayer.Info.History().Record(0)->Comment, "first opening");
}

TEST_F(FilePropertiesDialogTest, LooksAsDesigned) {
  Open();
  // The size is fixed before the comparison because the layout, and with it the picture, depends
  // on it.
  dialog.resize(420, 560);
  ExpectLooksLikeReference(dialog, "app/finish/qt/tests/dlgfileproperties.png");
}

}  // namespace
