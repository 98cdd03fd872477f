// The interview pane and its pop-up dialog over a new return of the
// calculation module, driven as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/host/editcommands.h"
#include "app/host/helpcommands.h"
#include "app/interview/interviewtasks.h"
#include "app/interview/qt/guidepostwizard.h"
#include "app/interview/qt/interviewpane.h"
#include "app/interview/tests/moduleinterviewpages.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/events/qt/messagebus.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/shot/shotreturn.h"
#include "app/viewer/view/links.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/module/windowmessages.h"
#include "framework/moduledef/datastructure.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/tutorialdata.h"
#include "module/calc/fields/sa101.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/menuletters.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

// Names of its own: the engine's cases, in the same program, use some of them.
namespace interviewpane_test {

using moduleinterview_pages::kWelcome, moduleinterview_pages::kPersonal, moduleinterview_pages::kNameAndReference,
    moduleinterview_pages::kFinish, moduleinterview_pages::kPayAndTax, moduleinterview_pages::kEmploymentDetails;
namespace SA101 = fields::SA101;
// The employment pages' form.
constexpr std::int16_t kEmploymentForm = 28;
// A section's own page of the module's help: 1000 + its number.
constexpr std::int32_t kPayAndTaxHelp = 1000 + kPayAndTax;
constexpr char kReference[] = "1234567890";
constexpr std::int32_t kUserEntrySource = 64;

class InterviewPaneTest : public ::testing::Test {
 protected:
  InterviewPaneTest() : app(TestWidgetApplication()), ret(ModuleLibraryPath()) {
    ret.Open("");
    ret.Client()->SetChangeSource(kUserEntrySource);  // the resting state of an open return
    pane.SetController(&controller);
    pane.resize(900, 600);
    pane.SetFormSet(ret.FormSet());
    pane.SetInterviewFile(ret.File());
    pane.SetFinishCaption("Check");
    pane.ShowInformation = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    pane.show();
    EXPECT_TRUE(qttesting::WaitForWindowExposed(&pane));
  }

  void Next(TNewTutorial& frame) { QTest::mouseClick(&frame.NextButton(), Qt::LeftButton); }
  // Types into the first entry field of the frame's page.
  void TypeIntoFirstField(TNewTutorial& frame, const char* text) {
    THTMLBrowser& browser = frame.Browser();
    TFieldFrame* field = nullptr;
    for (TBasicFrame* f : browser.Viewer().CursorMatrix)
      if (auto* entry = dynamic_cast<TFieldFrame*>(f); entry != nullptr && field == nullptr) field = entry;
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(browser.SetFocusFrame(field, 0, false));
    ASSERT_NE(browser.Editor(), nullptr);
    QTest::keyClicks(browser.Editor(), text);
  }
  std::string TaxReference() {
    TQReference ref = NoQReference();
    ref.Form = static_cast<std::int16_t>(ret.FormSet()->GetDataStructure()->IndexOfName("SAInfo"));
    ref.Kind = kQRefText;
    ref.Field = 0;
    ISingleGroup* group = OpenForRead(ret.Client(), ref);
    return group != nullptr ? group->GetText(ref.Field) : std::string("<no group>");
  }

