// TKBFile: one open return file. A file header (TKBFileHeader) that owns
// the return of one taxpayer and, for a couple, the spouse's; it reads and
// writes the whole file, protects the body, keeps the autosave and backup
// copies and watches a file opened read-only for writes by others.
//
// File layout (all integers little-endian), written in format 302:
//   the header block (signature, module data version, format version,
//     protection kind, PasswordCheck, extra text and bytes, file kind,
//     links, TrailerOffset) of TKBFileHeader
//   the window lists (TFileWindowList), formats 259 and later
//   the body: the first client's section, then the spouse's
//     (clientsection.h); plain (kind 0), scrambled (kind 2) or sealed
//     under the password (kind 4, bodycipher.h)
//   the trailer at TrailerOffset: each client's information
//   the check over all the bytes before it (filecheck.h), format 302
//
// A file with a password is always written sealed (kind 4); its
// PasswordCheck holds kSealedPasswordMark, never anything derived from
// the password, and from format 302 the seal binds the header block, the
// window lists and the trailer too. A file without one is written
// scrambled (kind 2). Files of kinds 0 and 2 are still read, with their
// CRC-32 password check, and files of formats before 302 without a check:
// for those the reader holds the header's file kind to the trailer and to
// the client sections, which must fill the body exactly, and each group
// block to the bytes it holds; the user is told once, on opening, that the
// next save writes the checked format. The password lives only in the
// header's TFilePassword.
//
// Saving never destroys the last good file: the whole file is built in
// memory and put in place through a temporary file in the same folder,
// flushed and renamed; a new name appears only by that rename, so a save
// killed at any step leaves no file or the whole one under it. A save first takes the file's exclusive lock and is
// refused while another program holds the file; an open return holds a
// shared lock on its file, so others may read it but not write it.
//
// The file is reached through IKBFileHeader, IKBFile and ICaprisaFile. It
// tells the host's forms about changes (IKBServices.BroadcastToForms) and
// asks the host for passwords and confirmations through the services of
// its form set or module (or those set with SetServices); without services
// nothing is sent or asked.
//
// Operations are spread over returnfile.cpp (lifetime, reading, writing,
// opening, streams), filesave.cpp (saving under a name, the family's links,
// the autosave copy), fileinterface.cpp (the plain IKBFile answers), filecouple.cpp (coupling and splitting couples),
// filetransfer.cpp (carry forward, import, fields by group name),
// caprisafile.cpp (ICaprisaFile) and snapshotreport.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/header/fileheader.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/windowmessages.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/client/windowlists.h"
#include "module/file/bodycipher.h"
#include "module/file/caprisafile.h"
#include "module/file/filechange.h"
#include "module/file/retiredsection.h"
#include "platform/fileaccess.h"

class EKBFileException;
class TKBFiler;
class TFileStream;

// Protection kinds of the body.
inline constexpr std::int32_t kProtectionPlain = 0;
inline constexpr std::int32_t kProtectionScrambled = 2;
// PasswordCheck of a sealed file: says only that the file has a password.
inline constexpr std::uint32_t kSealedPasswordMark = 1;

inline constexpr char kReturnExtension[] = ".S03";
inline constexpr char kAutoSaveExtension[] = ".903";
inline constexpr char kBackupExtension[] = ".803";

// Gives ICaprisaFile its own reference counting, which also counts the
// file among the host's live objects.
class TCaprisaFileBase : public ICaprisaFile {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override { return CaprisaQueryInterface(iid, object); }
  std::uint32_t AddRef() override { return CaprisaAddRef(); }
  std::uint32_t Release() override { return CaprisaRelease(); }

 protected:
  ~TCaprisaFileBase() = default;
  virtual HRESULT CaprisaQueryInterface(const GUID& iid, void** object) = 0;
  virtual std::uint32_t CaprisaAddRef() = 0;
  virtual std::uint32_t CaprisaRelease() = 0;
};

