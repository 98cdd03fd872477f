// Feedback sent to a local HTTPS service with its own CA: the envelope's
// fields one by one, and the one message of a submission that fails.
#include "app/help/qt/feedbacksender.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <utility>
#include <vector>

#include "app/help/qt/loadedfeedbacksender.h"
#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/testgateway.h"
#include "qtshared/testing/widgetapp.h"

namespace help {
namespace {

using fiscora::testing::RecordedRequest;
using fiscora::testing::ScriptedReply;
using fiscora::testing::TestCertificates;
using fiscora::testing::TTestHttpsServer;

ScriptedReply Reply(int status, const char* body) {
  ScriptedReply reply;
  reply.Status = status;
  reply.Body = body;
  return reply;
}

// The record's children as (element, text), in the order sent.
std::vector<std::pair<std::string, std::string>> RecordFields(const QByteArray& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  QXmlStreamReader xml(body);
  int depth = 0;
  bool inRecord = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++depth;
      // Only elements between the record's start and end tags are collected; the envelope, body
      // and operation around it are passed over.
      if (xml.name() == QLatin1String(kFeedbackRecordParameter)) {
        inRecord = true;
        EXPECT_EQ(xml.namespaceUri().toString(), QString()) << "the parameter is unqualified";
      } else if (inRecord) {
        // readElementText leaves the reader on the child's end tag, so the loop never sees that
        // tag. The name is the same there as on the start tag, so it does not matter which
        // argument is evaluated first.
        fields.emplace_back(xml.name().toString().toStdString(), xml.readElementText().toStdString());
        --depth;
      } else if (xml.name() == QLatin1String(kFeedbackOperation)) {
        EXPECT_EQ(xml.namespaceUri().toString(), QLatin1String(kFeedbackServiceNamespace));
      }
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String(kFeedbackRecordParameter)) inRecord = false;
      --depth;
    }
  }
  // atEnd is also true after a parse error, so without this check a malformed body would look like
  // a short list of fields.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return fields;
}

// The certificates are made once for the suite and written under its temporary home, so the home
// has to outlive each test's server and sender.
class FeedbackSenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The application comes first, since the Qt networking in the tests needs one for its events.
    TestWidgetApplication();
    home_ = new platform::testing::TempHome("help-feedback");
    certificates_ = TestCertificates::Make(QString::fromStdString(home_->Root().string()));
  }
  static void TearDownTestSuite() {
    delete home_;
    home_ = nullptr;
  }
  SecureRequestSettings Trusting() const {
    SecureRequestSettings settings;
    // The test server's certificate is signed by its own CA, so a sender without this file would
    // refuse the connection.
    settings.ExtraCaFile = certificates_.CaFile;
    settings.TimeoutMs = 10000;
    return settings;
  }

  static inline platform::testing::TempHome* home_ = nullptr;
  static inline TestCertificates certificates_;
};

TEST_F(FeedbackSenderTest, EnvelopeCarriesTheRecordFieldByField) {
  TTestHttpsServer server(certificates_, [](const RecordedRequest&) { return Reply(200, "<ok/>"); });
  THelpFeedbackSender sender(server.Url({}).toStdString(), Trusting());
  std::vector<QString> failures;
  sender.OnFailure = [&failures](const QString& text) { failures.push_back(text); };
  THelpFeedBackRecord record;
  record.Version = "1.0.3.7";
  record.Module = "Tax return 2003";
  record.LanguageID = 2057;
  record.FieldCode = "SA100[2]";
  record.Identifier = "form11.html";
  record.Rating = THelpRating::hrSomewhatUseful;
  // Markup characters and a pound sign (bytes C2 A3 in UTF-8) must come back unchanged after XML
  // escaping and parsing.
  record.Comment = "Box <10.1> & \xC2\xA3 interest";
  sender.Submit(record);
  // The request runs on the event loop after Submit returns; what the server recorded is complete
  // only once nothing is pending.
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return sender.Pending() == 0; }));
  EXPECT_TRUE(failures.empty());
  ASSERT_EQ(server.Requests().size(), 1u);
  const RecordedRequest& request = server.Requests()[0];
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Target, kFeedbackSoapPath);
  EXPECT_EQ(request.Header("SOAPAction"), QByteArray("\"") + kFeedbackSoapAction + "\"");
  EXPECT_TRUE(request.Header("Content-Type").startsWith("text/xml"));
  // The comparison covers names, order and values. Fields not set above must still be sent, as
  // empty elements or as their defaults, such as elNotIndicated; the rating goes by its
  // enumerator's name and the language as decimal text.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Version", "1.0.3.7"},
      {"Module", "Tax return 2003"},
      {"LanguageID", "2057"},
      {"FieldCode", "SA100[2]"},
      {"Identifier", "form11.html"},
      {"Rating", "hrSomewhatUseful"},
      {"Comment", "Box <10.1> & \xC2\xA3 interest"},
      {"OtherSources", ""},
      {"URLHistory", ""},
      {"Keywords", ""},
      {"Category", ""},
      {"Email", ""},
      {"UserType", "utProfessionalAccountant"},
      {"ExperienceLevel", "elNotIndicated"},
      {"MarketingPermission", "false"},
  };
  EXPECT_EQ(RecordFields(request.Body), expected);
  // RecordFields drops prefixes and attributes, so these are looked for in the raw bytes; a
  // different prefix would fail here even if the XML meant the same.
  EXPECT_NE(request.Body.indexOf("xmlns:NS2=\"urn:HelpFeedbackIntf\""), -1);
  EXPECT_NE(request.Body.indexOf("xsi:type=\"NS2:THelpFeedBackRecord\""), -1);
}

