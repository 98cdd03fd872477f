// The main window's message handlers with recording panes: file changes,
// tab commands, deleted copies, the password question and the update
// program's question.
#include "app/shell/commands/windowmessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/entry/commands.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/tests/fakeformtabs.h"
#include "app/shell/tests/testservices.h"
#include "app/viewer/browser/instantupdate.h"
#include "framework/header/fileheader.h"
#include "framework/module/messagerecords.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/testing/stubfile.h"
#include "framework/pageformat/pagelocation.h"
#include "framework/stream.h"
#include "framework/variantstream.h"  // completes the stub client's stream type
#include "platform/identifiers.h"
#include "platform/testing/temphome.h"

namespace {

// Stands in for both the window's panes and the interview pane. Both write to one log, so a test
// can compare the order of calls across the two as well as the calls themselves.
class RecordingPanes : public IWindowPanes, public IInterviewNotices {
 public:
  void ReturnFileChanged() override { log.push_back("file changed"); }
  void RefreshMonitors(bool showChanges) override { log.push_back(showChanges ? "monitors bold" : "monitors"); }
  void ReturnRecalculated() override { log.push_back("recalculated"); }
  void RefreshNavigator() override { log.push_back("navigator"); }
  void RefreshCaption() override { log.push_back("caption"); }
  // Leaves the log alone and keeps the arguments instead. The answer is whatever the test put in
  // password; nullopt, the default, plays a cancelled dialog.
  std::optional<std::string> AskPassword(const std::u16string& fileName, const std::string& clients) override {
    askedFile = fileName;
    askedClients = clients;
    return password;
  }
  bool AskInstallUpdate() override {
    log.push_back("install?");
    return installNow;
  }
  bool AgreeToClose() override {
    log.push_back("close return?");
    return returnLetGo;
  }
  void PostClose() override { log.push_back("close"); }
  void RecentFileShown(const std::u16string& fileName) override { log.push_back("hide " + WideToUtf8(fileName)); }
  void RecentFileClosed(const std::u16string& fileName) override { log.push_back("add " + WideToUtf8(fileName)); }
  // The place is logged before the preset answer goes back, so a test can tell a place that never
  // got here from one answered with 0.
  std::int64_t PlaceReached(const TPageLocation& place) override {
    log.push_back("place " + std::to_string(place.Page));
    return placeAnswer;
  }
  void CopyDeleted(const TOpenFormInfo& info) override {
    log.push_back("interview copy " + std::to_string(info.FormNo) + "/" + std::to_string(info.Slip));
  }
  void PrintForm(const TPagePosition& position, std::uint8_t option) override {
    log.push_back("print " + std::to_string(position.FormNo) + "/" + std::to_string(position.Slip) + " mode " +
                  std::to_string(option) + " view " + std::to_string(position.ViewFlags));
  }

  std::vector<std::string> log;
  std::int64_t placeAnswer = 0;
  std::optional<std::string> password;
  std::u16string askedFile;
  std::string askedClients;
  bool installNow = false;
  bool returnLetGo = true;
};

// Lets every step of opening or closing a return go through unasked: edits commit, saving is
// declined and closing is agreed to. The file choosers answer as if cancelled.
class PlainWindow : public IReturnWindow {
 public:
  bool CommitEdit() override { return true; }
  TSaveAnswer AskSave(const std::string&) override { return TSaveAnswer::No; }
  bool AskClose(const std::string&) override { return true; }
  std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup&) override { return std::nullopt; }
  std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup&) override { return std::nullopt; }
  std::u16string DocumentsFolder() override { return {}; }
  void ReturnClosed() override {}
  void ReturnShown(IKBFile&) override {}
  void ClientShown() override {}
};

// A file with a client of its own, held as a member, so the pointer from GetClient is good only as
// long as the file. Recalculate just counts its calls.
class ClientFile : public StubFile {
 public:
  IKBClient* GetClient() override { return &client; }
  void Recalculate() override { ++recalculations; }
  StubClient client;
  int recalculations = 0;
};

// Fills only the three fields the handlers match on; a test that needs a row or view flags sets
// them on the result. The client is kept as a plain pointer and must outlive the message.
TOpenFormInfo FormInfo(IKBClient* client, std::int32_t formNo, std::int16_t slip) {
  TOpenFormInfo info;
  info.Client = client;
  info.FormNo = formNo;
  info.Slip = slip;
  return info;
}

