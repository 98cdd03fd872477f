// The embedded page element of the schedule layout.
#include "app/print/schedule/qt/rsiembedded.h"

#include <string>

#include "app/print/schedule/qt/rsirender.h"
#include "app/print/schedule/qt/rsivalues.h"
#include "app/viewer/view/contentbuilders.h"
#include "app/viewer/view/pagepainter.h"
#include "framework/filer.h"
#include "framework/module/ikbformset.h"

namespace {

// The page's bottom stays this many design units above the page bottom.
constexpr std::int32_t kEmbeddedPageFootRoom = 70;

TRect ToRect(const TFrameRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

void TRSIEmbeddedPageDeleter::operator()(TRSIEmbeddedPage* page) const { delete page; }

// The page read from the module resource named by P, bound to the client,
// laid out for the page width and moved to the foot of the current page.
void TRSIRender::ScheduleEmbeddedPage(const TRSIValues& values, const TRSIElement& element) {
  IKBFormSet* formSet = values.FormSet();
  if (!formSet) return;
  std::unique_ptr<TKBFiler> filer = formSet->GetResourceFiler(std::to_string(element.P()), 0);
  if (!filer) return;
  TRSIEmbeddedPagePtr page(new TRSIEmbeddedPage);
  page->Data = std::make_unique<THTMLData>();
  page->Data->Load(*filer);

  THTMLViewer& viewer = page->Viewer;
  AddContentBuilders(viewer);
  viewer.SetScaleX(scaleX_.Numerator, scaleX_.Denominator);
  viewer.SetScaleY(scaleY_.Numerator, scaleY_.Denominator);
  viewer.Settings.Printing = printing_;
  viewer.Settings.Zoom = fontResolution_;
  viewer.Settings.PageHeightPixels = pageHeight_;
  viewer.Settings.ViewOptions = viewOptions_ | voBracketNegative;
  viewer.SetData(page->Data.get());
  viewer.SetClient(client_);
  viewer.SetSlip(slip_);
  viewer.LayoutForWidth(canvas_, pageWidth_);
  viewer.OffsetBy(0, PageBottom() - ScaleY(kEmbeddedPageFootRoom) - viewer.Bounds.Bottom);

  TRSIPrintElement embedded;
  embedded.Kind = kRSIKindEmbeddedPage;
  embedded.Rect = ToRect(viewer.Bounds);
  embedded.Viewer = std::move(page);
  printList_.Add(std::move(embedded));
}

void TRSIRender::PaintEmbeddedPage(QPainter& painter, const TRSIPrintElement& element, const QRect& rect) {
  if (!element.Viewer) return;
  PaintPage(element.Viewer->Viewer, painter, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
}
