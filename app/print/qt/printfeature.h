// The print folder in the main window: it registers File > Print and
// File > Print setup... with the window's feature host, and offers the
// other features (the finish commands) its printing through the host
// (IReturnPrinting), on the program's printer and its PDF printer.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/host/returnprinting.h"
#include "app/print/run/printrun.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/selection/qt/printentries.h"
#include "framework/module/ikbformset.h"

class IFeatureHost;
class IKBClient;
class TKBPrinter;

// Lives as a child of the host's window, named kPrintFeatureName.
class TPrintFeature : public QObject, public IReturnPrinting {
 public:
  explicit TPrintFeature(IFeatureHost& host);
  ~TPrintFeature() override;

  // Adds File > Print and File > Print setup... to the host, and offers
  // the feature's printing to the others.
  void Register();

  // File > Print: after the field in front keeps its edit and the update
  // reminder lets it go on, PrintReturns. True when a run printed.
  bool FilePrint();
  // The return recalculated, then the family of Client through the
  // pre-file warning, "Print Selection" and the print run; the recording
  // given by RecordRunsWith gets the returns printed whole.
  bool PrintReturns(IKBClient& client) override;
  // "Print One Form" over the program's printer; nullopt when cancelled.
  std::optional<TFormPrintAnswer> AskFormPrint() override;
  void PrintSingleForm(IKBClient& client, const TSingleFormJob& job) override;
  // The pre-file warning over the family of Client: False when the user stops.
  bool CheckAuditBeforeOutput(IKBClient& client) override;
  // Print Setup over every module's form set, the current module's tab first.
  void PrintSetup();
  // Another prompt for the PDF printer's file name (a test's answers).
  void SetPdfPrompt(std::unique_ptr<TPdfNamePrompt> prompt) { prompt_ = std::move(prompt); }

  void RecordRunsWith(std::function<void(const std::vector<TPrintedReturn>&)> record) override {
    afterRun_ = std::move(record);
  }

 private:
  // The entries' host over the program's printer as it now is.
  template <class Entry>
  auto WithHost(const Entry& entry);
  // Reads on Printer the printer classes' printers the modules' settings
  // load left pending (run when the program's printer is first used).
  void ReadPendingPrinters(TKBPrinter& printer);

  IFeatureHost& host_;
  std::unique_ptr<TPdfNamePrompt> prompt_;
  // Called once a print run is over with the returns it printed whole.
  std::function<void(const std::vector<TPrintedReturn>&)> afterRun_;
};

inline constexpr char kPrintFeatureName[] = "PrintFeature";

// Registers the print commands with Host and offers its printing to the
// other features; the feature lives with the host's window.
TPrintFeature& RegisterPrintFeature(IFeatureHost& host);

// The reader and writer of the modules' printer classes, which the window
// hands to the modules' settings load and save: the load asks no printer,
// the feature reads the classes' printers when a printer is first used.
TReadPrinterCallback ProgramPrinterReader();
TWritePrinterCallback ProgramPrinterWriter();
