// Host services for tests: every call that a module makes is recorded
// (sounds played, messages to the forms and the main window, files, forms
// and lists asked for); the host gives no global options, no file database
// and no documents, as this system's host does. Searches answer the module
// a test sets, or nil.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/stringlist.h"
#include "framework/fieldref.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/stream.h"

// Plays the host while a module is tested and keeps what the module asked for. A test sets the
// answer fields, such as foundModule or dialogAnswer, before the call and reads the lists
// afterwards. Order is kept within one list but not between two, and no list is cleared here, so a
// later step of a test also sees the earlier entries. The object is not reference counted and has
// to outlive the module that uses it.
class RecordingServices : public IKBServices {
 public:
  // Filled by position as {msg, wParam, lParam}: the last two have the same type, so swapping
  // those fields would still compile and silently exchange the recorded values.
  struct Message {
    std::uint32_t Msg;
    std::intptr_t WParam;
    std::intptr_t LParam;
  };

  virtual ~RecordingServices() = default;

  HRESULT QueryInterface(const GUID&, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  // A constant count: releasing the last pointer deletes nothing, so the object may live on the
  // test's stack.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

  void AddObjectReference(IUnknown*) override { ++objectReferences; }
  void Reserved1() override {}
  int32_t Reserved2() override { return 0; }
  int32_t Reserved3() override { return 0; }
  void Reserved4() override {}
  std::string GetFocusedFieldText(uint8_t) override { return focusedFieldText; }
  com::ComPtr<IKBFormSet> GetActiveModule() override { return activeModule; }
  void Reserved5() override {}
  void Reserved6() override {}
  com::ComPtr<IKBModule> FindImportModule(const std::u16string&) override { return foundModule; }
  com::ComPtr<IKBModule> FindModuleForFile(const std::u16string& fileName, int32_t, int32_t) override {
    askedFiles.push_back(fileName);
    return foundModule;
  }
  // The parameters are kept as raw numbers. A pointer among them, such as a TOpenFormInfo, may be
  // dead once the call returns, so a test that looks inside must do so in an override.
  int32_t BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    broadcasts.push_back({msg, wParam, lParam});
    return 0;
  }
  int32_t SendToFormsUntilHandled(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    formMessages.push_back({msg, wParam, lParam});
    return 0;
  }
  com::ComPtr<IUnknown> Reserved7() override { return nullptr; }
  com::ComPtr<IKBFileDatabase> GetFileDatabase() override { return nullptr; }
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override { return nullptr; }
  com::ComPtr<IKBWPDocument> CreateWPDocument(TStream&) override { return nullptr; }
  // A new stream for each call; no pointer to it is kept here, so the caller has to delete it.
  TMemoryStream* SaveWPDocument(IKBWPDocument*) override { return new TMemoryStream(); }
  com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool) override {
    openedFiles.push_back(fileName);
    return nullptr;
  }
  uint16_t MessageDlg(const std::string& msg, int32_t, uint32_t, int32_t) override {
    dialogs.push_back(msg);
    return dialogAnswer;
  }
  com::ComPtr<IKBModule> FindModule(const std::u16string&, const TModuleCapabilities&, int32_t) override {
    return foundModule;
  }
  com::ComPtr<IKBModule> FindModuleByClassID(const GUID& classId) override {
    askedClassIds.push_back(classId);
    return foundModule;
  }
  com::ComPtr<IKBModule> FindModuleByProductName(const std::u16string&) override { return foundModule; }
  void Reserved8() override {}
  void ListOpenFiles(std::vector<com::ComPtr<IUnknown>>&) override {}
  void OpenFormRef(IKBClient*, const TFormRef& formRef) override { openedFormRefs.push_back(formRef); }
  void OpenForm(IKBClient*, const std::u16string& formName) override { openedForms.push_back(formName); }
  // The count is recorded before the cancel test, so a cancelled pick leaves an entry too. On
  // cancel, code keeps the caller's value; otherwise pickedCode is handed over without checking
  // that items holds it.
  bool PickFromList(TStringList& items, std::string& code) override {
    pickedLists.push_back(items.Count());
    if (pickedCode.empty()) return false;
    code = pickedCode;
    return true;
  }
  bool PlaySound(const std::string& name) override {
    sounds.push_back(name);
    return soundAnswer;
  }
  void PrintForm(IKBClient*, const std::u16string& formName) override { printedForms.push_back(formName); }
  void Reserved9() override {}
  void ReleaseObjectReference(IUnknown*) override { --objectReferences; }
  int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    mainWindowMessages.push_back({msg, wParam, lParam});
    return 0;
  }
  void SetHostFlag(bool value) override { hostFlag = value; }

  // A net count: two adds and one release leave 1, and an unmatched release gives -1.
  int objectReferences = 0;
  uint16_t dialogAnswer = 6;
  bool soundAnswer = true;
  // Holds the last value set. It starts as true, so a test that expects true sets it to false
  // first, or a missing call goes unseen.
  bool hostFlag = true;
  // The code PickFromList chooses; empty: the user cancels.
  std::string pickedCode;
  std::string focusedFieldText;
  com::ComPtr<IKBFormSet> activeModule;
  // The one answer of all five module searches; only FindModuleForFile and FindModuleByClassID
  // note what was asked.
  com::ComPtr<IKBModule> foundModule;
  std::vector<Message> broadcasts;
  std::vector<Message> formMessages;
  std::vector<Message> mainWindowMessages;
  std::vector<std::string> dialogs;
  std::vector<std::string> sounds;
  std::vector<std::u16string> askedFiles;
  std::vector<std::u16string> openedFiles;
  std::vector<std::u16string> openedForms;
  std::vector<std::u16string> printedForms;
  std::vector<TFormRef> openedFormRefs;
  std::vector<int> pickedLists;
  std::vector<GUID> askedClassIds;
};