  platform::testing::TempHome home{"interview-pane"};
  QApplication& app;
  TShotReturn ret;
  TKBController controller;
  TNewTutorial pane;
};

// The page's title is set in an installed family, never one the font
// database has to find a substitute for.
TEST_F(InterviewPaneTest, ThePageTitleIsSetInAnInstalledFamily) {
  auto* title = pane.findChild<QLabel*>(QStringLiteral("ebgTutorial"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(QFontDatabase::hasFamily(title->font().family())) << title->font().family().toStdString();
  EXPECT_EQ(QFontInfo(title->font()).family(), title->font().family());
}

TEST_F(InterviewPaneTest, NextAndPreviousLeadThroughTheModulesInterviewToCheck) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  EXPECT_EQ(pane.Session().Location().Page, kWelcome);
  EXPECT_FALSE(pane.PreviousButton().isEnabled()) << "nothing to go back to on the first page";
  EXPECT_TRUE(pane.SectionTree().isEnabled());
  EXPECT_GT(pane.SectionTree().topLevelItemCount(), 3);
  EXPECT_EQ(pane.TitleLabel().text().toStdString(), "Welcome to your 2002-03 tax return");
  ExpectLooksLikeReference(pane, "app/interview/qt/tests/interviewpane.png");

  Next(pane);
  EXPECT_EQ(pane.Session().Location().Page, kPersonal);
  EXPECT_TRUE(pane.PreviousButton().isEnabled());
  Next(pane);
  ASSERT_EQ(pane.Session().Location().Page, kNameAndReference);
  TypeIntoFirstField(pane, kReference);
  Next(pane);
  EXPECT_EQ(TaxReference(), kReference) << "Next accepted the answer into the return";
  QTest::mouseClick(&pane.PreviousButton(), Qt::LeftButton);
  EXPECT_EQ(pane.Session().Location().Page, kNameAndReference);

  int finished = 0;
  pane.OnFinish = [&] { ++finished; };
  for (int step = 0; step < 400 && finished == 0; ++step) Next(pane);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(pane.Session().Location().Page, kFinish);
  EXPECT_EQ(pane.NextButton().text().toStdString(), "Check");
}

// What the pane shows after the first section and then the name page were
// shown, the way a return opening in the interview layout shows them.
struct TOpenedPane {
  std::string title;
  std::int16_t viewerForm = 0;
  bool browserFocused = false;
  bool fieldFocused = false;
  bool operator==(const TOpenedPane&) const = default;
};

TOpenedPane OpenAsTheWindowDoes(TNewTutorial& pane, bool held, bool* laidOutWhileHeld) {
  pane.ResetInterview();
  pane.setFocus();
  if (held) pane.HoldDisplay(true);
  EXPECT_TRUE(pane.Session().InterviewFirstSection(true));
  EXPECT_TRUE(pane.ShowPage(kLinkInterviewPage, kNameAndReference, 0, false, THistoryMode::Record, 0, 0));
  if (laidOutWhileHeld != nullptr) *laidOutWhileHeld = pane.Browser().Viewer().Page() != nullptr;
  if (held) pane.HoldDisplay(false);
  return {pane.TitleLabel().text().toStdString(), pane.Browser().Viewer().FormNumber,
          QApplication::focusWidget() == &pane.Browser(), pane.Browser().Viewer().FocusedFrame != nullptr};
}

TEST_F(InterviewPaneTest, PagesShownWhileHeldAreLaidOutOnceAsTheLastWithWhatEachLeftAndBackStillGoesToTheFirst) {
  pane.activateWindow();
  const TOpenedPane shownEach = OpenAsTheWindowDoes(pane, false, nullptr);
  bool laidOutWhileHeld = true;
  const TOpenedPane shownOnce = OpenAsTheWindowDoes(pane, true, &laidOutWhileHeld);
  EXPECT_FALSE(laidOutWhileHeld);
  EXPECT_EQ(shownOnce, shownEach);
  EXPECT_EQ(shownOnce.title, "Your name and Unique Taxpayer Reference");
  EXPECT_EQ(shownOnce.viewerForm, kNameAndReference);
  EXPECT_TRUE(pane.PreviousButton().isEnabled());
  QTest::mouseClick(&pane.PreviousButton(), Qt::LeftButton);
  EXPECT_EQ(pane.Session().Location().Page, kWelcome);
  EXPECT_EQ(pane.TitleLabel().text().toStdString(), "Welcome to your 2002-03 tax return");
}

TEST_F(InterviewPaneTest, ChoosingATreeNodeShowsItsSection) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  QTreeWidgetItem* personal = nullptr;
  for (QTreeWidgetItemIterator it(&pane.SectionTree()); *it != nullptr; ++it)
    if ((*it)->text(0) == QStringLiteral("Personal information")) personal = *it;
  ASSERT_NE(personal, nullptr);
  pane.SectionTree().setCurrentItem(personal);
  QCoreApplication::processEvents();
  EXPECT_EQ(pane.Session().Location().Page, kPersonal);
  EXPECT_EQ(pane.Session().Stack().Count(), 1) << "the move is in the history";
}

// The location a tree item stands for.
TInterviewLocation ItemLocation(const QTreeWidgetItem& item) {
  const QList<QVariant> key = item.data(0, Qt::UserRole).toList();
  if (key.size() != 3) return {};
  return {key[0].toInt(), static_cast<std::int16_t>(key[1].toInt()), static_cast<std::int16_t>(key[2].toInt())};
}

// A folded branch shows its expander, and unfolded by the keyboard shows
// an item for each of its shown sections, in order; folded and unfolded
// again it shows the same ones, and the return keeps it unfolded.
TEST_F(InterviewPaneTest, AFoldedBranchUnfoldedByKeyboardShowsItsSections) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  QTreeWidget& tree = pane.SectionTree();
  const auto shownChildren = [](const TSectionNode& node) {
    std::vector<TInterviewLocation> shown;
    for (const auto& child : node.Children)
      if (child->Visible) shown.push_back(child->Location());
    return shown;
  };
  TInterviewLocation branch{};
  for (int i = 0; i < tree.topLevelItemCount() && branch.Page < 0; ++i) {
    const TSectionNode* node = pane.Session().Tree().Find(ItemLocation(*tree.topLevelItem(i)));
    ASSERT_NE(node, nullptr);
    if (!node->Expanded && !shownChildren(*node).empty()) branch = node->Location();
  }
  ASSERT_GE(branch.Page, 0) << "the new return has a folded branch";
  const auto itemOf = [&] {
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      if (ItemLocation(*tree.topLevelItem(i)) == branch) return tree.topLevelItem(i);
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  // The user moves to the branch, which shows its section and fills the tree again.
  tree.setFocus();
  tree.setCurrentItem(itemOf());
  QCoreApplication::processEvents();
  ASSERT_EQ(pane.Session().Location(), branch);
  QTreeWidgetItem* item = itemOf();
  ASSERT_NE(item, nullptr);
  ASSERT_FALSE(item->isExpanded());
  EXPECT_TRUE(tree.model()->hasChildren(tree.currentIndex())) << "the expander shows";

  const std::vector<TInterviewLocation> expected = shownChildren(*pane.Session().Tree().Find(branch));
  const auto expectShown = [&] {
    ASSERT_EQ(item->childCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < item->childCount(); ++i) {
      EXPECT_EQ(ItemLocation(*item->child(i)), expected[static_cast<std::size_t>(i)]) << i;
      EXPECT_FALSE(item->child(i)->text(0).isEmpty()) << i;
    }
  };
  QTest::keyClick(&tree, Qt::Key_Right);
  EXPECT_TRUE(item->isExpanded());
  expectShown();
  EXPECT_TRUE(pane.Session().Tree().Find(branch)->Expanded) << "the return keeps it unfolded";
  QTest::keyClick(&tree, Qt::Key_Left);
  EXPECT_FALSE(item->isExpanded());
  QTest::keyClick(&tree, Qt::Key_Plus);
  EXPECT_TRUE(item->isExpanded());
  expectShown();
  // Down goes into the branch, to its first section.
  QTest::keyClick(&tree, Qt::Key_Down);
  EXPECT_EQ(tree.currentItem(), item->child(0));
}

// Every tree node shows the icon of its own state and overlay, however
// many pages the tree was filled for, and different states look different.
TEST_F(InterviewPaneTest, EachTreeNodeShowsTheIconOfItsStateAndOverlay) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  for (int step = 0; step < 6; ++step) Next(pane);
  std::map<std::pair<std::int32_t, bool>, QImage> looks;
  for (QTreeWidgetItemIterator it(&pane.SectionTree()); *it != nullptr; ++it) {
    const QList<QVariant> key = (*it)->data(0, Qt::UserRole).toList();
    ASSERT_EQ(key.size(), 3);
    const TSectionNode* node = pane.Session().Tree().Find(
        {key[0].toInt(), static_cast<std::int16_t>(key[1].toInt()), static_cast<std::int16_t>(key[2].toInt())});
    ASSERT_NE(node, nullptr);
    const QImage look = (*it)->icon(0).pixmap(16, 16).toImage();
    const auto [known, added] = looks.emplace(std::pair(node->State, TSectionTree::ShowsErrorOverlay(*node)), look);
    EXPECT_TRUE(added || known->second == look) << (*it)->text(0).toStdString();
  }
  ASSERT_GE(looks.size(), 2u) << "the walk left nodes in more than one state";
  for (auto a = looks.begin(); a != looks.end(); ++a)
    for (auto b = std::next(a); b != looks.end(); ++b)
      EXPECT_NE(a->second, b->second) << "states " << a->first.first << " and " << b->first.first;
}

