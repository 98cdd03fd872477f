// Ministers: one Minister per copy of the ministers of religion pages
// (SA101M), whatever the SA100 boxes say; the container comes with the
// first copy.
#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/mainreturn.h"
#include "module/filing/pageelements.h"
#include "module/filing/sections.h"

namespace {

constexpr int kAdditionalInformationLines = 4;

void AddIncomeReceived(TXmlNode& received, TSingleGroup& copy) {
  TXmlNode& income = *received.AddChild("Income");
  AddPageAmountGroup(income, copy, "SalaryOrStipend", {{"Tax", 0}, {"Gross", 1}});
  AddPageAmounts(income, copy, {{"Fees", 2}, {"Offerings", 4}});
  AddPageAmountGroup(income, copy, "GiftsAndGrants", {{"Tax", 5}, {"Gross", 6}});
  AddPageAmounts(income, copy, {{"PersonalAndVicarageExpenses", 7}, {"LivingAccommodationEtc", 8}});
  AddPageAmountGroup(income, copy, "RoundSumExpenses", {{"Tax", 9}, {"Gross", 10}});
  AddPageAmounts(income, copy, {{"ExcessMileageAllowance", 11}});
  AddPageAmountGroup(income, copy, "OtherIncome", {{"Tax", 12}, {"Gross", 13}});
  AddPageAmounts(income, copy, {{"TotalTaxPaid", 14}, {"TotalIncome", 15}});
}

void AddBenefitsAndExpensesReceived(TXmlNode& minister, TSingleGroup& copy) {
  TXmlNode& received = *minister.AddChild("BenefitsAndExpensesReceived");
  AddIncomeReceived(received, copy);
  AddPageAmountGroup(received, copy, "BenefitsAndExpensesPayments",
                     {{"CarProvidedForYou", 16},
                      {"FuelForCar", 17},
                      {"VicarageServicesAndBenefits", 18},
                      {"InterestFreeAndLowInterestLoans", 19},
                      {"OtherBenefits", 20},
                      {"ExpensesPaymentsReceived", 21},
                      {"TotalBenefitsAndExpenses", 22}});
  AddPageAmounts(received, copy, {{"TaxableIncomeBenefits", 23}});
}

void AddOtherIncome(TXmlNode& minister, TSingleGroup& copy) {
  TXmlNode& other = *minister.AddChild("OtherIncome");
  AddPageAmountGroup(other, copy, "ChaplaincyIncome", {{"Tax", 35}, {"Gross", 36}});
  AddPageAmountGroup(other, copy, "AnyOtherIncome", {{"Tax", 37}, {"Gross", 38}});
  AddPageAmountGroup(other, copy, "ClergyPension", {{"Tax", 39}, {"Gross", 40}});
  AddPageAmounts(other, copy, {{"TotalTax", 41}, {"TotalIncome", 42}});
  AddPageAmountGroup(other, copy, "LumpSumsAndCompPayments",
                     {{"FromBoxB", 43}, {"FromBoxK", 44}, {"FromBoxL", 45}, {"UKtax", 46}, {"Total", 47}});
  AddPageAmounts(other, copy,
                 {{"ForeignEarnings", 48},
                  {"ForeignTaxForWhichTaxCreditReliefNotClaimed", 49},
                  {"TotalUKtaxPaid", 50},
                  {"TotalTaxableIncome", 51}});
}

void AddMinister(TXmlNode& ministers, TSingleGroup& copy) {
  TXmlNode& minister = *ministers.AddChild("Minister");
  if (AnyText(copy, {0, 1})) {
    TXmlNode& details = *minister.AddChild("PersonalDetails");
    AddPageText(details, copy, "NatureOfPost", 0);
    AddPageText(details, copy, "NameOfChurch", 1);
  }
  AddBenefitsAndExpensesReceived(minister, copy);
  AddPageAmountGroup(minister, copy, "ExpensesPaidOut",
                     {{"Rent", 24},
                      {"MaintenanceOfVicarage", 25},
                      {"TravellingCapitalAllowances", 26},
                      {"Books", 27},
                      {"StationeryPostageAndTelephone", 28},
                      {"RobesAndExpenses", 29},
                      {"Secretarial", 30},
                      {"OtherExpenses", 31},
                      {"TotalExpensesPaidOut", 32},
                      {"ServiceBenefitCap", 33},
                      {"TaxableIncomeLessExpenses", 34}});
  AddOtherIncome(minister, copy);
  AddPageAmounts(minister, copy, {{"StudentLoanRepaid", 52}});
  AddAdditionalInformation(minister, copy.GetText(2), kAdditionalInformationLines);
}

}  // namespace

void AddMinisters(TBuildXML& builder) {
  TMultiSingle& pages = *builder.Source().Forms.SA101M;
  if (pages.GetCopyCount() == 0) return;
  TXmlNode& ministers = *builder.ReturnElement().AddChild("Ministers");
  for (std::int32_t c = 0; c < pages.GetCopyCount(); ++c) AddMinister(ministers, PageCopy(pages, c));
}
