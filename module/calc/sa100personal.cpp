/*
 * Keeps the personal details of SAInfo in step with their boxes on the SA100, and derives the full
 * name line and the tax calculation choice from them. The constant tables at the top say which
 * field belongs with which, and the sync functions walk through them. UpdatePersonalInformation
 * handles the front of the return first, since the name line is built from the texts synced there,
 * and then the calculation choice, the repayment nominee and the signatory. Finally it makes sure
 * that certain multi-copy pages have at least one copy.
 */
#include "module/calc/sa100personal.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "base/strutil.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sacalc.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/fieldsync.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_sa100personal {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

using TPair = std::pair<std::int32_t, std::int32_t>;  // SAInfo field, SA100 field

// Texts: UTR, title, last name, references, NI number, tax office
// telephone, telephone (the first names are kept with both their boxes).
constexpr std::array<TPair, 9> kTextPairs = {
    {{SAInfo::kYourUniqueTaxpayerReferenceText, SA100::kYourUniqueTaxpayerReferenceText},
     {SAInfo::kAboutYouTitleText, SA100::kTitleText},
     {SAInfo::kAboutYouLastNameText, SA100::kLastNameText},
     {SAInfo::kTaxReferenceText, SA100::kTaxReferenceText},
     {SAInfo::kEmployerReferenceText, SA100::kEmployerReferenceText},
     {SAInfo::kNationalInsuranceNumberText, SA100::kBox22_7Text},
     {SAInfo::kTaxOfficeTelephoneNumberText, SA100::kTaxOfficeTelephoneNumberText},
     {SAInfo::kHowToReachYouTelephoneNumberText, SA100::kBox22_1Text},
     {SAInfo::kYourTaxAdviserTelephoneNumberText, SA100::kBox22_2Text}}};
// The signatory.
constexpr std::array<TPair, 7> kSignatoryPairs = {
    {{SAInfo::kNameOfThePersonTheySignText, SA100::kBox24_3Text},
     {SAInfo::kNameOfThePersonSigningText, SA100::kBox24_4Text},
     {SAInfo::kCapacityInWhichTheySignText, SA100::kBox24_2Text},
     {SAInfo::kSomeoneSigningTheReturnForYouAddressHouseNameOrNumberText,
      SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouFirstLineText},
     {SAInfo::kSomeoneSigningTheReturnForYouAddressStreetText,
      SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouSecondLineText},
     {SAInfo::kAddressCountyOrCountryText, SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouThirdLineText},
     {SAInfo::kSomeoneSigningTheReturnForYouPostcodeText, SA100::kPostcodeOfThePersonSigningForText}}};
constexpr std::int32_t kAddressLines = 5;
constexpr std::int32_t kIssueAddressFirst = SAInfo::kHouseNameOrNumberText;             // SAInfo texts 3 to 7
constexpr std::int32_t kOfficeAddressFirst = SAInfo::kTaxOfficeAddressHouseNameOrText;  // SAInfo texts 16 to 20

// The agent (tax adviser) as SAInfo holds it, the SA100 boxes of the tax
// adviser (22.3 and the address) and those of the repayment nominee (19.10,
// 19.11 and the address), which take the agent's details when the agent is
// the nominee.
constexpr std::array<std::int32_t, 5> kAgentInfo = {
    SAInfo::kCompanyNameText, SAInfo::kYourTaxAdviserAddressHouseNameOrNumberText,
    SAInfo::kYourTaxAdviserAddressStreetText, SAInfo::kYourTaxAdviserAddressTownOrCityText,
    SAInfo::kYourTaxAdviserPostcodeText};
// Entry k of this array, of kAgentInfo and of kNomineeSA100 is the same detail, 0 being the name
// and 4 the postcode. SyncNominee walks the three by one index, so they must keep the same order
// and length.
constexpr std::array<std::int32_t, 5> kAdviserSA100 = {
    SA100::kBox22_3Text, SA100::kYourTaxAdvisersAddressFirstLineText, SA100::kYourTaxAdvisersAddressSecondLineText,
    SA100::kYourTaxAdvisersAddressTownOrText, SA100::kYourTaxAdvisersPostcodeText};
// SyncNominee also uses the last entry as the upper end of the texts it empties, so the postcode
// must stay last and have the highest index.
constexpr std::array<std::int32_t, 5> kNomineeSA100 = {
    SA100::kBox19_10Text, SA100::kBox19_11Text, SA100::kNomineesAddressSecondLineText,
    SA100::kNomineesAddressThirdLineText, SA100::kNomineesPostcodeText};
constexpr std::int32_t kAgentNameInfo = SAInfo::kYourTaxAdvisersReferenceForYouText,
                       kAgentNameSA100 = SA100::kBox19_9Text;
constexpr std::int32_t kRepaymentTo = SA100::kBox19_1Choice;      // SA100 choice: 4 is a nominee
constexpr std::int32_t kNomineeIsAgent = SA100::kBox19_9AChoice;  // SA100 choice
constexpr std::uint8_t kToNominee = 4;

constexpr std::int32_t kCalculateTax = SA100::kDoYouWantToCalculateYourChoice;  // SA100 choice
constexpr std::int32_t kWantsTaxCalculated = SAInfo::kYouWantToCalculateYourTaxChoice,
                       kFilesByInternet = SAInfo::kYouFileTheReturnByInternetChoice;  // SAInfo choices
constexpr std::int32_t kAgentReference = SA100::kYourTaxAdvisersReferenceForYouText;  // SA100 text
constexpr std::int32_t kAgentOwnReference = SAInfo::kReferenceToShowOnTheReturnText;  // SAInfo text

void SyncTexts(TSingleGroup& info, TSingleGroup& sa100, std::int32_t i, std::int32_t s) {
  SyncTextField(info, i, sa100, s);
}