// Counts the rows whose size the tree asks its delegate for.
class TRowsMeasured : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Asked.insert(index);
    return QStyledItemDelegate::sizeHint(option, index);
  }
  mutable QSet<QPersistentModelIndex> Asked;
};

// The tree fills and shows its rows measuring one: every row takes the
// height it would have measured for itself.
TEST_F(InterviewPaneTest, TheTreeMeasuresOneRowForAllAndEachRowTakesItsOwnHeight) {
  QTreeWidget& tree = pane.SectionTree();
  auto* measured = new TRowsMeasured(&tree);
  tree.setItemDelegate(measured);
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  for (int step = 0; step < 2; ++step) Next(pane);
  measured->Asked.clear();
  Next(pane);  // the tree filled again for the step
  tree.viewport()->repaint();
  EXPECT_EQ(measured->Asked.size(), 1);
  int rows = 0;
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it, ++rows) {
    const QModelIndex index = tree.indexFromItem(*it);
    EXPECT_EQ(tree.visualRect(index).height(), tree.sizeHintForIndex(index).height()) << (*it)->text(0).toStdString();
  }
  EXPECT_GT(rows, 3);
}

// A section's name too long for a narrow tree is cut there; its tip reads
// it whole.
TEST_F(InterviewPaneTest, EveryTreeNodesTipReadsItsNameWhole) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  for (int step = 0; step < 3; ++step) Next(pane);
  int items = 0;
  for (QTreeWidgetItemIterator it(&pane.SectionTree()); *it != nullptr; ++it, ++items)
    EXPECT_TRUE((*it)->toolTip(0).startsWith((*it)->text(0))) << (*it)->text(0).toStdString();
  EXPECT_GT(items, 3);
}

