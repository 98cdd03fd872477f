// Partnerships: one Partnership per copy of the partnership pages (SA104),
// in the full layout when the copy is a full partnership form, else the
// short one.
#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/returnforms.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_partnership {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// This answer on the main return outranks the pages themselves: partnership copies that exist
// while it is not 1 are left out.
constexpr std::int32_t kPartnershipPages = SA100::kPartnershipPagesChoice;  // SA100 choice: pages in use when 1
// Any value other than 1, including an unanswered 0, leads to the short layout.
constexpr std::int32_t kFullForm =
    SA104::kWhichPartnershipPagesYouFillInChoice;  // choice: 1 for the full partnership form
constexpr std::int32_t kAdditionalInformation = SA104::kAdditionalInformationAboutThisPartnershipAsText;
// The three Class 4 boxes of this form, bundled because AddClass4NIC takes the boxes to read as an
// argument.
constexpr TClass4Fields kClass4 = {SA104::kBox4_23Choice, SA104::kBox4_24, SA104::kBox4_25};
constexpr std::int32_t kShareOfCIS25Deductions = SA104::kBox4_75;  // box 4.75
constexpr std::int32_t kShareOfTaxDeducted = SA104::kBox4_75A;     // box 4.75A

// Boxes 4.1 to 4.22, common to both layouts and therefore written before the form is examined.
void AddTradingProfits(TXmlNode& partnership, TSingleGroup& page) {
  AddPageText(partnership, page, "PartnershipRefNumber", SA104::kBox4_1Text);
  AddPageText(partnership, page, "Trade", SA104::kBox4_2Text);
  AddPageDate(partnership, page, "DateStartedAsPartner", SA104::kBox4_3);
  AddPageDate(partnership, page, "DateStoppedAsPartner", SA104::kBox4_4);
  AddPageDate(partnership, page, "PeriodBegins", SA104::kBox4_5);
  AddPageDate(partnership, page, "PeriodEnds", SA104::kBox4_6);
  // The third value marks an amount that may go out negative. A loss of 1,200 held as -1200 in box
  // 4.7 keeps its sign, whereas the same figure in box 4.13 would become 0.00. Boxes 4.14 to 4.19
  // are unmarked as well, so a loss there has to be held as a positive amount to be reported.
  AddPageAmounts(partnership, page,
                 {{"YourShareOfTheProfitOrLoss", SA104::kBox4_7, true},
                  {"AdjustmentToArriveAtProfitOrLoss", SA104::kBox4_8, true},
                  {"OverlapBroughtForward", SA104::kBox4_9},
                  {"OverlapUsed", SA104::kBox4_10},
                  {"OverlapCarriedForward", SA104::kBox4_11},
                  {"FarmersAveraging", SA104::kBox4_12, true},
                  {"ChangeOfBasisAdjustment", SA104::kBox4_12A, true},
                  {"NetProfit", SA104::kBox4_13},
                  {"AllowableLoss", SA104::kBox4_14},
                  {"LossOffsetAgainstOtherIncome", SA104::kBox4_15},
                  {"LossToCarryBack", SA104::kBox4_16},
                  {"LossToCarryForward", SA104::kBox4_17},
                  {"LossesBroughtForward", SA104::kBox4_18},
                  {"LossesBroughtForwardUsedThisYear", SA104::kBox4_19},
                  {"TaxableProfit", SA104::kBox4_20},
                  {"AddAmountsNotIncludedInThePartnershipAccounts", SA104::kBox4_21},
                  {"TotalTaxableProfits", SA104::kBox4_22}});
}

// Box 4.75A travels in ShareOfCIS25Deductions; ShareOfTaxDeducted is never
// written.
void AddCISDeductions(TXmlNode& partnership, TSingleGroup& page) {
  AddAmountWithExtra(partnership, page, "ShareOfCIS25Deductions", kShareOfCIS25Deductions, kShareOfTaxDeducted);
}

