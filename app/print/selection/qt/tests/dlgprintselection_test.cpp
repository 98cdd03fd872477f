// "Print Selection" as the user meets it: its caption and tree, ticking by
// key and by a click on the state image, the options menu with Print Setup,
// what closing writes, and where it reopens.
#include "app/print/selection/qt/dlgprintselection.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/print/run/jobfields.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/qt/selectiontree.h"
#include "app/print/selection/testing/selectionreturn.h"
#include "framework/formset/formset.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Each test gets its own temporary home and its own return. The home is declared first, so it
// exists before the return is built and outlives it. Dialogs opened in the same test share that
// return, so a later one sees what an earlier one wrote.
class PrintSelectionDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestWidgetApplication(); }

  std::unique_ptr<TDlgPrintSelection> OpenDialog() {
    auto dialog = std::make_unique<TDlgPrintSelection>(nullptr, FamilyFilesOf(ret.Taxpayer()));
    dialog->show();
    // Key presses, clicks and the picture comparison need a window that is really on screen.
    EXPECT_TRUE(qttesting::WaitForWindowExposed(dialog.get()));
    return dialog;
  }
  static TSelectionNode& Node(QTreeWidgetItem* item) { return *TSelectionTree::NodeOf(item); }
  // The taxpayer's stored paper job, by which tests check that a tick reached the return and not
  // just the tree.
  TClientPrintJobAbstract& Paper() { return TSelectionTestReturn::PaperJob(*ret.Taxpayer()); }

  platform::testing::TempHome home{"print-selection"};
  TSelectionTestReturn ret;
};

TEST_F(PrintSelectionDialogTest, TreeOfBothClientsWithTheCaptionOfTheCurrentReturn) {
  auto dialog = OpenDialog();
  TSelectionTree& tree = dialog->PrintTree();
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Quinton, Alexandra");
  EXPECT_EQ(tree.topLevelItem(1)->text(0), "Quinton, Bernard");
  EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
  // SetNodes makes the first top-level item current when it fills the tree.
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
  EXPECT_EQ(dialog->windowTitle(), "SA100 2003 Personal Print Selection");
  EXPECT_EQ(dialog->size(), QSize(500, 360));
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->child(0)->text(0), "SAInfo:Personal information")
      << "a form item stands for the whole form, not a page range";

  // Unticking the file copy's set of the spouse greys its forms; drawn greyed.
  tree.setCurrentItem(tree.topLevelItem(0)->child(0));
  QTest::keyClick(&tree, Qt::Key_X);
  // The form keeps its own tick under the unticked set, so its state is kGreyTicked and not
  // unticked. Making it current first puts a selected, greyed row into the picture.
  tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(1));
  EXPECT_EQ(Node(tree.currentItem()).State, kGreyTicked);
  ExpectLooksLikeReference(*dialog, "app/print/selection/qt/tests/printselection.png");
}

TEST_F(PrintSelectionDialogTest, KeysTickExpandAndCollapseTheSelectedNode) {
  auto dialog = OpenDialog();
  TSelectionTree& tree = dialog->PrintTree();
  QTreeWidgetItem* clientCopy = tree.topLevelItem(0)->child(0);
  QTreeWidgetItem* fileCopy = tree.topLevelItem(0)->child(1);
  tree.setCurrentItem(fileCopy->child(4));
  QTest::keyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(Node(fileCopy->child(4)).State, kTicked);
  // The value works as a bit mask: the first set counts 1 and the second 2. The form starts in the
  // first set only, Space adds the second for 1 + 2 = 3, and "x" takes it away again, leaving 1.
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(4)), 3) << "that form in that set only";
  EXPECT_EQ(Node(clientCopy->child(4)).State, kTicked);
  QTest::keyClick(&tree, 'x');
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(4)), 1);

  tree.setCurrentItem(clientCopy);
  clientCopy->setExpanded(false);
  for (const char* key : {"+", "="}) {
    // Put back before each key, so that "=" has to expand the node itself and can't pass on the
    // work of "+".
    clientCopy->setExpanded(false);
    QTest::keyClicks(&tree, key);
    EXPECT_TRUE(clientCopy->isExpanded()) << key;
  }
  for (const char* key : {"-", "_"}) {
    clientCopy->setExpanded(true);
    QTest::keyClicks(&tree, key);
    EXPECT_FALSE(clientCopy->isExpanded()) << key;
  }
  EXPECT_EQ(Node(clientCopy).State, kTicked) << "expanding and collapsing tick nothing";
}

TEST_F(PrintSelectionDialogTest, ClickOnTheStateImageTicksAndOnTheTextOnlySelects) {
  auto dialog = OpenDialog();
  TSelectionTree& tree = dialog->PrintTree();
  QTreeWidgetItem* form = tree.topLevelItem(0)->child(0)->child(1);
  // Expands the parents and brings the row into view; a row that isn't shown has no rectangle to
  // click in.
  tree.scrollToItem(form);
  const QPoint image = tree.StateImageRect(form).center();
  // The move has to come first: the tree notes the state image under the pointer on a move and
  // toggles it on release, so a click alone would tick nothing.
  QTest::mouseMove(tree.viewport(), image);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, image);
  EXPECT_EQ(Node(form).State, kUnticked);
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(1)), 0);

  const QPoint text = tree.visualItemRect(form).center();
  // Moving onto the text clears the noted item, so the release only selects. The form is still
  // unticked from the click above, and a wrong toggle would show up as kTicked.
  QTest::mouseMove(tree.viewport(), text);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, text);
  EXPECT_EQ(Node(form).State, kUnticked);
  EXPECT_EQ(tree.currentItem(), form);
  EXPECT_EQ(dialog->windowTitle(), "SA100 2003 Personal Print Selection");
}

