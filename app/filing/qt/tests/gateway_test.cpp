// The filing conversation over HTTPS against a local test gateway.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/filing/filingframe.h"
#include "app/filing/passworddigest.h"
#include "app/filing/qt/loadedfilingtransport.h"
#include "app/filing/qt/qtfilingtimer.h"
#include "app/filing/qt/qtfilingtransport.h"
#include "app/filing/testing/fakefiling.h"
#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/testgateway.h"

namespace {

namespace fs = std::filesystem;
using filing::testing::CannedReturn;
using filing::testing::RecordingView;
using fiscora::testing::RecordedRequest;
using fiscora::testing::ScriptedReply;
using fiscora::testing::TestCertificates;
using fiscora::testing::TTestHttpsServer;

// The arguments are pasted in unescaped, and More lands inside MessageDetails after Function, so
// callers pass ready-made elements such as CorrelationID and ResponseEndPoint.
QByteArray Answer(const QByteArray& qualifier, const QByteArray& function, const QByteArray& more) {
  return "<GovTalkMessage><Header><MessageDetails><Qualifier>" + qualifier + "</Qualifier><Function>" + function +
         "</Function>" + more + "</MessageDetails></Header></GovTalkMessage>";
}

ScriptedReply Reply(const QByteArray& body, int status = 200) {
  ScriptedReply reply;
  reply.Status = status;
  reply.Body = body;
  return reply;
}

// A request is what the gateway accepts: the class, the sender, the digest
// of the trimmed password and, in the requests after the submission, the
// key of the return's UTR.
bool Acceptable(const RecordedRequest& request) {
  // The view's password is "secret" with a blank at either end, so this digest matches only if the
  // engine trims the password before hashing it.
  const QByteArray digest = QByteArray::fromStdString(PasswordDigest("secret"));
  // The canned return document has no Qualifier element, so the submission skips the key check.
  // The poll and delete requests do have one and must carry the key, spelled with the spacing the
  // XML writer produces.
  const bool keyed =
      !request.Body.contains("<Qualifier>") || request.Body.contains("<Key Type =\"UTR\" >1234567890</Key>");
  return request.Method == "POST" && request.Header("Content-Type").startsWith("text/xml") &&
         request.Body.contains("<Class>IR-SA-SA100</Class>") && request.Body.contains("<SenderID>user1</SenderID>") &&
         request.Body.contains("<Value>" + digest + "</Value>") && keyed;
}

class FilingGatewayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Comes first because Qt's event loop and sockets, on which the tests run, need an application
    // object.
    fiscora::testing::TestCoreApplication();
    folder_ = new platform::testing::TempHome("filing-gateway");
    // Two certificate sets in one folder, kept apart by name. The server presents trusted_; other_
    // supplies a CA file that does not vouch for it.
    trusted_ = TestCertificates::Make(QString::fromStdString(folder_->Root().string()), "gateway");
    other_ = TestCertificates::Make(QString::fromStdString(folder_->Root().string()), "other");
  }
  static void TearDownTestSuite() {
    // The suite owns the folder through a static pointer, since it is shared between fixture
    // objects. Clearing the pointer lets the suite be set up again in the same process.
    delete folder_;
    folder_ = nullptr;
  }

  // Starts the gateway with Script and a frame whose endpoints point at it.
  void Start(TTestHttpsServer::Script script, const QString& trust, const QString& submissionPath = "/submission",
             int timeoutMs = kDefaultRequestTimeoutMs) {
    // The server must exist before the endpoints file is written, because the addresses in the
    // file are asked from it. It presents trusted_ in each test; what varies is the CA the client
    // is given.
    server_ = std::make_unique<TTestHttpsServer>(trusted_, std::move(script), 16, 20000);
    const fs::path ini = folder_->Root() / "fbi.ini";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the frame is built on it. Server=T selects the section [T]. A submissionPath that
    // begins with "http" is written as a whole address, while anything else is a path on the test
    // server.
    std::ofstream(ini, std::ios::binary)
        << "[Server]\r\nServer=T\r\n[T]\r\nServerName=VSIPS\r\nSubmissionServer="
        << (submissionPath.startsWith("http") ? submissionPath : server_->Url(submissionPath)).toStdString()
        << "\r\nPollServer=" << server_->Url("/poll").toStdString()
        << "\r\nDeleteServer=" << server_->Url("/submission").toStdString()
        << "\r\nDataRequestServer=" << server_->Url("/submission").toStdString() << "\r\n";
    // The factory runs here and not in the constructor, so a test that wants another transport
    // must assign makeTransport_ before it calls Start.
    transport_ = makeTransport_(SecureRequestSettings{trust, timeoutMs, "Fiscora 2003"});
    frame_ = std::make_unique<TFrameFiscora2003FileByInternet>(
        FilingSetup{ini.string(), {}, "channel", &view_, transport_.get(), QtFilingTimers(), LocalFilingTime});
    frame_->SetFile(&return_, (folder_->Root() / "smith.ret").string(), "Mr Smith");
  }

  // Submits and runs the event loop until the transaction is over.
  void SubmitAndWait() {
    // Zero means that no modifier key is held; with Shift or Ctrl the return would be prepared but
    // not sent.
    frame_->SubmitFileToInlandRevenue(0);
    // Posts and timers complete through the event loop, so the wait has to run it. A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return view_.Enabled && !frame_->IsBusy(); }));
  }

  bool Shows(const std::string& text) const { return view_.ProgressText().find(text) != std::string::npos; }

  static platform::testing::TempHome* folder_;
  static TestCertificates trusted_;
  static TestCertificates other_;
  RecordingView view_;
  CannedReturn return_;
  std::unique_ptr<TTestHttpsServer> server_;
  std::unique_ptr<IFilingTransport> transport_;
  // Declared after the view, the return, the server and the transport, so it is destroyed before
  // them; it holds plain pointers to the view, the return and the transport.
  std::unique_ptr<TFrameFiscora2003FileByInternet> frame_;
  std::function<std::unique_ptr<IFilingTransport>(SecureRequestSettings)> makeTransport_ =
      [](SecureRequestSettings settings) { return std::make_unique<TQtFilingTransport>(std::move(settings)); };
};

