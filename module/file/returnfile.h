// TKBFile: one open return file. A file header (TKBFileHeader) that owns
// the return of one taxpayer and, for a couple, the spouse's; it reads and
// writes the whole file, protects the body, keeps the autosave and backup
// copies and watches a file opened read-only for writes by others.
//
// File layout (all integers little-endian), written in format 301:
//   the header block (signature, module data version, format version,
//     protection kind, PasswordCheck, extra text and bytes, file kind,
//     links, TrailerOffset) of TKBFileHeader
//   the window lists (TFileWindowList), formats 259 and later
//   the body: the first client's section, then the spouse's
//     (clientsection.h); plain (kind 0), scrambled (kind 2) or sealed
//     under the password (kind 4, bodycipher.h)
//   the trailer at TrailerOffset: each client's information
//
// A file with a password is always written sealed (kind 4); its
// PasswordCheck holds kSealedPasswordMark, never anything derived from
// the password. A file without one is written scrambled (kind 2). Files of
// kinds 0 and 2 are still read, with their CRC-32 password check.
//
// Saving never destroys the last good file: the whole file is built in
// memory and put in place through a temporary file in the same folder,
// flushed and renamed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/header/fileheader.h"
#include "framework/module/hostinterfaces.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/client/windowlists.h"
#include "module/file/filechange.h"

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

// Notifications to the host's windows.
inline constexpr std::uint32_t kMsgFileChanged = 0x2405;
inline constexpr std::uint32_t kMsgFileState = 0x241A;
inline constexpr std::uint32_t kMsgAboutToWrite = 0x242A;
inline constexpr std::int32_t kFileStateDestroying = 1;
inline constexpr std::int32_t kFileStateSecondClient = 2;
inline constexpr std::int32_t kFileStateSaved = 3;
inline constexpr std::int32_t kFileStateSpouseRemoved = 4;

class TKBFile : public TKBFileHeader, public TClientFile {
 public:
  TKBFile();
  ~TKBFile() override;
  // Creates the first client; call once after construction.
  void Initialize();

  // --- persistence -------------------------------------------------------
  // Reads a whole return file from a filer at its start.
  void LoadFromFiler(TKBFiler& filer, bool fresh);
  // Writes the whole file in the newest layout, first dropping stale
  // window lists.
  void SaveToFiler(TKBFiler& filer);
  void PruneWindowLists();
  TFileWindowList& WindowLists() { return *windowLists_; }
  // Opens, reads and keeps a return file open (shared for reading). An
  // autosave copy (".903") becomes the return of the same name (".S03"),
  // marked modified.
  // A file locked by another user is offered read-only (message 25; no
  // host services: nothing is opened, EAbort); other failures raise
  // message 35. RecordOpening adds an "opened" event to the histories;
  // a Fresh file starts a new return and keeps no name.
  void OpenFile(const std::string& fileName, bool readOnly, bool recordOpening = false, bool fresh = false);
  bool OpenedFresh() const { return fresh_; }
  // The host's services (borrowed); null: nothing asked.
  void SetServices(IKBServices* services) { services_ = services; }
  // Writes the file under FileName. With MakeBackup an existing file with
  // content is first copied to the backup name (".803"). A write error
  // leaves the previous file as it was and raises EWriteError (message 12).
  // RecordHistory adds a "modified" event with each client's pending edit
  // time and comment, then resets both.
  void SaveFileAs(const std::string& fileName, bool makeBackup, bool recordHistory = false);
  // Writes the autosave copy (the stored name, else the return's name with
  // ".903") and records its name for the next start.
  void AutoSaveFile();
  // AutoSaveFile when the file changed more than IntervalMinutes ago.
  void CheckAutoSave(double intervalMinutes = 2);
  const std::string& AutoSaveName() const { return autoSaveName_; }
  bool IsAutoSaveCopy() const { return !notAutoSave_; }

  // --- state -------------------------------------------------------------
  void SetModifiedSinceSave(WordBool value) override;
  bool Modified() const { return modified_ != 0; }
  bool ReadOnly() const { return readOnly_; }
  bool IsReadOnly() override { return readOnly_; }
  TKBClient* FirstClient() const { return first_.get(); }
  TKBClient* SecondClient() const { return second_.get(); }
  IKBClient* CreateSecondClient() override;
  // Frees the second client (0x241A value 4) and makes the file a single return.
  void DropSpouse();

  // --- names -----------------------------------------------------------------
  // The file's name; unnamed, the taxpayer's display name (or "New file")
  // with the return extension.
  std::string SuggestFileName();
  // The suggested name without folder, cut before its first full stop.
  std::string GetFileTitle();

  // --- change watcher ------------------------------------------------------
  // Starts watching a file opened read-only; the notices carry Id.
  void StartChangeWatch(std::intptr_t id, TPostMessage post);
  bool HasChangeWatch() const { return watcher_ != nullptr; }

  // --- the host ------------------------------------------------------------
  // Asks the user for the password of a protected file (message 0x2432 of
  // the host's main window); true with the typed text. Unset: nothing asked.
  std::function<bool(std::string& password)> PasswordPrompt;
  // Delivers a notification to the host's forms; unset: nothing sent.
  std::function<void(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)> Broadcast;
  // Where the autosave's name is recorded for the next start; unset: the
  // registry value "FileName" under AppRegistryKey() + "\AutoSave".
  std::function<void(const std::string& fileName)> RecordAutoSaveName;

  // --- TClientFile -----------------------------------------------------------
  TKBClient* GetClient(std::int16_t number) override { return number == 1 ? second_.get() : first_.get(); }
  void SetModified() override { SetModifiedSinceSave(kWordTrue); }
  void Recalculate() override {}
  void Notify(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;
  std::int32_t GetFileVersion() override { return TKBFileHeader::GetFileVersion(); }
  std::string GetCaption() override { return GetDisplayName(); }

 protected:
  virtual std::unique_ptr<TKBClient> CreateClient(std::int16_t number, TClientInformation* information) = 0;
  virtual std::string GetFileSignature() = 0;
  virtual std::int32_t GetModuleDataVersion() = 0;
  virtual void UpgradeFile() {}

 private:
  std::string CheckedPassword(const std::string& fileName);
  std::vector<std::uint8_t> ReadBody(TKBFiler& filer, const std::string& password, const std::string& fileName);
  void ReadSections(const std::vector<std::uint8_t>& body, std::int32_t base, bool fresh, const std::string& name);
  std::vector<std::uint8_t> ProtectBody(const std::vector<std::uint8_t>& plain, std::int32_t& kind);
  std::string Password();
  std::string PreparerOption();
  bool VerifySaves();
  std::unique_ptr<TFileStream> OpenForReading(const std::string& fileName);
  void AddHistoryToClients(std::uint8_t action, const std::string& preparer);
  void RecordModification();
  void EqualizeSpouseCopies();

  std::unique_ptr<TKBClient> first_;
  std::unique_ptr<TKBClient> second_;
  std::unique_ptr<TFileWindowList> windowLists_;
  std::unique_ptr<TFileChange> watcher_;
  std::unique_ptr<class TFileStream> openFile_;
  std::string autoSaveName_;
  bool calculationEnabled_ = true;
  bool notAutoSave_ = true;
  bool readOnly_ = false;
  bool fresh_ = false;
  IKBServices* services_ = nullptr;
  bool destroying_ = false;
  std::uint32_t firstChangeTick_ = 0;
  std::int16_t modified_ = 0;
};
