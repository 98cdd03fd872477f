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

// Module strings.
constexpr std::int32_t kNoEmployeePagesOffice = 28, kNoEmployeePagesDirector = 29,
                       kNoEmployeePagesNonResident = 30, kSeeBox23_5 = 31, kOtherPensions = 32,
                       kPartnershipInvestmentIncome = 70;

// SA100 texts: box 23.5, the pensions pointer, the overflow.
constexpr std::int32_t kBox23_5 = 0, kPensionsPointer = 8, kOverflow = 9;
// Box 23.5 is 20 lines of 75 digits.
constexpr int kBoxWidthInChars = 75, kBoxLines = 20;

// An amount as the box shows it: two decimals, padded with blanks to eight.
std::string Money(Amount value) {
  std::string text = FormatAmountFixed(value, 18, 2, '.');
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text;
}

// A number of years as a whole number, the fraction dropped.
std::string Years(Amount years) { return std::to_string(TruncateToPounds(years) / kAmountScale); }

bool RowUsed(TSingleGroup& row, std::int32_t lastNumber) {
  return !row.GetText(0).empty() || AnyNonZero(row, 0, lastNumber);
}

class TBox23_5Text {
 public:
  explicit TBox23_5Text(TCalculation& calc) : calc_(calc), f_(calc.Forms) {}

  std::string Build() {
    Pensions();
    if (HasMultiplePolicyGains(calc_.Client)) Policies();
    Explanations();
    EmploymentNotes();
    JointProperty();
    if (f_.SA150Income->CountNonZeroList({7, 8}) != 0 && !f_.IR300->IsEmpty()) {
      Append(String(kPartnershipInvestmentIncome));
    }
    Append(f_.SA100->GetText(77));
    return text_;
  }

 private:
  void Append(const std::string& text) { AppendText(text, text_); }
  std::string String(std::int32_t number) { return calc_.Client.Definitions().GetModuleString(number); }

