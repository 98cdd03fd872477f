// MainReturn, questions 14 to 16: relief for pension contributions, other
// reliefs, gifts to charity and the allowances.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/sa100common.h"
#include "module/filing/filingelements.h"
#include "module/filing/mainreturn.h"

namespace {
namespace filing_mainreturnreliefs {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Each of these four question fields decides whether one section is written: its function returns
// before adding a container unless the answer is kYes. Boxes filled in under a question answered
// otherwise therefore leave no trace in the return.
constexpr std::int32_t kPensionContributionsQuestion =
    SA100::kQuestion14ReliefForPensionContributionsDoYouWantToClaimReliefChoice;
constexpr std::int32_t kReliefsQuestion = SA100::kDoYouWantToClaimAnyChoice;
constexpr std::int32_t kCharityQuestion = SA100::kQuestion15AGiftsToCharityDoYouWantToClaimReliefChoice;
// Despite the field's name this answer covers the whole allowances section: blind person's,
// married couple's, child tax credit and the surplus transfers all depend on it.
constexpr std::int32_t kAllowancesQuestion = SA100::kDoYouWantToClaimBlindChoice;
// Used twice: its presence selects the husband's layout, and its text is then written there as
// WifesFullName.
constexpr std::int32_t kWifesFullName = SA100::kBox16_5Text;  // text, box 16.5

// Boxes 14.1 to 14.11, split over three groups by kind of payment. PaymentsMade,
// PaymentsBroughtBack and ReliefClaimed occur in two of the groups, so the enclosing group is what
// tells box 14.1 from box 14.6.
void AddPensionContributions(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kPensionContributionsQuestion, kYes)) return;
  TXmlNode& relief = *main.AddChild("ReliefForPensionContributions");
  // The literal true is enough because the function has already returned for an answer other than
  // yes. A return without the claim has no section at all, not one with Claim set to no.
  AddYesNo(relief, "Claim", true);
  AddAmountGroup(relief, pages, "RetirementAnnuityContracts",
                 {{"PaymentsMade", SA100::kBox14_1},
                  {"PaymentsUsedInEarlierYears", SA100::kBox14_2},
                  {"PaymentsToBeCarriedBack", SA100::kBox14_3},
                  {"PaymentsBroughtBack", SA100::kBox14_4},
                  {"ReliefClaimed", SA100::kBox14_5}});
  AddAmountGroup(relief, pages, "PaymentsToPersonalPension",
                 {{"PaymentsMade", SA100::kBox14_6},
                  {"PaymentsCarriedBack", SA100::kBox14_7},
                  {"PaymentsBroughtBack", SA100::kBox14_8},
                  {"ReliefClaimed", SA100::kBox14_9}});
  AddAmountGroup(relief, pages, "ContributionsToOtherPension",
                 {{"ContributionsNotDeducted", SA100::kBox14_10}, {"GrossPaymentsMade", SA100::kBox14_11}});
}

// Boxes 15.1 to 15.12, in the order of the form. They hang directly under the section's container,
// with no groups as in question 14.
void AddOtherReliefs(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kReliefsQuestion, kYes)) return;
  TXmlNode& reliefs = *main.AddChild("ClaimFollowingReliefs");
  AddYesNo(reliefs, "Claim", true);
  AddReturnAmounts(reliefs, pages,
                   {{"InterestOnQualifyingLoans", SA100::kBox15_1}, {"AlimonyPayments", SA100::kBox15_2}});
  // The birth date sits between boxes 15.2 and 15.3, which is why the amounts are written in two
  // calls. Joining the two lists would move the date before or after all of them.
  AddReturnDate(reliefs, pages, "FormerSpouseBirthDate", SA100::kBox15_2A);
  AddReturnAmounts(reliefs, pages,
                   {{"VentureCapitalTrusts", SA100::kBox15_3},
                    {"EnterpriseInvestmentSchemes", SA100::kBox15_4},
                    {"CommunityInvestmentPreviousYears", SA100::kBox15_5},
                    {"CommunityInvestmentCurrentYear", SA100::kBox15_6},
                    {"TotalCommunityInvestment", SA100::kBox15_7},
                    {"PostCessationExpensesEtc", SA100::kBox15_8},
                    {"Annuities", SA100::kBox15_9},
                    {"PaymentsToATradeUnion", SA100::kBox15_10},
                    {"WidowsAndOrphans", SA100::kBox15_11},
                    {"ReliefOnRedemptionOfBonusSharesEtc", SA100::kBox15_12}});
}