// Boxes 4.26 to 4.67, written for the full form only. After the two period dates come six groups,
// one per kind of income, and each group is present even when all its boxes are zero.
void AddUntaxedIncome(TXmlNode& partnership, TSingleGroup& page) {
  AddPageDate(partnership, page, "UntaxedIncomeBasisPeriodBegins", SA104::kBox4_26);
  AddPageDate(partnership, page, "UntaxedIncomeBasisPeriodEnds", SA104::kBox4_27);
  // Many child names return in the groups that follow: AdjustmentToIncome, for example, is box
  // 4.29 here and box 4.32 in the next group. When changing a box, go by the group and not by the
  // element name. The adjustments are signed, as they can lower the income.
  AddPageAmountGroup(partnership, page, "IncomeFromUKsavings",
                     {{"AllocatedShareOfIncome", SA104::kBox4_28},
                      {"AdjustmentToIncome", SA104::kBox4_29, true},
                      {"AdjustedIncomeForBasisPeriod", SA104::kBox4_30}});
  AddPageAmountGroup(partnership, page, "IncomeFromForeignSavingsEtc",
                     {{"AllocatedIncome", SA104::kBox4_31},
                      {"AdjustmentToIncome", SA104::kBox4_32, true},
                      {"TotalForeignTax", SA104::kBox4_33},
                      {"AdjustedIncomeForBasisPeriod", SA104::kBox4_34},
                      {"UntaxedIncomeLiableAt20", SA104::kBox4_35}});
  // Loss and income are kept as separate amounts here, each with its own signed adjustment, boxes
  // 4.38 and 4.39.
  AddPageAmountGroup(partnership, page, "OtherUntaxedUKincome",
                     {{"AllocatedLoss", SA104::kBox4_36},
                      {"AllocatedIncome", SA104::kBox4_37},
                      {"AdjustmentToLoss", SA104::kBox4_38, true},
                      {"AdjustmentToIncome", SA104::kBox4_39, true},
                      {"LossBroughtForward", SA104::kBox4_40},
                      {"LossCarriedForward", SA104::kBox4_41},
                      {"TaxableProfit", SA104::kBox4_42}});
  // Matches the UK group before it, with one addition: the foreign tax of box 4.48, placed between
  // the loss brought forward and the loss carried forward.
  AddPageAmountGroup(partnership, page, "OtherUntaxedForeignIncome",
                     {{"AllocatedLoss", SA104::kBox4_43},
                      {"AllocatedIncome", SA104::kBox4_44},
                      {"AdjustmentToLoss", SA104::kBox4_45, true},
                      {"AdjustmentToIncome", SA104::kBox4_46, true},
                      {"LossBroughtForward", SA104::kBox4_47},
                      {"TotalForeignTax", SA104::kBox4_48},
                      {"LossCarriedForward", SA104::kBox4_49},
                      {"TaxableProfit", SA104::kBox4_50}});
  AddPageAmountGroup(partnership, page, "IncomeFromOffshoreFunds",
                     {{"AllocatedIncome", SA104::kBox4_51},
                      {"AdjustmentToIncome", SA104::kBox4_52, true},
                      {"TotalForeignTax", SA104::kBox4_53},
                      {"TaxableProfit", SA104::kBox4_54}});
  // Box 4.55 holds profit and loss in one figure, so it has to be signed. The losses in the later
  // boxes have elements of their own and are written as positive amounts.
  AddPageAmountGroup(partnership, page, "IncomeFromUKlandProperty",
                     {{"AllocatedProfitOrLoss", SA104::kBox4_55, true},
                      {"AdjustmentToProfitLoss", SA104::kBox4_56, true},
                      {"LossBroughtForward", SA104::kBox4_57A},
                      {"LossOffset", SA104::kBox4_57B},
                      {"LossCarriedForward", SA104::kBox4_58},
                      {"TaxableProfit", SA104::kBox4_59},
                      {"AllocatedLossFurnishedHolidayLet", SA104::kBox4_60},
                      {"LossToSetAgainstOtherIncome", SA104::kBox4_61},
                      {"LossToCarryBack", SA104::kBox4_62},
                      {"LossToSetOffAgainstOtherProperty", SA104::kBox4_63},
                      {"OverlapReliefBF", SA104::kBox4_64},
                      {"OverlapReliefUsed", SA104::kBox4_65},
                      {"OverlapProfitCF", SA104::kBox4_66},
                      {"UntaxedIncomeFromThisBusiness", SA104::kBox4_67}});
}

