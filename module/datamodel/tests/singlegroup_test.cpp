// Values, defaults, sums, emptiness, marks, attachments and the interface of
// a single group, and the block that holds its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/module/fieldflags.h"
#include "module/datamodel/fieldsync.h"
#include "module/datamodel/groupvalues.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

class SingleGroupTest : public ::testing::Test {
 protected:
  SingleGroupTest() {
    // A default names the item, the field and the kind, then the amount, text or choice. "Page"
    // and "Zed" become items 0 and 1 in name order, so the first three belong to page and the 99
    // to other. They have to be in place before AssignIndexes, when the groups take them.
    client.AddDefault(0, 1, kQRefNumber, 10000 * kAmountScale);
    client.AddDefault(0, 0, kQRefText, 0, "UK");
    client.AddDefault(0, 0, kQRefChoice, 0, {}, 2);
    client.AddDefault(1, 0, kQRefNumber, 99);
    page = client.AddPage("Page", 6, 2, 1);
    other = client.AddPage("Zed", 6, 2, 1);
    client.AssignIndexes();
  }

  FakeClient client;
  TSingleGroup* page;
  TSingleGroup* other;
};

TEST_F(SingleGroupTest, TakesTheDefaultsOfItsItemWhenGivenItsIndex) {
  EXPECT_EQ(page->GroupIndex(), 0);
  EXPECT_EQ(page->GetNumber(1), 10000 * kAmountScale);
  EXPECT_EQ(page->GetText(0), "UK");
  EXPECT_EQ(page->GetChoice(0), 2);
  // Taking a default is not a write: the flag word stays 0 and the group does not count as
  // changed.
  EXPECT_EQ(page->GetNumberFlags(1), 0);
  EXPECT_EQ(page->GetChangeMask(), 0);
  EXPECT_EQ(other->GetNumber(0), 99);
  EXPECT_EQ(client.groups.FindByName("zed"), other);
}

TEST_F(SingleGroupTest, ClearValuesStampsTheSourceAndRestoresDefaults) {
  // Makes entry the source of what follows, so the clearing below is stamped with it.
  page->ClearChangeFlags(kSourceEntry, kSourceEntry);
  page->SetNumber(3, 5);
  page->SetText(1, "x");
  page->ClearValues();
  EXPECT_EQ(page->GetNumber(3), 0);
  EXPECT_EQ(page->GetText(1), "");
  EXPECT_EQ(page->GetNumber(1), 10000 * kAmountScale);
  // Every amount carries the stamp, including amount 1, which went back to its default, and those
  // that were 0 before.
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(page->GetNumberFlags(i), kSourceEntry);
  EXPECT_EQ(page->GetChoiceFlags(0), kSourceEntry);
  EXPECT_EQ(page->GetChangeMask(), kSourceEntry);
}

TEST_F(SingleGroupTest, SumsAndCountsCheckTheirRanges) {
  for (std::int32_t i = 0; i < 6; ++i) page->SetNumber(i, (i + 1) * kAmountScale);
  page->SetNumber(4, 0);
  // The amounts are now 1, 2, 3, 4, 0 and 6, so the sum is 16. A step of 2 visits 0, 2 and 4 and
  // gives 1 + 3 + 0.
  EXPECT_EQ(page->SumRange(0, 5), 16 * kAmountScale);
  EXPECT_EQ(page->SumRangeStep(0, 5, 2), 1 * kAmountScale + 3 * kAmountScale);
  // An index listed twice is added twice: 6 + 6 + 1 = 13.
  EXPECT_EQ(page->SumList({5, 5, 0}), 13 * kAmountScale);
  // A count comes back as an amount, scaled like the others, so five fields that are not 0 give 5
  // * kAmountScale.
  EXPECT_EQ(page->CountNonZero(0, 5), 5 * kAmountScale);
  EXPECT_EQ(page->CountNonZeroList({3, 4}), 1 * kAmountScale);
  // For a sum, a range whose end lies before its start is an error, whereas ClearNumberRange below
  // takes such a range as nothing to do.
  EXPECT_THROW(page->SumRange(3, 2), EInvalidIndex);
  EXPECT_THROW(page->SumRange(0, 6), EInvalidIndex);
  // A step of 0 would never reach the end of the range.
  EXPECT_THROW(page->SumRangeStep(0, 5, 0), EInvalidIndex);
  EXPECT_THROW(page->SumList({0, 6}), EInvalidIndex);
  EXPECT_THROW(page->CountNonZero(-1, 2), EInvalidIndex);
}

TEST_F(SingleGroupTest, SumsThatLeaveTheAmountRangeRaise) {
  // Amount 0 takes the largest value there is, and the default in amount 1 already pushes the sum
  // past it. The sum raises instead of wrapping round to a negative amount.
  page->SetNumber(0, INT64_MAX);
  page->SetNumber(2, 1);
  EXPECT_THROW(page->SumRange(0, 2), EAmountOverflow);
}

