// A client's history: the dated events of a return (created, printed, filed,
// cheques...) kept in the client-information trailer of the return file.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/header/fileversions.h"

// Action codes of history events (caLowClientAction to caHighClientAction).
enum OClientAction : uint8_t {
  caNoAction = 0,
  caCreated = 1,
  caModified = 2,
  caInPreparerReview = 3,
  caInPartnerReview = 4,
  caPrinted = 5,
  caCompleted = 6,
  caInRTU = 7,
  caRTUSent = 8,
  caRTUAccepted = 9,
  caRTUNotAccepted = 10,
  caInSEND = 11,
  caSENDSent = 12,
  caSENDResult = 13,
  caSENDNoResult = 14,
  caChequeIssued = 15,
  caChequeReceived = 16,
  caChequeReconciliation = 17,
  caOpened = 18,
  caDeleted = 19,
  caFileMoved = 20,
  caCoupled = 21,
  caUncoupled = 22,
  caReadyToPrint = 23,
  caCarriedForward = 24,
  caBulkEncrypted = 25,
  caBulkDecrypted = 26,
  caImportedData = 27,
  caImportedGIFI = 28,
  caTP1EDISent = 29,
  caTP1EDIAccepted = 30,
  caTP1EDINotAccepted = 31,
  caTP1EDIInERU = 32,
  caClosed = 33,
  caOnlinePaymentReceived = 34,
  caLowClientAction = caNoAction,
  caHighClientAction = caOnlinePaymentReceived,
};

// The text of an action in the module's language is ClientActionText
// (framework/messages.h).

// Longest preparer initials a record keeps.
constexpr std::size_t kMaxPreparerInitial = 8;

// One history event: a plain record owned by its history.
struct TClientHistoryRecord {
  uint8_t Action = 0;
  double DateTime = 0;          // days from 30 December 1899
  std::string PreparerInitial;  // at most 8 characters
  std::string Comment;
  int32_t Elapsed = 0;
  int32_t Tag = 0;
};

// Events sorted by DateTime, duplicates allowed. Stored as a sorted
// collection of records: 18 bytes (Action, DateTime, the initials as a
// length byte and 8 character bytes), Comment, Elapsed and Tag.
class TClientHistory : public TSortedCollection {
 public:
  TClientHistory();

  // The file-format version the next Load follows: from
  // kVersionHistoryComments every field; from kVersionHistoryTags without
  // Comment and Elapsed; before that the 18 bytes only.
  void SetLoadVersion(int32_t version) { loadVersion_ = version; }

  TClientHistoryRecord* Record(int32_t index) const { return static_cast<TClientHistoryRecord*>(At(index)); }

  // Later events compare above earlier ones. A DateTime that is not a
  // number sorts first, so damaged records still sort consistently.
  int Compare(Key key1, Key key2) override;
  Key KeyOf(void* item) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

 private:
  int32_t loadVersion_ = kFileFormatVersion;
};
