// MainReturn, questions 21 to 24: the taxpayer's details, further
// information and the declaration.
#include <algorithm>
#include <array>

#include "base/strutil.h"
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingelements.h"
#include "module/filing/filingvalues.h"
#include "module/filing/mainreturn.h"
#include "module/filing/pagetexts.h"

namespace {
namespace filing_mainreturndetails {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Read from SAInfo, so it can't go through ChoiceIs or AddChoiceFlag, which read the SA100 page.
constexpr std::int32_t kDetailsWrong =
    SAInfo::kYourNameOnTheFrontOfChoice;  // SAInfo choice: the front of the return is wrong
constexpr std::int32_t kAgentFirstNames = SAInfo::kYourTaxAdviserFirstNamesText;  // SAInfo texts
constexpr std::int32_t kAgentLastName = SAInfo::kYourTaxAdviserLastNameText;
constexpr std::int32_t kForenames = SA100::kBox22_4Text;                // box 22.4
constexpr std::int32_t kMaritalStatus = SA100::kBox22_5Choice;          // choice, box 22.5
constexpr std::int32_t kNationalInsuranceNumber = SA100::kBox22_7Text;  // box 22.7
constexpr std::int32_t kAdditionalInformation = SA100::kBox23_5Text;    // with its continuation
constexpr std::int32_t kAdditionalInformationMore = SA100::kAdditionalInformationThatDoesNotFitText;

// The codes of the marital status choice 1 to 5.
constexpr std::array<std::string_view, 5> kMaritalStatusCodes = {"S", "M", "SE", "D", "W"};

// Status 1 is the first code, so 3 reads index 2 and gives "SE". The lower bound matters as much
// as the upper one: 0, no choice made, would otherwise index before the array. Values outside 1 to
// 5 write no element.
void AddMaritalStatus(TXmlNode& details, TMainReturnPages& pages) {
  const std::uint8_t status = pages.Return.GetChoice(kMaritalStatus);
  if (status >= 1 && status <= kMaritalStatusCodes.size()) {
    AddText(details, "MaritalStatus", kMaritalStatusCodes[status - 1]);
  }
}

// Draws on two pages: the home address and the agent's name come from SAInfo, the rest from SA100.
// The container is added whatever the fields hold, and the calls follow the element order.
void AddOtherPersonalDetails(TXmlNode& main, TMainReturnPages& pages) {
  TXmlNode& details = *main.AddChild("OtherPersonalDetails");
  AddPageAddress(details, "TaxPayerAddress", pages.Info,
                 {SAInfo::kHouseNameOrNumberText, SAInfo::kStreetText, SAInfo::kTownOrCityText}, SAInfo::kCountyText,
                 SAInfo::kYourHomeAddressPostcodeText);
  AddReturnText(details, pages, "TaxPayerTelephone", SA100::kBox22_1Text);
  AddReturnText(details, pages, "AgentTelephone", SA100::kBox22_2Text);
  // The space is joined in even when one name is blank, so the text passed on is never empty.
  AddText(details, "AgentsName", pages.Info.GetText(kAgentFirstNames) + " " + pages.Info.GetText(kAgentLastName));
  // Unlike the agent's name, this address is held on the SA100 page. The town goes in as the short
  // line, where the taxpayer's address has the county.
  AddPageAddress(
      details, "AgentsAddress", pages.Return,
      {SA100::kBox22_3Text, SA100::kYourTaxAdvisersAddressFirstLineText, SA100::kYourTaxAdvisersAddressSecondLineText},
      SA100::kYourTaxAdvisersAddressTownOrText, SA100::kYourTaxAdvisersPostcodeText);
  AddForenames(details, ReturnText(pages, kForenames));
  AddMaritalStatus(details, pages);
  AddReturnDate(details, pages, "DateOfBirth", SA100::kBox22_6);
  // Typed in lower case, the number is still filed in capitals: "ab123456c" becomes "AB123456C".
  AddText(details, "NINO", AsciiUpperCase(ReturnText(pages, kNationalInsuranceNumber)));
}

// The container and its four flags are written for every return, with "no" for an unticked box.
// Only the free text is conditional.
void AddFurtherInformation(TXmlNode& main, TMainReturnPages& pages) {
  TXmlNode& further = *main.AddChild("FurtherInformation");
  AddChoiceFlag(further, pages, "DoNotWantToPayThroughTaxCoding", SA100::kBox23_1Choice, 1);
  AddChoiceFlag(further, pages, "TaxReturnContainsProvisionalFigures", SA100::kBox23_2Choice, 1);
  AddChoiceFlag(further, pages, "ReliefClaimedNowForCertainLosses", SA100::kBox23_3Choice, 1);
  AddChoiceFlag(further, pages, "PostCessationReceiptsEtc", SA100::kBox23_4Choice, 1);
  // The two fields are joined without a separator because the second continues the first, which
  // may break off inside a word: "incom" and "e from" give "income from".
  const std::string information =
      ReturnText(pages, kAdditionalInformation) + ReturnText(pages, kAdditionalInformationMore);
  // This split serves only the test below; AddLineText receives the whole text again. Both calls
  // must keep the same piece settings and width, or the test would judge other lines than those
  // meant for writing.
  const std::vector<std::string> lines =
      SplitTextPieces(information, additionalinformation::kMainReturn, kFilingLineWidth);
  // Tested before AddChild, so that a blank text doesn't leave an empty AdditionalInformation
  // element behind.
  if (std::ranges::any_of(lines, [](const std::string& line) { return HasText(line); })) {
    AddLineText(*further.AddChild("AdditionalInformation"), information, additionalinformation::kMainReturn,
                kFilingLineWidth);
  }
}

// The capacity or the name of the person signed for decides whether there is a declaration. The
// third party's own name or address doesn't bring one about by itself.
void AddDeclaration(TXmlNode& main, TMainReturnPages& pages) {
  if (!AnyText(pages.Return, {SA100::kBox24_2Text, SA100::kBox24_3Text})) return;
  TXmlNode& declaration = *main.AddChild("Declaration");
  AddReturnText(declaration, pages, "Capacity", SA100::kBox24_2Text);
  AddReturnText(declaration, pages, "NameOfPersonYouAreSigningFor", SA100::kBox24_3Text);
  // Added with each declaration, even when the signer's name and address are blank.
  TXmlNode& signer = *declaration.AddChild("NameAndAddressOfThirdPartySigner");
  AddReturnText(signer, pages, "NameOfThirdPartySigner", SA100::kBox24_4Text);
  // The address counts as given when its first line or its postcode is.
  if (AnyText(pages.Return, {SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouFirstLineText,
                             SA100::kPostcodeOfThePersonSigningForText})) {
    // The test above is narrower than the one in AddPageAddress, which would accept any of the
    // lines. An address with only its second line filled is therefore left out.
    AddPageAddress(signer, "AddressOfThirdPartySigner", pages.Return,
                   {SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouFirstLineText,
                    SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouSecondLineText,
                    SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouThirdLineText},
                   kNoShortLine, SA100::kPostcodeOfThePersonSigningForText);
  }
}

}  // namespace filing_mainreturndetails
}  // namespace

void AddPersonalDetails(TXmlNode& main, TMainReturnPages& pages) {
  using namespace filing_mainreturndetails;
  // Written only as "yes"; otherwise the element is absent, where AddChoiceFlag would have written
  // "no". It goes directly under MainReturn, ahead of the personal details.
  if (pages.Info.GetChoice(kDetailsWrong) == kNameWrongYes) AddYesNo(main, "AreYourDetailsWrong", true);
  AddOtherPersonalDetails(main, pages);
  AddFurtherInformation(main, pages);
  AddDeclaration(main, pages);
}
