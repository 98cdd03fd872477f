#include "framework/resourcefile.h"

TResourceFileAbstract::TResourceFileAbstract() : openRecords_(new TRecordCollection) {}

TResourceFileAbstract::~TResourceFileAbstract() {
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
