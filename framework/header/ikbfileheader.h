// IKBFileHeader: the interface of a return file header, through which the
// main program lists, sorts and describes return files without opening the
// return itself. Its operations keep their fixed order.
//
// Conventions of the C++ form:
// - Client is the client number: 1 selects the second client (the
//   spouse's), any other value the first. An item accessor on the second
//   client of a header that has none reads nothing (empty, 0, False) and
//   stores nothing.
// - Texts are Windows-1252; "wide" texts are UTF-16.
// - Operations that the automation layer treats as safe-call let their
//   exceptions travel to the caller, who turns them into error results.
// - Interface pointers that operations answer are borrowed: no reference is
//   added, and they stay valid while the header lives. A caller that keeps
//   one longer adds its own reference.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/interfaceids.h"
#include "framework/variant.h"
#include "platform/com/unknown.h"

class IKBClient;
class IKBFormSet;
class IKBManifest;
class IKBModule;
class TClientHistory;
class TFileLinkList;
class TKBFiler;
class TKBVariant;
struct TClientHistoryRecord;

// The automation Boolean: -1 true, 0 false.
using WordBool = int16_t;
constexpr WordBool kWordTrue = -1;
constexpr WordBool kWordFalse = 0;

// A set of history action codes (0 to 39).
using TClientActions = std::bitset<40>;

