/*
 * Reads and writes the stored fields of the page objects, with a matching Load and Save for each
 * layout. Both halves of a pair must name the same fields in the same order and widths, because
 * the stream carries no field tags and one shifted byte spoils all that follows. Overrides call
 * their base class first, so the links come before a class's own fields; table rows and sections
 * skip that call, as they store no links. The type code in front of an object has been read before
 * Load runs.
 */
#include "framework/pageformat/pageobjects.h"

#include "framework/errors.h"
#include "framework/filer.h"

// ---- THTMLObject ----

void THTMLObject::Load(TKBFiler& filer) { Links = ReadPageLinks(filer); }

void THTMLObject::Save(TKBFiler& filer) const { WritePageLinks(filer, Links); }

// By default an object is a break wherever it is asked; plain text and paragraph formats override
// this.
bool THTMLObject::IsWordBreak(int32_t, int32_t) const { return true; }

bool THTMLObject::IsWordBreakAt(int32_t, int32_t) const { return true; }

int32_t GetLinkHelpContext(const THTMLObject& object) {
  // A help link whose Target is 0 is passed over, so help links with targets 0, 12 and 15 give 12.
  for (const TPageLink& link : object.Links) {
    if (link.Kind == kLinkHelpContext && link.Target != 0) return link.Target;
  }
  return 0;
}

// ---- visible objects ----

void THTMLVisible::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  // Number is declared in THTMLObject but not read there; here it sits between the links and the
  // five attribute bytes.
  Number = filer.ReadInt16();
  Attr = ReadTextAttr(filer);
}

void THTMLVisible::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteInt16(Number);
  WriteTextAttr(filer, Attr);
}

void THTMLText::Load(TKBFiler& filer) {
  THTMLVisible::Load(filer);
  // A text variable inherits this pair, so its record has the same layout and only the type code
  // tells the two apart.
  Text = filer.ReadString();
}

void THTMLText::Save(TKBFiler& filer) const {
  THTMLVisible::Save(filer);
  filer.WriteString(Text);
}

// In "Box 1. Pay" positions 3 and 6 are breaks, and mode 3 adds the full stop at 5. Positions
// outside the text are turned away before the lookup, so an empty text has no break.
bool THTMLText::IsWordBreakAt(int32_t pos, int32_t mode) const {
  if (pos < 0 || pos >= Length()) return false;
  char c = Text[static_cast<std::size_t>(pos)];
  return c == ' ' || c == '\t' || (mode == 3 && c == '.');
}

bool THTMLText::IsWordBreak(int32_t pos, int32_t mode) const { return pos >= 0 && IsWordBreakAt(pos, mode); }

void THTMLTab::Load(TKBFiler& filer) {
  THTMLVisible::Load(filer);
  Stop = ReadTabStop(filer);
}

void THTMLTab::Save(TKBFiler& filer) const {
  THTMLVisible::Save(filer);
  WriteTabStop(filer, Stop);
}

void THTMLGlyph::Load(TKBFiler& filer) {
  THTMLVisible::Load(filer);
  Glyph = filer.ReadUInt8();
}

void THTMLGlyph::Save(TKBFiler& filer) const {
  THTMLVisible::Save(filer);
  filer.WriteUInt8(Glyph);
}

// ---- formats, breaks, lines, rows, sections ----

void THTMLFormat::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  MinLineWidth = filer.ReadInt16();
  FirstIndent = filer.ReadInt16();
  LeftIndent = filer.ReadInt16();
  SpaceAbove = filer.ReadInt16();
  SpaceBelow = filer.ReadInt16();
  RightIndent = filer.ReadInt16();
  FirstRightIndent = filer.ReadInt16();
  TabSpacing = filer.ReadInt16();
  Alignment = filer.ReadUInt8();
  uint8_t tabCount = filer.ReadUInt8();
  // A stop takes 7 bytes (position 2, kind 1, leader 4), so 127 stops need 889. A bad count throws
  // before Tabs is touched, but the fields above already hold the new values.
  if (tabCount > kMaxTabs || filer.Remaining() < tabCount * 7) throw ECorruptData();
  Tabs.clear();
  for (int i = 0; i < tabCount; ++i) Tabs.push_back(ReadTabStop(filer));
}

