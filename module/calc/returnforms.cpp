/*
 * Builds the complete set of field groups for one return on a given client and hands back a struct
 * of typed pointers to them. A generated shape for each group decides at compile time which class
 * is created and how many fields it gets. The CREATE_GROUP macro ties three things to one
 * identifier: the struct member, the generated shape and the name the group is registered under.
 * The calculation then works through the struct, while the client keeps the groups themselves.
 */
#include "module/calc/returnforms.h"

#include <string_view>

#include "module/calc/fields/allgroups.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_returnforms {

// The group of Shape's kind, with its field counts, registered on Client
// under Name (a literal, which the group keeps by pointer). The kind picks
// the class, so a reference in TRet2003Forms of another kind does not
// compile.
template <TGroupShape Shape>
auto CreateGroup(TGroupClient& client, std::string_view literalName) {
  // Lasting keeps the pointer and not a copy, so the text must outlive the group. The macro meets
  // this by passing a string literal.
  const TGroupName name = TGroupName::Lasting(literalName);
  // The three counts are narrowed to 16 bits, so a generated shape must keep each of them at or
  // below 32767.
  constexpr auto numbers = static_cast<std::int16_t>(Shape.Numbers);
  constexpr auto texts = static_cast<std::int16_t>(Shape.Texts);
  constexpr auto choices = static_cast<std::int16_t>(Shape.Choices);
  // The branches return different pointer types. With if constexpr the ones not chosen are
  // discarded, so the auto return type is deduced from a single return; a plain if would not
  // compile.
  if constexpr (Shape.Kind == TGroupKind::page) {
    return TSingleGroup::CreateForModule(&client, name, numbers, texts, choices);
  } else if constexpr (Shape.Kind == TGroupKind::table) {
    return TExpandingGroup::CreateForModule(&client, name, numbers, texts, choices);
  } else if constexpr (Shape.Kind == TGroupKind::copies) {
    // No delete matches this new in the function: the group is registered on the client, which
    // owns it, and the pointer returned is just a way to reach it.
    return new TMultiSingle(&client, name, numbers, texts, choices);
  } else {
    // This branch takes every kind not named above, so a new kind added to TGroupKind would become
    // a TMultiExpanding until it gets its own branch.
    return new TMultiExpanding(&client, name, numbers, texts, choices);
  }
}

}  // namespace calc_returnforms
}  // namespace

// One line per group: its reference, made from its generated shape.
#define CREATE_GROUP(name) forms.name = calc_returnforms::CreateGroup<fields::name::kShape>(client, #name)

// Stops the build when the generated groups and the hand-written count drift apart. It compares
// the two totals only, so it does not notice a group that has no CREATE_GROUP line below; that
// member would stay null.
static_assert(kRet2003FormCount == fields::kGroupCount);

