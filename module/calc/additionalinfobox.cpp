/*
 * Gathers the text of box 23.5 from many forms, splits it where the box is full and has the pages'
 * descriptive texts filled in. A builder object walks its sections in a fixed order, and each one
 * that applies appends to one shared string. The pensions section also writes the pointer text on
 * the way. The finished string then goes through the fitter, which gives the offset that divides
 * it between the box and the overflow field. Results are written by SetCalculatedText, which on an
 * empty value clears only a field the calculation itself holds.
 */
#include "module/calc/additionalinfobox.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/eval/fixedformat.h"
#include "module/calc/additionalinfo.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsgainsannuitiestable.h"
#include "module/calc/fields/sa100wsgainsinsurancetable.h"
#include "module/calc/fields/sa100wspensionstable.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/pagecopies.h"
#include "module/calc/pagedescriptions.h"
#include "module/calc/policygains.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_additionalinfobox {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Module strings.
constexpr std::int32_t kNoEmployeePagesOffice = 28, kNoEmployeePagesDirector = 29, kNoEmployeePagesNonResident = 30,
                       kSeeBox23_5 = 31, kOtherPensions = 32, kPartnershipInvestmentIncome = 70;

// SA100 texts: box 23.5, the pensions pointer, the overflow.
constexpr std::int32_t kBox23_5 = SA100::kBox23_5Text, kPensionsPointer = SA100::kBox11_14Text,
                       kOverflow = SA100::kAdditionalInformationThatDoesNotFitText;
// Box 23.5 is 20 lines of 75 digits.
constexpr int kBoxWidthInChars = 75, kBoxLines = 20;

// An amount as the box shows it: two decimals, padded with blanks to eight.
std::string Money(Amount value) {
  std::string text = FormatAmountFixed(value, 18, 2, '.');
  // 12.50 is five characters and gets three blanks in front; a longer figure is kept whole.
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text;
}

// A number of years as a whole number, the fraction dropped.
std::string Years(Amount years) { return std::to_string(TruncateToPounds(years) / kAmountScale); }

// A row counts as used with a name alone or a figure alone, so a half-filled row is still listed.
bool RowUsed(TSingleGroup& row, std::int32_t lastNumber) {
  return !row.GetText(0).empty() || AnyNonZero(row, 0, lastNumber);
}

// Good for one Build: text_ is never reset, so a second call would append everything again.
class TBox23_5Text {
 public:
  explicit TBox23_5Text(TCalculation& calc) : calc_(calc), f_(calc.Forms) {}

  // The order of the calls is the order of the text, and whatever comes last is the first to be
  // pushed into the overflow.
  std::string Build() {
    // Called without a condition because it must also clear the pointer when the payers no longer
    // need listing.
    Pensions();
    if (HasMultiplePolicyGains(calc_.Client)) Policies();
    Explanations();
    EmploymentNotes();
    JointProperty();
    // The note needs both a partnership savings or dividend figure and an IR300 that is not empty.
    if (f_.SA150Income->CountNonZeroList(
            {SA150Income::kPartnershipSavingsIncome, SA150Income::kPartnershipDividends}) != 0 &&
        !f_.IR300->IsEmpty()) {
      Append(String(kPartnershipInvestmentIncome));
    }
    Append(f_.SA100->GetText(SA100::kAnyOtherInformationYouWantToText));
    return text_;
  }

 private:
  void Append(const std::string& text) { AppendText(text, text_); }
  std::string String(std::int32_t number) { return calc_.Client.Definitions().GetModuleString(number); }

