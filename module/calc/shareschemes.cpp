/*
 * Builds the share schemes summary on page 1 from the option entries of page 2 and the acquisition
 * entries of page 3. CalculateShareSchemePages runs the options first, then the acquisitions, then
 * writes the totals and the checklist choice. One TTotals passes through the whole run: the
 * entries add to it, the first page-3 copy takes the tax on grants out of it, and SetSummaryTotals
 * turns the rest into boxes. The option kinds are tables of field numbers, so one routine serves
 * them all. The addresses of table rows also serve as keys for finding the first company of each
 * event.
 */
#include "module/calc/shareschemes.h"

#include <array>
#include <cstdint>
#include <vector>

#include "framework/module/fieldflags.h"
#include "module/calc/additionalinfo.h"
#include "module/calc/additionalinfopages.h"
#include "module/calc/amountsteps.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa102page2.h"
#include "module/calc/fields/sa102page3.h"
#include "module/calc/fields/sa102page4.h"
#include "module/calc/fields/sa102ws.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_shareschemes {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kChecklistShareSchemes = SAChecklist::kShareSchemesPagesChoice;  // SAChecklist choice
// A copy the calculation adds is stamped as a user entry, its resting state.
constexpr std::int32_t kAddedByCalculation = kSourceEntry;

constexpr std::int32_t kOptionKind = SA102Page2::kKindOfShareOptionSchemeChoice;  // page-2 choice
// Its values: the kinds of share option scheme.
constexpr std::uint8_t kKindDiscretionary = 1, kKindEmi = 2, kKindUnapproved = 3, kKindSavings = 4;
// Page-1 choices: approved share incentive plans, free or cheap acquisitions.
constexpr std::int32_t kPlansIndicator = SA102Page1::kApprovedShareIncentivePlansAreEnteredChoice;
constexpr std::int32_t kFreeSharesIndicator = SA102Page1::kFreeOrCheapShareAcquisitionsAreChoice;

// Module strings of the text.
enum ShareString : std::int32_t {
  // The values are the numbers handed to GetModuleString, so they must keep matching the module's
  // string table; renumbering one changes the printed text.
  kSavingsHeading = 33,
  kDiscretionaryHeading = 34,
  kEmiHeading = 35,
  kUnapprovedHeading = 36,
  kPlanHeading = 37,
  kFreeHeading = 38,
  kUnlisted = 39,
  kListed = 40,
};

// Output and input are kept in two separate fields: the step writes the joined text here and reads
// the user's words from the field below, so a rerun does not take its own output for user text.
constexpr std::int32_t kPage4Text =
    SA102Page4::kAdditionalInformationAboutYourShareSchemesText;  // the additional information the step writes
constexpr std::int32_t kPage4OwnText =
    SA102Page4::kAnyFurtherInformationAboutYourShareText;  // the user's own further information

// One event of a kind of share option: the entries that show it, where its
// first company goes on page 1, the option's boxes it fills, and what it adds up.
struct TOptionEvent {
  // Page-2 fields; the event applies when at least one of them is non-zero.
  std::vector<std::int32_t> Test;
  // NameBox and TickBox are page-1 fields, while EntryTick is the page-2 choice copied into
  // TickBox.
  std::int32_t NameBox, TickBox, EntryTick;
  // Page-2 fields, target before source: the first pair carries the date of grant, the second the
  // amount paid for the option.
  std::array<std::int32_t, 4> Copies;  // E[Copies[0]] := E[Copies[1]], E[Copies[2]] := E[Copies[3]]
  // The boxes of the same kind's other events. Together with the two copy targets they must make
  // up the kind's whole OwnBoxes, because CalculateOption clears nothing else of the kind's own
  // once an event is found.
  std::vector<std::int32_t> Zeroed;
  // Accumulator is a page-1 taxable box used directly as the subscript of TTotals::A, so it must
  // lie from box 2.3 to box 2.39. Amount is the page-2 figure added there.
  std::int32_t Accumulator, Amount;
};

// A kind of option with its events in order of precedence: the first event whose Test matches
// takes the entry. Indicator is on page 1, while NameText, OwnBoxes and AlreadyTaxed are on page
// 2.
struct TOptionKind {
  std::int32_t Indicator;
  ShareString Heading;
  std::int32_t NameText;
  std::vector<std::int32_t> OwnBoxes;
  std::vector<TOptionEvent> Events;
  std::int32_t AlreadyTaxed;
};

