/*
 * Audits the share scheme pages in one pass: the summary page, the copies of the options page, the
 * copies of the acquisitions page, and then the additional information. AuditShareSchemes drives
 * the steps and owns a TShareSchemeFindings, which gathers whether an event page was used and the
 * joined text of pages 3 and 4. Each event copy is first sorted by which of its company and class
 * texts are filled in, and that decides which detailed audit it gets. The joined text and the
 * missing summary page can be judged only after the copies have been walked.
 */
#include "module/audit/shareschemes.h"

#include <array>
#include <string>

#include "framework/xml/schemapattern.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa102page2.h"
#include "module/calc/fields/sa102page3.h"
#include "module/calc/fields/sa102page4.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_shareschemes {

using namespace auditgroup;

// --- page 1 ------------------------------------------------------------------

// A company name of page 1, required once its amount or its tick is given.
struct TCompanyName {
  // A text index that differs from the amount's and the tick's, so the three are tied together
  // here and not worked out during the audit.
  TFieldHandle Name;
  TFieldHandle Box;
  TFieldHandle Tick;
  // Taken from the messages by Company, so that the length tested and the length named to the user
  // cannot drift apart.
  std::int32_t MaxLength;
  TTextMessages Messages;
};

// Name I + 2 goes with amount I and tick I; its limit is the one its
// messages name.
consteval TCompanyName Company(std::int32_t index, TTextMessages messages) {
  // Company(4, kExercise56), for example, ties text 6 to amount 4 and tick 4. The offset of 2
  // holds only while page 1 keeps its texts, amounts and ticks in this order.
  return {TextField(SA102Page1, index + 2), AmountField(SA102Page1, index), ChoiceField(SA102Page1, index),
          NamedLimit(messages), messages};
}

constexpr TTextMessages kExercise{adSSExerciseCompanyNameInvalid, adSSExerciseCompanyNameToLongEC,
                                  adSSExerciseCompanyNameToLong, adSSExerciseProvideCompanyName};
// Differs from kExercise only in its two messages for a name that is too long. As Company takes
// the limit from the messages, choosing this set for a row also changes the length that row
// allows.
constexpr TTextMessages kExercise56{adSSExerciseCompanyNameInvalid, adSSExerciseCompanyNameToLong56EC,
                                    adSSExerciseCompanyNameToLong56, adSSExerciseProvideCompanyName};
constexpr TTextMessages kCancellation{adSSCancellationCompanyNameInvalid, adSSCancellationCompanyNameToLongEC,
                                      adSSCancellationCompanyNameToLong, adSSCancellationProvideCompanyName};
constexpr TTextMessages kCancellation56{adSSCancellationCompanyNameInvalid, adSSCancellationCompanyNameToLong56EC,
                                        adSSCancellationCompanyNameToLong56, adSSCancellationProvideCompanyName};
constexpr TTextMessages kGrant{adSSGrantCompanyNameInvalid, adSSGrantCompanyNameToLongEC, adSSGrantCompanyNameToLong,
                               adSSGrantProvideCompanyName};
constexpr TTextMessages kCeasing{adSSCeasingCompanyNameInvalid, adSSCeasingCompanyNameToLongEC,
                                 adSSCeasingCompanyNameToLong, adSSCeasingProvideCompanyName};
constexpr TTextMessages kAcquired{adSSAcquiredCompanyNameInvalid, adSSAcquiredCompanyNameToLongEC,
                                  adSSAcquiredCompanyNameToLong, adSSAcquiredProvideCompanyName};

// One row for each amount index from 0 to 12, in index order, which is also the order in which the
// name messages are added. Moving a message set to another row changes what the user is told for
// that box.
constexpr std::array kPage1Companies{
    Company(0, kExercise),     Company(1, kCancellation),   Company(2, kExercise),  Company(3, kCancellation),
    Company(4, kExercise56),   Company(5, kCancellation56), Company(6, kGrant),     Company(7, kGrant),
    Company(8, kCancellation), Company(9, kCeasing),        Company(10, kAcquired), Company(11, kAcquired),
    Company(12, kAcquired),
};

