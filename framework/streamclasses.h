// The class registry of stream objects: lists of objects of several classes
// are stored as a 16-bit type code in front of each object's fields, and the
// code re-creates the object through this registry when the list is read.
//
// One registry serves the program (StreamClassRegistry); each unit that
// stores objects registers its classes with RegisterStreamClass before its
// first stream is read. Registration and look-up run on one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "framework/collection.h"
#include "framework/object.h"
#include "platform/exception.h"

class TKBFiler;

// A type code in a stream that no registered class has.
class FISCORA_EXPORT EClassNotFound : public Exception {
 public:
  using Exception::Exception;
};

// A class as a value: its own name, its exact type and, for a class that has
// one, its plain default construction.
struct TClassRef {
  std::string Name;
  std::type_index Type;
  TObject* (*DefaultConstruct)() = nullptr;
};

// The class reference of T (a TObject class), named as the class names itself.
template <class T>
TClassRef ClassRefOf(std::string name) {
  static_assert(std::is_base_of_v<TObject, T>);
  TObject* (*construct)() = nullptr;
  if constexpr (std::is_default_constructible_v<T>) {
    construct = []() -> TObject* { return new T(); };
  }
  return TClassRef{std::move(name), std::type_index(typeid(T)), construct};
}

// Builds a new instance of the class (the registered constructor).
using TStreamConstructor = TObject* (*)(const TClassRef& classRef);
// Fills a new instance from the filer, or writes an instance to it.
using TStreamReader = void (*)(TObject* object, TKBFiler& filer);
using TStreamWriter = void (*)(TObject* object, TKBFiler& filer);

struct TRegisterRecord {
  std::string ClassName;  // first: the record is its own sort key
  int16_t TypeCode = 0;   // 0: never written
  TClassRef ClassRef;
  TStreamConstructor Constructor = nullptr;  // none: plain default construction
  TStreamReader Reader = nullptr;
  TStreamWriter Writer = nullptr;  // none: the class is only ever read
};

// Registered classes sorted by name (case-insensitive, Windows-1252
// collation); a name registered twice is refused. Type codes need not be
// unique: look-up by code takes the first match from the last entry.
class TClassRegistry : public TSortedOnStringCollection {
 public:
  TClassRegistry();
  ~TClassRegistry() override;

  Key KeyOf(void* item) override;

  // Raises EListError "Duplicate Object index" for a name already
  // registered, or for a class already registered under another name, and
  // EListError "Class registration error" for an entry without a reader or
  // without a way to construct its objects; the registry is then unchanged.
  void Register(const TClassRef& classRef, int16_t typeCode, TStreamConstructor constructor, TStreamReader reader,
                TStreamWriter writer);
  // By name, case-insensitive; null when absent.
  TRegisterRecord* Find(const std::string& className);
  // The entry of the object's exact class; null when that class is not
  // registered (a registered ancestor does not count).
  TRegisterRecord* FindExact(const TObject& object);
  // Creates an object of the class with that code and gives its reader.
  // Raises EClassNotFound "Class <%d> not registered" (the code shown as an
  // unsigned 16-bit number) when no class has it.
  std::unique_ptr<TObject> Create(int16_t typeCode, TStreamReader& reader);

  TRegisterRecord* Record(int32_t index) { return static_cast<TRegisterRecord*>(At(index)); }
};

// The program's registry, created on first use and kept to the end.
TClassRegistry& StreamClassRegistry();

// The unit-level operations over the program's registry.
void RegisterStreamClass(const TClassRef& classRef, int16_t typeCode, TStreamConstructor constructor,
                         TStreamReader reader, TStreamWriter writer);
TRegisterRecord* FindStreamClass(const std::string& className);
std::unique_ptr<TObject> CreateStreamObject(int16_t typeCode, TStreamReader& reader);

// An owning list of objects of registered classes. Each item is stored as
// its class's type code (Int16) followed by what the class's writer writes.
class TKBObjectCollection : public TKBCollection {
 public:
  // Reads a type code, creates the object and lets the class's reader fill
  // it. Errors of the filer and of the registry leave the call; an object
  // that fails to read is freed.
  void* ReadItem(TKBFiler& filer) override;
  // Raises EStreamError "Class registration error", writing nothing of the
  // item, when the item's exact class is not registered, is registered with
  // type code 0 or has no writer.
  void WriteItem(TKBFiler& filer, void* item) override;
};