// Shared by the savings, discretionary and unapproved kinds, which use the same page-2 entries for
// an exercise. KindOf copies the list into its tables on its first call, so a change here reaches
// all three.
const std::vector<std::int32_t> kExercise = {SA102Page2::kBox2_46, SA102Page2::kOptionExercisedNumberOfShares,
                                             SA102Page2::kOptionExercisedExercisePricePerShare, SA102Page2::kBox2_51};
// A list of one, so that a cancellation is tested in the same way as the other events.
const std::vector<std::int32_t> kCancellation = {SA102Page2::kBox2_52};
// The union of the OwnBoxes of all four kinds. A box added to a kind must be added here too, or it
// will keep its old figure when the entry changes to another kind.
const std::vector<std::int32_t> kOptionBoxes = {SA102Page2::kBox2_45,
                                                SA102Page2::kBox2_49,
                                                SA102Page2::kOptionExercisedDateOfGrant,
                                                SA102Page2::kOptionCancelledOrReleasedDateOf,
                                                SA102Page2::kOptionExercisedAmountPaidForThe,
                                                SA102Page2::kOptionCancelledOrReleasedAmountPaid,
                                                SA102Page2::kBox2_55,
                                                SA102Page2::kEMIOptionCancelledOrReleasedDate,
                                                SA102Page2::kBox2_59,
                                                SA102Page2::kEMIOptionCancelledOrReleasedAmount};

