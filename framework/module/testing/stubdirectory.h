// A host file directory for tests: every operation answers a neutral value
// (nothing linked, empty texts, no files) and changes nothing; a test
// overrides the operations it looks at.
#pragma once

#include <cstdint>
#include <string>

#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comobject.h"

// Presents a directory with nothing in it, for code that needs one to talk to. It holds no state:
// what a setter, AddModule or AddLink is given is dropped, and the getters go on with their fixed
// answers. QueryInterface and the reference counting are left to com::ComObject, so unlike
// StubClient the class writes none of them itself.
class StubDirectory : public com::ComObject<IKBFileDirectory> {
 public:
  int32_t AddModule(IKBModule*) override { return 0; }
  int32_t AddLink(uint8_t, IKBModule*) override { return 0; }
  TCaprisaModuleArray GetModules() override { return {}; }
  std::string GetDescription() override { return {}; }
  TModuleCapabilities GetLinkedCapabilities(TModuleLinkKinds) override { return {}; }
  std::u16string GetFileDirectory(WordBool) override { return {}; }
  WordBool GetFileDirectoryLock() override { return kWordFalse; }
  // Null, not an empty list: the caller must check before counting.
  TStringList* GetFiles() override { return nullptr; }
  std::string GetFilesOfType() override { return {}; }
  com::ComPtr<IKBModule> FindLinkedModule(uint8_t) override { return {}; }
  // The one numeric answer that is not 0, so code for which 0 is a usable number does not take
  // this directory for module 0.
  int32_t GetModuleNumber() override { return -1; }
  int32_t GetReservedValue() override { return 0; }
  std::string GetName() override { return {}; }
  bool GetUsesCarryForward() override { return false; }
  int32_t GetOrder() override { return 0; }
  bool IsModified() override { return false; }
  std::string GetRegistryKey() override { return {}; }
  std::string GetModuleName() override { return {}; }
  std::string GetIniName() override { return {}; }
  bool HasLink(TModuleLinkKinds, IKBModule*) override { return false; }
  void LoadSettings(const std::string&) override {}
  void RemoveModule(IKBModule*) override {}
  void SetDescription(const std::string&) override {}
  // The path is dropped for either flag value, and GetFileDirectory stays empty.
  void SetFileDirectory(WordBool, const std::u16string&) override {}
  void SetFileDirectoryLock(WordBool) override {}
  void SetFilesOfType(const std::string&) override {}
  void SetModuleNumber(int32_t) override {}
  void SetReservedValue(int32_t) override {}
  void SetName(const std::string&) override {}
  void SetUsesCarryForward(bool) override {}
  void SetOrder(int32_t) override {}
  void SetRegistryKey(const std::string&) override {}
  void SetModuleName(const std::string&) override {}
  void SetIniName(const std::string&) override {}
  void SaveSettings(const std::string&) override {}
};
