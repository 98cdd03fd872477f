// The fields of the capital gains groups that the disposal steps read and
// write: a disposal of the master table, its working sheet and expenses, and
// the rows of the page tables it is routed to.
#pragma once

#include <cstdint>

// A disposal: one row of SA108MasterTable.
namespace disposal {
// Amounts.
inline constexpr std::int32_t kAcquired = 0, kDisposed = 1, kProceeds = 2;  // dates are day counts
inline constexpr std::int32_t kBusinessUse = 10;                           // percent
inline constexpr std::int32_t kGain = 19;                                  // a loss is negative
inline constexpr std::int32_t kSettlorGain = 20;
inline constexpr std::int32_t kKeptApart = 21;
inline constexpr std::int32_t kReliefsFirst = 22, kReliefsLast = 36;
inline constexpr std::int32_t kSettlorTaper = 37;
inline constexpr std::int32_t kTaper = 45, kNonBusinessTaper = 46;
// Texts.
inline constexpr std::int32_t kDescription = 0;
inline constexpr std::int32_t kAddress = 4;  // first line; lines 2 to 4 and the postcode are 15 to 18
inline constexpr std::int32_t kConnectionText = 5;
inline constexpr std::int32_t kFurtherInformation = 6;
inline constexpr std::int32_t kValuationReason = 8;
inline constexpr std::int32_t kReliefsText = 12;
inline constexpr std::int32_t kAddressLine2 = 15, kAddressLine3 = 16, kAddressLine4 = 17, kPostcode = 18;
// Choices.
inline constexpr std::int32_t kType = 6;
inline constexpr std::int32_t kConnected = 7;
inline constexpr std::int32_t kValuationUsed = 9;
inline constexpr std::int32_t kDetailsSubmitted = 10;
inline constexpr std::int32_t kClogged = 11;
inline constexpr std::int32_t kSettlorGainToPages = 13;
inline constexpr std::int32_t kIrrecoverableLoan = 15, kRebasingElection = 16;
inline constexpr std::int32_t kNegligibleValue = 19, kReliefAgainstIncome = 20;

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
inline constexpr std::int32_t kInitialValue = 0, kTotalPaid = 1, kAcquired = 2;
inline constexpr std::int32_t kExpensesIndexation = 3, kIndexation = 4;
inline constexpr std::int32_t kDescription = 0;
}  // namespace gainsworking

// SA108ExpensesTable: the expenses of a disposal, one row each.
namespace expense {
inline constexpr std::int32_t kIncurred = 0, kPaid = 1, kIndexation = 2;
}  // namespace expense

// SA108P1Table: a disposal of quoted shares on page CG1.
namespace cg1row {
inline constexpr std::int32_t kDisposed = 0, kProceeds = 1, kGain = 2;
inline constexpr std::int32_t kDescription = 0, kFurtherInformation = 1;  // texts
inline constexpr std::int32_t kValuationUsed = 0;                         // choice
}  // namespace cg1row

// SA108P1: the totals F1 to F7 of page CG1.
namespace cg1 {
inline constexpr std::int32_t kGains = 0, kLosses = 1, kNet = 2, kIncomeLosses = 3;
inline constexpr std::int32_t kAfterIncomeLosses = 4, kLossesBroughtForward = 5, kTaxable = 6;
}  // namespace cg1

// The columns the three disposal tables of pages CG2 and CG3 share.
namespace cgrow {
inline constexpr std::int32_t kAcquired = 0, kDisposed = 1, kProceeds = 2;
inline constexpr std::int32_t kDescription = 0, kReliefs = 1;  // texts
inline constexpr std::int32_t kType = 0, kValuationUsed = 1, kHeldAt1982 = 2;  // choices
}  // namespace cgrow

// SA108Page2GainsOnAssetsWithoutMixedUse.
namespace plaingain {
inline constexpr std::int32_t kGain = 3, kTaper = 4;
inline constexpr std::int32_t kBusinessAsset = 3;  // choice
}  // namespace plaingain

// SA108Page2GainsOnAssetsWithMixedUse.
namespace mixedgain {
inline constexpr std::int32_t kBusinessGain = 3, kNonBusinessGain = 4, kBusinessTaper = 5, kNonBusinessTaper = 6;
}  // namespace mixedgain

// SA108Page2CapitalLosses.
namespace lossrow {
inline constexpr std::int32_t kLoss = 3;
}  // namespace lossrow

// SA108Page2: the attributed gains from trusts.
namespace cg2 {
inline constexpr std::int32_t kTrustGainsUK = 4, kTrustGainsAbroad = 5;
}  // namespace cg2

// The further-information tables SA108Page4 to SA108Page6: choice 0 details
// already submitted, choice 1 (row 0 only) the table holds details.
namespace further {
inline constexpr std::int32_t kDetailsSubmitted = 0, kHasEntries = 1;
}  // namespace further

// SA108Page7: the additional information, copy after copy.
namespace additionalinfo {
inline constexpr std::int32_t kText = 0, kOwnText = 1;
}  // namespace additionalinfo

// SA108Page8 copy 0: the losses brought forward of boxes 8.15 and 8.18,
// read by the CG1 totals.
namespace cgsummary {
inline constexpr std::int32_t kBroughtForwardBox815 = 15, kBroughtForwardBox818 = 18;
}  // namespace cgsummary

// SAChecklist amounts read by the CG1 totals.
namespace cgchecklist {
inline constexpr std::int32_t kLossesBroughtForward = 1, kIncomeLosses = 2;
}  // namespace cgchecklist
