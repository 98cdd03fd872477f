// The main window's finish commands: print the return or the form in
// front, print setup, file by internet, the file properties and the
// accounting import, and the Finish page they share. The rules are the
// Qt-free ones of app/finish; printing's and the update program's entries
// come through FinishJoins.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <filesystem>
#include <memory>

#include "app/filing/dialog/dlgfilebyinternet.h"
#include "app/finish/accountingimport.h"
#include "app/finish/finishcommands.h"
#include "app/finish/filepropertiesmodel.h"
#include "app/finish/qt/accountingdialogs.h"
#include "app/finish/qt/dlgfileproperties.h"
#include "app/finish/qt/finishsheet.h"
#include "app/lib/core/kbprinter.h"
#include "app/lib/qt/qtprinting.h"
#include "app/print/rsiviewer/rsipagesource.h"
#include "app/print/setup/printsetupmodel.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "framework/module/commandelements.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/disabledhints.h"
#include "app/shell/window/shellhelp.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "platform/cp1252.h"

namespace {

// Where the accounting product's data-link library is taken from: a
// setting, the program folder by default.
constexpr char kDataLinkSection[] = "DataLink";
constexpr char kDataLinkFolder[] = "Folder";
// The printer index of a machine without printers.
constexpr int kNoPrinter = -1;

QString Text(const std::string& text) { return QString::fromStdU16String(platform::cp1252::ToUtf16(text)); }

}  // namespace

// The window as the finish commands see it.
class TMainFinishHost : public IFinishHost {
 public:
  explicit TMainFinishHost(TFrmFiscora2003Main& window) : window_(window) {}

  bool CommitField() override { return window_.CommitEdit(); }
  bool ConfirmUpdateBeforeFiling() override {
    const auto& confirm = window_.FinishJoins.ConfirmUpdateBeforeFiling;
    return !confirm || confirm();
  }
  bool CheckAuditBeforeOutput(IKBClient& client) override {
    const auto& check = window_.FinishJoins.CheckAuditBeforeOutput;
    return !check || check(client);
  }
  bool PrintReturns(IKBClient& client) override {
    return window_.FinishJoins.PrintReturns && window_.FinishJoins.PrintReturns(client);
  }
  std::optional<TPagePosition> FrontViewPosition() override {
    IFormTabView* view = window_.tabs_->FrontView();
    if (view == nullptr) return std::nullopt;
    return view->GetPosition();
  }
  TFormPrintChoice AskFormPrint() override {
    return window_.FinishJoins.AskFormPrint ? window_.FinishJoins.AskFormPrint() : TFormPrintChoice{};
  }
  // Without any printer the print run names the missing printer itself.
  int PrinterIndex() override {
    try {
      return KBPrinter().PrinterIndex();
    } catch (const std::exception&) {
      return kNoPrinter;
    }
  }
  void PrintOneForm(IKBClient& client, const TFormPrintJob& job) override {
    if (window_.FinishJoins.PrintOneForm) window_.FinishJoins.PrintOneForm(client, job);
  }
  void ShowInformation(const std::string& text) override {
    QMessageBox::information(&window_, QApplication::applicationDisplayName(), Text(text));
  }
  void ShowFileByInternet(IKBFile& file) override {
    TDlgFileByInternet dialog(ProgramFilingConfig(), nullptr, &window_);
    dialog.Frame().SetFile(&file);
    dialog.exec();
    dialog.Frame().SetFile(nullptr);
  }

 private:
  TFrmFiscora2003Main& window_;
};

