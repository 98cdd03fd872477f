// The rows of pages CG2 and CG3 a disposal fills: its gain (with or without
// mixed use) or its loss, the texts of the row and its further information.
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/module/fieldflags.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/capitalgainstaper.h"
#include "module/calc/capitalgainstexts.h"
#include "module/calc/disposalrouting.h"
#include "module/calc/returnforms.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/datamodel/fieldsync.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_disposalrows {

using namespace disposal;

// A reliefs text up to this length stays in the row's box.
constexpr std::size_t kReliefsBox = 28;

// Business use is held as a percentage, so this stands for use wholly for business.
constexpr Amount kWholeBusiness = WholeAmount(100);

bool IsSettlorsGain(TSingleGroup& d) { return d.GetChoice(kType) == kSettlorsGain; }

// Fractions are cut before the range is tested: 0.75 becomes 0 and is not mixed, 99.5 becomes 99
// and is, 100 is not.
bool HasMixedUse(TSingleGroup& d) {
  const Amount use = TruncateToPounds(d.GetNumber(kBusinessUse));
  return use >= WholeAmount(1) && use <= WholeAmount(99);
}

// The gain after the reliefs claimed on it.
Amount GainAfterReliefs(TSingleGroup& d) {
  // Reliefs larger than the gain leave 0 and not a negative figure: a gain of 1,000 with reliefs
  // of 1,200 gives 0.
  return NonNegativeCurrency(d.GetNumber(kGain) - d.SumRange(kReliefsFirst, kReliefsLast));
}

// The row's gain comes from one of three places, tried in this order: the settlor's gain, with no
// reliefs taken off; the gain after reliefs when there are any; otherwise the disposal's own gain.
// The list of rows to remove leaves out this table, so a second run fills the same row again.
TSingleGroup& FillGainWithoutMixedUse(const TRet2003Forms& f, TSingleGroup& d) {
  RemoveLinkedRows(d, {f.SA108P1Table, f.SA108Page2GainsOnAssetsWithMixedUse, f.SA108Page2CapitalLosses});
  TSingleGroup& row = *d.GetOrAddLinkedRow(*f.SA108Page2GainsOnAssetsWithoutMixedUse);
  SyncChoiceField(d, kType, row, cgrow::kType);
  if (IsSettlorsGain(d)) {
    SyncNumberField(d, kSettlorGain, row, plaingain::kGain);
  } else if (d.SumRange(kReliefsFirst, kReliefsLast) > 0) {
    SetCalculatedNumber(row, plaingain::kGain, false, GainAfterReliefs(d));
  } else {
    SyncNumberField(d, kGain, row, plaingain::kGain);
  }
  // Only a use of exactly 100 marks a business asset. A use of 0.75 also reaches this table,
  // because HasMixedUse cuts it to 0, and is marked 0.
  SetCalculatedChoice(row, plaingain::kBusinessAsset, d.GetNumber(kBusinessUse) == kWholeBusiness ? 1 : 0);
  SyncNumberField(d, kTaper, row, plaingain::kTaper);
  return row;
}

// The gain after reliefs is split by the business share: the business part
// in whole pounds (a tie to the even pound), the rest the other part, so the
// two add up to the gain.
TSingleGroup& FillGainWithMixedUse(const TRet2003Forms& f, TSingleGroup& d) {
  RemoveLinkedRows(d, {f.SA108P1Table, f.SA108Page2GainsOnAssetsWithoutMixedUse, f.SA108Page2CapitalLosses});
  TSingleGroup& row = *d.GetOrAddLinkedRow(*f.SA108Page2GainsOnAssetsWithMixedUse);
  SyncChoiceField(d, kType, row, cgrow::kType);
  const Amount gain = GainAfterReliefs(d);
  const Amount share = DivideCurrency(kWholeBusiness, d.GetNumber(kBusinessUse));
  // Only the business part is rounded. A business part of 500.50 in a gain of 1,001 is a tie and
  // goes to the even pound, 500.
  const Amount business = RoundToPoundsHalfEven(MultiplyCurrency(gain, share));
  row.SetNumber(mixedgain::kBusinessGain, business);
  // Taken by subtraction and not rounded by itself, so it picks up whatever the rounding moved:
  // 1,001 less 500 leaves 501.
  row.SetNumber(mixedgain::kNonBusinessGain, gain - business);
  SyncNumberField(d, kTaper, row, mixedgain::kBusinessTaper);
  SyncNumberField(d, kNonBusinessTaper, row, mixedgain::kNonBusinessTaper);
  return row;
}

