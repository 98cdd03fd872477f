// The page objects of the text flow: the base class of every page object,
// text runs, text variables, tabs, glyphs, paragraph formats, breaks, line
// objects, table rows, sections, conditions and loops. Each class reads and
// writes exactly its stored fields (after its type code).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/object.h"
#include "framework/pageformat/pagetypes.h"

class TKBFiler;

// Flags in the low byte of the kind word, used by the text layout.
constexpr uint16_t kKindBreaksWord = 0x01;  // ends the word in progress
constexpr uint16_t kKindTakesPlace = 0x02;  // one position of the text flow, not text
constexpr uint16_t kKindExpression = 0x04;  // the text is computed from an expression
constexpr uint16_t kKindDataField = 0x08;   // a data-entry field

// The class byte (high byte) of the kind word.
enum : uint8_t {
  kClassFormat = 0x01,
  kClassTab = 0x02,
  kClassBreak = 0x03,
  kClassIf = 0x04,
  kClassElse = 0x05,
  kClassGraphic = 0x06,
  kClassTextFrame = 0x07,
  kClassTable = 0x08,
  kClassText = 0x09,
  kClassField = 0x0A,
  kClassNewRow = 0x0B,
  kClassDataFrame = 0x0C,
  kClassGraph = 0x0D,
  kClassSection = 0x0E,
  kClassLine = 0x0F,
  kClassGlyph = 0x10,
  kClassScrollBar = 0x11,
  kClassLoop = 0x12,
};

class THTMLObject : public TObject {
 public:
  int16_t Number = 0;  // field number of a field, or of the field a text, glyph or tab labels
  uint16_t Kind = 0;   // class byte << 8 | layout flags
  TPageLinks Links;

  // The class's reader and writer: the fields after the type code.
  virtual void Load(TKBFiler& filer);
  virtual void Save(TKBFiler& filer) const;
  // Positions the object takes in the text flow.
  virtual int32_t Length() const { return 1; }
  // Whether the layout may break a word before position pos (IsWordBreak)
  // or at pos (IsWordBreakAt); mode 3 also breaks at full stops.
  virtual bool IsWordBreak(int32_t pos, int32_t mode) const;
  virtual bool IsWordBreakAt(int32_t pos, int32_t mode) const;

  uint8_t ClassByte() const { return static_cast<uint8_t>(Kind >> 8); }

 protected:
  explicit THTMLObject(uint16_t kind) : Kind(kind) {}
};

// The help context of the first link of kind 6 with a Target other than 0; 0 when none.
int32_t GetLinkHelpContext(const THTMLObject& object);

// Base of text runs, tabs and glyphs: links, Number and the text attributes.
class THTMLVisible : public THTMLObject {
 public:
  TTextAttr Attr;

  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;

 protected:
  using THTMLObject::THTMLObject;
};

class THTMLText : public THTMLVisible {
 public:
  std::string Text;

  THTMLText() : THTMLVisible(0x0900) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
  int32_t Length() const override { return static_cast<int32_t>(Text.size()); }
  // A space or tab at pos, or a full stop in mode 3; never before the text.
  bool IsWordBreak(int32_t pos, int32_t mode) const override;
  bool IsWordBreakAt(int32_t pos, int32_t mode) const override;

 protected:
  explicit THTMLText(uint16_t kind) : THTMLVisible(kind) {}
};

// A text whose Text is an expression; the viewer shows its value.
class THTMLTextVariable : public THTMLText {
 public:
  THTMLTextVariable() : THTMLText(0x0904) {}
  int32_t Length() const override { return 1; }
  bool IsWordBreak(int32_t, int32_t) const override { return true; }
  bool IsWordBreakAt(int32_t, int32_t) const override { return true; }
};

class THTMLTab : public THTMLVisible {
 public:
  TTabStop Stop;  // the stop the tab jumps to

  THTMLTab() : THTMLVisible(0x0203) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

class THTMLGlyph : public THTMLVisible {
 public:
  uint8_t Glyph = 0;

