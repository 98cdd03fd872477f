/*
 * Checks the field dictionary, a hash table of items keyed by an eight-byte field reference, and
 * the line, CT23 and alias lists made from it. Items are written to bytes and read back either
 * whole from a stream or in place from a module resource, where an item is built only when it is
 * asked for. A stored index can accompany the resource and spare the load from walking the items.
 * The index tests load the same record with and without it and compare the look-ups, then damage
 * the index or the record to see whether it is passed over, or refused with the read error.
 */
#include "framework/moduledef/fielddictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/tests/ownmoduleresource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The array parameter accepts only literals of six characters plus the terminator. Six are copied,
// since a line key stores its code without a terminator.
TFieldKey LineKey(int16_t form, const char (&code)[7]) {
  TFieldKey key;
  key.Form = form;
  std::memcpy(key.Code, code, 6);
  return key;
}

// A calculated amount of SA100 shown on two page fields, box 1.3 of page 11.
TFieldDictionaryItem* AddBox13(TFieldDictionary& dictionary) {
  TFieldDictionaryItem* item = dictionary.NewItem();
  // The field must be set before Insert, which takes the item's slot and its duplicate check from
  // it.
  item->Field = MakeQReference(28, 0, 0, 3, kQRefNumber);
  item->ValueKind = 1;
  item->DisplayFlags = 3;
  item->CT23Number = 0x01020304;
  item->Decimals = 2;
  item->Attribute15 = 0xAA;
  item->Attribute16 = 0xBB;
  item->EntryKind = kEntryKindCalculated;
  item->FieldFlags = kFieldWholeNumber | kFieldNoMarkAudits;
  item->LineKey = LineKey(11, "0001.3");
  item->LineCaptionIndex = 255;
  item->CategoryMask = 0x7FF3FFFF;
  item->Links = {{kXRefMainPlace, 11, 4}, {kXRefSecondaryPlace, 12, 1}};
  item->QRefs = {MakeQReference(1, 2, 3, 4, 1)};
  item->Alias = "FileByInternet";
  item->PlugInName = "P";
  item->Description = "Total";
  // The length is given because the text holds NULs; from the bare literal the string would end
  // after "Yes".
  item->FormatText = std::string("\x01Yes\0\0No\0\0", 10);
  item->EditMask = "M";
  dictionary.Insert(item);
  return item;
}

// Writes a single item without the table's size and count, so offset 0 is the first byte of its
// field reference. Tests also use it to compare two items by all their stored bytes.
Bytes WriteOne(TFieldDictionary& dictionary, TFieldDictionaryItem* item) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  dictionary.WriteItem(filer, item);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

TEST(FieldDictionaryTest, ItemLayout) {
  TFieldDictionary dictionary;
  TFieldDictionaryItem* item = AddBox13(dictionary);
  // The first four rows are the fixed block of 32 bytes: 8 for the field, 11 up to the flags, 8
  // for the line key and 5 for caption index and mask. What follows varies in length: counted
  // links of 5 bytes, counted references of 8, then five texts, each behind a 16-bit length.
  const Bytes expected = {28,  0,    0,    0,    0,    3,   0,   0,                   // Field
                          1,   3,    4,    3,    2,    1,   2,   0xAA, 0xBB, 1,   5,  // ValueKind .. FieldFlags
                          11,  0,    '0',  '0',  '0',  '1', '.', '3',                 // LineForm, BoxCode
                          255, 0xFF, 0xFF, 0xF3, 0x7F,                                // LineCaptionIndex, CategoryMask
                          2,   4,    11,   0,    4,    0,   5,   12,   0,    1,   0,  // links
                          1,   1,    0,    2,    3,    0,   4,   0,    1,             // references
                          14,  0,    'F',  'i',  'l',  'e', 'B', 'y',  'I',  'n', 't', 'e', 'r', 'n',
                          'e', 't',  1,    0,    'P',  5,   0,   'T',  'o',  't', 'a', 'l', 10,  0,
                          1,   'Y',  'e',  's',  0,    0,   'N', 'o',  0,    0,   1,   0,   'M'};
  EXPECT_EQ(WriteOne(dictionary, item), expected);
}

TEST(FieldDictionaryTest, EmptyListsTakeOnlyTheirCountByte) {
  TFieldDictionary dictionary;
  TFieldDictionaryItem* item = dictionary.NewItem();
  item->Field = MakeQReference(1, 0, 0, 0, 0);
  item->QRefs = {MakeQReference(2, 0, 0, 0, 0)};
  Bytes bytes = WriteOne(dictionary, item);
  // The block, a zero link count, a reference count of 1 with its 8 bytes, and five empty texts of
  // 2 length bytes each: 52 bytes.
  ASSERT_EQ(bytes.size(), 32u + 1 + 1 + 8 + 5 * 2);
  EXPECT_EQ(bytes[32], 0);  // no links
  EXPECT_EQ(bytes[33], 1);  // the reference count follows at once

  TFieldDictionary other;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  // ReadItem does not put the item into the table; it only hands it back to the caller.
  auto* read = static_cast<TFieldDictionaryItem*>(other.ReadItem(filer));
  EXPECT_EQ(filer.Remaining(), 0);
  EXPECT_TRUE(read->Links.empty());
  EXPECT_EQ(read->QRefs, item->QRefs);
}

TEST(FieldDictionaryTest, RoundTripThroughTheTable) {
  TFieldDictionary dictionary;
  AddBox13(dictionary);
  for (int16_t field = 0; field < 40; ++field) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    // Form and kind repeat every three fields while row and field run on, so the 40 keys all
    // differ. Number 17 becomes form 2, row 17, field 17, kind 2.
    item->Field = MakeQReference(field % 3, 0, field, field, field % 3);
    item->Description = "Field " + std::to_string(field);
    dictionary.Insert(item);
  }
  TKBFiler out(std::make_unique<TMemoryStream>());
  dictionary.Save(out);
  const Bytes bytes = static_cast<TMemoryStream*>(out.Stream())->Bytes();
  // The record opens with the table size and the item count, four bytes each. 16411 is 0x401B,
  // stored as 0x1B, 0x40.
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 16411);
  EXPECT_EQ(bytes[4], 41);

  TFieldDictionary loaded;
  TKBFiler in(std::make_unique<TMemoryStream>(bytes));
  loaded.Load(in);
  EXPECT_EQ(in.Remaining(), 0);
  ASSERT_EQ(loaded.Count(), 41);
  const TFieldDictionaryItem* box = loaded.Find(MakeQReference(28, 0, 0, 3, kQRefNumber));
  ASSERT_NE(box, nullptr);
  // Comparing written bytes covers every stored member at once, where single checks could overlook
  // one that was added later.
  EXPECT_EQ(WriteOne(loaded, const_cast<TFieldDictionaryItem*>(box)),
            WriteOne(dictionary, dictionary.Find(box->Field)));
  // This member has no place in the stored layout, so an item that was read starts with 0.
  EXPECT_EQ(box->NotificationId, 0);
  EXPECT_EQ(loaded.Find(MakeQReference(2, 0, 17, 17, 2))->Description, "Field 17");
  EXPECT_EQ(loaded.Find(MakeQReference(2, 0, 17, 17, 1)), nullptr);

  TKBFiler again(std::make_unique<TMemoryStream>());
  loaded.Save(again);
  // Saving what was loaded must repeat the record byte for byte, which also needs the items to
  // come out in the same slot order.
  EXPECT_EQ(static_cast<TMemoryStream*>(again.Stream())->Bytes(), bytes);
}

