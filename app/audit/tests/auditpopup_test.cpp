// What choosing a message follows and the pop-up menu's items, over the
// real module's audit and over messages whose definitions carry links.
#include "app/audit/auditpopup.h"

#include <algorithm>

#include "app/audit/audittarget.h"
#include "app/audit/testing/auditreturn.h"
#include "framework/auditrecord.h"
#include "framework/pageformat/pagetypes.h"

namespace {

using namespace audittest;

// The personal-information form.
constexpr std::int32_t kPersonalForm = 9;

using Kind = TAuditMenuKind;

std::vector<Kind> Kinds(const std::vector<TAuditMenuItem>& items) {
  std::vector<Kind> kinds;
  for (const TAuditMenuItem& item : items) kinds.push_back(item.Kind);
  return kinds;
}

class AuditPopupTest : public AuditReturn {
 protected:
  // A message about the return whose definition links to help and a form.
  TAuditRef LinkedMessage() {
    linked_.Links = {{kLinkHelpContext, 5, {}}, {kLinkForm, kPersonalForm, {}}};
    TAuditRef entry;
    entry.Definition = &linked_;
    entry.FormNo = -1;
    return entry;
  }
  TAuditRecord linked_;
};

TEST_F(AuditPopupTest, AFieldMessageOffersOneGoToTheReviewMarksAndTheAuditor) {
  const TAuditRef* entry = Message(kFirstNameMissing);
  ASSERT_NE(entry, nullptr);
  const std::vector<TAuditMenuItem> items = AuditPopupItems(Client(), entry);
  EXPECT_EQ(Kinds(items),
            (std::vector<Kind>{Kind::GoTo, Kind::Separator, Kind::ReviewMark, Kind::ReviewMark, Kind::ReviewMark,
                               Kind::ReviewMark, Kind::Separator, Kind::ShowAuditor, Kind::Print}));
  EXPECT_EQ(items[0].Caption, Client().GetFormCaption(1, kPersonalForm, 0, 0, 0));
  EXPECT_EQ(items[2].Caption, "No Mark");
  EXPECT_TRUE(items[2].Checked);
  EXPECT_EQ(items[4].Caption, "Correction required");
  EXPECT_EQ(items[4].Mark, 3);
  EXPECT_FALSE(items[4].Checked);
  EXPECT_TRUE(items[7].Checked);

  Client().SetReviewMark(PersonalField(kFirstNameField), 3);
  EXPECT_TRUE(AuditPopupItems(Client(), entry)[4].Checked);
}

TEST_F(AuditPopupTest, AHelpLinkComesFirstThenTheFormLinks) {
  const TAuditRef entry = LinkedMessage();
  const std::vector<TAuditMenuItem> items = AuditPopupItems(Client(), &entry);
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0], (TAuditMenuItem{Kind::Help, "Help", 0}));
  EXPECT_EQ(items[1].Kind, Kind::GoTo);
  EXPECT_EQ(items[1].Tag, 1);
  EXPECT_EQ(items[2].Kind, Kind::Separator);
  // Help (tag 0) follows the first link.
  const TAuditTarget help = AuditTarget(Client(), entry, items[0].Tag);
  ASSERT_TRUE(help.Link);
  EXPECT_EQ(help.Link->Kind, kLinkHelpContext);
  EXPECT_EQ(std::int32_t{help.Link->Target}, 5);
}

// A mark is set on the message's field: a message about the whole return
// names none, so no mark is offered where setting it would change nothing.
TEST_F(AuditPopupTest, AMessageNamingNoFieldOffersNoReviewMarks) {
  const TAuditRef entry = LinkedMessage();
  const std::vector<Kind> kinds = Kinds(AuditPopupItems(Client(), &entry));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::ReviewMark), 0);
  EXPECT_EQ(kinds.back(), Kind::Print);
}

TEST_F(AuditPopupTest, SignOffsAndQuestionsOfferNoGoToAndNoReviewMarks) {
  for (std::uint8_t category : {acPreparerSignOff, acCorrectionRequired, acQuestion}) {
    TAuditRef entry = *Message(kFirstNameMissing);
    entry.Category = category;
    EXPECT_EQ(Kinds(AuditPopupItems(Client(), &entry)), (std::vector<Kind>{Kind::ShowAuditor, Kind::Print}))
        << int(category);
  }
  // The module's form set names an audit form, so "Print" always ends the menu.
  EXPECT_EQ(Kinds(AuditPopupItems(Client(), nullptr)), (std::vector<Kind>{Kind::ShowAuditor, Kind::Print}));
}

TEST_F(AuditPopupTest, AFieldMessageOpensItsFormWithTheFieldCircled) {
  const TAuditTarget target = AuditTarget(Client(), *Message(kFirstNameMissing), kFirstApplyingLink);
  ASSERT_TRUE(target.Link);
  EXPECT_EQ(target.Link->Kind, kLinkForm);
  EXPECT_EQ(std::int32_t{target.Link->Target}, kPersonalForm);
  ASSERT_EQ(target.Highlight.size(), 1u);
  EXPECT_EQ(target.Highlight[0], PersonalField(kFirstNameField));
}

// The module's messages about the return list their fields but no links:
// choosing one opens the form of its first field.
TEST_F(AuditPopupTest, AMessageListingFieldsOpensTheFormOfItsFirstField) {
  const TAuditTarget target = AuditTarget(Client(), *Message(kInvalidUtr), kFirstApplyingLink);
  ASSERT_TRUE(target.Link);
  EXPECT_EQ(std::int32_t{target.Link->Target}, kPersonalForm);
  ASSERT_EQ(target.Highlight.size(), 1u);
  EXPECT_EQ(std::int16_t{target.Highlight[0].Field}, kUtrField);
  EXPECT_EQ(std::int16_t{target.Highlight[0].Form}, std::int16_t{PersonalField(kUtrField).Form});
  const TAuditTarget none = AuditTarget(Client(), TAuditRef{}, kFirstApplyingLink);
  EXPECT_FALSE(none.Link) << "a message with neither links nor fields only clears the highlights";
}

TEST_F(AuditPopupTest, TheFirstFormLinkThatAppliesIsFollowedUnlessOneIsChosen) {
  const TAuditRef entry = LinkedMessage();
  const TAuditTarget first = AuditTarget(Client(), entry, kFirstApplyingLink);
  ASSERT_TRUE(first.Link);
  EXPECT_EQ(first.Link->Kind, kLinkForm);
  EXPECT_EQ(std::int32_t{first.Link->Target}, kPersonalForm);
  EXPECT_TRUE(first.Highlight.empty()) << "fields belong to the first link only";
  EXPECT_FALSE(AuditTarget(Client(), entry, 7).Link) << "a link index the definition does not have";
}

}  // namespace
