// The accounting import over the data link's test double: sessions, the
// set-up, the per-line question, the sums and what reaches the return.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "app/host/testing/fakereturn.h"
#include "app/import/accountingimport.h"
#include "app/import/accountingtexts.h"
#include "app/import/testing/xbrg32double.h"
#include "platform/com/comptr.h"

namespace {

namespace fs = std::filesystem;

// Takes the place of the dialogs: it records every text it is given and answers from fields the
// test sets beforehand. By default the set-up is accepted with its default values.
class ScriptedUi : public IAccountingImportUi {
 public:
  std::vector<std::string> Messages;
  // An empty optional stands for a cancelled set-up.
  std::optional<TImportSetup> Setup = TImportSetup{};
  std::vector<TLineAnswer> Answers;  // one per asked line; Import past the end
  std::vector<std::string> Lines;
  std::vector<std::string> Targets;
  int StatusShown = 0;

  void Warn(const std::string& text) override { Messages.push_back(text); }
  void Inform(const std::string& text) override { Messages.push_back(text); }
  bool WhileOpening(const std::function<bool()>& open) override {
    ++StatusShown;
    // Runs the opening directly, so the session calls happen on the test's own thread.
    return open();
  }
  std::uintptr_t ApplicationWindow() override { return 0x1234; }
  std::optional<TImportSetup> AskSetup(const std::string& fileName) override {
    SetupFileName = fileName;
    return Setup;
  }
  TLineAnswer AskLine(const std::string& line, const std::string& target) override {
    Lines.push_back(line);
    Targets.push_back(target);
    // The line was added just above, so the third question has size 3 and takes the answer at
    // index 2.
    const std::size_t asked = Lines.size() - 1;
    return asked < Answers.size() ? Answers[asked] : TLineAnswer::Import;
  }
  std::string SetupFileName;
};

class AccountingImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen((fs::path(DATALINK_DOUBLE_DIR) / kDataLinkLibraryName).c_str(), RTLD_NOW);
    ASSERT_NE(handle_, nullptr) << dlerror();
    setScript_ = reinterpret_cast<XbrgDoubleSetScriptFunction>(dlsym(handle_, kXbrgDoubleSetScript));
    calls_ = reinterpret_cast<XbrgDoubleCallsFunction>(dlsym(handle_, kXbrgDoubleCalls));
    ASSERT_TRUE(setScript_ && calls_);
    // The process id keeps test processes that run at the same time out of each other's folder.
    mappingFolder_ = fs::temp_directory_path() / ("import-mapping-" + std::to_string(getpid()));
    fs::create_directories(mappingFolder_);
    // Keys 10 and 20 share target 1000. The text of key 30 starts with a letter, so that item
    // keeps the number 30.
    WriteMapping("10 A 1000 Turnover\n20 B 1000 Other income\n30 C Sales without a line\n");
    file->Hold(&client);
  }
  void TearDown() override {
    fs::remove_all(mappingFolder_);
    // TearDown runs even when an assertion in SetUp failed, so the handle may still be null.
    if (handle_) dlclose(handle_);
  }

  void WriteMapping(const std::string& text) { std::ofstream(mappingFolder_ / kSCDMappingFileName) << text; }
  // This also resets the library's log, sessions and item position, which is why tests with two
  // runs call it before each.
  void Script(const TXbrgDoubleScript& script) { setScript_(script); }
  std::string LibraryCalls() {
    std::string calls;
    calls_(&calls);
    return calls;
  }
  bool Run(const std::string& linkFolder = DATALINK_DOUBLE_DIR) {
    TAccountingImport import(linkFolder, mappingFolder_.string(), ui);
    return import.Run(file.Get(), &client);
  }
  static TXbrgDoubleScript ThreeItems() {
    TXbrgDoubleScript script;
    script.Items = {{0, 100.25, 10}, {0, 50.5, 20}, {0, 7, 30}};
    return script;
  }
  // The library holds no session open.
  void ExpectSessionsClosed() {
    // decltype only reads the declared type, so the test needs no link to the library; the address
    // comes from the loaded copy.
    auto verifyTax = reinterpret_cast<decltype(&VerifyTaxSession)>(dlsym(handle_, "VerifyTaxSession"));
    auto verifyApplication =
        reinterpret_cast<decltype(&VerifyApplicationSession)>(dlsym(handle_, "VerifyApplicationSession"));
    EXPECT_EQ(verifyTax(), 0) << LibraryCalls();
    EXPECT_EQ(verifyApplication(), 0) << LibraryCalls();
  }

  com::ComPtr<FakeFile> file{new FakeFile};
  FakeClient client{"Smith, Anne"};
  ScriptedUi ui;
  fs::path mappingFolder_;

 private:
  void* handle_ = nullptr;
  XbrgDoubleSetScriptFunction setScript_ = nullptr;
  XbrgDoubleCallsFunction calls_ = nullptr;
};