TEST(FieldDictionaryTest, HashIsTheReferenceAsA64BitValueModuloTheSize) {
  TFieldDictionary dictionary;
  ASSERT_EQ(dictionary.Size(), 16411);
  // The reference is read as one little-endian number: form in bytes 0 and 1, copy in 2, row in 3
  // and 4, field in 5 and 6, kind in 7. Form 1 alone is therefore the value 1.
  TQReference low = MakeQReference(1, 0, 0, 0, 0);
  TQReference high = MakeQReference(0, 0, 0, 2, 0);         // byte 5: 2 << 40
  TQReference negative = MakeQReference(3, 1, 0, 7, 0x82);  // top bit set
  EXPECT_EQ(dictionary.Hash(&low), 1);
  // 2 << 40 is 2^41, which leaves 14775 when divided by 16411.
  EXPECT_EQ(dictionary.Hash(&high), 14775);
  // A kind of 0x80 or more sets the sign bit, and the remainder of a negative number is negative
  // in C++. The hash must not be used as a slot as it stands.
  EXPECT_EQ(dictionary.Hash(&negative), -10517);
  TFieldDictionaryItem* item = dictionary.NewItem();
  item->Field = negative;
  dictionary.Insert(item);
  EXPECT_EQ(dictionary.Find(negative), item);
  // A negative hash is moved up by the table size: 16411 - 10517 gives slot 5894.
  EXPECT_EQ(dictionary.ItemAt(16411 - 10517), item);
  TFieldDictionaryItem* same = dictionary.NewItem();
  same->Field = negative;
  // A second item with a key already in the table is refused, and the count stays at 1.
  EXPECT_THROW(dictionary.Insert(same), EListError);
  EXPECT_EQ(dictionary.Count(), 1);
}

TEST(FieldDictionaryTest, DamagedStreamsRaiseTheReadError) {
  TFieldDictionary dictionary;
  AddBox13(dictionary);
  TKBFiler out(std::make_unique<TMemoryStream>());
  dictionary.Save(out);
  Bytes bytes = static_cast<TMemoryStream*>(out.Stream())->Bytes();

  // One byte short is enough: the last text announces one character and none follows.
  Bytes truncated(bytes.begin(), bytes.end() - 1);
  TFieldDictionary shortRead;
  TKBFiler in(std::make_unique<TMemoryStream>(truncated));
  EXPECT_THROW(shortRead.Load(in), EReadError);

  Bytes badLinks = bytes;
  // Byte 40 is the link count, behind the 8 bytes of size and count and the 32 of the block. 250
  // links would need 1250 bytes.
  badLinks[8 + 32] = 250;  // 250 links of 5 bytes cannot follow
  TFieldDictionary linkRead;
  TKBFiler in2(std::make_unique<TMemoryStream>(badLinks));
  EXPECT_THROW(linkRead.Load(in2), EReadError);
  // The item whose read failed must not be left behind in the table.
  EXPECT_EQ(linkRead.Count(), 0);
}

TEST(FieldDictionaryTest, ClearKeepsTheTableUsable) {
  TFieldDictionary dictionary;
  AddBox13(dictionary);
  dictionary.Clear();
  EXPECT_EQ(dictionary.Count(), 0);
  // The same key can be inserted again, so Clear has emptied the slots and not just reset the
  // count.
  EXPECT_NE(AddBox13(dictionary), nullptr);
  EXPECT_EQ(dictionary.Count(), 1);
}

// ---- loaded from a module resource ----

TEST(FieldDictionaryViewTest, ItemsAreBuiltOnFirstRequestInSlotOrderAndMatchAWholeRead) {
  TFieldDictionary built;
  AddBox13(built);
  for (int16_t field = 0; field < 40; ++field) {
    TFieldDictionaryItem* item = built.NewItem();
    item->Field = MakeQReference(5, 0, 0, field, kQRefNumber);
    item->Links = {{kXRefMainPlace, 7, field}};
    item->Description = "A description longer than a short string " + std::to_string(field);
    built.Insert(item);
  }
  // The record is the saved table followed by a marker, which shows whether the load left the
  // reader exactly at the table's end.
  const Bytes record = RecordWithMarker(built);

  TFieldDictionary viewed;
  int32_t next = 0;
  LoadFromOwnModule(viewed, record, &next);
  EXPECT_EQ(next, kAfterRecord);  // the reader after it goes on where the table ends
  ASSERT_EQ(viewed.Count(), 41);

  // The places walk the items in the table's slot order, none built yet.
  std::vector<TQReference> slotOrder;
  // The place of an item is its rank among the used slots, and that is also the order in which it
  // was saved. The slot numbers themselves have gaps and cannot serve as places.
  for (int32_t slot = 0; slot < built.Size(); ++slot)
    if (const TFieldDictionaryItem* item = built.ItemAt(slot)) slotOrder.push_back(item->Field);
  ASSERT_EQ(viewed.Places(), 41);
  for (int32_t place = 0; place < viewed.Places(); ++place) {
    EXPECT_EQ(viewed.BuiltItemAtPlace(place), nullptr);
    // The bytes of an unbuilt item begin with its fixed block, so its key can be unpacked here
    // without making the dictionary build it.
    const std::span<const uint8_t> bytes = viewed.UnbuiltBytesAtPlace(place);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(kDictionaryBlockBytes));
    TFieldDictionaryItem keys;
    uint8_t block[kDictionaryBlockBytes];
    // The block is copied into an array of its own before it is unpacked; the assertion above
    // makes sure that many bytes are there.
    std::memcpy(block, bytes.data(), sizeof block);
    UnpackDictionaryBlock(block, keys);
    EXPECT_EQ(keys.Field, slotOrder[static_cast<std::size_t>(place)]) << place;
  }

  const TQReference box13 = MakeQReference(28, 0, 0, 3, kQRefNumber);
  TFieldDictionaryItem* found = viewed.Find(box13);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(viewed.Find(box13), found);  // built once, and kept in place
  EXPECT_EQ(WriteOne(viewed, found), WriteOne(built, built.Find(box13)));
  EXPECT_EQ(viewed.Find(MakeQReference(5, 0, 0, 17, kQRefNumber))->Description,
            "A description longer than a short string 17");
  // Fields run from 0 to 39, so 40 is absent. The next look-up has a stored field but copy 1,
  // which makes it a different key.
  EXPECT_EQ(viewed.Find(MakeQReference(5, 0, 0, 40, kQRefNumber)), nullptr);
  EXPECT_EQ(viewed.Find(MakeQReference(5, 1, 0, 17, kQRefNumber)), nullptr);
  int32_t builtPlaces = 0;
  for (int32_t place = 0; place < viewed.Places(); ++place) builtPlaces += viewed.BuiltItemAtPlace(place) != nullptr;
  // Only box 1.3 and field 17 were found. The repeated look-up and the two failed ones built
  // nothing further.
  EXPECT_EQ(builtPlaces, 2);

  // Saved again, built and unbuilt items alike give the stored bytes.
  TKBFiler again(std::make_unique<TMemoryStream>());
  viewed.Save(again);
  // The marker belongs to the test's record and not to the table, so it is added by hand before
  // the bytes are compared.
  again.WriteInt32(kAfterRecord);
  EXPECT_EQ(static_cast<TMemoryStream*>(again.Stream())->Bytes(), record);

  // An item added later goes into the table; the stored items keep their
  // places, and a stored key is refused.
  TFieldDictionaryItem* added = viewed.NewItem();
  added->Field = MakeQReference(6, 0, 0, 1, kQRefNumber);
  viewed.Insert(added);
  EXPECT_EQ(viewed.Count(), 42);
  EXPECT_EQ(viewed.Find(box13), found);
  EXPECT_EQ(viewed.Find(added->Field), added);
  // Stored items that were not yet built stay reachable after the insertion; this one is built
  // only now.
  EXPECT_EQ(viewed.Find(MakeQReference(5, 0, 0, 39, kQRefNumber))->Links.front().Field, 39);
  EXPECT_EQ(viewed.ItemAtPlace(0)->Field, slotOrder.front());
  TFieldDictionaryItem* again13 = viewed.NewItem();
  again13->Field = box13;
  // The duplicate check has to cover the stored items as well as those in the table, or one key
  // would have two items.
  EXPECT_THROW(viewed.Insert(again13), EListError);
  EXPECT_EQ(viewed.Count(), 42);
}