// Each failed submission says so once: a service that is gone, one that
// answers with an error, and an address that is not https.
TEST_F(FeedbackSenderTest, EachFailedSubmissionShowsTheMessageOnce) {
  std::string gone;
  {
    // The server is destroyed at the end of the block, which leaves an address where it no longer
    // answers.
    TTestHttpsServer closed(certificates_, [](const RecordedRequest&) { return ScriptedReply{}; });
    gone = closed.Url({}).toStdString();
  }
  TTestHttpsServer failing(certificates_, [](const RecordedRequest&) { return Reply(500, "fault"); });
  std::vector<QString> failures;
  // The sender is local to the lambda, so both submissions must finish before it returns. A failed
  // ASSERT leaves only the lambda, not the test.
  const auto submitTwice = [&](const std::string& address) {
    THelpFeedbackSender sender(address, Trusting());
    sender.OnFailure = [&failures](const QString& text) { failures.push_back(text); };
    sender.Submit(THelpFeedBackRecord{});
    sender.Submit(THelpFeedBackRecord{});
    ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return sender.Pending() == 0; }));
  };
  submitTwice(gone);
  // The list is shared by the three calls and never cleared: two submissions with one message each
  // give 2, then 4, then 6.
  EXPECT_EQ(failures.size(), 2u);
  submitTwice(failing.Url({}).toStdString());
  EXPECT_EQ(failures.size(), 4u);
  submitTwice("http://127.0.0.1:9");
  ASSERT_EQ(failures.size(), 6u);
  // The user sees one text whatever the cause, so the 500 status does not show in it.
  for (const QString& text : failures) EXPECT_EQ(text, QLatin1String(kFeedbackUnreachable));
}

// The program's sender is the network library's, made at the first
// submission: the record reaches the service over the trusted connection.
TEST_F(FeedbackSenderTest, TheProgramsSenderFromTheNetworkLibrarySendsTheRecord) {
  TTestHttpsServer server(certificates_, [](const RecordedRequest&) { return Reply(200, "<ok/>"); });
  TLoadedFeedbackSender sender(server.Url({}).toStdString(), Trusting());
  std::vector<QString> failures;
  sender.OnFailure = [&failures](const QString& text) { failures.push_back(text); };
  THelpFeedBackRecord record;
  record.Comment = "through the library";
  sender.Submit(record);
  // Pending is also 0 when the library could not be loaded, so this wait would pass at once; the
  // checks of failures and of the request count tell the two cases apart.
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return sender.Pending() == 0; }));
  EXPECT_TRUE(failures.empty());
  ASSERT_EQ(server.Requests().size(), 1u);
  // Including the closing tag shows that the text arrived as the end of the Comment element.
  EXPECT_NE(server.Requests()[0].Body.indexOf(">through the library</Comment>"), -1);
}

// Without the network library each submission fails with a message naming
// the library and what is not available.
TEST_F(FeedbackSenderTest, AMissingNetworkLibraryFailsEachSubmissionWithItsReason) {
  // Declared before the sender, which keeps a reference to it.
  TProgramLibrary missing("libFiscoraNotThere.so", "sending help feedback");
  // The address is never contacted, because no sender is made to use it.
  TLoadedFeedbackSender sender("https://127.0.0.1:9", Trusting(), nullptr, missing);
  std::vector<QString> failures;
  sender.OnFailure = [&failures](const QString& text) { failures.push_back(text); };
  sender.Submit(THelpFeedBackRecord{});
  // No second load is tried here; the message comes from the error the library still holds.
  sender.Submit(THelpFeedBackRecord{});
  // No wait is needed: without a sender, the failure is reported before Submit returns.
  ASSERT_EQ(failures.size(), 2u);
  for (const QString& text : failures) {
    EXPECT_TRUE(text.contains("libFiscoraNotThere.so")) << text.toStdString();
    EXPECT_TRUE(text.contains("sending help feedback is not available")) << text.toStdString();
  }
  EXPECT_EQ(sender.Pending(), 0);
}

}  // namespace
}  // namespace help
