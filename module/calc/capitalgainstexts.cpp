/*
 * Puts into words what was claimed on one capital gains disposal. A fixed table pairs each relief
 * field with a module string, and walking it yields the amounts claimed, followed by the claims
 * recorded as choices. Amounts go through one formatter so that they share a minimum width, and
 * each note closes with the same mark, so notes can be joined without a separator.
 */
#include "module/calc/capitalgainstexts.h"

#include <cstdint>
#include <iterator>

#include "base/numfmt.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/client/clientdefs.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_capitalgainstexts {

struct TReliefText {
  std::int32_t Field;
  std::int32_t String;
};

// The reliefs in the order the text lists them, each with its module string.
constexpr TReliefText kReliefs[] = {
    {fields::SA108MasterTable::kPrivateResidenceRelief, 43},
    {fields::SA108MasterTable::kRollOverRelief, 44},
    {fields::SA108MasterTable::kRetirementRelief, 45},
    {fields::SA108MasterTable::kGiftsHoldOverRelief, 46},
    {fields::SA108MasterTable::kDependentRelativeRelief, 47},
    {fields::SA108MasterTable::kHalvingRelief, 48},
    {fields::SA108MasterTable::kEISDeferralRelief, 49},
    {fields::SA108MasterTable::kVCTDeferralRelief, 50},
    {fields::SA108MasterTable::kEISDisposalRelief, 51},
    {fields::SA108MasterTable::kVCTDisposalRelief, 52},
    {fields::SA108MasterTable::kBusinessIncorporationRelief, 53},
    {fields::SA108MasterTable::kUnremittableGains, 54},
    {fields::SA108MasterTable::kReliefForForeignTaxByDeduction, 62},
    {fields::SA108MasterTable::kOtherRelief, 65},
    {fields::SA108MasterTable::kDisposalToAShareIncentivePlan, 64},
};
// Only the counts are compared: a field added to the relief range needs its row above, and the
// row's place there sets its place in the text.
static_assert(std::size(kReliefs) == disposal::kReliefsLast - disposal::kReliefsFirst + 1, "every relief once");

struct TClaimText {
  std::int32_t Choice;
  std::int32_t String;
};

constexpr TClaimText kRebasing{disposal::kRebasingElection, 61};
// Claims that only a loss carries.
constexpr TClaimText kLossClaims[] = {
    {disposal::kIrrecoverableLoan, 58},
    {disposal::kNegligibleValue, 56},
    {disposal::kReliefAgainstIncome, 60},
};

constexpr std::size_t kAmountWidth = 8;
constexpr char kSentenceEnd[] = ". ";  // own fact: ends a note's sentence

void AppendClaim(TClientDefinitions& definitions, TSingleGroup& disposal, const TClaimText& claim, std::string& text) {
  if (disposal.GetChoice(claim.Choice) == 1) text += definitions.GetModuleString(claim.String) + kSentenceEnd;
}

}  // namespace calc_capitalgainstexts
}  // namespace

std::string FormatReliefAmount(Amount amount) {
  using namespace calc_capitalgainstexts;
  std::string shown = FormatCurrencyText(1, 2, zdZero, amount, 0, '.', ',');
  // Blanks only fill up and nothing is cut: 950.00 gets two in front, while 12,500.00 has nine
  // characters and stays as it is.
  if (shown.size() < kAmountWidth) shown.insert(0, kAmountWidth - shown.size(), ' ');
  return shown;
}

std::string BuildReliefsText(TClientDefinitions& definitions, TSingleGroup& disposal) {
  using namespace calc_capitalgainstexts;
  std::string text;
  for (const TReliefText& relief : kReliefs) {
    const Amount amount = disposal.GetNumber(relief.Field);
    // Zero and negative amounts count as not claimed and leave no note.
    if (amount <= 0) continue;
    text += definitions.GetModuleString(relief.String) + " " + FormatReliefAmount(amount) + kSentenceEnd;
  }
  AppendClaim(definitions, disposal, kRebasing, text);
  // A result of exactly 0 is no loss and skips these claims. The name before :: is looked up among
  // namespaces and types, so the parameter disposal does not hide the namespace disposal.
  if (disposal.GetNumber(disposal::kGain) < 0) {
    for (const TClaimText& claim : kLossClaims) AppendClaim(definitions, disposal, claim, text);
  }
  return text;
}

std::string DisposalLine(const std::string& description, const std::string& text) {
  using namespace calc_capitalgainstexts;
  return "Disposal-" + description + kSentenceEnd + text + kSentenceEnd;
}
