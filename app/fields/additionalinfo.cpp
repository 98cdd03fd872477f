/*
 * Passes a form's long text through a dialog and back. The stored text is converted for the
 * editor, converted back on OK, and written only if it differs, after which the return is
 * recalculated. AdditionalInformationRefOf finds the field to edit.
 */
#include "app/fields/additionalinfo.h"

#include "app/fields/fieldcontext.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

std::string StoredText(IKBClient& client, const TQReference& ref) {
  ISingleGroup* group = client.GetFieldGroup(ref, false);
  return group != nullptr ? group->GetText(ref.Field) : std::string();
}

}  // namespace

// "A", CR, "B" becomes "A", CR, LF, "B".
std::string EditorTextOf(const std::string& stored) {
  std::string shown;
  shown.reserve(stored.size());
  for (const char c : stored) {
    shown += c;
    if (c == kCR) shown += kLF;
  }
  return shown;
}

// A LF without a CR is removed as well, which joins the lines around it.
std::string StoredTextOf(const std::string& edited) {
  std::string stored;
  stored.reserve(edited.size());
  for (const char c : edited)
    if (c != kLF) stored += c;
  return stored;
}

void EditAdditionalInformation(IKBClient* client, const TQReference& ref, const TAdditionalInfoRunner& runDialog) {
  if (client == nullptr || ref.Form < 0) return;
  std::string text = EditorTextOf(StoredText(*client, ref));
  if (!runDialog(text)) return;
  const std::string edited = StoredTextOf(text);
  // Compared in stored form, so confirming unchanged text neither creates a group nor
  // recalculates.
  if (edited == StoredText(*client, ref)) return;
  // A table row that does not exist yet is made for the text.
  ISingleGroup* group = client->GetFieldGroup(ref, true);
  if (group == nullptr) return;
  group->SetText(ref.Field, edited);
  RecalculateFile(*client);
}

TQReference AdditionalInformationRefOf(IKBViewer* viewer) {
  TFormInformationAbstract* form = viewer != nullptr ? viewer->GetFormInfo() : nullptr;
  if (form == nullptr) return NoQReference();
  TQReference ref = form->GetFirstQReference();
  ref.Copy = static_cast<std::uint8_t>(viewer->GetSlipNumber());
  return ref;
}