  // With two or more payers box 11 points here and each payer is listed.
  void Pensions() {
    TExpandingGroup& table = *f_.SA100WSPensionsTable;
    // The rows are counted before anything is appended, since a single payer must leave no text at
    // all.
    std::int32_t used = 0;
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i)
      used += RowUsed(*table.GetRow(i), SA100WSPensionsTable::kGrossAmountBeforeTax) ? 1 : 0;
    if (used < 2) {
      // The empty text removes a pointer set by an earlier calculation; a text without the
      // calculated flag stays.
      SetCalculatedText(*f_.SA100, kPensionsPointer, "");
      return;
    }
    SetCalculatedText(*f_.SA100, kPensionsPointer, String(kSeeBox23_5));
    Append(String(kOtherPensions));
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
      TSingleGroup& row = *table.GetRow(i);
      // The same test as in the count, so the rows listed are exactly those counted.
      if (!RowUsed(row, SA100WSPensionsTable::kGrossAmountBeforeTax)) continue;
      Append("Payer-" + row.GetText(SA100WSPensionsTable::kPayerText) + " After tax-" +
             Money(row.GetNumber(SA100WSPensionsTable::kAmountAfterTax)) + " Tax deducted-" +
             Money(row.GetNumber(SA100WSPensionsTable::kTaxTakenOff)) + " Overseas deduction-" +
             Money(row.GetNumber(SA100WSPensionsTable::kDeductionFromThePension)) + " Gross before tax-" +
             Money(row.GetNumber(SA100WSPensionsTable::kGrossAmountBeforeTax)) + ". ");
    }
  }

  void Policies() {
    TSingleGroup& sa100 = *f_.SA100;
    // PolicyRows must stay the left operand: it appends the rows as it tests them. The box's own
    // figures are used, without a policy name, only when the table has no used row.
    if (!PolicyRows(*f_.SA100WSGainsAnnuitiesTable, "12.1", false) &&
        AnyNonZero(sa100, SA100::kBox12_1, SA100::kBox12_2)) {
      AnnuityText("", sa100.GetNumber(SA100::kBox12_1), sa100.GetNumber(SA100::kBox12_2));
    }
    if (!PolicyRows(*f_.SA100WSGainsInsuranceTable, "12.3", true) &&
        AnyNonZero(sa100, SA100::kBox12_3, SA100::kBox12_5)) {
      PolicyText("12.3", "", sa100.GetNumber(SA100::kBox12_3), sa100.GetNumber(SA100::kBox12_4),
                 sa100.GetNumber(SA100::kBox12_5));
    }
    if (!PolicyRows(*f_.SA100WSGainsLifeInsuranceTable, "12.6", true) &&
        AnyNonZero(sa100, SA100::kBox12_6, SA100::kBox12_8)) {
      PolicyText("12.6", "", sa100.GetNumber(SA100::kBox12_6), sa100.GetNumber(SA100::kBox12_7),
                 sa100.GetNumber(SA100::kBox12_8));
    }
    // Box 6.6 belongs to the foreign pages, so its policies are left out unless those pages are
    // chosen.
    if (sa100.GetChoice(SA100::kForeignPagesChoice) != 1) return;
    TSingleGroup& page2 = *f_.SA106Page2;
    if (!PolicyRows(*f_.SA106WSLifeInsuranceTable, "6.6", true) &&
        AnyNonZero(page2, SA106Page2::kBox6_6, SA106Page2::kBox6_8)) {
      PolicyText("6.6", "", page2.GetNumber(SA106Page2::kBox6_6), page2.GetNumber(SA106Page2::kBox6_7),
                 page2.GetNumber(SA106Page2::kBox6_8));
    }
  }

  // The text of each used row; false when there is none.
  bool PolicyRows(TExpandingGroup& table, const char* box, bool withTax) {
    bool any = false;
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
      TSingleGroup& row = *table.GetRow(i);
      // The last number field to test differs, as the annuities table is read without a tax
      // figure.
      const std::int32_t lastNumber =
          withTax ? SA100WSGainsInsuranceTable::kAmountOfGain : SA100WSGainsAnnuitiesTable::kAmountOfGain;
      if (!RowUsed(row, lastNumber)) continue;
      any = true;
      // The pensions table's constants serve here only as field indexes: kAmountAfterTax is passed
      // on as the years, kTaxTakenOff as the tax (the gain for annuities) and
      // kDeductionFromThePension as the gain. Renumbering that group would change what is read
      // here.
      if (withTax) {
        PolicyText(box, row.GetText(SA100WSPensionsTable::kPayerText),
                   row.GetNumber(SA100WSPensionsTable::kAmountAfterTax),
                   row.GetNumber(SA100WSPensionsTable::kTaxTakenOff),
                   row.GetNumber(SA100WSPensionsTable::kDeductionFromThePension));
      } else {
        AnnuityText(row.GetText(SA100WSPensionsTable::kPayerText), row.GetNumber(SA100WSPensionsTable::kAmountAfterTax),
                    row.GetNumber(SA100WSPensionsTable::kTaxTakenOff));
      }
    }
    return any;
  }

  // Takes no tax figure and names box 12.1 itself, being used for that box alone.
  void AnnuityText(const std::string& name, Amount years, Amount gain) {
    Append("Box 12.1 consists of the following policies " + name + " " + Years(years) + " years, amount of gain " +
           Money(gain) + ". ");
  }
  void PolicyText(const char* box, const std::string& name, Amount years, Amount tax, Amount gain) {
    Append(std::string("Box ") + box + " consists of the following policies " + name + ", " + Years(years) +
           " years, tax treated as paid " + Money(tax) + ", amount of gain " + Money(gain) + ". ");
  }

  // Each typed explanation is copied only while the box or choice it explains still calls for it,
  // so a text left behind after the figure is removed does not reach the return.
  void Explanations() {
    TSingleGroup& sa100 = *f_.SA100;
    TSingleGroup& checklist = *f_.SAChecklist;
    if (checklist.GetChoice(SAChecklist::kOtherTaxableIncomeChoice) == 1 &&
        checklist.GetChoice(SAChecklist::kLossesAgainstOtherTaxableIncomeChoice) == 0)
      Append(sa100.GetText(SA100::kDescriptionOfTheOtherIncomeText));
    if (sa100.GetNumber(SA100::kBox15_4) > 0)
      Append(sa100.GetText(SA100::kDetailsOfYourEnterpriseInvestmentSchemeText));
    MarriedAllowance();
    ChildrensTaxCredit();
    if (sa100.GetNumber(SA100::kBox18_8) > 0) Append(sa100.GetText(SA100::kDetailsOfThePensionReliefYouText));
    if (sa100.GetChoice(SA100::kBox23_2Choice) == 1) Append(sa100.GetText(SA100::kDetailsOfTheProvisionalFiguresText));
    if (sa100.GetChoice(SA100::kBox23_4Choice) == 1) Append(sa100.GetText(SA100::kDetailsOfTheLossesOrOtherText));
    if (sa100.GetNumber(SA100::kBox18_7) > 0) Append(sa100.GetText(SA100::kReasonsForReducingYourPaymentsOnText));
  }

  // The married couple's allowance notes, unless a non-resident claims no
  // allowances.
  void MarriedAllowance() {
    TSingleGroup& nonResident = *f_.SA109;
    const std::uint8_t claim = nonResident.GetChoice(SA109::kBox9_2Choice);
    // A claim of 0 goes on; a claim of 1 goes on only if box 9.7 or 9.9 is also 1; any other value
    // ends here, before the further note too.
    if (!(claim == 0 || (claim == 1 && (nonResident.GetChoice(SA109::kBox9_7Choice) == 1 ||
                                        nonResident.GetChoice(SA109::kBox9_9Choice) == 1))))
      return;
    TSingleGroup& info = *f_.SAInfo;
    // Either answer is enough: married on 6 April 2002, or a later wedding such as 7 April 2002.
    const bool married = info.GetChoice(SAInfo::kMaritalStatusOn6April2002Choice) == kYes ||
                         info.GetNumber(SAInfo::kDateOfMarriageIfAfter5) > DateAmount(2002, 4, 6);
    const Amount born = DateAmount(1935, 4, 5);
    // A date of 0 is ruled out so that an empty field does not pass as an early birth. 5 April
    // 1935 passes, 6 April 1935 does not, and one spouse passing is enough.
    const auto bornBy = [born](Amount date) { return date != 0 && date <= born; };
    if (married &&
        (bornBy(info.GetNumber(SAInfo::kDateOfBirth)) || bornBy(info.GetNumber(SAInfo::kYourSpousesDateOfBirth)))) {
      // Any gender value other than 1 or 2 adds neither text.
      const std::uint8_t gender = info.GetChoice(SAInfo::kGenderChoice);
      if (gender == 1)
        Append(f_.SA100->GetText(SA100::kMarriedCouplesAllowanceNoteOnTheMarriedCouplesAllowanceClaimedByAWifeText));
      if (gender == 2)
        Append(f_.SA100->GetText(SA100::kMarriedCouplesAllowanceNoteOnTheMarriedCouplesAllowanceClaimedByAHusbandText));
    }
    // Depends on neither the marriage nor the birth dates, only on the claim test at the top.
    if (f_.SAChecklist->GetChoice(SAChecklist::kTheFurtherNoteOnTheMarriedChoice) == 1)
      Append(f_.SA100->GetText(SA100::kFurtherNoteOnTheMarriedCouplesText));
  }

  void ChildrensTaxCredit() {
    TSingleGroup& sa100 = *f_.SA100;
    const std::uint8_t partner = f_.SAChecklist->GetChoice(SAChecklist::kYourPartnerClaimsTheChildrensTaxChoice);
    const bool child =
        sa100.GetNumber(SA100::kBox16_14) >= DateAmount(1986, 4, 6) && sa100.GetChoice(SA100::kBox16_15Choice) == 1;
    // The two notes do not exclude each other. With box 16.16 at 1, box 16.23 at 0 and partner at
    // 2, both are added; with partner at 1 only the second is; with box 16.16 at 0 only the first
    // can be.
    if (child && (sa100.GetChoice(SA100::kBox16_16Choice) == 0 || partner == 2))
      Append(sa100.GetText(SA100::kNoteOnTheChildForWhomText));
    if (child && sa100.GetChoice(SA100::kBox16_23Choice) == 0 && sa100.GetChoice(SA100::kBox16_16Choice) == 1 &&
        (partner == 1 || partner == 2)) {
      Append(sa100.GetText(SA100::kNoteOnHowTheChildrensTaxText));
    }
  }

  // An office or directorship with no pay: its name and why no employment
  // pages were completed.
  void EmploymentNotes() {
    TMultiSingle& pages = *f_.SA101;
    for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
      TSingleGroup& page = PageCopy(pages, copy);
      // Each pair holds a choice field and the module string that explains it; their order is the
      // order of the notes.
      const std::int32_t notes[][2] = {
          {SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisOfficeChoice, kNoEmployeePagesOffice},
          {SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisDirectorshipChoice,
           kNoEmployeePagesDirector},
          {SA101::kYouAreNotResidentInTheChoice, kNoEmployeePagesNonResident}};
      // A copy with several of these choices set repeats its box 1.2 text before each note.
      for (const auto& note : notes) {
        if (page.GetChoice(note[0]) != 1) continue;
        Append(page.GetText(SA101::kBox1_2Text));
        Append(String(note[1]));
      }
    }
  }

  void JointProperty() {
    TSingleGroup& sa100 = *f_.SA100;
    TSingleGroup& checklist = *f_.SAChecklist;
    const bool property = (checklist.GetChoice(SAChecklist::kFurnishedHolidayLettingsChoice) == 1 ||
                           checklist.GetChoice(SAChecklist::kOtherPropertyIncomeChoice) == 1) &&
                          f_.SA105->GetChoice(SA105::kBox5_46Choice) == 1;
    // A name or a first address line is enough to go on; parts left blank still show their labels.
    if (!property ||
        (sa100.GetText(SA100::kJointlyOwnedPropertyNameOfTheText).empty() &&
         sa100.GetText(SA100::kTextsForBox235JointlyOwnedPropertyNominatedPersonsAddressFirstLineText).empty()))
      return;
    Append("Jointly owned property nominated person. Name-" + sa100.GetText(SA100::kJointlyOwnedPropertyNameOfTheText) +
           " Address-" + sa100.GetText(SA100::kTextsForBox235JointlyOwnedPropertyNominatedPersonsAddressFirstLineText) +
           " " + sa100.GetText(SA100::kTextsForBox235JointlyOwnedPropertyNominatedPersonsAddressSecondLineText) + " " +
           sa100.GetText(SA100::kTextsForBox235JointlyOwnedPropertyNominatedPersonsAddressThirdLineText) +
           " Postcode-" + sa100.GetText(SA100::kJointlyOwnedPropertyNominatedPersonsPostcodeText) + ". ");
  }

  // Both references point into the caller's calculation, which must outlive this object.
  TCalculation& calc_;
  const TRet2003Forms& f_;
  std::string text_;
};

