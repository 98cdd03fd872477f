// The host's objects that a calculation module receives: the host services
// (IKBServices), the file directories it keeps per module
// (IKBFileDirectory), its program-wide options (IKBGlobalOptions) and its
// file database (IKBFileDatabase). The main program implements the first
// two; this system's host gives no options and no file database, and every
// caller then goes on with its defaults.
//
// Only the operations that this system calls are declared, in their fixed
// order; conventions as in ikbmodule.h. Messages' WParam and LParam are
// pointer-sized. The argument of AddObjectReference and
// ReleaseObjectReference identifies the caller and is never read: it may
// name an object that the release has just destroyed.
#pragma once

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
class IKBModule;
class TStream;
class TMemoryStream;

// The host's options. The header's calls (ClientHistoryChanged, the
// history log, GetOptionValue) come from THeaderGlobalOptions.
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

class IKBFileDirectory : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBFileDirectory;

  virtual void SetDescription(const std::string& text) = 0;
  // Appends a link of that kind to the module; its index.
  virtual int32_t AddLink(uint8_t kind, IKBModule* module) = 0;
  // Appends an uncounted module reference; its index.
  virtual int32_t AddModule(IKBModule* module) = 0;
  virtual void SetModuleNumber(int32_t value) = 0;
  // The carry-forward folder when asked and the directory uses one, else
  // the file folder.
  virtual std::u16string GetFileDirectory(WordBool carryForward) = 0;
  virtual void SetFileDirectory(WordBool carryForward, const std::u16string& folder) = 0;
  virtual WordBool GetFileDirectoryLock() = 0;
  virtual void SetFileDirectoryLock(WordBool locked) = 0;
  // Removes every link to the module and every entry of it.
  virtual void RemoveModule(IKBModule* module) = 0;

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

// MessageDlg's dialog kind, buttons (a set of bits) and answer used here.
inline constexpr int32_t kDlgConfirmation = 3;
inline constexpr uint32_t kDlgButtonYes = 0x1;
inline constexpr uint32_t kDlgButtonNo = 0x2;
inline constexpr uint16_t kDlgAnswerYes = 6;

// Reached only through a typed pointer: it has no interface identifier.
class IKBServices : public IUnknown {
 public:
  virtual void AddObjectReference(IUnknown* object) = 0;
  virtual void ReleaseObjectReference(IUnknown* object) = 0;
  virtual com::ComPtr<IKBModule> FindModuleByClassID(const GUID& classId) = 0;
  virtual com::ComPtr<IKBModule> FindModuleForFile(const std::u16string& fileName, int32_t interfaceKind,
                                                   int32_t purpose) = 0;
  virtual int32_t BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t lParam) = 0;
  virtual int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) = 0;
  virtual uint16_t MessageDlg(const std::string& msg, int32_t dlgType, uint32_t buttons, int32_t helpContext) = 0;
  virtual void PlaySound(const std::string& name) = 0;
  virtual void OpenForm(IKBClient* client, const std::u16string& formName) = 0;
  virtual void PrintForm(IKBClient* client, const std::u16string& formName) = 0;
  virtual void ListOpenFiles(std::vector<com::ComPtr<IUnknown>>& list) = 0;
  virtual com::ComPtr<IKBGlobalOptions> GetGlobalOptions() = 0;
  virtual com::ComPtr<IKBFileDatabase> GetFileDatabase() = 0;
  virtual com::ComPtr<IKBWPDocument> CreateWPDocument(TStream& stream) = 0;
  // A new stream, owned by the caller, holding the document.
  virtual TMemoryStream* SaveWPDocument(IKBWPDocument* document) = 0;

 protected:
  ~IKBServices() = default;
};
