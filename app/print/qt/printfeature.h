// The print folder in the main window: it registers every print command
// with the window's feature host (File > Print and Print setup..., Form >
// Print (F12)), prints on the program's printer and its PDF printer,
// records what each print run printed once it is over, and offers the
// other features its printing (IPrinting: the open return, a form at a
// place, the audit form) and its pre-file warning (IPreFileWarning) through
// the host.
#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "app/host/featurehost.h"
#include "app/host/prefilewarning.h"
#include "app/host/printing.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/selection/formprintcommands.h"
#include "app/print/selection/qt/printentries.h"
#include "framework/module/ikbformset.h"

class IKBClient;
class TKBPrinter;

// Kept by the host (a feature the host owns), which outlives it.
class TPrintFeature : public QObject, public IFeature, public IPreFileWarning, public IPrinting, public IFormPrintHost {
 public:
  explicit TPrintFeature(IFeatureHost& host);
  ~TPrintFeature() override;

  // Adds the print commands to the host, and offers the printing and the
  // pre-file warning to the others.
  void Register();

  // File > Print: after the field in front keeps its edit and the update
  // reminder lets it go on, PrintReturns. True when a run printed.
  bool FilePrint();
  // The return recalculated, then the family of Client through the
  // pre-file warning, "Print Selection" and the print run; the returns
  // printed whole record that they were.
  bool PrintReturns(IKBClient& client) override;
  // "Print One Form" over the program's printer; nullopt when cancelled.
  std::optional<TFormPrintRequest> AskFormPrint(const TFormPrintRequest& request) override;
  void PrintOneForm(IKBClient& client, const TFormPrintRequest& request) override;
  // The pre-file warning over the family of Client: False when the user stops.
  bool CheckAuditBeforeOutput(IKBClient& client) override;
  // IPrinting, on the return the host has open.
  bool PrintOpenReturn() override;
  void PrintLocationForm(const TPagePosition& location, TPrintKeys held) override;
  void PrintAskedForm(const TPagePosition& position, std::uint8_t fieldCodeOption) override;
  void PrintAuditForm() override;
  // Print Setup over every module's form set, the current module's tab first.
  void PrintSetup();
  // Another prompt for the PDF printer's file name (a test's answers).
  void SetPdfPrompt(std::unique_ptr<TPdfNamePrompt> prompt) { prompt_ = std::move(prompt); }

 private:
  // The entries' host over the program's printer as it now is.
  template <class Entry>
  auto WithHost(const Entry& entry);
  // Reads on Printer the printer classes' printers the modules' settings
  // load left pending (run when the program's printer is first used).
  void ReadPendingPrinters(TKBPrinter& printer);
  void RegisterFilePrint();
  void RegisterFormPrint();
  // IFormPrintHost
  bool CommitField() override;
  std::optional<TPagePosition> FrontViewPosition() override;
  void ShowInformation(const std::string& text) override;

  IFeatureHost& host_;
  std::unique_ptr<TPdfNamePrompt> prompt_;
  TFormPrintCommands commands_;
};

// Registers the print commands with Host and offers its printing and its
// pre-file warning to the other features; the host keeps the feature.
TPrintFeature& RegisterPrintFeature(IFeatureHost& host);
// The same for a print feature of another kind (a test's recording one).
TPrintFeature& RegisterPrintFeature(IFeatureHost& host, std::unique_ptr<TPrintFeature> feature);

// The feature as the program is composed of it: its pre-file warning takes
// the audit's lists (IAuditLists).
TFeatureRegistration PrintFeature();
