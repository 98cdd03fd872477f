// ICaprisaFile: the automation interface of an open return file, through
// which automation clients (scripts, other programs) open, save, couple and
// split returns. Members keep their fixed order; "Get_" and "Set_" are the
// property accessors. Every member is safe-call: its exceptions travel to
// the caller, who turns them into error results.
//
// Taking or releasing a reference through this interface also counts the
// file among the host's live objects.
//
// FilePassword is write-only: its getter never hands the password out.
// Client and Spouse answer the clients' IKBClient; CaprisaModule the file's
// form set as ICaprisaModule (nil without a form set).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "framework/module/icaprisamodule.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

class IKBClient;
class TStream;

class ICaprisaFile : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaFile;

  // Recalculates the return.
  virtual void Calculate() = 0;
  virtual IKBClient* Get_Client() = 0;
  virtual std::u16string Get_FileName() = 0;
  virtual void Set_FileName(const std::u16string& fileName) = 0;
  // Raises ENotSupported: the password is never handed out.
  virtual std::u16string Get_FilePassword() = 0;
  virtual void Set_FilePassword(const std::u16string& password) = 0;
  virtual int32_t Get_FileVersion() = 0;
  virtual WordBool Get_ModifiedSinceSave() = 0;
  virtual void Set_ModifiedSinceSave(WordBool value) = 0;
  virtual WordBool Get_ReadOnlyAccess() = 0;
  virtual IKBClient* Get_Spouse() = 0;
  virtual WordBool HasFilePassword() = 0;
  virtual void LoadFile(const std::u16string& fileName, WordBool readOnly) = 0;
  virtual void ReadStream(std::shared_ptr<TStream> stream) = 0;
  // Saves under FileName, recalculating first when the user entered values.
  virtual void SaveFile(const std::u16string& fileName) = 0;
  virtual std::u16string SuggestFileName() = 0;
  virtual void WriteStream(std::shared_ptr<TStream> stream) = 0;
  virtual int32_t Get_FileEncryption() = 0;
  virtual void Set_FileEncryption(int32_t kind) = 0;
  virtual WordBool Get_AllowEntrustEncryption() = 0;
  virtual void Set_AllowEntrustEncryption(WordBool allow) = 0;
  virtual std::u16string Get_EntrustRecipientList() = 0;
  virtual void Set_EntrustRecipientList(const std::u16string& list) = 0;
  virtual int32_t Get_CalculationVersion() = 0;
  virtual void ImportFile(const std::u16string& fileName) = 0;
  // Asks the host to close the file (notification 0x242D).
  virtual void CloseFile() = 0;
  // The spouse's client, made when the return has none.
  virtual IKBClient* AddSpouse() = 0;
  virtual com::ComPtr<ICaprisaModule> Get_CaprisaModule() = 0;
  // A new return carried forward from this one by the owning module.
  virtual com::ComPtr<ICaprisaFile> CarryForward() = 0;
  // Splits a couple: a new, unnamed return takes the spouse; nil for a
  // single return.
  virtual com::ComPtr<ICaprisaFile> UnCouple() = 0;
  // Other's taxpayer becomes this return's spouse.
  virtual void Couple(ICaprisaFile* other) = 0;

 protected:
  ~ICaprisaFile() = default;
};
