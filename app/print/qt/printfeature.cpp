#include "app/print/qt/printfeature.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include "app/host/auditlists.h"
#include "app/host/featurehost.h"
#include "app/host/featurenames.h"
#include "app/host/forminfront.h"
#include "app/host/menuhelp.h"
#include "app/host/openreturn.h"
#include "app/host/printcommands.h"
#include "app/host/programservices.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/prefile/prefilecheck.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/run/printrecord.h"
#include "app/print/selection/qt/schedulepage.h"
#include "app/print/setup/printerutils.h"
#include "app/print/setup/printsetupmodel.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

namespace {

// A form can print with a return open whose client does not refuse it.
bool FormPrintEnabled(const TFeatureState& state) {
  return state.FileOpen && !state.Commands.Has(command_element::kPrintFormRefused);
}

}  // namespace

TPrintFeature::TPrintFeature(IFeatureHost& host)
    : host_(host), prompt_(std::make_unique<TPdfNameDialogs>(&host.Window())), commands_(*this) {}

// The program's printer can be replaced while the window lives, so the
// host and its PDF output are made for each entry. Each print run records
// what it printed, whichever command started it.
template <class Entry>
auto TPrintFeature::WithHost(const Entry& entry) {
  TKBPrinter& printer = KBPrinter();
  TQtPdfOutput pdf(printer, KBPrinterDriver(), *prompt_);
  TPrintEntryHost host;
  host.MainWindow = &host_.Window();
  host.Printer = &printer;
  host.Pdf = &pdf;
  host.OnHelp = [this](int context) { host_.Program().ShowHelp(context); };
  host.AuditLists = host_.Service<IAuditLists>();
  host.AfterRun = RecordPrintedReturns;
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

std::optional<TFormPrintRequest> TPrintFeature::AskFormPrint(const TFormPrintRequest& request) {
  return WithHost([&](const TPrintEntryHost& host) { return ::AskFormPrint(host, request); });
}

void TPrintFeature::PrintOneForm(IKBClient& client, const TFormPrintRequest& request) {
  WithHost([&](const TPrintEntryHost& host) { ::PrintSingleForm(host, &client, request); });
}

bool TPrintFeature::CommitField() { return host_.Return().CommitField(); }

std::optional<TPagePosition> TPrintFeature::FrontViewPosition() { return host_.FormInFront().Position(); }

void TPrintFeature::ShowInformation(const std::string& text) {
  QMessageBox::information(&host_.Window(), QApplication::applicationDisplayName(), ScreenText(text));
}

bool TPrintFeature::PrintOpenReturn() { return commands_.PrintFileReturns(host_.Return().OpenFile()); }

void TPrintFeature::PrintLocationForm(const TPagePosition& location, TPrintKeys held) {
  commands_.PrintLocationForm(host_.Return().CurrentClient(), location, held.Shift, held.Ctrl);
}

void TPrintFeature::PrintAskedForm(const TPagePosition& position, std::uint8_t fieldCodeOption) {
  commands_.PrintAskedForm(host_.Return().CurrentClient(), position, fieldCodeOption);
}

void TPrintFeature::PrintAuditForm() { commands_.PrintAuditForm(host_.Return().CurrentClient()); }

bool TPrintFeature::CheckAuditBeforeOutput(IKBClient& client) {
  return ::CheckAuditBeforeOutput(&client, kOptionCategories, &host_.Window(), host_.Service<IAuditLists>());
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
  RegisterFilePrint();
  RegisterFormPrint();
  host_.SetSchedulePages(MakeSchedulePage);
  host_.Offer<IPrinting>(this);
  host_.Offer<IPreFileWarning>(this);
  // The printer classes' printers are read from the print system when a
  // printer is first needed (a print, Print setup), not at the start.
  TPrintFeature* feature = this;
  RunAtFirstPrinterUse([feature](TKBPrinter& printer) { feature->ReadPendingPrinters(printer); });
}

void TPrintFeature::RegisterFilePrint() {
  TFeatureCommand print;
  print.Menu = kFileMenu;
  print.Name = kFilePrintCommand;
  print.Caption = "&Print";
  print.Hint = "Print the current file";
  print.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_P);
  print.HelpContext = kFilePrintHelp;
  print.Run = [this] { FilePrint(); };
  print.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kPrint); };
  host_.AddCommand(std::move(print));

  TFeatureCommand setup;
  setup.Menu = kFileMenu;
  setup.Name = kFilePrintSetupCommand;
  setup.Caption = "Print se&tup...";
  setup.Hint = "Configure printers";
  setup.HelpContext = kFilePrintSetupHelp;
  setup.Run = [this] { PrintSetup(); };
  host_.AddCommand(std::move(setup));
}

// The Form menu's Print (F12), and Shift and Ctrl held with F12 itself: a
// key of its own, as no shortcut matches F12 with other keys held.
void TPrintFeature::RegisterFormPrint() {
  TFeatureCommand print;
  print.Menu = kFormMenu;
  print.Name = kFormPrintCommand;
  print.Caption = "Pr&int";
  print.Hint = "Print the current form";
  print.Shortcut = QKeySequence(Qt::Key_F12);
  print.WindowKey = true;
  print.Enabled = FormPrintEnabled;
  print.Run = [this] {
    const TPrintKeys held = HeldPrintKeys();
    commands_.FormPrint(host_.Return().CurrentClient(), held.Shift, held.Ctrl);
  };
  host_.AddCommand(std::move(print));

  TFeatureCommand fieldCodes;
  fieldCodes.Name = kFormPrintFieldCodesCommand;
  fieldCodes.Shortcut = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12);
  fieldCodes.WindowKey = true;
  fieldCodes.Enabled = FormPrintEnabled;
  fieldCodes.Run = [this] { commands_.FormPrint(host_.Return().CurrentClient(), true, true); };
  host_.AddCommand(std::move(fieldCodes));
}

TPrintFeature& RegisterPrintFeature(IFeatureHost& host) {
  return RegisterPrintFeature(host, std::make_unique<TPrintFeature>(host));
}

TPrintFeature& RegisterPrintFeature(IFeatureHost& host, std::unique_ptr<TPrintFeature> feature) {
  TPrintFeature& registered = *feature;
  registered.Register();
  host.Keep(std::move(feature));
  return registered;
}

TFeatureRegistration PrintFeature() {
  return {{kPrintFeature, {kAuditFeature}}, [](IFeatureHost& host) { RegisterPrintFeature(host); }};
}
