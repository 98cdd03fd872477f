// What a return file keeps to: it never hands out its password, a sealed
// file's header is bound to its body, and any damage to a file refuses it
// before anything of it is used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/collection.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/stream.h"
#include "framework/textutil.h"
#include "framework/variantstream.h"
#include "module/file/testing/format301.h"
#include "module/file/testing/format301damage.h"
#include "module/file/testing/returnfiletest.h"
#include "platform/fileaccess.h"

using namespace filetest;

namespace {

// Loads Bytes as the file Name into a new file object; the error text, or
// "" when it opened.
std::string LoadError(TestReturnFile& file, const Bytes& bytes, const std::string& name) {
  file.SetFileName(Utf8ToWide(name));
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    file.LoadFromFiler(filer, false);
  } catch (const Exception& error) {
    return error.what();
  }
  return {};
}

bool Contains(const Bytes& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class FileIntegrityTest : public ReturnFileTest {
 protected:
  Bytes SavedCouple(const char16_t* password) {
    TestReturnFile& file = FilledCouple();
    file.First().Page()->SetNumber(2, Pounds(221.30));
    if (password != nullptr) file.SetFilePassword(password);
    file.SaveFileAs(returnPath.string(), false);
    files.clear();
    return ReadBytes(returnPath);
  }
  std::string damaged = "The file " + returnPath.string() + " is damaged.";
};

TEST_F(FileIntegrityTest, NoInterfaceOfTheFileHandsOutItsPassword) {
  const Bytes saved = SavedCouple(u"Secret");
  TestReturnFile& given = NewFile();
  given.SetFilePassword(u"Secret");
  EXPECT_FALSE(Contains(saved, "SECRET"));
  TestReturnFile& opened = NewFile();
  opened.answer = "secret";
  opened.OpenFile(returnPath.string(), false);
  ASSERT_EQ(opened.HasFilePassword(), kWordTrue);

  for (TestReturnFile* file : {&given, &opened}) {
    com::ComPtr<IUnknown> unknown(static_cast<IKBFileHeader*>(file));
    com::ComPtr<IKBFileHeader> header = unknown.As<IKBFileHeader>();
    com::ComPtr<IKBFile> asFile = unknown.As<IKBFile>();
    com::ComPtr<ICaprisaFile> automation = unknown.As<ICaprisaFile>();
    ASSERT_TRUE(header && asFile && automation);
    EXPECT_EQ(header->GetFilePassword(), u"");
    EXPECT_EQ(asFile->GetFilePassword(), u"");
    EXPECT_EQ(automation.As<IKBFileHeader>()->GetFilePassword(), u"");
    EXPECT_THROW(automation->Get_FilePassword(), ENotSupported);
    EXPECT_EQ(file->StoredPassword().View(), "SECRET");  // kept for the module's own saves
  }

  // The password held is still the one the next save seals with.
  opened.SaveFileAs(returnPath.string(), false);
  files.clear();
  TestReturnFile& again = NewFile();
  again.answer = "SECRET";
  again.OpenFile(returnPath.string(), false);
  EXPECT_EQ(again.First().Page()->GetNumber(2), Pounds(221.30));
}

TEST_F(FileIntegrityTest, ASealedFileRefusesAChangedHeaderEvenWithItsCheckMadeAnew) {
  const Bytes good = SavedCouple(u"pw");
  ASSERT_EQ(good[kFileKindAt], 2);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    bool disagreesWithTrailer;  // refused by the header before the seal is opened
  };
  const std::size_t trailerEnd = good.size() - kFileCheckBytes - 1;
  const Case cases[] = {
      {"a couple made a single return", kFileKindAt, 1, true},
      {"the extra bytes", kFileKindAt - 1, 0x55, false},
      {"the module data version", kDataVersionAt, 0x02, false},  // 770, a version a release wrote
      {"the last byte of the trailer", trailerEnd, static_cast<std::uint8_t>(good[trailerEnd] ^ 0x10), false},
  };
  const std::string sealRefusal = "Incorrect password for file: " + returnPath.string() + ", or the file is damaged.";
  for (const Case& c : cases) {
    Bytes changed = good;
    changed[c.at] = c.value;
    TestReturnFile& file = NewFile();
    file.answer = "pw";
    const std::string error = LoadError(file, Resealed(changed), returnPath.string());
    // A seal that does not open is refused as a wrong password, and the
    // question asked again is cancelled here.
    EXPECT_EQ(error, c.disagreesWithTrailer ? damaged : EAbort().Message()) << c.what;
    EXPECT_EQ(file.host.dialogs, c.disagreesWithTrailer ? std::vector<std::string>{} : std::vector{sealRefusal})
        << c.what;
    EXPECT_EQ(LoadError(NewFile(), changed, returnPath.string()), damaged) << c.what;
  }
  TestReturnFile& untouched = NewFile();
  untouched.answer = "pw";
  EXPECT_EQ(LoadError(untouched, Resealed(good), returnPath.string()), "");
  EXPECT_NE(untouched.SecondClient(), nullptr);
}

