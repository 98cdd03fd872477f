/*
 * Holds the scales and runs a layout pass. Build scales the fonts, clears what the previous pass
 * left, hands over to the layout that the form data's layout byte selects and takes the document
 * height from where that layout ended. ShiftOrigin moves the finished elements afterwards; each
 * Build starts again from a shift of 0.
 */
#include "app/print/schedule/qt/rsirender.h"

#include <algorithm>

#include "app/print/schedule/qt/rsiembedded.h"
#include "app/print/schedule/qt/rsivalues.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/datamodel.h"

namespace {

// Seven bytes with the closing zero. The constructor passes a length of 6, because a plain C
// string would end after "No".
constexpr char kDefaultBooleanCaptions[] = "No\0Yes";

}  // namespace

std::uint32_t RSIDefaultViewOptions() { return voBracketNegative | voShowPageBreaks; }

TRSIRender::TRSIRender()
    : booleanCaptions_(kDefaultBooleanCaptions, sizeof kDefaultBooleanCaptions - 1),
      viewOptions_(RSIDefaultViewOptions()) {}

TRSIRender::~TRSIRender() = default;

std::int32_t TRSIRender::TScale::Apply(std::int32_t units) const {
  const std::int64_t scaled = static_cast<std::int64_t>(units) * Numerator / Denominator;
  // At a scale of 1/10, 4 units divide down to 0 and become 1, so thin rectangles keep some
  // extent.
  if (units > 0 && scaled == 0) return 1;
  return static_cast<std::int32_t>(scaled);
}

void TRSIRender::SetScaleX(std::int32_t numerator, std::int32_t denominator) {
  if (numerator > 0 && denominator > 0) scaleX_ = {numerator, denominator};
}

void TRSIRender::SetScaleY(std::int32_t numerator, std::int32_t denominator) {
  if (numerator > 0 && denominator > 0) scaleY_ = {numerator, denominator};
}

std::int32_t TRSIRender::LanguageId() const { return formInfo_ ? formInfo_->GetLanguage() : 0; }

void TRSIRender::Build(QPaintDevice* canvas) {
  fonts_.Scale(canvas, fontResolution_, printing_);
  canvas_ = canvas;
  // Scales have to be set before Build, since the width is fixed here for the whole pass.
  pageWidth_ = ScaleX(kPageWidthUnits);
  originShift_ = 0;
  total_ = 0;
  pageCount_ = 0;
  printList_.Clear();
  schedule_ = TScheduleState{};
  const TRSIValues values(client_);
  if (formData_) {
    switch (formData_->Layout) {
      case kRSILayoutSchedule: LayoutSchedule(values); break;
      case kRSILayoutListing: LayoutListing(values); break;
      case kRSILayoutTable: LayoutTable(values); break;
      default: break;
    }
  }
  // total_ is the top of the last page; the position wins only when content ran past that page's
  // bottom.
  documentHeight_ = std::max(schedule_.Position[0], total_ + pageHeight_);
}

void TRSIRender::ShiftOrigin(std::int32_t y) {
  if (y == originShift_) return;
  // Relative to the shift already applied: going from 500 to 800 moves elements by -300.
  const std::int32_t delta = originShift_ - y;
  for (std::size_t i = 0; i < printList_.Count(); ++i) {
    TRSIPrintElement& element = printList_[i];
    element.Rect.Top += delta;
    element.Rect.Bottom += delta;
    // The viewer's frames lie inside its own rectangle: moving it moves them.
    if (element.Viewer) element.Viewer->Viewer.OffsetBy(0, delta);
  }
  originShift_ = y;
}

void TRSIRender::AddNumberedPageHeader(std::uint8_t kind, std::int32_t height) {
  ++pageCount_;
  TRSIPrintElement header;
  header.Kind = kind;
  header.Rect = {0, total_, pageWidth_, total_ + ScaleY(height)};
  header.Value = pageCount_;
  schedule_.Position[0] = header.Rect.Bottom;
  printList_.Add(std::move(header));
}
