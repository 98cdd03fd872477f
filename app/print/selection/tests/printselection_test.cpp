// The selection tree over returns of the built module: its nodes, the tick
// rules and what they write into the job lists, and what closing writes back.
#include "app/print/selection/printselection.h"

#include <gtest/gtest.h>

#include "app/print/run/jobfields.h"
#include "app/print/selection/testing/selectionreturn.h"
#include "framework/formset/formset.h"
#include "platform/testing/temphome.h"

namespace printselection_test {

using Kind = TSelectionNodeKind;

// Takes the direct children only, in tree order, so one comparison checks a whole row of sets or
// forms.
std::vector<int> States(const TSelectionNode& node) {
  std::vector<int> states;
  for (const auto& child : node.Children) states.push_back(child->State);
  return states;
}

class PrintSelectionTest : public ::testing::Test {
 protected:
  // Each call makes a fresh selection over the same return, with no tree until BuildTree runs;
  // what one selection wrote into the job lists is there for the next.
  TPrintSelection Open() { return TPrintSelection(FamilyFilesOf(ret.Taxpayer())); }
  TClientPrintJobAbstract& Paper() { return TSelectionTestReturn::PaperJob(*ret.Taxpayer()); }
  // Each client's own paper job: a new return's template gives the taxpayer
  // copies of pages that the spouse added later has not.
  TClientPrintJobAbstract& SpousePaper() { return TSelectionTestReturn::PaperJob(*ret.spouse); }

  // Declared before the return, so the temporary home is set up first and removed last, after the
  // return is destroyed.
  platform::testing::TempHome home{"selection"};
  TSelectionTestReturn ret;
};

TEST_F(PrintSelectionTest, ReturnWithASpouseGivesTwoTopNodesEachWithItsSetsAndForms) {
  // Opened from the spouse on purpose: the taxpayer must still come first, which shows that the
  // order of the top nodes does not follow the client passed in.
  TPrintSelection selection(FamilyFilesOf(ret.spouse));
  selection.BuildTree();
  const auto& roots = selection.Roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->Text, "Quinton, Alexandra") << "the file's first client first";
  EXPECT_EQ(roots[1]->Text, "Quinton, Bernard");
  EXPECT_EQ(selection.Caption(0), "SA100 2003 Personal Print Selection");
  for (std::size_t r = 0; r < roots.size(); ++r) {
    const TSelectionNode& top = *roots[r];
    EXPECT_EQ(top.Kind, Kind::Return);
    EXPECT_EQ(top.State, kTicked);
    // Return holds the position of the node's client among the roots, so 0 for the taxpayer and 1
    // for the spouse.
    EXPECT_EQ(top.Return, r);
    ASSERT_EQ(top.Children.size(), 2u);
    EXPECT_EQ(top.Children[0]->Text, "Client copy (Standard)");
    EXPECT_EQ(top.Children[1]->Text, "File copy (Standard)");
    EXPECT_EQ(States(top), (std::vector<int>{kTicked, kUnticked})) << "the job prints its first set";
    const TSelectionNode& forms = *top.Children[0];
    TClientPrintJobAbstract& paper = r == 0 ? Paper() : SpousePaper();
    // A set has one form node for each entry of the client's paper job. The two counts may differ
    // between clients, hence the choice of job by r.
    ASSERT_EQ(static_cast<std::int32_t>(forms.Children.size()), paper.Count());
    EXPECT_EQ(forms.Children[0]->Kind, Kind::Form);
    EXPECT_FALSE(forms.Children[0]->Text.empty());
    EXPECT_EQ(forms.Children[0]->Item->JobItem->FormNo, paper.Entry(0)->FormNo);
    // The parentheses matter: they make one kUnticked per form, where braces would make a list of
    // two numbers. A freshly built tree shows these forms as plain kUnticked even though their set
    // is unticked.
    EXPECT_EQ(States(*top.Children[1]), std::vector<int>(forms.Children.size(), kUnticked));
  }
  // Both clients' first forms must lead to different job entries, or a tick for one client would
  // change the other's printout.
  EXPECT_NE(roots[0]->Children[0]->Children[0]->Item->JobItem, roots[1]->Children[0]->Children[0]->Item->JobItem);
}