TEST_F(PrintSelectionDialogTest, CloseWritesTheOptionsAndMarksAChangedReturnJustAsPrintDoes) {
  IKBFormSet& formSet = *ret.ret.FormSet();
  for (const char* button : {"CloseButton", "PrintButton"}) {
    // Every round starts again from 200, the old options and an unmodified file, because the
    // previous button's writes would otherwise satisfy the checks.
    formSet.SetPDFResolution(200);
    formSet.SetPrintOptions(print_option::kMergePrintSets | print_option::kFourPerPage);
    ret.ret.File()->Set_ModifiedSinceSave(kWordFalse);
    auto dialog = OpenDialog();
    EXPECT_FALSE(dialog->DateInHeading().isChecked());
    dialog->DateInHeading().trigger();
    // Besides the option, the round changes a tick of the second client.
    dialog->PrintTree().setCurrentItem(dialog->PrintTree().topLevelItem(1)->child(0)->child(0));
    QTest::keyClick(&dialog->PrintTree(), Qt::Key_Space);
    dialog->findChild<QPushButton*>(button)->click();
    // Only the dialog's result differs between the buttons; the writes checked below must be the
    // same.
    EXPECT_EQ(dialog->result(), std::string(button) == "PrintButton" ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(formSet.GetPDFResolution(), 300) << button;
    // The merge flag survives, the four-per-page flag is dropped and the triggered date flag is
    // added.
    EXPECT_EQ(formSet.GetPrintOptions(), print_option::kMergePrintSets | print_option::kDateInHeading) << button;
    EXPECT_TRUE(ret.ret.File()->Get_ModifiedSinceSave()) << button;
  }
}

TEST_F(PrintSelectionDialogTest, PrintSetupSeesAndSetsTheDefaultPrinterOption) {
  IKBFormSet& formSet = *ret.ret.FormSet();
  // Starting from no options, the flag seen in the callback can come only from the trigger below.
  formSet.SetPrintOptions(0);
  auto dialog = OpenDialog();
  bool optionSeen = false;
  // Stands in for Print Setup. It notes whether the dialog had already written its check to the
  // form set, then clears the flag, which the dialog must read back once the callback returns.
  dialog->OnPrintSetup = [&](IKBFormSet& shown) {
    EXPECT_EQ(&shown, &formSet);
    optionSeen = (shown.GetPrintOptions() & print_option::kUseDefaultPrinter) != 0;
    shown.SetPrintOptions(0);  // the user turned it off in Print Setup
  };
  int help = 0;
  dialog->OnHelp = [&](int context) { help = context; };
  dialog->DefaultPrinter().trigger();
  dialog->PrintSetup().trigger();
  EXPECT_TRUE(optionSeen);
  EXPECT_FALSE(dialog->DefaultPrinter().isChecked());
  EXPECT_EQ(dialog->OptionsButton().text(), "Options");
  EXPECT_EQ(dialog->OptionsButton().menu()->actions().size(), 4) << "two checks, a separator, Print Setup";
  dialog->findChild<QPushButton*>("HelpButton")->click();
  EXPECT_EQ(help, 50010);
}

// F1 on the highlighted item of the Options menu closes the menu and asks
// for that item's help, leaving its check as it was.
TEST_F(PrintSelectionDialogTest, F1OnAnOptionsItemAsksForItsHelp) {
  auto dialog = OpenDialog();
  std::vector<int> asked;
  dialog->OnHelp = [&](int context) { asked.push_back(context); };
  QMenu& menu = *dialog->OptionsButton().menu();
  // Noted before the menu opens, as the test must hold whatever the checks start as.
  const bool dated = dialog->DateInHeading().isChecked(), byDefault = dialog->DefaultPrinter().isChecked();
  // One press of Down reaches the first item and two reach the second, so the rounds ask for two
  // different help contexts.
  for (int downs : {1, 2}) {
    // popup() returns at once, unlike exec(), so the keys can be sent from here.
    menu.popup(dialog->OptionsButton().mapToGlobal(QPoint(0, dialog->OptionsButton().height())));
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&menu));
    for (int i = 0; i < downs; ++i) QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_F1);
    EXPECT_FALSE(menu.isVisible()) << downs;
  }
  EXPECT_EQ(asked, (std::vector<int>{52084, 50107}));
  EXPECT_EQ(dialog->DateInHeading().isChecked(), dated);
  EXPECT_EQ(dialog->DefaultPrinter().isChecked(), byDefault);
}

TEST_F(PrintSelectionDialogTest, ReopensAtItsLastSizeAndPlace) {
  const QRect placed(30, 40, 640, 480);
  {
    // The block destroys the first dialog, so the second can know the rectangle only from what
    // closing stored.
    auto dialog = OpenDialog();
    dialog->setGeometry(placed);
    dialog->reject();
  }
  auto dialog = OpenDialog();
  EXPECT_EQ(dialog->geometry(), placed);
}

}  // namespace
