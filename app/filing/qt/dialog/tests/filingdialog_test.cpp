// The File by Internet dialog driven as a user drives it (QTest keys and
// clicks, offscreen) against the local HTTPS test gateway, filing a return
// that the calculator made from one of its fixtures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/filing/clientreturn.h"
#include "app/filing/passworddigest.h"
#include "app/filing/qt/dialog/dlgfilebyinternet.h"
#include "app/filing/qt/dialog/testing/pageimage.h"
#include "app/filing/testing/gatewayanswers.h"
#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/lib/printer/pdfname.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/viewer/shot/shotreturn.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/testgateway.h"
#include "qtshared/testing/widgetapp.h"
#include "retcalcpath.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;
using filing::testing::PageFromTable;
using filing::testing::Tables;
using fiscora::testing::RecordedRequest;
using fiscora::testing::ScriptedReply;
using fiscora::testing::TestCertificates;
using fiscora::testing::TTestHttpsServer;

constexpr char kReceiptTitle[] = "Inland Revenue Internet Filing Receipt";
constexpr char kFixture[] = "/tools/tests/retcalc/returns/basic-rate-employee.txt";
constexpr char kReferenceShot[] = "app/filing/qt/dialog/tests/filingdialog.png";
constexpr char kErrorPageShot[] = "app/filing/qt/dialog/tests/errorpage.png";

// Puts together a minimal gateway message. More goes into the message details as raw XML, and an
// empty body leaves the Body element out altogether.
QByteArray Answer(const QByteArray& qualifier, const QByteArray& function, const QByteArray& more,
                  const QByteArray& body = {}) {
  return "<GovTalkMessage><Header><MessageDetails><Qualifier>" + qualifier + "</Qualifier><Function>" + function +
         "</Function>" + more + "</MessageDetails></Header>" + (body.isEmpty() ? "" : "<Body>" + body + "</Body>") +
         "</GovTalkMessage>";
}

// The other fields keep their defaults; a test that wants a broken reply changes them on the
// result.
ScriptedReply Reply(const QByteArray& body) {
  ScriptedReply reply;
  reply.Body = body;
  return reply;
}

// Searches the body as plain text and does not parse it, so it counts on the engine writing both
// tags without attributes or spaces.
bool Is(const RecordedRequest& request, const char* qualifier, const char* function) {
  return request.Body.contains(QByteArray("<Qualifier>") + qualifier + "</Qualifier>") &&
         request.Body.contains(QByteArray("<Function>") + function + "</Function>");
}

// The text the lines of Text hold, each found after the one before.
bool InOrder(const QString& text, const QStringList& lines) {
  qsizetype from = 0;
  for (const QString& line : lines) {
    from = text.indexOf(line, from);
    if (from < 0) return false;
    // Moving past the match means that a line listed twice has to occur twice in the text.
    from += line.size();
  }
  return true;
}

// A printing system whose one printer cannot be used.
class BrokenPrinterDriver : public TPrinterDriver {
 public:
  std::vector<TPrinterDevice> EnumPrinters() override { return {{"", "Broken", ""}}; }
  std::string DefaultPrinter() override { return "Broken"; }
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice&) override { return TDeviceMode{}; }
  // The printer is listed and is the default, but no device can be had for it, which makes a print
  // job fail.
  std::unique_ptr<TPrintDevice> CreateDevice(const TPrinterDevice&, const TDeviceMode*, bool) override {
    return nullptr;
  }
};

// A PDF name prompt that answers with one name (none: cancelled) and
// records what it was offered.
class NamedPdf : public TPdfNamePrompt {
 public:
  explicit NamedPdf(std::string name) : name_(std::move(name)) {}
  std::optional<std::string> AskFileName(const std::string& preset) override {
    Presets.push_back(preset);
    if (name_.empty()) return std::nullopt;
    return name_;
  }
  // The tests name files in their own temporary folder, so a complaint about the folder is a
  // failure in itself.
  void ShowInvalidFolder() override { ADD_FAILURE() << "the folder of " << name_ << " exists"; }
  // Agrees to overwrite, so a file that is already there does not stop a print.
  bool ConfirmOverwrite() override { return true; }
  std::vector<std::string> Presets;

 private:
  std::string name_;
};

