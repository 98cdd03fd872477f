// The client's SFD form records as the host reads them: a text and a number
// each, kept for the main program's printing. The client's list reads and
// writes them (module/client/sfdforms.h).
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/moduledef/recordlist.h"

struct TSFDFormRecord {
  std::string Text;
  std::int16_t Value = 0;
};

class TSFDFormListAbstract : public TRecordListOf<TKBCollection, TSFDFormRecord> {};
