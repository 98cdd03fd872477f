/*
 * Chooses and shows the pop-up for a field the mouse rests on. ArmFieldFlyOver notes the field's
 * index and row and starts the delay; when it runs out, FieldHoverExpired turns the untyped
 * pointer back into the browser and ShowFieldFlyOver takes over. That finds the field again, lets
 * FieldFlyOverOf pick kind, text and colour, and opens the matching window. The choice is made
 * when the window is due, not when the mouse arrives, so it reflects the field's state at that
 * moment.
 */
#include "app/viewer/browser/fieldflyover.h"

#include <memory>

#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/tapeflyover.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/pageformat/pagefield.h"
#include "framework/spreadcalcdata.h"

namespace {

// One of these marks is enough to have the audit text fetched for a field without a hint.
constexpr uint32_t kAuditMarks = ffAudited | ffSnapShotDifference | ffFilingDifference;

// The hint, a line break when both are there, then the second text.
std::string Joined(const std::string& hint, const std::string& more) {
  // With one side empty the sum is simply the other, so no stray line break appears.
  if (hint.empty() || more.empty()) return hint + more;
  return hint + "\r\n" + more;
}

// A copy of a field's adding tape: the pop-up keeps its own, whatever
// becomes of the attachment while it shows.
class TOwnedTapeContent : public IFlyOverContent {
 public:
  // The data must not be null, as the tape content is built on the object it points to.
  explicit TOwnedTapeContent(std::unique_ptr<TKBSpreadCalcData> data) : data_(std::move(data)), tape_(*data_) {}
  TSize Layout(const QFont& font, QPaintDevice& device, std::int32_t maxWidth, std::int32_t maxHeight) override {
    return tape_.Layout(font, device, maxWidth, maxHeight);
  }
  void Paint(QPainter& painter, const QColor& paperColor) override { tape_.Paint(painter, paperColor); }

 private:
  // Must stay declared before the tape content: members are built in this order and destroyed in
  // reverse, so the data exists first and goes last.
  std::unique_ptr<TKBSpreadCalcData> data_;
  TTapeFlyOverContent tape_;
};

}  // namespace

TAuditFlyOverWindow::TAuditFlyOverWindow(IKBClient* client, const TQReference& ref, int32_t color)
    : Client(client), FieldRef(ref) {
  SetFlyOverColor(*this, color);
}

// Works on a copy of the window's palette and sets it back, so only the window role changes.
void SetFlyOverColor(QWidget& window, int32_t color) {
  QPalette colours = window.palette();
  colours.setColor(QPalette::Window, ToQColor(color, colours));
  window.setPalette(colours);
}

// The first matching branch decides: compiler descriptions, then the auditor, then a tape, then a
// note. It opens nothing itself.
TFieldFlyOver FieldFlyOverOf(THTMLViewer& viewer, const TBasicFieldFrame& field) {
  IKBClient* client = viewer.Client();
  TAttachmentAbstract* attachment = client ? client->FindAttachment(field.FieldRef) : nullptr;
  const bool tape = attachment && attachment->HasWorksheet();
  // A tape suppresses the hint, so a field with a tape and no audit mark skips the auditor's
  // branch and reaches its tape.
  const std::string hint = tape ? std::string() : field.Field().HelpText;
  const int32_t auditColor = (field.FlagWord & ffAudited) ? kAuditFlyOverYellow : kAuditFlyOverOrange;
  TFieldFlyOver flyOver;
  if (viewer.HasOption(voShowCompilerDescriptions)) {
    // With this option on, the later branches are not tried, even when hint and description are
    // both empty.
    flyOver = {TFieldFlyOver::Audit, Joined(hint, viewer.FieldDescription(field.FieldRef)), auditColor};
  } else if ((!hint.empty() || (field.FlagWord & kAuditMarks)) && viewer.HasOption(voShowPassiveAuditor)) {
    const std::string audit = client ? client->GetFieldAuditText(field.FieldRef) : std::string();
    flyOver = {TFieldFlyOver::Audit, Joined(hint, audit), auditColor};
  } else if (tape) {
    flyOver = {TFieldFlyOver::Tape, {}, kAttachmentFlyOverGreen};
  } else if (attachment) {
    flyOver = {TFieldFlyOver::Note, attachment->GetNoteText(), kAttachmentFlyOverGreen};
  }
  // A window with nothing to say is not shown.
  if (flyOver.Kind != TFieldFlyOver::Tape && flyOver.Text.empty()) flyOver.Kind = TFieldFlyOver::None;
  return flyOver;
}

// ---- the browser's side ----

void THTMLBrowser::ArmFieldFlyOver(TBasicFieldFrame& field) {
  if (!viewer_->HasOption(voFlyOverWindows)) return;
  const TFrameRect hot = VisibleScreenRect(field.BoxPageRect());
  // A field scrolled out of sight has no area to hover over, so no delay is started.
  if (hot.IsEmpty()) return;
  // Index and row are kept instead of the frame's address, which might not outlive a new layout
  // during the delay.
  hoverField_ = {field.Index, field.GetRow()};
  ArmFlyOver({hot.Left, hot.Top, hot.Right, hot.Bottom}, kFieldHoverDelay, {this, &THTMLBrowser::FieldHoverExpired});
}

void THTMLBrowser::FieldHoverExpired(void* browser) { static_cast<THTMLBrowser*>(browser)->ShowFieldFlyOver(); }

void THTMLBrowser::ShowFieldFlyOver() {
  Guarded([&] {
    // The page may have been laid out again since the mouse came to rest.
    auto* field = dynamic_cast<TBasicFieldFrame*>(navigator_.Find(hoverField_.Index, hoverField_.Row));
    if (!field) return;
    const TFieldFlyOver flyOver = FieldFlyOverOf(*viewer_, *field);
    const TFrameRect hot = VisibleScreenRect(field->BoxPageRect());
    const TRect rect{hot.Left, hot.Top, hot.Right, hot.Bottom};
    switch (flyOver.Kind) {
      case TFieldFlyOver::Audit: {
        auto* window = new TAuditFlyOverWindow(viewer_->Client(), field->FieldRef, flyOver.Color);
        window->SetOwnerWindow(this);
        window->ShowAt(rect, ScreenText(flyOver.Text));
        break;
      }
      case TFieldFlyOver::Note: {
        auto* window = new TFlyOverWindow;
        SetFlyOverColor(*window, flyOver.Color);
        window->SetOwnerWindow(this);
        window->ShowAt(rect, ScreenText(flyOver.Text));
        break;
      }
      case TFieldFlyOver::Tape: {
        // The client needs no test: the tape kind is chosen only after an attachment was found
        // through it.
        TAttachmentAbstract* attachment = viewer_->Client()->FindAttachment(field->FieldRef);
        const TKBSpreadCalcData* tape = attachment ? attachment->GetWorksheet() : nullptr;
        if (!tape) return;  // an attachment that cannot hand out its tape shows none
        auto* window = new TFlyOverTape(std::make_unique<TOwnedTapeContent>(tape->Clone(false)));
        SetFlyOverColor(*window, flyOver.Color);
        window->SetOwnerWindow(this);
        ShowTapeFlyOver(window, rect);
        break;
      }
      case TFieldFlyOver::None: break;
    }
  });
}
