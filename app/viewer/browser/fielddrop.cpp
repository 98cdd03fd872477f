// THTMLBrowser's side of field drag and drop: which field takes a dragged
// value, and the drop itself. Every write passes the viewer's write gate;
// the source field is only read, so a drag from a row the return does not
// hold creates no row.
#include "app/viewer/browser/fielddrop.h"

#include <QDropEvent>

#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmldrag.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/writegate.h"
#include "framework/eval/mask.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr uint8_t kEntryKindOverridable = 1;
constexpr uint8_t kEntryKindDisplayOnly = 2;

bool IsNumberType(uint8_t type) { return type == kFieldAmount || type == kFieldNumber || type == kFieldPercentage; }
bool IsDropListType(uint8_t type) { return type == kFieldList || type == kFieldCharList || type == kFieldCodedList; }
bool NumberHeld(const TBasicFieldFrame& frame) { return (frame.FieldRef.Kind & kQRefKindMask) == kQRefNumber; }

// What a drop takes from the source, read before the focus moves (the
// source's editor is the target's too when both are on one page).
struct TDroppedValue {
  uint8_t Type = 0;
  std::string Text;          // the editor's text
  std::string StrippedText;  // without its picture's literals
  int16_t Choice = -1;       // the selected item's code (or its index without items)
  bool NumberHeld = false;
  Amount Number = 0;  // the stored number of a number-held source (never created)
};

TDroppedValue ReadDroppedValue(const THTMLDragObject& source) {
  THTMLEdit& editor = *source.Editor;
  TFieldFrame& frame = *editor.Frame;
  TKBEdit& model = editor.Model();
  TDroppedValue value;
  value.Type = frame.FieldType();
  value.Text = model.GetText();
  value.StrippedText = model.GetStrippedText();
  const int32_t item = model.ItemIndex();
  value.Choice = static_cast<int16_t>(item);
  if (item >= 0 && model.Items().Count() > 0)
    value.Choice = static_cast<int16_t>(reinterpret_cast<intptr_t>(model.Items().Objects(item)));
  value.NumberHeld = NumberHeld(frame);
  if (ISingleGroup* group = value.NumberHeld ? OpenForRead(editor.Viewer().Client(), frame.FieldRef) : nullptr)
    value.Number = group->GetNumber(frame.FieldRef.Field);
  return value;
}

}  // namespace

bool FieldAcceptsDrop(const TFieldFrame& target, const THTMLDragObject& source) {
  if (!source.Editor || !source.Editor->Frame || source.Editor->Frame == &target) return false;
  if (target.Field().Definition.DisplayOption == kEntryKindDisplayOnly || target.IsReadOnly()) return false;
  const uint8_t from = source.Editor->Frame->FieldType(), to = target.FieldType();
  if (to == kFieldText) return from >= kFieldText && from <= kFieldDate;
  if (IsNumberType(to)) return IsNumberType(from);
  return from == to;
}

