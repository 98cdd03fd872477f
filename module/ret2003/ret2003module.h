// TRet2003Module: the module object of the 2003 personal return. It is the
// form set read from the library's own resources, completed with what makes
// it this return: its file extensions, signature and texts, its general
// options, its file directories, the creation, opening and header reading
// of its return files (TRet2003File) and the field-line lookup by filing
// element.
#pragma once

#include <cstdint>
#include <string>

#include "framework/formset/formset.h"
#include "framework/moduledef/resourcemodule.h"
#include "module/ret2003/resourceprefix.h"

// The 8-byte signature at the start of every 2003 return file.
inline constexpr char kRet2003Signature[] = "DOVOZO\r\x1A";
inline constexpr std::size_t kRet2003SignatureSize = 8;
// Where the module's settings live below the program's key.
inline constexpr char kRet2003SettingsKey[] = "\\2003 SA100";

class TRet2003Module : public TKBFormSet {
 public:
  // Loads the module definition from Resources (the library's resources)
  // and sets the module's options; a missing or damaged definition raises.
  explicit TRet2003Module(ModuleHandle resources);

  // ---- IKBManifest ----
  bool IsImportFile(const std::u16string& fileName) override;
  const char* GetFileSignature() override { return kRet2003Signature; }
  std::u16string GetFileExtension() override { return u".S03"; }
  std::u16string GetBackupExtension() override { return u".903"; }
  std::u16string GetSecondBackupExtension() override { return u".803"; }
  std::u16string GetFileExtensionList() override { return u"*.S03"; }
  std::u16string GetBackupExtensionList() override { return u"*.903;*.803"; }
  std::u16string GetFileExtDescription() override;
  std::u16string GetBackupExtDescription() override { return u"Fiscora SA100 backup (*.903;*.803)"; }
  std::u16string GetFileDescription() override { return u"2003 SA100 Personal return"; }
  std::u16string GetReturnDescription() override { return u"2003 Personal tax return (SA100)"; }
  std::u16string GetFormFamily() override { return u"SA100"; }
  std::u16string GetProductName() override { return u"SA100 2003 Personal"; }
  int32_t GetModuleKind() override { return 2; }
  int32_t GetSortKey() override { return 0x3F00003F; }
  // The day count of 5 April 2003: the host finds the module of a form
  // family by it.
  int32_t GetHelpContextBase() override { return 37716; }
  // Last year's directory (linked as kind 0) and this year's (kind 1, with
  // the module entered in it).
  void RegisterFileDirectories(const TModuleDirectoryCallback& callback) override;

  // ---- IKBModule ----
  // A new return from the template, into which Source is carried; nil when
  // none could be created.
  com::ComPtr<IKBFile> CarryForward(IKBFile* source) override;
  // Opens the named return read-only as a fresh file (calculation off) and
  // carries it forward; nil when no return could be created.
  com::ComPtr<IKBFile> CarryForwardFromFile(const std::u16string& fileName) override;
  // A new return; a non-zero low word of UseTemplate loads the template.
  com::ComPtr<IKBFile> CreateFile(WordBool useTemplate) override;
  com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) override;
  // The header of the named file; nil for any failure (never raises).
  com::ComPtr<IKBFileHeader> ReadFileHeader(const std::u16string& fileName) override;

  // ---- IKBFormSet ----
  bool FindFieldLine(const TFieldKey& key, std::int16_t formNumber, std::int32_t copy, TQReference& reference,
                     IKBClient* client) override;
  std::u16string GetImportFilter() override { return u"GIFI File (*.GFI)|*.GFI"; }
  void GetSplashInfo(std::int32_t index, TSplashInfo& info) override;
  // The return's field plug-ins (RegisterModulePlugIns).
  void RegisterPlugIns() override;

 private:
  void AddGeneralOptions();
  // The line of a filing element found by the key's number (steps after
  // the form set's own lookup); false when there is no such element.
  bool FindElementLine(const TFieldKey& key, TQReference& reference, IKBClient* client);
};
