// The filing conversation driven through scripted answers and timers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/filing/filingframe.h"
#include "app/filing/pagetext.h"
#include "app/filing/passworddigest.h"
#include "app/filing/testing/fakefiling.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;
using filing::testing::CannedReturn;
using filing::testing::ManualTimers;
using filing::testing::PostedRequest;
using filing::testing::RecordingView;
using filing::testing::ScriptedTransport;

// Written out and not computed with PasswordDigest, so a change in how the digest is made fails
// the tests. The view supplies the password with blanks around it.
constexpr const char* kDigest = "Xr3iwEcK8GOQv6kT6hwscZ==";  // of "secret"
// FixedTime as the progress memo and the logs print it: day first, and 15:04:05 as 03:04:05 pm.
constexpr const char* kNow = "14/09/2003 03:04:05 pm";

// Binary mode keeps the \r\n line ends that the log tests compare. A file that does not exist
// reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A gateway answer: the message details, then More inside the message.
std::string Answer(const std::string& qualifier, const std::string& function, const std::string& more) {
  // An empty function leaves the Function element out altogether. More goes inside MessageDetails,
  // error lists and status reports included, and the tests rely on the engine finding them there.
  return "<?xml version=\"1.0\"?><GovTalkMessage><Header><MessageDetails><Class>IR-SA-SA100</Class>"
         "<Qualifier>" +
         qualifier + "</Qualifier>" + (function.empty() ? "" : "<Function>" + function + "</Function>") + more +
         "</MessageDetails></Header></GovTalkMessage>";
}

// The interval is text and not a number, so that a test can send values that are no valid number
// of seconds.
std::string EndPoint(const std::string& url, const std::string& interval = "1") {
  return "<ResponseEndPoint PollInterval=\"" + interval + "\">" + url + "</ResponseEndPoint>";
}

std::string Ack(const std::string& function, const std::string& id, const std::string& url = "https://gw.test/poll",
                const std::string& interval = "1") {
  return Answer("acknowledgement", function, "<CorrelationID>" + id + "</CorrelationID>" + EndPoint(url, interval));
}

// The engine takes the receipt's date from this stamp, and a delete response without it counts as
// an error.
std::string Stamped(const std::string& more) {
  return more + "<GatewayTimestamp>2003-09-14T15:04:00</GatewayTimestamp>";
}

// Its endpoint, /delete, differs from the DeleteServer of the endpoints file, /submission, so a
// test can tell which of the two a delete used.
const std::string kSubmitResponse =
    Answer("response", "submit", Stamped("<CorrelationID>C1</CorrelationID>" + EndPoint("https://gw.test/delete")));
const std::string kDeleteResponse = Answer("response", "delete", Stamped("<CorrelationID>C1</CorrelationID>"));

// An error answer that stands for success: the one validation error says the return would have
// been accepted outside test conditions. The closing tag comes last, which a later test relies on
// to add a second error.
const std::string kTestOnlyErrors =
    "<ErrorResponse><Error><RaisedBy>IR-GGIS</RaisedBy><Number>2001</Number><Type>Business Rule</Type>"
    "<Text>Return would have been successfully processed if sent under non-test conditions.</Text></Error>"
    "</ErrorResponse>";

// Plays both sides of the conversation without network, event loop or real time. A request stays
// in flight until the test calls Answer or Fail, and a wait lasts until FireRunning ticks the
// timer. The usual rhythm is therefore a post, its answer, then a tick that causes the next post.
// Both fakes throw when used out of turn, so a second request in flight or two running timers fail
// the test.
class FilingConversationTest : public ::testing::Test {
 protected:
  void SetUp() override { UseService("VSIPS", "https://gw.test/submission"); }

  void UseService(const std::string& name, const std::string& submission) {
    // The temporary stream closes the file at the end of the statement, before the frame is built
    // on it.
    std::ofstream(ini_, std::ios::binary)
        << "[Server]\r\nServer=Mine\r\n[Mine]\r\nServerName=" << name << "\r\nSubmissionServer=" << submission
        << "\r\nPollServer=https://gw.test/poll\r\nDeleteServer=https://gw.test/"
           "submission\r\nDataRequestServer=https://gw.test/data\r\n";
    FilingSetup setup{
        ini_.string(), {}, "channel-7", &view_, &transport_, timers_.Factory(), filing::testing::FixedTime};
    // Replaces the frame but keeps the view, the transport and the timers, so posts recorded
    // earlier stay in Posted and counts run on across calls. The old frame's timers take
    // themselves off the shared list as they are destroyed.
    frame_ = std::make_unique<TFrameFiscora2003FileByInternet>(setup);
    // Set before SetFile, so buttons_ also records a change made by that call.
    frame_->OnEnableControls = [this](bool enabled) { buttons_.push_back(enabled); };
    // The blanks around the name are deliberate: the receipt must show it trimmed.
    frame_->SetFile(&return_, returnFile_.string(), "  Mr Smith ");
  }