void THTMLFormat::Save(TKBFiler& filer) const {
  // Checked before the first byte goes out, so a refused format leaves no partial record.
  if (Tabs.size() > kMaxTabs) throw EWriteError("A paragraph format holds at most 127 tab stops");
  THTMLObject::Save(filer);
  filer.WriteInt16(MinLineWidth);
  filer.WriteInt16(FirstIndent);
  filer.WriteInt16(LeftIndent);
  filer.WriteInt16(SpaceAbove);
  filer.WriteInt16(SpaceBelow);
  filer.WriteInt16(RightIndent);
  filer.WriteInt16(FirstRightIndent);
  filer.WriteInt16(TabSpacing);
  filer.WriteUInt8(Alignment);
  filer.WriteUInt8(static_cast<uint8_t>(Tabs.size()));
  for (const TTabStop& stop : Tabs) WriteTabStop(filer, stop);
}

void THTMLBreak::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  Alignment = filer.ReadUInt8();
  BreakKind = filer.ReadUInt8();
  Clear = filer.ReadUInt8();
  MinWidth = filer.ReadInt16();
  Height = filer.ReadInt16();
  RuleStyle = filer.ReadUInt8();
  SpaceBefore = filer.ReadInt16();
  SpaceAfter = filer.ReadInt16();
  RuleWidth = filer.ReadInt16();
  Reserved = filer.ReadUInt8();
}

void THTMLBreak::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteUInt8(Alignment);
  filer.WriteUInt8(BreakKind);
  filer.WriteUInt8(Clear);
  filer.WriteInt16(MinWidth);
  filer.WriteInt16(Height);
  filer.WriteUInt8(RuleStyle);
  filer.WriteInt16(SpaceBefore);
  filer.WriteInt16(SpaceAfter);
  filer.WriteInt16(RuleWidth);
  filer.WriteUInt8(Reserved);
}

void THTMLLine::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  Gap = filer.ReadInt16();
}

void THTMLLine::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteInt16(Gap);
}

void THTMLNewRow::Load(TKBFiler& filer) {
  // The base class is not called: a row has no link count, and reading one would swallow the low
  // byte of RepeatCount.
  RepeatCount = filer.ReadInt16();
  HeaderEnd = filer.ReadInt32();
  IsHeader = filer.ReadUInt8();
}

void THTMLNewRow::Save(TKBFiler& filer) const {
  filer.WriteInt16(RepeatCount);
  filer.WriteInt32(HeaderEnd);
  filer.WriteUInt8(IsHeader);
}

void THTMLSection::Load(TKBFiler& filer) {
  FocusTarget = filer.ReadInt32();
  Reserved = filer.ReadInt32();
  Name = filer.ReadString();
}

void THTMLSection::Save(TKBFiler& filer) const {
  filer.WriteInt32(FocusTarget);
  filer.WriteInt32(Reserved);
  filer.WriteString(Name);
}

// ---- conditions and loops ----

void THTMLIfCondition::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  Condition = filer.ReadString();
  // Taken as read: an object does not know its own position, so whether the index points forward
  // can only be judged with the whole list.
  ElseIndex = filer.ReadInt16();
}

void THTMLIfCondition::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteString(Condition);
  filer.WriteInt16(ElseIndex);
}

void THTMLElseCondition::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  EndIndex = filer.ReadInt16();
}

void THTMLElseCondition::Save(TKBFiler& filer) const {
  THTMLObject::Save(filer);
  filer.WriteInt16(EndIndex);
}

void THTMLLoop::Load(TKBFiler& filer) {
  THTMLObject::Load(filer);
  MaxCount = filer.ReadInt16();
  EndIndex = filer.ReadInt16();
  uint8_t groupCount = filer.ReadUInt8();
  // A group takes 4 bytes, so a count of 255 needs 1020 bytes left.
  if (filer.Remaining() < groupCount * 4) throw ECorruptData();
  Groups.clear();
  for (int i = 0; i < groupCount; ++i) {
    TPageLoopGroup group;
    group.Group = filer.ReadInt16();
    group.Rows = filer.ReadInt16();
    Groups.push_back(group);
  }
}

void THTMLLoop::Save(TKBFiler& filer) const {
  // The cast below would store 256 groups as a count of 0 with the groups still behind it, so a
  // longer list is refused before anything is written.
  CheckByteCount(Groups.size());
  THTMLObject::Save(filer);
  filer.WriteInt16(MaxCount);
  filer.WriteInt16(EndIndex);
  filer.WriteUInt8(static_cast<uint8_t>(Groups.size()));
  for (const TPageLoopGroup& group : Groups) {
    filer.WriteInt16(group.Group);
    filer.WriteInt16(group.Rows);
  }
}
