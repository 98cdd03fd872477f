// TRet2003Forms: the 151 named field groups of a 2003 return, one typed
// reference each, and the function that creates them on a client. The
// client owns the groups (its group list, sorted by name); these references
// let the calculation reach a group without looking it up by name.
//
// Kinds: a page is a TSingleGroup, a table a TExpandingGroup whose rows are
// pages, copies of a page a TMultiSingle, copies of a table a
// TMultiExpanding. Each is made from its group's generated shape (choice,
// text and number fields of one page, row or copy, from moduledata/groups.txt).
#pragma once

#include <cstdint>

// Declares the set of pointers through which the calculation reaches a return's field groups, and
// the function that fills it. The group classes are only declared in advance, since pointers need
// no more; code that calls a group's methods must include that class's own header. The type of
// each member tells a caller how to read it: directly for a page, row by row for a table, or over
// all copies for a page that can be repeated. The pointers come from CreateRet2003Forms and stay
// usable as long as the client keeps the groups.
class TExpandingGroup;
class TGroupClient;
class TMultiExpanding;
class TMultiSingle;
class TSingleGroup;

// The number of named groups a return holds.
inline constexpr std::int32_t kRet2003FormCount = 151;

// The struct owns nothing, and a default-made one holds only null pointers, so the calculation
// needs one filled by CreateRet2003Forms. A const reference to it protects the pointers but not
// the groups: the calculation functions take const TRet2003Forms& and still write figures through
// it. Member names are also the registered group names, because the creating macro turns them into
// text, so renaming a member renames its group.
struct TRet2003Forms {
  TMultiSingle* ARA = nullptr;
  TExpandingGroup* BusinessesTable = nullptr;
  TMultiSingle* CTC = nullptr;
  TExpandingGroup* GainsTable = nullptr;
  TMultiSingle* IR124 = nullptr;
  TMultiSingle* IR124M = nullptr;
  TMultiSingle* IR203 = nullptr;
  // One of the two members made of repeated tables, the other being SA108ExpensesTable. Reaching a
  // figure takes both a copy and a row.
  TMultiExpanding* IR203CarAvailability = nullptr;
  TMultiSingle* IR204 = nullptr;
  TMultiSingle* IR204M = nullptr;
  TMultiSingle* IR204MLA = nullptr;
  TMultiSingle* IR204MP = nullptr;
  TMultiSingle* IR204MSP = nullptr;
  TMultiSingle* IR204WAM = nullptr;
  TMultiSingle* IR205 = nullptr;
  TMultiSingle* IR206 = nullptr;
  TMultiSingle* IR206WS5 = nullptr;
  TMultiSingle* IR211 = nullptr;
  TSingleGroup* IR220 = nullptr;
  TSingleGroup* IR235 = nullptr;
  TSingleGroup* IR261 = nullptr;
  TExpandingGroup* IR261GainsTable = nullptr;
  TExpandingGroup* IR261TaperTable = nullptr;
  TSingleGroup* IR300 = nullptr;
  TExpandingGroup* IR300ExcludedIncomeTable = nullptr;
  // A table although its name does not say so, as are P11D and the SA108Page4 to SA108Page6
  // members. Go by the declared type and not by the ending of the name.
  TExpandingGroup* LifePolicies = nullptr;
  TMultiSingle* MCA = nullptr;
  TExpandingGroup* P11D = nullptr;
  // The main return page exists once, so its boxes are read with a plain GetNumber, and worksheets
  // in other groups bring their totals here.
  TSingleGroup* SA100 = nullptr;
  // A single page in spite of the word Table, like the member after it, so there are no rows to
  // walk.
  TSingleGroup* SA100IssueAddressTable = nullptr;
  TSingleGroup* SA100OfficeAddressTable = nullptr;
  // From here most worksheets come in pairs, a page for the totals and a table for the entries.
  // Gift Aid shows the pattern: the table's amounts are summed into SA100WSGiftAid, and that total
  // goes on to SA100.
  TSingleGroup* SA100WSDividendDistribution = nullptr;
  TExpandingGroup* SA100WSDividendDistributionTable = nullptr;
  TSingleGroup* SA100WSDividends = nullptr;
  TExpandingGroup* SA100WSDividendsTable = nullptr;
  TSingleGroup* SA100WSGainsAnnuities = nullptr;
  TExpandingGroup* SA100WSGainsAnnuitiesTable = nullptr;
  TSingleGroup* SA100WSGainsInsurance = nullptr;
  TExpandingGroup* SA100WSGainsInsuranceTable = nullptr;
  TSingleGroup* SA100WSGainsLifeInsurance = nullptr;
  TExpandingGroup* SA100WSGainsLifeInsuranceTable = nullptr;
  TSingleGroup* SA100WSGiftAid = nullptr;
  TExpandingGroup* SA100WSGiftAidTable = nullptr;
  TSingleGroup* SA100WSInterestDistributions = nullptr;
  TExpandingGroup* SA100WSInterestDistributionsTable = nullptr;
  // This table has no page of totals beside it, unlike its neighbours.
  TExpandingGroup* SA100WSLoansTable = nullptr;
  TSingleGroup* SA100WSNonQualifyingDistributions = nullptr;
  TExpandingGroup* SA100WSNonQualifyingDistributionsTable = nullptr;
  TSingleGroup* SA100WSNotTaxedBankInterest = nullptr;
  TExpandingGroup* SA100WSNotTaxedBankInterestTable = nullptr;
  TSingleGroup* SA100WSOtherIncome = nullptr;
  TExpandingGroup* SA100WSOtherIncomeTable = nullptr;
  TSingleGroup* SA100WSOtherTaxableIncome = nullptr;
  TExpandingGroup* SA100WSOtherTaxableIncomeTable = nullptr;
  TSingleGroup* SA100WSPensions = nullptr;
  TExpandingGroup* SA100WSPensionsTable = nullptr;
  TSingleGroup* SA100WSQualifyingPayments = nullptr;
  TExpandingGroup* SA100WSQualifyingPaymentsTable = nullptr;
  TSingleGroup* SA100WSRefunds = nullptr;
  TExpandingGroup* SA100WSRefundsTable = nullptr;
  TSingleGroup* SA100WSSavingsBonds = nullptr;
  TExpandingGroup* SA100WSSavingsBondsTable = nullptr;
  TSingleGroup* SA100WSScripDividends = nullptr;
  TExpandingGroup* SA100WSScripDividendsTable = nullptr;
  TSingleGroup* SA100WSTaxedBankInterest = nullptr;
  TExpandingGroup* SA100WSTaxedBankInterestTable = nullptr;
  TMultiSingle* SA101 = nullptr;
  TMultiSingle* SA101M = nullptr;
  TMultiSingle* SA101MLA = nullptr;
  TMultiSingle* SA101MP = nullptr;
  TMultiSingle* SA101MSP = nullptr;
  TMultiSingle* SA101MWS = nullptr;
  TMultiSingle* SA101WAM = nullptr;
  TMultiSingle* SA101WS = nullptr;
  // Page 1 exists once while pages 2 to 4 are repeated. The option grant relief therefore reads
  // the tax paid from here with GetNumber, but sums the relief claimed over the copies of
  // SA102Page3.
  TSingleGroup* SA102Page1 = nullptr;
  TMultiSingle* SA102Page2 = nullptr;
  TMultiSingle* SA102Page3 = nullptr;
  TMultiSingle* SA102Page4 = nullptr;
  TSingleGroup* SA102WS = nullptr;
  // SA103 can have several copies, whereas SA103L is a single page, so code written for one does
  // not carry over to the other.
  TMultiSingle* SA103 = nullptr;
  TSingleGroup* SA103L = nullptr;
  TMultiSingle* SA104 = nullptr;
  TSingleGroup* SA105 = nullptr;
  TExpandingGroup* SA105FurnishedTable = nullptr;
  TExpandingGroup* SA105OtherRentalsTable = nullptr;
  TExpandingGroup* SA106ForeignBenefitsTable = nullptr;
  TExpandingGroup* SA106ForeignChargeablePremiumsTable = nullptr;
  TExpandingGroup* SA106ForeignDividendIncomeTable = nullptr;
  TExpandingGroup* SA106ForeignDividendsInterestTable = nullptr;
  TExpandingGroup* SA106ForeignDividendsTable = nullptr;
  TExpandingGroup* SA106ForeignInterestEtcTable = nullptr;
  TExpandingGroup* SA106ForeignLandAndPropertyTable = nullptr;
  TExpandingGroup* SA106ForeignPensionTable = nullptr;
  TExpandingGroup* SA106ForeignTrustInterestTable = nullptr;
  TSingleGroup* SA106FTCR = nullptr;
  TExpandingGroup* SA106FTCRTable = nullptr;
  TExpandingGroup* SA106IncomeFromLandEtcAbroadTable = nullptr;
  TSingleGroup* SA106Page1 = nullptr;
  TSingleGroup* SA106Page2 = nullptr;
  TSingleGroup* SA106Page3 = nullptr;
  TMultiSingle* SA106Page4 = nullptr;
  TSingleGroup* SA106Page5 = nullptr;
  TExpandingGroup* SA106TCRCapitalGainsTable = nullptr;
  TExpandingGroup* SA106TCRIncomeTable = nullptr;
  TMultiSingle* SA106WS = nullptr;
  TSingleGroup* SA106WSLifeInsurance = nullptr;
  TExpandingGroup* SA106WSLifeInsuranceTable = nullptr;
  TSingleGroup* SA107 = nullptr;
  TMultiExpanding* SA108ExpensesTable = nullptr;
  TMultiSingle* SA108GW = nullptr;
  TExpandingGroup* SA108MasterTable = nullptr;
  TSingleGroup* SA108P1 = nullptr;
  TExpandingGroup* SA108P1Table = nullptr;
  TSingleGroup* SA108Page2 = nullptr;
  TExpandingGroup* SA108Page2CapitalLosses = nullptr;
  TExpandingGroup* SA108Page2GainsOnAssetsWithMixedUse = nullptr;
  TExpandingGroup* SA108Page2GainsOnAssetsWithoutMixedUse = nullptr;
  TExpandingGroup* SA108Page2Reliefs = nullptr;
  TExpandingGroup* SA108Page4 = nullptr;
  TExpandingGroup* SA108Page5 = nullptr;
  TExpandingGroup* SA108Page6 = nullptr;
  TMultiSingle* SA108Page7 = nullptr;
  TMultiSingle* SA108Page8 = nullptr;
  TSingleGroup* SA109 = nullptr;
  TSingleGroup* SA109NonResWiz = nullptr;
  TExpandingGroup* SA109NumberOfDaysTable1 = nullptr;
  TExpandingGroup* SA109NumberOfDaysTable2 = nullptr;
  // The SA150 groups are all single pages and hold the working of the tax calculation. They feed
  // one another: SA150GrantOfOption, for example, takes its bands from SA150AllocatingIncome, so
  // that one must be filled first.
  TSingleGroup* SA150AgeAllowance = nullptr;
  TSingleGroup* SA150AllocatingIncome = nullptr;
  TSingleGroup* SA150AnnuitiesPayments = nullptr;
  TSingleGroup* SA150CapitalGains = nullptr;
  TSingleGroup* SA150ChildrensTaxCredit = nullptr;
  TSingleGroup* SA150DeductionsAllowances = nullptr;
  TSingleGroup* SA150GrantOfOption = nullptr;
  TSingleGroup* SA150Income = nullptr;
  TSingleGroup* SA150IncomeAfterDeductions = nullptr;
  TSingleGroup* SA150MarriedAllowance = nullptr;
  TSingleGroup* SA150NotionalTax = nullptr;
  TSingleGroup* SA150OtherAdjustments = nullptr;
  TSingleGroup* SA150PaymentsDue = nullptr;
  TSingleGroup* SA150PaymentsOnAccount = nullptr;
  TSingleGroup* SA150QualifyingDistributions = nullptr;
  TSingleGroup* SA150ReliefAdjustments = nullptr;
  TSingleGroup* SA150StudentLoan = nullptr;
  TSingleGroup* SA150TaxDueOnIncome = nullptr;
  TSingleGroup* SA150TaxPaidAtSource = nullptr;
  TSingleGroup* SA150TopSlicing = nullptr;
  TSingleGroup* SACalc = nullptr;
  // Holds answers that the calculation partly sets itself, such as the two claim choices, next to
  // ones it reads, such as whether income was taxed under PAYE.
  TSingleGroup* SAChecklist = nullptr;
  TSingleGroup* SAInfo = nullptr;
  TSingleGroup* SASummary = nullptr;
};

// Creates the return's groups on Client (room for all of them reserved in
// its group list first); each registers with the client under its name.
TRet2003Forms CreateRet2003Forms(TGroupClient& client);