void THTMLBrowser::DropOnField(TFieldFrame& target, const THTMLDragObject& source) {
  if (!FieldAcceptsDrop(target, source)) return;
  const TDroppedValue value = ReadDroppedValue(source);
  const int32_t index = target.Index, row = target.GetRow();
  // The field left posts and may rebuild the page: the target is found again.
  TakeKeyboardFocus();
  Guarded([&] { navigator_.SetFocusFrame(&target, smIntoView, true); });
  auto* frame = dynamic_cast<TFieldFrame*>(navigator_.Find(index, row));
  // The source's editor may now be the target's: the drop was judged above.
  if (!frame || frame->IsReadOnly()) return;
  const uint32_t o = frame->Field().Definition.DisplayOption == kEntryKindOverridable ? uint32_t{ofaOverride} : 0u;
  const uint32_t flags = frame->FlagWord | o;
  const uint8_t type = frame->FieldType();
  const TQReference ref = frame->FieldRef;
  const bool recalculate = (frame->Field().Definition.Flags & kFieldFlagRecalculate) != 0;
  Guarded([&] {
    if (type == kFieldDate && NumberHeld(*frame) && value.NumberHeld) {
      // A date takes the day count, whatever either picture shows.
      IKBClient* client = viewer_->Client();
      if (CheckWrite(*viewer_, {TWriteKind::Value, frame, flags}) != TWriteRefusal::None) return;
      ISingleGroup* group = value.Number != 0 || o ? client->GetFieldGroup(ref, true) : OpenForRead(client, ref);
      if (!group) return;
      const auto old = static_cast<uint32_t>(group->GetNumberFlags(ref.Field));
      group->SetNumberFlags(ref.Field, static_cast<int32_t>((old & ~ofaOverride) | o));
      group->SetNumber(ref.Field, value.Number);
      const bool entered = (group->GetNumberFlags(ref.Field) & ffEnteredSinceStart) != 0;
      frame->LoadData();
      NotifyChanged(entered, recalculate, ref);
      return;
    }
    if (IsDropListType(type) && (ref.Kind & kQRefKindMask) != kQRefText) {
      frame->ChoiceIndex = value.Choice;
      frame->Text = value.Text;
    } else if (frame->HasPicture() && !(frame->FlagWord & ofaFormatOverride)) {
      frame->Text = ApplyPictureMask(value.StrippedText, frame->PictureMask(), nullptr, false, '_');
    } else {
      frame->Text = value.Text;
    }
    PostField(*frame, flags);
  });
  ReloadFocusedField(index, row);
}

void THTMLBrowser::ReloadFocusedField(int32_t index, int32_t row) {
  auto* again = dynamic_cast<TFieldFrame*>(navigator_.Find(index, row));
  if (!again || again != viewer_->FocusedFrame) return;
  again->LoadData();
  if (editor_ && editor_->Frame == again) UpdateEditor();
}

bool THTMLBrowser::LeaveForDrag() {
  auto* frame = editor_ ? editor_->Frame : nullptr;
  if (!frame || frame != viewer_->FocusedFrame) return false;
  const int32_t index = frame->Index, row = frame->GetRow();
  LeaveField(*frame);
  auto* again = dynamic_cast<TFieldFrame*>(navigator_.Find(index, row));
  editor_->Frame = again;
  return again != nullptr;
}

TFieldFrame* THTMLBrowser::DropTarget(const QPoint& at, const THTMLDragObject& source) {
  if (!viewer_->Page()) return nullptr;
  const TFramePoint point{at.x() + scroll_.X, at.y() + scroll_.Y};
  auto* frame = dynamic_cast<TFieldFrame*>(viewer_->FrameAt(viewer_->PageToFrame(point)));
  return frame && FieldAcceptsDrop(*frame, source) ? frame : nullptr;
}

void THTMLBrowser::dragEnterEvent(QDragEnterEvent* event) {
  if (THTMLDragMime::From(event->mimeData())) event->acceptProposedAction();
  else event->ignore();
}

// A check frame takes no drop, but the one the drag started from accepts
// it (dropping it back changes nothing).
void THTMLBrowser::dragMoveEvent(QDragMoveEvent* event) {
  const THTMLDragObject* source = THTMLDragMime::From(event->mimeData());
  const QPoint at = event->position().toPoint();
  if (source && (DropTarget(at, *source) || OnDragFrame(at))) event->acceptProposedAction();
  else event->ignore();
}

void THTMLBrowser::dropEvent(QDropEvent* event) {
  const THTMLDragObject* source = THTMLDragMime::From(event->mimeData());
  const QPoint at = event->position().toPoint();
  TFieldFrame* target = source ? DropTarget(at, *source) : nullptr;
  if (!target) {
    if (source && OnDragFrame(at)) event->acceptProposedAction();
    else event->ignore();
    return;
  }
  event->acceptProposedAction();
  DropOnField(*target, *source);
}
