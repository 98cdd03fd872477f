// The file properties' copies of a family's clients and how they are
// written back.
#include <gtest/gtest.h>

#include "app/finish/filepropertiesmodel.h"
#include "app/finish/finishtexts.h"
#include "app/host/testing/fakereturn.h"
#include "base/stringlist.h"
#include "base/strutil.h"
#include "framework/messages.h"
#include "platform/com/comptr.h"

namespace file_properties {
namespace {

// A dated record of the client's history.
void AddRecord(FakeClient& client, std::uint8_t action, double date, std::int32_t elapsed,
               const std::string& comment = "") {
  // The history takes ownership of the record. A date of 0 makes an undated one, and the preparer
  // is "AB" in each.
  auto record = MakeRecord<TClientHistoryRecord>();
  *record = TClientHistoryRecord{action, date, "AB", comment, elapsed, 0};
  client.Info.History().Insert(std::move(record));
}

// One family in two arrangements: SetUp puts both clients in the first file, and TwoFiles moves
// the spouse to a file of its own.
class FilePropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override { first->Hold(&taxpayer, &spouse); }
  std::vector<com::ComPtr<IKBFile>> OneFile() { return {com::ComPtr<IKBFile>(first.Get())}; }
  // Changes the fixture as well as returning the list: the first file then holds the taxpayer
  // alone. Calling it twice in a test is harmless, as it sets the same arrangement again.
  std::vector<com::ComPtr<IKBFile>> TwoFiles() {
    first->Hold(&taxpayer);
    second->Hold(&spouse);
    return {com::ComPtr<IKBFile>(first.Get()), com::ComPtr<IKBFile>(second.Get())};
  }

