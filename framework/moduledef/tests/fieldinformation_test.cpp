/*
 * Exercises how a single field definition is stored and what it answers, then how a
 * TFormInformationList reads definitions out of a module's bytes, with and without a stored index.
 * The list tests share one path: a list is built in memory, saved to bytes, loaded again through a
 * module or resource, and compared with the built list or with a load that reads the entries one
 * by one. Loading leaves names, and in the indexed case whole definitions, to be read on first
 * request, so many checks turn on the order of calls: what is asked before a definition is made,
 * after it, and after the list is changed. Damaged bytes must end in EReadError or, for an index
 * that does not fit, in a plain load with the same answers.
 */
#include "framework/moduledef/fieldinformation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/fieldref.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/tests/ownmoduleresource.h"
#include "framework/moduledef/xref.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A page definition that answers distinct values for what a field
// definition takes from its page.
class FakePage : public TFieldInformation {
 public:
  // The overrides return values that differ from what a definition without a parent answers, so a
  // match in the parent test can only come from this page.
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
  // BoxCode holds exactly six characters with no terminator, hence memcpy and memcmp with a length
  // of 6 rather than string calls.
  std::memcpy(field.BoxCode, "0001.3", 6);
  field.SetCaption("Pay");
  field.SetShortName("P");
  TKBFiler out(std::make_unique<TMemoryStream>());
  field.WriteDefinition(out);
  // The downcast holds because the filer was given a TMemoryStream two lines above.
  const Bytes bytes = static_cast<TMemoryStream*>(out.Stream())->Bytes();
  // The fixed part takes 16 bytes, little-endian: 4 for DataCategories, 4 for HelpContext, 2 for
  // RSINumber (-2 is FE FF) and 6 for BoxCode. Caption and short name follow, each as a 16-bit
  // length and its characters, so "Pay" is 3, 0, 'P', 'a', 'y'. Number and Kind are not among
  // these bytes; the list stores them ahead of each definition.
  const Bytes expected = {0xFF, 0xFF, 0xF3, 0x7F, 3, 0, 0,   0,   0xFE, 0xFF, '0', '0',
                          '0',  '1',  '.',  '3',  3, 0, 'P', 'a', 'y',  1,    0,   'P'};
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

  // Twelve bytes end inside BoxCode: 4 + 4 + 2 leaves only two of its six characters, so the read
  // must raise instead of returning a half-filled definition.
  TKBFiler shortIn(std::make_unique<TMemoryStream>(Bytes(bytes.begin(), bytes.begin() + 12)));
  EXPECT_THROW(TFieldInformation().ReadDefinition(shortIn), EReadError);
}

TEST(FieldInformationTest, NumberIsFieldOnPageTimes65536PlusTheForm) {
  // The field goes into the upper 16 bits and the form into the lower: MakeNumber(3, 11) is 3 *
  // 65536 + 11 = 196619. As fields on a page count from 1, the smallest definition number is
  // 65536, above the last form number, and one Number tells a list whether an entry is a form or a
  // field definition.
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
  // Opening the page stream without a parent gives null rather than raising, so a caller has to
  // test the result.
  EXPECT_EQ(field.OpenPageStream(1, true), nullptr);
}

