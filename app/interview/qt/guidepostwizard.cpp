/*
 * Hosts the interview pane in a dialog of its own, with its own editing actions and pop-up menu.
 * The constructor creates the actions under fixed object names, and the menu and its refresh find
 * them again by those names. Just before the menu opens, the viewer's command state is read once
 * and decides what is visible, enabled and checked. A chosen command goes to the browser, its
 * viewer or a callback the owner has set. Each way of closing runs through done, where the viewer
 * leaves its field.
 */
#include "app/interview/qt/guidepostwizard.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include "app/host/editcommands.h"
#include "app/host/helpcommands.h"
#include "app/interview/interviewtasks.h"
#include "app/interview/qt/interviewpane.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/clipboardread.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/module/commandelements.h"
#include "framework/module/windowmessages.h"

namespace {

// The review marks of the four marking actions, beside the two of the tasks.
constexpr std::int32_t kReviewMarkSignOff = 1;
constexpr std::int32_t kReviewMarkCorrectionRequired = 3;

// One row serves three places: the action's creation, its entry in the review submenu and its
// check mark when the menu opens. The row order is the order in the submenu.
struct TReviewAction {
  const char* name;
  const char* caption;
  const char* hint;
  std::int32_t mark;
};
constexpr TReviewAction kReviewActions[] = {
    {kReviewNoMarkingCommand, "&No field marking", "Remove any field marking", orvNoMarking},
    {kPopUpSignOffAction, "&Sign-off", "Mark this field as correct", kReviewMarkSignOff},
    {kPopUpProvisionalAction, "Mark as &provisional", "Mark this field as an provisional value",
     kReviewMarkProvisional},
    {kReviewCorrectionCommand, "&Correction required", "", kReviewMarkCorrectionRequired},
};

}  // namespace

