#include "app/viewer/browser/instantupdate.h"

#include "app/lib/events/qt/messagebus.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"

void THTMLBrowser::SendInstantUpdate() {
  IKBClient* client = viewer_->Client();
  TFieldFrame* frame = editor_ ? editor_->Frame : nullptr;
  if (!client || !frame || !viewer_->HasOption(voInstantUpdate)) return;
  TInstantUpdate update;
  update.FieldRef = frame->FieldRef;
  update.Sender = frame;
  update.Text = editor_->Model().GetText();
  update.EditorState = editor_->Model().ItemIndex();
  update.FrameState = frame->FlagWord;
  messagebus::BroadcastToForms(msg::kInstantUpdate, reinterpret_cast<int64_t>(client),
                               reinterpret_cast<int64_t>(&update));
}

void THTMLBrowser::ApplyInstantUpdate(int64_t client, const TInstantUpdate& update) {
  if (client == reinterpret_cast<int64_t>(viewer_->Client())) EnsureLaidOut();
  if (client != reinterpret_cast<int64_t>(viewer_->Client()) || rebuilding_ > 0) return;
  for (TBasicFrame* frame : viewer_->CursorMatrix)
    if (auto* field = dynamic_cast<TFieldFrame*>(frame))
      field->InstantUpdate(update.Sender, update.FieldRef, update.Text, update.FrameState);
}
