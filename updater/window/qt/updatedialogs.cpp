/*
 * Builds two modal forms that each edit a part of the update settings. The constructors fill the
 * fields from the settings they are given, and the settings change only when the caller runs Apply
 * after exec has returned Accepted. Cancel therefore leaves them as they were. Apply changes the
 * object in memory and saves nothing itself.
 */
#include "updater/window/qt/updatedialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared by both dialogs. OK and Cancel only set the result that exec returns; neither writes to
// the settings.
QDialogButtonBox* AddOkCancel(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

}  // namespace

TDlgUpdateDetails::TDlgUpdateDetails(const update::UpdateSettings& settings, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Update details"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edtProduct = new QLineEdit(QString::fromStdString(settings.ProductName), this);
  edtPassword = new QLineEdit(QString::fromStdString(settings.ProductPassword), this);
  edtPassword->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Product"), edtProduct);
  form->addRow(QStringLiteral("Password"), edtPassword);
  layout->addLayout(form);
  AddOkCancel(this, layout);
}

void TDlgUpdateDetails::Apply(update::UpdateSettings& settings) const {
  settings.ProductName = edtProduct->text().toStdString();
  settings.ProductPassword = edtPassword->text().toStdString();
}

TDlgConfigureConnection::TDlgConfigureConnection(const update::UpdateSettings& settings, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Connection"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Proxy"), this);
  auto* form = new QFormLayout(group);
  cbxUseProxy = new QCheckBox(QStringLiteral("Use Proxy"), group);
  cbxUseProxy->setChecked(settings.UseProxy);
  edtHost = new QLineEdit(QString::fromStdString(settings.ProxyHost), group);
  udPort = new QSpinBox(group);
  // The range must be set before the value: a new spin box allows 0 to 99, so a port of 8080 would
  // be cut to 99.
  udPort->setRange(0, kMaxPort);
  udPort->setValue(settings.ProxyPort);
  form->addRow(cbxUseProxy);
  form->addRow(QStringLiteral("Host"), edtHost);
  form->addRow(QStringLiteral("Port"), udPort);
  layout->addWidget(group);
  AddOkCancel(this, layout);
  connect(cbxUseProxy, &QCheckBox::toggled, this, [this] { cbxUseProxyClick(); });
  // The signal reports later changes only, and the box was set before it was connected. This call
  // gives host and port their first enabled state.
  cbxUseProxyClick();
}

void TDlgConfigureConnection::cbxUseProxyClick() {
  edtHost->setEnabled(cbxUseProxy->isChecked());
  udPort->setEnabled(cbxUseProxy->isChecked());
}

// Host and port are taken over even when the flag is off, so switching the proxy off does not lose
// them.
void TDlgConfigureConnection::Apply(update::UpdateSettings& settings) const {
  settings.UseProxy = cbxUseProxy->isChecked();
  settings.ProxyHost = edtHost->text().toStdString();
  settings.ProxyPort = udPort->value();
}