TEST(FieldInformationTest, TakesPageValuesFromItsParentAndIgnoresOtherSetters) {
  FakePage page;
  TFieldInformation field;
  // The definition keeps the page's address, not a copy. The page is declared first and so
  // outlives the field that points to it.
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

  // These setters are accepted without error but change nothing; the getters below still give
  // their empty defaults.
  field.SetPrintCondition("X");
  field.SetUserFile("f");
  field.SetUseEmbedded(true);
  EXPECT_EQ(field.GetPrintCondition(), "");
  EXPECT_EQ(field.GetUserFile(), "");
  EXPECT_FALSE(field.GetUseEmbedded());
  // The list starts with an entry so that the check shows GetGroupIds clearing what it is given,
  // not merely adding nothing.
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
  // The result is what Add returns, which is not always the new object: for a Number the list
  // already has, it is the definition kept from before. The cast holds because a Number built from
  // a pageField of 1 or more is a field definition's.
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
  // The two remainders give all four mixes of names: field 1 has only a caption, 2 has both, 3 has
  // neither and 6 has only a short name. The captions are long enough to need storage outside the
  // string object.
  for (int16_t field = 1; field <= 30; ++field)
    AddField(built, field, 7, field % 3 == 0 ? "" : "A caption longer than a short string " + std::to_string(field),
             field % 2 == 0 ? "S" + std::to_string(field) : "");
  const Bytes record = RecordWithMarker(built);

  TFormInformationList viewed;
  int32_t next = 0;
  LoadFromOwnModule(viewed, record, &next);
  EXPECT_EQ(next, kAfterRecord);  // the reader after it goes on where the list ends
  // A list that reads names later must hold on to the module whose bytes they lie in.
  EXPECT_EQ(viewed.ViewedModule() != nullptr, true);
  ASSERT_EQ(viewed.Count(), 1);
  ASSERT_EQ(viewed.FieldDefinitionCount(), 30);
  // Last entry first: each entry's names come from its own bytes, not from
  // where the reader happens to be.
  const std::vector<TFormInformationAbstract*> expectedEntries = AllEntries(built);
  for (std::size_t i = expectedEntries.size(); i-- > 0;) {
    // Position 0 in the expected entries is the one form; position i after it is field definition
    // i - 1, so position 30 is definition 29.
    TFormInformationAbstract* entry = i == 0 ? viewed.Entry(0) : viewed.FieldDefinition(static_cast<int32_t>(i) - 1);
    const TFormInformationAbstract* expected = expectedEntries[i];
    SCOPED_TRACE(entry->Number);
    EXPECT_EQ(entry->Number, expected->Number);
    EXPECT_EQ(entry->HelpContext, expected->HelpContext);
    EXPECT_EQ(entry->RSINumber, expected->RSINumber);
    EXPECT_EQ(entry->Kind, expected->Kind);
    EXPECT_EQ(entry->ShortName(), expected->ShortName());
    EXPECT_EQ(entry->Caption(), expected->Caption());
  }
  // By now every name has been read, and saving must still give the stored bytes exactly. The
  // check below covers the other path, where no name was read before saving.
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
  // Each case runs on a list viewing a module's bytes and on one that read the same record through
  // a plain filer, since an offer has to act the same on both. The short name is checked too,
  // because an offered caption must not disturb it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFormInformationList built;
    AddField(built, 1, 7, c.stored, c.shortName);
    const Bytes record = RecordWithMarker(built);
    TFormInformationList viewed;
    LoadFromOwnModule(viewed, record);
    TFormInformationList whole;
    // This filer reads the record without a module behind it. The marker at the end simply stays
    // unread.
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
  // This sum is 25, the offset of the caption's length. For "Pay" the short name's length then
  // lies at 25 + 2 + 3 = 30, past the length's two bytes and three characters.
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
    // The trailing marker is dropped so that the record ends with the short name. A length of
    // 0x7F, 127, then reaches far past the end in both cases.
    Bytes damaged(record.begin(), record.end() - sizeof kAfterRecord);
    damaged[c.at] = c.value;
    TFormInformationList viewed;
    EXPECT_THROW(LoadFromOwnModule(viewed, damaged), EReadError);
    // A failed load must leave no definitions behind, although names are otherwise read late:
    // their lengths are checked during the load.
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
  // The entry is what lies between the four-byte count and the marker. Copied twice behind a count
  // of 2, it makes a record with a duplicate Number, which the list reduces to one definition.
  const Bytes entry(one.begin() + 4, one.end() - sizeof kAfterRecord);
  for (int copy = 0; copy < 2; ++copy) twice.insert(twice.end(), entry.begin(), entry.end());
  twice.insert(twice.end(), one.end() - sizeof kAfterRecord, one.end());

  TFormInformationList viewed;
  LoadFromOwnModule(viewed, twice);
  EXPECT_EQ(viewed.Count(), 0);
  ASSERT_EQ(viewed.FieldDefinitionCount(), 1);
  const int32_t number = TFieldInformation::MakeNumber(1, 7);
  // The help context is asked for before the definition is made, so this answer comes from the
  // stored bytes; AddField set it to the page field, 1.
  EXPECT_EQ(viewed.FieldDefinitionHelpContext(0), 1);
  TFormInformationAbstract* kept = viewed.Find(number);
  ASSERT_NE(kept, nullptr);
  // Repeated requests, by Number or by position, must return the same object, as callers may hold
  // the pointer and change fields through it.
  EXPECT_EQ(viewed.Find(number), kept);
  EXPECT_EQ(viewed.FieldDefinition(0), kept);
  EXPECT_EQ(kept->ShortName(), "First");
  kept->HelpContext = 9;  // the made definition answers from then on
  EXPECT_EQ(viewed.FieldDefinitionHelpContext(0), 9);

  // Adding the same Number again gives back the first definition and leaves the count alone, so
  // the caller must go on with the returned pointer and not with the one it passed in.
  EXPECT_EQ(AddField(viewed, 1, 7, "Again", "Again"), kept);
  AddField(viewed, 2, 7, "Added whole", "Second");
  ASSERT_EQ(viewed.FieldDefinitionCount(), 2);
  EXPECT_EQ(viewed.FieldDefinition(1)->ShortName(), "Second");
  EXPECT_EQ(viewed.Find(TFieldInformation::MakeNumber(3, 7)), nullptr);
  // FreeAll ends the definitions that kept points to, so that pointer must not be used after it.
  viewed.FreeAll();
  EXPECT_EQ(viewed.FieldDefinitionCount(), 0);
  EXPECT_EQ(viewed.Find(number), nullptr);
}

