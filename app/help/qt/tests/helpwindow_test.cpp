// The help window driven as a user would, over the help sets the build
// wrote beside the programs.
#include "app/help/qt/helpwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "app/help/helpcommand.h"
#include "app/help/helplinks.h"
#include "app/help/helpset.h"
#include "app/help/qt/helpcollection.h"
#include "app/help/qt/helpnavigation.h"
#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "framework/module/windowmessages.h"
#include "framework/pageformat/pagetypes.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace help {
namespace {

using B = THelpButton;
using TDocumentLists = TDlgVadaDoru::TDocumentLists;
constexpr char kModuleHelpFile[] = "Ret2003.CHM";

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TestWidgetApplication(); }

  void Open(std::vector<THelpDocument> taxHelp, std::vector<THelpDocument> guides = {}) {
    lists_ = {std::move(taxHelp), std::move(guides)};
    window_ = std::make_unique<TDlgVadaDoru>(platform::testing::ProgramFolder(), [this] { return lists_; });
    window_->OpenWebAddress = [this](const QUrl& url) { opened_.push_back(url.toString().toStdString()); };
    window_->ShowMessage = [this](const QString& text) { messages_.push_back(text.toStdString()); };
    window_->resize(800, 500);
  }
  std::string Shown() const { return window_->Content().toPlainText().toStdString(); }
  QToolButton& ButtonOf(B button) const { return *window_->Button(button); }

  platform::testing::TempHome home_;
  TDlgVadaDoru::TDocumentLists lists_;
  std::unique_ptr<TDlgVadaDoru> window_;
  std::vector<std::string> opened_;
  std::vector<std::string> messages_;
};

// A box's help link of the return's first form: help file 0 of the module's
// list at the form's context opens that form's page with the box's label.
TEST_F(HelpWindowTest, BoxHelpLinkOpensItsFormPageShowingTheBoxLabel) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  TXRefAndFlags link;
  link.Kind = kLinkHelpContext;
  link.Target = 0 * kHelpFileFactor + 1011;
  const THyperLinkAction action =
      ResolveHyperLink(link, [](std::int32_t number) { return number == 0 ? std::string(kModuleHelpFile) : ""; });
  ASSERT_EQ(action.What, THyperLinkAction::Kind::ShowHelp);
  window_->ShowVadaDoru(nullptr, action.HelpFile, action.Context, 0, false);
  ASSERT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
  EXPECT_NE(Shown().find("Box 10.1 Interest from UK banks and building societies paid without tax taken off"),
            std::string::npos)
      << Shown();
  EXPECT_EQ(window_->CurrentButton(), B::TaxHelp);
  EXPECT_TRUE(ButtonOf(B::TaxHelp).isChecked());
  EXPECT_FALSE(ButtonOf(B::ProgramHelp).isChecked());
  EXPECT_NE(window_->URL().find("/Ret2003/form11.html"), std::string::npos) << window_->URL();
  // The contents tree lists both help sets once the engine has read them.
  ASSERT_NE(window_->Navigation(), nullptr);
  QHelpContentModel& contents = *window_->Navigation()->Engine().contentModel();
  ASSERT_TRUE(qttesting::WaitUntil([&] { return contents.rowCount() == 2; })) << contents.rowCount();
  ExpectLooksLikeReference(*window_, "app/help/qt/tests/helpwindow.png");

  // A link of the page to another form's page opens it in the window.
  emit window_->Content().anchorClicked(QUrl(QStringLiteral("form436.html")));
  EXPECT_NE(window_->URL().find("/Ret2003/form436.html"), std::string::npos) << window_->URL();
}

// Back and Forward walk the pages shown; Home shows the contents of the
// help shown, which lists every form's page under the navigator's categories.
TEST_F(HelpWindowTest, BackForwardAndHomeWalkThePagesShown) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  EXPECT_FALSE(window_->BackAction().isEnabled());
  window_->ShowVadaDoru(nullptr, kModuleHelpFile, 1011, 0, false);
  const std::string first = window_->URL();
  window_->ShowVadaDoru(nullptr, kModuleHelpFile, 1028, 0, false);
  ASSERT_TRUE(window_->BackAction().isEnabled());
  window_->BackAction().trigger();
  EXPECT_EQ(window_->URL(), first);
  ASSERT_TRUE(window_->ForwardAction().isEnabled());
  window_->ForwardAction().trigger();
  EXPECT_NE(window_->URL().find("/Ret2003/form28.html"), std::string::npos) << window_->URL();
  window_->HomeAction().trigger();
  EXPECT_NE(window_->URL().find("/Ret2003/contents.html"), std::string::npos) << window_->URL();
  const std::string contents = Shown();
  const std::size_t category = contents.find("Self employment / partners / Lloyds");
  ASSERT_NE(category, std::string::npos) << contents;
  EXPECT_NE(contents.find("Lloyd's underwriters", category), std::string::npos) << contents;
  EXPECT_LT(contents.find("Employment"), category) << contents;
}

