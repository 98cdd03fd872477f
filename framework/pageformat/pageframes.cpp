/*
 * Reads and writes the framed page objects and fetches the images of picture frames. Each class
 * handles its base part first and then adds its own items, so the shared frame part leads and a
 * change to it shifts the stream of every class built on it. Load and Save must keep the same
 * order and widths. The kind word is worked out after reading from the placement, and a picture
 * frame stores only record numbers, which Load follows into the module that the page itself came
 * from.
 */
#include "framework/pageformat/pageframes.h"

#include <string>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/recordfiler.h"
#include "framework/resourcefile.h"

// ---- THTMLFrame ----

void THTMLFrame::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  Column = filer.ReadUInt8();
  ColumnSpan = filer.ReadUInt8();
  RowSpan = filer.ReadUInt8();
  BackColor = filer.ReadUInt8();
  FrameOption = filer.ReadUInt8();
  // Twelve Int16 in a fixed order: left, top, right and bottom of the inner spacing, then of the
  // border, then of the margin.
  for (auto* sides : {&InnerSpacing, &Border, &Margin}) {
    for (int16_t& side : *sides) side = filer.ReadInt16();
  }
  CellSpacingX = filer.ReadInt16();
  CellSpacingY = filer.ReadInt16();
  BevelWidth = filer.ReadInt16();
  ShadowWidth = filer.ReadInt16();
  BorderStyle = filer.ReadUInt8();
  BorderColor = filer.ReadUInt8();
  HighlightColor = filer.ReadUInt8();
  // Kept as read so that Save gives the same value back.
  Reserved1 = filer.ReadInt32();
  OuterWidth = filer.ReadInt16();
  Placement = filer.ReadUInt8();
  VAlign = filer.ReadUInt8();
  ContentHeight = filer.ReadInt16();
  ContentWidth = filer.ReadInt16();
  Caption = filer.ReadString();
  Text2 = filer.ReadString();
  CaptionAlign = filer.ReadUInt8();
  CaptionBackColor = filer.ReadUInt8();
  CaptionRemeasure = filer.ReadUInt8();
  CaptionIndent = filer.ReadInt16();
  CaptionPlace = filer.ReadUInt8();
  CaptionBottom = filer.ReadUInt8();
  FixedLeft = filer.ReadInt16();
  FixedTop = filer.ReadInt16();
  // The frames take the caption apart by its run headers: a header cut
  // short would send them past the text.
  if (!IsFormattedText(Caption)) throw ECorruptData();
  // Needs Placement, so it comes after the reads; a refused caption leaves before this step, with
  // the other items already replaced.
  SetKindFromPlacement();
}

void THTMLFrame::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteUInt8(Column);
  filer.WriteUInt8(ColumnSpan);
  filer.WriteUInt8(RowSpan);
  filer.WriteUInt8(BackColor);
  filer.WriteUInt8(FrameOption);
  for (const auto* sides : {&InnerSpacing, &Border, &Margin}) {
    for (int16_t side : *sides) filer.WriteInt16(side);
  }
  filer.WriteInt16(CellSpacingX);
  filer.WriteInt16(CellSpacingY);
  filer.WriteInt16(BevelWidth);
  filer.WriteInt16(ShadowWidth);
  filer.WriteUInt8(BorderStyle);
  filer.WriteUInt8(BorderColor);
  filer.WriteUInt8(HighlightColor);
  filer.WriteInt32(Reserved1);
  filer.WriteInt16(OuterWidth);
  filer.WriteUInt8(Placement);
  filer.WriteUInt8(VAlign);
  filer.WriteInt16(ContentHeight);
  filer.WriteInt16(ContentWidth);
  filer.WriteString(Caption);
  filer.WriteString(Text2);
  filer.WriteUInt8(CaptionAlign);
  filer.WriteUInt8(CaptionBackColor);
  filer.WriteUInt8(CaptionRemeasure);
  filer.WriteInt16(CaptionIndent);
  filer.WriteUInt8(CaptionPlace);
  filer.WriteUInt8(CaptionBottom);
  filer.WriteInt16(FixedLeft);
  filer.WriteInt16(FixedTop);
}

// Changes the low byte only and keeps the class in the high byte: 0x0D03 with Placement 3 becomes
// 0x0D02, and with any other placement it stays 0x0D03.
void THTMLFrame::SetKindFromPlacement() {
  Kind = static_cast<uint16_t>((Kind & 0xFF00) | (Placement == kPlaceInLine ? 0x02 : 0x03));
}

// ---- text frames and tables ----

void THTMLTextFrame::Load(TKBFiler& filer) {
  THTMLFrame::Load(filer);
  EndIndex = filer.ReadInt16();
  NoFrame = filer.ReadUInt8();
  ScrollGroup = filer.ReadInt16();
  RowMode = filer.ReadInt16();
  TableFlags = filer.ReadUInt8();
}

void THTMLTextFrame::Save(TKBFiler& filer) const {
  THTMLFrame::Save(filer);
  filer.WriteInt16(EndIndex);
  filer.WriteUInt8(NoFrame);
  filer.WriteInt16(ScrollGroup);
  filer.WriteInt16(RowMode);
  filer.WriteUInt8(TableFlags);
}

