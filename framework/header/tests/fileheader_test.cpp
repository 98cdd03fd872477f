// The header's own behaviour: writing and reading format 302, the client
// history, the display name, the password fields and the services it calls.
#include "framework/header/fileheader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "framework/filer.h"
#include "framework/header/tests/headerfakes.h"
#include "framework/header/tests/oldfiles.h"
#include "framework/textcrc.h"
#include "platform/com/comobject.h"
#include "platform/testing/temphome.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Times are counted in days, so this step is 1.157605e-8 * 86400, a little over one millisecond.
constexpr double kStep = 1.157605e-8;
// The whole part counts days from 30 December 1899 and the fraction is the time of day, .5 being
// noon.
constexpr double kNoon = 37716.5;  // 5 April 2003, 12:00

// Writes the header as the return file does: header block, a body,
// trailer, the check over all of it.
Bytes SaveFile(TKBFileHeader& header, bool report = false, bool withOptions = false) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  const int64_t field = header.WriteHeaderBlock(filer, ReturnSignature());
  filer.Write(kBodyMarker.data(), kBodyMarker.size());
  header.PatchTrailerOffset(filer, field);
  // The trailer comes after the patched offset and before the check. Report and withOptions matter
  // to the tests of the file database; the others leave both off.
  header.WriteClientInformation(filer, report, withOptions);
  Bytes bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  AppendFileCheck(bytes);
  return bytes;
}

TEST(FileHeader, ANewHeaderHasOneWorkInProcessClient) {
  HeldHeader header;
  // The kind follows the number of clients: 1 here, 2 once CreateSecondClient has been called.
  EXPECT_EQ(header->GetFileKind(), 1);
  EXPECT_EQ(header->GetHeaderTag(), 1);
  EXPECT_EQ(header->GetClientStatus(0), csWorkInProcess);
  EXPECT_EQ(header->GetFileLinks()->Count(), 0);
  EXPECT_EQ(header->ClientInformation(1), nullptr);
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordFalse);
  EXPECT_EQ(header->HasFilePassword(), kWordFalse);
}

