#include "framework/moduledef/resourceattached.h"

#include <algorithm>
#include <cstring>

// ---- TResourceStream ----

TResourceStream::TResourceStream(ModuleHandle module, std::span<const uint8_t> bytes)
    : module_(std::move(module)) {
  inMemory_ = bytes;
}

std::size_t TResourceStream::Read(void* buffer, std::size_t count) {
  const int64_t size = Size();
  if (inMemoryPosition_ >= size) return 0;
  const std::size_t n = std::min(count, static_cast<std::size_t>(size - inMemoryPosition_));
  if (n != 0) std::memcpy(buffer, inMemory_.data() + inMemoryPosition_, n);
  inMemoryPosition_ += static_cast<int64_t>(n);
  return n;
}

std::size_t TResourceStream::Write(const void*, std::size_t) {
  throw EWriteError("Can't write to a read-only resource stream");
}

int64_t TResourceStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t base = origin == SeekOrigin::Begin     ? 0
                       : origin == SeekOrigin::Current ? inMemoryPosition_
                                                       : Size();
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) {
    throw EStreamError("Stream seek error");
  }
  inMemoryPosition_ = target;
  return inMemoryPosition_;
}

void TResourceStream::SetSize(int64_t) {
  throw EStreamError("Can't write to a read-only resource stream");
}

// ---- TResourceFiler ----

TResourceFiler::TResourceFiler(TResourceFileAbstract* container, int16_t language,
                               const std::string& name, ModuleHandle module)
    : TRecordFiler(container, language, name), module_(std::move(module)) {}

TStream* TResourceFiler::OpenStream() {
  auto bytes = module_ ? module_->Find(Name()) : std::nullopt;
  if (!bytes) throw EResNotFound(Name());
  return new TResourceStream(module_, *bytes);
}

// ---- TResourceAttached ----

TResourceAttached::TResourceAttached(ModuleHandle module, const std::string& prefix)
    : module_(std::move(module)) {
  SetPrefix(prefix + "_");
}

bool TResourceAttached::IsOpen(const std::string& name) {
  return FindOpenRecord(Prefix() + name) != nullptr;
}

TKBFiler* TResourceAttached::OpenFiler(const std::string& name, int16_t language) {
  if (TRecordFiler* open = FindOpenRecord(Prefix() + name)) {
    open->SetPosition(0);
    return open;
  }
  return TRecordFiler::Open<TResourceFiler>(this, language, Prefix() + name, module_);
}
