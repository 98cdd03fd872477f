// The interview's pages joined to the rest of the window: the "Check" page
// hosts the audit walk pane and shows its current message when it comes
// forward, the walk's Finish brings the "Finish" page (the Finish sheet)
// forward; the "Prepare" tab's "&Print" prints the interview's form; the
// pane's field tasks and its pop-up's memo and addition open the field
// dialogs.
#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "app/fields/qt/fieldcommands.h"
#include "app/host/auditwindow.h"
#include "app/interview/window/newtutorial.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/interviewhost.h"
#include "app/viewer/browser/htmlbrowser.h"

namespace {

// The page's form number is the low word of an interview location's page.
constexpr std::int32_t kLocationFormMask = 0xFFFF;

void AttachMemo(THTMLBrowser& browser) { EditAttachMemo(&browser.KBViewer()); }

}  // namespace

void TFrmFiscora2003Main::JoinInterviewPages() {
  // The "Check" and "Finish" pages' panes are built the first time they come forward.
  QObject::connect(&interview_->PageControl(), &QTabWidget::currentChanged, this, [this] {
    if (interview_->PageInFront() == TInterviewPage::Check) RunCommand([this] {
      if (CheckPage() != nullptr && audit_ != nullptr) audit_->CheckPageShown();
    });
    if (interview_->PageInFront() == TInterviewPage::Finish) RunCommand([this] { FinishPage(); });
  });
  if (interview_->PageInFront() == TInterviewPage::Check) CheckPage();
  if (interview_->PageInFront() == TInterviewPage::Finish) FinishPage();

  QAction* print = interview_->PrepareTabMenu().addAction(QStringLiteral("&Print"));
  print->setObjectName(QStringLiteral("mnuPrintGuidepost"));
  QObject::connect(print, &QAction::triggered, this, [this] {
    const TInterviewLocation at = interview_->Pane().Session().Location();
    if (at.Page < 0) return;
    TPagePosition location;
    location.FormNo = static_cast<std::int16_t>(at.Page & kLocationFormMask);
    location.Slip = static_cast<std::uint16_t>(at.Copy);
    location.Row = static_cast<std::uint16_t>(at.Row);
    PrintInterviewForm(location);
  });

  TNewTutorial& pane = interview_->Pane();
  pane.OnAttachMemo = AttachMemo;
  pane.OnAttachTape = [](THTMLBrowser& browser) { EditAttachTape(&browser.KBViewer(), ""); };
  pane.OnAdditionalInformation = [this](THTMLBrowser& browser) { EnterAdditionalInformation(this, &browser.KBViewer()); };
  pane.OnPopupAttachMemo = AttachMemo;
  pane.OnPopupAttachTape = [](THTMLBrowser& browser) { EditAttachTape(&browser.KBViewer(), kAdditionCaption); };
}
