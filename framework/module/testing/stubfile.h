// A return file that answers every IKBFile operation with nothing (null,
// 0, false, an empty text) and does nothing: tests derive from it and give
// the few answers the code under test asks for. It is a real file header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/header/fileheader.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"

// Joins a working file header with neutral bodies for the file operations. Names, the modified
// flag and the form set come from TKBFileHeader, so those keep what a test puts in them, while
// loading, saving and calculating do nothing. Where the header already has the answer, the IKBFile
// method passes the call on to it.
class StubFile : public TKBFileHeader, public IKBFile {
 public:
  TKBFile* GetFileObject() override { return nullptr; }
  TWindowFormList* AddWindowList(const TFormWindowData&) override { return nullptr; }
  bool CanSave() override { return true; }
  void Recalculate() override {}
  bool IsImportFile(const std::u16string&) override { return false; }
  void CarryForwardFrom(IKBFile*) override {}
  void PruneWindowLists() override {}
  void AttachSpouse(IKBClient*) override {}
  void Calculate(int32_t, int32_t) override {}
  void NotifyServices(uint32_t, IKBFile*, intptr_t) override {}
  bool GetCalculationEnabled() override { return true; }
  IKBClient* GetClient() override { return nullptr; }
  com::ComPtr<IKBFileDirectory> GetDirectoryItem() override { return nullptr; }
  // Replaces what the vector held: the family is this file alone, given as its header part.
  void GetFamilyFiles(std::vector<IKBFileHeader*>& files) override { files = {this}; }
  std::string GetFileTitle() override { return {}; }
  bool HasChangeWatch() override { return false; }
  std::u16string GetModuleTextA() override { return {}; }
  std::u16string GetModuleTextB() override { return {}; }
  std::u16string GetModuleTextC() override { return {}; }
  std::u16string GetModuleTextD() override { return {}; }
  std::u16string GetModuleTextE() override { return {}; }
  std::u16string GetModuleTextF() override { return {}; }
  // The qualified name is needed: an unqualified call would come back to this override and recurse
  // without end.
  std::string GetDisplayName() override { return TKBFileHeader::GetDisplayName(); }
  IKBFormSet* GetFormSet() override { return FormSet(); }
  int32_t GetClientKind() override { return 1; }
  WordBool Get_ModifiedSinceSave() override { return GetModifiedSinceSave(); }
  WordBool Get_ReadOnlyAccess() override { return 0; }
  IKBClient* GetSpouse() override { return nullptr; }
  TFileWindowList* GetWindowLists() override { return nullptr; }
  void CheckAutoSave() override {}
  void ImportClientData(IKBClient*) override {}
  void ImportFile(const std::u16string&) override {}
  bool SpareHookA(int32_t, bool, double) override { return false; }
  // Compares addresses, and only while flag is false: the file itself gives true with false but
  // false with true. A null file gives false.
  bool IsSameFile(IKBFile* file, bool flag) override { return !flag && file == this; }
  void PrepareClients() override {}
  void RefreshClients() override {}
  void CommitClients() override {}
  void LoadFromFiler(TKBFiler&, bool) override {}
  void OpenFile(const std::u16string&, bool, bool, bool) override {}
  void ReadStream(std::shared_ptr<TStream>) override {}
  void DropSpouse() override {}
  bool ReportSnapShotDifferences(TStream&) override { return false; }
  // Ignored: GetCalculationEnabled goes on answering true after a call with false.
  void SetCalculationEnabled(bool) override {}
  void StartChangeWatch() override {}
  // Stored in the header, so Get_ModifiedSinceSave reads it back.
  void Set_ModifiedSinceSave(WordBool value) override { SetModifiedSinceSave(value); }
  void SetFieldByCode(int16_t, const std::string&, const Variant&, int16_t, int16_t, int16_t, int32_t) override {}
  std::u16string SuggestFileName() override { return GetFileName(); }
  void AdoptClient(IKBClient*) override {}
  void UpdateDirectoryInfo(const std::vector<IKBFileHeader*>*) override {}
  void NotifyChanged(intptr_t) override {}
  void SaveToFiler(TKBFiler&, bool, bool) override {}
  void WriteStream(std::shared_ptr<TStream>) override {}
  // Writes nothing and leaves the modified flag alone: a file marked as modified is still so after
  // this call.
  void SaveFileAs(const std::u16string&, const std::vector<IKBFileHeader*>*, bool, bool, bool, bool) override {}
  std::vector<std::string> GetOpeningWarnings() override { return {}; }

 protected:
  // The IKBFile part is picked by a cast because the result is a void*: with two bases, its
  // address need not be that of the whole object. Other ids go to the header.
  void* FindInterface(const GUID& iid) override {
    if (iid == IKBFile::kIid) return static_cast<IKBFile*>(this);
    return TKBFileHeader::FindInterface(iid);
  }
};
