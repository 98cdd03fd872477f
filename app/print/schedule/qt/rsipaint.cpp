// Drawing of the print list over QPainter, the one paint path of the
// screen, the printers and PDF output. Texts stand on their baseline at the
// element's top plus the font's ascent unless a kind says otherwise.
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/lib/entry/entrylayout.h"
#include "app/lib/text/clientname.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/schedule/qt/rsilisting.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/print/schedule/qt/rsitexts.h"
#include "app/print/schedule/rsinumberformat.h"
#include "base/datefmt.h"
#include "base/numfmt.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/variantconvert.h"

namespace {

// Design units of the schedule value row, from the element's left.
constexpr std::int32_t kLineCodeRight = 145;
constexpr std::int32_t kAtMarkX = 160;
constexpr std::int32_t kValueColumn = 245;
constexpr std::int32_t kCopiedValueColumn = 295;
// The star after a separator row stands at this offset plus the width of the row's text.
constexpr std::int32_t kSeparatorEndOffset = 305;
constexpr std::int32_t kValueEndGap = 60;
constexpr std::int32_t kUnderlineLength = 335;
// The star after an underline stands here, 30 units past the end of the 335-unit line.
constexpr std::int32_t kUnderlineEnd = 365;
constexpr std::int32_t kUnderlineDrop = 5;
constexpr std::int32_t kLineWidth = 2;
constexpr std::int32_t kDoubleHeightLineStep = 70;
constexpr char kSeparatorRow[] = "XXXXXXXXXXX";

// Header positions.
constexpr std::int32_t kLabelRight = 130;
constexpr std::int32_t kLabelValueX = 150;
constexpr std::int32_t kPersonalLabelRight = 1780;
constexpr std::int32_t kPersonalValueX = 1800;  // own fact: a column of the schedule
constexpr std::int32_t kListingHeaderLineStep = 65;
constexpr int kListingLegalNameLength = 52;

// A value of Extra that lets a zero be shown when copyMode_ is 1.
constexpr std::uint8_t kExtraShowInSingleCopy = 3;
constexpr int kFormCaptionStyle = 3;
constexpr int kBoxGrey = 204;
// Module strings are numbered; a name is read as its number, as the
// evaluator's built-ins do.
constexpr char kFederalModuleString[] = "RSIFederal";

constexpr char kScheduleDate[] = "yyyy mm dd";
constexpr char kListingDate[] = "yyyymmdd";
constexpr char kHeaderDatePicture[] = "YYYY-MM-DD";

// 7 in three digits gives "007" and -7 gives "-007", the sign not being counted. Longer numbers
// keep all their digits: 1234 stays "1234".
std::string ZeroPadded(std::int64_t value, int digits) {
  std::string text = std::to_string(std::llabs(value));
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

// The format must take a string and two integers, in that order. A result over 511 bytes is cut
// off to fit the buffer.
std::string FormatText(const char* format, const std::string& a, std::int32_t b, std::int32_t c) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, a.c_str(), b, c);
  return buffer;
}

// Without a client the text is empty, so headers can still be drawn.
std::string FieldText(IKBClient* client, const char16_t* code) {
  return client ? VariantToText(client->Get_Field(code)) : std::string();
}

// The lines of Text as WrapTextLines breaks them, without their line ends.
std::vector<std::string> WrappedLines(const ITextMeasurer& measurer, const std::string& text, std::int32_t width) {
  // Holds the offset at which each line begins; a line runs to the next start and the last one to
  // the end of the text. With starts 0 and 6, "first\nsecond" gives "first" and "second".
  const std::vector<std::int32_t> starts = WrapTextLines(measurer, text, width);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t from = static_cast<std::size_t>(starts[i]);
    const std::size_t to = i + 1 < starts.size() ? static_cast<std::size_t>(starts[i + 1]) : text.size();
    std::string line = text.substr(from, to - from);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// An element reaching from 0 to a Right of 100 covers pixels 0 to 99: it meets a rectangle that
// starts at 99 but not one that starts at 100.
bool Meets(const TRect& a, const QRect& b) {
  // The print list's right and bottom edges lie outside; QRect's inside.
  return a.Left <= b.right() && b.left() < a.Right && a.Top <= b.bottom() && b.top() < a.Bottom;
}

}  // namespace