TEST(FileHeader, Format302RoundTripsWithTheFilerLeftAfterTheTrailerOffset) {
  HeldHeader written;
  written->SetCalculationVersion(771);
  written->SetFileEncryption(2);
  written->SetFilePassword(u"secret");
  // Has to come before the setters for client 1, which store nothing while there is no second
  // client.
  written->CreateSecondClient();
  written->SetSurname(0, "Smith");
  written->SetGivenName(0, "Ann");
  written->SetSurname(1, "Jones");
  written->SetGivenName(1, "Bob");
  written->SetClientStatus(1, csCompleted);
  written->SetEFILEStatus(0, esAccepted);
  written->SetSENDStatus(0, ssRepayment);
  // Besides the numbers, this call is what the later look at ciEFILEKeepErrors depends on, as the
  // test never sets that item itself.
  written->SetEFILEErrorNumbers(0, {3001, 3002});
  written->SetChequeReceived(1, 1234500);
  written->SetInfoArrayF(0, {"x", "y"});
  written->SetInfoFlagA(0, kWordTrue);
  written->SetInfoDateN(37716);
  written->SetTP1DocumentControlNumber(1, "TP1-7");
  written->GetFileLinks()->Add({"/r/Jones.S03", "Jones, Bob", "C2", "", 37000});
  written->UpdateClientHistory(0, caPrinted, kNoon, 5, "ABCDEFGHIJ", 9, "printed");
  // A day later and for the other client, so that each history has to come back with its own
  // client.
  written->UpdateClientHistory(1, caCompleted, kNoon + 1, 0, "ZZ", 0, "");
  const Bytes image = SaveFile(*written);

  HeldHeader read;
  TKBFiler filer(std::make_unique<TMemoryStream>(image));
  read->ReadFileHeader(filer, ReturnSignature(), false);
  // The client data sits behind the body, yet after ReadFileHeader the next bytes read are the
  // body marker. A caller can go on with the body without seeking.
  std::string next(kBodyMarker.size(), '\0');
  filer.Read(next.data(), next.size());
  EXPECT_EQ(next, kBodyMarker);

  // The number given to SetCalculationVersion comes back as the module version, while the file
  // version is that of the format written.
  EXPECT_EQ(read->GetModuleVersion(), 771);
  EXPECT_EQ(read->GetFileVersion(), 302);
  EXPECT_EQ(read->FileEncryption(), 2);
  // The file carries a CRC of the password in upper case, so "secret" is compared as "SECRET".
  // That value alone is enough for HasFilePassword to answer true after a read.
  EXPECT_EQ(read->PasswordCheck(), StringCRC32("SECRET"));
  EXPECT_EQ(read->GetFilePassword(), u"");  // the password itself is never stored
  EXPECT_EQ(read->HasFilePassword(), kWordTrue);
  EXPECT_EQ(read->GetFileKind(), 2);
  EXPECT_EQ(read->GetDisplayName(), "Smith, Ann and Jones, Bob");
  EXPECT_EQ(read->GetClientStatus(1), csCompleted);
  EXPECT_EQ(read->GetEFILEStatus(0), esAccepted);
  EXPECT_EQ(read->GetSENDStatus(0), ssRepayment);
  EXPECT_EQ(read->GetEFILEErrorNumbers(0), (std::vector<int32_t>{3001, 3002}));
  // Read back as true although no line of this test sets it directly.
  EXPECT_TRUE(read->ClientInformation(0)->Item(ciEFILEKeepErrors).GetBoolean());
  EXPECT_EQ(read->GetChequeReceived(1), 1234500);
  EXPECT_EQ(read->GetInfoArrayF(0), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(read->GetInfoFlagA(0), kWordTrue);
  EXPECT_EQ(read->GetInfoDateN(), 37716);
  EXPECT_EQ(read->GetTP1DocumentControlNumber(1), "TP1-7");
  ASSERT_EQ(read->GetFileLinks()->Count(), 1);
  EXPECT_EQ(read->GetFileLinks()->Link(0)->DisplayName, "Jones, Bob");
  EXPECT_EQ(read->GetFileLinks()->Link(0)->Date, 37000);

  const TClientHistoryRecord printed = read->FindHistoryRecord(0, TClientActions().set(caPrinted));
  // Ten initials were given and the first eight are kept.
  EXPECT_EQ(printed.PreparerInitial, "ABCDEFGH");
  EXPECT_EQ(printed.Comment, "printed");
  EXPECT_EQ(printed.Elapsed, 5);
  EXPECT_EQ(printed.Tag, 9);
  EXPECT_EQ(read->FindHistoryRecord(1, TClientActions().set(caCompleted)).DateTime, kNoon + 1);

  // Written again unchanged, the file is the same bytes.
  EXPECT_EQ(SaveFile(*read), image);
}

// Calls for a missing second client must neither fail nor fall through to the first client, whose
// surname and modified state are checked at the end.
TEST(FileHeader, TheSecondClientOfAHeaderWithoutOneReadsAndStoresNothing) {
  HeldHeader header;
  header->SetSurname(1, "Ghost");
  header->SetClientStatus(1, csPrinted);
  header->SetEFILEErrorNumbers(1, {1});
  EXPECT_EQ(header->GetSurname(1), "");
  // Answers 0, not the csWorkInProcess that an existing new client has.
  EXPECT_EQ(header->GetClientStatus(1), 0);
  EXPECT_EQ(header->GetHistoryRecords(1), nullptr);
  EXPECT_EQ(header->GetInformationValue(1, 0), nullptr);
  // With no history to search, the answer is an empty record by value, so callers need no null
  // check but have to look at Action.
  EXPECT_EQ(header->FindHistoryRecord(1, TClientActions().set()).Action, 0);
  header->UpdateClientHistory(1, caPrinted, kNoon, 0, "", 0, "");
  EXPECT_EQ(header->GetSurname(0), "");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordFalse);
  // Any other client number is the first client.
  header->SetSurname(7, "Smith");
  EXPECT_EQ(header->GetSurname(0), "Smith");
}

