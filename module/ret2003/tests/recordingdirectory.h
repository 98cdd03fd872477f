// Tests: a host file directory that records what a module asks of it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/module/ikbmodule.h"
#include "platform/com/comobject.h"

namespace ret2003test {

// A host directory that records what the module asks of it.
class RecordingDirectory : public com::ComObject<IKBFileDirectory> {
 public:
  void SetDescription(const std::string& text) override { description = text; }
  int32_t AddLink(uint8_t kind, IKBModule* module) override {
    links.push_back({kind, module});
    return 0;
  }
  int32_t AddModule(IKBModule* module) override {
    modules.push_back(module);
    return 0;
  }
  void SetModuleNumber(int32_t value) override { moduleNumber = value; }
  std::u16string GetFileDirectory(WordBool) override { return u"/returns"; }
  void SetFileDirectory(WordBool, const std::u16string&) override {}
  WordBool GetFileDirectoryLock() override { return kWordFalse; }
  void SetFileDirectoryLock(WordBool) override {}
  void RemoveModule(IKBModule*) override {}

  std::string description;
  std::vector<std::pair<uint8_t, IKBModule*>> links;
  std::vector<IKBModule*> modules;
  int32_t moduleNumber = -99;
};

}  // namespace ret2003test
