// The write rule: what each change source stores, what it keeps and hands
// to the client, and how it tags the flag word.
#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

// Marks a stored value carries before the write: carried forward, imported
// and transferred go when a new value is stored; the review mark stays.
constexpr std::int32_t kPriorMarks = ofaCarriedForward | ofaImported | ffTransferred | 0x100;

// One row of the table below: a write under source, to a field with or without the override. When
// stored is false, the old figure must stay and the new one must reach the client instead.
struct WriteCase {
  std::int32_t source;
  bool overridden;
  bool stored;
  std::int32_t flagsAfter;  // with the prior marks and the override bit
};

class WriteRuleTest : public ::testing::TestWithParam<WriteCase> {
 protected:
  WriteRuleTest() {
    page = client.AddPage("Page", 2, 2, 2);
    client.AssignIndexes();
    page->SetNumber(1, 100 * kAmountScale);
  }

  FakeClient client;
  TSingleGroup* page;
};

TEST_P(WriteRuleTest, StoresOrKeepsByChangeSourceAndOverride) {
  const WriteCase& c = GetParam();
  const std::int32_t prior = kPriorMarks | (c.overridden ? ofaOverride : 0);
  page->SetNumberFlagBits(1, 0, prior);
  // The first argument names the source bits to clear from the page, the second the source for the
  // writes that follow.
  page->ClearChangeFlags(c.source, c.source);

  page->SetNumber(1, 250 * kAmountScale);

  EXPECT_EQ(page->GetNumberFlags(1), c.flagsAfter);
  if (c.stored) {
    EXPECT_EQ(page->GetNumber(1), 250 * kAmountScale);
    EXPECT_EQ(page->GetChangeMask(), c.source);
    EXPECT_TRUE(client.kept.empty());
  } else {
    EXPECT_EQ(page->GetNumber(1), 100 * kAmountScale);
    EXPECT_EQ(page->GetChangeMask(), 0);
    ASSERT_EQ(client.kept.size(), 1u);
    EXPECT_EQ(client.kept[0].ref, MakeQReference(0, 0, 0, 1, kQRefNumber));
    EXPECT_EQ(client.kept[0].amount, 250 * kAmountScale);
    EXPECT_EQ(client.kept[0].text, "");
  }
}

constexpr std::int32_t kKeptMarks = 0x100;  // what a store leaves of the prior marks

// Six sources, each with and without an override. Entry alone stores over an override; Locked
// stores nothing in either case. A store leaves 0x100 and adds the source's bits, so a plain Entry
// write ends at 0x100 | 0x40 = 0x140 and a plain Import write at 0x8140. A kept write leaves the
// prior marks whole; a locked field without an override also gains ffFilingDifference, because 250
// differs from 100.
INSTANTIATE_TEST_SUITE_P(Sources, WriteRuleTest,
                         ::testing::Values(WriteCase{kSourceBuilding, false, true, kKeptMarks},
                                           WriteCase{kSourceBuilding, true, false, kPriorMarks | ofaOverride},
                                           WriteCase{kSourceEntry, false, true, kKeptMarks | 0x40},
                                           WriteCase{kSourceEntry, true, true, kKeptMarks | 0x40 | ofaOverride},
                                           WriteCase{kSourceCarryForward, false, true, kKeptMarks | 0x60},
                                           WriteCase{kSourceCarryForward, true, false, kPriorMarks | ofaOverride},
                                           WriteCase{kSourceCalculation, false, true, kKeptMarks | 0x80},
                                           WriteCase{kSourceCalculation, true, false, kPriorMarks | ofaOverride},
                                           WriteCase{kSourceImport, false, true, kKeptMarks | 0x8040},
                                           WriteCase{kSourceImport, true, false, kPriorMarks | ofaOverride},
                                           WriteCase{kSourceLocked, false, false, kPriorMarks | ffFilingDifference},
                                           WriteCase{kSourceLocked, true, false, kPriorMarks | ofaOverride}),
                         [](const ::testing::TestParamInfo<WriteCase>& test) {
                           return "Source" + std::to_string(test.param.source) +
                                  (test.param.overridden ? "Override" : "Plain");
                         });