// Returns a reference to one static table per kind. Callers compare these addresses, and
// TCompanyList remembers those of the events, so returning a copy would make every company look
// like the first.
const TOptionKind& KindOf(std::uint8_t kind) {
  static const TOptionKind savings{
      SA102Page1::kApprovedSavingsRelatedShareOptionsAreChoice,
      kSavingsHeading,
      SA102Page2::kBox2_43Text,
      {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kOptionCancelledOrReleasedDateOf,
       SA102Page2::kOptionExercisedAmountPaidForThe, SA102Page2::kOptionCancelledOrReleasedAmountPaid},
      {{kExercise,
        SA102Page1::kBox2_1Text,
        SA102Page1::kBox2_2Choice,
        SA102Page2::kApprovedSavingsRelatedOptionExercisedSharesChoice,
        {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kApprovedSavingsRelatedOptionDateOf,
         SA102Page2::kOptionExercisedAmountPaidForThe, SA102Page2::kApprovedSavingsRelatedOptionAmountPaid},
        {SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kOptionCancelledOrReleasedAmountPaid},
        SA102Page1::kBox2_3,
        SA102Page2::kAmountsForTheSummaryOnPageApprovedSavingsRelatedOptionTaxableAmountOnExercise},
       {kCancellation,
        SA102Page1::kBox2_4Text,
        SA102Page1::kBox2_5Choice,
        SA102Page2::kApprovedSavingsRelatedOptionCancelledSharesChoice,
        {SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kApprovedSavingsRelatedOptionDateOf,
         SA102Page2::kOptionCancelledOrReleasedAmountPaid, SA102Page2::kApprovedSavingsRelatedOptionAmountPaid},
        {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kOptionExercisedAmountPaidForThe},
        SA102Page1::kBox2_6,
        SA102Page2::kAmountsForTheSummaryOnPageApprovedSavingsRelatedOptionTaxableAmountOnCancellationOrRelease}},
      SA102Page2::kApprovedSavingsRelatedOptionAmountAlready};
  // Uses the same entries and own boxes as the savings kind; what differs is the page-1 boxes, the
  // source of the grant date and amount paid, and the already taxed amount.
  static const TOptionKind discretionary{
      SA102Page1::kApprovedDiscretionaryShareOptionsAreEnteredChoice,
      kDiscretionaryHeading,
      SA102Page2::kBox2_43Text,
      {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kOptionCancelledOrReleasedDateOf,
       SA102Page2::kOptionExercisedAmountPaidForThe, SA102Page2::kOptionCancelledOrReleasedAmountPaid},
      {{kExercise,
        SA102Page1::kBox2_7Text,
        SA102Page1::kBox2_8Choice,
        SA102Page2::kApprovedDiscretionaryOptionExercisedSharesUnlistedChoice,
        {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kApprovedDiscretionaryOptionDateOfGrant,
         SA102Page2::kOptionExercisedAmountPaidForThe, SA102Page2::kApprovedDiscretionaryOptionAmountPaidFor},
        {SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kOptionCancelledOrReleasedAmountPaid},
        SA102Page1::kBox2_9,
        SA102Page2::kAmountsForTheSummaryOnPageApprovedDiscretionaryOptionTaxableAmountOnExercise},
       {kCancellation,
        SA102Page1::kBox2_10Text,
        SA102Page1::kBox2_11Choice,
        SA102Page2::kApprovedDiscretionaryOptionCancelledSharesUnlistedChoice,
        {SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kApprovedDiscretionaryOptionDateOfGrant,
         SA102Page2::kOptionCancelledOrReleasedAmountPaid, SA102Page2::kApprovedDiscretionaryOptionAmountPaidFor},
        {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kOptionExercisedAmountPaidForThe},
        SA102Page1::kBox2_12,
        SA102Page2::kAmountsForTheSummaryOnPageApprovedDiscretionaryOptionTaxableAmountOnCancellationOrRelease}},
      SA102Page2::kApprovedDiscretionaryOptionAmountAlreadyTaxed};
  // Has its own set of page-2 boxes and takes the company name from box 2.53 instead of 2.43, so
  // it shares no test list with the other kinds.
  static const TOptionKind emi{
      SA102Page1::kEnterpriseManagementIncentiveOptionsAreEnteredChoice,
      kEmiHeading,
      SA102Page2::kBox2_53Text,
      {SA102Page2::kBox2_55, SA102Page2::kEMIOptionCancelledOrReleasedDate, SA102Page2::kBox2_59,
       SA102Page2::kEMIOptionCancelledOrReleasedAmount},
      {{{SA102Page2::kBox2_56, SA102Page2::kBox2_57, SA102Page2::kBox2_58, SA102Page2::kBox2_60, SA102Page2::kBox2_61,
         SA102Page2::kBox2_62},
        SA102Page1::kBox2_13Text,
        SA102Page1::kBox2_14Choice,
        SA102Page2::kEnterpriseManagementIncentiveOptionExercisedSharesChoice,
        {SA102Page2::kBox2_55, SA102Page2::kEnterpriseManagementIncentiveOptionDateOf, SA102Page2::kBox2_59,
         SA102Page2::kEnterpriseManagementIncentiveOptionAmountPaid},
        {SA102Page2::kEMIOptionCancelledOrReleasedDate, SA102Page2::kEMIOptionCancelledOrReleasedAmount},
        SA102Page1::kBox2_15,
        SA102Page2::
            kAmountsForTheSummaryOnPageEnterpriseManagementIncentiveOptionTaxableAmountOnExerciseOrADisqualifyingEvent},
       {{SA102Page2::kBox2_63},
        SA102Page1::kBox2_16Text,
        SA102Page1::kBox2_17Choice,
        SA102Page2::kEnterpriseManagementIncentiveOptionCancelledSharesChoice,
        {SA102Page2::kEMIOptionCancelledOrReleasedDate, SA102Page2::kEnterpriseManagementIncentiveOptionDateOf,
         SA102Page2::kEMIOptionCancelledOrReleasedAmount, SA102Page2::kEnterpriseManagementIncentiveOptionAmountPaid},
        {SA102Page2::kBox2_55, SA102Page2::kBox2_59},
        SA102Page1::kBox2_18,
        SA102Page2::
            kAmountsForTheSummaryOnPageEnterpriseManagementIncentiveOptionTaxableAmountOnCancellationOrRelease}},
      SA102Page2::kEnterpriseManagementIncentiveOptionAmountAlready};
  // The only kind with three events. The grant stands first, so an entry with both grant and
  // exercise figures is treated as a grant.
  static const TOptionKind unapproved{
      SA102Page1::kUnapprovedShareOptionsAreEnteredChoice,
      kUnapprovedHeading,
      SA102Page2::kBox2_43Text,
      {SA102Page2::kBox2_45, SA102Page2::kBox2_49, SA102Page2::kOptionExercisedDateOfGrant,
       SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kOptionExercisedAmountPaidForThe,
       SA102Page2::kOptionCancelledOrReleasedAmountPaid},
      {{{SA102Page2::kBox2_47, SA102Page2::kBox2_48, SA102Page2::kBox2_50},
        SA102Page1::kBox2_19Text,
        SA102Page1::kBox2_20Choice,
        SA102Page2::kUnapprovedOptionGrantedSharesUnlistedChoice,
        {SA102Page2::kBox2_45, SA102Page2::kUnapprovedOptionDateOfGrant, SA102Page2::kBox2_49,
         SA102Page2::kUnapprovedOptionAmountPaidForThe},
        {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kOptionCancelledOrReleasedDateOf,
         SA102Page2::kOptionExercisedAmountPaidForThe, SA102Page2::kOptionCancelledOrReleasedAmountPaid},
        SA102Page1::kBox2_21,
        SA102Page2::kUnapprovedOptionTaxableAmountOnGrant},
       {kExercise,
        SA102Page1::kBox2_22Text,
        SA102Page1::kBox2_23Choice,
        SA102Page2::kUnapprovedOptionExercisedSharesUnlistedChoice,
        {SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kUnapprovedOptionDateOfGrant,
         SA102Page2::kOptionExercisedAmountPaidForThe, SA102Page2::kUnapprovedOptionAmountPaidForThe},
        {SA102Page2::kBox2_45, SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kBox2_49,
         SA102Page2::kOptionCancelledOrReleasedAmountPaid},
        SA102Page1::kBox2_24,
        SA102Page2::kUnapprovedOptionTaxableAmountOnExercise},
       {kCancellation,
        SA102Page1::kBox2_25Text,
        SA102Page1::kBox2_26Choice,
        SA102Page2::kUnapprovedOptionCancelledSharesUnlistedChoice,
        {SA102Page2::kOptionCancelledOrReleasedDateOf, SA102Page2::kUnapprovedOptionDateOfGrant,
         SA102Page2::kOptionCancelledOrReleasedAmountPaid, SA102Page2::kUnapprovedOptionAmountPaidForThe},
        {SA102Page2::kBox2_45, SA102Page2::kOptionExercisedDateOfGrant, SA102Page2::kBox2_49,
         SA102Page2::kOptionExercisedAmountPaidForThe},
        SA102Page1::kBox2_27,
        SA102Page2::kUnapprovedOptionTaxableAmountOnCancellation}},
      SA102Page2::kUnapprovedOptionAmountAlreadyTaxedAs};
  // Every value but 1, 3 and 4 leads to the EMI table, including 0 for a choice not yet made;
  // CalculateOption relies on this when it fills in the kind.
  switch (kind) {
    case kKindSavings: return savings;
    case kKindDiscretionary: return discretionary;
    case kKindUnapproved: return unapproved;
    default: return emi;
  }
}

