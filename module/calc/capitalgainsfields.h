// The fields of the capital gains groups that the disposal steps read and
// write: a disposal of the master table, its working sheet and expenses, and
// the rows of the page tables it is routed to.
#pragma once

#include <cstdint>

#include "module/calc/fields/sa108expensestable.h"
#include "module/calc/fields/sa108gw.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2capitallosses.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page4.h"
#include "module/calc/fields/sa108page5.h"
#include "module/calc/fields/sa108page6.h"
#include "module/calc/fields/sa108page7.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sachecklist.h"

// A disposal: one row of SA108MasterTable.
namespace disposal {
// Amounts.
inline constexpr std::int32_t kAcquired = fields::SA108MasterTable::kDateOfAcquisition,
                              kDisposed = fields::SA108MasterTable::kDateOfDisposal,
                              kProceeds = fields::SA108MasterTable::kDisposalProceeds;  // dates are day counts
inline constexpr std::int32_t kBusinessUse = fields::SA108MasterTable::kBusinessUse;    // percent
inline constexpr std::int32_t kGain = fields::SA108MasterTable::kGainOrLoss;            // a loss is negative
inline constexpr std::int32_t kSettlorGain = fields::SA108MasterTable::kGainAttributedToYouAsSettlor;
inline constexpr std::int32_t kKeptApart = fields::SA108MasterTable::kAmountKeptApartFromTheTotals;
inline constexpr std::int32_t kReliefsFirst = fields::SA108MasterTable::kPrivateResidenceRelief,
                              kReliefsLast = fields::SA108MasterTable::kDisposalToAShareIncentivePlan;
inline constexpr std::int32_t kSettlorTaper = fields::SA108MasterTable::kTaperOfTheSettlorsGain;
inline constexpr std::int32_t kTaper = fields::SA108MasterTable::kTaper,
                              kNonBusinessTaper = fields::SA108MasterTable::kTaperOfThePartNotUsed;
// Texts.
inline constexpr std::int32_t kDescription = fields::SA108MasterTable::kDescriptionOfTheAssetText;
inline constexpr std::int32_t kAddress =
    fields::SA108MasterTable::kAddressFirstLineText;  // first line; lines 2 to 4 and the postcode are 15 to 18
inline constexpr std::int32_t kConnectionText = fields::SA108MasterTable::kTheConnectionWithTheOtherPartyText;
inline constexpr std::int32_t kFurtherInformation = fields::SA108MasterTable::kFurtherInformationText;
inline constexpr std::int32_t kValuationReason = fields::SA108MasterTable::kWhyAnEstimateOrValuationWasText;
inline constexpr std::int32_t kReliefsText = fields::SA108MasterTable::kReliefsClaimedOrDueText;
inline constexpr std::int32_t kAddressLine2 = fields::SA108MasterTable::kAddressSecondLineText,
                              kAddressLine3 = fields::SA108MasterTable::kAddressThirdLineText,
                              kAddressLine4 = fields::SA108MasterTable::kAddressFourthLineText,
                              kPostcode = fields::SA108MasterTable::kPostcodeText;
// Choices.
inline constexpr std::int32_t kType = fields::SA108MasterTable::kTypeOfDisposalChoice;
inline constexpr std::int32_t kConnected = fields::SA108MasterTable::kConnectedWithTheOtherPartyChoice;
inline constexpr std::int32_t kValuationUsed = fields::SA108MasterTable::kEstimateOrValuationUsedChoice;
inline constexpr std::int32_t kDetailsSubmitted = fields::SA108MasterTable::kDetailsAlreadySentOnFormCG34Choice;
inline constexpr std::int32_t kClogged = fields::SA108MasterTable::kTheLossIsCloggedChoice;
inline constexpr std::int32_t kSettlorGainToPages = fields::SA108MasterTable::kTheSettlorsGainGoesOnTheChoice;
inline constexpr std::int32_t kIrrecoverableLoan = fields::SA108MasterTable::kIrrecoverableLoanChoice,
                              kRebasingElection = fields::SA108MasterTable::kRebasingElectionChoice;
inline constexpr std::int32_t kNegligibleValue = fields::SA108MasterTable::kNegligibleValueClaimChoice,
                              kReliefAgainstIncome = fields::SA108MasterTable::kLossSetAgainstIncomeChoice;

// The types of disposal (choice kType).
inline constexpr std::uint8_t kNoType = 0;
inline constexpr std::uint8_t kUnquotedShares = 1, kLandAndProperty = 2, kOtherAssets = 3;
inline constexpr std::uint8_t kQuotedShares = 4, kSettlorsGain = 5;
}  // namespace disposal

