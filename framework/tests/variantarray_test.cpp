/*
 * Checks a growing list of named, typed values: how entries are read, set, found, saved and
 * loaded. Entries come into being when asked for by index or name, so even a lookup can lengthen
 * the list. A setter that changes a value reports through the array's OnChange, whose answer
 * decides whether the array counts as modified; during an update the event is skipped. ChangeLog
 * records those events, Holding plants values through the stored form, and SavedBytes exposes that
 * form for exact comparison.
 */
#include "framework/variantarray.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/tests/filertestutil.h"
#include "framework/variantstream.h"

namespace {

// Records every change event; clears Accept when told to.
struct ChangeLog {
  // Pointers to the array's own entries, kept to compare identity and number of events; the log
  // does not own them.
  std::vector<TKBVariant*> items;
  bool refuse = false;

  // The handler captures this log by address, so the array must not report a change once the log
  // is gone.
  void Watch(TKBVariantArray& array) {
    array.OnChange = [this](TKBVariantArray&, TKBVariant& item, bool& accept) {
      items.push_back(&item);
      if (refuse) accept = false;
    };
  }
};

// A variant holding the value, by loading it from its coding.
TKBVariant* Holding(TKBVariantArray& array, const Variant& value) {
  TMemoryStream stream;
  // Four bytes of count, two of name length and one assigned flag make 7. The length is passed
  // explicitly because the literal contains zero bytes.
  stream.WriteBuffer("\x01\x00\x00\x00\x00\x00\x01", 7);  // count 1, no name, assigned
  WriteVariant(stream, value);
  stream.SetPosition(0);
  TKBFiler filer(std::make_unique<TMemoryStream>(stream.Bytes()));
  array.Load(filer);
  return array.Items(0);
}

TEST(TKBVariantTest, GettersAnswerOnlyForTheirOwnTypes) {
  TKBVariantArray array;
  struct Case {
    const char* name;
    Variant value;
    std::string text;
    int64_t integer;
    Amount currency;
    double date;
    bool boolean;
  };
  // Nothing is converted between kinds: the text "42" gives integer 0, and a currency gives no
  // integer. A double answers to none of these getters. Wide text comes back with one byte per
  // character, the euro sign as 0x80.
  const Case cases[] = {
      {"empty", Variant(), "", 0, 0, 0, false},
      {"null", Variant::Null(), "", 0, 0, 0, false},
      {"text", Variant::FromString("42"), "42", 0, 0, 0, false},
      {"wide", Variant::FromWideString(u"\u00E9\u20AC"), "\xE9\x80", 0, 0, 0, false},
      {"int8", Variant::FromInt8(-5), "", -5, 0, 0, false},
      {"word", Variant::FromUInt16(65535), "", 65535, 0, 0, false},
      {"int64", Variant::FromInt64(int64_t{1} << 40), "", int64_t{1} << 40, 0, 0, false},
      {"currency", Variant::FromCurrency(15000), "", 0, 15000, 0, false},
      {"date", Variant::FromDate(37716.5), "", 0, 0, 37716.5, false},
      {"double", Variant::FromDouble(2.5), "", 0, 0, 0, false},
      {"true", Variant::FromBoolean(true), "", 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    TKBVariant* v = Holding(array, c.value);
    EXPECT_EQ(v->GetString(), c.text) << c.name;
    EXPECT_EQ(v->GetInteger(), c.integer) << c.name;
    EXPECT_EQ(v->GetCurrency(), c.currency) << c.name;
    EXPECT_EQ(v->GetDate(), c.date) << c.name;
    EXPECT_EQ(v->GetBoolean(), c.boolean) << c.name;
  }
}

TEST(TKBVariantTest, ArrayGettersNeedEveryElementOfTheirType) {
  TKBVariantArray array;
  // Integer elements of different widths may be mixed as long as each fits 32 bits.
  TKBVariant* ints = Holding(array, Variant::FromArray({Variant::FromInt8(1), Variant::FromInt32(70000)}));
  EXPECT_EQ(ints->GetIntegerArray(), (std::vector<int32_t>{1, 70000}));
  EXPECT_TRUE(ints->GetStringArray().empty());

  TKBVariant* mixed = Holding(array, Variant::FromArray({Variant::FromInt32(1), Variant::FromString("x")}));
  EXPECT_TRUE(mixed->GetIntegerArray().empty());

  // A null element is not skipped; it makes the whole result empty.
  TKBVariant* withNull = Holding(array, Variant::FromArray({Variant::FromString("a"), Variant::Null()}));
  EXPECT_TRUE(withNull->GetStringArray().empty());

  // 2^40 does not fit an int32_t, so the getter gives an empty list and not a truncated number.
  TKBVariant* tooWide = Holding(array, Variant::FromArray({Variant::FromInt64(int64_t{1} << 40)}));
  EXPECT_TRUE(tooWide->GetIntegerArray().empty());

  TKBVariant* texts = Holding(array, Variant::FromArray({Variant::FromString("a"), Variant::FromWideString(u"b")}));
  EXPECT_EQ(texts->GetStringArray(), (std::vector<std::string>{"a", "b"}));

  // A single integer is not treated as an array of one.
  EXPECT_TRUE(Holding(array, Variant::FromInt32(3))->GetIntegerArray().empty());
}

TEST(TKBVariantTest, SettersStoreAndNotifyOnlyWhenTheValueDiffers) {
  TKBVariantArray array;
  ChangeLog log;
  log.Watch(array);
  TKBVariant* v = array.Items(0);
  EXPECT_FALSE(v->Assigned());

  v->SetString("Smith");
  v->SetString("Smith");
  EXPECT_EQ(log.items, (std::vector<TKBVariant*>{v}));
  EXPECT_TRUE(v->Assigned());
  EXPECT_EQ(v->Value(), Variant::FromString("Smith"));

  // The zero of a type on a fresh value is no change, but marks it assigned.
  TKBVariant* fresh = array.Items(1);
  // An empty value already reads as integer 0, so nothing is stored and no event is sent: the type
  // stays Empty and the log still holds only the "Smith" change.
  fresh->SetInteger(0);
  EXPECT_TRUE(fresh->Assigned());
  EXPECT_EQ(fresh->Value().Type(), VariantType::Empty);
  EXPECT_EQ(log.items.size(), 1u);

  struct Step {
    const char* name;
    std::function<void(TKBVariant&)> set;
    Variant stored;
  };
  // A single integer is stored as Int64, while the elements of an integer array are stored as
  // Int32.
  const Step steps[] = {
      {"integer", [](TKBVariant& x) { x.SetInteger(5); }, Variant::FromInt64(5)},
      {"currency", [](TKBVariant& x) { x.SetCurrency(15000); }, Variant::FromCurrency(15000)},
      {"date", [](TKBVariant& x) { x.SetDate(37716.0); }, Variant::FromDate(37716.0)},
      {"boolean", [](TKBVariant& x) { x.SetBoolean(true); }, Variant::FromBoolean(true)},
      {"integer array",
       [](TKBVariant& x) {
         x.SetIntegerArray({1, 2});
       },
       Variant::FromArray({Variant::FromInt32(1), Variant::FromInt32(2)})},
      {"string array", [](TKBVariant& x) { x.SetStringArray({"a"}); }, Variant::FromArray({Variant::FromString("a")})},
  };
  for (const Step& step : steps) {
    log.items.clear();
    // Count() is the index just past the end, so this appends a fresh entry and each step starts
    // from an empty value.
    TKBVariant* target = array.Items(array.Count());
    step.set(*target);
    // The repeated call meets an equal value and must send no second event.
    step.set(*target);
    EXPECT_EQ(target->Value(), step.stored) << step.name;
    EXPECT_EQ(log.items.size(), 1u) << step.name;
    EXPECT_TRUE(target->Assigned()) << step.name;
  }

  // An array setter compares length and elements.
  log.items.clear();
  TKBVariant* list = array.Items(array.Count());
  // Three changes in a row: from empty to two elements, from two to three, then one element
  // differing at equal length.
  list->SetIntegerArray({1, 2});
  list->SetIntegerArray({1, 2, 3});
  list->SetIntegerArray({1, 4, 3});
  EXPECT_EQ(log.items.size(), 3u);
}

TEST(TKBVariantArrayTest, ChangeEventsAndModified) {
  {
    TKBVariantArray array;  // no handler: a change marks it modified
    array.Items(0)->SetBoolean(true);
    EXPECT_TRUE(array.Modified());
  }
  {
    TKBVariantArray array;
    ChangeLog log;
    log.Watch(array);
    // Clearing accept does not stop the event from arriving, but it keeps the array from being
    // marked as modified.
    log.refuse = true;
    array.Items(0)->SetBoolean(true);
    EXPECT_EQ(log.items.size(), 1u);
    EXPECT_FALSE(array.Modified());
  }
  {
    TKBVariantArray array;
    ChangeLog log;
    log.Watch(array);
    log.refuse = true;
    // Between BeginUpdate and EndUpdate the handler is not asked, so its refusal has no effect and
    // the change marks the array modified. Events resume with the next set after EndUpdate.
    array.BeginUpdate();
    array.Items(0)->SetString("x");
    array.EndUpdate();
    EXPECT_TRUE(log.items.empty());
    EXPECT_TRUE(array.Modified());  // set without the event during an update
    array.Items(0)->SetString("y");
    EXPECT_EQ(log.items.size(), 1u);
  }
}

TEST(TKBVariantArrayTest, ItemsExtendTheListOnDemand) {
  TKBVariantArray array;
  EXPECT_EQ(array.Items(-1), nullptr);
  // Asking for index 5 of an empty array creates entries 0 to 5, hence a count of 6. Asking again
  // returns the same entry.
  TKBVariant* fifth = array.Items(5);
  EXPECT_EQ(array.Count(), 6);
  EXPECT_EQ(fifth->Owner(), &array);
  EXPECT_EQ(array.Items(5), fifth);
  EXPECT_EQ(array.IndexOf(fifth), 5);
  EXPECT_FALSE(fifth->Assigned());
  EXPECT_EQ(fifth->Name(), "");
}

TEST(TKBVariantArrayTest, ValueByNameFindsTheLastMatchIgnoringAsciiCase) {
  TKBVariantArray array;
  // An unknown name is added as a new entry, so the first lookup raises the count to 1 and the
  // second, in capitals, finds that entry.
  TKBVariant* first = array.ValueByName("Surname");
  EXPECT_EQ(array.Count(), 1);
  EXPECT_EQ(array.ValueByName("SURNAME"), first);
  EXPECT_EQ(array.Count(), 1);

  // This extends the list from one entry to four. Once renamed, entry 3 matches as well as entry
  // 0, and the later one wins.
  TKBVariant* later = array.Items(3);
  later->SetName("surname");
  EXPECT_EQ(array.ValueByName("Surname"), later);

  // Only ASCII letters fold: é and É are different names.
  TKBVariant* accented = array.ValueByName("\xE9t\xE9");
  EXPECT_NE(array.ValueByName("\xC9T\xC9"), accented);
}

Bytes SavedBytes(TKBVariantArray& array) {
  std::unique_ptr<TKBFiler> filer(NewFilerOver());
  array.Save(*filer);
  return StreamBytes(*filer);
}

TEST(TKBVariantArrayTest, SavesNameAssignedAndValuePerEntry) {
  TKBVariantArray array;
  array.ValueByName("N")->SetInteger(100);
  array.Items(2);                                                        // a gap, saved as a fresh entry
  // After the four-byte count, each entry has a two-byte name length, the name, the assigned flag
  // and the value. The value opens with a four-byte type code: 100 was set as an integer but takes
  // code 2 and one byte, and an empty value is the code 0x0A alone.
  EXPECT_EQ(SavedBytes(array), (Bytes{3, 0, 0,   0,                      //
                                      1, 0, 'N', 1,    2, 0, 0, 0, 100,  //
                                      0, 0, 0,   0x0A, 0, 0, 0,          //
                                      0, 0, 0,   0x0A, 0, 0, 0}));
}

TEST(TKBVariantArrayTest, LoadRestoresWhatSaveWrote) {
  TKBVariantArray array;
  array.ValueByName("Name")->SetString("Smith");
  array.ValueByName("Due")->SetCurrency(123456);
  array.ValueByName("Codes")->SetIntegerArray({3, 4});
  // The three names took entries 0 to 2, so this also creates 3 and 4 as unassigned gaps.
  array.Items(5)->SetDate(37716.5);
  const Bytes saved = SavedBytes(array);

  TKBVariantArray loaded;
  ChangeLog log;
  log.Watch(loaded);
  // Nine assigned entries show that Load drops the surplus and resets the gaps. Their own change
  // events are cleared from the log next, so that any left afterwards would come from Load.
  for (int i = 0; i < 9; ++i) loaded.Items(i)->SetBoolean(true);  // more entries than stored
  log.items.clear();
  std::unique_ptr<TKBFiler> filer(NewFilerOver(saved));
  loaded.Load(*filer);
  EXPECT_EQ(loaded.Count(), 6);
  EXPECT_TRUE(log.items.empty());
  EXPECT_EQ(loaded.ValueByName("name")->GetString(), "Smith");
  EXPECT_EQ(loaded.ValueByName("DUE")->GetCurrency(), 123456);
  EXPECT_EQ(loaded.ValueByName("Codes")->GetIntegerArray(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(loaded.Items(5)->GetDate(), 37716.5);
  EXPECT_TRUE(loaded.Items(5)->Assigned());
  EXPECT_FALSE(loaded.Items(3)->Assigned());
  EXPECT_EQ(loaded.Items(3)->Value().Type(), VariantType::Empty);
  // ValueByName would have added an entry for a name it did not find, so equal bytes also show
  // that the lookups above met loaded entries.
  EXPECT_EQ(SavedBytes(loaded), saved);
}

TEST(TKBVariantArrayTest, LoadValuesReadsTheOlderLayout) {
  TKBVariantArray array;
  // The name set here must be gone after loading, since the older layout stores none.
  array.Items(0)->SetName("old");
  // This layout has a count and then bare values, with no names or assigned flags. The flag
  // therefore follows from the value: a null loads as not assigned, while an empty value loads as
  // assigned.
  std::unique_ptr<TKBFiler> filer(NewFilerOver({3, 0, 0, 0,          //
                                                6, 0, 0, 0, 1, 'x',  //
                                                0, 0, 0, 0,          // null
                                                0x0A, 0, 0, 0}));    // empty
  array.LoadValues(*filer);
  ASSERT_EQ(array.Count(), 3);
  EXPECT_EQ(array.Items(0)->Name(), "");
  EXPECT_EQ(array.Items(0)->GetString(), "x");
  EXPECT_TRUE(array.Items(0)->Assigned());
  EXPECT_FALSE(array.Items(1)->Assigned());
  EXPECT_TRUE(array.Items(2)->Assigned());
}

TEST(TKBVariantArrayTest, LoadRefusesCountsTheStreamCannotHold) {
  // The first count is 0x7FFFFFFF, the second has every bit set, and the third promises two
  // entries but brings one.
  const Bytes cases[] = {
      {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0},
      {0xFF, 0xFF, 0xFF, 0xFF},
      {2, 0, 0, 0, 0, 0, 1, 0x0A, 0, 0, 0},  // the second entry is missing
  };
  for (const Bytes& bytes : cases) {
    TKBVariantArray array;
    std::unique_ptr<TKBFiler> filer(NewFilerOver(bytes));
    EXPECT_THROW(array.Load(*filer), EReadError);
    // The first filer has already been read from, so LoadValues gets a new one over the same
    // bytes.
    std::unique_ptr<TKBFiler> values(NewFilerOver(bytes));
    EXPECT_THROW(array.LoadValues(*values), EReadError);
    // A failed load may leave entries behind, but never as many as a false count claims.
    EXPECT_LE(array.Count(), 2);
  }
}

}  // namespace
