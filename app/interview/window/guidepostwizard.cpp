/*
 * Wraps an interview pane in a dialog and gives its browser a context menu. The constructor
 * creates the pane before it calls BuildMenu, because the menu's actions work on that pane's
 * browser. The pane's close request ends in accept, while "Goto source code" ends in close; both
 * reach done, where the pending entry is accepted before the dialog goes away.
 */
#include "app/interview/window/guidepostwizard.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include "app/interview/window/newtutorial.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/view/kbviewer.h"

TDlgGuidepostWizard::TDlgGuidepostWizard(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Wizard"));
  setObjectName(QStringLiteral("DlgGuidepostWizard"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  frame_ = new TNewTutorial(this);
  frame_->setObjectName(QStringLiteral("TutorialFrame"));
  layout->addWidget(frame_);
  frame_->OnCloseRequest = [this] { accept(); };
  frame_->OnGetMainViewer = [] { return static_cast<IKBViewer*>(nullptr); };
  frame_->ShowNavigatorBar(false);
  frame_->ShowPageCaption(false);
  frame_->Browser().SetViewOptions(frame_->Browser().ViewOptions() | voShowZeroesInNilFields);
  BuildMenu();
  resize(640, 480);
}

void TDlgGuidepostWizard::BuildMenu() {
  menu_ = new QMenu(this);
  QAction* gotoSource = menu_->addAction(QStringLiteral("Goto source code"));
  gotoSource->setObjectName(QStringLiteral("GotoSourceCode1"));
  connect(gotoSource, &QAction::triggered, this, [this] { GotoSourceCode(); });
  QAction* help = menu_->addAction(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("Help1"));
  connect(help, &QAction::triggered, this, [this] { frame_->HelpButtonClick(); });
  menu_->addSeparator();
  THTMLBrowser& browser = frame_->Browser();
  // The actions hold on to the browser itself, not to a local of BuildMenu, so they stay usable
  // for as long as the pane exists.
  auto add = [&](const char* name, const char* caption, auto&& run) {
    QAction* action = menu_->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, run);
  };
  add("HTMLPopUpInsertRow", "Insert row", [&browser] { browser.InsertRow(); });
  add("HTMLPopUpDeleteRow", "Delete row", [&browser] { browser.DeleteRow(); });
  menu_->addSeparator();
  add("HTMLPopUpOverride", "Override", [&browser] { browser.OverrideField(); });
  add("HTMLPopUpFormatOverride", "Format override", [&browser] { browser.FormatOverrideField(); });
  browser.SetPopupMenu(menu_);
}

// The page number is read and reported while the page is still shown. The pending entry is
// accepted only afterwards, when close leads to done, and the dialog's result is then Rejected.
void TDlgGuidepostWizard::GotoSourceCode() {
  if (OnGotoSourceCode) OnGotoSourceCode(frame_->Browser().Viewer().FormNumber);
  close();
}

// Closing by Next, by the window or by "Goto source code": the browser
// leaves its field first, which accepts the pending entry.
void TDlgGuidepostWizard::done(int result) {
  frame_->Browser().KBViewer().LeaveField();
  QDialog::done(result);
}