  // Submits and answers with a submission acknowledgement.
  void SubmitAndAcknowledge() {
    frame_->SubmitFileToInlandRevenue(0);
    // Leaves the frame waiting on its poll timer with C1 as the correlation ID; the next
    // FireRunning sends the first poll.
    transport_.Answer(Ack("submit", "C1"));
  }

  std::string Progress() const { return view_.ProgressText(); }
  bool Shows(const std::string& text) const { return Progress().find(text) != std::string::npos; }
  // Needs at least one recorded post, as back() on an empty vector is undefined.
  const std::string& LastUrl() const { return transport_.Posted.back().Url; }
  // The transaction is over and nothing waits.
  void ExpectEnded() {
    EXPECT_TRUE(view_.Enabled);
    EXPECT_FALSE(frame_->IsBusy());
    EXPECT_FALSE(timers_.AnyRunning());
    EXPECT_FALSE(transport_.Waiting());
  }

  platform::testing::TempHome home_;
  fs::path ini_ = home_.Root() / "Fiscora2003fbi.ini";
  // The logs are written beside this file and named after it: smith.log, then smith_1.log.
  fs::path returnFile_ = home_.Root() / "returns" / "smith.ret";
  RecordingView view_;
  ScriptedTransport transport_;
  ManualTimers timers_;
  CannedReturn return_;
  std::vector<bool> buttons_;
  // Last, so that it is destroyed first. Its timers remove themselves from the list in timers_,
  // and it holds pointers to the view, the transport and the return.
  std::unique_ptr<TFrameFiscora2003FileByInternet> frame_;
};

TEST_F(FilingConversationTest, ASubmissionIsPolledUntilItsResponseAndThenDeleted) {
  SubmitAndAcknowledge();
  EXPECT_EQ(return_.LastParameters.AuthenticationValue, kDigest);  // of the trimmed password
  EXPECT_EQ(return_.LastParameters.SenderID, "user1");
  EXPECT_TRUE(return_.LastParameters.GatewayTest);
  EXPECT_EQ(return_.LastParameters.ChannelURI, "channel-7");
  EXPECT_EQ(view_.CorrelationID, "C1");
  // Two busy answers. Each tick must have waited the 1 second of the last acknowledgement, which
  // is 1000 ms, and a further acknowledgement starts the next wait.
  for (int busy = 0; busy < 2; ++busy) {
    EXPECT_EQ(timers_.FireRunning().LastInterval, 1000);
    transport_.Answer(Ack("submit", "C1"));
  }
  timers_.FireRunning();
  transport_.Answer(kSubmitResponse);
  // The response page appears as soon as the response arrives. The receipt replaces it after the
  // delete has been confirmed.
  EXPECT_NE(view_.Html.find("a valid successful response was received"), std::string::npos);
  timers_.FireRunning();
  transport_.Answer(kDeleteResponse);

  ASSERT_EQ(transport_.Posted.size(), 5u);
  // One submission, three polls and one delete. The delete goes to the endpoint named in the
  // response, not to the DeleteServer of the endpoints file.
  const std::vector<std::string> urls = {"https://gw.test/submission", "https://gw.test/poll", "https://gw.test/poll",
                                         "https://gw.test/poll", "https://gw.test/delete"};
  for (std::size_t i = 0; i < urls.size(); ++i) {
    EXPECT_EQ(transport_.Posted[i].Url, urls[i]) << i;
    EXPECT_NE(transport_.Posted[i].Body.find(std::string("<Value>") + kDigest + "</Value>"), std::string::npos);
  }
  EXPECT_NE(transport_.Posted[1].Body.find("<Qualifier>poll</Qualifier>"), std::string::npos);
  EXPECT_NE(transport_.Posted[1].Body.find("<Key Type =\"UTR\" >1234567890</Key>"), std::string::npos);
  EXPECT_NE(transport_.Posted[4].Body.find("<Function>delete</Function>"), std::string::npos);
  EXPECT_NE(transport_.Posted[4].Body.find("<CorrelationID>C1</CorrelationID>"), std::string::npos);

  EXPECT_NE(view_.Html.find("Inland Revenue Internet Filing Receipt"), std::string::npos);
  // The text form of the page has a row to a line and a tab between cells, so a label and its
  // value can be matched together.
  const std::string receipt = AnswerPageText(view_.Html);
  EXPECT_NE(receipt.find("\nDate:\t2003-09-14T15:04:00\n"), std::string::npos) << receipt;
  EXPECT_NE(receipt.find("\nUser:\tMr Smith\n"), std::string::npos) << receipt;
  EXPECT_TRUE(Progress().ends_with(std::string("\nTransaction successfully completed at ") + kNow + "\n"));
  EXPECT_TRUE(Shows("Preparing your return for Internet filing...  done!\n\nSubmission Transaction started at "));
  EXPECT_TRUE(Shows("Contacting https://gw.test/poll\nResponse OK\nUploading a submission request ("));
  EXPECT_TRUE(Shows(" KB)... Upload complete\nReceived a SUBMISSION ACKNOWLEDGEMENT"));
  // A confirmed delete clears the ID that was shown, since the gateway no longer holds the
  // submission.
  EXPECT_EQ(view_.CorrelationID, "");
  // The controls are enabled before the submission, disabled while it runs and enabled once at its
  // end; the steps in between do not switch them.
  EXPECT_EQ(buttons_, (std::vector<bool>{true, false, true}));
  ExpectEnded();
}

