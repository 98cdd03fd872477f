// The pre-file warning as the user meets it: when it appears, what it says,
// its tabs and keys, how each way of closing answers, and where it reopens.
#include "app/print/prefile/qt/dlgprefilewarning.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/audit/qt/outstandinglist.h"
#include "app/lib/controls/qt/exttabbar.h"
#include "app/print/prefile/prefilecheck.h"
#include "app/print/prefile/testing/fakeauditreturn.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// The check's answer, acting on the warning when it comes up (then closed
// by Cancel unless the act closed it); Shown: whether it came up.
bool Check(IKBClient* client, std::int32_t categories, std::function<void(TDlgPreFileWarning&)> act,
           int* shown = nullptr) {
  // Stays 0 when no warning comes up, which is how a test tells a silent yes from an accepted
  // dialog.
  int count = 0;
  qttesting::TModalDriver dialogs;
  // Must be set up before the check, because exec() blocks until the dialog is closed and the act
  // can only run from inside it.
  dialogs.Then<TDlgPreFileWarning>([&](TDlgPreFileWarning& warning) {
    ++count;
    if (act) act(warning);
    // An act that clicked a button or pressed Enter has already hidden the dialog. Rejecting only
    // a visible one keeps that answer, and stops a test that merely looks from hanging in exec().
    if (warning.isVisible()) warning.reject();
  });
  TAuditLists lists;
  const bool answer = CheckAuditBeforeOutput(client, categories, nullptr, &lists);
  EXPECT_EQ(dialogs.Unexpected, 0);
  if (shown != nullptr) *shown = count;
  return answer;
}

QStringList TabCaptions(TDlgPreFileWarning& dialog) {
  QStringList captions;
  for (int i = 0; i < dialog.ClientTabs().count(); ++i) captions << dialog.ClientTabs().tabText(i);
  return captions;
}

QStringList Lines(TDlgPreFileWarning& dialog) {
  QStringList lines;
  TAuditListModel& model = dynamic_cast<TAuditListBox&>(dialog.AuditBox()).Model();
  for (std::int32_t i = 0; i < model.Count(); ++i) {
    const TAuditRowLook row = model.Row(i);
    EXPECT_FALSE(row.Red) << row.Texts.Text;
    lines << QString::fromStdString(row.Texts.Heading + "  " + row.Texts.Text);
  }
  return lines;
}

QString Message(TDlgPreFileWarning& dialog) { return dialog.findChild<QLabel*>("Label1")->text(); }

class PreFileWarningTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, since Qt needs an application object before any
  // widget is created.
  static void SetUpTestSuite() { TestWidgetApplication(); }
  // GoogleTest builds a new fixture for each test, so every test gets its own home and a placement
  // saved by one does not reach the next.
  platform::testing::TempHome home{"prefile"};
};

TEST_F(PreFileWarningTest, GoesOnWithoutADialogWhenNothingIsOutstanding) {
  FakeAuditReturn quiet(true);
  // Two kinds of entry that must not raise the warning: a notice, which is outside the output
  // categories, and a warning already signed off, marked by the last argument 1.
  quiet.taxpayer.AddEntry(acNotice, "a notice");
  quiet.Spouse().AddEntry(acWarning, "signed off", 1);
  FakeAuditReturn warned;
  // This client does have an outstanding warning, so the case with categories 0 shows that 0 is
  // taken literally and not replaced by the output categories as -1 is.
  warned.taxpayer.AddEntry(acWarning, "no address");
  struct Case {
    const char* name;
    IKBClient* client;
    std::int32_t categories;
  } cases[] = {{"nil client", nullptr, kOptionCategories},
               {"nothing outstanding", &quiet.taxpayer, kOptionCategories},
               {"no categories", &warned.taxpayer, 0}};
  for (const Case& c : cases) {
    // Starts at -1 so that the 0 expected below can only come from Check having written its count.
    int shown = -1;
    EXPECT_TRUE(Check(c.client, c.categories, {}, &shown)) << c.name;
    EXPECT_EQ(shown, 0) << c.name;
  }
}

