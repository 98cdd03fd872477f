// Reading return-file headers of every format, and refusing damaged ones.
#include <gtest/gtest.h>
#include <memory>

#include "framework/errors.h"
#include "framework/header/fileheader.h"
#include "framework/header/tests/headerfakes.h"
#include "framework/header/tests/oldfiles.h"
#include "platform/cp1252.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the header and answers the bytes that follow it, where the caller
// goes on with the body.
std::string ReadHeader(TKBFileHeader& header, const Bytes& image, bool fresh = false) {
  TKBFiler filer(std::make_unique<TMemoryStream>(image));
  header.ReadFileHeader(filer, ReturnSignature(), fresh);
  // The buffer is as long as the marker, so a reader that stopped even one byte early or late
  // gives another text and fails the comparison.
  std::string next(kBodyMarker.size(), '\0');
  filer.Read(next.data(), next.size());
  return next;
}

TClientHistoryRecord Event(uint8_t action, double dateTime, std::string initials, int32_t tag, std::string comment,
                           int32_t elapsed) {
  TClientHistoryRecord record;
  record.Action = action;
  record.DateTime = dateTime;
  record.PreparerInitial = std::move(initials);
  record.Tag = tag;
  record.Comment = std::move(comment);
  record.Elapsed = elapsed;
  return record;
}

OldFile SampleFile() {
  // Just the first client is filled and fileKind keeps its default of 1, so the writer stores one
  // client record. Tests that need a couple set fileKind to 2 and fill clients[1] themselves.
  OldFile file;
  OldClient& c = file.clients[0];
  c.text0 = "C123";
  c.surname = "Smith";
  c.givenName = "Ann";
  c.partner = "Pat Partner";
  c.preparer = "Pru Preparer";
  c.clientStatus = csPrinted;
  c.invoice = "INV-9";
  // The half day in 37700.5 has an exact binary form, so the tests can compare the date for
  // equality after it has gone through the file.
  c.history = {Event(caPrinted, 37700.5, "AB", 7, "first print", 12)};
  return file;
}

TEST(HeaderRead, EveryFormatFrom258To301IsReadAndLeavesTheFilerAtTheBody) {
  for (int32_t version = 258; version <= 301; ++version) {
    SCOPED_TRACE(version);
    HeldHeader header;
    ASSERT_EQ(ReadHeader(*header, OldFileWriter().Write(version, SampleFile())), kBodyMarker);

    EXPECT_EQ(header->GetFileVersion(), version);
    EXPECT_EQ(header->GetModuleVersion(), 700);
    EXPECT_EQ(header->GetFileKind(), 1);
    EXPECT_EQ(header->GetSurname(0), "Smith");
    EXPECT_EQ(header->GetGivenName(0), "Ann");
    EXPECT_EQ(header->GetInfoTextH(0), "C123");
    // OldFileWriter stores these two names from 262 on: in the header up to 292, in the client
    // record for 293 to 295, and among the variant items after that. Formats 258 to 261 have no
    // place for them, so they read as empty.
    EXPECT_EQ(header->GetPartner(0), version >= 262 ? "Pat Partner" : "");
    EXPECT_EQ(header->GetPreparer(0), version >= 262 ? "Pru Preparer" : "");
    EXPECT_EQ(header->GetDisplayName(), "Smith, Ann");
    EXPECT_EQ(header->ClientInformation(0)->Item(ciInvoiceNumber).GetString(), "INV-9");

    // Histories before 270 are dropped; 270 to 282 keep no comment or elapsed time.
    const TClientHistory* history = header->GetHistoryRecords(0);
    // The writer stores the event in every format, so below 270 the reader has to pass over it.
    // Below 266 the body follows the client records directly, and there the marker check above
    // also shows that the dropped history was consumed to its last byte.
    ASSERT_EQ(history->Count(), version < 270 ? 0 : 1);
    if (version >= 270) {
      const TClientHistoryRecord& record = *history->Record(0);
      EXPECT_EQ(record.Action, caPrinted);
      EXPECT_EQ(record.DateTime, 37700.5);
      EXPECT_EQ(record.PreparerInitial, "AB");
      EXPECT_EQ(record.Tag, 7);
      EXPECT_EQ(record.Comment, version >= 283 ? "first print" : "");
      EXPECT_EQ(record.Elapsed, version >= 283 ? 12 : 0);
    }
  }
}

