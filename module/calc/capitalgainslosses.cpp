#include "module/calc/capitalgainslosses.h"

#include <initializer_list>
#include <memory>

#include "base/strutil.h"
#include "framework/collection.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainspages.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2capitallosses.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "platform/cp1252.h"

namespace {
namespace calc_capitalgainslosses {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// A copy the calculation adds is stamped as a user entry, its resting state.
constexpr std::int32_t kAddedByCalculation = kSourceEntry;
constexpr std::string_view kGains = "Gains";
constexpr std::string_view kMixedGains = "MixedGains";

// Fields of the rows of the gains tables (W without, X with mixed use) and
// of the losses table (L).
constexpr std::int32_t kType = SA108Page2GainsOnAssetsWithoutMixedUse::kTypeOfDisposalChoice;  // choice
constexpr std::int32_t kEstimateUsed =
    SA108Page2GainsOnAssetsWithoutMixedUse::kEstimateOrValuationUsedChoice;                                // choice
constexpr std::int32_t kHeldAt1982 = SA108Page2GainsOnAssetsWithoutMixedUse::kHeldAt31March1982Choice;     // choice
constexpr std::int32_t kDescription = SA108Page2GainsOnAssetsWithoutMixedUse::kDescriptionOfTheAssetText;  // text
constexpr std::int32_t kElections = SA108Page2GainsOnAssetsWithoutMixedUse::kReliefsClaimedOrDueText;      // text
constexpr std::int32_t kAcquired = SA108Page2GainsOnAssetsWithoutMixedUse::kDateOfAcquisition;
constexpr std::int32_t kDisposed = SA108Page2GainsOnAssetsWithoutMixedUse::kDateOfDisposal;
constexpr std::int32_t kProceeds = SA108Page2GainsOnAssetsWithoutMixedUse::kDisposalProceeds;
constexpr std::int32_t kGain =
    SA108Page2GainsOnAssetsWithoutMixedUse::kChargeableGainAfterReliefs;  // W; in X the business part's gain, [4] the
                                                                          // rest's
constexpr std::int32_t kTaperRate = SA108Page2GainsOnAssetsWithoutMixedUse::kTaperRate;                // W
constexpr std::int32_t kBusinessAsset = SA108Page2GainsOnAssetsWithoutMixedUse::kBusinessAssetChoice;  // W's choice
constexpr std::int32_t kLoss = SA108Page2CapitalLosses::kLoss;                                         // L

// The loss columns of a gain: losses of the year, income losses, losses
// brought forward. The gain after losses and the tapered gain follow them
// at the same distance, and the taper rate comes that distance before them.
struct TGainColumns {
  std::int32_t Gain, Taper, Losses, IncomeLosses, BroughtForward;
  std::uint8_t BusinessChoice;
};
constexpr TGainColumns kWithoutMixedUse{kGain,
                                        kTaperRate,
                                        SA108Page2GainsOnAssetsWithoutMixedUse::kLossesOfTheYearSetOff,
                                        SA108Page2GainsOnAssetsWithoutMixedUse::kIncomeLossesSetOff,
                                        SA108Page2GainsOnAssetsWithoutMixedUse::kLossesBroughtForwardSetOff,
                                        kBusinessAsset};
namespace mixed = SA108Page2GainsOnAssetsWithMixedUse;
constexpr TGainColumns kBusinessPart{mixed::kChargeableGainAfterReliefs_3,  mixed::kTaperRate_5,
                                     mixed::kLossesOfTheYearSetOff_7,       mixed::kIncomeLossesSetOff_9,
                                     mixed::kLossesBroughtForwardSetOff_11, mixed::kTheBusinessPartIsABusinessChoice};
constexpr TGainColumns kOtherPart{mixed::kChargeableGainAfterReliefs_4,  mixed::kTaperRate_6,
                                  mixed::kLossesOfTheYearSetOff_8,       mixed::kIncomeLossesSetOff_10,
                                  mixed::kLossesBroughtForwardSetOff_12, mixed::kThePartNotUsedInTheChoice};

// Page 2's boxes.
constexpr std::int32_t kBox81TotalGains = SA108Page2::kBox8_1;
constexpr std::int32_t kBox85IncomeLosses = SA108Page2::kBox8_5;
constexpr std::int32_t kBox86BroughtForward = SA108Page2::kBox8_6;
constexpr std::int32_t kBox83TaperedGains = SA108Page2::kBox8_3;
constexpr std::int32_t kTrustGainsFirst =
    SA108Page2::kGainsAttributedFromTrustsResidentIn;  // [4] UK trusts, [5] trusts abroad
constexpr std::int32_t kTrustGainsLast = SA108Page2::kGainsAttributedFromTrustsResidentOutside;
constexpr std::int32_t kBox84TrustGains = SA108Page2::kBox8_4;
constexpr std::int32_t kTaxableGains = SA108Page2::kTotalTaxableGainsAfterAllowableLosses;
constexpr std::int32_t kBox82Losses = SA108Page2::kBox8_2;

constexpr std::int32_t kChecklistCloggedUsed = SAChecklist::kCapitalLossesBroughtForwardFromEarlier;
constexpr std::int32_t kChecklistIncomeLosses = SAChecklist::kIncomeLossesSetAgainstCapitalGains;
constexpr std::int32_t kSummaryBroughtForward = SA108Page8::kBox8_15;
constexpr std::int32_t kSummaryBroughtForwardEarly = SA108Page8::kBox8_18;

// The gains in ascending order of their taper keys; equal keys allowed.
// The records are owned elsewhere.
class TCGCollection : public TSortedOnCurrencyCollection {
 public:
  TCGCollection() {
    SetOwnership(kOwnsNothing);
    SetDuplicates(kDuplicatesAllow);
  }
  Key KeyOf(void* item) override { return &static_cast<TCGRecord*>(item)->TaperKey; }
  TCGRecord* Record(std::int32_t index) const { return static_cast<TCGRecord*>(At(index)); }
};

// The records of one calculation and the two collections they are sorted
// into; everything is freed with it, on every path.
struct TGatheredGains {
  std::vector<std::unique_ptr<TCGRecord>> Records;
  TCGCollection Gains;
  TCGCollection OtherTransactions;  // type 3

