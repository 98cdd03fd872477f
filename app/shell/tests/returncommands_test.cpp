// The return-file commands with scripted questions and choosers, fake
// returns and a fake return module and converter.
#include "app/shell/returns/returncommands.h"
#include "app/shell/returns/droppedfiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/tests/fakeformtabs.h"
#include "app/shell/tests/fakemodules.h"
#include "app/shell/tests/testservices.h"
#include "base/stringlist.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/testing/stubdirectory.h"
#include "framework/module/testing/stubfile.h"
#include "platform/testing/temphome.h"

namespace {

using shelltest::FakeFormSet;
using shelltest::ModuleTraits;

// The two forms the fake module offers. Both are positive, which sets them apart from the negative
// entry that ReturnModule puts between them.
constexpr std::int16_t kFirstForm = 10;
constexpr std::int16_t kSecondForm = 11;

// The module's record of known files and its last folder, kept in plain fields so a test can set
// them beforehand and read back what the commands wrote. The flag argument of the folder calls is
// ignored, so both of its values share one folder. GetFiles hands out a pointer to the member,
// which stays owned here.
class KnownFiles : public StubDirectory {
 public:
  TStringList* GetFiles() override { return &files; }
  std::u16string GetFileDirectory(WordBool) override { return folder; }
  WordBool GetFileDirectoryLock() override { return locked ? kWordTrue : kWordFalse; }
  void SetFileDirectory(WordBool, const std::u16string& value) override { folder = value; }
  TStringList files;
  std::u16string folder;
  bool locked = false;
};

class FakeReturn;

// A client of a return, with the other client of a couple when it has one.
class CoupleClient : public StubClient {
 public:
  // Null means a return of one client. Nothing links the other way by itself: a test that wants to
  // switch back has to set the spouse on both clients.
  IKBClient* GetSpouse() override { return spouse; }
  std::string GetClientName() override { return name; }
  IKBClient* spouse = nullptr;
  std::string name;
};

// The return module: makes new and brought-forward returns.
class ReturnModule : public FakeFormSet {
 public:
  explicit ReturnModule(ModuleTraits traits) : FakeFormSet(std::move(traits), {}) {
    // Three entries but two forms. The -1 in the middle lets the opening test show that a negative
    // entry gets no tab: the expected tab count is 2, not 3.
    GetFormOrder()->Values() = {kFirstForm, -1, kSecondForm};
  }
  std::u16string GetFileDescription() override { return u"Tax return"; }
  std::u16string GetFileExtension() override { return u".S03"; }
  std::u16string GetFileExtDescription() override { return u"Returns"; }
  std::u16string GetFileDirectoryPath() override { return folder; }
  WordBool GetFileDirectoryLock() override { return kWordFalse; }
  void SetFileDirectoryPath(const std::u16string& path) override { folder = path; }
  // Defined further down, because both bodies construct a FakeReturn and need its complete type.
  com::ComPtr<IKBFile> CreateFile(WordBool) override;
  com::ComPtr<IKBFile> CarryForwardFromFile(const std::u16string& fileName) override;

  std::u16string folder;
  // File names handed to this instance for bringing forward. A converter in these tests is another
  // ReturnModule, so comparing the two lists tells which of them did the work.
  std::vector<std::u16string> broughtForward;
};

// A return whose answers and failures a test sets through public fields. The same ReturnModule
// serves as its module and its form set, and is held by a plain pointer, so something else has to
// keep the module alive while the return is in use.
class FakeReturn : public StubFile {
 public:
  explicit FakeReturn(ReturnModule* module, std::u16string name = {}) : module_(module) {
    if (!name.empty()) SetFileName(name);
  }
  IKBModule* GetModule() override { return module_; }
  IKBFormSet* GetFormSet() override { return module_; }
  IKBClient* GetClient() override { return client; }
  std::string GetDisplayName() override { return displayName; }
  std::string displayName = "Ann Smith";
  std::u16string SuggestFileName() override { return u"/home/ann/Smith Ann.S03"; }
  WordBool Get_ReadOnlyAccess() override { return readOnly ? kWordTrue : kWordFalse; }
  bool CanSave() override { return canSave; }
  void Recalculate() override { ++recalculations; }
  // The module's import files end in ".imp".
  bool IsImportFile(const std::u16string& fileName) override {
    // The length is tested first because size() - 4 is unsigned and would wrap for a shorter name.
    // For "/in/data.imp", 12 characters long, the part from position 8 is ".imp" and matches; a
    // bare ".imp" does not.
    return fileName.size() > 4 && fileName.substr(fileName.size() - 4) == u".imp";
  }
  void ImportFile(const std::u16string& fileName) override { imported.push_back(fileName); }
  void SaveFileAs(const std::u16string& fileName, const std::vector<IKBFileHeader*>*, bool, bool, bool, bool) override {
    // Raised before anything is recorded, so a refused save leaves savedAs, the file name and the
    // modified flag as they were.
    if (diskFull) throw std::runtime_error("Unable to write file. Check to see if the disk is full.");
    savedAs.push_back(fileName);
    SetFileName(fileName);
    // A successful save takes over the new name and clears the flag. Closing afterwards therefore
    // has no unsaved changes to ask about.
    Set_ModifiedSinceSave(kWordFalse);
  }
  // Goes through the module, so in the fixture this is the KnownFiles object, where the tests look
  // for recorded paths and folders.
  com::ComPtr<IKBFileDirectory> GetDirectoryItem() override { return module_->GetFileDirectory(); }
  std::vector<std::string> GetOpeningWarnings() override { return openingWarnings; }