void AddFullLayout(TXmlNode& partnership, TSingleGroup& page) {
  AddUntaxedIncome(partnership, page);
  // The list is not in plain numerical order: boxes 4.68A to 4.70A, for income liable at 10, stand
  // before boxes 4.68 to 4.70, for income liable at 20. The elements come out in list order, so
  // sorting the boxes would change the return.
  AddPageAmounts(partnership, page,
                 {{"ShareOfTaxedIncomeLiableAt10", SA104::kBox4_68A},
                  {"ForeignTax", SA104::kBox4_69A},
                  {"TaxedIncomeLiableAt10", SA104::kBox4_70A},
                  {"ShareOfTaxedIncomeLiableAt20", SA104::kBox4_68},
                  {"ForeignTaxDeductedOnIncomeAbove", SA104::kBox4_69},
                  {"TaxedIncomeLiableAt20", SA104::kBox4_70},
                  {"ShareOfOtherTaxedIncome", SA104::kBox4_71},
                  {"ForeignTaxDeductedOnIncomeWithinPreviousBox", SA104::kBox4_72},
                  {"ShareOfOtherTaxedAndUntaxedIncome", SA104::kBox4_73},
                  {"ShareOfIncomeTax", SA104::kBox4_74}});
  // Boxes 4.75 and 4.75A share one element and need their own writer. That breaks the amounts into
  // two lists, with this call holding the place between boxes 4.74 and 4.76.
  AddCISDeductions(partnership, page);
  AddPageAmounts(partnership, page,
                 {{"ShareOfTaxCredits", SA104::kBox4_76},
                  {"TotalOfBoxes", SA104::kBox4_77},
                  {"ShareOfNotionalIncomeTax", SA104::kBox4_78}});
}

// A selection from the full layout under the same element names: boxes 4.70, 4.73, 4.74, the CIS
// deductions and 4.77. Whatever else a copy holds in boxes 4.26 to 4.78, such as tax credits in
// box 4.76, is not written for a short form.
void AddShortLayout(TXmlNode& partnership, TSingleGroup& page) {
  AddPageAmounts(partnership, page,
                 {{"TaxedIncomeLiableAt20", SA104::kBox4_70},
                  {"ShareOfOtherTaxedAndUntaxedIncome", SA104::kBox4_73},
                  {"ShareOfIncomeTax", SA104::kBox4_74}});
  AddCISDeductions(partnership, page);
  AddPageAmounts(partnership, page, {{"TotalOfBoxes", SA104::kBox4_77}});
}

// Trading profits, Class 4 and the additional information are the same for both forms; only the
// part between them varies. The form is read per copy, so one return can mix full and short
// partnerships.
void AddPartnership(TBuildXML& builder, TXmlNode& partnerships, TSingleGroup& page) {
  TXmlNode& partnership = *partnerships.AddChild("Partnership");
  AddTradingProfits(partnership, page);
  AddClass4NIC(builder, partnership, page, kClass4);
  if (page.GetChoice(kFullForm) == 1) {
    AddFullLayout(partnership, page);
  } else {
    AddShortLayout(partnership, page);
  }
  // Read from this copy's own text field, so the limit of twenty lines applies to each partnership
  // separately.
  AddAdditionalInformation(partnership, page.GetText(kAdditionalInformation), additionalinformation::kPartnership);
}

}  // namespace filing_partnership
}  // namespace

void AddPartnerships(TBuildXML& builder) {
  using namespace filing_partnership;
  const TRet2003Forms& forms = builder.Source().Forms;
  // Returning here leaves the partnership pages unread when the main return does not say they are
  // in use.
  if (forms.SA100->GetChoice(kPartnershipPages) != 1) return;
  // Stays null until a copy turns up, so a return that says yes but has no copies gets no empty
  // Partnerships element.
  TXmlNode* partnerships = nullptr;
  for (std::int32_t copy = 0; copy < forms.SA104->GetCopyCount(); ++copy) {
    // Runs on the first pass only; later copies are added to the same container, in copy order.
    if (partnerships == nullptr) partnerships = builder.ReturnElement().AddChild("Partnerships");
    AddPartnership(builder, *partnerships, PageCopy(*forms.SA104, copy));
  }
}