TDlgGuidepostWizard::TDlgGuidepostWizard(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Wizard"));
  setObjectName(QStringLiteral("DlgGuidepostWizard"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  frame_ = new TNewTutorial(this);
  frame_->setObjectName(QStringLiteral("TutorialFrame"));
  layout->addWidget(frame_);
  // Ends the dialog through accept(), and so through done, which settles the field being edited.
  frame_->OnCloseRequest = [this] { accept(); };
  // The wizard stands alone, so the pane is told there is no main viewer.
  frame_->OnGetMainViewer = [] { return static_cast<IKBViewer*>(nullptr); };
  frame_->ShowNavigatorBar(false);
  frame_->ShowPageCaption(false);
  // The pop-up's help link is set off by italics under the mouse.
  frame_->HelpTasks().Model().HotStyles = kTaskFontItalic;
  // Added to the options already set, so the browser's others stay as they are.
  frame_->Browser().SetViewOptions(frame_->Browser().ViewOptions() | voShowZeroesInNilFields);
  // The actions must come first: BuildMenu fetches them by name and would get null for those not
  // yet made.
  BuildActions();
  BuildMenu();
  resize(640, 480);
  // Joined last, when the frame exists, because Perform works on it.
  messagebus::AddForm(this);
}

// Returns 1 when the interview was refreshed, 0 for other messages or while the wizard is hidden.
std::int64_t TDlgGuidepostWizard::Perform(std::uint32_t message, std::int64_t, std::int64_t) {
  if (message != msg::kFileChanged || !isVisible()) return 0;
  frame_->RefreshInterview();
  return 1;
}

// The name becomes the object name, the key by which Action finds it later. Adding the action to
// the dialog itself lets its shortcut work without the menu being open.
QAction* TDlgGuidepostWizard::AddAction(const char* name, const char* caption, const char* hint,
                                        const QKeySequence& shortcut, const std::function<void()>& run) {
  auto* action = new QAction(ScreenText(caption), this);
  action->setObjectName(ScreenText(name));
  action->setStatusTip(ScreenText(hint));
  action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, run);
  addAction(action);
  return action;
}

// Searches the whole object tree under the dialog, the pane included, so a name must belong to one
// action only. An unknown name gives null, which the callers here do not expect.
QAction* TDlgGuidepostWizard::Action(const char* name) const { return findChild<QAction*>(ScreenText(name)); }

// The browser and viewer are captured by reference, so both must stay the same objects for as long
// as the actions can be triggered.
void TDlgGuidepostWizard::BuildActions() {
  THTMLBrowser& browser = frame_->Browser();
  IKBViewer& viewer = browser.KBViewer();
  AddAction(kEditUndoCommand, "Undo", "Undo the last action", QKeySequence(Qt::ALT | Qt::Key_Backspace),
            [&viewer] { viewer.Undo(); });
  AddAction(kEditRedoCommand, "Redo", "Redo an undone action", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace),
            [] {});
  AddAction(kEditCutCommand, "Cu&t", "Cut selected item", QKeySequence(Qt::CTRL | Qt::Key_X),
            [&viewer] { viewer.CutToClipboard(); });
  AddAction(kEditCopyCommand, "&Copy", "Copy selected item to clipboard", QKeySequence(Qt::CTRL | Qt::Key_C),
            [&viewer] { viewer.CopyToClipboard(); });
  AddAction(kEditPasteCommand, "&Paste", "Paste contents of clipboard", QKeySequence(Qt::CTRL | Qt::Key_V),
            [&viewer] { viewer.PasteFromClipboard(); });
  // Checkable so that the menu can show whether the field is overridden. A trigger flips the check
  // by itself; ContextMenuPopup sets it from the field again at the next opening.
  AddAction(kEditOverrideCommand, "&Override", "Override the computer's calculation", QKeySequence(Qt::Key_F2),
            [&browser] { browser.OverrideField(); })
      ->setCheckable(true);
  AddAction(kPopUpFormatOverrideAction, "&Format override", "Allow free form data entry in this field",
            QKeySequence(Qt::CTRL | Qt::Key_F2), [&browser] { browser.FormatOverrideField(); })
      ->setCheckable(true);
  // The callback is looked up when the command runs, so the owner may connect it after the wizard
  // is built.
  AddAction(kEditMemoCommand, "&Memo", "Attach a memo to the current field", QKeySequence(Qt::Key_F8), [this] {
    if (frame_->OnAttachMemo) frame_->OnAttachMemo(frame_->Browser());
  })->setCheckable(true);
  AddAction(kEditAdditionCommand, "&Addition", "Attach an addition list to the current field",
            QKeySequence(Qt::CTRL | Qt::Key_F8),
            [this] {
              if (frame_->OnAttachTape) frame_->OnAttachTape(frame_->Browser());
            })
      ->setCheckable(true);
  AddAction(kInsertRowText, QKeySequence(Qt::ALT | Qt::Key_Insert), [&browser] { browser.InsertRow(); });
  AddAction(kDeleteRowText, QKeySequence(Qt::ALT | Qt::Key_Delete), [&browser] { browser.DeleteRow(); });
  // Columns use the same browser calls as rows; only the captions differ, and ContextMenuPopup
  // shows the pair that suits the table.
  AddAction(kInsertColumnText, QKeySequence(), [&browser] { browser.InsertRow(); });
  AddAction(kDeleteColumnText, QKeySequence(), [&browser] { browser.DeleteRow(); });
  AddAction(kHelpContentsText, QKeySequence(), [this] {
    if (OnHelpContents) OnHelpContents();
  });
  for (const TReviewAction& review : kReviewActions) {
    const std::int32_t mark = review.mark;
    AddAction(review.name, review.caption, review.hint, QKeySequence(), [this, mark] {
      SetReviewMark(mark);
    })->setCheckable(true);
  }
}

void TDlgGuidepostWizard::BuildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("HTMLPopUp"));
  QAction* gotoSource = menu_->addAction(QStringLiteral("&Goto source code"));
  gotoSource->setObjectName(QStringLiteral("GotoSourceCode1"));
  connect(gotoSource, &QAction::triggered, this, [this] { GotoSourceCode(); });
  QAction* help = menu_->addAction(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  connect(help, &QAction::triggered, this, [this] { frame_->HelpButtonClick(); });
  // The menu shares the dialog's actions instead of making its own, so a state set on one holds
  // for the menu and the shortcut alike.
  for (const char* name : {kEditCutCommand, kEditCopyCommand, kEditPasteCommand}) menu_->addAction(Action(name));
  menu_->addSeparator();
  for (const char* name :
       {kEditInsertRowCommand, kEditDeleteRowCommand, kEditInsertColumnCommand, kEditDeleteColumnCommand})
    menu_->addAction(Action(name));
  menu_->addSeparator();
  for (const char* name : {kEditOverrideCommand, kPopUpFormatOverrideAction, kEditMemoCommand, kEditAdditionCommand})
    menu_->addAction(Action(name));
  QAction* typingList = menu_->addAction(QStringLiteral("T&yping list"));
  typingList->setObjectName(QStringLiteral("HTMLPopUpTypingList"));
  typingList->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
  reviewMarks_ = menu_->addMenu(QStringLiteral("&Review marks"));
  reviewMarks_->setObjectName(QStringLiteral("EditReviewMarks"));
  for (const TReviewAction& review : kReviewActions) reviewMarks_->addAction(Action(review.name));
  // Refreshed at each opening, since the focused field may have changed since the last one.
  connect(menu_, &QMenu::aboutToShow, this, [this] { ContextMenuPopup(); });
  frame_->Browser().SetPopupMenu(menu_);
}

