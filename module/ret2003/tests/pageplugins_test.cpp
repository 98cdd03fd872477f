// The return's field plug-ins: the employment list a working sheet links
// through, the main return's worksheets, the capital gains disposals with a
// gain, and their registration with the module.
#include "module/ret2003/pageplugins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collection.h"
#include "framework/module/ikbclient.h"
#include "framework/moduledef/pluginregistry.h"
#include "framework/testing/pounds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/testing/moduleserver.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

std::vector<std::string> Texts(const TLineList& list) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < list.Count(); ++i) texts.push_back(list.Strings(i));
  return texts;
}

// Common ground for the plug-in tests: a fresh client whose forms start without the pages under
// test, and helpers that add them. The plug-ins are called directly with the client's interface,
// as the context they look the pages up in.
class PlugInTest : public ::testing::Test {
 protected:
  const TRet2003Forms& F() { return client.Forms(); }
  IKBClient* Context() { return &client.Interface(); }
  // Appends one copy to a multiple form and returns it, so a test can go on to fill or compare
  // that very page. With an empty text the field is left untouched, which is how the tests get
  // pages without a name.
  TSingleGroup& AddCopy(TMultiSingle& pages, std::int32_t textField = 0, const std::string& text = "") {
    auto& page = static_cast<TSingleGroup&>(*pages.AppendCopy(0));
    if (!text.empty()) page.SetText(textField, text);
    return page;
  }
  // Two employments (the second unnamed) and a ministers' page.
  void AddEmployments() {
    // The employer's name is text field 1 on an SA101 page, whereas the ministers' page holds its
    // text in field 0.
    AddCopy(*F().SA101, 1, "Acme");
    AddCopy(*F().SA101);
    minister = &AddCopy(*F().SA101M, 0, "Minister of State");
  }
  // The copy counts from 0 here, although the list texts number the copies from 1, as in
  // "SA101#1".
  TQReference SheetRef(std::uint8_t copy = 0) { return MakeQReference(F().IR124->GroupIndex(), copy, 0, 0, 0); }

  ret2003test::ReturnClient fixture;
  // Bound through the fixture, so the fixture has to be declared, and thereby built, first.
  TRet2003Client& client = *fixture.client;
  TSingleGroup* minister = nullptr;
};

class EmploymentListTest : public PlugInTest {
 protected:
  // Both outputs start with values no test expects, so a result of "" and -1 proves that GetChoice
  // wrote them and did not just leave them alone.
  std::pair<std::string, std::int16_t> Choice(std::uint8_t copy = 0) {
    std::string text = "stale";
    std::int16_t index = 99;
    list.GetChoice(Context(), SheetRef(copy), text, index);
    return {text, index};
  }
  // Returns the text SetChoice hands back for the chosen entry. It starts as "stale" for the same
  // reason as in Choice.
  std::string Choose(std::int16_t index) {
    std::string text = "stale";
    list.SetChoice(Context(), SheetRef(), text, index);
    return text;
  }

  TEmploymentList list;
};

TEST_F(EmploymentListTest, ListsEveryEmploymentPageWithItsText) {
  EXPECT_FALSE(list.HasChoices(Context()));
  AddEmployments();
  AddCopy(*F().SA101MP, 0, "Member for Anytown");
  // This second ministers' page is added after the SA101MP page but is listed before it, so the
  // list goes by kind of form and not by the order the pages were created.
  AddCopy(*F().SA101M);
  EXPECT_TRUE(list.HasChoices(Context()));
  TLineList& choices = *list.GetChoiceList(Context(), 0, 0);
  // Employment pages first, then ministers' pages, then the others (no text).
  EXPECT_EQ(Texts(choices),
            (std::vector<std::string>{"Acme (SA101#1)", "new employment (SA101#2)", "Minister of State (SA101M#1)",
                                      "new post or appointment (SA101M#2)", ""}));
  // The number stored with each entry is its own position, including the last entry, whose text is
  // empty but which still takes up a place.
  for (std::int32_t i = 0; i < choices.Count(); ++i) EXPECT_EQ(choices.Objects(i), i);
  // Built anew: a renamed employer shows at once.
  static_cast<TSingleGroup&>(*F().SA101->GetCopy(0)).SetText(1, "Acme Ltd");
  EXPECT_EQ(list.GetChoiceList(Context(), 0, 0)->Strings(0), "Acme Ltd (SA101#1)");
}

