/*
 * Runs one editing session of an adding tape for a viewer's focused field. ShowFieldTape has
 * ReadTape prepare a private worksheet, hands it to the caller's dialog function, closes an open
 * sum and passes the result to StoreTape. StoreTape relies on that order, because it posts only a
 * sheet that has a total. Until the dialog is confirmed, nothing is stored or posted here.
 */
#include "app/fields/fieldtape.h"

#include <algorithm>
#include <cstdint>

#include "app/fields/fieldcontext.h"
#include "app/lib/controls/tapesum.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"

namespace {

int FieldDecimals(IKBClient& client, const TQReference& ref) {
  IKBFormSet* formSet = client.GetFormSet();
  const TFieldDictionaryItem* info = formSet != nullptr ? formSet->FindFieldInfo(ref) : nullptr;
  // A missing form set or dictionary entry counts as 0 decimals, which TapeDecimals then lifts to
  // the tape's minimum.
  return TapeDecimals(info != nullptr ? info->Decimals : 0);
}

TTapeContents ReadTape(TFocusedField& field, bool showDescription, const std::string& caption) {
  TTapeContents contents;
  contents.Caption = caption;
  contents.FieldRect = field.Rect;
  TAttachmentAbstract* attachment = field.Client->FindAttachment(field.Ref);
  // Without an attachment Post keeps its default of true; with one, the stored flag decides.
  if (attachment != nullptr) contents.Post = (attachment->GetOptionFlags() & kAttachmentPostTotal) != 0;
  if (attachment != nullptr && attachment->GetWorksheet() != nullptr) {
    // The dialog edits a clone, so cancelling leaves the attachment's own sheet as it was.
    // ShowDescription is not applied to a stored tape.
    contents.Worksheet = attachment->GetWorksheet()->Clone(false);
    return contents;
  }
  contents.Worksheet = std::make_unique<TKBSpreadCalcData>();
  contents.Worksheet->Decimals = static_cast<std::uint8_t>(FieldDecimals(*field.Client, field.Ref));
  std::uint8_t& settings = contents.Worksheet->Settings;
  settings = static_cast<std::uint8_t>(showDescription ? settings | TKBSpreadCalcData::kShowDescriptions
                                                       : settings & ~TKBSpreadCalcData::kShowDescriptions);
  return contents;
}

void StoreTape(IKBViewer& viewer, TFocusedField& field, const TTapeContents& contents) {
  IKBClient& client = *field.Client;
  const TKBSpreadCalcData& sheet = *contents.Worksheet;
  if (contents.Post && sheet.HasTotal()) {
    // The view let go of its field while the dialog had the keyboard: it
    // takes the field again before the total goes into it.
    viewer.FocusField();
    viewer.SetFocusedFieldValue(sheet.GetTotal());
  }
  TAttachmentAbstract* attachment = client.FindAttachment(field.Ref);
  // A new tape goes into the attachment made for it.
  if (attachment == nullptr && !sheet.IsEmpty()) attachment = client.CreateAttachment(field.Ref, true);
  if (attachment != nullptr) {
    // An empty sheet takes the stored tape away, so a cleared tape is not kept as a blank one.
    attachment->SetWorksheet(sheet.IsEmpty() ? nullptr : sheet.Clone(false));
    const std::uint8_t flags = attachment->GetOptionFlags();
    attachment->SetOptionFlags(
        static_cast<std::uint8_t>(contents.Post ? flags | kAttachmentPostTotal : flags & ~kAttachmentPostTotal));
    // Comes after sheet and flags are set, since they decide whether the attachment is empty; the
    // pointer is not used afterwards.
    client.RemoveEmptyAttachment(field.Ref, attachment);
  }
  RecalculateFile(client);
}

}  // namespace

int TapeDecimals(int fieldDecimals) {
  // With limits of 2 and 4, a field with 0 decimals gives 2, 3 stays 3 and 6 gives 4.
  return std::clamp(fieldDecimals, int{TKBSpreadCalcData::kDefaultDecimals}, int{TKBSpreadCalcData::kMaxDecimals});
}

void ShowFieldTape(IKBViewer* viewer, bool showDescription, const std::string& caption,
                   const TTapeDialogRunner& runDialog) {
  TFocusedField field = FocusedFieldOf(viewer);
  if (field.Client == nullptr) return;
  TTapeContents contents = ReadTape(field, showDescription, caption);
  if (!runDialog(contents) || contents.Worksheet == nullptr) return;
  // A tape confirmed without a closing "=" still adds up its rows.
  TEvaluator evaluator;
  CloseOpenSum(*contents.Worksheet, evaluator);
  StoreTape(*viewer, field, contents);
}
