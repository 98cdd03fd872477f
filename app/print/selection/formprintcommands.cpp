/*
 * Turns the main window's print commands into form requests and passes them to the host, which
 * shows the dialogs and prints. The commands that start from a page position commit the field
 * being edited first, even when no client is given. FormPrint and PrintLocationForm then go
 * through the host's dialog and stop when it is cancelled; PrintAskedForm and PrintAuditForm print
 * without one.
 */
#include "app/print/selection/formprintcommands.h"

#include "app/print/selection/oneformprint.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

namespace {

// The print block message the main window asks for, and what it says it
// prints from.
constexpr std::int32_t kMainWindowPrintBlock = 0;
constexpr std::int32_t kPrintFromMainWindow = 0;

}  // namespace

// Page range and copies are left at the request's defaults.
TFormPrintRequest FormAt(const TPagePosition& position, std::uint8_t mode) {
  TFormPrintRequest request;
  request.FormNumber = position.FormNo;
  request.Copy = static_cast<std::int16_t>(position.Slip);
  request.ViewFlags = position.ViewFlags;
  request.FieldCodeOption = mode;
  return request;
}

void TFormPrintCommands::FormPrint(IKBClient* client, bool shiftHeld, bool ctrlHeld) {
  host_.CommitField();  // a field that does not validate still lets the form print
  const std::uint8_t mode = FieldCodeOptionFor(shiftHeld, ctrlHeld);
  if (!client || !host_.FrontViewPosition()) return;
  if (IKBFile* file = client->GetFile()) file->Recalculate();
  // Read again after the recalculation, so that the request is built from the position that holds
  // then; the earlier call only checks that there is a viewer.
  const TPagePosition position = *host_.FrontViewPosition();
  // Only a schedule view can be stopped by the client's block message.
  if (position.ViewFlags & kScheduleViewFlag) {
    const std::string block = client->GetPrintBlockMessage(kMainWindowPrintBlock);
    if (!block.empty()) {
      host_.ShowInformation(block);
      return;
    }
  }
  if (const auto request = host_.AskFormPrint(FormAt(position, mode))) host_.PrintOneForm(*client, *request);
}

bool TFormPrintCommands::PrintFileReturns(IKBFile* file) {
  IKBClient* client = file ? file->GetClient() : nullptr;
  return client != nullptr && host_.PrintReturns(*client);
}

// The dialog's copies and printer count; its pages do not: the whole form prints.
void TFormPrintCommands::PrintLocationForm(IKBClient* client, const TPagePosition& location, bool shiftHeld,
                                           bool ctrlHeld) {
  host_.CommitField();
  if (!client) return;
  // The location's view flags are not copied; the request gets the default ones.
  TPagePosition form;
  form.FormNo = location.FormNo;
  form.Slip = location.Slip;
  std::optional<TFormPrintRequest> request = host_.AskFormPrint(FormAt(form, FieldCodeOptionFor(shiftHeld, ctrlHeld)));
  if (!request) return;
  const TFormPrintRequest whole;
  request->PageFrom = whole.PageFrom;
  request->PageTo = whole.PageTo;
  host_.PrintOneForm(*client, *request);
}

void TFormPrintCommands::PrintAskedForm(IKBClient* client, const TPagePosition& position, std::uint8_t mode) {
  host_.CommitField();
  if (!client) return;
  host_.PrintOneForm(*client, FormAt(position, mode));
}

void TFormPrintCommands::PrintAuditForm(IKBClient* client) {
  IKBFormSet* formSet = client ? client->GetFormSet() : nullptr;
  // Form number 0 is accepted; a negative one ends the command.
  if (!formSet || formSet->GetAuditFormNumber() < 0 || !client->CanPrint(kPrintFromMainWindow)) return;
  TFormPrintRequest request;
  request.FormNumber = formSet->GetAuditFormNumber();
  host_.PrintOneForm(*client, request);
}