  IKBClient* client = nullptr;
  std::vector<std::string> openingWarnings;
  bool readOnly = false;
  bool canSave = true;
  bool diskFull = false;  // a save raises, as the module's does when the disk is full
  int recalculations = 0;
  std::vector<std::u16string> savedAs;
  std::vector<std::u16string> imported;

 private:
  ReturnModule* module_;
};

// Hands over a return already marked modified and without a name. A new return that reads as
// unmodified after NewReturn has therefore had the flag cleared by the command, not by this fake.
com::ComPtr<IKBFile> ReturnModule::CreateFile(WordBool) {
  auto* file = new FakeReturn(this);
  file->Set_ModifiedSinceSave(kWordTrue);  // as a fresh template leaves it
  return com::ComPtr<IKBFile>(static_cast<IKBFile*>(file));
}

com::ComPtr<IKBFile> ReturnModule::CarryForwardFromFile(const std::u16string& fileName) {
  // Recorded on the instance that was called, before the new return is made; the source name is
  // not given to the new return.
  broughtForward.push_back(fileName);
  auto* file = new FakeReturn(this);
  file->Set_ModifiedSinceSave(kWordTrue);
  return com::ComPtr<IKBFile>(static_cast<IKBFile*>(file));
}

// Host services whose files and bring-forward modules a test lays out.
class CommandServices : public shelltest::TestServices {
 public:
  using TestServices::TestServices;
  com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) override {
    // Recorded before the lookup, so attempts that find nothing count too. A name missing from the
    // map gives a null file instead of an exception.
    opened.push_back({fileName, readOnly});
    const auto found = files.find(fileName);
    return found != files.end() ? found->second : nullptr;
  }
  // The return module opens and brings forward ".S03" files; the converter
  // brings forward the others.
  com::ComPtr<IKBModule> FindModuleForFile(const std::u16string& fileName, int32_t, int32_t purpose) override {
    // The match is case-sensitive and needs at least one character before the extension. With
    // `returns` unset, even a ".S03" file falls through to the converter when bringing forward,
    // and to null for other purposes.
    const bool ownFile = fileName.size() > 4 && fileName.substr(fileName.size() - 4) == u".S03";
    if (ownFile && returns) return returns;
    return purpose == kPurposeBringForward ? converter : nullptr;
  }
  std::map<std::u16string, com::ComPtr<IKBFile>> files;
  com::ComPtr<IKBModule> returns;
  com::ComPtr<IKBModule> converter;
  uint16_t MessageDlg(const std::string& text, int32_t kind, uint32_t, int32_t) override {
    // Keeps the text and kind and answers OK at once, so a warning never waits for a user.
    messages.push_back({text, kind});
    return kDlgAnswerOK;
  }
  std::vector<std::pair<std::u16string, bool>> opened;
  std::vector<std::pair<std::string, int32_t>> messages;
};