// Draws the elements that touch the rectangle, in list order, so where two overlap the later one
// lies on top. The rectangle only selects elements; those chosen from the schedule, listing and
// table kinds are drawn whole, not clipped to it.
void TRSIRender::Paint(QPainter& painter, const QRect& rect) {
  // The drawing helpers set fonts on the painter, and the pen and background are set here; saving
  // and restoring gives the caller its painter state back.
  painter.save();
  painter.setBackground(Qt::white);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(Qt::black);
  for (std::size_t i = 0; i < printList_.Count(); ++i) {
    const TRSIPrintElement& element = printList_[i];
    if (element.Kind <= kRSILastKind && Meets(element.Rect, rect)) PaintElement(painter, element, rect);
  }
  painter.restore();
}

// Sends each kind to its drawing method. The rectangle to be repainted is passed on just for
// embedded pages, whose own viewer paints from it.
void TRSIRender::PaintElement(QPainter& painter, const TRSIPrintElement& element, const QRect& rect) {
  const TRect& r = element.Rect;
  switch (element.Kind) {
    case kRSIKindNumber:
    case kRSIKindDate:
    case kRSIKindText: PaintScheduleValue(painter, element); break;
    case kRSIKindScheduleHeader: PaintScheduleHeader(painter, element); break;
    case kRSIKindScheduleFooter: PaintScheduleFooter(painter, element); break;
    case kRSIKindBox: PaintBox(painter, element); break;
    case kRSIKindLabel:
      DrawText(painter, kRSIFontValue, r.Left, r.Top + fonts_.Ascent(kRSIFontValue), element.Text);
      break;
    case kRSIKindListNumber:
    case kRSIKindListDate:
    case kRSIKindListText: PaintListingLine(painter, element); break;
    case kRSIKindListHeader: PaintListingHeader(painter, element); break;
    case kRSIKindTableHeader: PaintTableHeader(painter, element); break;
    case kRSIKindBlockTitle: PaintWrapped(painter, element, kRSIFontTableTitle, false); break;
    case kRSIKindCellText: PaintWrapped(painter, element, kRSIFontTableCell, true); break;
    case kRSIKindColumnHeading:
      DrawCentred(painter, kRSIFontTableTitle, r.Left, r.Right, r.Top + fonts_.Ascent(kRSIFontTableTitle),
                  element.Text);
      break;
    case kRSIKindCellNumber:
      DrawRight(painter, kRSIFontTableCell, r.Right, r.Top + fonts_.Ascent(kRSIFontTableCell), element.Text);
      break;
    case kRSIKindLineCode:
      DrawRight(painter, kRSIFontTableCell, r.Right, r.Top + fonts_.Ascent(kRSIFontTableCell), element.Text, kFontBold);
      break;
    case kRSIKindEmbeddedPage: PaintEmbeddedPage(painter, element, rect); break;
    default: break;
  }
}

// An empty result is meaningful: PaintScheduleValue then draws an underline in place of the value.
// Texts are returned as they are and a date of 0 is empty.
std::string TRSIRender::ScheduleValueText(const TRSIPrintElement& element) const {
  switch (element.Kind) {
    case kRSIKindText: return element.Text;
    case kRSIKindDate:
      return element.Value != 0
                 ? FormatDateTimeLang(kScheduleDate, element.Value, static_cast<std::uint16_t>(LanguageId()))
                 : std::string();
    default: break;
  }
  // A zero counts as not filled in unless Extra says otherwise: either the always-show value or,
  // with copyMode_ at 1, the single-copy value. A zero that is not shown becomes "NA" or stays
  // empty.
  const bool shown = element.Value != 0 || element.Extra == kRSIExtraAlwaysShow ||
                     (element.Extra == kExtraShowInSingleCopy && copyMode_ == 1);
  if (!shown) return (element.Flags & kRSINotApplicable) != 0 ? "NA" : "";
  // Zero padding comes before the number format, so Decimals and the plain and hash flags have no
  // effect here. A ZeroPad of 5 gives the picture "00000".
  if (element.ZeroPad >= 1) return FormatFloatSep(std::string(element.ZeroPad, '0'), '.', ',', element.Value);
  return FormatScheduleNumber(element.Value, element.Decimals, (element.Flags & kRSIPlainNumber) != 0,
                              (element.Flags & kRSIHashFill) != 0);
}

