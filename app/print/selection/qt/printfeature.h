// The print folder in the main window: it registers File > Print and
// File > Print setup... with the window's feature host, and offers the
// finish commands the print entries they print through, on the program's
// printer and its PDF printer.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/print/run/printrun.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/selection/qt/printentries.h"
#include "framework/module/ikbformset.h"

class IFeatureHost;
class IKBClient;

// One form to print, as PrintSingleForm takes it.
struct TSingleFormJob {
  std::int32_t FormNumber = 0;
  std::int16_t Copy = 0;
  std::uint8_t ViewFlags = 0;
  std::int16_t PrinterIndex = -1;
  std::int16_t PageFrom = 0, PageTo = 0;
  std::int16_t Copies = 1;
  std::uint8_t FieldCodeOption = 0;
};

// Lives as a child of the host's window, named kPrintFeatureName.
class TPrintFeature : public QObject {
 public:
  explicit TPrintFeature(IFeatureHost& host);
  ~TPrintFeature() override;

  // Adds File > Print and File > Print setup... to the host.
  void Register();

  // File > Print: after the field in front keeps its edit and the update
  // reminder lets it go on, PrintReturns. True when a run printed.
  bool FilePrint();
  // The return recalculated, then the family of Client through the
  // pre-file warning, "Print Selection" and the print run; AfterRun gets
  // the returns printed whole.
  bool PrintReturns(IKBClient& client);
  // "Print One Form" over the program's printer; nullopt when cancelled.
  virtual std::optional<TSingleFormArguments> AskFormPrint();
  virtual void PrintSingleForm(IKBClient& client, const TSingleFormJob& job);
  // The pre-file warning over the family of Client: False when the user stops.
  bool CheckAuditBeforeOutput(IKBClient& client);
  // Print Setup over every module's form set, the current module's tab first.
  void PrintSetup();
  // Another prompt for the PDF printer's file name (a test's answers).
  void SetPdfPrompt(std::unique_ptr<TPdfNamePrompt> prompt) { prompt_ = std::move(prompt); }

  // Called once a print run is over with the returns it printed whole: the
  // run itself writes nothing into them. Empty: nothing is recorded.
  std::function<void(const std::vector<TPrintedReturn>&)> AfterRun;

 private:
  // The entries' host over the program's printer as it now is.
  template <class Entry>
  auto WithHost(const Entry& entry);

  IFeatureHost& host_;
  std::unique_ptr<TPdfNamePrompt> prompt_;
};

inline constexpr char kPrintFeatureName[] = "PrintFeature";

// Registers the print commands with Host; the feature lives with the host's
// window and is returned for the features that print through it.
TPrintFeature& RegisterPrintFeature(IFeatureHost& host);

// The reader and writer of the modules' printer classes over the program's
// printer, which the window hands to the modules' settings load and save.
TReadPrinterCallback ProgramPrinterReader();
TWritePrinterCallback ProgramPrinterWriter();