// Stands in for the user. Questions and dialog setups are recorded before the scripted answer is
// given, so a test can check both what was asked and that nothing was asked. As first set, the
// field accepts its value, the save question gets No, the close question gets yes, and both
// choosers are cancelled, since an empty optional means no file was chosen.
class ScriptedWindow : public IReturnWindow {
 public:
  bool CommitEdit() override { return fieldAccepts; }
  TSaveAnswer AskSave(const std::string& question) override {
    questions.push_back(question);
    return saveAnswer;
  }
  bool AskClose(const std::string& question) override {
    questions.push_back(question);
    return closeAnswer;
  }
  std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup& setup) override {
    dialogs.push_back(setup);
    return openChoice;
  }
  std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup& setup) override {
    dialogs.push_back(setup);
    return saveChoice;
  }
  std::u16string DocumentsFolder() override { return u"/home/ann/Documents"; }
  void ReturnClosed() override {
    ++closed;
    // Runs inside the notification itself, which lets a test look at the state of the commands at
    // that very moment and not after the close has returned.
    if (onClosed) onClosed();
  }
  void ReturnShown(IKBFile&) override { ++shown; }
  void ClientShown() override { ++clientsShown; }

  bool fieldAccepts = true;
  TSaveAnswer saveAnswer = TSaveAnswer::No;
  bool closeAnswer = true;
  std::optional<TOpenChoice> openChoice;
  std::optional<std::u16string> saveChoice;
  std::vector<std::string> questions;
  std::vector<TFileDialogSetup> dialogs;
  int closed = 0;
  int shown = 0;
  int clientsShown = 0;
  std::function<void()> onClosed;
};

// The tabs of these tests get no views: the commands only decide which open.
shelltest::FakeHost NoViews() {
  shelltest::FakeHost host;
  host.makeViews = false;
  // Both point at the first entry of the module's form order, so the form the host names and the
  // form opened in front are the same one.
  host.defaultForm = kFirstForm;
  host.firstForm = kFirstForm;
  return host;
}

ModuleTraits ReturnTraits() {
  ModuleTraits traits = shelltest::Traits(u"SA100 2003", 1);
  // The pattern for the module's own files. It is upper case here; the Open dialog test expects
  // the lower case form to be added.
  traits.extensions = u"*.S03";
  return traits;
}

// Wires the commands to fake services, real form tabs and a scripted window. Members are
// constructed in the order declared, and the commands take the services, tabs and window, so they
// come last and are destroyed first. The same holds for the tabs after their host and the services
// after the manager.
class ReturnCommands : public ::testing::Test {
 protected:
  ReturnCommands() {
    // The fakes are kept twice: the ComPtr holds the object for the life of the fixture, and the
    // plain pointer reaches the fields that the interface does not have.
    module_ = new ReturnModule(ReturnTraits());
    moduleRef_ = com::ComPtr<IKBModule>(static_cast<IKBModule*>(module_));
    directory_ = new KnownFiles;
    directoryRef_ = com::ComPtr<IKBFileDirectory>(directory_);
    module_->SetFileDirectory(directory_);
  }

  // A saved return the services open by name.
  FakeReturn* Saved(const std::u16string& name, bool modified = false) {
    // The map keeps its own reference, so the pointer given back can still be read after the
    // commands have closed the return. Calling this again with the same name replaces the entry.
    auto* file = new FakeReturn(module_, name);
    file->Set_ModifiedSinceSave(modified ? kWordTrue : kWordFalse);
    services_.files[name] = com::ComPtr<IKBFile>(static_cast<IKBFile*>(file));
    return file;
  }

  platform::testing::TempHome home_;
  // Outlives the manager: the modules report to it as the manager lets them go.
  TLiveObjects live_{[] { return false; }, [] {}};
  TModuleManager manager_{"\\Software\\Orvane\\Test"};
  CommandServices services_{manager_, live_};
  ReturnModule* module_ = nullptr;
  com::ComPtr<IKBModule> moduleRef_;
  KnownFiles* directory_ = nullptr;
  com::ComPtr<IKBFileDirectory> directoryRef_;
  shelltest::FakeHost views_ = NoViews();
  TFormTabs tabs_{views_};
  ScriptedWindow window_;
  TReturnCommands commands_{services_, tabs_, window_};
};

