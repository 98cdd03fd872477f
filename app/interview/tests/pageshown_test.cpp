// Which viewer follows an interview page, the fields marked on it and the
// stopping place it takes.
#include "app/interview/pageshown.h"

#include <gtest/gtest.h>

#include "framework/pageformat/tutorialdata.h"

namespace {

// FormNo packs two numbers: the field in the high 16 bits and the form in the low 16. Field 3 on
// form 11 becomes 3 * 65536 + 11 = 196619.
TFormRef PageField(std::int32_t field, std::int32_t form, std::int16_t copy = 0, std::int16_t row = 0) {
  TFormRef ref;
  ref.FormNo = field * 65536 + form;
  ref.SlipNo = copy;
  ref.Row = row;
  return ref;
}

TEST(PageShown, ThePagesFormElseItsFirstMarkedFieldsFormElseTheInterviewItself) {
  struct Case {
    std::int32_t formNumber;
    std::vector<TFormRef> links;
    TPageShownViewer viewer;
    std::int16_t form;
  };
  // The page's own form 9 wins even when a link names form 11. Links are consulted only when the
  // form number is 0, and then their order decides: field 3 of form 11 comes before field 1 of
  // form 9, so 11 is shown. For kLastNamedForm and -1 no viewer follows, and a marked field does
  // not change that for the former.
  const Case cases[] = {
      {9, {}, TPageShownViewer::Form, 9},
      {9, {PageField(3, 11)}, TPageShownViewer::Form, 9},
      {0, {}, TPageShownViewer::Interview, 0},
      {0, {PageField(3, 11), PageField(1, 9)}, TPageShownViewer::Form, 11},
      {0, {TFormRef{.FormNo = 9}}, TPageShownViewer::Interview, 0},  // a form, no field: nothing to mark
      {kLastNamedForm, {PageField(3, 11)}, TPageShownViewer::None, 0},
      {-1, {}, TPageShownViewer::None, 0},
  };
  for (const Case& c : cases) {
    TTutorialData page;
    page.FormNumber = c.formNumber;
    page.PageLinks = c.links;
    const TPageShownPlan plan = PlanPageShown(page);
    EXPECT_EQ(plan.Viewer, c.viewer) << "form " << c.formNumber << ", " << c.links.size() << " links";
    EXPECT_EQ(plan.Form, c.form) << "form " << c.formNumber << ", " << c.links.size() << " links";
  }
}

TEST(PageShown, TheMarkedFieldsCarryTheirFieldCopyAndRowAndThePagesStyle) {
  TTutorialData page;
  // The middle link has no field number, so it is dropped and three links leave two highlights,
  // still in link order.
  page.PageLinks = {PageField(3, 11, 1, 2), TFormRef{.FormNo = 11}, PageField(5, 11)};
  page.Option1 = 2;
  const TPageShownPlan plan = PlanPageShown(page);
  ASSERT_EQ(plan.Highlights.size(), 2u);
  const TPagePosition first = plan.Highlights[0];  // a packed record: read by value
  EXPECT_EQ(int{first.FormNo}, 11);
  EXPECT_EQ(int{first.Field}, 3);
  EXPECT_EQ(int{first.Slip}, 1);
  EXPECT_EQ(int{first.Row}, 2);
  EXPECT_EQ(int{plan.Highlights[1].Field}, 5);
  EXPECT_EQ(plan.HighlightStyle, 2);
}

TEST(PageShown, TheStopIsThePagesOwnOnlyOnItsForm) {
  TTutorialData page;
  EXPECT_EQ(TutorialStopFor(page, 9), TPageLocation{}) << "the page has none";
  // The low half of the number holds the form and the high half the copy. A stop on copy 1 is
  // still found when asked for plain form 9.
  page.Location = MakePageLocation(65536 + 9, 4, 0, true);  // form 9, copy 1
  EXPECT_EQ(TutorialStopFor(page, 9), page.Location);
  EXPECT_EQ(TutorialStopFor(page, 11), TPageLocation{});
}

}  // namespace