void TFrmFiscora2003Main::BuildFinishCommands(QMenu& file) {
  finishHost_ = std::make_unique<TMainFinishHost>(*this);
  finishCommands_ = std::make_unique<TFinishCommands>(*finishHost_);
  const auto add = [this, &file](const char* name, const char* caption, const char* hint,
                                 std::optional<TMainCommand> state, std::function<void()> command) {
    QAction* action = file.addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(QString::fromLatin1(hint));
    if (state) commandActions_.emplace_back(*state, action);
    QObject::connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
  };
  const bool printing = static_cast<bool>(FinishJoins.PrintReturns);
  QAction* print = add("AFilePrint", "Print", "Print the current file",
                       printing ? std::optional(TMainCommand::Print) : std::nullopt,
                       [this] { finishCommands_->FilePrint(commands_->CurrentClient()); });
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  print->setEnabled(printing);
  add("AFilePrintSetup", "Print setup...", "Configure printers", std::nullopt, [this] { FilePrintSetup(); });
  QAction* fileByInternet =
      add("AFileFileByInternet", "File by internet...", kFileByInternetHint, TMainCommand::FileByInternet,
          [this] { finishCommands_->FileByInternet(commands_->OpenFile().Get()); });
  ExplainFileByInternet(*fileByInternet);
  ShowDisabledStatusTips(file);
  add("AFileProperties", "Properties / security...", "Check file properities, password protect returns",
      TMainCommand::Properties, [this] { FileProperties(); });
  QAction* tallyman = add("AFileTallymanImport", "Import from Tallyman", "", std::nullopt,
                          [this] { RunAccountingImport(kAccountingImportSource); });
  tallyman->setVisible(false);

  finishSheet_ = new TFinishSheet(this);
  finishSheet_->hide();
  finishSheet_->SetActions(print, fileByInternet);
  finishSheet_->OnFilingMethod = [this](TFilingMethod method) {
    RunCommand([&] { ChooseFilingMethod(commands_->CurrentClient(), method); });
  };
  finishSheet_->OnLock = [this](bool locked) { RunCommand([&] { LockClient(commands_->CurrentClient(), locked); }); };
  // The filing panels follow their command state, kept on a hidden action.
  auto* panels = new QAction(this);
  panels->setVisible(false);
  commandActions_.emplace_back(TMainCommand::FilingPanels, panels);
  QObject::connect(panels, &QAction::changed, this,
                   [this, panels] { finishSheet_->SetFilingPanelsVisible(panels->isEnabled()); });
  RefreshFinishPage();
}

// While the filing method is paper the command is disabled, and its hint and
// the tip of the Finish page's button say what enables it.
void TFrmFiscora2003Main::ExplainFileByInternet(QAction& fileByInternet) {
  const auto explain = [&fileByInternet] {
    const QString disabledHint =
        QString::fromLatin1(kFileByInternetDisabledHint).arg(QString::fromLatin1(kInternetFilingCaption));
    const bool enabled = fileByInternet.isEnabled();
    fileByInternet.setStatusTip(enabled ? QString::fromLatin1(kFileByInternetHint) : disabledHint);
    fileByInternet.setToolTip(enabled ? QString() : disabledHint);
  };
  QObject::connect(&fileByInternet, &QAction::changed, this, explain);
  explain();
}

void TFrmFiscora2003Main::AddFormPrint(QMenu& form) {
  const bool joined = FinishJoins.AskFormPrint && FinishJoins.PrintOneForm;
  QAction* print = form.addAction(QStringLiteral("Print"));
  addAction(print);  // its key works whichever layout hides the Form menu
  print->setObjectName(QStringLiteral("AFormPrint"));
  print->setShortcut(QKeySequence(Qt::Key_F12));
  print->setStatusTip(QStringLiteral("Print the current form"));
  print->setEnabled(joined);
  if (joined) commandActions_.emplace_back(TMainCommand::PrintForm, print);
  QObject::connect(print, &QAction::triggered, this, [this] {
    const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
    RunCommand([&] {
      finishCommands_->FormPrint(commands_->CurrentClient(), held & Qt::ShiftModifier, held & Qt::ControlModifier);
    });
  });
  // The form in front in its other view: the schedule page or the form.
  QAction* rsiView = form.addAction(QStringLiteral("RSI view"));
  rsiView->setObjectName(QStringLiteral("AFormRSIView"));
  rsiView->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
  addAction(rsiView);
  commandActions_.emplace_back(TMainCommand::RsiView, rsiView);
  QObject::connect(rsiView, &QAction::triggered, this, [this] { RunCommand([this] { SwitchFormView(); }); });
  tabHost_->OnPrintForm = [print] { print->trigger(); };

  // Shift and Ctrl held with F12 itself: a key of its own, as no shortcut
  // matches F12 with other keys held.
  auto* fieldCodes = new QAction(this);
  fieldCodes->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12));
  addAction(fieldCodes);
  QObject::connect(print, &QAction::changed, fieldCodes, [print, fieldCodes] { fieldCodes->setEnabled(print->isEnabled()); });
  fieldCodes->setEnabled(print->isEnabled());
  QObject::connect(fieldCodes, &QAction::triggered, this,
                   [this] { RunCommand([&] { finishCommands_->FormPrint(commands_->CurrentClient(), true, true); }); });
}

void TFrmFiscora2003Main::PrintForm(const TPagePosition& position, std::uint8_t fieldCodeOption) {
  RunCommand([&] { finishCommands_->PrintAskedForm(commands_->CurrentClient(), position, fieldCodeOption); });
}

