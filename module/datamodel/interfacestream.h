// A stream over a stream that a caller supplies and shares: the return
// file's stream operations put a filer over it. Whatever fails in the
// caller's stream surfaces as the stream error of the operation: a failed
// read or seek as EReadError "Stream read error", a failed write as
// EWriteError "Stream write error", a failed resize as EStreamError
// "Stream write error". The position of the caller's stream after a failure
// is whatever that stream left.
#pragma once

#include <memory>

#include "framework/stream.h"

class TInterfaceStream : public TStream {
 public:
  // Holds a share of Source for its lifetime; a null Source fails every
  // operation.
  explicit TInterfaceStream(std::shared_ptr<TStream> source);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  void SetSize(int64_t size) override;

  const std::shared_ptr<TStream>& Source() const { return source_; }

 private:
  std::shared_ptr<TStream> source_;
};
