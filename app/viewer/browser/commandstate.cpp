// THTMLBrowser::GetCommandState: which commands the main window may offer.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>

#include "app/viewer/browser/clipboardread.h"
#include "app/viewer/browser/formcopy.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/graphframe/graphframe.h"
#include "framework/datamodel.h"
#include "framework/module/commandelements.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

namespace ce = command_element;

// Eight members share a byte, lowest bit first: member 19 is bit 3 of byte 2, so the mask keeps
// that byte's other seven bits. The index is taken as given, so the member must lie inside the
// set.
void ExcludeCapability(TClientCapabilities& set, int member) {
  set[static_cast<std::size_t>(member / 8)] &= static_cast<uint8_t>(~(1u << (member % 8)));
}

// A text field whose DefValue equals this is not offered the typing list, even when the editor's
// model has items.
constexpr int16_t kNoPredictiveList = 1;

}  // namespace

// Qt may return no data object at all, so the pointer is tested before it is asked for text.
bool ClipboardHoldsText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

// Adds what depends on one entry field. The format override is judged from the field alone;
// everything after it describes the editor's content. The clip is null unless a TClipboardRead
// lives, so null alone does not mean an empty clipboard.
void THTMLBrowser::EditorCommandState(TFieldFrame& field, const QMimeData* clip, TClientCapabilities& state) {
  if (!field.IsReadOnly() && field.FieldType() == kFieldText && field.HasPicture()) {
    IncludeCapability(state, ce::kFormatOverride);
    if (field.FlagWord & ofaFormatOverride) IncludeCapability(state, ce::kFormatOverridden);
  }
  // The frame asked about need not be the one being edited, and another field's text, selection or
  // undo state must not decide this one's commands.
  if (!editor_ || editor_->Frame != &field) return;
  const TKBEdit& m = editor_->Model();
  // As Ctrl+X, Ctrl+C and Ctrl+V would do them in the field: a calculated
  // figure takes a cut or a paste by being overridden, where it may be.
  if (m.CanCopy()) IncludeCapability(state, ce::kCopy);
  // A locked field is asked about overriding only once there is something to copy; for an editable
  // one the question is skipped.
  if (m.CanCopy() && (!m.ReadOnly() || editor_->OverridesToEdit(false))) IncludeCapability(state, ce::kCut);
  // With no TClipboardRead alive the clipboard test is passed over and the field alone decides.
  // With one alive, a null clip or one without text withdraws Paste.
  if ((!m.ReadOnly() || editor_->OverridesToEdit(true)) && (!TClipboardRead::Active() || (clip && clip->hasText())))
    IncludeCapability(state, ce::kPaste);
  if (m.GetModified()) IncludeCapability(state, ce::kUndo);
  if (field.FieldType() == kFieldText && field.CanEdit(field.FlagWord) &&
      field.Field().Definition.DefValue != kNoPredictiveList && viewer_->HasOption(voPredictiveTyping) &&
      m.Items().Count() > 0)
    IncludeCapability(state, ce::kTypingList);
}

