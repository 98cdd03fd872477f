// The browser's side of editing a field: the one in-place editor placed
// over the focused field, the check of its entry before the focus leaves,
// posting the entry and the after-entry step, and the override, format
// override and undo of the focused field.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "app/lib/entry/commands.h"
#include "app/lib/entry/qt/popuplistbox.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/fieldeditor.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyovererror.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/fieldpost.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr int64_t kEqualsKeyCommand = 106;

// Error codes of the entry control that name what is wrong with a date.
constexpr uint16_t kNotInList = 261;
constexpr uint16_t kBadDay = 269, kBadMonth = 270, kBadYear = 271;

std::string EntryCodeMessage(uint16_t code) {
  switch (code) {
    case kBadDay: return "Please enter a valid day.";
    case kBadMonth: return "Please enter a valid month.";
    case kBadYear: return "Please enter a valid year.";
    default: return {};
  }
}

TFieldFrame* AsEntryFrame(TBasicFrame* frame) { return dynamic_cast<TFieldFrame*>(frame); }

// What a field takes from its editor: a number as the value the editor reads,
// without the decimals the field does not hold (a box of whole pounds takes
// the pounds typed before the point, never the pence joined to them); other
// types as shown.
std::string EntryText(const TKBEdit& editor) {
  return editor.InputType() == itNumber ? editor.GetStrippedText() : editor.GetText();
}

}  // namespace

void THTMLBrowser::FocusField() {
  TFieldFrame* frame = AsEntryFrame(viewer_->FocusedFrame);
  if (!frame || !controller_) {
    if (editor_) {
      ReclaimFocusFromEditor();
      editor_->hide();
    }
    ShowCheckFocus();
    return;
  }
  if (!editor_) {
    editor_ = new THTMLEdit(*controller_, *viewer_, viewport());
    editor_->Page = this;
    editor_->installEventFilter(this);  // its keys make its box the user's
    editor_->PostFrame = [this](TFieldFrame& target, uint32_t flags) {
      const int32_t index = target.Index, row = target.GetRow();
      const bool entered = PostField(target, flags);
      // The override reached the group: the frame (found again, the page
      // may be new) and the editor show it before the keystroke applies.
      if (auto* again = AsEntryFrame(navigator_.Find(index, row)); again && again == viewer_->FocusedFrame) {
        again->LoadData();
        editor_->Frame = again;
        ::UpdateEditor(*editor_, *again, *viewer_, true);
        RecordEntry(*again, true);
      }
      return entered;
    };
    editor_->PlaySound = [this](const std::string& sound) {
      if (PlaySound) PlaySound(sound);
    };
    editor_->OnLockedCheck = [this] { messagebus::Post(this, msg::kLockedWarning, 0, 0); };
    editor_->OnEqualsKey = [this] { PostToOwner({kEqualsKeyCommand}); };
    // Moving between fields and leaving the page are the browser's keys.
    editor_->OnNavigationKey = [this](QKeyEvent& key) {
      keyPressEvent(&key);
      return key.isAccepted();
    };
    editor_->OnFocusLost = [this](QWidget* next) {
      if (!editorHandOff_ && next != this) FocusLeftControl();
    };
    editor_->OnFollowLink = [this] {
      if (editor_->Frame) FollowFieldLink(*editor_->Frame, 0);
    };
    editor_->OnStartDrag = [this] { return LeaveForDrag(); };
    editor_->OnValueDropped = [this] { TakeKeyboardFocus(); };
    editor_->OnTextChanged = [this] { SendInstantUpdate(); };
    // Movement commands of the entry control (a key at the text's edge,
    // the ditto key) are the page's.
    editor_->Model().OnMovementCommand = [this](TKBComponent*, uint16_t command) { ExecuteCommand(command, 0); };
    editor_->OnMousePress = [this](const QMouseEvent& event) { EditorMousePress(event); };
    editor_->OnMouseMove = [this](const QMouseEvent& event) { EditorMouseMove(event); };
    editor_->OnMouseRelease = [this](const QMouseEvent& event) { EditorMouseRelease(event); };
    editor_->OnPaintExtra = [this](QPainter& painter) { PaintOverEditor(painter); };
    editor_->OnPopupKey = [this] {
      TFieldFrame* field = editor_->Frame;
      Guarded([&] { viewer_->PopupLinkMenu(nullptr, field, {0, editor_->height()}); });
    };
    editor_->OnReviewTool = [this] { return editor_->Frame && ApplyReviewTool(*editor_->Frame); };
    // A paste the field refuses says why where an entry's refusal does.
    editor_->Model().OnError = [this](TKBComponent*, uint16_t, const std::string& text) { ShowError(text); };
  }
  const bool hadFocus = HasKeyboardFocus();
  ReclaimFocusFromEditor();
  editor_->hide();
  editor_->Frame = frame;
  Guarded([&] { ConfigureEditor(*editor_, *frame, *viewer_); });
  RecordEntry(*frame, true);
  // Undo goes back to the value the field showed when it took the focus
  // (the editor itself may not hold the keyboard focus).
  editor_->Model().SaveOriginal();
  // The text area (the parent's coordinates) on the page: its top left is
  // the frame's own origin.
  const TFramePoint origin = frame->GetPageOrigin();
  const TFrameRect text{origin.X, origin.Y, origin.X + frame->ClientRect.Width(),
                        origin.Y + frame->ClientRect.Height()};
  editor_->setGeometry(text.Left - scroll_.X, text.Top - scroll_.Y, text.Width(), text.Height());
  editor_->Model().SetDropDownWidth(static_cast<int16_t>(frame->Bounds.Width()));
  editor_->show();
  // The typing goes to the editor while the control has the keyboard focus.
  if (hadFocus) {
    editorHandOff_ = true;
    editor_->setFocus(Qt::OtherFocusReason);
    editorHandOff_ = false;
  }
}