  FakeClient taxpayer{"Smith, Anne"};
  FakeClient spouse{"Smith, Bob"};
  com::ComPtr<FakeFile> first{new FakeFile};
  com::ComPtr<FakeFile> second{new FakeFile};
  TFilePropertiesModel model;
};

TEST_F(FilePropertiesTest, AFileWithTwoClientsOrTwoFilesGiveTwoNumberedTabs) {
  // The single file must come first, because TwoFiles rearranges the first file's clients for
  // good. Each pass needs a new model for the same reason.
  for (bool twoFiles : {false, true}) {
    TFilePropertiesModel family;
    family.SetFiles(twoFiles ? TwoFiles() : OneFile());
    ASSERT_EQ(family.TabCount(), 2u);
    EXPECT_EQ(family.TabCaption(0), "&1. Smith, Anne");
    EXPECT_EQ(family.TabCaption(1), "&2. Smith, Bob");
    EXPECT_EQ(family.TabOf(&spouse), 1u);
    // A null client is given the first tab, so a caller without a current client still has one to
    // show.
    EXPECT_EQ(family.TabOf(nullptr), 0u);
    EXPECT_EQ(family.FileOf(1).File.Get(), twoFiles ? second.Get() : first.Get());
  }
}

// Clients not named yet are told apart as the window names them, never by
// the module's placeholder.
TEST_F(FilePropertiesTest, UnnamedClientsAreCalledTaxpayerAndSpouse) {
  // The placeholder is replaced by the client's place in the family, so two unnamed clients get
  // different captions.
  FakeClient unnamedTaxpayer{"<NoName>"};
  FakeClient unnamedSpouse{"<NoName>"};
  first->Hold(&unnamedTaxpayer, &unnamedSpouse);
  model.SetFiles(OneFile());
  EXPECT_EQ(model.TabCaption(0), "&1. Taxpayer");
  EXPECT_EQ(model.TabCaption(1), "&2. Spouse");
  EXPECT_EQ(model.GroupCaption(1), "Spouse");
}

TEST_F(FilePropertiesTest, OnePasswordProtectsEveryFileOfTheFamily) {
  model.SetFiles(TwoFiles());
  model.SetPassword(u"Secret", u"sECRET");  // letter case aside, the same
  // An empty result from Store means that everything was written; a value names the refusal and
  // the tab to show.
  EXPECT_FALSE(model.Store().has_value());
  EXPECT_TRUE(first->HasFilePassword());
  EXPECT_TRUE(second->HasFilePassword());
}

TEST_F(FilePropertiesTest, ADifferingConfirmationStoresNothingAndShowsTheFirstFile) {
  model.SetFiles(TwoFiles());
  // This unrelated edit on the other tab shows whether Store checks the password before it writes
  // anything. The spouse must still be in process afterwards.
  model.Tab(1).Info.Status = csCompleted;
  model.SetPassword(u"Secret", u"Secrets");
  EXPECT_EQ(model.Store(), (TPasswordRefusal{TPasswordFault::ConfirmDiffers, 0}));
  EXPECT_FALSE(first->HasFilePassword());
  EXPECT_FALSE(second->HasFilePassword());
  EXPECT_EQ(spouse.Info.Item(ciClientStatus).GetInteger(), csWorkInProcess);
  // Neither count can be negative, so a sum of 0 means that the file was neither recalculated nor
  // announced as changed.
  EXPECT_EQ(first->Recalculations + first->Notices, 0);
}

TEST_F(FilePropertiesTest, UntouchedPasswordFieldsKeepTheFilesPassword) {
  first->SetFilePassword(u"KEEP");
  model.SetFiles(OneFile());
  EXPECT_FALSE(model.Store().has_value());
  EXPECT_TRUE(first->HasFilePassword());
  // Two empty boxes are what the dialog starts with, so setting them does not count as an edit and
  // cannot clear the password.
  model.SetPassword(u"", u"");  // no change from what the fields showed
  EXPECT_FALSE(model.PasswordEdited());
}

// Empty boxes keep the password; removing it needs the current one, and
// then every file of the family is saved without one.
TEST_F(FilePropertiesTest, ThePasswordIsRemovedOnlyWithTheCurrentOne) {
  // The accented letter tests the comparison beyond plain ASCII: "cafe" is refused because the
  // accent counts, while the capital form is accepted because case does not.
  first->SetFilePassword(u"caf\u00E9");
  second->SetFilePassword(u"caf\u00E9");
  model.SetFiles(TwoFiles());
  EXPECT_TRUE(model.HasPassword());
  const struct {
    const char16_t* current;
    bool removed;
  } cases[] = {{u"", false}, {u"cafe", false}, {u"CAF\u00C9", true}};
  // The cases share one model and run in order, so a refused Store must leave it usable for the
  // next try. The accepted case has to be last, as it removes the password.
  for (const auto& c : cases) {
    model.SetPasswordRemoval(true, c.current);
    const std::optional<TPasswordRefusal> refusal = model.Store();
    EXPECT_EQ(refusal.has_value(), !c.removed);
    if (refusal) {
      EXPECT_EQ(*refusal, (TPasswordRefusal{TPasswordFault::CurrentPasswordWrong, 0}));
    }
    // Comparing with 0 turns the file's integer flag into a bool that can be matched with the
    // expected one.
    EXPECT_EQ(first->HasFilePassword() == 0, c.removed);
    EXPECT_EQ(second->HasFilePassword() == 0, c.removed);
  }
  EXPECT_FALSE(model.HasPassword());
}

TEST_F(FilePropertiesTest, ANewStatusAddsItsHistoryAction) {
  const struct {
    std::int64_t status;
    // The client starts in process, so the last case is no change at all, while csPrinted is a
    // real change that adds no history record.
    std::uint8_t action;  // 0: none added
  } cases[] = {{csCompleted, caCompleted}, {csReadyToPrint, caReadyToPrint}, {csPrinted, 0}, {csWorkInProcess, 0}};
  for (const auto& c : cases) {
    // A new client for each case keeps the history empty at the start, so the count shows what
    // this one Store added.
    FakeClient client("Jones, Ann");
    com::ComPtr<FakeFile> file(new FakeFile);
    file->Hold(&client);
    TFilePropertiesModel properties;
    properties.SetFiles({com::ComPtr<IKBFile>(file.Get())});
    properties.Tab(0).Info.Status = c.status;
    properties.Store();
    const TClientHistory& history = client.Info.History();
    EXPECT_EQ(history.Count(), c.action ? 1 : 0) << c.status;
    if (c.action) {
      EXPECT_EQ(history.Record(0)->Action, c.action);
    }
    EXPECT_EQ(client.Info.Item(ciClientStatus).GetInteger(), c.status);
  }
}

TEST_F(FilePropertiesTest, ALockChangedByTheStatusRecalculatesElseEveryFileAnnouncesItsChange) {
  model.SetFiles(TwoFiles());
  // Store announces a change to both files even though nothing was edited.
  model.Store();
  EXPECT_EQ(first->Notices, 1);
  EXPECT_EQ(second->Notices, 1);
  EXPECT_EQ(first->Recalculations, 0);

  TFilePropertiesModel completing;
  completing.SetFiles(TwoFiles());
  // The edit is in the second file's client, yet the one recalculation is counted on the first
  // file. Setting the status locks the client, and the unticked lock box, written afterwards,
  // unlocks it again.
  completing.Tab(1).Info.Status = csCompleted;  // the module locks a completed return
  completing.Store();
  EXPECT_EQ(first->Recalculations, 1);
  EXPECT_EQ(second->Recalculations, 0);
  // The lock box wins over the status's lock.
  EXPECT_FALSE(spouse.GetLocked());
}

TEST_F(FilePropertiesTest, TheFilingMethodAppliesAtOnceAndTheLineFollowsIt) {
  model.SetFiles(OneFile());
  model.Tab(0).Info.FilingMethod = 1;
  // Writes the tab's method to the client and recalculates without Store, which is why the checks
  // below find it there already.
  model.ApplyFilingMethod(0);
  EXPECT_EQ(taxpayer.Info.Item(kInfoFilingMethod).GetInteger(), 1);
  EXPECT_EQ(first->Recalculations, 1);
  EXPECT_EQ(model.StatusLine(0, false), finish_text::kReadyForInternet);
  // The second argument switches the line to the paper wording although the client's method is
  // internet.
  EXPECT_EQ(model.StatusLine(0, true), finish_text::kReadyForPaper);
  taxpayer.NoAuditMessages = false;
  // Errors outrank the filing method, so neither of the ready texts appears.
  EXPECT_EQ(model.StatusLine(0, false), finish_text::kHasErrors);
}

TEST_F(FilePropertiesTest, OnlyDatedRecordsWithAKnownActionAreListed) {
  // Of the five records three drop out: the one dated 0, the one with caNoAction and the one whose
  // action 35 has no known text. Two remain, and the pending change makes the third row.
  AddRecord(taxpayer, caCreated, 37000.5, 0);
  AddRecord(taxpayer, caPrinted, 0, 0);
  AddRecord(taxpayer, caNoAction, 37001, 0);
  AddRecord(taxpayer, 35, 37002, 0);
  AddRecord(taxpayer, caOnlinePaymentReceived, 37003, 0);
  model.SetFiles(OneFile());
  const std::vector<THistoryRow> rows = model.HistoryRows(0, {});
  ASSERT_EQ(rows.size(), 3u);  // the created, the payment and the pending change
  // Dates count days, with the time as a fraction: 37000 is 19 April 2001 and .5 is noon.
  EXPECT_EQ(rows[0].Date, "19/04/01 12:00");
  EXPECT_EQ(rows[0].Preparer, "AB");
  EXPECT_EQ(rows[0].Action, ClientActionText(caCreated));
  EXPECT_EQ(rows[1].Action, ClientActionText(caOnlinePaymentReceived));
  EXPECT_EQ(rows[2].Action, ClientActionText(caModified));
}

TEST_F(FilePropertiesTest, ElapsedClickedTwicePutsTheLargestFirst) {
  AddRecord(taxpayer, caCreated, 37000, 90);
  AddRecord(taxpayer, caPrinted, 37001, 4000);
  AddRecord(taxpayer, caOpened, 37002, 0);
  taxpayer.SessionTime = 30;
  model.SetFiles(OneFile());
  THistorySort sort;
  sort.Click(hcElapsed);
  // A blank time sorts as the smallest, so it leads after the first click and ends the list after
  // the second.
  EXPECT_EQ(model.HistoryRows(0, sort).front().Elapsed, "");
  sort.Click(hcElapsed);
  const std::vector<THistoryRow> rows = model.HistoryRows(0, sort);
  EXPECT_EQ(rows.front().Elapsed, "01:06:40");
  EXPECT_EQ(rows.back().Elapsed, "");
  // Choosing another column starts upwards again instead of keeping the direction of the last one.
  sort.Click(hcAction);
  EXPECT_FALSE(sort.Descending);
}

TEST_F(FilePropertiesTest, EditedCommentsReachTheRecordsAndThePendingComment) {
  AddRecord(taxpayer, caCreated, 37000, 0, "old");
  taxpayer.PendingComment = "pending";
  model.SetFiles(OneFile());
  std::vector<THistoryEntry>& history = model.Tab(0).History;
  // The one record is followed by an entry for the pending change, which carries the client's
  // pending comment.
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[1].Comment, "pending");
  history[0].Comment = "new";
  history[1].Comment = "next";
  // The flag is cleared so that finding it set at the end proves that Store marked the file as
  // modified.
  first->Set_ModifiedSinceSave(kWordFalse);
  model.Store();
  EXPECT_EQ(taxpayer.Info.History().Record(0)->Comment, "new");
  EXPECT_EQ(taxpayer.PendingComment, "next");
  EXPECT_TRUE(first->Get_ModifiedSinceSave());
}