  TCGRecord& Add(std::unique_ptr<TCGRecord> record) {
    TCGRecord& added = *record;
    Records.push_back(std::move(record));
    (added.DisposalType == kOtherTransaction ? OtherTransactions : Gains).Insert(&added);
    return added;
  }
};

// What the losses are drawn from while the gains take them.
struct TLossPools {
  Amount Current = 0;
  Amount Income = 0;
  Amount BroughtForward = 0;
  Amount Running = 0;    // the gains after losses so far
  Amount Allowance = 0;  // gains attributed from trusts plus the annual exempt amount
};

constexpr int kShareDrawn = 0;   // AllocateLosses reduces the current losses
constexpr int kShareGiven = -1;  // the current losses passed are the gain's own share

std::int32_t Distance(const TCGRecord& record) { return record.IncomeLossesColumn - record.LossesColumn; }

TExpandingGroup& TableOf(TCalculation& calc, const TCGRecord& record) {
  return record.Source == kGains ? *calc.Forms.SA108Page2GainsOnAssetsWithoutMixedUse
                                 : *calc.Forms.SA108Page2GainsOnAssetsWithMixedUse;
}

// The losses, gain after losses and tapered gain of a part of a row := 0.
void ClearLossColumns(TSingleGroup& row, std::int32_t losses, std::int32_t broughtForward, std::int32_t distance) {
  row.SetNumber(losses, 0);
  row.SetNumber(losses + distance, 0);
  row.SetNumber(broughtForward, 0);
  row.SetNumber(broughtForward + distance, 0);
  row.SetNumber(broughtForward + 2 * distance, 0);
}

std::unique_ptr<TCGRecord> RecordOfRow(TSingleGroup& row, std::int32_t rowIndex, std::string_view source,
                                       const TGainColumns& columns) {
  auto record = std::make_unique<TCGRecord>();
  record->RowIndex = rowIndex;
  record->Source = source;
  record->LossesColumn = columns.Losses;
  record->IncomeLossesColumn = columns.IncomeLosses;
  record->BroughtForwardColumn = columns.BroughtForward;
  record->Description = row.GetText(kDescription);
  record->DisposalType = row.GetChoice(kType);
  record->EstimateUsed = row.GetChoice(kEstimateUsed);
  record->HeldAt1982 = row.GetChoice(kHeldAt1982);
  record->AcquisitionDate = row.GetNumber(kAcquired);
  record->DisposalDate = row.GetNumber(kDisposed);
  record->Proceeds = row.GetNumber(kProceeds);
  record->Elections = row.GetText(kElections);
  record->Gain = row.GetNumber(columns.Gain);
  record->BusinessAsset = row.GetChoice(columns.BusinessChoice);
  record->TaperKey = row.GetNumber(columns.Taper);
  return record;
}

// A record for each row of the table without mixed use that has a gain. A
// row without one takes no losses: its taper rate and loss columns are
// cleared, so no figure of an earlier gain stays behind.
void GatherGains(TExpandingGroup& table, TGatheredGains& gathered) {
  const TGainColumns& columns = kWithoutMixedUse;
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    TSingleGroup& row = *table.GetRow(i);
    if (row.GetNumber(columns.Gain) != 0) {
      gathered.Add(RecordOfRow(row, i, kGains, columns));
    } else {
      row.SetNumber(columns.Taper, 0);
      ClearLossColumns(row, columns.Losses, columns.BroughtForward, columns.IncomeLosses - columns.Losses);
    }
  }
}

// Up to two records for each row of the mixed-use table: the business part
// and the rest, each when it has a gain (else its loss columns are cleared).
void GatherMixedGains(TExpandingGroup& table, TGatheredGains& gathered) {
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    TSingleGroup& row = *table.GetRow(i);
    for (const TGainColumns* columns : {&kBusinessPart, &kOtherPart}) {
      if (row.GetNumber(columns->Gain) != 0) {
        gathered.Add(RecordOfRow(row, i, kMixedGains, *columns));
      } else {
        ClearLossColumns(row, columns->Losses, columns->BroughtForward, columns->IncomeLosses - columns->Losses);
      }
    }
  }
}

