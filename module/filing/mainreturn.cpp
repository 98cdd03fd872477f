/*
 * Builds the MainReturn element of a client's tax return. AddMainReturn first turns the client's
 * form pointers into a bundle of references, then writes the full name and the page questions, and
 * passes the same element and bundle to the income, relief, payment and personal parts in turn.
 * The call order fixes the element order. The small helpers in between read one field and hand it
 * to an element writer, so the parts share one treatment of amounts, texts, dates and addresses.
 */
#include "module/filing/mainreturn.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/errors.h"
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sacalc.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/filingelements.h"
#include "module/filing/filingvalues.h"
#include "module/filing/sections.h"

namespace {
namespace filing_mainreturn {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// The answers to the page questions: "yes" when the SA100 choice holds the
// value, a page box ticked or a question answered yes.
struct TQuestionFlag {
  std::string_view Name;
  std::int32_t Field;
  std::uint8_t Value;
};

// The table order is the element order, and each row yields an element, "yes" or "no". The count
// must match the rows: with 14 left over 13 rows, the last entry would be zeroed and still
// written, with an empty name.
constexpr std::array<TQuestionFlag, 14> kQuestionFlags = {{
    {"Employment", SA100::kEmploymentPagesChoice, kTicked},
    {"ShareSchemes", SA100::kShareSchemesPagesChoice, kTicked},
    {"SelfEmployment", SA100::kSelfEmploymentPagesChoice, kTicked},
    {"Partnership", SA100::kPartnershipPagesChoice, kTicked},
    {"LandProperty", SA100::kLandAndPropertyPagesChoice, kTicked},
    {"TaxableIncomeFromOverseas", SA100::kDidYouReceiveAnyTaxableIncomeChoice, kYes},
    {"TransferOfAssets", SA100::kDidYouHaveOrCouldYouChoice, kYes},
    {"TaxCreditReliefClaim", SA100::kQuestion6ForeignDoYouWantToClaimReliefChoice, kYes},
    {"TrustsEtc", SA100::kTrustsPagesChoice, kTicked},
    {"DisposalOfOnlyMainResidence", SA100::kIfYouDisposedOfYourOnlyChoice, kYes},
    {"DisposalOfAssetsOverLimit", SA100::kDidYouDisposeOfOtherChargeableChoice, kYes},
    {"ChargeableGainsExemption", SA100::kWereYourChargeableGainsMoreThanChoice, kYes},
    {"NotOrdinarilyResident", SA100::kNonResidencePagesChoice, kTicked},
    {"Step2", SA100::kYouHaveFilledInTheSupplementaryChoice, kTicked},
}};

constexpr std::int32_t kCalcFullName = SACalc::kYourFullNameAsTheReturnText;  // SACalc text

// Turns a missing page into EInvalidFormNo, so the code behind it can work with references and
// needs no null tests.
TSingleGroup& Page(TSingleGroup* page) {
  if (page == nullptr) throw EInvalidFormNo();
  return *page;
}

}  // namespace filing_mainreturn
}  // namespace

Amount ReturnNumber(TMainReturnPages& pages, std::int32_t field) { return pages.Return.GetNumber(field); }

std::string ReturnText(TMainReturnPages& pages, std::int32_t field) { return pages.Return.GetText(field); }

// An exact match: an unanswered choice, or one holding a different answer, gives false and so ends
// up as "no" in AddChoiceFlag.
bool ChoiceIs(TMainReturnPages& pages, std::int32_t field, std::uint8_t value) {
  return pages.Return.GetChoice(field) == value;
}

bool HasText(std::string_view text) { return TextValue(text).has_value(); }

bool AnyText(TSingleGroup& page, std::initializer_list<std::int32_t> fields) {
  return std::ranges::any_of(fields, [&page](std::int32_t field) { return HasText(page.GetText(field)); });
}

// Both AddAmount flags are fixed to false here. An amount that needs another setting, such as a
// negative that must keep its sign, calls AddAmount directly.
void AddReturnAmount(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field) {
  AddAmount(node, name, ReturnNumber(pages, field), false, false);
}

void AddReturnAmounts(TXmlNode& node, TMainReturnPages& pages, std::initializer_list<TAmountField> amounts) {
  for (const TAmountField& amount : amounts) AddReturnAmount(node, pages, amount.Name, amount.Field);
}

// The container is added before an amount is looked at, so it does not depend on their values. A
// caller that wants it absent for empty figures has to test first, as AddInterest does.
void AddAmountGroup(TXmlNode& node, TMainReturnPages& pages, std::string_view name,
                    std::initializer_list<TAmountField> amounts) {
  AddReturnAmounts(*node.AddChild(name), pages, amounts);
}

void AddReturnText(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field) {
  AddText(node, name, ReturnText(pages, field));
}

void AddReturnDate(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field) {
  AddDate(node, name, ReturnNumber(pages, field));
}

void AddChoiceFlag(TXmlNode& node, TMainReturnPages& pages, std::string_view name, std::int32_t field,
                   std::uint8_t value) {
  AddYesNo(node, name, ChoiceIs(pages, field, value));
}

void AddPageAddress(TXmlNode& node, std::string_view name, TSingleGroup& page,
                    std::initializer_list<std::int32_t> lines, std::int32_t shortLine, std::int32_t postCode) {
  std::vector<std::int32_t> fields(lines);
  // kNoShortLine is not a field number and must not reach GetText, hence this test and the one for
  // shortText.
  if (shortLine != kNoShortLine) fields.push_back(shortLine);
  fields.push_back(postCode);
  // One filled field is enough: a postcode alone still writes the address. AnyText can't be used
  // because it takes an initializer list, not this vector.
  if (!std::ranges::any_of(fields, [&page](std::int32_t field) { return HasText(page.GetText(field)); })) return;

  std::vector<std::string> lineTexts;
  // Blank lines are kept, so each text stays at its own position in the list.
  for (std::int32_t line : lines) lineTexts.push_back(page.GetText(line));
  const std::string shortText = shortLine != kNoShortLine ? page.GetText(shortLine) : std::string();
  AddAddress(*node.AddChild(name), lineTexts, shortText, page.GetText(postCode));
}

void AddMainReturn(TBuildXML& builder) {
  using namespace filing_mainreturn;
  const TRet2003Forms& forms = builder.Source().Forms;
  // The page checks run here, ahead of AddChild, so a missing page throws before MainReturn is
  // added.
  TMainReturnPages pages{Page(forms.SA100), Page(forms.SAInfo), Page(forms.SACalc), Page(forms.SA150TopSlicing)};
  TXmlNode& main = *builder.ReturnElement().AddChild("MainReturn");
  // The name is read from the calculation page, so that text has to be filled in before filing.
  AddText(main, "FullName", pages.Calc.GetText(kCalcFullName));
  for (const TQuestionFlag& flag : kQuestionFlags) AddChoiceFlag(main, pages, flag.Name, flag.Field, flag.Value);
  AddIncomeQuestions(main, pages, builder);
  AddReliefQuestions(main, pages);
  AddPaymentQuestions(main, pages);
  AddPersonalDetails(main, pages);
}
