// The calculator files a return by internet against a local test gateway:
// it runs as its own process while this one serves the gateway.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTcpServer>
#include <filesystem>
#include <fstream>

#include "app/filing/testing/gatewayanswers.h"
#include "platform/fileaccess.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/testgateway.h"
#include "retcalcpath.h"
#include "tools/retcalc/filebyinternet.h"

namespace {

namespace fs = std::filesystem;
using fiscora::testing::RecordedRequest;
using fiscora::testing::ScriptedReply;
using fiscora::testing::TestCertificates;
using fiscora::testing::TTestHttpsServer;

ScriptedReply Reply(const QByteArray& qualifier, const QByteArray& function, const QByteArray& more) {
  ScriptedReply reply;
  reply.Body = "<GovTalkMessage><Header><MessageDetails><Qualifier>" + qualifier + "</Qualifier><Function>" + function +
               "</Function>" + more + "</MessageDetails></Header></GovTalkMessage>";
  return reply;
}

struct Outcome {
  int Status = -1;
  QString Output;
};

class RetcalcFiling : public ::testing::Test {
 protected:
  void SetUp() override {
    fiscora::testing::TestCoreApplication();
    certificates_ = TestCertificates::Make(QString::fromStdString(home_.Root().string()));
    std::ofstream(home_.Root() / "return.txt") << "SAInfo.S[0] = \"12345 67890\"\nSA100.R[2] = 100.00\n";
    std::ofstream(home_.Root() / "password") << "  secret \n";
  }

  // Runs the calculator against a gateway answering with Script.
  Outcome Run(TTestHttpsServer::Script script, const QStringList& extra, const QString& passwordInput = {}) {
    server_ = std::make_unique<TTestHttpsServer>(certificates_, std::move(script), 8, 20000);
    const fs::path ini = home_.Root() / "fbi.ini";
    const std::string url = server_->Url("/gateway").toStdString();
    std::ofstream(ini) << "[Server]\nServer=T\n[T]\nServerName=VSIPS\nSubmissionServer=" << url
                       << "\nPollServer=" << url << "\nDeleteServer=" << url << "\nDataRequestServer=" << url << "\n";
    return RunCalculator(ini, extra, passwordInput);
  }