// The search finds the page that holds a word; the index lists the
// module's keywords and opens a keyword's page; both from the help engine.
TEST_F(HelpWindowTest, SearchAndIndexLeadToTheirPages) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  ASSERT_NE(window_->Navigation(), nullptr);
  QHelpEngine& engine = window_->Navigation()->Engine();
  QHelpSearchEngine& search = *engine.searchEngine();
  QSignalSpy indexed(&search, &QHelpSearchEngine::indexingFinished);
  window_->ShowHelpPage(nullptr, 0);
  ASSERT_TRUE(indexed.wait(60000));

  QSignalSpy searched(&search, &QHelpSearchEngine::searchingFinished);
  window_->Navigation()->Search(QStringLiteral("P60"));
  ASSERT_TRUE(searched.wait(30000));
  QUrl employment;
  for (const QHelpSearchResult& result : search.searchResults(0, search.searchResultCount()))
    if (result.url().path().endsWith(QStringLiteral("/Ret2003/form28.html"))) employment = result.url();
  ASSERT_FALSE(employment.isEmpty()) << search.searchResultCount();
  // The Program Help button was pressed: a module's page pressed Tax Help.
  ButtonOf(B::ProgramHelp).click();
  ASSERT_EQ(window_->CurrentButton(), B::ProgramHelp);
  emit search.resultWidget()->requestShowLink(employment);
  EXPECT_NE(window_->URL().find("/Ret2003/form28.html"), std::string::npos) << window_->URL();
  EXPECT_EQ(window_->CurrentButton(), B::TaxHelp);
  EXPECT_TRUE(ButtonOf(B::TaxHelp).isChecked());
  EXPECT_FALSE(ButtonOf(B::ProgramHelp).isChecked());
  window_->BackAction().trigger();
  EXPECT_TRUE(ButtonOf(B::ProgramHelp).isChecked()) << "Back to the program's page presses its button again";
  // The index's and the search's lists name pages by their captions.
  QStringList titles;
  for (const QHelpLink& link : engine.documentsForKeyword(QStringLiteral("student loan"))) titles << link.title;
  EXPECT_TRUE(titles.contains(QStringLiteral("Student loan working sheet - Tax Help")))
      << titles.join('|').toStdString();

  QHelpIndexModel& index = *engine.indexModel();
  ASSERT_TRUE(qttesting::WaitUntil([&] { return index.stringList().contains(QStringLiteral("capital gains")); }))
      << index.rowCount();
  window_->Navigation()->setCurrentIndex(1);
  QTest::keyClicks(&window_->Navigation()->IndexFilter(), QStringLiteral("capital gains"));
  QTest::keyClick(&window_->Navigation()->IndexFilter(), Qt::Key_Return);
  EXPECT_NE(window_->URL().find("/Ret2003/form49.html"), std::string::npos) << window_->URL();
}

// Choosing the Index tab puts the cursor in its keyword box, so the user
// types the keyword at once.
TEST_F(HelpWindowTest, TheIndexTabGivesItsKeywordBoxTheCursor) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  window_->ShowHelpPage(nullptr, 0);
  ASSERT_TRUE(qttesting::WaitForWindowActive(window_.get()));
  THelpNavigationPane& pane = *window_->Navigation();
  window_->Content().setFocus();
  QTabBar& tabs = *pane.tabBar();
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
  ASSERT_EQ(pane.currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), &pane.IndexFilter())
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

