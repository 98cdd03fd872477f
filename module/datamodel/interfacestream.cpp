/*
 * Forwards each operation to the shared stream through one guard, which swaps an Exception thrown
 * there for the error the operation chose beforehand.
 */
#include "module/datamodel/interfacestream.h"

#include <utility>

namespace {

// Runs one operation of the caller's stream; any failure in it becomes Error.
template <class Error, class Operation>
auto Guarded(TStream* source, Error error, Operation operation) {
  if (source == nullptr) throw error;
  try {
    return operation(*source);
  } catch (const Exception&) {
    // The caller's own message is lost here. Whatever does not derive from Exception, such as
    // std::bad_alloc, passes through untranslated.
    throw error;
  }
}

}  // namespace

TInterfaceStream::TInterfaceStream(std::shared_ptr<TStream> source) : source_(std::move(source)) {}

std::size_t TInterfaceStream::Read(void* buffer, std::size_t count) {
  // A count shorter than asked for is returned as it is, not turned into an error.
  return Guarded(source_.get(), EReadError(), [&](TStream& s) { return s.Read(buffer, count); });
}

std::size_t TInterfaceStream::Write(const void* buffer, std::size_t count) {
  return Guarded(source_.get(), EWriteError(), [&](TStream& s) { return s.Write(buffer, count); });
}

int64_t TInterfaceStream::Seek(int64_t offset, SeekOrigin origin) {
  return Guarded(source_.get(), EReadError(), [&](TStream& s) { return s.Seek(offset, origin); });
}

void TInterfaceStream::SetSize(int64_t size) {
  Guarded(source_.get(), EStreamError("Stream write error"), [&](TStream& s) { s.SetSize(size); });
}