TEST(HeaderRead, FormatsOutsideTheReadRangeAreRefused) {
  // Formats from 302 on carry a check; without one they are damaged (filecheck_test.cpp).
  for (int32_t version : {257, 0, -1}) {
    SCOPED_TRACE(version);
    HeldHeader header;
    header->SetFileName(u"a.S03");
    Bytes image = OldFileWriter().Write(301, SampleFile());
    // Offset 12 is the 8-byte signature plus the 4-byte module version. The number is stored low
    // byte first: 257 becomes 01 01 00 00, and -1 becomes four FF bytes. The rest of the image
    // stays a valid 301 file, so the version alone causes the refusal.
    image[12] = static_cast<uint8_t>(version);  // FileVersion follows signature and module version
    image[13] = static_cast<uint8_t>(version >> 8);
    image[14] = static_cast<uint8_t>(version >> 16);
    image[15] = static_cast<uint8_t>(version >> 24);
    try {
      ReadHeader(*header, image);
      // Without this line a read that raised nothing would pass the test unnoticed.
      FAIL() << "read";
    } catch (const EKBFileException& error) {
      EXPECT_STREQ(error.what(), "Cannot read this file version: a.S03");
    }
    // The surname is in the image, so an empty one shows that the refusal came before any client
    // data reached the header.
    EXPECT_EQ(header->GetSurname(0), "");
  }
}

TEST(HeaderRead, AWrongSignatureIsRefusedBeforeAnythingElseIsRead) {
  const Bytes good = OldFileWriter().Write(301, SampleFile());
  Bytes wrongCase = good;
  wrongCase[0] = 'd';
  // Three ways to miss the signature: one changed letter, five of its eight bytes, and an empty
  // file. A file too short to hold it gets the same message as a wrong one, not a read error.
  for (const Bytes& image : {wrongCase, Bytes(good.begin(), good.begin() + 5), Bytes()}) {
    HeldHeader header;
    header->SetFileName(u"/home/u/Smith.S03");
    try {
      ReadHeader(*header, image);
      FAIL() << "read";
    } catch (const EKBFileException& error) {
      EXPECT_STREQ(error.what(), "Invalid file: /home/u/Smith.S03");
    }
    // The module version is stored right after the signature, as 700 in this image. A 0 here shows
    // that reading stopped before it.
    EXPECT_EQ(header->GetModuleVersion(), 0);
  }
}

TEST(HeaderRead, ACoupleInTheOldNameBlockFillsBothClients) {
  OldFile file = SampleFile();
  // Kind 2 makes the writer store a second client record; with kind 1 the second name would be in
  // the name block but would have no record.
  file.fileKind = 2;
  file.date1 = 37000;
  // The two dates differ so that a mix-up shows: the first comes back as the client item
  // ciOldDate, the second as the header's own date.
  file.date2 = 37001.25;
  file.clients[1].text0 = "C124";
  file.clients[1].surname = "Smith";
  file.clients[1].givenName = "Bob";
  file.clients[1].text3 = "spouse";
  file.clients[0].text3 = "taxpayer";
  HeldHeader header;
  // Format 290 has all that is checked here: the name block, which ends with 295, the third text
  // in it, which starts with 286, and a partner and preparer held once in the header.
  ASSERT_EQ(ReadHeader(*header, OldFileWriter().Write(290, file)), kBodyMarker);

  ASSERT_NE(header->ClientInformation(1), nullptr);
  EXPECT_EQ(header->GetFileKind(), 2);
  EXPECT_EQ(header->GetInfoTextH(1), "C124");
  EXPECT_EQ(header->GetGivenName(1), "Bob");
  EXPECT_EQ(header->GetInfoTextI(0), "taxpayer");
  EXPECT_EQ(header->GetInfoTextI(1), "spouse");
  EXPECT_EQ(header->ClientInformation(1)->Item(ciOldDate).GetDate(), 37000);
  EXPECT_EQ(header->GetInfoDateN(), 37001.25);
  // Before 293 both clients take the header's partner and preparer.
  EXPECT_EQ(header->GetPartner(1), "Pat Partner");
  EXPECT_EQ(header->GetPreparer(1), "Pru Preparer");
  EXPECT_EQ(header->GetDisplayName(), "Smith, Ann and Bob");
  // Reading is not a change by the user.
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordFalse);
}

