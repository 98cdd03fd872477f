/*
 * Builds one dialog that can be asked again and again: Ask replaces the two texts, runs the dialog
 * modally and turns its result code into an answer. The buttons only end the dialog with a code;
 * the meaning is given in Ask.
 */
#include "app/import/qt/dlgimportfilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The dialog's result for Skip.
constexpr int kSkipResult = 2;
}  // namespace

TDlgImportFilter::TDlgImportFilter(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgImportFilter"));
  setWindowTitle(QStringLiteral("Import Filter"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Import:"), this), 0, 0);
  grid->addWidget(label2_ = new QLabel(this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
  grid->addWidget(label4_ = new QLabel(this), 1, 1);
  auto* buttons = new QHBoxLayout;
  okBtn_ = new QPushButton(QStringLiteral("OK"), this);
  okBtn_->setDefault(true);
  cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
  buttonSkip_ = new QPushButton(QStringLiteral("Skip"), this);
  for (QPushButton* button : {okBtn_, cancelBtn_, buttonSkip_}) buttons->addWidget(button);
  grid->addLayout(buttons, 2, 0, 1, 2);
  QObject::connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // Skip needs a code of its own, apart from QDialog's Rejected (0) and Accepted (1), so that Ask
  // can tell the three buttons apart.
  QObject::connect(buttonSkip_, &QPushButton::clicked, this, [this] { done(kSkipResult); });
}

TLineAnswer TDlgImportFilter::Ask(const QString& line, const QString& target) {
  label2_->setText(line);
  label4_->setText(target);
  switch (exec()) {
    case QDialog::Accepted: return TLineAnswer::Import;
    case kSkipResult: return TLineAnswer::Skip;
    // Escape and closing the window end in Rejected as the Cancel button does, so they too cancel
    // the whole import, not just this line.
    default: return TLineAnswer::Cancel;
  }
}