// The window grows on the same step: the page takes the new width at once.
TEST_F(InterviewPaneTest, ThePageWidensAsThePaneGrowsOnTheSameStep) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  const std::int32_t narrow = pane.Browser().ScaleToWidth();
  pane.resize(1400, 600);
  EXPECT_TRUE(qttesting::WaitUntil([&] { return pane.Browser().ScaleToWidth() > narrow + 300; }))
      << "the page keeps the width " << narrow << " of the narrower pane: " << pane.Browser().ScaleToWidth();
}

// Follows a pop-up link on the pane's page; Act runs while the dialog is up.
void FollowPopupLink(TNewTutorial& pane, std::int32_t target, const std::function<void(TDlgGuidepostWizard&)>& act) {
  bool acted = false;
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgGuidepostWizard>([&](TDlgGuidepostWizard& dialog) {
    EXPECT_EQ(&dialog, pane.PopupDialog());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Frame().Session().Location().Page, target);
    acted = true;
    act(dialog);
    if (dialog.isVisible()) dialog.reject();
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
    EXPECT_EQ(dialog.Frame().NextButton().text().toStdString(), "Finish");
    QTest::mouseClick(&dialog.Frame().NextButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(pane.PopupDialog()->result(), QDialog::Accepted);
  EXPECT_EQ(pane.Session().Location().Page, kWelcome) << "the pane stays where it was";
}

TEST_F(InterviewPaneTest, EachWayOfClosingThePopupAcceptsThePendingEntry) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  const std::function<void(TDlgGuidepostWizard&)> closings[] = {
      [](TDlgGuidepostWizard& dialog) { dialog.close(); },
      [](TDlgGuidepostWizard& dialog) { dialog.GotoSourceCode(); },
      // Next on a page with no further step, the entry still in its box.
      [](TDlgGuidepostWizard& dialog) {
        dialog.Frame().Session().TutorialPage()->Cases.FreeAll();
        QTest::mouseClick(&dialog.Frame().NextButton(), Qt::LeftButton);
      },
  };
  int way = 0;
  for (const auto& closeIt : closings) {
    const std::string typed = std::to_string(1000000000 + way++);
    std::int32_t gotoPage = -1;
    FollowPopupLink(pane, kNameAndReference, [&](TDlgGuidepostWizard& dialog) {
      dialog.OnGotoSourceCode = [&](std::int32_t page) { gotoPage = page; };
      TypeIntoFirstField(dialog.Frame(), typed.c_str());
      closeIt(dialog);
      EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(TaxReference(), typed) << "way " << way;
    if (way == 2) {
      EXPECT_EQ(gotoPage, kNameAndReference);
    }
    if (way == 3) {
      EXPECT_EQ(pane.PopupDialog()->result(), QDialog::Accepted);
    }
  }
}

// Each command of the pop-up's menu and of its Review marks is reached by a
// letter no other item beside it has.
TEST_F(InterviewPaneTest, EveryCommandOfThePopupsMenuHasALetterOfItsOwn) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  FollowPopupLink(pane, kNameAndReference, [&](TDlgGuidepostWizard& dialog) {
    for (QMenu* menu : {&dialog.ContextMenu(), &dialog.ReviewMarksMenu()}) {
      SCOPED_TRACE(menu->objectName().toStdString());
      for (const std::string& fault : qttesting::MenuLetterFaults(menu->actions())) ADD_FAILURE() << fault;
      EXPECT_GE(menu->actions().size(), 4);
    }
  });
}

TEST_F(InterviewPaneTest, ThePopupsMenuOffersOnlyWhatTheFocusedFieldAllows) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  FollowPopupLink(pane, kNameAndReference, [&](TDlgGuidepostWizard& dialog) {
    TypeIntoFirstField(dialog.Frame(), "1");
    dialog.ContextMenuPopup();
    EXPECT_FALSE(dialog.Action(kEditMemoCommand)->isEnabled()) << "no memo dialog is connected";
    EXPECT_FALSE(dialog.Action(kEditInsertRowCommand)->isVisible()) << "not a table";
    EXPECT_TRUE(dialog.Action(kReviewNoMarkingCommand)->isChecked()) << "the field has no review mark";
  });
}

// While it is shown the pop-up follows a change of the return (0x2405);
// its page is scaled to the dialog; "Contents" asks for the help contents.
TEST_F(InterviewPaneTest, ThePopupRefreshesWithTheReturnScalesItsPageAndOffersHelpContents) {
  ASSERT_TRUE(pane.Session().InterviewFirstSection(true));
  int contents = 0;
  pane.OnPopupHelpContents = [&] { ++contents; };
  FollowPopupLink(pane, kNameAndReference, [&](TDlgGuidepostWizard& dialog) {
    THTMLBrowser& browser = dialog.Frame().Browser();
    EXPECT_GT(browser.ScaleToWidth(), 0);
    EXPECT_LT(browser.ScaleToWidth(), dialog.width()) << "less its margins and the scroll bar";
    TFieldFrame* field = nullptr;
    for (TBasicFrame* f : browser.Viewer().CursorMatrix)
      if (auto* entry = dynamic_cast<TFieldFrame*>(f); entry != nullptr && field == nullptr) field = entry;
    ASSERT_NE(field, nullptr);
    ISingleGroup* group = OpenForRead(ret.Client(), field->FieldRef);
    ASSERT_NE(group, nullptr);
    group->SetText(field->FieldRef.Field, "9876543210");
    EXPECT_NE(field->Text, "9876543210");
    EXPECT_EQ(messagebus::BroadcastToForms(msg::kFileChanged, 0, 1) > 0, true);
    bool shown = false;
    for (TBasicFrame* f : browser.Viewer().CursorMatrix)
      if (auto* entry = dynamic_cast<TFieldFrame*>(f); entry != nullptr && entry->Text == "9876543210") shown = true;
    EXPECT_TRUE(shown) << "the page shows the return's new value";

    QAction* help = dialog.Action(kHelpContentsCommand);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text().toStdString(), "&Contents");
    help->trigger();
    EXPECT_EQ(contents, 1);
  });
  EXPECT_EQ(messagebus::Send(pane.PopupDialog(), msg::kFileChanged, 0, 1), 0) << "a hidden pop-up waits";
}