constexpr TFieldHandle kTotal = AmountField(SA102Page1, fields::SA102Page1::kBox2_40);                     // box 2.40
constexpr TFieldHandle kAlreadyTaxed = AmountField(SA102Page1, fields::SA102Page1::kBox2_41);              // box 2.41
constexpr TFieldHandle kTaxable = AmountField(SA102Page1, fields::SA102Page1::kBox2_42);                   // box 2.42
constexpr TFieldHandle kPostAcquisitionCompany = TextField(SA102Page1, fields::SA102Page1::kBox2_37Text);  // box 2.37

// --- page 2 ------------------------------------------------------------------

consteval TFieldHandle OptionBox(std::int32_t index) { return AmountField(SA102Page2, index); }

// The page is also read through this handle's Index, where 0 means that no kind was chosen.
constexpr TFieldHandle kOptionKind = ChoiceField(SA102Page2, fields::SA102Page2::kKindOfShareOptionSchemeChoice);

constexpr TTextRule kOptionCompany{TextField(SA102Page2, fields::SA102Page2::kBox2_43Text),
                                   kNamePattern,
                                   {adSSP2ShareOptionsNameInvalid, adSSP2ShareOptionsNameToLongEC,
                                    adSSP2ShareOptionsNameToLong, adSSP2ShareOptionsName}};
// The class text must directly follow the company text in the field numbering, because NoEntry
// looks at the company's index and the one after it. The same holds for the other company and
// class pairs on pages 2 and 3.
constexpr TTextRule kOptionClass{TextField(SA102Page2, fields::SA102Page2::kBox2_44Text),
                                 kNamePattern,
                                 {adSSP2ShareOptionsClassInvalid, adSSP2ShareOptionsClassToLongEC,
                                  adSSP2ShareOptionsClassToLong, adSSP2ShareOptionsClass}};
constexpr TTextRule kEnterpriseCompany{
    TextField(SA102Page2, fields::SA102Page2::kBox2_53Text),
    kNamePattern,
    {adSSP2EnterpriseNameInvalid, adSSP2EnterpriseNameToLongEC, adSSP2EnterpriseNameToLong, adSSP2EnterpriseName}};
constexpr TTextRule kEnterpriseClass{
    TextField(SA102Page2, fields::SA102Page2::kBox2_54Text),
    kNamePattern,
    {adSSP2EnterpriseClassInvalid, adSSP2EnterpriseClassToLongEC, adSSP2EnterpriseClassToLong, adSSP2EnterpriseClass}};

// A share option's entry that another entry of the copy calls for.
struct TCalledForEntry {
  // The entry that has to be there when Given is above 0; the message is added when it is 0.
  TFieldHandle Missing;
  TFieldHandle Given;
  std::int32_t Message;
};

// Each row is tested by itself, so one copy can get several messages. The exercise price appears
// in both roles: it calls for the number of shares, and is itself called for by the amount paid
// and by box 2.51.
constexpr std::array<TCalledForEntry, 6> kShareOptionEntries{{
    {OptionBox(fields::SA102Page2::kOptionExercisedDateOfGrant), OptionBox(fields::SA102Page2::kBox2_46),
     adSSP2ShareOptionsProvideGrantedDate},
    {OptionBox(fields::SA102Page2::kOptionExercisedNumberOfShares),
     OptionBox(fields::SA102Page2::kOptionExercisedExercisePricePerShare), adSSP2ShareOptionsProvidePricePerShare},
    {OptionBox(fields::SA102Page2::kOptionExercisedExercisePricePerShare),
     OptionBox(fields::SA102Page2::kOptionExercisedAmountPaidForThe), adSSP2ShareOptionsAmountExercised},
    {OptionBox(fields::SA102Page2::kOptionCancelledOrReleasedDateOf),
     OptionBox(fields::SA102Page2::kOptionCancelledOrReleasedAmountPaid), adSSP2ShareOptionsAmountCancelled},
    {OptionBox(fields::SA102Page2::kOptionExercisedExercisePricePerShare), OptionBox(fields::SA102Page2::kBox2_51),
     adSSP2ShareOptionsAmountExercised},
    {OptionBox(fields::SA102Page2::kOptionCancelledOrReleasedAmountPaid), OptionBox(fields::SA102Page2::kBox2_52),
     adSSP2ShareOptionsGrantOption},
}};

// --- page 3 ------------------------------------------------------------------

consteval TFieldHandle AcquisitionBox(std::int32_t index) { return AmountField(SA102Page3, index); }