TEST_F(SingleGroupTest, ClearingGoesThroughTheWriteRule) {
  page->SetNumber(2, 7);
  page->SetNumber(3, 8);
  // The second argument masks the bits that stay and the third gives the bits to set. With ~0 the
  // mark is added to what is there; with 0 the whole word would be replaced.
  page->SetNumberFlagBits(3, ~0, ofaOverride);
  page->ClearNumberRange(3, 2);
  EXPECT_EQ(page->GetNumber(2), 7);
  // From here on writes count as calculated, and a calculated value may not replace an overridden
  // one. Clearing is such a write, so amount 3 keeps its 8.
  page->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  page->ClearNumberRange(2, 3);
  EXPECT_EQ(page->GetNumber(2), 0);
  EXPECT_EQ(page->GetNumber(3), 8);  // overridden: kept
  // The write refused for amount 3 is kept by the client; the accepted one for amount 2 leaves no
  // entry.
  ASSERT_EQ(client.kept.size(), 1u);
  page->SetText(1, "a");
  page->ClearTextList({1});
  page->ClearNumberList({1});
  EXPECT_EQ(page->GetText(1), "");
  // Clearing writes a 0 and does not bring back the default of 10000, as ClearValues would.
  EXPECT_EQ(page->GetNumber(1), 0);
}

TEST_F(SingleGroupTest, EmptinessCountsValuesContentBitsAndLinks) {
  TSingleGroup blank(nullptr, "", 0, 0, 2, 1, 1);
  EXPECT_TRUE(blank.IsEmpty());
  blank.SetNumberFlagBits(0, 0, ofaCarriedForward);  // a mark on an amount of 0
  // The amount is still 0; the mark alone makes the group count as filled.
  EXPECT_FALSE(blank.IsEmpty());
  blank.SetNumberFlagBits(0, 0, ffEnteredSinceStart | 0x100);  // no content bit
  EXPECT_TRUE(blank.IsEmpty());
  blank.SetChoice(0, 1);
  EXPECT_FALSE(blank.IsEmpty());
  blank.SetChoice(0, 0);
  // Linking from the other side is enough, because a link is entered in both groups.
  other->LinkGroup(&blank);
  EXPECT_FALSE(blank.IsEmpty());
  other->UnlinkGroup(blank);
  EXPECT_TRUE(blank.IsEmpty());
  EXPECT_TRUE(blank.IsEmptyRow(true));  // no client: the same answer
}

TEST_F(SingleGroupTest, ResizeKeepsValuesAndResetShapeReturnsToTheDefinedCounts) {
  page->SetNumber(5, 42);
  page->SetText(1, "kept");
  // More amounts, fewer texts and no choices at once: amounts 0 to 5 stay, 6 and 7 start at 0, and
  // text 1 is cut off.
  page->Resize(8, 1, 0);
  EXPECT_EQ(page->GetNumberCount(), 8);
  EXPECT_EQ(page->GetNumber(5), 42);
  EXPECT_EQ(page->GetNumber(7), 0);
  EXPECT_EQ(page->GetTextCount(), 1);
  // With a count of 0 even the first choice is out of range.
  EXPECT_THROW(page->GetChoice(0), EInvalidIndex);
  page->ResetShape();
  EXPECT_EQ(page->GetNumberCount(), 6);
  // Text 1 has its place again, but what the smaller shape cut off does not come back.
  EXPECT_EQ(page->GetText(1), "");
  EXPECT_EQ(page->GetChoiceFlags(0), 0);
}

TEST_F(SingleGroupTest, AssignFromTakesShapeValuesAndFlagsThroughTheRules) {
  TSingleGroup source(nullptr, "", -1, 0, 3, 1, 1);
  source.SetNumber(2, 5);
  source.SetNumberFlagBits(2, 0, ofaOverride);
  source.SetText(0, "t");
  source.SetChoice(0, 4);
  other->ClearChangeFlags(kSourceEntry, kSourceEntry);
  other->AssignFrom(&source);
  EXPECT_EQ(other->GetNumberCount(), 3);
  EXPECT_EQ(other->GetNumber(2), 5);
  // The value arrives as an ordinary write to other, so its flag word joins the source's mark with
  // the stamp of other's own change source.
  EXPECT_EQ(other->GetNumberFlags(2), ofaOverride | kSourceEntry);
  EXPECT_EQ(other->GetText(0), "t");
  EXPECT_EQ(other->GetChoice(0), 4);
  EXPECT_EQ(other->GetNumber(0), 0);  // the default 99 was overwritten by 0
  EXPECT_EQ(other->GetLinkCount(), 0);
}

