// One client's information in a return file: 36 indexed status and identity
// items and the client's history, stored in the trailer at the end of the
// file and read by the file-format version written ahead of it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/header/history.h"
#include "framework/variantarray.h"

class TKBFileHeader;
class TKBFiler;

// The items of ClientInformationItems.
enum TClientInfoItem : int32_t {
  ciInfoTextH = 0,  // first identifying text; in file links and the history log
  ciSurname = 1,
  ciGivenName = 2,
  ciInfoTextI = 3,
  ciOldDate = 4,  // carried over from the old header layout
  ciInfoDateN = 5,
  ciSENDStatus = 6,
  ciClientStatus = 7,
  ciEFILEStatus = 8,
  ciPartner = 9,
  ciPreparer = 10,
  ciHistoryText = 11,  // handed to the global options with history changes
  ciDiscounted = 12,
  ciEFILEKeepErrors = 13,
  ciEFILEError = 14,
  ciInfoValueK = 15,
  ciInfoFlagA = 16,
  ciInfoIntegerA = 17,
  ciInfoIntegerB = 18,
  ciDataLocked = 19,
  ciEditTime = 20,
  ciSENDResult = 21,
  ciInfoValueM = 22,
  ciChequeIssued = 23,
  ciChequeReceived = 24,
  ciInfoAmountG = 25,
  ciItem26 = 26,
  ciInfoArrayF = 27,
  ciInfoValueE = 28,
  ciItem29 = 29,
  ciInfoIntegerC = 30,
  ciInfoIntegerD = 31,
  ciItem32 = 32,
  ciDocumentControlNumber = 33,
  ciTP1DocumentControlNumber = 34,
  ciInvoiceNumber = 35,
};
constexpr int32_t kClientInfoItemCount = 36;
// Items past the record's own 36 are the modules' (the day number and display
// name of a file brought forward, the filing method): they are created on first
// use and stored with the others, up to this many items in all.
constexpr int32_t kClientInfoItemLimit = 256;
// The modules' items that the return module fills from the taxpayer's
// personal page (and a file brought forward from its header); the program
// lists and edits them by these numbers.
inline constexpr std::int32_t kInfoTaxYear = 36;
inline constexpr std::int32_t kInfoTitle = 41;
inline constexpr std::int32_t kInfoAddressLine1 = 43;
inline constexpr std::int32_t kInfoAddressLine2 = 44;
inline constexpr std::int32_t kInfoCity = 45;
inline constexpr std::int32_t kInfoCounty = 46;
inline constexpr std::int32_t kInfoPostcode = 47;
inline constexpr std::int32_t kInfoPhone = 49;
inline constexpr std::int32_t kInfoBirthDate = 50;
inline constexpr std::int32_t kInfoFax = 61;
inline constexpr std::int32_t kInfoGender = 65;
inline constexpr std::int32_t kInfoEmail = 67;
inline constexpr std::int32_t kInfoDeathDate = 70;
inline constexpr std::int32_t kInfoDisplayName = 79;
inline constexpr std::int32_t kInfoTaxReference = 109;
inline constexpr std::int32_t kInfoEmployerReference = 110;
inline constexpr std::int32_t kInfoNINumber = 111;
// The filing method (0 paper, 1 internet).
inline constexpr std::int32_t kInfoFilingMethod = 112;
inline constexpr std::int64_t kFilingMethodInternet = 1;

// Filing status (item 8).
enum OEFILEStatus : uint8_t {
  esUnknown,
  esNotEligible,
  esEligible,
  esInRTU,
  esTransmitted,
  esAccepted,
  esNotAccepted,
  esPaperFiled,
  esLowStatus = esUnknown,
  esHighStatus = esPaperFiled,
};

// SEND status (item 6).
enum OSENDStatus : uint8_t {
  ssUnknown,
  ssNotEligible,
  ssEligible,
  ssInRTU,
  ssTransmitted,
  ssNoDebt,
  ssDebtUnder10,
  ssDebtOver10,
  ssPriorClaim,
  ssEIBenefit,
  ssNoResult,
  ssT5007Benefit,
  ssRepayment,
  ssReassessment,
  ssLowStatus = ssUnknown,
  ssHighStatus = ssReassessment,
};

// Client status (item 7); its names are the client-status value list
// (ValueListText(TValueList::ClientStatus), framework/messages.h).
enum OClientStatus : uint8_t {
  csUnknown,
  csCarriedForward,
  csWorkInProcess,
  csWaitingForClient,
  csInPreparerReview,
  csInPartnerReview,
  csReadyToPrint,
  csPrinted,
  csCompleted,
  csNotFiling,
  csLowStatus = csUnknown,
  csHighStatus = csNotFiling,
};

// Keeps an item array's change event quiet while values that are not the
// user's (read from a file) are stored, however the storing ends.
class TQuietItems {
 public:
  explicit TQuietItems(TKBVariantArray& items) : items_(items) { items_.BeginUpdate(); }
  ~TQuietItems() { items_.EndUpdate(); }
  TQuietItems(const TQuietItems&) = delete;
  TQuietItems& operator=(const TQuietItems&) = delete;

 private:
  TKBVariantArray& items_;
};

class TClientInformation : public TObject {
 public:
  // A new client: item 7 is csWorkInProcess; changes of the items are
  // passed to the header's ItemChanged.
  explicit TClientInformation(TKBFileHeader* header);
  ~TClientInformation() override;

  TKBFileHeader* Header() const { return header_; }
  // The information moves to another header: its changes go there.
  void SetHeader(TKBFileHeader* header);
  TKBVariantArray& Items() { return items_; }
  TClientHistory& History() { return history_; }
  // The item at index (0 to kClientInfoItemLimit - 1), created on first use.
  TKBVariant& Item(int32_t index) { return *items_.Items(index); }

  // Reads the record of a file of the given format version (258 to 301).
  // Fresh (a return being carried forward or made from a template) drops
  // the edit time, the invoice number of old files and the history.
  void ReadClientInformation(TKBFiler& filer, bool fresh, int32_t version);
  // The items in the current variant-array form, then the history.
  void WriteClientInformation(TKBFiler& filer);

 private:
  // The fixed layout of files before version 296.
  void ReadOldLayout(TKBFiler& filer, bool fresh, int32_t version);

  TKBFileHeader* header_ = nullptr;
  TKBVariantArray items_;
  TClientHistory history_;
};
