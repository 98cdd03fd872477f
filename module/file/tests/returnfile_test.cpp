// The return file: a couple with a password round trip, the refusals
// (messages 21 to 24), a save that fails half way, the autosave and backup
// copies, and the older protection kinds read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/appkey.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/messages.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/module/windowmessages.h"
#include "framework/stream.h"
#include "framework/textcrc.h"
#include "framework/variantstream.h"
#include "module/datamodel/scrambler.h"
#include "module/file/autosaveinterval.h"
#include "module/file/bodycipher.h"
#include "module/file/returnbytes.h"
#include "module/file/testing/returnfiletest.h"
#include "module/file/unitsetup.h"
#include "platform/com/comptr.h"
#include "platform/cp1252.h"
#include "platform/exception.h"
#include "platform/fileaccess.h"
#include "platform/registry.h"
#include "platform/testing/filesizelimit.h"
#include "platform/testing/temphome.h"
#include "platform/testing/volumekindscope.h"

using namespace clienttest;
using namespace filetest;

namespace {

Bytes Section(TKBClient& client) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  client.SaveClient(filer, 0);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// The autosave name recorded for the next start.
std::string RecordedAutoSave() {
  const std::optional<platform::RegValue> value = platform::RegistryStore::ForHive(platform::Hive::CurrentUser)
                                                      .GetValue(AppRegistryKey() + "\\AutoSave", "FileName");
  return value ? std::string(value->data.c_str()) : std::string();
}

std::string MessageFor(int number, const fs::path& file) { return FormatMessage1(Message(number), file.string()); }

TEST_F(ReturnFileTest, CoupleWithPasswordSavesLoadsAndSavesTheSame) {
  TestReturnFile& saved = FilledCouple();
  saved.SetFilePassword(u"Secret");
  saved.SaveFileAs(returnPath.string(), false);
  const Bytes bytes = ReadBytes(returnPath);
  EXPECT_EQ(bytes[kKindAt], kProtectionSealed);
  EXPECT_EQ(bytes[kCheckAt], kSealedPasswordMark);  // no CRC of the password
  const Bytes firstSection = Section(saved.First());
  const Bytes secondSection = Section(saved.Second());
  files.clear();  // closes the return, which keeps it locked while open

  TestReturnFile& loaded = NewFile();
  loaded.answer = "secret";  // the password is not case-sensitive
  loaded.OpenFile(returnPath.string(), false);
  ASSERT_NE(loaded.SecondClient(), nullptr);
  EXPECT_EQ(loaded.First().Page()->GetNumber(0), Pounds(1234.56));
  EXPECT_EQ(loaded.First().Slip()->GetCopyCount(), 3);
  EXPECT_EQ(loaded.Second().Page()->GetNumber(1), Pounds(99));
  EXPECT_EQ(Section(loaded.First()), firstSection);
  EXPECT_EQ(Section(loaded.Second()), secondSection);
  EXPECT_FALSE(loaded.Modified());

  const fs::path again = folder / "again.S03";
  loaded.SaveFileAs(again.string(), false);
  files.clear();
  TestReturnFile& third = NewFile();
  third.answer = "SECRET";
  third.OpenFile(again.string(), false);
  EXPECT_EQ(Section(third.First()), firstSection);
  EXPECT_EQ(Section(third.Second()), secondSection);
  EXPECT_FALSE(third.IsReadOnly());
}

TEST_F(ReturnFileTest, FileOpenedReadOnlyTellsItsClients) {
  NewFile().SaveFileAs(returnPath.string(), false);
  files.clear();
  TestReturnFile& file = NewFile();
  file.OpenFile(returnPath.string(), true);
  EXPECT_TRUE(file.IsReadOnly());
}

TEST_F(ReturnFileTest, NewerModuleDataVersionIsRefused) {
  NewFile().SaveFileAs(returnPath.string(), false);
  files.clear();
  Bytes bytes = ReadBytes(returnPath);
  PutInt32(bytes, kDataVersionAt, 772);
  WriteBytes(returnPath, Resealed(bytes));
  EXPECT_EQ(OpenFails<EKBFileException>(NewFile(), returnPath), MessageFor(kMsgCannotReadVersion, returnPath));
}

TEST_F(ReturnFileTest, ProtectionKind3IsRefusedWithoutAskingThePassword) {
  TestReturnFile& saved = NewFile();
  saved.SetFilePassword(u"pw");
  saved.SaveFileAs(returnPath.string(), false);
  files.clear();
  Bytes bytes = ReadBytes(returnPath);
  PutInt32(bytes, kKindAt, 3);
  WriteBytes(returnPath, Resealed(bytes));
  TestReturnFile& file = NewFile();
  file.answer = "wrong";
  EXPECT_EQ(OpenFails<EKBFileException>(file, returnPath), MessageFor(kMsgCannotDecrypt, returnPath));
  EXPECT_EQ(file.prompts, 0);
}

// A sealed file cannot tell a wrong password from a changed file, and says so.
TEST_F(ReturnFileTest, WrongMissingOrSuperfluousPasswordIsRefused) {
  TestReturnFile& withPassword = NewFile();
  withPassword.SetFilePassword(u"right");
  withPassword.SaveFileAs(returnPath.string(), false);
  const fs::path plainPath = folder / "plain.S03";
  NewFile().SaveFileAs(plainPath.string(), false);
  files.clear();

  // A wrong or empty password is refused (the user is told, asked again and
  // here cancels); a cancelled question ends the opening quietly (EAbort),
  // without a word of its own; a password held for a file without one, or
  // one no host can ask for, is refused by the opening.
  struct Case {
    const char* what;
    fs::path path;
    std::optional<std::string> typed;
    std::u16string held;
    std::vector<std::string> told;
  };
  const std::string refusal = MessageFor(kMsgIncorrectPassword, returnPath);
  const Case cases[] = {
      {"wrong", returnPath, "wrong", u"", {refusal + ", or the file is damaged."}},
      {"cancelled", returnPath, std::nullopt, u"", {}},
      {"empty", returnPath, "", u"", {refusal}},
  };
  for (const Case& c : cases) {
    TestReturnFile& file = NewFile();
    file.answer = c.typed;
    EXPECT_THROW(file.OpenFile(c.path.string(), false), EAbort) << c.what;
    EXPECT_EQ(file.host.dialogs, c.told) << c.what;
  }
  TestReturnFile& superfluous = NewFile();
  superfluous.SetFilePassword(u"extra");
  EXPECT_EQ(OpenFails<EKBFileException>(superfluous, plainPath), MessageFor(kMsgIncorrectPassword, plainPath));
  TestReturnFile& unasked = NewFile();
  unasked.SetServices(nullptr);
  EXPECT_EQ(OpenFails<EKBFileException>(unasked, returnPath), refusal);
}

// A typed password that does not open the file is refused, with the
// reason, and asked for again: the right one opens the file; a cancelled
// question ends the opening quietly, the refusal already told.
TEST_F(ReturnFileTest, AWrongPasswordIsAskedForAgainUntilRightOrCancelled) {
  TestReturnFile& saved = NewFile();
  saved.First().Page()->SetNumber(0, Pounds(7));
  saved.SetFilePassword(u"right");
  saved.SaveFileAs(returnPath.string(), false);
  files.clear();
  const std::string refusal = MessageFor(kMsgIncorrectPassword, returnPath) + ", or the file is damaged.";

  TestReturnFile& retried = NewFile();
  retried.answer = "wrong";
  retried.retries = {"", "right"};
  retried.OpenFile(returnPath.string(), false);
  EXPECT_EQ(retried.First().Page()->GetNumber(0), Pounds(7));
  EXPECT_EQ(retried.prompts, 3);
  EXPECT_EQ(retried.host.dialogs, (std::vector<std::string>{refusal, refusal}));
  files.clear();

  TestReturnFile& cancelled = NewFile();
  cancelled.answer = "wrong";
  EXPECT_THROW(cancelled.OpenFile(returnPath.string(), false), EAbort);
  EXPECT_EQ(cancelled.prompts, 2);
  EXPECT_EQ(cancelled.host.dialogs, std::vector<std::string>{refusal});
}

TEST_F(ReturnFileTest, SectionThatDoesNotHoldTogetherIsDamage) {
  TestReturnFile& saved = NewFile();
  saved.First().Page()->SetNumber(0, Pounds(1));
  saved.SaveFileAs(returnPath.string(), false);
  Bytes bytes = ReadBytes(returnPath);
  const std::size_t body = static_cast<std::size_t>(saved.TrailerOffset()) - Section(saved.First()).size();
  files.clear();
  bytes[body + 3] ^= 0x40;                  // the directory position, far past the end
  WriteBytes(returnPath, Resealed(bytes));  // past the check, to reach the section reader
  EXPECT_EQ(OpenFails<ECorruptData>(NewFile(), returnPath), "The file " + returnPath.string() + " is damaged.");
}

// The kinds an older writer made in format 301, without a check: a plain
// body (0), and a body scrambled with a password under its CRC-32 check (2).
TEST_F(ReturnFileTest, OlderProtectionKindsAreRead) {
  TestReturnFile& saved = NewFile();
  saved.First().Page()->SetNumber(0, Pounds(42));
  saved.SaveFileAs(returnPath.string(), false);
  Bytes scrambled = ReadBytes(returnPath);
  scrambled.resize(scrambled.size() - kFileCheckBytes);
  PutInt32(scrambled, kVersionAt, 301);
  ASSERT_EQ(scrambled[kKindAt], kProtectionScrambled);
  const std::size_t length = Section(saved.First()).size();
  const std::size_t body = static_cast<std::size_t>(saved.TrailerOffset()) - length;

  Bytes plain = scrambled;
  ScrambleFileBody(&plain[body], &plain[body], static_cast<std::int32_t>(length), "");
  PutInt32(plain, kKindAt, kProtectionPlain);
  const fs::path plainPath = folder / "plain.S03";
  WriteBytes(plainPath, plain);
  TestReturnFile& fromPlain = NewFile();
  fromPlain.OpenFile(plainPath.string(), false);
  EXPECT_EQ(fromPlain.First().Page()->GetNumber(0), Pounds(42));

  Bytes withPassword = plain;
  ScrambleFileBody(&withPassword[body], &withPassword[body], static_cast<std::int32_t>(length), "OLD");
  PutInt32(withPassword, kKindAt, kProtectionScrambled);
  PutInt32(withPassword, kCheckAt, StringCRC32("OLD"));
  const fs::path oldPath = folder / "old.S03";
  WriteBytes(oldPath, withPassword);
  TestReturnFile& wrong = NewFile();
  wrong.answer = "new";
  EXPECT_THROW(wrong.OpenFile(oldPath.string(), false), EAbort) << "asked again, and cancelled";
  EXPECT_EQ(wrong.host.dialogs, std::vector<std::string>{MessageFor(kMsgIncorrectPassword, oldPath)});
  TestReturnFile& right = NewFile();
  right.answer = "new";  // the check refuses it; asked again, the right one
  right.retries = {"old"};
  right.OpenFile(oldPath.string(), false);
  EXPECT_EQ(right.First().Page()->GetNumber(0), Pounds(42));
  EXPECT_EQ(right.prompts, 2);
}

TEST_F(ReturnFileTest, SaveFailingHalfWayLeavesThePreviousFile) {
  TestReturnFile& file = NewFile();
  file.SaveFileAs(returnPath.string(), false);
  const Bytes before = ReadBytes(returnPath);
  for (int i = 0; i < 200; ++i) file.First().AddFormCopy(kSlipCombination, kSourceEntry);
  for (int i = 0; i < 200; ++i) file.First().SlipCopy(i)->SetText(0, std::string(200, 'x'));

  std::string raised;
  {
    const platform::testing::FileSizeLimit fullDisk(before.size() + 1024);
    try {
      file.SaveFileAs(returnPath.string(), false);
    } catch (const EWriteError& error) {
      raised = error.what();
    }
    const fs::path newPath = folder / "new.S03";
    EXPECT_THROW(file.SaveFileAs(newPath.string(), false), EWriteError);
  }

  EXPECT_EQ(raised, "Unable to write file: " + returnPath.string() + ". Check to see if the disk is full.");
  EXPECT_EQ(ReadBytes(returnPath), before);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file, nor an empty new file, left behind
}

// A Save As refused by a full disk changes nothing: the return keeps its
// name and its hold on the file it came from, which another program still
// cannot lock to write, and the next save writes that file. A save refused
// over the return's own file keeps that hold too.
TEST_F(ReturnFileTest, ARefusedSaveKeepsTheReturnsNameAndItsHoldOnItsFile) {
  TestReturnFile& file = NewFile();
  file.SaveFileAs(returnPath.string(), false);
  const Bytes before = ReadBytes(returnPath);
  for (int i = 0; i < 200; ++i) file.First().AddFormCopy(kSlipCombination, kSourceEntry);
  const fs::path elsewhere = folder / "elsewhere.S03";
  for (const fs::path& target : {elsewhere, returnPath}) {
    SCOPED_TRACE(target.string());
    {
      const platform::testing::FileSizeLimit fullDisk(before.size() + 1024);
      EXPECT_THROW(file.SaveFileAs(target.string(), false), EWriteError);
    }
    EXPECT_EQ(file.FileName(), returnPath.string());
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(platform::LockExistingPathExclusive(returnPath).error, EWOULDBLOCK)
        << "another program could lock the return to write it";
  }
  file.SaveFileAs(WideToUtf8(file.GetFileName()), false);
  EXPECT_NE(ReadBytes(returnPath), before);
}

// A name that is a symbolic link (to a file in another folder, by a chain
// of two links, or to a file not there yet) saves to the file it leads to,
// as opening reads it: the links stay links, and the new file is put in
// place in the target's folder.
TEST_F(ReturnFileTest, SavingUnderASymbolicLinkSavesToItsTarget) {
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directory(elsewhere);
  const fs::path target = elsewhere / "real.S03";
  const fs::path link = folder / "link.S03";
  const fs::path chain = folder / "chain.S03";
  fs::create_symlink("elsewhere/real.S03", link);
  fs::create_symlink(link, chain);
  for (const fs::path& name : {link, chain}) {
    for (const bool targetThere : {false, true}) {
      SCOPED_TRACE(name.string() + (targetThere ? ", target there" : ", no target yet"));
      fs::remove(target);
      if (targetThere) NewFile().SaveFileAs(target.string(), false);
      files.clear();
      TestReturnFile& file = NewFile();
      file.First().Page()->SetNumber(0, Pounds(targetThere ? 321 : 123));
      file.SaveFileAs(name.string(), false);
      files.clear();

      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_TRUE(fs::is_symlink(chain));
      TestReturnFile& reopened = NewFile();
      reopened.OpenFile(target.string(), false);
      EXPECT_EQ(reopened.First().Page()->GetNumber(0), Pounds(targetThere ? 321 : 123));
      files.clear();
    }
  }
}

TEST_F(ReturnFileTest, BackupKeepsThePreviousContent) {
  TestReturnFile& file = NewFile();
  file.SaveFileAs(returnPath.string(), false);
  const Bytes first = ReadBytes(returnPath);
  file.First().Page()->SetNumber(0, Pounds(5));
  file.SaveFileAs(returnPath.string(), true);
  const fs::path backup = folder / "J.Smith 2003.803";
  EXPECT_EQ(ReadBytes(backup), first);
  EXPECT_NE(ReadBytes(returnPath), first);
}

// Without the host's options the interval is 2 minutes, unless the
// environment sets a positive number of minutes for the run.
TEST(AutoSaveInterval, TwoMinutesUnlessTheEnvironmentSetsAPositiveNumber) {
  const struct {
    const char* set;  // null: unset
    double minutes;
  } cases[] = {{nullptr, 2}, {"0.01", 0.01}, {"5", 5}, {"0", 2}, {"-1", 2}, {"1x", 2}, {"", 2}};
  for (const auto& c : cases) {
    if (c.set != nullptr) setenv(kAutoSaveMinutesVariable, c.set, 1);
    else unsetenv(kAutoSaveMinutesVariable);
    EXPECT_DOUBLE_EQ(DefaultAutoSaveMinutes(), c.minutes) << (c.set != nullptr ? c.set : "unset");
  }
  unsetenv(kAutoSaveMinutesVariable);
}

TEST_F(ReturnFileTest, AutosaveCopyReopensAsAModifiedReturn) {
  const fs::path autoSave = folder / "J.Smith 2003.903";
  {
    TestReturnFile& file = NewFile();
    file.SetFileName(Utf8ToWide(returnPath.string()));
    file.First().Page()->SetNumber(0, Pounds(7));
    file.CheckAutoSave(0);  // no interval: nothing
    EXPECT_FALSE(fs::exists(autoSave));
    file.AutoSaveFile();
    EXPECT_EQ(RecordedAutoSave(), autoSave.string());
    EXPECT_FALSE(file.Modified());
    EXPECT_TRUE(file.GetModifiedSinceSave() != 0);  // the user is still asked to save
    files.clear();                                  // closing a return deletes its autosave copy
    EXPECT_FALSE(fs::exists(autoSave));
  }
  TestReturnFile& file = NewFile();
  file.SetFileName(Utf8ToWide(returnPath.string()));
  file.First().Page()->SetNumber(0, Pounds(8));
  file.AutoSaveFile();
  const Bytes copy = ReadBytes(autoSave);
  files.clear();
  WriteBytes(autoSave, copy);

  TestReturnFile& reopened = NewFile();
  reopened.OpenFile(autoSave.string(), false);
  EXPECT_EQ(reopened.FileName(), returnPath.string());
  EXPECT_TRUE(reopened.IsAutoSaveCopy());
  EXPECT_TRUE(reopened.Modified());
  EXPECT_EQ(reopened.First().Page()->GetNumber(0), Pounds(8));
  EXPECT_FALSE(fs::exists(returnPath));  // no empty return is made under its name
  files.clear();
  EXPECT_FALSE(fs::exists(returnPath));  // closed without saving
  EXPECT_FALSE(fs::exists(autoSave)) << "the recovered changes were discarded";
}

// No autosave copy is made for a return on a removable drive, a CD-ROM or
// a RAM disk, as the platform tells them; one on a fixed drive gets its copy.
TEST_F(ReturnFileTest, NoAutosaveCopyOnARemovableOpticalOrRamDrive) {
  const fs::path autoSave = folder / "J.Smith 2003.903";
  const struct {
    platform::VolumeKind kind;
    bool copied;
  } cases[] = {{platform::VolumeKind::Removable, false},
               {platform::VolumeKind::Optical, false},
               {platform::VolumeKind::RamDisk, false},
               {platform::VolumeKind::Fixed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const platform::testing::VolumeKindScope drive(c.kind);
    TestReturnFile& file = NewFile();
    file.SetFileName(Utf8ToWide(returnPath.string()));
    file.First().Page()->SetNumber(0, Pounds(7));
    file.AutoSaveFile();
    EXPECT_EQ(fs::exists(autoSave), c.copied);
    EXPECT_EQ(RecordedAutoSave(), c.copied ? autoSave.string() : std::string());
    EXPECT_TRUE(file.GetModifiedSinceSave() != 0);  // the user is still asked to save
    files.clear();
  }
}

// A recovery the user did not get to discard stays for the next start: a
// copy whose password question was cancelled, or one only read.
TEST_F(ReturnFileTest, AnAutosaveCopyNotTakenUpStaysWhenTheReturnCloses) {
  const fs::path autoSave = folder / "J.Smith 2003.903";
  TestReturnFile& source = NewFile();
  source.SetFileName(Utf8ToWide(returnPath.string()));
  source.SetFilePassword(u"right");
  source.AutoSaveFile();
  const Bytes copy = ReadBytes(autoSave);
  files.clear();
  WriteBytes(autoSave, copy);  // as a crash leaves it

  TestReturnFile& cancelled = NewFile();
  EXPECT_THROW(cancelled.OpenFile(autoSave.string(), false), EAbort);
  files.clear();
  EXPECT_TRUE(fs::exists(autoSave)) << "the password question was cancelled";

  TestReturnFile& readOnly = NewFile();
  readOnly.answer = "right";
  readOnly.OpenFile(autoSave.string(), true);
  files.clear();
  EXPECT_TRUE(fs::exists(autoSave)) << "opened read-only";
}

// A program killed while it recovers a return from its autosave copy leaves
// what was there: no return under the name when there was none (never an
// empty one, which would open as no return at all), the last saved return
// when there was one. A return that exists is held while the copy is open.
TEST_F(ReturnFileTest, AKillDuringRecoveryFromTheAutosaveCopyLeavesNoEmptyReturn) {
  const fs::path autoSave = folder / "J.Smith 2003.903";
  TestReturnFile& source = NewFile();
  source.SetFileName(Utf8ToWide(returnPath.string()));
  source.First().Page()->SetNumber(0, Pounds(8));
  source.AutoSaveFile();
  const Bytes copy = ReadBytes(autoSave);
  files.clear();
  WriteBytes(autoSave, copy);

  const auto recoverAndDie = [&] {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        NewFile().OpenFile(autoSave.string(), false);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(1);
      }
      ::raise(SIGKILL);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  };
  ASSERT_TRUE(recoverAndDie());
  EXPECT_FALSE(fs::exists(returnPath));
  TestReturnFile& again = NewFile();
  again.OpenFile(autoSave.string(), false);
  EXPECT_EQ(again.First().Page()->GetNumber(0), Pounds(8));
  again.SaveFileAs(returnPath.string(), false);  // the first save makes the return
  EXPECT_FALSE(fs::exists(autoSave));            // and the saved return needs the copy no more
  files.clear();

  WriteBytes(autoSave, copy);
  const Bytes saved = ReadBytes(returnPath);
  ASSERT_TRUE(recoverAndDie());
  EXPECT_EQ(ReadBytes(returnPath), saved);
  TestReturnFile& holder = NewFile();
  holder.OpenFile(autoSave.string(), false);
  TestReturnFile& other = NewFile();
  EXPECT_THROW(other.SaveFileAs(returnPath.string(), false), EKBFileException);  // held while the copy is open
}

}  // namespace

