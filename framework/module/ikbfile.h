// IKBFile: the interface of an open return file, through which the main
// program works with a return. It continues IKBFileHeader, so every return
// is also a header. Operations keep their fixed order; conventions as in
// ikbmodule.h. The operations the automation layer treats as safe-call
// (Get_ModifiedSinceSave, Get_ReadOnlyAccess, ImportFile, SpareHookA,
// ReadStream, DropSpouse, Set_ModifiedSinceSave, SuggestFileName,
// WriteStream) let their exceptions travel like the others; the caller
// turns them into error results.
//
// A nil array of file headers (UpdateDirectoryInfo, SaveFileAs) is a null
// pointer; a stream is shared with the caller, who may keep it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "framework/variant.h"
#include "platform/com/comptr.h"

class IKBClient;
class IKBFileDirectory;
class IKBFormSet;
class TFileWindowList;
class TKBFile;
class TKBFiler;
class TStream;
class TWindowFormList;
struct TFormWindowData;

class IKBFile : public virtual IKBFileHeader {
 public:
  static constexpr GUID kIid = IID_IKBFile;

  // The implementing object itself.
  virtual TKBFile* GetFileObject() = 0;
  // A new window list of this file holding a copy of Data; unless Data is
  // flagged not to be kept, the lists of a missing client and of Data's
  // client go first.
  virtual TWindowFormList* AddWindowList(const TFormWindowData& data) = 0;
  virtual bool CanSave() = 0;
  // The form set recalculates the file.
  virtual void Recalculate() = 0;
  virtual bool IsImportFile(const std::u16string& fileName) = 0;
  // Carries the old return's clients into this return.
  virtual void CarryForwardFrom(IKBFile* oldFile) = 0;
  // Drops the lists of a missing client, those not to be kept and the empty ones.
  virtual void PruneWindowLists() = 0;
  // Client (taken from the file it belongs to) becomes the second client.
  virtual void AttachSpouse(IKBClient* client) = 0;
  // The module's calculation; the values are not looked at.
  virtual void Calculate(int32_t first, int32_t second) = 0;
  // Sends a notification to the host's forms (nothing while the
  // calculation flag is off or without host services).
  virtual void NotifyServices(uint32_t code, IKBFile* file, intptr_t value) = 0;
  virtual bool GetCalculationEnabled() = 0;
  // The first client, borrowed.
  virtual IKBClient* GetClient() = 0;
  // The owning module's file directory; nil without one.
  virtual com::ComPtr<IKBFileDirectory> GetDirectoryItem() = 0;
  // The headers of the file's family (borrowed).
  virtual void GetFamilyFiles(std::vector<IKBFileHeader*>& files) = 0;
  // The suggested file name without folder, cut before its first full stop.
  virtual std::string GetFileTitle() = 0;
  virtual bool HasChangeWatch() = 0;
  // The owning module's manifest texts, A to F: GetFileDescription,
  // GetFileExtDescription, GetFileExtension (".S03"), GetBackupExtension
  // (".903", the autosave copy's), GetSecondBackupExtension (".803", the
  // backup copy's) and GetBackupExtensionList; empty without a module. No
  // program asks for them: the file's callers ask the manifest itself.
  virtual std::u16string GetModuleTextA() = 0;
  virtual std::u16string GetModuleTextB() = 0;
  virtual std::u16string GetModuleTextC() = 0;
  virtual std::u16string GetModuleTextD() = 0;
  virtual std::u16string GetModuleTextE() = 0;
  virtual std::u16string GetModuleTextF() = 0;
  // The header's display name; the module may give its own.
  std::string GetDisplayName() override = 0;
  // The header's form set, borrowed; null without one.
  virtual IKBFormSet* GetFormSet() = 0;
  virtual int32_t GetClientKind() = 0;
  virtual WordBool Get_ModifiedSinceSave() = 0;
  // -1 with read-only access, else 0.
  virtual WordBool Get_ReadOnlyAccess() = 0;
  // The second client (null for a single return), borrowed.
  virtual IKBClient* GetSpouse() = 0;
  virtual TFileWindowList* GetWindowLists() = 0;
  // Writes the autosave copy when it is due.
  virtual void CheckAutoSave() = 0;
  // Applies another client's data to this return.
  virtual void ImportClientData(IKBClient* source) = 0;
  // Imports the first client of another module's file.
  virtual void ImportFile(const std::u16string& fileName) = 0;
  // The import hook of the accounting import: one sum of line items for
  // the return's line Target (First is true for the first sum of an
  // import). True when the return took the sum.
  virtual bool SpareHookA(int32_t target, bool first, double amount) = 0;
  // True when Flag is false and File is this file.
  virtual bool IsSameFile(IKBFile* file, bool flag) = 0;
  // The recalculation steps the form set drives (CalculateFile): each
  // client's preparation, the module's calculation, each client's
  // completion (with the change notices).
  virtual void PrepareClients() = 0;
  virtual void RefreshClients() = 0;
  virtual void CommitClients() = 0;
  virtual void LoadFromFiler(TKBFiler& filer, bool fresh) = 0;
  virtual void OpenFile(const std::u16string& fileName, bool readOnly, bool recordOpening, bool fresh) = 0;
  virtual void ReadStream(std::shared_ptr<TStream> stream) = 0;
  virtual void DropSpouse() = 0;
  // Writes each client's differences from its snapshot; true when any.
  virtual bool ReportSnapShotDifferences(TStream& stream) = 0;
  virtual void SetCalculationEnabled(bool value) = 0;
  virtual void StartChangeWatch() = 0;
  virtual void Set_ModifiedSinceSave(WordBool value) = 0;
  // Writes Value into field Field (Kind 0 number, 1 text, 2 choice) of the
  // group GroupName of client ClientNumber (1 the second, else the first).
  virtual void SetFieldByCode(int16_t clientNumber, const std::string& groupName, const Variant& value, int16_t kind,
                              int16_t field, int16_t row, int32_t copy) = 0;
  virtual std::u16string SuggestFileName() = 0;
  // This file takes Client from the file it belongs to, as its only client.
  virtual void AdoptClient(IKBClient* client) = 0;
  virtual void UpdateDirectoryInfo(const std::vector<IKBFileHeader*>* files) = 0;
  // Notification 0x2405 with this file and Value.
  virtual void NotifyChanged(intptr_t value) = 0;
  virtual void SaveToFiler(TKBFiler& filer, bool report, bool withOptions) = 0;
  virtual void WriteStream(std::shared_ptr<TStream> stream) = 0;
  virtual void SaveFileAs(const std::u16string& fileName, const std::vector<IKBFileHeader*>* directoryInfo,
                          bool withOptions, bool report, bool makeBackup, bool recordHistory) = 0;
  // What the last reading of a file (OpenFile, LoadFromFiler, ReadStream)
  // read otherwise than the file holds it, one warning a line in
  // Windows-1252, each naming the file and the place (a link between forms
  // that names what the file does not hold, dropped); empty when the file
  // read cleanly. The host tells the user once the return is shown.
  virtual std::vector<std::string> GetOpeningWarnings() = 0;

 protected:
  ~IKBFile() = default;
};