// A linker set on the list links the definitions made before it, and each
// one made after it as it is made.
TEST(FieldDefinitionViewTest, TheLinkerLinksEachDefinitionOnceAsItIsMade) {
  // Records the Number of each definition passed to Link, in order, so both a missing link and a
  // second one show. It is declared before the lists and outlives them.
  struct CountingLinker final : TFieldDefinitionLinker {
    std::vector<int32_t> linked;
    void Link(TFieldInformation& definition) override { linked.push_back(definition.Number); }
  } linker;
  TFormInformationList built;
  for (int16_t field = 1; field <= 3; ++field) AddField(built, field, 7, "", "");
  TFormInformationList viewed;
  LoadFromOwnModule(viewed, RecordWithMarker(built));
  // Position 1 is field 2. It is the only definition made before the linker is set, so SetLinker
  // must link it alone and must not cause the others to be made.
  viewed.FieldDefinition(1);
  viewed.SetLinker(&linker);
  EXPECT_EQ(linker.linked, std::vector<int32_t>{TFieldInformation::MakeNumber(2, 7)});
  // The first Find makes and links field 3; the second Find and the repeated FieldDefinition(1)
  // meet definitions already made and add nothing. Field 1 is never asked for, so it never
  // appears.
  viewed.Find(TFieldInformation::MakeNumber(3, 7));
  viewed.Find(TFieldInformation::MakeNumber(3, 7));
  viewed.FieldDefinition(1);
  EXPECT_EQ(linker.linked,
            (std::vector<int32_t>{TFieldInformation::MakeNumber(2, 7), TFieldInformation::MakeNumber(3, 7)}));
  viewed.SetLinker(nullptr);
}

// ---- the stored field-definition index ----

constexpr int32_t kIndexMarker = 0x5EC0DE;
constexpr int16_t kIndexPage = 7;

int32_t IndexFieldNumber(int16_t field) { return TFieldInformation::MakeNumber(field, kIndexPage); }

