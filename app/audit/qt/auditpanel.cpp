/*
 * Stacks a caption row with a close button over the audit list box. A click on the button only
 * calls OnClose, so hiding the panel is left to its owner.
 */
#include "app/audit/qt/auditpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/audit/qt/auditlistbox.h"
#include "app/lib/text/qt/screentext.h"

TAuditPanel::TAuditPanel(QWidget* parent)
    : QWidget(parent), auditBox_(new TAuditListBox(this)), close_(new QToolButton(this)) {
  setObjectName(QStringLiteral("AuditPanel"));
  auditBox_->setObjectName(QStringLiteral("AuditBox"));
  close_->setObjectName(QStringLiteral("AuditPanelClose"));
  close_->setText(QStringLiteral("X"));
  close_->setAutoRaise(true);
  auto* title = new QHBoxLayout;
  title->setContentsMargins(4, 2, 2, 0);
  title->addWidget(new QLabel(ScreenText(kAuditPanelCaption), this));
  title->addStretch(1);
  title->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(title);
  layout->addWidget(auditBox_, 1);
  // OnClose is read at each click, so it may be set or replaced after construction; while it is
  // empty a click does nothing.
  QObject::connect(close_, &QToolButton::clicked, this, [this] {
    if (OnClose) OnClose();
  });
}