// The value kind and the choice list come from the stored bytes of an
// unbuilt item without building it, from a built item as it now reads, and
// from the table for an item added after the load.
TEST(FieldDictionaryViewTest, ValueKindAndChoicesAreReadWithoutBuildingTheItem) {
  TFieldDictionary built;
  for (int16_t field = 0; field < 6; ++field) {
    TFieldDictionaryItem* item = built.NewItem();
    item->Field = MakeQReference(5, 0, 0, field, kQRefNumber);
    // Kinds run 0, 1, 2, 0, 1, 2, so field 4 starts with kind 1 and field 2 keeps kind 2 to the
    // end.
    item->ValueKind = static_cast<uint8_t>(field % 3);
    item->Description = "Field " + std::to_string(field);
    // A choice list holds NULs; the first field has none.
    if (field > 0) item->FormatText = std::string("\x01Yes\0\x02No\0", 9) + std::to_string(field);
    built.Insert(item);
  }
  TFieldDictionary viewed;
  LoadFromOwnModule(viewed, RecordWithMarker(built));
  const auto field = [](int16_t number) { return MakeQReference(5, 0, 0, number, kQRefNumber); };
  for (int16_t number = 0; number < 6; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(viewed.FindValueKind(field(number)), number % 3);
    // For field 0 this compares an empty text that was found. An absent field gives no value at
    // all, so the two cases stay apart.
    EXPECT_EQ(viewed.FindFormatText(field(number)), built.Find(field(number))->FormatText);
  }
  EXPECT_EQ(viewed.FindValueKind(field(6)), std::nullopt);
  EXPECT_EQ(viewed.FindValueKind(MakeQReference(5, 1, 0, 1, kQRefNumber)), std::nullopt);
  EXPECT_EQ(viewed.FindFormatText(field(6)), std::nullopt);
  // Neither the answers nor the misses above may have built an item.
  for (int32_t place = 0; place < viewed.Places(); ++place) EXPECT_EQ(viewed.BuiltItemAtPlace(place), nullptr) << place;

  // Find builds the item, and from then on the answers must come from it: its stored bytes still
  // say kind 1 and the old choice list.
  viewed.Find(field(4))->ValueKind = 2;
  viewed.Find(field(4))->FormatText = "changed";
  EXPECT_EQ(viewed.FindValueKind(field(4)), 2);
  EXPECT_EQ(viewed.FindFormatText(field(4)), "changed");
  TFieldDictionaryItem* added = viewed.NewItem();
  added->Field = MakeQReference(6, 0, 0, 1, kQRefNumber);
  added->ValueKind = 1;
  added->FormatText = "added";
  viewed.Insert(added);
  EXPECT_EQ(viewed.FindValueKind(added->Field), 1);
  EXPECT_EQ(viewed.FindFormatText(added->Field), "added");
  EXPECT_EQ(viewed.FindValueKind(field(2)), 2);
  // Form 6 now exists in the table, yet another field of it must still be reported as absent.
  EXPECT_EQ(viewed.FindValueKind(MakeQReference(6, 0, 0, 2, kQRefNumber)), std::nullopt);
}

TEST(FieldDictionaryViewTest, TwoItemsOfOneKeyAreRefused) {
  TFieldDictionary built;
  for (int16_t field : {1, 2}) {
    TFieldDictionaryItem* item = built.NewItem();
    item->Field = MakeQReference(5, 0, 0, field, kQRefNumber);
    built.Insert(item);
  }
  Bytes record = RecordWithMarker(built);
  // Both items have empty lists and texts, so each takes the same number of bytes and the second
  // begins that far behind the first.
  const std::size_t itemBytes = WriteOne(built, built.Find(MakeQReference(5, 0, 0, 1, kQRefNumber))).size();
  // Insert would refuse a second item with the same key, so the duplicate is made in the bytes:
  // the first item's reference is copied over the second's, behind the 8 bytes of size and count.
  std::copy_n(record.begin() + 8, kQReferenceSize, record.begin() + 8 + static_cast<std::ptrdiff_t>(itemBytes));
  TFieldDictionary viewed;
  EXPECT_THROW(LoadFromOwnModule(viewed, record), EListError);
  // A refused load leaves the dictionary empty, without the items that came before the duplicate.
  EXPECT_EQ(viewed.Count(), 0);
}

