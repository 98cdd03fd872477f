#include "app/finish/qt/finishfeature.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include "app/filing/qt/dialog/dlgfilebyinternet.h"
#include "app/filing/qt/dialog/filingframewidget.h"
#include "app/finish/accountingimport.h"
#include "app/finish/filepropertiesmodel.h"
#include "app/finish/finishpage.h"
#include "app/finish/printrecord.h"
#include "app/finish/qt/accountingdialogs.h"
#include "app/finish/qt/dlgfileproperties.h"
#include "app/finish/qt/finishsheet.h"
#include "app/host/finishcommands.h"
#include "app/host/openreturn.h"
#include "app/host/printcommands.h"
#include "app/host/programservices.h"
#include "app/host/returnprinting.h"
#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "framework/header/clientinfo.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

namespace {

// Where the accounting product's data-link library is taken from: a
// setting, the program folder by default.
constexpr char kDataLinkSection[] = "DataLink";
constexpr char kDataLinkFolder[] = "Folder";
// The printer index of a machine without printers.
constexpr int kNoPrinter = -1;

// A form can print with a return open whose client does not refuse it.
bool FormPrintEnabled(const TFeatureState& state) {
  return state.FileOpen && !state.Commands.Has(command_element::kPrintFormRefused);
}

// While the filing method is paper the command is disabled, and its hint and
// the tip of the Finish page's button say what enables it.
void ExplainFileByInternet(QAction& fileByInternet) {
  const auto explain = [&fileByInternet] {
    const QString disabledHint = ScreenText(kFileByInternetDisabledHint).arg(ScreenText(kInternetFilingCaption));
    const bool enabled = fileByInternet.isEnabled();
    fileByInternet.setStatusTip(enabled ? ScreenText(kFileByInternetHint) : disabledHint);
    fileByInternet.setToolTip(enabled ? QString() : disabledHint);
  };
  QObject::connect(&fileByInternet, &QAction::changed, &fileByInternet, explain);
  explain();
}

}  // namespace

// Each print run records what it printed, whichever command started it.
TFinishFeature::TFinishFeature(IFeatureHost& host) : host_(host), commands_(*this) {
  if (IReturnPrinting* printing = Printing()) printing->RecordRunsWith(RecordPrintedReturns);
}

TFinishFeature::~TFinishFeature() = default;

IReturnPrinting* TFinishFeature::Printing() { return host_.Service<IReturnPrinting>(); }

void TFinishFeature::RegisterCommands() {
  const auto add = [this](const char* name, const char* caption, const char* hint,
                          std::function<bool(const TFeatureState&)> enabled, std::function<void()> run) -> QAction& {
    TFeatureCommand command = MenuCommand(kFileMenu, name, caption, std::move(run));
    command.Hint = hint;
    command.Enabled = std::move(enabled);
    return host_.AddCommand(std::move(command));
  };
  QAction& fileByInternet = add(
      kFileByInternetCommand, "&File by internet...", kFileByInternetHint,
      [this](const TFeatureState&) {
        IKBClient* client = host_.Return().CurrentClient();
        return client != nullptr && FilingMethodOf(*client) == kFilingMethodInternet;
      },
      [this] { commands_.FileByInternet(host_.Return().OpenFile()); });
  ExplainFileByInternet(fileByInternet);
  fileByInternet_ = &fileByInternet;
  add(
      kFilePropertiesCommand, "P&roperties / security...", "Check file properities, password protect returns",
      [](const TFeatureState& state) { return state.Commands.Has(command_element::kProperties); },
      [this] { FileProperties(); });
  TFeatureCommand import;
  import.Menu = kFileMenu;
  import.Name = kAccountingImportCommand;
  import.Caption = "Import fro&m Tallyman";
  import.Run = [this] { RunAccountingImport();
};
import.Call = [this](const TCommandCall&) { return RunAccountingImport();
}
;
host_.AddCommand(std::move(import)).setVisible(false);
RegisterFormPrint();
RegisterNamedPrinting();
host_.AddPane(kFinishPane, [this](QWidget& parent) { return BuildFinishPage(parent); });
}