// The folder, the certificates and the opened return are made once and shared by the tests, while
// each test gets its own gateway and dialog from Open. The dialog is declared after the server and
// so is destroyed before it, which ends its requests while the server still exists.
class FileByInternetDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The application object has to exist before the first widget is made.
    TestWidgetApplication();
    QApplication::setCursorFlashTime(0);  // a steady caret, for the screenshot
    folder_ = new platform::testing::TempHome("filing-dialog");
    certificates_ = TestCertificates::Make(QString::fromStdString(folder_->Root().string()));
    const fs::path saved = folder_->Root() / "smith.ret";
    QProcess retcalc;
    // Lets the calculator turn the fixture's text into a saved return, which the tests then open
    // as a user's file. The calculator's error output is printed if it fails.
    retcalc.start(QString::fromStdString(RETCALC_PATH), {"--save", QString::fromStdString(saved.string()),
                                                         QString::fromStdString(FISCORA_SOURCE_DIR + kFixture)});
    ASSERT_TRUE(retcalc.waitForFinished(30000));
    ASSERT_EQ(retcalc.exitCode(), 0) << retcalc.readAllStandardError().toStdString();
    return_ = new TShotReturn(ModuleLibraryPath());
    return_->Open(saved.string());
  }
  static void TearDownTestSuite() {
    // The return was opened from a file in the folder, so it is freed first.
    delete return_;
    delete folder_;
  }

  // Starts the gateway with Script and opens a dialog whose endpoints
  // point at it, bound to the return.
  void Open(TTestHttpsServer::Script script, bool bind = true, TKBPrinter* printer = nullptr) {
    // The gateway starts first because the endpoints file needs its addresses, and the dialog
    // comes last because it is given that file's name.
    server_ = std::make_unique<TTestHttpsServer>(certificates_, std::move(script), 16, 30000);
    const fs::path ini = folder_->Root() / "fbi.ini";
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the dialog can read it. All four endpoints lead to the same test server and differ
    // only in their paths.
    std::ofstream(ini, std::ios::binary) << "[Server]\r\nServer=T\r\n[T]\r\nServerName=VSIPS\r\nSubmissionServer="
                                         << server_->Url("/submission").toStdString()
                                         << "\r\nPollServer=" << server_->Url("/poll").toStdString()
                                         << "\r\nDeleteServer=" << server_->Url("/submission").toStdString()
                                         << "\r\nDataRequestServer=" << server_->Url("/data").toStdString() << "\r\n";
    FilingFrameConfig config;
    config.EndpointsFile = ini.string();
    config.Settings.ChannelURI = "channel";
    // The gateway's certificate was made for this run, so its CA has to be named to the frame or
    // the connection would be refused.
    config.Settings.ExtraCaFile = certificates_.CaFile.toStdString();
    dialog_ = std::make_unique<TDlgFileByInternet>(config, printer);
    // The default message box would wait for a click that never comes. Here an unexpected error
    // fails the test instead; a test that expects one sets its own handler after Open.
    dialog_->Frame().ShowError = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    // Without binding, the boxes for the taxpayer and the file stay empty, which is enough for
    // tests that only print or look at the dialog.
    if (bind) dialog_->Frame().SetFile(return_->File());
    dialog_->show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(dialog_.get()));
  }

  template <typename Widget = QWidget>
  Widget* Find(const char* name) {
    auto* widget = dialog_->findChild<Widget*>(name);
    // An ASSERT cannot be used in a function that returns a value, so a missing widget is reported
    // here and null is returned.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QTextBrowser& Display() { return *Find<QTextBrowser>("htmDisplay"); }
  QString Progress() { return Find<QPlainTextEdit>("mmoProgress")->toPlainText(); }
  // The order is of no importance to the callers, which treat the five buttons alike.
  std::vector<QPushButton*> Buttons() {
    return {Find<QPushButton>("btnSubmit"), Find<QPushButton>("btnClose"), Find<QPushButton>("btnList"),
            Find<QPushButton>("btnCopy"), Find<QPushButton>("btnPrint")};
  }
  bool ButtonsEnabled() {
    for (QPushButton* button : Buttons()) {
      if (!button->isEnabled()) return false;
    }
    return true;
  }

  // Sends real key events, so the password passes through the validator as it would for a user.
  void EnterUser(const char* password) {
    QTest::keyClicks(Find("edtUserName"), "user1");
    QTest::keyClicks(Find("edtPassword"), password);
  }
  // The submission starts at the press. The release follows so that the mouse button is not left
  // down for the next action.
  void PressSubmit(Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(Find("btnSubmit"), button, modifiers);
    QTest::mouseRelease(Find("btnSubmit"), button, modifiers);
  }
  // Runs the event loop until the transaction is over.
  void WaitForEnd() {
    // Waits for both the buttons and the engine, so the checks that follow see a finished
    // transaction from either side. The progress text is printed if the wait runs out.
    ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return ButtonsEnabled() && !dialog_->Frame().Engine().IsBusy(); }))
        << Progress().toStdString();
  }
  // Clicks the link to Href on the displayed page.
  void ClickLink(const QString& href) {
    QTextBrowser& display = Display();
    // Walks the blocks and their text fragments, because a link is stored as the character format
    // of a fragment and not as an object of its own.
    for (QTextBlock block = display.document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().anchorHref() != href) continue;
        QTextCursor cursor(display.document());
        // One character into the link, so the caret's rectangle lies within its text and not on
        // the edge shared with what comes before.
        cursor.setPosition(it.fragment().position() + 1);
        const QPoint at = display.cursorRect(cursor).center();
        // A scrolling widget gets its mouse events on the viewport, and cursorRect is in the
        // viewport's coordinates too.
        QTest::mouseClick(display.viewport(), Qt::LeftButton, {}, at);
        return;
      }
    }
    ADD_FAILURE() << "no link " << href.toStdString();
  }

  // The submissions list holds one submission, C1; polling and deleting it
  // complete at once.
  ScriptedReply ListGateway(const RecordedRequest& request) {
    // The list page made from this record is what gives ClickLink its poll|C1 and delete|C1 links.
    if (Is(request, "request", "list")) {
      return Reply(Answer("response", "list", "",
                          "<StatusReport><StatusRecord><CorrelationID>C1</CorrelationID><Status>SUBMISSION_RESPONSE"
                          "</Status><Timestamp>01/02/2003 10:00:00</Timestamp></StatusRecord></StatusReport>"));
    }
    // Answers the poll with the final response at once, so viewing a submission needs a single
    // poll. The end point it names leads back to this server.
    if (Is(request, "poll", "submit")) {
      return Reply(Answer("response", "submit",
                          "<CorrelationID>C1</CorrelationID><GatewayTimestamp>T1</GatewayTimestamp>"
                          "<ResponseEndPoint PollInterval=\"1\">" +
                              server_->Url("/submission").toUtf8() + "</ResponseEndPoint>"));
    }
    // Whatever is neither a list nor a poll is taken for a delete, the one other request these
    // tests lead to.
    return Reply(
        Answer("response", "delete", "<CorrelationID>C1</CorrelationID><GatewayTimestamp>T2</GatewayTimestamp>"));
  }

  static platform::testing::TempHome* folder_;
  static TestCertificates certificates_;
  static TShotReturn* return_;
  std::unique_ptr<TTestHttpsServer> server_;
  std::unique_ptr<TDlgFileByInternet> dialog_;
};

