/*
 * Opening goes in a fixed order: load the library, check its version, open the tax session, then
 * reuse or open the application session, which also supplies the accounting file's name. The link
 * keeps that name and the open flag between calls. Closing runs the other way round and unloads
 * the library last.
 */
#include "app/import/accountingsession.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/import/accountingtexts.h"

namespace {

// The arguments the tax session is opened with besides the version.
constexpr std::int32_t kTaxSessionKind = 1;
constexpr std::int32_t kReserved = 0;

}  // namespace

bool TAccountingLink::LoadLibrary() {
  if (library_) return true;
  const std::filesystem::path path = std::filesystem::path(folder_) / kDataLinkLibraryName;
  std::error_code error;
  // The error_code overload makes a missing or unreadable path a plain false instead of an
  // exception, so it ends in the warning below.
  if (path.is_absolute() && std::filesystem::is_regular_file(path, error))
    library_ = TDataLinkLibrary::Load(path.string());
  if (!library_) ui_.Warn(accounting_text::kLibraryError);
  return library_ != nullptr;
}

bool TAccountingLink::OpenAccountingSession(std::string& fileName) {
  if (!LoadLibrary()) return false;
  const TDataLinkEntries& link = library_->Entries();
  if (link.VerifyTax()) {
    fileName = fileName_;
    return true;
  }
  const std::int32_t version = link.Version();
  if (version < XBRG_MIN_VERSION) {
    ui_.Warn(accounting_text::kVersionError);
    return false;
  }
  bool opened = false;
  if (link.OpenTax(kTaxSessionKind, version, kReserved)) {
    if (applicationSessionOpen_ && link.VerifyApplication() && link.ApplicationRunning()) {
      opened = true;
    } else {
      OpenApplicationSession();
      opened = applicationSessionOpen_;
    }
  }
  // A refused OpenTax has shown no warning of its own; on a fresh link the name is still empty
  // then, so this one speaks for it.
  if (fileName_[0] == '\0') {
    ui_.Warn(accounting_text::kDataFileError);
    return false;
  }
  if (!opened) return false;
  fileName = fileName_;
  return true;
}

void TAccountingLink::OpenApplicationSession() {
  const TDataLinkEntries& link = library_->Entries();
  const std::uintptr_t window = ui_.ApplicationWindow();
  if (!ui_.WhileOpening([&] { return link.OpenApplication(window, kReserved) != 0; })) {
    applicationSessionOpen_ = false;
    ui_.Warn(accounting_text::kApplicationError);
    return;
  }
  char name[XBRG_FILE_NAME_SIZE] = {};
  link.FileName(name);
  name[XBRG_FILE_NAME_SIZE - 1] = '\0';  // a library that fills the whole buffer still leaves a terminated name
  std::copy(std::begin(name), std::end(name), std::begin(fileName_));
  applicationSessionOpen_ = true;
}

void TAccountingLink::CloseAccountingSessions() {
  // Without a library there is nothing to close, so a repeated call, such as the destructor's, is
  // harmless.
  if (library_) {
    const TDataLinkEntries& link = library_->Entries();
    if (link.VerifyApplication()) {
      link.CloseApplication();
      applicationSessionOpen_ = false;
    }
    if (link.VerifyTax()) link.CloseTax();
  }
  // The entries are pointers into the library, so it may go only after the last call through them.
  library_.reset();
}