TSingleGroup& FillLoss(const TRet2003Forms& f, TSingleGroup& d) {
  RemoveLinkedRows(d,
                   {f.SA108P1Table, f.SA108Page2GainsOnAssetsWithoutMixedUse, f.SA108Page2GainsOnAssetsWithMixedUse});
  TSingleGroup& row = *d.GetOrAddLinkedRow(*f.SA108Page2CapitalLosses);
  SyncChoiceField(d, kType, row, cgrow::kType);
  // The row holds a loss as a positive figure: a stored gain of -1,500 is written as 1,500.
  // RouteToPagesCG2 comes here only for a gain below 0.
  SetCalculatedNumber(row, lossrow::kLoss, false, -d.GetNumber(kGain));
  return row;
}

// The columns every table of pages CG2 and CG3 has.
void FillDisposalColumns(TSingleGroup& d, TSingleGroup& row) {
  SyncTextField(d, kDescription, row, cgrow::kDescription);
  SyncChoiceField(d, kValuationUsed, row, cgrow::kValuationUsed);
  const Amount acquired = d.GetNumber(kAcquired);
  // A missing date is stored as 0 and would pass for a very early day, so it is ruled out first.
  // The limit day itself counts as held.
  row.SetChoice(cgrow::kHeldAt1982, acquired > 0 && DayOfDate(acquired) <= cgdates::k31March1982 ? 1 : 0);
  // The row shows no acquisition day earlier than k16March1998: an earlier one is replaced by that
  // day, while that day, a later one or a missing date comes from the disposal.
  if (acquired == 0 || DayOfDate(acquired) >= cgdates::k16March1998) {
    // An earlier run may have written the limit day as a calculated figure; that mark comes off
    // before the disposal's own date is taken.
    row.SetNumberFlagBits(cgrow::kAcquired, ~ffCalculated, 0);
    SyncNumberField(d, kAcquired, row, cgrow::kAcquired);
  } else {
    // Dates are stored as a day number times kAmountScale, the form DayOfDate reads back, so the
    // day constant is scaled before it is stored.
    SetCalculatedNumber(row, cgrow::kAcquired, false, cgdates::k16March1998 * kAmountScale);
  }
  SyncNumberField(d, kDisposed, row, cgrow::kDisposed);
  SyncNumberField(d, kProceeds, row, cgrow::kProceeds);
}

// The row's description and reliefs texts by the type of disposal.
void FillTexts(TDisposalRouting& routing, TSingleGroup& d, TSingleGroup& row) {
  TClientDefinitions& strings = routing.Calc.Client.Definitions();
  const std::uint8_t type = d.GetChoice(kType);
  // With no type chosen the row keeps the description that FillDisposalColumns gave it, and its
  // reliefs text is not touched.
  if (type == kNoType) return;
  if (type == kSettlorsGain) {
    SetCalculatedText(row, cgrow::kReliefs, strings.GetModuleString(cgstrings::kTrustElection));
    return;
  }
  const std::string description = d.GetText(kDescription);
  // The clogged wording goes in front of the description in the row only; the disposal's own
  // description stays as it is and is the one used in the additional information.
  if (IsCloggedLoss(d)) {
    SetCalculatedText(row, cgrow::kDescription, strings.GetModuleString(cgstrings::kClogged) + " " + description);
  } else {
    row.SetTextFlagBits(cgrow::kDescription, ~ffCalculated, 0);
    SyncTextField(d, kDescription, row, cgrow::kDescription);
  }
  const std::string reliefs = BuildReliefsText(strings, d);
  // The disposal keeps the full reliefs text whatever its length; only the row's box may hold a
  // reference in its place.
  d.SetText(kReliefsText, reliefs);
  // A text of 28 bytes goes into the box; one of 29 is replaced by the reference and added in full
  // to the additional information.
  if (reliefs.size() <= kReliefsBox) {
    SetCalculatedText(row, cgrow::kReliefs, reliefs);
  } else {
    SetCalculatedText(row, cgrow::kReliefs, strings.GetModuleString(cgstrings::kSeeAdditionalInformation));
    routing.AdditionalInfo += DisposalLine(description, reliefs);
  }
}

// A further-information table and the disposal's texts its row takes, as
// (row text, disposal text) pairs.
struct TFurtherPage {
  // Belongs to the form set, not to this struct. FillFurtherInformation compares the pointer to
  // find the tables the disposal must leave.
  TExpandingGroup* Table;
  std::vector<std::pair<std::int32_t, std::int32_t>> Texts;
};