namespace {

TEST_F(ReturnFileTest, ModuleStartUpKeepsItsSettingsUnderTheMainProgramsKey) {
  const std::string ownKey = AppRegistryKey();
  StartDataModelUnit();
  EXPECT_EQ(AppRegistryKey(), "\\Software\\Orvane\\Fiscora2003");
  TestReturnFile& file = NewFile();
  file.SetFileName(Utf8ToWide(returnPath.string()));
  file.First().Page()->SetNumber(0, Pounds(7));
  file.AutoSaveFile();
  const std::optional<platform::RegValue> recorded =
      platform::RegistryStore::ForHive(platform::Hive::CurrentUser)
          .GetValue("\\Software\\Orvane\\Fiscora2003\\AutoSave", "FileName");
  SetAppRegistryKey(ownKey);
  ASSERT_TRUE(recorded.has_value());
  EXPECT_EQ(std::string(recorded->data.c_str()), (folder / "J.Smith 2003.903").string());
  files.clear();
}

TEST_F(ReturnFileTest, SpouseGetsTheCopiesOfASharedForm) {
  defs.combinations[kSlipCombination].Shared = 1;
  TestReturnFile& file = NewFile();
  for (int i = 0; i < 2; ++i) file.First().InsertFormCopy(kSlipCombination, 0, kSourceEntry, false);
  PromptingServices host;
  file.SetServices(&host);
  file.CreateSecondClient();
  EXPECT_EQ(file.Second().Slip()->GetCopyCount(), 2);
  EXPECT_EQ(file.First().Slip()->GetCopyCount(), 2);
  EXPECT_EQ(host.Notices(msg::kFileState), std::vector<std::intptr_t>{kFileStateSecondClient});

  file.DropSpouse();
  EXPECT_EQ(file.SecondClient(), nullptr);
  EXPECT_EQ(file.GetFileKind(), 1);
  files.clear();
  EXPECT_EQ(host.Notices(msg::kFileState),
            (std::vector<std::intptr_t>{kFileStateSecondClient, kFileStateSpouseRemoved, kFileStateDestroying}));
}

TEST_F(ReturnFileTest, NewFileHasACreationEventAndAllowsEntrust) {
  TestReturnFile& file = NewFile();
  TClientHistory& history = file.ClientInformation(0)->History();
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Record(0)->Action, caCreated);
  EXPECT_NE(file.AllowEntrustEncryption(), kWordFalse);
}