constexpr TFieldHandle kAcquisitionKind = ChoiceField(SA102Page3, fields::SA102Page3::kKindOfShareAcquisitionChoice);
// Belongs to the return as a whole and not to one event, so it is accepted on the first copy only,
// and it can stand on a copy that has no event.
constexpr TFieldHandle kGrantTax = AcquisitionBox(fields::SA102Page3::kBox2_76);  // box 2.76

constexpr TTextRule kPlanCompany{
    TextField(SA102Page3, fields::SA102Page3::kBox2_64Text),
    kNamePattern,
    {adSSP3ApprovedNameInvalid, adSSP3ApprovedNameToLongEC, adSSP3ApprovedNameToLong, adSSP3ApprovedName}};
constexpr TTextRule kPlanClass{
    TextField(SA102Page3, fields::SA102Page3::kBox2_65Text),
    kNamePattern,
    {adSSP3ApprovedClassInvalid, adSSP3ApprovedClassToLongEC, adSSP3ApprovedClassToLong, adSSP3ApprovedClass}};
constexpr TTextRule kAcquiredCompany{
    TextField(SA102Page3, fields::SA102Page3::kBox2_69Text),
    kNamePattern,
    {adSSP3AcquiredNameInvalid, adSSP3AcquiredNameToLongEC, adSSP3AcquiredNameToLong, adSSP3AcquiredName}};
constexpr TTextRule kAcquiredClass{
    TextField(SA102Page3, fields::SA102Page3::kBox2_70Text),
    kNamePattern,
    {adSSP3AcquiredClassInvalid, adSSP3AcquiredClassToLongEC, adSSP3AcquiredClassToLong, adSSP3AcquiredClass}};
constexpr TTextRule kAcquiredNature{
    TextField(SA102Page3, fields::SA102Page3::kBox2_75Text),
    kNamePattern,
    {adSSP3AcquiredNatureInvalid, adSSP3AcquiredNatureToLongEC, adSSP3AcquiredNatureToLong, adSSP3AcquiredNature}};

// --- additional information ---------------------------------------------------

constexpr TFieldHandle kAcquisitionInformation =
    TextField(SA102Page3, fields::SA102Page3::kAnyFurtherInformationAboutThisShareText);
constexpr TFieldHandle kPage4Information =
    TextField(SA102Page4, fields::SA102Page4::kAdditionalInformationAboutYourShareSchemesText);
// The joined text is made of pieces that passed the pattern, so only its
// length can fail.
constexpr TTextMessages kJoinedInformation{adAdditionalInformationInvalid, adSSP4AddInfoToLongEC, adSSP4AddInfoToLong};

// What the copies leave for the checks after them.
struct TShareSchemeFindings {
  // Set by a copy of page 2 or 3 with anything filled in, even one then reported as having no
  // event. Nothing sets it back to false, so one such copy is enough to call for page 1.
  bool TaxableEventSeen = false;
  // Grows in copy order, page 3 before page 4. A text that is empty or fails the pattern adds
  // nothing.
  std::string AdditionalInformation;  // the texts of pages 3 and 4, joined without a separator
};

// --- helpers -------------------------------------------------------------------

// A client-level message on Copy.
void OnCopy(const TAuditRun& run, std::int32_t message, std::int16_t copy) { run.AddAuditMessage(message, 0, copy, 0); }

// Spells out the rule's parts so that the caller can decide whether the text is required, which
// the nature text on page 3 needs.
void CheckRequiredText(const TAuditRun& run, const TTextRule& rule, bool required, std::int16_t copy) {
  CheckTextField(run, rule.Field, rule.Pattern, rule.MaxLength, required, rule.Messages, copy);
}

// An event page nobody filled in: no choice Kind, amounts 0 to LastBox all
// 0 and texts 0 to LastText all empty.
bool Unused(TSingleGroup& page, std::int32_t kind, std::int32_t lastBox, std::int32_t lastText) {
  // The ranges include their last index and are passed as plain numbers by the callers: 0 to 24
  // and 0 to 3 for page 2, 0 to 10 and 0 to 5 for page 3. A field added beyond them would not stop
  // a page from counting as unused.
  if (page.GetChoice(kind) != 0 || page.CountNonZero(0, lastBox) != 0) return false;
  for (std::int32_t text = 0; text <= lastText; ++text) {
    if (!IsEmptyText(page.GetText(text))) return false;
  }
  return true;
}

