/*
 * Asks for a PDF name and shows its messages in modal Qt boxes over the parent widget, changing
 * text between the program's Cp1252 and Qt's strings.
 */
#include "app/lib/printer/qt/pdfnamedialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QString>

#include "app/lib/text/qt/screentext.h"

std::optional<std::string> TPdfNameDialogs::AskFileName(const std::string& preset) {
  bool ok = false;
  const QString name =
      QInputDialog::getText(parent_, kPdfPromptTitle, kPdfPromptText, QLineEdit::Normal, ScreenText(preset), &ok);
  // A cancelled box gives nullopt; an empty name accepted with OK comes back as an empty string.
  if (!ok) return std::nullopt;
  return Cp1252Text(name);
}

void TPdfNameDialogs::ShowInvalidFolder() { QMessageBox::critical(parent_, QString(), kPdfInvalidFolder); }

bool TPdfNameDialogs::ConfirmOverwrite() {
  return QMessageBox::question(parent_, QString(), kPdfOverwrite, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}