// Draws one row from left to right: bracketed line code, at mark, copy number, then the value,
// separator or underline. endX follows the right end of what was drawn, so that the closing star
// can be set after it.
void TRSIRender::PaintScheduleValue(QPainter& painter, const TRSIPrintElement& element) {
  const std::int32_t left = element.Rect.Left;
  // The whole row stands on the baseline of the largest line code font, whichever font a part
  // uses, so that parts of different sizes line up.
  const std::int32_t baseline = element.Rect.Top + fonts_.Ascent(kRSIFontLargeLineCode);
  // A line code of 0 draws no brackets. Code 7 with three digits shows as "[ 007 ]".
  if (element.LineCode > 0) {
    const int font = (element.Flags & kRSILargeLineCode) != 0 ? kRSIFontLargeLineCode : kRSIFontLineCode;
    DrawRight(painter, font, left + ScaleX(kLineCodeRight), baseline,
              "[ " + ZeroPadded(element.LineCode, element.LineDigits) + " ]");
  }
  if ((element.Flags & kRSIAtMark) != 0) DrawText(painter, kRSIFontAtMark, left + ScaleX(kAtMarkX), baseline, "@");
  std::int32_t column = left + ScaleX(kValueColumn);
  // A copy number takes the value column at 245 and moves the value to 295. Rows of a repeated
  // group move there even without a number, which keeps their values in one column.
  if (element.CopyNumber >= 1) {
    DrawText(painter, kRSIFontCopyNumber, column, baseline, std::to_string(element.CopyNumber) + ".");
    column = left + ScaleX(kCopiedValueColumn);
  } else if ((element.Flags & kRSIRepeatRows) != 0) {
    column = left + ScaleX(kCopiedValueColumn);
  }

  std::int32_t endX = column;
  // A separator row replaces the value altogether. It begins at the unshifted value column, even
  // when a copy number has moved the column for values.
  if ((element.Flags & kRSISeparator) != 0) {
    DrawText(painter, kRSIFontLineCode, left + ScaleX(kValueColumn), baseline, kSeparatorRow);
    endX = left + ScaleX(kSeparatorEndOffset) + fonts_.TextWidth(kRSIFontLineCode, kSeparatorRow);
  } else {
    const std::string text = ScheduleValueText(element);
    // The wrapping flags count for texts only; numbers and dates are drawn on one line whatever
    // their flags.
    const bool wrapped = element.Kind == kRSIKindText && (element.Flags & (kRSIWrapped | kRSIDoubleHeight)) != 0;
    if (wrapped && !text.empty()) {
      const TRSIFontMeasurer measurer(fonts_, kRSIFontValue);
      // Double-height rows have a fixed step of 70 design units, independent of the font; other
      // wrapped rows step by the font's line height plus a gap.
      const std::int32_t step = (element.Flags & kRSIDoubleHeight) != 0
                                    ? ScaleY(kDoubleHeightLineStep)
                                    : ScaleY(kRSIWrapLineGap) + fonts_.LineHeight(kRSIFontValue);
      // The width runs from the value's actual column to the right edge, so a value moved right by
      // a copy number wraps earlier.
      const std::vector<std::string> lines = WrappedLines(measurer, text, element.Rect.Right - column);
      for (std::size_t i = 0; i < lines.size(); ++i)
        DrawText(painter, kRSIFontValue, column, baseline + static_cast<std::int32_t>(i) * step, lines[i]);
      endX = column + ScaleX(kValueEndGap) + fonts_.TextWidth(kRSIFontValue, lines.back());
    } else if (!text.empty()) {
      DrawText(painter, kRSIFontValue, column, baseline, text);
      endX = column + ScaleX(kValueEndGap) + fonts_.TextWidth(kRSIFontValue, text);
    }
    // The plain-number flag has a second meaning on texts: it asks for an underline beneath the
    // text. On numbers it is handed to the number format instead.
    if (text.empty() || (element.Kind == kRSIKindText && (element.Flags & kRSIPlainNumber) != 0)) {
      const std::int32_t y = baseline + ScaleY(kUnderlineDrop);
      painter.save();
      painter.setPen(QPen(Qt::black, ScaleY(kLineWidth)));
      painter.drawLine(column, y, column + ScaleX(kUnderlineLength), y);
      painter.restore();
      // Replaces the end worked out from the text, so the star follows the underline even where a
      // text stands above it.
      endX = column + ScaleX(kUnderlineEnd);
    }
  }
  if ((element.Flags & kRSIClosingStar) != 0) DrawText(painter, kRSIFontStar, endX, baseline, "*");
}