// Valid indexes run from 0 to kClientInfoItemLimit - 1. An index in that range with no value yet
// gets one when it is asked for, and an index outside it answers null.
TEST(FileHeader, InformationValuesPastTheRecordsOwnAreMadeOnFirstUseAndStored) {
  HeldHeader header;
  TKBVariant* status = header->GetInformationValue(0, ciClientStatus);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetInteger(), csWorkInProcess);
  EXPECT_NE(header->GetInformationValue(0, 35), nullptr);
  EXPECT_EQ(header->GetInformationValue(0, -1), nullptr);
  EXPECT_EQ(header->GetInformationValue(0, kClientInfoItemLimit), nullptr);
  // A huge index must be turned down before anything is made, or the list would have to grow to
  // two thousand million items.
  EXPECT_EQ(header->GetInformationValue(0, 2000000000), nullptr);

  // A module's own items (a display name, a filing method) survive a save.
  TKBVariant* name = header->GetInformationValue(0, 79);
  ASSERT_NE(name, nullptr);
  name->SetString("Smith, John");
  header->GetInformationValue(0, 112)->SetInteger(1);
  // The highest index allowed, so the save below also has to carry a list of full length.
  header->GetInformationValue(0, kClientInfoItemLimit - 1)->SetInteger(7);
  const Bytes image = SaveFile(*header);
  HeldHeader read;
  TKBFiler filer(std::make_unique<TMemoryStream>(image));
  read->ReadFileHeader(filer, ReturnSignature(), false);
  EXPECT_EQ(read->GetInformationValue(0, 79)->GetString(), "Smith, John");
  EXPECT_EQ(read->GetInformationValue(0, 112)->GetInteger(), 1);
  EXPECT_EQ(read->GetInformationValue(0, kClientInfoItemLimit - 1)->GetInteger(), 7);
  EXPECT_EQ(read->GetInformationValue(0, 36)->GetInteger(), 0);  // made on first use, empty
}

// Surname and given name are joined by a comma, and an empty part takes its comma with it. The
// second client adds a surname only if it differs from the first ignoring case, and adds nothing
// when no new text is left: Smith, Ann with a second "Smith" and no given name stays "Smith, Ann".
TEST(FileHeader, DisplayNames) {
  struct Case {
    const char* surname0;
    const char* given0;
    const char* surname1;  // null: one client
    const char* given1;
    const char* expected;
  };
  for (const Case& c : {
           Case{"Smith", "Ann", nullptr, nullptr, "Smith, Ann"},
           Case{"Smith", "", nullptr, nullptr, "Smith"},
           Case{"", "Ann", nullptr, nullptr, "Ann"},
           Case{"", "", nullptr, nullptr, "<NoName>"},
           Case{"Smith", "Ann", "Smith", "Bob", "Smith, Ann and Bob"},
           Case{"Smith", "Ann", "SMITH", "Bob", "Smith, Ann and Bob"},
           Case{"Smith", "Ann", "Jones", "Bob", "Smith, Ann and Jones, Bob"},
           Case{"Smith", "Ann", "", "Bob", "Smith, Ann and Bob"},
           Case{"Smith", "Ann", "Smith", "", "Smith, Ann"},
           Case{"Smith", "", "Jones", "", "Smith and Jones"},
           Case{"", "", "", "", "<NoName>"},
       }) {
    HeldHeader header;
    header->SetSurname(0, c.surname0);
    header->SetGivenName(0, c.given0);
    // Null leaves the header with one client, while empty strings still create the second. The
    // last case is therefore a header of two clients without names, which gives a single
    // "<NoName>".
    if (c.surname1) {
      header->CreateSecondClient();
      header->SetSurname(1, c.surname1);
      header->SetGivenName(1, c.given1);
    }
    EXPECT_EQ(header->GetDisplayName(), c.expected) << c.surname0 << "/" << c.given0;
  }
}