platform::testing::TempHome* FilingGatewayTest::folder_ = nullptr;
TestCertificates FilingGatewayTest::trusted_;
TestCertificates FilingGatewayTest::other_;

// A gateway that acknowledges a submission, answers two polls busy, then
// gives the receipt and deletes the submission when asked.
TTestHttpsServer::Script ReceiptGateway(std::unique_ptr<TTestHttpsServer>& server, int& polls) {
  // Captured by reference because the script is made while the server pointer is still empty:
  // Start creates the server from it. The pointer is followed when a request arrives, and both
  // referenced objects must live until then.
  return [&server, &polls](const RecordedRequest& request) -> ScriptedReply {
    // A wrong request gets a 500, so it shows up in the test as a conversation that stops short of
    // the receipt.
    if (!Acceptable(request)) return Reply("unacceptable request", 500);
    const QByteArray poll = server->Url("/poll").toUtf8();
    const QByteArray endPoint = "<ResponseEndPoint PollInterval=\"1\">" + poll + "</ResponseEndPoint>";
    // The && counts polls alone: the submission and the delete do not reach ++polls. The first two
    // polls make it 1 and 2 and are answered busy; the third makes it 3 and falls through to the
    // response below.
    if (request.Body.contains("<Qualifier>poll</Qualifier>") && ++polls < 3) {  // two busy polls
      return Reply(Answer("acknowledgement", "submit", "<CorrelationID>C9</CorrelationID>" + endPoint));
    }
    if (request.Body.contains("<Qualifier>poll</Qualifier>")) {
      // The endpoint given here is where the delete goes, which is why the last request of the
      // conversation arrives at /submission and not at /poll.
      return Reply(Answer("response", "submit",
                          "<CorrelationID>C9</CorrelationID><GatewayTimestamp>T1</GatewayTimestamp>"
                          "<ResponseEndPoint PollInterval=\"1\">" +
                              server->Url("/submission").toUtf8() + "</ResponseEndPoint>"));
    }
    if (request.Body.contains("<Function>delete</Function>")) {
      return Reply(Answer("response", "delete",
                          "<CorrelationID>C9</CorrelationID><GatewayTimestamp>T2"
                          "</GatewayTimestamp>"));
    }
    // What remains is the submission itself, recognised by matching none of the cases above. The
    // interval of 1 makes the frame wait one second before it polls.
    return Reply(Answer("acknowledgement", "submit", "<CorrelationID>C9</CorrelationID>" + endPoint));
  };
}

