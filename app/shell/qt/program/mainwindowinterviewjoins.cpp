// The interview control's pages joined to the rest of the window: the
// "Check" page hosts the audit walk pane and shows its current message when
// it comes forward, the walk's Finish brings the "Finish" page (the Finish
// sheet) forward.
#include <QTabWidget>

#include "app/host/auditwindow.h"
#include "app/shell/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"

void TFrmFiscora2003Main::JoinInterviewPages() {
  // The "Check" and "Finish" pages' panes are built the first time they come forward.
  QObject::connect(&interview_->PageControl(), &QTabWidget::currentChanged, this, [this] {
    if (interview_->PageInFront() == TInterviewPage::Check)
      RunGuarded([this] {
        IAuditEntries* audit = AuditEntries();
        if (CheckPage() != nullptr && audit != nullptr) audit->CheckPageShown();
      });
    if (interview_->PageInFront() == TInterviewPage::Finish) RunGuarded([this] { FinishPage(); });
  });
  if (interview_->PageInFront() == TInterviewPage::Check) CheckPage();
  if (interview_->PageInFront() == TInterviewPage::Finish) FinishPage();
}