TEST_F(SingleGroupTest, FormattedTextsUseTheFieldsPictureMask) {
  client.pictureMask = "999-99";
  page->SetFormattedText(1, "123-45");
  // Storing drops the separator that the mask supplies, and reading puts it back, so the stored
  // text holds the digits alone.
  EXPECT_EQ(page->GetText(1), "12345");
  EXPECT_EQ(page->GetFormattedText(1), "123-45");
  // This mark switches the mask off for the one field, in both directions: the stored text is read
  // as it stands, and below "1-2" is stored as typed.
  page->SetTextFlagBits(1, ~0, ofaFormatOverride);
  EXPECT_EQ(page->GetFormattedText(1), "12345");
  page->SetFormattedText(1, "1-2");
  EXPECT_EQ(page->GetText(1), "1-2");
  client.pictureMask.clear();
  page->SetTextFlagBits(1, 0, 0);
  // The mark is gone, but so is the mask, and the text again comes back as stored.
  EXPECT_EQ(page->GetFormattedText(1), "1-2");
}

TEST_F(SingleGroupTest, AuditMarksReportsMarkedFieldsByKindInIndexOrder) {
  // Amount 4 is marked before amount 2 yet reported after it, so the order comes from the index
  // and not from the time of marking.
  page->SetNumberFlagBits(4, 0, ofaOverride);
  page->SetNumberFlagBits(2, 0, 0x100);
  page->SetNumberFlagBits(3, 0, ffCalculated);  // not an audit mark
  page->SetTextFlagBits(1, 0, ffFilingDifference);
  page->SetChoiceFlagBits(0, 0, ofaImported);
  page->AuditMarks();
  // Five flag words were set, but the one on amount 3 holds no audit mark, which leaves four
  // reports.
  ASSERT_EQ(client.marks.size(), 4u);
  EXPECT_EQ(client.marks[0].first, MakeQReference(0, 0, 0, 2, kQRefNumber));
  EXPECT_EQ(client.marks[1].first, MakeQReference(0, 0, 0, 4, kQRefNumber));
  EXPECT_EQ(client.marks[2].first, MakeQReference(0, 0, 0, 1, kQRefText));
  EXPECT_EQ(client.marks[2].second, ffFilingDifference);
  EXPECT_EQ(client.marks[3].first, MakeQReference(0, 0, 0, 0, kQRefChoice));
}

TEST_F(SingleGroupTest, AttachmentWithABadIndexIsRefusedBeforeInsertion) {
  // The page has six amounts, 0 to 5, so 6 is the first index out of range. The smart pointer
  // stays the owner throughout, because a refused attachment is not taken over by the group.
  auto attachment = std::make_unique<TAttachment>(6, kQRefNumber);
  EXPECT_THROW(page->AddAttachment(attachment.get()), EInvalidIndex);
  EXPECT_EQ(page->Attachments(), nullptr);
  // The check comes before the change: a refused attachment leaves neither a list nor a modified
  // client behind.
  EXPECT_EQ(client.modified, 0);
  // The field index is valid now, and the kind is the part that matches none of the group's
  // values.
  attachment->Key.Kind = 3;
  attachment->Key.Field = 0;
  EXPECT_THROW(page->AddAttachment(attachment.get()), EInvalidIndex);
  EXPECT_EQ(page->Attachments(), nullptr);
}

TEST_F(SingleGroupTest, AttachmentsAreFoundByFieldAndKind) {
  // The group takes ownership of an attachment it accepts. The two share field number 1 and differ
  // in kind, and the kind is part of the key.
  page->AddAttachment(new TAttachment(1, kQRefText));
  page->AddAttachment(new TAttachment(1, kQRefNumber));
  EXPECT_EQ(page->GetTextFlags(1), ffAttachment);
  EXPECT_EQ(page->GetNumberFlags(1), ffAttachment);
  EXPECT_EQ(client.modified, 2);
  auto* onText = static_cast<TAttachment*>(page->FindAttachment({1, kQRefText}));
  auto* onAmount = static_cast<TAttachment*>(page->FindAttachment({1, kQRefNumber}));
  ASSERT_NE(onText, nullptr);
  ASSERT_NE(onAmount, nullptr);
  EXPECT_NE(onText, onAmount);
  EXPECT_EQ(onText->Owner, page);
  EXPECT_EQ(page->FindAttachment({1, kQRefChoice}), nullptr);

  // Made on the stack because it will be refused and so never belongs to the group.
  TAttachment second(1, kQRefText);
  EXPECT_THROW(page->AddAttachment(&second), EListError);  // one attachment per field

  // The key is the same as that of onText, but removal goes by the object itself, not by its key.
  page->RemoveAttachment(&second);  // not this group's: left alone
  EXPECT_EQ(page->Attachments()->Count(), 2);
  page->RemoveAttachment(onText);
  page->RemoveAttachment(onAmount);
  // The list goes with its last attachment, and the field loses its mark as soon as its attachment
  // is removed.
  EXPECT_EQ(page->Attachments(), nullptr);
  EXPECT_EQ(page->GetTextFlags(1), 0);
  EXPECT_EQ(page->GetNumberFlags(1), 0);
}