TEST(FileHeader, SetFilePasswordKeepsItInUpperCaseAndNeverHandsItOut) {
  HeldHeader header;
  // 32 characters, the longest password allowed, so nothing may be cut off on the way to upper
  // case.
  header->SetFilePassword(u"abcdefghijklmnopqrstuvwxyz012345");
  EXPECT_EQ(header->StoredPassword().View(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(header->GetFilePassword(), u"");
  EXPECT_EQ(header->PasswordCheck(), StringCRC32("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordTrue);

  HeldHeader other;
  other->SetFilePassword(u"Secret");
  // Reset because the first password marked the header modified. What is seen after the next call
  // is then due to that call alone.
  other->SetModifiedSinceSave(kWordFalse);
  other->SetFilePassword(u"sECRET");  // the same ignoring case: nothing changes
  EXPECT_EQ(other->StoredPassword().View(), "SECRET");
  EXPECT_EQ(other->GetModifiedSinceSave(), kWordFalse);

  // The empty text removes the password, and the check goes back to 0 instead of becoming the CRC
  // of a text.
  other->SetFilePassword(u"");
  EXPECT_EQ(other->PasswordCheck(), 0u);
  EXPECT_EQ(other->HasFilePassword(), kWordFalse);
}

TEST(FileHeader, HasFilePasswordFollowsTheCheckThePasswordAndEncryptionKind3) {
  HeldHeader header;
  header->SetFilePassword(u"pw");
  EXPECT_EQ(header->HasFilePassword(), kWordTrue);
  // The password is still set at this point; encryption kind 3 alone turns the answer to false.
  header->SetFileEncryption(3);
  EXPECT_EQ(header->HasFilePassword(), kWordFalse);
}

TEST(FileHeader, PartnerPreparerAndFileNameMarkTheHeaderModifiedOnlyWhenTheyChange) {
  HeldHeader header;
  header->SetPartner(0, "Pat");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordTrue);
  header->SetModifiedSinceSave(kWordFalse);
  header->SetPartner(0, "Pat");
  // The preparer of a new header is already empty, so setting it to empty is no change.
  header->SetPreparer(0, "");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordFalse);
  header->SetPreparer(0, "pru");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordTrue);

  header->SetModifiedSinceSave(kWordFalse);
  header->SetFileName(u"/home/u/Smith.S03");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordTrue);
  header->SetModifiedSinceSave(kWordFalse);
  header->SetFileName(u"/home/u/Smith.S03");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordFalse);
  // Names that differ only in case are different files here.
  header->SetFileName(u"/home/u/SMITH.S03");
  EXPECT_EQ(header->GetFileName(), u"/home/u/SMITH.S03");
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordTrue);
  // Any Unicode file name is kept whole.
  header->SetFileName(u"/home/u/\u0394\u00E9.S03");
  EXPECT_EQ(header->GetFileName(), u"/home/u/\u0394\u00E9.S03");
  // FileName gives the same name in UTF-8: U+0394 becomes CE 94 and U+00E9 becomes C3 A9.
  EXPECT_EQ(header->FileName(), "/home/u/\xCE\x94\xC3\xA9.S03");
}

TEST(FileHeader, ClearingTheModifiedStateClearsBothClientsItems) {
  HeldHeader header;
  header->CreateSecondClient();
  header->SetSurname(0, "A");
  header->SetSurname(1, "B");
  // Makes sure there is a mark to clear, as the checks after the reset would otherwise pass on
  // items that were never modified.
  ASSERT_TRUE(header->ClientInformation(0)->Items().Modified());
  header->SetModifiedSinceSave(kWordFalse);
  EXPECT_FALSE(header->ClientInformation(0)->Items().Modified());
  EXPECT_FALSE(header->ClientInformation(1)->Items().Modified());
}

// ---- History ----

class History : public ::testing::Test {
 protected:
  // The setters mark the header modified, so the reset has to come last for each test to start
  // from a clean state. "C123" is the client text that goes into the log and "hist" the one the
  // host options receive, which keeps the two apart.
  void SetUp() override {
    header_->BindModule(nullptr, &services_);
    header_->SetFileName(u"/r/Smith.S03");
    header_->SetInfoTextH(0, "C123");
    header_->ClientInformation(0)->Item(ciHistoryText).SetString("hist");
    header_->SetModifiedSinceSave(kWordFalse);
  }
  const TClientHistory& Events() { return *header_->GetHistoryRecords(0); }
  // Turns the history log on and answers its path.
  std::string EnableLog() {
    // The log lies in the fixture's temporary home, so each test starts without lines from
    // another.
    services_.moduleOptions.logEnabled = true;
    services_.moduleOptions.logFile = (home_.Root() / "history.log").string();
    return services_.moduleOptions.logFile;
  }
  // Read in binary so that line ends are counted as written, which the length checks rely on. A
  // file that cannot be opened gives an empty string.
  static std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Members are destroyed in reverse order, so the header goes first, while the services it was
  // bound to still exist.
  platform::testing::TempHome home_;
  FakeServices services_;
  HeldHeader header_;
};