constexpr std::int32_t kUnapprovedGrantTax =
    SA102Page2::kUnapprovedOptionIncomeTaxPaidOn;  // page-2 number: tax on the grant

// Page 1's taxable amount boxes, 2.3 to 2.39, are its first number fields.
static_assert(SA102Page1::kBox2_3 == 0);
// The subscript of the last box plus one; this works as an array size only because box 2.3 is
// field 0, as asserted above.
constexpr std::size_t kTaxableBoxes = SA102Page1::kBox2_39 + 1;

// What the entries add up to across the run.
struct TTotals {
  // Starts at zero, so a box without entries yields 0 in SetSummaryTotals.
  std::array<Amount, kTaxableBoxes> A{};  // by page-1 taxable amount box
  // Gathered from options and acquisitions alike; it reaches box 2.41 when the working sheet has
  // no figure of its own.
  Amount AlreadyTaxed = 0;                // Q
  // Filled by the unapproved options and emptied into the first page-3 copy, so it holds a value
  // only between those two stages.
  Amount GrantTax = 0;                    // R
};

// The first company of each event goes on page 1; every further one into
// the text, under its kind's heading once.
class TCompanyList {
 public:
  // Keeps a reference, so the definitions must outlive the list. Options and acquisitions each use
  // a list of their own.
  explicit TCompanyList(TClientDefinitions& definitions) : definitions_(definitions) {}
  // Compares addresses, not contents, and records the event as it answers. Ask once per entry: a
  // second call for the same entry would return false. The pointer must refer to a static object.
  bool IsFirst(const void* event) {
    for (const void* seen : seenEvents_)
      if (seen == event) return false;
    seenEvents_.push_back(event);
    return true;
  }
  // The heading belongs to the kind, not the event: exercises and cancellations of savings options
  // share one. With savings exercises for A, B and C, A goes on page 1 and the text gets the
  // heading, then B, then C.
  void Append(ShareString heading, const std::string& name, bool unlisted) {
    bool headed = false;
    for (ShareString seen : headings_) headed = headed || seen == heading;
    if (!headed) {
      headings_.push_back(heading);
      AppendText(definitions_.GetModuleString(heading), Text);
    }
    AppendShareCompany(definitions_, name, unlisted, Text);
  }
  std::string Text;

 private:
  TClientDefinitions& definitions_;
  std::vector<const void*> seenEvents_;
  std::vector<ShareString> headings_;
};

