// THTMLBrowser::GetCommandState: which commands the main window may offer.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>

#include "app/viewer/browser/formcopy.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/graphframe/graphframe.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/datamodel.h"

namespace {

enum : int {
  csCut = 10,
  csCopy = 11,
  csCopyFieldText = 12,
  csChart = 13,
  csPasteText = 14,
  csOverride = 15,
  csOverridden = 16,
  csFormatOverride = 17,
  csFormatOverridden = 18,
  csUndo = 19,
  csFieldCommands = 21,
  csNote = 22,
  csTypingList = 23,
  csWorksheet = 31,
  csLinkRecord = 46,
  csFieldLink = 32,
  csHelpLink = 47,
  csLinks = 50,
  csCrossReference = 55,
  csRowFlagA = 24,
  csRowFlagB = 25,
  csEntryFlag = 26,
  csRowHeld = 27,
  csNumberField = 30,
  csAlways = 34,
  csPasteForm = 35,
  csRowsFollow = 39,
  csRowsOffered = 48,
  csInterview = 65,
  csQuestions = 66,
  csAddCopy = 56,
  csFormCommands = 57,
  csHighlighter = 58,
  csCopies = 59,
};

void ExcludeCapability(TClientCapabilities& set, int member) {
  set[static_cast<std::size_t>(member / 8)] &= static_cast<uint8_t>(~(1u << (member % 8)));
}

constexpr uint8_t kRowFlagA = 1u << 5, kRowFlagB = 1u << 6, kEntryFlag = 1u << 6;
constexpr int16_t kNoPredictiveList = 1;

}  // namespace

void THTMLBrowser::EditorCommandState(TFieldFrame& field, TClientCapabilities& state) {
  if (!field.IsReadOnly() && field.FieldType() == kFieldText && field.HasPicture()) {
    IncludeCapability(state, csFormatOverride);
    if (field.FlagWord & ofaFormatOverride) IncludeCapability(state, csFormatOverridden);
  }
  if (!editor_ || editor_->Frame != &field) return;
  const TKBEdit& m = editor_->Model();
  if (m.GetSelStart() != m.GetSelEnd()) IncludeCapability(state, csCut), IncludeCapability(state, csCopy);
  if (m.GetModified()) IncludeCapability(state, csUndo);
  if (field.FieldType() == kFieldText && field.CanEdit(field.FlagWord) &&
      field.Field().Definition.DefValue != kNoPredictiveList && viewer_->HasOption(voPredictiveTyping) &&
      m.Items().Count() > 0)
    IncludeCapability(state, csTypingList);
}

void THTMLBrowser::GetCommandState(uint8_t source, TCommandState& result) {
  TClientCapabilities state{};
  IKBClient* client = viewer_->Client();
  if (client) client->GetCapabilities(state);
  IncludeCapability(state, csAlways);
  THTMLData* page = viewer_->Page();
  if (dynamic_cast<TTutorialData*>(page)) IncludeCapability(state, csInterview);
  TFormInformationAbstract* info = page ? viewer_->GetFormInfo() : nullptr;
  if (info && info->GetFirstQReference().Form >= 0) IncludeCapability(state, csQuestions);

  TBasicFrame* frame = nullptr;
  if (source == 0) frame = viewer_->FocusedFrame;
  if (source == 1) frame = keyFrame_;
  if (source == 2)
    frame = viewer_->FocusedFrame ? viewer_->FocusedFrame
                                  : navigator_.Find(adapter_.RememberedField, adapter_.RememberedRow);

  if (linkRecord_) IncludeCapability(state, csLinkRecord);

  if (auto* field = dynamic_cast<TBasicFieldFrame*>(frame)) {
    const TFieldDefinition& definition = field->Field().Definition;
    const bool allowed = !(field->FieldRef.Kind & kQRefSpouse) || (client && client->GetSpouse());
    if (allowed) {
      if (field->CanOverride()) {
        IncludeCapability(state, csOverride);
        if (field->FlagWord & ofaOverride) IncludeCapability(state, csOverridden);
      }
      IncludeCapability(state, csFieldCommands);
      TAttachmentAbstract* attachment = client ? client->FindAttachment(field->FieldRef) : nullptr;
      if (attachment && !attachment->GetNoteText().empty()) IncludeCapability(state, csNote);
      if (definition.FieldType >= 2 && definition.FieldType <= 4) {
        IncludeCapability(state, csNumberField);
        if (attachment && attachment->HasWorksheet()) IncludeCapability(state, csWorksheet);
      }
    }
    if (field->PageObject && GetLinkHelpContext(*field->PageObject) != 0) IncludeCapability(state, csHelpLink);
    const TXRefAndFlags link = FieldLink(*field, 0);
    if (link.Target != 0) IncludeCapability(state, csLinks), IncludeCapability(state, csFieldLink);
    else if (link.PlugInEntry >= 0) IncludeCapability(state, csLinks);
    if (FieldLink(*field, 1).Target < 0) ExcludeCapability(state, csCrossReference);
    if (definition.Flags & kRowFlagA) IncludeCapability(state, csRowFlagA);
    if (definition.Flags & kRowFlagB) IncludeCapability(state, csRowFlagB);
    if ((definition.Flags & (kRowFlagA | kRowFlagB)) && client &&
        client->GetRowCount(field->FieldRef.Form, field->FieldRef.Copy) >= field->FieldRef.Row)
      IncludeCapability(state, csRowHeld);
    if (definition.EntryFlags & kEntryFlag) IncludeCapability(state, csEntryFlag);
    if (CapabilityIncluded(state, csRowsOffered)) IncludeCapability(state, csRowsFollow);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    if (auto* entry = dynamic_cast<TFieldFrame*>(field)) {
      if (clip && clip->hasText()) IncludeCapability(state, csPasteText);
      if (allowed) EditorCommandState(*entry, state);
    }
  }
  if (dynamic_cast<TGraphFrame*>(frame)) IncludeCapability(state, csChart);
  if (frame && client && info && info->GetGroupId() >= 0 && !viewer_->IsReadOnly()) {
    IncludeCapability(state, csFormCommands);
    if (info->IsMultiCopy()) IncludeCapability(state, csAddCopy), IncludeCapability(state, csCopies);
  }
  if (!highlighter_.Empty()) IncludeCapability(state, csHighlighter);
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  if (clip && clip->hasFormat(kFormClipboardFormat)) IncludeCapability(state, csPasteForm);
  if (!viewer_->GetFieldText(1).empty()) IncludeCapability(state, csCopyFieldText);
  static_assert(sizeof(result.Bytes) == std::tuple_size_v<TClientCapabilities>);
  std::copy(state.begin(), state.end(), result.Bytes);
}
