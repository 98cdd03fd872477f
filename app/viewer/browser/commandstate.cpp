// THTMLBrowser::GetCommandState: which commands the main window may offer.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "app/viewer/browser/formcopy.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/model/pagefield.h"
#include "app/viewer/model/tutorialdata.h"
#include "framework/datamodel.h"

namespace {

enum : int {
  csCopyFieldText = 12,
  csPasteText = 14,
  csOverride = 15,
  csOverridden = 16,
  csFieldCommands = 21,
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

constexpr uint8_t kRowFlagA = 1u << 5, kRowFlagB = 1u << 6, kEntryFlag = 1u << 6;

}  // namespace

TClientCapabilities THTMLBrowser::GetCommandState(int32_t source) {
  TClientCapabilities state{};
  IKBClient* client = viewer_->Client();
  if (client) client->GetCapabilities(state);
  IncludeCapability(state, csAlways);
  THTMLData* page = viewer_->Page();
  if (dynamic_cast<TTutorialData*>(page)) IncludeCapability(state, csInterview);
  TFormInformationAbstract* info = page ? viewer_->GetFormInfo() : nullptr;
  if (info && info->GetFirstQReference().Form >= 0) IncludeCapability(state, csQuestions);

  TBasicFrame* frame = nullptr;
  if (source == 0 || source == 1) frame = viewer_->FocusedFrame;
  if (source == 2) frame = viewer_->FocusedFrame ? viewer_->FocusedFrame : navigator_.Find(remembered_.Index, remembered_.Row);

  if (auto* field = dynamic_cast<TBasicFieldFrame*>(frame)) {
    const TFieldDefinition& definition = field->Field().Definition;
    const bool allowed = !(field->FieldRef.Kind & kQRefSpouse) || (client && client->GetSpouse());
    if (allowed) {
      if (field->CanOverride()) {
        IncludeCapability(state, csOverride);
        if (field->FlagWord & kFlagOverride) IncludeCapability(state, csOverridden);
      }
      IncludeCapability(state, csFieldCommands);
      if (definition.FieldType >= 2 && definition.FieldType <= 4) IncludeCapability(state, csNumberField);
    }
    if (definition.Flags & kRowFlagA) IncludeCapability(state, csRowFlagA);
    if (definition.Flags & kRowFlagB) IncludeCapability(state, csRowFlagB);
    if ((definition.Flags & (kRowFlagA | kRowFlagB)) && client &&
        client->GetRowCount(field->FieldRef.Form, field->FieldRef.Copy) >= field->FieldRef.Row)
      IncludeCapability(state, csRowHeld);
    if (definition.EntryFlags & kEntryFlag) IncludeCapability(state, csEntryFlag);
    if (CapabilityIncluded(state, csRowsOffered)) IncludeCapability(state, csRowsFollow);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    if (dynamic_cast<TFieldFrame*>(field) && clip && clip->hasText()) IncludeCapability(state, csPasteText);
  }
  if (frame && client && info && info->GetGroupId() >= 0 && !viewer_->IsReadOnly()) {
    IncludeCapability(state, csFormCommands);
    if (info->IsMultiCopy()) IncludeCapability(state, csAddCopy), IncludeCapability(state, csCopies);
  }
  if (!highlighter_.Empty()) IncludeCapability(state, csHighlighter);
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  if (clip && clip->hasFormat(kFormClipboardFormat)) IncludeCapability(state, csPasteForm);
  if (!viewer_->GetFieldText(1).empty()) IncludeCapability(state, csCopyFieldText);
  return state;
}
