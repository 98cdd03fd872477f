// The host's objects that a calculation module receives: the host services
// (IKBServices), the file directories it keeps per module
// (IKBFileDirectory), its program-wide options (IKBGlobalOptions) and its
// file database (IKBFileDatabase). The main program implements the first
// two; this system's host gives no options and no file database, and every
// caller then goes on with its defaults.
//
// Operations keep their fixed order; conventions as in ikbmodule.h.
// Messages' WParam and LParam are pointer-sized. The argument of
// AddObjectReference and ReleaseObjectReference identifies the caller and
// is never read: it may name an object that the release has just destroyed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/header/headerservices.h"
#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

class IKBClient;
class IKBFile;
class IKBFormSet;
class IKBModule;
class TStringList;
struct TFormRef;
class TStream;
class TMemoryStream;

// The host's options. The header's calls (ClientHistoryChanged, the
// history log, GetOptionValue) come from THeaderGlobalOptions.
// The option texts the module reads from the host's options.
inline constexpr int32_t kPreparerOptionText = 15;
inline constexpr int32_t kPartnerOptionText = 16;

class IKBGlobalOptions : public IUnknown, public THeaderGlobalOptions {
 public:
  static constexpr GUID kIid = IID_IKBGlobalOptions;

  virtual std::string GetOptionText(int32_t option) = 0;
  virtual int32_t GetFileEncryption() = 0;
  virtual bool GetMakeBackups() = 0;
  virtual bool GetVerifySaves() = 0;
  virtual int32_t GetAutoSaveMinutes() = 0;
  // The invoice number the next return is given, and whether giving it
  // raises the stored one; a host without invoices keeps these answers.
  virtual std::string GetNextInvoiceNumber() { return {}; }
  virtual bool GetRaiseInvoiceNumber() { return false; }
  virtual void SetNextInvoiceNumber(const std::string&) {}

 protected:
  ~IKBGlobalOptions() = default;
};

// The host's file database, to which a file header reports itself.
class IKBFileDatabase : public IUnknown, public THeaderFileDatabase {
 protected:
  ~IKBFileDatabase() = default;
};

// The modules a directory serves: uncounted references.
using TCaprisaModuleArray = std::vector<IKBModule*>;
// A set of link kinds 0..7, bit n for kind n; kinds above 7 never match.
using TModuleLinkKinds = uint8_t;
// A module's 5-byte capability set.
using TModuleCapabilities = std::array<uint8_t, 5>;

// Link kinds the return module uses on its directories.
inline constexpr uint8_t kLinkPriorYear = 0;
inline constexpr uint8_t kLinkThisYear = 1;

class IKBFileDirectory : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBFileDirectory;

  // Appends an uncounted module reference; its index.
  virtual int32_t AddModule(IKBModule* module) = 0;
  // Appends a link of that kind to the module; its index.
  virtual int32_t AddLink(uint8_t kind, IKBModule* module) = 0;
  virtual TCaprisaModuleArray GetModules() = 0;
  virtual std::string GetDescription() = 0;
  // The union of what the modules linked with a kind of Kinds report.
  virtual TModuleCapabilities GetLinkedCapabilities(TModuleLinkKinds kinds) = 0;
  // The carry-forward folder when asked and the directory uses one, else
  // the file folder (also when the carry-forward folder is empty).
  virtual std::u16string GetFileDirectory(WordBool carryForward) = 0;
  virtual WordBool GetFileDirectoryLock() = 0;
  // The known files, created empty on the first request; the directory owns it.
  virtual TStringList* GetFiles() = 0;
  virtual std::string GetFilesOfType() = 0;
  // The module of the first link of that kind; nil when none.
  virtual com::ComPtr<IKBModule> FindLinkedModule(uint8_t kind) = 0;
  virtual int32_t GetModuleNumber() = 0;
  virtual int32_t GetReservedValue() = 0;
  virtual std::string GetName() = 0;
  virtual bool GetUsesCarryForward() = 0;
  virtual int32_t GetOrder() = 0;
  // Whether the settings differ from those last loaded from or saved to a folder.
  virtual bool IsModified() = 0;
  virtual std::string GetRegistryKey() = 0;
  virtual std::string GetModuleName() = 0;
  virtual std::string GetIniName() = 0;
  // Whether a link of a kind in Kinds names that very module.
  virtual bool HasLink(TModuleLinkKinds kinds, IKBModule* module) = 0;
  // From the INI file in Folder, or the registry when Folder is empty.
  virtual void LoadSettings(const std::string& folder) = 0;
  // Removes every link to the module and every entry of it.
  virtual void RemoveModule(IKBModule* module) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetFileDirectory(WordBool carryForward, const std::u16string& folder) = 0;
  virtual void SetFileDirectoryLock(WordBool locked) = 0;
  virtual void SetFilesOfType(const std::string& filter) = 0;
  virtual void SetModuleNumber(int32_t value) = 0;
  virtual void SetReservedValue(int32_t value) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetUsesCarryForward(bool value) = 0;
  // Does not re-sort the host's list.
  virtual void SetOrder(int32_t order) = 0;
  virtual void SetRegistryKey(const std::string& key) = 0;
  virtual void SetModuleName(const std::string& name) = 0;
  virtual void SetIniName(const std::string& name) = 0;
  // To the INI file in Folder, or the registry when Folder is empty.
  virtual void SaveSettings(const std::string& folder) = 0;

 protected:
  ~IKBFileDirectory() = default;
};

