/*
 * Checks that pages are stored byte for byte as expected, that damaged streams are refused, and
 * that a page's colours, highlights and owner records behave in memory. FillPage and FillTutorial
 * fill a page and return the bytes it should produce, which are compared with Saved and read back
 * through ReaderOver. For damage and edge cases, PageOf wraps hand-built object bytes in an
 * otherwise empty page. Those builders spell out the stored layout, so a change to a Load and Save
 * pair must be repeated in them.
 */
#include "framework/pageformat/pagedata.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pagestream.h"
#include "framework/pageformat/tests/pagesample.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

using pagesample::FillPage;
using pagesample::FillTutorial;

// Throws on a wrong class, so a test ends with a message instead of going on through a null
// pointer.
template <class T>
T& ObjectAt(THTMLData& page, int32_t index) {
  auto* object = dynamic_cast<T*>(page.Object(index));
  if (object == nullptr) throw std::runtime_error("wrong class at " + std::to_string(index));
  return *object;
}

TEST(PageStream, EveryClassWritesItsLayoutAndReadsBack) {
  THTMLData page;
  const Bytes expected = FillPage(page);
  // Comparing with independent bytes matters: a reader and writer that share a mistake would still
  // pass the round trip below.
  ASSERT_EQ(Saved(page), expected.data);

  THTMLData back;
  back.Load(*ReaderOver(expected.data));
  ASSERT_EQ(back.Count(), 21);
  EXPECT_EQ(Saved(back), expected.data);

  // Values that the layout code uses, as read.
  EXPECT_EQ(ObjectAt<THTMLFormat>(back, 0).Tabs.size(), 2u);
  EXPECT_EQ(TabLeaderText(ObjectAt<THTMLFormat>(back, 0).Tabs[0]), ".");
  EXPECT_EQ(TabLeaderText(ObjectAt<THTMLTab>(back, 3).Stop), "-=-");
  EXPECT_EQ(ObjectAt<THTMLText>(back, 1).Text, "Box 1. Pay");
  // The condition is object 7 and its else is object 9.
  EXPECT_EQ(ObjectAt<THTMLIfCondition>(back, 7).ElseIndex, 9);
  EXPECT_EQ(ObjectAt<THTMLBreak>(back, 5).RuleWidth, -1);
  const THTMLField& field = ObjectAt<THTMLField>(back, 13);
  EXPECT_EQ(field.Minimum, -5000000);
  // This maximum does not fit in 32 bits, so it shows that the wide value survives.
  EXPECT_EQ(field.Maximum, 99999990000);
  EXPECT_EQ(field.FieldRef, (TQReference{28, 1, 2, 3, 0x40}));
  EXPECT_EQ(field.CodeText(), "1.12");
  EXPECT_EQ(field.Expression, "Var1");
  EXPECT_EQ(field.LabelFont, 130);
  EXPECT_EQ(ObjectAt<THTMLTable>(back, 11).ColumnWidths.Values(), (std::vector<int32_t>{400, 500, -1}));
  EXPECT_EQ(ObjectAt<THTMLLoop>(back, 20).Groups.size(), 2u);
  EXPECT_EQ(back.HyperTexts.GetString(7), "See note 7");
  ASSERT_EQ(back.Fonts.Count(), 2);
  EXPECT_EQ(back.Fonts.Font(1)->Name(), "Times New Roman");
  EXPECT_EQ(back.Fonts.Font(0)->NominalSize(), 10);
  EXPECT_EQ(back.Fonts.Font(0)->Style(), kFontBold | kFontUnderline);
  EXPECT_EQ(back.PageHeight, 2970);
  EXPECT_TRUE(back.Interactive);
  // Place 4 is the colour for print mode 1.
  EXPECT_EQ(back.GetColor(1).Colors[4], kColorBarTitle);
  // A page read from a plain stream has no module to take pictures from.
  EXPECT_EQ(ObjectAt<THTMLGraphic>(back, 19).PictureNumbers[4], 13);
  EXPECT_EQ(ObjectAt<THTMLGraphic>(back, 19).Pictures[0], nullptr);
}

