/*
 * Opens records by name, falls back on the not-found handler, and looks up or frees the filers
 * still open.
 */
#include "framework/resourcefile.h"

#include "platform/cp1252.h"

TResourceFileAbstract::TResourceFileAbstract() : openRecords_(new TRecordCollection) {}

TResourceFileAbstract::~TResourceFileAbstract() {
  // Set before the reset, since a record filer's destructor asks Destroying() and would otherwise
  // delete its entry from the list being freed.
  destroying_ = true;
  openRecords_.reset();
}

TKBFiler* TResourceFileAbstract::GetFiler(const std::string& name, int16_t language) {
  try {
    return OpenFiler(name, language);
  } catch (const EResNotFound&) {
    if (!OnNotFound) throw;
  }
  return OnNotFound(name, language);
}

TRecordFiler* TResourceFileAbstract::FindOpenRecord(const std::string& name) {
  const std::string folded = platform::cp1252::FoldAccentsUpper(name);
  int32_t index = 0;
  if (!openRecords_->Search(&folded, index)) return nullptr;
  return ItemObject<TRecordFiler>(openRecords_->At(index));
}
