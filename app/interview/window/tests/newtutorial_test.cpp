// The interview pane and its pop-up dialog over a new return of the
// calculation module, driven as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>

#include "app/interview/window/guidepostwizard.h"
#include "app/interview/window/newtutorial.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/qt/testing/widgetapp.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/shot/shotreturn.h"
#include "app/viewer/shot/testing/referenceshot.h"
#include "app/viewer/view/links.h"
#include "app/viewer/view/writegate.h"
#include "app/interview/engine/interviewtasks.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "framework/module/isinglegroup.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"

namespace {

constexpr std::int32_t kWelcome = 112, kPersonal = 114, kNameAndReference = 115, kFinish = 377;
constexpr char kReference[] = "1234567890";
constexpr std::int32_t kUserEntrySource = 64;

class InterviewPaneTest : public ::testing::Test {
 protected:
  InterviewPaneTest() : app(TestWidgetApplication()), ret(ModuleLibraryPath()) {
    // The empty name opens a new return, so each test starts without earlier answers.
    ret.Open("");
    ret.Client()->SetChangeSource(kUserEntrySource);  // the resting state of an open return
    pane.SetController(&controller);
    pane.resize(900, 600);
    pane.SetFormSet(ret.FormSet());
    pane.SetInterviewFile(ret.File());
    pane.SetFinishCaption("Check");
    // The tests expect no information message; if one appears, the test fails and prints its text.
    pane.ShowInformation = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    pane.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&pane));
  }

  void Next(TNewTutorial& frame) { QTest::mouseClick(&frame.NextButton(), Qt::LeftButton); }
  // Types into the first entry field of the frame's page.
  void TypeIntoFirstField(TNewTutorial& frame, const char* text) {
    // Takes the first TFieldFrame in cursor order and skips other kinds of frame. The editor is
    // checked only after the focus has been set, since it belongs to the focused field. The keys
    // go to that editor and the field is not left, so the text is still a pending entry when this
    // returns; callers rely on that to test what accepts it.
    THTMLBrowser& browser = frame.Browser();
    TFieldFrame* field = nullptr;
    for (TBasicFrame* f : browser.Viewer().CursorMatrix)
      if (auto* entry = dynamic_cast<TFieldFrame*>(f); entry != nullptr && field == nullptr) field = entry;
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(browser.SetFocusFrame(field, 0, false));
    ASSERT_NE(browser.Editor(), nullptr);
    QTest::keyClicks(browser.Editor(), text);
  }
  // Reads the stored value from the return, not from the screen, so it shows whether an entry was
  // really accepted. If the group cannot be opened, the result is a marker text that fails the
  // comparison legibly.
  std::string TaxReference() {
    TQReference ref = NoQReference();
    ref.Form = static_cast<std::int16_t>(ret.FormSet()->GetDataStructure()->IndexOfName("SAInfo"));
    ref.Kind = kQRefText;
    ref.Field = 0;
    ISingleGroup* group = OpenForRead(ret.Client(), ref);
    return group != nullptr ? group->GetText(ref.Field) : std::string("<no group>");
  }

  // The order of these members matters. They are built from top to bottom, so the temporary home
  // exists before the return is opened and the application before the pane. They are destroyed in
  // reverse, so the pane goes before the controller and the return it was given.
  platform::testing::TempHome home{"interview-pane"};
  QApplication& app;
  TShotReturn ret;
  TKBController controller;
  TNewTutorial pane;
};

TEST_F(InterviewPaneTest, NextAndPreviousLeadThroughTheModulesInterviewToCheck) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  EXPECT_EQ(pane.Session().Location().Page, kWelcome);
  EXPECT_FALSE(pane.PreviousButton().isEnabled()) << "nothing to go back to on the first page";
  EXPECT_TRUE(pane.SectionTree().isEnabled());
  EXPECT_GT(pane.SectionTree().topLevelItemCount(), 3);
  EXPECT_EQ(pane.TitleLabel().text().toStdString(), "Welcome to your 2002-03 tax return");
  ExpectLooksLikeReference(pane, "app/interview/window/tests/interviewpane.png");

  Next(pane);
  EXPECT_EQ(pane.Session().Location().Page, kPersonal);
  EXPECT_TRUE(pane.PreviousButton().isEnabled());
  Next(pane);
  ASSERT_EQ(pane.Session().Location().Page, kNameAndReference);
  TypeIntoFirstField(pane, kReference);
  // The click on Next has to accept the typed reference before moving on, which the stored value
  // then shows; Previous leads back to the same page.
  Next(pane);
  EXPECT_EQ(TaxReference(), kReference) << "Next accepted the answer into the return";
  QTest::mouseClick(&pane.PreviousButton(), Qt::LeftButton);
  EXPECT_EQ(pane.Session().Location().Page, kNameAndReference);

  int finished = 0;
  pane.OnFinish = [&] { ++finished; };
  // The limit of 400 steps turns an interview that goes round in circles into a failed count
  // instead of an endless loop. The last click calls OnFinish and leaves the pane on the finish
  // page.
  for (int step = 0; step < 400 && finished == 0; ++step) Next(pane);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(pane.Session().Location().Page, kFinish);
  EXPECT_EQ(pane.NextButton().text().toStdString(), "Check");
}