// The kind word is not among the stored fields, so Load has to settle it from the placement it
// reads. A field in the line gets 0x0A0A (data field, takes a place); off the line it gets 0x0A0B,
// which adds the flag that ends the word in progress.
TEST(PageStream, KindWordsFollowPlacement) {
  THTMLData page;
  THTMLData back;
  back.Load(*ReaderOver(FillPage(page).data));
  struct Case {
    int index;
    uint16_t kind;
  };
  for (const Case& c :
       {Case{0, 0x0103}, Case{1, 0x0900}, Case{2, 0x0904}, Case{3, 0x0203}, Case{4, 0x1002}, Case{5, 0x0303},
        Case{6, 0x0F03}, Case{7, 0x0402}, Case{9, 0x0502}, Case{10, 0x0E02}, Case{11, 0x0803},  // placement 0
        Case{12, 0x0B00}, Case{13, 0x0A0A},  // field in the line of text
        Case{15, 0x0702},                    // placement 3
        Case{16, 0x0C03},                    // placement 1
        Case{17, 0x0D03},                    // a chart keeps its kind in the line
        Case{18, 0x1102}, Case{19, 0x0603}, Case{20, 0x1202}}) {
    EXPECT_EQ(back.Object(c.index)->Kind, c.kind) << c.index;
  }
  // The same field off the line.
  auto& field = ObjectAt<THTMLField>(page, 13);
  field.Placement = 0;
  THTMLField read;
  // Saving a single object gives its fields without the type code, which is what its own Load
  // expects.
  std::vector<uint8_t> bytes = Saved(field);
  read.Load(*ReaderOver(bytes));
  EXPECT_EQ(read.Kind, 0x0A0B);
}

TEST(PageStream, InterviewPageCarriesItsPart) {
  TTutorialData page;
  Bytes expected = FillPage(page);
  // The interview part follows the complete form page, so the bytes are simply joined.
  expected.Add(FillTutorial(page));
  ASSERT_EQ(Saved(page), expected.data);

  TTutorialData back;
  back.Load(*ReaderOver(expected.data));
  EXPECT_EQ(Saved(back), expected.data);
  EXPECT_EQ(back.GetTitle(), "Employment");
  EXPECT_EQ(back.GetSubtitle(), "");
  EXPECT_EQ(back.GetNextPage(), 42);
  EXPECT_EQ(back.GetPageOption(), 7);
  ASSERT_NE(back.GetCases(), nullptr);
  ASSERT_EQ(back.GetCases()->Count(), 2);
  EXPECT_EQ(back.GetCases()->Case(1).Condition, "SA101.Count > 0");
  ASSERT_EQ(back.PageLinks.size(), 2u);
  EXPECT_EQ(back.PageLinks[1], (TFormRef{-5, -1, 300, 0, {}}));
  // Form 66, copy 2: the page number is 66 + 131072 = 131138.
  EXPECT_EQ(back.Location, MakePageLocation(66 + 2 * 65536, 3, 1, true));

  // A form page has no interview part and answers the accessors with nothing.
  THTMLData plain;
  EXPECT_EQ(plain.GetTitle(), "");
  EXPECT_EQ(plain.GetCases(), nullptr);
  EXPECT_EQ(plain.GetNextPage(), 0);
  // A form page read as an interview page lacks the interview part.
  TTutorialData notInterview;
  THTMLData form;
  std::vector<uint8_t> formBytes = FillPage(form).data;
  // The bytes are a sound form page, but they end where the interview part should begin.
  EXPECT_THROW(notInterview.Load(*ReaderOver(formBytes)), ECorruptData);
}