TEST_F(ReturnCommands, OpeningShowsTheFormOrderWithOnlyTheFirstInFront) {
  FakeReturn* file = Saved(u"/r/a.S03");
  ASSERT_EQ(commands_.OpenReturn(u"/r/a.S03", false), kOpenShown);
  EXPECT_EQ(commands_.OpenFile().Get(), static_cast<IKBFile*>(file));
  EXPECT_EQ(file->recalculations, 1);
  EXPECT_EQ(tabs_.Count(), 2u);  // the negative entry is skipped
  // One value for each view opened, in form order: the first form comes to the front and the
  // second opens behind it with no flags.
  EXPECT_EQ(views_.viewFlags, (std::vector<std::int32_t>{kOpenToFront, 0}));
  EXPECT_EQ(window_.shown, 1);
  ASSERT_FALSE(services_.broadcasts.empty());
  // The broadcast carries the file as an integer. The cast to IKBFile* has to come before the
  // conversion, because the address of an interface within an object can differ from the address
  // of the object.
  EXPECT_EQ(services_.broadcasts.back().second, reinterpret_cast<std::intptr_t>(static_cast<IKBFile*>(file)));
}

// Spouse shows the other client of a couple's return and back again, each
// time with the form order's tabs made afresh; without a spouse, or while
// the field being edited refuses its value, nothing changes.
TEST_F(ReturnCommands, SpouseShowsTheOtherClientsFormsAndBack) {
  CoupleClient first;
  CoupleClient second;
  Saved(u"/r/a.S03")->client = &first;
  ASSERT_EQ(commands_.OpenReturn(u"/r/a.S03", false), kOpenShown);
  ASSERT_EQ(commands_.CurrentClient(), &first);
  EXPECT_FALSE(commands_.ShowSpouse());
  // The names are set while no spouse is linked, so the empty name expected below comes from the
  // missing spouse and not from an unnamed client.
  first.name = "Smith, John";
  second.name = "Smith, Mary";
  EXPECT_EQ(commands_.ClientShownName(), "") << "a return of one client names nobody";

  first.spouse = &second;
  second.spouse = &first;
  window_.fieldAccepts = false;
  EXPECT_FALSE(commands_.ShowSpouse());
  EXPECT_EQ(commands_.CurrentClient(), &first);
  EXPECT_EQ(window_.clientsShown, 0);

  window_.fieldAccepts = true;
  // Drops the flags recorded by the opening, so the later comparison sees just the tabs made by
  // the switch.
  views_.viewFlags.clear();
  EXPECT_EQ(commands_.ClientShownName(), "Smith, John");
  EXPECT_FALSE(commands_.SpouseShown());
  ASSERT_TRUE(commands_.ShowSpouse());
  EXPECT_EQ(commands_.CurrentClient(), &second);
  EXPECT_EQ(commands_.ClientShownName(), "Smith, Mary");
  EXPECT_TRUE(commands_.SpouseShown());
  EXPECT_EQ(tabs_.Count(), 2u);
  EXPECT_EQ(views_.viewFlags, (std::vector<std::int32_t>{kOpenToFront, 0})) << "the tabs are made anew";
  EXPECT_EQ(window_.clientsShown, 1);
  ASSERT_TRUE(commands_.ShowSpouse());
  EXPECT_EQ(commands_.CurrentClient(), &first);
  EXPECT_FALSE(commands_.SpouseShown());
  EXPECT_EQ(window_.closed, 0) << "the return stays open";
}

TEST_F(ReturnCommands, InTheFormsLayoutTheFirstFormAlsoTakesTheFocus) {
  Saved(u"/r/a.S03");
  // Set before the opening, since the flags of the first form are decided while its tab is being
  // made.
  commands_.SetLayoutMode(kLayoutForms);
  commands_.OpenReturn(u"/r/a.S03", false);
  EXPECT_EQ(views_.viewFlags.front(), kOpenToFront | kOpenFocus);
}

TEST_F(ReturnCommands, AFileNoModuleOpensAnswersOneAndLeavesNoneOpen) {
  EXPECT_EQ(commands_.OpenReturn(u"/r/unknown.xyz", false), kOpenNoModule);
  EXPECT_FALSE(commands_.OpenFile());
}

TEST_F(ReturnCommands, OpeningTwiceRecordsTheFileOnce) {
  Saved(u"/r/a.S03");
  commands_.OpenReturn(u"/r/a.S03", false);
  commands_.OpenReturn(u"/r/a.S03", false);
  // Both openings succeed under the same path, yet the list holds it once. The path is kept as a
  // narrow string, hence the plain literal in the comparison.
  ASSERT_EQ(directory_->files.Count(), 1);
  EXPECT_EQ(directory_->files.Strings(0), "/r/a.S03");
}

