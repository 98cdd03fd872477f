// The main window's interview control and its layouts: the page control
// with "Start", "Prepare" (the interview pane a feature registers), "Check"
// and "Finish", the splitter between it and the forms, and the three layout
// commands. Which panels show is decided by the layout controller; this
// widget arranges them, asks the interview pane through IInterviewPane and
// the main window for the rest. It hands the pane the window's messages
// for it (IInterviewNotices) and has it follow the form in front.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/host/interviewpane.h"
#include "app/shell/commands/windowmessages.h"
#include "app/shell/layouts/layoutcontroller.h"

class IKBFile;
class IKBFormSet;
class IKBViewer;
class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class TRegIniFile;

class TInterviewHost : public QWidget, public IInterviewNotices, private ILayoutHost {
 public:
  struct TCalls {
    std::function<IKBFile*()> OpenFile;
    // The client whose forms the window shows (of a couple, either).
    std::function<IKBClient*()> ShownClient;
    // The name of that client in a return of two clients; empty for one.
    std::function<std::string()> ShownClientName;
    // The form set of the current module for files (shown without a file).
    std::function<IKBFormSet*()> CurrentFormSet;
    std::function<void(bool visible)> ShowAuditor;
    std::function<void(bool visible, std::int32_t width)> ShowNavigator;
    std::function<void()> FocusViewer;
    // The form in front as the interview follows it; none without one.
    std::function<std::optional<TFollowedForm>()> FollowedForm;
    // The window's command guard: a failure is shown once.
    std::function<void(const std::function<void()>&)> Guard;
    std::function<void(bool minimized)> MinimizeNavigatorTasks;
  };

  // Takes the start page and the forms panel (the navigator and tabs) in.
  TInterviewHost(QWidget* startPage, QWidget* formsPanel, TCalls calls, QWidget* parent = nullptr);

  // The interview pane placed on the "Prepare" page; null without one.
  IInterviewPane* Pane() { return pane_; }
  void SetPane(IInterviewPane& pane);
  // The pane's page browser; null without the pane.
  THTMLBrowser* Browser();
  // The window's focus (kept while a menu or dialog is up) is in the pane's
  // viewer or its in-place editor; or the menu bar holds the keys it took
  // from them.
  bool BrowserFocused();
  QTabWidget& PageControl() { return *pages_; }
  TLayoutController& Layouts() { return layouts_; }
  TInterviewPage PageInFront() const;
  void ShowInterviewPage(TInterviewPage page);
  // The "Prepare", "Check" and "Finish" pages are enabled or not.
  void EnablePages(bool enabled);
  // The "Check" page's pane (the audit walk); the page takes it.
  void SetCheckPane(QWidget* pane);
  // The "Finish" page's content; the page takes it.
  void SetFinishPane(QWidget* pane);
  // In a return of two clients the pages say whose they are, the client
  // shown (a return of one client, or none, leaves the plain captions).
  void NameClients();
  // The window shows the other client of a couple: the interview follows.
  void ClientShown();
  // The "Prepare" tab's pop-up menu, which the interview pane fills.
  QMenu& PrepareTabMenu() { return *prepareMenu_; }
  // The layout commands "Guidepost", "Forms" and "Dual", for the Options menu.
  const std::array<QAction*, kLayoutCount>& LayoutActions() const { return actions_; }

  void SetLayoutMode(std::int32_t mode);
  // A return was opened; the return is about to close (it is still there).
  void FileChanged();
  void FileClosing();
  // The interview pane shows the return's current location, or its first section.
  void InterviewShowStep();
  void InterviewFirstSection();
  // A tab the user brought forward, a form opened for the interview, or a
  // field focused on a form: the interview follows where the layout has it
  // follow the forms, unless the user is working in the interview.
  void FollowFormInFront();
  // The pane's tasks follow its focused field (at the window's idle update).
  void UpdateTasks();
  // IInterviewNotices
  std::int64_t PlaceReached(const TPageLocation& place) override;
  void CopyDeleted(const TOpenFormInfo& info) override;
  // Layouts and mode: read when the window shows, written when it closes.
  void ReadSettings(TRegIniFile& settings);
  void WriteSettings(TRegIniFile& settings);

 private:
  void PageChanged();
  void Guarded(const std::function<void()>& work);
  bool FileOpen() override;
  void ShowInterviewTabs(bool visible) override;
  void SetFollowFocusedField(bool follow) override;
  void ArrangePanels(std::int32_t index, std::int32_t height) override;
  void BindInterview() override;
  void InterviewFollowForm() override;
  void HoldInterviewDisplay(bool hold) override;
  void ShowFocusedFieldForm() override;
  void ShowAuditor(bool visible) override;
  void ShowNavigator(bool visible, std::int32_t width) override;
  void CheckLayoutCommand(std::int32_t mode) override;
  void FocusViewer() override;
  void MinimizeGroups(bool navigatorTasks, bool interviewHelp) override;
  void SizeGuideposts(std::int32_t width) override;
  void PlaceInPage(TInterviewPage page, QWidget* content);
  // In the dual layout: the splitter's heights for the guide wanted.
  void DivideDualLayout(std::int32_t guideWanted);
  // The open return; none while it is closing.
  IKBFile* OpenFile() const;

  TCalls calls_;
  TLayoutController layouts_{*this};
  QSplitter* splitter_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* forms_ = nullptr;
  IInterviewPane* pane_ = nullptr;
  std::array<QAction*, kLayoutCount> actions_{};
  bool closing_ = false;
  QMenu* prepareMenu_ = nullptr;
};