TEST(FieldDictionaryViewTest, DamagedResourcesRaiseTheReadError) {
  TFieldDictionary built;
  AddBox13(built);
  const Bytes record = RecordWithMarker(built);
  // Offset 40 is the link count. Two links of 5 bytes put the reference count at 51, and one
  // reference of 8 bytes puts the alias length at 60 and 61. Setting the high byte at 61 to 0x7F
  // makes a length of 0x7F0E.
  const std::size_t tail = 8 + 32;  // the table's size and count, then the block
  const struct {
    const char* damage;
    std::size_t at;
    uint8_t value;
  } cases[] = {
      {"a table size its items cannot back", 3, 0x7F},
      {"more items than the bytes hold", 4, 2},
      {"links beyond the end", tail, 250},
      {"references beyond the end", tail + 1 + 2 * 5, 250},
      {"an alias beyond the end", tail + 1 + 2 * 5 + 1 + 8 + 1, 0x7F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    // The marker is dropped so that no bytes follow the table; a length that runs too far then has
    // nothing to run into.
    Bytes damaged(record.begin(), record.end() - sizeof kAfterRecord);
    damaged[c.at] = c.value;
    TFieldDictionary viewed;
    EXPECT_THROW(LoadFromOwnModule(viewed, damaged), EReadError);
    EXPECT_EQ(viewed.Count(), 0);
  }
  // Without the marker and one byte more, the edit mask announces one character that is gone.
  Bytes cut(record.begin(), record.end() - sizeof kAfterRecord - 1);  // the edit mask cut short
  TFieldDictionary viewed;
  EXPECT_THROW(LoadFromOwnModule(viewed, cut), EReadError);
}

// ---- indexes ----

TEST(FieldIndexesTest, AliasLookUpIgnoresCaseAndAccents) {
  TFieldDictionary dictionary;
  TFieldDictionaryItem* item = AddBox13(dictionary);
  TFieldDictionaryItem* accented = dictionary.NewItem();
  accented->Field = MakeQReference(1, 0, 0, 0, 0);
  accented->Alias = "Pr\xE9vu";  // "Prévu"
  dictionary.Insert(accented);

  TAliasCollection aliases;
  aliases.Insert(item);
  aliases.Insert(accented);
  // The stored spelling is "FileByInternet"; look-ups in either case must reach the same item.
  EXPECT_EQ(aliases.Find("FILEBYINTERNET"), item);
  EXPECT_EQ(aliases.Find("filebyinternet"), item);
  EXPECT_EQ(aliases.Find("PREVU"), accented);
  // 0xC9 is the capital É of code page 1252, so this differs from the stored text in case alone,
  // while "PREVU" above differs in the accent too.
  EXPECT_EQ(aliases.Find("pr\xC9vu"), accented);
  EXPECT_EQ(aliases.Find("FileByPost"), nullptr);
  TFieldDictionaryItem* clash = dictionary.NewItem();
  clash->Field = MakeQReference(2, 0, 0, 0, 0);
  clash->Alias = "PREVU";
  // Equality for the duplicate check is the same as for the look-up: "PREVU" clashes with "Prévu",
  // although the bytes differ.
  EXPECT_THROW(aliases.Insert(clash), EListError);
}

TEST(FieldIndexesTest, LineAndCT23Lists) {
  TFieldDictionary dictionary;
  std::vector<TFieldDictionaryItem*> items;
  const struct {
    int16_t form;
    const char code[7];
    int32_t ct23;
  } rows[] = {{11, "0001.3", 0}, {11, "0001.3", 5}, {9, "0002.a", -1}, {11, "0001.2", 12}};
  for (const auto& row : rows) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    // The row number serves as the form, which gives each item a key of its own in the dictionary
    // while line keys may repeat.
    item->Field = MakeQReference(static_cast<int16_t>(items.size()), 0, 0, 0, 0);
    item->LineKey = LineKey(row.form, row.code);
    item->CT23Number = row.ct23;
    dictionary.Insert(item);
    items.push_back(item);
  }

  TLineInformationList lines;
  // Two rows share form 11 and code 0001.3. The rule has to be set before the first insertion, or
  // the second of them could not be taken.
  lines.SetDuplicates(kDuplicatesAllow);
  for (TFieldDictionaryItem* item : items) lines.Insert(item);
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines.Item(0), items[2]);  // form 9 first
  EXPECT_EQ(lines.Item(1), items[3]);  // then 0001.2 before 0001.3
  // The stored code ends in a small "a", so the look-up of a line key ignores case.
  EXPECT_EQ(lines.Find(LineKey(9, "0002.A")), items[2]);
  TFieldDictionaryItem* first = lines.Find(LineKey(11, "0001.3"));
  // The test accepts either of the two items with this key.
  EXPECT_TRUE(first == items[0] || first == items[1]);
  EXPECT_EQ(lines.Find(LineKey(10, "0001.3")), nullptr);

  TCT23InformationList ct23;
  for (TFieldDictionaryItem* item : items) {
    // Numbers of 0 and below mean there is none, so only 5 and 12 go into the list. That leaves -1
    // with nothing to find.
    if (item->CT23Number > 0) ct23.Insert(item);
  }
  ASSERT_EQ(ct23.Count(), 2);
  EXPECT_EQ(ct23.Item(0), items[1]);
  EXPECT_EQ(ct23.Find(12), items[3]);
  EXPECT_EQ(ct23.Find(-1), nullptr);
}