TEST_F(FileIntegrityTest, EveryChangedByteOfAFileWithoutPasswordIsRefusedAsDamaged) {
  const Bytes good = SavedCouple(nullptr);
  for (std::size_t at = 0; at < good.size(); ++at) {
    Bytes changed = good;
    changed[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
    TestReturnFile& file = NewFile();
    ASSERT_EQ(LoadError(file, changed, returnPath.string()), damaged) << "byte " << at;
    ASSERT_EQ(file.First().Page()->GetNumber(2), 0) << "byte " << at;
    files.clear();
  }
  TestReturnFile& file = NewFile();
  EXPECT_EQ(LoadError(file, good, returnPath.string()), "");
  EXPECT_EQ(file.First().Page()->GetNumber(2), Pounds(221.30));
}

// A program that holds the return open for editing keeps it: another
// program's save is refused, naming the file, and the holder's own saves
// go on and stay on disk.
TEST_F(FileIntegrityTest, TwoProgramsSavingOneFileEndWithOneRefusedAndTheOthersReturnOnDisk) {
  TestReturnFile& holder = FilledCouple();
  holder.SaveFileAs(returnPath.string(), false);
  TestReturnFile& other = NewFile();
  other.First().Page()->SetNumber(0, Pounds(1));
  const std::string inUse = "The file " + returnPath.string() + " is in use by another program.";
  const auto refusal = [&] {
    try {
      other.SaveFileAs(returnPath.string(), false);
    } catch (const EKBFileException& error) {
      return std::string(error.what());
    }
    return std::string("saved");
  };
  EXPECT_EQ(refusal(), inUse);
  EXPECT_TRUE(other.FileName().empty());  // the refused save did not take the name

  holder.First().Page()->SetNumber(0, Pounds(777));
  holder.SaveFileAs(returnPath.string(), false);
  EXPECT_EQ(refusal(), inUse);  // the holder's save keeps its hold on the new file

  // Another process is refused the same way.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool refused = refusal() == inUse;
    std::_Exit(refused ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  files.clear();
  TestReturnFile& reopened = NewFile();
  reopened.OpenFile(returnPath.string(), false);
  EXPECT_EQ(reopened.First().Page()->GetNumber(0), Pounds(777));
  ASSERT_NE(reopened.SecondClient(), nullptr);
}

// A program that replaces the file behind the return's back, ignoring its
// lock, can make a save be refused but never make the read-back of what the
// save wrote fail.
TEST_F(FileIntegrityTest, ARacingWriterNeverMakesTheReadBackFail) {
  const fs::path other = folder / "other.bin";
  const fs::path stop = folder / "stop";
  // The racer starts before the return holds anything, so it inherits no lock.
  const pid_t racer = ::fork();
  ASSERT_GE(racer, 0);
  if (racer == 0) {
    for (int i = 0; i < 20000 && !fs::exists(stop); ++i) {
      WriteBytes(other, Bytes(64, static_cast<std::uint8_t>(i)));
      ::rename(other.c_str(), returnPath.c_str());
      ::usleep(300);  // room for saves between the replacements
    }
    std::_Exit(0);
  }
  TestReturnFile& file = FilledCouple();
  int refused = 0;
  for (int i = 0; i < 100; ++i) {
    try {
      file.First().Page()->SetNumber(0, Pounds(i));
      file.SaveFileAs(returnPath.string(), false);
    } catch (const Exception& error) {
      ++refused;  // refused while the racer held the name: an honest answer
      EXPECT_EQ(std::string(error.what()).find("could not be verified"), std::string::npos) << error.what();
    }
  }
  WriteBytes(stop, {});
  int status = -1;
  ASSERT_EQ(::waitpid(racer, &status, 0), racer);
  EXPECT_LT(refused, 100);  // the race let saves through to their read-back
}

// A save removes what killed saves of the same file left behind, and
// nothing else.
TEST_F(FileIntegrityTest, SaveRemovesStaleTemporariesOfItsOwnFileOnly) {
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::string base = returnPath.filename().string();
  const auto leave = [&](const std::string& name, fs::file_time_type when) {
    const fs::path path = folder / name;
    WriteBytes(path, Bytes(10, 7));
    fs::last_write_time(path, when);
    return path;
  };
  const fs::path stale = leave(base + ".tmp.a1B2c3", past);
  const fs::path recent = leave(base + ".tmp.z9Y8x7", fs::file_time_type::clock::now() + std::chrono::hours(1));
  const fs::path held = leave(base + ".tmp.h0LdEr", past);
  const fs::path otherFile = leave("other.S03.tmp.a1B2c3", past);
  const fs::path otherPattern = leave(base + ".tmp.abc", past);
  TFileStream holding(held.string(), FileMode::OpenRead, FileShare::Exclusive);  // a save still running

  NewFile().SaveFileAs(returnPath.string(), false);
  EXPECT_FALSE(fs::exists(stale));
  for (const fs::path& kept : {recent, held, otherFile, otherPattern}) EXPECT_TRUE(fs::exists(kept)) << kept;
}

}  // namespace

// Returns of format 301, which carry no check over the file: they open with
// their figures, the user is told once that the next save adds the check,
// and whatever can be checked without one is: the header's file kind
// against the trailer and the body, and every group block against the
// bytes it holds.
namespace {

class UncheckedFormatTest : public ReturnFileTest {
 protected:
  TestReturnFile& Filled(bool couple, const char16_t* password) {
    TestReturnFile& file = NewFile();
    file.First().Page()->SetNumber(0, Pounds(25000));
    file.First().Page()->SetNumber(2, Pounds(221.30));
    file.First().Page()->SetText(0, "Smith");
    file.First().AddFormCopy(kSlipCombination, kSourceEntry);
    if (couple) {
      file.CreateSecondClient();
      file.Second().Page()->SetNumber(1, Pounds(99));
    }
    if (password != nullptr) file.SetFilePassword(password);
    return file;
  }
  // Opens the file at returnPath; the error text, or "" when it opened.
  std::string OpenError(TestReturnFile& file, const char* password = nullptr) {
    if (password != nullptr) file.answer = password;
    try {
      file.OpenFile(returnPath.string(), false);
    } catch (const Exception& error) {
      return error.what();
    }
    return {};
  }
  // The refusal a damage of format301damage.h meets; none ("") for a
  // dropped link, which opens.
  std::string Refusal(const Format301Damage& damage) const {
    if (damage.versionRefused) return "Cannot read this file version: " + returnPath.string();
    return damage.linkDropped || damage.recordTold ? std::string() : damaged;
  }
  // A damage that drops the page's link to the slip opens without it, each
  // side's drop told naming the file; a form record's sub-number is read as
  // written (0) and told; any other tells nothing.
  void ExpectDroppedLinkTold(TestReturnFile& file, const Format301Damage& damage) {
    if (damage.recordTold) {
      const std::vector<std::string> warnings = file.GetOpeningWarnings();
      ASSERT_EQ(warnings.size(), 1U);
      EXPECT_EQ(warnings[0].rfind(returnPath.string() + ": the record of the form ", 0), 0U) << warnings[0];
      EXPECT_NE(file.First().FindFormRecord(MakeFormRef(kPageForm, 0, 0), false), nullptr);
      EXPECT_EQ(file.First().FormSelection().Count(), 2);
      EXPECT_EQ(file.First().Page()->GetLinkCount(), 1);
      return;
    }
    if (!damage.linkDropped) return;
    const std::vector<std::string> warnings = file.GetOpeningWarnings();
    EXPECT_EQ(warnings.size(), 2U);
    for (const std::string& warning : warnings)
      EXPECT_EQ(warning.rfind(returnPath.string() + ": the link from ", 0), 0U);
    EXPECT_EQ(file.First().Page()->GetLinkCount(), 0);
    EXPECT_EQ(file.First().Page()->GetNumber(2), Pounds(221.30));
  }
  std::string damaged = "The file " + returnPath.string() + " is damaged.";
};

TEST_F(UncheckedFormatTest, OpensWithItsFiguresTellsTheUserOnceAndIsSavedWithACheck) {
  const std::string notice = "The file " + returnPath.string() +
                             " is in an older format, which has no check against damage. It will be saved in the "
                             "current format, with a check.";
  for (const bool couple : {false, true}) {
    for (const char16_t* password : {static_cast<const char16_t*>(nullptr), u"pw"}) {
      SCOPED_TRACE(testing::Message() << "couple " << couple << ", password " << (password != nullptr));
      WriteBytes(returnPath, WriteFormat301(Filled(couple, password)).bytes);
      files.clear();

      TestReturnFile& opened = NewFile();
      ASSERT_EQ(OpenError(opened, "pw"), "");
      EXPECT_EQ(opened.First().Page()->GetNumber(0), Pounds(25000));
      EXPECT_EQ(opened.First().Page()->GetNumber(2), Pounds(221.30));
      EXPECT_EQ(opened.First().Page()->GetText(0), "Smith");
      EXPECT_EQ(opened.First().Slip()->GetCopyCount(), 1);
      ASSERT_EQ(opened.SecondClient() != nullptr, couple);
      if (couple) {
        EXPECT_EQ(opened.Second().Page()->GetNumber(1), Pounds(99));
      }
      EXPECT_EQ(opened.host.dialogs, std::vector<std::string>{notice});

      opened.SaveFileAs(returnPath.string(), false);
      files.clear();
      EXPECT_EQ(LoadLittleEndian<std::int32_t>(&ReadBytes(returnPath)[kVersionAt]), kFileFormatVersion);
      TestReturnFile& saved = NewFile();
      ASSERT_EQ(OpenError(saved, "pw"), "");
      EXPECT_EQ(saved.First().Page()->GetNumber(0), Pounds(25000));
      EXPECT_TRUE(saved.host.dialogs.empty());  // the checked format is not announced
      files.clear();
    }
  }
}

TEST_F(UncheckedFormatTest, AHeaderThatDisagreesWithItsTrailerOrBodyIsRefusedAsDamaged) {
  struct Case {
    const char* what;
    bool couple;
    const char16_t* password;
    std::int16_t fileKind;  // 0: unchanged
    bool byteAppended;
  };
  const Case cases[] = {
      {"a sealed couple's file kind changed to one client", true, u"pw", 1, false},
      {"a couple's file kind changed to one client", true, nullptr, 1, false},
      {"a single return's file kind changed to a couple", false, nullptr, 2, false},
      {"a file kind of neither", false, nullptr, 3, false},
      {"a file kind of none", true, u"pw", 0x100, false},
      {"a byte after the trailer", false, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = WriteFormat301(Filled(c.couple, c.password)).bytes;
    files.clear();
    if (c.fileKind != 0) StoreLittleEndian(static_cast<std::uint16_t>(c.fileKind), &bytes[kFileKindAt]);
    if (c.byteAppended) bytes.push_back(0);
    WriteBytes(returnPath, bytes);
    TestReturnFile& file = NewFile();
    EXPECT_EQ(OpenError(file, "pw"), damaged);
    EXPECT_TRUE(file.host.dialogs.empty());
    files.clear();
  }
}

// Damage that no check of format 301 itself catches, in the group
// directory, the form records and the header's module data version: each
// is refused before anything of the file is used, where before it opened
// with figures dropped, moved or renumbered.
TEST_F(UncheckedFormatTest, ADamagedDirectoryFormRecordOrDataVersionIsRefused) {
  TestReturnFile& source = NewFile();
  FillDamageSubject(source.First());
  const Format301 format = WriteFormat301(source);
  files.clear();
  for (const Format301Damage& damage : Format301Damages(format)) {
    SCOPED_TRACE(damage.what);
    WriteBytes(returnPath, Damaged(format.bytes, damage.edits));
    TestReturnFile& file = NewFile();
    EXPECT_EQ(OpenError(file), Refusal(damage));
    ExpectDroppedLinkTold(file, damage);
    files.clear();
  }
  // The undamaged file opens with its figures and records, as does one of
  // the oldest module data version a release wrote.
  for (const std::vector<ByteEdit>& edits :
       {std::vector<ByteEdit>{}, std::vector<ByteEdit>{{kDataVersionByte, 0x02}}}) {
    WriteBytes(returnPath, Damaged(format.bytes, edits));
    TestReturnFile& file = NewFile();
    ASSERT_EQ(OpenError(file), "");
    EXPECT_EQ(file.First().Page()->GetNumber(2), Pounds(221.30));
    EXPECT_EQ(file.First().SlipCopy(0)->GetNumber(0), Pounds(400));
    EXPECT_EQ(file.First().FormSelection().Count(), 2);
    EXPECT_EQ(file.First().Page()->GetLinkCount(), 1);
    files.clear();
  }
}

// A form record naming an interview section that the module's data no
// longer has ("STEP", which the test module's data had up to version 770)
// is dropped from a file of those versions, which may name it: a section's
// record keeps only where the user has been. In a file of a later version,
// which never named it, and as a name no version had, it is damage.
TEST_F(UncheckedFormatTest, ARecordOfASectionTheDataNoLongerHasIsDroppedFromAFileThatMayNameIt) {
  TestReturnFile& source = NewFile();
  FillDamageSubject(source.First());
  const Format301 format = WriteFormat301(source);
  files.clear();
  const SectionPlaces places = PlacesOf(format);
  const SectionPlaces::Record& pageRecord = places.records.front();
  struct Case {
    const char* what;
    const char* name;
    std::int32_t dataVersion;
    bool opens;
  };
  const Case cases[] = {
      {"a retired section in a file of its last version", "STEP", 770, true},
      {"a retired section in a file of an earlier version", "STEP", 769, true},
      {"a retired section in a file of a later version", "STEP", 771, false},
      {"a name no version had", "PAGF", 770, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = Damaged(format.bytes, TextEdits(pageRecord.formAt, pageRecord.form, c.name));
    StoreLittleEndian(static_cast<std::uint32_t>(c.dataVersion), &bytes[kDataVersionByte]);
    WriteBytes(returnPath, bytes);
    TestReturnFile& file = NewFile();
    if (c.opens) {
      ASSERT_EQ(OpenError(file), "");
      EXPECT_EQ(file.First().Page()->GetNumber(2), Pounds(221.30));
      EXPECT_EQ(file.First().SlipCopy(0)->GetNumber(0), Pounds(400));
      EXPECT_NE(file.First().FormSelection().Find(kSlipForm, 0), nullptr);
      const TFileFormRecord* page = file.First().FormSelection().Find(kPageForm, 0);
      EXPECT_TRUE(page == nullptr || page->Flags == 0) << "the section's record is not read as the page's";
    } else {
      EXPECT_EQ(OpenError(file), damaged);
    }
    files.clear();
  }
}

// The same damages in the checked format, its check made anew over them as
// someone who changed the file on purpose would: a name or a length that
// reads as another group's or form's, or as none, is refused as in format
// 301, never opened with figures or forms dropped; a link's name that the
// file does not hold, which format 301 opens without, is refused too.
TEST_F(UncheckedFormatTest, ADamagedNameInACheckedFileWithItsCheckMadeAnewIsRefused) {
  TestReturnFile& source = NewFile();
  FillDamageSubject(source.First());
  const Format301 format = WriteFormat301(source);
  TKBFiler filer(std::make_unique<TMemoryStream>());
  source.SaveToFiler(filer);
  const Bytes checked = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  files.clear();
  for (const Format301Damage& damage : Format301Damages(format)) {
    if (!damage.checkedRefuses) continue;
    SCOPED_TRACE(damage.what);
    WriteBytes(returnPath, Resealed(Damaged(checked, damage.edits)));
    TestReturnFile& file = NewFile();
    const std::string refusal = OpenError(file);
    // A damage the checked format does not stop at first (a directory
    // name swapped) may be found at a link the file then lacks: refused,
    // naming the file, either way.
    // A link the format 301 file opens without is damage here.
    if (damage.versionRefused) EXPECT_EQ(refusal, Refusal(damage));
    else if (damage.linkDropped || damage.recordTold) EXPECT_EQ(refusal, damaged);
    else EXPECT_NE(refusal.find(returnPath.string()), std::string::npos) << refusal;
    files.clear();
  }
  WriteBytes(returnPath, checked);
  TestReturnFile& file = NewFile();
  ASSERT_EQ(OpenError(file), "");
  EXPECT_EQ(file.First().FormSelection().Count(), 2);
  EXPECT_EQ(file.First().Page()->GetLinkCount(), 1);
}

// A return whose upgrade, as it is read, stops on an error of its own.
class FailingUpgradeFile : public TestReturnFile {
 public:
  FailingUpgradeFile(clienttest::FakeDefinitions& defs, Exception error)
      : TestReturnFile(defs), error_(std::move(error)) {}

 protected:
  void UpgradeFile() override { throw error_; }

 private:
  Exception error_;
};

// An error that stops the reading (a list index the damaged data leads past
// its list) says which file it stopped, once: one that names the file
// already is given as it is.
TEST_F(UncheckedFormatTest, AnErrorThatStopsTheReadingNamesTheFileOnce) {
  // Written by the oldest module data version a release wrote: upgraded as read.
  WriteBytes(returnPath, Damaged(WriteFormat301(Filled(false, nullptr)).bytes, {{kDataVersionByte, 0x02}}));
  files.clear();
  const std::string named = "The file " + returnPath.string() + " cannot be upgraded.";
  const struct {
    Exception error;
    std::string refusal;
  } cases[] = {
      {EListError("List index out of bounds (0)"),
       "The file " + returnPath.string() + " is damaged: List index out of bounds (0)"},
      {EInvalidFormNo(), "The file " + returnPath.string() + " is damaged: " + EInvalidFormNo().what()},
      {EKBFileException(named), named},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    auto* file = new FailingUpgradeFile(defs, c.error);
    files.emplace_back(file);
    EXPECT_EQ(OpenError(*file), c.refusal);
    files.clear();
  }
}

// The group block of the first client's page: where it starts in the file.
std::int64_t PageBlockAt(const Format301& format, const std::string& pageName) {
  TKBFiler section(std::make_unique<TMemoryStream>(format.sections));
  const std::int32_t directory = section.ReadInt32();
  const std::int16_t count = section.ReadInt16();
  section.SetPosition(static_cast<std::int32_t>(directory - format.bodyStart));
  for (std::int16_t i = 0; i < count; ++i) {
    const std::string name = section.ReadString();
    section.ReadUInt8();
    const std::int32_t position = section.ReadInt32();
    if (name == pageName) return position;
  }
  return -1;
}

// Every bit of the page's group block flipped in turn (its packed size, the
// zero runs, the record's counts and values): the file is refused, or it
// opens with at most one of the page's figures and texts changed, never
// with figures moved to other boxes.
TEST_F(UncheckedFormatTest, AChangedGroupBlockNeverOpensWithItsFiguresMoved) {
  TestReturnFile& source = Filled(false, nullptr);
  source.First().Page()->SetNumber(1, Pounds(17.5));
  source.First().Page()->SetText(1, "Ann");
  const std::string pageName(source.First().Page()->Name());
  const Format301 format = WriteFormat301(source);
  const std::int64_t block = PageBlockAt(format, pageName);
  ASSERT_GT(block, 0);
  const std::int32_t packedSize =
      LoadLittleEndian<std::int32_t>(&format.sections[static_cast<std::size_t>(block - format.bodyStart)]);
  std::vector<Amount> numbers;
  std::vector<std::string> texts;
  for (std::int16_t i = 0; i < source.First().Page()->GetNumberCount(); ++i) {
    numbers.push_back(source.First().Page()->GetNumber(i));
  }
  for (std::int16_t i = 0; i < source.First().Page()->GetTextCount(); ++i) {
    texts.push_back(source.First().Page()->GetText(i));
  }
  files.clear();

  int opened = 0;
  const std::int64_t end = block + 4 + packedSize;
  for (std::int64_t at = block; at < end; ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes changed = format.bytes;
      changed[static_cast<std::size_t>(at)] ^= static_cast<std::uint8_t>(1u << bit);
      TestReturnFile& file = NewFile();
      file.SetFileName(Utf8ToWide(returnPath.string()));
      try {
        TKBFiler filer(std::make_unique<TMemoryStream>(changed));
        file.LoadFromFiler(filer, false);
      } catch (const Exception& error) {
        ASSERT_EQ(std::string(error.what()), damaged) << "byte " << at << " bit " << bit;
        files.clear();
        continue;
      }
      ++opened;
      int differing = 0;
      TSingleGroup& page = *file.First().Page();
      for (std::size_t i = 0; i < numbers.size(); ++i) differing += page.GetNumber(static_cast<int>(i)) != numbers[i];
      for (std::size_t i = 0; i < texts.size(); ++i) differing += page.GetText(static_cast<int>(i)) != texts[i];
      ASSERT_LE(differing, 1) << "byte " << at << " bit " << bit;
      files.clear();
    }
  }
  EXPECT_GT(opened, 0);  // a changed figure itself cannot be told from a typed one
}

}  // namespace

// A save killed at each step of writing the file (SIGKILL in a child
// process that saves, at every step the file writer reports) leaves the
// file's name either absent or naming a whole return that opens with the
// figures of one of the saves.
namespace {

using platform::SaveStep;

// The step at which the child saving the file kills itself.
SaveStep killAt = SaveStep::TemporaryCreated;

void KillAtStep(SaveStep step) {
  if (step == killAt) ::raise(SIGKILL);
}

const SaveStep kSteps[] = {SaveStep::TemporaryCreated, SaveStep::Locked,  SaveStep::Written,
                           SaveStep::Flushed,          SaveStep::Renamed, SaveStep::FolderFlushed};

class SaveKillTest : public ReturnFileTest {
 protected:
  // Saves a couple with Pay as its first figure in a child process killed
  // at Step; true when the child died of the kill.
  bool SaveKilledAt(SaveStep step, Amount pay) {
    const pid_t child = ::fork();
    if (child == 0) {
      killAt = step;
      platform::SetSaveStepWatcher(KillAtStep);
      TestReturnFile& file = FilledCouple();
      file.First().Page()->SetNumber(0, pay);
      file.SaveFileAs(returnPath.string(), false);
      std::_Exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // The first figure of the return under the name; none when no file has
  // the name. A file that does not open fails the test.
  std::optional<Amount> PayOnDisk() {
    if (!fs::exists(returnPath)) return std::nullopt;
    TestReturnFile& file = NewFile();
    try {
      file.OpenFile(returnPath.string(), true);
    } catch (const Exception& error) {
      ADD_FAILURE() << error.what();
      return std::nullopt;
    }
    EXPECT_NE(file.SecondClient(), nullptr);
    EXPECT_EQ(file.Second().Page()->GetNumber(1), Pounds(99));
    const Amount pay = file.First().Page()->GetNumber(0);
    files.clear();
    return pay;
  }
};

TEST_F(SaveKillTest, AFirstSaveToANewNameKilledAtAnyStepLeavesNoFileOrTheWholeOne) {
  for (const SaveStep step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step));
    fs::remove(returnPath);
    ASSERT_TRUE(SaveKilledAt(step, Pounds(25000)));
    const std::optional<Amount> pay = PayOnDisk();
    if (step < SaveStep::Renamed) {
      EXPECT_FALSE(fs::exists(returnPath));
    } else {
      ASSERT_TRUE(pay.has_value());
      EXPECT_EQ(*pay, Pounds(25000));
    }
  }
}

TEST_F(SaveKillTest, ASaveOverTheReturnKilledAtAnyStepLeavesTheOldOrTheNewOne) {
  FilledCouple().SaveFileAs(returnPath.string(), false);
  files.clear();
  const Amount before = *PayOnDisk();
  for (const SaveStep step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step));
    ASSERT_TRUE(SaveKilledAt(step, Pounds(26677.72)));
    const std::optional<Amount> pay = PayOnDisk();
    ASSERT_TRUE(pay.has_value());
    EXPECT_EQ(*pay, step < SaveStep::Renamed ? before : Pounds(26677.72));
    if (step >= SaveStep::Renamed) {
      FilledCouple().SaveFileAs(returnPath.string(), false);  // the old return again
      files.clear();
    }
  }
}

}  // namespace