// Hands out the file the test placed here, whatever path is asked for, so no return has to exist
// on disk.
class OpenServices : public shelltest::TestServices {
 public:
  using TestServices::TestServices;
  com::ComPtr<IKBFile> OpenFile(const std::u16string&, bool) override { return file; }
  com::ComPtr<IKBFile> file;
};

// Wires real tabs, return commands and message handlers to recording views and panes. A test opens
// a return with OpenWithCopies, sends messages through Send and then reads the panes' log, the
// tabs or the views' logs.
class WindowMessages : public ::testing::Test {
 protected:
  // Expects the message to be handled, which is a check in itself. An unhandled one fails the test
  // with its number in hex and yields -1, so the test can still run on.
  std::int64_t Send(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    const auto answer = messages_.Perform(msg, wParam, lParam);
    EXPECT_TRUE(answer.has_value()) << std::hex << msg;
    return answer.value_or(-1);
  }
  // The message as a sender hands it to the bus: its record's number and parameters.
  template <class Record>
  std::int64_t Send(const Record& record) {
    const msg::TMessageParams params = record.Params();
    return Send(Record::kNumber, params.W, params.L);
  }
  // Opens the return with tabs on the given copies of form 7.
  IKBFile* OpenWithCopies(std::initializer_list<std::uint16_t> copies) {
    // The services hold the file for OpenReturn to fetch, while file_ stays a plain pointer
    // through which tests reach the client and the recalculation count.
    file_ = new ClientFile;
    services_.file = com::ComPtr<IKBFile>(static_cast<IKBFile*>(file_));
    commands_.OpenReturn(u"/r/a.S03", false);
    // Starts from no tabs, so the indexes depend only on the copies given. Each tab goes to the
    // end and to the front: {1, 2, 3} leaves copy 3 in front at index 2.
    tabs_.RemoveAllTabs();  // the stub file has no form order
    for (const std::uint16_t copy : copies) {
      TPagePosition p;
      p.FormNo = 7;
      p.Slip = copy;
      tabs_.OpenForm(p, kOpenAtEnd | kOpenToFront);
    }
    return file_;
  }

  // Members are built from here down and destroyed in reverse, so the temporary home is in place
  // before the manager is built and remains until after it is gone.
  platform::testing::TempHome home_;
  // Outlives the manager: the modules report to it as the manager lets them go.
  TLiveObjects live_{[] { return false; }, [] {}};
  TModuleManager manager_{"\\Software\\Orvane\\Test"};
  OpenServices services_{manager_, live_};
  shelltest::FakeHost views_;
  TFormTabs tabs_{views_};
  PlainWindow window_;
  TReturnCommands commands_{services_, tabs_, window_};
  RecordingPanes panes_;
  // The panes are passed twice, once for each interface they implement; both roles therefore write
  // to the same log.
  TWindowMessages messages_{commands_, tabs_, panes_, panes_};
  ClientFile* file_ = nullptr;

  // Adds up the refreshes of all views, so a test that expects 0 covers every tab and not just the
  // front one.
  int Refreshes() {
    int count = 0;
    for (const auto& [view, log] : views_.logs) count += log.refreshes;
    return count;
  }
};

// A null file stands for the open return. The true flag brings the bold monitors and the
// recalculation notice, and the comparison fixes the order of the four calls.
TEST_F(WindowMessages, AFileChangeWithoutAFileRefreshesTheOpenReturn) {
  OpenWithCopies({1});
  Send(msg::TFileChanged{nullptr, true});
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"file changed", "monitors bold", "recalculated", "navigator"}));
  EXPECT_EQ(Refreshes(), 1);
}

// The interview is told before the file is compared with the open one, so its entry is there
// although the monitors, navigator and views are left alone.
TEST_F(WindowMessages, AnotherFilesChangeOnlyRefreshesTheInterview) {
  OpenWithCopies({1});
  StubFile other;
  Send(msg::TFileChanged{&other, true});
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"file changed"}));
  EXPECT_EQ(Refreshes(), 0);
}