class TKBFile : public TKBFileHeader, public IKBFile, public TCaprisaFileBase, public TClientFile {
 public:
  TKBFile();
  ~TKBFile() override;
  // Creates the first client; call once after construction.
  void Initialize();

  using TKBFileHeader::AddRef;
  using TKBFileHeader::QueryInterface;
  using TKBFileHeader::Release;
  HRESULT InternalQueryInterface(const GUID& iid, void** object) override;

  // ---- IKBFile ---------------------------------------------------------------------------------------------------
  TKBFile* GetFileObject() override { return this; }
  TWindowFormList* AddWindowList(const TFormWindowData& data) override;
  bool CanSave() override { return true; }
  void Recalculate() override;
  bool IsImportFile(const std::u16string& fileName) override;
  void CarryForwardFrom(IKBFile* oldFile) override;
  void PruneWindowLists() override;
  void AttachSpouse(IKBClient* client) override;
  // The module's calculation (RunCalculation); the values are not looked at.
  void Calculate(std::int32_t, std::int32_t) final { RunCalculation(); }
  void NotifyServices(std::uint32_t code, IKBFile* file, std::intptr_t value) override;
  bool GetCalculationEnabled() override { return calculationEnabled_; }
  IKBClient* GetClient() override;
  com::ComPtr<IKBFileDirectory> GetDirectoryItem() override;
  void GetFamilyFiles(std::vector<IKBFileHeader*>& files) override;
  std::string GetFileTitle() override;
  bool HasChangeWatch() override { return watcher_ != nullptr; }
  std::u16string GetModuleTextA() override;
  std::u16string GetModuleTextB() override;
  std::u16string GetModuleTextC() override;
  std::u16string GetModuleTextD() override;
  std::u16string GetModuleTextE() override;
  std::u16string GetModuleTextF() override;
  std::string GetDisplayName() override { return TKBFileHeader::GetDisplayName(); }
  IKBFormSet* GetFormSet() override { return FormSet(); }
  std::int32_t GetClientKind() override { return 1; }
  WordBool Get_ModifiedSinceSave() override { return GetModifiedSinceSave(); }
  WordBool Get_ReadOnlyAccess() override { return readOnly_ ? kWordTrue : kWordFalse; }
  IKBClient* GetSpouse() override;
  TFileWindowList* GetWindowLists() override { return windowLists_.get(); }
  // Due after the host's autosave interval (2 minutes without options).
  void CheckAutoSave() override;
  void ImportClientData(IKBClient* source) override;
  // Opens the file through the host's module for it and imports its first
  // client; raises ENotSupported when nothing can be imported.
  void ImportFile(const std::u16string& fileName) override;
  // A return of the framework takes no accounting sums.
  bool SpareHookA(std::int32_t, bool, double) override { return false; }
  bool IsSameFile(IKBFile* file, bool flag) override;
  void PrepareClients() override;
  void RefreshClients() override;
  void CommitClients() override;
  // Reads a whole return file from a filer at its start.
  void LoadFromFiler(TKBFiler& filer, bool fresh) override;
  void OpenFile(const std::u16string& fileName, bool readOnly, bool recordOpening, bool fresh) override;
  // Loads from the caller's stream (not fresh).
  void ReadStream(std::shared_ptr<TStream> stream) override;
  // Frees the second client (0x241A value 4) and makes the file a single return.
  void DropSpouse() override;
  bool ReportSnapShotDifferences(TStream& stream) override;
  void SetCalculationEnabled(bool value) override { calculationEnabled_ = value; }
  // Watches a file opened read-only (not fresh) for writes by others; the
  // notices carry Id() and go through the poster set with SetChangePoster.
  void StartChangeWatch() override;
  void Set_ModifiedSinceSave(WordBool value) override { SetModifiedSinceSave(value); }
  void SetFieldByCode(std::int16_t clientNumber, const std::string& groupName, const Variant& value, std::int16_t kind,
                      std::int16_t field, std::int16_t row, std::int32_t copy) override;
  // The file's name; unnamed, the taxpayer's display name (or "New file")
  // with the return extension.
  std::u16string SuggestFileName() override;
  void AdoptClient(IKBClient* client) override;
  // Rebuilds the link list from the family's headers; nothing for nil.
  void UpdateDirectoryInfo(const std::vector<IKBFileHeader*>* files) override;
  void NotifyChanged(std::intptr_t value) override { NotifyServices(msg::kFileChanged, this, value); }
  // Writes the whole file in the newest layout, first dropping stale
  // window lists.
  void SaveToFiler(TKBFiler& filer, bool report, bool withOptions) override;
  // Saves into the caller's stream (both flags false) and clears the
  // modified state.
  void WriteStream(std::shared_ptr<TStream> stream) override;
  void SaveFileAs(const std::u16string& fileName, const std::vector<IKBFileHeader*>* directoryInfo, bool withOptions,
                  bool report, bool makeBackup, bool recordHistory) override;
  std::vector<std::string> GetOpeningWarnings() override { return openingWarnings_; }