// Every shorter stream of a whole page is damage: the page is discarded whole.
TEST(PageStream, TruncatedStreamGivesCorruptDataAndNoPage) {
  TTutorialData sample;
  Bytes full = FillPage(sample);
  full.Add(FillTutorial(sample));
  // Tries each length from 0 to one byte short of the whole page, so a cut falls inside every
  // field once.
  for (std::size_t size = 0; size < full.data.size(); ++size) {
    std::vector<uint8_t> cut(full.data.begin(), full.data.begin() + static_cast<std::ptrdiff_t>(size));
    TTutorialData page;
    try {
      page.Load(*ReaderOver(cut));
      // FAIL returns from the test and throws nothing by default, so the handler below does not
      // swallow it.
      FAIL() << "read " << size << " bytes as a page";
    } catch (const ECorruptData&) {
    }
    ASSERT_EQ(page.Count(), 0) << size;
    ASSERT_EQ(page.Fonts.Count(), 0) << size;
    ASSERT_EQ(page.HyperTexts.Count(), 0) << size;
    ASSERT_EQ(page.GetCases()->Count(), 0) << size;
    // The one colour left is the default entry that a new page starts with.
    ASSERT_EQ(page.Colors.size(), 1u) << size;
  }
}

// A page with the given objects and an otherwise empty trailer.
std::vector<uint8_t> PageOf(int count, const Bytes& items, const Bytes& fonts = Bytes().U8(1).I32(0)) {
  Bytes b;
  // The count is passed apart from the items, so a test can state a count that does not match
  // them.
  b.U8(1).I32(count).Add(items);
  // After the objects come the hypertexts (ownership byte 2 and a count of 0), then the font list.
  b.U8(0).U8(2).I32(0).Add(fonts);
  // The last byte is the colour count; a test below relies on its being last.
  b.U8(0).U8(0).I16(0).Str("").U8(0).I16(0).Str("").U8(0);
  return b.data;
}

// Type code, no links, a condition text and the index under test. The helpers below follow the
// same pattern.
Bytes IfBytes(int elseIndex) { return Bytes().I16(9).U8(0).Str("c").I16(elseIndex); }
Bytes ElseBytes(int endIndex) { return Bytes().I16(10).U8(0).I16(endIndex); }
// The 1 is MaxCount, and the closing zero byte says that there are no groups.
Bytes LoopBytes(int endIndex) { return Bytes().I16(117).U8(0).I16(1).I16(endIndex).U8(0); }
Bytes BreakBytes() { return Bytes().I16(8).U8(0).Zeros(15); }
// No link count follows the type code, because rows are stored without links.
Bytes RowBytes(int headerEnd, int header) { return Bytes().I16(105).I16(-1).I32(headerEnd).U8(header); }
Bytes TextFrameBytes(int endIndex) {
  return Bytes().I16(6).Add(pagesample::FrameBytes(1, 0)).I16(endIndex).U8(0).I16(-1).I16(0).U8(0);
}
// A table of one column without widths, its frame part that of a text frame.
Bytes TableBytes(int endIndex) {
  // The fields up to the second zero byte match those of a text frame; the rest belong to the
  // table alone.
  return Bytes()
      .I16(104)
      .Add(pagesample::FrameBytes(1, 0))
      .I16(endIndex)
      .U8(0)
      .I16(-1)
      .I16(0)
      .U8(0)
      .I16(1)
      .I32(0)
      .U8(0)
      .U8(0)
      .I16(-1)
      .I16(0);
}