// Boxes 15A.1 to 15A.5, a question of its own beside the other reliefs: either section can be
// written without the other.
void AddGiftsToCharity(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kCharityQuestion, kYes)) return;
  TXmlNode& gifts = *main.AddChild("GiftsToCharity");
  AddYesNo(gifts, "Claim", true);
  AddReturnAmounts(gifts, pages,
                   {{"GiftAid", SA100::kBox15A_1},
                    {"OneOffPayments", SA100::kBox15A_2},
                    {"PaymentsTreatedAsPreviousYear", SA100::kBox15A_3},
                    {"GiftsOfShares", SA100::kBox15A_4},
                    {"GiftsOfProperty", SA100::kBox15A_5}});
}

// The husband's claim names his wife; without her name the claim is the
// wife's own.
void AddMarriedCouplesAllowance(TXmlNode& allowances, TMainReturnPages& pages) {
  // Both birth dates go in for either spouse, ahead of the branch. After them comes exactly one of
  // MCAman and MCAwoman.
  TXmlNode& married = *allowances.AddChild("MarriedCouplesAllowance");
  AddReturnDate(married, pages, "DateOfBirth", SA100::kBox16_3);
  AddReturnDate(married, pages, "SpousesDateOfBirth", SA100::kBox16_4);
  // The layout follows from the text of box 16.5 alone. If that box is empty while the marriage
  // date in box 16.6 is filled, the claim still goes out as MCAwoman, and boxes 16.6, 16.7 and
  // 16.9 are not read.
  if (HasText(ReturnText(pages, kWifesFullName))) {
    TXmlNode& man = *married.AddChild("MCAman");
    AddReturnText(man, pages, "WifesFullName", kWifesFullName);
    AddReturnDate(man, pages, "DateOfMarriage", SA100::kBox16_6);
    // One choice feeds two elements, the last argument being the answer each stands for. Box 16.7
    // holds a single value, so 1 belongs to SharedMCA and 2 to MCAtoWife, and both cannot apply
    // together.
    AddChoiceFlag(man, pages, "SharedMCA", SA100::kBox16_7Choice, 1);
    AddChoiceFlag(man, pages, "MCAtoWife", SA100::kBox16_7Choice, 2);
    AddReturnDate(man, pages, "DateOfBirthOfFormerWife", SA100::kBox16_9);
    // Leaving here is what keeps MCAwoman from being added after MCAman.
    return;
  }
  TXmlNode& woman = *married.AddChild("MCAwoman");
  // Same pairing as box 16.7 on the husband's side, but read from box 16.10, so an answer given in
  // the other spouse's box has no effect here.
  AddChoiceFlag(woman, pages, "SharedMCA", SA100::kBox16_10Choice, 1);
  AddChoiceFlag(woman, pages, "MCAallocatedToWife", SA100::kBox16_10Choice, 2);
  AddReturnText(woman, pages, "HusbandsFullName", SA100::kBox16_12Text);
  AddReturnDate(woman, pages, "DateOfMarriage", SA100::kBox16_13);
}

