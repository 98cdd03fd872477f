#include "framework/moduledef/fieldinformation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/tests/ownmoduleresource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A page definition that answers distinct values for what a field
// definition takes from its page.
class FakePage : public TFieldInformation {
 public:
  std::int16_t GetGroupId() override { return 7; }
  std::int16_t GetCategory() override { return 3; }
  std::int16_t GetOrderKey() override { return 21; }
  std::int16_t GetAttribute8() override { return 0x0400; }
  std::uint8_t GetFlags() override { return 1; }
  std::uint8_t GetAttribute13() override { return 2; }
  std::int16_t GetAttribute16() override { return 16; }
  std::int16_t GetLanguage() override { return 2308; }
  std::string GetTitleExpression() override { return "Title"; }
  std::string GetConditionExpression() override { return "Condition"; }
  std::int16_t GetCategoryBits() override { return 0x0F; }
  std::uint8_t GetFormKind() override { return 6; }
};

TEST(FieldInformationTest, StoredLayoutAndRoundTrip) {
  TFieldInformation field;
  field.DataCategories = 0x7FF3FFFF;
  field.HelpContext = 3;
  field.RSINumber = -2;
  std::memcpy(field.BoxCode, "0001.3", 6);
  field.SetCaption("Pay");
  field.SetShortName("P");
  TKBFiler out(std::make_unique<TMemoryStream>());
  field.WriteDefinition(out);
  const Bytes bytes = static_cast<TMemoryStream*>(out.Stream())->Bytes();
  const Bytes expected = {0xFF, 0xFF, 0xF3, 0x7F, 3, 0, 0, 0, 0xFE, 0xFF, '0', '0', '0', '1', '.', '3',
                          3, 0, 'P', 'a', 'y', 1, 0, 'P'};
  EXPECT_EQ(bytes, expected);

  TFieldInformation read;
  TKBFiler in(std::make_unique<TMemoryStream>(bytes));
  read.ReadDefinition(in);
  EXPECT_EQ(in.Remaining(), 0);
  EXPECT_EQ(read.DataCategories, 0x7FF3FFFF);
  EXPECT_EQ(read.HelpContext, 3);
  EXPECT_EQ(read.RSINumber, -2);
  EXPECT_EQ(std::memcmp(read.BoxCode, "0001.3", 6), 0);
  EXPECT_EQ(read.Caption(), "Pay");
  EXPECT_EQ(read.ShortName(), "P");

  TKBFiler shortIn(std::make_unique<TMemoryStream>(Bytes(bytes.begin(), bytes.begin() + 12)));
  EXPECT_THROW(TFieldInformation().ReadDefinition(shortIn), EReadError);
}

TEST(FieldInformationTest, NumberIsFieldOnPageTimes65536PlusTheForm) {
  EXPECT_EQ(TFieldInformation::MakeNumber(1, 455), 65536 + 455);
  EXPECT_EQ(TFieldInformation::MakeNumber(3, 11), 196619);
  EXPECT_GT(TFieldInformation::MakeNumber(1, 0), TFieldInformation::kLastFormNumber);
}

TEST(FieldInformationTest, WithoutAParentAnswersTheDefaults) {
  TFieldInformation field;
  EXPECT_EQ(field.GetCategoryBits(), -1);
  EXPECT_EQ(field.GetFormKind(), 0);
  EXPECT_EQ(field.GetParent(), nullptr);
  EXPECT_EQ(field.GetGroupId(), 0);
  EXPECT_EQ(field.GetTitleExpression(), "");
  EXPECT_EQ(field.GetAttribute20(), 2);
  EXPECT_EQ(field.GetAttribute31(), -1);
  EXPECT_EQ(field.GetSectionValue(), -1);
  EXPECT_EQ(field.GetAttribute37(), -1);
  EXPECT_EQ(field.GetFirstQReference(), NoQReference());
  EXPECT_EQ(field.OpenPageStream(1, true), nullptr);
}

TEST(FieldInformationTest, TakesPageValuesFromItsParentAndIgnoresOtherSetters) {
  FakePage page;
  TFieldInformation field;
  field.SetParent(&page);
  EXPECT_EQ(field.GetParent(), &page);
  EXPECT_EQ(field.GetGroupId(), 7);
  EXPECT_EQ(field.GetCategory(), 3);
  EXPECT_EQ(field.GetOrderKey(), 21);
  EXPECT_EQ(field.GetAttribute8(), 0x0400);
  EXPECT_EQ(field.GetFlags(), 1);
  EXPECT_EQ(field.GetAttribute13(), 2);
  EXPECT_EQ(field.GetAttribute16(), 16);
  EXPECT_EQ(field.GetLanguage(), 2308);
  EXPECT_EQ(field.GetTitleExpression(), "Title");
  EXPECT_EQ(field.GetConditionExpression(), "Condition");
  EXPECT_EQ(field.GetCategoryBits(), 0x0F);
  EXPECT_EQ(field.GetFormKind(), 6);
  // Not taken from the page.
  EXPECT_EQ(field.GetAttribute20(), 2);
  EXPECT_FALSE(field.IsMultiCopy());

  field.SetPrintCondition("X");
  field.SetUserFile("f");
  field.SetUseEmbedded(true);
  EXPECT_EQ(field.GetPrintCondition(), "");
  EXPECT_EQ(field.GetUserFile(), "");
  EXPECT_FALSE(field.GetUseEmbedded());
  TGroupIDList groups = {1};
  field.GetGroupIds(groups);
  EXPECT_TRUE(groups.empty());
}