TEST(HeaderRead, StatusCodesOfFormat270AndBeforeAreMovedUp) {
  struct Case {
    int32_t version;
    uint8_t clientStatus, sendStatus;
    int32_t expectedClient, expectedSend;
  };
  // In the cases up to 270, client codes 1 and 3 rise by one and 0 stays, while send codes 8 and 9
  // rise by two and 7 stays. The last case has the same codes as the first but format 271, and
  // must come back unchanged.
  for (const Case& c : {Case{270, 3, 8, 4, 10}, Case{270, 0, 7, 0, 7}, Case{265, 1, 9, 2, 11}, Case{271, 3, 8, 3, 8}}) {
    SCOPED_TRACE(c.version);
    OldFile file = SampleFile();
    file.clients[0].clientStatus = c.clientStatus;
    file.clients[0].sendStatus = c.sendStatus;
    HeldHeader header;
    ReadHeader(*header, OldFileWriter().Write(c.version, file));
    EXPECT_EQ(header->GetClientStatus(0), c.expectedClient);
    EXPECT_EQ(header->GetSENDStatus(0), c.expectedSend);
  }
}

TEST(HeaderRead, OldRecordsKeepTheirListsAndAmounts) {
  OldFile file = SampleFile();
  OldClient& c = file.clients[0];
  c.efileErrors = {101, 202};
  c.sendResults = {5};
  c.chequeIssued = 123456;
  c.chequeReceived = 99;
  c.arrayF = {"one", "two"};
  c.documentControl = "DCN1";
  c.editTime = 77;
  HeldHeader header;
  // Format 289 is the last one without a second control number, and it already stores the lists,
  // the amounts and the text array.
  ReadHeader(*header, OldFileWriter().Write(289, file));
  // The file holds eight slots for each list, here 101, 202 and six zeros. The zeros are filler
  // and must not come back as entries.
  EXPECT_EQ(header->GetEFILEErrorNumbers(0), (std::vector<int32_t>{101, 202}));
  EXPECT_EQ(header->GetSENDResults(0), (std::vector<int32_t>{5}));
  EXPECT_EQ(header->GetChequeIssued(0), 123456);
  EXPECT_EQ(header->GetChequeReceived(0), 99);
  EXPECT_EQ(header->GetInfoArrayF(0), (std::vector<std::string>{"one", "two"}));
  // Before 290 the second control number is a copy of the first.
  EXPECT_EQ(header->GetTP1DocumentControlNumber(0), "DCN1");
  EXPECT_EQ(header->ClientInformation(0)->Item(ciEditTime).GetInteger(), 77);
}

TEST(HeaderRead, OldFilesAskTheFormSetWhetherTheClientIsLocked) {
  FakeServices services;
  // An answer of true makes the final check meaningful, since a flag that was left unset could not
  // pass it.
  services.locked = true;
  HeldHeader header;
  header->BindModule(nullptr, &services);
  // Without a form set nothing is asked.
  ReadHeader(*header, OldFileWriter().Write(291, SampleFile()));
  // The services are bound in both halves of the test, so the missing form set is the one thing
  // that keeps the question from being asked.
  EXPECT_TRUE(services.lockQueries.empty());

  HeldHeader withFormSet;
  withFormSet->BindModule(nullptr, &services);
  withFormSet->SetFormSet(reinterpret_cast<IKBFormSet*>(&services));  // only its presence counts here
  ReadHeader(*withFormSet, OldFileWriter().Write(291, SampleFile()));
  ASSERT_EQ(services.lockQueries.size(), 1u);
  // The question carries the codes read from the file: csPrinted from SampleFile and the default
  // e-file status of 0.
  EXPECT_EQ(services.lockQueries[0], std::make_pair(int32_t{csPrinted}, int32_t{0}));
  EXPECT_TRUE(withFormSet->ClientInformation(0)->Item(ciDataLocked).GetBoolean());
}

TEST(HeaderRead, FreshDropsTheHistoryAndTheOldInvoiceAndEditTime) {
  OldFile file = SampleFile();
  // A value other than zero is needed here, or the check for 0 below would also pass if the edit
  // time were simply kept.
  file.clients[0].editTime = 55;
  HeldHeader old;
  ReadHeader(*old, OldFileWriter().Write(289, file), true);
  EXPECT_EQ(old->GetHistoryRecords(0)->Count(), 0);
  EXPECT_EQ(old->ClientInformation(0)->Item(ciInvoiceNumber).GetString(), "");
  EXPECT_EQ(old->ClientInformation(0)->Item(ciEditTime).GetInteger(), 0);

  HeldHeader current;
  // The same flag on format 301 still drops the history but keeps the invoice number, so the two
  // halves pin down where the treatment differs.
  ReadHeader(*current, OldFileWriter().Write(301, file), true);
  EXPECT_EQ(current->GetHistoryRecords(0)->Count(), 0);
  EXPECT_EQ(current->ClientInformation(0)->Item(ciInvoiceNumber).GetString(), "INV-9");
}