TEST_F(FilingConversationTest, ShiftOrCtrlPreparesAndLogsWithoutSending) {
  // Either key alone is enough. The loop makes two runs with the same return file, which is what
  // produces the two logs checked below.
  for (const TShiftState shift : {TShiftState(ssShift), TShiftState(ssCtrl)}) {
    frame_->SubmitFileToInlandRevenue(shift);
    EXPECT_TRUE(transport_.Posted.empty());
    EXPECT_TRUE(Shows("Preparing your return for Internet filing...  done!"));
    EXPECT_NE(view_.Html.find("Return Prepared"), std::string::npos);
    ExpectEnded();
  }
  const std::string log = ReadAll(returnFile_.parent_path() / "smith.log");
  // A prepared return is logged although the view's Log option is off.
  EXPECT_TRUE(log.starts_with(std::string("[Return prepared @ ") + kNow + "]\r\n\r\n\r\n<GovTalkMessage>"));
  // The digest is as good as the password to the gateway, so the log must hold asterisks in its
  // place.
  EXPECT_EQ(log.find(kDigest), std::string::npos);
  EXPECT_NE(log.find("<Value>********</Value>"), std::string::npos);
  EXPECT_TRUE(fs::exists(returnFile_.parent_path() / "smith_1.log"));
}