// An event's two texts (its company and its class of share) are both empty.
bool NoEntry(TSingleGroup& page, std::int32_t firstText) {
  // One of the two texts is enough to make an entry. The detailed audit then asks for the other as
  // a required text.
  return IsEmptyText(page.GetText(firstText)) && IsEmptyText(page.GetText(firstText + 1));
}

// A text the name pattern allows joins the additional information; any
// other is reported on its field and left out.
void JoinInformation(const TAuditRun& run, const TFieldHandle& field, std::int16_t copy, std::string& joined) {
  const std::string text = run.text(field, copy);
  if (IsEmptyText(text)) return;
  // The match is run on a copy, so what joins the additional information is the text exactly as it
  // stands in the field.
  std::string matched = text;
  bool special = false;
  if (MatchPattern(kNamePattern, matched, special, /*ignoreLineBreaks=*/true)) {
    joined += text;
  } else {
    run.AddFieldAuditMessage(adAdditionalInformationInvalid, field, 0, copy);
  }
}

// --- the steps ------------------------------------------------------------------

void AuditSummaryPage(const TAuditRun& run) {
  TSingleGroup& page = run.Page(SA102Page1);
  // Amounts alone open this page's checks. A page with only ticks or names is passed over, and
  // ticks matter once some amount in the range is non-zero.
  if (page.CountNonZero(fields::SA102Page1::kBox2_3, fields::SA102Page1::kBox2_42) == 0) return;
  for (const TCompanyName& company : kPage1Companies) {
    // An amount or a tick calls for the name. Only a tick value of 1 counts, and an amount of 0 or
    // below does not.
    const bool required = run.amount(company.Box) > 0 || run.choice(company.Tick) == 1;
    CheckTextField(run, company.Name, kNamePattern, company.MaxLength, required, company.Messages);
  }
  // An entered total must match the boxes it adds up. If boxes 2.3 to 2.39 hold 3,000 and 2,000,
  // an overriding total of 5,500 is reported and 5,000 passes. A total that is not overridden is
  // not compared.
  if (run.overridden(kTotal) &&
      run.amount(kTotal) != page.SumRange(fields::SA102Page1::kBox2_3, fields::SA102Page1::kBox2_39))
    OnCopy(run, adSSPage1Total, 0);
  // Works from the total as it stands, overridden or not, so a wrong total is not reported a
  // second time here. With a total of 5,500 and 1,200 already taxed, a taxable figure of 4,300
  // passes.
  if (run.overridden(kTaxable) && run.amount(kTaxable) != run.amount(kTotal) - run.amount(kAlreadyTaxed)) {
    OnCopy(run, adSSPage1TotalTaxable, 0);
  }
}

// Share options: granted, exercised or cancelled, one column only.
void AuditShareOption(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  CheckRequiredText(run, kOptionCompany, true, copy);
  CheckRequiredText(run, kOptionClass, true, copy);
  // These rows run before the columns are compared, so their messages come even for a copy that
  // turns out to fill more than one column.
  for (const TCalledForEntry& entry : kShareOptionEntries) {
    if (run.amount(entry.Missing, copy) == 0 && run.amount(entry.Given, copy) > 0) OnCopy(run, entry.Message, copy);
  }
  // Dates, share counts and money are added together only to learn whether a column holds
  // anything. The sum has no meaning of its own, and every test below compares it with 0.
  const Amount granted =
      page.SumList({fields::SA102Page2::kBox2_45, fields::SA102Page2::kBox2_47, fields::SA102Page2::kBox2_48,
                    fields::SA102Page2::kBox2_49, fields::SA102Page2::kBox2_50});
  const Amount exercised = page.SumList(
      {fields::SA102Page2::kOptionExercisedDateOfGrant, fields::SA102Page2::kBox2_46,
       fields::SA102Page2::kOptionExercisedNumberOfShares, fields::SA102Page2::kOptionExercisedExercisePricePerShare,
       fields::SA102Page2::kOptionExercisedAmountPaidForThe, fields::SA102Page2::kBox2_51});
  const Amount cancelled =
      page.SumList({fields::SA102Page2::kOptionCancelledOrReleasedDateOf,
                    fields::SA102Page2::kOptionCancelledOrReleasedAmountPaid, fields::SA102Page2::kBox2_52});
  // Needs no return: with all three sums at 0, none of the conditions below can be true.
  if (granted + exercised + cancelled == 0) OnCopy(run, adSSP2ShareOptionsEnterColumn, copy);
  // The number of shares is asked for only when a single column is in use. With both a grant and
  // an exercise entered, the user is told to keep one column and is not asked for either count.
  if ((granted > 0 && exercised + cancelled > 0) || (exercised > 0 && cancelled > 0)) {
    OnCopy(run, adSSP2ShareOptionsSingleColumn, copy);
  } else if (granted > 0 && run.amount(OptionBox(fields::SA102Page2::kBox2_47), copy) == 0) {
    run.AddFieldAuditMessage(adSSProvideNumberOfShares, OptionBox(fields::SA102Page2::kBox2_47), 0, copy);
  } else if (exercised > 0 && run.amount(OptionBox(fields::SA102Page2::kOptionExercisedNumberOfShares), copy) == 0) {
    run.AddFieldAuditMessage(adSSProvideNumberOfShares, OptionBox(fields::SA102Page2::kOptionExercisedNumberOfShares),
                             0, copy);
  }
}

