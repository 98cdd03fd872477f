#include "framework/recordfiler.h"

#include "framework/resourcefile.h"
#include "platform/cp1252.h"

TRecordFiler::TRecordFiler(TResourceFileAbstract* container, int16_t language, const std::string& name)
    : TKBFiler(nullptr), container_(container), language_(language), name_(platform::cp1252::FoldAccentsUpper(name)) {
  if (container_ == nullptr) return;
  TRecordCollection& records = container_->OpenRecords();
  int32_t index = records.Insert(ObjectItem(this));
  // A record of the same name already open keeps its place; this one is
  // then not in the list.
  registered_ = records.At(index) == ObjectItem(this);
}

TRecordFiler::~TRecordFiler() {
  if (!registered_ || container_->Destroying()) return;
  try {
    Unregister();
  } catch (const EStreamError&) {
    // Someone else took the entry out of the list; there is nothing left to
    // remove and a destructor cannot raise.
  }
}

void TRecordFiler::Unregister() {
  if (container_ == nullptr || container_->Destroying()) return;
  TRecordCollection& records = container_->OpenRecords();
  int32_t index = 0;
  if (!registered_ || !records.Search(&name_, index) || records.At(index) != ObjectItem(this)) {
    throw EStreamError("TResourceFile has a problem!");
  }
  records.DeleteAt(index);
  registered_ = false;
}

void TRecordFiler::ResolveReference(TObject* owner, int32_t kind, TFilerReference& reference, bool create) {
  if (container_ != nullptr && container_->OnResolveReference) {
    container_->OnResolveReference(owner, kind, reference, create, *this);
  }
}

TStream* TRecordFiler::OpenStream() { return new TMemoryStream; }

TKBFiler* TRecordFiler::ResourceNotFound(const std::string& name, int16_t language) {
  if (container_ == nullptr || !container_->OnNotFound) return nullptr;
  return container_->OnNotFound(name, language);
}
