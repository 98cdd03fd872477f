// The fly-over of a field the mouse rests on: armed by a move over the
// field or its in-place editor, it shows the field's hint with its
// description or audit messages, or the field's note. The field is found
// again by (Index, row) when the hover delay runs out: the page may have
// been rebuilt meanwhile.
#include <QPalette>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyoverwindow.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/model/pagefield.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "platform/cp1252.h"

namespace {

// Fly-over colours (0x00BBGGRR): audit messages, a yellow audit mark's, a note's.
constexpr int32_t kAuditColor = 0x99CCFF;
constexpr int32_t kYellowAuditColor = 0xCCFFFF;
constexpr int32_t kNoteColor = 0x00FF00;
constexpr uint32_t kAuditFlags = kFlagAuditYellow | kFlagAuditOrange | kFlagAuditFlyOver;

std::string JoinLines(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + "\r\n" + second;
}

void FieldFlyOverFired(void* browser) { static_cast<THTMLBrowser*>(browser)->ShowFieldFlyOver(); }

}  // namespace

void THTMLBrowser::ArmFieldFlyOver(TBasicFieldFrame& field) {
  const TFrameRect screen = ScreenRect(field);
  if (screen.IsEmpty()) return;
  flyOverIndex_ = field.Index;
  flyOverRow_ = field.GetRow();
  ArmFlyOver({screen.Left, screen.Top, screen.Right, screen.Bottom}, kFieldHoverDelay, {this, &FieldFlyOverFired});
}

void THTMLBrowser::ShowFieldFlyOver() {
  Guarded([&] {
    auto* field = dynamic_cast<TBasicFieldFrame*>(navigator_.Find(flyOverIndex_, flyOverRow_));
    if (!field) return;
    IKBClient* client = viewer_->Client();
    const TQReference ref = field->FieldRef;
    TAttachmentAbstract* attachment = client ? client->FindAttachment(ref) : nullptr;
    const bool tape = attachment && attachment->HasWorksheet();
    const std::string hint = tape ? std::string() : field->Field().HelpText;
    const bool audit = (field->FlagWord & kFlagAuditYellow) != 0;
    std::string text;
    int32_t color = audit ? kYellowAuditColor : kAuditColor;
    if (viewer_->HasOption(voShowCompilerDescriptions)) {
      text = JoinLines(hint, viewer_->FieldDescription(ref));
    } else if ((!hint.empty() || (field->FlagWord & kAuditFlags)) && viewer_->HasOption(voShowPassiveAuditor)) {
      text = JoinLines(hint, client ? client->GetFieldAuditText(ref) : std::string());
    } else if (attachment && !tape) {
      text = attachment->GetNoteText();
      color = kNoteColor;
    }
    const TFrameRect screen = ScreenRect(*field);
    if (text.empty() || screen.IsEmpty()) return;
    auto* window = new TFlyOverWindow;
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    window->setPalette(colours);
    window->ShowAt({screen.Left, screen.Top, screen.Right, screen.Bottom},
                   QString::fromStdString(platform::cp1252::ToUtf8(text)));
  });
}
