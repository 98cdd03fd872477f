// TDlgQFFileProperties ("File properties"): one tab per client of the open
// return's family over TFilePropertiesModel, with the client's filing
// method, statuses, lock, correlation id and history comments, and the
// family's one password. OK writes the copies back; only the filing method
// applies at once.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "app/finish/filepropertiesmodel.h"
#include "app/lib/controls/qt/exttabbar.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// The dialog's help context (its Help button), then what F1 shows on each
// control.
inline constexpr int kFilePropertiesHelpContext = 50066;
inline constexpr int kClientStatusHelpContext = 50051;
inline constexpr int kFilingStatusHelpContext = 50052;
inline constexpr int kCorrelationIdHelpContext = 50054;
inline constexpr int kInvoiceHelpContext = 50055;
inline constexpr int kTimeHelpContext = 50056;
inline constexpr int kHistoryHelpContext = 50059;
inline constexpr int kPreparerHelpContext = 50063;
inline constexpr int kPasswordHelpContext = 50064;
inline constexpr int kFilePropertiesOkHelpContext = 50065;
inline constexpr int kFilePropertiesCancelHelpContext = 50067;
inline constexpr int kLockedHelpContext = 52293;

class TDlgQFFileProperties : public QDialog {
 public:
  explicit TDlgQFFileProperties(QWidget* parent = nullptr);
  ~TDlgQFFileProperties() override;

  void SetFiles(const std::vector<com::ComPtr<IKBFile>>& files);
  // Selects the tab of Client and shows its values.
  void ShowClient(IKBClient* client);

  // Shows a message; a message box unless a test puts its own in place.
  std::function<void(const QString& text)> OnMessage;
  // The Help button, with the form's help context.
  std::function<void(int context)> OnHelp;

  file_properties::TFilePropertiesModel& Model() { return model_; }
  TExtTabControl& ClientTabs() { return *clientTabs_; }
  QRadioButton& PaperFile() { return *rbnPaperFile_; }
  QRadioButton& InternetFile() { return *rbnInternetFile_; }
  QComboBox& ClientStatus() { return *clientStatus_; }
  QComboBox& FilingStatus() { return *cbxFBIStatus_; }
  QCheckBox& Locked() { return *taxpayerLocked_; }
  QLabel& ReturnStatus() { return *lblReturnStatus_; }
  QTreeWidget& History() { return *taxpayerHistory_; }
  QLineEdit& Comment() { return *taxpayerComment_; }
  QLineEdit& PasswordEdit() { return *passwordEdit_; }
  QLineEdit& ConfirmEdit() { return *confirmEdit_; }
  QCheckBox& RemovePassword() { return *removePassword_; }
  QLineEdit& CurrentPasswordEdit() { return *currentPasswordEdit_; }

  void accept() override;

 protected:
  // The dialog sees keys before its controls: Ctrl+Tab, Ctrl+Shift+Tab and F5.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildClientGroup();
  QWidget* BuildSecurity();
  QWidget* BuildButtons();
  void ShowTab(std::size_t tab);
  void SaveClient();
  void FillHistory();
  void StoreComment();
  void ShowComment();
  void FilingMethodClicked();
  void RemovalToggled(bool remove);
  void StatusChanged();
  void TabChanging(int index);
  void SelectTab(int index);
  // Runs the step; False when it failed, its message shown.
  bool Guarded(const std::function<void()>& step);
  // True when the key was the dialog's own.
  bool DialogKey(const QKeyEvent& key);

  file_properties::TFilePropertiesModel model_;
  file_properties::THistorySort sort_;
  std::size_t current_ = 0;
  bool showing_ = false;
  QTreeWidgetItem* commentRow_ = nullptr;  // the row the comment memo belongs to

  TExtTabControl* clientTabs_ = nullptr;
  QGroupBox* taxpayerGroupBox_ = nullptr;
  QLabel* lblReturnStatus_ = nullptr;
  QRadioButton* rbnPaperFile_ = nullptr;
  QRadioButton* rbnInternetFile_ = nullptr;
  QButtonGroup* filingMethod_ = nullptr;
  QComboBox* clientStatus_ = nullptr;
  QCheckBox* taxpayerLocked_ = nullptr;
  QComboBox* cbxFBIStatus_ = nullptr;
  QLineEdit* taxpayerDCN_ = nullptr;
  QWidget* pnlInvoiceAndTime_ = nullptr;
  QLineEdit* taxpayerInvoice_ = nullptr;
  QLineEdit* taxpayerTime_ = nullptr;
  QTreeWidget* taxpayerHistory_ = nullptr;
  QLineEdit* taxpayerComment_ = nullptr;
  QWidget* pnlPreparerPartner_ = nullptr;
  QLineEdit* taxpayerPreparer_ = nullptr;
  QLineEdit* taxpayerPartner_ = nullptr;
  QLineEdit* edtFileName_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
  QLineEdit* confirmEdit_ = nullptr;
  QCheckBox* removePassword_ = nullptr;
  QLineEdit* currentPasswordEdit_ = nullptr;
};