TEST_F(SingleGroupTest, AppendedNotesCreateTheAttachmentAndJoinLines) {
  page->AppendAttachmentNote(2, kQRefNumber, false, "");
  EXPECT_EQ(page->Attachments(), nullptr);
  page->AppendAttachmentNote(2, kQRefNumber, false, "First");
  page->AppendAttachmentNote(2, kQRefNumber, true, "Second");
  auto* attachment = static_cast<TAttachment*>(page->FindAttachment({2, kQRefNumber}));
  ASSERT_NE(attachment, nullptr);
  // The second call finds the attachment by field and kind and appends to its note after a CR LF
  // pair instead of making another.
  EXPECT_EQ(attachment->Note, "First\r\nSecond");
  EXPECT_EQ(attachment->Flags, kAttachmentPostTotal | kAttachmentCarryForward);
  client.description = "Box 3";
  EXPECT_EQ(attachment->GetCaption(), "Box 3");
  client.description.clear();
  // The caption is asked for anew each time, so it follows the client's description and falls back
  // when there is none.
  EXPECT_EQ(attachment->GetCaption(), "CODE");
}

TEST_F(SingleGroupTest, CollectAttachmentsListsThemInKeyOrder) {
  page->AddAttachment(new TAttachment(3, kQRefNumber));
  page->AddAttachment(new TAttachment(0, kQRefText));
  TKBCollection list;
  // The page still owns the attachments. An owning list would delete them a second time when it
  // goes out of scope.
  list.SetOwnership(kOwnsNothing);
  page->CollectAttachments(list);
  ASSERT_EQ(list.Count(), 2);
  // They were added in the opposite order, so the list follows the keys.
  EXPECT_EQ(ItemObject<TAttachment>(list.At(0))->Key, (TAttachmentKey{0, kQRefText}));
  EXPECT_EQ(ItemObject<TAttachment>(list.At(1))->Key, (TAttachmentKey{3, kQRefNumber}));
}

TEST_F(SingleGroupTest, GroupsAreNotCountedAndAnswerTheirInterfaces) {
  // The counting calls always answer 0 and destroy nothing, however often Release is called,
  // because the client owns its pages.
  EXPECT_EQ(page->AddRef(), 0u);
  EXPECT_EQ(page->Release(), 0u);
  EXPECT_EQ(page->Release(), 0u);
  void* object = nullptr;
  ASSERT_EQ(page->QueryInterface(ISingleGroup::kIid, &object), S_OK);
  // The pointer comes back as void and has to be cast to the very interface that was asked for;
  // with several base classes another type would give a wrong address.
  auto* single = static_cast<ISingleGroup*>(object);
  single->SetNumber(0, 12);
  EXPECT_EQ(single->GetNumber(0), 12);
  EXPECT_EQ(single->GetGroupKind(), 0);
  EXPECT_EQ(single->GetCopyNumber(), 0);
  EXPECT_EQ(page->QueryInterface(IID_IKBClient, &object), E_NOINTERFACE);
  // A refused request also resets the pointer, so the one from the earlier call cannot be used by
  // mistake.
  EXPECT_EQ(object, nullptr);
}

TEST_F(SingleGroupTest, FieldSyncCopiesFromTheSideWrittenSinceItsSourceStarted) {
  // Both sides start with their change bits cleared and with calculation as their source, so the
  // next write is what tells them apart.
  page->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  other->ClearChangeFlags(kSourceCalculation, kSourceCalculation);
  other->SetNumber(3, 77);
  other->SetNumberFlagBits(3, ~0, ofaCarriedForward);
  // Only other was written since then, so its 77 goes to page together with the carried-forward
  // mark, and page adds its own stamp.
  SyncNumberField(*page, 3, *other, 3);
  EXPECT_EQ(page->GetNumber(3), 77);
  EXPECT_EQ(page->GetNumberFlags(3), kSourceCalculation | ofaCarriedForward);

  page->SetText(0, "From A");
  page->SetTextFlagBits(0, ~0, ofaFormatOverride);
  // Replaces the whole flag word, which takes the change bit off B's text and leaves only the
  // imported mark.
  other->SetTextFlagBits(0, 0, ofaImported);
  SyncTextField(*page, 0, *other, 0);  // B was not written: A is the source
  EXPECT_EQ(other->GetText(0), "From A");
  // The flag word is copied along with the text, so the imported mark B had is gone.
  EXPECT_EQ(other->GetTextFlags(0), kSourceCalculation | ofaFormatOverride);

  TSingleGroup third(nullptr, "", -1, 0, 0, 1, 0);
  // Clears no bits and only sets the source that the next write is stamped with.
  third.ClearChangeFlags(0, kSourceCalculation);
  third.SetText(0, "Third");
  // With more than two fields the one written is found wherever it stands in the list, here in the
  // middle, and the fields before and after it take its text.
  SyncTextFields({MakeGroupField(page, 1), MakeGroupField(&third, 0), MakeGroupField(other, 1)});
  EXPECT_EQ(page->GetText(1), "Third");
  EXPECT_EQ(other->GetText(1), "Third");
}