// Clears page 1's option part before the entries are read. CalculateOption writes only the boxes
// of events it finds, so without this a deleted entry would leave its company behind.
void ResetSummary(TSingleGroup& p) {
  // Names, ticks and amounts are numbered separately by field type, hence three loops; each relies
  // on its fields having consecutive numbers.
  for (std::int32_t name = SA102Page1::kBox2_1Text; name <= SA102Page1::kBox2_25Text; ++name)
    SetCalculatedText(p, name, "");
  for (std::int32_t tick = SA102Page1::kBox2_2Choice; tick <= SA102Page1::kBox2_26Choice; ++tick)
    SetCalculatedChoice(p, tick, 0);
  for (std::int32_t box = SA102Page1::kBox2_3; box <= SA102Page1::kBox2_27; ++box)
    SetCalculatedNumber(p, box, false, 0);
  for (std::int32_t indicator : {SA102Page1::kApprovedDiscretionaryShareOptionsAreEnteredChoice,
                                 SA102Page1::kApprovedSavingsRelatedShareOptionsAreChoice,
                                 SA102Page1::kEnterpriseManagementIncentiveOptionsAreEnteredChoice,
                                 SA102Page1::kUnapprovedShareOptionsAreEnteredChoice})
    SetCalculatedChoice(p, indicator, 0);
}

// Books one page-2 entry under at most one event: page 1 or the text gets the company, the entry's
// own boxes are refreshed and the totals grow. Page 1 must have been reset before the first entry.
void CalculateOption(TSingleGroup& p, TSingleGroup& e, TTotals& totals, TCompanyList& companies) {
  const TOptionKind& kind = KindOf(e.GetChoice(kOptionKind));
  const TOptionEvent* found = nullptr;
  // The table order decides between competing events. An unapproved entry with both box 2.47 and
  // box 2.51 filled stops at the grant, so its amount goes to box 2.21 and nothing goes to 2.24.
  for (const TOptionEvent& event : kind.Events) {
    if (e.CountNonZeroList(event.Test) > 0) {
      found = &event;
      break;
    }
  }
  if (found != nullptr) {
    // The address also matches when KindOf fell back to EMI, so an entry with EMI figures but no
    // kind chosen gets its choice set to 2.
    if (&kind == &KindOf(kKindEmi)) SetCalculatedChoice(e, kOptionKind, kKindEmi);
    SetCalculatedChoice(p, kind.Indicator, 1);
    const std::string name = e.GetText(kind.NameText);
    const std::uint8_t tick = e.GetChoice(found->EntryTick);
    // Only the name and tick depend on being first; the amount is added below for every entry.
    if (companies.IsFirst(found)) {
      SetCalculatedText(p, found->NameBox, name);
      SetCalculatedChoice(p, found->TickBox, tick);
    } else {
      companies.Append(kind.Heading, name, tick == 1);
    }
    // Dates are number fields too, so the grant date is copied in the same way as the amount.
    SetCalculatedNumber(e, found->Copies[0], false, e.GetNumber(found->Copies[1]));
    SetCalculatedNumber(e, found->Copies[2], false, e.GetNumber(found->Copies[3]));
    // Clears what an earlier run put there when the entry was, say, an exercise and is now a
    // cancellation.
    for (std::int32_t box : found->Zeroed) SetCalculatedNumber(e, box, false, 0);
    AddIfPositive(totals.A[found->Accumulator], e.GetNumber(found->Amount));
    // Counted for whichever event was found, not just for a grant.
    if (kind.Indicator == SA102Page1::kUnapprovedShareOptionsAreEnteredChoice)
      AddIfPositive(totals.GrantTax, e.GetNumber(kUnapprovedGrantTax));
  } else {
    // Without an event the kind's own boxes must be emptied here, since the loop below
    // deliberately skips them.
    for (std::int32_t box : kind.OwnBoxes) SetCalculatedNumber(e, box, false, 0);
  }
  // Clears the boxes of the other kinds. An entry switched from unapproved to EMI loses boxes 2.45
  // and 2.49 but keeps 2.55 and 2.59, which were settled above.
  for (std::int32_t box : kOptionBoxes) {
    bool own = false;
    for (std::int32_t mine : kind.OwnBoxes) own = own || mine == box;
    if (!own) SetCalculatedNumber(e, box, false, 0);
  }
  // Stands outside the branch, so the amount already taxed counts even when no event was found.
  AddIfPositive(totals.AlreadyTaxed, e.GetNumber(kind.AlreadyTaxed));
}