TEST_F(EmploymentListTest, ChoosingLinksTheSheetToOnePageAtATime) {
  AddEmployments();
  TSingleGroup& sheet = AddCopy(*F().IR124);
  // A sheet with no link reports an empty text and -1, the same pair that unlinking must bring
  // back below.
  EXPECT_EQ(Choice(), (std::pair<std::string, std::int16_t>{"", -1}));

  EXPECT_EQ(Choose(1), "new employment (SA101#2)");
  EXPECT_EQ(Choice(), (std::pair<std::string, std::int16_t>{"new employment (SA101#2)", 1}));

  // The ministers' page comes after the two employments.
  EXPECT_EQ(Choose(2), "Minister of State (SA101M#1)");
  EXPECT_EQ(Choice(), (std::pair<std::string, std::int16_t>{"Minister of State (SA101M#1)", 2}));
  // Still one link after two choices: the second choice replaced the first and did not add to it.
  EXPECT_EQ(sheet.GetLinkCount(), 1);
  EXPECT_EQ(F().SA101->GetCopy(1)->GetLinkCount(), 0);  // the old link is gone both ways
  EXPECT_EQ(minister->FindLinkTo(sheet), &sheet);

  // Index -1 means no choice and removes the link from both the sheet and the ministers' page.
  EXPECT_EQ(Choose(-1), "");
  EXPECT_EQ(Choice(), (std::pair<std::string, std::int16_t>{"", -1}));
  EXPECT_EQ(sheet.GetLinkCount(), 0);
  EXPECT_EQ(minister->GetLinkCount(), 0);
}

TEST_F(EmploymentListTest, MissingSheetOrCandidateChangesNothing) {
  AddEmployments();
  AddCopy(*F().IR124);
  EXPECT_EQ(Choice(5), (std::pair<std::string, std::int16_t>{"", -1}));  // no such copy
  Choose(0);
  // The three candidates have indexes 0 to 2, so 3 is the first one out of range. The link made by
  // Choose(0) must survive the exception, which the next line checks.
  EXPECT_THROW(Choose(3), EListError);
  EXPECT_EQ(Choice().second, 0);
}

TEST_F(PlugInTest, WorksheetsAreTheSeventeenFormsOfTheMainReturn) {
  TSA100Worksheets worksheets;
  TFieldRefs refs;
  worksheets.GetFormRefs(Context(), 0, refs);
  ASSERT_EQ(refs.size(), 17u);
  // The references run without a gap in ascending order, from form 78 for the first to 78 + 16 =
  // 94 for the last, each with zeros for the other two parts.
  for (std::size_t i = 0; i < refs.size(); ++i) EXPECT_EQ(refs[i], MakeFormRef(78 + static_cast<int>(i), 0, 0));
}

TEST_F(PlugInTest, CapitalGainsListOffersGainsOnlySortedWithDuplicates) {
  TCapitalGainsAssetList assets;
  TExpandingGroup& disposals = *F().SA108MasterTable;
  EXPECT_FALSE(assets.HasChoices(Context()));
  struct Row {
    const char* description;
    Amount gain;
  } const rows[] = {{"Shares in Beta", Pounds(100)},
                    {"Loss-making shares", -Pounds(5)},
                    {"", Pounds(10)},
                    {"Shares in Beta", Pounds(50)},
                    {"Break-even", 0},
                    {"Antiques", Pounds(1)}};
  for (const Row& r : rows) {
    // AddRow gives the index that GetRow needs. Text field 0 is the description and number field
    // 19 the gain.
    TSingleGroup& row = *disposals.GetRow(disposals.AddRow());
    row.SetText(0, r.description);
    row.SetNumber(19, r.gain);
  }
  EXPECT_TRUE(assets.HasChoices(Context()));
  // The loss of 5 and the zero gain are left out, the blank description becomes "new disposal",
  // and the two equal descriptions both remain. The order ignores case: by character code, the
  // lower-case "new disposal" would come after "Shares in Beta".
  EXPECT_EQ(Texts(*assets.GetChoiceList(Context(), 0, 0)),
            (std::vector<std::string>{"Antiques", "new disposal", "Shares in Beta", "Shares in Beta"}));
}

TEST(PlugInRegistration, TheModuleOffersItsThreePlugIns) {
  ret2003test::ModuleServer server;
  TPlugInRegistry& registry = *server.Object().GetPlugInRegistry();
  // The cast checks two things at once: it gives null if the registry returns nothing for the
  // name, and also if it returns an object of another class.
  EXPECT_NE(dynamic_cast<TEmploymentList*>(registry.GetInstance("TEmploymentList")), nullptr);
  EXPECT_NE(dynamic_cast<TSA100Worksheets*>(registry.GetInstance("TSA100Worksheets")), nullptr);
  EXPECT_NE(dynamic_cast<TCapitalGainsAssetList*>(registry.GetInstance("TCapitalGainsAssetList")), nullptr);
}

}  // namespace
