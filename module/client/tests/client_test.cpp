// The client: creation, change sources, field access, the locked client's
// kept values, and the lock rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/filer.h"
#include "framework/spreadcalcdata.h"
#include "module/client/cliententry.h"
#include "module/client/testing/clientfixture.h"

using namespace clienttest;

namespace client_test {

// kBox1 and kBox2 differ only in the fourth argument, which is the index that Page()->SetNumber
// takes. A value kept for SetNumber(0, ...) therefore carries a reference equal to kBox1.
const TQReference kBox1 = MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber);
const TQReference kBox2 = MakeQReference(kPageGroup, 0, 0, 1, kQRefNumber);

class ClientTest : public ::testing::Test {
 protected:
  // The declaration order matters, because members are built from top to bottom: file is built on
  // defs, and client is bound to an object that file holds. The client goes on reading defs
  // afterwards, so a test can change a form definition and see the effect on a client that already
  // exists.
  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
};

// The variance default has to be set before a file is made, so the test builds a second file
// instead of using the fixture's. A default of 3 gives a current snapshot of 2, although the list
// holds one snapshot.
TEST_F(ClientTest, NewClientHasOneEmptySnapshotAndRecordsOfTheAlwaysPresentForms) {
  defs.varianceDefault = 3;
  FakeFile other(defs);
  TKBClient& fresh = *other.first;

  EXPECT_EQ(fresh.GetChangeSource(), kSourceEntry);
  ASSERT_EQ(fresh.SnapShots().Count(), 1);
  EXPECT_EQ(fresh.SnapShots().SnapShot(0)->SnapKind, kSnapKindEmpty);
  EXPECT_EQ(fresh.GetCurrentSnapShot(), 2);
  ASSERT_EQ(fresh.FormSelection().Count(), 1);
  EXPECT_EQ(fresh.FormSelection().Record(0)->FormNo, kPageForm);
  EXPECT_EQ(fresh.FormOrder().Count(), 1);
  EXPECT_EQ(static_cast<TestClient&>(fresh).Page()->GroupIndex(), kPageGroup);
  EXPECT_EQ(static_cast<TestClient&>(fresh).Slip()->GroupIndex(), kSlipGroup);
}

TEST_F(ClientTest, ChangeSourceClearsItsBitsAndAUserEntryMarksTheFileModified) {
  client.Page()->SetNumber(0, Pounds(5));
  ASSERT_NE(client.Page()->GetNumberFlags(0) & ffEnteredSinceStart, 0);
  const int before = file.modified;

  // Moving from entry to calculation is the step that marks the file modified, because field 0
  // still carries ffEnteredSinceStart from the write above.
  client.SetChangeSource(kSourceCalculation);
  EXPECT_GT(file.modified, before);
  client.Page()->SetNumber(1, Pounds(7));
  ASSERT_NE(client.Page()->GetNumberFlags(1) & ffCalculatedSinceStart, 0);
  // Setting the source that is already current is not a no-op: it clears that source's bits again,
  // here the one that writing field 1 has just left.
  client.SetChangeSource(kSourceCalculation);
  EXPECT_EQ(client.Page()->GetNumberFlags(1) & ffCalculatedSinceStart, 0);

  // Back at rest the user-entry bits go, so the next change of source
  // finds nothing new to save.
  client.SetChangeSource(kSourceEntry);
  // The count is read after the return to entry, so that the last change of source is measured
  // alone. With no new entry made, it must leave the count as it is.
  const int atRest = file.modified;
  client.SetChangeSource(kSourceCalculation);
  EXPECT_EQ(file.modified, atRest);
}

// What a return file could not keep is refused as it is entered, and the
// field keeps its value; the calculation's own writes are not entries.
TEST_F(ClientTest, AnEntryTheFileCannotKeepIsRefusedWhereItIsMade) {
  TSingleGroup& page = *client.Page();
  page.SetChoice(0, 2);
  // SetChoice throws before it stores anything, so the 2 set above is still there afterwards. The
  // last lines of the test write the same 7 under the calculation source, where it goes in.
  EXPECT_THROW(page.SetChoice(0, 7), EFieldEntry);
  EXPECT_EQ(page.GetChoice(0), 2);
  page.SetChoice(0, 0);  // unanswered is always open to the user
  EXPECT_EQ(page.GetChoice(0), 0);

  const std::string longest(kMaxStoredString, 'x');
  page.SetText(0, longest);
  try {
    page.SetText(0, longest + "x");
    // ADD_FAILURE records the failure and carries on, where FAIL would leave the test. The checks
    // after the catch block, that the longest text is still stored, therefore run in either case.
    ADD_FAILURE() << "stored";
  } catch (const EFieldEntry& error) {
    EXPECT_STREQ(error.what(), "The field holds at most 32767 characters.");  // the test field has no code
  }
  EXPECT_EQ(page.GetText(0), longest);

  client.SetChangeSource(kSourceCalculation);
  page.SetChoice(0, 7);
  EXPECT_EQ(page.GetChoice(0), 7);
}