// Day counts of the dates the disposal steps turn on.
namespace cgdates {
inline constexpr std::int64_t k31March1982 = 30041;  // held then, an asset is rebased
inline constexpr std::int64_t k16March1998 = 35870;  // taper's start; the pages show no earlier acquisition
inline constexpr std::int64_t k1March2000 = 36586;   // acquired before it, one day less of taper
inline constexpr std::int64_t k5April2002 = 37351;   // disposed of after it, the days held count
}  // namespace cgdates

// SA108GW: the indexation working sheet of one disposal (amounts; text 0
// the description).
namespace gainsworking {
inline constexpr std::int32_t kInitialValue = fields::SA108GW::kInitialValueOrCostOfThe,
                              kTotalPaid = fields::SA108GW::kTotalPaidOnTheExpensesBelow,
                              kAcquired = fields::SA108GW::kDateOfAcquisition;
inline constexpr std::int32_t kExpensesIndexation = fields::SA108GW::kIndexationAllowanceOnTheExpenses,
                              kIndexation = fields::SA108GW::kIndexationAllowanceOnTheInitialValue;
inline constexpr std::int32_t kDescription = fields::SA108GW::kDescriptionOfTheAssetText;  // text
}  // namespace gainsworking

// SA108ExpensesTable: the expenses of a disposal, one row each.
namespace expense {
inline constexpr std::int32_t kIncurred = fields::SA108ExpensesTable::kDateIncurred,
                              kPaid = fields::SA108ExpensesTable::kAmountPaid,
                              kIndexation = fields::SA108ExpensesTable::kIndexationAllowance;
}  // namespace expense

// SA108P1Table: a disposal of quoted shares on page CG1.
namespace cg1row {
inline constexpr std::int32_t kDisposed = fields::SA108P1Table::kDateOfDisposal,
                              kProceeds = fields::SA108P1Table::kDisposalProceeds,
                              kGain = fields::SA108P1Table::kGainOrLossAfterIndexationAllowance;
inline constexpr std::int32_t kDescription = fields::SA108P1Table::kDescriptionOfTheSharesOrSecuritiesText,
                              kFurtherInformation = fields::SA108P1Table::kFurtherInformationText;    // texts
inline constexpr std::int32_t kValuationUsed = fields::SA108P1Table::kEstimateOrValuationUsedChoice;  // choice
}  // namespace cg1row

// SA108P1: the totals F1 to F7 of page CG1.
namespace cg1 {
inline constexpr std::int32_t kGains = fields::SA108P1::kBoxF1, kLosses = fields::SA108P1::kBoxF2,
                              kNet = fields::SA108P1::kBoxF3, kIncomeLosses = fields::SA108P1::kBoxF4;
inline constexpr std::int32_t kAfterIncomeLosses = fields::SA108P1::kBoxF5,
                              kLossesBroughtForward = fields::SA108P1::kBoxF6, kTaxable = fields::SA108P1::kBoxF7;
}  // namespace cg1

// The columns the three disposal tables of pages CG2 and CG3 share.
namespace cgrow {
inline constexpr std::int32_t kAcquired = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kDateOfAcquisition,
                              kDisposed = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kDateOfDisposal,
                              kProceeds = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kDisposalProceeds;
inline constexpr std::int32_t kDescription = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kDescriptionOfTheAssetText,
                              kReliefs =
                                  fields::SA108Page2GainsOnAssetsWithoutMixedUse::kReliefsClaimedOrDueText;  // texts
inline constexpr std::int32_t kType = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kTypeOfDisposalChoice,
                              kValuationUsed =
                                  fields::SA108Page2GainsOnAssetsWithoutMixedUse::kEstimateOrValuationUsedChoice,
                              kHeldAt1982 =
                                  fields::SA108Page2GainsOnAssetsWithoutMixedUse::kHeldAt31March1982Choice;  // choices
// The other two tables keep these columns where the first does.
#define SAME_DISPOSAL_COLUMNS(table)                                                                                \
  static_assert(                                                                                                    \
      fields::table::kDateOfAcquisition == kAcquired && fields::table::kDateOfDisposal == kDisposed &&              \
      fields::table::kDisposalProceeds == kProceeds && fields::table::kDescriptionOfTheAssetText == kDescription && \
      fields::table::kReliefsClaimedOrDueText == kReliefs && fields::table::kTypeOfDisposalChoice == kType &&       \
      fields::table::kEstimateOrValuationUsedChoice == kValuationUsed &&                                            \
      fields::table::kHeldAt31March1982Choice == kHeldAt1982)
SAME_DISPOSAL_COLUMNS(SA108Page2GainsOnAssetsWithMixedUse);
SAME_DISPOSAL_COLUMNS(SA108Page2CapitalLosses);
#undef SAME_DISPOSAL_COLUMNS
}  // namespace cgrow

