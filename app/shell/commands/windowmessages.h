// The main window's messages without the window: the modules, the page
// viewers and the update program notify it through numbered messages; each
// number has one handler, found in a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class IKBClient;
class IKBFile;
class IKBFileHeader;
class TFormTabs;
class TReturnCommands;
struct TInstantUpdate;
struct TOpenFormInfo;
struct TPageLocation;
struct TPagePosition;

// What the handlers ask of the window and of the panes around the tabs.
class IWindowPanes {
 public:
  virtual ~IWindowPanes() = default;
  // A return's file changed, whichever file (the interview pane follows).
  virtual void ReturnFileChanged() = 0;
  // showChanges: the values changed, which the monitors mark in bold.
  virtual void RefreshMonitors(bool showChanges) = 0;
  // The open return's values changed (it recalculated).
  virtual void ReturnRecalculated() = 0;
  virtual void RefreshNavigator() = 0;
  virtual void RefreshCaption() = 0;
  // The "File Password" dialog; nothing when cancelled.
  virtual std::optional<std::string> AskPassword(const std::u16string& fileName, const std::string& clients) = 0;
  // Brings the window forward and asks whether to exit and install an
  // update now; true for OK.
  virtual bool AskInstallUpdate() = 0;
  // Closes the open return with its questions (a changed one is offered for
  // saving) before the window closes; false when the user keeps it.
  virtual bool AgreeToClose() = 0;
  // Queues the window's closing.
  virtual void PostClose() = 0;
  // The recent-files list: the file shown leaves the menu while it is
  // open; a closed file comes to the top of the list.
  virtual void RecentFileShown(const std::u16string& fileName) = 0;
  virtual void RecentFileClosed(const std::u16string& fileName) = 0;
  // Keeps the edit in front, then prints one form once, all its pages, with
  // the field-code option given.
  virtual void PrintForm(const TPagePosition& position, std::uint8_t fieldCodeOption) = 0;
};

// What the handlers tell the interview pane.
class IInterviewNotices {
 public:
  virtual ~IInterviewNotices() = default;
  // A viewer's focused or stopping place goes to the interview pane while
  // it is shown; the pane's answer, 0 when it is hidden.
  virtual std::int64_t PlaceReached(const TPageLocation& place) = 0;
  // The interview pane hears of a deleted form copy after the tabs.
  virtual void CopyDeleted(const TOpenFormInfo& info) = 0;
};

// Answers to the update program's question.
inline constexpr std::int64_t kInstallNow = 1;
inline constexpr std::int64_t kInstallLater = 2;
// The update program's WParam: 0 asks, 1 only tells.
inline constexpr std::intptr_t kInstallAsk = 0;

class TWindowMessages {
 public:
  TWindowMessages(TReturnCommands& commands, TFormTabs& tabs, IWindowPanes& panes, IInterviewNotices& interview)
      : commands_(commands), tabs_(tabs), panes_(panes), interview_(interview) {}

  // The answer to a message; nothing for a message the window leaves alone.
  std::optional<std::int64_t> Perform(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

  // The handlers, one per message.
  std::int64_t DisplayNameChanged(IKBClient* client);
  std::int64_t FileChanged(IKBFile* file, bool valuesChanged);
  std::int64_t MovementCommand(std::intptr_t command);
  // A deleted copy: the current client's tabs, then the interview pane.
  std::int64_t FormCopyDeleted(const TOpenFormInfo* info);
  // A viewer's place, whichever client: the interview pane answers.
  std::int64_t PlaceReached(const TPageLocation* place);
  // Another program asks for a form of the current client to be printed;
  // the low byte of WParam is the field-code option.
  std::int64_t PrintForm(std::intptr_t mode, const TOpenFormInfo* info);
  // The interview pane asks for a step's form: opened with the flags when
  // it is the current client's.
  std::int64_t OpenStepForm(std::int32_t flags, const TOpenFormInfo* info);
  // The current client's marks: every tab's highlighter and stopping place.
  std::int64_t ClearMarks(IKBClient* client);
  // An editor's instant update of the current client goes to the view in front.
  std::int64_t InstantUpdate(IKBClient* client, const TInstantUpdate* update);
  // Recalculates the open return when it is the file named.
  std::int64_t RecalculateFile(IKBFile* file);
  // Writes the typed password into the module's buffer of
  // kMaxFilePassword + 1 bytes; 1 when entered, 0 when cancelled.
  std::int64_t AskPassword(IKBFileHeader* header, char* buffer);
  std::int64_t MayInstall(std::intptr_t ask);
  // A file was shown, or is being closed for good.
  std::int64_t FileShown(IKBFile* file);
  std::int64_t FileClosed(IKBFile* file);

 private:
  TReturnCommands& commands_;
  TFormTabs& tabs_;
  IWindowPanes& panes_;
  IInterviewNotices& interview_;
};

// Copies at most kMaxFilePassword characters and a terminating zero.
void WritePasswordAnswer(char* buffer, const std::string& password);
