// TDlgGuidepostWizard: the pop-up dialog in which the interview shows a page
// that a pop-up link names. It holds its own interview pane without the
// section tree and page caption, and the editing actions and context menu
// of the forms view. Next on the last page closes it with OK; every way of
// closing accepts the pending entry first.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "app/host/commandtext.h"
#include "app/lib/events/qt/messagebus.h"

class QAction;
class QMenu;
class TNewTutorial;

// The pop-up's actions take the window's Edit command names
// (app/host/editcommands.h) but for these three of its own.
inline constexpr char kPopUpFormatOverrideAction[] = "AEditFormatOverride";
inline constexpr char kPopUpSignOffAction[] = "AEditPreparerSignOff";
inline constexpr char kPopUpProvisionalAction[] = "AEditMarkasProvisional";

class TDlgGuidepostWizard : public QDialog, public TMessageForm {
 public:
  explicit TDlgGuidepostWizard(QWidget* parent = nullptr);

  // A change of the return (0x2405) refreshes the page while it is shown;
  // a hidden dialog is reset when it next shows a page.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override;

  TNewTutorial& Frame() { return *frame_; }
  QMenu& ContextMenu() { return *menu_; }
  QMenu& ReviewMarksMenu() { return *reviewMarks_; }
  // The action of that object name; null when none.
  QAction* Action(const char* name) const;
  // Sets the menu from the command state of the field focused last.
  void ContextMenuPopup();
  // "Goto source code": the main window is told the page (0x240F), then
  // the dialog closes.
  std::function<void(std::int32_t pageReference)> OnGotoSourceCode;
  void GotoSourceCode();
  // "Contents": the program's help contents.
  std::function<void()> OnHelpContents;

 protected:
  void done(int result) override;

 private:
  void BuildActions();
  void BuildMenu();
  QAction* AddAction(const char* name, const char* caption, const char* hint, const QKeySequence& shortcut,
                     const std::function<void()>& run);
  QAction* AddAction(const TCommandText& text, const QKeySequence& shortcut, const std::function<void()>& run) {
    return AddAction(text.Name, text.Caption, text.Hint, shortcut, run);
  }
  void SetReviewMark(std::int32_t mark);

  TNewTutorial* frame_ = nullptr;
  QMenu* menu_ = nullptr;
  QMenu* reviewMarks_ = nullptr;
};
