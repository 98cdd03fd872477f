// The client's lists as stored: form records of every layout, snapshots of
// the old and new layouts, the topic stack and the user data.
#include <gtest/gtest.h>
#include <memory>

#include "framework/filer.h"
#include "framework/stream.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/windowlists.h"

using namespace clienttest;

namespace {

// Bytes written through a filer, and read back through another.
class Bytes {
 public:
  Bytes() : filer_(std::make_unique<TMemoryStream>()) {}
  TKBFiler& Writer() { return filer_; }
  // The reader works on a stream of its own, so the same bytes can be read several times without
  // moving the writer. The cast holds because the constructor put a TMemoryStream there.
  TKBFiler Reader() {
    auto* stream = static_cast<TMemoryStream*>(filer_.Stream());
    return TKBFiler(std::make_unique<TMemoryStream>(stream->Bytes()));
  }
  const std::vector<std::uint8_t>& Data() { return static_cast<TMemoryStream*>(filer_.Stream())->Bytes(); }

 private:
  TKBFiler filer_;
};

// Most tests here write a stored list byte by byte and load it into a list bound to this client.
// The list learns the layout from file.version, so a test of an old layout must set it before
// Load.
class ListsTest : public ::testing::Test {
 protected:
  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
};

// One form record of the given layout, named by Name.
void WriteOldRecord(TKBFiler& filer, std::int32_t version, const std::string& name, std::int16_t copy,
                    std::uint8_t flags) {
  filer.WriteString(name);
  filer.WriteInt16(copy);
  if (version >= kVersionFormSubNo) filer.WriteInt16(0);
  // Filler bytes are 0xEE rather than 0, so a reader that skips too few of them shows a wrong flag
  // instead of passing by chance.
  if (version < kVersionPrintJobs) {
    for (int i = 0; i < 9; ++i) filer.WriteUInt8(0xEE);
  }
  filer.WriteUInt8(flags);
  if (version >= kVersionPrintJobs && version < kVersionFormNoPadding) {
    filer.WriteUInt8(0xEE);
    filer.WriteUInt8(0xEE);
  }
  if (version >= kVersionFormReviewMark) filer.WriteUInt8(3);
  // A document length of 0: no document bytes follow.
  if (version >= kVersionFormDocument) filer.WriteInt32(0);
}

class FormRecordVersionTest : public ListsTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(FormRecordVersionTest, OldLayoutsReadTheirFlags) {
  const std::int32_t version = GetParam();
  file.version = version;
  Bytes bytes;
  // A stored list opens with its duplicates rule, its ownership byte and its record count; the
  // records must follow at once.
  bytes.Writer().WriteUInt8(kDuplicatesIgnore);
  bytes.Writer().WriteUInt8(kOwnsRecords);
  bytes.Writer().WriteInt32(2);
  WriteOldRecord(bytes.Writer(), version, "SLIP", 1, kFormSelected);
  WriteOldRecord(bytes.Writer(), version, "PAGE", 0, kFormMarked);

