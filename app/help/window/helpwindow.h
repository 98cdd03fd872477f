// The help window: a window of its own with a tool bar of help sources, a
// document box that picks a module's help, the help pages in a text
// browser and, under them, the feedback panel. One instance is made on
// first use and kept until the program ends. Its rules are the model's
// (app/help/engine/helpwindowmodel.h); this class shows them.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/help/engine/helpfeedback.h"
#include "app/help/engine/helpwindowmodel.h"
#include "app/lib/qt/messagebus.h"

class QAction;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace help {

inline constexpr char kHelpWindowCaptionAtDesign[] = "Help";
inline constexpr char kHelpDisplayError[] = "Error displaying help";
// The registry section of the window's placement.
inline constexpr char kHelpPlacementSection[] = "EmbeddedHTMLHelp";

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

  const THelpWindowModel& Model() const { return model_; }
  THelpButton CurrentButton() const { return current_; }
  QToolButton* Button(THelpButton button) const;
  // Whether the tool bar shows the button.
  bool ButtonShown(THelpButton button) const;
  QComboBox& DocumentBox() const { return *documentBox_; }
  QTextBrowser& Content() const { return *content_; }
  QGroupBox& FeedbackPanel() const { return *feedbackPanel_; }
  // The address of the page shown.
  std::string URL() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // A modal dialog that would block the window leaves it usable.
  bool event(QEvent* event) override;

 private:
  // The window becomes transient for the topmost modal dialog, which Qt's
  // modality spares, so help stays usable over the program's dialogs.
  void StayUsableOverModalDialog();
  void BuildToolBar();
  void BuildFeedbackPanel();
  void FillHelpLists();
  void ApplyButtonStates();
  void PressHelpButton(THelpButton button);
  void ClickButton(THelpButton button);
  void FillDocumentBox(THelpButton list, int selected);
  void ShowDocumentList(THelpButton list);
  void ShowModuleDocument(int index);
  void ShowProgramHelp();
  void ShowWebSite();
  void ShowNamedPage(const std::string& page, const std::string& folder);
  void ShowHelpContext(const std::string& helpFile, std::int32_t context);
  void ShowFile(const std::filesystem::path& file);
  void FollowLink(const QUrl& url);
  void Submit();
  void Message(const QString& text);

  std::filesystem::path programFolder_;
  std::function<TDocumentLists()> fillLists_;
  std::string registryKey_;
  THelpWindowModel model_;
  THelpButton current_ = THelpButton::None;
  // The help set folder of the page shown: links may not leave it.
  std::filesystem::path shownSet_;
  std::array<QToolButton*, kHelpButtonCount> buttons_{};
  // The tool bar shows or hides a button through its action.
  std::array<QAction*, kHelpButtonCount> buttonActions_{};
  QComboBox* documentBox_ = nullptr;
  QTextBrowser* content_ = nullptr;
  QGroupBox* feedbackPanel_ = nullptr;
  std::array<QRadioButton*, 3> ratings_{};
  QPlainTextEdit* comment_ = nullptr;
  bool filling_ = false;
};

}  // namespace help
