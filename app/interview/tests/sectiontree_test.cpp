// The section tree: copies and rows as nodes, the states from the return's
// records, the error overlay, order, and the sweep that keeps nodes.
#include <gtest/gtest.h>

#include "app/interview/sectiontree.h"
#include "app/interview/testing/fakeinterview.h"
#include "framework/auditref.h"
#include "framework/moduledef/datastructure.h"

namespace sectiontree_test {

using interview_testing::FakeInterview;

constexpr std::int32_t kList = 10, kIncome = 11, kJobs = 12, kPay = 13, kAssets = 14;
constexpr std::int32_t kJobGroup = 1, kAssetGroup = 2;

class SectionTreeTest : public ::testing::Test {
 protected:
  // The list section is the root handed to Rebuild and gets no node of its own, so Income and
  // Assets are the top-level nodes. Jobs lies under Income and Pay under Jobs. Two copies in the
  // job group give two Jobs nodes, each with its own Pay. The asset group starts with a row count
  // of 0 for its single copy.
  SectionTreeTest() {
    fake.Groups[kJobGroup] = {.Flags = kGroupHasCopies, .Copies = 2, .Rows = {}};
    fake.Groups[kAssetGroup] = {.Flags = kGroupHasRows, .Copies = 1, .Rows = {{0, 0}}};
    fake.AddSection(kList, -1, "List");
    fake.AddSection(kIncome, kList, "Income");
    fake.AddSection(kJobs, kIncome, "Jobs", kJobGroup);
    fake.AddSection(kPay, kJobs, "Pay");
    fake.AddSection(kAssets, kList, "Assets", kAssetGroup);
  }
  void Rebuild(TNewRowContext newRow = {}) { tree.Rebuild(&fake, fake.Section(kList), newRow); }
  // Meant for nodes that must exist; tests that expect a node to be absent call tree.Find
  // themselves.
  TSectionNode& Node(std::int32_t section, std::int16_t copy = 0, std::int16_t row = 0) {
    TSectionNode* node = tree.Find({section, copy, row});
    EXPECT_NE(node, nullptr) << section << "/" << copy << "/" << row;
    return *node;
  }