// Draws the number at the right and the title in the centre at the top, then the name row, then
// the row with the business number and year end. Each row's top is derived from the one above, so
// a change of font size moves the rows below it.
void TRSIRender::PaintScheduleHeader(QPainter& painter, const TRSIPrintElement& element) {
  const TRSITexts& texts = RSITexts(LanguageId());
  const std::int32_t top = element.Rect.Top;
  // Without form information the number is 0 and prints as "000".
  const std::int32_t number = formInfo_ ? formInfo_->RSINumber : 0;
  DrawRight(painter, kRSIFontScheduleNumber, pageWidth_, top + fonts_.Ascent(kRSIFontScheduleNumber),
            ZeroPadded(number, 3));
  DrawCentred(painter, kRSIFontTitle, 0, pageWidth_, top + fonts_.Ascent(kRSIFontTitle), texts.Title);

  const std::int32_t nameTop = top + 2 * fonts_.LineHeight(kRSIFontScheduleNumber);
  const std::int32_t nameBaseline = nameTop + fonts_.Ascent(kRSIFontTitle);
  DrawRight(painter, kRSIFontTitle, ScaleX(kLabelRight), nameBaseline, texts.NameLabel);
  std::string name = client_ ? ClientNameForUser(*client_) : std::string();
  // Both values in this column start here. The name is cut from its end until it fits before the
  // page's right edge, being measured again after each cut.
  const std::int32_t nameX = ScaleX(kLabelValueX);
  while (!name.empty() && nameX + fonts_.TextWidth(kRSIFontTitle, name) > pageWidth_) name.pop_back();
  DrawText(painter, kRSIFontTitle, nameX, nameBaseline, name);

  // One and a half line heights below the name row, rounded up: a line height of 15 gives (45 + 1)
  // / 2 = 23.
  const std::int32_t numberTop = nameTop + (3 * fonts_.LineHeight(kRSIFontTitle) + 1) / 2;
  const std::int32_t numberBaseline = numberTop + fonts_.Ascent(kRSIFontTitle);
  DrawRight(painter, kRSIFontTitle, ScaleX(kLabelRight), numberBaseline, texts.BusinessNumberLabel);
  DrawText(painter, kRSIFontTitle, nameX, numberBaseline, client_ ? client_->GetTextHookA() : std::string());
  const double periodEnd = client_ ? client_->GetPeriodEnd() : 0;
  // Centred between the labels' right edge and the page's right edge, not over the full page as
  // the title is.
  DrawCentred(painter, kRSIFontTitle, ScaleX(kLabelRight), pageWidth_, numberBaseline,
              texts.YearEndLabel + FormatDatePicture(kHeaderDatePicture, maskCharMap_, true, periodEnd));
}

// The page number was stored in Value at layout, while the page count is read when painting. A
// footer laid out before the last page thus still shows the final count.
std::string TRSIRender::FooterText(const TRSIPrintElement& footer) const {
  IKBFormSet* formSet = client_ ? client_->GetFormSet() : nullptr;
  // The name has no leading digits, so atoi yields 0 and module string 0 is fetched.
  const std::string federal = formSet ? formSet->GetModuleString(std::atoi(kFederalModuleString)) : std::string();
  return FormatText(RSITexts(LanguageId()).Footer, federal, static_cast<std::int32_t>(footer.Value), pageCount_);
}

void TRSIRender::PaintScheduleFooter(QPainter& painter, const TRSIPrintElement& element) {
  DrawRight(painter, kRSIFontFooter, pageWidth_, element.Rect.Top + fonts_.Ascent(kRSIFontFooter), FooterText(element));
}

