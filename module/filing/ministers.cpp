// Ministers: one Minister per copy of the ministers of religion pages
// (SA101M), whatever the SA100 boxes say; the container comes with the
// first copy.
#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/mainreturn.h"
#include "module/filing/pageelements.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_ministers {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Boxes 1M.1 to 1M.15 in form order, switching between tax and gross pairs, which need a group,
// and single amounts. A pair's group stays even when both boxes are zero, while a single amount of
// zero is left out: with boxes 1M.3, 1M.5 and 1M.6 all zero there is no Fees element but still an
// empty GiftsAndGrants.
void AddIncomeReceived(TXmlNode& received, TSingleGroup& copy) {
  TXmlNode& income = *received.AddChild("Income");
  // No amount on the ministers pages is marked Signed, so a negative figure, say -5 in box 1M.1,
  // is written as 0.00.
  AddPageAmountGroup(income, copy, "SalaryOrStipend", {{"Tax", SA101M::kBox1M_1}, {"Gross", SA101M::kBox1M_2}});
  AddPageAmounts(income, copy, {{"Fees", SA101M::kBox1M_3}, {"Offerings", SA101M::kBox1M_4}});
  AddPageAmountGroup(income, copy, "GiftsAndGrants", {{"Tax", SA101M::kBox1M_5}, {"Gross", SA101M::kBox1M_6}});
  AddPageAmounts(income, copy,
                 {{"PersonalAndVicarageExpenses", SA101M::kBox1M_7}, {"LivingAccommodationEtc", SA101M::kBox1M_8}});
  AddPageAmountGroup(income, copy, "RoundSumExpenses", {{"Tax", SA101M::kBox1M_9}, {"Gross", SA101M::kBox1M_10}});
  AddPageAmounts(income, copy, {{"ExcessMileageAllowance", SA101M::kBox1M_11}});
  AddPageAmountGroup(income, copy, "OtherIncome", {{"Tax", SA101M::kBox1M_12}, {"Gross", SA101M::kBox1M_13}});
  // The totals are read from their own boxes and not added up here, so they agree with the lines
  // above only as far as the page itself does.
  AddPageAmounts(income, copy, {{"TotalTaxPaid", SA101M::kBox1M_14}, {"TotalIncome", SA101M::kBox1M_15}});
}

// Income is nested inside this container, next to the benefits group, and box 1M.23 closes it as a
// plain amount outside that group.
void AddBenefitsAndExpensesReceived(TXmlNode& minister, TSingleGroup& copy) {
  TXmlNode& received = *minister.AddChild("BenefitsAndExpensesReceived");
  AddIncomeReceived(received, copy);
  AddPageAmountGroup(received, copy, "BenefitsAndExpensesPayments",
                     {{"CarProvidedForYou", SA101M::kBox1M_16},
                      {"FuelForCar", SA101M::kBox1M_17},
                      {"VicarageServicesAndBenefits", SA101M::kBox1M_18},
                      {"InterestFreeAndLowInterestLoans", SA101M::kBox1M_19},
                      {"OtherBenefits", SA101M::kBox1M_20},
                      {"ExpensesPaymentsReceived", SA101M::kBox1M_21},
                      {"TotalBenefitsAndExpenses", SA101M::kBox1M_22}});
  AddPageAmounts(received, copy, {{"TaxableIncomeBenefits", SA101M::kBox1M_23}});
}