TEST_F(ReturnFileTest, FreshLoadAddsACreationEventToEachClient) {
  FilledCouple().SaveFileAs(returnPath.string(), false);
  files.clear();
  TestReturnFile& file = NewFile();
  TKBFiler filer(std::make_unique<TFileStream>(returnPath.string(), FileMode::OpenRead, FileShare::DenyWrite));
  file.LoadFromFiler(filer, true);
  for (int client = 0; client < 2; ++client) {
    TClientHistory& history = file.ClientInformation(client)->History();
    ASSERT_GE(history.Count(), 1) << client;
    EXPECT_EQ(history.Record(history.Count() - 1)->Action, caCreated) << client;
  }
}

TEST_F(ReturnFileTest, FileTitleEndsBeforeTheFirstFullStop) {
  TestReturnFile& unnamed = NewFile();
  EXPECT_EQ(unnamed.SuggestedFileName(), "New file.S03");
  EXPECT_EQ(unnamed.GetFileTitle(), "New file");
  unnamed.SetFileName(u"/any/folder/J.Smith 2003.S03");
  EXPECT_EQ(unnamed.SuggestedFileName(), "/any/folder/J.Smith 2003.S03");
  EXPECT_EQ(unnamed.GetFileTitle(), "J");
}

}  // namespace

