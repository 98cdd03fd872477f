// The two ways printing starts: PrintReturns prints a return and the
// returns of its family through the pre-file warning and "Print
// Selection"; PrintSingleForm prints one form of a return. Both run in the
// "Print Status" dialog. AskFormPrint is the one-form print command's
// "Print One Form" turned into PrintSingleForm's arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/print/run/formprintrequest.h"
#include "app/print/run/printrun.h"

class IAuditLists;
class IKBClient;
class IKBFormSet;
class QWidget;
class TKBPrinter;
class TPdfOutput;

// What the entries print through and show over, given by the main window.
struct TPrintEntryHost {
  QWidget* MainWindow = nullptr;
  TKBPrinter* Printer = nullptr;
  TPdfOutput* Pdf = nullptr;  // the PDF printer; null without one
  std::function<void(IKBFormSet&)> LoadSettings;
  // Print Setup for the form set, modally; by default the Print Setup
  // dialog over the form set's own settings key.
  std::function<void(IKBFormSet&)> OpenPrintSetup;
  std::function<void(int)> OnHelp;
  // The audit's lists the pre-file warning shows the messages in; null: none.
  IAuditLists* AuditLists = nullptr;
  // A warning with an OK button; by default a message box.
  std::function<void(const std::string&)> ShowWarning;
  // Called once a run of PrintReturns is over, with the returns it printed
  // whole: the run itself writes nothing into them.
  std::function<void(const std::vector<TPrintedReturn>&)> AfterRun;
};

// True when a run was started and not aborted.
bool PrintReturns(const TPrintEntryHost& host, IKBClient* client);
void PrintSingleForm(const TPrintEntryHost& host, IKBClient* client, const TFormPrintRequest& request);

// "Print One Form" over the host's printer: Request with the pages, copies
// and printer chosen (the program printer's current one, which the printer
// chosen becomes; -1 without any); nullopt when cancelled.
std::optional<TFormPrintRequest> AskFormPrint(const TPrintEntryHost& host, TFormPrintRequest request);