// SA108Page2GainsOnAssetsWithoutMixedUse.
namespace plaingain {
inline constexpr std::int32_t kGain = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kChargeableGainAfterReliefs,
                              kTaper = fields::SA108Page2GainsOnAssetsWithoutMixedUse::kTaperRate;
inline constexpr std::int32_t kBusinessAsset =
    fields::SA108Page2GainsOnAssetsWithoutMixedUse::kBusinessAssetChoice;  // choice
}  // namespace plaingain

// SA108Page2GainsOnAssetsWithMixedUse.
namespace mixedgain {
inline constexpr std::int32_t kBusinessGain =
                                  fields::SA108Page2GainsOnAssetsWithMixedUse::kChargeableGainAfterReliefs_3,
                              kNonBusinessGain =
                                  fields::SA108Page2GainsOnAssetsWithMixedUse::kChargeableGainAfterReliefs_4,
                              kBusinessTaper = fields::SA108Page2GainsOnAssetsWithMixedUse::kTaperRate_5,
                              kNonBusinessTaper = fields::SA108Page2GainsOnAssetsWithMixedUse::kTaperRate_6;
}  // namespace mixedgain

// SA108Page2CapitalLosses.
namespace lossrow {
inline constexpr std::int32_t kLoss = fields::SA108Page2CapitalLosses::kLoss;
}  // namespace lossrow

// SA108Page2: the attributed gains from trusts.
namespace cg2 {
inline constexpr std::int32_t kTrustGainsUK = fields::SA108Page2::kGainsAttributedFromTrustsResidentIn,
                              kTrustGainsAbroad = fields::SA108Page2::kGainsAttributedFromTrustsResidentOutside;
}  // namespace cg2

// The further-information tables SA108Page4 to SA108Page6: choice 0 details
// already submitted, choice 1 (row 0 only) the table holds details.
namespace further {
inline constexpr std::int32_t kDetailsSubmitted = fields::SA108Page4::kDetailsAlreadySentOnFormCG34Choice,
                              kHasEntries = fields::SA108Page4::kTheTableHoldsDetailsChoice;
// The other two tables keep their choices where the first does.
static_assert(fields::SA108Page5::kDetailsAlreadySentOnFormCG34Choice == kDetailsSubmitted &&
              fields::SA108Page5::kTheTableHoldsDetailsChoice == kHasEntries &&
              fields::SA108Page6::kDetailsAlreadySentOnFormCG34Choice == kDetailsSubmitted &&
              fields::SA108Page6::kTheTableHoldsDetailsChoice == kHasEntries);
}  // namespace further

// SA108Page7: the additional information, copy after copy.
namespace additionalinfo {
inline constexpr std::int32_t kText = fields::SA108Page7::kAdditionalInformationAboutYourCapitalGainsText,
                              kOwnText = fields::SA108Page7::kAnyFurtherInformationAboutYourCapitalText;
}  // namespace additionalinfo

// SA108Page8 copy 0: the losses brought forward of boxes 8.15 and 8.18,
// read by the CG1 totals.
namespace cgsummary {
inline constexpr std::int32_t kBroughtForwardBox815 = fields::SA108Page8::kBox8_15,
                              kBroughtForwardBox818 = fields::SA108Page8::kBox8_18;
}  // namespace cgsummary

// SAChecklist amounts read by the CG1 totals.
namespace cgchecklist {
inline constexpr std::int32_t kLossesBroughtForward = fields::SAChecklist::kCapitalLossesBroughtForwardFromEarlier,
                              kIncomeLosses = fields::SAChecklist::kIncomeLossesSetAgainstCapitalGains;
}  // namespace cgchecklist