// ---- names left unread in a module's bytes ----

TFieldInformation* AddField(TFormInformationList& list, int16_t pageField, int16_t form, const std::string& caption,
                            const std::string& shortName) {
  auto* field = new TFieldInformation();
  field->Number = TFieldInformation::MakeNumber(pageField, form);
  field->HelpContext = pageField;
  field->RSINumber = static_cast<int16_t>(-pageField);
  std::memcpy(field->BoxCode, "0002.1", 6);
  field->SetCaption(caption);
  field->SetShortName(shortName);
  return static_cast<TFieldInformation*>(list.Add(field));
}

// The forms, then the field definitions: the list's entries in Number order.
std::vector<TFormInformationAbstract*> AllEntries(TFormInformationList& list) {
  std::vector<TFormInformationAbstract*> entries;
  for (int32_t i = 0; i < list.Count(); ++i) entries.push_back(list.Entry(i));
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i) entries.push_back(list.FieldDefinition(i));
  return entries;
}

TEST(FieldDefinitionViewTest, NamesReadOnFirstUseMatchAWholeRead) {
  TFormInformationList built;
  auto* page = new TFormInformation();
  page->Number = 7;
  page->SetCaption("Employment");
  built.Add(page);
  for (int16_t field = 1; field <= 30; ++field)
    AddField(built, field, 7, field % 3 == 0 ? "" : "A caption longer than a short string " + std::to_string(field),
             field % 2 == 0 ? "S" + std::to_string(field) : "");
  const Bytes record = RecordWithMarker(built);

  TFormInformationList viewed;
  int32_t next = 0;
  LoadFromOwnModule(viewed, record, &next);
  EXPECT_EQ(next, kAfterRecord);  // the reader after it goes on where the list ends
  EXPECT_EQ(viewed.ViewedModule() != nullptr, true);
  ASSERT_EQ(viewed.Count(), 1);
  ASSERT_EQ(viewed.FieldDefinitionCount(), 30);
  // Last entry first: each entry's names come from its own bytes, not from
  // where the reader happens to be.
  const std::vector<TFormInformationAbstract*> expectedEntries = AllEntries(built);
  for (std::size_t i = expectedEntries.size(); i-- > 0;) {
    TFormInformationAbstract* entry =
        i == 0 ? viewed.Entry(0) : viewed.FieldDefinition(static_cast<int32_t>(i) - 1);
    const TFormInformationAbstract* expected = expectedEntries[i];
    SCOPED_TRACE(entry->Number);
    EXPECT_EQ(entry->Number, expected->Number);
    EXPECT_EQ(entry->HelpContext, expected->HelpContext);
    EXPECT_EQ(entry->RSINumber, expected->RSINumber);
    EXPECT_EQ(entry->Kind, expected->Kind);
    EXPECT_EQ(entry->ShortName(), expected->ShortName());
    EXPECT_EQ(entry->Caption(), expected->Caption());
  }
  EXPECT_EQ(RecordWithMarker(viewed), record);

  // Saved before any name is asked for, the list gives the stored bytes.
  TFormInformationList unread;
  LoadFromOwnModule(unread, record);
  EXPECT_EQ(RecordWithMarker(unread), record);
}