// The help group: the focused field's help, then the page's; a help
// reference in it asks for its help context; folding it is reported.
TEST_F(InterviewPaneTest, TheHelpGroupJoinsFieldAndPageHelpAndFollowsItsReferences) {
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kNameAndReference, 0, true, THistoryMode::Record, 0, 0));
  pane.Session().Page()->HelpText = "Page help";
  std::vector<TFieldFrame*> fields;
  for (TBasicFrame* f : pane.Browser().Viewer().CursorMatrix)
    if (auto* entry = dynamic_cast<TFieldFrame*>(f)) fields.push_back(entry);
  ASSERT_GE(fields.size(), 2u);
  const_cast<THTMLField&>(fields[0]->Field()).HelpText = "Field help";
  ASSERT_TRUE(pane.Browser().SetFocusFrame(fields[1], 0, false));
  EXPECT_EQ(pane.HelpLabel().text().toStdString(), "First names<br>Page help")
      << "a box without help of its own shows the description the forms give it";
  const_cast<THTMLField&>(fields[1]->Field()).HelpText.clear();
  ASSERT_TRUE(pane.Browser().SetFocusFrame(fields[0], 0, false));
  ASSERT_TRUE(pane.Browser().SetFocusFrame(fields[1], 0, false));
  EXPECT_EQ(pane.HelpLabel().text().toStdString(), "Page help");
  ASSERT_TRUE(pane.Browser().SetFocusFrame(fields[0], 0, false));
  EXPECT_EQ(pane.HelpLabel().text().toStdString(), "Field help<br>Page help");

  std::vector<TXRefAndFlags> links;
  pane.OnOuterHyperLink = [&](const TXRefAndFlags& link, std::int16_t, std::int16_t) { links.push_back(link); };
  emit pane.HelpLabel().linkActivated(QStringLiteral("idd_form_sa100"));
  emit pane.HelpLabel().linkActivated(QStringLiteral("NO_SUCH_CONTEXT"));
  ASSERT_EQ(links.size(), 1u);
  const TXRefAndFlags link = links[0];
  EXPECT_EQ(int{link.Kind}, int{kLinkHelpContext});
  EXPECT_EQ(std::int32_t{link.Target}, 1011);
  EXPECT_EQ(int{link.Flags}, 0);

  std::vector<bool> folds;
  pane.OnHelpGroupFolded = [&](bool minimized) { folds.push_back(minimized); };
  pane.SetHelpGroupMinimized(true);  // a layout's, not the user's
  EXPECT_FALSE(pane.HelpLabel().isVisible());
  QTest::mouseClick(&pane.HelpGroupCaption(), Qt::LeftButton);
  EXPECT_TRUE(pane.HelpLabel().isVisible());
  QTest::mouseClick(&pane.HelpGroupCaption(), Qt::LeftButton);
  EXPECT_TRUE(pane.HelpGroupMinimized());
  EXPECT_EQ(folds, (std::vector<bool>{false, true}));
}

