// THTMLBrowser's review marks: a click with a review-mark tool toggles that
// mark on the field, through the write gate, and recalculates the return.
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/recalculate.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"

namespace {

constexpr int32_t kMarkMargin = 30;  // the mark is drawn beside the field

}  // namespace

bool THTMLBrowser::ApplyReviewTool(TBasicFrame& frame) {
  const int32_t tool = viewer_->ReviewMarkTool();
  auto* field = dynamic_cast<TBasicFieldFrame*>(&frame);
  if (tool <= 0 || !field) return false;
  SetFieldReviewMark(*field, static_cast<uint8_t>(field->ReviewMark() == tool ? 0 : tool), true);
  return true;
}

void THTMLBrowser::SetFieldReviewMark(TBasicFieldFrame& field, uint8_t mark, bool recalculate) {
  if (field.IsReadOnly() || CheckWrite(*viewer_, {TWriteKind::ReviewMark, &field, 0}) != TWriteRefusal::None) return;
  IKBClient* client = viewer_->Client();
  const int32_t index = field.Index, row = field.GetRow();
  const TQReference ref = field.FieldRef;
  TFrameRect area = field.Parent ? field.Parent->FrameToPage(field.Bounds) : field.Bounds;
  area.Left -= kMarkMargin, area.Top -= kMarkMargin, area.Right += kMarkMargin, area.Bottom += kMarkMargin;
  viewport()->update(area.Left - scroll_.X, area.Top - scroll_.Y, area.Width(), area.Height());
  // The recalculation may rebuild the page: the field is found again.
  Guarded([&] {
    client->SetReviewMark(ref, mark);
    if (recalculate) RecalculateReturn(client);
  });
  if (TBasicFrame* again = navigator_.Find(index, row)) again->LoadData();
}