TEST_F(ClientTest, FieldGroupsOfPagesCopiesAndTheSpouse) {
  EXPECT_EQ(client.GetFieldGroup(kBox1, false), client.Page());
  EXPECT_EQ(client.GetFieldGroup(MakeQReference(-1, 0, 0, 0, 0), false), nullptr);
  EXPECT_EQ(client.GetFieldGroup(MakeQReference(kSlipGroup, 0, 0, 0, 0), false), nullptr);  // no copy yet
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  EXPECT_EQ(client.GetFieldGroup(MakeQReference(kSlipGroup, 0, 0, 0, 0), false), client.SlipCopy(0));

  // kQRefSpouse is a bit added to the reference's kind, so the same field is looked up in the
  // other client. Without a spouse the lookup answers null, and once there is one it gives the
  // spouse's own page.
  TQReference spouseRef = kBox1;
  spouseRef.Kind |= kQRefSpouse;
  EXPECT_EQ(client.GetFieldGroup(spouseRef, false), nullptr);
  TestClient* spouse = file.AddSpouse();
  EXPECT_EQ(client.GetFieldGroup(spouseRef, false), spouse->Page());
  EXPECT_EQ(spouse->GetSpouseClient(), &client);
}

// What the user gives a box besides its value is saved with the return, so
// each change of it marks the file modified; the same value given again
// changes nothing.
TEST_F(ClientTest, ReviewMarksMemosAndTapesMarkTheFileModified) {
  const TQReference formRef = MakeQReference(-3, 0, 0, kPageForm, 0);  // the form's own record
  // The attachment and its first note are made before the loop reads file.modified, so creating
  // them does not count towards a row's result.
  TAttachmentAbstract* attachment = client.CreateAttachment(kBox2, true);
  attachment->SetNoteText("See the letter");
  // Each call makes a new worksheet and hands its ownership to SetWorksheet, so no two rows share
  // one.
  const auto tape = [] {
    auto sheet = std::make_unique<TKBSpreadCalcData>();
    sheet->SetValue(0, Pounds(120));
    return sheet;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool modifies;
  } cases[] = {
      {"a field signed off", [&] { client.SetReviewMark(kBox1, orvPreparerReview); }, true},
      {"the same mark again", [&] { client.SetReviewMark(kBox1, orvPreparerReview); }, false},
      {"the mark taken off", [&] { client.SetReviewMark(kBox1, orvNoMarking); }, true},
      {"a form marked", [&] { client.SetReviewMark(formRef, orvPartnerReview); }, true},
      {"a mark set by automation", [&] { client.SetFieldReviewMarkBits(kBox2, orvQuestion); }, true},
      {"a memo's text changed", [&] { attachment->SetNoteText("See both letters"); }, true},
      {"the same text again", [&] { attachment->SetNoteText("See both letters"); }, false},
      {"a memo carried forward", [&] { attachment->SetOptionFlags(kAttachmentCarryForward); }, true},
      {"a tape added", [&] { attachment->SetWorksheet(tape()); }, true},
      {"the tape taken off", [&] { attachment->SetWorksheet(nullptr); }, true},
  };
  for (const auto& c : cases) {
    const int before = file.modified;
    c.change();
    EXPECT_EQ(file.modified > before, c.modifies) << c.what;
  }
}

// A locked client: the calculation stores nothing on lockable forms that
// apply; each differing result is kept, flagged and listed.
TEST_F(ClientTest, LockedClientKeepsDifferingResultsAndListsFilingDifferences) {
  // Both values are entered before the lock is set. They are what the calculation's results are
  // compared with: 120 against 100 differs and is kept, while 40 against 40 leaves neither a kept
  // value nor a flag.
  client.Page()->SetNumber(0, Pounds(100));
  client.Page()->SetNumber(1, Pounds(40));
  client.SetLocked(true);

  client.BeginCalculation();
  client.Page()->SetNumber(0, Pounds(120));  // differs: kept
  client.Page()->SetNumber(1, Pounds(40));   // the same: nothing kept
  client.EndCalculation();

  EXPECT_EQ(client.Page()->GetNumber(0), Pounds(100));
  ASSERT_EQ(client.KeptValues().Count(), 1);
  EXPECT_EQ(client.KeptValues().Value(0)->Reference, kBox1);
  EXPECT_EQ(client.KeptValues().Value(0)->Amount, Pounds(120));
  EXPECT_NE(client.Page()->GetNumberFlags(0) & ffFilingDifference, 0);
  EXPECT_EQ(client.Page()->GetNumberFlags(1) & ffFilingDifference, 0);
  ASSERT_EQ(client.AuditList().Count(), 1);
  const TAuditRef* entry = client.AuditList().Entry(0);
  EXPECT_EQ(entry->Category, acFilingDifference);
  EXPECT_EQ(entry->Ref, kBox1);
  EXPECT_EQ(entry->FormNo, kPageForm);
  // AuditMarks holds one bit for each audit category, so the form's record shows which kinds of
  // audit it has without a search of the audit list.
  EXPECT_EQ(client.FormSelection().Find(kPageForm, 0)->AuditMarks, 1 << acFilingDifference);

  // The next calculation starts afresh: the marks and kept values go.
  client.BeginCalculation();
  EXPECT_EQ(client.KeptValues().Count(), 0);
  EXPECT_EQ(client.AuditList().Count(), 0);
  EXPECT_EQ(client.Page()->GetNumberFlags(0) & ffFilingDifference, 0);
  EXPECT_EQ(client.FormSelection().Find(kPageForm, 0)->AuditMarks, 0);
}