// An index that names the first object after a part must be greater than the object's own index
// and at most the object count, so one past the end is sound. A header row names the last object
// of its part instead, so its index must stay below the count: with two objects, 1 is accepted and
// 2 is refused.
TEST(PageStream, ObjectIndexesMustPointForwardInsideThePage) {
  struct Case {
    const char* what;
    int count;
    Bytes items;
    bool sound;
  };
  const Case cases[] = {
      {"if to its else, else to the end", 4,
       Bytes().Add(IfBytes(2)).Add(BreakBytes()).Add(ElseBytes(4)).Add(BreakBytes()), true},
      {"if without else to one past the end", 2, Bytes().Add(IfBytes(2)).Add(BreakBytes()), true},
      {"if to itself", 2, Bytes().Add(IfBytes(0)).Add(BreakBytes()), false},
      {"if backwards", 2, Bytes().Add(BreakBytes()).Add(IfBytes(0)), false},
      {"if past the page", 2, Bytes().Add(IfBytes(3)).Add(BreakBytes()), false},
      {"negative else", 2, Bytes().Add(IfBytes(-1)).Add(BreakBytes()), false},
      {"else past the page", 2, Bytes().Add(BreakBytes()).Add(ElseBytes(5)), false},
      {"else to itself", 2, Bytes().Add(BreakBytes()).Add(ElseBytes(1)), false},
      {"empty text frame", 1, Bytes().Add(TextFrameBytes(1)), true},
      {"text frame backwards", 2, Bytes().Add(BreakBytes()).Add(TextFrameBytes(0)), false},
      {"text frame past the page", 1, Bytes().Add(TextFrameBytes(2)), false},
      {"table to the end", 2, Bytes().Add(TableBytes(2)).Add(BreakBytes()), true},
      {"table past the page", 2, Bytes().Add(TableBytes(3)).Add(BreakBytes()), false},
      {"table backwards", 2, Bytes().Add(BreakBytes()).Add(TableBytes(1)), false},
      {"loop to the end", 2, Bytes().Add(LoopBytes(2)).Add(BreakBytes()), true},
      {"loop past the page", 2, Bytes().Add(LoopBytes(3)).Add(BreakBytes()), false},
      {"header row to the next object", 2, Bytes().Add(RowBytes(1, 1)).Add(BreakBytes()), true},
      {"header row past the page", 2, Bytes().Add(RowBytes(2, 1)).Add(BreakBytes()), false},
      {"header row backwards", 2, Bytes().Add(BreakBytes()).Add(RowBytes(0, 1)), false},
      {"plain row: its header index is not used", 1, Bytes().Add(RowBytes(-9, 0)), true},
  };
  for (const Case& c : cases) {
    THTMLData page;
    std::vector<uint8_t> bytes = PageOf(c.count, c.items);
    if (c.sound) {
      EXPECT_NO_THROW(page.Load(*ReaderOver(bytes))) << c.what;
      EXPECT_EQ(page.Count(), c.count) << c.what;
      // A sound page must also save to the same bytes, so the check may not alter the indexes.
      EXPECT_EQ(Saved(page), bytes) << c.what;
    } else {
      EXPECT_THROW(page.Load(*ReaderOver(bytes)), ECorruptData) << c.what;
      // A new page starts with one format, so a count of 0 shows that a failed load empties the
      // page and does not leave it as it was.
      EXPECT_EQ(page.Count(), 0) << c.what;
    }
  }
}