void THTMLBrowser::UpdateEditor() {
  TFieldFrame* frame = AsEntryFrame(viewer_->FocusedFrame);
  if (!editor_ || !frame || editor_->Frame != frame) return;
  Guarded([&] { ::UpdateEditor(*editor_, *frame, *viewer_, true); });
  RecordEntry(*frame, false);
}

void THTMLBrowser::RecordEntry(const TFieldFrame& frame, bool withFlags) {
  entryText_ = editor_->Model().GetText();
  if (withFlags) entryFlags_ = frame.FlagWord;
}

void THTMLBrowser::RestoreStoredValue() {
  TFieldFrame* frame = editor_ ? editor_->Frame : nullptr;
  if (!frame || AsEntryFrame(viewer_->FocusedFrame) != frame) return;
  Guarded([&] {
    frame->LoadData();
    ::UpdateEditor(*editor_, *frame, *viewer_, true);
  });
  RecordEntry(*frame, true);
  TKBEdit& m = editor_->Model();
  m.Validate(false);  // the error colours go with the refused text
  m.SetModifyFlag(false);
  if (controller_) controller_->SetErrorPending(false);
  ShowError({});
}

bool THTMLBrowser::ValidateEntry(TBasicFrame* frame, bool showError) {
  TFieldFrame* field = AsEntryFrame(frame);
  if (!editor_ || !field || editor_->Frame != field || rebuilding_ > 0) return true;
  TKBEdit& m = editor_->Model();
  const uint16_t code = m.Validate(false);
  std::string message;
  if (code == 0) {
    message = field->CheckEntry(EntryText(m));
    if (showError && !message.empty()) m.SelectAll();
  } else {
    message = EntryCodeMessage(code);
    if (code == kNotInList && showError) m.DropDown();
  }
  if (showError) ShowError(message);
  return code == 0 && message.empty();
}

bool THTMLBrowser::LeaveField(TFieldFrame& frame) {
  if (rebuilding_ > 0 || !editor_ || editor_->Frame != &frame) return false;
  TKBEdit& m = editor_->Model();
  // Deleting an overridden figure (even one of 0) gives the box back to the
  // calculation.
  if (m.InputType() == itNumber && m.NumberDeleted() && frame.CanOverride() && (frame.FlagWord & ofaOverride)) {
    GiveBackToCalculation(frame);
    return false;
  }
  // A box left as it was taken (a refused paste, Return on a calculated
  // figure) posts nothing: nothing is entered or overridden by leaving it.
  if (m.GetText() == entryText_ && frame.FlagWord == entryFlags_) return false;
  if (frame.FieldType() == kFieldText) FeedPredictiveTyping(frame);
  // A number is laid out again from the value it reads, which is what the
  // field stores and then shows.
  if (m.InputType() == itNumber) m.SetText(EntryText(m));
  frame.Text = m.GetText();
  if (frame.Text.empty()) {
    frame.ChoiceIndex = -1;
  } else {
    const int32_t item = m.ItemIndex();
    frame.ChoiceIndex = static_cast<int16_t>(item);
    if (item >= 0 && m.Items().Count() > 0)
      frame.ChoiceIndex = static_cast<int16_t>(reinterpret_cast<intptr_t>(m.Items().Objects(item)));
  }
  return PostField(frame, frame.FlagWord);
}