// What the module read otherwise than the file holds is told once the
// return shows, every warning in one message; a return read cleanly tells
// nothing.
TEST_F(ReturnCommands, TheOpeningsWarningsAreToldInOneMessageOnceTheReturnShows) {
  // The clean return goes first, so an empty message list proves something; it also explains why
  // the window count is 2 after the second opening.
  Saved(u"/r/clean.S03");
  commands_.OpenReturn(u"/r/clean.S03", false);
  EXPECT_TRUE(services_.messages.empty());

  Saved(u"/r/a.S03")->openingWarnings = {"/r/a.S03: the link from A to B was dropped: why.",
                                         "/r/a.S03: the link from B to A was dropped: why."};
  EXPECT_EQ(commands_.OpenReturn(u"/r/a.S03", false), kOpenShown);
  EXPECT_EQ(window_.shown, 2);
  ASSERT_EQ(services_.messages.size(), 1U);
  EXPECT_EQ(services_.messages[0].second, kDlgWarning);
  EXPECT_EQ(services_.messages[0].first,
            "Some of the return could not be read as it was saved and was left out. Check these forms before you "
            "file the return:\r\n/r/a.S03: the link from A to B was dropped: why.\r\n/r/a.S03: the link from B to A "
            "was dropped: why.");
}

TEST_F(ReturnCommands, AnUnchangedReturnAsksToCloseAndCancelKeepsIt) {
  Saved(u"/r/a.S03");
  commands_.OpenReturn(u"/r/a.S03", false);
  window_.closeAnswer = false;
  EXPECT_FALSE(commands_.CloseOpenFile());
  ASSERT_EQ(window_.questions.size(), 1u);
  // Put together from the module's file description, "Tax return", and the return's display name,
  // "Ann Smith".
  EXPECT_EQ(window_.questions[0], "Close Tax return for Ann Smith?");
  EXPECT_TRUE(commands_.OpenFile());
  EXPECT_EQ(tabs_.Count(), 2u);

  window_.closeAnswer = true;
  EXPECT_TRUE(commands_.CloseOpenFile());
  EXPECT_FALSE(commands_.OpenFile());
  EXPECT_EQ(commands_.CurrentClient(), nullptr);
  EXPECT_EQ(tabs_.Count(), 0u);
  EXPECT_EQ(window_.closed, 1);
}

TEST_F(ReturnCommands, AFieldThatRefusesItsValueRefusesClosingWithoutAQuestion) {
  Saved(u"/r/a.S03");
  commands_.OpenReturn(u"/r/a.S03", false);
  // The edit is committed before anything is asked. A refusal stops both closing and the Open
  // dialog, which answers kOpenNotClosed without being shown.
  window_.fieldAccepts = false;
  EXPECT_FALSE(commands_.CloseOpenFile());
  EXPECT_TRUE(window_.questions.empty());
  EXPECT_EQ(commands_.OpenReturnDialog(module_), kOpenNotClosed);
  EXPECT_TRUE(window_.dialogs.empty());
}

TEST_F(ReturnCommands, OpenWithAModifiedReturnAsksNoClosesItAndACancelledDialogLeavesNone) {
  Saved(u"/r/a.S03", true);
  commands_.OpenReturn(u"/r/a.S03", false);
  window_.saveAnswer = TSaveAnswer::No;
  // kOpenNotClosed is also the answer when the dialog is cancelled after the old return has gone.
  // The code alone does not tell whether a return is still open; OpenFile() does.
  EXPECT_EQ(commands_.OpenReturnDialog(module_), kOpenNotClosed);
  ASSERT_EQ(window_.questions.size(), 1u);
  // The name in the question is the last part of the suggested file name, not "a.S03", under which
  // the return was opened.
  EXPECT_EQ(window_.questions[0], "Save file Smith Ann.S03\r\n\r\n(Tax return for Ann Smith)?");
  EXPECT_FALSE(commands_.OpenFile());
  ASSERT_EQ(window_.dialogs.size(), 1u);
  EXPECT_EQ(window_.dialogs[0].Title, "Open file");
  // The module's folder is empty at this point, so the dialog falls back to the window's documents
  // folder.
  EXPECT_EQ(window_.dialogs[0].Folder, u"/home/ann/Documents");  // no module folder yet
  EXPECT_EQ(window_.dialogs[0].Filter, u"Returns|*.S03;*.s03");
}

