#include "app/shell/window/shelljoins.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "app/help/engine/helpcommand.h"
#include "app/lib/qt/helpcontext.h"
#include "app/lib/qt/qtprinting.h"
#include "app/print/prefile/prefilecheck.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/shell/window/shellhelp.h"
#include "framework/module/ikbclient.h"

TShellJoins::TShellJoins(QWidget& window, TShellHelp& help)
    : window_(window), help_(help), prompt_(std::make_unique<TPdfNameDialogs>(&window)) {
  qApp->installEventFilter(this);
}

TShellJoins::~TShellJoins() { qApp->removeEventFilter(this); }

// F1 in a dialog over the window shows the help context of the focused
// control (or of the nearest parent with one); a dialog without contexts
// keeps the key.
bool TShellJoins::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* dialog = widget != nullptr ? qobject_cast<QDialog*>(widget->window()) : nullptr;
  if (dialog == nullptr || dialog->parentWidget() == nullptr || dialog->parentWidget()->window() != &window_)
    return false;
  const std::int32_t context = HelpContextOf(widget);
  if (context == 0) return false;
  ShowHelp(context);
  return true;
}

void TShellJoins::ShowHelp(int context) { help_.HandleHelpCommand(help::kHelpContext, context); }

// The program's printer can be replaced while the window lives, so the
// host and its PDF output are made for each entry.
template <class Entry>
auto TShellJoins::WithHost(const Entry& entry) {
  TKBPrinter& printer = KBPrinter();
  TQtPdfOutput pdf(printer, KBPrinterDriver(), *prompt_);
  TPrintEntryHost host;
  host.MainWindow = &window_;
  host.Printer = &printer;
  host.Pdf = &pdf;
  host.OnHelp = [this](int context) { ShowHelp(context); };
  return entry(host);
}

void TShellJoins::Join(TFinishJoins& joins) {
  joins.PrintReturns = [this](IKBClient& client) {
    return WithHost([&](const TPrintEntryHost& host) { return PrintReturns(host, &client); });
  };
  // "Print One Form" gives the pages already less one.
  joins.AskFormPrint = [this] {
    const std::optional<TSingleFormArguments> chosen =
        WithHost([](const TPrintEntryHost& host) { return AskFormPrint(host); });
    TFormPrintChoice choice;
    if (!chosen) return choice;
    choice.Confirmed = true;
    choice.Pages = {chosen->PageFrom, chosen->PageTo};
    choice.Copies = chosen->Copies;
    return choice;
  };
  joins.PrintOneForm = [this](IKBClient& client, const TFormPrintJob& job) {
    WithHost([&](const TPrintEntryHost& host) {
      PrintSingleForm(host, &client, job.FormNo, static_cast<std::int16_t>(job.Slip), job.ViewFlags,
                      static_cast<std::int16_t>(job.PrinterIndex), job.Pages.From, job.Pages.To,
                      static_cast<std::int16_t>(job.Copies), job.Mode);
    });
  };
  joins.CheckAuditBeforeOutput = [this](IKBClient& client) {
    return CheckAuditBeforeOutput(&client, kOptionCategories, &window_);
  };
  joins.ConfirmUpdateBeforeFiling = [this] { return help_.ConfirmUpdateBeforeFiling(); };
  joins.UpdateReminderDue = [this] { return help_.Updater().LocateUpdater(false); };
}