  TFormSelectionList list(&client);
  TKBFiler reader = bytes.Reader();
  list.Load(reader);
  // Nothing left over shows that the reader took exactly as many filler bytes as this layout has.
  EXPECT_EQ(reader.Remaining(), 0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Record(0)->FormNo, kPageForm);  // sorted again
  EXPECT_EQ(list.Record(0)->Flags, kFormMarked);
  EXPECT_EQ(list.Record(1)->FormNo, kSlipForm);
  EXPECT_EQ(list.Record(1)->CopyNo, 1);
  EXPECT_EQ(list.Record(1)->Flags, kFormSelected);
  // Layouts without a stored review mark read as 0, not as a leftover of the neighbouring bytes.
  EXPECT_EQ(list.Record(1)->ReviewMark, version >= kVersionFormReviewMark ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, FormRecordVersionTest, ::testing::Values(259, 260, 265, 277, 278, 284, 300, 301));

TEST_F(ListsTest, FormRecordsMergeDuplicatesDropUnknownFormsAndKeepDocumentBytes) {
  Bytes bytes;
  TKBFiler& w = bytes.Writer();
  w.WriteUInt8(kDuplicatesIgnore);
  w.WriteUInt8(kOwnsRecords);
  // Three records are stored and one survives: GONE is no known form, and the two for PAGE copy 0
  // become one.
  w.WriteInt32(3);
  WriteOldRecord(w, 301, "PAGE", 0, 0x04);
  WriteOldRecord(w, 301, "GONE", 0, 0x01);
  // The later record of the same copy holds document bytes: it is kept.
  w.WriteString("PAGE");
  w.WriteInt16(0);
  w.WriteInt16(0);
  w.WriteUInt8(0x01);
  w.WriteUInt8(0);
  w.WriteInt32(3);
  w.Write("doc", 3);

  TFormSelectionList list(&client);
  TKBFiler reader = bytes.Reader();
  list.Load(reader);
  ASSERT_EQ(list.Count(), 1);
  // The flags of both duplicates are joined: 0x04 | 0x01 gives 0x05.
  EXPECT_EQ(list.Record(0)->Flags, 0x05);
  EXPECT_EQ(list.Record(0)->DocumentData, "doc");

  // Written in the newest layout and read back the same.
  Bytes again;
  list.Save(again.Writer());
  TFormSelectionList copy(&client);
  TKBFiler copyReader = again.Reader();
  copy.Load(copyReader);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Record(0)->DocumentData, "doc");
  EXPECT_EQ(copy.Record(0)->Flags, 0x05);
}

TEST_F(ListsTest, DocumentLongerThanTheBytesLeftIsRefused) {
  Bytes bytes;
  TKBFiler& w = bytes.Writer();
  w.WriteUInt8(kDuplicatesIgnore);
  w.WriteUInt8(kOwnsRecords);
  w.WriteInt32(1);
  w.WriteString("PAGE");
  w.WriteInt16(0);
  w.WriteInt16(0);
  w.WriteUInt8(0);
  w.WriteUInt8(0);
  // The bytes end right after this length, so nothing of the promised document is there and Load
  // must throw.
  w.WriteInt32(0x7FFFFFF0);
  TFormSelectionList list(&client);
  TKBFiler reader = bytes.Reader();
  EXPECT_THROW(list.Load(reader), EReadError);
}

TEST_F(ListsTest, SnapshotOfVersion281IsReadInTheOldLayout) {
  file.version = 281;
  Bytes bytes;
  TKBFiler& w = bytes.Writer();
  w.WriteUInt8(3);  // SnapKind
  w.WriteUInt8(kDuplicatesIgnore);
  w.WriteUInt8(kOwnsRecords);
  w.WriteInt32(2);
  // The old layout holds one number per item, the first key part times 10000 plus the second:
  // 10003 is read as key (1, 3) and 20001 as (2, 1).
  for (std::int32_t code : {10003, 20001}) {
    w.WriteInt32(code);
    w.WriteAmount(Pounds(code));
    w.WriteString("t");
    w.WriteUInt8(0);
  }
  TSnapShot snap(&client);
  TKBFiler reader = bytes.Reader();
  snap.Load(reader);
  ASSERT_EQ(snap.Count(), 2);
  EXPECT_EQ(snap.SnapKind, 3);
  EXPECT_EQ(snap.Item(0)->ItemKind, kSnapItemByKey);
  EXPECT_EQ(snap.Item(1)->ItemKind, kSnapItemByKey);
  EXPECT_EQ(snap.FindItemByKey(MakeFieldKey(2, 1)).Amount, Pounds(20001));
  EXPECT_EQ(snap.FindItemByKey(MakeFieldKey(1, 3)).Text, "t");
}

TEST_F(ListsTest, SnapshotRoundTripsByGroupNameAndDropsUnknownGroups) {
  client.Page()->SetNumber(0, Pounds(5));
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.AddFormCopy(kSlipCombination, kSourceEntry);
  client.SlipCopy(1)->SetNumber(0, Pounds(7));
  TSnapShot* snap = client.AddSnapShot(3);
  snap->Comment = "by me";
  // The page figure and the figure of slip copy 1 make the two items; the empty slip copy 0 adds
  // none.
  ASSERT_EQ(snap->Count(), 2);

  Bytes bytes;
  snap->Save(bytes.Writer());
  TSnapShot copy(&client);
  TKBFiler reader = bytes.Reader();
  copy.Load(reader);
  EXPECT_EQ(copy.Caption, snap->Caption);
  EXPECT_EQ(copy.Comment, "by me");
  EXPECT_EQ(copy.Number, 1);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.FindItemByRef(MakeQReference(kSlipGroup, 1, 0, 0, kQRefNumber)).Amount, Pounds(7));

