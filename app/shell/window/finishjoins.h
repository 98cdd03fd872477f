// The entries of printing and of the update program's control that the
// main window's finish commands call. Each is set where the window is
// built, from the folder that provides it; one left empty keeps its
// command disabled (printing), or takes the stated default.
#pragma once

#include <functional>

#include "app/finish/finishcommands.h"

class IKBClient;

struct TFinishJoins {
  // The print selection of the client's family, then the print run; True
  // when a run printed.
  std::function<bool(IKBClient& client)> PrintReturns;
  // The "Print One Form" dialog.
  std::function<TFormPrintChoice()> AskFormPrint;
  // One form through the print run.
  std::function<void(IKBClient& client, const TFormPrintJob& job)> PrintOneForm;
  // The pre-file warning; empty: go on.
  std::function<bool(IKBClient& client)> CheckAuditBeforeOutput;
  // The update reminder before printing and filing; empty: go on.
  std::function<bool()> ConfirmUpdateBeforeFiling;
  // Whether the Finish page reminds of the update check; empty: no.
  std::function<bool()> UpdateReminderDue;
};
