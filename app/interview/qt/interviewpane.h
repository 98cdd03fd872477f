// TNewTutorial: the guided interview pane. The page in a page browser with
// Previous and Next below it and a help group, the section tree and the
// editing tasks beside it. The pane's rules are TInterviewSession's; this
// widget shows its state and hands it the user's moves.
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/interview/clientinterviewsource.h"
#include "app/interview/interviewsession.h"
#include "app/interview/interviewtasks.h"
#include "app/lib/style/qt/wraplabel.h"
#include "framework/datamodel.h"
#include "framework/pageformat/pagelocation.h"

class IKBClient;
class IKBFile;
struct TOpenFormInfo;
class IKBFormSet;
class IKBViewer;
class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class QTreeWidget;
class QTreeWidgetItem;
class TDlgGuidepostWizard;
class THTMLBrowser;
class TKBController;
class TTaskListWidget;

class TNewTutorial : public QWidget {
 public:
  explicit TNewTutorial(QWidget* parent = nullptr);
  ~TNewTutorial() override;

  TInterviewSession& Session() { return session_; }
  // The page shown takes the keyboard in its first box (a page that asks
  // nothing, or a pane off the screen, leaves the keyboard where it is).
  void FocusShownPage();
  THTMLBrowser& Browser() { return *browser_; }
  QTreeWidget& SectionTree() { return *sectionTree_; }
  TTaskListWidget& Tasks() { return *tasks_; }
  TTaskListWidget& HelpTasks() { return *moreHelp_; }
  // A couple's return: the link to the other client, below the tasks.
  TTaskListWidget& ClientTasks() { return *clients_; }
  QPushButton& NextButton() { return *btnNext_; }
  QPushButton& PreviousButton() { return *btnPrevious_; }
  QLabel& TitleLabel() { return *title_; }
  QLabel& HelpLabel() { return *lblHelp_; }
  QWidget& HelpGroup() { return *helpGroup_; }
  // The help group's caption, which folds and unfolds the group.
  QToolButton& HelpGroupCaption() { return *helpCaption_; }
  bool HelpGroupMinimized() const;
  // Folds the help group as a layout asks (not reported as the user's).
  void SetHelpGroupMinimized(bool minimized);
  // The section tree and tasks beside the page: their width, and the width
  // a layout gives them (0: their own, 279 pixels); the page keeps at least
  // its least width.
  int GuidepostsWidth() const;
  void SetGuidepostsWidth(std::int32_t width);
  // The margin round the page group, which the pop-up's page width leaves.
  int PageMargin() const;
  // The pop-up dialog, once a pop-up link made it; null before.
  TDlgGuidepostWizard* PopupDialog() const { return popup_; }

  // --- binding ---
  void SetFormSet(IKBFormSet* formSet);
  IKBFormSet* FormSet() const { return formSet_; }
  // Binds the file and the client of it the pane works on (none: the
  // file's first), with the client's topic stack (none: the pane's own).
  void SetInterviewFile(IKBFile* file, IKBClient* client = nullptr);
  void SetFileAndStack(IKBFile* file, TTopicStackAbstract* stack, IKBClient* client = nullptr);
  IKBFile* File() const { return file_; }
  IKBClient* Client() const { return client_; }
  void SetController(TKBController* controller);

  // --- pages and moves ---
  bool ShowPage(std::uint8_t linkKind, std::int32_t page, std::int16_t copy, bool focus, THistoryMode history,
                std::int32_t language, std::int16_t row);
  void ResetInterview();
  // While held, the pages shown are laid out once, as the last, when the
  // hold ends; ShowPendingPage lays out the waiting page now.
  void HoldDisplay(bool hold);
  void ShowPendingPage() { session_.FlushDisplay(); }
  // After a change of the return: the page, captions, title and tree again.
  void RefreshInterview();
  // RefreshInterview now when the pane shows, else as it next shows: what
  // changed meanwhile (a copy deleted on the forms) reaches its tree then.
  void RefreshWhenShown();
  void NextButtonClick();
  void PreviousButtonClick();
  void HelpButtonClick();
  // A help reference clicked in the help text: its help context, when the
  // form set knows the name, is asked for as a help link.
  void HelpLinkClick(const std::string& reference);
  void CloseButtonClick();
  // The viewer's stopping place reached (0x240B): 2 when the pane moved on.
  std::int64_t AdvanceAtStop(const TPageLocation& stop);
  // A copy of a form of the pane's client was deleted (0x241E): the page
  // moves off a copy that is gone.
  void FormCopyDeleted(const TOpenFormInfo& info);
  // Shows, hides and captions the tasks for the focused field (the owner's
  // idle update calls it; nothing while the pane or its tasks are hidden).
  void UpdateTasks();
  // Opens the focused field's form in the main window (OnShowFieldForm).
  void ShowFieldFormInMain(std::int32_t mode);

  void SetFinishCaption(const std::string& caption);
  bool FollowFocusedField = false;
  // The dialog hides the section tree and tasks, and the page's caption.
  void ShowNavigatorBar(bool visible);
  void ShowPageCaption(bool visible);