// Adding a group takes a member in TRet2003Forms, a line here and a new value for
// kRet2003FormCount, along with its generated shape.
TRet2003Forms CreateRet2003Forms(TGroupClient& client) {
  TGroupCollection& groups = client.GetGroups();
  // The room is added to what the client already holds: with 4 groups present, the capacity
  // becomes 155.
  groups.SetCapacity(groups.Count() + kRet2003FormCount);
  TRet2003Forms forms;
  // The lines follow the order of the struct members, by name without regard to case, which makes
  // it easy to compare the two lists. That is why SA106FTCR comes after the SA106Foreign groups.
  CREATE_GROUP(ARA);
  CREATE_GROUP(BusinessesTable);
  CREATE_GROUP(CTC);
  CREATE_GROUP(GainsTable);
  CREATE_GROUP(IR124);
  CREATE_GROUP(IR124M);
  CREATE_GROUP(IR203);
  CREATE_GROUP(IR203CarAvailability);
  CREATE_GROUP(IR204);
  CREATE_GROUP(IR204M);
  CREATE_GROUP(IR204MLA);
  CREATE_GROUP(IR204MP);
  CREATE_GROUP(IR204MSP);
  CREATE_GROUP(IR204WAM);
  CREATE_GROUP(IR205);
  CREATE_GROUP(IR206);
  CREATE_GROUP(IR206WS5);
  CREATE_GROUP(IR211);
  CREATE_GROUP(IR220);
  CREATE_GROUP(IR235);
  CREATE_GROUP(IR261);
  CREATE_GROUP(IR261GainsTable);
  CREATE_GROUP(IR261TaperTable);
  CREATE_GROUP(IR300);
  CREATE_GROUP(IR300ExcludedIncomeTable);
  CREATE_GROUP(LifePolicies);
  CREATE_GROUP(MCA);
  CREATE_GROUP(P11D);
  CREATE_GROUP(SA100);
  // Despite the ending of its name, this address group has a page shape, as has the next one, so
  // both come out as a TSingleGroup and have no rows.
  CREATE_GROUP(SA100IssueAddressTable);
  CREATE_GROUP(SA100OfficeAddressTable);
  CREATE_GROUP(SA100WSDividendDistribution);
  CREATE_GROUP(SA100WSDividendDistributionTable);
  CREATE_GROUP(SA100WSDividends);
  CREATE_GROUP(SA100WSDividendsTable);
  CREATE_GROUP(SA100WSGainsAnnuities);
  CREATE_GROUP(SA100WSGainsAnnuitiesTable);
  CREATE_GROUP(SA100WSGainsInsurance);
  CREATE_GROUP(SA100WSGainsInsuranceTable);
  CREATE_GROUP(SA100WSGainsLifeInsurance);
  CREATE_GROUP(SA100WSGainsLifeInsuranceTable);
  CREATE_GROUP(SA100WSGiftAid);
  CREATE_GROUP(SA100WSGiftAidTable);
  CREATE_GROUP(SA100WSInterestDistributions);
  CREATE_GROUP(SA100WSInterestDistributionsTable);
  CREATE_GROUP(SA100WSLoansTable);
  CREATE_GROUP(SA100WSNonQualifyingDistributions);
  CREATE_GROUP(SA100WSNonQualifyingDistributionsTable);
  CREATE_GROUP(SA100WSNotTaxedBankInterest);
  CREATE_GROUP(SA100WSNotTaxedBankInterestTable);
  CREATE_GROUP(SA100WSOtherIncome);
  CREATE_GROUP(SA100WSOtherIncomeTable);
  CREATE_GROUP(SA100WSOtherTaxableIncome);
  CREATE_GROUP(SA100WSOtherTaxableIncomeTable);
  CREATE_GROUP(SA100WSPensions);
  CREATE_GROUP(SA100WSPensionsTable);
  CREATE_GROUP(SA100WSQualifyingPayments);
  CREATE_GROUP(SA100WSQualifyingPaymentsTable);
  CREATE_GROUP(SA100WSRefunds);
  CREATE_GROUP(SA100WSRefundsTable);
  CREATE_GROUP(SA100WSSavingsBonds);
  CREATE_GROUP(SA100WSSavingsBondsTable);
  CREATE_GROUP(SA100WSScripDividends);
  CREATE_GROUP(SA100WSScripDividendsTable);
  CREATE_GROUP(SA100WSTaxedBankInterest);
  CREATE_GROUP(SA100WSTaxedBankInterestTable);
  CREATE_GROUP(SA101);
  CREATE_GROUP(SA101M);
  CREATE_GROUP(SA101MLA);
  CREATE_GROUP(SA101MP);
  CREATE_GROUP(SA101MSP);
  CREATE_GROUP(SA101MWS);
  CREATE_GROUP(SA101WAM);
  CREATE_GROUP(SA101WS);
  CREATE_GROUP(SA102Page1);
  CREATE_GROUP(SA102Page2);
  CREATE_GROUP(SA102Page3);
  CREATE_GROUP(SA102Page4);
  CREATE_GROUP(SA102WS);
  CREATE_GROUP(SA103);
  CREATE_GROUP(SA103L);
  CREATE_GROUP(SA104);
  CREATE_GROUP(SA105);
  CREATE_GROUP(SA105FurnishedTable);
  CREATE_GROUP(SA105OtherRentalsTable);
  CREATE_GROUP(SA106ForeignBenefitsTable);
  CREATE_GROUP(SA106ForeignChargeablePremiumsTable);
  CREATE_GROUP(SA106ForeignDividendIncomeTable);
  CREATE_GROUP(SA106ForeignDividendsInterestTable);
  CREATE_GROUP(SA106ForeignDividendsTable);
  CREATE_GROUP(SA106ForeignInterestEtcTable);
  CREATE_GROUP(SA106ForeignLandAndPropertyTable);
  CREATE_GROUP(SA106ForeignPensionTable);
  CREATE_GROUP(SA106ForeignTrustInterestTable);
  CREATE_GROUP(SA106FTCR);
  CREATE_GROUP(SA106FTCRTable);
  CREATE_GROUP(SA106IncomeFromLandEtcAbroadTable);
  CREATE_GROUP(SA106Page1);
  CREATE_GROUP(SA106Page2);
  CREATE_GROUP(SA106Page3);
  CREATE_GROUP(SA106Page4);
  CREATE_GROUP(SA106Page5);
  CREATE_GROUP(SA106TCRCapitalGainsTable);
  CREATE_GROUP(SA106TCRIncomeTable);
  CREATE_GROUP(SA106WS);
  CREATE_GROUP(SA106WSLifeInsurance);
  CREATE_GROUP(SA106WSLifeInsuranceTable);
  CREATE_GROUP(SA107);
  CREATE_GROUP(SA108ExpensesTable);
  CREATE_GROUP(SA108GW);
  CREATE_GROUP(SA108MasterTable);
  CREATE_GROUP(SA108P1);
  CREATE_GROUP(SA108P1Table);
  CREATE_GROUP(SA108Page2);
  CREATE_GROUP(SA108Page2CapitalLosses);
  CREATE_GROUP(SA108Page2GainsOnAssetsWithMixedUse);
  CREATE_GROUP(SA108Page2GainsOnAssetsWithoutMixedUse);
  CREATE_GROUP(SA108Page2Reliefs);
  CREATE_GROUP(SA108Page4);
  CREATE_GROUP(SA108Page5);
  CREATE_GROUP(SA108Page6);
  CREATE_GROUP(SA108Page7);
  CREATE_GROUP(SA108Page8);
  CREATE_GROUP(SA109);
  CREATE_GROUP(SA109NonResWiz);
  CREATE_GROUP(SA109NumberOfDaysTable1);
  CREATE_GROUP(SA109NumberOfDaysTable2);
  CREATE_GROUP(SA150AgeAllowance);
  CREATE_GROUP(SA150AllocatingIncome);
  CREATE_GROUP(SA150AnnuitiesPayments);
  CREATE_GROUP(SA150CapitalGains);
  CREATE_GROUP(SA150ChildrensTaxCredit);
  CREATE_GROUP(SA150DeductionsAllowances);
  CREATE_GROUP(SA150GrantOfOption);
  CREATE_GROUP(SA150Income);
  CREATE_GROUP(SA150IncomeAfterDeductions);
  CREATE_GROUP(SA150MarriedAllowance);
  CREATE_GROUP(SA150NotionalTax);
  CREATE_GROUP(SA150OtherAdjustments);
  CREATE_GROUP(SA150PaymentsDue);
  CREATE_GROUP(SA150PaymentsOnAccount);
  CREATE_GROUP(SA150QualifyingDistributions);
  CREATE_GROUP(SA150ReliefAdjustments);
  CREATE_GROUP(SA150StudentLoan);
  CREATE_GROUP(SA150TaxDueOnIncome);
  CREATE_GROUP(SA150TaxPaidAtSource);
  CREATE_GROUP(SA150TopSlicing);
  CREATE_GROUP(SACalc);
  CREATE_GROUP(SAChecklist);
  CREATE_GROUP(SAInfo);
  CREATE_GROUP(SASummary);
  // The struct is returned by value, but copying it copies pointers: all copies lead to the same
  // groups on the client.
  return forms;
}

#undef CREATE_GROUP