TEST_F(PreFileWarningTest, OneOutstandingClientGetsTheSingularTextAndOneTab) {
  FakeAuditReturn ret(true);
  ret.taxpayer.AddEntry(acWarning, "Please enter a date of birth.");
  // The signed-off entries, one for each client, check two things: the first must not appear among
  // the taxpayer's lines, and the second must not give the spouse a tab or turn the text into the
  // plural.
  ret.taxpayer.AddEntry(acWarning, "Signed-off warning", 1);
  ret.Spouse().AddEntry(acWarning, "The spouse's signed-off warning", 1);
  QStringList captions, lines;
  QString message;
  int shown = 0;
  const bool answer = Check(
      &ret.taxpayer, kOptionCategories,
      [&](TDlgPreFileWarning& dialog) {
        captions = TabCaptions(dialog);
        lines = Lines(dialog);
        message = Message(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Warning");
        ExpectLooksLikeReference(dialog, "app/print/prefile/qt/tests/prefilewarning.png");
        // Sent to the list and not to the button, so the test depends on the key passing through
        // the form's filter and the list to reach the default button.
        QTest::keyClick(&dialog.AuditBox(), Qt::Key_Return);  // Enter is "Ok"
      },
      &shown);
  // True here comes from Enter alone: had the key not closed the dialog, Check would have rejected
  // it and the answer would be false.
  EXPECT_TRUE(answer);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(message, "The return shown below has audit issues outstanding. Proceed?");
  EXPECT_EQ(captions, QStringList{"&1. Alexandra Quinton"});
  EXPECT_EQ(lines, QStringList{"Cat0  Please enter a date of birth."}) << "signed-off warnings are not listed";
}

TEST_F(PreFileWarningTest, TaxpayerAndSpouseBothOutstandingGetThePluralTextAndATabEach) {
  FakeAuditReturn ret(true);
  ret.taxpayer.AddEntry(acQuestion, "Taxpayer's question");
  ret.Spouse().AddEntry(acCorrectionRequired, "Spouse's correction");
  QStringList captions, firstLines, secondLines;
  QString message;
  // The check starts from the spouse, yet the taxpayer must hold the first tab, because the order
  // follows each file's clients and not the client passed in.
  const bool answer = Check(&ret.Spouse(), kOptionCategories, [&](TDlgPreFileWarning& dialog) {
    captions = TabCaptions(dialog);
    message = Message(dialog);
    EXPECT_EQ(dialog.ClientTabs().currentIndex(), 0);
    firstLines = Lines(dialog);
    // Changes the tab as a click would, with signals on, so the list must follow through
    // ClientTabsChange before the lines are read again.
    dialog.ClientTabs().setCurrentIndex(1);
    secondLines = Lines(dialog);
    dialog.findChild<QPushButton*>("Button2")->click();
  });
  EXPECT_FALSE(answer) << "Cancel";
  EXPECT_EQ(message, "The returns shown below have audit issues outstanding. Proceed?");
  EXPECT_EQ(captions, (QStringList{"&1. Alexandra Quinton", "&2. Bernard Quinton"}));
  EXPECT_EQ(firstLines, QStringList{"Cat5  Taxpayer's question"});
  EXPECT_EQ(secondLines, QStringList{"Cat4  Spouse's correction"});
}

TEST_F(PreFileWarningTest, CtrlTabWrapsAroundTheTabsOfTheWholeFamily) {
  FakeAuditReturn couple(true);
  FakeAuditReturn other(false, "Cecily Quinton");
  // Both files name the same family in the same order, so starting from the second file's client
  // must still give the couple's tabs first.
  couple.family = other.family = {static_cast<IKBFile*>(&couple), static_cast<IKBFile*>(&other)};
  couple.taxpayer.AddEntry(acWarning, "one");
  couple.Spouse().AddEntry(acWarning, "two");
  other.taxpayer.AddEntry(acWarning, "three");
  QStringList captions;
  std::vector<int> tabs;
  std::vector<QString> shownLines;
  Check(&other.taxpayer, kOptionCategories, [&](TDlgPreFileWarning& dialog) {
    captions = TabCaptions(dialog);
    const struct {
      int key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Tab, Qt::ControlModifier},
                {Qt::Key_Tab, Qt::ControlModifier},
                {Qt::Key_Tab, Qt::ControlModifier},
                {Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier}};
    for (const auto& key : keys) {
      // The key goes to the list, as when the user has it focused; the dialog must take it there
      // before the list can use it. Index and lines are both recorded after each key, to catch a
      // tab that moves without its list.
      QTest::keyClick(&dialog.AuditBox(), static_cast<Qt::Key>(key.key), key.modifiers);
      tabs.push_back(dialog.ClientTabs().currentIndex());
      shownLines.push_back(Lines(dialog).join("|"));
    }
  });
  EXPECT_EQ(captions, (QStringList{"&1. Alexandra Quinton", "&2. Bernard Quinton", "&3. Cecily Quinton"}));
  // Ctrl+Shift+Tab from the first to the last, Ctrl+Tab from the last to the
  // first; with Alt held Ctrl+Tab is not the form's.
  EXPECT_EQ(tabs, (std::vector<int>{2, 0, 1, 2, 2}));
  // The lines must follow the same path as the indexes, with tab 0 holding "one", tab 1 "two" and
  // tab 2 "three".
  EXPECT_EQ(shownLines, (std::vector<QString>{"Cat0  three", "Cat0  one", "Cat0  two", "Cat0  three", "Cat0  three"}));
}