// The user's copy of the collection, damaged after it was made, is made
// anew from the program's.
TEST_F(HelpWindowTest, ADamagedCopyOfTheCollectionIsMadeAnew) {
  const std::filesystem::path copy = THelpCollection::UserCollectionFile();
  std::filesystem::create_directories(copy.parent_path());
  std::ofstream(copy) << "not a help collection";
  Open({{"Tax return 2003", kModuleHelpFile}});
  ASSERT_NE(window_->Navigation(), nullptr);
  window_->ShowVadaDoru(nullptr, kModuleHelpFile, 1028, 0, false);
  EXPECT_EQ(window_->URL().rfind("qthelp://", 0), 0u) << window_->URL();
  EXPECT_NE(Shown().find("Box 1.8"), std::string::npos) << Shown();
}

// A copy of the collection whose namespace table leads to another file
// (here /etc/passwd), though newer than the program's, is no copy of it:
// it is made anew, each namespace at the program's own file.
TEST_F(HelpWindowTest, ACopyWhoseNamespacesLeadElsewhereIsMadeAnew) {
  const std::filesystem::path program = platform::testing::ProgramFolder() / kHelpFolder / kHelpCollectionFile;
  QHelpEngineCore programCollection(QString::fromStdString(program.string()));
  ASSERT_TRUE(programCollection.setupData());
  const QStringList namespaces = programCollection.registeredDocumentations();
  ASSERT_FALSE(namespaces.isEmpty());
  QObject owner;
  { THelpCollection made(platform::testing::ProgramFolder(), &owner); }
  {
    QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tampered"));
    copy.setDatabaseName(QString::fromStdString(THelpCollection::UserCollectionFile().string()));
    ASSERT_TRUE(copy.open());
    QSqlQuery query(copy);
    ASSERT_TRUE(query.exec(QStringLiteral("UPDATE NamespaceTable SET FilePath = '/etc/passwd'")));
    ASSERT_GT(query.numRowsAffected(), 0);
    copy.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("tampered"));

  THelpCollection reopened(platform::testing::ProgramFolder(), &owner);
  ASSERT_NE(reopened.Engine(), nullptr);
  EXPECT_EQ(reopened.Engine()->registeredDocumentations().size(), namespaces.size());
  for (const QString& name : namespaces) {
    EXPECT_EQ(QFileInfo(reopened.Engine()->documentationFileName(name)).canonicalFilePath().toStdString(),
              QFileInfo(programCollection.documentationFileName(name)).canonicalFilePath().toStdString())
        << name.toStdString();
  }
}

// A copy whose file-name or index table was emptied, though newer than
// the program's collection, finds no page or keyword: it is made anew,
// with the program's rows.
TEST_F(HelpWindowTest, ACopyWhoseTablesDifferFromTheProgramsIsMadeAnew) {
  const std::filesystem::path program = platform::testing::ProgramFolder() / kHelpFolder / kHelpCollectionFile;
  const auto rowCount = [](const std::filesystem::path& collection, const QString& table) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("counted"));
    database.setDatabaseName(QString::fromStdString(collection.string()));
    int count = -1;
    if (database.open()) {
      QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM ") + table, database);
      if (query.next()) count = query.value(0).toInt();
      database.close();
    }
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("counted"));
    return count;
  };
  QObject owner;
  for (const QString& table : {QStringLiteral("FileNameTable"), QStringLiteral("IndexTable")}) {
    SCOPED_TRACE(table.toStdString());
    const int rows = rowCount(program, table);
    ASSERT_GT(rows, 0);
    { THelpCollection made(platform::testing::ProgramFolder(), &owner); }
    {
      QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("emptied"));
      copy.setDatabaseName(QString::fromStdString(THelpCollection::UserCollectionFile().string()));
      ASSERT_TRUE(copy.open());
      QSqlQuery query(copy);
      ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM ") + table));
      copy.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("emptied"));
    ASSERT_EQ(rowCount(THelpCollection::UserCollectionFile(), table), 0);

    THelpCollection reopened(platform::testing::ProgramFolder(), &owner);
    ASSERT_NE(reopened.Engine(), nullptr);
    EXPECT_EQ(rowCount(THelpCollection::UserCollectionFile(), table), rows);
  }
}

