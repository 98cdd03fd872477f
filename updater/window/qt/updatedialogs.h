// The update window's two small dialogs: the product name and password
// ("Update details") and the proxy ("Connection").
#pragma once

#include <QDialog>

#include "updater/check/updatesettings.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// Edits the product name and the product password (masked).
class TDlgUpdateDetails : public QDialog {
 public:
  TDlgUpdateDetails(const update::UpdateSettings& settings, QWidget* parent);
  // Takes the edits over into Settings.
  void Apply(update::UpdateSettings& settings) const;

  QLineEdit* edtProduct = nullptr;
  QLineEdit* edtPassword = nullptr;
};

// Edits the proxy flag, host and port; the host and port are enabled only
// while the flag is on.
class TDlgConfigureConnection : public QDialog {
 public:
  inline static constexpr int kMaxPort = 32767;

  TDlgConfigureConnection(const update::UpdateSettings& settings, QWidget* parent);
  void Apply(update::UpdateSettings& settings) const;

  QCheckBox* cbxUseProxy = nullptr;
  QLineEdit* edtHost = nullptr;
  QSpinBox* udPort = nullptr;

 private:
  void cbxUseProxyClick();
};
