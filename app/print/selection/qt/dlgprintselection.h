// "Print Selection": the returns of a family with their print sets and
// forms in a tree the user ticks, the options menu ("Date in heading",
// "Default printer", "Print Setup") and Print, Close and Help. Closing, by
// Print or otherwise, writes the options back and marks returns whose kept
// job lists changed; the window keeps its size and place between runs.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "app/host/menuhelp.h"
#include "app/print/prefile/familyfiles.h"

class IKBFormSet;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TPrintSelection;
class TSelectionTree;

class TDlgPrintSelection : public QDialog {
 public:
  TDlgPrintSelection(QWidget* owner, const TFamilyFileList& files);
  ~TDlgPrintSelection() override;

  // Opens Print Setup for the form set, modally.
  std::function<void(IKBFormSet&)> OnPrintSetup;
  std::function<void(int)> OnHelp;

  TPrintSelection& Selection() { return *selection_; }
  TSelectionTree& PrintTree() { return *tree_; }
  QAction& DateInHeading() { return *dateInHeading_; }
  QAction& DefaultPrinter() { return *defaultPrinter_; }
  QAction& PrintSetup() { return *printSetup_; }
  QToolButton& OptionsButton() { return *optionsButton_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // F1 on a highlighted item of the Options menu asks for that item's help.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void UpdateCaption();
  void PrintSetupButtonClick();

  std::unique_ptr<TPrintSelection> selection_;
  bool shown_ = false;
  TSelectionTree* tree_ = nullptr;
  QToolButton* optionsButton_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QAction* dateInHeading_ = nullptr;
  QAction* defaultPrinter_ = nullptr;
  QAction* printSetup_ = nullptr;
};

// The help context "Help" asks for.
inline constexpr int kPrintSelectionHelpContext = kFilePrintHelp;
// What F1 shows on the tree, the Options menu's items and the buttons.
inline constexpr int kPrintTreeHelpContext = 52296;
inline constexpr int kDateInHeadingHelpContext = 52084;
inline constexpr int kDefaultPrinterHelpContext = 50107;
inline constexpr int kPrintButtonHelpContext = 50112;
inline constexpr int kCloseButtonHelpContext = 50114;

inline constexpr char kPrintSelectionSection[] = "PrintSelection";
