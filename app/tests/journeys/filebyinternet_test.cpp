// Filing by internet from the real window: File > File by internet... on a
// saved new return, the user's id and password typed and Submit pressed,
// against the local test gateway this program starts (the one the filing
// tests use). One journey per answer of the gateway.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/filing/endpoints.h"
#include "app/filing/filingsettings.h"
#include "app/filing/qt/dialog/dlgfilebyinternet.h"
#include "app/filing/qt/dialog/testing/pageimage.h"
#include "app/filing/testing/gatewayanswers.h"
#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "base/appkey.h"
#include "base/programfiles.h"
#include "base/registryclass.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/testgateway.h"
#include "testpaths.h"

namespace journeys {
// Named, not anonymous: the journeys are compiled as one unit.
namespace filing_journey {

namespace fs = std::filesystem;
using fiscora::testing::RecordedRequest;
using fiscora::testing::ScriptedReply;
using fiscora::testing::TestCertificates;
using fiscora::testing::TTestHttpsServer;

QByteArray Answer(const char* qualifier, const char* function, const QByteArray& more) {
  return QByteArray::fromStdString(filing::testing::GatewayAnswer(qualifier, function, more.toStdString()));
}

bool Is(const RecordedRequest& request, const char* qualifier, const char* function) {
  return request.Body.contains(QByteArray("<Qualifier>") + qualifier + "</Qualifier>") &&
         request.Body.contains(QByteArray("<Function>") + function + "</Function>");
}

// The gateway's side of one journey: its answer to each request, given the
// gateway's own address (for the endpoints it names).
using GatewayScript = std::function<QByteArray(const RecordedRequest& request, const QString& base)>;

// What the user saw when the transaction was over.
struct Filed {
  QString Progress;
  QString Page;    // the response display's text
  QString Copied;  // the Copy button's text on the clipboard
  QImage Tables;   // the page from its first error table on, as drawn
  bool ButtonsEnabled = false;
};

// Options > Guidepost, the guidepost's Finish page, and there the choice to
// file by internet, which File > File by internet... waits for.
std::vector<TStep> ChooseInternetFiling() {
  const auto clickFinishPage = [](Journey& journey) {
    for (QTabBar* bar : journey.Window().findChildren<QTabBar*>()) {
      for (int i = 0; i < bar->count(); ++i) {
        if (bar->isVisible() && bar->tabText(i).remove('&') == "Finish") {
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
          return;
        }
      }
    }
    FAIL() << "no Finish page shows";
  };
  const auto clickInternet = [](Journey& journey) {
    for (QRadioButton* button : journey.Window().findChildren<QRadioButton*>()) {
      if (button->isVisible() && button->text() == "Internet file (FBI)") {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        EXPECT_TRUE(button->isChecked());
        return;
      }
    }
    FAIL() << "no Internet file (FBI) choice shows";
  };
  return {Menu({"Options", "Guidepost"}),
          {"click the Finish page", clickFinishPage},
          {"choose Internet file (FBI)", clickInternet}};
}

// The file of endpoints beside the program and the CA the filing settings
// trust, pointing at Gateway; removed again at the end. The file is one for
// every process of this program, and the shards of the suite run at once:
// a lock beside it keeps it to one journey at a time.
class GatewayEndpoints {
 public:
  GatewayEndpoints(const TTestHttpsServer& gateway, const QString& trustedCa) {
    EXPECT_GE(lock_, 0) << "cannot make " << file_ << ".lock";
    while (lock_ >= 0 && ::flock(lock_, LOCK_EX) != 0 && errno == EINTR) {
    }
    std::ofstream(file_, std::ios::binary)
        << "[Server]\r\nServer=T\r\n[T]\r\nServerName=VSIPS\r\nSubmissionServer="
        << gateway.Url("/submission").toStdString() << "\r\nPollServer=" << gateway.Url("/poll").toStdString()
        << "\r\nDeleteServer=" << gateway.Url("/submission").toStdString()
        << "\r\nDataRequestServer=" << gateway.Url("/data").toStdString() << "\r\n";
    TRegistry registry;
    EXPECT_TRUE(registry.OpenKey(AppRegistryKey() + "\\" + kFilingSettingsKey, true));
    registry.WriteString(ids::kExtraCaFileValue, trustedCa.toStdString());
    registry.WriteString(kChannelValue, "channel");
  }
  ~GatewayEndpoints() {
    fs::remove(file_);
    if (lock_ >= 0) ::close(lock_);  // closing lets the next journey have the file
  }
  GatewayEndpoints(const GatewayEndpoints&) = delete;
  GatewayEndpoints& operator=(const GatewayEndpoints&) = delete;