// The gains in ascending key order, then the other transactions in
// descending key order.
std::vector<TCGRecord*> WorkingList(const TGatheredGains& gathered) {
  std::vector<TCGRecord*> list;
  for (std::int32_t i = 0; i < gathered.Gains.Count(); ++i) list.push_back(gathered.Gains.Record(i));
  for (std::int32_t i = gathered.OtherTransactions.Count() - 1; i >= 0; --i) {
    list.push_back(gathered.OtherTransactions.Record(i));
  }
  return list;
}

// Sets the losses against one gain's row. Current is the pool of the
// year's losses (reduced here with Share 0) or the gain's own share of it
// (Share -1, left alone).
void AllocateLosses(TExpandingGroup& table, const TCGRecord& record, Amount& current, int share, TLossPools& pools) {
  TSingleGroup& row = *table.GetRow(record.RowIndex);
  const std::int32_t a = record.LossesColumn;
  const std::int32_t b = record.IncomeLossesColumn;
  const std::int32_t d = record.BroughtForwardColumn;
  const std::int32_t c = Distance(record);
  const Amount g = record.Gain;
  if (g == 0) {
    ClearLossColumns(row, a, d, c);
    return;
  }
  row.SetNumber(a, MinCurrency(g, current));
  if (share == kShareDrawn) current = NonNegativeCurrency(current - row.GetNumber(a));
  row.SetNumber(b, MinCurrency(pools.Income, NonNegativeCurrency(g - row.GetNumber(a))));
  pools.Income = NonNegativeCurrency(pools.Income - row.GetNumber(b));
  // Losses brought forward only as far as they bring the gains down to the
  // annual exempt amount.
  const Amount above = NonNegativeCurrency(g - row.GetNumber(a) - row.GetNumber(b)) + pools.Running - pools.Allowance;
  row.SetNumber(d, above > 0 ? MinCurrency(pools.BroughtForward, above) : 0);
  pools.BroughtForward = NonNegativeCurrency(pools.BroughtForward - row.GetNumber(d));
  const std::int32_t h = d + c;
  row.SetNumber(h, NonNegativeCurrency(g - row.GetNumber(a) - row.GetNumber(b) - row.GetNumber(d)));
  pools.Running += row.GetNumber(h);
  const Amount taperShare = DivideCurrency(WholeAmount(100), row.GetNumber(a - c));
  row.SetNumber(d + 2 * c, PennyProduct(row.GetNumber(h), taperShare));
}