TEST_F(History, EventsAreKeptInTimeOrderAndReportedToBothOptions) {
  // The later event is entered first, so the order checked below can come only from sorting by
  // time.
  header_->UpdateClientHistory(0, caPrinted, kNoon + 1, 0, "AB", 0, "");
  header_->UpdateClientHistory(0, caCompleted, kNoon, 0, "AB", 0, "");
  ASSERT_EQ(Events().Count(), 2);
  EXPECT_EQ(Events().Record(0)->Action, caCompleted);
  EXPECT_EQ(Events().Record(1)->Action, caPrinted);
  // It is the completed event that sets this; a printed event alone leaves the header unmodified.
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordTrue);

  ASSERT_EQ(services_.hostOptions.changes.size(), 2u);
  // Reports arrive in the order of the calls, not of the times, so the first one is the printed
  // event although it stands second in the history.
  const FakeOptions::Change& change = services_.hostOptions.changes[0];
  EXPECT_EQ(change.fileName, "/r/Smith.S03");
  EXPECT_EQ(change.clientText, "hist");
  EXPECT_EQ(change.action, caPrinted);
  EXPECT_EQ(change.client, nullptr);  // a bare header has no client objects
}

TEST_F(History, EventsAtTheSameTimeAreMovedApartAtMostTenSteps) {
  // The loop counter goes in as the tag, so the twelve events differ in that and share everything
  // else.
  for (int i = 0; i < 12; ++i) header_->UpdateClientHistory(0, caModified, kNoon, 0, "", i, "");
  ASSERT_EQ(Events().Count(), 12);
  double expected = kNoon;
  // Eleven distinct times come out: the first event stays at noon, and the one at index 10 has
  // been moved ten steps.
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(Events().Record(i)->DateTime, expected) << i;
    // Added up step by step because the times are compared exactly; kNoon + i * kStep could round
    // differently in the last bits.
    expected += kStep;
  }
  // The twelfth met ten collisions and keeps its last tried time.
  EXPECT_EQ(Events().Record(11)->DateTime, Events().Record(10)->DateTime);
  // Doubles near 37716 lie about 7.3e-12 apart, so one step is about 1591 of those units and is
  // not lost when added to the date.
  EXPECT_NEAR(Events().Record(1)->DateTime - kNoon, kStep, 1e-12);
}

TEST_F(History, ABlankChequeEventRemovesTheLatestOfItsKind) {
  header_->UpdateClientHistory(0, caChequeReceived, kNoon, 0, "", 0, "");
  header_->UpdateClientHistory(0, caChequeIssued, kNoon + 1, 0, "", 0, "");
  // A second cheque-received event updates the first in place.
  header_->UpdateClientHistory(0, caChequeReceived, kNoon + 2, 0, "XY", 0, "");
  // The received event was first at noon and now has the time noon + 2, so it has moved behind the
  // issued one at noon + 1. Updating an event also puts it in its new place.
  ASSERT_EQ(Events().Count(), 2);
  EXPECT_EQ(Events().Record(1)->Action, caChequeReceived);
  EXPECT_EQ(Events().Record(1)->PreparerInitial, "XY");

  header_->SetModifiedSinceSave(kWordFalse);
  services_.hostOptions.changes.clear();
  // No time, no initials and no comment make the event blank, which for a cheque action means
  // removal.
  header_->UpdateClientHistory(0, caChequeReceived, 0, 0, "", 0, "");
  ASSERT_EQ(Events().Count(), 1);
  EXPECT_EQ(Events().Record(0)->Action, caChequeIssued);
  // A removal changes what will be saved, so the header is marked modified, but the host is not
  // told of it.
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordTrue);
  EXPECT_TRUE(services_.hostOptions.changes.empty());

  // With none left, a blank event does nothing at all.
  header_->SetModifiedSinceSave(kWordFalse);
  header_->UpdateClientHistory(0, caChequeReceived, 0, 0, "", 0, "");
  EXPECT_EQ(Events().Count(), 1);
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordFalse);
}