// Starts from the client's own set, then adds to it by page, frame and editor. A source other than
// 0, 1 or 2 leaves the frame null, and then only the commands that need no frame can be added.
void THTMLBrowser::GetCommandState(uint8_t source, TCommandState& result) {
  EnsureLaidOut();
  TClientCapabilities state{};
  IKBClient* client = viewer_->Client();
  if (client) client->GetCapabilities(state);
  IncludeCapability(state, ce::kAlways);
  // The clipboard while a TClipboardRead asks for it; unread otherwise.
  const bool clipRead = TClipboardRead::Active();
  const QMimeData* clip = clipRead ? QApplication::clipboard()->mimeData() : nullptr;
  THTMLData* page = viewer_->Page();
  if (dynamic_cast<TTutorialData*>(page)) IncludeCapability(state, ce::kPrintFormRefused);
  TFormInformationAbstract* info = page ? viewer_->GetFormInfo() : nullptr;
  if (info && info->GetFirstQReference().Form >= 0) IncludeCapability(state, ce::kAdditionalInfo);

  TBasicFrame* frame = nullptr;
  if (source == 0) frame = viewer_->FocusedFrame;
  if (source == 1) frame = keyFrame_;
  // Without a focused frame the remembered field is looked up again. A null result is fine, as the
  // dynamic_casts below then yield null too.
  if (source == 2)
    frame = viewer_->FocusedFrame ? viewer_->FocusedFrame
                                  : navigator_.Find(adapter_.RememberedField, adapter_.RememberedRow);

  if (linkRecord_) IncludeCapability(state, ce::kLinkRecord);

  if (auto* field = dynamic_cast<TBasicFieldFrame*>(frame)) {
    const TFieldDefinition& definition = field->Field().Definition;
    // A spouse's field on a client without a spouse loses the override, memo, addition and editing
    // commands, but still gets its links, help and table commands.
    const bool allowed = !(field->FieldRef.Kind & kQRefSpouse) || (client && client->GetSpouse());
    if (allowed) {
      if (field->CanOverride()) {
        IncludeCapability(state, ce::kOverride);
        if (field->FlagWord & ofaOverride) IncludeCapability(state, ce::kOverridden);
      }
      IncludeCapability(state, ce::kMemo);
      TAttachmentAbstract* attachment = client ? client->FindAttachment(field->FieldRef) : nullptr;
      if (attachment && !attachment->GetNoteText().empty()) IncludeCapability(state, ce::kMemoAttached);
      if (definition.FieldType >= 2 && definition.FieldType <= 4) {
        IncludeCapability(state, ce::kAddition);
        if (attachment && attachment->HasWorksheet()) IncludeCapability(state, ce::kAdditionAttached);
      }
    }
    if (field->PageObject && GetLinkHelpContext(*field->PageObject) != 0) IncludeCapability(state, ce::kHelpLink);
    const TXRefAndFlags link = FieldLink(*field, kFieldLinkForm);
    if (link.Target != 0) IncludeCapability(state, ce::kOpenLinks), IncludeCapability(state, ce::kDrillDown);
    else if (link.PlugInEntry >= 0) IncludeCapability(state, ce::kOpenLinks);
    // The only command taken away here: the client's set may hold it, and a cross-reference target
    // below 0 removes it, while 0 leaves it in.
    if (FieldLink(*field, kFieldLinkCrossReference).Target < 0) ExcludeCapability(state, ce::kProvincial);
    if (definition.Flags & kFieldFlagTableRows) IncludeCapability(state, ce::kTableRows);
    if (definition.Flags & kFieldFlagTableColumns) IncludeCapability(state, ce::kTableColumns);
    // Rows count from the client's data: with 3 rows held, row 3 passes and row 4, not yet stored,
    // does not.
    if ((definition.Flags & (kFieldFlagTableRows | kFieldFlagTableColumns)) && client &&
        client->GetRowCount(field->FieldRef.Form, field->FieldRef.Copy) >= field->FieldRef.Row)
      IncludeCapability(state, ce::kRowsEditable);
    if (definition.EntryFlags & kEntryAddRow) IncludeCapability(state, ce::kAddRow);
    // The permission is not set in this method; it has to come in with the client's set, which is
    // why that is fetched first.
    if (CapabilityIncluded(state, ce::kReviewMarksAllowed)) IncludeCapability(state, ce::kReviewMarks);
    if (auto* entry = dynamic_cast<TFieldFrame*>(field); entry && allowed) EditorCommandState(*entry, clip, state);
  }
  if (dynamic_cast<TGraphFrame*>(frame)) IncludeCapability(state, ce::kChart);
  // The form's own commands (clear, new and delete copy) need no box: a
  // form page takes them before any box is focused. An interview page
  // offers them for the box it asks only.
  const bool formPage = page != nullptr && dynamic_cast<TTutorialData*>(page) == nullptr;
  if ((frame || formPage) && client && info && info->GetGroupId() >= 0 && !viewer_->IsReadOnly()) {
    IncludeCapability(state, ce::kClearForm);
    if (info->IsMultiCopy()) IncludeCapability(state, ce::kNewForm), IncludeCapability(state, ce::kDeleteForm);
  }
  if (!highlighter_.Empty()) IncludeCapability(state, ce::kHighlighter);
  // Unlike Paste, this is offered only while a TClipboardRead lives, since the clip is null
  // otherwise.
  if (clip && clip->hasFormat(kFormClipboardFormat)) IncludeCapability(state, ce::kPasteForm);
  if (!viewer_->GetFieldText(1).empty()) IncludeCapability(state, ce::kCopyFieldText);
  // The copy below has no bound of its own: a smaller Bytes would be overrun and a larger one left
  // partly unset, so unequal sizes stop the build.
  static_assert(sizeof(result.Bytes) == std::tuple_size_v<TClientCapabilities>);
  std::copy(state.begin(), state.end(), result.Bytes);
}
