// Feeds arbitrary bytes to the whole-file read of last year's return file:
// the first pass, then the document from its header to its notes. Seeded
// with the test writer's whole files (fuzz/seeds). Damage must end in the
// readers' own errors or in a finished read; never in a crash or an
// allocation beyond the input. A finished read must leave every figure the
// carry takes as an amount either refused by name or carried as that
// figure, within the range its field holds, and the line of each known; and
// every warning of the read must name a line of the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "module/prevyear/carryconversions.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileheader.h"
#include "readerrors.h"

namespace {

constexpr char kPath[] = "fuzz.TAX";

// An amount carried for Figure is the figure in ten-thousandths, rounded:
// never a wrapped or saturated value of another sign or size.
void CheckCarried(const TTaxDocument& document, const TCarriedFigure& figure) {
  // A figure refused when it is carried names the line it comes from.
  if (document.LineOf(figure.Source) <= 0) std::abort();
  try {
    const Amount amount = CarriedAmount(figure, kPath);
    const long double expected = static_cast<long double>(figure.Pounds) * kAmountScale;
    if (!FitsAmount(figure.Pounds) || std::fabs(static_cast<long double>(amount) - expected) > 1) std::abort();
  } catch (const ETaxFileError&) {
    if (FitsAmount(figure.Pounds)) std::abort();
  }
}

void CheckCarriedFigures(const TTaxDocument& document) {
  std::vector<TCarriedFigure> figures = MainReturnFigures(document.Income.OtherIncome, document.Outgoings.Pension);
  const TBusinessList& businesses = document.Income.SelfEmployment.Businesses;
  for (int i = 0; i < businesses.Count(); ++i) {
    for (const TCarriedFigure& figure : BusinessFigures(businesses.Items(i))) figures.push_back(figure);
  }
  const TIndPartnershipList& partnerships = document.Income.PartnershipIncome;
  for (int i = 0; i < partnerships.Count(); ++i) {
    for (const TCarriedFigure& figure : PartnershipFigures(partnerships.Items(i), true)) figures.push_back(figure);
  }
  for (const TCarriedFigure& figure : figures) CheckCarried(document, figure);
  try {
    const auto loss = PropertyLossBroughtForward(document.Income.Property, kPath);
    if (loss && *loss <= 0) std::abort();
  } catch (const ETaxFileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTaxFileReader F(std::string(reinterpret_cast<const char*>(data), size), kPath);
  F.ShortPartnerRecords = ScanShortPartnerRecords(F);
  TTaxDocument document;
  bool read = false;
  ReadPassingTheReadersErrors([&] { read = document.ReadTaxDocument(F, false); });
  if (!read) return 0;
  CheckCarriedFigures(document);
  for (const TCarryForwardWarning& warning : document.Warnings()) {
    if (warning.Line < 1 || warning.Line > F.LineCount()) std::abort();
  }
  return 0;
}
