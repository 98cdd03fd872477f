/*
 * Runs one round of reading, editing and storing a field's memo. ShowFieldMemo stops without a
 * client, which ReadMemo and StoreMemo rely on, and stores only when the dialog returns true.
 */
#include "app/fields/fieldmemo.h"

#include <cstdint>

#include "app/fields/fieldcontext.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"

namespace {

TMemoContents ReadMemo(TFocusedField& field, bool showReviewMark) {
  TMemoContents contents;
  contents.ShowReviewMark = showReviewMark;
  contents.FieldRect = field.Rect;
  if (TAttachmentAbstract* attachment = field.Client->FindAttachment(field.Ref)) {
    contents.Note = attachment->GetNoteText();
    contents.CarryForward = (attachment->GetOptionFlags() & kAttachmentCarryForward) != 0;
  }
  const int mark = field.Client->GetReviewMark(field.Ref);
  // A mark outside the dialog's range leaves its buttons unchecked.
  contents.ReviewMark = mark >= orvNoMarking && mark <= orvQuestion ? mark : kNoReviewMarkChecked;
  return contents;
}

// Changes the one flag and keeps the other option bits.
std::uint8_t WithFlag(std::uint8_t flags, std::uint8_t flag, bool on) {
  return static_cast<std::uint8_t>(on ? flags | flag : flags & ~flag);
}

void StoreMemo(TFocusedField& field, const TMemoContents& contents) {
  IKBClient& client = *field.Client;
  TAttachmentAbstract* attachment = client.FindAttachment(field.Ref);
  // A new note goes into the attachment made for it.
  if (attachment == nullptr && !contents.Note.empty()) attachment = client.CreateAttachment(field.Ref, true);
  // Without an attachment and without a note there is nowhere to keep the carry-forward choice, so
  // only the mark is stored.
  if (attachment != nullptr) {
    attachment->SetNoteText(contents.Note);
    attachment->SetOptionFlags(WithFlag(attachment->GetOptionFlags(), kAttachmentCarryForward, contents.CarryForward));
    client.RemoveEmptyAttachment(field.Ref, attachment);
  }
  // An unchecked group (-1) is stored as orvNoMarking; cast directly to std::uint8_t it would
  // become 255.
  const int mark = contents.ReviewMark >= orvNoMarking ? contents.ReviewMark : orvNoMarking;
  client.SetReviewMark(field.Ref, static_cast<std::uint8_t>(mark));
  RecalculateFile(client);
}

}  // namespace

void ShowFieldMemo(IKBViewer* viewer, bool showReviewMark, const TMemoDialogRunner& runDialog) {
  TFocusedField field = FocusedFieldOf(viewer);
  if (field.Client == nullptr) return;
  TMemoContents contents = ReadMemo(field, showReviewMark);
  if (runDialog(contents)) StoreMemo(field, contents);
}
