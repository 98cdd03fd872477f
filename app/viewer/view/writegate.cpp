#include "app/viewer/view/writegate.h"

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "framework/module/ikbclient.h"

namespace {

TWriteRefusal CheckField(const TBasicFieldFrame& frame, const TWriteRequest& request) {
  // Rows are the table's, not the field's: a row the client lacks may be added from.
  if (request.Kind == TWriteKind::Rows) return TWriteRefusal::None;
  // A row the client lacks takes only a value that is not empty: writing it adds the row.
  const bool addsRow = frame.RowMissing && request.Kind == TWriteKind::Value && request.CreatesRow;
  if (frame.RowMissing && !addsRow) return TWriteRefusal::MissingRow;
  if ((frame.IsReadOnly() && !addsRow) || frame.IsDisabled()) return TWriteRefusal::ReadOnly;
  switch (request.Kind) {
    case TWriteKind::Value: return frame.CanEdit(request.Flags) ? TWriteRefusal::None : TWriteRefusal::NotEditable;
    case TWriteKind::Override: return frame.CanOverride() ? TWriteRefusal::None : TWriteRefusal::NotEditable;
    default: return TWriteRefusal::None;
  }
}

}  // namespace

TWriteRefusal CheckWrite(THTMLViewer& viewer, const TWriteRequest& request) {
  if (!viewer.Client()) return TWriteRefusal::NoClient;
  // The lock is read at each write: a form locked after its page was shown
  // is refused at once.
  if (viewer.ReadLocked()) {
    if (viewer.OnWriteLocked) viewer.OnWriteLocked();
    return TWriteRefusal::Locked;
  }
  if (viewer.IsReadOnly()) return TWriteRefusal::ReadOnly;
  if (request.Frame) return CheckField(*request.Frame, request);
  return request.Kind == TWriteKind::Form ? TWriteRefusal::None : TWriteRefusal::NotEditable;
}

ISingleGroup* OpenForWrite(THTMLViewer& viewer, const TWriteRequest& request, const TQReference& ref) {
  if (CheckWrite(viewer, request) != TWriteRefusal::None) return nullptr;
  return viewer.Client()->GetFieldGroup(ref, true);
}

ISingleGroup* OpenForRead(IKBClient* client, const TQReference& ref) {
  return client ? client->GetFieldGroup(ref, false) : nullptr;
}