// --- the value block -----------------------------------------------------------
// Made on the first value that is not 0 or empty; every value and flag word
// at its place across a change of shape; texts owned by the block.

TEST(GroupValuesTest, OnlyAValueOtherThanZeroOrEmptyMakesTheBlock) {
  TGroupValues values;
  values.Resize(3, 2, 2);
  // Writing what an unwritten place reads as anyway must cost no memory. Reads work without a
  // block and give 0 or an empty text.
  values.SetNumber(0, 0);
  values.SetChoice(1, 0);
  values.SetText(1, std::string());
  for (std::uint8_t kind : {kQRefNumber, kQRefText, kQRefChoice}) values.SetFlag(kind, 1, 0);
  EXPECT_FALSE(values.HasBlock());
  EXPECT_EQ(values.Number(2), 0);
  EXPECT_EQ(values.Text(1), "");
  EXPECT_EQ(values.Flag(kQRefChoice, 1), 0);

  // A flag word counts as a value of its own: it makes the block although all values are still 0,
  // and it must not show up at the same index of another kind.
  values.SetFlag(kQRefText, 1, 0x40);
  ASSERT_TRUE(values.HasBlock());
  EXPECT_EQ(values.Flag(kQRefText, 1), 0x40);
  EXPECT_EQ(values.Flag(kQRefNumber, 1), 0);
  EXPECT_EQ(values.Flag(kQRefChoice, 1), 0);

  values.Clear(0x2);  // every flag word the given one, values 0
  // The word also reaches places that were never written.
  EXPECT_EQ(values.Flag(kQRefNumber, 0), 0x2);
  EXPECT_EQ(values.Flag(kQRefChoice, 1), 0x2);
  // With 0 as the word nothing is left to hold, so the block is given back.
  values.Clear(0);
  EXPECT_FALSE(values.HasBlock());
  EXPECT_EQ(values.Flag(kQRefText, 1), 0);
}

// Each row changes the shape of a group holding a distinct value and flag
// word in every place; what stays below the new counts must be unchanged,
// whatever part of the block moved.
struct ShapeCase {
  std::int16_t numbers, texts, choices;
};

class GroupValuesResizeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GroupValuesResizeTest, KeepsEveryValueAndFlagWordBelowTheNewCounts) {
  constexpr std::int16_t kN = 3, kT = 2, kC = 2;
  TGroupValues values;
  values.Resize(kN, kT, kC);
  // Each place gets a number that tells its kind and index, so a value read from the wrong place
  // is recognised by what it is.
  for (std::int32_t i = 0; i < kN; ++i) {
    values.SetNumber(i, 100 + i);
    values.SetFlag(kQRefNumber, i, 0x100 + i);
  }
  for (std::int32_t i = 0; i < kT; ++i) {
    // The texts are long enough that std::string does not hold them inside itself.
    values.SetText(i, "text number " + std::to_string(i) + " longer than a short string");
    values.SetFlag(kQRefText, i, 0x200 + i);
  }
  for (std::int32_t i = 0; i < kC; ++i) {
    values.SetChoice(i, static_cast<std::uint8_t>(10 + i));
    values.SetFlag(kQRefChoice, i, 0x300 + i);
  }

  const ShapeCase shape = GetParam();
  values.Resize(shape.numbers, shape.texts, shape.choices);
  // A negative count is taken as 0, for example -2 amounts in the last case.
  EXPECT_EQ(values.Numbers(), std::max<std::int16_t>(shape.numbers, 0));
  EXPECT_EQ(values.Texts(), std::max<std::int16_t>(shape.texts, 0));
  for (std::int32_t i = 0; i < shape.numbers; ++i) {
    // Places below both counts keep their value and new ones read 0. With a change from 3 to 5
    // amounts the reads are 100, 101, 102, 0, 0.
    EXPECT_EQ(values.Number(i), i < kN ? 100 + i : 0) << i;
    EXPECT_EQ(values.Flag(kQRefNumber, i), i < kN ? 0x100 + i : 0) << i;
  }
  for (std::int32_t i = 0; i < shape.texts; ++i) {
    EXPECT_EQ(values.Text(i), i < kT ? "text number " + std::to_string(i) + " longer than a short string" : "");
    EXPECT_EQ(values.Flag(kQRefText, i), i < kT ? 0x200 + i : 0) << i;
  }
  for (std::int32_t i = 0; i < shape.choices; ++i) {
    EXPECT_EQ(values.Choice(i), i < kC ? 10 + i : 0) << i;
    EXPECT_EQ(values.Flag(kQRefChoice, i), i < kC ? 0x300 + i : 0) << i;
  }