TEST_F(InterviewPaneTest, ChoosingATreeNodeShowsItsSection) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  QTreeWidgetItem* personal = nullptr;
  // The iterator visits the nodes at every level, so the section is found wherever it sits in the
  // tree.
  for (QTreeWidgetItemIterator it(&pane.SectionTree()); *it != nullptr; ++it)
    if ((*it)->text(0) == QStringLiteral("Personal information")) personal = *it;
  ASSERT_NE(personal, nullptr);
  pane.SectionTree().setCurrentItem(personal);
  // Lets any work queued by the selection run before the page and the history are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(pane.Session().Location().Page, kPersonal);
  EXPECT_EQ(pane.Session().Stack().Count(), 1) << "the move is in the history";
}

// Follows a pop-up link on the pane's page; Act runs while the dialog is up.
void FollowPopupLink(TNewTutorial& pane, std::int32_t target, const std::function<void(TDlgGuidepostWizard&)>& act) {
  bool acted = false;
  // The timer has to be set before the link is followed: the dialog is modal, so the OnHyperLink
  // call below does not return until it closes. The callback runs inside the dialog's own event
  // loop. A failed ASSERT leaves only this lambda, and acted then stays false, which the check at
  // the end reports.
  QTimer::singleShot(0, [&] {
    TDlgGuidepostWizard* dialog = pane.PopupDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Frame().Session().Location().Page, target);
    acted = true;
    act(*dialog);
    // If act left the dialog open, it is closed here, as the link call would otherwise keep
    // waiting.
    if (dialog->isVisible()) dialog->reject();
  });
  TXRefAndFlags link;
  link.Kind = kLinkInterviewPage;
  link.Target = target;
  link.Flags = kLinkPopup;
  bool handled = false;
  pane.Browser().OnHyperLink(pane.Browser(), link, 0, 0, handled);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(acted);
}

TEST_F(InterviewPaneTest, APopupLinkShowsItsPageModallyAndNextAtTheEndClosesItWithOK) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  FollowPopupLink(pane, kFinish, [&](TDlgGuidepostWizard& dialog) {
    // The dialog's pane has its own caption for the last page: "Check" was set only on the outer
    // pane.
    EXPECT_EQ(dialog.Frame().NextButton().text().toStdString(), "Finish");
    QTest::mouseClick(&dialog.Frame().NextButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  // The dialog object is still there after closing, so its result can be read.
  EXPECT_EQ(pane.PopupDialog()->result(), QDialog::Accepted);
  EXPECT_EQ(pane.Session().Location().Page, kWelcome) << "the pane stays where it was";
}

TEST_F(InterviewPaneTest, EachWayOfClosingThePopupAcceptsThePendingEntry) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  // Neither way goes through Next, and both end with the result Rejected, yet the entry must be
  // stored all the same.
  const std::function<void(TDlgGuidepostWizard&)> closings[] = {
      [](TDlgGuidepostWizard& dialog) { dialog.close(); },
      [](TDlgGuidepostWizard& dialog) { dialog.GotoSourceCode(); },
  };
  int way = 0;
  for (const auto& closeIt : closings) {
    // Each way types its own number, 1000000000 and then 1000000001, so the value stored by the
    // first cannot pass for the second. The increment happens here, so way is already 1 or 2 in
    // the checks below.
    const std::string typed = std::to_string(1000000000 + way++);
    std::int32_t gotoPage = -1;
    FollowPopupLink(pane, kNameAndReference, [&](TDlgGuidepostWizard& dialog) {
      dialog.OnGotoSourceCode = [&](std::int32_t page) { gotoPage = page; };
      TypeIntoFirstField(dialog.Frame(), typed.c_str());
      closeIt(dialog);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(TaxReference(), typed) << "way " << way;
    // This is the second pass, the one that closes by GotoSourceCode; the page it reports must be
    // the pop-up's, not the outer pane's.
    if (way == 2) {
      EXPECT_EQ(gotoPage, kNameAndReference);
    }
  }
}

TEST_F(InterviewPaneTest, ThePopupsMenuOffersOnlyWhatTheFocusedFieldAllows) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  FollowPopupLink(pane, kNameAndReference, [&](TDlgGuidepostWizard& dialog) {
    TypeIntoFirstField(dialog.Frame(), "1");
    dialog.ContextMenuPopup();
    EXPECT_FALSE(dialog.Action("AEditAttachMemo")->isEnabled()) << "no memo dialog is connected";
    EXPECT_FALSE(dialog.Action("AEditInsertRow")->isVisible()) << "not a table";
    EXPECT_TRUE(dialog.Action("AEditNoFieldMarking")->isChecked()) << "the field has no review mark";
  });
}

}  // namespace