// A free or cheap acquisition's kind (page-3 choice 0): its page-1 boxes,
// its tick and amount on the entry.
struct TAcquisitionKind {
  // NameBox, TickBox and Accumulator are page-1 fields; EntryTick and Amount are page-3 fields.
  std::int32_t NameBox, TickBox, EntryTick, Accumulator, Amount;
};

// Books one page-3 entry, either as a share incentive plan or as a free or cheap acquisition,
// never as both; the plan takes precedence.
void CalculateAcquisition(TSingleGroup& p, TSingleGroup& c, TTotals& totals, TCompanyList& companies) {
  // Static because the row addresses are the keys given to IsFirst. The first two rows read the
  // same page-3 fields but fill different page-1 boxes.
  static const TAcquisitionKind kinds[] = {
      {SA102Page1::kBox2_31Text, SA102Page1::kBox2_32Choice, SA102Page3::kSharesAcquiredSharesUnlistedChoice,
       SA102Page1::kBox2_33, SA102Page3::kSharesAcquiredTaxableAmount},
      {SA102Page1::kBox2_34Text, SA102Page1::kBox2_35Choice, SA102Page3::kSharesAcquiredSharesUnlistedChoice,
       SA102Page1::kBox2_36, SA102Page3::kSharesAcquiredTaxableAmount},
      {SA102Page1::kBox2_37Text, SA102Page1::kBox2_38Choice, SA102Page3::kPostAcquisitionChargeSharesUnlistedChoice,
       SA102Page1::kBox2_39, SA102Page3::kPostAcquisitionChargeTaxableAmount},
  };
  // Either text marks the entry as a plan, though only box 2.64 supplies the name.
  if (!c.GetText(SA102Page3::kBox2_64Text).empty() || !c.GetText(SA102Page3::kBox2_65Text).empty()) {
    SetCalculatedChoice(p, kPlansIndicator, 1);
    static const char kPlanEvent = 0;  // the one event of the plans: its address marks it
    if (companies.IsFirst(&kPlanEvent)) {
      SetCalculatedText(p, SA102Page1::kBox2_28Text, c.GetText(SA102Page3::kBox2_64Text));
      SetCalculatedChoice(p, SA102Page1::kBox2_29Choice,
                          c.GetChoice(SA102Page3::kShareIncentivePlanSharesUnlistedChoice));
    } else {
      companies.Append(kPlanHeading, c.GetText(SA102Page3::kBox2_64Text),
                       c.GetChoice(SA102Page3::kShareIncentivePlanSharesUnlistedChoice) == 1);
    }
    AddIfPositive(totals.A[SA102Page1::kBox2_30], c.GetNumber(SA102Page3::kShareIncentivePlanTaxableAmount));
    AddIfPositive(totals.AlreadyTaxed, c.GetNumber(SA102Page3::kShareIncentivePlanAmountAlreadyTaxed));
    // Leaves here so that a kind chosen on the same copy is ignored and the other already taxed
    // field is not added as well.
    return;
  }
  const std::uint8_t kindNo = c.GetChoice(SA102Page3::kKindOfShareAcquisitionChoice);
  // Guards the subscript below: 0, no choice made, would give row -1. Choice 2 takes row 1, that
  // is boxes 2.34, 2.35 and 2.36.
  if (kindNo >= 1 && kindNo <= 3) {
    const TAcquisitionKind& kind = kinds[kindNo - 1];
    SetCalculatedChoice(p, kFreeSharesIndicator, 1);
    SetCalculatedChoice(c, SA102Page3::kAFreeOrCheapShareAcquisitionChoice, 2);
    if (companies.IsFirst(&kind)) {
      SetCalculatedText(p, kind.NameBox, c.GetText(SA102Page3::kBox2_69Text));
      SetCalculatedChoice(p, kind.TickBox, c.GetChoice(kind.EntryTick));
    } else {
      companies.Append(kFreeHeading, c.GetText(SA102Page3::kBox2_69Text), c.GetChoice(kind.EntryTick) == 1);
    }
    AddIfPositive(totals.A[kind.Accumulator], c.GetNumber(kind.Amount));
  }
  // Reached by every entry that is not a plan, even one without a valid kind.
  AddIfPositive(totals.AlreadyTaxed, c.GetNumber(SA102Page3::kSharesAcquiredAmountAlreadyTaxedAs));
}