// A dictionary resource: three items whose links and descriptions decide
// the captions (field 2 is shown by two items, the first without a
// description; field 4 by none), then five field definitions (field 3 with
// a caption of its own), then a marker.
Bytes IndexedDictionaryResource() {
  TFieldDictionary dictionary;
  const struct {
    int16_t field;
    const char* description;
    std::vector<int16_t> shows;
  } items[] = {{1, "", {2}}, {2, "Pay", {1, 2}}, {3, "Tax", {3, 5}}};
  // Three items are stored, so their places run from 0 to 2.
  for (const auto& source : items) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    item->Field = MakeQReference(kIndexPage, 0, 0, source.field, 0);
    item->Description = source.description;
    for (int16_t shown : source.shows) item->Links.push_back(TXRef{4, kIndexPage, shown});
    dictionary.Insert(item);
  }
  TFormInformationList list;
  for (int16_t field = 1; field <= 5; ++field) {
    auto* definition = new TFieldInformation();
    // Each definition gets values of its own: help contexts 101 to 105, kinds 1, 2, 0, 1, 2 and
    // short names F1 to F5. An answer taken from the wrong entry therefore differs from the right
    // one.
    definition->Number = IndexFieldNumber(field);
    definition->HelpContext = 100 + field;
    definition->Kind = static_cast<uint8_t>(field % 3);
    definition->SetCaption(field == 3 ? "Own" : "");
    definition->SetShortName("F" + std::to_string(field));
    list.Add(definition);
  }
  TKBFiler out(std::make_unique<TMemoryStream>());
  // The dictionary has to come first: the load reads it to reach the list, and the list's load
  // needs the number of items.
  dictionary.Save(out);
  list.Save(out, TFormInformationList::Entries::FieldDefinitions);
  out.WriteInt32(kIndexMarker);
  return static_cast<TMemoryStream*>(out.Stream())->Bytes();
}

// The resource read as the language set reads it, offered Index (none when
// null).
struct IndexLoaded {
  // The dictionary is kept beside the list because caption places are positions among its items.
  TFieldDictionary dictionary;
  TFormInformationList list;
  int32_t after = 0;  // what the reader after the list finds
};

std::unique_ptr<IndexLoaded> LoadIndexedResource(const Bytes& resource, const Bytes* index) {
  // The container and both filers end with this function, while callers go on to ask for names and
  // definitions. The list's later answers must therefore not depend on these locals.
  ResourceBlobWriter blob;
  blob.Add("_D", resource);
  if (index) blob.Add("_F", *index);
  TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("D", 0));
  std::unique_ptr<TKBFiler> indexFiler(index ? container.GetFiler("F", 0) : nullptr);
  auto loaded = std::make_unique<IndexLoaded>();
  // One filer runs through all three reads, so their order is fixed: the dictionary leaves it at
  // the list, and the list leaves it at the marker. Places() gives the bound that a caption place
  // in the index must stay below.
  loaded->dictionary.Load(*filer);
  loaded->list.LoadIndexed(*filer, indexFiler.get(), static_cast<uint32_t>(loaded->dictionary.Places()));
  loaded->after = filer->ReadInt32();
  return loaded;
}

// Every answer the list gives of its definitions, and the caption place
// each would show (stored when the index was taken, else computed).
std::vector<std::string> IndexAnswers(IndexLoaded& loaded) {
  TFormInformationList& list = loaded.list;
  const std::vector<uint32_t> computed = ComputeCaptionPlaces(loaded.dictionary, list);
  std::vector<std::string> answers{"after " + std::to_string(loaded.after)};
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i) {
    const TFieldInformation* definition = list.FieldDefinition(i);
    // With an index the stored place is used, without one the computed place. Equal answers from
    // an indexed and a plain load thus also show that the index holds the places the computation
    // gives.
    const uint32_t place = list.StoredCaptionPlace(i).value_or(computed[static_cast<std::size_t>(i)]);
    answers.push_back(std::to_string(definition->Number) + " kind " + std::to_string(definition->Kind) + " help " +
                      std::to_string(list.FieldDefinitionHelpContext(i)) + " " + definition->Caption() + "/" +
                      definition->ShortName() + " place " + std::to_string(place));
    // Position to Number and back to position must agree, which checks the search by Number for
    // each definition.
    EXPECT_EQ(list.FieldDefinitionIndex(definition->Number), i);
  }
  TKBFiler out(std::make_unique<TMemoryStream>());
  // The saved bytes join the answers, so a difference in a field not spelled out above still
  // shows.
  list.Save(out);
  const Bytes saved = static_cast<TMemoryStream*>(out.Stream())->Bytes();
  answers.push_back("saved " + std::string(saved.begin(), saved.end()));
  return answers;
}

