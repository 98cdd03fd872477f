#include "framework/moduledef/storedimagelist.h"

#include <utility>

#include "framework/filer.h"
#include "framework/moduledef/resourceattached.h"

void StoredImageList::Load(TKBFiler& filer) {
  // Stored bytes need an owner that outlives them: a resource's module.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  if (!resource || !resource->Module()) {
    *this = StoredImageList(filer.ReadImageList());
    return;
  }
  const int64_t start = resource->Position();
  SkipImageList(*resource);
  const int64_t end = resource->Position();
  *this = StoredImageList();
  module_ = resource->Module();
  stored_ = resource->Bytes().subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void StoredImageList::Save(TKBFiler& filer) const {
  // The stored bytes are not copied: the writer's own layout may differ
  // from what another writer stored.
  filer.WriteImageList(IsDecoded() ? list_ : Decode());
}

ImageList& StoredImageList::List() {
  if (IsDecoded() || damaged_) return list_;
  try {
    list_ = Decode();
  } catch (const EReadError&) {
    damaged_ = true;
    return list_;
  }
  stored_ = {};
  module_.reset();
  return list_;
}

ImageList StoredImageList::Decode() const {
  TResourceStream stream(module_, stored_);
  return ReadImageListFrom(stream);
}