// A return whose clients have no names yet is named in words in both
// questions, never by the module's placeholder.
TEST_F(ReturnCommands, AReturnWithoutNamesIsNamedInWordsInItsQuestions) {
  FakeReturn* file = Saved(u"/r/a.S03", true);
  file->displayName = "<NoName>";
  commands_.OpenReturn(u"/r/a.S03", false);
  window_.saveAnswer = TSaveAnswer::Cancel;
  EXPECT_FALSE(commands_.CloseOpenFile());
  // The same open return now counts as unchanged, which switches the next closing from the save
  // question to the plain close question.
  file->Set_ModifiedSinceSave(kWordFalse);
  window_.closeAnswer = false;
  EXPECT_FALSE(commands_.CloseOpenFile());
  EXPECT_EQ(window_.questions,
            (std::vector<std::string>{"Save file Smith Ann.S03\r\n\r\n(Tax return for (no name yet))?",
                                      "Close Tax return for (no name yet)?"}));
}

TEST_F(ReturnCommands, CancelAtTheSaveQuestionKeepsTheModifiedReturn) {
  FakeReturn* file = Saved(u"/r/a.S03", true);
  commands_.OpenReturn(u"/r/a.S03", false);
  window_.saveAnswer = TSaveAnswer::Cancel;
  EXPECT_FALSE(commands_.CloseOpenFile());
  EXPECT_TRUE(commands_.OpenFile());
  EXPECT_TRUE(file->savedAs.empty());
}

TEST_F(ReturnCommands, YesAtTheSaveQuestionSavesUnderTheFilesNameThenCloses) {
  FakeReturn* file = Saved(u"/r/a.S03", true);
  commands_.OpenReturn(u"/r/a.S03", false);
  window_.saveAnswer = TSaveAnswer::Yes;
  EXPECT_TRUE(commands_.CloseOpenFile());
  // The return is writable and has a name, so Yes writes straight to that name without a save
  // dialog.
  EXPECT_EQ(file->savedAs, (std::vector<std::u16string>{u"/r/a.S03"}));
  EXPECT_FALSE(commands_.OpenFile());
}

TEST_F(ReturnCommands, TheChosenFileMovesTheModulesFolderAndIsOpenedReadOnlyWhenTicked) {
  Saved(u"/r/b.S03");
  window_.openChoice = TOpenChoice{u"/r/b.S03", true};
  EXPECT_EQ(commands_.OpenReturnDialog(module_), kOpenShown);
  // The folder is the chosen path without its last part: "/r/b.S03" gives "/r".
  EXPECT_EQ(module_->folder, u"/r");
  ASSERT_EQ(services_.opened.size(), 1u);
  EXPECT_TRUE(services_.opened[0].second);
}

TEST_F(ReturnCommands, SavingAReadOnlyReturnShowsTheSaveDialog) {
  FakeReturn* file = Saved(u"/r/a.S03");
  file->readOnly = true;
  commands_.OpenReturn(u"/r/a.S03", false);
  // Chosen without an extension on purpose: the default "S03" is added, so the file is saved as
  // "/copies/a2.S03".
  window_.saveChoice = u"/copies/a2";
  ASSERT_TRUE(commands_.SaveReturn(false));
  ASSERT_EQ(window_.dialogs.size(), 1u);
  EXPECT_EQ(window_.dialogs[0].Title, "Save Tax return");
  EXPECT_EQ(window_.dialogs[0].DefaultExtension, u"S03");
  EXPECT_EQ(file->savedAs, (std::vector<std::u16string>{u"/copies/a2.S03"}));
  EXPECT_EQ(directory_->folder, u"/copies");
  // Position 1, because opening the return had already recorded "/r/a.S03" at position 0.
  EXPECT_EQ(directory_->files.IndexOf("/copies/a2.S03"), 1);
}

// A Save As the disk refuses leaves the folder the next dialog shows, and
// the known files, as they were.
TEST_F(ReturnCommands, ARefusedSaveAsKeepsTheRememberedFolder) {
  FakeReturn* file = Saved(u"/r/a.S03");
  commands_.OpenReturn(u"/r/a.S03", false);
  // Set by hand to a known value, so that storing "/full" before the save has succeeded would show
  // up below.
  directory_->folder = u"/r";
  file->diskFull = true;
  window_.saveChoice = u"/full/b.S03";
  // The module's exception passes through SaveReturn to the caller. The folder and the list of
  // known files may therefore be updated only after the write has succeeded.
  EXPECT_THROW(commands_.SaveReturn(true), std::runtime_error);
  EXPECT_EQ(directory_->folder, u"/r");
  EXPECT_LT(directory_->files.IndexOf("/full/b.S03"), 0);
}

