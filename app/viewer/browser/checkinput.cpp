// The browser's side of check frames and sliders: a left click on the
// focused frame, the space bar and the arrow keys change them; an entered
// value gets the after-entry step, which may rebuild the page, so the frame
// is not touched afterwards.
#include <QApplication>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/checkentry.h"

namespace {
constexpr int32_t kCommandLeft = 46;
constexpr int32_t kCommandRight = 55;
}  // namespace

bool THTMLBrowser::CheckKey(int key) {
  TBasicFrame* focused = viewer_->FocusedFrame;
  if (auto* check = dynamic_cast<TCheckFrame*>(focused); check && key == Qt::Key_Space) {
    Guarded([&] {
      const TCheckResult result = ToggleCheck(*viewer_, *check);
      if (result.Changed) CheckWritten(*check, result.Entered, result.Overridden);
    });
    return true;
  }
  auto* slider = dynamic_cast<TSliderFrame*>(focused);
  if (!slider || (key != Qt::Key_Left && key != Qt::Key_Right)) return false;
  Guarded([&] {
    TCheckResult result;
    SliderCommand(*viewer_, *slider, key == Qt::Key_Left ? kCommandLeft : kCommandRight, result);
    if (result.Changed) CheckWritten(*slider, result.Entered, false);
  });
  return true;
}

bool THTMLBrowser::CheckClick(TBasicFrame& frame, TFramePoint point) {
  auto* check = dynamic_cast<TCheckFrame*>(&frame);
  if (!check || check != viewer_->FocusedFrame || !check->GetPageRect().Contains(point)) return false;
  const TCheckResult result = ToggleCheck(*viewer_, *check);
  if (result.Changed) CheckWritten(*check, result.Entered, result.Overridden);
  return true;
}

void THTMLBrowser::CheckWritten(TBasicFrame& frame, bool entered, bool overridden) {
  if (overridden && viewer_->HasOption(voAudibleOverride)) QApplication::beep();
  viewport()->update();
  if (entered) ValueStored(frame);
}
