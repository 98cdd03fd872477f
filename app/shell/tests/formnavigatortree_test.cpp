/*
 * Checks the tree that lists a form set's forms: a group for each category, below it a node for
 * each copy that applies, and a last node that opens a new copy. A test sets the fields of a fake
 * source and calls Refresh, which asks the source again and brings the tree up to date, keeping
 * the nodes that still hold. Click targets and state images are worked out from a single node, the
 * search box's state from the source and the typed text.
 */
#include "app/shell/navigator/formnavigatortree.h"
#include "app/shell/forms/formtabs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Copies counts the copies that exist. The node for a new copy is not among them: 2 gives nodes
// for copies 0 and 1 and then the new-copy node.
struct FakeForm {
  TNavigatorFormInfo Info;
  std::int32_t Copies = 1;
};

// A form set of a few forms, with a client whose conditions, inclusions and
// records the test sets.
class FakeNavigatorSource : public INavigatorSource {
 public:
  bool formSet = true;
  bool client = true;
  std::vector<std::int32_t> categories{0, 1};
  std::map<std::int16_t, FakeForm> forms;
  // Keyed by form number and copy, counted from 0. Both sets list exceptions: a copy applies
  // unless it is in notApplying, and is left out of the return unless it is in included.
  std::set<std::pair<std::int16_t, std::int32_t>> notApplying;
  std::set<std::pair<std::int16_t, std::int32_t>> included;
  std::map<std::pair<std::int16_t, std::int32_t>, std::uint8_t> records;
  std::map<std::string, std::int16_t> fieldCodes;

  bool HasFormSet() override { return formSet; }
  bool HasClient() override { return client; }
  std::string UsedFormsCaption() override { return "Used forms"; }
  std::vector<std::int32_t> Categories() override { return categories; }
  std::string CategoryCaption(std::int32_t category) override { return "Category " + std::to_string(category); }
  // The map yields ascending form numbers, so where the tree shows 21 before 20 the order comes
  // from its own sorting by SortKey.
  std::vector<std::int16_t> IndexList() override {
    std::vector<std::int16_t> list;
    for (const auto& [formNo, form] : forms) list.push_back(formNo);
    return list;
  }
  std::optional<TNavigatorFormInfo> FormInfo(std::int16_t formNo) override {
    auto found = forms.find(formNo);
    if (found == forms.end()) return std::nullopt;
    return found->second.Info;
  }
  // Throws for an unknown form number, where FormInfo answers with nothing, so the count may be
  // asked only for forms in the map.
  std::int32_t CopyCount(std::int16_t formNo) override { return forms.at(formNo).Copies; }
  bool FormApplies(std::int16_t formNo, std::int32_t copy) override { return !notApplying.contains({formNo, copy}); }
  bool FormIncluded(std::int16_t formNo, std::int32_t copy) override { return included.contains({formNo, copy}); }
  // Spells out its arguments, so a test can tell which style was asked for: "F10/0 s3" is form 10,
  // copy 0, style 3.
  std::string FormCaption(std::int32_t style, std::int16_t formNo, std::int32_t copy) override {
    return "F" + std::to_string(formNo) + "/" + std::to_string(copy) + " s" + std::to_string(style);
  }
  // No record and a record without flags are different answers: nullopt for the first, 0 for the
  // second.
  std::optional<std::uint8_t> FormRecordFlags(std::int16_t formNo, std::int32_t copy) override {
    auto found = records.find({formNo, copy});
    if (found == records.end()) return std::nullopt;
    return found->second;
  }
  // A code stored with form number -1 still gives a position, so turning down a position without a
  // form is left to the caller.
  std::optional<TPagePosition> ParseFieldCode(const std::string& text) override {
    auto found = fieldCodes.find(text);
    if (found == fieldCodes.end()) return std::nullopt;
    TPagePosition position;
    position.FormNo = found->second;
    return position;
  }
};

using FormList = std::vector<std::pair<std::int16_t, std::int32_t>>;

class FormNavigatorTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Form 10 (main return, category 0), form 20 multi-copy with two copies
    // (category 1, sorted before form 21), form 21 category 1.
    source.forms[10] = {{.MultiCopy = false, .Category = 0, .SortKey = 5}, 1};
    source.forms[20] = {{.MultiCopy = true, .Category = 1, .SortKey = 2}, 2};
    // Sort key 1 puts form 21 ahead of form 20, whose key is 2, although its number is higher.
    source.forms[21] = {{.MultiCopy = false, .Category = 1, .SortKey = 1}, 1};
  }

  // Looks the group up afresh on each call, since a refresh may add or drop roots. A hidden group
  // is still a root and is found; null means the category has none.
  const TNavigatorNode* Group(std::int32_t category) const {
    for (const TNavigatorNode* root : tree.Roots())
      if (root->Category == category) return root;
    return nullptr;
  }

  // A missing group and one without children both give an empty list. Tests that must tell them
  // apart ask Group as well.
  std::vector<std::pair<std::int16_t, std::int32_t>> Forms(std::int32_t category) const {
    std::vector<std::pair<std::int16_t, std::int32_t>> forms;
    const TNavigatorNode* group = Group(category);
    if (group == nullptr) return forms;
    for (const TNavigatorNode* child : TFormNavigatorTree::Children(*group))
      forms.emplace_back(child->FormNo, child->Copy);
    return forms;
  }

  FakeNavigatorSource source;
  TFormNavigatorTree tree;
};

TEST_F(FormNavigatorTreeTest, GroupsSortedByCategoryAndFormsBySortKeyWithOneNodePerCopy) {
  tree.Refresh(source);
  const auto roots = tree.Roots();
  ASSERT_EQ(roots.size(), 3u);
  // The source does not name this category among its own. The tree adds the root itself and sorts
  // it ahead of category 0.
  EXPECT_EQ(roots[0]->Category, kUsedFormsCategory);
  EXPECT_EQ(roots[0]->Caption, "Used forms");
  EXPECT_EQ(roots[1]->Caption, "Category 0");
  EXPECT_EQ(roots[2]->Caption, "Category 1");
  // Two copies of form 20 give three nodes: copies 0 and 1 and the new copy.
  EXPECT_EQ(Forms(1), (FormList{{21, 0}, {20, 0}, {20, 1}, {20, kNavigatorNewCopy}}));
  const TNavigatorNode* node = TFormNavigatorTree::Children(*roots[1])[0];
  // The caption is the source's style 3 text, the detail its style 1 text in brackets.
  EXPECT_EQ(node->Caption, "F10/0 s3");
  EXPECT_EQ(node->Detail, "(F10/0 s1)");
  // A form's node carries this marker, not the number of the category it stands under.
  EXPECT_EQ(node->Category, kFormNodeCategory);
}

TEST_F(FormNavigatorTreeTest, NewCopyNodeOpensANewCopy) {
  tree.Refresh(source);
  const TNavigatorNode* newCopy = TFormNavigatorTree::Children(*Group(1)).back();
  const auto target = TFormNavigatorTree::ClickTarget(*newCopy);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->FormNo, 20);
  // The node's own marker, kNavigatorNewCopy, is turned into the slip value kNewFormCopy. A group
  // has no target at all.
  EXPECT_EQ(target->Slip, kNewFormCopy);
  EXPECT_FALSE(TFormNavigatorTree::ClickTarget(*Group(1)).has_value());
  // Once the copy is added, the next refresh lists copy 2 before the new-copy node.
  source.forms[20].Copies = 3;
  tree.Refresh(source);
  EXPECT_EQ(Forms(1), (FormList{{21, 0}, {20, 0}, {20, 1}, {20, 2}, {20, kNavigatorNewCopy}}));
}

TEST_F(FormNavigatorTreeTest, RefreshDropsFormsThatStopApplyingAndAddsNewOnesKeepingTheRest) {
  tree.Refresh(source);
  // Held across the next refresh to compare addresses: an equal form in a newly made node would
  // not pass.
  const TNavigatorNode* kept = TFormNavigatorTree::Children(*Group(0))[0];
  source.notApplying.insert({21, 0});
  source.forms[30] = {{.MultiCopy = false, .Category = 0, .SortKey = 9}, 1};
  tree.Refresh(source);
  EXPECT_EQ(Forms(1), (FormList{{20, 0}, {20, 1}, {20, kNavigatorNewCopy}}));
  EXPECT_EQ(Forms(0), (FormList{{10, 0}, {30, 0}}));
  EXPECT_EQ(TFormNavigatorTree::Children(*Group(0))[0], kept);  // the same node, not a new one
  // Two refreshes in a row keep the tree as it is (the generation flips each time).
  tree.Refresh(source);
  EXPECT_EQ(Forms(0), (FormList{{10, 0}, {30, 0}}));
}

TEST_F(FormNavigatorTreeTest, UsedFormsListsIncludedCopiesOnlyAndShowsWhenEmpty) {
  tree.Refresh(source);
  EXPECT_TRUE(Forms(kUsedFormsCategory).empty());
  // An empty group of used forms stays in view, whereas a category group without forms is hidden.
  EXPECT_TRUE(Group(kUsedFormsCategory)->Visible);
  source.included = {{10, 0}, {20, 1}};
  tree.Refresh(source);
  // Sorted by key across the categories, 2 before 5, so form 20 comes first. Its new-copy node is
  // missing because that copy is not included.
  EXPECT_EQ(Forms(kUsedFormsCategory), (FormList{{20, 1}, {10, 0}}));
}

