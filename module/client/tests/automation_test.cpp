// The client's automation objects: the audit list and its messages, the
// history, the snapshots, single fields, and the enumerators they share.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/messages.h"
#include "framework/module/ikbclient.h"
#include "framework/variantconvert.h"
#include "module/client/caprisafield.h"
#include "module/client/clientevaluator.h"
#include "module/client/comclient.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/tests/resolvermodule.h"
#include "module/datamodel/attachment.h"
#include "platform/cp1252.h"

using namespace clienttest;

namespace automation_test {

using ComTestClient = TestClientOf<TKBComClient>;

// Drives a client through its automation interfaces and compares the answers with what the client
// itself holds. The fixture gives each test one client with its definitions, information record
// and evaluator; the objects it hands out refer back to that client and report an error once it is
// gone. The audit list works on a copy that a changed filter or a reset renews, while history and
// snapshot objects show their changes at once. Values pass as variants and are converted to the
// kind of the field they are written to.
const TQReference kBox1 = MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber);
const TQReference kBox2 = MakeQReference(kPageGroup, 0, 0, 1, kQRefNumber);
// Same place and index as box 1; only the kind differs, because numbers, texts and choices are
// each indexed from 0.
const TQReference kName = MakeQReference(kPageGroup, 0, 0, 0, kQRefText);
const TQReference kStatus = MakeQReference(kPageGroup, 0, 0, 0, kQRefChoice);
constexpr std::int32_t kWarning = 500;
// The day count a date field holds for 5 April 2003. In a date value the fraction is the time of
// day, so adding 0.5 means noon.
constexpr std::int32_t k5April2003 = 37716;

// Field codes "F<group>.<field>", so the tests can see which field a code
// names (the fixture's definitions give none).
struct CodedDefinitions : FakeDefinitions {
  std::string GetFieldCode(const TQReference& ref) override {
    // The kind is not part of the code: box 1 and the name field both give F0.0, and box 2 gives
    // F0.1.
    return "F" + std::to_string(ref.Form) + "." + std::to_string(ref.Field);
  }
};

std::u16string Wide(const std::string& text) { return platform::cp1252::ToUtf16(text); }

class AutomationTest : public ::testing::Test {
 protected:
  AutomationTest() {
    TAuditRecord& warning = defs.AddAuditDefinition(kWarning);
    warning.Label = "Box 1 check";
    warning.Text = "Box 1 looks wrong";
    warning.FieldRefs = {static_cast<std::int32_t>(PackQReference(kBox1))};
    warning.Links.push_back({kXRefMainPlace, kPageForm, {}});
    // The warning is defined before the client is initialized, and the evaluator is attached to a
    // client that is ready.
    client->Initialize();
    client->SetEvaluator(std::make_unique<TClientEvaluator>(*client, *module.resolver));
  }

  com::ComPtr<ICaprisaField> Field(const TQReference& ref) {
    // Built from a reference, so no name has to be resolved. It gets the client's link instead of
    // the client, which lets a test keep the object after the client has ended.
    return com::ComPtr<ICaprisaField>(new TCaprisaField(client->Link(), ref));
  }

  CodedDefinitions defs;
  ResolverModule module{defs};
  TClientInformation info{nullptr};
  // Declared last because it uses the members above: it is built after them and destroyed before
  // them. Being a pointer, it can also be ended early by a test.
  std::unique_ptr<ComTestClient> client = std::make_unique<ComTestClient>(defs, &info, nullptr);
};

// --- the audit list ---------------------------------------------------------------

