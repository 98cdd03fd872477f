// CapitalGainsLiability: the computation of the capital gains pages. Each
// of its three tables (gains on assets without mixed use, gains on assets
// with mixed use, losses of the year) opens every row with the same
// description of the disposal; a table is written only when some row
// differs from the table's default row.
#include <array>
#include <cstdint>
#include <string_view>

#include "framework/xml/xmlnode.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/businesssections.h"
#include "module/filing/capitalgains.h"
#include "module/filing/filingelements.h"

namespace {
namespace filing_capitalgainsliability {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Choices of a row of the three tables.
constexpr std::int32_t kDisposalType = cgrow::kType;
constexpr std::int32_t kEstimate = cgrow::kValuationUsed;
constexpr std::int32_t kHeldAt31March1982 = cgrow::kHeldAt1982;
constexpr std::int32_t kBusinessAsset = plaingain::kBusinessAsset;  // assets without mixed use: 1 for a business asset

// The letter of each type-of-disposal choice; 0 (none chosen) is a blank,
// which writes nothing. A choice beyond the table writes nothing either.
constexpr std::array<std::string_view, 6> kDisposalLetters = {" ", "U", "L", "O", "Q", "T"};
constexpr std::string_view kBusinessAssetMark = "Bus";

// The business part of a mixed-use asset and the rest lie in alternate
// columns from their chargeable gains to their tapered gains: seven figures
// two columns apart.
namespace mixed = SA108Page2GainsOnAssetsWithMixedUse;
constexpr std::int32_t kBusinessPart = mixed::kChargeableGainAfterReliefs_3;
constexpr std::int32_t kNonBusinessPart = mixed::kChargeableGainAfterReliefs_4;
constexpr std::int32_t kPartStep = mixed::kTaperRate_5 - mixed::kChargeableGainAfterReliefs_3;
constexpr std::int32_t kPartLast = 6 * kPartStep;  // the seventh figure, from the first
static_assert(kNonBusinessPart + kPartStep == mixed::kTaperRate_6 &&
              kBusinessPart + 2 * kPartStep == mixed::kLossesOfTheYearSetOff_7 &&
              kBusinessPart + 3 * kPartStep == mixed::kIncomeLossesSetOff_9 &&
              kBusinessPart + 4 * kPartStep == mixed::kLossesBroughtForwardSetOff_11 &&
              kBusinessPart + 5 * kPartStep == mixed::kGainAfterLosses_13 &&
              kBusinessPart + kPartLast == mixed::kTaperedGain_15 &&
              kNonBusinessPart + kPartLast == mixed::kTaperedGain_16);

void AddDisposalType(TXmlNode& asset, TSingleGroup& row) {
  const std::uint8_t choice = row.GetChoice(kDisposalType);
  if (choice < kDisposalLetters.size()) AddText(asset, "TypeofDisposal", kDisposalLetters[choice]);
}

// The description that opens a row of every table; the reliefs text goes
// under ReliefName.
void AddDisposal(TXmlNode& asset, TSingleGroup& row, std::string_view reliefName) {
  AddPageText(asset, row, "Asset", cgrow::kDescription);
  AddDisposalType(asset, row);
  AddPageFlag(asset, row, "Estimate", kEstimate);
  AddPageFlag(asset, row, "AssetHeldAt31382", kHeldAt31March1982);
  AddPageDate(asset, row, "DateOfAquisition", cgrow::kAcquired);
  AddPageDate(asset, row, "DateOfDisposal", cgrow::kDisposed);
  AddPageAmounts(asset, row, {{"DisposalProceeds", cgrow::kProceeds}});
  AddPageText(asset, row, reliefName, cgrow::kReliefs);
}

void AddAssetWithoutMixedUse(TXmlNode& table, TSingleGroup& row) {
  TXmlNode& asset = *table.AddChild("AssetsWithoutMixedUse");
  AddDisposal(asset, row, "ReliefClaimed");
  AddPageAmounts(asset, row,
                 {{"ChargeableGains", SA108Page2GainsOnAssetsWithoutMixedUse::kChargeableGainAfterReliefs}});
  if (row.GetChoice(kBusinessAsset) == 1) AddText(asset, "BusinessAsset", kBusinessAssetMark);
  AddPositiveWholeNumber(asset, "TaperRate", row.GetNumber(SA108Page2GainsOnAssetsWithoutMixedUse::kTaperRate));
  AddPageAmounts(asset, row,
                 {{"AllowableLosses", SA108Page2GainsOnAssetsWithoutMixedUse::kLossesOfTheYearSetOff},
                  {"IncomeLosses", SA108Page2GainsOnAssetsWithoutMixedUse::kIncomeLossesSetOff},
                  {"UnusedLossesBF", SA108Page2GainsOnAssetsWithoutMixedUse::kLossesBroughtForwardSetOff},
                  {"GainsAfterLosses", SA108Page2GainsOnAssetsWithoutMixedUse::kGainAfterLosses},
                  {"TaperedGains", SA108Page2GainsOnAssetsWithoutMixedUse::kTaperedGain}});
}

// One part of a mixed-use asset, from its first column; left out when its
// figures add up to 0 or less.
void AddMixedUsePart(TXmlNode& asset, TSingleGroup& row, std::int32_t first) {
  if (row.SumRangeStep(first, first + kPartLast, kPartStep) <= 0) return;
  TXmlNode& part = *asset.AddChild("MixedUseTable");
  AddPageAmounts(part, row, {{"ChargeableGains", first}});
  if (first == kBusinessPart) AddText(part, "BusinessAsset", kBusinessAssetMark);
  AddPositiveWholeNumber(part, "TaperRate", row.GetNumber(first + kPartStep));
  AddPageAmounts(part, row,
                 {{"AllowableLosses", first + 2 * kPartStep},
                  {"IncomeLosses", first + 3 * kPartStep},
                  {"UnusedLossesBF", first + 4 * kPartStep},
                  {"GainsAfterLosses", first + 5 * kPartStep},
                  {"TaperedGains", first + kPartLast}});
}

void AddAssetWithMixedUse(TXmlNode& table, TSingleGroup& row) {
  TXmlNode& asset = *table.AddChild("AssetsWithMixedUse");
  AddDisposal(asset, row, "DetailsOfReliefClaimed");
  AddMixedUsePart(asset, row, kBusinessPart);
  AddMixedUsePart(asset, row, kNonBusinessPart);
}

void AddCapitalLoss(TXmlNode& table, TSingleGroup& row) {
  TXmlNode& loss = *table.AddChild("CapitalLosses");
  AddDisposal(loss, row, "DetailsOfReliefClaimed");
  AddPageAmounts(loss, row, {{"NetLosses", lossrow::kLoss}});
}

using TRowWriter = void (*)(TXmlNode& table, TSingleGroup& row);

// The table's container with every row, when any row is changed.
void AddEveryRow(TXmlNode& node, TExpandingGroup& table, std::string_view name, TRowWriter addRow) {
  if (table.CountChangedRows() == 0) return;
  TXmlNode& container = *node.AddChild(name);
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) addRow(container, *table.GetRow(r));
}

// The losses of the year: the changed rows only, in table order, so that a
// changed row after one left at its defaults is not lost.
void AddChangedLosses(TXmlNode& liability, TExpandingGroup& table) {
  if (table.CountChangedRows() == 0) return;
  TXmlNode& losses = *liability.AddChild("CapitalLosses");
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    if (table.IsChangedRow(r)) AddCapitalLoss(losses, *table.GetRow(r));
  }
}

}  // namespace filing_capitalgainsliability
}  // namespace

