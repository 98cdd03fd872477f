// Employments: one Employment per copy of the employment pages (SA101),
// written only when the SA100 employment box is ticked. A copy on which one
// of the three no-payment boxes is ticked needs no pages and is left out;
// the container comes with the first copy written.
#include <array>
#include <string>

#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/filingelements.h"
#include "module/filing/mainreturn.h"
#include "module/filing/pageelements.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_employments {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kEmploymentPages = SA100::kEmploymentPagesChoice;  // SA100 choice, ticked = 1

// All three choices must be exactly 0. Any other value in one of them, not only 1, drops the copy.
bool NeedsPages(TSingleGroup& copy) {
  return copy.GetChoice(SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisOfficeChoice) == 0 &&
         copy.GetChoice(SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisDirectorshipChoice) ==
             0 &&
         copy.GetChoice(SA101::kYouAreNotResidentInTheChoice) == 0;
}

// DetailsOfEmployer is added without a test, so each Employment has it even when the page's
// employer fields are empty. It also comes first, because AddEmployment calls this before anything
// else.
void AddEmployer(TXmlNode& employment, TSingleGroup& copy) {
  TXmlNode& employer = *employment.AddChild("DetailsOfEmployer");
  AddPageText(employer, copy, "PAYEreference", SA101::kBox1_1Text);
  AddPageText(employer, copy, "EmployersName", SA101::kBox1_2Text);
  AddPageDate(employer, copy, "DateEmploymentStarted", SA101::kBox1_3);
  AddPageDate(employer, copy, "DateEmploymentFinished", SA101::kBox1_4);
  // Only the first two address lines decide whether EmployersAddress is written. The third and
  // fourth lines and the postcode go along with them but do not open the element by themselves.
  if (AnyText(copy, {SA101::kBox1_5Text, SA101::kEmployersAddressSecondLineText})) {
    // The first three lines become Line elements through AddAddress, while the fourth is passed
    // separately and becomes the ShortLine.
    const std::array<std::string, 3> lines = {copy.GetText(SA101::kBox1_5Text),
                                              copy.GetText(SA101::kEmployersAddressSecondLineText),
                                              copy.GetText(SA101::kEmployersAddressThirdLineText)};
    AddAddress(*employer.AddChild("EmployersAddress"), lines, copy.GetText(SA101::kEmployersAddressFourthLineText),
               copy.GetText(SA101::kEmployersPostcodeText));
  }
  // Both flags are written for every copy. Only a choice of 1 gives "yes", so an unanswered
  // question reads "no".
  AddYesNo(employer, "Director", copy.GetChoice(SA101::kBox1_6Choice) == 1);
  AddYesNo(employer, "CloseCompany", copy.GetChoice(SA101::kBox1_7Choice) == 1);
}

// The Income element, made by the first group that is written and shared
// by the later ones.
class TIncome {
 public:
  explicit TIncome(TXmlNode& employment) : employment_(employment) {}
  // The first call adds the element and later calls return the same one. Call it only after a
  // group's own test has passed, because the call itself creates Income and an early one would
  // leave an empty element in the document.
  TXmlNode& Node() {
    if (income_ == nullptr) income_ = employment_.AddChild("Income");
    return *income_;
  }

 private:
  TXmlNode& employment_;
  // Stays null while no group has been written, so a copy without income figures gets no Income
  // element.
  TXmlNode* income_ = nullptr;
};

// The range tested runs on to the tax box 1.11, so tax alone opens Money: pay of 0 with tax of 50
// sums to 50 and is written. A total of 0 or less writes nothing, and leaves Income unmade as
// well.
void AddMoney(TIncome& income, TSingleGroup& copy) {
  if (copy.SumRange(SA101::kBox1_8, SA101::kBox1_11) <= 0) return;
  TXmlNode& money = *income.Node().AddChild("Money");
  AddPageAmounts(money, copy, {{"P60", SA101::kBox1_8}, {"Tips", SA101::kBox1_9}, {"OtherPayments", SA101::kBox1_10}});
  // Tax is added apart from the other three because it passes allowNegative. With pay of 500 and
  // tax of -40 the group sums to 460, so Money is written and the negative tax is handed on as an
  // allowed value.
  AddAmount(money, "Tax", copy.GetNumber(SA101::kBox1_11), true, false);
}

void AddBenefits(TIncome& income, TSingleGroup& copy) {
  // The test comes before income.Node(), so a copy whose benefits sum to 0 or less does not cause
  // Income to be made.
  if (copy.SumRange(SA101::kBox1_12, SA101::kBox1_23) <= 0) return;
  AddPageAmountGroup(income.Node(), copy, "BenefitsAndExpenses",
                     {{"AssetsTransferred", SA101::kBox1_12},
                      {"VouchersEtc", SA101::kBox1_13},
                      {"Accommodation", SA101::kBox1_14},
                      {"ExcessMileage", SA101::kBox1_15},
                      {"CompanyCars", SA101::kBox1_16},
                      {"FuelForCompanyCars", SA101::kBox1_17},
                      {"Vans", SA101::kBox1_18},
                      {"InterestFreeAndLowInterestLoans", SA101::kBox1_19},
                      {"PrivateMedicalInsurance", SA101::kBox1_21},
                      {"OtherBenefits", SA101::kBox1_22},
                      {"ExpensesEtcReceived", SA101::kBox1_23}});
}

