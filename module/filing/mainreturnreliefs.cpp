// MainReturn, questions 14 to 16: relief for pension contributions, other
// reliefs, gifts to charity and the allowances.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/sa100common.h"
#include "module/filing/filingelements.h"
#include "module/filing/mainreturn.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kPensionContributionsQuestion = SA100::kDoYouWantToClaimReliefChoice_29;
constexpr std::int32_t kReliefsQuestion = SA100::kDoYouWantToClaimAnyChoice;
constexpr std::int32_t kCharityQuestion = SA100::kDoYouWantToClaimReliefChoice_73;
constexpr std::int32_t kAllowancesQuestion = SA100::kDoYouWantToClaimBlindChoice;
constexpr std::int32_t kWifesFullName = SA100::kBox16_5Text;  // text, box 16.5

void AddPensionContributions(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kPensionContributionsQuestion, kYes)) return;
  TXmlNode& relief = *main.AddChild("ReliefForPensionContributions");
  AddYesNo(relief, "Claim", true);
  AddAmountGroup(relief, pages, "RetirementAnnuityContracts",
                 {{"PaymentsMade", 59},
                  {"PaymentsUsedInEarlierYears", 60},
                  {"PaymentsToBeCarriedBack", 61},
                  {"PaymentsBroughtBack", 62},
                  {"ReliefClaimed", 63}});
  AddAmountGroup(
      relief, pages, "PaymentsToPersonalPension",
      {{"PaymentsMade", 64}, {"PaymentsCarriedBack", 65}, {"PaymentsBroughtBack", 66}, {"ReliefClaimed", 67}});
  AddAmountGroup(relief, pages, "ContributionsToOtherPension",
                 {{"ContributionsNotDeducted", 68}, {"GrossPaymentsMade", 69}});
}

void AddOtherReliefs(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kReliefsQuestion, kYes)) return;
  TXmlNode& reliefs = *main.AddChild("ClaimFollowingReliefs");
  AddYesNo(reliefs, "Claim", true);
  AddReturnAmounts(reliefs, pages, {{"InterestOnQualifyingLoans", 70}, {"AlimonyPayments", 71}});
  AddReturnDate(reliefs, pages, "FormerSpouseBirthDate", 120);
  AddReturnAmounts(reliefs, pages,
                   {{"VentureCapitalTrusts", 72},
                    {"EnterpriseInvestmentSchemes", 73},
                    {"CommunityInvestmentPreviousYears", 74},
                    {"CommunityInvestmentCurrentYear", 75},
                    {"TotalCommunityInvestment", 76},
                    {"PostCessationExpensesEtc", 77},
                    {"Annuities", 78},
                    {"PaymentsToATradeUnion", 79},
                    {"WidowsAndOrphans", 80},
                    {"ReliefOnRedemptionOfBonusSharesEtc", 81}});
}

void AddGiftsToCharity(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kCharityQuestion, kYes)) return;
  TXmlNode& gifts = *main.AddChild("GiftsToCharity");
  AddYesNo(gifts, "Claim", true);
  AddReturnAmounts(gifts, pages,
                   {{"GiftAid", 96},
                    {"OneOffPayments", 97},
                    {"PaymentsTreatedAsPreviousYear", 98},
                    {"GiftsOfShares", 99},
                    {"GiftsOfProperty", 100}});
}

