// A page holding one object of every class with distinctive values, built
// twice: as objects, and as the bytes the stream must hold, written by hand.
#pragma once

#include <memory>
#include <string>

#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/tests/pagetestutil.h"
#include "framework/pageformat/tutorialdata.h"

namespace pagesample {

// The length must be given because the text starts with a zero byte; without it the string would
// be empty. Six header bytes and three letters make 9.
inline const std::string kCaption("\0\1\2\0\0\5Cap", 9);  // one formatted run: header, then text

// Gives the nine bytes of one link in the member order of TPageLink. The count byte before the
// links is left to the caller.
inline Bytes LinkBytes(int kind, int target, int flags, int form) {
  return Bytes().U8(kind).I32(target).I16(flags).I16(form);
}

// Fills the part shared by the frame classes; FrameBytes must spell out the same values for the
// same s and placement, so change both together. Most values are offset by s, so that frames
// differ from each other and swapped members show up: s = 1 gives inner spacing 11 to 14, borders
// 21 to 24 and margins 31 to 34.
inline void SetFrame(THTMLFrame& f, int s, uint8_t placement) {
  f.Links = {TPageLink{4, 1000 + s, 0x10, -1}};
  f.Column = static_cast<uint8_t>(s);
  f.ColumnSpan = static_cast<uint8_t>(s + 1);
  f.RowSpan = static_cast<uint8_t>(s + 2);
  f.BackColor = static_cast<uint8_t>(s + 3);
  f.FrameOption = static_cast<uint8_t>(s + 4);
  for (int i = 0; i < 4; ++i) {
    f.InnerSpacing[i] = static_cast<int16_t>(s + 10 + i);
    f.Border[i] = static_cast<int16_t>(s + 20 + i);
    f.Margin[i] = static_cast<int16_t>(s + 30 + i);
  }
  f.CellSpacingX = static_cast<int16_t>(-s);
  f.CellSpacingY = static_cast<int16_t>(s + 40);
  f.BevelWidth = static_cast<int16_t>(s + 41);
  f.ShadowWidth = static_cast<int16_t>(s + 42);
  f.BorderStyle = 1;
  f.BorderColor = static_cast<uint8_t>(s + 5);
  f.HighlightColor = static_cast<uint8_t>(s + 6);
  // Four different bytes, so a wrong byte order or width cannot go unnoticed.
  f.Reserved1 = 0x01020304 + s;
  f.OuterWidth = static_cast<int16_t>(500 + s);
  f.Placement = placement;
  f.VAlign = 2;
  f.ContentHeight = static_cast<int16_t>(600 + s);
  f.ContentWidth = static_cast<int16_t>(700 + s);
  f.Caption = kCaption;
  f.Text2 = "t2";
  f.CaptionAlign = 1;
  f.CaptionBackColor = static_cast<uint8_t>(s + 7);
  f.CaptionRemeasure = 1;
  f.CaptionIndent = static_cast<int16_t>(s + 43);
  f.CaptionPlace = 4;
  f.CaptionBottom = 1;
  f.FixedLeft = static_cast<int16_t>(s + 44);
  f.FixedTop = -1;
}

// The leading 1 is the link count. Members of the concrete class follow directly after these
// bytes, so callers append them to the result.
inline Bytes FrameBytes(int s, int placement) {
  Bytes b;
  b.U8(1).Add(LinkBytes(4, 1000 + s, 0x10, -1));
  b.U8(s).U8(s + 1).U8(s + 2).U8(s + 3).U8(s + 4);
  for (int i = 0; i < 4; ++i) b.I16(s + 10 + i);
  for (int i = 0; i < 4; ++i) b.I16(s + 20 + i);
  for (int i = 0; i < 4; ++i) b.I16(s + 30 + i);
  b.I16(-s).I16(s + 40).I16(s + 41).I16(s + 42);
  b.U8(1).U8(s + 5).U8(s + 6).I32(0x01020304 + s).I16(500 + s).U8(placement).U8(2);
  b.I16(600 + s).I16(700 + s).Str(kCaption).Str("t2");
  b.U8(1).U8(s + 7).U8(1).I16(s + 43).U8(4).U8(1).I16(s + 44).I16(-1);
  return b;
}

// For s = 5 this gives 5, 6, 0x0106 and 129; the last value alternates between 128 for even and
// 129 for odd s. AttrBytes repeats the same sums.
inline TTextAttr Attr(int s) {
  return TTextAttr{static_cast<uint8_t>(s), static_cast<uint8_t>(s + 1), static_cast<uint16_t>(0x0101 + s),
                   static_cast<uint8_t>(128 + s % 2)};
}
inline Bytes AttrBytes(int s) { return Bytes().U8(s).U8(s + 1).I16(0x0101 + s).U8(128 + s % 2); }

// Fills page with objects 0 to 20 (the constructor's format is replaced),
// the hypertexts, fonts, settings and colours; returns the expected bytes.
inline Bytes FillPage(THTMLData& page) {
  // The list must be empty before the first insert, because indexes stored in the objects, such as
  // ElseIndex and EndIndex, count from 0. One object left over would shift them all.
  page.FreeAll();
  Bytes b;
  // The object count stands before the objects, so it is written in advance and must be raised by
  // hand when an object is added below.
  b.U8(1).I32(21);

  // Puts the object at the end of the page and writes its class code. The bytes of its members
  // must be appended right after each call, before the next object is added.
  auto add = [&](THTMLObject* object, int16_t code) {
    page.Insert(ObjectItem(object));
    b.I16(code);
  };

  // 0: a paragraph format with two tab stops.
  auto* format = new THTMLFormat;
  format->Links = {TPageLink{6, 0, 0, 0}};
  format->MinLineWidth = 1;
  format->FirstIndent = 2;
  format->LeftIndent = 3;
  format->SpaceAbove = 4;
  format->SpaceBelow = 5;
  format->RightIndent = -6;
  format->FirstRightIndent = 7;
  format->TabSpacing = 8;
  format->Alignment = 2;
  format->Tabs = {TTabStop{100, 0x83, {1, '.', 0, 0}}, TTabStop{-1, 1, {0, 0, 0, 0}}};
  add(format, 2);
  b.U8(1).Add(LinkBytes(6, 0, 0, 0));
  // The last two bytes happen to be equal: the first is Alignment, the second the number of tab
  // stops. Each stop then takes seven bytes.
  b.I16(1).I16(2).I16(3).I16(4).I16(5).I16(-6).I16(7).I16(8).U8(2).U8(2);
  b.I16(100).U8(0x83).U8(1).U8('.').U8(0).U8(0).I16(-1).U8(1).Zeros(4);

  // 1: a text run with a help link; 2: a text variable.
  auto* text = new THTMLText;
  text->Links = {TPageLink{6, 0, 0, 0}, TPageLink{6, 4711, 1, 2}};
  text->Number = 13;
  text->Attr = Attr(1);
  text->Text = "Box 1. Pay";
  add(text, 3);
  b.U8(2).Add(LinkBytes(6, 0, 0, 0)).Add(LinkBytes(6, 4711, 1, 2)).I16(13).Add(AttrBytes(1)).Str("Box 1. Pay");

  auto* variable = new THTMLTextVariable;
  variable->Number = -2;
  variable->Attr = Attr(2);
  variable->Text = "SA100.Name";
  add(variable, 101);
  b.U8(0).I16(-2).Add(AttrBytes(2)).Str("SA100.Name");

  // 3: a tab; 4: a glyph.
  auto* tab = new THTMLTab;
  tab->Number = 3;
  tab->Attr = Attr(3);
  // The last three characters are written bare, since the stop has a fixed size: position, one
  // byte, then four bytes.
  tab->Stop = TTabStop{-200, 2, {3, '-', '=', '-'}};
  add(tab, 7);
  b.U8(0).I16(3).Add(AttrBytes(3)).I16(-200).U8(2).U8(3).Fixed("-=-");

  auto* glyph = new THTMLGlyph;
  glyph->Number = 4;
  glyph->Attr = Attr(4);
  glyph->Glyph = 0xFC;
  add(glyph, 115);
  b.U8(0).I16(4).Add(AttrBytes(4)).U8(0xFC);

  // 5: a horizontal rule; 6: a leader line.
  auto* rule = new THTMLBreak;
  rule->Alignment = 2;
  rule->BreakKind = 2;
  rule->Clear = 4;
  rule->MinWidth = 300;
  rule->Height = 5;
  rule->RuleStyle = 1;
  rule->SpaceBefore = 6;
  rule->SpaceAfter = 7;
  rule->RuleWidth = -1;
  // Not zero, so that a reader or writer that drops the reserved byte is caught.
  rule->Reserved = 0xEE;
  add(rule, 8);
  b.U8(0).U8(2).U8(2).U8(4).I16(300).I16(5).U8(1).I16(6).I16(7).I16(-1).U8(0xEE);

  auto* line = new THTMLLine;
  line->Gap = 25;
  add(line, 114);
  b.U8(0).I16(25);

  // 7 to 9: if ... else ... end at 11.
  auto* condition = new THTMLIfCondition;
  condition->Condition = "SA100.Box1 > 0";
  // Points at the else object itself, which is number 9 after the condition at 7 and the text at
  // 8.
  condition->ElseIndex = 9;
  add(condition, 9);
  b.U8(0).Str("SA100.Box1 > 0").I16(9);

  auto* yes = new THTMLText;
  // Number and Attr are left alone, so the bytes below also pin their defaults: a zero number and
  // five zero attribute bytes.
  yes->Text = "yes";
  add(yes, 3);
  b.U8(0).I16(0).Zeros(5).Str("yes");

  auto* otherwise = new THTMLElseCondition;
  // Unlike ElseIndex, this is the index just past the branch: the section at 10 is its content and
  // the table at 11 comes after it.
  otherwise->EndIndex = 11;
  add(otherwise, 10);
  b.U8(0).I16(11);

  // 10: a section (no links).
  auto* section = new THTMLSection;
  section->FocusTarget = 0x000D0000;
  section->Reserved = 77;
  section->Name = "Income";
  add(section, 113);
  b.I32(0x000D0000).I32(77).Str("Income");

  // 11 to 14: a table with a header row, one field and a repeated row.
  auto* table = new THTMLTable;
  SetFrame(*table, 1, 0);
  // The table at 11 encloses objects 12 to 14, so its end is the index of the text frame that
  // follows.
  table->EndIndex = 15;
  table->NoFrame = 0;
  table->ScrollGroup = 41;
  table->RowMode = 1;
  table->TableFlags = 2;
  table->ColumnCount = 3;
  // The number of columns appears twice in the bytes: first ColumnCount in 16 bits, then the
  // length of the width list in 32 bits, before the widths.
  table->ColumnWidths.Values() = {400, 500, -1};
  table->TableOption = 9;
  table->FixedRows = 1;
  table->Group = 41;
  table->TableValue = 3;
  add(table, 104);
  b.Add(FrameBytes(1, 0)).I16(15).U8(0).I16(41).I16(1).U8(2);
  b.I16(3).I32(3).I32(400).I32(500).I32(-1).U8(9).U8(1).I16(41).I16(3);

  auto* header = new THTMLNewRow;
  header->RepeatCount = -1;
  header->HeaderEnd = 13;
  header->IsHeader = 1;
  add(header, 105);
  b.I16(-1).I32(13).U8(1);

  auto* field = new THTMLField;
  field->Links = {TPageLink{4, 28, 0, -1}};
  field->Column = 1;
  field->ColumnSpan = 2;
  field->RowSpan = 1;
  field->PrevField = 12;
  field->NextField = -1;
  // Two of these values decide what is stored later. 0x11 contains bit 0x10, so Expression is
  // written; 0x07 contains bits 2 and 4, so both limits are. Clearing a bit here means removing
  // the matching bytes below.
  field->Definition = TFieldDefinition{1, 2, 70, 11, 3, 0x11, 5, 4, -7, 0x07, 9};
  field->Minimum = -5000000;
  // Too large for 32 bits, so a limit cut to that width would be noticed.
  field->Maximum = 99999990000;
  field->PlugInName = "Plug";
  field->HelpText = "Enter the pay";
  // The length keeps the zero bytes inside the list: 1 + 3 + 1 for the first choice, 1 + 2 + 1 for
  // the second and a final zero make 10. Without it the string would stop after "Yes".
  field->ChoiceList = std::string("\x01Yes\0\x02No\0\0", 10);
  field->Picture = "9,999.99";
  field->BackColor = 1;
  field->LineColor = 2;
  field->CodeColor = 3;
  field->NavFlags = 0x1C;
  field->Font = 129;
  field->EditHeight = 45;
  field->FieldRef = TQReference{28, 1, 2, 3, 0x40};
  field->Number = 13;
  field->BoxStyle = 2;
  field->EditWidth = -1;
  field->FieldOption = 6;
  field->Indent = 15;
  field->Placement = 3;
  field->VAlign = 1;
  // Uses all four bytes, so the expected stream needs no zero padding after it.
  field->SetCode("1.12");
  field->CodePosition = -1;
  // A caption that is not empty brings the five label members from LabelBackColor to LabelVAlign
  // into the stream.
  field->Caption = "Pay";
  field->LabelBackColor = 4;
  field->LabelTextColor = 5;
  field->LabelStyle = 1;
  field->LabelFont = 130;
  field->LabelVAlign = 2;
  field->LabelFrame = 7;
  field->LabelWidth = 120;
  field->FixedLeft = 1500;
  field->FixedTop = -1;
  field->FieldFlags = 1;
  field->Lines = 2;
  field->Expression = "Var1";
  field->CheckValue = "X";
  add(field, 5);
  b.U8(1).Add(LinkBytes(4, 28, 0, -1)).U8(1).U8(2).U8(1).I32(12).I32(-1);
  b.U8(1).U8(2).I16(70).I16(11).U8(3).U8(0x11).U8(5).U8(4).I16(-7).U8(0x07).U8(9);
  b.I64(-5000000).I64(99999990000).Str("Plug").Str("Enter the pay").Str(std::string("\x01Yes\0\x02No\0\0", 10));
  b.Str("9,999.99").U8(1).U8(2).U8(3).I16(0x1C).U8(129).I16(45);
  b.I16(28).U8(1).I16(2).I16(3).U8(0x40).I16(13).U8(2).I16(-1).U8(6).I16(15).U8(3).U8(1);
  b.Fixed("1.12").I16(-1).Str("Pay").U8(4).U8(5).U8(1).U8(130).U8(2);
  b.U8(7).I16(120).I16(1500).I16(-1).U8(1).U8(2).Str("Var1").Str("X");

  auto* row = new THTMLNewRow;
  row->RepeatCount = 0;
  row->HeaderEnd = 0;
  row->IsHeader = 0;
  add(row, 105);
  b.I16(0).I32(0).U8(0);

  // 15 to 16: an inline text frame holding a data frame.
  auto* frame = new THTMLTextFrame;
  SetFrame(*frame, 2, 3);
  // The frame at 15 encloses just the data frame at 16.
  frame->EndIndex = 17;
  frame->NoFrame = 1;
  frame->ScrollGroup = -1;
  frame->RowMode = 0;
  frame->TableFlags = 0;
  add(frame, 6);
  b.Add(FrameBytes(2, 3)).I16(17).U8(1).I16(-1).I16(0).U8(0);

  auto* data = new THTMLDataFrame;
  SetFrame(*data, 3, 1);
  data->Expression = "PageNo";
  data->TextAlign = 2;
  data->SystemText = 1;
  data->DataValue = 2;
  data->SystemParam = -3;
  data->Attr = Attr(5);
  add(data, 111);
  b.Add(FrameBytes(3, 1)).Str("PageNo").U8(2).U8(1).I16(2).I16(-3).Add(AttrBytes(5));

  // 17: a chart in the line; 18: a scroll bar; 19: a picture.
  auto* graph = new THTMLGraph;
  SetFrame(*graph, 4, 3);
  graph->Provider = "IncomeChart";
  add(graph, 112);
  b.Add(FrameBytes(4, 3)).Str("IncomeChart");

  auto* bar = new THTMLScrollBar;
  SetFrame(*bar, 5, 3);
  bar->Setting = -123456;
  add(bar, 116);
  b.Add(FrameBytes(5, 3)).I32(-123456);

  auto* graphic = new THTMLGraphic;
  SetFrame(*graphic, 6, 0);
  // Written as five plain 32-bit numbers with no count before them, so the reader has to know
  // there are five.
  graphic->PictureNumbers = {11, 12, 0, -1, 13};
  add(graphic, 4);
  b.Add(FrameBytes(6, 0)).I32(11).I32(12).I32(0).I32(-1).I32(13);

  // 20: a loop to the end of the page.
  auto* loop = new THTMLLoop;
  loop->Links = {TPageLink{9, -1, 0xFFFF, 0}};
  loop->MaxCount = 12;
  // Equal to the number of objects, one past the last index, so no object has this number. An
  // object added at the end would need a new value here.
  loop->EndIndex = 21;
  loop->Groups = {TPageLoopGroup{41, 1}, TPageLoopGroup{42, 3}};
  add(loop, 117);
  b.U8(1).Add(LinkBytes(9, -1, 0xFFFF, 0)).I16(12).I16(21).U8(2).I16(41).I16(1).I16(42).I16(3);

  // Hypertexts (duplicates byte, ownership byte, count, key and text).
  page.HyperTexts.SetString(7, "See note 7");
  // Added after key 7 but expected before it: the entries are stored by signed key, not in the
  // order of insertion.
  page.HyperTexts.SetString(-3, "Help");
  b.U8(0).U8(2).I32(2).I32(-3).Str("Help").I32(7).Str("See note 7");

  // Fonts.
  auto* sans = new THTMLFont;
  sans->SetName("Arial");
  sans->SetStyle(kFontBold | kFontUnderline);
  sans->SetNominalSize(10);
  auto* serif = new THTMLFont;
  serif->SetName("Times New Roman");
  serif->SetNominalSize(12);
  page.Fonts.Insert(ObjectItem(sans));
  page.Fonts.Insert(ObjectItem(serif));
  // Each font carries its class code 102, as page objects carry theirs. Bold with underline gives
  // 5, and the second font, whose style is not set, gives 0.
  b.U8(1).I32(2).I16(102).Str("Arial").U8(5).I32(10).I16(102).Str("Times New Roman").U8(0).I32(12);

  page.BackColor = 1;
  page.Interactive = true;
  page.PageHeight = 2970;
  page.PlugInName = "SA100Plug";
  page.ReadOnly = false;
  page.PageWidth = 2100;
  page.HelpText = "Page help";
  b.U8(1).U8(1).I16(2970).Str("SA100Plug").U8(0).I16(2100).Str("Page help");

  // The first entry is left at its defaults, which must come out as six times kNoColor; the second
  // mixes real colours with a special one and -1.
  page.Colors = {TColorEntry{}, TColorEntry{{0xFFFFFF, 1, 2, 0, kColorBarTitle, -1}}};
  b.U8(2);
  for (int i = 0; i < 6; ++i) b.I32(kNoColor);
  // kColorBarTitle is spelled out as a number here, so a changed constant would break the
  // comparison. It has the top bit set, hence the unsigned literal and the wider type.
  b.I32(0xFFFFFF).I32(1).I32(2).I32(0).I32(static_cast<int64_t>(0x81000001u)).I32(-1);
  return b;
}

// The interview part after the colour entries.
inline Bytes FillTutorial(TTutorialData& page) {
  // Three numbers of each reference are stored, eight bytes in all; the last two members do not
  // appear in the expected bytes.
  page.PageLinks = {TFormRef{28, 1, 0, 0, {}}, TFormRef{-5, -1, 300, 0, {}}};
  page.Text1 = "Intro";
  page.Option1 = 3;
  page.Title = "Employment";
  // The empty condition still takes its place in the stream between the kind byte and the page
  // number.
  page.Cases.Add(TTutorialCaseItem{1, "", 40});
  page.Cases.Add(TTutorialCaseItem{3, "SA101.Count > 0", 41});
  page.NextPage = 42;
  page.Group = 66;
  page.PanelHeight = 250;
  page.HelpContext = 0;
  page.PageOption = 7;
  page.Text2 = "More";
  page.OnEnter = "Enter()";
  page.FormNumber = 66;
  // The first argument is 131138, more than 16 bits hold, so storing it any shorter would lose the
  // upper half.
  page.Location = MakePageLocation(66 + 2 * 65536, 3, 1, true);
  page.TopicForm = -1;
  Bytes b;
  b.I16(2).I32(28).I16(1).I16(0).I32(-5).I16(-1).I16(300);
  b.Str("Intro").U8(3).Str("Employment");
  b.U8(2).I32(2).U8(1).Str("").I32(40).U8(3).Str("SA101.Count > 0").I32(41);
  b.I32(42).I16(66).I32(250).I32(0).U8(7).Str("More").Str("Enter()").I32(66);
  b.I32(66 + 2 * 65536).I16(3).I16(1).U8(1).I32(-1);
  return b;
}

}  // namespace pagesample