class WriteRuleDetailTest : public ::testing::Test {
 protected:
  WriteRuleDetailTest() {
    page = client.AddPage("Page", 2, 2, 2);
    client.AssignIndexes();
  }

  FakeClient client;
  TSingleGroup* page;
};

// An override the calculation rewrites with the same figure hands that figure
// on (the audit then says nothing differs, where a box the calculation left
// alone has none); a locked field rewritten so hands nothing on and differs in
// nothing.
TEST_F(WriteRuleDetailTest, KeptFieldRewrittenWithItsOwnValueHandsOnOnlyAnOverride) {
  page->SetNumber(0, 5 * kAmountScale);
  page->SetNumber(1, 5 * kAmountScale);
  page->SetNumberFlagBits(0, ~0, ofaOverride);
  page->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  page->SetNumber(0, 5 * kAmountScale);
  ASSERT_EQ(client.kept.size(), 1u);
  EXPECT_EQ(client.kept[0].amount, 5 * kAmountScale);
  EXPECT_EQ(page->GetNumber(0), 5 * kAmountScale);
  // Field 1 has no override, so here the locked source is what could keep a value; the count stays
  // at the one entry from field 0.
  page->ClearChangeFlags(kSourceLocked, kSourceLocked);
  page->SetNumber(1, 5 * kAmountScale);
  EXPECT_EQ(client.kept.size(), 1u);
  EXPECT_EQ(page->GetNumberFlags(1) & ffFilingDifference, 0);
}

// A kept value reaches the client in one shape whatever the field's kind: choice 3 arrives as the
// amount 3 * kAmountScale, a text as its string with amount 0. Entries come in the order of the
// writes.
TEST_F(WriteRuleDetailTest, KeptChoiceAndTextReachTheClientAsAmountAndText) {
  page->ClearChangeFlags(kSourceLocked, kSourceLocked);
  page->SetChoice(1, 3);
  page->SetText(0, "Smith");
  ASSERT_EQ(client.kept.size(), 2u);
  EXPECT_EQ(client.kept[0].ref, MakeQReference(0, 0, 0, 1, kQRefChoice));
  EXPECT_EQ(client.kept[0].amount, 3 * kAmountScale);
  EXPECT_EQ(client.kept[1].ref, MakeQReference(0, 0, 0, 0, kQRefText));
  EXPECT_EQ(client.kept[1].amount, 0);
  EXPECT_EQ(client.kept[1].text, "Smith");
  EXPECT_EQ(page->GetChoice(1), 0);
  EXPECT_EQ(page->GetText(0), "");
}

// A group made with a null client still keeps its value under the locked source. It does not gain
// ffFilingDifference either, though 7 differs from 0.
TEST_F(WriteRuleDetailTest, WithoutClientAKeptValueGoesNowhere) {
  TSingleGroup loose(nullptr, "", 3, 0, 1, 0, 0);
  loose.ClearChangeFlags(kSourceLocked, kSourceLocked);
  loose.SetNumber(0, 7);
  EXPECT_EQ(loose.GetNumber(0), 0);
  EXPECT_EQ(loose.GetNumberFlags(0), 0);
}

TEST_F(WriteRuleDetailTest, TransferringSourceMarksUnchangedRewrites) {
  const std::int32_t transfer = kSourceImport | kSourceTransferBit;
  page->SetText(1, "Same");
  page->ClearChangeFlags(transfer, transfer);
  page->SetText(1, "Same");
  EXPECT_EQ(page->GetTextFlags(1), ffTransferred);
  EXPECT_EQ(page->GetChangeMask(), 0);
  page->SetText(1, "Other");
  EXPECT_EQ(page->GetTextFlags(1), transfer);  // a new value clears the transferred mark
}

// A change of letter case alone counts as a new value, so it is stored and tagged with the source.
TEST_F(WriteRuleDetailTest, EqualityIsExact) {
  page->SetText(0, "abc");
  page->ClearChangeFlags(kSourceEntry, kSourceEntry);
  page->SetText(0, "ABC");
  EXPECT_EQ(page->GetText(0), "ABC");
  EXPECT_EQ(page->GetTextFlags(0), kSourceEntry);
}