TEST(FieldDefinitionIndexTest, LayoutOfTheWrittenIndex) {
  const Bytes resource = IndexedDictionaryResource();
  const Bytes index = ComputeFieldDefinitionIndex(resource);
  // After the header comes one 12-byte record for each definition: its Number at 0, the offset of
  // its kind byte in the resource at 4 and its caption place at 8. The header holds the count at 0
  // and the offset of the list at 4, where the resource has the list's own count.
  ASSERT_EQ(index.size(), TFieldDefinitionIndex::kHeaderBytes + 5 * TFieldDefinitionIndex::kRecordBytes);
  EXPECT_EQ(LoadLittleEndian<uint32_t>(index.data()), 5u);
  const auto listStart = LoadLittleEndian<uint32_t>(index.data() + 4);
  EXPECT_EQ(LoadLittleEndian<int32_t>(resource.data() + listStart), 5);
  const std::unique_ptr<IndexLoaded> loaded = LoadIndexedResource(resource, nullptr);
  // The items' places in stored order, found by their keys.
  auto placeOf = [&](int16_t field) {
    for (int32_t place = 0; place < loaded->dictionary.Places(); ++place)
      if (loaded->dictionary.ItemAtPlace(place)->Field.Field == field) return static_cast<uint32_t>(place);
    return kNoCaptionPlace;
  };
  // Field 2: item 1 shows it without a description, item 2 with one; field
  // 3 names item 3 though it has a caption of its own; field 4 none.
  const uint32_t captions[] = {placeOf(2), placeOf(2), placeOf(3), kNoCaptionPlace, placeOf(3)};
  for (int16_t field = 1; field <= 5; ++field) {
    SCOPED_TRACE(field);
    const uint8_t* record = index.data() + TFieldDefinitionIndex::kHeaderBytes + (field - 1) * 12;
    EXPECT_EQ(LoadLittleEndian<int32_t>(record), IndexFieldNumber(field));
    const auto kind = LoadLittleEndian<uint32_t>(record + 4);
    // In the resource the four-byte Number stands directly before the kind byte, so stepping back
    // 4 from the stored offset must find the same Number as the record.
    EXPECT_EQ(LoadLittleEndian<int32_t>(resource.data() + kind - 4), IndexFieldNumber(field));
    EXPECT_EQ(resource[kind], field % 3);
    EXPECT_EQ(LoadLittleEndian<uint32_t>(record + 8), captions[field - 1]);
  }
}

TEST(FieldDefinitionIndexTest, TheStoredIndexAnswersAsTheDefinitionsReadOneByOne) {
  const Bytes resource = IndexedDictionaryResource();
  const Bytes index = ComputeFieldDefinitionIndex(resource);
  const std::unique_ptr<IndexLoaded> indexed = LoadIndexedResource(resource, &index);
  // Both presence checks are needed: if the index were silently turned down, the two loads would
  // take the same path and the comparison would prove nothing.
  ASSERT_TRUE(indexed->list.StoredCaptionPlace(0).has_value());
  const std::unique_ptr<IndexLoaded> plain = LoadIndexedResource(resource, nullptr);
  EXPECT_FALSE(plain->list.StoredCaptionPlace(0).has_value());
  EXPECT_EQ(indexed->after, kIndexMarker);
  EXPECT_EQ(IndexAnswers(*indexed), IndexAnswers(*plain));

  // A definition added leaves the index for places of the list's own.
  auto* added = new TFieldInformation();
  // Field 9 sorts behind fields 1 to 5, so the added definition lands at position 5 and the
  // earlier positions stay as they were.
  added->Number = IndexFieldNumber(9);
  indexed->list.Add(added);
  EXPECT_FALSE(indexed->list.StoredCaptionPlace(0).has_value());
  ASSERT_EQ(indexed->list.FieldDefinitionCount(), 6);
  EXPECT_EQ(indexed->list.FieldDefinition(5), added);
  EXPECT_EQ(indexed->list.Find(IndexFieldNumber(4))->ShortName(), "F4");
}