  THTMLGlyph() : THTMLVisible(0x1002) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// A paragraph format for the items after it. At most 127 tab stops: the
// count is stored as a signed byte, and a larger count is damage.
class THTMLFormat : public THTMLObject {
 public:
  static constexpr std::size_t kMaxTabs = 127;

  int16_t MinLineWidth = 0;
  int16_t FirstIndent = 0;
  int16_t LeftIndent = 0;
  int16_t SpaceAbove = 0;
  int16_t SpaceBelow = 0;
  int16_t RightIndent = 0;
  int16_t FirstRightIndent = 0;
  int16_t TabSpacing = 0;
  uint8_t Alignment = 0;
  std::vector<TTabStop> Tabs;

  THTMLFormat() : THTMLObject(0x0103) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
  bool IsWordBreak(int32_t, int32_t) const override { return false; }
  bool IsWordBreakAt(int32_t, int32_t) const override { return false; }
};

// A paragraph end, line break, horizontal rule or page break. Its 15 bytes
// after the links are, in this order: Alignment (byte), BreakKind (byte),
// Clear (byte), MinWidth (Int16), Height (Int16), RuleStyle (byte),
// SpaceBefore (Int16), SpaceAfter (Int16), RuleWidth (Int16) and one
// reserved byte that is kept as read.
class THTMLBreak : public THTMLObject {
 public:
  uint8_t Alignment = 0;  // of a rule: 0 left, 1 right, 2 centre
  uint8_t BreakKind = 0;  // 0 paragraph end, 1 line break, 2 horizontal rule, 3 page break
  uint8_t Clear = 0;      // 0 make room for MinWidth; 1 to 4 move below the floating frames
  int16_t MinWidth = 0;
  int16_t Height = 0;     // rule height, space after a line break, or a page break's used height
  uint8_t RuleStyle = 0;  // 0 solid, 1 raised, 2 sunken
  int16_t SpaceBefore = 0;
  int16_t SpaceAfter = 0;
  int16_t RuleWidth = 0;
  uint8_t Reserved = 0;

  THTMLBreak() : THTMLObject(0x0303) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// A leader rule from here to the next field, ending Gap before it.
class THTMLLine : public THTMLObject {
 public:
  int16_t Gap = 0;

  THTMLLine() : THTMLObject(0x0F03) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// Starts a table row; stored without links as RepeatCount (Int16),
// HeaderEnd (Int32) and IsHeader (byte), in that order. HeaderEnd is the
// index of the last object of a header row's part and is checked only for a
// header row.
class THTMLNewRow : public THTMLObject {
 public:
  int16_t RepeatCount = -1;  // -1 no repetition, 0 every row of the group from the first, n rows
  int32_t HeaderEnd = 0;
  uint8_t IsHeader = 0;

  THTMLNewRow() : THTMLObject(0x0B00) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// A jump target of the section commands (stored without links).
class THTMLSection : public THTMLObject {
 public:
  int32_t FocusTarget = 0;  // above 0: high 16 bits the frame Index that takes the focus
  int32_t Reserved = 0;
  std::string Name;

  THTMLSection() : THTMLObject(0x0E02) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

class THTMLIfCondition : public THTMLObject {
 public:
  std::string Condition;
  int16_t ElseIndex = 0;  // the matching else, or the first object after the conditional part

  THTMLIfCondition() : THTMLObject(0x0402) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

class THTMLElseCondition : public THTMLObject {
 public:
  int16_t EndIndex = 0;  // the first object after the else part

  THTMLElseCondition() : THTMLObject(0x0502) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// A part of the page repeated once per group of rows.
class THTMLLoop : public THTMLObject {
 public:
  int16_t MaxCount = 0;
  int16_t EndIndex = 0;  // the object that ends the repeated part
  std::vector<TPageLoopGroup> Groups;

  THTMLLoop() : THTMLObject(0x1202) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};
