// Which clients of a family the pre-file warning names, and which of their
// audit messages it lists.
#include "app/print/prefile/prefilecheck.h"

#include <gtest/gtest.h>

#include "app/audit/auditentries.h"
#include "app/audit/auditfilter.h"
#include "app/print/prefile/testing/fakeauditreturn.h"

namespace {

// The quiet return has a spouse with an empty list, so the search covers two clients and still
// finds nothing. The signed-off return holds the same category as the warned one and differs only
// in its review mark of 1, which the fake's sign-off set 2 clears.
TEST(PreFileCheck, NothingToWarnOf) {
  FakeAuditReturn quiet(true);
  quiet.taxpayer.AddEntry(acNotice, "a notice only");
  FakeAuditReturn warned;
  warned.taxpayer.AddEntry(acWarning, "no address");
  FakeAuditReturn signedOff;
  signedOff.taxpayer.AddEntry(acWarning, "signed off", 1);

  EXPECT_FALSE(FindOutstandingAudit(nullptr, kOptionCategories));
  EXPECT_FALSE(FindOutstandingAudit(&quiet.taxpayer, kOptionCategories)) << "notices are not output categories";
  EXPECT_FALSE(FindOutstandingAudit(&warned.taxpayer, 0)) << "no categories, no messages";
  EXPECT_FALSE(FindOutstandingAudit(&signedOff.taxpayer, kOptionCategories));
  // The mask carries one bit per category, at position acNotice here, so the notice that the
  // default set passed over above now counts.
  EXPECT_TRUE(FindOutstandingAudit(&quiet.taxpayer, 1 << acNotice)) << "categories given are taken as they are";
}

TEST(PreFileCheck, OutstandingClientsInFamilyOrderWithTheDefaultSets) {
  FakeAuditReturn both(true);
  // The spouse's entry is added first and the search below starts from the spouse, so only true
  // family order can put the taxpayer first in Outstanding.
  both.Spouse().AddEntry(acQuestion, "spouse's question");
  both.taxpayer.AddEntry(acCorrectionRequired, "taxpayer's correction");
  // Asked from the spouse, the family still starts with the file's first client.
  const auto findings = FindOutstandingAudit(&both.Spouse(), kOptionCategories);
  ASSERT_TRUE(findings);
  EXPECT_EQ(findings->Categories, kOutputAuditCategories);
  EXPECT_EQ(findings->SignOff, kPreparerSignOffClears);
  // The test names no family, so GetFamilyFiles falls back to the return itself and one file is
  // expected.
  ASSERT_EQ(findings->Files.size(), 1u);
  EXPECT_EQ(findings->Outstanding, (std::vector<IKBClient*>{&both.taxpayer, &both.Spouse()}));

  // The taxpayer now holds a correction and a warning, but neither matches the question bit, so a
  // client with entries of other categories alone must drop out.
  both.taxpayer.AddEntry(acWarning, "x");
  const auto onlySpouse = FindOutstandingAudit(&both.taxpayer, 1 << acQuestion);
  ASSERT_TRUE(onlySpouse);
  EXPECT_EQ(onlySpouse->Outstanding, std::vector<IKBClient*>{&both.Spouse()});
}

TEST(PreFileCheck, QuestionTextFollowsTheCount) {
  EXPECT_EQ(PreFileWarningText(1), "The return shown below has audit issues outstanding. Proceed?");
  EXPECT_EQ(PreFileWarningText(2), "The returns shown below have audit issues outstanding. Proceed?");
  // Three giving the same text as two shows that the wording only tells one from several and never
  // includes the number.
  EXPECT_EQ(PreFileWarningText(3), PreFileWarningText(2));
}

TEST(PreFileCheck, ListedLinesLeaveOutOtherCategoriesAndSignedOffEntries) {
  FakeAuditReturn ret;
  FakeAuditClient& client = ret.taxpayer;
  client.AddEntry(acWarning, "warning, signed off", 1);
  client.AddEntry(acWarning, "warning, partner's mark", 2);
  client.AddEntry(acCorrectionRequired, "correction on a signed-off field", 1);
  client.AddEntry(acNotice, "notice");
  client.AddEntry(acQuestion, "question");

  // Each call loads a fresh TAuditEntries, so the result for one sign-off set cannot leak into the
  // next.
  const auto listed = [&client](std::int32_t signOff) {
    TAuditEntries entries;
    entries.Load(client, OutstandingAuditFilter(&client, kOutputAuditCategories, signOff));
    std::vector<std::string> shown;
    for (std::int32_t i = 0; i < entries.Count(); ++i) shown.push_back(entries.Entry(i).Text);
    return shown;
  };
  // A correction cannot be signed off; the partner's mark does not clear with set 2.
  EXPECT_EQ(listed(kPreparerSignOffClears),
            (std::vector<std::string>{"warning, partner's mark", "correction on a signed-off field", "question"}));
  // Of the five entries the two warnings, the correction and the question remain; the notice is
  // left out by its category, whatever the sign-off set.
  EXPECT_EQ(listed(0).size(), 4u) << "no sign-off set: all listed";
  const TAuditFilter filter = OutstandingAuditFilter(&client, kOutputAuditCategories, kPreparerSignOffClears);
  EXPECT_EQ(filter.RedKinds, 0) << "none in red";
}

}  // namespace
