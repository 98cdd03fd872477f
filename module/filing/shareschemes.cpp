// ShareSchemes: the share scheme pages (SA102Page1 to SA102Page4), written
// only when the SA100 share schemes box is ticked and page 1 holds
// something. Page 1 gives the option schemes, the all-employee plan and the
// shares acquired; each copy of pages 2 and 3 gives its taxable events; the
// additional information of pages 3 and 4 is joined into one text.
#include <string>

#include "framework/xml/xmlnode.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa102page2.h"
#include "module/calc/fields/sa102page3.h"
#include "module/calc/fields/sa102page4.h"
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
namespace filing_shareschemes {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Writes the ShareSchemes element from the four share scheme pages. AddShareSchemes checks the box
// and page 1, makes the element and passes it to one writer per part, first for page 1 and then
// for the events of pages 2 and 3. Most parts hang on a company name: where it is blank, the line
// or event is left out with its amounts. The writers share the element they append to, so their
// order is the document order. The further information is gathered in one string along the way and
// written last, after every page has added its part.
constexpr std::int32_t kShareSchemePages = SA100::kShareSchemesPagesChoice;  // SA100 choice, ticked = 1

// A company line of page 1: the company's text T, the unlisted box U and
// the amount A.
struct TCompanyLine {
  // The element the line is written into. AddCompanyLine does not read it: the callers that need a
  // wrapping element make it themselves.
  std::string_view Name;
  std::int32_t Text;
  std::int32_t Unlisted;
  std::int32_t Amount;
};

// Writes the three children straight into the node given. It does not check that a company is
// named; each caller does that first, since the Unlisted element is written in any case.
void AddCompanyLine(TXmlNode& node, TSingleGroup& page, const TCompanyLine& line) {
  AddPageText(node, page, "CompanyName", line.Text);
  // An unanswered box is written as "no", because whatever is not 1 counts as listed.
  AddYesNo(node, "Unlisted", page.GetChoice(line.Unlisted) == 1);
  AddPageAmounts(node, page, {{"Gross", line.Amount}});
}

// An element holding the lines whose company text is given; made by the
// first of them, absent when there is none.
void AddCompanyLines(TXmlNode& node, TSingleGroup& page, std::string_view name,
                     std::initializer_list<TCompanyLine> lines) {
  // Stays null until the first line with a company turns up, so that a scheme without lines leaves
  // no empty element. With only the Cancellation company given, the scheme is made on the second
  // pass and holds just that line.
  TXmlNode* scheme = nullptr;
  for (const TCompanyLine& line : lines) {
    if (!HasText(page.GetText(line.Text))) continue;
    if (scheme == nullptr) scheme = node.AddChild(name);
    AddCompanyLine(*scheme->AddChild(line.Name), page, line);
  }
}

void AddShareOptions(TXmlNode& schemes, TSingleGroup& p1) {
  // These are the company boxes of all the lines below, every third box from 2.1 to 2.25. The two
  // lists must agree: a line added below but not here would be lost whenever its company is the
  // only one given.
  if (!AnyText(p1, {SA102Page1::kBox2_1Text, SA102Page1::kBox2_4Text, SA102Page1::kBox2_7Text, SA102Page1::kBox2_10Text,
                    SA102Page1::kBox2_13Text, SA102Page1::kBox2_16Text, SA102Page1::kBox2_19Text,
                    SA102Page1::kBox2_22Text, SA102Page1::kBox2_25Text}))
    return;
  TXmlNode& options = *schemes.AddChild("ShareOptions");
  AddCompanyLines(options, p1, "ApprovedSavingsRelatedOptions",
                  {{"Exercise", SA102Page1::kBox2_1Text, SA102Page1::kBox2_2Choice, SA102Page1::kBox2_3},
                   {"Cancellation", SA102Page1::kBox2_4Text, SA102Page1::kBox2_5Choice, SA102Page1::kBox2_6}});
  AddCompanyLines(options, p1, "ApprovedDiscretionaryOptions",
                  {{"Exercise", SA102Page1::kBox2_7Text, SA102Page1::kBox2_8Choice, SA102Page1::kBox2_9},
                   {"Cancellation", SA102Page1::kBox2_10Text, SA102Page1::kBox2_11Choice, SA102Page1::kBox2_12}});
  AddCompanyLines(options, p1, "EnterpriseManagementIncentives",
                  {{"Exercise", SA102Page1::kBox2_13Text, SA102Page1::kBox2_14Choice, SA102Page1::kBox2_15},
                   {"Cancellation", SA102Page1::kBox2_16Text, SA102Page1::kBox2_17Choice, SA102Page1::kBox2_18}});
  AddCompanyLines(options, p1, "UnapprovedShareOptions",
                  {{"Grant", SA102Page1::kBox2_19Text, SA102Page1::kBox2_20Choice, SA102Page1::kBox2_21},
                   {"Exercise", SA102Page1::kBox2_22Text, SA102Page1::kBox2_23Choice, SA102Page1::kBox2_24},
                   {"Cancellation", SA102Page1::kBox2_25Text, SA102Page1::kBox2_26Choice, SA102Page1::kBox2_27}});
}

// The plan has a single line, so its own element takes the company's children directly and the
// line's name stays empty.
void AddAllEmployeePlan(TXmlNode& schemes, TSingleGroup& p1) {
  if (!HasText(p1.GetText(SA102Page1::kBox2_28Text))) return;
  AddCompanyLine(*schemes.AddChild("ApprovedAllEmployeeSharePlan"), p1,
                 {"", SA102Page1::kBox2_28Text, SA102Page1::kBox2_29Choice, SA102Page1::kBox2_30});
}

void AddSharesAcquired(TXmlNode& schemes, TSingleGroup& p1) {
  // Unlike the options, this part does not depend on a company alone: a taxable amount above zero
  // in box 2.40 is enough. With 100 there and no companies, the element holds no company lines,
  // just the amounts at its end.
  if (!AnyText(p1, {SA102Page1::kBox2_31Text, SA102Page1::kBox2_34Text, SA102Page1::kBox2_37Text}) &&
      p1.GetNumber(SA102Page1::kBox2_40) <= 0)
    return;
  TXmlNode& acquired = *schemes.AddChild("SharesAcquired");
  // Each line becomes a direct child of SharesAcquired. AddCompanyLines would put one more element
  // around them, so the loop is written out here.
  constexpr TCompanyLine kLines[] = {
      {"FromYourEmployment", SA102Page1::kBox2_31Text, SA102Page1::kBox2_32Choice, SA102Page1::kBox2_33},
      {"AsBenefits", SA102Page1::kBox2_34Text, SA102Page1::kBox2_35Choice, SA102Page1::kBox2_36},
      {"PostAcquisitionCharges", SA102Page1::kBox2_37Text, SA102Page1::kBox2_38Choice, SA102Page1::kBox2_39}};
  for (const TCompanyLine& line : kLines) {
    if (HasText(p1.GetText(line.Text))) AddCompanyLine(*acquired.AddChild(line.Name), p1, line);
  }
  AddPageAmounts(acquired, p1,
                 {{"TaxableAmount", SA102Page1::kBox2_40},
                  {"AlreadyIncluded", SA102Page1::kBox2_41},
                  {"TotalTaxableAmount", SA102Page1::kBox2_42}});
}

// Tells which kind of event a page describes. Both numbers must be above zero, so a half-filled
// block does not count.
bool BothAboveZero(TSingleGroup& page, std::int32_t first, std::int32_t second) {
  return page.GetNumber(first) > 0 && page.GetNumber(second) > 0;
}

// A TaxableEvent of its own holding one event named Name, with the
// company's name and class of share.
TXmlNode& AddEvent(TXmlNode& schemes, TSingleGroup& page, std::string_view name, std::int32_t company) {
  // Every call makes a new TaxableEvent, so one copy of a page with two companies named gives two
  // of them, each with one event.
  TXmlNode& event = *schemes.AddChild("TaxableEvent")->AddChild(name);
  AddPageText(event, page, "NameOfCompany", company);
  // The class of share is read from the text field right after the company's. Company 0 takes text
  // 1, and company 2 takes text 3; the fields of the page must keep these pairs together.
  AddPageText(event, page, "ClassOfShare", company + 1);
  return event;
}

// The event is written as one of three kinds, tested in the order Granted, Exercised, Cancelled.
// The first that fits wins, so a copy with both the grant and the exercise block filled in goes
// out as Granted and its exercise figures are not written.
void AddShareOptionEvent(TXmlNode& schemes, TSingleGroup& p2) {
  if (!HasText(p2.GetText(SA102Page2::kBox2_43Text))) return;
  TXmlNode& event = AddEvent(schemes, p2, "ShareOptionEvent", 0);
  if (BothAboveZero(p2, SA102Page2::kBox2_45, 11)) {
    TXmlNode& granted = *event.AddChild("Granted");
    AddPageDate(granted, p2, "DateOfOptionGrant", SA102Page2::kBox2_45);
    AddPositiveWholeNumber(granted, "NumberOfShares", p2.GetNumber(SA102Page2::kBox2_47));
    AddPageAmounts(granted, p2,
                   {{"OptionPricePerShare", SA102Page2::kBox2_48},
                    {"AmountPaidForOption", SA102Page2::kBox2_49},
                    {"MarketValue", SA102Page2::kBox2_50}});
  } else if (BothAboveZero(p2, SA102Page2::kOptionExercisedDateOfGrant, 12)) {
    TXmlNode& exercised = *event.AddChild("Exercised");
    AddPageDate(exercised, p2, "DateOfOptionGrant", SA102Page2::kOptionExercisedDateOfGrant);
    AddPageDate(exercised, p2, "DateOfOptionExercise", SA102Page2::kBox2_46);
    AddPositiveWholeNumber(exercised, "NumberOfShares", p2.GetNumber(SA102Page2::kOptionExercisedNumberOfShares));
    AddPageAmounts(exercised, p2,
                   {{"OptionPricePerShare", SA102Page2::kOptionExercisedExercisePricePerShare},
                    {"AmountPaidForOption", SA102Page2::kOptionExercisedAmountPaidForThe},
                    {"MarketValue", SA102Page2::kBox2_51}});
  } else {
    // The fallback, reached without testing the cancellation boxes: a company name with neither
    // block above complete ends up here. This kind has no number of shares.
    TXmlNode& cancelled = *event.AddChild("Cancelled");
    AddPageDate(cancelled, p2, "DateOfOptionGrant", SA102Page2::kOptionCancelledOrReleasedDateOf);
    AddPageAmounts(cancelled, p2,
                   {{"AmountPaidForOption", SA102Page2::kOptionCancelledOrReleasedAmountPaid},
                    {"AmountReceivedAtCancellation", SA102Page2::kBox2_52}});
  }
}

// As for share options, but with two kinds: Exercised when its two numbers are above zero,
// otherwise Cancelled. The company is text 2 of the page, as the first pair of texts belongs to
// the share option event.
void AddEMIEvent(TXmlNode& schemes, TSingleGroup& p2) {
  if (!HasText(p2.GetText(SA102Page2::kBox2_53Text))) return;
  TXmlNode& event = AddEvent(schemes, p2, "EMIevent", 2);
  if (BothAboveZero(p2, SA102Page2::kBox2_55, 23)) {
    TXmlNode& exercised = *event.AddChild("Exercised");
    AddPageDate(exercised, p2, "DateOfOptionGrant", SA102Page2::kBox2_55);
    AddPageDate(exercised, p2, "DateOfDisqualifyingEvent", SA102Page2::kBox2_56);
    AddPositiveWholeNumber(exercised, "NumberOfShares", p2.GetNumber(SA102Page2::kBox2_57));
    AddPageAmounts(exercised, p2,
                   {{"OptionPricePerShare", SA102Page2::kBox2_58},
                    {"AmountPaidForOption", SA102Page2::kBox2_59},
                    {"MarketValueGranted", SA102Page2::kBox2_60},
                    {"MarketValueDisqualifyingEvent", SA102Page2::kBox2_61},
                    {"MarketValueExercised", SA102Page2::kBox2_62}});
  } else {
    TXmlNode& cancelled = *event.AddChild("Cancelled");
    AddPageDate(cancelled, p2, "DateOfOptionGrant", SA102Page2::kEMIOptionCancelledOrReleasedDate);
    AddPageAmounts(cancelled, p2,
                   {{"AmountPaidForOption", SA102Page2::kEMIOptionCancelledOrReleasedAmount},
                    {"AmountReceivedAtCancellation", SA102Page2::kBox2_63}});
  }
}

// This event has one kind, so its figures go straight into the event element. The market value
// comes before the number of shares here, the other way round from the other events.
void AddPlanEvent(TXmlNode& schemes, TSingleGroup& p3) {
  if (!HasText(p3.GetText(SA102Page3::kBox2_64Text))) return;
  TXmlNode& event = AddEvent(schemes, p3, "ApprovedAllEmployeeSharePlanEvent", 0);
  AddPageDate(event, p3, "DateSharesCeased", SA102Page3::kBox2_66);
  AddPageAmounts(event, p3, {{"MarketValue", SA102Page3::kBox2_67}});
  AddPositiveWholeNumber(event, "NumberOfShares", p3.GetNumber(SA102Page3::kBox2_68));
}

void AddSharesAcquiredEvent(TXmlNode& schemes, TSingleGroup& p3) {
  if (!HasText(p3.GetText(SA102Page3::kBox2_69Text))) return;
  TXmlNode& event = AddEvent(schemes, p3, "SharesAcquiredEvent", 2);
  // Number 8 is also the market value written below for this kind, so shares without a market
  // value above zero are treated as a post-acquisition charge.
  const bool acquired = BothAboveZero(p3, SA102Page3::kBox2_71, 8);
  TXmlNode& kind = *event.AddChild(acquired ? "Acquired" : "PostAcquisitionCharge");
  // The two kinds have the same children but read them from different fields: 3, 5 and 8 for
  // Acquired, 4, 6 and 9 for PostAcquisitionCharge. The three choices must stay in step, or one
  // kind would show the other's figures.
  AddPageDate(kind, p3, "DateSharesAcquired", acquired ? 3 : 4);
  AddPositiveWholeNumber(kind, "NumberOfShares", p3.GetNumber(acquired ? 5 : 6));
  // Kept apart from the market value because it belongs to one kind only and has to stand between
  // the number of shares and the market value.
  if (acquired) AddPageAmounts(kind, p3, {{"AmountPaidPerShare", SA102Page3::kBox2_73}});
  AddPageAmounts(kind, p3, {{"MarketValue", acquired ? 8 : 9}});
  // Added to the event and not to the kind, so it follows the kind's element in both cases.
  AddPageText(event, p3, "NatureOfPostAcquisitionEvent", SA102Page3::kBox2_75Text);
}

// The taxable events of pages 2 and 3, in copy order; page 3's additional
// information is appended to Information.
void AddTaxableEvents(TXmlNode& schemes, const TRet2003Forms& forms, std::string& information) {
  for (std::int32_t c = 0; c < forms.SA102Page2->GetCopyCount(); ++c) {
    TSingleGroup& p2 = PageCopy(*forms.SA102Page2, c);
    AddShareOptionEvent(schemes, p2);
    AddEMIEvent(schemes, p2);
  }
  for (std::int32_t c = 0; c < forms.SA102Page3->GetCopyCount(); ++c) {
    TSingleGroup& p3 = PageCopy(*forms.SA102Page3, c);
    AddPlanEvent(schemes, p3);
    AddSharesAcquiredEvent(schemes, p3);
    // The texts are joined end to end with nothing put between them: "abc" and "def" become
    // "abcdef".
    information += p3.GetText(SA102Page3::kAnyFurtherInformationAboutThisShareText);
  }
}

}  // namespace filing_shareschemes
}  // namespace

