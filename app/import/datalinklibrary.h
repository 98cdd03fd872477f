// TDataLinkLibrary: one load of the accounting data-link library, by
// absolute path only, with its entry points bound by name. Unloaded with
// the object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/import/xbrg32.h"

// The data-link library's file name in the data-link folder.
inline constexpr char kDataLinkLibraryName[] = "libXBRG32.so";

struct TDataLinkEntries {
  decltype(&OpenTaxSession) OpenTax = nullptr;
  decltype(&VerifyTaxSession) VerifyTax = nullptr;
  decltype(&CloseTaxSession) CloseTax = nullptr;
  decltype(&OpenApplicationSession) OpenApplication = nullptr;
  decltype(&VerifyApplicationSession) VerifyApplication = nullptr;
  decltype(&ApplicationIsStillRunning) ApplicationRunning = nullptr;
  decltype(&CloseApplicationSession) CloseApplication = nullptr;
  decltype(&GetApplicationFileName) FileName = nullptr;
  decltype(&GetTlyRegistryVer) Version = nullptr;
  decltype(&LoadConduitData) LoadData = nullptr;
  decltype(&ShowConduitDialog) ShowDialog = nullptr;
  decltype(&ShowFiscalConduitDialog) ShowFiscalDialog = nullptr;
  decltype(&GetFirstTallymanLineItem) FirstItem = nullptr;
  decltype(&GetNextTallymanLineItem) NextItem = nullptr;
};

class TDataLinkLibrary {
 public:
  // The library at Path with every entry point the import calls; null when
  // Path is not absolute, cannot be loaded or lacks an entry point.
  static std::unique_ptr<TDataLinkLibrary> Load(const std::string& path);
  ~TDataLinkLibrary();
  TDataLinkLibrary(const TDataLinkLibrary&) = delete;
  TDataLinkLibrary& operator=(const TDataLinkLibrary&) = delete;

  const TDataLinkEntries& Entries() const { return entries_; }

 private:
  explicit TDataLinkLibrary(void* handle) : handle_(handle) {}
  bool Bind();

  void* handle_;
  TDataLinkEntries entries_;
};
