#include "app/shell/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "app/lib/core/comserver.h"
#include "app/lib/qt/postedmessage.h"
#include "app/shell/engine/moduleloader.h"
#include "base/appkey.h"
#include "base/cmdline.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"
#include "platform/hivedamage.h"
#include "platform/identifiers.h"

namespace {

// With FISCORA_TRACE_COPYDATA set, file names handed over by a second start
// are also written to standard output (used to watch the hand-over).
void TraceHandOver(const std::string& text) {
  if (!std::getenv("FISCORA_TRACE_COPYDATA")) return;
  std::printf("copydata %u: %s\n", static_cast<unsigned>(ids::kCopyDataOpenFile), text.c_str());
  std::fflush(stdout);
}

// With FISCORA_TRACE_MODULES set, the registered modules and the files
// opened are also written to standard output (used to watch the start).
void TraceModules(const std::string& text) {
  if (!std::getenv("FISCORA_TRACE_MODULES")) return;
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// Whether the program was started for automation (and so ends with its
// last live object).
bool AutomationStart() {
  const TComServer* server = TComServer::Instance();
  return server && server->StartMode() == TStartMode::smAutomation && !server->IsInprocServer();
}

void QuitApplication() {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace

TFrmFiscora2003Main::TFrmFiscora2003Main(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent),
      arguments_(std::move(arguments)),
      channel_([this](const ipc::Frame& frame) { return WMCopyData(frame); }),
      liveObjects_(AutomationStart, QuitApplication) {
  FormCreate();
}

TFrmFiscora2003Main::~TFrmFiscora2003Main() = default;

void TFrmFiscora2003Main::FormCreate() {
  setWindowTitle(QStringLiteral("Fiscora 2003"));
  resize(800, 600);
  statusBar();

  messagebus::AddForm(this);
  LoadModules();

  std::string error;
  if (!channel_.Listen(ids::kMainWindowClass, &error)) {
    // The window still works; only a second start cannot reach it.
    std::fprintf(stderr, "Fiscora2003: no channel for other instances: %s\n", error.c_str());
  }
}

// The manager and the services exist before the first module registers;
// the manager's settings and every module's are read once all are registered.
void TFrmFiscora2003Main::LoadModules() {
  manager_ = std::make_unique<TFiscoraModuleManager>(AppRegistryKey(), managerImages_, imlModule24x24HN_,
                                                     imlModule24x24HH_, imlModule16x16HN_);
  services_ = com::ComPtr<TKBFiscoraServices>(new TKBFiscoraServices(*manager_, liveObjects_, this, [this] {
    return file_ ? com::ComPtr<IKBFormSet>(file_->GetFormSet()) : com::ComPtr<IKBFormSet>();
  }));
  manager_->SetServices(com::ComPtr<IKBServices>(services_.Get()));

  const std::string programFolder = std::filesystem::path(ProgramFileName()).parent_path().string();
  try {
    shell::LoadModules(*manager_, programFolder, FindCmdLineSwitch(arguments_, "Register"), moduleLoadError_);
  } catch (const std::exception&) {
    // The return module failed while it registered itself.
    moduleLoadError_ = FormatMessage1("Unable to load %s", shell::ReturnModuleLibrary().dllName);
  }
  if (!moduleLoadError_.empty()) ShowError(QString::fromLocal8Bit(moduleLoadError_.c_str()));
  for (int i = 0; i < manager_->DisplayOrder().Count(); ++i) {
    // A module without a product name (the converter of last year's files)
    // is named by the files it takes.
    IKBModule* module = manager_->DisplayOrder().At(i)->Module.Get();
    std::string name = ModuleProductName(module);
    if (name.empty() && module) name = platform::cp1252::FromUtf16(module->GetFileDescription());
    TraceModules("module registered: " + name);
  }

  WithProgramSettings([this](TRegIniFile& settings) {
    manager_->ReadModuleManagerSettings(settings);
    manager_->LoadModuleSettings("", {}, {});
  });
}

// Runs the step on the program's settings; a failure is shown.
void TFrmFiscora2003Main::WithProgramSettings(const std::function<void(TRegIniFile&)>& step) {
  try {
    TRegIniFile settings(AppRegistryKey());
    step(settings);
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
  }
}

// Opens the return through the module that takes the file, and adds it to
// the files its directory knows.
void TFrmFiscora2003Main::OpenReturnFile(const std::string& fileName) {
  const com::ComPtr<IKBFile> file = services_->OpenFile(Utf8ToWide(fileName), false);
  if (!file) {
    ShowError(QString::fromStdString(FormatMessage1("%s is not a return that this program can open.", fileName)));
    return;
  }
  file_ = file;
  if (const com::ComPtr<IKBFileDirectory> directory = file_->GetDirectoryItem()) {
    TStringList* files = directory->GetFiles();
    if (files->IndexOf(fileName) < 0) files->Add(fileName);
  }
  ShowFileName(fileName);
  const com::ComPtr<IKBFormSet> formSet(file_->GetFormSet());
  TraceModules("file opened: " + fileName + " by " + ModuleProductName(formSet.Get()));
}

std::int64_t TFrmFiscora2003Main::Perform(std::uint32_t, std::int64_t, std::int64_t) { return 0; }

void TFrmFiscora2003Main::closeEvent(QCloseEvent* event) {
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  SaveSettings();
  QMainWindow::closeEvent(event);
}

bool TFrmFiscora2003Main::CloseQuery() {
  try {
    return liveObjects_.ConfirmCloseWithLiveObjects([this] { return AskCloseWithActiveObjects(); });
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
    return true;
  }
}

// Task-modal, without an owner: Yes and No, No the default.
bool TFrmFiscora2003Main::AskCloseWithActiveObjects() {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kComServerWarningCaption),
                  QString::fromLatin1(kComServerWarningText), QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes;
}

void TFrmFiscora2003Main::SaveSettings() {
  WithProgramSettings([this](TRegIniFile& settings) {
    manager_->WriteModuleManagerSettings(settings);
    manager_->SaveModuleSettings("", {}, {});
  });
}

bool TFrmFiscora2003Main::event(QEvent* event) {
  if (event->type() != TPostedMessage::EventType()) return QMainWindow::event(event);
  try {
    if (static_cast<TPostedMessage*>(event)->Message() == kMsgStart) StartMessage();
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
  }
  return true;
}

// The start message: the return named on the command line is opened.
void TFrmFiscora2003Main::StartMessage() {
  ShowHiveDamageNotices();
  const std::string file = FirstFileArgument(arguments_);
  if (file.empty()) return;
  startFile_ = LongPathName(file);
  if (!startFile_.empty()) OpenReturnFile(startFile_);
}

std::int64_t TFrmFiscora2003Main::WMCopyData(const ipc::Frame& frame) {
  try {
    if (QCoreApplication::closingDown() || frame.id != ids::kCopyDataOpenFile) return 0;
    if (isMinimized()) {
      showNormal();
    } else {
      raise();
      activateWindow();
    }
    if (frame.bytes.empty()) return 0;
    if (!IsSwitchArgument(frame.bytes)) {
      handedOverFile_ = frame.bytes;
      TraceHandOver(frame.bytes);
      ShowFileName(frame.bytes);
    }
    return 1;
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
    return 0;
  }
}

void TFrmFiscora2003Main::ShowFileName(const std::string& fileName) {
  statusBar()->showMessage(QString::fromLocal8Bit(fileName.c_str()));
}

// Settings hives repaired so far (the module's registration may have
// written one): the user hears once where the damaged file was kept.
void TFrmFiscora2003Main::ShowHiveDamageNotices() {
  for (const platform::HiveDamageNotice& notice : platform::TakeHiveDamageNotices()) {
    ShowMessageBox(QMessageBox::Warning, QString::fromLocal8Bit(notice.Message().c_str()));
  }
}

// Shown without blocking: the window goes on with its start and keeps
// answering other instances while the box is up.
void TFrmFiscora2003Main::ShowError(const QString& text) { ShowMessageBox(QMessageBox::Critical, text); }

void TFrmFiscora2003Main::ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
  auto* box = new QMessageBox(icon, QStringLiteral("Fiscora 2003"), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}
