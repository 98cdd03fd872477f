/*
 * Gathers the addresses of the fields that carrying forward reads and hands each to the document,
 * which refuses the file if the field's token was no number. Going by address lets a 0 put in for
 * such a token be told from a real 0. The addresses hold only while the document and its lists
 * stay as they are. A field newly used by the carry must be added here too, or a bad token in it
 * would pass as 0.
 */
#include "module/prevyear/carriedsources.h"

#include "module/prevyear/taxdocument.h"

namespace {

// The callers take each item by reference, since the address of a copy would match no field.
template <class List, class Add>
void EachItem(const List& list, Add add) {
  for (int i = 0; i < list.Count(); ++i) add(list.Items(i));
}

}  // namespace

std::vector<const void*> CarriedSources(const TTaxDocument& document) {
  const TPersonalDetails& p = document.PersonalDetails;
  std::vector<const void*> sources = {&p.Gender, &p.MaritalStatusStart, &p.MaritalStatusEnd, &p.NameWrong};
  EachItem(document.Income.Employment.Jobs, [&](const TJob& job) {
    sources.insert(sources.end(), {&job.Director, &job.CloseCompany});
  });
  const TOtherIncome& otherIncome = document.Income.OtherIncome;
  const TOutPension& pension = document.Outgoings.Pension;
  sources.insert(sources.end(), {&otherIncome.LossToCarryForward, &pension.RetirementAnnuityUsedEarlier,
                                 &pension.PersonalPensionCarriedBackNet});
  EachItem(document.Income.SelfEmployment.Businesses, [&](const TBusiness& business) {
    const TBusinessAllowance& allowance = business.BusinessAllowance;
    const TBusinessBalance& balance = business.BusinessBalance;
    // Each part of a sum is listed, though the figure made from it names one source: the balance
    // at start has four.
    sources.insert(sources.end(), {&allowance.OverlapProfitBroughtForward, &allowance.OverlapReliefUsed,
                                   &business.BusinessLosses.LossesCarriedForward, &balance.CapitalAtStart,
                                   &balance.NetProfit, &balance.CapitalIntroduced, &balance.Drawings});
  });
  EachItem(document.Income.PartnershipIncome, [&](const TIndPartner& partner) {
    // The five untaxed and property fields are listed even for a partnership that
    // HasFullPartnershipFigures turns down, as a bad token read as 0 may be why it did.
    sources.insert(sources.end(), {&partner.OverlapProfitBroughtForward, &partner.OverlapReliefUsed,
                                   &partner.LossesCarriedForward, &partner.UntaxedUKLossCarriedForward,
                                   &partner.UntaxedForeignLossCarriedForward, &partner.PropertyLossCarriedForward,
                                   &partner.UntaxedOverlapProfitBroughtForward, &partner.UntaxedOverlapReliefUsed});
  });
  const TProperty& property = document.Income.Property;
  // These eighteen are the inputs of PropertyLossBroughtForward, including the two that withhold
  // the loss.
  sources.insert(
      sources.end(),
      {&property.LossWithheld, &property.LossAlsoWithheld, &property.HolidayLetsIncome, &property.HolidayLetsPrivateUse,
       &property.HolidayLetsBalancingCharges, &property.HolidayLetsCapitalAllowances, &property.HolidayLetsLossOffset,
       &property.HolidayLetsExpenses, &property.Rents, &property.ChargeablePremiums, &property.PrivateUse,
       &property.BalancingCharges, &property.CapitalAllowances, &property.WearAndTear, &property.OtherAllowances,
       &property.PropertyExpenses, &property.ReversePremiums, &property.LossBroughtForward});
  return sources;
}

void RefuseUnreadCarriedSources(const TTaxDocument& document) {
  // With several bad tokens, the order of CarriedSources decides which one is reported, not the
  // order in the file.
  for (const void* field : CarriedSources(document)) document.RefuseUnread(field);
}