TEST_F(PrintSelectionTest, UntickingASetGreysItsFormsAndTickingUngreysThemLeavingTheirTicks) {
  auto selection = Open();
  selection.BuildTree();
  TSelectionNode& set = *selection.Roots()[0]->Children[0];
  // Gives the set one unticked form among its ticked ones, so that the greying below is tested on
  // both kinds of tick.
  selection.Toggle(*set.Children[1]);  // the second form unticked in this set
  std::vector<int> before = States(set);
  ASSERT_EQ(before[1], kUnticked);

  selection.Toggle(set);
  EXPECT_EQ(set.State, kUnticked);
  // PrintSets is a bit mask of the sets to print: bit 1 stands for the client copy and bit 2 for
  // the file copy, in the order of the set nodes.
  EXPECT_EQ(printjobfields::PrintSets(Paper()) & 1, 0);
  std::vector<int> greyed = before;
  // Greying keeps the tick visible: kTicked turns into kGreyTicked and kUnticked into
  // kGreyUnticked, which is why the old row can come back in full later.
  for (int& state : greyed) state = state == kTicked ? kGreyTicked : kGreyUnticked;
  EXPECT_EQ(States(set), greyed);
  // SelectedSets is the same kind of mask kept per form. Entry 0 still has 1 for the client copy,
  // while entry 1 has 0 from the toggle before the set was unticked.
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(0)), 1) << "the forms' own ticks stay";
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(1)), 0);

  selection.Toggle(set);
  EXPECT_EQ(printjobfields::PrintSets(Paper()) & 1, 1);
  EXPECT_EQ(States(set), before);
}

TEST_F(PrintSelectionTest, TickingAFormWritesOnlyThatFormInThatSet) {
  auto selection = Open();
  selection.BuildTree();
  TSelectionNode& top = *selection.Roots()[0];
  // The third form as it appears under the file copy; the same job entry also has a node under the
  // client copy.
  TSelectionNode& inFileCopy = *top.Children[1]->Children[2];
  selection.Toggle(inFileCopy);
  EXPECT_EQ(inFileCopy.State, kTicked);
  // The entry's mask goes from 1 to 1 | 2 = 3, so both sets now print the form.
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(2)), 3) << "ticked in the file copy, still in the client copy";
  EXPECT_EQ(top.Children[0]->Children[2]->State, kTicked);
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(1)), 1) << "its neighbour is untouched";
  // Unticking the client copy's node clears bit 1 only: 3 becomes 2, and the file copy's node
  // keeps its tick.
  selection.Toggle(*top.Children[0]->Children[2]);
  EXPECT_EQ(printjobfields::SelectedSets(*Paper().Entry(2)), 2);
  EXPECT_EQ(inFileCopy.State, kTicked);
}

TEST_F(PrintSelectionTest, UntickingAReturnGreysEverythingBelowAndItsChoiceIsWritten) {
  auto selection = Open();
  selection.BuildTree();
  TSelectionNode& top = *selection.Roots()[0];
  // Whether a return is printed is stored on the client's whole job list, not on the paper job
  // that holds the sets and forms.
  TClientPrintJobListAbstract& jobs = TSelectionTestReturn::Jobs(*ret.Taxpayer());
  selection.Toggle(top);
  EXPECT_FALSE(printjobfields::Included(jobs));
  // The sets keep their own ticks under the grey: the client copy was ticked and the file copy was
  // not.
  EXPECT_EQ(States(top), (std::vector<int>{kGreyTicked, kGreyUnticked}));
  EXPECT_EQ(top.Children[0]->Children[0]->State, kGreyTicked);

  // A greyed node still ticks, and its tick is written as it shows.
  TSelectionNode& fileCopy = *top.Children[1];
  selection.Toggle(fileCopy);
  EXPECT_EQ(fileCopy.State, kGreyTicked);
  EXPECT_EQ(printjobfields::PrintSets(Paper()) & 2, 2);
  EXPECT_EQ(fileCopy.Children[0]->State, kGreyUnticked) << "a greyed set leaves its forms greyed";

  // Ticking the return again ungreys both sets. The file copy now shows kTicked because it was
  // toggled while grey, and its forms come back as unticked.
  selection.Toggle(top);
  EXPECT_TRUE(printjobfields::Included(jobs));
  EXPECT_EQ(States(top), (std::vector<int>{kTicked, kTicked}));
  EXPECT_EQ(fileCopy.Children[0]->State, kUnticked);
}