// Null until SetUpTestSuite has run; TearDownTestSuite frees what it made.
platform::testing::TempHome* FileByInternetDialogTest::folder_ = nullptr;
TestCertificates FileByInternetDialogTest::certificates_;
TShotReturn* FileByInternetDialogTest::return_ = nullptr;

TEST_F(FileByInternetDialogTest, ThePasswordIsTypedInLowerCaseBehindAsterisksAndARightPressSubmits) {
  // The reply is no gateway message at all, which is enough here: only the request that was sent
  // is examined.
  Open([](const RecordedRequest&) { return Reply("not an answer"); });
  EnterUser("ABC");
  auto* password = Find<QLineEdit>("edtPassword");
  // The box holds the lowered letters while its display shows one asterisk for each.
  EXPECT_EQ(password->text(), "abc");
  EXPECT_EQ(password->displayText(), "***");
  // The right button is used to show that the press counts whichever button makes it.
  PressSubmit(Qt::RightButton);
  WaitForEnd();
  ASSERT_EQ(server_->Requests().size(), 1u);
  // The digest is that of "abc", not of the typed "ABC", so the lower-case text is what reached
  // the gateway.
  EXPECT_TRUE(
      server_->Requests()[0].Body.contains("<Value>" + QByteArray::fromStdString(PasswordDigest("abc")) + "</Value>"));
}