using Sum = std::tuple<std::int32_t, bool, double>;

TEST_F(AccountingImportTest, ItemsOfOneTargetGiveOneSumAndALetterTextKeepsTheItemsNumber) {
  Script(ThreeItems());
  file->TakesSums = true;
  EXPECT_TRUE(Run());
  // Sums arrive in ascending order of target, and the flag is true for the first sum of an import
  // only.
  EXPECT_EQ(file->Sums, (std::vector<Sum>{{30, true, 7.0}, {1000, false, 150.75}}));
  EXPECT_EQ(ui.SetupFileName, "/data/company.tly");
  EXPECT_EQ(ui.Messages, (std::vector<std::string>{"Items Imported: 3"}));
  EXPECT_EQ(ui.StatusShown, 1);
  EXPECT_EQ(file->Recalculations, 1);
  ExpectSessionsClosed();
  // The sessions close in the reverse order of opening, and the data is loaded before the
  // library's dialog is shown.
  EXPECT_EQ(LibraryCalls(),
            "OpenTaxSession OpenApplicationSession LoadConduitData ShowFiscalConduitDialog "
            "CloseApplicationSession CloseTaxSession ");
}

TEST_F(AccountingImportTest, AReturnThatTakesNoSumIsReportedUnchangedAndAnswersFalse) {
  Script(ThreeItems());
  EXPECT_FALSE(Run());
  // Both sums are still offered to the return, and it is recalculated although it took neither.
  EXPECT_EQ(file->Sums.size(), 2u);
  EXPECT_EQ(ui.Messages, (std::vector<std::string>{accounting_text::kReturnNotChanged}));
  EXPECT_EQ(file->Recalculations, 1);
}

TEST_F(AccountingImportTest, OnlyTheSumsTakenAreCounted) {
  file->TakesSums = true;
  TXbrgDoubleScript script = ThreeItems();
  script.Items[2].Status = 1;  // an item without an amount still counts, as 0
  Script(script);
  EXPECT_TRUE(Run());
  EXPECT_EQ(file->Sums.front(), (Sum{30, true, 0.0}));
  EXPECT_EQ(ui.Messages.back(), "Items Imported: 3");
}

TEST_F(AccountingImportTest, SkipKeepsTheLineNumberAndCancelDiscardsTheAcceptedItems) {
  file->TakesSums = true;
  ui.Setup->AskEachLine = true;
  ui.Answers = {TLineAnswer::Import, TLineAnswer::Skip, TLineAnswer::Import};
  Script(ThreeItems());
  EXPECT_TRUE(Run());
  EXPECT_EQ(ui.Lines, (std::vector<std::string>{"Line: 1", "Line: 2", "Line: 2"}));
  EXPECT_EQ(ui.Targets, (std::vector<std::string>{"1000 Turnover", "1000 Other income", "Sales without a line"}));
  EXPECT_EQ(file->Sums, (std::vector<Sum>{{30, true, 7.0}, {1000, false, 100.25}}));

  file->Sums.clear();
  // A fresh object drops the recorded lines and messages of the first run as well as its answers.
  ui = ScriptedUi();
  ui.Setup->AskEachLine = true;
  // Two items are accepted before the Cancel at the third, yet none of them may reach the return.
  ui.Answers = {TLineAnswer::Import, TLineAnswer::Import, TLineAnswer::Cancel};
  Script(ThreeItems());
  EXPECT_FALSE(Run());
  EXPECT_TRUE(file->Sums.empty());
  EXPECT_TRUE(ui.Messages.empty());  // no count after Cancel
  // The file is the same for both runs, so this is one recalculation for each, the cancelled one
  // included.
  EXPECT_EQ(file->Recalculations, 2);
  ExpectSessionsClosed();
}