// Each case breaks one rule of a list: its ownership byte, its count, the class of its items or
// their order. Apart from the broken spot the bytes follow the normal layout, so the refusal comes
// from the rule named.
TEST(PageStream, DamagedListsAreCorruptData) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  Bytes font = Bytes().I16(102).Str("Arial").U8(0).I32(8);
  Bytes page;
  page.U8(1).I32(1).Add(BreakBytes());
  const Case cases[] = {
      {"unknown class", PageOf(1, Bytes().I16(-1))},
      {"items owned as records",
       [] {
         auto b = PageOf(0, Bytes());
         // Byte 0 is the ownership byte of the object list, where only 1 is accepted.
         b[0] = 2;
         return b;
       }()},
      {"count beyond the bytes left", PageOf(100000, BreakBytes())},
      {"negative count", PageOf(-1, Bytes())},
      {"a font among the page objects", PageOf(1, font)},
      {"a font collection among the page objects", PageOf(1, Bytes().I16(103).U8(1).I32(0))},
      {"font collections nested without end",
       [] {
         Bytes nested;
         // Each level takes 7 bytes and claims one more collection inside it. The class is checked
         // before its reader runs, so the first level is refused and the depth is never entered.
         for (int i = 0; i < 100000; ++i) nested.I16(103).U8(1).I32(1);
         return PageOf(1, nested);
       }()},
      {"a page object among the fonts", PageOf(0, Bytes(), Bytes().U8(1).I32(1).Add(BreakBytes()))},
      {"a font list owned as records", PageOf(0, Bytes(), Bytes().U8(2).I32(1).Add(font))},
      {"128 tab stops", PageOf(1, Bytes().I16(2).U8(0).Zeros(17).U8(128).Zeros(128 * 7))},
      {"link count beyond the bytes left", PageOf(1, Bytes().I16(8).U8(255).Zeros(15))},
      {"hypertexts out of order",
       [] {
         Bytes b;
         // Two hypertexts with the keys 5 and 4; keys must ascend.
         b.U8(1).I32(0).U8(0).U8(2).I32(2).I32(5).Str("b").I32(4).Str("a").U8(1).I32(0);
         b.U8(0).U8(0).I16(0).Str("").U8(0).I16(0).Str("").U8(0);
         return b.data;
       }()},
      {"frame caption without its run header",
       [] {
         Bytes items;
         items.I16(6).Add(pagesample::FrameBytes(1, 0)).I16(1).U8(0).I16(-1).I16(0).U8(0);
         auto b = PageOf(1, items);
         // The caption's leading zero byte, after the list head, type code, links and frame
         // fields up to the caption's length, becomes a letter.
         b[5 + 2 + 1 + 9 + 5 + 24 + 8 + 3 + 4 + 2 + 2 + 2 + 2 + 2] = 'X';
         return b;
       }()},
      {"colours beyond the bytes left",
       [] {
         auto b = PageOf(0, Bytes());
         // Claims one colour, which needs 24 bytes, while nothing follows the count.
         b.back() = 1;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    THTMLData loaded;
    EXPECT_THROW(loaded.Load(*ReaderOver(c.bytes)), ECorruptData) << c.what;
    EXPECT_EQ(loaded.Count(), 0) << c.what;
  }
  try {
    THTMLData loaded;
    // Code 200 belongs to no class; the message must name it, so that a damaged stream can be told
    // from a missing registration.
    loaded.Load(*ReaderOver(PageOf(1, Bytes().I16(200))));
    FAIL();
  } catch (const ECorruptData& e) {
    EXPECT_STREQ(e.what(), "Class <200> not registered");
  }
}

bool IsField(const THTMLObject& object) { return dynamic_cast<const THTMLField*>(&object) != nullptr; }

// The first field of a page read from the stream as far as that field: the
// same object whole, however little of the stream follows it; a stream cut
// before it is damage, as for Load.
TEST(PageStream, FindObjectReadsOnlyAsFarAsTheObjectFound) {
  THTMLData sample;
  const Bytes full = FillPage(sample);
  // The loop has no bound of its own and relies on the sample holding a field.
  int32_t index = 0;
  while (!IsField(*sample.Object(index))) ++index;
  // With the field in first place, the test would not show that earlier objects are read and
  // passed over.
  ASSERT_GT(index, 0) << "the sample's field follows other objects";
  const std::vector<uint8_t> expected = Saved(static_cast<THTMLField&>(*sample.Object(index)));

  std::unique_ptr<THTMLObject> whole = THTMLData::FindObject(*ReaderOver(full.data), IsField);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(Saved(static_cast<THTMLField&>(*whole)), expected);
  // Finding no match in a sound page is not an error: the result is null.
  EXPECT_EQ(THTMLData::FindObject(*ReaderOver(full.data), [](const THTMLObject&) { return false; }), nullptr);

  // Where the field's bytes end: the list's head, then each object's type
  // code and its own bytes.
  std::size_t fieldEnd = 5;
  // The list head takes 5 bytes (ownership byte and Int32 count), and each object adds a 2-byte
  // type code to its own bytes.
  for (int32_t i = 0; i <= index; ++i) fieldEnd += 2 + Saved(*sample.Object(i)).size();
  for (std::size_t size = 0; size < full.data.size(); ++size) {
    std::vector<uint8_t> cut(full.data.begin(), full.data.begin() + static_cast<std::ptrdiff_t>(size));
    // One byte short of the field's end is still damage; from that length on, missing bytes no
    // longer matter.
    if (size < fieldEnd) {
      ASSERT_THROW(THTMLData::FindObject(*ReaderOver(cut), IsField), ECorruptData) << size;
      continue;
    }
    std::unique_ptr<THTMLObject> field = THTMLData::FindObject(*ReaderOver(cut), IsField);
    ASSERT_NE(field, nullptr) << size;
    ASSERT_EQ(Saved(static_cast<THTMLField&>(*field)), expected) << size;
  }
}

TEST(PageStream, FindObjectMeetsTheDamageBeforeTheObjectFound) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Accepts the first object offered, so each case must fail in the list head or while the first
  // object is read.
  auto any = [](const THTMLObject&) { return true; };
  const Case cases[] = {
      {"count beyond the bytes left", PageOf(100000, BreakBytes())},
      {"negative count", PageOf(-1, Bytes())},
      {"unknown class", PageOf(1, Bytes().I16(-1))},
      {"a font collection among the page objects", PageOf(1, Bytes().I16(103).U8(1).I32(0))},
      {"link count beyond the bytes left", PageOf(1, Bytes().I16(8).U8(255).Zeros(15))},
  };
  for (const Case& c : cases) EXPECT_THROW(THTMLData::FindObject(*ReaderOver(c.bytes), any), ECorruptData) << c.what;
}