TEST_F(FilePropertiesTest, TheGroupCaptionAddsTheReference) {
  model.SetFiles(OneFile());
  EXPECT_EQ(model.GroupCaption(0), "Smith, Anne");
  // Set after SetFiles and still shown, so the caption reads the reference from the client at each
  // call and not from the model's copy.
  taxpayer.Reference = "1234567890";
  EXPECT_EQ(model.GroupCaption(0), "Smith, Anne (1234567890)");
}

TEST(FilePropertiesChoices, StatusListsHoldTheDialogsEntriesInOrder) {
  const std::unique_ptr<TStringList> status = PackedListToStrings(ClientStatusChoices(), true);
  // The seven entries are numbered from 0 to 6, so an entry's number is also its index in the
  // list.
  ASSERT_EQ(status->Count(), 7);
  EXPECT_EQ(status->Strings(3), "3. Ready to file");
  // The text and the constant differ here: the entry that reads "Ready to file" stands for
  // csReadyToPrint. Code should go by the ID and not by the wording.
  EXPECT_EQ(PackedItemID(*status, 3), csReadyToPrint);
  EXPECT_EQ(PackedItemID(*status, 6), csNotFiling);
  const std::unique_ptr<TStringList> filing = PackedListToStrings(FilingStatusChoices(), true);
  ASSERT_EQ(filing->Count(), 8);
  EXPECT_EQ(filing->Strings(7), "7. Paper filed");
}

}  // namespace
}  // namespace file_properties