// The boxes around the help text hint the sizes they are shown at: each
// works its hint's height out at its hint's width, so a hint narrower than
// the text shows at would measure the text at a width it never takes.
TEST_F(InterviewPaneTest, TheBoxesAroundTheHelpTextHintTheHeightsTheyAreShownAt) {
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kNameAndReference, 0, true, THistoryMode::Record, 0, 0));
  pane.Session().Page()->HelpText =
      "Give your names as your tax office knows them, your first names in full and your surname, and your "
      "reference as it is printed on the letters and the return the office sent you.";
  TFieldFrame* field = nullptr;
  for (TBasicFrame* f : pane.Browser().Viewer().CursorMatrix)
    if (auto* entry = dynamic_cast<TFieldFrame*>(f); entry != nullptr && field == nullptr) field = entry;
  ASSERT_NE(field, nullptr);
  const_cast<THTMLField&>(field->Field()).HelpText.clear();
  ASSERT_TRUE(pane.Browser().SetFocusFrame(field, 0, false));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QLabel& help = pane.HelpLabel();
  ASSERT_GT(help.heightForWidth(help.width() / 3), help.height()) << "the text takes more lines when narrower";
  for (QWidget* box = help.parentWidget(); box != nullptr && box != &pane; box = box->parentWidget()) {
    if (box->layout() == nullptr || !box->layout()->hasHeightForWidth()) continue;
    SCOPED_TRACE(box->metaObject()->className() + (" " + box->objectName().toStdString()));
    EXPECT_EQ(box->sizeHint().height(), box->layout()->totalHeightForWidth(box->width()));
  }
}