// The husband's claim names his wife; without her name the claim is the
// wife's own.
void AddMarriedCouplesAllowance(TXmlNode& allowances, TMainReturnPages& pages) {
  TXmlNode& married = *allowances.AddChild("MarriedCouplesAllowance");
  AddReturnDate(married, pages, "DateOfBirth", 122);
  AddReturnDate(married, pages, "SpousesDateOfBirth", 123);
  if (HasText(ReturnText(pages, kWifesFullName))) {
    TXmlNode& man = *married.AddChild("MCAman");
    AddReturnText(man, pages, "WifesFullName", kWifesFullName);
    AddReturnDate(man, pages, "DateOfMarriage", 124);
    AddChoiceFlag(man, pages, "SharedMCA", 32, 1);
    AddChoiceFlag(man, pages, "MCAtoWife", 32, 2);
    AddReturnDate(man, pages, "DateOfBirthOfFormerWife", 125);
    return;
  }
  TXmlNode& woman = *married.AddChild("MCAwoman");
  AddChoiceFlag(woman, pages, "SharedMCA", 34, 1);
  AddChoiceFlag(woman, pages, "MCAallocatedToWife", 34, 2);
  AddReturnText(woman, pages, "HusbandsFullName", 16);
  AddReturnDate(woman, pages, "DateOfMarriage", 126);
}

void AddChildTaxCredit(TXmlNode& allowances, TMainReturnPages& pages) {
  TXmlNode& credit = *allowances.AddChild("ChildTaxCredit");
  AddReturnDate(credit, pages, "BirthDateOfChildUnder16", 127);
  AddChoiceFlag(credit, pages, "OwnChildOrOwnExpense", 36, 1);
  AddChoiceFlag(credit, pages, "ChildLivedWithYouThroughoutYear", 37, 1);
  AddReturnAmount(credit, pages, "AgreedShareOfCTC", 82);
  AddReturnText(credit, pages, "PartnersSurname", 19);
  AddReturnText(credit, pages, "PartnersNINO", 20);
  AddChoiceFlag(credit, pages, "HigherIncome", 38, 1);
  AddChoiceFlag(credit, pages, "PartnerHigherIncome", 38, 2);
  AddChoiceFlag(credit, pages, "HigherRateTax", 40, 1);
  AddChoiceFlag(credit, pages, "IclaimAllCTC", 40, 2);
  AddChoiceFlag(credit, pages, "SeparateClaimsForHalfCTC", 40, 3);
  AddChoiceFlag(credit, pages, "PartnerClaimsAllCTC", 40, 4);
  AddReturnAmount(credit, pages, "ClaimingShareOfCTC", 83);
}

void AddSurplusAllowances(TXmlNode& allowances, TMainReturnPages& pages) {
  TXmlNode& surplus = *allowances.AddChild("TransferOfSurplusAllowances");
  AddChoiceFlag(surplus, pages, "SpouseToHaveUnusedAllowances", 44, 1);
  AddChoiceFlag(surplus, pages, "WantToHaveYourSpousesUnusedAllowances", 45, 1);
  AddChoiceFlag(surplus, pages, "WantToHavePartnersUnusedCTC", 46, 1);
  AddChoiceFlag(surplus, pages, "SurplusCTCtransferedToPartner", 47, 1);
  AddReturnAmounts(surplus, pages, {{"BlindPersonsSurplus", 84}, {"MarriedCouplesSurplus", 85}, {"SurplusCTC", 86}});
}

void AddAllowances(TXmlNode& main, TMainReturnPages& pages) {
  if (!ChoiceIs(pages, kAllowancesQuestion, kYes)) return;
  TXmlNode& allowances = *main.AddChild("ClaimFollowingAllowances");
  AddYesNo(allowances, "Claim", true);
  TXmlNode& blind = *allowances.AddChild("BlindPersonsAllowance");
  AddReturnDate(blind, pages, "DateOfRegistration", 121);
  AddReturnText(blind, pages, "LocalAuthority", 10);
  AddMarriedCouplesAllowance(allowances, pages);
  AddChildTaxCredit(allowances, pages);
  AddSurplusAllowances(allowances, pages);
}

}  // namespace

void AddReliefQuestions(TXmlNode& main, TMainReturnPages& pages) {
  AddPensionContributions(main, pages);
  AddOtherReliefs(main, pages);
  AddGiftsToCharity(main, pages);
  AddAllowances(main, pages);
}