TEST_F(AutomationTest, AuditListKeepsItsCopyUntilAFilterChangesOrReset) {
  client->AddAudit(kWarning, 0, acWarning, 0);
  client->AddAuditText("Ask the client", kBox2, acQuestion);
  com::ComPtr<ICaprisaAuditList> list = client->Get_AuditList();
  EXPECT_EQ(list, client->Get_AuditList()) << "one list object per client";
  ASSERT_EQ(list->Get_Count(), 2);

  // A recalculation empties the client's list and makes new entries.
  client->AuditList().FreeAll();
  client->AddAuditText("New question", kBox2, acQuestion);
  EXPECT_EQ(list->Get_Count(), 2);
  // These are the values the filters already have, so setting them does not renew the copy.
  list->Set_AuditInclude(-1);
  list->Set_AuditSignOff(0);
  list->Set_Language(3);
  EXPECT_EQ(list->Get_Count(), 2) << "unchanged filters and the language keep the copy";

  // A real change renews the copy. The client now has only the new question, so the warning filter
  // leaves 0, and opening the filter again gives 1.
  list->Set_AuditInclude(1 << acWarning);
  EXPECT_EQ(list->Get_Count(), 0);
  list->Set_AuditInclude(-1);
  EXPECT_EQ(list->Get_Count(), 1);

  client->AddAuditText("Another", kBox1, acQuestion);
  EXPECT_EQ(list->Get_Count(), 1);
  // The client has held two entries since the last addition; the reset makes the list fetch them.
  list.As<IEnumCaprisaObjects>()->Reset();
  EXPECT_EQ(list->Get_Count(), 2);
}

TEST_F(AutomationTest, AuditSignOffHidesEntriesWithThoseReviewMarks) {
  client->SetReviewMark(kBox1, orvPartnerReview);
  client->AddFieldAudit(kWarning, client->Page(), acWarning, -1, 0, kQRefNumber);
  client->AddAuditText("Ask", kBox2, acQuestion);
  com::ComPtr<ICaprisaAuditList> list = client->Get_AuditList();
  EXPECT_EQ(list->Get_Count(), 2);
  // Each review mark has its own bit. The entry carries the partner's mark, so the preparer's bit
  // hides nothing.
  list->Set_AuditSignOff(1 << orvPreparerReview);
  EXPECT_EQ(list->Get_Count(), 2);
  list->Set_AuditSignOff(1 << orvPartnerReview);
  EXPECT_EQ(list->Get_Count(), 1);
  // Categories come out as a bit, 1 << category, unlike the plain number in the client's own
  // entry.
  EXPECT_EQ(list->Get_Items(0)->Get_Category(), 1 << acQuestion);
}

TEST_F(AutomationTest, AuditMessageCarriesItsEntrysTexts) {
  client->AddAudit(kWarning, 0, acWarning, 0);
  // Written before the list is first asked for, so that its copy contains the mark.
  client->AuditList().Entry(0)->SignOff = orvQuestion;
  com::ComPtr<ICaprisaAuditList> list = client->Get_AuditList();
  com::ComPtr<ICaprisaAuditMessage> message = list->Get_Items(0);
  EXPECT_EQ(message->Get_Category(), 1 << acWarning);
  EXPECT_EQ(message->Get_FieldCode(), u"F0.0");
  EXPECT_EQ(message->Get_Name(), u"Box 1 check");
  EXPECT_EQ(message->Get_Heading(), Wide(AuditCategoryCaption(acWarning)));
  EXPECT_EQ(message->Get_Description(), u"Box 1 looks wrong");
  EXPECT_EQ(message->Get_Source(), u"") << "no language set";
  EXPECT_EQ(message->Get_ReviewMark(), orvQuestion);

  // With one message, -1 and 1 lie just outside the range. The answer is an empty message object,
  // not null as in the history and snapshot lists.
  for (std::int32_t index : {-1, 1}) {
    com::ComPtr<ICaprisaAuditMessage> empty = list->Get_Items(index);
    ASSERT_TRUE(empty) << index;
    EXPECT_EQ(empty->Get_Category(), 0);
    EXPECT_EQ(empty->Get_Name(), u"");
    EXPECT_EQ(empty->Get_Heading(), u"");
  }
}