  // With two or more payers box 11 points here and each payer is listed.
  void Pensions() {
    TExpandingGroup& table = *f_.SA100WSPensionsTable;
    std::int32_t used = 0;
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) used += RowUsed(*table.GetRow(i), 3) ? 1 : 0;
    if (used < 2) {
      SetCalculatedText(*f_.SA100, kPensionsPointer, "");
      return;
    }
    SetCalculatedText(*f_.SA100, kPensionsPointer, String(kSeeBox23_5));
    Append(String(kOtherPensions));
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
      TSingleGroup& row = *table.GetRow(i);
      if (!RowUsed(row, 3)) continue;
      Append("Payer-" + row.GetText(0) + " After tax-" + Money(row.GetNumber(0)) + " Tax deducted-" +
             Money(row.GetNumber(1)) + " Overseas deduction-" + Money(row.GetNumber(2)) + " Gross before tax-" +
             Money(row.GetNumber(3)) + ". ");
    }
  }

  void Policies() {
    TSingleGroup& sa100 = *f_.SA100;
    if (!PolicyRows(*f_.SA100WSGainsAnnuitiesTable, "12.1", false) && AnyNonZero(sa100, 41, 42)) {
      AnnuityText("", sa100.GetNumber(41), sa100.GetNumber(42));
    }
    if (!PolicyRows(*f_.SA100WSGainsInsuranceTable, "12.3", true) && AnyNonZero(sa100, 43, 45)) {
      PolicyText("12.3", "", sa100.GetNumber(43), sa100.GetNumber(44), sa100.GetNumber(45));
    }
    if (!PolicyRows(*f_.SA100WSGainsLifeInsuranceTable, "12.6", true) && AnyNonZero(sa100, 46, 48)) {
      PolicyText("12.6", "", sa100.GetNumber(46), sa100.GetNumber(47), sa100.GetNumber(48));
    }
    if (sa100.GetChoice(15) != 1) return;
    TSingleGroup& page2 = *f_.SA106Page2;
    if (!PolicyRows(*f_.SA106WSLifeInsuranceTable, "6.6", true) && AnyNonZero(page2, 5, 7)) {
      PolicyText("6.6", "", page2.GetNumber(5), page2.GetNumber(6), page2.GetNumber(7));
    }
  }

  // The text of each used row; false when there is none.
  bool PolicyRows(TExpandingGroup& table, const char* box, bool withTax) {
    bool any = false;
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
      TSingleGroup& row = *table.GetRow(i);
      if (!RowUsed(row, withTax ? 2 : 1)) continue;
      any = true;
      if (withTax) {
        PolicyText(box, row.GetText(0), row.GetNumber(0), row.GetNumber(1), row.GetNumber(2));
      } else {
        AnnuityText(row.GetText(0), row.GetNumber(0), row.GetNumber(1));
      }
    }
    return any;
  }

  void AnnuityText(const std::string& name, Amount years, Amount gain) {
    Append("Box 12.1 consists of the following policies " + name + " " + Years(years) + " years, amount of gain " +
           Money(gain) + ". ");
  }
  void PolicyText(const char* box, const std::string& name, Amount years, Amount tax, Amount gain) {
    Append(std::string("Box ") + box + " consists of the following policies " + name + ", " + Years(years) +
           " years, tax treated as paid " + Money(tax) + ", amount of gain " + Money(gain) + ". ");
  }

  void Explanations() {
    TSingleGroup& sa100 = *f_.SA100;
    TSingleGroup& checklist = *f_.SAChecklist;
    if (checklist.GetChoice(20) == 1 && checklist.GetChoice(21) == 0) Append(sa100.GetText(70));
    if (sa100.GetNumber(73) > 0) Append(sa100.GetText(60));
    MarriedAllowance();
    ChildrensTaxCredit();
    if (sa100.GetNumber(94) > 0) Append(sa100.GetText(69));
    if (sa100.GetChoice(59) == 1) Append(sa100.GetText(65));
    if (sa100.GetChoice(61) == 1) Append(sa100.GetText(66));
    if (sa100.GetNumber(93) > 0) Append(sa100.GetText(72));
  }

  // The married couple's allowance notes, unless a non-resident claims no
  // allowances.
  void MarriedAllowance() {
    TSingleGroup& nonResident = *f_.SA109;
    const std::uint8_t claim = nonResident.GetChoice(0);
    if (!(claim == 0 || (claim == 1 && (nonResident.GetChoice(4) == 1 || nonResident.GetChoice(6) == 1)))) return;
    TSingleGroup& info = *f_.SAInfo;
    const bool married = info.GetChoice(1) == kYes || info.GetNumber(1) > DateAmount(2002, 4, 6);
    const Amount born = DateAmount(1935, 4, 5);
    const auto bornBy = [born](Amount date) { return date != 0 && date <= born; };
    if (married && (bornBy(info.GetNumber(2)) || bornBy(info.GetNumber(0)))) {
      const std::uint8_t gender = info.GetChoice(3);
      if (gender == 1) Append(f_.SA100->GetText(61));
      if (gender == 2) Append(f_.SA100->GetText(62));
    }
    if (f_.SAChecklist->GetChoice(55) == 1) Append(f_.SA100->GetText(63));
  }

  void ChildrensTaxCredit() {
    TSingleGroup& sa100 = *f_.SA100;
    const std::uint8_t partner = f_.SAChecklist->GetChoice(34);
    const bool child = sa100.GetNumber(127) >= DateAmount(1986, 4, 6) && sa100.GetChoice(36) == 1;
    if (child && (sa100.GetChoice(37) == 0 || partner == 2)) Append(sa100.GetText(68));
    if (child && sa100.GetChoice(40) == 0 && sa100.GetChoice(37) == 1 && (partner == 1 || partner == 2)) {
      Append(sa100.GetText(64));
    }
  }

  // An office or directorship with no pay: its name and why no employment
  // pages were completed.
  void EmploymentNotes() {
    TMultiSingle& pages = *f_.SA101;
    for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
      TSingleGroup& page = PageCopy(pages, copy);
      const std::int32_t notes[][2] = {{8, kNoEmployeePagesOffice},
                                       {9, kNoEmployeePagesDirector},
                                       {10, kNoEmployeePagesNonResident}};
      for (const auto& note : notes) {
        if (page.GetChoice(note[0]) != 1) continue;
        Append(page.GetText(1));
        Append(String(note[1]));
      }
    }
  }

  void JointProperty() {
    TSingleGroup& sa100 = *f_.SA100;
    TSingleGroup& checklist = *f_.SAChecklist;
    const bool property = (checklist.GetChoice(86) == 1 || checklist.GetChoice(87) == 1) && f_.SA105->GetChoice(5) == 1;
    if (!property || (sa100.GetText(67).empty() && sa100.GetText(73).empty())) return;
    Append("Jointly owned property nominated person. Name-" + sa100.GetText(67) + " Address-" + sa100.GetText(73) +
           " " + sa100.GetText(74) + " " + sa100.GetText(75) + " Postcode-" + sa100.GetText(76) + ". ");
  }

  TCalculation& calc_;
  const TRet2003Forms& f_;
  std::string text_;
};

// Box 23.5 takes what fits in its 20 lines; the rest goes to the overflow.
void Store(TSingleGroup& sa100, const std::string& text) {
  std::size_t fits = 0;
  if (!text.empty()) TAdditionalInfoFieldFitter().FitAdditionalInfo(text, kBoxWidthInChars, fits, kBoxLines);
  const bool cut = fits < text.size();
  SetCalculatedText(sa100, kBox23_5, cut ? text.substr(0, fits) : text);
  SetCalculatedText(sa100, kOverflow, cut ? text.substr(fits) : std::string());
}

}  // namespace

void BuildAdditionalInformation(TCalculation& calc) {
  Store(*calc.Forms.SA100, TBox23_5Text(calc).Build());
  BuildPageDescriptions(calc.Forms);
}