TEST_F(ReturnCommands, SaveAsProposesTheSuggestedNameAndCancelSavesNothing) {
  FakeReturn* file = Saved(u"/r/a.S03", true);
  commands_.OpenReturn(u"/r/a.S03", false);
  // No save choice is scripted, which counts as Cancel: the answer is false and the return stays
  // modified.
  EXPECT_FALSE(commands_.SaveReturn(true));
  ASSERT_EQ(window_.dialogs.size(), 1u);
  EXPECT_EQ(window_.dialogs[0].ProposedName, u"/home/ann/Smith Ann.S03");
  EXPECT_TRUE(file->savedAs.empty());
  EXPECT_TRUE(file->Get_ModifiedSinceSave());
}

TEST_F(ReturnCommands, AReturnThatRefusesSavingIsNotSaved) {
  FakeReturn* file = Saved(u"/r/a.S03");
  // The refusal applies to a plain save too and is answered with false, not with an exception.
  file->canSave = false;
  commands_.OpenReturn(u"/r/a.S03", false);
  EXPECT_FALSE(commands_.SaveReturn(false));
  EXPECT_TRUE(file->savedAs.empty());
}

TEST_F(ReturnCommands, ANewReturnIsNotModifiedAndClosingItOnlyAsksToClose) {
  ASSERT_TRUE(commands_.NewReturn(module_));
  EXPECT_FALSE(commands_.OpenFile()->Get_ModifiedSinceSave());
  // A new return has no file name yet, so there is nothing to record among the known files.
  EXPECT_EQ(directory_->files.Count(), 0);
  EXPECT_TRUE(commands_.CloseOpenFile());
  ASSERT_EQ(window_.questions.size(), 1u);
  // rfind with position 0 can match at the start alone, so this tests that the question begins
  // with "Close ".
  EXPECT_EQ(window_.questions[0].rfind("Close ", 0), 0u);
}

// The window refreshes its caption and status monitors when told of the
// closing: by then the commands show no return.
TEST_F(ReturnCommands, TheWindowIsToldOfTheClosingWhenNoReturnIsOpenAnyMore) {
  ASSERT_TRUE(commands_.NewReturn(module_));
  // Both start as true, so the test also fails if the callback is never run.
  bool clientSeen = true;
  bool fileSeen = true;
  window_.onClosed = [&] {
    clientSeen = commands_.CurrentClient() != nullptr;
    fileSeen = commands_.OpenFile() != nullptr;
  };
  ASSERT_TRUE(commands_.CloseOpenFile());
  EXPECT_EQ(window_.closed, 1);
  EXPECT_FALSE(clientSeen);
  EXPECT_FALSE(fileSeen);
}

// A brought-forward return exists nowhere on disk: it is modified at once,
// so that closing it (here by the next bring forward) asks to save it.
TEST_F(ReturnCommands, BringingForwardUsesTheModuleForItsOwnFilesAndTheConverterForOthers) {
  ReturnModule* converter = new ReturnModule(ReturnTraits());
  services_.converter = com::ComPtr<IKBModule>(static_cast<IKBModule*>(converter));

  // services_.returns is left unset, so the lookup would answer the converter even for this file.
  // The expectation holds because the module passed in is used for a file of its own kind.
  ASSERT_TRUE(commands_.BringForward(u"/old/a.S03", module_));
  EXPECT_EQ(module_->broughtForward, (std::vector<std::u16string>{u"/old/a.S03"}));
  EXPECT_TRUE(commands_.OpenFile()->Get_ModifiedSinceSave());

  window_.saveAnswer = TSaveAnswer::No;
  // The first brought-forward return is still open and modified, so it has to be closed before
  // this one is made. No at the save question drops it and lets the command go on.
  ASSERT_TRUE(commands_.BringForward(u"/old/b.TAX", module_));
  ASSERT_EQ(window_.questions.size(), 1u);
  EXPECT_EQ(window_.questions.front().rfind("Save file", 0), 0u) << window_.questions.front();
  EXPECT_EQ(converter->broughtForward, (std::vector<std::u16string>{u"/old/b.TAX"}));
  EXPECT_TRUE(commands_.OpenFile()->Get_ModifiedSinceSave());
}