namespace {

TEST_F(ReturnFileTest, PruningKeepsOnlyListsOfAPresentClientWithForms) {
  TestReturnFile& file = NewFile();
  struct Case {
    std::uint8_t client;
    std::uint8_t flags;
    bool withForm;
  };
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {0, 0x02, true}, {0, 0, false}};
  for (const Case& c : cases) {
    auto* list = new TWindowFormList(file.FirstClient());
    list->WindowData.Client = c.client;
    list->WindowData.Flags = c.flags;
    if (c.withForm) list->AddForm(TFormRef{}, false);
    file.WindowLists().Insert(ObjectItem(list));
  }
  file.PruneWindowLists();
  ASSERT_EQ(file.WindowLists().Count(), 1);
  EXPECT_EQ(file.WindowLists().List(0)->WindowData.Flags, 0);
  EXPECT_EQ(file.WindowLists().List(0)->Count(), 1);
}

}  // namespace

namespace {

TEST_F(ReturnFileTest, LockedFileIsOfferedReadOnly) {
  FilledCouple().SaveFileAs(returnPath.string(), false);
  files.clear();
  // Another user reading it: an exclusive open fails, a shared one works.
  TFileStream holder(returnPath.string(), FileMode::OpenRead, FileShare::DenyWrite);
  RecordingServices services;

  services.dialogAnswer = 7;  // No
  TestReturnFile& refused = NewFile();
  refused.SetServices(&services);
  EXPECT_THROW(refused.OpenFile(returnPath.string(), false), EAbort);
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_NE(services.dialogs[0].find("Open as read-only?"), std::string::npos);

  TestReturnFile& unasked = NewFile();
  unasked.SetServices(nullptr);  // no host to ask: the refusal says why
  EXPECT_EQ(OpenFails<EFOpenError>(unasked, returnPath),
            "The file " + returnPath.string() + " is in use by another program.");
  EXPECT_EQ(services.dialogs.size(), 1u);

  services.dialogAnswer = kDlgAnswerYes;
  TestReturnFile& accepted = NewFile();
  accepted.SetServices(&services);
  accepted.OpenFile(returnPath.string(), false);
  EXPECT_TRUE(accepted.ReadOnly());
  EXPECT_EQ(accepted.Second().Page()->GetNumber(1), Pounds(99));
  files.clear();  // before the services they were given
}

// Each refusal names the file and what is wrong with it.
TEST_F(ReturnFileTest, OpeningAndSavingSayWhyAFileCannotBeUsed) {
  const fs::path aFolder = folder / "returns.S03";
  fs::create_directory(aFolder);
  const fs::path unreadable = folder / "unreadable.S03";
  NewFile().SaveFileAs(unreadable.string(), false);
  files.clear();
  fs::permissions(unreadable, fs::perms::none);
  const bool root = ::geteuid() == 0;  // root reads and writes whatever the permissions say

  EXPECT_EQ(OpenFails<EFOpenError>(NewFile(), folder / "missing.S03"),
            "The file " + (folder / "missing.S03").string() + " does not exist.");
  EXPECT_EQ(OpenFails<EFOpenError>(NewFile(), aFolder), aFolder.string() + " is a folder, not a return file.");
  const fs::path notes = folder / "notes.txt";
  WriteBytes(notes, Bytes{'n', 'o', 't', 'e', 's'});
  EXPECT_EQ(OpenFails<EKBFileException>(NewFile(), notes), "Invalid file: " + notes.string());  // not notes.S03
  const fs::path cut = folder / "cut.S03";
  Bytes halfHeader(kSignature, kSignature + 8);
  halfHeader.resize(12);  // the signature and the module data version only
  WriteBytes(cut, halfHeader);
  EXPECT_EQ(OpenFails<ECorruptData>(NewFile(), cut), "The file " + cut.string() + " is damaged.");
  if (!root) {
    EXPECT_EQ(OpenFails<EFOpenError>(NewFile(), unreadable),
              "You have no permission to open the file " + unreadable.string() + ".");
  }

  const auto saveError = [&](const fs::path& path) {
    try {
      NewFile().SaveFileAs(path.string(), false);
    } catch (const Exception& error) {
      return std::string(error.what());
    }
    return std::string("saved");
  };
  EXPECT_EQ(saveError(aFolder), aFolder.string() + " is a folder, not a return file.");
  if (!root) {
    const fs::path closed = folder / "closed";
    fs::create_directory(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(saveError(closed / "new.S03"),
              "You have no permission to write the file " + (closed / "new.S03").string() + ".");
    fs::permissions(closed, fs::perms::owner_all);
  }
}

// Bytes this process has read through the system so far.
std::int64_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::int64_t value = 0;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

// A real return followed by zeros up to 2.5 GB (sparse on the disk) is
// larger than any return can be: refused by its size before a byte of it
// is read or room is taken for it, the message naming the file. One just
// within the bound is read and refused as damaged, as before.
TEST_F(ReturnFileTest, AFileLargerThanAnyReturnIsRefusedUnread) {
  FilledCouple().SaveFileAs(returnPath.string(), false);
  files.clear();
  fs::resize_file(returnPath, std::uintmax_t{2560} * 1024 * 1024);
  const std::int64_t readBefore = BytesReadByThisProcess();
  ASSERT_GE(readBefore, 0);
  EXPECT_EQ(OpenFails<EKBFileException>(NewFile(), returnPath),
            "The file " + returnPath.string() +
                " is too large to be a return: it holds 2560 MB, and a return at most " +
                std::to_string(kMaxReturnFileBytes / (1024 * 1024)) + " MB.");
  EXPECT_LT(BytesReadByThisProcess() - readBefore, 1024 * 1024);

  fs::resize_file(returnPath, static_cast<std::uintmax_t>(kMaxReturnFileBytes));
  EXPECT_EQ(OpenFails<ECorruptData>(NewFile(), returnPath), "The file " + returnPath.string() + " is damaged.");
}

// A return whose file would be larger than a return may be (here a form's
// document) is refused before anything is written, saying why, whether
// saved over its file or under a new name: the file saved before stays byte
// for byte and no other file appears. One just within the bound saves and
// opens again.
TEST_F(ReturnFileTest, AReturnTooLargeToOpenAgainIsNotSaved) {
  TestReturnFile& file = FilledCouple();
  file.SaveFileAs(returnPath.string(), false);
  const Bytes before = ReadBytes(returnPath);
  std::string& document = file.First().FindFormRecord(MakeFormRef(kPageForm, 0, 0), true)->DocumentData;
  document.assign(static_cast<std::size_t>(kMaxReturnFileBytes), 'n');
  const fs::path newPath = folder / "new.S03";
  for (const fs::path& path : {returnPath, newPath}) {
    std::string raised;
    try {
      file.SaveFileAs(path.string(), false);
    } catch (const EKBFileException& error) {
      raised = error.what();
    }
    EXPECT_EQ(raised, "The return cannot be saved as " + path.string() + ": it would hold " +
                          std::to_string(kMaxReturnFileBytes / (1024 * 1024) + 1) +
                          " MB, and a return opens only up to " + std::to_string(kMaxReturnFileBytes / (1024 * 1024)) +
                          " MB. Nothing was written; shorten its texts or remove copies it does not need.");
  }
  EXPECT_EQ(ReadBytes(returnPath), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  const std::size_t within = static_cast<std::size_t>(kMaxReturnFileBytes) - 2 * before.size();
  document.resize(within);
  file.SaveFileAs(returnPath.string(), false);
  EXPECT_LE(static_cast<std::int64_t>(fs::file_size(returnPath)), kMaxReturnFileBytes);
  files.clear();
  TestReturnFile& reopened = NewFile();
  reopened.OpenFile(returnPath.string(), true);
  const TFileFormRecord* record = reopened.First().FindFormRecord(MakeFormRef(kPageForm, 0, 0), false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->DocumentData.size(), within);
}

TEST_F(ReturnFileTest, OpeningRecordsAnOpenedEventUnlessFresh) {
  FilledCouple().SaveFileAs(returnPath.string(), false);
  files.clear();
  const auto lastAction = [](TestReturnFile& file, int client) {
    TClientHistory& history = file.ClientInformation(client)->History();
    return history.Count() == 0 ? 0 : history.Record(history.Count() - 1)->Action;
  };

  TestReturnFile& opened = NewFile();
  opened.OpenFile(returnPath.string(), true, true, false);
  EXPECT_EQ(lastAction(opened, 0), caOpened);
  EXPECT_EQ(lastAction(opened, 1), caOpened);
  EXPECT_FALSE(opened.OpenedFresh());

  TestReturnFile& fresh = NewFile();
  fresh.OpenFile(returnPath.string(), true, true, true);
  EXPECT_EQ(lastAction(fresh, 0), caCreated);
  EXPECT_EQ(lastAction(fresh, 1), caCreated);
  EXPECT_TRUE(fresh.OpenedFresh());
  EXPECT_TRUE(fresh.FileName().empty());
}

}  // namespace

namespace {

TEST_F(ReturnFileTest, SavingWithHistoryRecordsThePendingEditAndResetsIt) {
  TestReturnFile& file = FilledCouple();
  file.First().HistoryComment = "checked figures";
  file.First().PendingHistoryTime = 7;
  file.SaveFileAs(returnPath.string(), false, true);
  EXPECT_EQ(file.First().PendingHistoryTime, 0);
  EXPECT_TRUE(file.First().HistoryComment.empty());
  files.clear();

  TestReturnFile& reopened = NewFile();
  reopened.OpenFile(returnPath.string(), true);
  for (int client = 0; client < 2; ++client) {
    TClientHistory& history = reopened.ClientInformation(client)->History();
    ASSERT_GE(history.Count(), 1) << client;
    const TClientHistoryRecord& last = *history.Record(history.Count() - 1);
    EXPECT_EQ(last.Action, caModified) << client;
    EXPECT_EQ(last.Elapsed, client == 0 ? 7 : 0);
    EXPECT_EQ(last.Comment, client == 0 ? "checked figures" : "");
  }
}

}  // namespace