TEST_F(FilingGatewayTest, ASubmissionRunsToItsReceiptOverHttps) {
  int polls = 0;
  Start(ReceiptGateway(server_, polls), trusted_.CaFile);
  SubmitAndWait();
  const auto& requests = server_->Requests();
  // One submission, three polls and one delete. It is an ASSERT because the loop below indexes
  // five paths and a later line reads requests[4].
  ASSERT_EQ(requests.size(), 5u) << view_.ProgressText() << view_.Html;
  const QByteArray paths[] = {"/submission", "/poll", "/poll", "/poll", "/submission"};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].Target, paths[i]) << i;
    EXPECT_EQ(requests[i].Header("User-Agent"), "Fiscora 2003");
    EXPECT_EQ(requests[i].Header("Cookie"), "");
  }
  EXPECT_TRUE(requests[4].Body.contains("<Function>delete</Function>"));
  EXPECT_NE(view_.Html.find("Inland Revenue Internet Filing Receipt"), std::string::npos);
  EXPECT_TRUE(Shows("Response OK\nUploading a submission request ("));
  EXPECT_TRUE(Shows("Transaction successfully completed at "));
  // One upload line per request, the size of what was sent; the answers
  // coming back are no uploads.
  const std::string progress = view_.ProgressText();
  // Moving on by one character after a hit finds the next occurrence, so the loop counts the
  // upload lines in the whole memo.
  std::size_t uploads = 0;
  for (std::size_t at = progress.find("Uploading"); at != std::string::npos; at = progress.find("Uploading", at + 1))
    ++uploads;
  EXPECT_EQ(uploads, requests.size()) << progress;
}

// The program's transport is the network library's, made at the first post:
// the settings reach it (the extra CA trusted, the user agent sent) and the
// whole conversation runs over it.
TEST_F(FilingGatewayTest, TheProgramsTransportFromTheNetworkLibraryRunsToTheReceipt) {
  // Replaces the default factory before Start, which calls it.
  makeTransport_ = [](SecureRequestSettings settings) {
    return std::make_unique<TLoadedFilingTransport>(std::move(settings));
  };
  int polls = 0;
  Start(ReceiptGateway(server_, polls), trusted_.CaFile);
  SubmitAndWait();
  ASSERT_EQ(server_->Requests().size(), 5u) << view_.ProgressText() << view_.Html;
  EXPECT_EQ(server_->Requests()[0].Header("User-Agent"), "Fiscora 2003");
  EXPECT_NE(view_.Html.find("Inland Revenue Internet Filing Receipt"), std::string::npos);
}

// Without the network library the submission ends before any request, with
// a fatal error naming the library and what is not available.
TEST_F(FilingGatewayTest, AMissingNetworkLibraryEndsTheSubmissionWithItsReason) {
  TProgramLibrary missing("libFiscoraNotThere.so", "filing by internet");
  makeTransport_ = [&missing](SecureRequestSettings settings) {
    return std::make_unique<TLoadedFilingTransport>(std::move(settings), nullptr, missing);
  };
  int polls = 0;
  Start(ReceiptGateway(server_, polls), trusted_.CaFile);
  SubmitAndWait();
  // Building the transport succeeds without the library, as loading waits for the first post. The
  // failure therefore arrives as an error page of the transaction and not as an exception from
  // Start.
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_NE(view_.Html.find("Fatal Submission Error"), std::string::npos) << view_.Html;
  EXPECT_NE(view_.Html.find("libFiscoraNotThere.so"), std::string::npos) << view_.Html;
  EXPECT_NE(view_.Html.find("filing by internet is not available"), std::string::npos) << view_.Html;
}

TEST_F(FilingGatewayTest, AnUntrustedCertificateStopsBeforeAnyRequest) {
  // The client is given the CA of other_ while the server presents trusted_, so the handshake
  // fails. The script would answer anything, so an empty request list shows that nothing got past
  // the handshake.
  Start([](const RecordedRequest&) { return Reply("<GovTalkMessage/>"); }, other_.CaFile);
  SubmitAndWait();
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_NE(view_.Html.find("Unable to connect to the Government Gateway site using Secure Sockets Layer (SSL)."),
            std::string::npos);
}