  FakeInterview fake;
  TSectionTree tree;
};

TEST_F(SectionTreeTest, CopiesAndRowsBecomeNodesWithTheirChildren) {
  Rebuild();
  ASSERT_EQ(tree.Nodes().size(), 2u);
  TSectionNode& income = Node(kIncome);
  ASSERT_EQ(income.Children.size(), 2u) << "one node per job";
  EXPECT_EQ(income.Children[1]->Copy, 1);
  EXPECT_EQ(Node(kPay, 1).Parent, &Node(kJobs, 1));
  EXPECT_NE(tree.Find({kAssets, 0, 0}), nullptr) << "an empty table shows one row";

  // Rows are numbered from 0, so a count of 3 gives rows 0 to 2. The new-row context with 4 adds
  // row 3, which the return does not count yet. The context holds for one rebuild only: the next
  // one, without it, drops row 3 and keeps row 2.
  fake.Groups[kAssetGroup].Rows[0] = 3;
  Rebuild({kAssets, 4});
  EXPECT_NE(tree.Find({kAssets, 0, 3}), nullptr) << "the new row's node";
  Rebuild();
  EXPECT_EQ(tree.Find({kAssets, 0, 3}), nullptr);
  EXPECT_NE(tree.Find({kAssets, 0, 2}), nullptr);
}

// A table of a page without copies, as the return answers it (no copies to
// count), lists each row's steps under the row.
TEST_F(SectionTreeTest, TheStepsOfATablesRowAreListedUnderTheRow) {
  constexpr std::int32_t kAssetDetails = 15;
  fake.AddSection(kAssetDetails, kAssets, "Details");
  // A copy count of 0 must not suppress the table: its two rows are still listed under copy 0, and
  // each gets its own Details node.
  fake.Groups[kAssetGroup].Copies = 0;
  fake.Groups[kAssetGroup].Rows[0] = 2;
  Rebuild();
  EXPECT_EQ(Node(kAssetDetails, 0, 1).Parent, &Node(kAssets, 0, 1));
  EXPECT_NE(tree.Find({kAssetDetails, 0, 0}), nullptr);
}

TEST_F(SectionTreeTest, ARebuildKeepsTheNodesItReachesAndDropsTheRest) {
  Rebuild();
  // The address is compared, not the contents: a node whose section, copy and row are reached
  // again is the same object, so a pointer to it outlives the rebuild. Pointers to nodes of the
  // second job do not, because Jobs copy 1 goes together with the Pay node below it.
  TSectionNode* kept = &Node(kPay, 0);
  fake.Groups[kJobGroup].Copies = 1;
  Rebuild();
  EXPECT_EQ(&Node(kPay, 0), kept);
  EXPECT_EQ(tree.Find({kJobs, 1, 0}), nullptr);
  EXPECT_EQ(tree.Find({kPay, 1, 0}), nullptr);
}

TEST_F(SectionTreeTest, StatesComeFromTheRecordsAuditCategories) {
  struct Case {
    bool visited;
    std::int32_t marks;
    std::int32_t state;
  };
  // A record's marks are a bit mask with one bit for each audit category, at the position of the
  // category's number.
  auto bit = [](OAuditCategory c) { return std::int32_t{1} << c; };
  // Without a visit the marks do not matter: a question on an unvisited section leaves it
  // ssNotVisited. Once visited, a question outranks a warning, and a required correction outranks
  // a notice. A memo alone still counts as complete.
  const Case cases[] = {
      {false, 0, ssNotVisited},
      {false, bit(acQuestion), ssNotVisited},
      {true, bit(acQuestion) | bit(acWarning), ssQuestion},
      {true, bit(acCorrectionRequired) | bit(acNotice), ssProblem},
      {true, bit(acWarning), ssProblem},
      {true, bit(acNotice), ssNotice},
      {true, bit(acMemo), ssComplete},
      {true, 0, ssComplete},
  };
  for (const Case& c : cases) {
    fake.Records.clear();
    // The other branch stores a record that has marks but 0 in its first member, which covers a
    // section that was marked without having been visited.
    if (c.visited) fake.Visit(kIncome, 0, 0, c.marks);
    else if (c.marks != 0) fake.Records[{kIncome, 0, 0}] = {0, c.marks};
    Rebuild();
    EXPECT_EQ(Node(kIncome).State, c.state) << c.visited << " " << c.marks;
  }
  fake.File = false;
  Rebuild();
  EXPECT_EQ(Node(kIncome).State, ssNoFile);
  EXPECT_EQ(tree.Find({kJobs, 1, 0}), nullptr) << "without a file a section with copies shows one";
}

TEST_F(SectionTreeTest, ACollapsedCompleteSectionShowsTheOverlayForAChildInError) {
  fake.Visit(kIncome, 0, 0);
  // The warning sits on Pay of the second job, two levels below Income, and the Jobs node between
  // them has no record. The overlay therefore has to look through all descendants, not just the
  // direct children.
  fake.Visit(kPay, 1, 0, std::int32_t{1} << acWarning);
  Rebuild();
  TSectionNode& income = Node(kIncome);
  EXPECT_TRUE(TSectionTree::ShowsErrorOverlay(income));
  EXPECT_EQ(TSectionTree::Hint(income), "Click [+] to see errors associated with sub-topics");

  // Once Income is expanded the overlay goes. The expansion is written through the interview
  // passed in, so it has to be read back correctly by the rebuild that follows.
  tree.SetExpanded(&fake, income, true);
  EXPECT_FALSE(TSectionTree::ShowsErrorOverlay(income));
  Rebuild();
  EXPECT_TRUE(Node(kIncome).Expanded) << "the return keeps the expansion";
  tree.SetExpanded(&fake, Node(kIncome), false);

  // A hidden child does not count.
  fake.Section(kJobs)->Condition = "jobs apply";
  Rebuild();
  EXPECT_FALSE(TSectionTree::ShowsErrorOverlay(Node(kIncome)));
  EXPECT_EQ(TSectionTree::Hint(Node(kIncome)), "");
}

// A section whose condition does not hold is hidden, unless the user works
// in it (its page or one below it is shown) or has worked in it (visited).
TEST_F(SectionTreeTest, TheSectionInUseOrVisitedStaysListedWhateverItsCondition) {
  fake.Section(kIncome)->Condition = "income applies";
  fake.Section(kJobs)->Condition = "jobs apply";
  Rebuild();
  // KeepListed takes the location of the page in use. Assets lies outside the Income branch, so
  // this call keeps nothing there listed and the failing conditions decide.
  tree.KeepListed({kAssets, 0, 0});
  EXPECT_FALSE(Node(kIncome).Visible);
  EXPECT_FALSE(Node(kJobs, 1).Visible);

  // No rebuild comes between the two calls, so KeepListed alone updates the visibility of the
  // existing nodes. It follows the parents of Pay copy 1 up to Jobs copy 1 and Income, and leaves
  // the sibling copy 0 hidden.
  tree.KeepListed({kPay, 1, 0});
  EXPECT_TRUE(Node(kIncome).Visible) << "above the page in use";
  EXPECT_TRUE(Node(kJobs, 1).Visible);
  EXPECT_TRUE(Node(kPay, 1).Visible);
  EXPECT_FALSE(Node(kJobs, 0).Visible) << "the other job is not in use";

  // The rebuild is needed for the nodes to pick up the new visit record. The page in use is then
  // moved back to Assets, so that only the visit can be what keeps the branch listed.
  fake.Visit(kPay, 1, 0);
  Rebuild();
  tree.KeepListed({kAssets, 0, 0});
  EXPECT_TRUE(Node(kIncome).Visible) << "worked in before";
  EXPECT_TRUE(Node(kJobs, 1).Visible);
  EXPECT_FALSE(Node(kJobs, 0).Visible);

  fake.TrueConditions = {"income applies", "jobs apply"};
  Rebuild();
  tree.KeepListed({kAssets, 0, 0});
  EXPECT_TRUE(Node(kJobs, 0).Visible) << "a section whose condition holds shows";
}

// Sections share conditions; a rebuild asks the return each one once for a
// copy and row, and the next rebuild asks again.
TEST_F(SectionTreeTest, ARebuildAsksEachConditionOnceForACopyAndRow) {
  using Asked = std::tuple<std::string, std::int16_t, std::int16_t>;
  for (std::int32_t section : {kIncome, kAssets}) fake.Section(section)->Condition = "has income";
  for (std::int32_t section : {kJobs, kPay}) fake.Section(section)->Condition = "jobs apply";
  fake.TrueConditions = {"has income"};
  fake.FailingExpressions = {"jobs apply"};
  Rebuild();
  // Six nodes need only three questions. Income and Assets share "has income" at copy 0, row 0;
  // Jobs and Pay share "jobs apply" once for each of the two copies. The vectors are compared in
  // order, so the sequence of asking is checked too.
  const std::vector<Asked> once{{"has income", 0, 0}, {"jobs apply", 0, 0}, {"jobs apply", 1, 0}};
  EXPECT_EQ(fake.ConditionsAsked, once);
  EXPECT_TRUE(Node(kAssets).Applies);
  EXPECT_FALSE(Node(kPay, 1).Applies) << "a failing condition's answer is kept as false";

  fake.ConditionsAsked.clear();
  fake.TrueConditions.clear();
  Rebuild();
  EXPECT_EQ(fake.ConditionsAsked, once) << "asked afresh";
  EXPECT_FALSE(Node(kAssets).Applies);

  // There is no rebuild here, so the changed answer can only reach the node through RefreshState,
  // which must not reuse the answer kept from the last rebuild.
  fake.TrueConditions = {"has income"};
  tree.RefreshState(&fake, Node(kAssets));
  EXPECT_TRUE(Node(kAssets).Applies) << "a node refreshed alone asks the return";
}

TEST_F(SectionTreeTest, NodesSortBySortKeyThenCopyThenRow) {
  // Assets was added after Income but has the lower sort key, so its nodes come first. Its two
  // rows are separate top-level nodes, which makes three in all.
  fake.Section(kIncome)->Order = 5;
  fake.Section(kAssets)->Order = 1;
  fake.Groups[kAssetGroup].Rows[0] = 2;
  Rebuild();
  ASSERT_EQ(tree.Nodes().size(), 3u);
  EXPECT_EQ(tree.Nodes()[0]->Location(), (TInterviewLocation{kAssets, 0, 0}));
  EXPECT_EQ(tree.Nodes()[1]->Location(), (TInterviewLocation{kAssets, 0, 1}));
  EXPECT_EQ(tree.Nodes()[2]->Location(), (TInterviewLocation{kIncome, 0, 0}));
}

TEST_F(SectionTreeTest, ACountOrCaptionTheReturnCannotGiveShowsNoRowsOrTheShortName) {
  // A failed count differs from a count of 0: an empty table still shows row 0, but a table whose
  // count fails shows no row at all.
  fake.FailCounts = true;
  Rebuild();
  EXPECT_EQ(tree.Find({kAssets, 0, 0}), nullptr) << "no rows";
  EXPECT_EQ(tree.Find({kJobs, 0, 0}), nullptr) << "no copies";
  fake.FailCounts = false;
  Rebuild();

  TSectionNode& income = Node(kIncome);
  income.Section->SetCaption("'Income ' + name");
  income.Section->SetShortName("Inc");
  // The caption is an expression. If evaluating it fails while a file is open, the expression's
  // own text is shown; without a file the short name is used instead.
  fake.FailingExpressions = {income.Section->Caption()};
  EXPECT_EQ(TSectionTree::Text(&fake, income), income.Section->Caption());
  fake.FailingExpressions.clear();
  fake.File = false;
  EXPECT_EQ(TSectionTree::Text(&fake, income), "Inc");
}

}  // namespace sectiontree_test
