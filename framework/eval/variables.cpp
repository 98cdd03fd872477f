/*
 * Keeps named records in hash tables that own them. A name is wrapped as a key, Search turns the
 * key into an index, and At gives the record there. Both lists share the two templates below and
 * differ in record type and KeyOf.
 */
#include "framework/eval/variables.h"

namespace {

template <class Item>
Item* FindItem(TKBHashTable& table, std::string_view name) {
  const std::string key(name);
  std::int32_t index = 0;
  if (!table.Search(&key, index)) return nullptr;
  return static_cast<Item*>(table.At(index));
}

// The smart pointer still holds the record during Insert, so a throw on a taken name frees it;
// release follows once the table has it.
template <class Item>
Item* InsertRecord(TKBHashTable& table, TRecordPtr<Item> record) {
  table.Insert(record.get());
  return record.release();
}

}  // namespace

TVariableList::TVariableList(std::int32_t requestedSize) : TKBHashTable(requestedSize) { SetOwnership(kOwnsRecords); }

// Clears here, while this class's KeyOf can still be reached; virtual calls from the base
// destructor no longer arrive here.
TVariableList::~TVariableList() { Clear(); }

TKBHashTable::Key TVariableList::KeyOf(void* item) { return &static_cast<TVariable*>(item)->Name; }

TVariable* TVariableList::Find(std::string_view name) { return FindItem<TVariable>(*this, name); }

TVariable& TVariableList::Add(std::string name, TArgument value, std::string description) {
  return *InsertRecord(*this, MakeRecord<TVariable>(std::move(name), std::move(value), std::move(description)));
}

TFunctionList::TFunctionList(std::int32_t requestedSize) : TKBHashTable(requestedSize) { SetOwnership(kOwnsRecords); }

TFunctionList::~TFunctionList() { Clear(); }

TKBHashTable::Key TFunctionList::KeyOf(void* item) { return &static_cast<TFunctionInformation*>(item)->Name; }

TFunctionInformation* TFunctionList::Find(std::string_view name) { return FindItem<TFunctionInformation>(*this, name); }

void TFunctionList::Add(std::string name, TFunctionHandler handler) {
  InsertRecord(*this, MakeRecord<TFunctionInformation>(std::move(name), std::move(handler)));
}