TEST_F(ReturnCommands, BringingForwardWithoutAModuleForTheFileOpensNothing) {
  // No module is passed and no converter is set, so nothing can take the file and the answer is
  // false.
  EXPECT_FALSE(commands_.BringForward(u"/old/b.TAX", nullptr));
  EXPECT_FALSE(commands_.OpenFile());
}

TEST_F(ReturnCommands, AnImportFileDroppedOnTheOpenReturnIsImportedElseTriedAsAReturn) {
  FakeReturn* file = Saved(u"/r/a.S03");
  commands_.OpenReturn(u"/r/a.S03", false);
  // The open return is asked first whether this is an import file. If so, the data goes into it
  // and it stays the open return.
  EXPECT_TRUE(TakeDroppedFiles({{u"/in/data.imp"}, false, true}, commands_, services_));
  EXPECT_EQ(file->imported, (std::vector<std::u16string>{u"/in/data.imp"}));
  EXPECT_EQ(commands_.OpenFile().Get(), static_cast<IKBFile*>(file));

  commands_.CloseOpenFile();
  // Forgets the opening made at the start, so an entry found below could come from the second drop
  // alone.
  services_.opened.clear();
  // With a return module available the file is still refused, since its name does not end in
  // ".S03". The drop looks for a module before opening, so OpenFile is not reached.
  services_.returns = moduleRef_;
  services_.files[u"/in/data.imp"] = nullptr;
  EXPECT_FALSE(TakeDroppedFiles({{u"/in/data.imp"}, false, true}, commands_, services_));
  EXPECT_TRUE(services_.opened.empty()) << "no module takes it as a return";
}

TEST_F(ReturnCommands, OfThreeDroppedReturnsTheFirstAModuleTakesIsOpened) {
  services_.returns = moduleRef_;
  Saved(u"/r/b.S03");
  Saved(u"/r/c.S03");
  // "notes.txt" finds no module and is passed over, "b.S03" is opened, and "c.S03" is left alone
  // once one file has been taken.
  EXPECT_TRUE(TakeDroppedFiles({{u"/r/notes.txt", u"/r/b.S03", u"/r/c.S03"}, false, true}, commands_, services_));
  ASSERT_EQ(services_.opened.size(), 1u);
  EXPECT_EQ(services_.opened[0].first, u"/r/b.S03");
}

TEST_F(ReturnCommands, WithShiftADroppedReturnIsBroughtForward) {
  services_.returns = moduleRef_;
  Saved(u"/r/b.S03");
  EXPECT_TRUE(TakeDroppedFiles({{u"/r/b.S03"}, true, true}, commands_, services_));
  // With Shift the dropped file itself is not opened; its name goes to the module's
  // CarryForwardFromFile, which makes a new return.
  EXPECT_TRUE(services_.opened.empty());
  EXPECT_EQ(module_->broughtForward, (std::vector<std::u16string>{u"/r/b.S03"}));
}

TEST(ReturnPaths, FoldersNamesAndBothCases) {
  // A backslash path is split as well as one with slashes, whatever platform the test runs on.
  EXPECT_EQ(FileNamePart(u"C:\\a\\b.S03"), u"b.S03");
  EXPECT_EQ(FolderPart(u"/a/b.S03"), u"/a");
  EXPECT_EQ(FolderPart(u"b.S03"), u"");
  // A lower case twin is added just where it differs: "*.S03" gains "*.s03", while "*.903" has no
  // letters and stays single.
  EXPECT_EQ(BothCasesPatterns(u"*.S03;*.903"), u"*.S03;*.s03;*.903");
}

// A chooser's filter names its patterns once, whether or not the
// description (the import filter's) already lists them.
TEST(ReturnPaths, AFilterShowsItsPatternsOnce) {
  // Patterns already named at the end of the description are not added again. "Old (*.TAX)" lists
  // just one of its two, so its brackets are replaced by the full list. Brackets elsewhere, as in
  // "(not a list) files", are kept as text and the patterns follow. A filter without a bar is
  // shown as it is.
  const struct {
    std::u16string Filter, Shown;
  } cases[] = {
      {u"GIFI File (*.GFI)|*.GFI", u"GIFI File (*.GFI)"},
      {u"Returns|*.S03;*.s03", u"Returns (*.S03 *.s03)"},
      {u"Old (*.TAX)|*.TAX;*.tax", u"Old (*.TAX *.tax)"},
      {u"(not a list) files|*.X", u"(not a list) files (*.X)"},
      {u"*.S03", u"*.S03"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownFilter(c.Filter), c.Shown);
}

}  // namespace
