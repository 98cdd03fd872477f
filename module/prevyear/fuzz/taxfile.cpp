// Feeds arbitrary bytes to the readers of last year's return file: the
// header, the first pass and one of the record readers, picked by the first
// byte. Damage must end in the readers' own errors (a bad header or version,
// a record that does not start at its title, a count out of range, a file
// that ends inside a record) or in a finished read; never in a crash or an
// allocation beyond the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "module/prevyear/business.h"
#include "module/prevyear/employment.h"
#include "module/prevyear/foreign.h"
#include "module/prevyear/incomerecords.h"
#include "module/prevyear/lloyds.h"
#include "module/prevyear/outgoings.h"
#include "module/prevyear/partners.h"
#include "module/prevyear/savings.h"
#include "module/prevyear/taxfileheader.h"
#include "readerrors.h"

namespace {

constexpr double kVersion = 8;

template <class Record>
void ReadRecord(TTaxFileReader& F) {
  Record record;
  record.Read(F, kVersion);
}

void ReadOne(std::uint8_t pick, TTaxFileReader& F) {
  switch (pick % 14) {
    case 0: ReadTaxFileHeader(F); break;
    case 1: ReadRecord<TEmployment>(F); break;
    case 2: ReadRecord<TSelfEmployment>(F); break;
    case 3: ReadRecord<TTradeList>(F); break;
    case 4: ReadRecord<TIndPartnershipList>(F); break;
    case 5: ReadRecord<TSavings>(F); break;
    case 6: ReadRecord<TForeign>(F); break;
    case 7: ReadRecord<TOtherIncome>(F); break;
    case 8: ReadRecord<TPensions>(F); break;
    case 9: ReadRecord<TLLoyds>(F); break;
    case 10: ReadRecord<TOutMortgage>(F); break;
    case 11: ReadRecord<TOutLoanList>(F); break;
    case 12: ReadRecord<TOutOther>(F); break;
    default: ReadRecord<TJob>(F); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  TTaxFileReader F(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  F.ShortPartnerRecords = ScanShortPartnerRecords(F);
  ReadPassingTheReadersErrors([&] { ReadOne(data[0], F); });
  return 0;
}