  // --- the owner's events ---
  std::function<void(IKBFormSet* formSet, bool& proceed, std::uint8_t kind)> OnPageAction;
  std::function<void()> OnFinish;
  std::function<void()> OnCloseRequest;
  std::function<void(bool moved, THTMLData& page)> OnPageShown;
  std::function<void()> OnFieldFocusChange;
  // The owner's viewer of the same client; null for none.
  std::function<IKBViewer*()> OnGetMainViewer;
  std::function<void(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row)> OnOuterHyperLink;
  std::function<void(const std::string& text, std::uint8_t flags)> OnOuterHyperText;
  // The main window opens the form of a field (its 0x2408 broadcast).
  std::function<void(std::int32_t mode, const TQReference& field)> OnShowFieldForm;
  // The location changed with a file bound (the main window's 0x240C broadcast).
  std::function<void()> OnLocationChanged;
  // The memo, addition and additional-information tasks; unset ones stay hidden.
  std::function<void(THTMLBrowser&)> OnAttachMemo;
  std::function<void(THTMLBrowser&)> OnAttachTape;
  std::function<void(THTMLBrowser&)> OnAdditionalInformation;
  // The pop-up's own memo and addition, handed to its pane when it opens.
  std::function<void(THTMLBrowser&)> OnPopupAttachMemo;
  std::function<void(THTMLBrowser&)> OnPopupAttachTape;
  // The pop-up's "Contents" (the program's help contents).
  std::function<void()> OnPopupHelpContents;
  // The user folded (true) or unfolded the help group.
  std::function<void(bool minimized)> OnHelpGroupFolded;
  // The user dragged the divider beside the section tree.
  std::function<void(std::int32_t width)> OnGuidepostsResized;
  // The other client of a couple's return asked for; unset: no link shows.
  std::function<void()> OnSwitchClient;
  // Questions; tests answer them.
  std::function<void(const QString& text)> ShowInformation;
  std::function<void(const QString& text)> ShowError;
  std::function<bool(const QString& question)> AskYesNo;

 private:
  void BuildLayout();
  void BuildTasks();
  // Shows the link to the other client of a couple's return, named.
  void UpdateClientLink();
  void SwitchClient();
  void ShowSessionPage();
  void FocusPage(bool pageField);
  void DropHeldPage();
  void UpdateCaptions();
  // The help text of the focused field and the page.
  void UpdateHelp();
  void FitHelpText();
  // The height of the step's longest help at the width.
  int StepHelpHeight(int width);
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The page follows the browser's width as the window is sized, not only
  // at the next step; the tree keeps the step in sight as it is sized.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ScalePageToBrowser();
  void FillTree();
  void AddTreeItem(QTreeWidgetItem* parent, const TSectionNode& node);
  // A collapsed item's children, made as it first expands.
  void FillPendingChildren(QTreeWidgetItem* item);
  std::vector<TSectionNode*> ShownPathTo(const TInterviewLocation& at);
  QTreeWidgetItem* ItemOfShownNode(QTreeWidgetItem* parent, const TSectionNode& node);
  void TreeItemFocused(QTreeWidgetItem* item);
  void TreeItemExpanded(QTreeWidgetItem* item, bool expanded);
  void RebindSource();
  bool ValidateEntries();
  void BrowserHyperLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row, bool& handled);
  void OpenPopup(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row);
  void BrowserFocusChange();
  bool AskToDelete(const std::string& question);
  void DeleteFormCopy();
  void TaskClicked(std::int32_t task);
  void RunTask(std::int32_t task);
  void Guarded(const std::function<void()>& move);
  TSectionNode* NodeOf(QTreeWidgetItem* item);
  const QIcon& StateIcon(std::int32_t state, bool overlay);

  TInterviewSession session_;
  std::unique_ptr<TClientInterviewSource> source_;
  IKBFormSet* formSet_ = nullptr;
  IKBFile* file_ = nullptr;
  IKBClient* client_ = nullptr;
  THTMLBrowser* browser_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* pageCaption_ = nullptr;
  QPushButton* btnNext_ = nullptr;
  QPushButton* btnPrevious_ = nullptr;
  QWidget* helpGroup_ = nullptr;
  TWrapLabel* lblHelp_ = nullptr;
  TWrapLabel* helpMeasure_ = nullptr;
  // The step's help height, kept for the step and width it was measured at.
  struct TStepHelp {
    std::uint64_t Serial = 0;
    int Width = 0;
    int Height = 0;
  } stepHelp_;
  QToolButton* helpCaption_ = nullptr;
  QWidget* helpBody_ = nullptr;
  QVBoxLayout* pageLayout_ = nullptr;
  TTaskListWidget* moreHelp_ = nullptr;
  QWidget* navigatorBar_ = nullptr;
  QTreeWidget* sectionTree_ = nullptr;
  TTaskListWidget* tasks_ = nullptr;
  TTaskListWidget* clients_ = nullptr;
  QSplitter* splitter_ = nullptr;
  TDlgGuidepostWizard* popup_ = nullptr;
  TKBController* controller_ = nullptr;
  bool fillingTree_ = false;
  bool refreshWaiting_ = false;  // the return changed while the pane was hidden
  // The section states' icons, without and with the error overlay.
  std::array<QIcon, 2 * (ssComplete + 1)> stateIcons_;
  // A page that asked for the focus while its display was held: the serial
  // of the page (none: 0).
  std::uint64_t focusWaiting_ = 0;
  bool pageCaptionShown_ = true;
};
