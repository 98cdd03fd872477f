// TKBFileHeader: the part of a return file that can be read without the
// return itself: the file's identity (signature, module version, format
// version), its protection settings, whether it holds one client or two,
// its links to other return files, and each client's information and
// history. The return file class derives from it, so every open return is
// also a header.
//
// Header block at the start of a return file (format 302):
//   signature, CalculationVersion (Int32), FileVersion (Int32, 302),
//   FileEncryption (Int32), PasswordCheck (UInt32), ExtraText (string),
//   ExtraBytes (4 bytes), FileKind (Int16), the file links (record
//   collection), TrailerOffset (Int32).
// The trailer at TrailerOffset (the end of the file) holds client
// information 0 and, for a file of two clients, client information 1.
// From format 302 the check over all the file's bytes (filecheck.h)
// follows the trailer; the reader verifies it before it reads anything.
// Formats 258 to 301 are read by the rules in fileheader.cpp and
// clientinfo.cpp; only format 302 is written. Whatever the format, a file
// kind other than 1 or 2, or a trailer that does not end where the file's
// bytes end (from format 266), means a damaged file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/header/clientinfo.h"
#include "framework/header/filecheck.h"
#include "framework/header/filelinks.h"
#include "framework/header/filepassword.h"
#include "framework/header/fileversions.h"
#include "framework/header/headerservices.h"
#include "framework/header/ikbfileheader.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

// FileKind: a file of one client, or of a couple.
inline constexpr int16_t kFileKindSingle = 1;
inline constexpr int16_t kFileKindCouple = 2;

class TKBFileHeader : public com::ComObjectBase, public virtual IKBFileHeader {
 public:
  // One client (FileKind 1), HeaderTag 1, no links, no module.
  TKBFileHeader();
  ~TKBFileHeader() override;

  // Binds the module that created the header: the header holds a
  // reference to it (answered as IKBModule and IKBManifest) and asks it
  // for the services of headerservices.h, which live as long as it does.
  void BindModule(com::ComPtr<IUnknown> module, TFileHeaderServices* services);

  // ---- IUnknown ----
  HRESULT QueryInterface(const GUID& iid, void** object) override { return InternalQueryInterface(iid, object); }
  // While counting is bypassed (the file is being destroyed) both answer
  // -1 and change nothing.
  std::uint32_t AddRef() override { return countingBypassed_ ? kBypassedCount : InternalAddRef(); }
  std::uint32_t Release() override { return countingBypassed_ ? kBypassedCount : InternalRelease(); }
  HRESULT InternalQueryInterface(const GUID& iid, void** object) override;

  static constexpr std::uint32_t kBypassedCount = 0xFFFFFFFF;
  void BypassCounting() { countingBypassed_ = true; }

  // ---- Operations a return file replaces ----
  // The client objects; none here.
  virtual IKBClient* GetFirstClientObject() { return nullptr; }
  virtual IKBClient* GetSecondClientObject() { return nullptr; }
  // A change of either client's items; nothing here.
  virtual void ItemChanged(TKBVariantArray& sender, TKBVariant& item, bool& accept);
  virtual WordBool GetModifiedSinceSave() { return modifiedSinceSave_; }
  // Clearing it also clears the modified state of both clients' items.
  virtual void SetModifiedSinceSave(WordBool value);

