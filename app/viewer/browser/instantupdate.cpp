/*
 * Carries the text being typed from one browser to the others that show the same client: the
 * sender broadcasts one record, and each receiver passes it to the field frames in its cursor
 * matrix.
 */
#include "app/viewer/browser/instantupdate.h"

#include "app/lib/events/qt/messagebus.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "framework/module/messagerecords.h"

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
  // The record is a local passed by address, so it is valid only until the broadcast returns.
  messagebus::Broadcast(msg::TInstantUpdateMessage{client, &update});
}

void THTMLBrowser::ApplyInstantUpdate(const IKBClient* client, const TInstantUpdate& update) {
  if (client == viewer_->Client()) EnsureLaidOut();
  if (client != viewer_->Client() || rebuilding_ > 0) return;
  for (TBasicFrame* frame : viewer_->CursorMatrix)
    if (auto* field = dynamic_cast<TFieldFrame*>(frame))
      field->InstantUpdate(update.Sender, update.FieldRef, update.Text, update.FrameState);
}
