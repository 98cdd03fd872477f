// The record container: hands out filers over its named records, keeps the
// open ones (owning them) and can fall back on a not-found handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/recordfiler.h"

// A record the container does not have.
class FISCORA_EXPORT EResNotFound : public Exception {
 public:
  explicit EResNotFound(const std::string& name) : Exception(FormatMessage1("Resource %s not found", name)) {}
};

class TResourceFileAbstract : public TObject {
 public:
  // Gives a replacement filer for a record the container lacks.
  using NotFoundHandler = std::function<TKBFiler*(const std::string& name, int16_t language)>;
  // Receives a record filer's unresolved references, with the filer.
  using ResolveReferenceEvent =
      std::function<void(TObject* owner, int32_t kind, TFilerReference& reference, bool create, TRecordFiler& filer)>;

  TResourceFileAbstract();
  // Frees the filers still open; they do not unregister while this runs.
  ~TResourceFileAbstract() override;

  bool Destroying() const { return destroying_; }
  const std::string& Prefix() const { return prefix_; }
  TRecordCollection& OpenRecords() { return *openRecords_; }
  // The open filer of a record name (compared after FoldAccentsUpper), or
  // null when none is open.
  TRecordFiler* FindOpenRecord(const std::string& name);

  NotFoundHandler OnNotFound;
  ResolveReferenceEvent OnResolveReference;

  virtual bool IsOpen(const std::string& name) = 0;
  // OpenFiler, or, when that finds no record and OnNotFound is assigned,
  // what OnNotFound gives.
  virtual TKBFiler* GetFiler(const std::string& name, int16_t language);
  virtual TKBFiler* OpenFiler(const std::string& name, int16_t language) = 0;

 protected:
  void SetPrefix(const std::string& prefix) { prefix_ = prefix; }

 private:
  bool destroying_ = false;
  std::string prefix_;
  std::unique_ptr<TRecordCollection> openRecords_;
};