void TDlgGuidepostWizard::ContextMenuPopup() {
  THTMLBrowser& browser = frame_->Browser();
  TCommandState state;
  {
    const TClipboardRead clipboard;  // its Paste follows what the clipboard holds
    browser.KBViewer().GetCommandState(1, state);
  }
  namespace ce = command_element;
  // setChecked does not emit triggered, so bringing the check marks up to date runs no command.
  auto set = [this](const char* name, bool enabled, bool checked) {
    QAction* action = Action(name);
    action->setEnabled(enabled);
    action->setChecked(checked);
  };
  // Offered only when the browser gives a help link with a target above 0.
  findChild<QAction*>(QStringLiteral("Help1"))->setVisible(browser.HelpLink(false).Target > 0);
  findChild<QAction*>(QStringLiteral("GotoSourceCode1"))->setVisible(state.Has(ce::kLinkRecord));
  set(kEditOverrideCommand, state.Has(ce::kOverride), state.Has(ce::kOverridden));
  set(kPopUpFormatOverrideAction, state.Has(ce::kFormatOverride), state.Has(ce::kFormatOverridden));
  set(kEditUndoCommand, state.Has(ce::kUndo), false);
  // Redo is hidden when there is nothing to redo, where undo is merely disabled.
  Action(kEditRedoCommand)->setVisible(state.Has(ce::kRedo));
  set(kEditCutCommand, state.Has(ce::kCut), false);
  set(kEditCopyCommand, state.Has(ce::kCopy), false);
  set(kEditPasteCommand, state.Has(ce::kPaste), false);
  // Memo and addition are offered only once their dialogs are connected.
  set(kEditMemoCommand, state.Has(ce::kMemo) && frame_->OnAttachMemo, state.Has(ce::kMemoAttached));
  set(kEditAdditionCommand, state.Has(ce::kAddition) && frame_->OnAttachTape, state.Has(ce::kAdditionAttached));
  // The kind of table decides whether the pair shows at all, its editability whether it can be
  // used: a fixed table of rows shows both greyed.
  for (const char* name : {kEditInsertRowCommand, kEditDeleteRowCommand}) {
    Action(name)->setVisible(state.Has(ce::kTableRows));
    Action(name)->setEnabled(state.Has(ce::kRowsEditable));
  }
  for (const char* name : {kEditInsertColumnCommand, kEditDeleteColumnCommand}) {
    Action(name)->setVisible(state.Has(ce::kTableColumns));
    Action(name)->setEnabled(state.Has(ce::kRowsEditable));
  }
  const bool marks = state.Has(ce::kReviewMarks);
  reviewMarks_->menuAction()->setVisible(marks);
  // The cast gives null both without a focused frame and for a frame of another kind; either
  // counts as unmarked, so "No field marking" is the one checked.
  const auto* field = dynamic_cast<const TBasicFieldFrame*>(browser.Viewer().FocusedFrame);
  const std::int32_t current = field != nullptr ? field->ReviewMark() : std::int32_t{orvNoMarking};
  // For example, a field whose mark is 3 gets its check at "Correction required". Without review
  // marks the actions are disabled too, not just hidden with their submenu.
  for (const TReviewAction& review : kReviewActions) set(review.name, marks, review.mark == current);
}

// The action's check state plays no part: choosing the mark already set sends it again, and
// removing one is left to the "No field marking" action.
void TDlgGuidepostWizard::SetReviewMark(std::int32_t mark) {
  frame_->Browser().KBViewer().SetReviewMark(static_cast<std::uint8_t>(mark), false);
}

void TDlgGuidepostWizard::GotoSourceCode() {
  // Called while the dialog is still open, so the form number is that of the page in view.
  if (OnGotoSourceCode) OnGotoSourceCode(frame_->Browser().Viewer().FormNumber);
  close();
}

// Closing by Next, by the window or by "Goto source code": the browser
// leaves its field first, which accepts the pending entry.
void TDlgGuidepostWizard::done(int result) {
  // accept() and reject() both end in done, and closing a visible dialog goes through reject(), so
  // this one override covers them.
  frame_->Browser().KBViewer().LeaveField();
  QDialog::done(result);
}