TEST(FieldDefinitionViewTest, OfferedCaptionShowsOnlyWhereTheStoredOneIsEmpty) {
  const struct {
    const char* name;
    std::string stored;
    std::vector<std::string> offers;
    std::string expected;
    std::string shortName = "P";
  } cases[] = {
      {"stored caption kept", "Pay", {"Description"}, "Pay"},
      {"empty caption takes the offer", "", {"Description"}, "Description"},
      {"first non-empty offer wins", "", {"", "First", "Second"}, "First"},
      {"no offer", "", {}, ""},
      {"no names at all", "", {}, "", ""},
      {"no names but an offer", "", {"", "Description"}, "Description", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFormInformationList built;
    AddField(built, 1, 7, c.stored, c.shortName);
    const Bytes record = RecordWithMarker(built);
    TFormInformationList viewed;
    LoadFromOwnModule(viewed, record);
    TFormInformationList whole;
    TKBFiler in(std::make_unique<TMemoryStream>(record));
    whole.Load(in);
    for (TFormInformationList* list : {&viewed, &whole}) {
      TFieldInformation* field = list->FieldDefinition(0);
      for (const std::string& offer : c.offers) field->OfferCaption(offer);
      EXPECT_EQ(field->Caption(), c.expected);
      EXPECT_EQ(field->ShortName(), c.shortName);
    }
  }
}

TEST(FieldDefinitionViewTest, DamagedNamesRaiseTheReadErrorAtLoad) {
  TFormInformationList built;
  AddField(built, 1, 7, "Pay", "P");
  const Bytes record = RecordWithMarker(built);
  const std::size_t names = 4 + 4 + 1 + 16;  // count, Number, kind, the fixed fields
  const struct {
    const char* damage;
    std::size_t at;
    uint8_t value;
  } cases[] = {
      {"a caption beyond the end", names, 0x7F},
      {"a short name beyond the end", names + 2 + 3, 0x7F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Bytes damaged(record.begin(), record.end() - sizeof kAfterRecord);
    damaged[c.at] = c.value;
    TFormInformationList viewed;
    EXPECT_THROW(LoadFromOwnModule(viewed, damaged), EReadError);
    EXPECT_EQ(viewed.FieldDefinitionCount(), 0);
  }
  Bytes cut(record.begin(), record.end() - sizeof kAfterRecord - 1);  // the short name cut short
  TFormInformationList viewed;
  EXPECT_THROW(LoadFromOwnModule(viewed, cut), EReadError);
}

// A definition read in place is made once, on its first request, and a
// number read or added again keeps its first definition.
TEST(FieldDefinitionViewTest, ADefinitionIsMadeOnceAndTheFirstOfANumberKept) {
  TFormInformationList built;
  AddField(built, 1, 7, "A caption longer than a short string", "First");
  const Bytes one = RecordWithMarker(built);
  Bytes twice = {2, 0, 0, 0};  // the one entry twice
  const Bytes entry(one.begin() + 4, one.end() - sizeof kAfterRecord);
  for (int copy = 0; copy < 2; ++copy) twice.insert(twice.end(), entry.begin(), entry.end());
  twice.insert(twice.end(), one.end() - sizeof kAfterRecord, one.end());

  TFormInformationList viewed;
  LoadFromOwnModule(viewed, twice);
  EXPECT_EQ(viewed.Count(), 0);
  ASSERT_EQ(viewed.FieldDefinitionCount(), 1);
  const int32_t number = TFieldInformation::MakeNumber(1, 7);
  EXPECT_EQ(viewed.FieldDefinitionHelpContext(0), 1);
  TFormInformationAbstract* kept = viewed.Find(number);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(viewed.Find(number), kept);
  EXPECT_EQ(viewed.FieldDefinition(0), kept);
  EXPECT_EQ(kept->ShortName(), "First");
  kept->HelpContext = 9;  // the made definition answers from then on
  EXPECT_EQ(viewed.FieldDefinitionHelpContext(0), 9);

  EXPECT_EQ(AddField(viewed, 1, 7, "Again", "Again"), kept);
  AddField(viewed, 2, 7, "Added whole", "Second");
  ASSERT_EQ(viewed.FieldDefinitionCount(), 2);
  EXPECT_EQ(viewed.FieldDefinition(1)->ShortName(), "Second");
  EXPECT_EQ(viewed.Find(TFieldInformation::MakeNumber(3, 7)), nullptr);
  viewed.FreeAll();
  EXPECT_EQ(viewed.FieldDefinitionCount(), 0);
  EXPECT_EQ(viewed.Find(number), nullptr);
}

// A linker set on the list links the definitions made before it, and each
// one made after it as it is made.
TEST(FieldDefinitionViewTest, TheLinkerLinksEachDefinitionOnceAsItIsMade) {
  struct CountingLinker final : TFieldDefinitionLinker {
    std::vector<int32_t> linked;
    void Link(TFieldInformation& definition) override { linked.push_back(definition.Number); }
  } linker;
  TFormInformationList built;
  for (int16_t field = 1; field <= 3; ++field) AddField(built, field, 7, "", "");
  TFormInformationList viewed;
  LoadFromOwnModule(viewed, RecordWithMarker(built));
  viewed.FieldDefinition(1);
  viewed.SetLinker(&linker);
  EXPECT_EQ(linker.linked, std::vector<int32_t>{TFieldInformation::MakeNumber(2, 7)});
  viewed.Find(TFieldInformation::MakeNumber(3, 7));
  viewed.Find(TFieldInformation::MakeNumber(3, 7));
  viewed.FieldDefinition(1);
  EXPECT_EQ(linker.linked, (std::vector<int32_t>{TFieldInformation::MakeNumber(2, 7), TFieldInformation::MakeNumber(3, 7)}));
  viewed.SetLinker(nullptr);
}

}  // namespace