void AddCapitalGainsLiability(TXmlNode& gains, const TRet2003Forms& forms) {
  using namespace filing_capitalgainsliability;
  TSingleGroup& page = *forms.SA108Page2;
  TXmlNode& liability = *gains.AddChild("CapitalGainsLiability");
  AddEveryRow(liability, *forms.SA108Page2GainsOnAssetsWithoutMixedUse, "GainsOnAssetsWithoutMixedUse",
              AddAssetWithoutMixedUse);
  AddEveryRow(liability, *forms.SA108Page2GainsOnAssetsWithMixedUse, "GainsOnAssetsWithMixedUse", AddAssetWithMixedUse);
  AddAmount(liability, "TotalChargeableGains", page.GetNumber(SA108Page2::kBox8_1), false, true);  // box 8.1
  AddPageAmounts(liability, page,
                 {{"TotalIncomeLosses", SA108Page2::kBox8_5},
                  {"TotalUnusedLossesBF", SA108Page2::kBox8_6},
                  {"NetChargeableGains", SA108Page2::kBox8_3}});
  AddChangedLosses(liability, *forms.SA108Page2CapitalLosses);
  AddPageAmounts(liability, page,
                 {{"AttributedGainsFromUKresidentTrusts", SA108Page2::kGainsAttributedFromTrustsResidentIn},
                  {"AttributedGainsFromNonUKresidentTrusts", SA108Page2::kGainsAttributedFromTrustsResidentOutside},
                  {"GainsAttributedToBeneficiaries", SA108Page2::kBox8_4},
                  {"TaxableCapitalGains", SA108Page2::kTotalTaxableGainsAfterAllowableLosses}});
  AddAmount(liability, "TotalLosses", page.GetNumber(SA108Page2::kBox8_2), false, true);  // box 8.2
}