void SyncFrontOfReturn(const TRet2003Forms& f) {
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& sa100 = *f.SA100;
  for (const auto& [i, s] : kTextPairs) SyncTexts(info, sa100, i, s);
  // The first names show in two boxes of the return: the three are kept as
  // one, so an entry in box 22.4 reaches the front of the return in the
  // same run rather than on the next.
  SyncTextFields({MakeGroupField(&info, SAInfo::kAboutYouFirstNamesText),
                  MakeGroupField(&sa100, SA100::kFirstNamesText), MakeGroupField(&sa100, SA100::kBox22_4Text)});
  for (std::int32_t line = 0; line < kAddressLines; ++line) {
    SyncTextField(info, kIssueAddressFirst + line, *f.SA100IssueAddressTable, line);
    SyncTextField(info, kOfficeAddressFirst + line, *f.SA100OfficeAddressTable, line);
  }
  // The address question can be paired directly because both sides hold 2 for Yes. The name
  // question holds 1 for Yes and is not paired here; UpdateSA100Indicators combines the two into
  // one SA100 choice.
  SyncChoiceField(info, SAInfo::kYourAddressOnTheFrontOfChoice, sa100, 84);
  SyncChoiceField(info, SAInfo::kMaritalStatusOn5April2003Choice, sa100, 80);
  SyncNumberField(info, SAInfo::kDateOfBirth, sa100, 128);  // date of birth
  SyncNumberField(info, SAInfo::kDateTheReturnWasIssued, sa100, 1);
}

// Joins title, first names and last name with single spaces. A missing part leaves a gap: with no
// first names, "Mr" and "Smith" would have two spaces between them, which is why the result goes
// through CollapseSeparators.
std::string NameLine(TSingleGroup& info) {
  return CollapseSeparators(info.GetText(SAInfo::kAboutYouTitleText) + " " +
                            info.GetText(SAInfo::kAboutYouFirstNamesText) + " " +
                            info.GetText(SAInfo::kAboutYouLastNameText));
}

void SyncNominee(TSingleGroup& info, TSingleGroup& sa100) {
  // Both conditions are needed: the repayment goes to a nominee (4) and the box saying that the
  // nominee is the agent is ticked (1). A tick left behind under another repayment choice has no
  // effect.
  const bool agentIsNominee = sa100.GetChoice(kRepaymentTo) == kToNominee && sa100.GetChoice(kNomineeIsAgent) == 1;
  if (agentIsNominee) {
    SyncTexts(info, sa100, kAgentNameInfo, kAgentNameSA100);
    for (std::size_t k = 0; k < kAgentInfo.size(); ++k) {
      // The SAInfo text, the adviser box and the nominee box are synced as one set of three, since
      // two separate pair syncs could leave one of them a run behind.
      SyncTextFields({MakeGroupField(&info, kAgentInfo[k]), MakeGroupField(&sa100, kAdviserSA100[k]),
                      MakeGroupField(&sa100, kNomineeSA100[k])});
    }
    return;
  }
  // Without the agent as nominee, the agent's details are paired with the adviser boxes alone.
  for (std::size_t k = 0; k < kAgentInfo.size(); ++k) SyncTexts(info, sa100, kAgentInfo[k], kAdviserSA100[k]);
  for (std::int32_t text = kAgentNameSA100; text <= kNomineeSA100.back(); ++text) sa100.SetText(text, "");
}

void SyncSignatory(TSingleGroup& info, TSingleGroup& sa100) {
  for (const auto& [i, s] : kSignatoryPairs) SyncTexts(info, sa100, i, s);
  // Decides which SAInfo text goes with the adviser's reference on the SA100: the reference
  // entered for the return if there is one, otherwise the text that SyncNominee pairs with box
  // 19.9. The test comes before the sync, so the sync cannot influence it.
  const bool ownReference = !info.GetText(kAgentOwnReference).empty();
  SyncTexts(info, sa100, ownReference ? kAgentOwnReference : kAgentNameInfo, kAgentReference);
}

// Accepts a null pointer and does nothing then. Pages that already have copies are left alone: a
// count of 0 becomes 1, and a count of 2 stays 2.
void EnsureOneCopy(TMultiSingle* pages) {
  if (pages != nullptr && pages->GetCopyCount() == 0) pages->AddCopy(kSourceEntry);
}

}  // namespace calc_sa100personal
}  // namespace

void UpdatePersonalInformation(TCalculation& calc) {
  using namespace calc_sa100personal;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& sa100 = *f.SA100;
  SyncFrontOfReturn(f);
  // Must follow SyncFrontOfReturn, because NameLine reads the SAInfo names that step brings up to
  // date.
  f.SACalc->SetText(SACalc::kYourFullNameAsTheReturnText, NameLine(info));
  // Either choice is enough: filing by internet asks for the calculation even when it was not
  // requested. The result is 2 or 0, and SetTaxCalculationBoxes tests the same SA100 choice for
  // non-zero, so a 0 here leads to its boxes being cleared.
  const bool calculate = info.GetChoice(kWantsTaxCalculated) == 1 || info.GetChoice(kFilesByInternet) == 1;
  sa100.SetChoice(kCalculateTax, calculate ? 2 : 0);
  // Runs before SyncSignatory because both can work on the same SAInfo text: with the agent as
  // nominee it is synced with box 19.9 here, and may then be paired with the adviser's reference.
  SyncNominee(info, sa100);
  SyncSignatory(info, sa100);
  // Only these five page groups are given a first copy, so later code can count on copy 0 of each
  // one that exists.
  for (TMultiSingle* pages : {f.SA102Page2, f.SA102Page3, f.SA102Page4, f.SA106Page4, f.SA108Page7}) {
    EnsureOneCopy(pages);
  }
}
