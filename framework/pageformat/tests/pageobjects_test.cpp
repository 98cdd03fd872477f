/*
 * Tests single page objects against exact stream bytes, and checks their word breaks, help links
 * and write limits. The first field test builds a stream with FieldBytes, loads it, checks the
 * members and saves it again, which holds reader and writer to one layout. The other layout tests
 * start from an object and compare its saved bytes with a hand-written stream, a length or chosen
 * offsets.
 */
#include "framework/pageformat/pageobjects.h"

#include <gtest/gtest.h>

#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/tests/pagetestutil.h"

namespace {

// The bytes of a field with everything optional left out but for the given parts.
Bytes FieldBytes(int limitFlags, int flags, const std::string& caption) {
  Bytes b;
  b.U8(0).U8(0).U8(0).U8(0).I32(0).I32(0);
  b.U8(0).U8(0).I16(0).I16(0).U8(0).U8(flags).U8(0).U8(8).I16(0).U8(limitFlags).U8(0);
  // Bit 2 announces a minimum and bit 4 a maximum, eight bytes each. Nothing in the stream marks
  // which one follows, so with both bits set the order alone tells them apart.
  if (limitFlags & 2) b.I64(-10000);
  if (limitFlags & 4) b.I64(20000);
  b.Str("").Str("").Str("").Str("").U8(0).U8(0).U8(0).I16(0).U8(0).I16(0);
  b.Zeros(8).I16(0).U8(0).I16(0).U8(0).I16(0).U8(0).U8(0).Zeros(4).I16(0).Str(caption);
  // The five label attributes exist only after a caption that is not empty. The 6 written next is
  // there either way, so it lands in LabelFrame only if the reader judged the caption correctly.
  if (!caption.empty()) b.U8(1).U8(2).U8(3).U8(4).U8(5);
  b.U8(6).I16(7).I16(8).I16(9).U8(0).U8(1);
  if (flags & 0x10) b.Str("Ticked");
  b.Str("Y");
  return b;
}

TEST(PageField, OptionalPartsFollowTheirFlags) {
  struct Case {
    const char* what;
    int limitFlags;
    int flags;
    std::string caption;
  };
  for (const Case& c :
       {Case{"no limits, no caption, no expression", 0, 0, ""}, Case{"minimum only", 2, 0, ""},
        Case{"maximum only", 4, 0, ""}, Case{"both limits, minimum first", 6 | 1, 0, ""},
        Case{"caption with its label attributes", 0, 0, "Pay"}, Case{"check box with an expression", 0, 0x10 | 1, ""},
        Case{"check box without one", 0, 0x0F, "Box"}}) {
    const std::vector<uint8_t> bytes = FieldBytes(c.limitFlags, c.flags, c.caption).data;
    THTMLField field;
    auto filer = ReaderOver(bytes);
    field.Load(*filer);
    // Nothing may be left over: a part read without its flag, or skipped despite it, would shift
    // all later members and the end position.
    EXPECT_EQ(filer->Remaining(), 0) << c.what;
    EXPECT_EQ(field.Minimum, c.limitFlags & 2 ? -10000 : 0) << c.what;
    EXPECT_EQ(field.Maximum, c.limitFlags & 4 ? 20000 : 0) << c.what;
    EXPECT_EQ(field.LabelBackColor, c.caption.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(field.LabelFrame, 6) << c.what;
    EXPECT_EQ(field.Expression, c.flags & 0x10 ? "Ticked" : "") << c.what;
    EXPECT_EQ(field.CheckValue, "Y") << c.what;
    EXPECT_EQ(Saved(field), bytes) << c.what;
  }
}

TEST(PageField, WriterLeavesOutWhatTheFlagsDoNotAnnounce) {
  THTMLField field;
  field.Minimum = 5;
  field.Maximum = 6;
  field.LabelBackColor = 9;   // no caption: not stored
  field.Expression = "lost";  // no flag 0x10: not stored
  field.CheckValue = "Y";
  // The writer must drop both limits, the label colour and the expression, which gives the length
  // of a field without them. Lengths are compared, not bytes, so defaults may differ from the
  // zeros in FieldBytes.
  EXPECT_EQ(Saved(field).size(), FieldBytes(0, 0, "").data.size());
  THTMLField back;
  std::vector<uint8_t> bytes = Saved(field);
  back.Load(*ReaderOver(bytes));
  EXPECT_EQ(back.Minimum, 0);
  EXPECT_EQ(back.LabelBackColor, 0);
  EXPECT_EQ(back.Expression, "");
}

TEST(PageField, BoxCodeIsFourBytes) {
  THTMLField field;
  field.SetCode("18.2");
  EXPECT_EQ(field.CodeText(), "18.2");
  field.SetCode("3");
  EXPECT_EQ(field.CodeText(), "3");
  EXPECT_EQ(field.Code[1], 0);  // the rest is zero-filled
  // Five characters are one too many. The refusal must come before the old code is touched, as the
  // next check shows.
  EXPECT_THROW(field.SetCode("18.2A"), EWriteError);
  EXPECT_EQ(field.CodeText(), "3");  // unchanged
  // Bytes after a zero are kept as read, but are not part of the code.
  const uint8_t raw[4] = {'A', 0, 'Z', 'Z'};
  std::copy(raw, raw + 4, field.Code);
  EXPECT_EQ(field.CodeText(), "A");
}

TEST(PageObjects, WordBreaks) {
  THTMLText text;
  // Positions count from 0: the space is 1, the full stop 3, the tab 4 and the length 6. Mode 0
  // breaks at the space and the tab; the full stop breaks in mode 3 but not in mode 0. Positions
  // -1 and 6 lie outside the text and give false.
  text.Text = "a b.\tc";
  struct Case {
    int32_t pos;
    int32_t mode;
    bool before;
    bool at;
  };
  for (const Case& c :
       {Case{-1, 0, false, false}, Case{0, 0, false, false}, Case{1, 0, true, true}, Case{3, 0, false, false},
        Case{3, 3, true, true}, Case{4, 0, true, true}, Case{6, 0, false, false}}) {
    EXPECT_EQ(text.IsWordBreak(c.pos, c.mode), c.before) << c.pos << "/" << c.mode;
    EXPECT_EQ(text.IsWordBreakAt(c.pos, c.mode), c.at) << c.pos << "/" << c.mode;
  }
  EXPECT_EQ(text.Length(), 6);

  THTMLTextVariable variable;
  variable.Text = "Long.Expression";
  // A variable counts as one position, however long its expression is.
  EXPECT_EQ(variable.Length(), 1);
  EXPECT_TRUE(variable.IsWordBreak(-1, 0));

  EXPECT_FALSE(THTMLFormat().IsWordBreak(0, 0));
  EXPECT_TRUE(THTMLBreak().IsWordBreakAt(0, 0));
  THTMLGraphic picture;
  EXPECT_TRUE(picture.IsWordBreak(0, 0));
  picture.Placement = kPlaceInLine;
  EXPECT_FALSE(picture.IsWordBreak(0, 0));
  EXPECT_FALSE(picture.IsWordBreakAt(0, 0));
}

TEST(PageObjects, LinkHelpContextSkipsEmptyTargets) {
  THTMLText text;
  EXPECT_EQ(GetLinkHelpContext(text), 0);
  // 99 is passed over because its link has kind 4, and the second link because its target is 0.
  // The third gives 321, and the 5 behind it no longer matters.
  text.Links = {TPageLink{4, 99, 0, 0}, TPageLink{6, 0, 0, 0}, TPageLink{6, 321, 0, 0}, TPageLink{6, 5, 0, 0}};
  EXPECT_EQ(GetLinkHelpContext(text), 321);
}

TEST(PageObjects, RowsAndSectionsHaveNoLinks) {
  THTMLNewRow row;
  row.Links = {TPageLink{6, 1, 0, 0}};  // not stored
  row.RepeatCount = 4;
  row.HeaderEnd = 0x01020304;
  row.IsHeader = 1;
  EXPECT_EQ(Saved(row), Bytes().I16(4).I32(0x01020304).U8(1).data);
  THTMLSection section;
  section.FocusTarget = -1;
  section.Reserved = 2;
  section.Name = "S";
  EXPECT_EQ(Saved(section), Bytes().I32(-1).I32(2).Str("S").data);
}

TEST(PageObjects, BreakLayoutIsFifteenBytes) {
  THTMLBreak pageBreak;
  pageBreak.BreakKind = 3;
  pageBreak.Height = 0x1234;
  std::vector<uint8_t> bytes = Saved(pageBreak);
  // One byte for the link count, then the break itself. Offset 1 is Alignment, 3 is Clear, 4 and 5
  // are MinWidth, so Height starts at 6 with its low byte first.
  ASSERT_EQ(bytes.size(), 1u + 15u);
  EXPECT_EQ(bytes[2], 3);     // BreakKind second
  EXPECT_EQ(bytes[6], 0x34);  // Height after Clear and MinWidth
  EXPECT_EQ(bytes[7], 0x12);
}

TEST(PageObjects, WritersRefuseWhatTheStreamCannotHold) {
  THTMLFormat format;
  // Tabs are refused at 128, although their count is a byte as well. Links and groups are refused
  // at 256, the first count a byte cannot hold: it would wrap to 0.
  format.Tabs.resize(128);
  EXPECT_THROW(Saved(format), EWriteError);
  THTMLText text;
  text.Links.resize(256);
  EXPECT_THROW(Saved(text), EWriteError);
  THTMLLoop loop;
  loop.Groups.resize(256);
  EXPECT_THROW(Saved(loop), EWriteError);
}

}  // namespace