// The Form menu's Print (F12), and Shift and Ctrl held with F12 itself: a
// key of its own, as no shortcut matches F12 with other keys held.
void TFinishFeature::RegisterFormPrint() {
  const bool printing = Printing() != nullptr;
  TFeatureCommand print;
  print.Menu = kFormMenu;
  print.Name = kFormPrintCommand;
  print.Caption = "Pr&int";
  print.Hint = "Print the current form";
  print.Shortcut = QKeySequence(Qt::Key_F12);
  print.WindowKey = true;
  print.Enabled = [printing](const TFeatureState& state) { return printing && FormPrintEnabled(state); };
  print.Run = [this] {
    const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
    commands_.FormPrint(host_.Return().CurrentClient(), held & Qt::ShiftModifier, held & Qt::ControlModifier);
  };
  host_.AddCommand(std::move(print));

  TFeatureCommand fieldCodes;
  fieldCodes.Name = kFormPrintFieldCodesCommand;
  fieldCodes.Shortcut = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12);
  fieldCodes.WindowKey = true;
  fieldCodes.Enabled = [printing](const TFeatureState& state) { return printing && FormPrintEnabled(state); };
  fieldCodes.Run = [this] { commands_.FormPrint(host_.Return().CurrentClient(), true, true); };
  host_.AddCommand(std::move(fieldCodes));
}

// The printing other features ask for by name: kept for their name only,
// in no menu. The open return answers whether a run printed.
void TFinishFeature::RegisterNamedPrinting() {
  const auto add = [this](const char* name, std::function<bool(const TCommandCall&)> call) {
    TFeatureCommand command;
    command.Name = name;
    command.Call = std::move(call);
    host_.AddCommand(std::move(command));
  };
  add(kPrintOpenReturnCommand,
      [this](const TCommandCall&) { return commands_.PrintFileReturns(host_.Return().OpenFile()); });
  add(kPrintLocationFormCommand, [this](const TCommandCall& call) {
    if (!call.Form) return false;
    const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
    commands_.PrintLocationForm(host_.Return().CurrentClient(), *call.Form, held & Qt::ShiftModifier,
                                held & Qt::ControlModifier);
    return true;
  });
  add(kPrintAskedFormCommand, [this](const TCommandCall& call) {
    if (!call.Form) return false;
    commands_.PrintAskedForm(host_.Return().CurrentClient(), *call.Form, call.FieldCodeOption);
    return true;
  });
  add(kPrintAuditFormCommand, [this](const TCommandCall&) {
    commands_.PrintAuditForm(host_.Return().CurrentClient());
    return true;
  });
}

// The page's Print and File by internet buttons carry the commands.
QWidget* TFinishFeature::BuildFinishPage(QWidget& parent) {
  sheet_ = new TFinishSheet(&parent);
  QAction* print = host_.Command(kFilePrintCommand);
  if (print == nullptr) {  // without printing the page's Print stays disabled
    print = new QAction(QStringLiteral("Print"), sheet_);
    print->setEnabled(false);
  }
  sheet_->SetActions(print, fileByInternet_);
  sheet_->OnFilingMethod = [this](TFilingMethod method) {
    host_.RunGuarded([&] { ChooseFilingMethod(host_.Return().CurrentClient(), method); });
  };
  sheet_->OnLock = [this](bool locked) {
    host_.RunGuarded([&] { LockClient(host_.Return().CurrentClient(), locked); });
  };
  // The filing panels follow their command state, kept on a hidden command.
  TFeatureCommand panels;
  panels.Name = kFinishFilingPanelsCommand;
  panels.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kFilingPanels); };
  QAction& panelsAction = host_.AddCommand(std::move(panels));
  QObject::connect(&panelsAction, &QAction::changed, sheet_,
                   [this, &panelsAction] { sheet_->SetFilingPanelsVisible(panelsAction.isEnabled()); });
  sheet_->SetFilingPanelsVisible(panelsAction.isEnabled());
  RefreshFinishPage();
  return sheet_;
}

void TFinishFeature::ReturnChanged(TReturnChange) { RefreshFinishPage(); }

