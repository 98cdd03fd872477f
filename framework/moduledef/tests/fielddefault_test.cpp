/*
 * Checks the collection of field defaults: the bytes it saves, the order it sorts by, and what a
 * load does with duplicates or a damaged header. The tests fill a collection, turn it into bytes
 * with Save, in some cases edit those bytes, and load them into a fresh collection. The duplicate
 * rule and the ownership are the first two stored bytes, so editing them changes how the loading
 * collection behaves.
 */
#include "framework/moduledef/fielddefault.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/filer.h"

namespace {

using Bytes = std::vector<uint8_t>;

TFieldDefault* NewDefault(TQReference field, int64_t amount, const std::string& text = "", uint8_t choice = 0) {
  return NewRecord<TFieldDefault>(field, amount, text, choice);
}

Bytes Save(TFieldDefaultCollection& list) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  list.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

TEST(FieldDefaultTest, StoredLayoutAndRoundTrip) {
  TFieldDefaultCollection defaults;
  defaults.Insert(NewDefault(MakeQReference(4, 0, 0, 0, kQRefNumber), 100000000));  // 10,000.00
  defaults.Insert(NewDefault(MakeQReference(5, 1, -1, 2, kQRefText), 0, "Yes", 1));
  const Bytes bytes = Save(defaults);
  // Row -1 is stored as 0xFF, 0xFF, and a text as a 16-bit length and its characters: 3, 0, 'Y',
  // 'e', 's'.
  const Bytes expected = {2,    2,    2,    0,    0,    0,        // Duplicates, Ownership, count
                          4,    0,    0,    0,    0,    0, 0, 0,  // Form 4, Copy, Row, Field, Kind
                          0x00, 0xE1, 0xF5, 0x05, 0,    0, 0, 0,  // 100,000,000
                          0,    0,    0,                          // empty text, choice
                          5,    0,    1,    0xFF, 0xFF, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 'Y', 'e', 's', 1};
  EXPECT_EQ(bytes, expected);

  TFieldDefaultCollection loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  loaded.Load(filer);
  EXPECT_EQ(filer.Remaining(), 0);
  ASSERT_EQ(loaded.Count(), 2);
  const TFieldDefault* text = loaded.Find(MakeQReference(5, 1, -1, 2, kQRefText));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "Yes");
  EXPECT_EQ(text->Choice, 1);
  EXPECT_EQ(loaded.Find(MakeQReference(4, 0, 0, 0, kQRefNumber))->Amount, 100000000);
  // The kind is part of the key: the same cell asked for as text is not the stored number.
  EXPECT_EQ(loaded.Find(MakeQReference(4, 0, 0, 0, kQRefText)), nullptr);
  EXPECT_EQ(Save(loaded), bytes);
}

TEST(FieldDefaultTest, OrderedByFormCopyRowFieldAndKind) {
  // Stored out of order; loading puts each in its sorted place.
  const std::vector<TQReference> sorted = {MakeQReference(-1, 9, 9, 9, 2), MakeQReference(3, 0, 5, 0, 0),
                                           MakeQReference(3, 1, -4, 0, 0), MakeQReference(3, 1, 2, -1, 0),
                                           MakeQReference(3, 1, 2, 7, 0),  MakeQReference(3, 1, 2, 7, 1)};
  TFieldDefaultCollection source;
  // InsertAt with the count as position appends without sorting, so the saved bytes run from the
  // largest key to the smallest. Copy outranks row: row 5 of copy 0 sorts before row -4 of copy 1.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) source.InsertAt(source.Count(), NewDefault(*it, 1));
  TFieldDefaultCollection loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(Save(source)));
  loaded.Load(filer);
  ASSERT_EQ(loaded.Count(), 6);
  for (int32_t i = 0; i < loaded.Count(); ++i) EXPECT_EQ(loaded.Item(i)->Field, sorted[static_cast<size_t>(i)]) << i;
}

TEST(FieldDefaultTest, DuplicateUnderRaiseRuleFailsAndKeepsWhatWasRead) {
  TFieldDefaultCollection source;
  source.InsertAt(0, NewDefault(MakeQReference(4, 0, 0, 0, 0), 1));
  source.InsertAt(1, NewDefault(MakeQReference(4, 0, 0, 0, 0), 2));
  source.InsertAt(2, NewDefault(MakeQReference(4, 0, 0, 1, 0), 3));
  Bytes bytes = Save(source);

  // InsertAt let two equal keys into the source, and byte 0 holds the rule the loading list will
  // apply to them.
  bytes[0] = kDuplicatesError;
  {
    TFieldDefaultCollection loaded;
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    try {
      loaded.Load(filer);
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_STREQ(e.what(), "Duplicate Object index");
    }
    // The second record raises the error, so the first stays and the third is not reached.
    EXPECT_EQ(loaded.Count(), 1);
  }
  bytes[0] = kDuplicatesIgnore;
  {
    TFieldDefaultCollection loaded;
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    loaded.Load(filer);
    // Of amounts 1, 2 and 3 the second is dropped and reading goes on to the third.
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Item(0)->Amount, 1);  // the first one stays
  }
}

TEST(FieldDefaultTest, DamagedCountOrOwnershipIsRefusedBeforeReading) {
  TFieldDefaultCollection source;
  source.Insert(NewDefault(MakeQReference(4, 0, 0, 0, 0), 1));
  Bytes objects = Save(source);
  objects[1] = kOwnsObjects;  // records freed as objects would be a wild free
  // The first case claims 0x7FFFFFFF records with two bytes left to read.
  for (const Bytes& bytes : {Bytes{2, 2, 0xFF, 0xFF, 0xFF, 0x7F, 4, 0}, objects}) {
    TFieldDefaultCollection loaded;
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    EXPECT_THROW(loaded.Load(filer), EReadError);
    EXPECT_EQ(loaded.Count(), 0);
  }
}

}  // namespace