TEST_F(FormNavigatorTreeTest, CategoryWithoutApplicableFormIsHidden) {
  // The new-copy node is asked about like a real copy, so it has to be listed here too, or it
  // would keep the group visible.
  source.notApplying = {{21, 0}, {20, 0}, {20, 1}, {20, kNavigatorNewCopy}};
  tree.Refresh(source);
  ASSERT_NE(Group(1), nullptr);
  EXPECT_FALSE(Group(1)->Visible);
  EXPECT_TRUE(Group(0)->Visible);
  source.notApplying.clear();
  tree.Refresh(source);
  EXPECT_TRUE(Group(1)->Visible);
}

TEST_F(FormNavigatorTreeTest, WithoutFormSetTheSweepEmptiesTheTree) {
  tree.Refresh(source);
  source.formSet = false;
  tree.Refresh(source);
  EXPECT_TRUE(tree.Roots().empty());
}

TEST_F(FormNavigatorTreeTest, StateImageFollowsTheRecordFlags) {
  source.forms = {{10, {{.Category = 0}, 1}}};
  tree.Refresh(source);
  // StateImage asks the source on each call, so the cases can change inclusion and records without
  // a refresh, and this reference stays valid throughout.
  const TNavigatorNode& node = *TFormNavigatorTree::Children(*Group(0))[0];
  struct Case {
    bool included;
    std::optional<std::uint8_t> flags;
    TFormStateImage expected;
  };
  // The order of precedence shows in the pairs. Not being included outweighs any flag; 0x21 gives
  // Error, so 0x20 outranks 0x01; 0x12 and 0x03 give Checked while 0x02 alone gives Started, so
  // 0x10 and 0x01 outrank 0x02. 0x04 alone counts as empty.
  const Case cases[] = {
      {false, 0x20, TFormStateImage::NotIncluded}, {true, std::nullopt, TFormStateImage::Empty},
      {true, 0x00, TFormStateImage::Empty},        {true, 0x21, TFormStateImage::Error},
      {true, 0x12, TFormStateImage::Checked},      {true, 0x03, TFormStateImage::Checked},
      {true, 0x02, TFormStateImage::Started},      {true, 0x04, TFormStateImage::Empty},
  };
  for (const Case& c : cases) {
    source.included.clear();
    if (c.included) source.included.insert({10, 0});
    source.records.clear();
    if (c.flags) source.records[{10, 0}] = *c.flags;
    EXPECT_EQ(TFormNavigatorTree::StateImage(node, source, true), c.expected)
        << "included " << c.included << " flags " << int(c.flags.value_or(0));
  }
  EXPECT_EQ(TFormNavigatorTree::StateImage(node, source, false), TFormStateImage::None);
  EXPECT_EQ(TFormNavigatorTree::StateImage(*Group(0), source, true), TFormStateImage::None);
}

TEST_F(FormNavigatorTreeTest, SearchBoxRedAndGoDisabledUnlessTheCodeGivesAForm) {
  source.fieldCodes["SA100.B[3]"] = 10;
  // This code is known but gives no form, and must be treated like text that cannot be read.
  source.fieldCodes["SA.X"] = -1;
  struct Case {
    std::string text;
    bool fileOpen;
    bool red;
    bool go;
  };
  // Without an open file the box is not red, yet Go stays off. With one, empty text is as red as
  // nonsense.
  const Case cases[] = {
      {"SA100.B[3]", true, false, true}, {"SA100.B[3]", false, false, false},
      {"nonsense", true, true, false},   {"SA.X", true, true, false},
      {"", true, true, false},
  };
  for (const Case& c : cases) {
    // Only this state depends on the file being open. The search target below does not take that
    // flag, so the second case still finds form 10.
    const TNavigatorSearchState state = NavigatorSearchState(source, c.text, c.fileOpen);
    EXPECT_EQ(state.TextRed, c.red) << c.text;
    EXPECT_EQ(state.GoEnabled, c.go) << c.text;
    // Enter searches only when the text gives a form.
    EXPECT_EQ(NavigatorSearchTarget(source, c.text).has_value(), !c.red) << c.text;
  }
  // Without a client even a known code leads nowhere.
  source.client = false;
  EXPECT_FALSE(NavigatorSearchTarget(source, "SA100.B[3]").has_value());
}

}  // namespace