TEST(PageStream, LoadReplacesTheWholeContent) {
  THTMLData page;
  EXPECT_EQ(page.Count(), 1);  // the new page's format
  std::vector<uint8_t> empty = PageOf(0, Bytes());
  // Gives the page something the empty stream does not hold, so the load has to remove it.
  page.HyperTexts.SetString(1, "old");
  page.Load(*ReaderOver(empty));
  EXPECT_EQ(page.Count(), 0);
  EXPECT_EQ(page.HyperTexts.Count(), 0);
  EXPECT_TRUE(page.Colors.empty());  // the stream's colour table replaces the default one
  EXPECT_THROW(page.GetColor(0), Exception);
}

// The owner list runs parallel to the page's objects. The format that a new page creates for
// itself gets an all-zero record, so the record of the first added object is at index 1, like the
// object.
TEST(PageData, NewPageAndOwnerList) {
  TKBCollection owners;
  owners.SetOwnership(kOwnsRecords);
  THTMLData page(&owners);
  ASSERT_EQ(page.Count(), 1);
  const THTMLFormat& format = ObjectAt<THTMLFormat>(page, 0);
  EXPECT_EQ(format.Tabs.size(), 0u);
  EXPECT_EQ(format.LeftIndent, 0);
  ASSERT_EQ(page.Colors.size(), 1u);
  EXPECT_EQ(page.GetColor(page.BackColor), TColorEntry{});
  EXPECT_EQ(page.GetColor(0).Colors[5], kNoColor);

  page.AddFormat(new THTMLBreak, TPageObjectRecord{1, 2, 3, 4});
  ASSERT_EQ(owners.Count(), 2);
  EXPECT_EQ(*static_cast<TPageObjectRecord*>(owners.At(0)), (TPageObjectRecord{}));
  EXPECT_EQ(*static_cast<TPageObjectRecord*>(owners.At(1)), (TPageObjectRecord{1, 2, 3, 4}));
  EXPECT_EQ(page.Count(), 2);
}