// Must run after all options, because it hands their complete grant tax to page 3. Returns the
// text of the further companies, empty when there is no page-3 copy.
std::string CalculateAcquisitions(TCalculation& calc, TSingleGroup& p, TTotals& totals) {
  TMultiSingle& acquisitions = *calc.Forms.SA102Page3;
  // The acquisitions' indicators follow this run's entries alone.
  SetCalculatedChoice(p, kPlansIndicator, 0);
  // Both indicators are cleared before the early return, so they also go out when the last
  // acquisition has been removed.
  SetCalculatedChoice(p, kFreeSharesIndicator, 0);
  // Without a page-3 copy the tax on grants would have no box to go to, so one is added, but only
  // when there is such tax.
  if (acquisitions.GetCopyCount() == 0) {
    if (totals.GrantTax > 0) {
      auto& added = static_cast<TSingleGroup&>(*acquisitions.AppendCopy(kAddedByCalculation));
      SetCalculatedNumber(added, SA102Page3::kBox2_76, false, totals.GrantTax);
    }
    return {};
  }
  // The entries fill only the boxes of their own kinds, so earlier names and amounts must go
  // first.
  for (std::int32_t name = SA102Page1::kBox2_28Text; name <= SA102Page1::kBox2_37Text; ++name)
    SetCalculatedText(p, name, "");
  for (std::int32_t box = SA102Page1::kBox2_30; box <= SA102Page1::kBox2_39; ++box)
    SetCalculatedNumber(p, box, false, 0);
  // A fresh list, so the first plan or acquisition still gets its place on page 1 however many
  // option companies there were.
  TCompanyList companies(calc.Client.Definitions());
  for (std::int32_t copy = 0; copy < acquisitions.GetCopyCount(); ++copy) {
    TSingleGroup& c = PageCopy(acquisitions, copy);
    // The whole sum goes on the first copy and is then zeroed so that no later copy repeats it.
    // Grant tax of 300 and 200 from two entries gives 500 on the first copy.
    if (totals.GrantTax > 0) {
      SetCalculatedNumber(c, SA102Page3::kBox2_76, false, totals.GrantTax);
      totals.GrantTax = 0;
    }
    CalculateAcquisition(p, c, totals, companies);
  }
  return companies.Text;
}

// Box := the working sheet's figure when it has one, else the entries' total.
Amount SheetOr(Amount sheet, Amount entries) { return sheet > 0 ? sheet : entries; }

// Needs the finished totals of both pages. For a box with a sheet figure, the sheet replaces the
// entries and is not added to them: sheet 1200 and entries 900 give 1200, sheet 0 and entries 900
// give 900.
void SetSummaryTotals(TSingleGroup& p, TSingleGroup& w, const TTotals& totals) {
  // Must stay in page-1 box order, from 2.3 to 2.39, because the loop below uses the box number as
  // subscript. Boxes given without SheetOr have no working sheet figure and take the entries'
  // total.
  const std::array<Amount, kTaxableBoxes> boxes = {
      SheetOr(w.GetNumber(SA102WS::kTaxableAmountOnExerciseOfApprovedSavingsRelatedOptions),
              totals.A[SA102Page1::kBox2_3]),
      totals.A[SA102Page1::kBox2_6],
      SheetOr(w.GetNumber(SA102WS::kTaxableAmountOnExerciseOfApprovedDiscretionaryOptions),
              totals.A[SA102Page1::kBox2_9]),
      totals.A[SA102Page1::kBox2_12],
      SheetOr(w.SumList({SA102WS::kTaxableAmountOnExerciseOfEnterpriseManagementIncentiveOptionsFirstPart,
                         SA102WS::kTaxableAmountOnExerciseOfEnterpriseManagementIncentiveOptionsSecondPart,
                         SA102WS::kTaxableAmountOnADisqualifyingEvent}),
              totals.A[SA102Page1::kBox2_15]),
      totals.A[SA102Page1::kBox2_18],
      SheetOr(w.GetNumber(SA102WS::kTaxableAmountOnTheGrantOf), totals.A[SA102Page1::kBox2_21]),
      SheetOr(w.GetNumber(SA102WS::kTaxableAmountOnExerciseOfUnapproved), totals.A[SA102Page1::kBox2_24]),
      totals.A[SA102Page1::kBox2_27],
      SheetOr(w.GetNumber(SA102WS::kTaxableAmountFromApprovedShareIncentive), totals.A[SA102Page1::kBox2_30]),
      totals.A[SA102Page1::kBox2_33],
      totals.A[SA102Page1::kBox2_36],
      totals.A[SA102Page1::kBox2_39]};
  for (std::int32_t box = SA102Page1::kBox2_3; box <= SA102Page1::kBox2_39; ++box)
    SetCalculatedNumber(p, box, false, boxes[box]);
  // Sums the boxes just written, so it has to follow the loop.
  p.SetNumber(SA102Page1::kBox2_40, p.SumRange(SA102Page1::kBox2_3, SA102Page1::kBox2_39));
  // Any positive sheet sum replaces the whole already taxed total, not just the part of one kind.
  // The sum also includes one further sheet amount that enters none of the boxes above.
  SetCalculatedNumber(
      p, SA102Page1::kBox2_41, false,
      SheetOr(w.SumList({SA102WS::kTaxableAmountFromApprovedShareIncentive,
                         SA102WS::kTaxableAmountOnExerciseOfApprovedSavingsRelatedOptions,
                         SA102WS::kTaxableAmountOnExerciseOfApprovedDiscretionaryOptions,
                         SA102WS::kTaxableAmountOnExerciseOfEnterpriseManagementIncentiveOptionsFirstPart,
                         SA102WS::kTaxableAmountOnExerciseOfEnterpriseManagementIncentiveOptionsSecondPart,
                         SA102WS::kTaxableAmountOnADisqualifyingEvent, SA102WS::kFurtherTaxableAmountCountedInBox,
                         SA102WS::kTaxableAmountOnTheGrantOf, SA102WS::kTaxableAmountOnExerciseOfUnapproved}),
              totals.AlreadyTaxed));
  // Not held at zero here: 5000 less 1500 gives 3500, but 1000 less 1500 gives -500.
  p.SetNumber(SA102Page1::kBox2_42, p.GetNumber(SA102Page1::kBox2_40) - p.GetNumber(SA102Page1::kBox2_41));
}

}  // namespace calc_shareschemes
}  // namespace