  // ---- ICaprisaFile ----------------------------------------------------------------------------------------------
  void Calculate() final { Recalculate(); }
  IKBClient* Get_Client() override { return GetFirstClientObject(); }
  std::u16string Get_FileName() override { return GetFileName(); }
  void Set_FileName(const std::u16string& fileName) override { SetFileName(fileName); }
  std::u16string Get_FilePassword() override;
  void Set_FilePassword(const std::u16string& password) override { SetFilePassword(password); }
  std::int32_t Get_FileVersion() override { return TKBFileHeader::GetFileVersion(); }
  IKBClient* Get_Spouse() override { return GetSecondClientObject(); }
  WordBool HasFilePassword() override { return TKBFileHeader::HasFilePassword(); }
  void LoadFile(const std::u16string& fileName, WordBool readOnly) override;
  void SaveFile(const std::u16string& fileName) override;
  std::int32_t Get_FileEncryption() override { return FileEncryption(); }
  void Set_FileEncryption(std::int32_t kind) override { SetFileEncryption(kind); }
  WordBool Get_AllowEntrustEncryption() override { return AllowEntrustEncryption(); }
  void Set_AllowEntrustEncryption(WordBool allow) override { SetAllowEntrustEncryption(allow); }
  std::u16string Get_EntrustRecipientList() override { return EntrustRecipientList(); }
  void Set_EntrustRecipientList(const std::u16string& list) override { SetEntrustRecipientList(list); }
  std::int32_t Get_CalculationVersion() override { return CalculationVersion(); }
  void CloseFile() override { NotifyServices(msg::kCloseFile, this, 0); }
  IKBClient* AddSpouse() override { return CreateSecondClient(); }
  com::ComPtr<ICaprisaModule> Get_CaprisaModule() override;
  com::ComPtr<ICaprisaFile> CarryForward() override;
  com::ComPtr<ICaprisaFile> UnCouple() override;
  void Couple(ICaprisaFile* other) override;

  // ---- the header's operations -----------------------------------------------------------------------------------
  void SetModifiedSinceSave(WordBool value) override;
  IKBClient* CreateSecondClient() override;
  IKBClient* GetFirstClientObject() override;
  IKBClient* GetSecondClientObject() override;
  // A change of a client's information goes to that client, which may
  // refuse it; an accepted change marks the file modified.
  void ItemChanged(TKBVariantArray& sender, TKBVariant& item, bool& accept) override;
  bool IsReadOnly() override { return readOnly_; }