TEST_F(FilingConversationTest, LoggedTransactionsGetTheirOwnFilesWithoutTheDigest) {
  view_.Log = true;
  frame_->ListSubmissionsToInlandRevenue();
  // The digest is appended to the answer so that masking is tested in the response half of the log
  // as well as in the request.
  transport_.Answer(Answer("response", "list", "") + std::string(kDigest));
  frame_->ListSubmissionsToInlandRevenue();
  transport_.Answer(Answer("response", "list", ""));
  const std::string first = ReadAll(returnFile_.parent_path() / "smith.log");
  EXPECT_TRUE(first.starts_with(std::string("[Request @ ") + kNow + "]\r\n\r\n\r\n<?xml"));
  // The answer belongs to the same transaction, so it goes into the same file as its request,
  // after a heading of its own.
  EXPECT_NE(first.find(std::string("</GovTalkMessage>\r\n\r\n\r\n\r\n[Response @ ") + kNow + "]\r\n\r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(first.find(kDigest), std::string::npos);
  // The second transaction does not overwrite or extend the first log; it gets the next free name.
  EXPECT_TRUE(fs::exists(returnFile_.parent_path() / "smith_1.log"));
}

TEST_F(FilingConversationTest, AListBeforeAnySubmitHasAnEmptyKeyAndEndsToday) {
  frame_->ListSubmissionsToInlandRevenue();
  EXPECT_EQ(LastUrl(), "https://gw.test/data");
  // The UTR becomes known when the return's document is built for a submission. Before that the
  // list request still has its Key element, with no text in it.
  EXPECT_NE(transport_.Posted[0].Body.find("<Key Type =\"UTR\" ></Key>"), std::string::npos);
  EXPECT_NE(transport_.Posted[0].Body.find("<EndDate>14/09/2003</EndDate>"), std::string::npos);
  transport_.Answer(Answer("response", "list",
                           "<StatusReport><StatusRecord><CorrelationID>L1</CorrelationID><Status>s</Status>"
                           "<Timestamp>t</Timestamp></StatusRecord></StatusReport>"));
  // The link has the form that HotSpotClick takes: the action, a bar and the correlation ID.
  EXPECT_NE(view_.Html.find("HREF=\"delete|L1\""), std::string::npos);
  EXPECT_TRUE(Progress().ends_with(std::string("Received a DATA RESPONSE from Gateway\n\nTransaction successfully "
                                               "completed at ") +
                                   kNow + "\n"));
  ExpectEnded();
}

TEST_F(FilingConversationTest, EveryServiceButTheLiveGatewayIsATest) {
  // The service name is compared without regard to letter case, and a name the program does not
  // know, such as Other, counts as a test service.
  for (const auto& [service, flag] :
       {std::pair{"GGIS", "0"}, {"ggis", "0"}, {"VSIPS", "1"}, {"TPVS", "1"}, {"Other", "1"}}) {
    UseService(service, "https://gw.test/submission");
    frame_->ListSubmissionsToInlandRevenue();
    EXPECT_NE(transport_.Posted.back().Body.find(std::string("<GatewayTest>") + flag + "</GatewayTest>"),
              std::string::npos)
        << service;
    // Answered so that the transport is free again: a post in the next round would throw while
    // this one is in flight.
    transport_.Answer(Answer("response", "list", ""));
  }
}

TEST_F(FilingConversationTest, ADeleteFromTheListEndsWithTheRefreshedListAndOneClosingLine) {
  ASSERT_TRUE(frame_->HotSpotClick("delete|L1"));
  // No response has named an endpoint for this submission, so the delete goes to the DeleteServer
  // of the endpoints file.
  EXPECT_EQ(LastUrl(), "https://gw.test/submission");
  EXPECT_NE(transport_.Posted[0].Body.find("<CorrelationID>L1</CorrelationID>"), std::string::npos);
  transport_.Answer(Answer("response", "delete", "<CorrelationID>L1</CorrelationID>"));
  // The confirmed delete is not the end yet: the refreshed list is already on its way, so the
  // controls must stay disabled.
  EXPECT_TRUE(view_.Enabled == false);
  EXPECT_EQ(LastUrl(), "https://gw.test/data");
  // The refresh is the data request, which carries no key, unlike the list request.
  EXPECT_EQ(transport_.Posted[1].Body.find("<Key "), std::string::npos);
  transport_.Answer(Answer("response", "list", "<StatusReport/>"));
  EXPECT_NE(view_.Html.find("<B>CorrelationID</B>"), std::string::npos);
  const std::string closing = std::string("Transaction successfully completed at ") + kNow;
  EXPECT_TRUE(Progress().ends_with("Received a DATA RESPONSE from Gateway\n\n" + closing + "\n"));
  // Finding the same position from the front and from the back means that the closing line appears
  // exactly once, although two requests were made.
  EXPECT_EQ(Progress().find(closing), Progress().rfind(closing));
  ExpectEnded();
  // A link of another kind is reported as not handled and sends nothing, so the count stays at
  // two.
  EXPECT_FALSE(frame_->HotSpotClick("mailto:someone"));
  EXPECT_EQ(transport_.Posted.size(), 2u);
}

TEST_F(FilingConversationTest, AViewLinkPollsThatSubmission) {
  // Upper case here and lower case in the delete test: the action of a link is matched without
  // regard to case.
  ASSERT_TRUE(frame_->HotSpotClick("POLL|L7"));
  EXPECT_EQ(view_.CorrelationID, "L7");
  EXPECT_EQ(LastUrl(), "https://gw.test/poll");
  EXPECT_NE(transport_.Posted[0].Body.find("<CorrelationID>L7</CorrelationID>"), std::string::npos);
}

TEST_F(FilingConversationTest, AFatalErrorEndsBeforeTheAcknowledgementAndIsRecoveredOnceAfterIt) {
  frame_->SubmitFileToInlandRevenue(0);
  // No acknowledgement has come, so there is no submission to delete and the transaction ends at
  // once.
  transport_.Fail(TransportFailure::ConnectOrTimeout);
  EXPECT_NE(view_.Html.find("has not responded due to a connection time out."), std::string::npos);
  EXPECT_TRUE(Shows("Submission Terminated at "));
  ExpectEnded();

  SubmitAndAcknowledge();
  timers_.FireRunning();
  // The gateway has acknowledged C1 by now, so an unreadable answer does not end the transaction.
  // It counts as an error, and a delete for C1 is put on the timer.
  transport_.Answer("no xml at all");
  EXPECT_NE(view_.Html.find("Unable to parse XML document"), std::string::npos);
  EXPECT_TRUE(Shows("Attempting to resolve fatal submission error...\n\n"));
  EXPECT_EQ(frame_->ErrorCount(), 1);
  ManualTimers::Timer& recovery = timers_.FireRunning();
  // The unreadable answer named no interval, so the wait is the default one.
  EXPECT_EQ(recovery.LastInterval, kDefaultWaitMilliseconds);
  EXPECT_NE(transport_.Posted.back().Body.find("<Function>delete</Function>"), std::string::npos);
  EXPECT_NE(transport_.Posted.back().Body.find("<CorrelationID>C1</CorrelationID>"), std::string::npos);
  const std::size_t sent = transport_.Posted.size();
  transport_.Fail(TransportFailure::Socket, "Connection reset by peer");
  EXPECT_NE(view_.Html.find("Unable to connect to the Government Gateway. Connection reset by peer"),
            std::string::npos);
  // The failed recovery delete is not followed by another; the transaction is over.
  EXPECT_EQ(transport_.Posted.size(), sent);
  ExpectEnded();
}

// The thirtieth tick of the poll timer gives up: twenty-nine polls.
TEST_F(FilingConversationTest, PollingGivesUpOnTheThirtiethTick) {
  // The budget starts at 30 and a tick may send while the decremented count is above zero. Ticks 1
  // to 29 leave 29 down to 1 and send a poll; tick 30 leaves 0 and gives up.
  SubmitAndAcknowledge();
  int polls = 0;
  while (timers_.AnyRunning()) {
    timers_.FireRunning();
    // A tick that leaves nothing in flight is the one that gave up.
    if (!transport_.Waiting()) break;
    ++polls;
    transport_.Answer(Ack("submit", "C1"));
  }
  EXPECT_EQ(polls, 29);
  EXPECT_NE(view_.Html.find("Submission Timeout"), std::string::npos);
  EXPECT_NE(view_.Html.find("tried thirty times unsuccessfully to poll"), std::string::npos);
  EXPECT_TRUE(Shows("Submission Terminated at "));
  EXPECT_FALSE(frame_->IsBusy());
}

// The delete's timer gives up on its thirtieth tick as the poll's does: the
// first delete and twenty-nine re-sent, thirty in all.
TEST_F(FilingConversationTest, DeletingGivesUpOnTheThirtiethTickAfterThirtyDeletes) {
  SubmitAndAcknowledge();
  timers_.FireRunning();
  transport_.Answer(kSubmitResponse);
  timers_.FireRunning();  // the first delete
  int resends = 0;
  for (;;) {
    // An acknowledged delete is sent again after the interval given here, 3 seconds or 3000 ms.
    // The endpoint in it must have no effect.
    transport_.Answer(Ack("delete", "C1", "https://gw.test/ignored", "3"));
    EXPECT_EQ(timers_.FireRunning().LastInterval, 3000);
    if (!transport_.Waiting()) break;
    EXPECT_EQ(LastUrl(), "https://gw.test/delete");  // the endpoint of the response, not of the acknowledgement
    ++resends;
  }
  // The first delete runs on a timer of its own and takes nothing from the budget, so the 29
  // sending ticks of the re-send timer add to it and make thirty.
  EXPECT_EQ(1 + resends, 30);
  EXPECT_NE(view_.Html.find("tried thirty times to delete the submission request unsuccessfully"), std::string::npos);
  EXPECT_TRUE(Shows("Submission Terminated at "));
  EXPECT_FALSE(frame_->IsBusy());
}

TEST_F(FilingConversationTest, TheWaitIsTheIntervalTheGatewayAsksForWithinBounds) {
  // The interval is held between 1 second and 3600: 0 and -5 become 1, and 999999 becomes 3600. An
  // absent or non-numeric interval gives 10. The second row also shows that the qualifier's letter
  // case does not matter.
  const struct {
    std::string qualifier;
    std::string interval;  // "-" for no attribute
    int seconds;
  } cases[] = {{"acknowledgement", "30", 30}, {"ACKNOWLEDGEMENT", "-", 10}, {"acknowledgement", "x", 10},
               {"acknowledgement", "0", 1},   {"acknowledgement", "-5", 1}, {"acknowledgement", "999999", 3600}};
  for (const auto& c : cases) {
    frame_->SubmitFileToInlandRevenue(0);
    const std::string endPoint = c.interval == "-" ? "<ResponseEndPoint>https://gw.test/p2</ResponseEndPoint>"
                                                   : EndPoint("https://gw.test/p2", c.interval);
    transport_.Answer(Answer(c.qualifier, "submit", "<CorrelationID>C1</CorrelationID>" + endPoint));
    EXPECT_TRUE(Shows("Responding to Gateway request in " + std::to_string(c.seconds) + " seconds...\n\n"))
        << c.interval;
    EXPECT_EQ(timers_.FireRunning().LastInterval, c.seconds * 1000) << c.interval;
    // The poll goes to the endpoint of the acknowledgement, not to the PollServer of the endpoints
    // file.
    EXPECT_EQ(LastUrl(), "https://gw.test/p2");
    // An error answer ends the transaction, so the next row starts with no timer running and
    // nothing in flight.
    transport_.Answer(Answer("error", "", "<GovTalkErrors/><GatewayTimestamp>T</GatewayTimestamp>"));
    ExpectEnded();
  }
}

TEST_F(FilingConversationTest, ATestOnlySuccessIsDeletedOnATestServiceAndEndsOnTheLiveOne) {
  SubmitAndAcknowledge();
  timers_.FireRunning();
  transport_.Answer(
      Answer("error", "",
             Stamped("<CorrelationID>C1</CorrelationID>" + EndPoint("https://gw.test/del", "2") + kTestOnlyErrors)));
  // The single test-only error is treated as a success on a test service. It is not counted, and
  // the submission is deleted through the endpoint and after the 2 seconds that the answer names.
  EXPECT_EQ(frame_->ErrorCount(), 0);
  EXPECT_NE(view_.Html.find("FILING BY INTERNET MESSAGES"), std::string::npos);
  EXPECT_EQ(timers_.FireRunning().LastInterval, 2000);
  EXPECT_EQ(LastUrl(), "https://gw.test/del");
  transport_.Answer(kDeleteResponse);
  EXPECT_EQ(view_.Html.find("Filing Receipt"), std::string::npos);  // none after an error answer
  EXPECT_TRUE(Shows("Transaction successfully completed at "));
  ExpectEnded();

  // The same error from the live service is a real one: the transaction is terminated and no
  // delete is scheduled.
  UseService("GGIS", "https://gw.test/submission");
  SubmitAndAcknowledge();
  EXPECT_FALSE(return_.LastParameters.GatewayTest);
  timers_.FireRunning();
  transport_.Answer(Answer("error", "", Stamped("<CorrelationID>C1</CorrelationID>" + kTestOnlyErrors)));
  EXPECT_TRUE(Shows("Submission Terminated at "));
  ExpectEnded();
}

TEST_F(FilingConversationTest, TwoValidationErrorsOfWhichOnlyTheFirstIsTestOnlyAreANormalErrorAnswer) {
  SubmitAndAcknowledge();
  timers_.FireRunning();
  // Cuts the closing tag off the canned list and puts it back after a second error, so the
  // test-only error comes first in a list of two.
  const std::string errors =
      kTestOnlyErrors.substr(0, kTestOnlyErrors.size() - std::string("</ErrorResponse>").size()) +
      "<Error><RaisedBy>IR</RaisedBy><Number>7</Number></Error></ErrorResponse>";
  transport_.Answer(Answer(
      "error", "",
      Stamped("<CorrelationID>C1</CorrelationID>" + EndPoint("https://gw.test/d") + "<GovTalkErrors/>" + errors)));
  // A test-only error at the head of the list does not make the answer a success. The answer is
  // counted as an error and the transaction ends without a delete, although an endpoint was given.
  EXPECT_EQ(frame_->ErrorCount(), 1);
  EXPECT_NE(view_.Html.find("FILING BY INTERNET ERROR MESSAGES"), std::string::npos);
  EXPECT_NE(view_.Html.find("Number of Inland Revenue validation errors: 2<BR>"), std::string::npos);
  EXPECT_TRUE(Shows("Submission Terminated at "));
  ExpectEnded();
}

TEST_F(FilingConversationTest, TransfersAreReportedInKilobytesRoundedHalfToEven) {
  // With 1024 bytes to the KB, 1536 is 1.5 and goes to the even 2, 2560 is 2.5 and also goes to 2,
  // 2561 is just above the half and gives 3, and 511 is just below it and gives 0. A transfer of 0
  // bytes writes no line.
  const struct {
    std::int64_t bytes;
    std::string line;
  } cases[] = {{1536, "(2 KB)"}, {2560, "(2 KB)"}, {2561, "(3 KB)"}, {511, "(0 KB)"}, {0, ""}};
  for (const auto& c : cases) {
    transport_.TransferBytes = c.bytes;
    frame_->ListSubmissionsToInlandRevenue();
    transport_.Answer(Answer("response", "list", ""));
    EXPECT_EQ(Shows("Uploading a submission request " + c.line + "..."), !c.line.empty()) << c.bytes;
    // The row with 0 bytes comes last and must find no upload line, so this also shows that the
    // memo starts afresh with a new transaction.
    EXPECT_EQ(Shows("Uploading"), !c.line.empty()) << c.bytes;
  }
}

TEST_F(FilingConversationTest, AnswersWithNoNextStepEndTheTransaction) {
  const std::string cases[] = {
      "<GovTalkMessage><Header/></GovTalkMessage>",  // no Qualifier
      Answer("response", "unknown", ""),             // a response of no known function
      Answer("error", "",
             Stamped("<GovTalkErrors><Error><RaisedBy>IR</RaisedBy><Number>1033</Number></Error>"
                     "</GovTalkErrors>")),  // a submission the gateway keeps
  };
  // These answers are understood but lead nowhere, so the closing line says ended: neither
  // completed nor terminated.
  for (const std::string& answer : cases) {
    frame_->SubmitFileToInlandRevenue(0);
    transport_.Answer(answer);
    EXPECT_TRUE(Shows(std::string("\n\nTransaction ended at ") + kNow + "\n")) << answer;
    ExpectEnded();
  }
  UseService("TPVS", "https://check.test/SA100/post.slt");
  frame_->SubmitFileToInlandRevenue(0);
  // A response that comes straight back from this address is final. Its function and endpoint
  // would call for a delete elsewhere, but none is scheduled here.
  transport_.Answer(kSubmitResponse);
  EXPECT_NE(view_.Html.find("a valid successful response"), std::string::npos);
  EXPECT_TRUE(Shows("Transaction ended at "));
  // The three cases above and this one made one post each, so none of them was followed by a poll
  // or a delete.
  EXPECT_EQ(transport_.Posted.size(), 4u);
  ExpectEnded();
}

TEST_F(FilingConversationTest, UnknownAnswersAreFatalWithTheirValues) {
  // The page repeats the odd value it received. An acknowledgement without a function is reported
  // as an empty response, and one for a delete must name its correlation ID.
  const struct {
    std::string answer;
    std::string message;
  } cases[] = {
      {Answer("bogus", "", ""), "An unknown qualifier (bogus) was received from the Government Gateway"},
      {Answer("acknowledgement", "", ""), "An empty response was received from the Government Gateway"},
      {Answer("acknowledgement", "odd", ""), "The program received an unknown acknowledgement (odd) from the Gateway"},
      {Answer("acknowledgement", "delete", ""), "No Correlation ID was sent from the Government Gateway"},
  };
  for (const auto& c : cases) {
    frame_->SubmitFileToInlandRevenue(0);
    transport_.Answer(c.answer);
    EXPECT_NE(view_.Html.find("Fatal Submission Error"), std::string::npos) << c.answer;
    EXPECT_NE(view_.Html.find(c.message), std::string::npos) << view_.Html;
    ExpectEnded();
  }
}

TEST_F(FilingConversationTest, AFailedDeleteResponseIsCountedAsAnError) {
  SubmitAndAcknowledge();
  timers_.FireRunning();
  transport_.Answer(kSubmitResponse);
  timers_.FireRunning();
  transport_.Answer(Answer("response", "delete", ""));  // no GatewayTimestamp for the receipt
  // The gateway did confirm the delete, so the transaction still counts as completed, but with the
  // error in its closing line.
  EXPECT_TRUE(Shows(std::string("Transaction completed with 1 errors at ") + kNow));
  EXPECT_NE(view_.Html.find("has no GatewayTimestamp"), std::string::npos);
  ExpectEnded();
}

TEST_F(FilingConversationTest, InsecureEndpointsAndFailedConnectionsSendNothingMore) {
  // The scheme is checked before the transport is used, so nothing is recorded as posted.
  UseService("VSIPS", "http://gw.test/submission");
  frame_->SubmitFileToInlandRevenue(0);
  EXPECT_TRUE(transport_.Posted.empty());
  EXPECT_NE(view_.Html.find("is not a secure (https) address"), std::string::npos);
  ExpectEnded();

  // No address in the file and no host set: the refusal names the setting
  // and the file's key.
  UseService("VSIPS", "");
  frame_->SubmitFileToInlandRevenue(0);
  EXPECT_TRUE(transport_.Posted.empty());
  EXPECT_NE(view_.Html.find("No Government Gateway address is configured"), std::string::npos);
  EXPECT_NE(view_.Html.find("Filing\\TestGatewayHost"), std::string::npos) << view_.Html;
  // The message gives the key, the section that Server= selected and the full path of the file, so
  // the user can find the line to fill in.
  EXPECT_NE(view_.Html.find("SubmissionServer in the section [Mine] of the endpoints file " + ini_.string()),
            std::string::npos)
      << view_.Html;

  UseService("VSIPS", "https://gw.test/submission");
  const struct {
    TransportFailure failure;
    int status;
    std::string message;
  } failures[] = {
      {TransportFailure::Tls, 0, "Unable to connect to the Government Gateway site using Secure Sockets Layer (SSL)."},
      {TransportFailure::SslLibrary, 0, "Unable to load the Secure Sockets Layer (SSL) library"},
      {TransportFailure::NotSecure, 0, "The certificate file ca.pem could not be read."},
      {TransportFailure::None, 302, "answered with the HTTP status 302."},
  };
  for (const auto& f : failures) {
    frame_->SubmitFileToInlandRevenue(0);
    // A status other than 0 means that the request got through and the server answered with
    // something other than success. It goes through Answer, whose disconnect step writes the
    // "Connection closed" line.
    if (f.status != 0) {
      transport_.Answer("", f.status);
      EXPECT_TRUE(Shows("Connection closed"));
    } else {
      // The same detail is passed for the three transport failures. The NotSecure row expects it
      // on the page as the message itself, while the other two expect their own fixed text.
      transport_.Fail(f.failure, "The certificate file ca.pem could not be read.");
    }
    EXPECT_NE(view_.Html.find(f.message), std::string::npos) << f.message;
    ExpectEnded();
  }
  // One post for each of the four failures. The two refused addresses above added none, and no
  // failure was tried again.
  EXPECT_EQ(transport_.Posted.size(), 4u);
}

// An acknowledgement that names the submission but no usable endpoint: the
// gateway holds the submission, so it is deleted through the endpoints
// file's DeleteServer after the usual wait, never through the answer's
// endpoint.
TEST_F(FilingConversationTest, AnAcknowledgementWithoutAnHttpsEndpointKeepsItsIdAndDeletesTheSubmission) {
  // The expected messages contain HTML entities because text from the gateway is escaped before it
  // goes into the page.
  const struct {
    std::string answer;
    std::string message;
  } cases[] = {
      {Ack("submit", "C1", "http://evil.test/poll"), "&quot;http://evil.test/poll&quot; is not a secure"},
      {Answer("acknowledgement", "submit", "<CorrelationID>C1</CorrelationID>"),
       "The gateway&#39;s answer has no ResponseEndPoint."},
  };
  for (const auto& c : cases) {
    // Posts pile up over the cases, so the count is taken relative to this point.
    const std::size_t before = transport_.Posted.size();
    frame_->SubmitFileToInlandRevenue(0);
    transport_.Answer(c.answer);
    EXPECT_EQ(view_.CorrelationID, "C1");
    EXPECT_NE(view_.Html.find(c.message), std::string::npos) << view_.Html;
    EXPECT_NE(view_.Html.find("The submission with the correlation ID C1 will be deleted."), std::string::npos);
    EXPECT_TRUE(Shows("Attempting to resolve fatal submission error...\n\n"));
    // The transaction is still open while the delete waits on its timer.
    EXPECT_FALSE(view_.Enabled);

    ManualTimers::Timer& recovery = timers_.FireRunning();
    EXPECT_EQ(recovery.LastInterval, kDefaultWaitMilliseconds);
    // The submission and its delete, with no poll in between.
    ASSERT_EQ(transport_.Posted.size(), before + 2);
    EXPECT_EQ(LastUrl(), "https://gw.test/submission");  // the file's DeleteServer
    EXPECT_NE(transport_.Posted.back().Body.find("<Function>delete</Function>"), std::string::npos);
    EXPECT_NE(transport_.Posted.back().Body.find("<CorrelationID>C1</CorrelationID>"), std::string::npos);
    transport_.Answer(kDeleteResponse);
    // The delete succeeded, so the transaction is completed; the one error is the unusable
    // acknowledgement.
    EXPECT_TRUE(Shows(std::string("Transaction completed with 1 errors at ") + kNow));
    EXPECT_EQ(view_.Html.find("Filing Receipt"), std::string::npos);  // the error page stays
    ExpectEnded();
  }
  for (const PostedRequest& posted : transport_.Posted) EXPECT_EQ(posted.Url.find("evil"), std::string::npos);
}

// A failure before the gateway named any submission in this transaction
// ends it: an id from an earlier transaction is not deleted again.
TEST_F(FilingConversationTest, AFailureWithNoCorrelationIdInTheTransactionSendsNoDeleteAndSaysWhy) {
  // Runs a whole transaction first, so that an ID from an earlier one exists which the failures
  // below could wrongly pick up.
  SubmitAndAcknowledge();
  timers_.FireRunning();
  transport_.Answer(kSubmitResponse);
  timers_.FireRunning();
  transport_.Answer(kDeleteResponse);
  ExpectEnded();

  for (const TransportFailure failure : {TransportFailure::Tls, TransportFailure::ConnectOrTimeout}) {
    const std::size_t before = transport_.Posted.size();
    frame_->SubmitFileToInlandRevenue(0);
    transport_.Fail(failure, "The issuer certificate of a locally looked up certificate could not be found");
    ExpectEnded();
    // The submission alone was posted; no delete followed it.
    EXPECT_EQ(transport_.Posted.size(), before + 1);
    EXPECT_FALSE(Shows("Attempting to resolve"));
    EXPECT_FALSE(Shows("DELETE_REQUEST"));
    EXPECT_TRUE(Shows(std::string("Submission Terminated at ") + kNow));
    // Taken as text, so that sentences can be matched across the page's markup.
    const std::string page = AnswerPageText(view_.Html);
    EXPECT_NE(page.find("The transaction has ended. No correlation ID was received in it, so there is no "
                        "submission to delete."),
              std::string::npos)
        << page;
    if (failure == TransportFailure::Tls) {
      EXPECT_NE(page.find("using Secure Sockets Layer (SSL). The issuer certificate of a locally looked up"),
                std::string::npos)
          << page;
      // The network's words end without a full stop: the next sentence
      // does not run on from them.
      EXPECT_NE(page.find("could not be found. The transaction has ended."), std::string::npos) << page;
    }
  }
}

// The correlation ID shown belongs to the transaction that received it: the
// next submission starts without it, so one that fails before the gateway
// names it shows none beside a page that says none was received.
TEST_F(FilingConversationTest, ANewSubmissionStartsWithoutTheLastCorrelationId) {
  SubmitAndAcknowledge();
  timers_.FireRunning();
  transport_.Answer("no xml at all");  // fatal after the acknowledgement
  timers_.FireRunning();
  transport_.Fail(TransportFailure::Socket, "Connection reset by peer");  // and its delete fails too
  ExpectEnded();
  // A failed delete leaves the ID on show, as the gateway may still hold the submission; a
  // confirmed one would have cleared it.
  ASSERT_EQ(view_.CorrelationID, "C1");

  frame_->SubmitFileToInlandRevenue(0);
  // Checked while the request is in flight, so the ID must go at the start of the submission and
  // not when it fails.
  EXPECT_EQ(view_.CorrelationID, "") << "shown while the new submission is sent";
  transport_.Fail(TransportFailure::ConnectOrTimeout);
  ExpectEnded();
  EXPECT_NE(AnswerPageText(view_.Html).find("No correlation ID was received in it"), std::string::npos);
  EXPECT_EQ(view_.CorrelationID, "");
}

TEST_F(FilingConversationTest, APreparationErrorIsFatalAndLeavesTheLineOpen) {
  // Makes BuildFilingDocument throw; the text of the exception must reach the error page.
  return_.Error = "Unable to prepare the return for Internet filing. No UTR. Unable to continue.";
  frame_->SubmitFileToInlandRevenue(0);
  // The line break directly after the dots shows that "done!" was not added: the memo keeps the
  // step as it stood when it failed.
  EXPECT_TRUE(Shows("Preparing your return for Internet filing...\n"));
  EXPECT_FALSE(Shows("done!"));
  EXPECT_NE(view_.Html.find("No UTR. Unable to continue."), std::string::npos);
  EXPECT_TRUE(transport_.Posted.empty());
  ExpectEnded();
}

}  // namespace