// With the flag false the monitors are refreshed without bold and "recalculated" drops out, while
// the navigator is still refreshed.
TEST_F(WindowMessages, AChangeWithoutChangedValuesLeavesTheAuditListAlone) {
  IKBFile* file = OpenWithCopies({1});
  Send(msg::TFileChanged{file, false});
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"file changed", "monitors", "navigator"}));
}

// Null can stand for the open return only when there is one; here the handling ends after the
// interview's notice.
TEST_F(WindowMessages, WithNoReturnOpenAChangeRefreshesOnlyTheInterview) {
  Send(msg::TFileChanged{nullptr, true});
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"file changed"}));
}

// Calls the handler directly instead of sending a message. The first call names a client other
// than the open return's and must leave no entry.
TEST_F(WindowMessages, TheDisplayNameOfTheCurrentClientRefreshesTheCaption) {
  OpenWithCopies({1});
  StubClient other;
  messages_.DisplayNameChanged(&other);
  EXPECT_TRUE(panes_.log.empty());
  messages_.DisplayNameChanged(&file_->client);
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"caption"}));
}

// Copy 3 starts in front at index 2. Next wraps round to 0, Previous wraps back to 2, and Escape
// closes the front tab, leaving two.
TEST_F(WindowMessages, TabCommandsCloseAndSelectTabs) {
  OpenWithCopies({1, 2, 3});
  Send(msg::TMovementCommand{cmd::kNextTab});
  EXPECT_EQ(tabs_.FrontIndex(), 0u);
  Send(msg::TMovementCommand{cmd::kPreviousTab});
  EXPECT_EQ(tabs_.FrontIndex(), 2u);
  Send(msg::TMovementCommand{cmd::kEscape});
  EXPECT_EQ(tabs_.Count(), 2u);
}

// Only copy 1 has a tab at first, so moving to copy 2 has to open one.
TEST_F(WindowMessages, CopyCommandsOpenTheNextAndPreviousCopy) {
  OpenWithCopies({1});
  Send(msg::TMovementCommand{cmd::kNextPageOrCopy});
  EXPECT_EQ(tabs_.FrontView()->GetPosition().Slip, 2);
  // Two steps back, by two different commands: from copy 2 to 1, then to 0. Copy 0 is a valid
  // place to land, and the next step leads from it to 1.
  Send(msg::TMovementCommand{cmd::kPreviousCopy});
  Send(msg::TMovementCommand{cmd::kPreviousPageOrCopy});
  EXPECT_EQ(tabs_.FrontView()->GetPosition().Slip, 0);
  Send(msg::TMovementCommand{cmd::kNextCopy});
  EXPECT_EQ(tabs_.FrontView()->GetPosition().Slip, 1);
}

// The module announces each form of the combination, then the combination
// as a whole; another client's notice changes nothing.
TEST_F(WindowMessages, ADeletedCopyOfTheCurrentClientClosesItsTabAndRenumbersLaterCopies) {
  OpenWithCopies({1, 2, 3});
  panes_.log.clear();
  StubClient other;
  const TOpenFormInfo othersCopy = FormInfo(&other, 7, 2);
  Send(msg::TCopyDeleting{&othersCopy});
  EXPECT_EQ(tabs_.Count(), 3u);
  const TOpenFormInfo deleted = FormInfo(&file_->client, 7, 2);
  // Carries the form number -1 in place of a real form. It must not touch the tabs: after the
  // first notice the old copy 3 is copy 2, and acting on copy 2 again would close it as well.
  const TOpenFormInfo whole = FormInfo(&file_->client, kWholeCombination, 2);
  Send(msg::TCopyDeleting{&deleted});
  Send(msg::TCopyDeleting{&whole});
  ASSERT_EQ(tabs_.Count(), 2u);
  EXPECT_EQ(tabs_.Tab(0).Caption, "  &1. F7/1");
  EXPECT_EQ(tabs_.Tab(1).Caption, "  &2. F7/2");
  // The view's own position has to follow the new number too, not just the caption; this tab held
  // copy 3 before.
  EXPECT_EQ(tabs_.Tab(1).View->GetPosition().Slip, 2);
  // The interview pane hears every notice, after the tabs; it checks the client itself.
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"interview copy 7/2", "interview copy 7/2", "interview copy -1/2"}));
}

