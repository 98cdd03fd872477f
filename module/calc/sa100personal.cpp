#include "module/calc/sa100personal.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "base/strutil.h"
#include "module/calc/calculation.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/fieldsync.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {

using TPair = std::pair<std::int32_t, std::int32_t>;  // SAInfo field, SA100 field

// Texts: UTR, title, first names, last name, references, NI number, tax
// office telephone, telephone.
constexpr std::array<TPair, 10> kTextPairs = {
    {{0, 1}, {45, 59}, {1, 5}, {2, 6}, {13, 2}, {14, 3}, {15, 41}, {21, 4}, {8, 32}, {32, 33}}};
// The signatory.
constexpr std::array<TPair, 8> kSignatoryPairs = {
    {{1, 38}, {47, 47}, {38, 48}, {39, 46}, {40, 49}, {41, 50}, {43, 51}, {44, 52}}};
constexpr std::int32_t kAddressLines = 5;
constexpr std::int32_t kIssueAddressFirst = 3;   // SAInfo texts 3 to 7
constexpr std::int32_t kOfficeAddressFirst = 16;  // SAInfo texts 16 to 20

// The repayment nominee: SAInfo texts and the SA100 texts of the nominee
// and of the agent.
constexpr std::array<std::int32_t, 5> kNomineeInfo = {22, 26, 27, 28, 31};
constexpr std::array<std::int32_t, 5> kNomineeSA100 = {34, 35, 36, 54, 37};
constexpr std::array<std::int32_t, 5> kAgentSA100 = {27, 28, 29, 30, 31};
constexpr std::int32_t kAgentNameInfo = 37, kAgentNameSA100 = 26;
constexpr std::int32_t kRepaymentTo = 52;    // SA100 choice: 4 is a nominee
constexpr std::int32_t kNomineeIsAgent = 74;  // SA100 choice
constexpr std::uint8_t kToNominee = 4;

constexpr std::int32_t kCalculateTax = 49;  // SA100 choice
constexpr std::int32_t kWantsTaxCalculated = 8, kFilesByInternet = 5;  // SAInfo choices
constexpr std::int32_t kAgentReference = 7;  // SA100 text
constexpr std::int32_t kAgentOwnReference = 48;  // SAInfo text

void SyncTexts(TSingleGroup& info, TSingleGroup& sa100, std::int32_t i, std::int32_t s) {
  SyncTextField(info, i, sa100, s);
}

void SyncFrontOfReturn(const TRet2003Forms& f) {
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& sa100 = *f.SA100;
  for (const auto& [i, s] : kTextPairs) SyncTexts(info, sa100, i, s);
  for (std::int32_t line = 0; line < kAddressLines; ++line) {
    SyncTextField(info, kIssueAddressFirst + line, *f.SA100IssueAddressTable, line);
    SyncTextField(info, kOfficeAddressFirst + line, *f.SA100OfficeAddressTable, line);
  }
  SyncChoiceField(info, 9, sa100, 84);
  SyncChoiceField(info, 2, sa100, 80);
  SyncNumberField(info, 2, sa100, 128);  // date of birth
  SyncNumberField(info, 4, sa100, 1);
}

std::string NameLine(TSingleGroup& info) {
  return CollapseSeparators(info.GetText(45) + " " + info.GetText(1) + " " + info.GetText(2));
}

void SyncNominee(TSingleGroup& info, TSingleGroup& sa100) {
  const bool agentIsNominee = sa100.GetChoice(kRepaymentTo) == kToNominee && sa100.GetChoice(kNomineeIsAgent) == 1;
  if (agentIsNominee) {
    SyncTexts(info, sa100, kAgentNameInfo, kAgentNameSA100);
    for (std::size_t k = 0; k < kNomineeInfo.size(); ++k) {
      SyncTextFields({MakeGroupField(&info, kNomineeInfo[k]), MakeGroupField(&sa100, kNomineeSA100[k]),
                      MakeGroupField(&sa100, kAgentSA100[k])});
    }
    return;
  }
  for (std::size_t k = 0; k < kNomineeInfo.size(); ++k) SyncTexts(info, sa100, kNomineeInfo[k], kNomineeSA100[k]);
  for (std::int32_t text = kAgentNameSA100; text <= kAgentSA100.back(); ++text) sa100.SetText(text, "");
}

void SyncSignatory(TSingleGroup& info, TSingleGroup& sa100) {
  for (const auto& [i, s] : kSignatoryPairs) SyncTexts(info, sa100, i, s);
  const bool ownReference = !info.GetText(kAgentOwnReference).empty();
  SyncTexts(info, sa100, ownReference ? kAgentOwnReference : kAgentNameInfo, kAgentReference);
}

void EnsureOneCopy(TMultiSingle* pages) {
  if (pages != nullptr && pages->GetCopyCount() == 0) pages->AddCopy(kSourceEntry);
}

}  // namespace

void UpdatePersonalInformation(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& sa100 = *f.SA100;
  SyncFrontOfReturn(f);
  f.SACalc->SetText(0, NameLine(info));
  const bool calculate = info.GetChoice(kWantsTaxCalculated) == 1 || info.GetChoice(kFilesByInternet) == 1;
  sa100.SetChoice(kCalculateTax, calculate ? 2 : 0);
  SyncNominee(info, sa100);
  SyncSignatory(info, sa100);
  for (TMultiSingle* pages : {f.SA102Page2, f.SA102Page3, f.SA102Page4, f.SA106Page4, f.SA108Page7}) {
    EnsureOneCopy(pages);
  }
}
