// The client's SFD form records: a text and a number each, kept for the
// main program's printing. Stored as a collection (ownership byte, Int32
// count, items); an item is its Text (string) then its Value (Int16).
#pragma once

#include <cstdint>

#include "framework/module/sfdforms.h"

class TSFDFormList : public TSFDFormListAbstract {
 public:
  explicit TSFDFormList(std::int32_t value) : Value(value) {}

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  std::int32_t Value;  // given when the list is made; the client gives 0
};
