// TRet2002FiscoraConvert: the module of last year's return files (".TAX").
// It holds no returns of its own: it lists a file with its taxpayer (its
// header) and carries a file forward into a new, recalculated return of the
// 2003 return module, which it reaches by class id. Beside IKBModule it
// answers IKBCarryForwardWarnings: the carry that hands back the lines of
// the file that did not read as its layout gives them.
#pragma once

#include <string>

#include "framework/formset/module.h"
#include "framework/module/ikbcarryforwardwarnings.h"

// The converter's name in the registry and before its version text.
inline constexpr char kConverterDescription[] = "2002 Fiscora SA Conversion";

class TRet2002FiscoraConvert : public TKBModule, public IKBCarryForwardWarnings {
 public:
  // ---- IUnknown, for both interfaces ----
  HRESULT QueryInterface(const GUID& iid, void** object) override { return TKBModule::QueryInterface(iid, object); }
  std::uint32_t AddRef() override { return TKBModule::AddRef(); }
  std::uint32_t Release() override { return TKBModule::Release(); }

  // ---- IKBManifest ----
  const char* GetFileSignature() override { return nullptr; }
  std::u16string GetFileDescription() override { return u"2002 Fiscora SA"; }
  std::u16string GetFileExtension() override { return u".TAX"; }
  std::u16string GetFileExtensionList() override { return u"*.TAX"; }
  std::u16string GetFileExtDescription() override { return u"2002 Fiscora SA (*.TAX)"; }
  int32_t GetModuleKind() override { return 1; }
  int32_t GetInterfaceKind() override { return 3; }
  // The description, a tab, and the version of the module's own file.
  std::u16string GetVersionText() override;
  com::ComPtr<IKBModule> GetCarryForwardModule() override { return ReturnModule(); }
  // The directory "2002 SA" of the family "SA", with this module in it.
  void RegisterFileDirectories(const TModuleDirectoryCallback& callback) override;

  // ---- IKBModule ----
  // Through the return module; nil without one.
  com::ComPtr<IKBFile> CreateFile(WordBool useTemplate) override;
  com::ComPtr<IKBFileHeader> CreateFileHeader() override;
  // The taxpayer's names and reference from the file's personal details;
  // nil for any failure (never raises).
  com::ComPtr<IKBFileHeader> ReadFileHeader(const std::u16string& fileName) override;
  // A new return from the template, filled from the file and recalculated.
  // A file that cannot be read or carried raises with its error's message
  // and hands out no return; nil when no return could be created.
  com::ComPtr<IKBFile> CarryForwardFromFile(const std::u16string& fileName) override;

  // ---- IKBCarryForwardWarnings ----
  // CarryForwardFromFile, with the lines of the file that departed from its
  // layout.
  com::ComPtr<IKBFile> CarryForwardWithWarnings(const std::u16string& fileName,
                                                TCarryForwardWarnings& warnings) override;

 protected:
  void* FindInterface(const GUID& iid) override;

 private:
  com::ComPtr<IKBModule> ReturnModule();
};