  Bytes rewritten;
  copy.Save(rewritten.Writer());
  // Comparing whole byte strings also covers what the checks above do not look at, such as the
  // order of the items.
  EXPECT_EQ(rewritten.Data(), bytes.Data());

  // A module without that group drops its items.
  static_cast<TDataStructureItem*>(defs.structure.At(kSlipGroup))->Name = "OTHER";
  TSnapShot renamed(&client);
  TKBFiler again = bytes.Reader();
  renamed.Load(again);
  EXPECT_EQ(renamed.Count(), 1);
}

TEST_F(ListsTest, TopicStackRoundTripsAndDropsUnknownForms) {
  client.TopicStack().Title = "Interview";
  client.TopicStack().Push({kPageForm, 0, 4});
  client.TopicStack().Push({77, 0, 1});  // a form the module does not know
  // The current topic is kept apart from the stack: it comes back after loading but does not count
  // as an entry.
  client.TopicStack().CurrentTopic = {kSlipForm, 2, 9};
  Bytes bytes;
  client.TopicStack().Save(bytes.Writer());

  TTopicStack stack(&client);
  TKBFiler reader = bytes.Reader();
  stack.Load(reader);
  EXPECT_EQ(stack.Title, "Interview");
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Topic(0)->Position, 4);
  EXPECT_EQ(stack.CurrentTopic.FormNo, kSlipForm);
  EXPECT_EQ(stack.CurrentTopic.CopyNo, 2);
}

// The SFD form records the client keeps, through its interface, stored as
// a collection of text and number items; a cut list is refused.
TEST_F(ListsTest, SFDFormRecordsRoundTripAndTheClientHandsOutItsList) {
  // The interface hands out the client's own list and not a copy, so what is added through one is
  // seen through the other.
  ASSERT_EQ(client.Interface().GetSFDForms(), &client.SFDForms());
  TSFDFormList* list = &client.SFDForms();
  EXPECT_EQ(list->Value, 0);
  // The negative value shows that the sign survives storing.
  for (const auto& [text, value] : {std::pair<std::string, std::int16_t>{"SA100", 3}, {"SA101 copy", -2}}) {
    auto* record = NewRecord<TSFDFormRecord>();
    record->Text = text;
    record->Value = value;
    list->Add(record);
  }
  Bytes bytes;
  list->Save(bytes.Writer());
  TSFDFormList read(0);
  TKBFiler reader = bytes.Reader();
  read.Load(reader);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(1)->Text, "SA101 copy");
  EXPECT_EQ(read.Items(1)->Value, -2);

  std::vector<std::uint8_t> cut = bytes.Data();
  // One missing byte at the end must make Load throw rather than return a shortened list.
  cut.resize(cut.size() - 1);
  TSFDFormList damaged(0);
  TKBFiler cutReader(std::make_unique<TMemoryStream>(cut));
  EXPECT_ANY_THROW(damaged.Load(cutReader));
}

TEST_F(ListsTest, UserDataNamesIgnoreCase) {
  TUserDataList& data = client.UserData();
  EXPECT_EQ(data.Get(u"Missing"), u"");
  // Asking for a missing name returns empty text and adds no entry.
  EXPECT_EQ(data.Count(), 0);
  data.Put(u"Adviser", u"first");
  // The same name in other letters replaces the first value, so two entries remain after the three
  // calls.
  data.Put(u"ADVISER", u"second");
  data.Put(u"Branch", u"north");
  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data.Get(u"adviser"), u"second");

  Bytes bytes;
  data.Save(bytes.Writer());
  TUserDataList copy;
  TKBFiler reader = bytes.Reader();
  copy.Load(reader);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Get(u"BRANCH"), u"north");
}