// Boxes 16.14 to 16.26. The container is added before its boxes are read, so a claim for some
// other allowance brings it in as well.
void AddChildTaxCredit(TXmlNode& allowances, TMainReturnPages& pages) {
  TXmlNode& credit = *allowances.AddChild("ChildTaxCredit");
  AddReturnDate(credit, pages, "BirthDateOfChildUnder16", SA100::kBox16_14);
  AddChoiceFlag(credit, pages, "OwnChildOrOwnExpense", SA100::kBox16_15Choice, 1);
  AddChoiceFlag(credit, pages, "ChildLivedWithYouThroughoutYear", SA100::kBox16_16Choice, 1);
  AddReturnAmount(credit, pages, "AgreedShareOfCTC", SA100::kBox16_17);
  AddReturnText(credit, pages, "PartnersSurname", SA100::kBox16_18Text);
  AddReturnText(credit, pages, "PartnersNINO", SA100::kBox16_19Text);
  AddChoiceFlag(credit, pages, "HigherIncome", SA100::kBox16_20Choice, 1);
  AddChoiceFlag(credit, pages, "PartnerHigherIncome", SA100::kBox16_20Choice, 2);
  // The four answers of box 16.23 become four separate elements. An answer of 3, for instance,
  // matches SeparateClaimsForHalfCTC and none of its neighbours. A new answer needs its own line
  // with its own number.
  AddChoiceFlag(credit, pages, "HigherRateTax", SA100::kBox16_23Choice, 1);
  AddChoiceFlag(credit, pages, "IclaimAllCTC", SA100::kBox16_23Choice, 2);
  AddChoiceFlag(credit, pages, "SeparateClaimsForHalfCTC", SA100::kBox16_23Choice, 3);
  AddChoiceFlag(credit, pages, "PartnerClaimsAllCTC", SA100::kBox16_23Choice, 4);
  AddReturnAmount(credit, pages, "ClaimingShareOfCTC", SA100::kBox16_26);
}

void AddSurplusAllowances(TXmlNode& allowances, TMainReturnPages& pages) {
  TXmlNode& surplus = *allowances.AddChild("TransferOfSurplusAllowances");
  // These four flags come from four different boxes, each compared with 1, so several can apply at
  // once, unlike the alternatives of box 16.23.
  AddChoiceFlag(surplus, pages, "SpouseToHaveUnusedAllowances", SA100::kBox16_27Choice, 1);
  AddChoiceFlag(surplus, pages, "WantToHaveYourSpousesUnusedAllowances", SA100::kBox16_28Choice, 1);
  AddChoiceFlag(surplus, pages, "WantToHavePartnersUnusedCTC", SA100::kBox16_29Choice, 1);
  AddChoiceFlag(surplus, pages, "SurplusCTCtransferedToPartner", SA100::kBox16_30Choice, 1);
  AddReturnAmounts(surplus, pages,
                   {{"BlindPersonsSurplus", SA100::kBox16_31},
                    {"MarriedCouplesSurplus", SA100::kBox16_32},
                    {"SurplusCTC", SA100::kBox16_33}});
}

// Once the question is answered yes, the four allowance containers are added in the order of boxes
// 16.1 to 16.33, whichever allowance is really being claimed.
void AddAllowances(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kAllowancesQuestion, kYes)) return;
  TXmlNode& allowances = *main.AddChild("ClaimFollowingAllowances");
  AddYesNo(allowances, "Claim", true);
  TXmlNode& blind = *allowances.AddChild("BlindPersonsAllowance");
  AddReturnDate(blind, pages, "DateOfRegistration", SA100::kBox16_1);
  AddReturnText(blind, pages, "LocalAuthority", SA100::kBox16_2Text);
  AddMarriedCouplesAllowance(allowances, pages);
  AddChildTaxCredit(allowances, pages);
  AddSurplusAllowances(allowances, pages);
}

}  // namespace filing_mainreturnreliefs
}  // namespace

// Adds up to four sections to the caller's element in question order. The sections test their own
// questions and share nothing but the pages they read, so the calls depend on each other only for
// the order of the elements.
void AddReliefQuestions(TXmlNode& main, TMainReturnPages& pages) {
  using namespace filing_mainreturnreliefs;
  AddPensionContributions(main, pages);
  AddOtherReliefs(main, pages);
  AddGiftsToCharity(main, pages);
  AddAllowances(main, pages);
}
