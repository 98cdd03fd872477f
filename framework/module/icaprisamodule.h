// ICaprisaModule: the module's definition as automation callers reach it,
// from a return file (ICaprisaFile.Get_CaprisaModule) or by asking the
// module object for it: the return files' description, folder and
// extensions, the file template, field notifications, the printed
// disclaimer and header, the data-lock masks and the general options by
// name. The form set implements it over its own operations.
//
// Conventions of the C++ form (as in icaprisaclient.h):
// - Members keep their fixed order; properties are Get_X / Set_X, a
//   property by name takes the name first.
// - Texts are UTF-16, as automation callers see them.
// - Every member may raise; the caller turns the exception into an error
//   result carrying its message.
#pragma once

#include <cstdint>
#include <string>

#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

class ICaprisaModule : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaModule;

  virtual std::u16string Get_FileDescription() = 0;
  // The path of the module's file directory.
  virtual std::u16string Get_FileDirectory() = 0;
  virtual void Set_FileDirectory(const std::u16string& path) = 0;
  // The file directory's lock; nothing is locked without a directory.
  virtual WordBool Get_FileDirectoryLock() = 0;
  virtual void Set_FileDirectoryLock(WordBool locked) = 0;
  virtual std::u16string Get_FileExtension() = 0;
  virtual std::u16string Get_FileExtensionList() = 0;
  virtual std::u16string Get_FileExtDescription() = 0;
  virtual std::u16string Get_FileTemplate() = 0;
  virtual void Set_FileTemplate(const std::u16string& fileName) = 0;
  // Gives the named field's dictionary item the notification id.
  virtual void RegisterFieldNotification(const std::u16string& name, std::int32_t id) = 0;
  virtual std::u16string Get_Disclaimer() = 0;
  virtual void Set_Disclaimer(const std::u16string& text) = 0;
  virtual std::u16string Get_Header() = 0;
  virtual void Set_Header(const std::u16string& text) = 0;
  virtual WordBool Get_UseDisclaimer() = 0;
  virtual void Set_UseDisclaimer(WordBool value) = 0;
  virtual WordBool Get_UseHeader() = 0;
  virtual void Set_UseHeader(WordBool value) = 0;
  virtual std::int32_t Get_DataLockClientMask() = 0;
  virtual void Set_DataLockClientMask(std::int32_t mask) = 0;
  virtual std::int32_t Get_DataLockEFILEMask() = 0;
  virtual void Set_DataLockEFILEMask(std::int32_t mask) = 0;
  virtual WordBool Get_DataLockWarnOnCreate() = 0;
  virtual void Set_DataLockWarnOnCreate(WordBool value) = 0;
  // A yes/no general option by name; False when the module has none of it.
  virtual WordBool Get_GeneralOptionCheckBox(const std::u16string& name) = 0;
  virtual void Set_GeneralOptionCheckBox(const std::u16string& name, WordBool value) = 0;
  // The choice made in a general option group by name.
  virtual std::int32_t Get_GeneralOptionRadio(const std::u16string& name) = 0;
  virtual void Set_GeneralOptionRadio(const std::u16string& name, std::int32_t value) = 0;
  // The module's field dictionary as an object; this system hands out none.
  virtual com::ComPtr<IUnknown> Get_Dictionary() = 0;

 protected:
  ~ICaprisaModule() = default;
};