// A print job as a file of Version wrote it: active, two entries.
void WritePrintJob(TKBFiler& w, std::int32_t version, const std::string& name) {
  w.WriteUInt8(1);
  w.WriteString(name);
  // Values are 10, 20, 30 and so on in stored order, which is not the order of the settings: S5 is
  // stored second and reads 20, S3 is stored sixth and reads 60. The short layout ends before S3,
  // which then reads 0.
  const int settings = version >= kVersionPrintJobSettings ? 7 : 5;
  for (int i = 1; i <= settings; ++i) w.WriteInt32(i * 10);  // S1, S5, S6, S2, S7, S3, S4
  if (version < kVersionUnsortedHistory) w.WriteUInt8(0xEE);
  w.WriteUInt8(kDuplicatesError);
  w.WriteUInt8(kOwnsRecords);
  w.WriteInt32(2);
  // The second name is no known form, so one of the two stored entries is kept.
  for (const char* form : {"SLIP", "GONE"}) {
    w.WriteString(form);
    w.WriteInt16(1);
    if (version >= kVersionPrintJobEntryFlags) {
      w.WriteUInt8(1);
      w.WriteInt32(0x30);
    }
    w.WriteUInt8(7);  // EntryByteB
    w.WriteUInt8(8);  // EntryByteA
  }
}

class PrintJobVersionTest : public ListsTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(PrintJobVersionTest, JobsOfOldLayoutsKeepTheirSettingsAndKnownForms) {
  const std::int32_t version = GetParam();
  file.version = version;
  auto job = std::make_unique<TPrintJob>();
  job->Name = "SAPaper";
  job->StatusAfter = 4;
  job->TakeSnapShot = true;
  // The definition must be in place before Load, which matches stored jobs to it by name without
  // regard to case. A job without a definition is dropped, so one of the two remains.
  defs.printJobs.push_back(std::move(job));

  Bytes bytes;
  TKBFiler& w = bytes.Writer();
  w.WriteUInt8(kOwnsObjects);
  w.WriteInt32(2);
  WritePrintJob(w, version, "sapaper");
  WritePrintJob(w, version, "Unknown job");
  // These trailing fields belong to the list, not to a job, and come after the last job.
  if (version >= kVersionUnsortedHistory) {
    w.WriteUInt8(9);  // MaxLevel
    w.WriteUInt8(5);  // OptionB
  }
  if (version >= kVersionPrintJobSettings) {
    w.WriteUInt8(1);
    w.WriteString("text");
    w.WriteUInt8(0);
  }
  TClientPrintJobList list(&client);
  TKBFiler reader = bytes.Reader();
  list.Load(reader);
  EXPECT_EQ(reader.Remaining(), 0);
  ASSERT_EQ(list.Count(), 1);
  const TClientPrintJob* read = list.Job(0);
  EXPECT_EQ(read->Settings[0], 10);                                            // S1
  EXPECT_EQ(read->Settings[4], 20);                                            // S5
  EXPECT_EQ(read->Settings[2], version >= kVersionPrintJobSettings ? 60 : 0);  // S3
  ASSERT_EQ(read->Count(), 1);
  EXPECT_EQ(read->Entry(0)->FormNo, kSlipForm);
  EXPECT_EQ(read->Entry(0)->EntryValue, version >= kVersionPrintJobEntryFlags ? 0x30 : 0);
  EXPECT_EQ(read->Entry(0)->EntryByteA, 8);
  EXPECT_EQ(list.OptionText, version >= kVersionPrintJobSettings ? "text" : "");

  list.RecalcFlags();
  // The level is worked out afresh from the jobs: where the layout stored 9, it is replaced by 4,
  // the StatusAfter of the one job left.
  EXPECT_EQ(list.MaxLevel, 4);
  EXPECT_EQ(list.AnyFlag, 1);
  const std::int32_t checksum = list.Checksum();
  list.OptionA = 2;
  // The checksum takes in the list's options, so changing one of them is noticed.
  EXPECT_NE(list.Checksum(), checksum);
}