  // Runs the calculator with Endpoints as its endpoints file; the gateway
  // password is read from the file "password", or from the standard input
  // when PasswordInput names a file for it.
  Outcome RunCalculator(const fs::path& endpoints, const QStringList& extra, const QString& passwordInput = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString root = QString::fromStdString(home_.Root().string());
    QStringList password{"--sender-password-file", root + "/password"};
    if (!passwordInput.isEmpty()) {
      password.clear();
      process.setStandardInputFile(passwordInput);
    }
    process.start(QString::fromUtf8(RETCALC_PATH),
                  QStringList{"--file-by-internet", QString::fromStdString(endpoints.string()), "--ca",
                              certificates_.CaFile, "--sender-id", "user1"} +
                      password + extra + QStringList{root + "/return.txt"});
    if (passwordInput.isEmpty()) process.closeWriteChannel();
    EXPECT_TRUE(TTestHttpsServer::WaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
  }

  platform::testing::TempHome home_;
  TestCertificates certificates_;
  std::unique_ptr<TTestHttpsServer> server_;
};

TEST_F(RetcalcFiling, AnAcceptedReturnEndsWithZeroAndTheReceipt) {
  const Outcome outcome = Run(
      [this](const RecordedRequest& request) {
        const QByteArray endPoint = "<ResponseEndPoint PollInterval=\"1\">" + server_->Url("/gateway").toUtf8() +
                                    "</ResponseEndPoint><GatewayTimestamp>T</GatewayTimestamp>";
        if (request.Body.contains("<Function>delete</Function>")) {
          return Reply("response", "delete", "<CorrelationID>C1</CorrelationID>" + endPoint);
        }
        return Reply("response", "submit", "<CorrelationID>C1</CorrelationID>" + endPoint);
      },
      {});
  EXPECT_EQ(outcome.Status, 0) << outcome.Output.toStdString();
  ASSERT_EQ(server_->Requests().size(), 2u);
  EXPECT_TRUE(server_->Requests()[0].Body.contains("<Value>Xr4ilOzQ4PCOq3aQ0qbuaQ==</Value>"));
  EXPECT_TRUE(server_->Requests()[0].Body.contains("<SenderID>user1</SenderID>"));
  EXPECT_TRUE(outcome.Output.contains("Transaction successfully completed at"));
  EXPECT_TRUE(outcome.Output.contains("A successful receipt was received and the transaction has been completed."));
}

// A gateway password line that is empty or holds only blanks (the digest
// is of the trimmed password) is refused before anything is sent, from a
// file or from the standard input; so is a first line that never ends
// (/dev/zero), once it is longer than any password (before, it was read
// until memory ran out).
TEST_F(RetcalcFiling, AnEmptyOrEndlessGatewayPasswordIsRefusedBeforeAnythingIsSent) {
  const auto neverAnswered = [](const RecordedRequest&) -> ScriptedReply {
    ADD_FAILURE() << "a request was sent";
    return {};
  };
  const std::string file = (home_.Root() / "password").string();
  for (const char* empty : {"\n", "  \t\r\n", ""}) {
    std::ofstream(home_.Root() / "password") << empty;
    const Outcome refused = Run(neverAnswered, {});
    EXPECT_EQ(refused.Status, 1) << refused.Output.toStdString();
    EXPECT_TRUE(refused.Output.contains(
        QString::fromStdString(file + ": the first line is empty: it holds no gateway password")))
        << refused.Output.toStdString();
  }
  const Outcome fromStandardInput = Run(neverAnswered, {}, QString::fromStdString(file));
  EXPECT_EQ(fromStandardInput.Status, 1);
  EXPECT_TRUE(fromStandardInput.Output.contains(
      QStringLiteral("the standard input: the first line is empty: it holds no gateway password")))
      << fromStandardInput.Output.toStdString();
  const Outcome endless = Run(neverAnswered, {}, QStringLiteral("/dev/zero"));
  EXPECT_EQ(endless.Status, 1);
  EXPECT_TRUE(endless.Output.contains(
      QStringLiteral("the standard input: the first line holds more than 1024 bytes: no password is that long")))
      << endless.Output.toStdString();
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(RetcalcFiling, ARejectedReturnEndsWithOne) {
  const Outcome outcome = Run(
      [](const RecordedRequest&) {
        return Reply("error", "submit",
                     "<GatewayTimestamp>T</GatewayTimestamp><GovTalkErrors><Error><Text>Authentication failure"
                     "</Text><RaisedBy>Gateway</RaisedBy><Number>1046</Number></Error></GovTalkErrors>");
      },
      {});
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_TRUE(outcome.Output.contains("Authentication failure")) << outcome.Output.toStdString();
  EXPECT_TRUE(outcome.Output.contains("Submission Terminated at"));
}

TEST_F(RetcalcFiling, TheListIsPrintedAsText) {
  const Outcome outcome = Run(
      [](const RecordedRequest&) {
        return Reply("response", "list",
                     "<StatusReport><StatusRecord><CorrelationID>ID42</CorrelationID><Status>SUBMISSION_RESPONSE"
                     "</Status><Timestamp>T</Timestamp></StatusRecord></StatusReport>");
      },
      {"--list"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Output.toStdString();
  EXPECT_TRUE(outcome.Output.contains("ID42\tSUBMISSION_RESPONSE\tT\tView\tRemove"));
  EXPECT_TRUE(server_->Requests().at(0).Body.contains("<Key Type =\"UTR\" ></Key>"));
}

// The error page's text: each row of its two tables on a line of its own,
// the header rows included, in order.
TEST_F(RetcalcFiling, TheErrorPageIsPrintedOneLinePerRow) {
  const Outcome outcome = Run(
      [](const RecordedRequest&) {
        ScriptedReply reply;
        reply.Body = QByteArray::fromStdString(filing::testing::BusinessErrorAnswer());
        return reply;
      },
      {});
  EXPECT_EQ(outcome.Status, 1);
  const QStringList lines = outcome.Output.split('\n');
  qsizetype at = 0;
  for (const std::string& row : filing::testing::BusinessErrorRows()) {
    const qsizetype found = lines.indexOf(QString::fromStdString(row), at);
    ASSERT_GE(found, at) << row << "\n" << outcome.Output.toStdString();
    at = found + 1;
  }
  EXPECT_TRUE(lines.contains("GOVERNMENT GATEWAY ERROR MESSAGES")) << outcome.Output.toStdString();
}

// An endpoints file that is no regular file is refused before it is read
// (a FIFO waited for ever), and a gateway that takes the connection but
// never answers is given up after the wait asked for, naming its address.
TEST_F(RetcalcFiling, AnEndpointsFileThatIsNoFileAndAGatewayThatNeverAnswersEndTheRun) {
  const fs::path fifo = home_.Root() / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Outcome refused = RunCalculator(fifo, {});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_TRUE(refused.Output.contains(QString::fromStdString(fifo.string() + ": is a FIFO, not an endpoints file")))
      << refused.Output.toStdString();

  QTcpServer silent;  // takes connections and never says a word
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const std::string url = "https://127.0.0.1:" + std::to_string(silent.serverPort()) + "/gateway";
  const fs::path ini = home_.Root() / "silent.ini";
  std::ofstream(ini) << "[Server]\nServer=T\n[T]\nServerName=VSIPS\nSubmissionServer=" << url << "\nPollServer=" << url
                     << "\nDeleteServer=" << url << "\nDataRequestServer=" << url << "\n";
  const Outcome unanswered = RunCalculator(ini, {"--timeout", "1"});
  EXPECT_EQ(unanswered.Status, 1);
  EXPECT_TRUE(unanswered.Output.contains(QString::fromStdString(url + " did not answer within 1 s")))
      << unanswered.Output.toStdString();

  // A port where nothing listens refuses the connection at once: the run
  // says so, not that the gateway did not answer in time.
  const quint16 closedPort = silent.serverPort();
  silent.close();
  const std::string closedUrl = "https://127.0.0.1:" + std::to_string(closedPort) + "/gateway";
  std::ofstream(ini) << "[Server]\nServer=T\n[T]\nServerName=VSIPS\nSubmissionServer=" << closedUrl
                     << "\nPollServer=" << closedUrl << "\nDeleteServer=" << closedUrl
                     << "\nDataRequestServer=" << closedUrl << "\n";
  const Outcome refusedConnection = RunCalculator(ini, {"--timeout", "30"});
  EXPECT_EQ(refusedConnection.Status, 1);
  EXPECT_TRUE(refusedConnection.Output.contains(
      QString::fromStdString(closedUrl + " could not be reached: Connection refused")))
      << refusedConnection.Output.toStdString();
  EXPECT_FALSE(refusedConnection.Output.contains(QStringLiteral("did not answer")))
      << refusedConnection.Output.toStdString();
}

// A damaged endpoints file names no service: the run stops naming it, and
// the file keeps the user's addresses.
TEST_F(RetcalcFiling, AnEndpointsFileThatNamesNoServiceIsRefusedAndKept) {
  const fs::path ini = home_.Root() / "damaged.ini";
  const std::string bytes = "\xEF\xBB\xBF[Server]\nServer=T\n[T]\nSubmissionServer=https://mine.example/submission\n";
  std::ofstream(ini, std::ios::binary) << bytes;
  const Outcome refused = RunCalculator(ini, {});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_TRUE(
      refused.Output.contains(QString::fromStdString("The endpoints file " + ini.string() + " names no service")))
      << refused.Output.toStdString();
  EXPECT_EQ(platform::ReadWholeFile(ini.string()), bytes);
}

}  // namespace