  // ---- IKBFileHeader ----
  void UpdateClientHistory(int32_t client, uint8_t action, double dateTime, int32_t elapsed,
                           const std::string& preparerInitial, int32_t tag, const std::string& comment) override;
  IKBClient* CreateSecondClient() override;
  // Frees the second client's information; the file holds one client.
  void DropSecondClientInformation();
  Variant GetDispatchValue() override { return {}; }
  Amount GetChequeIssued(int32_t client) override;
  Amount GetChequeReceived(int32_t client) override;
  int32_t GetModuleVersion() override { return calculationVersion_; }
  int16_t GetFileKind() override { return fileKind_; }
  std::string GetInfoTextH(int32_t client) override;
  std::string GetGivenName(int32_t client) override;
  TClientHistory* GetHistoryRecords(int32_t client) override;
  TClientHistoryRecord FindHistoryRecord(int32_t client, TClientActions actions) override;
  TKBVariant* GetInformationValue(int32_t client, int32_t item) override;
  std::string GetSurname(int32_t client) override;
  std::string GetDisplayName() override;
  std::string GetInfoTextI(int32_t client) override;
  int32_t GetClientStatus(int32_t client) override;
  bool GetDiscounted(int32_t client) override;
  std::vector<int32_t> GetEFILEErrorNumbers(int32_t client) override;
  int32_t GetInfoValueK(int32_t client) override;
  int32_t GetEFILEStatus(int32_t client) override;
  TFileLinkList* GetFileLinks() override { return &links_; }
  std::u16string GetFileName() override;
  // Always empty: the password is never handed out, whichever interface
  // of the file is asked (the module reads it through StoredPassword).
  std::u16string GetFilePassword() override;
  int32_t GetFileVersion() override { return fileVersion_; }
  IKBManifest* GetManifest() override;
  IKBModule* GetModule() override;
  bool GetHeaderFlag() override { return quiet_; }
  std::string GetPartner(int32_t client) override;
  WordBool GetInfoFlagA(int32_t client) override;
  std::string GetPreparer(int32_t client) override;
  Amount GetInfoAmountG(int32_t client) override;
  std::vector<int32_t> GetSENDResults(int32_t client) override;
  int32_t GetInfoValueM(int32_t client) override;
  int32_t GetSENDStatus(int32_t client) override;
  int32_t GetHeaderTag() override { return headerTag_; }
  std::string GetDocumentControlNumber(int32_t client) override;
  int32_t GetInfoIntegerA(int32_t client) override;
  int32_t GetInfoIntegerB(int32_t client) override;
  std::string GetTP1DocumentControlNumber(int32_t client) override;
  std::vector<std::string> GetInfoArrayF(int32_t client) override;
  int32_t GetInfoValueE(int32_t client) override;
  int32_t GetInfoIntegerC(int32_t client) override;
  int32_t GetInfoIntegerD(int32_t client) override;
  double GetInfoDateN() override;
  WordBool HasFilePassword() override;
  WordBool IsFilePassword(const std::u16string& password) override;
  void ReadFileHeader(TKBFiler& filer, const std::string& signature, bool fresh) override;
  void SetChequeReceived(int32_t client, Amount value) override;
  void SetInfoTextH(int32_t client, const std::string& text) override;
  void SetInfoTextI(int32_t client, const std::string& text) override;
  void SetGivenName(int32_t client, const std::string& text) override;
  void SetSurname(int32_t client, const std::string& text) override;
  void SetClientStatus(int32_t client, uint8_t status) override;
  void SetDiscounted(int32_t client, bool value) override;
  void SetEFILEErrorNumbers(int32_t client, const std::vector<int32_t>& numbers) override;
  void SetInfoValueK(int32_t client, int32_t value) override;
  void SetEFILEStatus(int32_t client, uint8_t status) override;
  void SetFileName(const std::u16string& fileName) override;
  // Keeps the password in upper case; raises EKBFileException for one
  // longer than 32 characters or with a character Windows-1252 lacks.
  void SetFilePassword(const std::u16string& password) override;
  void SetFormSet(IKBFormSet* formSet) override { formSet_ = formSet; }
  // The form set the module gave the header, borrowed; null without one.
  IKBFormSet* FormSet() const { return formSet_; }
  void SetHeaderFlag(bool quiet) override { quiet_ = quiet; }
  void SetPartner(int32_t client, const std::string& text) override;
  void SetInfoFlagA(int32_t client, WordBool value) override;
  void SetPreparer(int32_t client, const std::string& text) override;
  void SetSENDResults(int32_t client, const std::vector<int32_t>& results) override;
  void SetInfoValueM(int32_t client, int32_t value) override;
  void SetSENDStatus(int32_t client, uint8_t status) override;
  void SetHeaderTag(int32_t tag) override { headerTag_ = tag; }
  void SetDocumentControlNumber(int32_t client, const std::string& text) override;
  void SetInfoIntegerA(int32_t client, int32_t value) override;
  void SetInfoIntegerB(int32_t client, int32_t value) override;
  void SetTP1DocumentControlNumber(int32_t client, const std::string& text) override;
  void SetInfoArrayF(int32_t client, const std::vector<std::string>& texts) override;
  void SetInfoValueE(int32_t client, uint8_t value) override;
  void SetInfoIntegerC(int32_t client, int32_t value) override;
  void SetInfoIntegerD(int32_t client, int32_t value) override;
  void SetInfoDateN(double date) override;
  void WriteClientInformation(TKBFiler& filer, bool report, bool withOptions) override;