void THTMLTable::Load(TKBFiler& filer) {
  THTMLTextFrame::Load(filer);
  ColumnCount = filer.ReadInt16();
  // The widths read their own part of the stream, between the column count and the table option;
  // Save has to call them at the same place.
  ColumnWidths.Load(filer);
  TableOption = filer.ReadUInt8();
  FixedRows = filer.ReadUInt8();
  Group = filer.ReadInt16();
  TableValue = filer.ReadInt16();
}

void THTMLTable::Save(TKBFiler& filer) const {
  THTMLTextFrame::Save(filer);
  filer.WriteInt16(ColumnCount);
  ColumnWidths.Save(filer);
  filer.WriteUInt8(TableOption);
  filer.WriteUInt8(FixedRows);
  filer.WriteInt16(Group);
  filer.WriteInt16(TableValue);
}

// ---- data frames, charts, scroll bars ----

void THTMLDataFrame::Load(TKBFiler& filer) {
  THTMLFrame::Load(filer);
  Expression = filer.ReadString();
  TextAlign = filer.ReadUInt8();
  SystemText = filer.ReadUInt8();
  DataValue = filer.ReadInt16();
  SystemParam = filer.ReadInt16();
  Attr = ReadTextAttr(filer);
}

void THTMLDataFrame::Save(TKBFiler& filer) const {
  THTMLFrame::Save(filer);
  filer.WriteString(Expression);
  filer.WriteUInt8(TextAlign);
  filer.WriteUInt8(SystemText);
  filer.WriteInt16(DataValue);
  filer.WriteInt16(SystemParam);
  WriteTextAttr(filer, Attr);
}

void THTMLGraph::Load(TKBFiler& filer) {
  THTMLFrame::Load(filer);
  // Must follow the frame part, whose Load has just set the low byte from Placement and would
  // leave 0x0D02 for a chart in the line of text.
  Kind = 0x0D03;
  Provider = filer.ReadString();
}

void THTMLGraph::Save(TKBFiler& filer) const {
  THTMLFrame::Save(filer);
  filer.WriteString(Provider);
}

void THTMLScrollBar::Load(TKBFiler& filer) {
  THTMLFrame::Load(filer);
  Setting = filer.ReadInt32();
}

void THTMLScrollBar::Save(TKBFiler& filer) const {
  THTMLFrame::Save(filer);
  filer.WriteInt32(Setting);
}

// ---- pictures ----

void THTMLPicture::Load(TKBFiler& filer) {
  Type = filer.ReadUInt8();
  // No length is stored: the image is whatever remains after the type byte, so a picture must be
  // the last thing in its record. With nothing left Data is empty and the read is skipped.
  int64_t size = filer.Remaining();
  Data.assign(static_cast<std::size_t>(size), 0);
  if (size > 0) filer.Read(Data.data(), Data.size());
}

void THTMLPicture::Save(TKBFiler& filer) const {
  filer.WriteUInt8(Type);
  if (!Data.empty()) filer.Write(Data.data(), Data.size());
}

namespace {

// The picture of that number from the module and language of the page's
// own record; null when the page is not read from a module record.
std::unique_ptr<THTMLPicture> LoadPicture(TKBFiler& pageFiler, int32_t number) {
  // Only a record filer knows its container and language. For any other filer the result is null
  // rather than an error, so the page still loads without its images.
  auto* record = dynamic_cast<TRecordFiler*>(&pageFiler);
  if (record == nullptr || record->Container() == nullptr) return nullptr;
  const std::string name = std::to_string(number);
  std::unique_ptr<TKBFiler> filer(record->Container()->GetFiler(name, record->Language()));
  // Within a module a missing record is an error, which passes through the Load of the frame to
  // its caller.
  if (!filer) throw EResNotFound(name);
  auto picture = std::make_unique<THTMLPicture>();
  picture->Load(*filer);
  return picture;
}

}  // namespace

void THTMLGraphic::Load(TKBFiler& filer) {
  THTMLFrame::Load(filer);
  // All five numbers are read before any picture is opened, so the page stream is already past
  // this object when the other records are read.
  for (int32_t& number : PictureNumbers) number = filer.ReadInt32();
  for (int i = 0; i < kPictureCount; ++i) {
    Pictures[i].reset();
    // Picture is looked up whatever its number, even 0, while the others need a positive one.
    // Numbers 12, 0, 0, 0, 7 load records "12" and "7" into positions 0 and 4 and leave the rest
    // null.
    if (i == kPicture || PictureNumbers[i] > 0) Pictures[i] = LoadPicture(filer, PictureNumbers[i]);
  }
}

void THTMLGraphic::Save(TKBFiler& filer) const {
  THTMLFrame::Save(filer);
  // Only the numbers go into the page; the image bytes belong to their own records, so a changed
  // picture is not stored by saving the frame.
  for (int32_t number : PictureNumbers) filer.WriteInt32(number);
}