TEST(FieldDefinitionIndexTest, AnIndexThatDoesNotFitItsListIsNotTakenAndOneThatMisstatesAnEntryIsRefused) {
  const Bytes resource = IndexedDictionaryResource();
  const Bytes intact = ComputeFieldDefinitionIndex(resource);
  const std::vector<std::string> expected = IndexAnswers(*LoadIndexedResource(resource, nullptr));
  const auto header = TFieldDefinitionIndex::kHeaderBytes;
  auto put = [](Bytes bytes, std::size_t at, uint32_t value) {
    // The bytes come in by value, so each case alters its own copy and intact stays usable for the
    // next.
    StoreLittleEndian(value, bytes.data() + at);
    return bytes;
  };
  auto number = [&](int record) { return LoadLittleEndian<uint32_t>(intact.data() + header + record * 12); };
  auto stored = [&](int record) { return LoadLittleEndian<uint32_t>(intact.data() + header + record * 12 + 4); };
  Bytes trailing = intact;
  trailing.push_back(0);
  // These cases break what the load itself checks: the index's size against its count, the list's
  // start, and the first and last records against the resource. Each one must be passed over
  // without an error. For instance, a count of 6 over five records does not match the size.
  const struct {
    const char* damage;
    Bytes index;
  } cases[] = {
      {"empty", {}},
      {"short header", Bytes(intact.begin(), intact.begin() + 6)},
      {"one record short", Bytes(intact.begin(), intact.end() - 12)},
      {"a byte after", trailing},
      {"count above the records", put(intact, 0, 6)},
      {"count of zero", put(Bytes(intact.begin(), intact.begin() + header), 0, 0)},
      {"list start moved", put(intact, 4, LoadLittleEndian<uint32_t>(intact.data() + 4) + 1)},
      {"first kind byte moved", put(intact, header + 4, stored(0) + 1)},
      {"last kind beyond the resource", put(intact, header + 4 * 12 + 4, 0xFFFFFFF0)},
      {"last number not the stored one", put(intact, header + 4 * 12, number(4) + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    const std::unique_ptr<IndexLoaded> loaded = LoadIndexedResource(resource, &c.index);
    // A missing caption place shows that the index was not taken; the full comparison shows that
    // the plain read then filled in for it.
    EXPECT_FALSE(loaded->list.StoredCaptionPlace(0).has_value());
    EXPECT_EQ(IndexAnswers(*loaded), expected);
  }
  // The entries' order is the compiler's: an index that fits but misstates
  // an entry or its order is taken, and raises the read error when a read
  // relies on what it misstates.
  const struct {
    const char* damage;
    Bytes index;
  } misstated[] = {
      {"numbers out of order", put(put(intact, header, number(1)), header + 12, number(0))},
      {"a form's number", put(intact, header, 7)},
      {"number not the stored one", put(intact, header + 24, number(2) + 1)},
      {"a kind byte inside the entry before", put(intact, header + 2 * 12 + 4, stored(1) + 1)},
      {"a kind byte past the last", put(intact, header + 2 * 12 + 4, stored(4) + 8)},
      {"caption place past the items", put(intact, header + 8, 3)},
  };
  for (const auto& c : misstated) {
    SCOPED_TRACE(c.damage);
    const std::unique_ptr<IndexLoaded> loaded = LoadIndexedResource(resource, &c.index);
    // Record 1 is asked because no case alters its caption place; the last one alters that of
    // record 0.
    ASSERT_TRUE(loaded->list.StoredCaptionPlace(1).has_value());
    EXPECT_THROW(IndexAnswers(*loaded), EReadError);
  }
  // A resource whose stored names do not fit is read one by one and refused.
  Bytes damaged = resource;
  // From the kind byte, 1 steps over it and 16 over the fixed fields. The length written there,
  // 127, exceeds the 8 bytes left for the short name and the marker, and as this is the last entry
  // the load notices it.
  const std::size_t caption = stored(4) + 1 + 16;  // the last definition's caption length
  damaged[caption] = 0x7F;
  EXPECT_THROW(LoadIndexedResource(damaged, &intact), EReadError);
}

// The load reads no definition but the last: one in the middle that does
// not fill its bytes is found when it is first read, and every other one
// answers as the intact resource's.
TEST(FieldDefinitionIndexTest, ADefinitionThatDoesNotFillItsBytesRaisesWhenFirstRead) {
  const Bytes resource = IndexedDictionaryResource();
  const Bytes index = ComputeFieldDefinitionIndex(resource);
  const std::unique_ptr<IndexLoaded> intact = LoadIndexedResource(resource, nullptr);
  const auto stored = [&](int record) {
    return LoadLittleEndian<uint32_t>(index.data() + TFieldDefinitionIndex::kHeaderBytes + record * 12 + 4);
  };
  // Position 0 is the first definition and position 2 the one with a caption of its own; the last
  // is left out because the load reads it.
  for (const int damaged : {0, 2}) {
    SCOPED_TRACE(damaged);
    Bytes bytes = resource;
    // The flip turns length 0 into 1 and length 3 into 2, which shifts where the short name's
    // length is read. For position 0 it becomes the bytes 00 and 'F', 0x4600 or 17920, far more
    // than the entry holds. The size of the resource is unchanged, so the index's offsets still
    // apply.
    bytes[stored(damaged) + 1 + 16] ^= 0x01;  // its caption's length
    const std::unique_ptr<IndexLoaded> loaded = LoadIndexedResource(bytes, &index);
    TFormInformationList& list = loaded->list;
    ASSERT_TRUE(list.StoredCaptionPlace(0).has_value());
    EXPECT_EQ(loaded->after, kIndexMarker);
    ASSERT_EQ(list.FieldDefinitionCount(), intact->list.FieldDefinitionCount());
    for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i) {
      // Numbers come without touching the damaged entry, so this check runs for it as well, before
      // the loop skips it.
      EXPECT_EQ(list.FieldDefinitionNumber(i), intact->list.FieldDefinitionNumber(i));
      if (i == damaged) continue;
      EXPECT_EQ(list.FieldDefinitionHelpContext(i), intact->list.FieldDefinitionHelpContext(i)) << i;
      EXPECT_EQ(list.FieldDefinition(i)->Caption(), intact->list.FieldDefinition(i)->Caption()) << i;
    }
    // Even the help context, which lies ahead of the damaged length, is refused: an entry is
    // checked as a whole before it answers anything but its Number. Each way of reaching it must
    // raise.
    EXPECT_THROW(list.FieldDefinitionHelpContext(damaged), EReadError);
    EXPECT_THROW(list.FieldDefinition(damaged), EReadError);
    EXPECT_THROW(list.Find(list.FieldDefinitionNumber(damaged)), EReadError);
    // Adding a definition keeps the places without further checks: the
    // damaged one is refused first.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // The second attempt shows that the first left the list as it was: same count, same Numbers
      // and the same refusal.
      auto* added = new TFieldInformation();  // the list owns it, also when it raises
      added->Number = IndexFieldNumber(9);
      EXPECT_THROW(list.Add(added), EReadError);
      EXPECT_EQ(list.FieldDefinitionCount(), intact->list.FieldDefinitionCount());
      EXPECT_EQ(list.FieldDefinitionNumber(1), intact->list.FieldDefinitionNumber(1));
    }
  }
}

}  // namespace
