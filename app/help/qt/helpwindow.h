// The help window: a window of its own with a tool bar of help sources, a
// document box that picks a module's help, a tool bar of Back, Forward,
// Home and Print, the pages of the help collection (helpcollection.h) in a
// text browser beside the navigation pane (contents, index and full-text
// search) and, under them, the feedback panel. One instance is made on
// first use and kept until the program ends; it keeps its place, its size
// and the pane's width. Its rules are the model's
// (app/help/helpwindowmodel.h); this class shows them.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/help/helpfeedback.h"
#include "app/help/helpset.h"
#include "app/help/helpwindowmodel.h"
#include "app/lib/events/qt/messagebus.h"

class QAction;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QSplitter;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QUrl;

namespace help {

inline constexpr char kHelpWindowCaptionAtDesign[] = "Help";  // own fact: a window title
inline constexpr char kHelpDisplayError[] = "Error displaying help";
// The registry section of the window's placement, and its value of the
// navigation pane's width.
inline constexpr char kHelpPlacementSection[] = "EmbeddedHTMLHelp";
inline constexpr char kHelpPaneWidthValue[] = "PaneWidth";

class THelpCollection;
class THelpNavigationPane;

// Where Print sends the page shown: a printer of the program's list (the
// PDF printer writes PdfFile).
struct THelpPrintTarget {
  std::string Printer;
  QString PdfFile;
};

class TDlgVadaDoru : public QWidget, public TMessageForm {
 public:
  using TDocumentLists = std::pair<std::vector<THelpDocument>, std::vector<THelpDocument>>;

  // programFolder: where the help sets lie; fillLists: the modules' tax
  // help and guides, asked each time the lists are filled; registryKey:
  // the program's key (the placement is kept there), empty for none.
  TDlgVadaDoru(std::filesystem::path programFolder, std::function<TDocumentLists()> fillLists,
               std::string registryKey = {}, QWidget* parent = nullptr);
  ~TDlgVadaDoru() override;

  // The window for a help file at a context; page chooses the button.
  void ShowVadaDoru(const THelpDocInformation* info, const std::string& helpFile, std::int32_t context, int page,
                    bool clickButton);
  // The window on one of its sources: the button of page is clicked.
  void ShowHelpPage(const THelpDocInformation* info, int page);
  // The modules changed (message 0x243C): the lists are filled again.
  void ListsChanged();
  // Window messages: 0x243C; any other answers 0.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override;

  // Where web addresses go (the desktop's browser); tests record them.
  std::function<void(const QUrl&)> OpenWebAddress;
  // Where a message box would go; tests record the texts.
  std::function<void(const QString&)> ShowMessage;
  // What the feedback is about, asked when Submit is pressed.
  std::function<TFeedbackSource()> FeedbackSource;
  // Sends a feedback record (without it the panel never shows).
  std::function<void(const THelpFeedBackRecord&)> SubmitFeedback;
  // Asks where Print sends the page; nothing when the user cancels. Tests
  // answer for the user.
  std::function<std::optional<THelpPrintTarget>()> ChoosePrintTarget;

  const THelpWindowModel& Model() const { return model_; }
  THelpButton CurrentButton() const { return current_; }
  QToolButton* Button(THelpButton button) const;
  // Whether the tool bar shows the button.
  bool ButtonShown(THelpButton button) const;
  QComboBox& DocumentBox() const { return *documentBox_; }
  QTextBrowser& Content() const { return *content_; }
  // Null when the program has no help collection.
  THelpNavigationPane* Navigation() const { return navigation_; }
  QSplitter& Splitter() const { return *splitter_; }
  QAction& BackAction() const { return *back_; }
  QAction& ForwardAction() const { return *forward_; }
  QAction& HomeAction() const { return *home_; }
  QAction& PrintAction() const { return *print_; }
  // Prints the page shown; false when it could not be printed.
  bool PrintPage(const THelpPrintTarget& target);
  QGroupBox& FeedbackPanel() const { return *feedbackPanel_; }
  // The address of the page shown.
  std::string URL() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // A modal dialog that would block the window leaves it usable.
  bool event(QEvent* event) override;

 private:
  // The window becomes transient for the topmost modal dialog, which Qt's
  // modality spares, so help stays usable over the program's dialogs.
  void StayUsableOverModalDialog();
  void BuildToolBar();
  QToolBar* BuildNavigationBar();
  void BuildFeedbackPanel();
  void RestorePlacement();
  void ApplyPaneWidth();
  void SavePlacement();
  void GoHome();
  void Print();
  std::optional<THelpPrintTarget> AskPrintTarget();
  void FillHelpLists();
  void ApplyButtonStates();
  void PressHelpButton(THelpButton button);
  void PageShown(const QUrl& url);
  void ClickButton(THelpButton button);
  void FillDocumentBox(THelpButton list, int selected);
  void ShowDocumentList(THelpButton list);
  void ShowModuleDocument(int index);
  void ShowProgramHelp();
  void ShowWebSite();
  void ShowNamedPage(const std::string& page, const std::string& folder);
  void ShowHelpContext(const std::string& helpFile, std::int32_t context);
  // A page of a help set (its folder), at the topic's anchor.
  void ShowTopic(const std::filesystem::path& setFolder, const THelpTopic& topic);
  // A file that is no page of a set (a guide).
  void ShowFile(const std::filesystem::path& file);
  void FollowLink(const QUrl& url);
  void Submit();
  void Message(const QString& text);

  std::filesystem::path programFolder_;
  std::function<TDocumentLists()> fillLists_;
  std::string registryKey_;
  THelpWindowModel model_;
  THelpButton current_ = THelpButton::None;
  // While a button shows its own page (pressing_), the set it shows is its
  // own (buttonSet_); a page of another set shown later presses its button.
  bool pressing_ = false;
  std::string buttonSet_;
  struct TPressing {
    explicit TPressing(TDlgVadaDoru& window) : window_(window), was_(window.pressing_) { window_.pressing_ = true; }
    ~TPressing() { window_.pressing_ = was_; }
    TPressing(const TPressing&) = delete;
    TPressing& operator=(const TPressing&) = delete;
    TDlgVadaDoru& window_;
    bool was_;
  };
  // The help set folder of the page shown: links may not leave it.
  std::filesystem::path shownSet_;
  std::array<QToolButton*, kHelpButtonCount> buttons_{};
  // The tool bar shows or hides a button through its action.
  std::array<QAction*, kHelpButtonCount> buttonActions_{};
  QComboBox* documentBox_ = nullptr;
  std::unique_ptr<THelpCollection> collection_;
  QTextBrowser* content_ = nullptr;
  THelpNavigationPane* navigation_ = nullptr;
  QSplitter* splitter_ = nullptr;
  int paneWidth_ = 0;  // the pane's width, until the window is first laid out
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* home_ = nullptr;
  QAction* print_ = nullptr;
  QGroupBox* feedbackPanel_ = nullptr;
  std::array<QRadioButton*, 3> ratings_{};
  QPlainTextEdit* comment_ = nullptr;
  bool filling_ = false;
};

}  // namespace help