// A viewer's place reaches the interview pane whichever client it names,
// and the pane's answer goes back to the viewer.
TEST_F(WindowMessages, AViewersPlaceIsAnsweredByTheInterviewPane) {
  // A default location has page 0, which still counts as a place and is passed on as "place 0".
  const TPageLocation stop{};
  panes_.placeAnswer = 2;
  EXPECT_EQ(Send(msg::TFocusPlace{nullptr, &stop}), 2);
  panes_.placeAnswer = 0;
  const TPageLocation field = MakePageLocation(7, 0, 0, true);
  EXPECT_EQ(Send(msg::TFocusPlace{nullptr, &field}), 0);
  // A message without a place is answered 0 by the handler itself. The log shows it, holding just
  // the two earlier places.
  EXPECT_EQ(Send(msg::TFocusPlace{}), 0);
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"place 0", "place " + std::to_string(field.Page)}));
}

// A form to print: only the current client's, with the low byte of WParam
// as the field-code option and the record's view flags.
TEST_F(WindowMessages, AFormAskedForIsPrintedForTheCurrentClientOnly) {
  OpenWithCopies({1});
  panes_.log.clear();
  StubClient other;
  const TOpenFormInfo othersForm = FormInfo(&other, 9, 0);
  Send(msg::TPrintForm{1, &othersForm});
  // A missing form is accepted and ignored; the message still counts as handled.
  Send(msg::TPrintForm{1, nullptr});
  EXPECT_TRUE(panes_.log.empty());
  TOpenFormInfo form = FormInfo(&file_->client, 9, 2);
  form.ViewFlags = 1;
  // 0x302 has the low byte 2, so the option printed is mode 2 and the upper byte 3 is dropped.
  Send(msg::TPrintForm{0x302, &form});
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"print 9/2 mode 2 view 1"}));
}

TEST_F(WindowMessages, AStepsFormOpensForTheCurrentClientWithTheFlagsGiven) {
  OpenWithCopies({1});
  StubClient other;
  TOpenFormInfo othersForm = FormInfo(&other, 9, 0);
  // The client is checked before any tab is opened, so the count stays at 1.
  Send(msg::TOpenForm{kOpenToFront, &othersForm});
  EXPECT_EQ(tabs_.Count(), 1u);

  TOpenFormInfo step = FormInfo(&file_->client, 9, 2);
  step.Row = 4;
  Send(msg::TOpenForm{kOpenToFront, &step});
  ASSERT_EQ(tabs_.Count(), 2u);
  const TPagePosition shown = tabs_.FrontView()->GetPosition();
  EXPECT_EQ(shown.FormNo, 9);
  EXPECT_EQ(shown.Slip, 2);
  // The flags in the message reach the view as they were sent.
  EXPECT_EQ(views_.viewFlags.back(), kOpenToFront);

  // Without the flag to bring it forward the tab comes, the front stays.
  TOpenFormInfo quiet = FormInfo(&file_->client, 11, 0);
  Send(msg::TOpenForm{0, &quiet});
  EXPECT_EQ(tabs_.Count(), 3u);
  EXPECT_EQ(tabs_.FrontView()->GetPosition().FormNo, 9);
}

TEST_F(WindowMessages, ClearingMarksReachesEveryTabOfTheCurrentClientOnly) {
  OpenWithCopies({1, 2});
  StubClient other;
  Send(msg::TClearMarks{&other});
  // A message that names no client clears nothing; unlike a null file in a file change, it does
  // not stand for the open return.
  Send(msg::TClearMarks{});
  // The logs are keyed by form and copy: 701 is form 7, copy 1, and 702 is copy 2.
  EXPECT_EQ(views_.logs[701].markClears + views_.logs[702].markClears, 0);
  EXPECT_TRUE(panes_.log.empty());
  Send(msg::TClearMarks{&file_->client});
  EXPECT_EQ(views_.logs[701].markClears, 1);
  EXPECT_EQ(views_.logs[702].markClears, 1);
}

TEST_F(WindowMessages, AnInstantUpdateGoesToTheViewInFrontOnly) {
  OpenWithCopies({1, 2});  // copy 2 in front
  const TInstantUpdate update;
  StubClient other;
  Send(msg::TInstantUpdateMessage{&other, &update});
  Send(msg::TInstantUpdateMessage{&file_->client, &update});
  EXPECT_TRUE(views_.logs[701].instantUpdates.empty());
  // Compares addresses, so the view must be given the sender's own record. The single entry also
  // shows that the other client's update was dropped.
  EXPECT_EQ(views_.logs[702].instantUpdates, (std::vector<const TInstantUpdate*>{&update}));
}