// A word-processor document of the host; this system's host makes none.
class IKBWPDocument : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBWPDocument;

 protected:
  ~IKBWPDocument() = default;
};

// MessageDlg's dialog kinds, buttons (a set of bits) and answers.
inline constexpr int32_t kDlgWarning = 0;
inline constexpr int32_t kDlgError = 1;
inline constexpr int32_t kDlgInformation = 2;
inline constexpr int32_t kDlgConfirmation = 3;
inline constexpr uint32_t kDlgButtonYes = 0x1;
inline constexpr uint32_t kDlgButtonNo = 0x2;
inline constexpr uint32_t kDlgButtonOK = 0x4;
inline constexpr uint32_t kDlgButtonCancel = 0x8;
inline constexpr uint32_t kDlgButtonAbort = 0x10;
inline constexpr uint32_t kDlgButtonRetry = 0x20;
inline constexpr uint32_t kDlgButtonIgnore = 0x40;
inline constexpr uint16_t kDlgAnswerOK = 1;
inline constexpr uint16_t kDlgAnswerCancel = 2;
inline constexpr uint16_t kDlgAnswerAbort = 3;
inline constexpr uint16_t kDlgAnswerRetry = 4;
inline constexpr uint16_t kDlgAnswerIgnore = 5;
inline constexpr uint16_t kDlgAnswerYes = 6;
inline constexpr uint16_t kDlgAnswerNo = 7;

// Purposes of FindModuleForFile: any use, opening as a return, bringing
// forward as last year's file.
inline constexpr int32_t kPurposeAny = 0;
inline constexpr int32_t kPurposeOpenReturn = 1;
inline constexpr int32_t kPurposeBringForward = 2;
// FindModuleForFile's interface kind that accepts every module.
inline constexpr int32_t kAnyModuleInterface = 0;

// Reached only through a typed pointer: it has no interface identifier.
// The Reserved operations keep their places; nothing calls them.
class IKBServices : public IUnknown {
 public:
  virtual void AddObjectReference(IUnknown* object) = 0;
  virtual void Reserved1() = 0;
  virtual int32_t Reserved2() = 0;
  virtual int32_t Reserved3() = 0;
  virtual void Reserved4() = 0;
  // The focused field's text of that kind in the page shown; empty when none.
  virtual std::string GetFocusedFieldText(uint8_t kind) = 0;
  // The form set of the return open in the main window; nil when none.
  virtual com::ComPtr<IKBFormSet> GetActiveModule() = 0;
  virtual void Reserved5() = 0;
  virtual void Reserved6() = 0;
  // The first module, in recognition order, that imports the file.
  virtual com::ComPtr<IKBModule> FindImportModule(const std::u16string& fileName) = 0;
  // The first module, in recognition order, that takes the file for the
  // purpose; interfaceKind 0 accepts any module.
  virtual com::ComPtr<IKBModule> FindModuleForFile(const std::u16string& fileName, int32_t interfaceKind,
                                                   int32_t purpose) = 0;
  // Delivered to every form in order; the number of forms.
  virtual int32_t BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t lParam) = 0;
  // Delivered to the forms in order until one answers non-zero; that answer, else 0.
  virtual int32_t SendToFormsUntilHandled(uint32_t msg, intptr_t wParam, intptr_t lParam) = 0;
  virtual com::ComPtr<IUnknown> Reserved7() = 0;
  virtual com::ComPtr<IKBFileDatabase> GetFileDatabase() = 0;
  virtual com::ComPtr<IKBGlobalOptions> GetGlobalOptions() = 0;
  virtual com::ComPtr<IKBWPDocument> CreateWPDocument(TStream& stream) = 0;
  // A new stream, owned by the caller, holding the document.
  virtual TMemoryStream* SaveWPDocument(IKBWPDocument* document) = 0;
  // The file opened by the module that takes it; nil when none does.
  virtual com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) = 0;
  virtual uint16_t MessageDlg(const std::string& msg, int32_t dlgType, uint32_t buttons, int32_t helpContext) = 0;
  // The first module, in display order, of the family (and of the help
  // context base when it is not 0); capabilities are not examined.
  virtual com::ComPtr<IKBModule> FindModule(const std::u16string& formFamily, const TModuleCapabilities& capabilities,
                                            int32_t helpContextBase) = 0;
  virtual com::ComPtr<IKBModule> FindModuleByClassID(const GUID& classId) = 0;
  virtual com::ComPtr<IKBModule> FindModuleByProductName(const std::u16string& productName) = 0;
  virtual void Reserved8() = 0;
  virtual void ListOpenFiles(std::vector<com::ComPtr<IUnknown>>& list) = 0;
  virtual void OpenFormRef(IKBClient* client, const TFormRef& formRef) = 0;
  virtual void OpenForm(IKBClient* client, const std::u16string& formName) = 0;
  // Items: descriptions with their integer codes as objects. True, with
  // Code set, when the user chose one.
  virtual bool PickFromList(TStringList& items, std::string& code) = 0;
  // Plays one of the host's own sounds without waiting; False when it cannot.
  virtual bool PlaySound(const std::string& name) = 0;
  virtual void PrintForm(IKBClient* client, const std::u16string& formName) = 0;
  virtual void Reserved9() = 0;
  virtual void ReleaseObjectReference(IUnknown* object) = 0;
  virtual int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) = 0;
  virtual void SetHostFlag(bool value) = 0;

 protected:
  ~IKBServices() = default;
};