// The index built at once orders equal line keys as inserting the items one
// by one, in slot order, does.
TEST(FieldIndexesTest, IndexedLinesKeepTheOrderOfOneByOneInsertion) {
  TFieldDictionary dictionary;
  const char* codes[] = {"0001.3", "0001.2", "0001.3", "0002.1", "0001.3", "0001.2"};
  int16_t field = 0;
  for (const char* code : codes) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    // The field number goes up with each item, so the keys differ although three items share code
    // 0001.3 and two share 0001.2.
    item->Field = MakeQReference(3, 0, 0, field++, 0);
    std::memcpy(item->LineKey.Code, code, 6);
    item->LineKey.Form = 11;
    dictionary.Insert(item);
  }
  TFieldDictionaryItem* plain = dictionary.NewItem();  // no line key: not indexed
  plain->Field = MakeQReference(3, 0, 0, field, 0);
  dictionary.Insert(plain);
  TLineInformationList inserted;
  inserted.SetDuplicates(kDuplicatesAllow);
  // This builds the reference order by hand: slot by slot, skipping items without a box code, as
  // the index is expected to do.
  for (int32_t slot = 0; slot < dictionary.Size(); ++slot)
    if (TFieldDictionaryItem* item = dictionary.ItemAt(slot); item && item->HasBoxCode()) inserted.Insert(item);

  TLineInformationList indexed;
  indexed.SetDuplicates(kDuplicatesAllow);
  // A null list is simply not made, so the CT23 and alias lists can be left out.
  IndexDictionary(dictionary, &indexed, nullptr, nullptr);
  ASSERT_EQ(indexed.Count(), 6);
  // Pointers are compared, not keys, because equal keys would hide a changed order among the three
  // items of code 0001.3.
  for (int32_t i = 0; i < inserted.Count(); ++i) EXPECT_EQ(indexed.Item(i), inserted.Item(i)) << i;

  // Read in place, the index holds places and builds an item when it hands
  // it out; the order is the same, and an Insert builds the rest first.
  TFieldDictionary viewed;
  LoadFromOwnModule(viewed, RecordWithMarker(dictionary));
  TLineInformationList placed;
  placed.SetDuplicates(kDuplicatesAllow);
  IndexDictionary(viewed, &placed, nullptr, nullptr);
  ASSERT_EQ(placed.Count(), 6);
  // Making the lines from a dictionary read in place must not build items, or the advantage of
  // that reading would be lost.
  for (int32_t place = 0; place < viewed.Places(); ++place) EXPECT_EQ(viewed.BuiltItemAtPlace(place), nullptr);
  TFieldDictionaryItem* second = placed.Item(1);
  EXPECT_EQ(second->Field, inserted.Item(1)->Field);
  // Items 0 and 1 both have code 0001.2; Find gives the first of an equal run.
  EXPECT_EQ(placed.Find(second->LineKey), placed.Item(0));
  // A copy of an item without a line key, held by the test itself and never put into the
  // dictionary. It takes the key of the last line, 0002.1.
  TFieldDictionaryItem other = *plain;
  other.LineKey = inserted.Item(5)->LineKey;
  placed.Insert(&other);
  ASSERT_EQ(placed.Count(), 7);
  EXPECT_EQ(placed.Item(1), second);
  EXPECT_EQ(placed.Item(5), &other);  // before the equal key, as one by one
  // The new item sits at 5, so what was at 0 to 4 stays and the old item 5 is now at 6. Fields are
  // compared, since the two dictionaries hold different objects.
  for (int32_t i = 0; i < inserted.Count(); ++i)
    EXPECT_EQ(placed.Item(i < 5 ? i : i + 1)->Field, inserted.Item(i)->Field) << i;
}

// ---- the stored index ----

// A dictionary with what each list of the index holds, and what makes the
// order matter: equal line keys (the later place first), a CT23 number
// given twice (the first kept), one alias in two spellings (the first
// kept), keys whose top bit is set (negative as signed 64-bit values), and
// items in none of the lists.
struct IndexFixture {
  // Built is the source of Record and Index, and tests also walk it for the keys to ask for. The
  // nine items give six lines, three CT23 places holding two different numbers, and three alias
  // places holding two different names.
  TFieldDictionary Built;
  Bytes Record;
  Bytes Index;

  IndexFixture() {
    const struct {
      int16_t group;
      uint8_t kind;
      const char* code;
      int32_t ct23;
      const char* alias;
    } rows[] = {
        {3, 0x00, "0001.3", 0, ""},      {3, 0x82, "0001.2", 7, "Total"},
        {4, 0x00, "0001.3", 0, ""},      {4, 0x01, "", 7, ""},
        {5, 0x81, "0001.3", 2, "TOTAL"}, {6, 0x00, "", 0, "Pr\xE9vu"},
        {7, 0x02, "0002.1", -1, ""},     {8, 0x00, "", 0, ""},
        {9, 0x80, "0001.2", 0, ""},
    };
    int16_t field = 0;
    for (const auto& row : rows) {
      TFieldDictionaryItem* item = Built.NewItem();
      item->Field = MakeQReference(row.group, 0, 0, field++, row.kind);
      // Every item gets the form, also those without a code, so it is the code alone that decides
      // whether an item is among the lines.
      item->LineKey.Form = 11;
      // Copies only the characters given; for an empty code nothing is copied and the code stays
      // as NewItem left it.
      std::memcpy(item->LineKey.Code, row.code, std::strlen(row.code));
      item->CT23Number = row.ct23;
      item->Alias = row.alias;
      // The field was already counted up above, so field 0 is described as "Item 1".
      item->Description = "Item " + std::to_string(field);
      Built.Insert(item);
    }
    Record = RecordWithMarker(Built);
    Index = WriteDictionaryIndex(ComputeDictionaryOrders(Built));
  }
};

// A dictionary read in place as the language set reads it, with Index
// offered as its stored index (none when null), and its three indexes.
struct LoadedWithIndex {
  // The lists refer to the dictionary's items and places. Declared after it, they are destroyed
  // before it.
  TFieldDictionary Dictionary;
  TLineInformationList Lines;
  TCT23InformationList CT23;
  TAliasCollection Aliases;

  LoadedWithIndex(const Bytes& record, const Bytes* index) {
    ResourceBlobWriter blob;
    // Resources are stored under their name with a leading underscore and asked for without it.
    blob.Add("_DICTIONARY", record);
    if (index) blob.Add(std::string("_") + kDictionaryIndexResource, *index);
    // The container and both filers end with this constructor, while items are still built and
    // looked up afterwards. The dictionary must therefore keep the resource bytes reachable on its
    // own.
    TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
    std::unique_ptr<TKBFiler> filer(container.GetFiler("DICTIONARY", 0));
    std::unique_ptr<TKBFiler> indexFiler(index ? container.GetFiler(kDictionaryIndexResource, 0) : nullptr);
    // The indexes can only be made after this, and the lines need their duplicate rule before they
    // are filled, since box codes repeat.
    Dictionary.LoadIndexed(*filer, indexFiler.get());
    Lines.SetDuplicates(kDuplicatesAllow);
    IndexDictionary(Dictionary, &Lines, &CT23, &Aliases);
  }
};

// Everything a look-up can answer, as the fields found.
std::vector<std::string> LookUpAnswers(LoadedWithIndex& loaded, TFieldDictionary& keys) {
  std::vector<std::string> answers;
  const auto field = [](const TFieldDictionaryItem* item) {
    // The key value stands for the item, as pointers would differ between two loads. A miss gets a
    // text of its own, which cannot be mistaken for a key.
    return item ? std::to_string(TFieldDictionary::KeyValue(item->Field)) : std::string("none");
  };
  for (int32_t slot = 0; slot < keys.Size(); ++slot) {
    const TFieldDictionaryItem* item = keys.ItemAt(slot);
    if (!item) continue;
    answers.push_back("find " + field(loaded.Dictionary.Find(item->Field)));
    TQReference absent = item->Field;
    // The fixture uses copy 0 throughout, so copy 9 gives a key that is absent but close to a
    // stored one.
    absent.Copy = 9;
    answers.push_back("absent " + field(loaded.Dictionary.Find(absent)));
    if (!item->Alias.empty()) answers.push_back("alias " + field(loaded.Aliases.Find(item->Alias)));
  }
  for (int32_t i = 0; i < loaded.Lines.Count(); ++i) answers.push_back("line " + field(loaded.Lines.Item(i)));
  for (int32_t i = 0; i < loaded.CT23.Count(); ++i) answers.push_back("ct23 " + field(loaded.CT23.Item(i)));
  return answers;
}