TEST_F(ClientTest, LocksSpareFormsThatCannotBeLockedAndCarryingForward) {
  client.Page()->SetNumber(0, Pounds(100));
  client.SetLocked(true);

  // The client stays locked throughout. Taking the flags off the form's definition is enough to
  // let the calculation store 120 in place of 100.
  defs.page->Attributes.Flags = 0;
  client.BeginCalculation();
  client.Page()->SetNumber(0, Pounds(120));
  client.EndCalculation();
  EXPECT_EQ(client.Page()->GetNumber(0), Pounds(120));

  // The form is made lockable again, so that the carry-forward source is the one remaining reason
  // for 130 to be stored.
  defs.page->Attributes.Flags = kFormFlagLockable;
  client.SetChangeSource(kSourceCarryForward);
  client.BeginCalculation();
  client.Page()->SetNumber(0, Pounds(130));
  client.EndCalculation();
  EXPECT_EQ(client.Page()->GetNumber(0), Pounds(130));
  EXPECT_EQ(client.KeptValues().Count(), 0);
}

TEST_F(ClientTest, SharedFormLockedBySpouseKeepsTheCopiesThatApplyToTheSpouse) {
  // Sharing is set on the combination, and the lock is set on the spouse alone. The slip therefore
  // keeps its 10 against a calculated 11, while the page, which is not shared, takes the 12.
  defs.combinations[kSlipCombination].Shared = 1;
  TestClient* spouse = file.AddSpouse();
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SlipCopy(0)->SetNumber(0, Pounds(10));
  spouse->SetLocked(true);

  client.BeginCalculation();
  client.SlipCopy(0)->SetNumber(0, Pounds(11));
  client.Page()->SetNumber(0, Pounds(12));  // not shared: only this client's lock counts
  client.EndCalculation();

  EXPECT_EQ(client.SlipCopy(0)->GetNumber(0), Pounds(10));
  EXPECT_EQ(client.Page()->GetNumber(0), Pounds(12));
  EXPECT_TRUE(client.IsFormLocked(kSlipForm, 0));
  // Asking for the whole form gives the same answer here as asking for copy 0. A form number of -1
  // answers false and does not raise.
  EXPECT_TRUE(client.IsFormLocked(kSlipForm, kWholeFormCopy));
  EXPECT_FALSE(client.IsFormLocked(kPageForm, 0));
  EXPECT_FALSE(client.IsFormLocked(-1, 0));
  defs.slip->Attributes.Flags = 0;
  EXPECT_FALSE(client.IsFormLocked(kSlipForm, 0));
}

TEST_F(ClientTest, StatusThatTheModuleLocksSetsTheLockWhichStays) {
  client.SetClientStatus(defs.lockingStatus);
  EXPECT_TRUE(client.GetLocked());
  // Moving on to status 1 does not release the lock, so the lock cannot be worked out from the
  // current status.
  client.SetClientStatus(1);
  EXPECT_EQ(client.GetClientStatus(), 1);
  EXPECT_TRUE(client.GetLocked());
}

TEST_F(ClientTest, KeptValuesHoldOneEntryPerField) {
  client.StoreKeptValue(kBox2, Pounds(1), "a");
  client.StoreKeptValue(kBox1, Pounds(2), "");
  // A second value for the same field replaces both the amount and the text of the first: kBox2
  // goes from 1 and "a" to 3 and "b", and the count stays at two.
  client.StoreKeptValue(kBox2, Pounds(3), "b");
  ASSERT_EQ(client.KeptValues().Count(), 2);
  EXPECT_EQ(client.KeptValues().Find(kBox2)->Amount, Pounds(3));
  EXPECT_EQ(client.KeptValues().Find(kBox2)->Text, "b");
}

}  // namespace client_test