void TRSIRender::PaintBox(QPainter& painter, const TRSIPrintElement& element) {
  const TRect& r = element.Rect;
  // The lower edge is raised by the line width to leave room for the pen stroke, which is centred
  // on the polygon's edge.
  const std::int32_t bottom = r.Bottom - ScaleY(kLineWidth);
  painter.save();
  painter.setPen(QPen(Qt::black, ScaleY(kLineWidth)));
  painter.setBrush(QColor(kBoxGrey, kBoxGrey, kBoxGrey));
  painter.drawPolygon(
      QPolygon({QPoint(r.Left, r.Top), QPoint(r.Right, r.Top), QPoint(r.Right, bottom), QPoint(r.Left, bottom)}));
  painter.restore();
  // The caption comes after the polygon, whose grey fill would otherwise cover it.
  DrawCentred(painter, kRSIFontValue, r.Left, r.Right, r.Top + fonts_.Ascent(kRSIFontValue), element.Text);
}

// Formats the value by kind, puts the line code before it and wraps the two as one text, so
// continuation lines begin at the left edge under the code.
void TRSIRender::PaintListingLine(QPainter& painter, const TRSIPrintElement& element) {
  std::string value;
  switch (element.Kind) {
    case kRSIKindListNumber:
      value = FormatListingNumber(element.Value, element.Decimals, (element.Flags & kRSIHashFill) != 0,
                                  (element.Flags & kRSINotApplicable) != 0);
      break;
    case kRSIKindListDate:
      // A date of 0 leaves the value empty and the line shows its code alone.
      if (element.Value != 0) value = FormatDateTimeLang(kListingDate, element.Value, 0);
      break;
    default: value = element.Text; break;
  }
  const TRSIFontMeasurer measurer(fonts_, kRSIFontListing);
  const std::int32_t step = ScaleY(kListingLineGap) + fonts_.LineHeight(kRSIFontListing);
  const std::vector<std::string> lines =
      WrappedLines(measurer, ListingLineText(element.LineCode, value), element.Rect.Width());
  std::int32_t baseline = element.Rect.Top + fonts_.Ascent(kRSIFontListing);
  for (const std::string& line : lines) {
    DrawText(painter, kRSIFontListing, element.Rect.Left, baseline, line);
    baseline += step;
  }
}

// Builds the four header lines; the page number comes from the element's Value and the page count
// is the one known when painting. Without a client the field texts and the date are blank but the
// four lines remain.
std::array<std::string, 4> TRSIRender::ListingHeaderLines(const TRSIPrintElement& header) const {
  const std::int32_t periodEnd = client_ ? client_->GetPeriodEnd() : 0;
  char page[160];
  // The precision argument limits the legal name to 52 bytes, which keeps the line well within the
  // buffer.
  std::snprintf(page, sizeof page, "##PAGE     %d  of  %d  %.*s", static_cast<int>(header.Value), pageCount_,
                kListingLegalNameLength, FieldText(client_, u"AT1LegalName").c_str());
  return {"##AT1  RETURN  AND  SCHEDULE  INFORMATION", "##CAN     " + FieldText(client_, u"AT1Can"),
          "##TYE     " + (periodEnd != 0 ? FormatDateTimeLang(kListingDate, periodEnd, 0) : std::string()), page};
}

// Steps by a fixed 65 design units, not by the font's height: the fourth baseline is 195 units
// below the first, within the 290 units the layout gives the header.
void TRSIRender::PaintListingHeader(QPainter& painter, const TRSIPrintElement& element) {
  std::int32_t baseline = element.Rect.Top + fonts_.Ascent(kRSIFontListing);
  for (const std::string& line : ListingHeaderLines(element)) {
    DrawText(painter, kRSIFontListing, 0, baseline, line);
    baseline += ScaleY(kListingHeaderLineStep);
  }
}

