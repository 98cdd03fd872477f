// The small records that page objects store: links, text attributes, tab
// stops, colour entries and loop groups, with their stored forms. Every
// value of a page stream is little-endian; positions and sizes are page
// units of a tenth of a millimetre.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exception.h"

class TKBFiler;

// A zoom of N shows kZoomUnits page units as N pixels on screen.
constexpr int32_t kZoomUnits = 240;
// The height of a page that gives none, in page units.
constexpr int32_t kDefaultPageHeight = 2700;

// A link of a page object (9 bytes).
struct TPageLink {
  uint8_t Kind = 0;    // 4, 5 form links; 6 help context; 7 hypertext
  int32_t Target = 0;  // form number, help context or hypertext key, by Kind
  uint16_t Flags = 0;  // how the target copy and row are chosen; 0 counts as 1
  int16_t Form = 0;    // with Flags bit 0x10: the group to look the link up in; -1 keeps it

  bool operator==(const TPageLink&) const = default;
};

// Flags bits of a link: which copy and row of its form it leads to.
enum : uint16_t {
  kLinkCopyZero = 0x1,
  kLinkFirstApplying = 0x2,
  kLinkPageCopy = 0x4,
  kLinkPageCopyRow = 0x8,
  kLinkLinkedGroup = 0x10,  // the copy and row of the group linked to the field's
  kLinkHidden = 0x20,
  kLinkSpouse = 0x40,
  kLinkPopup = 0x80,  // the interview shows the page in its pop-up dialog
  kLinkNewCopy = 0x100,
  kLinkNewRow = 0x200,
  kLinkNextCopy = 0x400,
  kLinkNextRow = 0x800,
};

constexpr uint8_t kLinkPassive = 1;  // handed on, never shown as a link of its own
constexpr uint8_t kLinkForm = 4;
constexpr uint8_t kLinkInterviewPage = 5;
constexpr uint8_t kLinkHelpContext = 6;
constexpr uint8_t kLinkHyperText = 7;

// Attributes of a text run (5 bytes).
struct TTextAttr {
  uint8_t BackColor = 0;  // colour index
  uint8_t TextColor = 0;  // colour index
  uint16_t Style = 0;     // bits 0-3 bold, italic, underline, strike-out; 4 tall line; 5-8 rules
  uint8_t Font = 0;       // below 128 a built-in font, else page font Font - 128

  bool operator==(const TTextAttr&) const = default;
};

// Bits of TTextAttr::Style above the font's own (kFont* of pagefont.h): a
// tall line, and the rules drawn on each side of the run.
constexpr uint16_t kStyleRaised = 0x10;
constexpr uint16_t kStyleBoxLeft = 0x20, kStyleBoxTop = 0x40, kStyleBoxRight = 0x80, kStyleBoxBottom = 0x100;

// A tab stop (7 bytes): Position (Int16; negative: the frame's right edge),
// Kind (byte: bits 0-2 left 0, right 1, centre 2, decimal 3, next stop of
// the format 4; bit 7 shift left by the status-indicator width) and Leader
// (a length byte and up to three fill characters).
struct TTabStop {
  int16_t Position = 0;
  uint8_t Kind = 0;
  uint8_t Leader[4] = {0, 0, 0, 0};

  bool operator==(const TTabStop&) const = default;
};

// Six colours of one colour index (24 bytes): 0 on screen, 1 and 2 kept,
// 3, 4, 5 for print colour modes 0, 1 and any other.
constexpr int32_t kNoColor = 0x20000000;
constexpr int32_t kColorWhite = 0x00FFFFFF;
constexpr int32_t kColorBarTitle = static_cast<int32_t>(0x81000001u);
constexpr int32_t kColorBackHighlight = static_cast<int32_t>(0x81000002u);
constexpr int32_t kColorBarTitleText = static_cast<int32_t>(0x81000003u);

struct TColorEntry {
  int32_t Colors[6] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};

  bool operator==(const TColorEntry&) const = default;
};

// One group of a loop: the group id and how many of its rows one repetition shows.
struct TPageLoopGroup {
  int16_t Group = 0;
  int16_t Rows = 0;

  bool operator==(const TPageLoopGroup&) const = default;
};

using TPageLinks = std::vector<TPageLink>;

TPageLink ReadPageLink(TKBFiler& filer);
void WritePageLink(TKBFiler& filer, const TPageLink& link);
// A count byte, then the links; the count is checked against the bytes left.
TPageLinks ReadPageLinks(TKBFiler& filer);
void WritePageLinks(TKBFiler& filer, const TPageLinks& links);

TTextAttr ReadTextAttr(TKBFiler& filer);
void WriteTextAttr(TKBFiler& filer, const TTextAttr& attr);

TTabStop ReadTabStop(TKBFiler& filer);
void WriteTabStop(TKBFiler& filer, const TTabStop& stop);

TColorEntry ReadColorEntry(TKBFiler& filer);
void WriteColorEntry(TKBFiler& filer, const TColorEntry& entry);

// A list of at most 255 entries is stored with a count byte: more cannot be written.
void CheckByteCount(std::size_t count);
// A fixed-size text of the stream (a code, a leader) kept byte for byte;
// the text shown is the part before the first zero byte.
std::string FixedText(const uint8_t* bytes, std::size_t size);

// The fill text of a tab stop's leader: the length byte, at most three, then the characters.
std::string TabLeaderText(const TTabStop& stop);