// The help area takes the height of the help text it shows: a short text
// takes the same room after a long one as after none.
TEST_F(InterviewPaneTest, TheHelpAreaShrinksBackForAShorterText) {
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kNameAndReference, 0, true, THistoryMode::Record, 0, 0));
  pane.Session().Page()->HelpText.clear();
  std::vector<TFieldFrame*> fields;
  for (TBasicFrame* f : pane.Browser().Viewer().CursorMatrix)
    if (auto* entry = dynamic_cast<TFieldFrame*>(f)) fields.push_back(entry);
  ASSERT_GE(fields.size(), 2u);
  auto* area = pane.findChild<QWidget*>(QStringLiteral("ebgHelp"));
  ASSERT_NE(area, nullptr);
  // The page shows with its first box focused: each step moves the focus.
  const auto areaHeightWith = [&](TFieldFrame* field, const std::string& help) {
    const_cast<THTMLField&>(field->Field()).HelpText = help;
    EXPECT_TRUE(pane.Browser().SetFocusFrame(field, 0, false));
    EXPECT_TRUE(HandlePostedEvents()) << "the pane's layouts did not settle";
    return area->height();
  };
  const char* const shortHelp = "Your first names.";
  std::string longHelp;
  for (int sentence = 0; sentence < 8; ++sentence)
    longHelp += "Give your names as your tax office knows them, your first names in full and your surname. ";
  areaHeightWith(fields[1], "");
  const int afterNone = areaHeightWith(fields[0], shortHelp);
  ASSERT_GT(areaHeightWith(fields[1], longHelp), afterNone) << "the long text takes more lines";
  EXPECT_EQ(areaHeightWith(fields[0], shortHelp), afterNone);
}

// The boxes of the page in front: (field kind, field) of each entry field.
std::vector<std::pair<int, int>> PageFields(TNewTutorial& pane) {
  std::vector<std::pair<int, int>> fields;
  for (TBasicFrame* f : pane.Browser().Viewer().CursorMatrix)
    if (auto* entry = dynamic_cast<TFieldFrame*>(f)) {
      // The reference is packed: its members are copied, never bound.
      const int kind = entry->FieldRef.Kind & kQRefKindMask;
      const int field = entry->FieldRef.Field;
      fields.emplace_back(kind, field);
    }
  return fields;
}

// The texts of the page in front's text runs.
std::vector<std::string> PageTexts(TNewTutorial& pane) {
  std::vector<std::string> texts;
  THTMLData* page = pane.Session().Page();
  for (std::int32_t i = 0; page != nullptr && i < page->Count(); ++i)
    if (auto* text = dynamic_cast<const THTMLText*>(page->Object(i))) texts.push_back(text->Text);
  return texts;
}

// An employment's pay and tax are typed in the guide itself (its boxes are
// on its page), and its link opens the employment form in the pop-up at the
// employment the guide is on; the page's heading is the title above it,
// not repeated on it.
TEST_F(InterviewPaneTest, PayAndTaxAsksItsBoxesAndLinksToTheEmploymentFormInThePopup) {
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kPayAndTax, 0, true, THistoryMode::Record, 0, 0));
  EXPECT_EQ(pane.TitleLabel().text().toStdString(), "Pay and tax");
  const std::vector<std::pair<int, int>> asked = {{kQRefNumber, SA101::kBox1_8},
                                                  {kQRefNumber, SA101::kBox1_9},
                                                  {kQRefNumber, SA101::kBox1_10},
                                                  {kQRefNumber, SA101::kBox1_11}};
  EXPECT_EQ(PageFields(pane), asked);
  const std::vector<std::string> texts = PageTexts(pane);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Pay and tax"), 0) << "the heading shows once, above the page";
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1.11"), texts.end()) << "the boxes carry the forms' numbers";

  const THTMLText* link = nullptr;
  THTMLData& page = *pane.Session().Page();
  for (std::int32_t i = 0; i < page.Count() && link == nullptr; ++i)
    if (auto* text = dynamic_cast<const THTMLText*>(page.Object(i)); text != nullptr && !text->Links.empty())
      link = text;
  ASSERT_NE(link, nullptr) << "the page links to its form";
  EXPECT_EQ(link->Text, "Employment");
  bool shown = false;
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgGuidepostWizard>([&](TDlgGuidepostWizard& dialog) {
    EXPECT_EQ(&dialog, pane.PopupDialog());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Frame().Session().Location().Page, kEmploymentForm);
    EXPECT_EQ(dialog.Frame().Session().TutorialPage(), nullptr) << "the form's own page";
    shown = !PageFields(dialog.Frame()).empty();
    dialog.reject();
  });
  const TXRefAndFlags resolved =
      ResolveLink(ret.Client(), kAllLinkKinds, link->Links, TQReference{-1, 0, 0, 0, 0}, kPayAndTax, 0, 0);
  EXPECT_NE(resolved.Flags & kLinkPopup, 0);
  pane.Browser().FollowLink(resolved, resolved.Copy, static_cast<std::int16_t>(resolved.Row));
  EXPECT_TRUE(shown) << "the pop-up showed the form's boxes";
  EXPECT_EQ(pane.Session().Location().Page, kPayAndTax) << "the guide stays on its step";
}