// Callers pass true for a tick of 1, which selects string 39; any other tick selects string 40.
void AppendShareCompany(TClientDefinitions& definitions, const std::string& name, bool unlisted, std::string& text) {
  AppendText(
      name + ". " + definitions.GetModuleString(unlisted ? calc_shareschemes::kUnlisted : calc_shareschemes::kListed),
      text);
}

// The order matters: options supply the grant tax that acquisitions place, both complete the
// totals that page 1 needs, and the checklist choice reads the finished page 1.
std::string CalculateShareSchemePages(TCalculation& calc) {
  using namespace calc_shareschemes;
  TSingleGroup& p = *calc.Forms.SA102Page1;
  TMultiSingle& options = *calc.Forms.SA102Page2;
  TTotals totals;
  std::string text;
  // With no page-2 copies, page 1's option names, ticks and indicators are left as they stand; the
  // amounts are still rewritten by SetSummaryTotals.
  if (options.GetCopyCount() > 0) {
    ResetSummary(p);
    TCompanyList companies(calc.Client.Definitions());
    for (std::int32_t copy = 0; copy < options.GetCopyCount(); ++copy) {
      CalculateOption(p, PageCopy(options, copy), totals, companies);
    }
    text = companies.Text;
  }
  text += CalculateAcquisitions(calc, p, totals);
  TMultiSingle& page4 = *calc.Forms.SA102Page4;
  // The user's own words follow the companies, one copy after another, and are gathered before the
  // joined text is placed on these same copies.
  for (std::int32_t copy = 0; copy < page4.GetCopyCount(); ++copy) {
    AppendText(PageCopy(page4, copy).GetText(kPage4OwnText), text);
  }
  PlaceAdditionalInfo(page4, kPage4Text, text, TAdditionalInfoFieldFitter());

  SetSummaryTotals(p, *calc.Forms.SA102WS, totals);
  // Testing all three boxes matters: 500 in 2.40 and 500 in 2.41 leave 0 in 2.42, yet the pages
  // are in use. A page-2 or page-3 copy in use is enough even when all amounts are zero.
  const bool inUse = p.CountNonZero(SA102Page1::kBox2_40, SA102Page1::kBox2_42) > 0 ||
                     calc.Client.CountFormCopiesInUse(SA102Page2::kForm) > 0 ||
                     calc.Client.CountFormCopiesInUse(SA102Page3::kForm) > 0;
  // Writes 0 as well as 1, so the indicator goes out again once nothing is left.
  calc.Forms.SAChecklist->SetChoice(kChecklistShareSchemes, inUse ? 1 : 0);
  return text;
}

// For callers that need only the pages filled in; the returned text is dropped.
void CalculateShareSchemes(TCalculation& calc) { CalculateShareSchemePages(calc); }