TEST_F(WriteRuleDetailTest, WholeFlagWordDifferingOnlyInSourceBitsChangesNothing) {
  page->ClearChangeFlags(kSourceEntry, kSourceEntry);
  // Source bits in the given word are left out of the comparison with the stored one, so this
  // write finds no difference. The override below is a difference, and the word is then stored
  // with the current source's bits added.
  page->SetNumberFlags(0, ffEnteredSinceStart);
  EXPECT_EQ(page->GetNumberFlags(0), 0);
  EXPECT_EQ(page->GetChangeMask(), 0);
  page->SetNumberFlags(0, ofaOverride);
  EXPECT_EQ(page->GetNumberFlags(0), ofaOverride | kSourceEntry);
  EXPECT_EQ(page->GetChangeMask(), kSourceEntry);
}

TEST_F(WriteRuleDetailTest, FlagBitsLeaveSourceBitsAndMaskAlone) {
  page->ClearChangeFlags(kSourceEntry, kSourceEntry);
  page->SetNumber(0, 1);
  // Clearing with 0 removes no source bits and only switches the source, so a flag write that
  // tagged the field would show up as Calculation.
  page->ClearChangeFlags(0, kSourceCalculation);
  // The second argument is the mask of bits to keep, the third the bits to add.
  page->SetNumberFlagBits(0, ~ffReviewMarkMask, orvQuestion << kReviewMarkShift);
  page->SetChoiceFlagBits(1, 0, ffCalculated);
  page->SetNumberFlagBitsList({0, 1}, ~0, ffUnavailable);
  EXPECT_EQ(page->GetNumberFlags(0), kSourceEntry | 0x400 | ffUnavailable);
  EXPECT_EQ(page->GetNumberFlags(1), ffUnavailable);
  EXPECT_EQ(page->GetChoiceFlags(1), ffCalculated);
  EXPECT_EQ(page->GetChangeMask(), kSourceEntry);
}

// Traced on the two numbers: Entry tags field 0 with 0x40 and Calculation tags field 1 with 0x80,
// so the page's mask is 0xC0. Clearing Entry takes 0x40 from field 0 and from the mask, leaving 0
// and 0x80, while field 1 keeps its tag.
TEST_F(WriteRuleDetailTest, ClearChangeFlagsClearsTheSourceBitsOfItsMask) {
  page->ClearChangeFlags(kSourceEntry, kSourceEntry);
  page->SetNumber(0, 1);
  page->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  page->SetNumber(1, 2);
  EXPECT_EQ(page->GetChangeMask(), kSourceEntry | kSourceCalculation);
  page->ClearChangeFlags(kSourceEntry, kSourceEntry);
  EXPECT_EQ(page->GetNumberFlags(0), 0);
  EXPECT_EQ(page->GetNumberFlags(1), kSourceCalculation);
  EXPECT_EQ(page->GetChangeMask(), kSourceCalculation);
  EXPECT_EQ(page->ChangeSource(), kSourceEntry);
}

// The page has two fields of each kind, so 0 and 1 are the valid indexes. Reads, writes and the
// list form all raise, and the mask still at 0 shows that no value write was recorded.
TEST_F(WriteRuleDetailTest, IndexesOutOfRangeRaiseAndChangeNothing) {
  EXPECT_THROW(page->SetNumber(2, 1), EInvalidIndex);
  EXPECT_THROW(page->SetText(-1, "x"), EInvalidIndex);
  EXPECT_THROW(page->GetChoice(2), EInvalidIndex);
  EXPECT_THROW(page->GetTextFlags(2), EInvalidIndex);
  EXPECT_THROW(page->SetChoiceFlags(5, 1), EInvalidIndex);
  EXPECT_THROW(page->SetNumberFlagBitsList({0, 9}, 0, 1), EInvalidIndex);
  EXPECT_EQ(page->GetChangeMask(), 0);
}

}  // namespace
