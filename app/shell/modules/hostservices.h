// TKBServices: what the calculation modules call back into the program
// for. It finds the module that recognises or imports a file and opens
// files through it, searches the registered modules, counts the module's
// live objects and opens forms. What reaches the windows (messages to the
// forms and the main window, message boxes, sounds, the selection list,
// the focused field and the open return) is left to the window layer's
// subclass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/modules/liveobjects.h"
#include "app/shell/modules/modulemanager.h"
#include "framework/module/hostinterfaces.h"
#include "platform/com/comobject.h"

class TWindowFormListAbstract;

class TKBServices : public com::ComObject<IKBServices> {
 public:
  TKBServices(TModuleManager& manager, TLiveObjects& liveObjects);

  void AddObjectReference(IUnknown* object) override;
  void Reserved1() override {}
  int32_t Reserved2() override { return 0; }
  int32_t Reserved3() override { return 0; }
  void Reserved4() override {}
  void Reserved5() override {}
  void Reserved6() override {}
  com::ComPtr<IKBModule> FindImportModule(const std::u16string& fileName) override;
  // A module that fails while it is asked simply does not take the file.
  com::ComPtr<IKBModule> FindModuleForFile(const std::u16string& fileName, int32_t interfaceKind,
                                           int32_t purpose) override;
  com::ComPtr<IUnknown> Reserved7() override { return {}; }
  com::ComPtr<IKBFileDatabase> GetFileDatabase() override { return {}; }
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override { return {}; }
  com::ComPtr<IKBWPDocument> CreateWPDocument(TStream&) override { return {}; }
  // An empty stream: this host keeps no documents.
  TMemoryStream* SaveWPDocument(IKBWPDocument* document) override;
  // Exceptions of the module propagate.
  com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) override;
  com::ComPtr<IKBModule> FindModule(const std::u16string& formFamily, const TModuleCapabilities& capabilities,
                                    int32_t helpContextBase) override;
  com::ComPtr<IKBModule> FindModuleByClassID(const GUID& classId) override;
  com::ComPtr<IKBModule> FindModuleByProductName(const std::u16string& productName) override;
  void Reserved8() override {}
  // This host has one open file, which the module does not list.
  void ListOpenFiles(std::vector<com::ComPtr<IUnknown>>&) override {}
  void OpenFormRef(IKBClient* client, const TFormRef& formRef) override;
  // A name that names no form opens the form set's first form.
  void OpenForm(IKBClient* client, const std::u16string& formName) override;
  void PrintForm(IKBClient*, const std::u16string&) override {}
  void Reserved9() override {}
  void ReleaseObjectReference(IUnknown* object) override;
  void SetHostFlag(bool value) override { hostFlag_ = value; }

  // Windows for the listed forms; the main window opens them instead, on
  // the broadcast of OpenForm.
  virtual int32_t OpenFormWindows(IKBClient* client, TWindowFormListAbstract& list, int32_t flags);

 private:
  com::ComPtr<IKBModule> ModuleAcceptsFile(IKBModule& module, const std::string& extension, const std::u16string& list,
                                           const std::u16string& fileName, int32_t interfaceKind, int32_t purpose);

  TModuleManager& manager_;
  TLiveObjects& liveObjects_;
  bool hostFlag_ = true;
};

// Up to the first 16 bytes of the file, read under a shared lock; raises
// when the file cannot be opened.
std::string ReadFileSignature(const std::u16string& fileName);
// The extension with its dot: from the last "." after the last "/"; empty
// when there is none.
std::string FileExtension(const std::u16string& fileName);