// The extra CA file is read for each request: once the user puts the
// gateway's CA in place of a wrong one, the next submission from the same
// dialog is trusted, without a restart.
TEST_F(FilingGatewayTest, AReplacedExtraCaFileIsTrustedFromTheNextSubmission) {
  const fs::path extra = folder_->Root() / "replaced-ca.pem";
  fs::copy_file(other_.CaFile.toStdString(), extra, fs::copy_options::overwrite_existing);
  int polls = 0;
  Start(ReceiptGateway(server_, polls), QString::fromStdString(extra.string()));
  SubmitAndWait();
  // An ASSERT, since the second half proves something only if the first submission was turned
  // away.
  ASSERT_TRUE(server_->Requests().empty()) << "the wrong CA was trusted";

  // Same path, same frame and same transport: Start is not called again, so the new content counts
  // only if the file is read anew.
  fs::copy_file(trusted_.CaFile.toStdString(), extra, fs::copy_options::overwrite_existing);
  SubmitAndWait();
  // The refused attempt left polls at 0 and the request list empty, so the count is that of one
  // full conversation.
  EXPECT_EQ(server_->Requests().size(), 5u) << view_.ProgressText() << view_.Html;
  EXPECT_NE(view_.Html.find("Inland Revenue Internet Filing Receipt"), std::string::npos) << view_.Html;
}

TEST_F(FilingGatewayTest, ARedirectIsNotFollowed) {
  Start(
      [&](const RecordedRequest&) {
        // The target is on the same https server, so a client that followed the redirect would
        // show up as a second request.
        ScriptedReply reply = Reply("", 302);
        reply.Headers = {{"Location", server_->Url("/elsewhere").toUtf8()}};
        return reply;
      },
      trusted_.CaFile);
  SubmitAndWait();
  ASSERT_EQ(server_->Requests().size(), 1u);
  EXPECT_NE(view_.Html.find("HTTP status 302"), std::string::npos);
  EXPECT_TRUE(Shows("Connection closed"));
}

TEST_F(FilingGatewayTest, APlainHttpEndpointIsRefusedAndASilentGatewayTimesOut) {
  // The address is not the test server's, so its request list stays empty whatever happens. The
  // page text is what tells a refusal from a failed connection.
  Start([](const RecordedRequest&) { return Reply(""); }, trusted_.CaFile, "http://127.0.0.1:1/x");
  SubmitAndWait();
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_NE(view_.Html.find("is not a secure (https) address"), std::string::npos);

  // The second Start replaces server, transport and frame, so the request count begins at zero
  // again. The timeout of 300 ms keeps the wait for the silent server short.
  Start(
      [](const RecordedRequest&) {
        ScriptedReply silent;
        silent.Silent = true;
        return silent;
      },
      trusted_.CaFile, "/submission", 300);
  SubmitAndWait();
  // The request did arrive, and it is not sent again after the timeout.
  EXPECT_EQ(server_->Requests().size(), 1u);
  EXPECT_NE(view_.Html.find("has not responded due to a connection time out."), std::string::npos);
}

TEST_F(FilingGatewayTest, TheHelperRefusesAnUnreadableExtraCa) {
  TSecureRequester requester({QStringLiteral("/nonexistent/ca.pem"), 1000, {}});
  QString refusal;
  // A CA file that cannot be read makes Post return null and put the reason in refusal, instead of
  // going on without the extra CA.
  EXPECT_EQ(requester.Post(QUrl("https://127.0.0.1/x"), "x", "text/xml", &refusal), nullptr);
  EXPECT_TRUE(refusal.contains("could not be read")) << refusal.toStdString();
  // An address needs both the https scheme and a host, and the letter case of the scheme does not
  // matter.
  EXPECT_FALSE(TSecureRequester::IsSecureUrl(QUrl("http://host/x")));
  EXPECT_FALSE(TSecureRequester::IsSecureUrl(QUrl("https:///x")));
  EXPECT_TRUE(TSecureRequester::IsSecureUrl(QUrl("HTTPS://host/x")));
}

}  // namespace
