// The test double of the accounting data link: a library with the data
// link's entry points that answers from a script and records the calls. It
// is built for the tests only, outside the program folder. A test loads it
// by the same path as the code under test and sets the script through
// XbrgDoubleSetScript; the library then keeps its state while either holds
// it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/import/xbrg32.h"

struct TXbrgDoubleItem {
  std::int32_t Status = 0;
  double Amount = 0;
  std::uint16_t ScdNumber = 0;
};

struct TXbrgDoubleScript {
  std::int32_t Version = 6;
  bool OpenTax = true;
  bool OpenApplication = true;
  // The name the library gives; the whole buffer is filled without a
  // terminator when it is that long.
  std::string FileName = "/data/company.tly";
  bool LoadData = true;
  bool ContinueDialog = true;
  std::vector<TXbrgDoubleItem> Items;
};

// The entry points a test reaches with dlsym.
using XbrgDoubleSetScriptFunction = void (*)(const TXbrgDoubleScript&);
// The calls since the script was set, each name followed by a blank.
using XbrgDoubleCallsFunction = void (*)(std::string*);
inline constexpr char kXbrgDoubleSetScript[] = "XbrgDoubleSetScript";
inline constexpr char kXbrgDoubleCalls[] = "XbrgDoubleCalls";