// Enterprise management incentive options: exercised or cancelled, one
// column only.
void AuditEnterpriseOption(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  CheckRequiredText(run, kEnterpriseCompany, true, copy);
  CheckRequiredText(run, kEnterpriseClass, true, copy);
  // Used like the column sums for share options, as a sign that something was entered and not as a
  // figure.
  const Amount exercised =
      page.SumList({fields::SA102Page2::kBox2_55, fields::SA102Page2::kBox2_56, fields::SA102Page2::kBox2_57,
                    fields::SA102Page2::kBox2_58, fields::SA102Page2::kBox2_59, fields::SA102Page2::kBox2_60,
                    fields::SA102Page2::kBox2_61, fields::SA102Page2::kBox2_62});
  const Amount cancelled =
      page.SumList({fields::SA102Page2::kEMIOptionCancelledOrReleasedDate,
                    fields::SA102Page2::kEMIOptionCancelledOrReleasedAmount, fields::SA102Page2::kBox2_63});
  if (exercised + cancelled == 0) {
    OnCopy(run, adSSP2EnterpriseEnterColumn, copy);
  } else if (exercised > 0 && cancelled > 0) {
    OnCopy(run, adSSP2EnterpriseSingleColumn, copy);
  } else if (exercised > 0) {
    // The two tests are separate, so an exercised option without its box 2.55 entry and without
    // its number of shares gets both messages.
    if (page.GetNumber(fields::SA102Page2::kBox2_55) == 0) OnCopy(run, adSSP2EnterpriseGrantedExercised, copy);
    if (page.GetNumber(fields::SA102Page2::kBox2_57) == 0)
      run.AddFieldAuditMessage(adSSProvideNumberOfShares, OptionBox(fields::SA102Page2::kBox2_57), 0, copy);
  } else if (page.GetNumber(fields::SA102Page2::kEMIOptionCancelledOrReleasedDate) == 0) {
    OnCopy(run, adSSP2EnterpriseGrantedCancelled, copy);
  }
}

// The kinds of option other than enterprise management incentives.
bool IsShareOptionKind(std::uint8_t kind) { return kind == 1 || kind == 3 || kind == 4; }

// One copy of page 2; true when it holds a taxable event.
bool AuditOptionCopy(const TAuditRun& run, std::int16_t copy) {
  TSingleGroup& page = run.Page(SA102Page2, copy);
  // An untouched copy gives no messages and does not count towards needing page 1.
  if (Unused(page, kOptionKind.Index, 24, 3)) return false;
  const bool noShareOption = NoEntry(page, fields::SA102Page2::kBox2_43Text);
  const bool noEnterprise = NoEntry(page, fields::SA102Page2::kBox2_53Text);
  // Compares the chosen kind with the texts, and only reports; it does not choose the audit. With
  // kind 1 and only the enterprise texts filled in, both messages here are added and the copy
  // still goes on to AuditEnterpriseOption.
  if (IsShareOptionKind(page.GetChoice(kOptionKind.Index))) {
    if (noShareOption) OnCopy(run, adSSP2ShareOptionSelectedNothingProvided, copy);
    if (!noEnterprise) OnCopy(run, adSSP2ShareOptionSelectedEMIProvided, copy);
  } else if (!noShareOption) {
    OnCopy(run, adSSP3ProvideShareOption, copy);
  }
  // From here only the filled-in texts decide. A copy with neither pair or with both pairs gets
  // one message and no detailed audit, because it is not clear which event's rules should apply.
  if (noShareOption && noEnterprise) {
    OnCopy(run, adSSP2NoTaxableEventsOnPage, copy);
  } else if (!noShareOption && !noEnterprise) {
    OnCopy(run, adSSP2OneTaxableEventPerPage, copy);
  } else if (!noShareOption) {
    AuditShareOption(run, page, copy);
  } else {
    AuditEnterpriseOption(run, page, copy);
  }
  // True for every copy that was not skipped as unused, including those just reported as having no
  // event or two.
  return true;
}

