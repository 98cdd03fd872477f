// The main window's finish commands joined to the folders that serve them:
// printing through the print entries on the program's printer and its PDF
// printer, the pre-file warning, and the update program's reminder through
// the window's help. The help buttons of the dialogs, and F1 in a dialog of
// the window whose controls carry help contexts, go to the same help.
#pragma once

#include <QObject>
#include <memory>

#include "app/print/run/qt/pdfoutput.h"
#include "app/print/selection/qt/printentries.h"
#include "app/shell/window/finishjoins.h"

class QWidget;
class TShellHelp;

class TShellJoins : public QObject {
 public:
  // Window: the owner of every dialog; Help: the window's help.
  TShellJoins(QWidget& window, TShellHelp& help);
  ~TShellJoins() override;

  // Fills each entry of Joins.
  void Join(TFinishJoins& joins);
  // A help context of a dialog, through the window's help handler.
  void ShowHelp(int context);
  // Another prompt for the PDF printer's file name (a test's answers).
  void SetPdfPrompt(std::unique_ptr<TPdfNamePrompt> prompt) { prompt_ = std::move(prompt); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The entries' host over the program's printer as it now is.
  template <class Entry>
  auto WithHost(const Entry& entry);

  QWidget& window_;
  TShellHelp& help_;
  std::unique_ptr<TPdfNamePrompt> prompt_;
};