INSTANTIATE_TEST_SUITE_P(Versions, PrintJobVersionTest, ::testing::Values(278, 279, 288, 291, 301));

TEST_F(ListsTest, WindowListOfVersion293MarksTheFlaggedItemCurrent) {
  file.version = 293;
  Bytes bytes;
  TKBFiler& w = bytes.Writer();
  // Each byte holds its own offset, so the fields read below show where they were taken from:
  // Client from bytes 0 and 1, low byte first, gives 0x0100, and Tail from bytes 24 to 27 gives
  // 0x1B1A1918.
  for (int i = 0; i < TFormWindowData::kBytes; ++i) w.WriteUInt8(static_cast<std::uint8_t>(i));
  w.WriteUInt8(kOwnsRecords);
  w.WriteInt32(3);
  const struct {
    const char* name;
    std::uint8_t current;
  } items[] = {{"GONE", 0}, {"PAGE", 0}, {"SLIP", 1}};
  for (const auto& item : items) {
    w.WriteString(item.name);
    // Of the four numbers only the second, SlipNo, is not zero, which would show up a shift by one
    // field.
    for (std::int16_t value : {0, 2, 0, 0}) w.WriteInt16(value);
    w.WriteUInt8(0);  // Kind
    w.WriteUInt8(item.current);
  }
  TWindowFormList list(&client);
  TKBFiler reader = bytes.Reader();
  list.Load(reader);
  EXPECT_EQ(reader.Remaining(), 0);
  ASSERT_EQ(list.Count(), 2);  // the unknown form is dropped
  // The flagged item was stored at index 2 and moves to 1 when GONE is dropped; Current follows
  // the item, not its stored place.
  EXPECT_EQ(list.Current, 1);
  EXPECT_EQ(list.FormAt(1)->FormNo, kSlipForm);
  EXPECT_EQ(list.FormAt(1)->SlipNo, 2);
  EXPECT_EQ(list.WindowData.Client, 0x0100);
  EXPECT_EQ(list.WindowData.Kept[0], 2);
  EXPECT_EQ(list.WindowData.Kept[20], 22);
  EXPECT_EQ(list.WindowData.Flags, 23 | kWindowNotKept);  // no stored current: flagged
  EXPECT_EQ(list.WindowData.Tail, 0x1B1A1918);

  Bytes again;
  list.Save(again.Writer());
  // Save writes the newest layout even for a file of version 293, so the version must be raised
  // before the bytes are read back.
  file.version = kNewestListVersion;
  TWindowFormList copy(&client);
  TKBFiler copyReader = again.Reader();
  copy.Load(copyReader);
  EXPECT_EQ(copy.Current, 1);
  EXPECT_EQ(copy.WindowData, list.WindowData);
}

// Below version 268 the window data is 23 bytes: the rest reads as a list
// not kept with the Int32 -1, and is written whole.
TEST(WindowData, TheShortLayoutReadsAsNotKeptAndIsWrittenWhole) {
  Bytes old;
  // Values start at 1 here, so each byte holds its offset plus one: Client reads 0x0201, and the
  // last kept byte, at offset 22, reads 23.
  for (int i = 0; i < TFormWindowData::kOldBytes; ++i) old.Writer().WriteUInt8(static_cast<std::uint8_t>(i + 1));
  TFormWindowData data;
  TKBFiler reader = old.Reader();
  // Passing false selects the short layout, which has neither flags nor tail.
  ReadWindowData(reader, false, data);
  EXPECT_EQ(reader.Remaining(), 0);
  EXPECT_EQ(data.Client, 0x0201);
  EXPECT_EQ(data.Kept[20], 23);
  EXPECT_TRUE(data.NotKept());
  EXPECT_EQ(data.Tail, -1);

  Bytes whole;
  WriteWindowData(whole.Writer(), data);
  std::vector<std::uint8_t> expected = old.Data();
  // The 23 old bytes are followed by the flag byte and the four bytes of the Int32 -1.
  expected.insert(expected.end(), {kWindowNotKept, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(whole.Data(), expected);
}

}  // namespace
