// The framed page objects: text frames, tables, data frames, charts, scroll
// bars and pictures, over the shared frame part.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/array1d.h"
#include "framework/pageformat/pageobjects.h"

// Where a frame or field sits: 0 left, 1 right, 2 centre, 3 in the line of
// text like a character, 4 and above where the layout puts it.
constexpr uint8_t kPlaceInLine = 3;

// The frame part shared by every framed object.
class THTMLFrame : public THTMLObject {
 public:
  uint8_t Column = 0;
  uint8_t ColumnSpan = 0;
  uint8_t RowSpan = 0;
  uint8_t BackColor = 0;
  uint8_t FrameOption = 0;
  // Left, top, right, bottom.
  std::array<int16_t, 4> InnerSpacing{};
  std::array<int16_t, 4> Border{};
  std::array<int16_t, 4> Margin{};
  int16_t CellSpacingX = 0;
  int16_t CellSpacingY = 0;
  int16_t BevelWidth = 0;
  int16_t ShadowWidth = 0;
  uint8_t BorderStyle = 0;  // 1 raised, 2 sunken, other values a flat band
  uint8_t BorderColor = 0;
  uint8_t HighlightColor = 0;
  int32_t Reserved1 = 0;
  int16_t OuterWidth = -1;  // negative: not given
  uint8_t Placement = 0;
  uint8_t VAlign = 0;
  int16_t ContentHeight = 0;
  int16_t ContentWidth = 0;
  std::string Caption;  // formatted text (formattedtext.h); checked when read
  std::string Text2;
  uint8_t CaptionAlign = 0;
  uint8_t CaptionBackColor = 0;
  uint8_t CaptionRemeasure = 0;
  int16_t CaptionIndent = 0;
  uint8_t CaptionPlace = 0;
  uint8_t CaptionBottom = 0;
  int16_t FixedLeft = -1;  // negative: placed by the layout
  int16_t FixedTop = -1;

  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
  bool IsWordBreak(int32_t, int32_t) const override { return Placement != kPlaceInLine; }
  bool IsWordBreakAt(int32_t, int32_t) const override { return Placement != kPlaceInLine; }

 protected:
  explicit THTMLFrame(uint8_t classByte) : THTMLObject(static_cast<uint16_t>(classByte << 8 | 0x03)) {}
  // Kind word low byte: 2 for a frame in the line of text, else 3.
  void SetKindFromPlacement();
};

// What a text frame is to the text layout, kept in its FrameOption byte: a
// frame of the flow, the running footer or the running header of the
// printed pages.
enum : uint8_t { kFrameRoleBody = 0, kFrameRoleFooter = 1, kFrameRoleHeader = 2 };

class THTMLTextFrame : public THTMLFrame {
 public:
  int16_t EndIndex = 0;  // one past the frame's content
  uint8_t NoFrame = 0;
  int16_t ScrollGroup = -1;
  int16_t RowMode = 0;
  uint8_t TableFlags = 0;  // bit 1: one row more than the group has

  THTMLTextFrame() : THTMLFrame(kClassTextFrame) {}
  uint8_t Role() const { return FrameOption; }
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;

 protected:
  explicit THTMLTextFrame(uint8_t classByte) : THTMLFrame(classByte) {}
};

class THTMLTable : public THTMLTextFrame {
 public:
  int16_t ColumnCount = 0;
  T1DArray ColumnWidths;
  uint8_t TableOption = 0;
  uint8_t FixedRows = 0;
  int16_t Group = -1;  // the group whose row count gives the rows
  int16_t TableValue = 0;

  THTMLTable() : THTMLTextFrame(kClassTable) {}
  // Printed in parts: a fresh-page table (TableOption not 0) lays its first
  // part out for a whole page body, not the rest of the current page; a
  // table with NoFrame 1 is printed as one part.
  bool FreshPage() const { return TableOption != 0; }
  bool SinglePart() const { return NoFrame == 1; }
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// The system texts a printed page's data frames ask the print run for: the
// page heading and the page footer ("Page n of m").
enum : uint8_t { kSystemTextHeading = 1, kSystemTextFooter = 2 };

// A text worked out at display time.
class THTMLDataFrame : public THTMLFrame {
 public:
  std::string Expression;
  uint8_t TextAlign = 0;   // 1 right, 2 centred, other values left
  uint8_t SystemText = 0;  // 0: Expression's value; else the text provider's kind
  int16_t DataValue = 0;   // lines high when the frame gives no height
  int16_t SystemParam = 0;
  TTextAttr Attr;

  THTMLDataFrame() : THTMLFrame(kClassDataFrame) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// A chart; its kind word stays 0x0D03 whatever its Placement.
class THTMLGraph : public THTMLFrame {
 public:
  std::string Provider;

  THTMLGraph() : THTMLFrame(kClassGraph) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

class THTMLScrollBar : public THTMLFrame {
 public:
  int32_t Setting = 0;

  THTMLScrollBar() : THTMLFrame(kClassScrollBar) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};

// A picture as stored in its own module record: a type byte (0 bitmap, any
// other value a metafile) and the image bytes, kept as they are for the
// viewer to decode. A record of the type byte alone is an empty picture.
struct THTMLPicture {
  uint8_t Type = 0;
  std::vector<uint8_t> Data;

  bool IsBitmap() const { return Type == 0; }
  bool Empty() const { return Data.empty(); }

  void Load(TKBFiler& filer);
  void Save(TKBFiler& filer) const;
};

// A picture frame: five picture numbers naming module records. Picture is
// always loaded; the others only when their number is positive.
class THTMLGraphic : public THTMLFrame {
 public:
  enum : int { kPicture = 0, kPrintPicture = 1, kHoverPicture = 4, kPictureCount = 5 };

  std::array<int32_t, kPictureCount> PictureNumbers{};
  // Loaded pictures, by the same positions; null where none was loaded.
  std::array<std::unique_ptr<THTMLPicture>, kPictureCount> Pictures;

  THTMLGraphic() : THTMLFrame(kClassGraphic) {}
  // Reads the numbers, then each picture from the record of the same module
  // and language as the page's own record. A page read from a filer that is
  // not over a module record has no module to take pictures from: its
  // numbers are kept and no picture is loaded.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;
};
