// TFinishSheet: the "Finish" page of the interview control. From the top:
// the return's status text, the filing method, the File by Internet panel,
// the Print panel and the lock. It shows a TFinishPageState as it is, never
// re-running its own handlers; only the user's clicks reach OnFilingMethod
// and OnLock.
#pragma once

#include <QWidget>
#include <functional>

#include "app/finish/finishpage.h"

// The filing method that enables File by internet, and the command's hints
// (the disabled one names that method at %1).
inline constexpr char kInternetFilingCaption[] = "Internet file (FBI)";
inline constexpr char kFileByInternetHint[] = "File this return electronically using the internet";
inline constexpr char kFileByInternetDisabledHint[] =
    "To file by internet, choose \"%1\" as the filing method on the Finish page";

class QAction;
class QCheckBox;
class QLabel;
class QRadioButton;

class TFinishSheet : public QWidget {
 public:
  explicit TFinishSheet(QWidget* parent = nullptr);

  // The buttons of the two panels carry these commands (caption, state).
  void SetActions(QAction* print, QAction* fileByInternet);
  void Refresh(const TFinishPageState& state);
  // The filing-method and File by Internet panels (command state element 73).
  void SetFilingPanelsVisible(bool visible);

  std::function<void(TFilingMethod method)> OnFilingMethod;
  std::function<void(bool locked)> OnLock;

  QLabel& ReturnStatus() { return *lblReturnStatus_; }
  QRadioButton& PaperFile() { return *rbnPaperFile_; }
  QRadioButton& InternetFile() { return *rbnFBI_; }
  QCheckBox& TaxpayerLocked() { return *chkTaxpayerLocked_; }

 private:
  QWidget* BuildStatus();
  QWidget* BuildFilingMethod();
  QWidget* BuildCommandPanel(const char* name, const char* title, const char* text, int height, QWidget*& button);

  QLabel* lblReturnStatus_ = nullptr;
  QWidget* pnlFilingMethod_ = nullptr;
  QRadioButton* rbnPaperFile_ = nullptr;
  QRadioButton* rbnFBI_ = nullptr;
  QWidget* pnlFileByInternet_ = nullptr;
  QWidget* btnFileByInternet_ = nullptr;
  QWidget* btnPrint_ = nullptr;
  QCheckBox* chkTaxpayerLocked_ = nullptr;
};
