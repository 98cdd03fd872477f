// The texts of the form commands: the forms "Delete form" removes with its
// question, and the back-track menu's items.
#include "app/shell/forms/formmenus.h"

#include <gtest/gtest.h>

#include "framework/moduledef/combination.h"
#include "framework/moduledef/xref.h"
#include "framework/object.h"

namespace {

TPagePosition Form(std::int16_t formNo, std::uint16_t slip) {
  TPagePosition position;
  position.FormNo = formNo;
  position.Slip = slip;
  return position;
}

TEST(DeleteForm, AFormOfACombinationTakesTheCombinationsMainPlacesWithIt) {
  TCombinationList combinations;
  auto group = MakeRecord<TCombinationGroup>();
  group->Links = {{kXRefMainPlace, 28, 0}, {kXRefSecondaryPlace, 11, 4}, {kXRefMainPlace, 29, 0}};
  combinations.Insert(std::move(group));
  EXPECT_EQ(FormsDeletedWith(&combinations, 0, 28), (std::vector<std::int16_t>{28, 29}));
  // Outside the list, or without one, the form goes alone.
  EXPECT_EQ(FormsDeletedWith(&combinations, 1, 40), (std::vector<std::int16_t>{40}));
  EXPECT_EQ(FormsDeletedWith(&combinations, -1, 40), (std::vector<std::int16_t>{40}));
  EXPECT_EQ(FormsDeletedWith(nullptr, 0, 40), (std::vector<std::int16_t>{40}));
}

TEST(DeleteForm, TheQuestionListsEachFormOnAnIndentedLine) {
  EXPECT_EQ(DeleteFormsQuestion({"Employment (SA101#2)", "Employment page 2 (SA101#2)"}),
            "Delete the form(s):\r\n\r\n  Employment (SA101#2)\r\n  Employment page 2 (SA101#2)\r\n\r\nProceed?");
}

// Entries newest first, tagged with their place; one whose form is gone
// gets no item but keeps the places of the others.
TEST(BackTrackMenu, ItemsNameEachEntryAndMarkIncludedCopies) {
  const std::deque<TPagePosition> history = {Form(11, 0), Form(98, 0), Form(28, 2)};
  TBackTrackForms forms;
  forms.Caption = [](std::int32_t style, const TPagePosition& p) -> std::optional<std::string> {
    if (p.FormNo == 98) return std::nullopt;
    return "S" + std::to_string(style) + " F" + std::to_string(p.FormNo) + "#" + std::to_string(p.Slip);
  };
  forms.Included = [](const TPagePosition& p) { return p.FormNo == 28; };
  const std::vector<TBackTrackItem> items = BackTrackItems(history, forms);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "S1 F11#0: S3 F11#0");
  EXPECT_EQ(items[0].Hint, "S3 F11#0");
  EXPECT_FALSE(items[0].Checked);
  EXPECT_EQ(items[0].Index, 0u);
  EXPECT_EQ(items[1].Caption, "S1 F28#2: S3 F28#2");
  EXPECT_TRUE(items[1].Checked);
  EXPECT_EQ(items[1].Index, 2u);
}

}  // namespace
