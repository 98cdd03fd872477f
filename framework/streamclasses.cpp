/*
 * Ties C++ classes to the type codes and functions that store them, so that a collection can hold
 * objects of mixed classes. Writing goes from an object's exact class to its entry, then puts out
 * the code and calls the writer; reading goes from the code to a new object and the reader that
 * fills it. A class has to be registered before either can work.
 */
#include "framework/streamclasses.h"

#include "framework/filer.h"
#include "framework/stream.h"

TClassRegistry::TClassRegistry() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesError);
}

TClassRegistry::~TClassRegistry() { FreeAll(); }

TSortedCollection::Key TClassRegistry::KeyOf(void* item) { return &static_cast<TRegisterRecord*>(item)->ClassName; }

void TClassRegistry::Register(const TClassRef& classRef, int16_t typeCode, TStreamConstructor constructor,
                              TStreamReader reader, TStreamWriter writer) {
  // One C++ class has one name: a second name for it would make the class a
  // writer finds for an object depend on which entry it met first.
  for (int32_t i = 0; i < Count(); ++i) {
    if (Record(i)->ClassRef.Type == classRef.Type) throw EListError("Duplicate Object index");
  }
  // An entry must be able to make and fill its objects.
  if (reader == nullptr || (constructor == nullptr && classRef.DefaultConstruct == nullptr)) {
    throw EListError("Class registration error");
  }
  Insert(MakeRecord<TRegisterRecord>(classRef.Name, typeCode, classRef, constructor, reader, writer));
}

TRegisterRecord* TClassRegistry::Find(const std::string& className) {
  int32_t index = 0;
  return Search(&className, index) ? Record(index) : nullptr;
}

// typeid gives the object's dynamic class, so an object of an unregistered derived class finds
// nothing rather than its base's entry, which would store only part of it.
TRegisterRecord* TClassRegistry::FindExact(const TObject& object) {
  const std::type_index type(typeid(object));
  for (int32_t i = 0; i < Count(); ++i) {
    if (Record(i)->ClassRef.Type == type) return Record(i);
  }
  return nullptr;
}

std::unique_ptr<TObject> TClassRegistry::Create(int16_t typeCode, TStreamReader& reader) {
  // Walks from the back, so when entries share a code the later in the list wins: of indexes 2 and
  // 5, it takes 5.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    const TRegisterRecord& entry = *Record(i);
    if (entry.TypeCode != typeCode) continue;
    // A registered constructor goes before the class's default one; Register has made sure that at
    // least one exists.
    std::unique_ptr<TObject> object(entry.Constructor != nullptr ? entry.Constructor(entry.ClassRef)
                                                                 : entry.ClassRef.DefaultConstruct());
    reader = entry.Reader;
    return object;
  }
  // The code is shown unsigned, so -1 reads as 65535.
  throw EClassNotFound(
      FormatMessage1("Class <%d> not registered", static_cast<long long>(static_cast<uint16_t>(typeCode))));
}

TClassRegistry& StreamClassRegistry() {
  // Made at the first call, so classes can be registered during static initialisation whatever the
  // order of the source files.
  static TClassRegistry* registry = new TClassRegistry();  // kept to the end of the program
  return *registry;
}

void RegisterStreamClass(const TClassRef& classRef, int16_t typeCode, TStreamConstructor constructor,
                         TStreamReader reader, TStreamWriter writer) {
  StreamClassRegistry().Register(classRef, typeCode, constructor, reader, writer);
}

TRegisterRecord* FindStreamClass(const std::string& className) { return StreamClassRegistry().Find(className); }

std::unique_ptr<TObject> CreateStreamObject(int16_t typeCode, TStreamReader& reader) {
  return StreamClassRegistry().Create(typeCode, reader);
}

// ---- TKBObjectCollection ----

void* TKBObjectCollection::ReadItem(TKBFiler& filer) {
  int16_t typeCode = filer.ReadInt16();
  TStreamReader reader = nullptr;
  std::unique_ptr<TObject> object = CreateStreamObject(typeCode, reader);
  // The object is still held by the unique_ptr here, so it is freed if the reader raises on
  // damaged data.
  if (reader != nullptr) reader(object.get(), filer);
  return ObjectItem(object.release());
}

void TKBObjectCollection::WriteItem(TKBFiler& filer, void* item) {
  const TRegisterRecord* entry =
      item == nullptr ? nullptr : StreamClassRegistry().FindExact(*ItemObject<TObject>(item));
  // Checked before anything is written, so a null item or an unregistered class leaves no stray
  // type code in the stream.
  if (entry == nullptr || entry->TypeCode == 0 || entry->Writer == nullptr) {
    throw EStreamError("Class registration error");
  }
  filer.WriteInt16(entry->TypeCode);
  entry->Writer(ItemObject<TObject>(item), filer);
}