// A copy of the collection that is a link to a file outside (a symbolic
// link or a second name of it), or whose index folder is a symbolic link,
// is no copy the program made: the help opens over a copy made anew, and
// what the links lead to keeps every byte, an empty file (which the engine
// would fill with its database) or a help collection (whose tables it
// would change) alike.
TEST_F(HelpWindowTest, ACopyThatIsALinkIsMadeAnewAndWhatItLeadsToIsLeftAsItWas) {
  namespace fs = std::filesystem;
  const fs::path program = platform::testing::ProgramFolder() / kHelpFolder / kHelpCollectionFile;
  const fs::path copy = THelpCollection::UserCollectionFile();
  const fs::path index = copy.parent_path() / ("." + copy.stem().string());
  const fs::path outsideFolder = home_.Home() / "outside";
  const auto bytesOf = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  enum class Link { Symbolic, Hard, IndexFolder };
  for (const Link link : {Link::Symbolic, Link::Hard, Link::IndexFolder}) {
    for (const bool outsideIsACollection : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(link)) + (outsideIsACollection ? " collection" : " empty"));
      fs::remove_all(copy.parent_path());
      fs::remove_all(outsideFolder);
      fs::create_directories(copy.parent_path());
      fs::create_directories(outsideFolder / "index");
      const fs::path outside = outsideFolder / "outside.qhc";
      if (outsideIsACollection) fs::copy_file(program, outside);
      else std::ofstream{outside};  // empty: a database the engine would fill
      const std::string before = bytesOf(outside);
      switch (link) {
        case Link::Symbolic: fs::create_symlink(outside, copy); break;
        case Link::Hard: fs::create_hard_link(outside, copy); break;
        case Link::IndexFolder: {
          QObject owner;
          THelpCollection made(platform::testing::ProgramFolder(), &owner);  // the program's own copy
          fs::remove_all(index);
          fs::create_directory_symlink(outsideFolder / "index", index);
          break;
        }
      }

      QObject owner;
      THelpCollection opened(platform::testing::ProgramFolder(), &owner);
      ASSERT_NE(opened.Engine(), nullptr);
      EXPECT_FALSE(opened.Engine()->registeredDocumentations().isEmpty());
      EXPECT_EQ(bytesOf(outside), before);
      EXPECT_EQ(fs::hard_link_count(outside), 1u);
      EXPECT_TRUE(fs::is_empty(outsideFolder / "index"));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
      EXPECT_FALSE(fs::is_symlink(index));
    }
  }
}

// Print sends the page shown to the PDF printer, which writes its file.
TEST_F(HelpWindowTest, PrintWritesThePageThroughThePdfPrinter) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  window_->ShowVadaDoru(nullptr, kModuleHelpFile, 1028, 0, false);
  const QString pdf = QString::fromStdString((home_.Home() / "help.pdf").string());
  window_->ChoosePrintTarget = [&] { return std::optional<THelpPrintTarget>({kPdfPrinterName, pdf}); };
  window_->PrintAction().trigger();
  const QString text = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Employment"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Box 1.8"))) << text.toStdString();
  EXPECT_TRUE(messages_.empty());
}

// Without a place kept the window opens at a size that shows a page beside
// the pane; the user's size and pane width are kept once it closes.
TEST_F(HelpWindowTest, OpensShowingAPageAndKeepsTheUsersSize) {
  const std::string key = "\\Software\\Orvane\\HelpWindowTest";
  auto window = std::make_unique<TDlgVadaDoru>(
      platform::testing::ProgramFolder(), [] { return TDocumentLists{}; }, key);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GE(window->width(), std::min(900, screen.width()));
  EXPECT_GE(window->height(), std::min(650, screen.height()));
  window->ShowHelpPage(nullptr, 1);
  ASSERT_TRUE(qttesting::WaitForWindowExposed(window.get()));
  window->resize(700, 480);
  window->Splitter().setSizes({300, 400});
  window->close();
  window = std::make_unique<TDlgVadaDoru>(
      platform::testing::ProgramFolder(), [] { return TDocumentLists{}; }, key);
  EXPECT_EQ(window->size(), QSize(700, 480));
  window->ShowHelpPage(nullptr, 1);
  ASSERT_TRUE(qttesting::WaitForWindowExposed(window.get()));
  EXPECT_EQ(window->Splitter().sizes().front(), 300);
}

// A window closed as soon as it opens: its engine's contents and keyword
// readers are still starting, and they must be done before the engine frees
// the collection they look up (help_window_tests.memcheck runs this case
// under memcheck, which sees a reader read freed memory). A window opened
// after shows both sets' contents.
TEST_F(HelpWindowTest, AWindowClosedAsItOpensFreesNothingItsReadersUse) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  ASSERT_NE(window_->Navigation(), nullptr);
  window_.reset();
  Open({{"Tax return 2003", kModuleHelpFile}});
  QHelpContentModel& contents = *window_->Navigation()->Engine().contentModel();
  EXPECT_TRUE(qttesting::WaitUntil([&] { return contents.rowCount() == 2; })) << contents.rowCount();
}

