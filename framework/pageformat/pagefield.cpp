/*
 * Moves a data-entry field between a page stream and memory, and keeps its four-byte box code.
 * Load and Save mirror each other item by item, with nothing in between to mark where one item
 * ends, so a change to the order or width in one needs the same change in the other. The limits,
 * the label bytes and the expression are present only when an earlier item says so; that item must
 * therefore come first in the stream.
 */
#include "framework/pageformat/pagefield.h"

#include <cstring>

#include "framework/filer.h"
#include "framework/stream.h"

namespace {

// Eight single bytes and three Int16 make up the 14 bytes of the block. Moving them one by one
// keeps the layout free of any padding in the struct.
TFieldDefinition ReadDefinition(TKBFiler& filer) {
  TFieldDefinition d;
  d.DefOption = filer.ReadUInt8();
  d.Decimals = filer.ReadUInt8();
  d.Epoch = filer.ReadInt16();
  d.MaxLength = filer.ReadInt16();
  d.DisplayOption = filer.ReadUInt8();
  d.Flags = filer.ReadUInt8();
  d.EntryFlags = filer.ReadUInt8();
  d.FieldType = filer.ReadUInt8();
  d.DefValue = filer.ReadInt16();
  d.LimitFlags = filer.ReadUInt8();
  d.LimitOption = filer.ReadUInt8();
  return d;
}

void WriteDefinition(TKBFiler& filer, const TFieldDefinition& d) {
  filer.WriteUInt8(d.DefOption);
  filer.WriteUInt8(d.Decimals);
  filer.WriteInt16(d.Epoch);
  filer.WriteInt16(d.MaxLength);
  filer.WriteUInt8(d.DisplayOption);
  filer.WriteUInt8(d.Flags);
  filer.WriteUInt8(d.EntryFlags);
  filer.WriteUInt8(d.FieldType);
  filer.WriteInt16(d.DefValue);
  filer.WriteUInt8(d.LimitFlags);
  filer.WriteUInt8(d.LimitOption);
}

}  // namespace

void THTMLField::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  Column = filer.ReadUInt8();
  ColumnSpan = filer.ReadUInt8();
  RowSpan = filer.ReadUInt8();
  PrevField = filer.ReadInt32();
  NextField = filer.ReadInt32();
  Definition = ReadDefinition(filer);
  // A limit takes eight bytes only when its bit is set: with LimitFlags 0x04 Minimum becomes 0 and
  // the next eight bytes are Maximum. A 0 can thus mean "no limit", so test the bit, not the
  // value.
  Minimum = (Definition.LimitFlags & kLimitMinimum) != 0 ? filer.ReadInt64() : 0;
  Maximum = (Definition.LimitFlags & kLimitMaximum) != 0 ? filer.ReadInt64() : 0;
  PlugInName = filer.ReadString();
  HelpText = filer.ReadString();
  ChoiceList = filer.ReadString();
  Picture = filer.ReadString();
  BackColor = filer.ReadUInt8();
  LineColor = filer.ReadUInt8();
  CodeColor = filer.ReadUInt8();
  NavFlags = filer.ReadUInt16();
  Font = filer.ReadUInt8();
  EditHeight = filer.ReadInt16();
  ReadQReference(filer, FieldRef);
  Number = filer.ReadInt16();
  BoxStyle = filer.ReadUInt8();
  EditWidth = filer.ReadInt16();
  FieldOption = filer.ReadUInt8();
  Indent = filer.ReadInt16();
  Placement = filer.ReadUInt8();
  VAlign = filer.ReadUInt8();
  filer.Read(Code, sizeof Code);
  CodePosition = filer.ReadInt16();
  Caption = filer.ReadString();
  // Cleared first because an empty caption has no label bytes in the stream; a field loaded again
  // would otherwise keep its former ones.
  LabelBackColor = LabelTextColor = LabelStyle = LabelFont = LabelVAlign = 0;
  if (!Caption.empty()) {
    LabelBackColor = filer.ReadUInt8();
    LabelTextColor = filer.ReadUInt8();
    LabelStyle = filer.ReadUInt8();
    LabelFont = filer.ReadUInt8();
    LabelVAlign = filer.ReadUInt8();
  }
  LabelFrame = filer.ReadUInt8();
  LabelWidth = filer.ReadInt16();
  FixedLeft = filer.ReadInt16();
  FixedTop = filer.ReadInt16();
  FieldFlags = filer.ReadUInt8();
  Lines = filer.ReadUInt8();
  Expression = (Definition.Flags & kFieldFlagVariable) != 0 ? filer.ReadString() : std::string();
  CheckValue = filer.ReadString();
  // Derived from Placement: 3, in the line of text, gives 0x0A0A, any other value 0x0A0B.
  Kind = Placement == 3 ? 0x0A0A : 0x0A0B;
}

void THTMLField::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteUInt8(Column);
  filer.WriteUInt8(ColumnSpan);
  filer.WriteUInt8(RowSpan);
  filer.WriteInt32(PrevField);
  filer.WriteInt32(NextField);
  WriteDefinition(filer, Definition);
  // A limit whose bit is clear is dropped here and reads back as 0.
  if ((Definition.LimitFlags & kLimitMinimum) != 0) filer.WriteInt64(Minimum);
  if ((Definition.LimitFlags & kLimitMaximum) != 0) filer.WriteInt64(Maximum);
  filer.WriteString(PlugInName);
  filer.WriteString(HelpText);
  filer.WriteString(ChoiceList);
  filer.WriteString(Picture);
  filer.WriteUInt8(BackColor);
  filer.WriteUInt8(LineColor);
  filer.WriteUInt8(CodeColor);
  filer.WriteUInt16(NavFlags);
  filer.WriteUInt8(Font);
  filer.WriteInt16(EditHeight);
  WriteQReference(filer, FieldRef);
  filer.WriteInt16(Number);
  filer.WriteUInt8(BoxStyle);
  filer.WriteInt16(EditWidth);
  filer.WriteUInt8(FieldOption);
  filer.WriteInt16(Indent);
  filer.WriteUInt8(Placement);
  filer.WriteUInt8(VAlign);
  filer.Write(Code, sizeof Code);
  filer.WriteInt16(CodePosition);
  filer.WriteString(Caption);
  if (!Caption.empty()) {
    filer.WriteUInt8(LabelBackColor);
    filer.WriteUInt8(LabelTextColor);
    filer.WriteUInt8(LabelStyle);
    filer.WriteUInt8(LabelFont);
    filer.WriteUInt8(LabelVAlign);
  }
  filer.WriteUInt8(LabelFrame);
  filer.WriteInt16(LabelWidth);
  filer.WriteInt16(FixedLeft);
  filer.WriteInt16(FixedTop);
  filer.WriteUInt8(FieldFlags);
  filer.WriteUInt8(Lines);
  if ((Definition.Flags & kFieldFlagVariable) != 0) filer.WriteString(Expression);
  filer.WriteString(CheckValue);
}

// A code of four characters leaves no closing zero in the array, so the size must be passed along.
std::string THTMLField::CodeText() const { return FixedText(Code, sizeof Code); }

void THTMLField::SetCode(const std::string& code) {
  // Checked before anything is changed, so a refused code leaves the old one in place. The size
  // counts bytes, not characters.
  if (code.size() > kCodeSize) {
    throw EWriteError(FormatMessage1("The box code \"%s\" is longer than four characters", code));
  }
  // Without this, "7" set over "18A" would read back as "78A".
  std::memset(Code, 0, sizeof Code);
  std::memcpy(Code, code.data(), code.size());
}
