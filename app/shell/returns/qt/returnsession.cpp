#include "app/shell/returns/qt/returnsession.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/modules/modulemanager.h"
#include "app/shell/modules/qt/moduletrace.h"
#include "app/shell/returns/returncommands.h"
#include "base/cmdline.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "framework/module/autosavekey.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/textutil.h"
#include "platform/identifiers.h"
#include "platform/utf8.h"

namespace {

// With FISCORA_TRACE_COPYDATA set, file names handed over by a second start
// are also written to standard output (used to watch the hand-over).
void TraceHandOver(const std::string& text) {
  if (!std::getenv("FISCORA_TRACE_COPYDATA")) return;
  std::printf("copydata %u: %s\n", static_cast<unsigned>(ids::kCopyDataOpenFile), text.c_str());
  std::fflush(stdout);
}

}  // namespace

std::string TReturnSession::TakeAutoSaveName() {
  std::string name;
  window_.WithProgramSettings([&name](TRegIniFile& settings) {
    name = settings.ReadString(kAutoSaveSection, kAutoSaveFileNameValue, "");
    settings.WriteString(kAutoSaveSection, kAutoSaveFileNameValue, "");
  });
  return name;
}

// The recovery copy was taken from the settings before it was opened, so
// that a copy that cannot be opened is not offered at every start. Once
// the recovered return is open its copy is offered again until the return
// is saved or its changes discarded (both remove the copy): a second crash
// before the next autosave offers the same changes again. A copy whose
// password question was cancelled is offered again too.
bool TReturnSession::OpenAtStart(const std::string& file, const std::string& recovery) {
  if (file.empty() || !QFileInfo(Utf8Text(file)).isFile()) return false;
  Open(file);
  TReturnCommands* commands = window_.ReturnCommands();
  if (file != recovery || commands == nullptr) return true;
  const bool recovered = commands->OpenFile() != nullptr;
  if (recovered) commands->MarkRecovered(Utf8ToWide(recovery));
  if (!recovered && !passwordCancelled_) return true;
  window_.WithProgramSettings(
      [&recovery](TRegIniFile& settings) { settings.WriteString(kAutoSaveSection, kAutoSaveFileNameValue, recovery); });
  return true;
}

// A password question the user cancelled ends the opening with the
// module's refusal, which is not said: the user chose not to open the return.
void TReturnSession::Open(const std::string& fileName) {
  passwordCancelled_ = false;
  RunGuarded(
      [&] {
        TReturnCommands& commands = *window_.ReturnCommands();
        if (commands.OpenReturn(Utf8ToWide(fileName), false) != kOpenShown) return;
        const com::ComPtr<IKBFormSet> formSet(commands.OpenFile()->GetFormSet());
        TraceModules("file opened: " + fileName + " by " + ModuleProductName(formSet.Get()));
      },
      [this](const QString& text) {
        if (!passwordCancelled_) window_.ShowError(text);
      });
}

std::int64_t TReturnSession::TakeHandedOver(const std::string& bytes) {
  if (window_.Closing()) return 0;
  window_.BringToFront();
  if (bytes.empty()) return 0;
  if (!IsSwitchArgument(bytes)) HandOver(bytes);
  return 1;
}

void TReturnSession::HandOver(const std::string& fileName) {
  handedOverFile_ = fileName;
  TraceHandOver(fileName);
  // The second start hears at once that the file arrived, even while a
  // question is up.
  queue_.push_back(LongPathName(fileName));
  QMetaObject::invokeMethod(this, &TReturnSession::OpenHandedOverFiles, Qt::QueuedConnection);
}

void TReturnSession::OpenHandedOverLater() {
  if (!queue_.empty()) QMetaObject::invokeMethod(this, &TReturnSession::OpenHandedOverFiles, Qt::QueuedConnection);
}

// Files handed over by second starts open when the window asks nothing and
// runs no command: a question on the screen belongs to a command that, once
// answered, goes on with the return it asked about. Each file is opened as
// the open command opens it, with its questions.
void TReturnSession::OpenHandedOverFiles() {
  // The window's command guard comes back here at its end.
  if (queue_.empty() || window_.RunningCommand() || window_.Closing()) return;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    const auto retry = [this] {
      QMetaObject::invokeMethod(this, &TReturnSession::OpenHandedOverFiles, Qt::QueuedConnection);
    };
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      connect(dialog, &QDialog::finished, this, retry, Qt::SingleShotConnection);
    } else {
      connect(modal, &QObject::destroyed, this, retry, Qt::SingleShotConnection);
    }
    return;
  }
  const std::string name = queue_.front();
  queue_.pop_front();
  window_.RunGuarded([&] {
    // A file no module opens may be last year's return.
    TReturnCommands& commands = *window_.ReturnCommands();
    if (commands.OpenReturn(Utf8ToWide(name), false) == kOpenNoModule) commands.BringForward(Utf8ToWide(name), nullptr);
  });
}
