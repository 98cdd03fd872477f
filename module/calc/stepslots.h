// The slots of the calculation's steps, numbered in the one order in which
// the driver runs them. Slots 1 to 45 are the first pass, from the
// personal information and the supplementary pages through the SA150
// worksheets; slots 30 to 45 run again in the second pass; the rest close
// the calculation after it. A step takes the slot of its name.
#pragma once

#include <cstdint>

enum TStepSlot : std::int32_t {
  // The personal information and the supplementary pages.
  kStepUpdatePersonalInformation = 1,
  kStepUpdateChecklist,
  kStepMileageAllowanceIR124,
  kStepCarBenefit,
  kStepLumpSumsIR204,
  kStepEmploymentWorksheet,
  kStepEmployment,
  kStepLumpSumsIR204M,
  kStepMileageAllowanceIR124M,
  kStepMinistersWorksheet,
  kStepMinisters,
  kStepParliamentMember,
  kStepWelshAssemblyMember,
  kStepNIAssemblyMember,
  kStepScottishParliamentMember,
  kStepShareSchemes,
  kStepSelfEmployment,
  kStepLloyds,
  kStepPartnership,
  kStepLandAndProperty,
  kStepForeign,
  kStepTrusts,
  kStepCapitalGainsPages,
  kStepCapitalGainsPage1,
  kStepCapitalGainsLosses,
  kStepCapitalGainsSummary,
  kStepNonResidence,
  kStepSA100Totals,
  kStepSA150Income,
  // The SA150 worksheets; the second pass runs these again.
  kStepSA150Deductions,
  kStepTaxDueOnIncome,
  kStepTaxPaidAtSource,
  kStepTopSlicingRelief,
  kStepAnnuitiesPayments,
  kStepQualifyingDistributions,
  kStepGrantOfOption,
  kStepCapitalGainsTax,
  kStepNotionalTax,
  kStepClass4NIC,
  kStepMarriedAllowanceAndChildrensTaxCredit,
  kStepReliefAdjustments,
  kStepForeignTaxCreditRelief,
  kStepCompleteReliefAdjustments,
  kStepStudentLoan,
  kStepOtherAdjustments,
  // After the second pass, on the client calculated.
  kStepPaymentsDue,
  kStepPaymentsOnAccount,
  kStepSA100Indicators,
  kStepForeignIndicators,
  kStepFillSummary,
  kStepAdditionalInformation,
};

inline constexpr TStepSlot kFirstPassEnd = kStepOtherAdjustments;
inline constexpr TStepSlot kSecondPassStart = kStepSA150Deductions;
inline constexpr TStepSlot kSecondPassEnd = kStepOtherAdjustments;
inline constexpr TStepSlot kClosingStart = kStepPaymentsDue;
inline constexpr TStepSlot kClosingEnd = kStepAdditionalInformation;

static_assert(kStepSA150Deductions == 30 && kStepOtherAdjustments == 45, "the order of the steps");
