// A filer over one named record of a record container. The filer registers
// itself in the container's list of open records for its lifetime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/filer.h"

class TResourceFileAbstract;

class TRecordFiler : public TKBFiler {
 public:
  // Stores the container, the language and the name (accent-folded and
  // upper-cased) and registers in the container's open records. The stream
  // is opened by Open, which every caller uses to make a record filer.
  TRecordFiler(TResourceFileAbstract* container, int16_t language, const std::string& name);
  // Unregisters unless the container is being destroyed; see Unregister.
  ~TRecordFiler() override;

  // Creates a record filer of class Filer and opens its stream; a filer
  // whose stream cannot be opened unregisters and is freed on the way out.
  template <class Filer, class... Args>
  static Filer* Open(Args&&... args) {
    std::unique_ptr<Filer> filer(new Filer(std::forward<Args>(args)...));
    filer->AttachStream(std::unique_ptr<TStream>(filer->OpenStream()));
    return filer.release();
  }

  TResourceFileAbstract* Container() const { return container_; }
  int16_t Language() const { return language_; }
  const std::string& Name() const { return name_; }

  // Forwards to the container's reference event when one is assigned.
  void ResolveReference(TObject* owner, int32_t kind, TFilerReference& reference, bool create) override;
  // Creates the stream; an empty memory stream here.
  virtual TStream* OpenStream();
  // What the container's not-found handler gives for the record, or null
  // when the container has none.
  virtual TKBFiler* ResourceNotFound(const std::string& name, int16_t language);

  // Removes this filer from the container's open records. Raises
  // EStreamError "TResourceFile has a problem!" when the list does not hold
  // it under its name. The destructor calls it for a filer still registered
  // and, since a destructor cannot raise, frees the filer regardless.
  void Unregister();

 private:
  TResourceFileAbstract* container_;
  int16_t language_;
  std::string name_;
  bool registered_ = false;
};