TEST_F(FileByInternetDialogTest, TheKeyboardNeverSubmitsAndEnterMovesOn) {
  Open([](const RecordedRequest&) { return Reply("not an answer"); });
  auto* user = Find<QLineEdit>("edtUserName");
  user->setFocus();
  // The event filter has to move the focus on and keep the key from the dialog, which is why the
  // dialog must still be visible afterwards.
  QTest::keyClick(user, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Find("edtPassword"));
  EXPECT_TRUE(dialog_->isVisible());
  QWidget* submit = Find("btnSubmit");
  // With the focus on Submit these keys would click an ordinary push button.
  submit->setFocus();
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(submit, key);
  // Handles queued events first, so that a submission set off by a key would have had its chance
  // to show in the checks below.
  ASSERT_TRUE(HandlePostedEvents());
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_TRUE(Progress().isEmpty());
  EXPECT_TRUE(dialog_->isVisible());
  // Zero is the result of a dialog that nobody has accepted.
  EXPECT_EQ(dialog_->result(), 0);
}

TEST_F(FileByInternetDialogTest, ShiftOrCtrlHeldAtThePressPreparesWithoutSending) {
  Open([](const RecordedRequest&) { return Reply("not an answer"); });
  EnterUser("secret");
  // Both keys are tried in the same dialog, so the second press also shows that preparing once
  // does not block preparing again.
  for (const Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier}) {
    PressSubmit(Qt::LeftButton, held);
    WaitForEnd();
    EXPECT_TRUE(Display().toPlainText().contains("Return Prepared")) << held;
  }
  // Checked after both presses: the return was prepared each time, yet the gateway saw nothing.
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(FileByInternetDialogTest, TheListsLinksViewAndRemoveSubmissionsAndOtherLinksStartNothing) {
  Open([&](const RecordedRequest& request) { return ListGateway(request); });
  EnterUser("secret");
  QTest::mouseClick(Find("btnList"), Qt::LeftButton);
  // Looked at before any waiting, so the buttons must be off as soon as the click has been
  // handled.
  EXPECT_FALSE(Find("btnSubmit")->isEnabled());  // the buttons follow the transaction
  WaitForEnd();
  ASSERT_TRUE(Display().toPlainText().contains("Remove")) << Display().toHtml().toStdString();
  // Kept so that the next transaction can be seen to start its progress afresh and not add to
  // these lines.
  const QString listed = Progress();

  // The page has no such link to click, so the signal is raised by hand. The one request counted
  // next is the listing itself.
  emit Display().anchorClicked(QUrl("other|x"));
  EXPECT_EQ(server_->Requests().size(), 1u);
  EXPECT_TRUE(Display().toPlainText().contains("Remove"));

  ClickLink("poll|C1");
  // The list has to leave the display when the transaction starts, before an answer is in.
  EXPECT_FALSE(Display().toPlainText().contains("Remove"));
  EXPECT_FALSE(Progress().contains(listed));
  WaitForEnd();
  // At least two, as the poll may be followed by a delete. Request 0 was the listing, so the poll
  // is request 1.
  ASSERT_GE(server_->Requests().size(), 2u);
  EXPECT_TRUE(Is(server_->Requests()[1], "poll", "submit"));
  EXPECT_TRUE(server_->Requests()[1].Body.contains("<CorrelationID>C1</CorrelationID>"));
  EXPECT_TRUE(Progress().contains("Transaction successfully completed at ")) << Progress().toStdString();

  // Viewing replaced the list, so it is fetched again to get a Remove link to click.
  QTest::mouseClick(Find("btnList"), Qt::LeftButton);
  WaitForEnd();
  const std::size_t before = server_->Requests().size();
  ClickLink("delete|C1");
  WaitForEnd();
  // Removing takes two requests: the delete itself and then a new listing, in that order.
  ASSERT_EQ(server_->Requests().size(), before + 2);
  EXPECT_TRUE(Is(server_->Requests()[before], "request", "delete"));
  EXPECT_TRUE(Is(server_->Requests()[before + 1], "request", "list"));
  EXPECT_TRUE(Display().toPlainText().contains("Remove"));  // the refreshed list
}