// Box 23.5 takes what fits in its 20 lines; the rest goes to the overflow.
void Store(TSingleGroup& sa100, const std::string& text) {
  // Passed in as the offset to start from and returned as the offset where the box ends.
  std::size_t fits = 0;
  // The fitter measures the digits for the box width even when the text is empty, so skipping the
  // call keeps the font from being loaded for nothing.
  if (!text.empty()) TAdditionalInfoFieldFitter().FitAdditionalInfo(text, kBoxWidthInChars, fits, kBoxLines);
  const bool cut = fits < text.size();
  // The two parts join up to the whole text: with 2000 characters and fits at 1500, the box takes
  // 1500 and the overflow 500. When all fits, the overflow gets an empty text, which clears an
  // earlier calculated remainder.
  SetCalculatedText(sa100, kBox23_5, cut ? text.substr(0, fits) : text);
  SetCalculatedText(sa100, kOverflow, cut ? text.substr(fits) : std::string());
}

}  // namespace calc_additionalinfobox
}  // namespace

void BuildAdditionalInformation(TCalculation& calc) {
  using namespace calc_additionalinfobox;
  // Build has already written the pensions pointer by the time Store writes the box and its
  // overflow.
  Store(*calc.Forms.SA100, TBox23_5Text(calc).Build());
  BuildPageDescriptions(calc.Forms);
}