// The two halves are summed separately and each is written on its own result; the shared parent
// needs at least one of them. With reliefs of 0 and 30000 in box 1.27, the parent holds
// TaxableLumpSums alone. Returning early when both fail keeps an empty parent, and possibly an
// empty Income, out of the document.
void AddLumpSums(TIncome& income, TSingleGroup& copy) {
  const bool reliefs = copy.SumRange(SA101::kBox1_24, SA101::kBox1_26) > 0;
  const bool taxable = copy.SumRange(SA101::kBox1_27, SA101::kBox1_30) > 0;
  if (!reliefs && !taxable) return;
  TXmlNode& lumpSums = *income.Node().AddChild("LumpSumsAndCompensationPayments");
  if (reliefs) {
    AddPageAmountGroup(lumpSums, copy, "Reliefs",
                       {{"Exemption", SA101::kBox1_24},
                        {"ForeignServiceAndDisability", SA101::kBox1_25},
                        {"RetirementAndDeathLumpSums", SA101::kBox1_26}});
  }
  if (taxable) {
    AddPageAmountGroup(lumpSums, copy, "TaxableLumpSums",
                       {{"FromBoxB", SA101::kBox1_27},
                        {"FromBoxK", SA101::kBox1_28},
                        {"FromBoxL", SA101::kBox1_29},
                        {"Tax", SA101::kBox1_30}});
  }
}

// An amount of its own element, written when above 0.
void AddPositiveAmount(TIncome& income, TSingleGroup& copy, std::string_view name, std::int32_t field) {
  // The amount is checked here, before income.Node() is evaluated as an argument; otherwise a
  // field of 0 would still create Income.
  if (copy.GetNumber(field) > 0) AddPageAmounts(income.Node(), copy, {{name, field}});
}

// Box 1.36 is a choice and is not part of the sum. Its yes or no answer is therefore written only
// when the four expense boxes total more than 0.
void AddExpenses(TIncome& income, TSingleGroup& copy) {
  if (copy.SumRange(SA101::kBox1_32, SA101::kBox1_35) <= 0) return;
  TXmlNode& expenses = *income.Node().AddChild("ExpensesIncurred");
  AddPageAmounts(expenses, copy,
                 {{"TravelAndSubsistenceCosts", SA101::kBox1_32},
                  {"FixedDeductionsForExpenses", SA101::kBox1_33},
                  {"ProfessionalFees", SA101::kBox1_34},
                  {"OtherExpenses", SA101::kBox1_35}});
  AddYesNo(expenses, "TravelBetweenHomeAndWork", copy.GetChoice(SA101::kBox1_36Choice) == 1);
}

// The order of these calls is the order of the elements inside Income, so moving one changes the
// document. The TIncome object lives for one copy only, which gives each Employment its own
// Income.
void AddIncome(TXmlNode& employment, TSingleGroup& copy) {
  TIncome income(employment);
  AddMoney(income, copy);
  AddBenefits(income, copy);
  AddLumpSums(income, copy);
  // The last argument is a field number of the SA101 group, read with GetNumber just like the
  // named constants elsewhere.
  AddPositiveAmount(income, copy, "ForeignEarningsNotTaxableInTheUK", 24);
  AddExpenses(income, copy);
  AddPositiveAmount(income, copy, "ForeignEarningsDeduction", 29);
  AddPositiveAmount(income, copy, "ForeignTaxForWhichTaxCreditReliefNotClaimed", 30);
}

void AddEmployment(TXmlNode& employments, TSingleGroup& copy) {
  TXmlNode& employment = *employments.AddChild("Employment");
  AddEmployer(employment, copy);
  AddIncome(employment, copy);
  // The student loan figures and the additional information belong to Employment itself, after
  // Income and outside it, so they do not depend on there being any income.
  AddPageAmounts(employment, copy, {{"StudentLoanRepaid", SA101::kBox1_39}});
  AddYesNo(employment, "TeachersLoan", copy.GetChoice(SA101::kBox1_39AChoice) == 1);
  AddAdditionalInformation(employment, copy.GetText(SA101::kAdditionalInformationAboutThisEmploymentAsText),
                           additionalinformation::kEmployment);
}

}  // namespace filing_employments
}  // namespace

void AddEmployments(TBuildXML& builder) {
  using namespace filing_employments;
  const TRet2003Forms& forms = builder.Source().Forms;
  if (forms.SA100->GetChoice(kEmploymentPages) != 1) return;
  TXmlNode* employments = nullptr;
  for (std::int32_t c = 0; c < forms.SA101->GetCopyCount(); ++c) {
    TSingleGroup& copy = PageCopy(*forms.SA101, c);
    // The check precedes the creation of the container, so a return whose copies are all left out
    // has no Employments element. With three copies of which the second is left out, the container
    // is made at the first and holds two Employment elements.
    if (!NeedsPages(copy)) continue;
    if (employments == nullptr) employments = builder.ReturnElement().AddChild("Employments");
    AddEmployment(*employments, copy);
  }
}