  // Back to the first shape: what the smaller shape cut off is gone.
  values.Resize(kN, kT, kC);
  // Growing again must not bring old contents back; a place cut off and regained reads as never
  // written.
  if (shape.texts < kT) {
    EXPECT_EQ(values.Text(kT - 1), "");
  }
  if (shape.numbers < kN) {
    EXPECT_EQ(values.Number(kN - 1), 0);
  }
  if (shape.choices < kC) {
    EXPECT_EQ(values.Flag(kQRefChoice, kC - 1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GroupValuesResizeTest,
                         ::testing::Values(ShapeCase{5, 2, 2},      // more amounts: the flags move on
                                           ShapeCase{1, 2, 2},      // fewer amounts: the flags move back
                                           ShapeCase{3, 0, 2},      // texts dropped
                                           ShapeCase{3, 4, 3},      // more texts and choices
                                           ShapeCase{0, 1, 0},      // almost nothing left
                                           ShapeCase{0, 0, 0},      // nothing left
                                           ShapeCase{-2, 2, -1}));  // negative counts as 0

TEST(GroupValuesTest, ATextIsReplacedClearedAndSetAgain) {
  TGroupValues values;
  values.Resize(0, 2, 0);
  values.SetText(0, "short");
  // A longer text takes the place of a short one, so the room for the first is not enough for the
  // second.
  values.SetText(0, std::string(100, 'x'));
  EXPECT_EQ(values.Text(0), std::string(100, 'x'));
  values.SetText(0, std::string());
  EXPECT_EQ(values.Text(0), "");
  std::string moved(40, 'y');
  values.SetText(0, std::move(moved));
  values.SetText(1, "second");
  EXPECT_EQ(values.Text(0), std::string(40, 'y'));
  // Clearing one text has to leave its neighbour alone, which the last line checks.
  values.SetText(1, std::string());
  EXPECT_EQ(values.Text(1), "");
  EXPECT_EQ(values.Text(0), std::string(40, 'y'));
}

// The plain form of a group's values: every place held, 0 or empty unless
// written. Each case below runs random writes, clears and changes of shape
// on both and compares every read after each step.
struct DenseValues {
  std::vector<Amount> numbers;
  std::vector<std::string> texts;
  std::vector<std::uint8_t> choices;
  std::vector<std::int32_t> flags[3];

  // The counts are read from the flag words, as each kind has one word for every place. The kinds
  // serve directly as indexes into the array of three.
  std::int32_t Count(std::uint8_t kind) const { return static_cast<std::int32_t>(flags[kind].size()); }
  // Negative counts become 0, as in TGroupValues, and resize fills new places with 0 or empty
  // texts.
  void Resize(std::int32_t n, std::int32_t t, std::int32_t c) {
    numbers.resize(std::max(n, 0));
    texts.resize(std::max(t, 0));
    choices.resize(std::max(c, 0));
    flags[kQRefNumber].resize(numbers.size());
    flags[kQRefText].resize(texts.size());
    flags[kQRefChoice].resize(choices.size());
  }
};

void ExpectSameReads(const TGroupValues& values, const DenseValues& dense) {
  // The counts are asserted first, because the loops below run by the counts of one side and index
  // into the other.
  ASSERT_EQ(values.Numbers(), dense.Count(kQRefNumber));
  ASSERT_EQ(values.Texts(), dense.Count(kQRefText));
  ASSERT_EQ(values.Choices(), dense.Count(kQRefChoice));
  for (std::int32_t i = 0; i < values.Numbers(); ++i) ASSERT_EQ(values.Number(i), dense.numbers[i]) << i;
  for (std::int32_t i = 0; i < values.Texts(); ++i) ASSERT_EQ(values.Text(i), dense.texts[i]) << i;
  for (std::int32_t i = 0; i < values.Choices(); ++i) ASSERT_EQ(values.Choice(i), dense.choices[i]) << i;
  // Emptiness here is about values alone; flag words are gathered separately below.
  bool valuesEmpty = std::all_of(dense.numbers.begin(), dense.numbers.end(), [](Amount a) { return a == 0; }) &&
                     std::all_of(dense.texts.begin(), dense.texts.end(), [](auto& t) { return t.empty(); }) &&
                     std::all_of(dense.choices.begin(), dense.choices.end(), [](auto c) { return c == 0; });
  EXPECT_EQ(values.ValuesEmpty(), valuesEmpty);
  std::int32_t anyFlag = 0;
  for (std::uint8_t kind : {kQRefNumber, kQRefText, kQRefChoice}) {
    for (std::int32_t i = 0; i < dense.Count(kind); ++i) {
      ASSERT_EQ(values.Flag(kind, i), dense.flags[kind][i]) << int(kind) << " " << i;
      anyFlag |= dense.flags[kind][i];
    }
  }
  // The answer covers the flag words of all kinds together. The mask -1 has every bit set and so
  // asks whether there is a flag at all.
  for (std::int32_t mask : {0x1, 0x40, 0x10000, -1}) EXPECT_EQ(values.NoFlagHas(mask), (anyFlag & mask) == 0) << mask;
}

struct RandomCase {
  std::int16_t numbers, texts, choices;  // the shape most steps keep
  // Each step reads back every place, so the largest shape runs 60 steps where the smallest runs
  // 3000.
  int steps;
};

class GroupValuesModelTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(GroupValuesModelTest, EveryStepReadsAsOnPlainArrays) {
  const RandomCase shape = GetParam();
  // The seed is fixed for each shape, so a failing step comes up again in the next run.
  std::mt19937 random(20030405u + shape.numbers);
  // Gives a number from 0 to n - 1, and 0 where n is 0 or less, which avoids a division by zero
  // for a kind without places.
  auto below = [&](std::int32_t n) { return n <= 0 ? 0 : static_cast<std::int32_t>(random() % n); };
  TGroupValues values, other;
  DenseValues dense, otherDense;
  values.Resize(shape.numbers, shape.texts, shape.choices);
  dense.Resize(shape.numbers, shape.texts, shape.choices);
  const std::int32_t flagWords[] = {0, 0x1, 0x40, 0x10001, -1};
  for (int step = 0; step < shape.steps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::uint8_t kind = static_cast<std::uint8_t>(below(3));
    const std::int32_t count = dense.Count(kind);
    const std::int32_t index = below(count);
    // Of twenty outcomes, four go to changes of the whole group, one each, and the other sixteen
    // to a single place.
    switch (below(20)) {
      case 0:  // a shape around the usual one, now and then the usual one
        if (below(2) == 0) {
          values.Resize(shape.numbers, shape.texts, shape.choices);
          dense.Resize(shape.numbers, shape.texts, shape.choices);
        } else {
          // Runs from -1 to two above the usual count, for example -1 to 5 for a count of 3, so
          // negative counts, shrinking and growing all occur.
          const auto n = static_cast<std::int16_t>(below(shape.numbers + 4) - 1);
          const auto t = static_cast<std::int16_t>(below(shape.texts + 4) - 1);
          const auto c = static_cast<std::int16_t>(below(shape.choices + 4) - 1);
          values.Resize(n, t, c);
          dense.Resize(n, t, c);
        }
        break;
      case 1: {
        const std::int32_t word = flagWords[below(5)];
        values.Clear(word);
        // Going to nothing and back to the same counts resets every value; the flag words are
        // filled afterwards.
        dense.Resize(0, 0, 0);
        dense.Resize(values.Numbers(), values.Texts(), values.Choices());
        for (auto& f : dense.flags) std::fill(f.begin(), f.end(), word);
        break;
      }
      case 2: {
        const std::int32_t bits = flagWords[below(5)];
        values.ClearFlagBits(bits);
        for (auto& f : dense.flags) {
          for (auto& word : f) word &= ~bits;
        }
        break;
      }
      case 3: {  // a copy of a smaller group written at random
        // The copied group is never larger than the target. CopyFrom replaces the first places of
        // each kind and leaves the rest, and the plain arrays below have room for no more.
        const auto n = static_cast<std::int16_t>(below(values.Numbers() + 1));
        const auto t = static_cast<std::int16_t>(below(values.Texts() + 1));
        const auto c = static_cast<std::int16_t>(below(values.Choices() + 1));
        // The second group lives on from step to step, so it is emptied before it gets its new
        // shape.
        other.Clear(0);
        other.Resize(n, t, c);
        otherDense.Resize(0, 0, 0);
        otherDense.Resize(n, t, c);
        if (below(3) == 0) {
          // Gives places that are never written a flag word too, which the copy has to carry over
          // like any other.
          other.Clear(0x40);
          for (auto& f : otherDense.flags) std::fill(f.begin(), f.end(), 0x40);
        }
        // The same index may come up more than once. Both sides then keep the last write, the one
        // with the smallest k.
        for (int k = below(8); k > 0 && n > 0; --k) {
          const std::int32_t i = below(n);
          other.SetNumber(i, k * 7);
          otherDense.numbers[i] = k * 7;
          other.SetFlag(kQRefNumber, i, k);
          otherDense.flags[kQRefNumber][i] = k;
        }
        if (t > 0) {
          other.SetText(t - 1, "copied");
          otherDense.texts[t - 1] = "copied";
        }
        if (c > 0) {
          other.SetChoice(0, 3);
          otherDense.choices[0] = 3;
        }
        values.CopyFrom(other);
        std::copy(otherDense.numbers.begin(), otherDense.numbers.end(), dense.numbers.begin());
        std::copy(otherDense.texts.begin(), otherDense.texts.end(), dense.texts.begin());
        std::copy(otherDense.choices.begin(), otherDense.choices.end(), dense.choices.begin());
        for (std::uint8_t k : {kQRefNumber, kQRefText, kQRefChoice}) {
          std::copy(otherDense.flags[k].begin(), otherDense.flags[k].end(), dense.flags[k].begin());
        }
        break;
      }
      default:
        // A kind without places has no valid index; the 0 in index would be out of range.
        if (count == 0) break;
        if (below(3) == 0) {
          const std::int32_t word = flagWords[below(5)];
          values.SetFlag(kind, index, word);
          dense.flags[kind][index] = word;
        } else if (below(4) == 0) {  // bits set, others kept or cleared, with or without a value
          const std::int32_t bits = flagWords[below(5)];
          // The complement keeps all bits except the chosen ones: 0 keeps the whole word and -1
          // keeps nothing.
          const std::int32_t keep = ~flagWords[below(5)];
          std::int32_t& flag = dense.flags[kind][index];
          if (below(2) == 0) {
            values.SetFlagBits(kind, index, keep, bits);
          } else if (kind == kQRefNumber) {
            const Amount amount = below(3) == 0 ? 0 : Amount{below(100)};
            // Value and flag word are put in one call here, and an amount of 0 must still update
            // the flags.
            values.PutKeepingFlags(index, amount, bits, keep);
            dense.numbers[index] = amount;
          } else if (kind == kQRefChoice) {
            const auto choice = static_cast<std::uint8_t>(below(2));
            values.PutKeepingFlags(index, choice, bits, keep);
            dense.choices[index] = choice;
          } else {
            const std::string text = below(3) == 0 ? std::string() : std::string(below(30), 'k');
            values.PutKeepingFlags(index, text, bits, keep);
            dense.texts[index] = text;
          }
          // For a word of 0x40 and bits of 0x1, keeping everything gives 0x41, while keeping all
          // but 0x40 gives 0x1.
          flag = bits | (keep & flag);
        } else if (kind == kQRefNumber) {
          // From -500 to 499, with 0 made more likely because a 0 may free or skip a place.
          const Amount amount = below(4) == 0 ? 0 : Amount{below(1000)} - 500;
          values.SetNumber(index, amount);
          dense.numbers[index] = amount;
        } else if (kind == kQRefChoice) {
          const auto choice = static_cast<std::uint8_t>(below(3));
          values.SetChoice(index, choice);
          dense.choices[index] = choice;
        } else {
          std::string text = below(4) == 0 ? std::string() : std::string(below(40), 'a' + below(26));
          // The plain copy has to be taken first, as the text may be moved away below.
          dense.texts[index] = text;
          if (below(2) == 0) {
            values.SetText(index, std::move(text));
          } else {
            values.SetText(index, text);
          }
        }
        break;
    }
    ExpectSameReads(values, dense);
    // An ASSERT in the helper ends only the helper. Stopping here makes the trace name the first
    // step that went wrong, before later steps add to it.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Places are numbered with 1, 2 or 4 bytes by the group's size.
INSTANTIATE_TEST_SUITE_P(Shapes, GroupValuesModelTest,
                         ::testing::Values(RandomCase{3, 2, 2, 3000}, RandomCase{6, 0, 1, 1000},
                                           RandomCase{120, 90, 40, 2000}, RandomCase{200, 40, 20, 2000},
                                           RandomCase{30000, 30000, 10000, 60}));

// The texts of pages and rows are owned by their blocks, freed with the
// groups when the client goes (the sanitizer build reports a leak).
TEST(GroupValuesTest, TextsAreFreedWithTheGroupsOfTheirClient) {
  // Held by pointer so that the client can be destroyed within the test, at the reset below.
  auto client = std::make_unique<FakeClient>();
  TSingleGroup* page = client->AddPage("Page", 1, 2, 1);
  TExpandingGroup* rows = client->AddTable("Rows", 0, 1, 0);
  client->AssignIndexes();
  page->SetText(1, std::string(64, 'p'));
  // A row belongs to its table and the table to the client, so its text is two owners away from
  // the client that goes.
  TSingleGroup* row = rows->GetRow(rows->AddRow());
  row->SetText(0, std::string(64, 'r'));
  EXPECT_EQ(page->GetText(1), std::string(64, 'p'));
  EXPECT_EQ(row->GetText(0), std::string(64, 'r'));
  client.reset();
}

}  // namespace