// The position in front with the schedule view flag inverted, in a tab of
// its own (or the one that shows it already).
void TFrmFiscora2003Main::SwitchFormView() {
  IFormTabView* front = tabs_->FrontView();
  if (front == nullptr) return;
  front->LeaveField();
  TPagePosition position = front->GetPosition();
  position.ViewFlags ^= kScheduleViewFlag;
  tabs_->OpenForm(position, kOpenAtEnd | kOpenToFront | kOpenFocus);
}

// The page shows the client's values; it never stores them again.
void TFrmFiscora2003Main::RefreshFinishPage() {
  if (finishSheet_ == nullptr) return;
  IKBClient* client = commands_ ? commands_->CurrentClient() : nullptr;
  bool paperAllowed = false;
  if (client != nullptr) {
    TClientCapabilities capabilities{};
    client->GetCapabilities(capabilities);
    paperAllowed = CapabilityIncluded(capabilities, command_element::kPaperFiling);
  }
  const bool reminder = FinishJoins.UpdateReminderDue && FinishJoins.UpdateReminderDue();
  finishSheet_->Refresh(ReadFinishPage(client, reminder, paperAllowed));
}

// Every module's form set as a tab with the module's image, its family's
// default module shown first on the family's tab, the tab of the current
// module for dialogs selected; the tab selected at the end becomes that
// current module.
void TFrmFiscora2003Main::FilePrintSetup() {
  std::vector<std::unique_ptr<TPrintSetupFormSet>> owned;
  std::vector<com::ComPtr<IKBModule>> modules;
  TPrintSetupTabs tabs;
  const com::ComPtr<IKBModule> current = manager_->GetCurrentModule(kModulePurposeDialogs);
  const TKBSortedModuleList& order = manager_->DisplayOrder();
  for (int i = 0; i < order.Count(); ++i) {
    const TKBModuleRecord& record = *order.At(i);
    const com::ComPtr<IKBFormSet> formSet = record.Module.As<IKBFormSet>();
    if (!formSet) continue;
    owned.push_back(ModuleFormSet(*formSet.Get(), formSet->GetRegistryKey()));
    modules.push_back(record.Module);
    const bool preferred = manager_->IsDefaultModule(kModulePurposeDialogs, record.Module.Get());
    tabs.Tabs.push_back({owned.back().get(), record.SmallImageIndex, preferred});
    if (record.Module.Get() == current.Get()) tabs.Start = owned.back().get();
  }
  if (owned.empty()) return;
  for (const QPixmap& image : managerImages_.Images()) tabs.Images.emplace_back(image);
  tabs.OnClosed = [&](TPrintSetupFormSet& selected) {
    for (std::size_t i = 0; i < owned.size(); ++i)
      if (owned[i].get() == &selected) manager_->SetCurrentModule(kModulePurposeDialogs, modules[i]);
  };
  TDlgPrintSetup::Execute(std::move(tabs), this, [this](int context) { joins_->ShowHelp(context); });
}

void TFrmFiscora2003Main::FileProperties() {
  IKBFile* file = commands_->OpenFile().Get();
  if (file == nullptr) return;
  TDlgQFFileProperties dialog(this);
  dialog.SetFiles(file_properties::FamilyFilesOf(*file));
  dialog.ShowClient(file->GetClient());
  dialog.OnHelp = [this](int context) { joins_->ShowHelp(context); };
  dialog.exec();
}

bool TFrmFiscora2003Main::RunAccountingImport(int /*source*/) {
  IKBFile* file = commands_ ? commands_->OpenFile().Get() : nullptr;
  if (file == nullptr) return false;
  std::string linkFolder = programFolder_;
  WithProgramSettings([&](TRegIniFile& settings) {
    linkFolder = settings.ReadString(kDataLinkSection, kDataLinkFolder, programFolder_);
  });
  TAccountingImportDialogs dialogs(this);
  TAccountingImport import(linkFolder, programFolder_, dialogs);
  bool imported = false;
  RunCommand([&] { imported = import.Run(file, commands_->CurrentClient()); });
  return imported;
}

bool TFrmFiscora2003Main::PrintOpenReturn() {
  bool printed = false;
  if (finishCommands_) RunCommand([&] { printed = finishCommands_->PrintFileReturns(commands_->OpenFile().Get()); });
  return printed;
}

void TFrmFiscora2003Main::PrintInterviewForm(const TPagePosition& location) {
  if (!finishCommands_) return;
  const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
  RunCommand([&] {
    finishCommands_->PrintLocationForm(commands_->CurrentClient(), location, held & Qt::ShiftModifier,
                                       held & Qt::ControlModifier);
  });
}

void TFrmFiscora2003Main::PrintAuditForm() {
  if (finishCommands_) RunCommand([&] { finishCommands_->PrintAuditForm(commands_->CurrentClient()); });
}