TEST_F(PrintSelectionTest, ClosingWritesTheOptionsAndAKnownPDFResolution) {
  IKBFormSet& formSet = *ret.ret.FormSet();
  // Of the stored values, 200 and 0 are not among the known resolutions and are written as 300;
  // the other five come back unchanged.
  const struct {
    std::int32_t stored, written;
  } resolutions[] = {{200, 300}, {75, 75}, {150, 150}, {300, 300}, {600, 600}, {1200, 1200}, {0, 300}};
  for (const auto& r : resolutions) {
    formSet.SetPDFResolution(r.stored);
    // Closes without BuildTree, so the resolution must be written even when no tree was ever made.
    Open().Close();
    EXPECT_EQ(formSet.GetPDFResolution(), r.written) << r.stored;
  }

  // The bits expected to survive closing whatever the two checks say; the default printer's bit is
  // added in the expectation because that check stays on.
  const std::uint16_t held = print_option::kPrintInstructions | print_option::kMergePrintSets |
                             print_option::kShowOnlySelected | print_option::kAllowMultipleJobs |
                             print_option::kPDFDelete;
  // Starts with all 16 bits set, so that a bit which closing should drop, such as the date once
  // its check is cleared, shows up in the result.
  formSet.SetPrintOptions(0xFFFF);
  auto selection = Open();
  EXPECT_TRUE(selection.DateInHeading);
  EXPECT_TRUE(selection.DefaultPrinter);
  EXPECT_TRUE(selection.MergeSets());
  selection.DateInHeading = false;
  selection.Close();
  EXPECT_EQ(formSet.GetPrintOptions(), held | print_option::kUseDefaultPrinter) << "other bits are written as 0";

  // Print Setup reads the check from the options and may change it there.
  selection.DefaultPrinter = false;
  // Writes the cleared check to the options without another Close; the read further down goes the
  // other way, from the options into the field.
  selection.StoreDefaultPrinter();
  EXPECT_EQ(formSet.GetPrintOptions() & print_option::kUseDefaultPrinter, 0);
  formSet.SetPrintOptions(formSet.GetPrintOptions() | print_option::kUseDefaultPrinter);
  selection.ReadDefaultPrinter();
  EXPECT_TRUE(selection.DefaultPrinter);
}

TEST_F(PrintSelectionTest, ClosingMarksTheFileModifiedOnlyWhenAKeptJobListChanged) {
  IKBFile& file = *ret.ret.File();
  {
    auto selection = Open();
    EXPECT_FALSE(file.Get_ModifiedSinceSave()) << "opened";
    selection.BuildTree();
    EXPECT_FALSE(file.Get_ModifiedSinceSave()) << "built";
    selection.Close();
    EXPECT_FALSE(file.Get_ModifiedSinceSave()) << "nothing changed";
  }
  {
    auto selection = Open();
    selection.BuildTree();
    // The selection was opened from the taxpayer, yet a change to the spouse's list must mark the
    // file, as both clients share it.
    selection.Toggle(*selection.Roots()[1]->Children[0]->Children[0]);  // a form of the spouse
    selection.Close();
    EXPECT_TRUE(file.Get_ModifiedSinceSave());
  }
  // A client that keeps no print jobs gets a list built afresh each time:
  // its changes are not the return's.
  ret.spouse->SetHasPrintJobs(false);
  ret.Taxpayer()->SetHasPrintJobs(false);
  // The block above left the flag set; without this reset the last expectation would fail whatever
  // closing did.
  file.Set_ModifiedSinceSave(kWordFalse);
  auto selection = Open();
  selection.BuildTree();
  selection.Toggle(*selection.Roots()[0]);
  selection.Close();
  EXPECT_FALSE(file.Get_ModifiedSinceSave());
}

TEST_F(PrintSelectionTest, PrintListsHoldTheIncludedReturnsAndTheirTickedForms) {
  auto selection = Open();
  selection.BuildTree();
  // Unticks one form in the client copy, the only set that prints, so the taxpayer's list must be
  // exactly one shorter than the job.
  selection.Toggle(*selection.Roots()[0]->Children[0]->Children[0]);
  auto lists = selection.BuildPrintLists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0]->Client, ret.Taxpayer());
  EXPECT_EQ(lists[0]->Count(), Paper().Count() - 1);
  EXPECT_EQ(lists[1]->Count(), SpousePaper().Count());

  // The forms keep their ticks here, so the empty result comes from the returns being left out: an
  // excluded return gives no list at all, not an empty one.
  selection.Toggle(*selection.Roots()[0]);
  selection.Toggle(*selection.Roots()[1]);
  EXPECT_TRUE(selection.BuildPrintLists().empty()) << "every return unticked";
}

}  // namespace printselection_test