void AddShareSchemes(TBuildXML& builder) {
  using namespace filing_shareschemes;
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& p1 = *forms.SA102Page1;
  // A blank page 1 stops everything, events on pages 2 and 3 included. The test stands before
  // AddChild so that no empty ShareSchemes is left.
  if (forms.SA100->GetChoice(kShareSchemePages) != 1 || p1.IsEmpty()) return;
  TXmlNode& schemes = *builder.ReturnElement().AddChild("ShareSchemes");
  AddShareOptions(schemes, p1);
  AddAllEmployeePlan(schemes, p1);
  AddSharesAcquired(schemes, p1);
  std::string information;
  AddTaxableEvents(schemes, forms, information);
  // Copy 0 can be asked for only when there is one. The tax paid is taken from that first copy
  // alone, while the events come from all copies.
  if (forms.SA102Page3->GetCopyCount() > 0) {
    AddPageAmounts(schemes, PageCopy(*forms.SA102Page3, 0), {{"IncomeTaxPaid", SA102Page3::kBox2_76}});
  }
  // Must run after AddTaxableEvents, so that the text of page 4 follows that of page 3 in the
  // joined information.
  for (std::int32_t c = 0; c < forms.SA102Page4->GetCopyCount(); ++c) {
    information += PageCopy(*forms.SA102Page4, c).GetText(SA102Page4::kAdditionalInformationAboutYourShareSchemesText);
  }
  AddAdditionalInformation(schemes, information, additionalinformation::kShareSchemes);
}
