// Return-file images of every format from 258 to 301, written byte by byte
// by the layout rules of each format, for the header reader's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/filer.h"
#include "framework/header/history.h"
#include "framework/stream.h"
#include "framework/variantstream.h"

// Eight bytes: six letters, 0D and 1A. Tests that patch an image count on this length, since the
// format number then starts at offset 8 + 4 = 12.
inline std::string ReturnSignature() { return std::string("DOVOZO\x0D\x1A", 8); }

// What the file's body holds: the reader must leave the filer on it.
inline const std::string kBodyMarker = "BODY";

// One client's values for any format. A field that the chosen format has no place for is left out
// by the writer without notice, so a test has to know from which format on its value is stored.
struct OldClient {
  std::string text0, surname, givenName, text3;  // from the header's name block
  uint8_t clientStatus = 2;
  uint8_t efileStatus = 0;
  uint8_t sendStatus = 0;
  std::string partner, preparer;     // in the record for 293-295, else in the header
  std::vector<int32_t> efileErrors;  // at most 8, none zero
  std::vector<int32_t> sendResults;
  int32_t valueK = 0;
  bool infoFlagA = false;
  int32_t integerA = 0;
  int32_t editTime = 0;
  int32_t valueM = 0;
  Amount chequeIssued = 0;
  Amount chequeReceived = 0;
  Amount amountG = 0;
  std::vector<std::string> arrayF;
  std::string documentControl, tp1DocumentControl, invoice, historyText;
  std::vector<TClientHistoryRecord> history;
};

struct OldFile {
  int32_t calculationVersion = 700;
  int16_t fileKind = 1;
  double date1 = 0;
  double date2 = 0;
  // The name block holds the names of both, but the second one's record is written just when
  // fileKind is 2.
  OldClient clients[2];
};

// Builds one image in memory, front to back. Write neither rewinds nor empties the stream, so take
// a new writer for each image, as the tests do.
class OldFileWriter {
 public:
  OldFileWriter() : filer_(std::make_unique<TMemoryStream>()) {}

  // The image of the file in the given format; trailerVersion writes the
  // trailer in another format's layout (some old files did).
  std::vector<uint8_t> Write(int32_t version, const OldFile& file, int32_t trailerVersion = 0) {
    // Zero stands for the layout that belongs to the format itself.
    if (trailerVersion == 0) trailerVersion = version;
    const std::string signature = ReturnSignature();
    filer_.Write(signature.data(), signature.size());
    filer_.WriteInt32(file.calculationVersion);
    filer_.WriteInt32(version);
    // The conditions from here on are the layout: each starts or ends a field at one format, and
    // the order of the writes is the order in the file. Watch the mix of > and >=; "> 268" means
    // from 269 on.
    if (version > 268) {
      filer_.WriteInt32(0);
      filer_.WriteUInt32(0);
    }
    if (version > 294) {
      filer_.WriteString("extra");
      filer_.WriteInt32(0x04030201);
    }
    if (version < 296) filer_.WriteUInt8(0);
    filer_.WriteInt16(file.fileKind);
    // From 296 on the names are stored among each client's variant items, so the block disappears.
    if (version < 296) WriteNameBlock(version, file);
    if (version >= 293) {
      filer_.WriteUInt8(2);  // a record collection
      filer_.WriteInt32(0);
    }
    if (version >= 262 && version <= 292) {
      filer_.WriteString(file.clients[0].partner);
      filer_.WriteString(file.clients[0].preparer);
    }
    const int clients = file.fileKind == 2 ? 2 : 1;
    if (version >= 266) {
      // The trailer's place is not known until the body is written, so a zero holds the spot and
      // is overwritten below. For a one-client file of format 301 the field is at 42, the body
      // takes 46 to 49 and the trailer starts at 50, so 50 is stored at 42.
      const int64_t field = filer_.Position();
      filer_.WriteInt32(0);
      WriteBody();
      const int64_t trailer = filer_.Position();
      for (int k = 0; k < clients; ++k) WriteClient(trailerVersion, file.clients[k]);
      // Going back moves the position into the middle of the file, so this has to come after the
      // last client is written.
      filer_.SetPosition(static_cast<int32_t>(field));
      filer_.WriteInt32(static_cast<int32_t>(trailer));
    } else {
      // Before 266 there is no offset: the records stand in front of the body, and a reader finds
      // the body just by consuming them exactly.
      for (int k = 0; k < clients; ++k) WriteClient(trailerVersion, file.clients[k]);
      WriteBody();
    }
    // The cast relies on the constructor having given the filer a TMemoryStream.
    return static_cast<TMemoryStream*>(filer_.Stream())->Bytes();
  }

 private:
  void WriteBody() { filer_.Write(kBodyMarker.data(), kBodyMarker.size()); }

  void WriteNameBlock(int32_t version, const OldFile& file) {
    const OldClient& a = file.clients[0];
    const OldClient& b = file.clients[1];
    // Both first texts come ahead of the names, which then go client by client. A file with one
    // client still stores the second one's strings, as empty texts.
    for (const std::string* text : {&a.text0, &b.text0, &a.surname, &a.givenName, &b.surname, &b.givenName}) {
      filer_.WriteString(*text);
    }
    if (version > 285) {
      filer_.WriteString(a.text3);
      filer_.WriteString(b.text3);
    }
    filer_.WriteDouble(file.date1);
    filer_.WriteDouble(file.date2);
  }