// Records the keys that reach the dialog itself, past its controls.
class KeyRecorder : public QObject {
 public:
  // Returning false lets the event carry on, so recording does not change what the dialog does
  // with the key.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
    return false;
  }
  std::vector<int> keys;
};

TEST_F(PreFileWarningTest, F5ShowsTheOtherClientOrOnlyConsumesTheKey) {
  FakeAuditReturn single;
  single.taxpayer.AddEntry(acWarning, "single's warning");
  QStringList before, after;
  KeyRecorder recorder;
  Check(&single.taxpayer, kOptionCategories, [&](TDlgPreFileWarning& dialog) {
    // Installed on the dialog itself, so it sees only keys that its controls have passed up. F6
    // serves as the control: it proves that an unclaimed key does arrive, which gives the absence
    // of F5 its meaning.
    dialog.installEventFilter(&recorder);
    before = Lines(dialog);
    QTest::keyClick(&dialog.AuditBox(), Qt::Key_F5);
    QTest::keyClick(&dialog.AuditBox(), Qt::Key_F6);
    after = Lines(dialog);
  });
  EXPECT_EQ(after, before);
  EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_F6}) << "F5 goes no further than the form";

  // The spouse has nothing outstanding and no tab, but F5 shows the spouse.
  FakeAuditReturn couple(true);
  couple.taxpayer.AddEntry(acWarning, "taxpayer's warning");
  // A notice lies outside the output categories and must stay out of the list, while the question
  // is listed although it carries the sign-off mark 1.
  couple.Spouse().AddEntry(acNotice, "spouse's notice");
  couple.Spouse().AddEntry(acQuestion, "spouse's question", 1);
  QStringList spouseLines, backLines;
  Check(&couple.taxpayer, kOptionCategories, [&](TDlgPreFileWarning& dialog) {
    QTest::keyClick(&dialog.AuditBox(), Qt::Key_F5);
    spouseLines = Lines(dialog);
    // The second F5 starts from the spouse now shown, so it must return to the taxpayer. This
    // fails if the dialog goes by the current tab instead of the client it last listed.
    QTest::keyClick(&dialog.AuditBox(), Qt::Key_F5);
    backLines = Lines(dialog);
  });
  EXPECT_EQ(spouseLines, QStringList{"Cat5  spouse's question"}) << "a question cannot be signed off";
  EXPECT_EQ(backLines, QStringList{"Cat0  taxpayer's warning"});
}

TEST_F(PreFileWarningTest, CloseBoxAndEscapeAnswerFalse) {
  FakeAuditReturn ret;
  ret.taxpayer.AddEntry(acWarning, "w");
  // Closing a QDialog by its close box rejects it, so it must answer like Cancel; close() takes
  // the same path.
  EXPECT_FALSE(Check(&ret.taxpayer, kOptionCategories, [](TDlgPreFileWarning& dialog) { dialog.close(); }));
  EXPECT_FALSE(Check(&ret.taxpayer, kOptionCategories,
                     [](TDlgPreFileWarning& dialog) { QTest::keyClick(&dialog.AuditBox(), Qt::Key_Escape); }));
  // The counterpart with the same client: Ok must answer true, so the two false answers above come
  // from the way of closing.
  EXPECT_TRUE(Check(&ret.taxpayer, kOptionCategories,
                    [](TDlgPreFileWarning& dialog) { dialog.findChild<QPushButton*>("Button1")->click(); }));
}

TEST_F(PreFileWarningTest, ReopensAtItsLastSizeAndPlace) {
  FakeAuditReturn ret;
  ret.taxpayer.AddEntry(acWarning, "w");
  // Differs from the designed 537 by 312 in both directions and stays above the minimum of 450 by
  // 250, so neither the default nor the size limit can produce it by chance.
  const QRect placed(40, 50, 610, 420);
  Check(&ret.taxpayer, kOptionCategories, [&](TDlgPreFileWarning& dialog) {
    EXPECT_EQ(dialog.size(), QSize(537, 312)) << "designed size without a stored placement";
    dialog.setGeometry(placed);
    // The placement is stored when the dialog is destroyed, which happens before Check returns, so
    // the next Check already finds it.
    dialog.accept();
  });
  QRect reopened;
  // The geometry is read while the second dialog is showing, after its constructor has restored
  // the placement.
  Check(&ret.taxpayer, kOptionCategories, [&](TDlgPreFileWarning& dialog) { reopened = dialog.geometry(); });
  EXPECT_EQ(reopened, placed);
}

}  // namespace
