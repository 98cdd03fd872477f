#include "app/finish/finishcommands.h"

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

namespace {

// The print block message the main window asks for, and what it says it
// prints from.
constexpr std::int32_t kMainWindowPrintBlock = 0;
constexpr std::int32_t kPrintFromMainWindow = 0;
// The printer index that chooses no printer: each form prints on the printer
// of its category.
constexpr int kCategoryPrinters = -1;

// A job for the form at Position, with the field-code option Mode and the
// position's view flags; the caller sets copies, pages and printer.
TFormPrintJob JobFor(const TPagePosition& position, std::uint8_t mode) {
  TFormPrintJob job;
  job.FormNo = position.FormNo;
  job.Slip = position.Slip;
  job.Mode = mode;
  job.ViewFlags = position.ViewFlags;
  return job;
}

}  // namespace

void TFinishCommands::FormPrint(IKBClient* client, bool shiftHeld, bool ctrlHeld) {
  host_.CommitField();  // a field that does not validate still lets the form print
  const std::uint8_t mode = FieldCodeOptionFor(shiftHeld, ctrlHeld);
  if (!client || !host_.FrontViewPosition()) return;
  if (IKBFile* file = client->GetFile()) file->Recalculate();
  const TPagePosition position = *host_.FrontViewPosition();
  if (position.ViewFlags & kScheduleViewFlag) {
    const std::string block = client->GetPrintBlockMessage(kMainWindowPrintBlock);
    if (!block.empty()) {
      host_.ShowInformation(block);
      return;
    }
  }
  const TFormPrintChoice choice = host_.AskFormPrint();
  if (!choice.Confirmed) return;
  TFormPrintJob job = JobFor(position, mode);
  job.Copies = choice.Copies;
  job.Pages = choice.Pages;
  job.PrinterIndex = host_.PrinterIndex();
  host_.PrintOneForm(*client, job);
}

void TFinishCommands::FileByInternet(IKBFile* file) {
  if (!file) return;
  if (!host_.ConfirmUpdateBeforeFiling()) return;
  IKBClient* first = file->GetClient();
  if (!first || !host_.CheckAuditBeforeOutput(*first)) return;
  host_.ShowFileByInternet(*file);
}

bool TFinishCommands::PrintFileReturns(IKBFile* file) {
  IKBClient* client = file ? file->GetClient() : nullptr;
  return client != nullptr && host_.PrintReturns(*client);
}

void TFinishCommands::PrintLocationForm(IKBClient* client, const TPagePosition& location, bool shiftHeld,
                                        bool ctrlHeld) {
  host_.CommitField();
  if (!client) return;
  const TFormPrintChoice choice = host_.AskFormPrint();
  if (!choice.Confirmed) return;
  TPagePosition form;
  form.FormNo = location.FormNo;
  form.Slip = location.Slip;
  TFormPrintJob job = JobFor(form, FieldCodeOptionFor(shiftHeld, ctrlHeld));
  job.Copies = choice.Copies;
  job.PrinterIndex = host_.PrinterIndex();
  host_.PrintOneForm(*client, job);
}

void TFinishCommands::PrintAskedForm(IKBClient* client, const TPagePosition& position, std::uint8_t mode) {
  host_.CommitField();
  if (!client) return;
  TFormPrintJob job = JobFor(position, mode);
  job.PrinterIndex = kCategoryPrinters;
  host_.PrintOneForm(*client, job);
}

void TFinishCommands::PrintAuditForm(IKBClient* client) {
  IKBFormSet* formSet = client ? client->GetFormSet() : nullptr;
  if (!formSet || formSet->GetAuditFormNumber() < 0 || !client->CanPrint(kPrintFromMainWindow)) return;
  TFormPrintJob job;
  job.FormNo = formSet->GetAuditFormNumber();
  job.PrinterIndex = kCategoryPrinters;
  host_.PrintOneForm(*client, job);
}
