// TRet2003File: the return file of the 2003 personal return. It binds the
// file to the module object (the one live TRet2003Module), creates the
// return's clients (TRet2003Client), upgrades files of older module
// versions, names new returns after the taxpayer and copies the taxpayer's
// details into the client information the host's file lists show.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "module/client/formsetdefinitions.h"
#include "module/file/returnfile.h"
#include "platform/com/comptr.h"

class TKBFormSet;

// The module data version this return writes. It moves whenever the data
// changes the names returns store (moduledata/storednames/, the list of
// this version being the newest).
inline constexpr std::int32_t kRet2003DataVersion = 773;
// Files written before this version number the type of disposal from 0.
inline constexpr std::int32_t kRet2003DisposalTypeVersion = 770;
// The oldest module data version a release of the return wrote: the one
// before the disposal types were renumbered.
inline constexpr std::int32_t kRet2003OldestDataVersion = 769;
// The year the return is for, as the host's file lists show it.
inline constexpr std::int32_t kRet2003TaxYear = 2003;

class TRet2003File : public TKBFile {
 public:
  TRet2003File();
  ~TRet2003File() override;
  // A new file, initialised, not yet referenced; what Initialize raises
  // passes to the caller.
  static TRet2003File* Create();

  // Finds the module object by its class id (its factory hands out the one
  // live module), binds the file to it and creates the first client, which
  // then rests on change source 64. Raises when there is no module.
  void Initialize();

  // ---- IKBFileHeader / IKBFile ----
  // "Surname, forenames" of the first client's personal page; "<NoName>"
  // without either.
  std::string GetDisplayName() override;
  // The module offers no import of other programs' files: raises
  // ENotSupported, so that a call never passes for an import.
  void ImportFile(const std::u16string& fileName) override;
  // No line of the 2003 return takes a sum of accounting line items: the
  // sum is refused (False) and the return stays as it is.
  bool SpareHookA(std::int32_t target, bool first, double amount) override;
  // The file's name; unnamed, the taxpayer's name (or "New file") with the
  // return extension in the module's file directory.
  std::u16string SuggestFileName() override;
  // The link list, then the first client's items from its personal page.
  void UpdateDirectoryInfo(const std::vector<IKBFileHeader*>* files) override;

  // The module's step of UpdateDirectoryInfo: the first client's items
  // from its personal page.
  void FillClientInformation();

 protected:
  std::unique_ptr<TKBClient> CreateClient(std::int16_t number, TClientInformation* information) override;
  std::string GetFileSignature() override;
  std::int32_t GetModuleDataVersion() override { return kRet2003DataVersion; }
  std::int32_t GetOldestModuleDataVersion() override { return kRet2003OldestDataVersion; }
  void UpgradeFile() override;
  std::span<const TRetiredSection> RetiredSections() override;
  // The tax calculation of both clients (CalculateReturn).
  void RunCalculation() override;

 private:
  TKBFormSet& FormSet() const { return *formSet_; }
  // Raises the type of disposal of every capital gains row by one; raises
  // ECorruptData when a row already holds its table's last type.
  static void RenumberDisposalTypes(TKBClient& client);

  TKBFormSet* formSet_ = nullptr;  // the module's, kept alive by the header's module reference
  std::unique_ptr<TFormSetDefinitions> definitions_;
};

// A new, initialised return file of the module.
com::ComPtr<IKBFile> NewRet2003File();