TEST(DictionaryIndexTest, LayoutOfTheWrittenOrders) {
  TDictionaryOrders orders;
  // There is one start more than there are items: the first item takes bytes 0 to 43, the second
  // 44 to 99, and the last number is the end.
  orders.Starts = {0, 44, 100};
  orders.ByKey = {{-2, 1}, {0x0102, 0}};
  orders.Lines = {{LineKey(-3, "0001.3"), 1}, {LineKey(11, "0002.1"), 0}};
  orders.Aliases = {0};
  // 88 bytes: four counts (places, lines, CT23, aliases), three starts of 4 bytes, two key records
  // of 12, two line records of 12, two line numbers of 4 and one alias place of 4. Line record 0
  // lies at place 1 and record 1 at place 0, so the line numbers by place read 1, 0.
  const Bytes expected = {
      2,    0,    0,    0,    2,    0,    0,    0,    0,   0, 0, 0, 1, 0, 0, 0,  // counts
      0,    0,    0,    0,    44,   0,    0,    0,    100, 0, 0, 0,              // starts, then the last end
      0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1,   0, 0, 0,              // key -2 at place 1
      2,    1,    0,    0,    0,    0,    0,    0,    0,   0, 0, 0,              // key 0x0102 at place 0
      0xFD, 0xFF, '0',  '0',  '0',  '1',  '.',  '3',  1,   0, 0, 0,              // line key -3:0001.3 at place 1
      11,   0,    '0',  '0',  '0',  '2',  '.',  '1',  0,   0, 0, 0,              // line key 11:0002.1 at place 0
      1,    0,    0,    0,    0,    0,    0,    0,                               // each place's line record
      0,    0,    0,    0};                                                      // alias places
  EXPECT_EQ(WriteDictionaryIndex(orders), expected);
}

TEST(DictionaryIndexTest, TheStoredIndexAnswersEveryLookUpAsTheComputedOrders) {
  IndexFixture fixture;
  LoadedWithIndex computed(fixture.Record, nullptr);
  LoadedWithIndex indexed(fixture.Record, &fixture.Index);
  // Without this check and the next, both loads could have taken the same path and the comparison
  // below would prove nothing.
  EXPECT_EQ(computed.Dictionary.StoredIndex(), nullptr);
  ASSERT_NE(indexed.Dictionary.StoredIndex(), nullptr);
  EXPECT_EQ(indexed.Lines.Count(), 6);
  EXPECT_EQ(indexed.CT23.Count(), 2);     // 7 twice: the first kept
  EXPECT_EQ(indexed.Aliases.Count(), 2);  // "Total" twice: the first kept
  // Covers found and absent keys, the aliases in each spelling, and the full order of the line and
  // CT23 lists.
  EXPECT_EQ(LookUpAnswers(indexed, fixture.Built), LookUpAnswers(computed, fixture.Built));

  // An item added later is not in the stored index: it is found in the
  // table, and indexes made from then on walk every item.
  TFieldDictionaryItem* added = indexed.Dictionary.NewItem();
  added->Field = MakeQReference(1, 0, 0, 1, 0);
  added->LineKey.Form = 11;
  std::memcpy(added->LineKey.Code, "0001.1", 6);
  indexed.Dictionary.Insert(added);
  // Insert drops the stored index, whose orders no longer cover every item. Keeping it would leave
  // the new item out of lists made later.
  EXPECT_EQ(indexed.Dictionary.StoredIndex(), nullptr);
  EXPECT_EQ(indexed.Dictionary.Find(added->Field), added);
  TLineInformationList lines;
  lines.SetDuplicates(kDuplicatesAllow);
  IndexDictionary(indexed.Dictionary, &lines, nullptr, nullptr);
  ASSERT_EQ(lines.Count(), 7);
  // Code 0001.1 sorts before 0001.2, so the new item leads the six stored lines.
  EXPECT_EQ(lines.Item(0), added);
}

// A key asked for twice in a row, found or not, gets the first answer
// again; a dictionary cleared and read anew answers from what it read.
TEST(DictionaryIndexTest, ALookUpRepeatedInARowAnswersAsTheFirstUntilTheDictionaryIsReadAnew) {
  IndexFixture fixture;
  LoadedWithIndex computed(fixture.Record, nullptr);
  LoadedWithIndex indexed(fixture.Record, &fixture.Index);
  ASSERT_NE(indexed.Dictionary.StoredIndex(), nullptr);
  TQReference last{};
  for (int32_t slot = 0; slot < fixture.Built.Size(); ++slot) {
    const TFieldDictionaryItem* item = fixture.Built.ItemAt(slot);
    if (!item) continue;
    TQReference absent = item->Field;
    absent.Copy = 9;
    // Each key is asked for twice in a row, and the step from found to absent changes only the
    // copy. An answer kept from the previous look-up must be matched on the whole key.
    for (const TQReference& ref : {item->Field, item->Field, absent, absent}) {
      EXPECT_EQ(indexed.Dictionary.FindValueKind(ref), computed.Dictionary.FindValueKind(ref));
      // Only the presence of links is compared here, not their contents.
      EXPECT_EQ(indexed.Dictionary.FindLinks(ref).has_value(), computed.Dictionary.FindLinks(ref).has_value());
    }
    last = item->Field;
    // Leaves this found key as the last one asked for, so an answer kept for it would still be
    // there when the dictionary is cleared below.
    ASSERT_TRUE(indexed.Dictionary.FindValueKind(last).has_value());
  }
  // Read anew: one item, another key at the place the last one had.
  TFieldDictionary other;
  TFieldDictionaryItem* item = other.NewItem();
  item->Field = MakeQReference(40, 0, 0, 1, kQRefNumber);
  item->ValueKind = 2;
  other.Insert(item);
  const Bytes record = RecordWithMarker(other);
  const Bytes index = WriteDictionaryIndex(ComputeDictionaryOrders(other));
  ResourceBlobWriter blob;
  blob.Add("_DICTIONARY", record);
  blob.Add(std::string("_") + kDictionaryIndexResource, index);
  TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("DICTIONARY", 0));
  std::unique_ptr<TKBFiler> indexFiler(container.GetFiler(kDictionaryIndexResource, 0));
  // Clearing has to discard a remembered answer along with the items and the index; otherwise the
  // old key would still be found after the new record is read.
  indexed.Dictionary.Clear();
  indexed.Dictionary.LoadIndexed(*filer, indexFiler.get());
  ASSERT_NE(indexed.Dictionary.StoredIndex(), nullptr);
  EXPECT_EQ(indexed.Dictionary.FindValueKind(last), std::nullopt);
  EXPECT_EQ(indexed.Dictionary.FindValueKind(item->Field), 2);
}

