#include "app/print/qt/printfeature.h"

#include <QPixmap>
#include <QWidget>

#include "app/host/featurehost.h"
#include "app/host/menuhelp.h"
#include "app/host/openreturn.h"
#include "app/host/printcommands.h"
#include "app/host/programservices.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/prefile/prefilecheck.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/selection/qt/schedulepage.h"
#include "app/print/setup/printerutils.h"
#include "app/print/setup/printsetupmodel.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

TPrintFeature::TPrintFeature(IFeatureHost& host)
    : QObject(&host.Window()), host_(host), prompt_(std::make_unique<TPdfNameDialogs>(&host.Window())) {
  setObjectName(ScreenText(kPrintFeatureName));
}

// The program's printer can be replaced while the window lives, so the
// host and its PDF output are made for each entry.
template <class Entry>
auto TPrintFeature::WithHost(const Entry& entry) {
  TKBPrinter& printer = KBPrinter();
  TQtPdfOutput pdf(printer, KBPrinterDriver(), *prompt_);
  TPrintEntryHost host;
  host.MainWindow = &host_.Window();
  host.Printer = &printer;
  host.Pdf = &pdf;
  host.OnHelp = [this](int context) { host_.Program().ShowHelp(context); };
  host.AfterRun = afterRun_;
  return entry(host);
}

bool TPrintFeature::FilePrint() {
  IKBClient* client = host_.Return().CurrentClient();
  if (client == nullptr) return false;
  if (!host_.Return().CommitField() || !host_.Program().ConfirmUpdateBeforeOutput()) return false;
  return PrintReturns(*client);
}

// The run prints the figures as they stand and never recalculates itself:
// the return is recalculated before the run starts.
bool TPrintFeature::PrintReturns(IKBClient& client) {
  if (IKBFile* file = client.GetFile()) file->Recalculate();
  return WithHost([&](const TPrintEntryHost& host) { return ::PrintReturns(host, &client); });
}

std::optional<TFormPrintAnswer> TPrintFeature::AskFormPrint() {
  const std::optional<TSingleFormArguments> chosen =
      WithHost([](const TPrintEntryHost& host) { return ::AskFormPrint(host); });
  if (!chosen) return std::nullopt;
  return TFormPrintAnswer{chosen->PageFrom, chosen->PageTo, chosen->Copies};
}

void TPrintFeature::PrintSingleForm(IKBClient& client, const TSingleFormJob& job) {
  WithHost([&](const TPrintEntryHost& host) {
    ::PrintSingleForm(host, &client, job.FormNumber, job.Copy, job.ViewFlags, job.PrinterIndex, job.PageFrom,
                      job.PageTo, job.Copies, job.FieldCodeOption);
  });
}

bool TPrintFeature::CheckAuditBeforeOutput(IKBClient& client) {
  return ::CheckAuditBeforeOutput(&client, kOptionCategories, &host_.Window());
}

// Every module's form set as a tab with the module's image, its family's
// default module shown first on the family's tab, the tab of the current
// module for dialogs selected; the tab selected at the end becomes that
// current module.
void TPrintFeature::PrintSetup() {
  std::vector<std::unique_ptr<TPrintSetupFormSet>> owned;
  std::vector<com::ComPtr<IKBModule>> modules;
  TPrintSetupTabs tabs;
  for (const TFeatureModule& module : host_.Program().DialogModules()) {
    const com::ComPtr<IKBFormSet> formSet = module.Module.As<IKBFormSet>();
    if (!formSet) continue;
    owned.push_back(ModuleFormSet(*formSet.Get(), formSet->GetRegistryKey()));
    modules.push_back(module.Module);
    tabs.Tabs.push_back({owned.back().get(), module.SmallImageIndex, module.Preferred});
    if (module.Current) tabs.Start = owned.back().get();
  }
  if (owned.empty()) return;
  for (const QPixmap& image : host_.Program().ModuleImages()) tabs.Images.emplace_back(image);
  tabs.OnClosed = [&](TPrintSetupFormSet& selected) {
    for (std::size_t i = 0; i < owned.size(); ++i)
      if (owned[i].get() == &selected) host_.Program().SetDialogModule(modules[i]);
  };
  TDlgPrintSetup::Execute(std::move(tabs), &host_.Window(), [this](int context) { host_.Program().ShowHelp(context); });
}

// The classes of every module's form set whose printers the settings' load
// left to be read.
void TPrintFeature::ReadPendingPrinters(TKBPrinter& printer) {
  for (const TFeatureModule& module : host_.Program().DialogModules())
    if (const com::ComPtr<IKBFormSet> formSet = module.Module.As<IKBFormSet>())
      ::ReadPendingPrinters(printer, *formSet.Get());
}

TPrintFeature::~TPrintFeature() { RunAtFirstPrinterUse({}); }

void TPrintFeature::Register() {
  TPrintFeature* feature = this;
  TFeatureCommand print;
  print.Menu = kFileMenu;
  print.Name = kFilePrintCommand;
  print.Caption = "&Print";
  print.Hint = "Print the current file";
  print.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_P);
  print.HelpContext = kFilePrintHelp;
  print.Run = [feature] { feature->FilePrint(); };
  print.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kPrint); };
  host_.AddCommand(std::move(print));

  TFeatureCommand setup;
  setup.Menu = kFileMenu;
  setup.Name = kFilePrintSetupCommand;
  setup.Caption = "Print se&tup...";
  setup.Hint = "Configure printers";
  setup.HelpContext = kFilePrintSetupHelp;
  setup.Run = [feature] { feature->PrintSetup(); };
  host_.AddCommand(std::move(setup));

  host_.SetSchedulePages(MakeSchedulePage);
  host_.Offer<IReturnPrinting>(this);
  // The printer classes' printers are read from the print system when a
  // printer is first needed (a print, Print setup), not at the start.
  RunAtFirstPrinterUse([feature](TKBPrinter& printer) { feature->ReadPendingPrinters(printer); });
}

TReadPrinterCallback ProgramPrinterReader() { return ReadPrinterCallback(); }

TWritePrinterCallback ProgramPrinterWriter() { return WritePrinterCallback(); }

TPrintFeature& RegisterPrintFeature(IFeatureHost& host) {
  auto* feature = new TPrintFeature(host);  // a child of the host's window
  feature->Register();
  return *feature;
}