TEST_F(History, RepeatingAnIdenticalEventIsNotReportedOrLogged) {
  const std::string log = EnableLog();
  header_->UpdateClientHistory(0, caChequeIssued, kNoon, 3, "AB", 4, "cheque");
  header_->UpdateClientHistory(0, caChequeIssued, kNoon, 9, "AB", 4, "cheque");  // Elapsed is not compared
  EXPECT_EQ(Events().Count(), 1);
  // The new elapsed time is stored even though the repeated event counts as identical and goes
  // unreported.
  EXPECT_EQ(Events().Record(0)->Elapsed, 9);
  EXPECT_EQ(services_.hostOptions.changes.size(), 1u);
  const std::string lines = ReadAll(log);
  // One log line is 305 bytes long, so a second entry would have made this 610.
  EXPECT_EQ(lines.size(), 305u);
}

TEST_F(History, ABlankEventOfAnotherActionAddsNothing) {
  // The comment does not save it: without a time and initials the event still counts as blank.
  header_->UpdateClientHistory(0, caPrinted, 0, 0, "", 0, "comment only");
  EXPECT_EQ(Events().Count(), 0);
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordFalse);
  EXPECT_TRUE(services_.hostOptions.changes.empty());
}

TEST_F(History, OpenedDoesNotMarkModifiedAndCreatedIsNeverReported) {
  const std::string log = EnableLog();
  // Opening a file is recorded and reported, but must not by itself make the return look as if it
  // needs saving.
  header_->UpdateClientHistory(0, caOpened, kNoon, 0, "", 0, "");
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordFalse);
  EXPECT_EQ(services_.hostOptions.changes.size(), 1u);

  header_->UpdateClientHistory(0, caCreated, kNoon + 1, 0, "", 0, "");
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordTrue);
  // The created event is in the history like any other; it is just the host and the log that do
  // not hear of it.
  EXPECT_EQ(Events().Count(), 2);
  EXPECT_EQ(services_.hostOptions.changes.size(), 1u);
  const std::string lines = ReadAll(log);
  EXPECT_EQ(lines.size(), 305u);  // the opening only
  // The action stands after ten fields of 2, 3, 8, 6, 7, 4, 9, 2, 2 and 2 characters, which add up
  // to 45.
  EXPECT_EQ(lines.substr(45, 2), "18");
}

// Printing a return records what was done with it and changes nothing in
// it: the event waits for the return's next save without marking it modified.
TEST_F(History, PrintedIsRecordedWithoutMarkingModified) {
  header_->UpdateClientHistory(0, caPrinted, kNoon, 0, "AB", 0, "");
  EXPECT_EQ(Events().Count(), 1);
  EXPECT_EQ(header_->GetModifiedSinceSave(), kWordFalse);
}

TEST_F(History, TheQuietFlagSilencesTheHostButNotTheLog) {
  const std::string log = EnableLog();
  // This flag holds back the report to the host options. History and log go on as before.
  header_->SetHeaderFlag(true);
  header_->UpdateClientHistory(0, caPrinted, kNoon, 0, "AB", 0, "");
  EXPECT_TRUE(services_.hostOptions.changes.empty());
  const std::string line = ReadAll(log);
  ASSERT_EQ(line.size(), 305u);
  // kind, length, date, time, log number, initials, client text, statuses, action
  EXPECT_EQ(line.substr(0, 47), std::string("01") + "303" + "20030405" + "120000" + "0000042" + "AB  " + "C123     " +
                                    "02" + "00" + "00" + "05");
  // The file name follows the action directly, and "/r/Smith.S03" is 12 characters long.
  EXPECT_EQ(line.substr(47, 12), "/r/Smith.S03");
}

TEST_F(History, WithoutOptionsTheHistoryStillChanges) {
  services_.hasHostOptions = false;
  services_.hasModuleOptions = false;
  header_->UpdateClientHistory(0, caPrinted, kNoon, 0, "AB", 0, "");
  EXPECT_EQ(Events().Count(), 1);
  // A header that was never bound has no services at all, which is a different case from services
  // that offer no options. Both must still record the event.
  HeldHeader unbound;
  unbound->UpdateClientHistory(0, caPrinted, kNoon, 0, "AB", 0, "");
  EXPECT_EQ(unbound->GetHistoryRecords(0)->Count(), 1);
}