TEST_F(FileByInternetDialogTest, SetFileShowsTheReturnAndNullClearsEverything) {
  Open([&](const RecordedRequest& request) { return ListGateway(request); });
  auto* taxpayer = Find<QLineEdit>("edtTaxpayer");
  auto* current = Find<QLineEdit>("edtCurrentFile");
  // A second reading of the same return supplies the expected texts, so the test does not depend
  // on the names in the fixture.
  TClientFilingReturn bound(*return_->File());
  const QString file = QString::fromStdString(bound.CurrentFile());
  EXPECT_EQ(taxpayer->text(), QString::fromStdString(bound.Taxpayer()).trimmed());
  // Only the beginning of the path is fixed here; what follows "smith" is left to CurrentFile.
  EXPECT_TRUE(file.startsWith(QString::fromStdString((folder_->Root() / "smith").string()))) << file.toStdString();
  EXPECT_EQ(current->text(), file);
  EXPECT_EQ(current->toolTip(), "Current file " + file);

  EnterUser("secret");
  // A listing fills the progress box and the display, so that there is something for the unbinding
  // to clear.
  QTest::mouseClick(Find("btnList"), Qt::LeftButton);
  WaitForEnd();
  dialog_->Frame().SetCorrelationID("C1");
  dialog_->Frame().SetFile(nullptr);
  EXPECT_EQ(taxpayer->text(), "");
  EXPECT_EQ(current->text(), "");
  EXPECT_EQ(current->toolTip(), "Submit this File by Internet");
  // The frame's own SetFile does not touch this box, so the clearing has to come from the engine
  // through the view.
  EXPECT_EQ(Find<QLineEdit>("edtCorrelationId")->text(), "");
  EXPECT_TRUE(Progress().isEmpty());
  EXPECT_TRUE(Display().toPlainText().isEmpty());
  // With no return bound there is nothing to file, so the entries and Submit must both be off.
  for (const char* name : {"edtUserName", "edtPassword", "chkTestOnlyFile", "chkLogTransactions"}) {
    EXPECT_FALSE(Find(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Find("btnSubmit")->isEnabled());
}

TEST_F(FileByInternetDialogTest, TheCorrelationIdHintNamesTheId) {
  Open([&](const RecordedRequest& request) { return ListGateway(request); }, false);
  auto* box = Find<QLineEdit>("edtCorrelationId");
  // The empty ID comes second, so it also proves that the general hint returns after a named one.
  for (const auto& [id, hint] : {std::pair{"C9", "Submission Correlation ID: C9"}, {"", "Submission Correlation ID"}}) {
    dialog_->Frame().SetCorrelationID(id);
    EXPECT_EQ(box->text(), id);
    EXPECT_EQ(box->toolTip(), hint);
  }
}

TEST_F(FileByInternetDialogTest, AReturnIsFiledLoggedPrintedAndCopied) {
  // Counts the polls across requests, which lets the script answer the first one differently from
  // the later ones.
  int polls = 0;
  Open([&](const RecordedRequest& request) {
    // Put together when a request comes in, because the server and its address do not exist yet
    // when the script is passed to Open.
    const QByteArray endPoint =
        "<ResponseEndPoint PollInterval=\"1\">" + server_->Url("/poll").toUtf8() + "</ResponseEndPoint>";
    // The count goes up only for polls, as && stops at the first false part. The first poll makes
    // it 1 and falls through to the acknowledgement at the end; the second makes it 2 and gets the
    // response.
    if (Is(request, "poll", "submit") && ++polls > 1) {
      return Reply(Answer("response", "submit",
                          "<CorrelationID>C9</CorrelationID><GatewayTimestamp>T1</GatewayTimestamp>"
                          "<ResponseEndPoint PollInterval=\"1\">" +
                              server_->Url("/submission").toUtf8() + "</ResponseEndPoint>"));
    }
    if (Is(request, "request", "delete")) {
      return Reply(
          Answer("response", "delete", "<CorrelationID>C9</CorrelationID><GatewayTimestamp>T2</GatewayTimestamp>"));
    }
    // Serves the submission and the first poll alike: both are told to poll again at the end
    // point.
    return Reply(Answer("acknowledgement", "submit", "<CorrelationID>C9</CorrelationID>" + endPoint));
  });
  EnterUser("secret");
  QTest::mouseClick(Find("chkTestOnlyFile"), Qt::LeftButton);
  QTest::mouseClick(Find("chkLogTransactions"), Qt::LeftButton);
  PressSubmit();
  WaitForEnd();

  // Ticking Test only has to show up in the message itself, not just in the dialog.
  EXPECT_TRUE(server_->Requests().at(0).Body.contains("<GatewayTest>1</GatewayTest>"));
  // The lines follow the whole exchange from upload to delete. Some are only the start of a line,
  // which leaves the variable rest, such as the time at the end, out of the comparison.
  EXPECT_TRUE(InOrder(
      Progress(), {"Preparing your return for Internet filing...", "Response OK", "Uploading a submission request (",
                   "Received a SUBMISSION ACKNOWLEDGEMENT from Gateway", "Sending a SUBMISSION_POLL request",
                   "Received a SUBMISSION RESPONSE from Gateway", "Sending a DELETE_REQUEST request",
                   "Received a DELETE RESPONSE from Gateway", "Transaction successfully completed at "}))
      << Progress().toStdString();
  EXPECT_TRUE(Display().toPlainText().contains(kReceiptTitle)) << Display().toPlainText().toStdString();
  const fs::path log = dialog_->Frame().Engine().LogFileName();
  ASSERT_TRUE(fs::exists(log)) << log;
  // The log is written into the folder that holds the return's file.
  EXPECT_EQ(log.parent_path(), folder_->Root());
  // Only the owner may read and write the log; the mask takes the file type and special bits out
  // of the comparison.
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // Print... on the PDF printer.
  TKBPrinter& printer = KBPrinter();
  const auto& printers = printer.Printers();
  // The position in the list is the printer's index, so the iterator's distance from the start can
  // be used to select it.
  const auto pdf = std::find_if(printers.begin(), printers.end(),
                                [](const TPrinterDevice& device) { return device.Device == kPdfPrinterName; });
  ASSERT_NE(pdf, printers.end());
  // Open was given no printer, so the frame prints on the program's, and this selection is what
  // makes it ask for a file name.
  printer.SetPrinterIndex(static_cast<int>(pdf - printers.begin()));
  const QString printed = QString::fromStdString((folder_->Root() / "receipt.pdf").string());
  auto prompt = std::make_unique<NamedPdf>(printed.toStdString());
  // The frame takes over the prompt but the object stays where it is, so the reference is good
  // until another prompt is set.
  const NamedPdf& asked = *prompt;
  dialog_->Frame().SetPdfPrompt(std::move(prompt));
  QTest::mouseClick(Find("btnPrint"), Qt::LeftButton);
  const std::string preset = return_->File()->GetClient()->MakeClientFileName(".pdf");
  // Comparing the whole vector also checks that the user was asked exactly once.
  EXPECT_EQ(asked.Presets, std::vector<std::string>({preset}));
  // No override cursor may be left once the print is over.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QProcess pdftotext;
  // Needs the pdftotext tool on the machine; the dash makes it write the text to standard output.
  pdftotext.start("pdftotext", {printed, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(10000));
  EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(kReceiptTitle));

  QTest::mouseClick(Find("btnCopy"), Qt::LeftButton);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->text().contains(kReceiptTitle));
  EXPECT_TRUE(copied->html().contains(kReceiptTitle));
  // The copy takes the whole page without selecting it, so no selection may appear in the display.
  EXPECT_FALSE(Display().textCursor().hasSelection());
  EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(FileByInternetDialogTest, ADroppedConnectionShowsTheFatalErrorPage) {
  Open([](const RecordedRequest&) {
    ScriptedReply reply = Reply(Answer("acknowledgement", "submit", "<CorrelationID>C9</CorrelationID>"));
    // Cuts the reply short, so the gateway has been reached but its answer never becomes a whole
    // message.
    reply.CutAfter = 20;
    return reply;
  });
  EnterUser("secret");
  PressSubmit();
  WaitForEnd();
  const QString page = Display().toHtml();
  EXPECT_TRUE(page.contains("Fatal Submission Error")) << page.toStdString();
  EXPECT_TRUE(page.contains("#800000", Qt::CaseInsensitive)) << page.toStdString();  // the alert's maroon
  // A failed transaction has to give the buttons back just as a completed one does.
  EXPECT_TRUE(ButtonsEnabled());
}

// Where no system printer is, the program's PDF printer prints the page to
// the file the user names; a cancelled name prints nothing and says nothing.
TEST_F(FileByInternetDialogTest, ThePdfPrinterPrintsThePageToTheFileTheUserNames) {
  TQtPrinterDriver driver(true);
  TKBPrinter printer(driver);
  printer.SetPrinterIndex(PDFPrinterIndex(printer));
  Open([](const RecordedRequest&) { return Reply(""); }, false, &printer);
  const std::string file = (folder_->Root() / "page.pdf").string();
  // Cancelling comes first, while the file does not exist yet. In the other order the file from
  // the real print would hide whether the cancelled one wrote anything.
  for (const bool cancel : {true, false}) {
    auto prompt = std::make_unique<NamedPdf>(cancel ? std::string() : file);
    const NamedPdf& asked = *prompt;
    dialog_->Frame().SetPdfPrompt(std::move(prompt));
    QTest::mouseClick(Find("btnPrint"), Qt::LeftButton);
    EXPECT_EQ(asked.Presets.size(), 1u) << cancel;
    EXPECT_EQ(fs::exists(file), !cancel);
    // Neither a cancelled nor a finished print may leave a job open on the printer.
    EXPECT_FALSE(printer.Printing());
  }
  std::ifstream written(file, std::ios::binary);
  // A PDF file starts with these five characters, so reading that much tells that a real document
  // was written.
  std::string head(5, '\0');
  written.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

TEST_F(FileByInternetDialogTest, APrinterFailureIsShownAndTheCursorRestored) {
  BrokenPrinterDriver driver;
  TKBPrinter printer(driver);
  Open([](const RecordedRequest&) { return Reply(""); }, false, &printer);
  QStringList errors;
  // Has to come after Open, which installs a handler that fails the test on any error.
  dialog_->Frame().ShowError = [&](const QString& text) { errors << text; };
  QTest::mouseClick(Find("btnPrint"), Qt::LeftButton);
  // Comparing the whole list shows that the failure was reported once, and with the printer's own
  // message.
  EXPECT_EQ(errors, QStringList{QString::fromUtf8(kPrinterNotValid)});
  // The exception passes through PrintSubmissionResponse, and the busy cursor must be taken back
  // on the way out.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(printer.Printing());
  EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(FileByInternetDialogTest, AnOpenTransactionDisablesTheButtonsButTheTitleBarStillCloses) {
  Open([](const RecordedRequest&) {
    ScriptedReply silent;
    // The gateway takes the request and does not answer, which holds the transaction open for the
    // checks.
    silent.Silent = true;
    return silent;
  });
  EnterUser("secret");
  PressSubmit();
  // Makes sure the request is really under way before the dialog is closed on it.
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return server_->Requests().size() == 1; }));
  for (QPushButton* button : Buttons()) EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  EXPECT_TRUE(dialog_->close());
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  dialog_.reset();  // the frame goes with the dialog, its request aborted
  // Delivers whatever the aborted request left in the queue now that the frame is gone, so a late
  // call into it would show up here.
  EXPECT_TRUE(HandlePostedEvents());
}

TEST_F(FileByInternetDialogTest, TheDialogLooksAsItsReferenceScreenshot) {
  // A bound return would show a path in the temporary folder, which differs from run to run and
  // would spoil the comparison.
  Open([](const RecordedRequest&) { return Reply(""); }, false);
  EnterUser("ABC");
  ExpectLooksLikeReference(*dialog_, kReferenceShot);
}

// The error page at the dialog's first size: both tables with their
// headers in one row and each column wrapping inside its cells (the shot),
// copied as one line per row with tab-separated cells.
TEST_F(FileByInternetDialogTest, AnErrorAnswerReadsAsTablesAtTheDefaultSizeAndIsCopiedRowByRow) {
  Open([](const RecordedRequest&) { return Reply(QByteArray::fromStdString(filing::testing::BusinessErrorAnswer())); });
  EnterUser("secret");
  PressSubmit();
  WaitForEnd();
  // Checked first because the wrapping in the tables depends on the width; at another size the
  // picture would differ for that reason alone.
  ASSERT_EQ(dialog_->size(), QSize(700, 500));
  const std::vector<QTextTable*> tables = Tables(*Display().document());
  ASSERT_EQ(tables.size(), 4u) << Display().toHtml().toStdString();  // title, details and the two error tables
  // Tables 2 and 3 are the two error tables, as the title and the details take 0 and 1.
  for (const auto& [table, columns] : {std::pair{tables[2], 5}, {tables[3], 9}}) {
    EXPECT_EQ(table->columns(), columns);
    EXPECT_EQ(table->rows(), 3);  // the headers' row and two errors
  }
  // Draws from table 2 on, which leaves out the part above it that names the return's file.
  ExpectImageLooksLikeReference(PageFromTable(Display(), 2), kErrorPageShot);

  QTest::mouseClick(Find("btnCopy"), Qt::LeftButton);
  const QStringList copied = QGuiApplication::clipboard()->mimeData()->text().split('\n');
  // Each expected row must equal one whole copied line, so a row broken over two lines or run into
  // another would fail.
  for (const std::string& row : filing::testing::BusinessErrorRows()) {
    EXPECT_TRUE(copied.contains(QString::fromStdString(row))) << row;
  }
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->html().contains("GOVERNMENT GATEWAY ERROR MESSAGES"));
}