// The same disposal text lands in a different field on each page: kFurtherInformation describes
// the shares, the property or the transaction. Only land takes the address lines and postcode.
TFurtherPage FurtherPageOf(const TRet2003Forms& f, std::uint8_t type) {
  switch (type) {
    case kUnquotedShares:
      return {f.SA108Page4,
              {{fields::SA108Page4::kDescriptionOfTheSharesOrSecuritiesText, kFurtherInformation},
               {fields::SA108Page4::kConnectionWithTheOtherPartyText, kConnectionText},
               {fields::SA108Page4::kEstimateOrValuationUsedText, kValuationReason}}};
    case kLandAndProperty:
      return {f.SA108Page5,
              {{fields::SA108Page5::kAddressFirstLineText, kAddress},
               {fields::SA108Page5::kAddressSecondLineText, kAddressLine2},
               {fields::SA108Page5::kAddressThirdLineText, kAddressLine3},
               {fields::SA108Page5::kAddressFourthLineText, kAddressLine4},
               {fields::SA108Page5::kPostcodeText, kPostcode},
               {fields::SA108Page5::kDescriptionOfThePropertyAndOfText, kFurtherInformation},
               {fields::SA108Page5::kConnectionWithTheOtherPartyText, kConnectionText},
               {fields::SA108Page5::kEstimateOrValuationUsedText, kValuationReason}}};
    // Takes every type without a page of its own, so the caller must first rule out the types that
    // need no further information.
    default:
      return {f.SA108Page6,
              {{fields::SA108Page6::kDescriptionOfTheTransactionText, kFurtherInformation},
               {fields::SA108Page6::kConnectionWithTheOtherPartyText, kConnectionText},
               {fields::SA108Page6::kEstimateOrValuationUsedText, kValuationReason}}};
  }
}

bool NeedsFurtherInformation(TSingleGroup& d) {
  const std::uint8_t type = d.GetChoice(kType);
  // Compares the type numbers, so the types with further information must stay together between
  // kUnquotedShares and kOtherAssets, both included.
  if (type < kUnquotedShares || type > kOtherAssets) return false;
  // Land needs a row even with no text at all. For the others a valuation reason or a connection
  // text counts only while its choice is 1, so a text left behind after the choice is cleared does
  // not bring up a row.
  return type == kLandAndProperty || !d.GetText(kFurtherInformation).empty() ||
         (d.GetChoice(kValuationUsed) == 1 && !d.GetText(kValuationReason).empty()) ||
         (d.GetChoice(kConnected) == 1 && !d.GetText(kConnectionText).empty());
}

void FillFurtherInformation(TCalculation& calc, TSingleGroup& d) {
  const TRet2003Forms& f = calc.Forms;
  // A disposal that needed a row in an earlier run may not need one now, so any old row is deleted
  // and not just left unfilled.
  if (!NeedsFurtherInformation(d)) {
    RemoveFurtherInformation(calc, d);
    return;
  }
  const TFurtherPage page = FurtherPageOf(f, d.GetChoice(kType));
  // Keeps the disposal to one further-information row when its type changes: going from unquoted
  // shares to land deletes the SA108Page4 row before one is added to SA108Page5.
  for (TExpandingGroup* other : {f.SA108Page4, f.SA108Page5, f.SA108Page6}) {
    if (other != page.Table) RemoveLinkedRows(d, {other});
  }
  TSingleGroup& row = *d.GetOrAddLinkedRow(*page.Table);
  SyncChoiceField(d, kDetailsSubmitted, row, further::kDetailsSubmitted);
  // Once there is a row, all the page's texts are taken, whether or not the valuation and
  // connection choices are set.
  for (const auto& [rowText, disposalText] : page.Texts) SyncTextField(d, disposalText, row, rowText);
}

}  // namespace calc_disposalrows
}  // namespace

// The gain and the taper are worked out first because the choice of table and the rows filled
// below read them from the disposal.
void RouteToPagesCG2(TDisposalRouting& routing, TSingleGroup& d) {
  using namespace calc_disposalrows;
  TCalculation& calc = routing.Calc;
  const TRet2003Forms& f = calc.Forms;
  WorkOutGain(calc, d);
  CalculateTaperRate(d);
  // A settlor's gain not chosen for the pages leaves all of them, including rows from an earlier
  // run, but keeps the gain and taper just worked out.
  if (IsSettlorsGain(d) && d.GetChoice(kSettlorGainToPages) == 0) {
    RemoveLinkedRows(d, {f.SA108P1Table, f.SA108Page2GainsOnAssetsWithoutMixedUse,
                         f.SA108Page2GainsOnAssetsWithMixedUse, f.SA108Page2CapitalLosses});
    RemoveFurtherInformation(calc, d);
    return;
  }
  TSingleGroup* row = nullptr;
  // A gain of exactly 0 goes to a gains table. A settlor's gain never goes to the losses, whatever
  // the disposal's own gain is.
  if (d.GetNumber(kGain) >= 0 || IsSettlorsGain(d)) {
    row = HasMixedUse(d) ? &FillGainWithMixedUse(f, d) : &FillGainWithoutMixedUse(f, d);
  } else {
    row = &FillLoss(f, d);
  }
  // The common columns come before the texts because both write the description, and the clogged
  // wording has to be the later write.
  FillDisposalColumns(d, *row);
  FillTexts(routing, d, *row);
  FillFurtherInformation(calc, d);
}
