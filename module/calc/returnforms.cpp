#include "module/calc/returnforms.h"

#include <string>

#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

// The makers take the counts in the order choices, texts, numbers.
TSingleGroup* Page(TGroupClient& client, const std::string& name, std::int16_t choices, std::int16_t texts,
                   std::int16_t numbers) {
  return TSingleGroup::CreateForModule(&client, name, numbers, texts, choices);
}

TExpandingGroup* Table(TGroupClient& client, const std::string& name, std::int16_t choices, std::int16_t texts,
                       std::int16_t numbers) {
  return TExpandingGroup::CreateForModule(&client, name, numbers, texts, choices);
}

TMultiSingle* PageCopies(TGroupClient& client, const std::string& name, std::int16_t choices, std::int16_t texts,
                         std::int16_t numbers) {
  return new TMultiSingle(&client, name, numbers, texts, choices);
}

TMultiExpanding* TableCopies(TGroupClient& client, const std::string& name, std::int16_t choices,
                             std::int16_t texts, std::int16_t numbers) {
  return new TMultiExpanding(&client, name, numbers, texts, choices);
}

}  // namespace

TRet2003Forms CreateRet2003Forms(TGroupClient& client) {
  TGroupCollection& groups = client.GetGroups();
  groups.SetCapacity(groups.Count() + kRet2003FormCount);
  TRet2003Forms forms;
  forms.ARA = PageCopies(client, "ARA", 0, 0, 12);
  forms.BusinessesTable = Table(client, "BusinessesTable", 0, 1, 6);
  forms.CTC = PageCopies(client, "CTC", 0, 0, 8);
  forms.GainsTable = Table(client, "GainsTable", 0, 0, 3);
  forms.IR124 = PageCopies(client, "IR124", 2, 3, 15);
  forms.IR124M = PageCopies(client, "IR124M", 2, 3, 15);
  forms.IR203 = PageCopies(client, "IR203", 7, 6, 31);
  forms.IR203CarAvailability = TableCopies(client, "IR203CarAvailability", 0, 0, 3);
  forms.IR204 = PageCopies(client, "IR204", 0, 3, 20);
  forms.IR204M = PageCopies(client, "IR204M", 0, 3, 20);
  forms.IR204MLA = PageCopies(client, "IR204MLA", 0, 5, 20);
  forms.IR204MP = PageCopies(client, "IR204MP", 0, 5, 20);
  forms.IR204MSP = PageCopies(client, "IR204MSP", 0, 5, 20);
  forms.IR204WAM = PageCopies(client, "IR204WAM", 0, 5, 20);
  forms.IR205 = PageCopies(client, "IR205", 9, 3, 85);
  forms.IR206 = PageCopies(client, "IR206", 9, 3, 25);
  forms.IR206WS5 = PageCopies(client, "IR206WS5", 0, 3, 6);
  forms.IR211 = PageCopies(client, "IR211", 0, 3, 36);
  forms.IR220 = Page(client, "IR220", 0, 50, 50);
  forms.IR235 = Page(client, "IR235", 0, 50, 50);
  forms.IR261 = Page(client, "IR261", 0, 0, 92);
  forms.IR261GainsTable = Table(client, "IR261GainsTable", 0, 0, 5);
  forms.IR261TaperTable = Table(client, "IR261TaperTable", 0, 0, 5);
  forms.IR300 = Page(client, "IR300", 0, 50, 50);
  forms.IR300ExcludedIncomeTable = Table(client, "IR300ExcludedIncomeTable", 0, 1, 2);
  forms.LifePolicies = Table(client, "LifePolicies", 0, 1, 2);
  forms.MCA = PageCopies(client, "MCA", 2, 0, 18);
  forms.P11D = Table(client, "P11D", 50, 50, 100);
  forms.SA100 = Page(client, "SA100", 85, 78, 132);
  forms.SA100IssueAddressTable = Page(client, "SA100IssueAddressTable", 0, 7, 0);
  forms.SA100OfficeAddressTable = Page(client, "SA100OfficeAddressTable", 0, 7, 0);
  forms.SA100WSDividendDistribution = Page(client, "SA100WSDividendDistribution", 0, 2, 4);
  forms.SA100WSDividendDistributionTable = Table(client, "SA100WSDividendDistributionTable", 0, 2, 3);
  forms.SA100WSDividends = Page(client, "SA100WSDividends", 0, 2, 4);
  forms.SA100WSDividendsTable = Table(client, "SA100WSDividendsTable", 0, 2, 3);
  forms.SA100WSGainsAnnuities = Page(client, "SA100WSGainsAnnuities", 0, 2, 4);
  forms.SA100WSGainsAnnuitiesTable = Table(client, "SA100WSGainsAnnuitiesTable", 0, 2, 2);
  forms.SA100WSGainsInsurance = Page(client, "SA100WSGainsInsurance", 0, 2, 4);
  forms.SA100WSGainsInsuranceTable = Table(client, "SA100WSGainsInsuranceTable", 0, 2, 3);
  forms.SA100WSGainsLifeInsurance = Page(client, "SA100WSGainsLifeInsurance", 0, 2, 4);
  forms.SA100WSGainsLifeInsuranceTable = Table(client, "SA100WSGainsLifeInsuranceTable", 0, 2, 3);
  forms.SA100WSGiftAid = Page(client, "SA100WSGiftAid", 0, 2, 8);
  forms.SA100WSGiftAidTable = Table(client, "SA100WSGiftAidTable", 1, 2, 6);
  forms.SA100WSInterestDistributions = Page(client, "SA100WSInterestDistributions", 0, 2, 4);
  forms.SA100WSInterestDistributionsTable = Table(client, "SA100WSInterestDistributionsTable", 0, 2, 3);
  forms.SA100WSLoansTable = Table(client, "SA100WSLoansTable", 0, 2, 2);
  forms.SA100WSNonQualifyingDistributions = Page(client, "SA100WSNonQualifyingDistributions", 0, 4, 8);
  forms.SA100WSNonQualifyingDistributionsTable = Table(client, "SA100WSNonQualifyingDistributionsTable", 0, 2, 4);
  forms.SA100WSNotTaxedBankInterest = Page(client, "SA100WSNotTaxedBankInterest", 0, 2, 2);
  forms.SA100WSNotTaxedBankInterestTable = Table(client, "SA100WSNotTaxedBankInterestTable", 0, 2, 2);
  forms.SA100WSOtherIncome = Page(client, "SA100WSOtherIncome", 0, 2, 4);
  forms.SA100WSOtherIncomeTable = Table(client, "SA100WSOtherIncomeTable", 0, 2, 3);
  forms.SA100WSOtherTaxableIncome = Page(client, "SA100WSOtherTaxableIncome", 0, 2, 8);
  forms.SA100WSOtherTaxableIncomeTable = Table(client, "SA100WSOtherTaxableIncomeTable", 0, 2, 6);
  forms.SA100WSPensions = Page(client, "SA100WSPensions", 0, 2, 4);
  forms.SA100WSPensionsTable = Table(client, "SA100WSPensionsTable", 0, 2, 4);
  forms.SA100WSQualifyingPayments = Page(client, "SA100WSQualifyingPayments", 0, 0, 2);
  forms.SA100WSQualifyingPaymentsTable = Table(client, "SA100WSQualifyingPaymentsTable", 0, 2, 3);
  forms.SA100WSRefunds = Page(client, "SA100WSRefunds", 0, 2, 4);
  forms.SA100WSRefundsTable = Table(client, "SA100WSRefundsTable", 0, 2, 3);
  forms.SA100WSSavingsBonds = Page(client, "SA100WSSavingsBonds", 0, 2, 4);
  forms.SA100WSSavingsBondsTable = Table(client, "SA100WSSavingsBondsTable", 0, 2, 3);
  forms.SA100WSScripDividends = Page(client, "SA100WSScripDividends", 0, 2, 4);
  forms.SA100WSScripDividendsTable = Table(client, "SA100WSScripDividendsTable", 0, 2, 4);
  forms.SA100WSTaxedBankInterest = Page(client, "SA100WSTaxedBankInterest", 0, 2, 4);
  forms.SA100WSTaxedBankInterestTable = Table(client, "SA100WSTaxedBankInterestTable", 0, 2, 3);
  forms.SA101 = PageCopies(client, "SA101", 11, 13, 32);
  forms.SA101M = PageCopies(client, "SA101M", 4, 7, 62);
  forms.SA101MLA = PageCopies(client, "SA101MLA", 7, 41, 45);
  forms.SA101MP = PageCopies(client, "SA101MP", 7, 6, 39);
  forms.SA101MSP = PageCopies(client, "SA101MSP", 7, 41, 45);
  forms.SA101MWS = PageCopies(client, "SA101MWS", 0, 3, 16);
  forms.SA101WAM = PageCopies(client, "SA101WAM", 7, 41, 45);
  forms.SA101WS = PageCopies(client, "SA101WS", 0, 3, 16);
  forms.SA102Page1 = Page(client, "SA102Page1", 19, 15, 16);
  forms.SA102Page2 = PageCopies(client, "SA102Page2", 15, 4, 48);
  forms.SA102Page3 = PageCopies(client, "SA102Page3", 10, 6, 17);
  forms.SA102Page4 = PageCopies(client, "SA102Page4", 0, 2, 0);
  forms.SA102WS = Page(client, "SA102WS", 0, 3, 80);
  forms.SA103 = PageCopies(client, "SA103", 29, 18, 191);
  forms.SA103L = Page(client, "SA103L", 4, 8, 94);
  forms.SA104 = PageCopies(client, "SA104", 12, 8, 90);
  forms.SA105 = Page(client, "SA105", 7, 2, 46);
  forms.SA105FurnishedTable = Table(client, "SA105FurnishedTable", 1, 1, 11);
  forms.SA105OtherRentalsTable = Table(client, "SA105OtherRentalsTable", 2, 1, 17);
  forms.SA106ForeignBenefitsTable = Table(client, "SA106ForeignBenefitsTable", 2, 1, 7);
  forms.SA106ForeignChargeablePremiumsTable = Table(client, "SA106ForeignChargeablePremiumsTable", 2, 1, 8);
  forms.SA106ForeignDividendIncomeTable = Table(client, "SA106ForeignDividendIncomeTable", 1, 1, 8);
  forms.SA106ForeignDividendsInterestTable = Table(client, "SA106ForeignDividendsInterestTable", 2, 1, 7);
  forms.SA106ForeignDividendsTable = Table(client, "SA106ForeignDividendsTable", 2, 1, 7);
  forms.SA106ForeignInterestEtcTable = Table(client, "SA106ForeignInterestEtcTable", 2, 1, 7);
  forms.SA106ForeignLandAndPropertyTable = Table(client, "SA106ForeignLandAndPropertyTable", 1, 1, 7);
  forms.SA106ForeignPensionTable = Table(client, "SA106ForeignPensionTable", 2, 1, 9);
  forms.SA106ForeignTrustInterestTable = Table(client, "SA106ForeignTrustInterestTable", 2, 1, 8);
  forms.SA106FTCR = Page(client, "SA106FTCR", 0, 1, 8);
  forms.SA106FTCRTable = Table(client, "SA106FTCRTable", 0, 1, 7);
  forms.SA106IncomeFromLandEtcAbroadTable = Table(client, "SA106IncomeFromLandEtcAbroadTable", 1, 1, 4);
  forms.SA106Page1 = Page(client, "SA106Page1", 0, 2, 2);
  forms.SA106Page2 = Page(client, "SA106Page2", 1, 0, 8);
  forms.SA106Page3 = Page(client, "SA106Page3", 2, 0, 2);
  forms.SA106Page4 = PageCopies(client, "SA106Page4", 5, 6, 18);
  forms.SA106Page5 = Page(client, "SA106Page5", 0, 5, 12);
  forms.SA106TCRCapitalGainsTable = Table(client, "SA106TCRCapitalGainsTable", 1, 0, 10);
  forms.SA106TCRIncomeTable = Table(client, "SA106TCRIncomeTable", 1, 2, 6);
  forms.SA106WS = PageCopies(client, "SA106WS", 0, 3, 115);
  forms.SA106WSLifeInsurance = Page(client, "SA106WSLifeInsurance", 0, 2, 4);
  forms.SA106WSLifeInsuranceTable = Table(client, "SA106WSLifeInsuranceTable", 0, 1, 6);
  forms.SA107 = Page(client, "SA107", 1, 5, 31);
  forms.SA108ExpensesTable = TableCopies(client, "SA108ExpensesTable", 0, 1, 3);
  forms.SA108GW = PageCopies(client, "SA108GW", 0, 1, 5);
  forms.SA108MasterTable = Table(client, "SA108MasterTable", 21, 19, 47);
  forms.SA108P1 = Page(client, "SA108P1", 0, 2, 7);
  forms.SA108P1Table = Table(client, "SA108P1Table", 1, 2, 3);
  forms.SA108Page2 = Page(client, "SA108Page2", 0, 0, 31);
  forms.SA108Page2CapitalLosses = Table(client, "SA108Page2CapitalLosses", 3, 2, 4);
  forms.SA108Page2GainsOnAssetsWithMixedUse = Table(client, "SA108Page2GainsOnAssetsWithMixedUse", 6, 4, 19);
  forms.SA108Page2GainsOnAssetsWithoutMixedUse = Table(client, "SA108Page2GainsOnAssetsWithoutMixedUse", 4, 2, 11);
  forms.SA108Page2Reliefs = Table(client, "SA108Page2Reliefs", 1, 2, 1);
  forms.SA108Page4 = Table(client, "SA108Page4", 2, 3, 0);
  forms.SA108Page5 = Table(client, "SA108Page5", 2, 8, 0);
  forms.SA108Page6 = Table(client, "SA108Page6", 2, 3, 0);
  forms.SA108Page7 = PageCopies(client, "SA108Page7", 0, 2, 0);
  forms.SA108Page8 = PageCopies(client, "SA108Page8", 3, 0, 22);
  forms.SA109 = Page(client, "SA109", 24, 8, 8);
  forms.SA109NonResWiz = Page(client, "SA109NonResWiz", 62, 0, 0);
  forms.SA109NumberOfDaysTable1 = Table(client, "SA109NumberOfDaysTable1", 0, 0, 3);
  forms.SA109NumberOfDaysTable2 = Table(client, "SA109NumberOfDaysTable2", 0, 0, 3);
  forms.SA150AgeAllowance = Page(client, "SA150AgeAllowance", 0, 0, 11);
  forms.SA150AllocatingIncome = Page(client, "SA150AllocatingIncome", 0, 0, 40);
  forms.SA150AnnuitiesPayments = Page(client, "SA150AnnuitiesPayments", 0, 0, 6);
  forms.SA150CapitalGains = Page(client, "SA150CapitalGains", 0, 0, 24);
  forms.SA150ChildrensTaxCredit = Page(client, "SA150ChildrensTaxCredit", 0, 0, 7);
  forms.SA150DeductionsAllowances = Page(client, "SA150DeductionsAllowances", 0, 0, 22);
  forms.SA150GrantOfOption = Page(client, "SA150GrantOfOption", 0, 0, 15);
  forms.SA150Income = Page(client, "SA150Income", 0, 0, 33);
  forms.SA150IncomeAfterDeductions = Page(client, "SA150IncomeAfterDeductions", 0, 0, 50);
  forms.SA150MarriedAllowance = Page(client, "SA150MarriedAllowance", 2, 0, 17);
  forms.SA150NotionalTax = Page(client, "SA150NotionalTax", 0, 0, 25);
  forms.SA150OtherAdjustments = Page(client, "SA150OtherAdjustments", 0, 0, 9);
  forms.SA150PaymentsDue = Page(client, "SA150PaymentsDue", 0, 0, 50);
  forms.SA150PaymentsOnAccount = Page(client, "SA150PaymentsOnAccount", 0, 0, 5);
  forms.SA150QualifyingDistributions = Page(client, "SA150QualifyingDistributions", 0, 0, 6);
  forms.SA150ReliefAdjustments = Page(client, "SA150ReliefAdjustments", 0, 0, 60);
  forms.SA150StudentLoan = Page(client, "SA150StudentLoan", 0, 0, 50);
  forms.SA150TaxDueOnIncome = Page(client, "SA150TaxDueOnIncome", 0, 0, 17);
  forms.SA150TaxPaidAtSource = Page(client, "SA150TaxPaidAtSource", 0, 0, 14);
  forms.SA150TopSlicing = Page(client, "SA150TopSlicing", 0, 0, 46);
  forms.SACalc = Page(client, "SACalc", 1, 6, 0);
  forms.SAChecklist = Page(client, "SAChecklist", 130, 41, 41);
  forms.SAInfo = Page(client, "SAInfo", 12, 50, 10);
  forms.SASummary = Page(client, "SASummary", 15, 50, 278);
  return forms;
}