// Approved share incentive plans.
void AuditPlan(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  CheckRequiredText(run, kPlanCompany, true, copy);
  CheckRequiredText(run, kPlanClass, true, copy);
  // Either of boxes 2.66 and 2.67 is enough. The number of shares in box 2.68 is looked at only
  // after that, so a copy lacking all three gets the column message alone.
  if (page.GetNumber(fields::SA102Page3::kBox2_66) + page.GetNumber(fields::SA102Page3::kBox2_67) == 0) {
    OnCopy(run, adSSP3ApprovedEnterColumn, copy);
  } else if (page.GetNumber(fields::SA102Page3::kBox2_68) == 0) {
    run.AddFieldAuditMessage(adSSProvideNumberOfShares, AcquisitionBox(fields::SA102Page3::kBox2_68), 0, copy);
  }
}

// Shares acquired, or a charge after the acquisition, one column only.
void AuditAcquisition(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  CheckRequiredText(run, kAcquiredCompany, true, copy);
  CheckRequiredText(run, kAcquiredClass, true, copy);
  // The number of shares is left out here, so a share count with no date or market value does not
  // call for the company name on page 1.
  const bool chargeGiven = page.GetNumber(fields::SA102Page3::kPostAcquisitionChargeDateTheShares) > 0 ||
                           page.GetNumber(fields::SA102Page3::kPostAcquisitionChargeMarketValue) > 0;
  // Looks at page 1 and not at this copy. If page 1 is empty the test is skipped, since
  // AuditShareSchemes reports the whole page as missing at the end.
  if (!run.Page(SA102Page1).IsEmpty() && IsEmptyText(run.text(kPostAcquisitionCompany)) && chargeGiven) {
    run.AddFieldAuditMessage(adSSP3ApprovedProvidePostAcquisition, kPostAcquisitionCompany);
  }
  const Amount acquired = page.SumList({fields::SA102Page3::kBox2_71, fields::SA102Page3::kBox2_72,
                                        fields::SA102Page3::kBox2_73, fields::SA102Page3::kBox2_74});
  const Amount charges = page.SumList({fields::SA102Page3::kPostAcquisitionChargeDateTheShares,
                                       fields::SA102Page3::kPostAcquisitionChargeNumberOfShares,
                                       fields::SA102Page3::kPostAcquisitionChargeMarketValue});
  if (acquired + charges == 0) OnCopy(run, adSSP3AcquiredEnterColumn, copy);
  // A copy with both columns filled is told to keep one and is not asked for a number of shares.
  // Otherwise the column in use must have its own count, box 2.72 or that of the charge.
  if (acquired > 0 && charges > 0) {
    OnCopy(run, adSSP3AcquiredSingleColumn, copy);
  } else if (acquired > 0 && page.GetNumber(fields::SA102Page3::kBox2_72) == 0) {
    run.AddFieldAuditMessage(adSSProvideNumberOfShares, AcquisitionBox(fields::SA102Page3::kBox2_72), 0, copy);
  } else if (charges > 0 && page.GetNumber(fields::SA102Page3::kPostAcquisitionChargeNumberOfShares) == 0) {
    run.AddFieldAuditMessage(adSSProvideNumberOfShares,
                             AcquisitionBox(fields::SA102Page3::kPostAcquisitionChargeNumberOfShares), 0, copy);
  }
  // Only a charge after the acquisition makes the nature text required; for shares simply acquired
  // it may stay empty.
  CheckRequiredText(run, kAcquiredNature, charges > 0, copy);
}

