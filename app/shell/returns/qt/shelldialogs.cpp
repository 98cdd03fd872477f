/*
 * Answers the return commands' questions with modal Qt dialogs over the owner window. The two file
 * choosers share one setup step, which converts the command's title, folder, filter and extension
 * to Qt's form. A cancelled chooser or password dialog gives an empty optional.
 */
#include "app/shell/returns/qt/shelldialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/lib/text/qt/screentext.h"
#include "app/shell/returns/qt/dlgfilepassword.h"
#include "framework/variantstream.h"
#include "platform/identifiers.h"

namespace {

QString Caption() { return ScreenText(ids::kProductName); }

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

void Prepare(QFileDialog& dialog, const TFileDialogSetup& setup) {
  dialog.setWindowTitle(ScreenText(setup.Title));
  dialog.setDirectory(Text(setup.Folder));
  // Qt expects "name (patterns)", so a filter such as "Returns|*.TAX;*.tax" is handed over as
  // "Returns (*.TAX *.tax)".
  dialog.setNameFilter(Text(ShownFilter(setup.Filter)));
  dialog.setDefaultSuffix(Text(setup.DefaultExtension));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
}

}  // namespace

// Escape or closing the box counts as Cancel, so a dismissed question neither saves nor discards.
TSaveAnswer TQtShellDialogs::AskSave(const std::string& question) {
  switch (QMessageBox::question(owner_, Caption(), ScreenText(question),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return TSaveAnswer::Yes;
    case QMessageBox::No: return TSaveAnswer::No;
    default: return TSaveAnswer::Cancel;
  }
}

bool TQtShellDialogs::AskOkCancel(const std::string& question) {
  return QMessageBox::question(owner_, Caption(), ScreenText(question), QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

bool TQtShellDialogs::AskYesNo(const std::string& question) {
  return QMessageBox::question(owner_, Caption(), ScreenText(question), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::optional<TOpenChoice> TQtShellDialogs::ChooseFileToOpen(const TFileDialogSetup& setup) {
  QFileDialog dialog(owner_);
  Prepare(dialog, setup);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return TOpenChoice{dialog.selectedFiles().front().toStdU16String(), false};
}

// The file mode stays at Qt's default, which accepts a name that does not exist yet.
std::optional<std::u16string> TQtShellDialogs::ChooseFileToSave(const TFileDialogSetup& setup) {
  QFileDialog dialog(owner_);
  Prepare(dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (!setup.ProposedName.empty()) dialog.selectFile(Text(setup.ProposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdU16String();
}

// The dialog is accepted once it has taken the typed text; a refused password keeps it open. The
// password can be read once, since TakePassword clears it.
std::optional<std::string> TQtShellDialogs::AskPassword(const std::u16string& fileName, const std::string& clients) {
  TDlgFilePassword dialog(owner_);
  dialog.SetFile(Text(fileName), ScreenText(clients));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.TakePassword();
}