  // ---- for the module and the tests --------------------------------------------------------------------------------
  // Plain forms of the wide operations; file names are UTF-8 paths.
  void SaveToFiler(TKBFiler& filer) { SaveToFiler(filer, false, false); }
  void OpenFile(const std::string& fileName, bool readOnly, bool recordOpening = false, bool fresh = false);
  // Writes the file under FileName. With MakeBackup (and the host's
  // options asking for backups, or no options) an existing file with
  // content is first copied to the backup name (".803"). A write error
  // leaves the previous file as it was and raises EWriteError (message 12).
  // RecordHistory adds a "modified" event with each client's pending edit
  // time and comment, then resets both.
  void SaveFileAs(const std::string& fileName, bool makeBackup, bool recordHistory = false);
  // The suggested name as a UTF-8 path.
  std::string SuggestedFileName();
  bool OpenedFresh() const { return fresh_; }
  // The host's services (borrowed), in place of those of the form set or
  // module.
  void SetServices(IKBServices* services) { services_ = services; }
  // The services notices and questions go to; null without any.
  com::ComPtr<IKBServices> Services();
  // Writes the autosave copy (the stored name, else the return's name with
  // ".903") and records its name for the next start.
  void AutoSaveFile();
  // AutoSaveFile when the file changed more than IntervalMinutes ago.
  void CheckAutoSave(double intervalMinutes);
  const std::string& AutoSaveName() const { return autoSaveName_; }
  bool IsAutoSaveCopy() const { return !notAutoSave_; }
  // True while the host is asked for the file's password: the body is not
  // read yet, so only the header's client information names the clients.
  bool AskingPassword() const { return askingPassword_; }
  bool Modified() const { return modified_ != 0; }
  bool ReadOnly() const { return readOnly_; }
  TKBClient* FirstClient() const { return first_.get(); }
  TKBClient* SecondClient() const { return second_.get(); }
  TFileWindowList& WindowLists() { return *windowLists_; }
  // The identifier the change watcher's notices carry: unique in the
  // process, never a pointer.
  std::intptr_t Id() const { return id_; }
  // Posts the change watcher's notices to the host's queue.
  void SetChangePoster(TPostMessage post) { changePoster_ = std::move(post); }