// Boxes 1M.35 to 1M.51. TotalIncome is also the name of an element inside Income, where it carries
// box 1M.15; here it carries box 1M.42, and only the parent tells them apart.
void AddOtherIncome(TXmlNode& minister, TSingleGroup& copy) {
  TXmlNode& other = *minister.AddChild("OtherIncome");
  AddPageAmountGroup(other, copy, "ChaplaincyIncome", {{"Tax", SA101M::kBox1M_35}, {"Gross", SA101M::kBox1M_36}});
  AddPageAmountGroup(other, copy, "AnyOtherIncome", {{"Tax", SA101M::kBox1M_37}, {"Gross", SA101M::kBox1M_38}});
  AddPageAmountGroup(other, copy, "ClergyPension", {{"Tax", SA101M::kBox1M_39}, {"Gross", SA101M::kBox1M_40}});
  AddPageAmounts(other, copy, {{"TotalTax", SA101M::kBox1M_41}, {"TotalIncome", SA101M::kBox1M_42}});
  AddPageAmountGroup(other, copy, "LumpSumsAndCompPayments",
                     {{"FromBoxB", SA101M::kBox1M_43},
                      {"FromBoxK", SA101M::kBox1M_44},
                      {"FromBoxL", SA101M::kBox1M_45},
                      {"UKtax", SA101M::kBox1M_46},
                      {"Total", SA101M::kBox1M_47}});
  AddPageAmounts(other, copy,
                 {{"ForeignEarnings", SA101M::kBox1M_48},
                  {"ForeignTaxForWhichTaxCreditReliefNotClaimed", SA101M::kBox1M_49},
                  {"TotalUKtaxPaid", SA101M::kBox1M_50},
                  {"TotalTaxableIncome", SA101M::kBox1M_51}});
}

// Writes one copy of the pages. The calls follow the box numbers: 1M.1 to 1M.23, then 1M.24 to
// 1M.34, 1M.35 to 1M.51 and last 1M.52, so a new block belongs where its boxes fall.
void AddMinister(TXmlNode& ministers, TSingleGroup& copy) {
  TXmlNode& minister = *ministers.AddChild("Minister");
  // PersonalDetails is the one container here that depends on its content: it appears when at
  // least one of the two texts is filled. A further detail has to be added to this test as well as
  // to the block, or it would be lost when it is the only one given.
  if (AnyText(copy, {SA101M::kNatureOfThePostText, SA101M::kNameOfTheChurchOrCongregationText})) {
    TXmlNode& details = *minister.AddChild("PersonalDetails");
    AddPageText(details, copy, "NatureOfPost", SA101M::kNatureOfThePostText);
    AddPageText(details, copy, "NameOfChurch", SA101M::kNameOfTheChurchOrCongregationText);
  }
  AddBenefitsAndExpensesReceived(minister, copy);
  AddPageAmountGroup(minister, copy, "ExpensesPaidOut",
                     {{"Rent", SA101M::kBox1M_24},
                      {"MaintenanceOfVicarage", SA101M::kBox1M_25},
                      {"TravellingCapitalAllowances", SA101M::kBox1M_26},
                      {"Books", SA101M::kBox1M_27},
                      {"StationeryPostageAndTelephone", SA101M::kBox1M_28},
                      {"RobesAndExpenses", SA101M::kBox1M_29},
                      {"Secretarial", SA101M::kBox1M_30},
                      {"OtherExpenses", SA101M::kBox1M_31},
                      {"TotalExpensesPaidOut", SA101M::kBox1M_32},
                      {"ServiceBenefitCap", SA101M::kBox1M_33},
                      {"TaxableIncomeLessExpenses", SA101M::kBox1M_34}});
  AddOtherIncome(minister, copy);
  AddPageAmounts(minister, copy, {{"StudentLoanRepaid", SA101M::kBox1M_52}});
  // The text is limited to the four lines kMinisters allows, far fewer than most other pages get.
  AddAdditionalInformation(minister, copy.GetText(SA101M::kAdditionalInformationAboutThisPostAsText),
                           additionalinformation::kMinisters);
}

}  // namespace filing_ministers
}  // namespace

void AddMinisters(TBuildXML& builder) {
  using namespace filing_ministers;
  TMultiSingle& pages = *builder.Source().Forms.SA101M;
  // Without this return a taxpayer with no ministers pages would get an empty Ministers element.
  if (pages.GetCopyCount() == 0) return;
  TXmlNode& ministers = *builder.ReturnElement().AddChild("Ministers");
  // Copies are numbered from 0, and the Minister elements come out in the order of the copies.
  for (std::int32_t c = 0; c < pages.GetCopyCount(); ++c) AddMinister(ministers, PageCopy(pages, c));
}