  // ---- For the return file ----
  // Writes the header block in format 302 (FileVersion becomes 302) and
  // answers the position of its TrailerOffset field.
  int64_t WriteHeaderBlock(TKBFiler& filer, const std::string& signature);
  // TrailerOffset becomes the filer's position, written over the field at
  // fieldPosition; the filer is left where it was.
  void PatchTrailerOffset(TKBFiler& filer, int64_t fieldPosition);
  // Tells the host's file database about the header; its failures are
  // swallowed.
  void ReportToFileDatabase(bool withOptions);
  // The form set's answer whether a client of these statuses is locked;
  // none without a form set or services.
  std::optional<bool> FormSetDataLocked(int32_t clientStatus, int32_t efileStatus);

  // The file's path as the system names it (UTF-8).
  const std::string& FileName() const { return fileName_; }
  int32_t CalculationVersion() const { return calculationVersion_; }
  void SetCalculationVersion(int32_t version) { calculationVersion_ = version; }
  int32_t FileEncryption() const { return fileEncryption_; }
  void SetFileEncryption(int32_t encryption) { fileEncryption_ = encryption; }
  uint32_t PasswordCheck() const { return passwordCheck_; }
  int32_t TrailerOffset() const { return trailerOffset_; }
  WordBool AllowEntrustEncryption() const { return allowEntrustEncryption_; }
  void SetAllowEntrustEncryption(WordBool allow) { allowEntrustEncryption_ = allow; }
  const std::u16string& EntrustRecipientList() const { return entrustRecipientList_; }
  void SetEntrustRecipientList(const std::u16string& list) { entrustRecipientList_ = list; }
  // Client information 0, or 1 when client is 1; null when absent.
  TClientInformation* ClientInformation(int32_t client);
  // Hands a client's information over to another header: Take leaves that
  // place empty (a first client's place gets a new, blank information, as
  // a header always has one); Put binds the information to this header.
  std::unique_ptr<TClientInformation> TakeClientInformation(int32_t client);
  void PutClientInformation(int32_t client, std::unique_ptr<TClientInformation> information);
  void SetFileKind(int16_t kind) { fileKind_ = kind; }
  // The password the module derives its keys and checks from; stays
  // inside the module.
  const TFilePassword& StoredPassword() const { return filePassword_; }
  // Takes the password over from Password (left empty), as SetFilePassword
  // would set it.
  void TakeFilePassword(TFilePassword& password);

 protected:
  virtual void* FindInterface(const GUID& iid);

 private:
  TKBVariant* ItemOf(int32_t client, int32_t item);
  std::string TextItem(int32_t client, int32_t item);
  int32_t IntegerItem(int32_t client, int32_t item);
  // The header's file name for messages (Windows-1252).
  std::string MessageFileName() const;
  void ReadTrailer(TKBFiler& filer, bool fresh, int32_t version);
  // Whether the trailer just read ends where it must: at the file's check
  // from format 302 on, else at the end of the file (from format 266,
  // where the trailer is the last part).
  bool TrailerEndsFile(TKBFiler& filer, int32_t version) const;
  FileCheckState WholeFileCheck(TKBFiler& filer, int64_t start);
  void WriteHistoryLogLine(THeaderGlobalOptions& options, TClientInformation& info, const TClientHistoryRecord& record);

  com::ComPtr<IUnknown> module_;
  TFileHeaderServices* services_ = nullptr;
  IKBFormSet* formSet_ = nullptr;

  std::string fileName_;
  TFilePassword filePassword_;  // wiped when it changes and when the header goes
  uint32_t passwordCheck_ = 0;
  int32_t calculationVersion_ = 0;
  int32_t fileVersion_ = kFileFormatVersion;
  int32_t fileEncryption_ = 0;
  std::string extraText_;
  std::array<char, 4> extraBytes_{};
  int16_t fileKind_ = kFileKindSingle;
  int32_t trailerOffset_ = 0;
  WordBool modifiedSinceSave_ = kWordFalse;
  bool quiet_ = false;
  bool countingBypassed_ = false;
  int32_t headerTag_ = 1;
  WordBool allowEntrustEncryption_ = kWordFalse;
  std::u16string entrustRecipientList_;
  TFileLinkList links_;
  std::unique_ptr<TClientInformation> clients_[2];
};