TEST_F(WindowMessages, OnlyTheOpenReturnIsRecalculatedOnRequest) {
  OpenWithCopies({1});
  // Opening may recalculate on its own, so the count at this point is the base for the checks
  // below.
  const int opened = file_->recalculations;
  ClientFile other;
  Send(msg::TRecalculateFile{});
  Send(msg::TRecalculateFile{&other});
  EXPECT_EQ(file_->recalculations, opened);
  EXPECT_EQ(other.recalculations, 0);
  Send(msg::TRecalculateFile{file_});
  EXPECT_EQ(file_->recalculations, opened + 1);
}

// Tries a password below the limit, one exactly at it and one over it: 40 characters come back as
// the first 32.
TEST_F(WindowMessages, ThePasswordIsCutTo32CharactersWithItsTerminator) {
  TKBFileHeader header;
  header.SetFileName(u"/r/locked.S03");
  const struct {
    std::string typed;
    std::string written;
  } cases[] = {
      {"secret", "secret"},
      {std::string(32, 'p'), std::string(32, 'p')},
      {std::string(40, 'q'), std::string(32, 'q')},
  };
  for (const auto& c : cases) {
    panes_.password = c.typed;
    // One byte more than the longest password, for the terminator. The buffer is filled with 'x'
    // first, so the end of the string can come only from the terminator that AskPassword writes.
    char buffer[kMaxFilePassword + 1];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(messages_.AskPassword(&header, buffer), 1);
    EXPECT_EQ(std::string(buffer), c.written);
  }
  EXPECT_EQ(panes_.askedFile, u"/r/locked.S03");
}

// The buffer is written only after an answer, so the caller's text survives a cancel. A missing
// header is accepted here as well.
TEST_F(WindowMessages, ACancelledPasswordAnswersZeroAndLeavesTheBufferAlone) {
  panes_.password = std::nullopt;
  char buffer[kMaxFilePassword + 1] = "untouched";
  EXPECT_EQ(messages_.AskPassword(nullptr, buffer), 0);
  EXPECT_STREQ(buffer, "untouched");
}

TEST_F(WindowMessages, TheUpdateProgramIsAnsweredTwoAtOnceWhenItOnlyTells) {
  // With 1 as the parameter no question is asked, as the empty log shows, and the answer is to
  // install later.
  EXPECT_EQ(Send(ids::kMsgMayInstall, 1, 0), kInstallLater);
  EXPECT_TRUE(panes_.log.empty());

  // Now the question is put, and installNow is still false, so the answer is the same as without
  // asking.
  EXPECT_EQ(Send(ids::kMsgMayInstall, kInstallAsk, 0), kInstallLater);
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"install?"}));

  // OK, then the return's own question cancelled: the window stays.
  panes_.log.clear();
  panes_.installNow = true;
  panes_.returnLetGo = false;
  EXPECT_EQ(Send(ids::kMsgMayInstall, kInstallAsk, 0), kInstallLater);
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"install?", "close return?"}));

  // The return saved or let go before the answer, then the window closes.
  panes_.log.clear();
  panes_.returnLetGo = true;
  // Both questions must be agreed to before the answer is to install now. The close is posted
  // last, after the return has been let go.
  EXPECT_EQ(Send(ids::kMsgMayInstall, kInstallAsk, 0), kInstallNow);
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"install?", "close return?", "close"}));
}

// Both handlers take the name from the file itself: showing it hides the menu entry and closing it
// adds the entry back.
TEST_F(WindowMessages, AShownFileLeavesTheRecentFilesMenuAndAClosedOneComesBack) {
  StubFile file;
  file.SetFileName(u"/r/a.S03");
  messages_.FileShown(&file);
  messages_.FileClosed(&file);
  EXPECT_EQ(panes_.log, (std::vector<std::string>{"hide /r/a.S03", "add /r/a.S03"}));
}

// Calls Perform directly, because Send would fail the test on the empty answer that is expected
// here.
TEST_F(WindowMessages, OtherMessagesAreLeftToTheWindow) { EXPECT_FALSE(messages_.Perform(0x240F, 0, 0).has_value()); }

}  // namespace