TEST_F(HelpWindowTest, WithoutModuleHelpTaxHelpIsDisabledAndPageZeroPressesWhatsNew) {
  Open({});
  window_->ShowVadaDoru(nullptr, kProgramHelpFile, 50011, 0, false);
  EXPECT_FALSE(ButtonOf(B::TaxHelp).isEnabled());
  EXPECT_EQ(window_->CurrentButton(), B::WhatsNew);
  EXPECT_TRUE(ButtonOf(B::WhatsNew).isChecked());
  // Nothing shipped names What's New, guides, publications or contacts.
  for (const B hidden : {B::Guides, B::WhatsNew, B::WebSite, B::Publications, B::Contacts})
    EXPECT_FALSE(window_->ButtonShown(hidden)) << static_cast<int>(hidden);
  EXPECT_TRUE(window_->ButtonShown(B::TaxHelp));
  EXPECT_NE(Shown().find("Print setup"), std::string::npos) << Shown();
  EXPECT_FALSE(window_->DocumentBox().isEnabled());
}

// Context 0 and the Program Help page show the program's contents.
// The modules' help went away: the message refills the lists and What's
// New replaces Tax Help; the help coming back enables Tax Help again.
TEST_F(HelpWindowTest, ListsChangedMessageRefillsTheLists) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  window_->ShowHelpPage(nullptr, 0);
  lists_ = {};
  EXPECT_EQ(messagebus::Send(window_.get(), msg::kFormInfoChanged, 0, 0), 1);
  EXPECT_FALSE(ButtonOf(B::TaxHelp).isEnabled());
  EXPECT_EQ(window_->CurrentButton(), B::WhatsNew);
  lists_.first = {{"Tax return 2003", kModuleHelpFile}};
  messagebus::BroadcastToForms(msg::kFormInfoChanged, 0, 0);
  EXPECT_TRUE(ButtonOf(B::TaxHelp).isEnabled());
}

TEST_F(HelpWindowTest, ProgramHelpShowsTheProgramContents) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  window_->ShowVadaDoru(nullptr, {}, 0, 0, false);
  EXPECT_EQ(window_->CurrentButton(), B::ProgramHelp);
  EXPECT_NE(Shown().find("Keeping Fiscora up to date"), std::string::npos) << Shown();
  EXPECT_NE(window_->URL().find("/FiscoraP/contents.html"), std::string::npos) << window_->URL();
}

TEST_F(HelpWindowTest, EachListReselectsItsLastModule) {
  const std::filesystem::path guideA = home_.Home() / "a.html", guideC = home_.Home() / "c.html";
  std::ofstream(guideA) << "<p>Guide A</p>";
  std::ofstream(guideC) << "<p>Guide C</p>";
  Open({{"A", kModuleHelpFile}, {"B", kModuleHelpFile}}, {{"A", guideA.string()}, {"C", guideC.string()}});
  window_->ShowHelpPage(nullptr, 0);
  ASSERT_TRUE(window_->DocumentBox().isEnabled());
  window_->DocumentBox().setCurrentIndex(1);
  window_->ShowHelpPage(nullptr, 5);
  EXPECT_EQ(window_->DocumentBox().currentText(), "A");
  window_->DocumentBox().setCurrentIndex(1);
  EXPECT_NE(Shown().find("Guide C"), std::string::npos);

  QTest::mouseClick(&ButtonOf(B::TaxHelp), Qt::LeftButton);
  EXPECT_EQ(window_->DocumentBox().currentText(), "B");
  QTest::mouseClick(&ButtonOf(B::Guides), Qt::LeftButton);
  EXPECT_EQ(window_->DocumentBox().currentText(), "C");
  EXPECT_NE(Shown().find("Guide C"), std::string::npos);
}

TEST_F(HelpWindowTest, LinksStayInTheHelpSetAndOnlyWebAddressesLeave) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  window_->ShowHelpPage(nullptr, 0);
  const std::string contents = window_->URL();
  for (const char* link : {"../FiscoraP/welcome.html", "/etc/passwd", "javascript:alert(1)", "missing.html"}) {
    emit window_->Content().anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(window_->URL(), contents) << link;
  }
  emit window_->Content().anchorClicked(QUrl(QStringLiteral("https://example.org/notes")));
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org/notes"});
}