// One copy of page 3. A copy without an event (and without tax on a grant
// or additional information) or with two events ends at that finding.
void AuditAcquisitionCopy(const TAuditRun& run, std::int16_t copy, TShareSchemeFindings& findings) {
  TSingleGroup& page = run.Page(SA102Page3, copy);
  if (Unused(page, kAcquisitionKind.Index, 10, 5)) return;
  // Set before the early returns below, so a copy that ends at a finding still makes page 1
  // necessary.
  findings.TaxableEventSeen = true;
  const bool noPlan = NoEntry(page, fields::SA102Page3::kBox2_64Text);
  const bool noAcquisition = NoEntry(page, fields::SA102Page3::kBox2_69Text);
  if (page.GetChoice(kAcquisitionKind.Index) != 0) {
    if (!noPlan) OnCopy(run, adSSP3SharesAcquiredSelectedIncentiveProvided, copy);
    // Needs both texts empty and some acquisition or charge amount present. A kind chosen with
    // neither texts nor amounts is left to the test for a page without events.
    if (noAcquisition &&
        page.CountNonZero(fields::SA102Page3::kBox2_71, fields::SA102Page3::kPostAcquisitionChargeMarketValue) != 0)
      OnCopy(run, adSSP3SharesAcquiredNothingProvided, copy);
  } else if (!noAcquisition) {
    OnCopy(run, adSSP3ProvideSharesAcquired, copy);
  }
  // Tax on a grant or additional information can stand alone. Such a copy passes this test, gets
  // neither detailed audit, and goes on to the last two steps.
  if (noPlan && noAcquisition && page.GetNumber(kGrantTax.Index) == 0 &&
      IsEmptyText(page.GetText(kAcquisitionInformation.Index))) {
    OnCopy(run, adSSP3NoTaxableEventsOnPage, copy);
    return;
  }
  // Returning here also leaves this copy's additional information out of the joined text and its
  // grant tax untested.
  if (!noPlan && !noAcquisition) {
    OnCopy(run, adSSP3OneTaxableEventPerPage, copy);
    return;
  }
  if (!noPlan) {
    AuditPlan(run, page, copy);
  } else if (!noAcquisition) {
    AuditAcquisition(run, page, copy);
  }
  // The tax paid on grants is one total, on the first copy.
  if (copy > 0 && page.GetNumber(kGrantTax.Index) > 0) {
    run.AddFieldAuditMessage(adSSP3ManyIncomeTaxPaidValues, kGrantTax, 0, copy);
  }
  JoinInformation(run, kAcquisitionInformation, copy, findings.AdditionalInformation);
}

// The joined text, measured as the filing document will carry it.
void CheckJoinedInformation(const TAuditRun& run, const std::string& joined) {
  // MessageFor gives a negative value when there is nothing to report. A message goes to copy 0,
  // as the text comes from several copies and belongs to none of them.
  const std::int32_t message =
      MessageFor(CheckText(joined, kNamePattern, NamedLimit(kJoinedInformation), false), kJoinedInformation);
  if (message >= 0) OnCopy(run, message, 0);
}

}  // namespace audit_shareschemes
}  // namespace

void AuditShareSchemes(const TAuditRun& run) {
  using namespace audit_shareschemes;
  const std::int16_t options = run.CopyCount(SA102Page2);
  const std::int16_t acquisitions = run.CopyCount(SA102Page3);
  // Counts copies and not events, so an unused copy counts too, and both pages share one limit. If
  // the limit were 10, six option copies and five acquisition copies would be reported. The audit
  // carries on afterwards.
  if (options + acquisitions > run.Constants().FilingMaxTaxableEvents) OnCopy(run, adSSCannotFile, 0);
  AuditSummaryPage(run);
  TShareSchemeFindings findings;
  for (std::int16_t copy = 0; copy < options; ++copy) {
    if (AuditOptionCopy(run, copy)) findings.TaxableEventSeen = true;
  }
  for (std::int16_t copy = 0; copy < acquisitions; ++copy) AuditAcquisitionCopy(run, copy, findings);
  // Runs after the page 3 loop because the texts are joined in the order of these calls.
  for (std::int16_t copy = 0; copy < run.CopyCount(SA102Page4); ++copy) {
    JoinInformation(run, kPage4Information, copy, findings.AdditionalInformation);
  }
  CheckJoinedInformation(run, findings.AdditionalInformation);
  // Has to follow both copy loops, which settle whether any event page was used. Page 1 may be
  // left empty when none was.
  if (findings.TaxableEventSeen && run.Page(SA102Page1).IsEmpty()) OnCopy(run, adSSMissingFirstPage, 0);
}
