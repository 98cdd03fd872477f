// The laid-out elements of a schedule page: each with its rectangle in
// document coordinates (device units) and what the drawing of its kind
// needs. The list keeps them sorted on their top edge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/draw/rect.h"

// What a print element draws.
enum TRSIPrintKind : std::uint8_t {
  kRSIKindNumber = 0,  // schedule values
  kRSIKindDate = 1,
  kRSIKindText = 2,
  kRSIKindScheduleHeader = 3,
  kRSIKindScheduleFooter = 4,
  kRSIKindBox = 5,
  kRSIKindLabel = 6,
  kRSIKindEmbeddedPage = 7,
  kRSIKindListNumber = 8,  // listing lines
  kRSIKindListDate = 9,
  kRSIKindListText = 10,
  kRSIKindListHeader = 11,
  kRSIKindTableHeader = 12,  // table pages
  kRSIKindBlockTitle = 13,
  kRSIKindCellText = 14,
  kRSIKindColumnHeading = 15,
  kRSIKindCellNumber = 16,
  kRSIKindLineCode = 17,
};
inline constexpr std::uint8_t kRSILastKind = kRSIKindLineCode;

// An embedded form page: its page data and the page viewer laid out over
// it (rsiembedded.h). Freed with its element, the viewer before the data.
struct TRSIEmbeddedPage;
struct TRSIEmbeddedPageDeleter {
  void operator()(TRSIEmbeddedPage* page) const;
};
using TRSIEmbeddedPagePtr = std::unique_ptr<TRSIEmbeddedPage, TRSIEmbeddedPageDeleter>;

struct TRSIPrintElement {
  TRect Rect;
  std::uint8_t Kind = kRSIKindNumber;
  std::int32_t LineCode = 0;
  std::uint16_t LineDigits = 0;
  std::uint16_t CopyNumber = 0;
  std::uint16_t Flags = 0;  // the element flags it kept
  std::uint8_t Extra = 0;
  std::string Text;
  double Value = 0;  // amount, choice, date or page number
  std::uint16_t ZeroPad = 0;
  std::int16_t Decimals = 0;
  TRSIEmbeddedPagePtr Viewer;  // kind 7 only
};

class TRSIPrintList {
 public:
  // Placed after every element whose top is not below its own.
  TRSIPrintElement& Add(TRSIPrintElement element);
  void Clear() { items_.clear(); }
  // Sorts again after elements were moved.
  void Resort();

  std::size_t Count() const { return items_.size(); }
  TRSIPrintElement& operator[](std::size_t index) { return *items_[index]; }
  const TRSIPrintElement& operator[](std::size_t index) const { return *items_[index]; }

 private:
  std::vector<std::unique_ptr<TRSIPrintElement>> items_;
};