// The guide numbers a box as the forms do: the employer's name is 1.2.
TEST_F(InterviewPaneTest, TheGuideAsksTheEmployersNameAsBox1_2) {
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kEmploymentDetails, 0, true, THistoryMode::Record, 0, 0));
  ASSERT_EQ(PageFields(pane), (std::vector<std::pair<int, int>>{{kQRefText, SA101::kBox1_2Text}}));
  const std::vector<std::string> texts = PageTexts(pane);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1.2"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "1.1"), texts.end());
}

// F1 in the guide, in a box or on its buttons, asks for the current
// section's own help page; the help group shows the box's and the page's
// help.
TEST_F(InterviewPaneTest, F1InTheGuideAsksForTheSectionsHelpAndTheHelpGroupShowsIt) {
  std::vector<TXRefAndFlags> links;
  pane.OnOuterHyperLink = [&](const TXRefAndFlags& link, std::int16_t, std::int16_t) { links.push_back(link); };
  pane.activateWindow();
  ASSERT_TRUE(qttesting::WaitForWindowActive(&pane));
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kPayAndTax, 0, true, THistoryMode::Record, 0, 0));
  TFieldFrame* pay = nullptr;
  for (TBasicFrame* f : pane.Browser().Viewer().CursorMatrix)
    if (auto* entry = dynamic_cast<TFieldFrame*>(f); entry != nullptr && pay == nullptr) pay = entry;
  ASSERT_NE(pay, nullptr);
  ASSERT_TRUE(pane.Browser().SetFocusFrame(pay, 0, false));
  const std::string help = pane.HelpLabel().text().toStdString();
  EXPECT_EQ(help.rfind("Pay from this employment: the figure on your P60 or P45<br>", 0), 0u) << help;
  EXPECT_NE(help.find("tax taken off"), std::string::npos) << "the page's help follows: " << help;
  ASSERT_NE(pane.Browser().Editor(), nullptr);
  pane.Browser().Editor()->setFocus();
  QTest::keyClick(pane.Browser().Editor(), Qt::Key_F1);
  pane.NextButton().setFocus();
  QTest::keyClick(&pane.NextButton(), Qt::Key_F1);
  ASSERT_EQ(links.size(), 2u) << "F1 in the box and on Next";
  for (const TXRefAndFlags& link : links) {
    EXPECT_EQ(int{link.Kind}, int{kLinkHelpContext});
    EXPECT_EQ(std::int32_t{link.Target}, kPayAndTaxHelp);
  }
}

// Deleting an entry of a table (an asset disposal) asks first, naming it by
// its asset, as deleting a copy does; No keeps it, Yes deletes it.
TEST_F(InterviewPaneTest, DeletingAnEntryAsksFirstNamingItAndNoKeepsIt) {
  constexpr std::int32_t kAssetDisposals = 351;
  ASSERT_TRUE(pane.ShowPage(kLinkInterviewPage, kAssetDisposals, 0, true, THistoryMode::Record, 0, -1));
  TypeIntoFirstField(pane, "Flat");
  pane.Browser().KBViewer().PostFieldEdit();
  const std::int32_t group = pane.Session().CurrentSection()->GroupIndex;
  IInterviewSource& source = *pane.Session().Source();
  ASSERT_EQ(source.RowCount(group, 0), 1);
  std::vector<std::string> asked;
  bool answer = false;
  pane.AskYesNo = [&](const QString& question) {
    asked.push_back(question.toStdString());
    return answer;
  };
  pane.UpdateTasks();
  pane.Tasks().Model().ClickItem(itDeleteEntry);
  EXPECT_EQ(asked, std::vector<std::string>{"Delete asset disposal 1 (Flat)?"});
  EXPECT_EQ(source.RowCount(group, 0), 1) << "No keeps the entry";
  answer = true;
  pane.UpdateTasks();
  pane.Tasks().Model().ClickItem(itDeleteEntry);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(source.RowCount(group, 0), 0) << "Yes deletes it";
}

}  // namespace interviewpane_test
