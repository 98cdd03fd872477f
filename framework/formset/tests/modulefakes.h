// Stand-ins for the host's objects and for a return file and a form set,
// recording what the module object asks of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/formset/formset.h"
#include "framework/formset/module.h"
#include "framework/header/fileheader.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/module/testing/stubdirectory.h"
#include "framework/module/testing/stubfile.h"
#include "platform/com/comobject.h"

// Own namespace: other test folders of this executable have fakes of the
// same names.
namespace moduletest {

// A module held by one reference, as the host holds it.
template <class T = TKBModule, class... Args>
com::ComPtr<IKBModule> HoldModule(T*& module, Args&&... args) {
  module = new T(std::forward<Args>(args)...);
  return com::ComPtr<IKBModule>(static_cast<IKBModule*>(module));
}

class FakeDirectory : public StubDirectory {
 public:
  void SetDescription(const std::string& text) override { description = text; }
  std::u16string GetFileDirectory(WordBool carryForward) override {
    askedCarryForward.push_back(carryForward);
    return folder;
  }
  void SetFileDirectory(WordBool carryForward, const std::u16string& value) override {
    askedCarryForward.push_back(carryForward);
    folder = value;
  }
  WordBool GetFileDirectoryLock() override { return locked; }
  void SetFileDirectoryLock(WordBool value) override { locked = value; }
  // Touches the module's count as a host's list would while it removes it.
  void RemoveModule(IKBModule* module) override {
    module->AddRef();
    module->Release();
    removed.push_back(module);
  }

  std::string description;
  std::u16string folder;
  WordBool locked = kWordFalse;
  std::vector<WordBool> askedCarryForward;
  std::vector<IKBModule*> removed;
};

// Counted services: the module's references to them show in the count.
class FakeServices : public RecordingServices {
 public:
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override { return options; }

  com::ComPtr<IKBGlobalOptions> options;

 private:
  std::uint32_t references_ = 0;
};

class FakeOptions : public com::ComObject<IKBGlobalOptions> {
 public:
  void ClientHistoryChanged(IKBClient*, const std::string&, const std::string&, int32_t) override {}
  bool GetHistoryLogEnabled() override { return false; }
  std::string GetHistoryLogFileName() override { return {}; }
  int32_t GetHistoryLogNumber() override { return 0; }
  Variant GetOptionValue(int32_t) override { return {}; }
  std::string GetOptionText(int32_t) override { return {}; }
  int32_t GetFileEncryption() override { return 2; }
  bool GetMakeBackups() override { return false; }
  bool GetVerifySaves() override { return false; }
  int32_t GetAutoSaveMinutes() override { return 2; }
};

// A return file that records the calls the module object makes on it.
class FakeFile : public StubFile {
 public:
  struct Opening {
    std::u16string fileName;
    bool readOnly, recordOpening, fresh;
  };

  void CarryForwardFrom(IKBFile* oldFile) override { carriedFrom.push_back(oldFile); }
  IKBFormSet* GetFormSet() override { return formSet; }
  void OpenFile(const std::u16string& fileName, bool readOnly, bool recordOpening, bool fresh) override {
    openings.push_back({fileName, readOnly, recordOpening, fresh});
  }

  IKBFormSet* formSet = nullptr;
  std::vector<IKBFile*> carriedFrom;
  std::vector<Opening> openings;
};

// A module definition whose template file the test sets.
class FakeFormSet : public TKBFormSet {
 public:
  void RegisterPlugIns() override {}
  std::u16string GetFileTemplate() override { return fileTemplate; }
  using TKBFormSet::IsDataLocked;
  std::optional<bool> IsDataLocked(int32_t clientStatus, int32_t) override { return clientStatus == 8; }

  std::u16string fileTemplate;
};

}  // namespace moduletest