TEST_F(HelpWindowTest, WebSiteButtonOpensTheAddressOrSaysItCannot) {
  Open({});
  THelpDocInformation info;
  info.WebSite = "https://example.org";
  window_->ShowHelpPage(&info, 4);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org"});
  info.WebSite = "ftp://example.org";
  window_->ShowHelpPage(&info, 4);
  EXPECT_EQ(messages_, std::vector<std::string>{kHelpDisplayError});
}

TEST_F(HelpWindowTest, EscapeClosesTheWindow) {
  Open({});
  window_->ShowHelpPage(nullptr, 1);
  ASSERT_TRUE(qttesting::WaitForWindowActive(window_.get()));
  QTest::keyClick(&window_->Content(), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
}

// A modal dialog of the program leaves the help window usable, whether
// the window opens while the dialog runs (F1 in the dialog) or was open
// before: a click reaches its tool bar and Escape closes it. Both go
// through the window system, which drops them for a blocked window.
TEST_F(HelpWindowTest, TakesClicksAndKeysWhileAModalDialogRuns) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  for (const bool openBefore : {false, true}) {
    window_->hide();
    if (openBefore) window_->ShowHelpPage(nullptr, kProgramHelpPage);
    QDialog dialog;
    B clicked = B::None;
    bool closedByEscape = false;
    qttesting::TModalDriver dialogs;
    dialogs.Then<QDialog>([&](QDialog& running) {
      window_->ShowHelpPage(nullptr, kProgramHelpPage);
      if (qttesting::WaitForWindowActive(window_.get())) {
        QToolButton& tax = ButtonOf(B::TaxHelp);
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, tax.mapTo(window_.get(), tax.rect().center()));
        clicked = window_->CurrentButton();
        QTest::keyClick(window_->windowHandle(), Qt::Key_Escape);
        closedByEscape = !window_->isVisible();
      }
      running.reject();
    });
    dialog.exec();
    EXPECT_EQ(clicked, B::TaxHelp) << openBefore;
    EXPECT_TRUE(closedByEscape) << openBefore;
  }
}

// The panel sends a rating alone and a comment alone, never neither, and
// empties itself after each submission.
TEST_F(HelpWindowTest, FeedbackPanelSendsWhatTheUserGave) {
  Open({{"Tax return 2003", kModuleHelpFile}});
  std::vector<THelpFeedBackRecord> sent;
  window_->SubmitFeedback = [&sent](const THelpFeedBackRecord& record) { sent.push_back(record); };
  window_->FeedbackSource = [] {
    TFeedbackSource source;
    source.ProgramVersion = "1.0.0.0";
    source.ProgramName = "Fiscora2003";
    return source;
  };
  THelpDocInformation info;
  info.Feedback = true;
  window_->ShowVadaDoru(&info, kModuleHelpFile, 1011, 0, true);
  ASSERT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
  ASSERT_TRUE(window_->FeedbackPanel().isVisible());
  auto* submit = window_->findChild<QPushButton*>(QStringLiteral("SubmitButton"));
  auto* useful = window_->findChild<QRadioButton*>(QStringLiteral("VeryUsefulRadioButton"));
  auto* comment = window_->findChild<QPlainTextEdit*>(QStringLiteral("CommentMemo"));

  QTest::mouseClick(submit, Qt::LeftButton);
  EXPECT_TRUE(sent.empty());
  // A key, not a second click straight after the first: that one would
  // count as a double click.
  useful->setFocus();
  QTest::keyClick(useful, Qt::Key_Space);
  ASSERT_TRUE(useful->isChecked());
  QTest::mouseClick(submit, Qt::LeftButton);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Rating, THelpRating::hrVeryUseful);
  EXPECT_EQ(sent[0].Identifier, "contents.html");
  EXPECT_EQ(sent[0].Module, "Fiscora2003");
  EXPECT_FALSE(useful->isChecked());

  QTest::keyClicks(comment, "  Too short  ");
  QTest::mouseClick(submit, Qt::LeftButton);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].Rating, THelpRating::hrNotRated);
  EXPECT_EQ(sent[1].Comment, "Too short");
  EXPECT_TRUE(comment->toPlainText().isEmpty());

  window_->ShowHelpPage(nullptr, 5);
  EXPECT_FALSE(window_->FeedbackPanel().isVisible());
}

}  // namespace
}  // namespace help