// Ranges are added out of order and two share a start. Both of those are kept; their order among
// themselves is not checked.
TEST(PageData, HighlightsSortByStart) {
  THTMLData page;
  page.Highlights.Add(5 << 16, (5 << 16) + 3);
  page.Highlights.Add(2 << 16 | 7, 3 << 16);
  page.Highlights.Add(5 << 16, (5 << 16) + 1);
  ASSERT_EQ(page.Highlights.Count(), 3);
  EXPECT_EQ(page.Highlights.Range(0).Start, 2 << 16 | 7);
  EXPECT_EQ(page.Highlights.Range(1).Start, 5 << 16);
  EXPECT_EQ(page.Highlights.Range(2).Start, 5 << 16);
  // Not part of the stream.
  THTMLData plain;
  EXPECT_EQ(Saved(page), Saved(plain));
}

// A colour is added only if no entry equals it in all six places; otherwise the existing index
// comes back. The default entry is 0, red becomes 1, and red with another last print colour
// becomes 2.
TEST(PageData, ColourTable) {
  THTMLData page;
  TColorEntry red{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  TColorEntry redButPrint = red;
  redButPrint.Colors[5] = 0;
  EXPECT_EQ(page.AddColor(red), 1);
  EXPECT_EQ(page.AddColor(redButPrint), 2);
  EXPECT_EQ(page.AddColor(red), 1);
  // Equal to the entry that a new page starts with, hence index 0.
  EXPECT_EQ(page.AddColor(TColorEntry{}), 0);
  try {
    page.GetColor(3);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid Color Index");
  }
  // Screen, print modes 0, 1 and others; special values become the browser's colours.
  TColorEntry entry{{0x111111, 7, 8, 0x333333, kColorBackHighlight, kNoColor}};
  uint8_t index = page.AddColor(entry);
  TBrowserColors browser{0xAA, 0xBB, 0xCC};
  EXPECT_EQ(page.ResolveColor(index, false, 1, browser), 0x111111);
  // In print, black and white and grey scale take what the entry gives as
  // such: a dark grey prints black, the browser's red its grey.
  EXPECT_EQ(page.ResolveColor(index, true, 0, browser), 0);
  // Print mode 1 takes place 4, the highlight colour, which the browser gives as 0xBB. That is 187
  // of red; the result 0x37 is 55, which fits a red weight of 0.299 (55.9) with the fraction
  // dropped.
  EXPECT_EQ(page.ResolveColor(index, true, 1, browser), 0x373737);
  // Mode 2 takes place 5, which holds no colour and stays so.
  EXPECT_EQ(page.ResolveColor(index, true, 2, browser), kNoColor);
  EXPECT_EQ(page.ResolveColor(page.AddColor(TColorEntry{{kColorBarTitleText, 0, 0, 0, 0, 0}}), false, 0, browser),
            0xCC);
  EXPECT_THROW(page.ResolveColor(200, false, 0, browser), Exception);
  // Every colour, whatever the mode's place holds: black or white, its grey,
  // or itself; no colour and the system's colours stay.
  const struct {
    int32_t colour;
    int mode;
    int32_t printed;
  } printed[] = {{0x804000, kPrintBlackAndWhite, 0},
                 {0xE0FFFF, kPrintBlackAndWhite, kColorWhite},
                 {0x808080, kPrintBlackAndWhite, 0},
                 {0x0000FF, kPrintGreyScale, 0x4C4C4C},
                 {0x804000, kPrintFullColour, 0x804000},
                 {kNoColor, kPrintBlackAndWhite, kNoColor},
                 {static_cast<int32_t>(0x8000000F), kPrintGreyScale, static_cast<int32_t>(0x8000000F)}};
  for (const auto& p : printed) EXPECT_EQ(PrintedColor(p.colour, p.mode), p.printed) << std::hex << p.colour;

  // The stored count is one byte: a 256th entry cannot be kept.
  for (int i = 5; i < 255; ++i) page.AddColor(TColorEntry{{i, 0, 0, 0, 0, 0}});
  EXPECT_EQ(page.Colors.size(), 255u);
  // The colour must be new, since an existing one would return its index without needing room.
  EXPECT_THROW(page.AddColor(TColorEntry{{-7, 0, 0, 0, 0, 0}}), EWriteError);
}

}  // namespace