void RemoveFromList(std::vector<TCGRecord*>& list, std::vector<std::int32_t> indexes) {
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) list.erase(list.begin() + *it);
}

// The gains other than settlor's, the one with the least taper relief first.
void AllocateToGains(TCalculation& calc, std::vector<TCGRecord*>& list, TLossPools& pools) {
  std::int32_t count = 0;
  for (const TCGRecord* record : list) count += record->DisposalType != kSettlorGain ? 1 : 0;
  for (std::int32_t n = 0; n < count; ++n) {
    const std::int32_t index = HighestTaperRecord(list);
    if (index < 0) break;  // only gains with a negative taper rate are left
    AllocateLosses(TableOf(calc, *list[index]), *list[index], pools.Current, kShareDrawn, pools);
    RemoveFromList(list, {index});
  }
}

// The settlor's gains, a group of equal taper keys at a time from the
// highest; a group larger than the losses left shares them by its gains.
void AllocateToSettlorGains(TCalculation& calc, std::vector<TCGRecord*>& list, TLossPools& pools) {
  while (CountSettlorRecords(list) > 0) {
    const std::vector<std::int32_t> group = HighestSettlorRecords(list);
    Amount u = 0;
    for (std::int32_t index : group) u += list[index]->Gain;
    if (u <= 0) break;
    if (u <= pools.Current) {
      for (std::int32_t index : group) {
        Amount current = pools.Current;
        AllocateLosses(TableOf(calc, *list[index]), *list[index], current, kShareGiven, pools);
      }
      pools.Current = NonNegativeCurrency(pools.Current - u);
    } else {
      Amount given = 0;
      for (std::int32_t index : group) {
        Amount share = RoundToPenny(DivideCurrency(u, MultiplyCurrency(pools.Current, list[index]->Gain)));
        given += share;
        AllocateLosses(TableOf(calc, *list[index]), *list[index], share, kShareGiven, pools);
      }
      pools.Current -= given;
    }
    RemoveFromList(list, group);
  }
}

void AddUpPage2(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& w = *f.SA108Page2GainsOnAssetsWithoutMixedUse;
  TExpandingGroup& x = *f.SA108Page2GainsOnAssetsWithMixedUse;
  TSingleGroup& page = *f.SA108Page2;
  page.SetNumber(kBox81TotalGains, w.SumColumn(kGain) +
                                       x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kChargeableGainAfterReliefs_3) +
                                       x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kChargeableGainAfterReliefs_4));
  page.SetNumber(kBox83TaperedGains, w.SumColumn(SA108Page2GainsOnAssetsWithoutMixedUse::kTaperedGain) +
                                         x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kTaperedGain_15) +
                                         x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kTaperedGain_16));
  page.SetNumber(kBox84TrustGains, page.SumRange(kTrustGainsFirst, kTrustGainsLast));
  page.SetNumber(kTaxableGains, page.SumList({kBox83TaperedGains, kBox84TrustGains}));
  page.SetNumber(kBox85IncomeLosses, w.SumColumn(SA108Page2GainsOnAssetsWithoutMixedUse::kIncomeLossesSetOff) +
                                         x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kIncomeLossesSetOff_9) +
                                         x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kIncomeLossesSetOff_10));
  page.SetNumber(kBox86BroughtForward,
                 w.SumColumn(SA108Page2GainsOnAssetsWithoutMixedUse::kLossesBroughtForwardSetOff) +
                     x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kLossesBroughtForwardSetOff_11) +
                     x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kLossesBroughtForwardSetOff_12));
}

}  // namespace calc_capitalgainslosses
}  // namespace

std::int32_t HighestTaperRecord(std::span<TCGRecord* const> list) {
  using namespace calc_capitalgainslosses;
  std::int32_t choice = -1;
  Amount highest = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->DisposalType == kSettlorGain || list[i]->TaperKey < highest) continue;
    choice = static_cast<std::int32_t>(i);
    highest = TruncateToPounds(list[i]->TaperKey);
  }
  return choice;
}