// A gateway whose certificate is not trusted: nothing reaches it, no
// delete is tried for the submission of an earlier transaction, and the
// page says that the transaction ended and why.
TEST_F(FileByInternetDialogTest, AnUntrustedGatewayEndsTheTransactionWithoutADelete) {
  Open([&](const RecordedRequest& request) { return ListGateway(request); });
  EnterUser("secret");
  // This earlier transaction leaves a correlation ID behind, which the failing one must not pick
  // up.
  QTest::mouseClick(Find("btnList"), Qt::LeftButton);
  WaitForEnd();
  ClickLink("poll|C1");  // the gateway names C1; its delete completes that transaction
  WaitForEnd();
  ASSERT_TRUE(Progress().contains("Transaction successfully completed at ")) << Progress().toStdString();

  // Made as a separate set, whose CA file is not the one given to the dialog's settings.
  const TestCertificates untrusted =
      TestCertificates::Make(QString::fromStdString(folder_->Root().string()), QStringLiteral("untrusted"));
  TTestHttpsServer impostor(
      untrusted, [](const RecordedRequest&) { return Reply(""); }, 4, 30000);
  // Overwrites the endpoints file under the open dialog, so the next submission goes to the
  // impostor only if the engine reads the file anew for it.
  std::ofstream(folder_->Root() / "fbi.ini", std::ios::binary)
      << "[Server]\r\nServer=T\r\n[T]\r\nServerName=VSIPS\r\nSubmissionServer="
      << impostor.Url("/submission").toStdString() << "\r\nPollServer=" << impostor.Url("/poll").toStdString()
      << "\r\nDeleteServer=" << impostor.Url("/submission").toStdString()
      << "\r\nDataRequestServer=" << impostor.Url("/data").toStdString() << "\r\n";
  // Taken just before the submission, so that any request still sent to the first gateway would be
  // noticed.
  const std::size_t answered = server_->Requests().size();
  PressSubmit();
  WaitForEnd();
  EXPECT_TRUE(impostor.Requests().empty());
  EXPECT_EQ(server_->Requests().size(), answered);
  // Neither line may appear: they would mean that a delete was tried for C1, the ID of the
  // finished transaction.
  EXPECT_FALSE(Progress().contains("Attempting to resolve")) << Progress().toStdString();
  EXPECT_FALSE(Progress().contains("DELETE_REQUEST")) << Progress().toStdString();
  const QString page = Display().toPlainText();
  EXPECT_TRUE(page.contains("Unable to connect to the Government Gateway site using Secure Sockets Layer (SSL).") &&
              page.contains("The transaction has ended. No correlation ID was received in it, so there is no "
                            "submission to delete."))
      << page.toStdString();
}