TEST(HeaderRead, AnOldTrailerInTheLayoutOf274IsReadAgainThatWay) {
  OldFile file = SampleFile();
  file.clients[0].chequeIssued = 0x7F7F7F7F7F7F7F7F;  // unreadable as the strings of format 272
  file.clients[0].chequeReceived = 0x7F7F7F7F7F7F7F7F;
  // The header says 272 while the client record follows 274, which adds a flag and three amounts
  // ahead of the texts. A reader going by 272 meets those bytes where it expects strings, fails,
  // and has to start the trailer again.
  const Bytes image = OldFileWriter().Write(272, file, 274);
  HeldHeader header;
  ASSERT_EQ(ReadHeader(*header, image), kBodyMarker);
  EXPECT_EQ(header->GetChequeIssued(0), 0x7F7F7F7F7F7F7F7F);
  EXPECT_EQ(header->GetSurname(0), "Smith");
  // One event, not two: the attempt that failed must leave nothing behind in the history.
  EXPECT_EQ(header->GetHistoryRecords(0)->Count(), 1);

  // From 273 on the layout must match: the read error reaches the caller.
  HeldHeader later;
  // Layout 275 stores the issued cheque amount, which 273 does not have, so all that follows it is
  // shifted.
  EXPECT_THROW(ReadHeader(*later, OldFileWriter().Write(273, file, 275)), EReadError);
}

TEST(HeaderRead, DamagedTrailersRaiseTheReadError) {
  const Bytes good = OldFileWriter().Write(301, SampleFile());
  // The file ends with the event's 4-byte tag, so cutting three bytes leaves one byte of it and
  // the read fails in the very last field.
  Bytes truncated(good.begin(), good.end() - 3);
  // The trailer offset is the Int32 just before the body marker; its high
  // byte is the last of the four.
  const std::string image(good.begin(), good.end());
  const std::size_t body = image.find(kBodyMarker);
  ASSERT_NE(body, std::string::npos);
  Bytes offsetBeyondEnd = good;
  // With 0x7F as its high byte the offset is at least 2,130,706,432, far past the end of this
  // small image. With 0x80 the sign bit is set and the offset is negative.
  offsetBeyondEnd[body - 1] = 0x7F;
  Bytes negativeOffset = good;
  negativeOffset[body - 1] = 0x80;
  for (const Bytes& damaged : {truncated, offsetBeyondEnd, negativeOffset}) {
    HeldHeader header;
    EXPECT_THROW(ReadHeader(*header, damaged), EReadError);
  }
}

TEST(HeaderRead, AHistoryCountBeyondTheFileOrAStrayOwnershipByteIsRefused) {
  OldFile file = SampleFile();
  file.clients[0].history.push_back(Event(caCompleted, 37701, "CD", 1, "", 0));
  const Bytes good = OldFileWriter().Write(301, file);
  // The history ends the file: two records of 18 + 2 + 4 + 4 bytes and comments.
  const std::size_t recordsBytes = (18 + 2 + 11 + 4 + 4) + (18 + 2 + 0 + 4 + 4);
  // Each record starts with 18 bytes: 1 for the action, 8 for the date and 9 for the initials.
  // With comments of 11 and 0 characters the records take 39 + 28 = 67 bytes, so the 4-byte count
  // starts 71 bytes before the end, with the ownership byte just ahead of it.
  const std::size_t countAt = good.size() - recordsBytes - 4;
  // These two checks guard the arithmetic above. If the layout moved, the changes below would hit
  // other bytes and the test would prove nothing.
  ASSERT_EQ(good[countAt], 2);
  ASSERT_EQ(good[countAt - 1], 2);  // ownership: records

  HeldHeader header;
  // The unchanged image is read first, so the refusals that follow can be put down to the one byte
  // changed in each copy.
  ReadHeader(*header, good);
  EXPECT_EQ(header->GetHistoryRecords(0)->Count(), 2);

  Bytes objects = good;
  objects[countAt - 1] = 1;  // "objects": freeing the records as objects would be a wild free
  HeldHeader strayOwnership;
  EXPECT_THROW(ReadHeader(*strayOwnership, objects), EReadError);

  Bytes huge = good;
  // Changing the high byte turns the count of 2 into 0x10000002, over 268 million records, which
  // the rest of the file cannot hold.
  huge[countAt + 3] = 0x10;
  HeldHeader refused;
  EXPECT_THROW(ReadHeader(*refused, huge), EReadError);
}

}  // namespace