  void WriteList(const std::vector<int32_t>& list) {
    // The list always takes eight numbers: {5} is stored as 5 and seven zeros, and entries past
    // the eighth are dropped.
    for (std::size_t i = 0; i < 8; ++i) filer_.WriteInt32(i < list.size() ? list[i] : 0);
  }

  // The version passed here is that of the trailer, which may differ from the one in the header.
  // Record and history use the same one and so stay consistent with each other.
  void WriteClient(int32_t version, const OldClient& c) {
    if (version >= 297) {
      WriteVariantItems(c, true);
    } else if (version == 296) {
      WriteVariantItems(c, false);
    } else {
      WriteOldRecord(version, c);
    }
    WriteHistory(version, c.history);
  }

  // The items as a variant array (names and flags from 297 on).
  void WriteVariantItems(const OldClient& c, bool named) {
    // The position in the array identifies an item, so there are 36 places even though few are
    // filled; the others stay empty variants.
    std::vector<Variant> items(36);
    items[0] = Variant::FromString(c.text0);
    items[1] = Variant::FromString(c.surname);
    items[2] = Variant::FromString(c.givenName);
    items[6] = Variant::FromInt32(c.sendStatus);
    items[7] = Variant::FromInt32(c.clientStatus);
    items[8] = Variant::FromInt32(c.efileStatus);
    items[9] = Variant::FromString(c.partner);
    items[10] = Variant::FromString(c.preparer);
    items[23] = Variant::FromCurrency(c.chequeIssued);
    items[35] = Variant::FromString(c.invoice);
    filer_.WriteInt32(static_cast<int32_t>(items.size()));
    for (const Variant& item : items) {
      if (named) {
        filer_.WriteString("");
        // The flag tells filled items from empty ones.
        filer_.WriteBoolean(item.Type() != VariantType::Empty);
      }
      // The value goes to the stream directly and not through the filer, so both have to share one
      // position for the bytes to stay in order.
      WriteVariant(*filer_.Stream(), item);
    }
  }

  void WriteOldRecord(int32_t version, const OldClient& c) {
    if (version >= 293 && version <= 295) {
      filer_.WriteString(c.partner);
      filer_.WriteString(c.preparer);
    }
    filer_.WriteUInt8(c.clientStatus);
    if (version > 260) {
      filer_.WriteBoolean(false);
      filer_.WriteBoolean(false);
      WriteList(c.efileErrors);
      filer_.WriteUInt8(c.efileStatus);
    }
    if (version > 266) filer_.WriteInt32(c.valueK);
    if (version > 272) filer_.WriteBoolean(c.infoFlagA);
    if (version > 284) {
      filer_.WriteInt32(c.integerA);
      filer_.WriteInt32(0);
    }
    if (version > 291) filer_.WriteBoolean(false);
    if (version >= 260) filer_.WriteInt32(c.editTime);
    if (version > 260) {
      WriteList(c.sendResults);
      filer_.WriteUInt8(c.sendStatus);
      if (version > 266) filer_.WriteInt32(c.valueM);
      // The three amounts arrived in two steps: format 272 has none, 273 has the last two, and 274
      // puts the issued cheque in front of them.
      if (version > 273) filer_.WriteAmount(c.chequeIssued);
      if (version > 272) {
        filer_.WriteAmount(c.chequeReceived);
        filer_.WriteAmount(c.amountG);
      }
      if (version >= 280) {
        filer_.WriteBoolean(false);
        // Format 280 has 32 filler bytes where later formats keep the text array, so arrayF is
        // lost in it.
        if (version == 280) {
          const char unused[32] = {};
          filer_.Write(unused, sizeof unused);
        } else {
          filer_.WriteInt32(static_cast<int32_t>(c.arrayF.size()));
          for (const std::string& text : c.arrayF) filer_.WriteString(text);
        }
        filer_.WriteUInt8(0);
        filer_.WriteInt32(0);
        if (version > 284) {
          filer_.WriteInt32(0);
          filer_.WriteInt32(0);
        }
      }
    }
    filer_.WriteString("");  // item 32
    filer_.WriteString(c.documentControl);
    // Below 290 the second number is not written, and whatever the test put in that field is
    // dropped.
    if (version >= 290) filer_.WriteString(c.tp1DocumentControl);
    filer_.WriteString(c.invoice);
    filer_.WriteString(c.historyText);
  }

  void WriteHistory(int32_t version, const std::vector<TClientHistoryRecord>& history) {
    filer_.WriteUInt8(1);  // duplicates allowed
    filer_.WriteUInt8(2);  // records
    filer_.WriteInt32(static_cast<int32_t>(history.size()));
    for (const TClientHistoryRecord& record : history) {
      filer_.WriteUInt8(record.Action);
      filer_.WriteDouble(record.DateTime);
      char initials[9] = {};
      // A short string of fixed size: a length byte and eight characters, so "AB" is stored as 2,
      // A, B and six zeros. copy returns how many characters it took, which also cuts longer
      // initials to eight.
      initials[0] = static_cast<char>(record.PreparerInitial.copy(initials + 1, 8));
      filer_.Write(initials, sizeof initials);
      if (version >= 283) {
        filer_.WriteString(record.Comment);
        filer_.WriteInt32(record.Elapsed);
      }
      // The tag comes last even though formats from 270 on have it and the two fields above start
      // with 283. Below 270 a record is just the 18 bytes before them.
      if (version >= 270) filer_.WriteInt32(record.Tag);
    }
  }

  TKBFiler filer_;
};