// An acknowledgement whose endpoint is not https: the submission it names
// is deleted through the endpoints file's DeleteServer after the usual
// wait, and nothing is sent to the insecure endpoint.
TEST_F(FileByInternetDialogTest, AnHttpEndpointEndsInTheRecoveryDeleteAtTheDeleteServer) {
  Open([&](const RecordedRequest& request) {
    if (Is(request, "request", "delete")) {
      return Reply(
          Answer("response", "delete", "<CorrelationID>C5</CorrelationID><GatewayTimestamp>T2</GatewayTimestamp>"));
    }
    // The end point is complete and well formed apart from its scheme, so http is the one reason
    // for turning it down.
    return Reply(Answer("acknowledgement", "submit",
                        "<CorrelationID>C5</CorrelationID><ResponseEndPoint PollInterval=\"1\">http://127.0.0.1:" +
                            QByteArray::number(server_->Port()) + "/poll</ResponseEndPoint>"));
  });
  EnterUser("secret");
  PressSubmit();
  // Stops at the announcement of the delete, so the ID and the error page are checked while the
  // transaction is still going on.
  ASSERT_TRUE(TTestHttpsServer::WaitFor([&] { return Progress().contains("Attempting to resolve"); }));
  EXPECT_EQ(Find<QLineEdit>("edtCorrelationId")->text(), "C5");
  EXPECT_TRUE(Display().toPlainText().contains("is not a secure (https) address"));
  WaitForEnd();
  // The submission and the delete make two, which leaves no room for a poll.
  ASSERT_EQ(server_->Requests().size(), 2u);
  EXPECT_EQ(server_->Requests()[1].Target, "/submission");  // the file's DeleteServer
  EXPECT_TRUE(Is(server_->Requests()[1], "request", "delete"));
  EXPECT_TRUE(server_->Requests()[1].Body.contains("<CorrelationID>C5</CorrelationID>"));
  // The delete went through, yet the refused end point still counts as an error in the closing
  // line.
  EXPECT_TRUE(Progress().contains("Transaction completed with 1 errors at ")) << Progress().toStdString();
}

}  // namespace
