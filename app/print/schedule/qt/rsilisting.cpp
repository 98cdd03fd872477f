// The listing layout: fixed-pitch lines of a nine-digit line code and a
// value, for machine reading. Pages are grouped by the millions of the line
// codes.
#include <algorithm>
#include <string>

#include "app/lib/entry/entrylayout.h"
#include "app/print/schedule/qt/rsilisting.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/print/schedule/qt/rsivalues.h"

namespace {

constexpr std::int32_t kListingHeaderHeight = 290;
constexpr std::int32_t kRoomForLine = 140;
constexpr std::int64_t kLinesPerElement = 1000;  // line code = P x 1000 + copy + 1
constexpr std::int32_t kLineCodesPerPageGroup = 1000000;
constexpr std::uint16_t kListingLineDigits = 9;

// The 32-bit line code of copy J of an element; a P too large for it
// wraps as the stored 32 bits would.
std::int32_t ListingLineCode(std::int32_t p, std::int32_t j) {
  // P 12 and copy 3 give 12 x 1000 + 3 + 1 = 12004. The 64-bit factor keeps the product from
  // overflowing before it is cut to 32 bits; P 3000000 comes out negative.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p * kLinesPerElement + j + 1));
}

}  // namespace

// A single blank is doubled too, so "A B   C" becomes "A  B  C". Tabs and other white space pass
// through unchanged.
std::string CollapseBlankRuns(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != ' ') {
      result += text[i++];
      continue;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    result += "  ";
  }
  return result;
}

// Code 12004 gives "##000012004" before the blanks; -5 gives "##-000000005", the sign standing
// outside the nine digits. The sign is dropped in 64 bits because the lowest 32-bit value has no
// positive counterpart.
std::string ListingLineText(std::int32_t lineCode, const std::string& value) {
  std::string code = std::to_string(lineCode < 0 ? -static_cast<std::int64_t>(lineCode) : lineCode);
  if (code.size() < kListingLineDigits) code.insert(0, kListingLineDigits - code.size(), '0');
  return "##" + std::string(lineCode < 0 ? "-" : "") + code + "     " + value;
}

// Walks the form's elements in order. A condition element switches the lines after it on or off
// until the next condition, and one without text switches them on.
void TRSIRender::LayoutListing(const TRSIValues& values) {
  ListingNewPage();
  schedule_.Condition = true;
  listingPageGroup_ = 0;
  for (const TRSIElement& element : formData_->Elements) {
    switch (element.ElementType) {
      case kRSICondition: schedule_.Condition = element.Text.empty() || values.Condition(element.Text); break;
      case kRSITextLine:
      case kRSIExpressionLine: {
        if (!schedule_.Condition) break;
        TRSIPrintElement line;
        line.Kind = kRSIKindListText;
        line.LineCode = ListingLineCode(element.P(), 0);
        line.LineDigits = kListingLineDigits;
        line.Flags = element.Flags;
        line.Extra = element.Extra;
        line.Text = element.ElementType == kRSITextLine ? element.Text : values.EvaluateText(element.Text);
        // Text and expression lines skip the page test: they stay on the current page and leave
        // the page group as it was.
        ListingPlace(std::move(line), false);
        break;
      }
      case kRSIFieldLine:
      case kRSITableLine:
        if (schedule_.Condition) ListingFieldLine(values, element);
        break;
      default: break;
    }
  }
}

void TRSIRender::ListingNewPage() { AddNumberedPageHeader(kRSIKindListHeader, kListingHeaderHeight); }

void TRSIRender::ListingFieldLine(const TRSIValues& values, const TRSIElement& element) {
  TQReference ref = element.FieldRef;
  ref.Copy = static_cast<std::uint8_t>(slip_);
  const bool multiCopy = values.IsMultiCopyGroup(ref.Form);
  const bool perRow = (element.Flags & kRSIRepeatRows) != 0;
  std::int32_t copies = 1;
  // A multi-copy group takes precedence over repeated rows. A copy count of zero writes no line,
  // while repeated rows give at least one.
  if (multiCopy) copies = values.GroupCopyCount(ref.Form);
  else if (perRow) copies = std::max(1, values.UsedRows(ref.Form, slip_));
  const TFieldDictionaryItem* info = values.FieldInfo(ref);

  for (std::int32_t j = 0; j < copies; ++j) {
    TQReference at = ref;
    if (multiCopy) at.Copy = static_cast<std::uint8_t>(j);
    else if (perRow) at.Row = static_cast<std::int16_t>(j);
    TRSIPrintElement line;
    line.LineCode = ListingLineCode(element.P(), j);
    line.LineDigits = kListingLineDigits;
    line.Flags = element.Flags;
    line.Extra = element.Extra;
    switch (QRefValueKind(at)) {
      case kQRefText: {
        line.Kind = kRSIKindListText;
        std::string text = (element.Flags & kRSIRawText) != 0 ? values.FormattedText(at) : values.Text(at);
        // The caption goes only before a text that is there; otherwise the caption alone would
        // keep an empty field from being skipped below.
        if ((element.Flags & kRSIHasText) != 0 && !text.empty()) text = element.Text + " " + text;
        line.Text = CollapseBlankRuns(text);
        break;
      }
      case kQRefChoice:
        line.Kind = kRSIKindListNumber;
        line.Value = values.Choice(at);
        break;
      default:
        line.Kind = IsDateField(info) ? kRSIKindListDate : kRSIKindListNumber;
        line.Value = values.Number(at);
        line.Decimals = DefinitionDecimals(info);
        break;
    }
    // Empty texts and zero values give no line unless the element asks to be shown. The line code
    // comes from the copy index, so skipped copies leave gaps in the numbering.
    if (line.Text.empty() && line.Value == 0 && line.Extra != kRSIExtraAlwaysShow) continue;
    ListingPlace(std::move(line), true);
  }
}

void TRSIRender::ListingPlace(TRSIPrintElement element, bool pageTest) {
  // A reference, so that a position changed while the new page is started is the one used for the
  // rectangle below.
  std::int32_t& position = schedule_.Position[0];
  if (pageTest) {
    // Codes 1001 to 999999 fall in group 0 and 1000001 in group 1. As the group starts at 0, a
    // first field line with P 1000 opens another page even if the current one has room.
    const std::int32_t group = element.LineCode / kLineCodesPerPageGroup;
    if (position + ScaleY(kRoomForLine) > PageBottom() || group != listingPageGroup_) {
      total_ += pageHeight_;
      ListingNewPage();
    }
    listingPageGroup_ = group;
  }
  const TRSIFontMeasurer measurer(fonts_, kRSIFontListing);
  const std::string shown = ListingLineText(0, element.Text);
  const auto lines = static_cast<std::int32_t>(WrapTextLines(measurer, shown, pageWidth_).size());
  // PaintListingLine steps by the same gap plus line height and wraps at the same width; change
  // both together or the lines will no longer fill their rectangle.
  const std::int32_t height = lines * (ScaleY(kListingLineGap) + fonts_.LineHeight(kRSIFontListing));
  element.Rect = {0, position, pageWidth_, position + height};
  printList_.Add(std::move(element));
  position += height;
}