// Whether loading Record with Index, its look-ups and a read of every place
// raise the read error.
bool RefusedOnRead(const Bytes& record, const Bytes& index, TFieldDictionary& keys) {
  try {
    LoadedWithIndex loaded(record, &index);
    LookUpAnswers(loaded, keys);
    // Reads each place directly, for damage that neither a look-up nor a list happens to touch.
    for (int32_t place = 0; place < loaded.Dictionary.Places(); ++place) loaded.Dictionary.ItemAtPlace(place);
  } catch (const EReadError&) {
    return true;
  }
  return false;
}

// An index whose counts do not fit the dictionary it lies beside, or whose
// first or last item is not its own, is not taken: the dictionary walks its
// items and computes its orders, and look-ups answer as with no index at
// all. One that fits but misstates an item or an order is refused when a
// read relies on what it misstates.
TEST(DictionaryIndexTest, AnIndexThatDoesNotFitItsDictionaryIsNotTakenAndOneThatMisstatesAnItemIsRefused) {
  IndexFixture fixture;
  LoadedWithIndex computed(fixture.Record, nullptr);
  const std::vector<std::string> expected = LookUpAnswers(computed, fixture.Built);
  // A place whose item a list must not hold.
  const auto placeWithout = [&computed](const std::function<bool(const TFieldDictionaryItem&)>& holds) {
    // Gives the first place whose item does not meet the condition. The loop has no bound of its
    // own: it relies on the fixture, whose item of form 8 has no code, no number and no alias.
    uint32_t place = 0;
    while (holds(*computed.Dictionary.ItemAtPlace(static_cast<int32_t>(place)))) ++place;
    return place;
  };
  const uint32_t unboxed = placeWithout([](const TFieldDictionaryItem& item) { return item.HasBoxCode(); });
  const uint32_t unnumbered = placeWithout([](const TFieldDictionaryItem& item) { return item.CT23Number > 0; });
  const uint32_t unnamed = placeWithout([](const TFieldDictionaryItem& item) { return !item.Alias.empty(); });

  const TDictionaryOrders good = ComputeDictionaryOrders(fixture.Built);
  // Nine items need ten starts. The numbers used in the damage below, such as place 9 as the first
  // one past the items, rest on these counts.
  ASSERT_EQ(good.Starts.size(), 10u);
  ASSERT_EQ(good.Lines.size(), 6u);
  // Swapping the places of these two records leaves the keys sorted and changes only the order
  // within the equal run, which one of the cases below needs.
  ASSERT_EQ(good.Lines[0].LineKey, good.Lines[1].LineKey);  // "0001.2" twice, the later place first
  ASSERT_EQ(good.CT23.size(), 3u);
  ASSERT_EQ(good.Aliases.size(), 3u);
  const uint32_t lastEnd = good.Starts.back();
  using Orders = TDictionaryOrders;
  // Overwrites four bytes at a byte offset of the written index.
  const auto put = [](Bytes& bytes, std::size_t at, uint32_t value) { StoreLittleEndian(value, bytes.data() + at); };
  // Exchanges two stretches of equal length, which must not overlap.
  const auto swap = [](Bytes& bytes, std::size_t a, std::size_t b, std::size_t size) {
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(a),
                     bytes.begin() + static_cast<std::ptrdiff_t>(a + size),
                     bytes.begin() + static_cast<std::ptrdiff_t>(b));
  };
  // Where each place's line record is named, and a boxed place.
  const std::size_t lineOfPlace = 16 + 10 * 4 + 9 * 12 + 6 * 12;
  const uint32_t boxed = good.Lines[0].Place;
  // The key record of a place, and two boxed places: none the last, whose
  // item the load itself checks.
  const auto keyOf = [&good](uint32_t place) {
    // Key records are sorted by key and not by place, so the record of a place has to be searched
    // for.
    std::size_t record = 0;
    while (good.ByKey[record].Place != place) ++record;
    return record;
  };
  std::vector<uint32_t> boxedPlaces;
  // Collects each boxed place once and leaves out place 8, the last of nine.
  for (const auto& line : good.Lines)
    if (line.Place != 8 && std::find(boxedPlaces.begin(), boxedPlaces.end(), line.Place) == boxedPlaces.end())
      boxedPlaces.push_back(line.Place);
  ASSERT_GE(boxedPlaces.size(), 2u);
  // These cases must be noticed during the load. A case changes the orders before they are
  // written, the written bytes after, or leaves one of the two empty. The entry with one item more
  // is consistent in itself and fails only against the nine items of the dictionary.
  const struct {
    const char* damage;
    std::function<void(Orders&)> orders;
    std::function<void(Bytes&)> bytes;
  } notTaken[] = {
      {"empty", {}, [](Bytes& b) { b.clear(); }},
      {"the counts cut short", {}, [](Bytes& b) { b.resize(10); }},
      {"the last place cut short", {}, [](Bytes& b) { b.pop_back(); }},
      {"a byte after the last place", {}, [](Bytes& b) { b.push_back(0); }},
      {"one item more than the dictionary's, with its start and key",
       [](Orders& o) {
         o.Starts.push_back(o.Starts.back() + 100);
         o.ByKey.push_back({o.ByKey.back().Key + 1, 9});
       },
       {}},
      {"an item count no bytes can back", {}, [&](Bytes& b) { put(b, 0, 0xFFFFFFFF); }},
      {"a line count past the items", {}, [&](Bytes& b) { put(b, 4, 0x40000000); }},
      {"one start fewer than the items need", [](Orders& o) { o.Starts.pop_back(); }, {}},
      {"a first start past the first item's", [](Orders& o) { o.Starts[0] = 1; }, {}},
      {"the last end past the resource", [](Orders& o) { o.Starts.back() = 0x7FFFFFFF; }, {}},
      {"the last end before the last item's", [&](Orders& o) { o.Starts.back() = lastEnd - 1; }, {}},
      {"the last end after the last item's", [&](Orders& o) { o.Starts.back() = lastEnd + 1; }, {}},
  };
  {
    // The undamaged index must be taken and pass every read, or the cases below could succeed for
    // a reason other than their damage.
    LoadedWithIndex intact(fixture.Record, &fixture.Index);
    ASSERT_NE(intact.Dictionary.StoredIndex(), nullptr);
    EXPECT_FALSE(RefusedOnRead(fixture.Record, fixture.Index, fixture.Built));
  }
  for (const auto& c : notTaken) {
    SCOPED_TRACE(c.damage);
    Orders orders = good;
    // An empty std::function tests as false; calling it would throw.
    if (c.orders) c.orders(orders);
    Bytes damaged = WriteDictionaryIndex(orders);
    if (c.bytes) c.bytes(damaged);
    // A change that left the bytes as they were would make the case pass or fail without testing
    // anything.
    ASSERT_NE(damaged, fixture.Index);
    LoadedWithIndex loaded(fixture.Record, &damaged);
    EXPECT_EQ(loaded.Dictionary.StoredIndex(), nullptr);
    // Passing over the index must cost no answer: the look-ups equal those of the load that had
    // none.
    EXPECT_EQ(LookUpAnswers(loaded, fixture.Built), expected);
  }

  // The index's own order is the compiler's: it is checked where a read
  // relies on it, and a wrong one raises the read error there.
  const struct {
    const char* damage;
    std::function<void(Orders&)> orders;
    std::function<void(Bytes&)> bytes;
  } misstated[] = {
      {"two keys at each other's places", [](Orders& o) { std::swap(o.ByKey[2].Place, o.ByKey[5].Place); }, {}},
      {"a key that is not its place's", [](Orders& o) { o.ByKey[8].Key += 1; }, {}},
      {"a start inside an item", [](Orders& o) { o.Starts[4] += 1; }, {}},
      {"starts decreasing", [](Orders& o) { std::swap(o.Starts[3], o.Starts[4]); }, {}},
      {"an item shorter than any item can be",
       [](Orders& o) { o.Starts[4] = o.Starts[3] + kLeastDictionaryItemBytes - 1; },
       {}},
      {"a start past the last end", [&](Orders& o) { o.Starts[5] = lastEnd + 8; }, {}},
      {"a key's place past the items", [&](Orders& o) { o.ByKey[keyOf(3)].Place = 9; }, {}},
      {"two keys out of order", [&](Orders& o) { std::swap(o.ByKey[keyOf(2)].Key, o.ByKey[keyOf(3)].Key); }, {}},
      {"two keys at one place", [&](Orders& o) { o.ByKey[keyOf(3)].Place = 2; }, {}},
      {"equal line keys in stored order", [](Orders& o) { std::swap(o.Lines[0].Place, o.Lines[1].Place); }, {}},
      {"line keys out of order", [](Orders& o) { std::swap(o.Lines[0], o.Lines[5]); }, {}},
      {"a line place past the items", [](Orders& o) { o.Lines[5].Place = 0xFFFFFFFF; }, {}},
      {"a line key without a box code", [](Orders& o) { o.Lines[0].LineKey = LineKey(0, "\0\0\0\0\0\0"); }, {}},
      {"two places naming each other's line records",
       {},
       [&](Bytes& b) { swap(b, lineOfPlace + 4 * boxedPlaces[0], lineOfPlace + 4 * boxedPlaces[1], 4); }},
      {"a boxed place naming no line record", {}, [&](Bytes& b) { put(b, lineOfPlace + 4 * boxed, 0xFFFFFFFF); }},
      {"a place naming a line record past the lines", {}, [&](Bytes& b) { put(b, lineOfPlace + 4 * boxed, 6); }},
      {"a CT23 place given twice", [](Orders& o) { o.CT23[1] = o.CT23[0]; }, {}},
      {"a CT23 place past the items", [](Orders& o) { o.CT23.back() = 9; }, {}},
      {"alias places descending", [](Orders& o) { std::swap(o.Aliases[0], o.Aliases[1]); }, {}},
      {"an unboxed item among the lines", [&](Orders& o) { o.Lines[5].Place = unboxed; }, {}},
      {"a line key not its item's", [](Orders& o) { o.Lines[5].LineKey.Code[5] += 1; }, {}},
      {"a boxed item left out of the lines", [](Orders& o) { o.Lines.pop_back(); }, {}},
      {"an unnumbered item among the CT23 places", [&](Orders& o) { o.CT23[0] = unnumbered; }, {}},
      {"a numbered item left out of the CT23 places", [](Orders& o) { o.CT23.pop_back(); }, {}},
      {"an item without an alias among the aliases", [&](Orders& o) { o.Aliases[0] = unnamed; }, {}},
      {"a named item left out of the aliases", [](Orders& o) { o.Aliases.erase(o.Aliases.begin()); }, {}},
  };
  for (const auto& c : misstated) {
    SCOPED_TRACE(c.damage);
    Orders orders = good;
    if (c.orders) c.orders(orders);
    Bytes damaged = WriteDictionaryIndex(orders);
    if (c.bytes) c.bytes(damaged);
    ASSERT_NE(damaged, fixture.Index);
    // It is left open which step refuses the index; one EReadError between the load and the last
    // read by place is enough.
    EXPECT_TRUE(RefusedOnRead(fixture.Record, damaged, fixture.Built));
  }
}