// The page shows the client's values; it never stores them again.
void TFinishFeature::RefreshFinishPage() {
  if (sheet_ == nullptr) return;
  IKBClient* client = host_.Return().CurrentClient();
  bool paperAllowed = false;
  if (client != nullptr) {
    TClientCapabilities capabilities{};
    client->GetCapabilities(capabilities);
    paperAllowed = CapabilityIncluded(capabilities, command_element::kPaperFiling);
  }
  sheet_->Refresh(ReadFinishPage(client, host_.Program().UpdateReminderDue(), paperAllowed));
}

void TFinishFeature::FileProperties() {
  IKBFile* file = host_.Return().OpenFile();
  if (file == nullptr) return;
  TDlgQFFileProperties dialog(&host_.Window());
  dialog.SetFiles(file_properties::FamilyFilesOf(*file));
  dialog.ShowClient(file->GetClient());
  dialog.OnHelp = [this](int context) { host_.Program().ShowHelp(context); };
  dialog.exec();
}

bool TFinishFeature::RunAccountingImport() {
  IKBFile* file = host_.Return().OpenFile();
  if (file == nullptr) return false;
  const std::string programFolder = host_.Program().ProgramFolder();
  const std::string linkFolder = host_.Program().ProgramSetting(kDataLinkSection, kDataLinkFolder, programFolder);
  TAccountingImportDialogs dialogs(&host_.Window());
  TAccountingImport import(linkFolder, programFolder, dialogs);
  return import.Run(file, host_.Return().CurrentClient());
}

bool TFinishFeature::CommitField() { return host_.Return().CommitField(); }
bool TFinishFeature::ConfirmUpdateBeforeFiling() { return host_.Program().ConfirmUpdateBeforeOutput(); }
bool TFinishFeature::CheckAuditBeforeOutput(IKBClient& client) {
  return Printing() == nullptr || Printing()->CheckAuditBeforeOutput(client);
}
bool TFinishFeature::PrintReturns(IKBClient& client) {
  return Printing() != nullptr && Printing()->PrintReturns(client);
}
std::optional<TPagePosition> TFinishFeature::FrontViewPosition() { return host_.Return().FrontViewPosition(); }

// "Print One Form" gives the pages already less one.
TFormPrintChoice TFinishFeature::AskFormPrint() {
  TFormPrintChoice choice;
  const std::optional<TFormPrintAnswer> chosen = Printing() != nullptr ? Printing()->AskFormPrint() : std::nullopt;
  if (!chosen) return choice;
  choice.Confirmed = true;
  choice.Pages = {chosen->PageFrom, chosen->PageTo};
  choice.Copies = chosen->Copies;
  return choice;
}

// Without any printer the print run names the missing printer itself.
int TFinishFeature::PrinterIndex() {
  try {
    return KBPrinter().PrinterIndex();
  } catch (const std::exception&) {
    return kNoPrinter;
  }
}

void TFinishFeature::PrintOneForm(IKBClient& client, const TFormPrintJob& job) {
  IReturnPrinting* printing = Printing();
  if (printing == nullptr) return;
  TSingleFormJob single;
  single.FormNumber = job.FormNo;
  single.Copy = static_cast<std::int16_t>(job.Slip);
  single.ViewFlags = job.ViewFlags;
  single.PrinterIndex = static_cast<std::int16_t>(job.PrinterIndex);
  single.PageFrom = job.Pages.From;
  single.PageTo = job.Pages.To;
  single.Copies = static_cast<std::int16_t>(job.Copies);
  single.FieldCodeOption = job.Mode;
  printing->PrintSingleForm(client, single);
}

void TFinishFeature::ShowInformation(const std::string& text) {
  QMessageBox::information(&host_.Window(), QApplication::applicationDisplayName(), ScreenText(text));
}

void TFinishFeature::ShowFileByInternet(IKBFile& file) {
  TDlgFileByInternet dialog(ProgramFilingConfig(), nullptr, &host_.Window());
  dialog.Frame().SetFile(&file);
  dialog.exec();
  dialog.Frame().SetFile(nullptr);
}

void RegisterFinishFeature(IFeatureHost& host) {
  auto feature = std::make_unique<TFinishFeature>(host);
  TFinishFeature& registered = *feature;
  host.Keep(std::move(feature));
  registered.RegisterCommands();
}
