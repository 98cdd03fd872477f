// The main window's commands on the focused field beyond the clipboard:
// rows and columns, review marks and the viewers' pop-up menu.
#include <QAction>
#include <QMenu>

#include "app/host/printcommands.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/forminfront.h"
#include "app/shell/forms/qt/formtabhost.h"
#include "app/shell/forms/qt/viewerpopup.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/viewer/browser/clipboardread.h"
#include "app/viewer/browser/htmlbrowser.h"

namespace {

// The review marks a command sets, as the field keeps them.
struct TReviewCommand {
  const char* Name;
  const char* Caption;
  TMainCommand Command;
  std::int32_t Mark;
};
constexpr TReviewCommand kReviewCommands[] = {
    {kReviewNoMarkingCommand, "&No field marking", TMainCommand::NoFieldMarking, kReviewNoMarking},
    {kReviewSignOffCommand, "&Sign-off", TMainCommand::SignOff, kReviewSignOff},
    {kReviewProvisionalCommand, "Mark as &provisional", TMainCommand::Provisional, kReviewProvisional},
    {kReviewCorrectionCommand, "&Correction required", TMainCommand::CorrectionRequired, kReviewCorrection},
};
// The viewer's command-state source for the field its pop-up opened on.
constexpr std::uint8_t kPopupSource = 1;

}  // namespace

// Rows and columns of the focused field's table, and its review mark.
void TFrmFiscora2003Main::AddRowCommands() {
  const auto add = [this](const TCommandText& text, QKeySequence key, TMainCommand state,
                          std::function<void(IKBViewer&)> operation) {
    AddWindowCommand(OwnCommand(kEditMenu, text.Name, text.Caption, key, [this, operation] { RunOnViewer(operation); }),
                     state);
  };
  // Columns take no key of their own: a table with both shows the row commands' keys.
  add(kInsertRowText, QKeySequence(Qt::ALT | Qt::Key_Insert), TMainCommand::InsertRow, &IKBViewer::InsertRow);
  add(kDeleteRowText, QKeySequence(Qt::ALT | Qt::Key_Delete), TMainCommand::DeleteRow, &IKBViewer::DeleteRow);
  add(kInsertColumnText, QKeySequence(), TMainCommand::InsertColumn, &IKBViewer::InsertRow);
  add(kDeleteColumnText, QKeySequence(), TMainCommand::DeleteColumn, &IKBViewer::DeleteRow);

  for (const TReviewCommand& review : kReviewCommands) {
    const auto mark = static_cast<std::uint8_t>(review.Mark);
    TFeatureCommand command = OwnCommand(kReviewMarksMenu, review.Name, review.Caption, {}, [this, mark] {
      RunOnViewer([mark](IKBViewer& viewer) { viewer.SetReviewMark(mark, false); });
    });
    command.Checkable = true;
    AddWindowCommand(std::move(command), review.Command);
  }
}

// The operation on the active viewer (the interview's while it has the
// focus), which then has the focus.
void TFrmFiscora2003Main::RunOnViewer(const std::function<void(IKBViewer&)>& operation) {
  RunGuarded([this, &operation] {
    const bool interview = interview_->BrowserFocused();
    IKBViewer* viewer = FocusedViewer();
    if (viewer == nullptr) return;
    operation(*viewer);
    if (interview) viewer->FocusField();
    else formInFront_->Focus();
  });
}

// The pop-up the forms viewers open on a field: its links, then the
// commands the field's state allows.
void TFrmFiscora2003Main::CreateViewerPopup() {
  viewerPopup_ = std::make_unique<TViewerPopup>(
      this, [this](TPopupItem item) { RunPopupItem(item); },
      [this] { return bar_ != nullptr ? bar_->Menu(kReviewMarksMenu) : nullptr; });
  QObject::connect(&viewerPopup_->Menu(), &QMenu::aboutToShow, this, [this] {
    ::RunGuarded(
        [this] {
          viewerPopup_->ClearLinks();
          const bool interview = interview_->BrowserFocused();
          if (THTMLBrowser* browser = PopupBrowser()) browser->FillLinkList(0, &viewerPopup_->LinkItems());
          const TClipboardRead clipboard;  // its Paste follows what the clipboard holds
          viewerPopup_->Apply(PopupMenuState(GetCommandState(kPopupSource), interview));
        },
        ErrorShower());
  });
  tabHost_->SetViewerPopup(&viewerPopup_->Menu());
}

// The interview pane's browser while it has the focus, else the forms
// browser in front; null without one.
THTMLBrowser* TFrmFiscora2003Main::PopupBrowser() {
  if (interview_->BrowserFocused()) return interview_->Browser();
  return formInFront_->Browser();
}

void TFrmFiscora2003Main::RunPopupItem(TPopupItem item) {
  switch (item) {
    case TPopupItem::Cut: return RunOnViewer(&IKBViewer::CutToClipboard);
    case TPopupItem::Copy: return RunOnViewer(&IKBViewer::CopyToClipboard);
    case TPopupItem::Paste: return RunOnViewer(&IKBViewer::PasteFromClipboard);
    case TPopupItem::Override: return RunOnViewer(&IKBViewer::Override);
    case TPopupItem::FormatOverride: return RunOnViewer(&IKBViewer::FormatOverride);
    case TPopupItem::InsertRow:
    case TPopupItem::InsertColumn: return RunOnViewer(&IKBViewer::InsertRow);
    case TPopupItem::DeleteRow:
    case TPopupItem::DeleteColumn: return RunOnViewer(&IKBViewer::DeleteRow);
    case TPopupItem::TypingList:
      return RunGuarded([this] {
        if (THTMLBrowser* browser = PopupBrowser()) browser->ShowTypingList();
      });
    case TPopupItem::Memo: features_->Run(kEditMemoCommand); return;
    case TPopupItem::Addition: features_->Run(kEditAdditionCommand); return;
    case TPopupItem::RsiView: return RunGuarded([this] { SwitchFormView(); });
    case TPopupItem::Print:
      if (QAction* print = features_->Find(kFormPrintCommand)) print->trigger();
      return;
    case TPopupItem::CloseForm: return RunGuarded([this] { tabs_->CloseFrontTab(); });
    default: return;
  }
}

// The navigator's tasks: the field and form commands by another way.
void TFrmFiscora2003Main::RunTask(TNavigatorTask item) {
  switch (item) {
    case TNavigatorTask::AddRow: return RunOnViewer(&IKBViewer::AddRow);
    case TNavigatorTask::InsertRow: return RunPopupItem(TPopupItem::InsertRow);
    case TNavigatorTask::DeleteRow: return RunPopupItem(TPopupItem::DeleteRow);
    case TNavigatorTask::InsertColumn: return RunPopupItem(TPopupItem::InsertColumn);
    case TNavigatorTask::DeleteColumn: return RunPopupItem(TPopupItem::DeleteColumn);
    case TNavigatorTask::NewForm: return RunGuarded([this] { tabs_->NewFormCopy(); });
    case TNavigatorTask::DeleteForm: return RunGuarded([this] { DeleteFormInFront(); });
    case TNavigatorTask::Override: return RunPopupItem(TPopupItem::Override);
    case TNavigatorTask::MarkProvisional:
      return RunOnViewer([](IKBViewer& viewer) { viewer.SetReviewMark(kReviewProvisional, false); });
    case TNavigatorTask::RemoveMarking:
      return RunOnViewer([](IKBViewer& viewer) { viewer.SetReviewMark(kReviewNoMarking, false); });
    case TNavigatorTask::CloseForm: return RunPopupItem(TPopupItem::CloseForm);
    default: return;
  }
}