// With a stored index the load reads no item but the last: a damaged item
// is refused when it is first read, and every other answers.
TEST(DictionaryIndexTest, AnItemIsCheckedWhenItIsFirstRead) {
  IndexFixture fixture;
  const TDictionaryOrders orders = ComputeDictionaryOrders(fixture.Built);
  // An item in no list but the lines' (those of the CT23 and alias lists
  // are read as the indexes are made), not the last.
  LoadedWithIndex computed(fixture.Record, nullptr);
  int32_t damagedPlace = 0;
  // A number of 0 or below and an empty alias keep an item out of both lists. The fixture has such
  // items among the first eight, as the check below confirms.
  while (computed.Dictionary.ItemAtPlace(damagedPlace)->CT23Number > 0 ||
         !computed.Dictionary.ItemAtPlace(damagedPlace)->Alias.empty())
    ++damagedPlace;
  ASSERT_LT(damagedPlace, 8);
  // The key is taken from the intact load, because the damaged one raises the error as soon as
  // this item is read.
  const TQReference damagedField = computed.Dictionary.ItemAtPlace(damagedPlace)->Field;
  Bytes record = fixture.Record;
  // Starts count from the first item, so the 8 bytes of table size and count are added. The byte
  // behind the fixed block is the link count.
  record[8 + orders.Starts[static_cast<std::size_t>(damagedPlace)] + kDictionaryBlockBytes] =
      250;  // links past the end

  // Without an index the load has to walk every item to learn where the next begins, and so meets
  // the damage at once.
  EXPECT_THROW(LoadedWithIndex(record, nullptr), EReadError);
  LoadedWithIndex loaded(record, &fixture.Index);
  ASSERT_NE(loaded.Dictionary.StoredIndex(), nullptr);
  for (int32_t place = 0; place < loaded.Dictionary.Places(); ++place) {
    // Keys come from the undamaged record; the places agree, since only a link count was changed.
    const TQReference field = computed.Dictionary.ItemAtPlace(place)->Field;
    if (place == damagedPlace) continue;
    ASSERT_NE(loaded.Dictionary.Find(field), nullptr) << place;
    EXPECT_EQ(loaded.Dictionary.Find(field)->Description, computed.Dictionary.ItemAtPlace(place)->Description);
  }
  // The kind lies in the intact block, yet the item is refused as a whole. The two look-ups after
  // it must raise the error again and not answer from a first read that failed.
  EXPECT_THROW(loaded.Dictionary.FindValueKind(damagedField), EReadError);
  EXPECT_THROW(loaded.Dictionary.FindLinks(damagedField), EReadError);
  EXPECT_THROW(loaded.Dictionary.Find(damagedField), EReadError);
}

}  // namespace
