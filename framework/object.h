// Root of the framework's object classes, and the two kinds of item a
// collection may own: objects (freed through the virtual destructor) and
// plain records (freed through the record block's own destroy function).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Collections hold untyped entries. An owned object must enter a collection
// as a TObject pointer and come out the same way, so the pointer value stays
// right whatever the class hierarchy looks like.
inline void* ObjectItem(TObject* object) { return object; }

template <class T>
T* ItemObject(void* item) {
  return static_cast<T*>(static_cast<TObject*>(item));
}

// Plain records that a collection owns (ownership 2) are allocated with
// NewRecord: a small header in front of the record remembers how to destroy
// it, so DisposeRecord frees any such record correctly without knowing its
// type. DisposeRecord must only be given pointers from NewRecord (or null).
namespace record_detail {

struct Header {
  void (*destroy)(void*);
};

constexpr std::size_t kHeaderSize =
    alignof(std::max_align_t) >= sizeof(Header) ? alignof(std::max_align_t) : sizeof(Header);

}  // namespace record_detail

template <class T, class... Args>
T* NewRecord(Args&&... args) {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned record");
  void* block = ::operator new(record_detail::kHeaderSize + sizeof(T));
  static_cast<record_detail::Header*>(block)->destroy = [](void* body) { static_cast<T*>(body)->~T(); };
  void* body = static_cast<char*>(block) + record_detail::kHeaderSize;
  try {
    return new (body) T{std::forward<Args>(args)...};
  } catch (...) {
    ::operator delete(block);
    throw;
  }
}

inline void DisposeRecord(void* record) {
  if (record == nullptr) return;
  void* block = static_cast<char*>(record) - record_detail::kHeaderSize;
  static_cast<record_detail::Header*>(block)->destroy(record);
  ::operator delete(block);
}

// An owning pointer to a NewRecord record, for the time before a list owns
// it: a reader that fails half-way or an insertion that raises frees it.
struct TRecordDeleter {
  void operator()(void* record) const { DisposeRecord(record); }
};
template <class T>
using TRecordPtr = std::unique_ptr<T, TRecordDeleter>;

template <class T, class... Args>
TRecordPtr<T> MakeRecord(Args&&... args) {
  return TRecordPtr<T>(NewRecord<T>(std::forward<Args>(args)...));
}