TEST_F(AutomationTest, AuditEnumeratorRebuildsOnResetAndClonesTheFilters) {
  client->AddAuditText("First", kBox1, acQuestion);
  client->AddAuditText("Second", kBox2, acQuestion);
  client->AddAudit(kWarning, 0, acWarning, 0);
  com::ComPtr<ICaprisaAuditList> list = client->Get_AuditList();
  list->Set_AuditInclude(1 << acQuestion);
  com::ComPtr<IEnumCaprisaObjects> walker = list->NewEnum();

  std::vector<com::ComPtr<IUnknown>> got;
  ASSERT_EQ(walker->Next(1, got, nullptr), S_OK);
  client->AddAuditText("Third", kBox1, acQuestion);
  // The first question was already taken. The reset goes back to the start and also picks up the
  // third one, so after skipping two exactly one is left.
  ASSERT_EQ(walker->Reset(), S_OK);
  ASSERT_EQ(walker->Skip(2), S_OK) << "skips over the rebuilt copy";
  got.clear();
  std::uint32_t fetched = 0;
  // Asking for five with one left returns S_FALSE and still delivers that one.
  EXPECT_EQ(walker->Next(5, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);

  com::ComPtr<ICaprisaAuditList> clone = walker->Clone().As<ICaprisaAuditList>();
  ASSERT_TRUE(clone);
  EXPECT_NE(clone, list);
  EXPECT_EQ(clone->Get_AuditInclude(), 1 << acQuestion);
  // Three questions: the clone has taken over the filter, so the warning stays out.
  EXPECT_EQ(clone->Get_Count(), 3);
  got.clear();
  EXPECT_EQ(clone.As<IEnumCaprisaObjects>()->Next(3, got, &fetched), S_OK) << "a clone starts at 0";
}

// --- the history -----------------------------------------------------------------------

TEST_F(AutomationTest, HistoryAddsRecordsAndItemsChangeThem) {
  com::ComPtr<ICaprisaHistoryList> history = client->Get_HistoryList();
  EXPECT_EQ(history->Get_Count(), 0);
  com::ComPtr<ICaprisaHistoryItem> first = history->Add();
  ASSERT_EQ(history->Get_Count(), 1);
  EXPECT_EQ(first->Get_Action(), 0);
  EXPECT_EQ(first->Get_Comment(), u"");
  EXPECT_EQ(first->Get_DateTime().Type(), VariantType::Date);
  EXPECT_GT(first->Get_DateTime().AsDouble(), k5April2003) << "dated now";

  // Only the low byte is kept, so the added 0x100 disappears.
  first->Set_Action(0x100 + caPrinted);
  EXPECT_EQ(first->Get_Action(), caPrinted);
  EXPECT_EQ(first->Get_ActionText(), Wide(ClientActionText(caPrinted)));
  // An action above the highest known one is stored without complaint, but has no text.
  first->Set_Action(caHighClientAction + 1);
  EXPECT_EQ(first->Get_ActionText(), u"");
  // Ten letters go in and the first eight are kept.
  first->Set_PreparerInitial(u"ABCDEFGHIJ");
  EXPECT_EQ(first->Get_PreparerInitial(), u"ABCDEFGH");
  first->Set_Comment(u"Sent");
  first->Set_Elapsed(12);
  first->Set_Tag(7);
  // Read from the information record itself, which shows that the item writes through to it and
  // keeps no values of its own.
  const TClientHistoryRecord& record = *info.History().Record(0);
  EXPECT_EQ(record.Comment, "Sent");
  EXPECT_EQ(record.Elapsed, 12);
  EXPECT_EQ(record.Tag, 7);

  // An earlier date moves the record to the front.
  com::ComPtr<ICaprisaHistoryItem> second = history->Add();
  second->Set_Tag(8);
  // The text is converted to a date. 37000.5 lies before the current time given to the first
  // record, so this record moves to index 0. The item still follows its record after the move.
  second->Set_DateTime(Variant::FromString("37000.5"));
  EXPECT_EQ(history->Get_Items(0)->Get_Tag(), 8);
  EXPECT_EQ(history->Get_Items(0)->Get_DateTime(), Variant::FromDate(37000.5));
  EXPECT_EQ(history->Get_Items(1)->Get_Tag(), 7);
  EXPECT_THROW(second->Set_DateTime(Variant::FromString("yesterday")), EVariantConvert);

  EXPECT_FALSE(history->Get_Items(-1));
  EXPECT_FALSE(history->Get_Items(2));
}

TEST_F(AutomationTest, EnumeratorHandsOutElementsFromItsPosition) {
  com::ComPtr<ICaprisaHistoryList> history = client->Get_HistoryList();
  for (std::int32_t tag = 1; tag <= 3; ++tag) {
    com::ComPtr<ICaprisaHistoryItem> item = history->Add();
    item->Set_Tag(tag);
    // Rising dates from 37001 to 37003 fix the list order as 1, 2, 3, since the list is sorted by
    // date and new records are all dated now.
    item->Set_DateTime(Variant::FromDate(37000 + tag));
  }
  com::ComPtr<IEnumCaprisaObjects> walker = history->NewEnum();
  EXPECT_EQ(walker, history.As<IEnumCaprisaObjects>()) << "the list is its own enumerator";
  auto tagOf = [](const com::ComPtr<IUnknown>& object) {
    com::ComPtr<ICaprisaHistoryItem> item = object.As<ICaprisaHistoryItem>();
    // Returns -1 for an object that is not a history item, so a wrong object fails a comparison
    // instead of crashing the test.
    return item ? item->Get_Tag() : -1;
  };

  std::vector<com::ComPtr<IUnknown>> got;
  // Starts at a value no call here can return, so a count that was not written would show.
  std::uint32_t fetched = 99;
  EXPECT_EQ(walker->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  // Next adds to the vector without emptying it: two elements from the first call and one from
  // this make the three checked below.
  EXPECT_EQ(walker->Next(5, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(tagOf(got[0]) * 100 + tagOf(got[1]) * 10 + tagOf(got[2]), 123);
  EXPECT_EQ(walker->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  walker->Reset();
  walker->Skip(2);
  got.clear();
  EXPECT_EQ(walker->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(tagOf(got[0]), 3);
  com::ComPtr<IEnumCaprisaObjects> clone = walker->Clone();
  // Skip accepts any count and returns S_OK; only the following Next reports that nothing is left.
  EXPECT_EQ(walker->Skip(0xFFFFFFFF), S_OK) << "no range check";
  EXPECT_EQ(walker->Next(1, got, &fetched), S_FALSE);
  got.clear();
  // The clone was made when the walker stood behind the third element, yet its first element is
  // tag 1: the position is not taken over.
  EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(tagOf(got[0]), 1) << "a clone starts at the first element";
}

// --- the snapshots -------------------------------------------------------------------------

TEST_F(AutomationTest, SnapShotListAddsFilledSnapShotsAndChoosesTheComparedOne) {
  // One value of each kind, to be found again as items 0, 1 and 2 in the order number, text,
  // choice.
  client->Page()->SetNumber(1, Pounds(250));
  client->Page()->SetText(0, "Smith");
  client->Page()->SetChoice(0, 2);
  com::ComPtr<ICaprisaSnapShotList> list = client->Get_SnapShotList();
  EXPECT_EQ(list->Get_Count(), 1) << "a new client's empty snapshot";
  com::ComPtr<ICaprisaSnapShot> snap = list->Add(3, u"Before review");
  ASSERT_EQ(list->Get_Count(), 2);
  EXPECT_EQ(snap->Get_Description(), u"Before review");
  EXPECT_EQ(snap->Get_SnapShotType(), 3);
  snap->Set_Date(Variant::FromDate(k5April2003 + 0.5));
  EXPECT_EQ(snap->Get_Date(), Variant::FromDate(k5April2003 + 0.5));

  ASSERT_EQ(snap->Get_Count(), 3);
  com::ComPtr<ICaprisaSnapShotItem> amount = snap->Get_Items(0);
  EXPECT_EQ(amount->Get_Value(), Variant::FromCurrency(Pounds(250)));
  // The part after the colon is the field index plus one: index 1 shows as 2, just as PAGE:1 names
  // the field with index 0.
  EXPECT_EQ(amount->Get_LineNumber(), u"1:2");
  EXPECT_EQ(amount->Get_FieldCode(), u"F0.1") << "a page field's item is found by its key";
  EXPECT_EQ(amount->Get_Description(), u"Field 0.1.0");
  EXPECT_EQ(snap->Get_Items(1)->Get_Value(), Variant::FromWideString(u"Smith"));
  EXPECT_EQ(snap->Get_Items(2)->Get_Value(), Variant::FromInt32(2));
  EXPECT_FALSE(snap->Get_Items(3));
  EXPECT_FALSE(list->Get_Items(2));

  // The list holds a single index of the snapshot compared against, and a snapshot is active when
  // that index is its own. Switching it off sets the index to -1, but only if it was the active
  // one.
  snap->Set_Active(kWordTrue);
  EXPECT_EQ(list->Get_Active(), 1);
  EXPECT_EQ(snap->Get_Active(), kWordTrue);
  list->Get_Items(0)->Set_Active(kWordFalse);
  EXPECT_EQ(list->Get_Active(), 1) << "switching off a snapshot not compared against changes nothing";
  snap->Set_Active(kWordFalse);
  EXPECT_EQ(list->Get_Active(), -1);
}

TEST_F(AutomationTest, RebuildRefillsOnlyNumberedSnapShots) {
  com::ComPtr<ICaprisaSnapShotList> list = client->Get_SnapShotList();
  const struct {
    std::int32_t kind;
    bool refilled;
  } cases[] = {{kSnapKindEmpty, false},
               {kSnapKindPeriod, false},
               {kSnapKindFiled, false},
               {kSnapKindFiledAgain, false},
               {3, true}};
  for (const auto& c : cases) {
    // The snapshot is taken at 100 and the page then changed to 200, so the item's value after
    // Rebuild tells whether it was filled again. Add itself fills a snapshot of any kind listed
    // here.
    client->Page()->SetNumber(1, Pounds(100));
    com::ComPtr<ICaprisaSnapShot> snap = list->Add(c.kind, u"Taken");
    client->Page()->SetNumber(1, Pounds(200));
    snap->Rebuild();
    ASSERT_EQ(snap->Get_Count(), 1) << c.kind;
    EXPECT_EQ(snap->Get_Items(0)->Get_Value(), Variant::FromCurrency(Pounds(c.refilled ? 200 : 100))) << c.kind;
    EXPECT_EQ(snap->Get_Description(), u"Taken") << c.kind;
  }
}

// --- single fields -----------------------------------------------------------------------------

TEST_F(AutomationTest, FieldValueByKind) {
  com::ComPtr<ICaprisaField> box = client->Get_CaprisaField(u"PAGE:1");
  EXPECT_EQ(box->Get_FieldCode(), u"F0.0");
  // Blanks around the number are ignored: the box gets 12.5 pounds.
  box->Set_Value(Variant::FromString(" 12.5 "));
  EXPECT_EQ(client->ReadNumber(kBox1), Pounds(12.5));
  box->Set_Value(Variant::FromInt32(3));
  EXPECT_EQ(box->Get_Value(), Variant::FromCurrency(Pounds(3)));
  // The conversion fails before anything is written, so the box keeps its 3.
  EXPECT_THROW(box->Set_Value(Variant::FromString("twelve")), EVariantConvert);
  EXPECT_EQ(client->ReadNumber(kBox1), Pounds(3));

  com::ComPtr<ICaprisaField> name = Field(kName);
  name->Set_Value(Variant::FromWideString(u"Brown"));
  EXPECT_EQ(name->Get_Value(), Variant::FromWideString(u"Brown"));
  com::ComPtr<ICaprisaField> status = Field(kStatus);
  // A choice accepts a double but always reads back as a whole number.
  status->Set_Value(Variant::FromDouble(2));
  EXPECT_EQ(status->Get_Value(), Variant::FromInt32(2));

  EXPECT_THROW(client->Get_CaprisaField(u"NOGROUP.R[0]"), EEvaluatorError);
  // The added bit points the reference at a spouse, whom this client does not have. Reading
  // reports that with an error instead of an empty value.
  TQReference spouse = kBox1;
  spouse.Kind |= kQRefSpouse;
  EXPECT_THROW(Field(spouse)->Get_Value(), EInvalidFormNo) << "no spouse";
  EXPECT_THROW(Field(MakeQReference(kPageGroup, 0, 0, 9, kQRefNumber))->Get_Value(), EInvalidIndex);
}

TEST_F(AutomationTest, DateFieldReadsDayCountsAndDatesUnderItsPicture) {
  // Kept as a reference, so each picture set in the loop applies at once to the field object
  // created below.
  TFieldDictionaryItem& def = defs.Field(kPageGroup, 1, kQRefNumber);
  def.ValueKind = 1;
  com::ComPtr<ICaprisaField> date = Field(kBox2);
  // A bare number is taken as a day count even when a picture is given, and zero or a blank
  // empties the field. Otherwise the text has to be a real date in the picture's order: 31 April
  // is refused. Without a picture, 5/4/2003 is read day first.
  const struct {
    const char* picture;
    const char* text;
    std::int64_t dayCount;  // -1: refused
  } cases[] = {
      {"dd/mm/yyyy", "37716", k5April2003},
      {"dd/mm/yyyy", "05/04/2003", k5April2003},
      {"yyyy-mm-dd", "2003-04-05", k5April2003},
      {"dd/mm/yyyy", "0", 0},
      {"dd/mm/yyyy", " ", 0},
      {"dd/mm/yyyy", "31/04/2003", -1},
      {"dd/mm/yyyy", "soon", -1},
      {"dd/mm/yyyy", "-3", -1},
      {"", "5/4/2003", k5April2003},
      {"", "5 April", -1},
  };
  for (const auto& c : cases) {
    def.EditMask = c.picture;
    // A known amount before each case: a refused text must leave it untouched, and an accepted one
    // must replace it.
    client->Page()->SetNumber(1, Pounds(1));
    if (c.dayCount < 0) {
      EXPECT_ANY_THROW(date->Set_Value(Variant::FromString(c.text))) << c.text;
      EXPECT_EQ(client->ReadNumber(kBox2), Pounds(1)) << c.text;
      continue;
    }
    date->Set_Value(Variant::FromString(c.text));
    // Numbers are stored as scaled integers, so a day count is kept as that many whole units.
    EXPECT_EQ(client->ReadNumber(kBox2), c.dayCount * kAmountScale) << c.picture << " " << c.text;
  }
  date->Set_Value(Variant::FromDate(k5April2003 + 0.75));
  EXPECT_EQ(date->Get_Value(), Variant::FromDate(k5April2003 + 0.75)) << "a date value is stored as it is";
}

TEST_F(AutomationTest, AttributeSetsOnlyTheFourUserBits) {
  constexpr std::int32_t kTransferred = 0x10000;
  constexpr std::int32_t kCalculated = 0x2;
  constexpr std::int32_t kReviewMark = 0x100;
  // The sum of 0x8000, 0x4000, 0x20 and 0x1.
  constexpr std::int32_t kUserBits = 0xC021;  // override, carried forward, format override, imported
  com::ComPtr<ICaprisaField> box = Field(kBox1);
  client->SetFieldFlagBits(kBox1, 0, kTransferred | kCalculated | kReviewMark, true);
  // Asks for every bit but the top one. Only the user bits are taken, and the calculated and
  // review bits set before survive: 0xC021 + 0x2 + 0x100 reads back as 0xC123. The transferred bit
  // does not appear in the result.
  box->Set_Attribute(0x7FFFFFFF);
  EXPECT_EQ(box->Get_Attribute(), kUserBits | kCalculated | kReviewMark);
  // Clearing is limited in the same way: the four user bits go and 0x102 remains.
  box->Set_Attribute(0);
  EXPECT_EQ(box->Get_Attribute(), kCalculated | kReviewMark);
}

TEST_F(AutomationTest, MemoCarriedForwardMarkAndReviewMark) {
  com::ComPtr<ICaprisaField> box = Field(kBox1);
  box->Set_Memo(u"See letter");
  EXPECT_EQ(box->Get_Memo(), u"See letter");
  box->Set_CFMemo(kWordTrue);
  EXPECT_EQ(box->Get_CFMemo(), kWordTrue);
  // An attachment lives as long as it has a note or the carried-forward mark. Here the mark goes
  // and the note keeps it; emptying the note afterwards removes it.
  box->Set_CFMemo(kWordFalse);
  EXPECT_EQ(box->Get_CFMemo(), kWordFalse);
  ASSERT_NE(client->FindAttachment(kBox1), nullptr) << "the note keeps it";
  box->Set_Memo(u"");
  EXPECT_EQ(client->FindAttachment(kBox1), nullptr);

  // The mark alone is enough to create an attachment, without a note.
  box->Set_CFMemo(kWordTrue);
  ASSERT_NE(client->FindAttachment(kBox1), nullptr);
  box->Set_CFMemo(kWordFalse);
  EXPECT_EQ(client->FindAttachment(kBox1), nullptr) << "an empty attachment goes";

  box->Set_ReviewMark(0x08 + orvCorrectionRequired);
  EXPECT_EQ(box->Get_ReviewMark(), orvCorrectionRequired) << "the low three bits";
  // 0x0F is cut to 7 and stored as 0x700 in the flags, but 7 is no known mark, so reading gives 0.
  box->Set_ReviewMark(0x0F);
  EXPECT_EQ(client->GetFieldFlags(kBox1) & 0x700, 0x700);
  EXPECT_EQ(box->Get_ReviewMark(), 0) << "no such mark";
}

// --- the client ------------------------------------------------------------------------------

TEST_F(AutomationTest, ClientAnswersBothInterfaces) {
  com::ComPtr<ICaprisaClient> automation;
  ASSERT_EQ(client->Interface().QueryInterface(ICaprisaClient::kIid, automation.PutVoid()), S_OK);
  EXPECT_EQ(automation.Get(), static_cast<ICaprisaClient*>(client.get()));
  // Going there and back has to end at the same pointer, since both interfaces belong to one
  // object; an interface it does not have gives an empty pointer.
  EXPECT_EQ(automation.As<IKBClient>().Get(), &client->Interface());
  EXPECT_FALSE(automation.As<ICaprisaField>());
}

TEST_F(AutomationTest, ObjectsOutlivingTheirClientReportItClosed) {
  com::ComPtr<ICaprisaAuditList> audits = client->Get_AuditList();
  com::ComPtr<ICaprisaHistoryItem> item = client->Get_HistoryList()->Add();
  com::ComPtr<ICaprisaSnapShot> snap = client->Get_SnapShotList()->Get_Items(0);
  com::ComPtr<ICaprisaField> box = Field(kBox1);
  // The pointers above keep their own objects alive, but not the client. Each object has to notice
  // the loss at its next call and throw, since the data it reads went with the client.
  client.reset();
  EXPECT_THROW(audits->Get_Count(), EClientClosed);
  EXPECT_THROW(item->Get_Tag(), EClientClosed);
  EXPECT_THROW(snap->Get_Description(), EClientClosed);
  EXPECT_THROW(box->Get_Value(), EClientClosed);
}

}  // namespace automation_test
