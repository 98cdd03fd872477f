/*
 * Load opens the library, hands its handle to a new object and lets Bind look up each entry by
 * name. The caller gets either an object with all entries set or null, so it need not test single
 * entries. The pointers are valid only while the object lives.
 */
#include "app/import/datalinklibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool BindEntry(void* handle, const char* name, Function& entry) {
  entry = reinterpret_cast<Function>(dlsym(handle, name));
  return entry != nullptr;
}

}  // namespace

std::unique_ptr<TDataLinkLibrary> TDataLinkLibrary::Load(const std::string& path) {
  if (path.empty() || path.front() != '/') return nullptr;
  // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of an import.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  // The object owns the handle from here on, so a failed Bind closes the library through the
  // destructor.
  std::unique_ptr<TDataLinkLibrary> library(new TDataLinkLibrary(handle));
  if (!library->Bind()) return nullptr;
  return library;
}

TDataLinkLibrary::~TDataLinkLibrary() { dlclose(handle_); }

bool TDataLinkLibrary::Bind() {
  TDataLinkEntries& e = entries_;
  return BindEntry(handle_, "OpenTaxSession", e.OpenTax) && BindEntry(handle_, "VerifyTaxSession", e.VerifyTax) &&
         BindEntry(handle_, "CloseTaxSession", e.CloseTax) &&
         BindEntry(handle_, "OpenApplicationSession", e.OpenApplication) &&
         BindEntry(handle_, "VerifyApplicationSession", e.VerifyApplication) &&
         BindEntry(handle_, "ApplicationIsStillRunning", e.ApplicationRunning) &&
         BindEntry(handle_, "CloseApplicationSession", e.CloseApplication) &&
         BindEntry(handle_, "GetApplicationFileName", e.FileName) &&
         BindEntry(handle_, "GetTlyRegistryVer", e.Version) && BindEntry(handle_, "LoadConduitData", e.LoadData) &&
         BindEntry(handle_, "ShowConduitDialog", e.ShowDialog) &&
         BindEntry(handle_, "ShowFiscalConduitDialog", e.ShowFiscalDialog) &&
         BindEntry(handle_, "GetFirstTallymanLineItem", e.FirstItem) &&
         BindEntry(handle_, "GetNextTallymanLineItem", e.NextItem);
}