std::int32_t CountSettlorRecords(std::span<TCGRecord* const> list) {
  using namespace calc_capitalgainslosses;
  std::int32_t count = 0;
  for (const TCGRecord* record : list) count += record->DisposalType == kSettlorGain ? 1 : 0;
  return count > 0 ? count : -1;
}

std::vector<std::int32_t> HighestSettlorRecords(std::span<TCGRecord* const> list) {
  using namespace calc_capitalgainslosses;
  std::vector<std::int32_t> group;
  Amount highest = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->DisposalType != kSettlorGain) continue;
    if (group.empty() || list[i]->TaperKey > highest) {
      group.clear();
      highest = list[i]->TaperKey;
    } else if (list[i]->TaperKey < highest) {
      continue;
    }
    group.push_back(static_cast<std::int32_t>(i));
  }
  return group;
}

bool IsCloggedText(std::string_view text) {
  return platform::cp1252::FoldAccentsUpper(text).find("CLOGGED") != std::string::npos;
}

Amount CloggedLossesTotal(TCalculation& calc) {
  using namespace calc_capitalgainslosses;
  TExpandingGroup& losses = *calc.Forms.SA108Page2CapitalLosses;
  Amount total = 0;
  for (std::int32_t i = 0; i < losses.GetRowCount(); ++i) {
    if (IsCloggedText(losses.GetCellText(i, kDescription))) total += losses.GetCellNumber(i, kLoss);
  }
  return total;
}

void AddCalculatedCopy(TMultiSingle& pages) {
  using namespace calc_capitalgainslosses;
  const std::int16_t count = pages.GetCopyCount();
  pages.AddCopy(kAddedByCalculation);
  // Definitions without the page's copy family (a bare client) add nothing:
  // the page then gains the copy alone.
  if (pages.GetCopyCount() == count) pages.AppendCopy(kAddedByCalculation);
}

void DeleteCalculatedCopy(TMultiSingle& pages, std::int32_t copy) {
  const std::int16_t count = pages.GetCopyCount();
  pages.DeleteFamilyCopy(copy);
  if (pages.GetCopyCount() == count) pages.DeleteCopy(copy);
}

void EnsureCapitalGainsSummaryCopy(TMultiSingle& summary) {
  if (summary.GetCopyCount() == 0) AddCalculatedCopy(summary);
}

void CalculateCapitalGainsLosses(TCalculation& calc) {
  using namespace calc_capitalgainslosses;
  const TRet2003Forms& f = calc.Forms;
  EnsureCapitalGainsSummaryCopy(*f.SA108Page8);
  TGatheredGains gathered;
  GatherGains(*f.SA108Page2GainsOnAssetsWithoutMixedUse, gathered);
  GatherMixedGains(*f.SA108Page2GainsOnAssetsWithMixedUse, gathered);
  std::vector<TCGRecord*> list = WorkingList(gathered);

  TSingleGroup& page = *f.SA108Page2;
  const Amount total = f.SA108Page2CapitalLosses->SumColumn(kLoss);
  page.SetNumber(kBox82Losses, total);
  TSingleGroup& summary = static_cast<TSingleGroup&>(*f.SA108Page8->GetCopy(0));
  TLossPools pools;
  pools.Current = NonNegativeCurrency(total - CloggedLossesTotal(calc) + KeptApartTotal(*f.SA108MasterTable));
  pools.Income = f.SAChecklist->GetNumber(kChecklistIncomeLosses);
  pools.BroughtForward = f.SAChecklist->GetNumber(kChecklistCloggedUsed) +
                         summary.SumList({kSummaryBroughtForward, kSummaryBroughtForwardEarly});
  pools.Allowance = page.SumRange(kTrustGainsFirst, kTrustGainsLast) + calc.Constants.CapitalGainsExemption;

  AllocateToGains(calc, list, pools);
  AllocateToSettlorGains(calc, list, pools);
  // Gains left over (a settlor's group adding up to nothing or less, or a
  // negative taper rate) take no losses and leave no taxable figure.
  for (const TCGRecord* record : list) {
    ClearLossColumns(*TableOf(calc, *record).GetRow(record->RowIndex), record->LossesColumn,
                     record->BroughtForwardColumn, Distance(*record));
  }
  AddUpPage2(calc);
}