void THTMLBrowser::ShowErrorFlyOver(const std::string& text) {
  auto* window = dynamic_cast<TFlyOverError*>(FlyOverModel().Current());
  if (!window) window = new TFlyOverError;
  // Below the field's editor, or the focused field when none shows.
  QRect area;
  if (editor_ && editor_->isVisible()) {
    area = QRect(editor_->mapToGlobal(QPoint(0, 0)), editor_->size());
  } else if (TBasicFrame* focused = viewer_->FocusedFrame) {
    const TFrameRect r = ScreenRect(*focused);
    area = QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
  }
  window->PreferBelow = true;
  window->SetOwnerWindow(this);
  window->ShowAt({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, ScreenText(text));
}

void THTMLBrowser::CloseErrorFlyOver() { CloseFlyOverOfClass<TFlyOverError>(); }

void THTMLBrowser::FeedPredictiveTyping(TFieldFrame& frame) {
  IKBClient* client = viewer_->Client();
  IKBFormSet* formSet = viewer_->FormSet();
  if (!editor_->PredictiveList || !client || !formSet) return;
  TKBEdit& m = editor_->Model();
  // A picture's empty template counts as nothing typed.
  std::string typed = m.GetText();
  if (frame.HasPicture() && m.GetStrippedText().empty()) typed.clear();
  Guarded([&] {
    formSet->UpdatePredictiveTyping(frame.Field().Definition.DefValue, viewer_->FormNumber, frame.FieldRef.Field,
                                    m.Items(), &typed);
  });
}

void THTMLBrowser::EndEdit(TBasicFrame* frame) {
  TFieldFrame* field = AsEntryFrame(frame);
  if (!field) EndCheckFocus(frame);
  if (!editor_ || !field) return;
  ReclaimFocusFromEditor();
  editor_->hide();
  const int32_t index = field->Index, row = field->GetRow();
  // Posting may rebuild the page: afterwards the frame is found again.
  if (!LeaveField(*field) && rebuilding_ == 0) {
    if (auto* again = AsEntryFrame(navigator_.Find(index, row))) again->LoadData();
  }
  editor_->Frame = nullptr;
}

bool THTMLBrowser::PostField(TFieldFrame& frame, uint32_t flags) {
  const TQReference ref = frame.FieldRef;
  const bool recalculate = (frame.Field().Definition.Flags & kFieldFlagRecalculate) != 0;
  bool entered = false;
  Guarded([&] {
    entered = PostFieldEntry(*viewer_, frame, flags);
    if (entered && viewer_->HasOption(voAutoClearReviewMarks) && frame.ReviewMark() != 0 &&
        CheckWrite(*viewer_, {TWriteKind::ReviewMark, &frame, 0}) == TWriteRefusal::None)
      viewer_->Client()->SetReviewMark(ref, 0);
    NotifyChanged(entered, recalculate, ref);
  });
  // The after-entry step may have rebuilt the page: frame is not used here.
  return entered;
}

// The override bit and the user's figure go, and the return is worked out
// again at once (the figure the box shows is the calculation's, 0
// included), whether or not the box asks to be recalculated on an entry.
void THTMLBrowser::GiveBackToCalculation(TFieldFrame& frame) {
  const TQReference ref = frame.FieldRef;
  // The recalculation may rebuild the page: frame is not used after it.
  Guarded([&] {
    if (GiveFieldBack(*viewer_, frame)) NotifyChanged(true, true, ref);
  });
}

void THTMLBrowser::OverrideField() {
  TFieldFrame* frame = AsEntryFrame(viewer_->FocusedFrame);
  if (!frame || !frame->CanOverride()) return;
  const int32_t index = frame->Index, row = frame->GetRow();
  if (frame->FlagWord & ofaOverride) GiveBackToCalculation(*frame);
  else PostField(*frame, frame->FlagWord | ofaOverride);
  if (TBasicFrame* again = navigator_.Find(index, row)) {
    again->LoadData();
    if (again == viewer_->FocusedFrame) UpdateEditor();
  }
}

void THTMLBrowser::FormatOverrideField() {
  TFieldFrame* frame = AsEntryFrame(viewer_->FocusedFrame);
  if (!frame || !editor_ || editor_->Frame != frame || frame->IsReadOnly() || frame->FieldType() != 1 ||
      !frame->HasPicture())
    return;
  frame->Text = editor_->Model().GetText();
  frame->FlagWord ^= ofaFormatOverride;  // written when the field is left
  UpdateEditor();
}

void THTMLBrowser::UndoField() {
  if (editor_ && editor_->Frame) editor_->Model().RestoreOriginal();
}

void THTMLBrowser::PostToEditor(TEditorMessage message) {
  if (!editor_) return;
  std::uint16_t command = cmd::kCopy;
  if (message == TEditorMessage::Cut) command = cmd::kCut;
  if (message == TEditorMessage::Paste) command = cmd::kPaste;
  QPointer<THTMLEdit> editor(editor_);
  QMetaObject::invokeMethod(
      editor_,
      [editor, command] {
        if (editor && editor->Frame) editor->Model().DoCommand(command);
      },
      Qt::QueuedConnection);
}

void THTMLBrowser::ShowTypingList() {
  if (!editor_ || !editor_->Frame || AsEntryFrame(viewer_->FocusedFrame) != editor_->Frame) return;
  TKBEdit& model = editor_->Model();
  if (model.Style() == csSimple || model.Items().Count() == 0) return;
  const bool shown = editor_->List() != nullptr && editor_->List()->isVisible();
  if (!shown) model.DoCommand(cmd::kDropDown);
}