 private:
  fs::path file_ = EndpointsFileName(ProgramFileName());
  int lock_ = ::open((file_.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
};

// File > File by internet..., then in the dialog the user's id and
// password, a press on Submit, a wait for the end, Copy and Close. The
// questions before the dialog are answered as a user who goes on filing.
TStep FileByInternet(Filed& seen) {
  return {"file by internet", [&seen](Journey& journey) {
            std::function<void(QWidget&)> answer;
            answer = [&](QWidget& shown) {
              auto* dialog = dynamic_cast<TDlgFileByInternet*>(&shown);
              if (dialog == nullptr) {
                // The update reminder (not now) and the warning before filing (go on).
                if (!ClickButton(shown, "Ok") && !ClickButton(shown, "No")) {
                  ADD_FAILURE() << "an unexpected dialog: " << shown.windowTitle().toStdString();
                  return;
                }
                journey.ArmDialog("the File by Internet dialog", answer);
                return;
              }
              QTest::keyClicks(dialog->findChild<QLineEdit*>("edtUserName"), "user1");
              QTest::keyClicks(dialog->findChild<QLineEdit*>("edtPassword"), "secret");
              auto* submit = dialog->findChild<QWidget*>("btnSubmit");
              QTest::mousePress(submit, Qt::LeftButton);
              QTest::mouseRelease(submit, Qt::LeftButton);
              auto* close = dialog->findChild<QPushButton*>("btnClose");
              EXPECT_TRUE(TTestHttpsServer::WaitFor(
                  [&] { return close->isEnabled() && !dialog->Frame().Engine().IsBusy(); }, 25000));
              seen.Progress = dialog->findChild<QPlainTextEdit*>("mmoProgress")->toPlainText();
              auto* display = dialog->findChild<QTextBrowser*>("htmDisplay");
              seen.Page = display->toPlainText();
              seen.Tables = filing::testing::PageFromTable(*display, 2);
              seen.ButtonsEnabled = close->isEnabled() && submit->isEnabled();
              QTest::mouseClick(dialog->findChild<QWidget*>("btnCopy"), Qt::LeftButton);
              seen.Copied = QGuiApplication::clipboard()->mimeData()->text();
              QTest::mouseClick(close, Qt::LeftButton);
            };
            journey.ArmDialog("the File by Internet dialog", answer);
            Menu({"File", "File by internet..."}).Do(journey);
            journey.ExpectArmedDialogAnswered();
          }};
}

struct FilingCase {
  const char* name;
  GatewayScript gateway;
  bool trusted;  // the gateway's certificate comes from the CA the settings name
  std::function<void(const Filed& seen, const std::vector<RecordedRequest>& requests)> expect;
};

void PrintTo(const FilingCase& c, std::ostream* out) { *out << c.name; }

QByteArray EndPoint(const QString& url) {
  return "<ResponseEndPoint PollInterval=\"1\">" + url.toUtf8() + "</ResponseEndPoint>";
}

QByteArray AcceptingGateway(const RecordedRequest& request, const QString& base) {
  if (Is(request, "poll", "submit")) {
    return Answer(
        "response", "submit",
        "<CorrelationID>C9</CorrelationID><GatewayTimestamp>T1</GatewayTimestamp>" + EndPoint(base + "/submission"));
  }
  if (Is(request, "request", "delete")) {
    return Answer("response", "delete", "<CorrelationID>C9</CorrelationID><GatewayTimestamp>T2</GatewayTimestamp>");
  }
  return Answer("acknowledgement", "submit", "<CorrelationID>C9</CorrelationID>" + EndPoint(base + "/poll"));
}

const FilingCase kCases[] = {
    {"Accepted", AcceptingGateway, true,
     [](const Filed& seen, const std::vector<RecordedRequest>& requests) {
       ASSERT_EQ(requests.size(), 3u);
       EXPECT_TRUE(Is(requests[2], "request", "delete"));
       EXPECT_TRUE(seen.Progress.contains("Received a SUBMISSION RESPONSE from Gateway"));
       EXPECT_TRUE(seen.Progress.contains("Transaction successfully completed at ")) << seen.Progress.toStdString();
       EXPECT_TRUE(seen.Page.contains("Inland Revenue Internet Filing Receipt")) << seen.Page.toStdString();
     }},
    {"BusinessErrors",
     [](const RecordedRequest&, const QString&) {
       return QByteArray::fromStdString(filing::testing::BusinessErrorAnswer());
     },
     true,
     [](const Filed& seen, const std::vector<RecordedRequest>& requests) {
       EXPECT_EQ(requests.size(), 1u);
       const QStringList lines = seen.Copied.split('\n');
       for (const std::string& row : filing::testing::BusinessErrorRows()) {
         EXPECT_TRUE(lines.contains(QString::fromStdString(row))) << row << "\n" << seen.Copied.toStdString();
       }
       EXPECT_TRUE(seen.Progress.contains("Submission Terminated at "));
       EXPECT_TRUE(seen.ButtonsEnabled);
       // The tables as the filing dialog's own test draws them at its first
       // size: columns wrapping inside their cells, headers in one row.
       ExpectImageLooksLikeReference(seen.Tables, "app/filing/qt/dialog/tests/errorpage.png");
     }},
    {"AuthenticationFailure",
     [](const RecordedRequest&, const QString&) {
       return Answer("error", "submit",
                     "<CorrelationID></CorrelationID><GatewayTimestamp>T</GatewayTimestamp><GovTalkErrors><Error>"
                     "<RaisedBy>Gateway</RaisedBy><Number>1046</Number><Type>fatal</Type><Text>Authentication "
                     "Failure. The supplied user credentials failed validation for the requested service.</Text>"
                     "<Location>IDAuthentication</Location></Error></GovTalkErrors>");
     },
     true,
     [](const Filed& seen, const std::vector<RecordedRequest>& requests) {
       EXPECT_EQ(requests.size(), 1u);
       EXPECT_TRUE(
           seen.Copied.contains("Authentication Failure. The supplied user credentials failed validation "
                                "for the requested service.\tIDAuthentication\tGateway\t1046\tfatal\n"))
           << seen.Copied.toStdString();
       EXPECT_FALSE(seen.Progress.contains("DELETE_REQUEST"));
       EXPECT_TRUE(seen.ButtonsEnabled);
     }},
    {"UntrustedCertificate", AcceptingGateway, false,
     [](const Filed& seen, const std::vector<RecordedRequest>& requests) {
       EXPECT_TRUE(requests.empty());
       EXPECT_FALSE(seen.Progress.contains("Attempting to resolve")) << seen.Progress.toStdString();
       EXPECT_FALSE(seen.Progress.contains("DELETE_REQUEST")) << seen.Progress.toStdString();
       EXPECT_TRUE(seen.Page.contains("Unable to connect to the Government Gateway site using Secure Sockets Layer"));
       EXPECT_TRUE(
           seen.Page.contains("The transaction has ended. No correlation ID was received in it, so there "
                              "is no submission to delete."))
           << seen.Page.toStdString();
       EXPECT_TRUE(seen.ButtonsEnabled);
     }},
    {"HttpResponseEndPoint",
     [](const RecordedRequest& request, const QString& base) {
       if (Is(request, "request", "delete")) {
         return Answer("response", "delete",
                       "<CorrelationID>C5</CorrelationID><GatewayTimestamp>T2</GatewayTimestamp>");
       }
       QString insecure = base;
       insecure.replace("https://", "http://");
       return Answer("acknowledgement", "submit", "<CorrelationID>C5</CorrelationID>" + EndPoint(insecure + "/poll"));
     },
     true,
     [](const Filed& seen, const std::vector<RecordedRequest>& requests) {
       ASSERT_EQ(requests.size(), 2u);
       EXPECT_EQ(requests[1].Target, "/submission");  // the endpoints file's DeleteServer
       EXPECT_TRUE(Is(requests[1], "request", "delete"));
       EXPECT_TRUE(requests[1].Body.contains("<CorrelationID>C5</CorrelationID>"));
       EXPECT_TRUE(seen.Page.contains("is not a secure (https) address")) << seen.Page.toStdString();
       EXPECT_TRUE(seen.Progress.contains("Transaction completed with 1 errors at ")) << seen.Progress.toStdString();
     }},
};

class FilingJourney : public Journey, public ::testing::WithParamInterface<FilingCase> {};

TEST_P(FilingJourney, TheGatewaysAnswerEndsTheTransactionAsTheUserReadsIt) {
  const FilingCase& c = GetParam();
  const QString folder = QString::fromStdString(HomeFile("").string());
  const TestCertificates trusted = TestCertificates::Make(folder, "trusted");
  const TestCertificates served = c.trusted ? trusted : TestCertificates::Make(folder, "untrusted");
  std::unique_ptr<TTestHttpsServer> gateway;
  gateway = std::make_unique<TTestHttpsServer>(
      served,
      [&](const RecordedRequest& request) {
        ScriptedReply reply;
        reply.Body = c.gateway(request, gateway->Url(""));
        return reply;
      },
      8, 60000);
  const GatewayEndpoints endpoints(*gateway, trusted.CaFile);

  Filed seen;
  StartWindow();
  std::vector<TStep> steps{Menu({"File", "New"}), SaveAs("Filed.S03")};
  for (TStep& step : ChooseInternetFiling()) steps.push_back(std::move(step));
  steps.push_back(FileByInternet(seen));
  Run(steps);
  c.expect(seen, gateway->Requests());
}

INSTANTIATE_TEST_SUITE_P(Answers, FilingJourney, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilingCase>& test) { return std::string(test.param.name); });

}  // namespace filing_journey
}  // namespace journeys