TEST_F(History, FindHistoryRecordAnswersTheLatestEventOfTheSet) {
  header_->UpdateClientHistory(0, caPrinted, kNoon, 0, "A", 0, "");
  header_->UpdateClientHistory(0, caCompleted, kNoon + 2, 0, "B", 0, "");
  // Entered last but timed between the other two. Searching for both actions still finds B at noon
  // + 2, so the latest time decides and not the last call.
  header_->UpdateClientHistory(0, caPrinted, kNoon + 1, 0, "C", 0, "");
  EXPECT_EQ(header_->FindHistoryRecord(0, TClientActions().set(caPrinted)).PreparerInitial, "C");
  EXPECT_EQ(header_->FindHistoryRecord(0, TClientActions().set(caPrinted).set(caCompleted)).PreparerInitial, "B");
  const TClientHistoryRecord none = header_->FindHistoryRecord(0, TClientActions().set(caClosed));
  EXPECT_EQ(none.Action, 0);
  EXPECT_EQ(none.DateTime, 0);
  EXPECT_EQ(none.PreparerInitial, "");
}

// ---- Reporting and the module ----

TEST(FileHeader, WritingWithReportTellsTheFileDatabase) {
  FakeServices services;
  // The options that reach the database: 151 supplies the value and 152 the flag.
  services.moduleOptions.options[151] = Variant::FromInt32(4);
  services.moduleOptions.options[152] = Variant::FromBoolean(true);
  HeldHeader header;
  header->BindModule(nullptr, &services);

  SaveFile(*header, true, true);
  SaveFile(*header, true, false);
  services.hasModuleOptions = false;
  SaveFile(*header, true, true);
  SaveFile(*header, false, true);
  // Four saves give three updates, since the last one was made with report off.
  ASSERT_EQ(services.database.updates.size(), 3u);
  EXPECT_EQ(services.database.updates[0].header, static_cast<IKBFileHeader*>(&*header));
  EXPECT_EQ(services.database.updates[0].kind, 1);
  EXPECT_EQ(services.database.updates[0].value, 4);
  EXPECT_TRUE(services.database.updates[0].flag);
  // Saving without options and having no module options end the same way, with value 1 and the
  // flag off.
  for (int i : {1, 2}) {
    EXPECT_EQ(services.database.updates[i].value, 1);
    EXPECT_FALSE(services.database.updates[i].flag);
  }

  // Its failures are swallowed: the file is written all the same.
  services.database.fail = true;
  EXPECT_NO_THROW(SaveFile(*header, true, true));
}

// A module that offers only IUnknown, standing in for the module object.
class Module : public com::ComObject<IUnknown> {};

TEST(FileHeader, TheHeaderIsACountedObjectThatHoldsItsModule) {
  // The plain pointers are kept for calls that the interface pointers do not offer. They own
  // nothing and are valid only while a reference to the object remains.
  auto* module = new Module;
  com::ComPtr<IUnknown> moduleRef(module);
  auto* header = new TKBFileHeader;
  com::ComPtr<IKBFileHeader> headerRef(header);
  header->BindModule(moduleRef, nullptr);

  com::ComPtr<IUnknown> unknown;
  ASSERT_EQ(headerRef.QueryInterface(unknown), S_OK);
  com::ComPtr<IKBFileHeader> again;
  ASSERT_EQ(unknown.QueryInterface(again), S_OK);
  // Going to IUnknown and back has to end at the same interface pointer.
  EXPECT_EQ(again.Get(), headerRef.Get());
  // The stand-in module is neither IKBModule nor IKBManifest.
  EXPECT_EQ(header->GetModule(), nullptr);
  EXPECT_EQ(header->GetManifest(), nullptr);

  // Taken once header and module both exist. Later counts are compared with this one, so other
  // live objects do not disturb the test.
  const long objects = com::ComServer::ObjectCount();
  moduleRef = nullptr;  // the header still holds the module
  EXPECT_EQ(com::ComServer::ObjectCount(), objects);
  // These two are references to the header as well, and it cannot go before they are released.
  again = nullptr;
  unknown = nullptr;
  headerRef = nullptr;  // the last reference: header and module go
  // Two fewer: the last reference frees the header, and the header then lets go of the module,
  // which nothing else holds any more.
  EXPECT_EQ(com::ComServer::ObjectCount(), objects - 2);
}

}  // namespace