  // ---- TClientFile -----------------------------------------------------------------------------------------------
  TKBClient* GetClient(std::int16_t number) override { return number == 1 ? second_.get() : first_.get(); }
  void SetModified() override { SetModifiedSinceSave(kWordTrue); }
  void Notify(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;
  std::int32_t GetFileVersion() override { return TKBFileHeader::GetFileVersion(); }
  std::string GetCaption() override { return GetDisplayName(); }
  // One of RetiredSections that the data of the file's module data version
  // may still have had.
  bool IsRetiredSection(const std::string& name) override;

 protected:
  virtual std::unique_ptr<TKBClient> CreateClient(std::int16_t number, TClientInformation* information) = 0;
  virtual std::string GetFileSignature() = 0;
  virtual std::int32_t GetModuleDataVersion() = 0;
  // The oldest module data version a release of the module wrote; a file
  // of an older one is refused. By default only the module's own.
  virtual std::int32_t GetOldestModuleDataVersion() { return GetModuleDataVersion(); }
  virtual void UpgradeFile() {}
  // The interview sections the module's data no longer has; none by
  // default.
  virtual std::span<const TRetiredSection> RetiredSections() { return {}; }
  // The calculation of the return (IKBFile.Calculate).
  virtual void RunCalculation() = 0;
  virtual void CarryForwardHook(IKBFile*) {}
  virtual void CoupleHook() {}
  virtual void ImportHook(IKBClient*) {}
  virtual void UncoupleHook() {}
  // The key derivation's iterations of a sealed body: always
  // kSealIterations for a user's return; a fuzz target's files take fewer.
  virtual std::uint32_t SealIterations() const { return kSealIterations; }
  void* FindInterface(const GUID& iid) override;

  // ICaprisaFile's counting.
  HRESULT CaprisaQueryInterface(const GUID& iid, void** object) override;
  std::uint32_t CaprisaAddRef() override;
  std::uint32_t CaprisaRelease() override;

 private:
  void LoadWholeFile(TKBFiler& filer, bool fresh, const std::string& name);
  // True when the password was typed by the user.
  bool CheckPassword(const std::string& name, TFilePassword& password);
  bool AskPassword(TFilePassword& password);
  void AskAgain(const EKBFileException& refusal, TFilePassword& password);
  std::vector<std::uint8_t> BoundBytes(TKBFiler& filer, std::int64_t fileStart, std::int64_t bodyStart);
  std::vector<std::uint8_t> ReadBody(TKBFiler& filer, std::int64_t fileStart, TFilePassword& password, bool typed,
                                     const std::string& name);
  void ReadSections(const std::vector<std::uint8_t>& body, std::int32_t base, bool fresh, const std::string& name);
  void ResolveFileLinks(const std::string& name);
  // The owning module's extension of that kind (empty: the module has
  // none); without a module the return module's own (Own).
  std::string ModuleExtension(std::u16string (IKBManifest::*extension)(), const char* own);
  // The module's return extension; ".S03" when it names none.
  std::string ReturnExtension();
  std::int32_t ProtectionKind();
  com::ComPtr<IKBGlobalOptions> Options();
  std::string PreparerOption();
  bool VerifySaves();
  bool MakeBackups();
  std::unique_ptr<TFileStream> OpenForReading(const std::string& fileName);
  void TellOlderFormat(const std::string& fileName);
  void AddHistoryToClients(std::uint8_t action, const std::string& preparer);
  void RecordModification();
  void EqualizeSpouseCopies();
  void AnnounceDisplayNames();
  void SetChangeSourceOfClients(std::int32_t source);
  platform::PathLock LockForSaving(const std::string& fileName, const std::string& name);
  void KeepPlaceOfRefusedSave(const std::u16string& previousName, bool previousReadOnly, platform::PathLock& lock);
  platform::UniqueFd PutSavedFile(const std::string& fileName, const std::string& name,
                                  const std::vector<std::uint8_t>& bytes, platform::PathLock& lock, bool makeBackup);
  void SaveUnder(const std::string& fileName, const std::vector<IKBFileHeader*>* directoryInfo, bool withOptions,
                 bool report, bool makeBackup, bool recordHistory);
  void SaveClientsTo(TKBFiler& filer);
  // Client handover between files (filecouple.cpp).
  void BindClient(TKBClient& client, std::int16_t number);
  std::unique_ptr<TKBClient> ReleaseClient(TKBClient* client);
  void SettleAsSingleReturn();
  void NotifyClientsClosed();

  // The owner of the window lists: the module's definitions, which every
  // client of the file shares (those of the first client), and the format
  // version being read.
  class TWindowListOwner final : public TClientListOwner {
   public:
    explicit TWindowListOwner(TKBFile& file) : file_(file) {}
    TClientDefinitions& Definitions() override { return *definitions; }
    std::int32_t ListVersion() override { return file_.GetFileVersion(); }
    TClientDefinitions* definitions = nullptr;

   private:
    TKBFile& file_;
  };

  std::intptr_t id_;
  TWindowListOwner listOwner_{*this};
  std::unique_ptr<TKBClient> first_;
  std::unique_ptr<TKBClient> second_;
  std::unique_ptr<TFileWindowList> windowLists_;
  std::unique_ptr<TFileChange> watcher_;
  std::unique_ptr<class TFileStream> openFile_;
  TPostMessage changePoster_;
  std::string autoSaveName_;
  // What the last reading of a file read otherwise than it was written.
  std::vector<std::string> openingWarnings_;
  bool calculationEnabled_ = true;
  bool notAutoSave_ = true;
  bool readOnly_ = false;
  bool fresh_ = false;
  IKBServices* services_ = nullptr;
  bool destroying_ = false;
  bool askingPassword_ = false;
  std::uint32_t firstChangeTick_ = 0;
  std::int16_t modified_ = 0;
};
