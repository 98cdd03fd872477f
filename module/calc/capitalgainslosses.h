// The losses of pages CG2/CG3: the allowable losses of the year, the income
// losses and the losses brought forward set against the gains in a fixed
// order (the gains with the least taper relief first, gains attributed as
// settlor last), each gain then tapered, and the totals of page 2.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/amount.h"

struct TCalculation;
class TMultiSingle;

// One gain that receives losses: a row of the gains table without mixed
// use, or one of the two parts of a row of the mixed-use table.
struct TCGRecord {
  std::int32_t Table = 0;  // reserved for the source table; not read
  std::int32_t RowIndex = 0;
  std::string Source;  // "Gains" or "MixedGains"
  std::int32_t LossesColumn = 0;
  std::int32_t IncomeLossesColumn = 0;
  std::int32_t BroughtForwardColumn = 0;
  std::string Description;
  std::uint8_t DisposalType = 0;
  std::uint8_t EstimateUsed = 0;
  std::uint8_t HeldAt1982 = 0;
  Amount AcquisitionDate = 0;
  Amount DisposalDate = 0;
  Amount Proceeds = 0;
  std::string Elections;
  Amount Gain = 0;
  std::uint8_t BusinessAsset = 0;
  Amount TaperKey = 0;
};

// Types of disposal (B[0] of the page rows).
inline constexpr std::uint8_t kOtherTransaction = 3;
inline constexpr std::uint8_t kSettlorGain = 5;

// The record of a type other than settlor's gain with the highest whole
// taper rate, the last in the list among equal whole rates; -1 when there
// is none.
std::int32_t HighestTaperRecord(std::span<TCGRecord* const> list);
// The number of settlor's gains in the list, -1 when there are none.
std::int32_t CountSettlorRecords(std::span<TCGRecord* const> list);
// Every settlor's gain whose taper key is the greatest among them, in list
// order.
std::vector<std::int32_t> HighestSettlorRecords(std::span<TCGRecord* const> list);

// Whether a loss's description marks it clogged ("clogged" in any case).
bool IsCloggedText(std::string_view text);
// The losses of the year on page 2 whose description marks them clogged.
Amount CloggedLossesTotal(TCalculation& calc);
// A copy added by the calculation at the end of a multi-copy page and its
// copy family, and a copy deleted with its family.
void AddCalculatedCopy(TMultiSingle& pages);
void DeleteCalculatedCopy(TMultiSingle& pages, std::int32_t copy);
// Copy 0 of the capital gains summary, added by the calculation when the
// page has no copy.
void EnsureCapitalGainsSummaryCopy(TMultiSingle& summary);

// Sets the losses against the gains of pages CG2/CG3, tapers the gains and
// adds up page 2 (step 25).
void CalculateCapitalGainsLosses(TCalculation& calculation);
