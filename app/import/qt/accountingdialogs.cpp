/*
 * Shows the import's questions and messages as modal windows over one owner, turning the import's
 * strings into screen text on the way in. The set-up and status dialogs live for one call, while
 * the filter dialog is kept from line to line.
 */
#include "app/import/qt/accountingdialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "app/import/qt/dlgimportfilter.h"
#include "app/import/qt/dlgorvanelink.h"
#include "app/import/qt/dlgorvanestatus.h"
#include "app/lib/text/qt/screentext.h"

TAccountingImportDialogs::TAccountingImportDialogs(QWidget* owner) : owner_(owner) {}

// The owner is the filter dialog's parent and may have deleted it already; the QPointer is null
// then, and deleting null does nothing.
TAccountingImportDialogs::~TAccountingImportDialogs() { delete filter_.data(); }

void TAccountingImportDialogs::Warn(const std::string& text) {
  QMessageBox::warning(owner_, QApplication::applicationDisplayName(), ScreenLines(text));
}

void TAccountingImportDialogs::Inform(const std::string& text) {
  QMessageBox::information(owner_, QApplication::applicationDisplayName(), ScreenLines(text));
}

// The library call holds the main thread; the dialog shows while it runs.
bool TAccountingImportDialogs::WhileOpening(const std::function<bool()>& open) {
  TDlgOrvaneStatus status(owner_);
  status.show();
  // The call below blocks the event loop, so the dialog's pending show and paint events are
  // handled first.
  QApplication::processEvents();
  const bool opened = open();
  status.close();
  return opened;
}

std::uintptr_t TAccountingImportDialogs::ApplicationWindow() {
  // The handle is that of the top-level window holding the owner, or 0 without an owner.
  return owner_ ? static_cast<std::uintptr_t>(owner_->window()->winId()) : 0;
}

std::optional<TImportSetup> TAccountingImportDialogs::AskSetup(const std::string& fileName) {
  TDlgOrvaneLink dialog(owner_, ScreenLines(fileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Setup();
}

TLineAnswer TAccountingImportDialogs::AskLine(const std::string& line, const std::string& target) {
  if (!filter_) filter_ = new TDlgImportFilter(owner_);
  return filter_->Ask(ScreenLines(line), ScreenLines(target));
}