TEST_F(AccountingImportTest, WithoutTheMappingFileEveryItemGoesToItsOwnNumber) {
  // A missing file is a warning, not an end: the import goes on with an empty mapping. Items 10
  // and 20 no longer share a target, so three sums arrive instead of two.
  fs::remove(mappingFolder_ / kSCDMappingFileName);
  file->TakesSums = true;
  Script(ThreeItems());
  EXPECT_TRUE(Run());
  EXPECT_EQ(ui.Messages.front(), accounting_text::kMappingError);
  EXPECT_EQ(file->Sums, (std::vector<Sum>{{10, true, 100.25}, {20, false, 50.5}, {30, false, 7.0}}));
}

// Each case starts from a script that would succeed and changes one thing, so the messages can be
// traced to that change. The old version is 5, one below XBRG_MIN_VERSION.
TEST_F(AccountingImportTest, EachFailureWarnsClosesTheSessionsAndRecalculates) {
  const struct {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*change)(TXbrgDoubleScript&, ScriptedUi&);
    // Compared whole and in order; it is empty for the two cancelled cases, which end without a
    // message.
    std::vector<std::string> messages;
  } cases[] = {
      {"old version", [](TXbrgDoubleScript& s, ScriptedUi&) { s.Version = 5; }, {accounting_text::kVersionError}},
      // Each import starts without a file name, so a refused tax session says so.
      {"no tax session",
       [](TXbrgDoubleScript& s, ScriptedUi&) { s.OpenTax = false; },
       {accounting_text::kDataFileError}},
      {"no application",
       [](TXbrgDoubleScript& s, ScriptedUi&) { s.OpenApplication = false; },
       {accounting_text::kApplicationError, accounting_text::kDataFileError}},
      {"no file name",
       [](TXbrgDoubleScript& s, ScriptedUi&) { s.FileName.clear(); },
       {accounting_text::kDataFileError}},
      {"no data", [](TXbrgDoubleScript& s, ScriptedUi&) { s.LoadData = false; }, {accounting_text::kConduitDataError}},
      {"dialog cancelled", [](TXbrgDoubleScript& s, ScriptedUi&) { s.ContinueDialog = false; }, {}},
      {"set-up cancelled", [](TXbrgDoubleScript&, ScriptedUi& u) { u.Setup.reset(); }, {}},
  };
  // The file lives through all the cases, so its count must rise by exactly one with each of them.
  int recalculations = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui = ScriptedUi();
    TXbrgDoubleScript script = ThreeItems();
    c.change(script, ui);
    Script(script);
    // The return would take sums, so a false result comes from the failure and not from a refusal.
    file->TakesSums = true;
    EXPECT_FALSE(Run());
    EXPECT_EQ(ui.Messages, c.messages);
    EXPECT_TRUE(file->Sums.empty());
    EXPECT_EQ(file->Recalculations, ++recalculations);
    ExpectSessionsClosed();
  }
}

TEST_F(AccountingImportTest, NoLibraryInTheFolderGivesTheLibraryMessage) {
  // The mapping folder exists but holds no library, so the import stops before a session or a
  // set-up.
  EXPECT_FALSE(Run(mappingFolder_.string()));
  EXPECT_EQ(ui.Messages, (std::vector<std::string>{accounting_text::kLibraryError}));
  EXPECT_EQ(file->Recalculations, 1);
  EXPECT_FALSE(Run("relative/folder"));  // never by a name the loader searches for
  EXPECT_EQ(ui.Messages.back(), accounting_text::kLibraryError);
}

TEST_F(AccountingImportTest, AFullNameBufferIsTerminated) {
  TXbrgDoubleScript script = ThreeItems();
  // The name fills all 248 characters and the library writes no terminator. The import has to end
  // the text itself, which costs the last character and leaves 247.
  script.FileName = std::string(XBRG_FILE_NAME_SIZE, 'n');
  Script(script);
  Run();
  EXPECT_EQ(ui.SetupFileName, std::string(XBRG_FILE_NAME_SIZE - 1, 'n'));
}

TEST_F(AccountingImportTest, TheFiscalYearChoosesTheLibrarysDialog) {
  Script(ThreeItems());
  Run();
  // Searching for both names together checks the order as well as the choice of dialog.
  EXPECT_NE(LibraryCalls().find("LoadConduitData ShowFiscalConduitDialog"), std::string::npos);
  ui = ScriptedUi();
  ui.Setup->UseFiscalYear = false;
  Script(ThreeItems());
  Run();
  EXPECT_NE(LibraryCalls().find("LoadConduitData ShowConduitDialog"), std::string::npos);
}

}  // namespace