class IKBFileHeader : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBFileHeader;

  virtual void UpdateClientHistory(int32_t client, uint8_t action, double dateTime, int32_t elapsed,
                                   const std::string& preparerInitial, int32_t tag, const std::string& comment) = 0;
  // Makes the header a couple's; the second client's object, or null when
  // the header has no client objects.
  virtual IKBClient* CreateSecondClient() = 0;
  virtual Variant GetDispatchValue() = 0;
  virtual Amount GetChequeIssued(int32_t client) = 0;
  virtual Amount GetChequeReceived(int32_t client) = 0;
  virtual int32_t GetModuleVersion() = 0;
  virtual int16_t GetFileKind() = 0;
  virtual std::string GetInfoTextH(int32_t client) = 0;
  virtual std::string GetGivenName(int32_t client) = 0;
  // Null for the second client of a header without one.
  virtual TClientHistory* GetHistoryRecords(int32_t client) = 0;
  // A copy of the latest event whose action is in the set; a zeroed record
  // when there is none.
  virtual TClientHistoryRecord FindHistoryRecord(int32_t client, TClientActions actions) = 0;
  // The item itself; null when that client is absent or the index is not
  // one of its items.
  virtual TKBVariant* GetInformationValue(int32_t client, int32_t item) = 0;
  virtual std::string GetSurname(int32_t client) = 0;
  virtual std::string GetDisplayName() = 0;
  virtual std::string GetInfoTextI(int32_t client) = 0;
  virtual int32_t GetClientStatus(int32_t client) = 0;
  virtual bool GetDiscounted(int32_t client) = 0;
  virtual std::vector<int32_t> GetEFILEErrorNumbers(int32_t client) = 0;
  virtual int32_t GetInfoValueK(int32_t client) = 0;
  virtual int32_t GetEFILEStatus(int32_t client) = 0;
  // The header's own list, not a copy.
  virtual TFileLinkList* GetFileLinks() = 0;
  virtual std::u16string GetFileName() = 0;
  virtual std::u16string GetFilePassword() = 0;
  virtual int32_t GetFileVersion() = 0;
  virtual IKBManifest* GetManifest() = 0;
  virtual IKBModule* GetModule() = 0;
  virtual bool GetHeaderFlag() = 0;
  virtual std::string GetPartner(int32_t client) = 0;
  virtual WordBool GetInfoFlagA(int32_t client) = 0;
  virtual std::string GetPreparer(int32_t client) = 0;
  virtual Amount GetInfoAmountG(int32_t client) = 0;
  virtual std::vector<int32_t> GetSENDResults(int32_t client) = 0;
  virtual int32_t GetInfoValueM(int32_t client) = 0;
  virtual int32_t GetSENDStatus(int32_t client) = 0;
  virtual int32_t GetHeaderTag() = 0;
  virtual std::string GetDocumentControlNumber(int32_t client) = 0;
  virtual int32_t GetInfoIntegerA(int32_t client) = 0;
  virtual int32_t GetInfoIntegerB(int32_t client) = 0;
  virtual std::string GetTP1DocumentControlNumber(int32_t client) = 0;
  virtual std::vector<std::string> GetInfoArrayF(int32_t client) = 0;
  virtual int32_t GetInfoValueE(int32_t client) = 0;
  virtual int32_t GetInfoIntegerC(int32_t client) = 0;
  virtual int32_t GetInfoIntegerD(int32_t client) = 0;
  virtual double GetInfoDateN() = 0;
  virtual WordBool HasFilePassword() = 0;
  // True when Password, as the user typed it (letter case aside), is the
  // file's password; the password itself is never handed out. Without a
  // password only the empty text is.
  virtual WordBool IsFilePassword(const std::u16string& password) = 0;
  // Reads the header block and the client-information trailer.
  virtual void ReadFileHeader(TKBFiler& filer, const std::string& signature, bool fresh) = 0;
  virtual void SetChequeReceived(int32_t client, Amount value) = 0;
  virtual void SetInfoTextH(int32_t client, const std::string& text) = 0;
  virtual void SetInfoTextI(int32_t client, const std::string& text) = 0;
  virtual void SetGivenName(int32_t client, const std::string& text) = 0;
  virtual void SetSurname(int32_t client, const std::string& text) = 0;
  virtual void SetClientStatus(int32_t client, uint8_t status) = 0;
  virtual void SetDiscounted(int32_t client, bool value) = 0;
  virtual void SetEFILEErrorNumbers(int32_t client, const std::vector<int32_t>& numbers) = 0;
  virtual void SetInfoValueK(int32_t client, int32_t value) = 0;
  virtual void SetEFILEStatus(int32_t client, uint8_t status) = 0;
  virtual void SetFileName(const std::u16string& fileName) = 0;
  virtual void SetFilePassword(const std::u16string& password) = 0;
  // Stores the form set (borrowed: it belongs to the header's module).
  virtual void SetFormSet(IKBFormSet* formSet) = 0;
  virtual void SetHeaderFlag(bool quiet) = 0;
  virtual void SetPartner(int32_t client, const std::string& text) = 0;
  virtual void SetInfoFlagA(int32_t client, WordBool value) = 0;
  virtual void SetPreparer(int32_t client, const std::string& text) = 0;
  virtual void SetSENDResults(int32_t client, const std::vector<int32_t>& results) = 0;
  virtual void SetInfoValueM(int32_t client, int32_t value) = 0;
  virtual void SetSENDStatus(int32_t client, uint8_t status) = 0;
  virtual void SetHeaderTag(int32_t tag) = 0;
  virtual void SetDocumentControlNumber(int32_t client, const std::string& text) = 0;
  virtual void SetInfoIntegerA(int32_t client, int32_t value) = 0;
  virtual void SetInfoIntegerB(int32_t client, int32_t value) = 0;
  virtual void SetTP1DocumentControlNumber(int32_t client, const std::string& text) = 0;
  virtual void SetInfoArrayF(int32_t client, const std::vector<std::string>& texts) = 0;
  virtual void SetInfoValueE(int32_t client, uint8_t value) = 0;
  virtual void SetInfoIntegerC(int32_t client, int32_t value) = 0;
  virtual void SetInfoIntegerD(int32_t client, int32_t value) = 0;
  virtual void SetInfoDateN(double date) = 0;
  // Writes the trailer at the trailer offset; with report set, tells the
  // host's file database about the header.
  virtual void WriteClientInformation(TKBFiler& filer, bool report, bool withOptions) = 0;

 protected:
  ~IKBFileHeader() = default;
};