void TRSIRender::PaintTableHeader(QPainter& painter, const TRSIPrintElement& element) {
  const TRSITexts& texts = RSITexts(LanguageId());
  const std::int32_t periodEnd = client_ ? client_->GetPeriodEnd() : 0;
  IKBFormSet* formSet = client_ ? client_->GetFormSet() : nullptr;
  // The year and a blank go before the form caption; with a period end of 0 the title is the
  // caption alone.
  std::string title = periodEnd != 0 ? FormatDateTimeLang("yyyy", periodEnd, 0) + " " : "";
  if (formSet)
    title += formSet->GetFormCaption(kFormCaptionStyle, formInfo_, static_cast<std::uint16_t>(slip_), 0, client_);
  const std::int32_t top = element.Rect.Top;
  DrawCentred(painter, kRSIFontScheduleNumber, 0, pageWidth_, top + fonts_.Ascent(kRSIFontScheduleNumber), title);
  // The name row begins two title line heights below the top, the same distance as in the schedule
  // header.
  const std::int32_t baseline = top + 2 * fonts_.LineHeight(kRSIFontScheduleNumber) + fonts_.Ascent(kRSIFontTitle);
  DrawRight(painter, kRSIFontTitle, ScaleX(kLabelRight), baseline, texts.NameLabel);
  DrawText(painter, kRSIFontTitle, ScaleX(kLabelValueX), baseline, client_ ? ClientNameForUser(*client_) : "");
  DrawRight(painter, kRSIFontTitle, ScaleX(kPersonalLabelRight), baseline, texts.PersonalNumberLabel);
  DrawText(painter, kRSIFontTitle, ScaleX(kPersonalValueX), baseline, client_ ? client_->GetReferenceText() : "");
}

// Kinds 13 and 14: word-wrapped into the rectangle, top-aligned, while a
// line's top is above the bottom; cells end each line with an ellipsis
// when it does not fit.
void TRSIRender::PaintWrapped(QPainter& painter, const TRSIPrintElement& element, int font, bool elide) {
  const TRSIFontMeasurer measurer(fonts_, font);
  const TRect& r = element.Rect;
  const std::int32_t lineHeight = fonts_.LineHeight(font);
  const QFont qfont = fonts_.MakeFont(font);
  // Measured on the layout canvas if there is one, so the width test for the ellipsis uses that
  // device's metrics.
  const QFontMetricsF metrics = canvas_ ? QFontMetricsF(qfont, canvas_) : QFontMetricsF(qfont);
  painter.setFont(qfont);
  std::int32_t top = r.Top;
  for (const std::string& line : WrappedLines(measurer, element.Text, r.Width())) {
    // The test is on a line's top, so the last line may reach past the bottom. In a height of 50
    // with lines of 20, tops 0, 20 and 40 are drawn and the third ends at 60.
    if (top >= r.Bottom) break;
    QString shown = ScreenText(line);
    if (elide) shown = metrics.elidedText(shown, Qt::ElideRight, r.Width());
    painter.drawText(QPoint(r.Left, top + fonts_.Ascent(font)), shown);
    top += lineHeight;
  }
}

void TRSIRender::DrawText(QPainter& painter, int font, std::int32_t x, std::int32_t baseline, const std::string& text,
                          std::uint16_t style) {
  if (text.empty()) return;
  painter.setFont(fonts_.MakeFont(font, style));
  painter.drawText(QPoint(x, baseline), ScreenText(text));
}

void TRSIRender::DrawRight(QPainter& painter, int font, std::int32_t right, std::int32_t baseline,
                           const std::string& text, std::uint16_t style) {
  // Measured in the style it is drawn in; a bold text measured as regular would end off the right
  // edge it is aligned to.
  const std::int32_t width = fonts_.TextWidth(font, text, style);
  // A text wider than the room to its left starts at 0 and runs past the right edge: right 100 and
  // width 130 would otherwise start at -30.
  DrawText(painter, font, std::max(0, right - width), baseline, text, style);
}

void TRSIRender::DrawCentred(QPainter& painter, int font, std::int32_t left, std::int32_t right, std::int32_t baseline,
                             const std::string& text) {
  // Between 0 and 200 a width of 50 starts at 75. A text wider than the span hangs over on both
  // sides, as the start is not held at 0 here.
  const std::int32_t width = fonts_.TextWidth(font, text);
  DrawText(painter, font, left + (right - left - width) / 2, baseline, text);
}
