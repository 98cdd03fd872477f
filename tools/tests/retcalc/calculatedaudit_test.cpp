// The audit accepts what the calculation wrote: on the random returns of the
// recalculation property, no audit message stands on a field that holds
// only the calculation's figure (marked calculated, not typed over), but
// for the messages that ask the user to check a calculated figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "framework/module/fieldflags.h"
#include "framework/module/ikbfile.h"
#include "tools/lib/retcalc/auditprint.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/testing/modulereturns.h"

namespace {

using namespace retcalctest;

// Each field of the return with its flag word, by its reference.
std::map<std::string, std::int32_t> FieldFlags(IKBFile& file) {
  std::ostringstream state;
  retcalc::PrintCalculated(file, state, retcalc::PrintScope::EveryValueAndFlags);
  std::map<std::string, std::int32_t> flags;
  std::istringstream lines(state.str());
  for (std::string line; std::getline(lines, line);) {
    const auto flagsAt = line.rfind(" flags=0x");
    if (flagsAt == std::string::npos) continue;
    flags[line.substr(0, line.find(" = "))] =
        static_cast<std::int32_t>(std::stol(line.substr(flagsAt + 9), nullptr, 16));
  }
  return flags;
}

constexpr std::int32_t kNoteCategory = 1;

bool OnlyCalculated(std::int32_t flags) { return (flags & ffCalculated) != 0 && (flags & ofaOverride) == 0; }

// A message that asks the user to look at a calculated figure stands by
// design on the figure it names.
bool AsksToCheckTheFigure(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("check") != std::string::npos;
}

// Messages that judge the user's own worksheet or table entries through the
// total the calculation carries to the box: the random returns enter such
// figures freely (tax above its income, any number of years), so these
// stand on the total by right. A message the calculation's own arithmetic
// draws is not among them.
const std::set<std::int32_t> kEntriesJudgedThroughTheirTotal = {
    103,  // option bonds: the tax entered against the gross at 20%
    114,  // pensions: the tax entered above the gross
    115,  // pensions: the deduction entered above the amount
    120,  // life policy years entered out of range
    125,
    127,
    128,  // refunds: the notional tax entered against the gross at 22%
    138,  // pension payments carried back above those paid
    146,  // Gift Aid one-off payments above the payments
    608,  // property: private use above the expenses
    624,  // property: rent-a-room exemption above the limit
    659,  // foreign property row with figures but no country
    661,  // foreign property row: tax entered above the income
    662,  // foreign property row: a negative foreign tax entered (on the row
          // or on a foreign page 4) takes the amount chargeable above the
          // amount before tax
    681,  // foreign policy years beside gains of several policies
    682,  // foreign policy: tax treated as paid above the gains
    // Three-line accounts asked for with a turnover above the period's
    // small-turnover limit (no limit at all while the period's dates are
    // missing or reversed): the calculation keeps the user's answer and
    // fills the three-line boxes, and, the turnover being too large for
    // them, box 3.29 as well; the audit (463, beside 458 or 459) then asks
    // the user to give up one kind of accounts. The user's answer against
    // the user's own turnover and dates earns it.
    463,
};

// The messages on calculated-only fields of one client, one line each.
std::string MessagesOnCalculatedFields(IKBFile& file, bool spouse) {
  const std::map<std::string, std::int32_t> flags = FieldFlags(file);
  std::string found;
  for (const retcalc::AuditLine& line : retcalc::AuditLines(file, spouse)) {
    // Notes (category 1) give advice on a figure rather than find fault with it.
    if (line.Field == "-" || line.Category == kNoteCategory || AsksToCheckTheFigure(line.Text) ||
        kEntriesJudgedThroughTheirTotal.count(line.Number)) {
      continue;
    }
    const std::string field = (spouse && line.Field.rfind("SPOUSE.", 0) != 0 ? "SPOUSE." : "") + line.Field;
    const auto it = flags.find(field);
    if (it != flags.end() && OnlyCalculated(it->second))
      found += "  " + field + ": " + line.Key() + " " + line.Text + "\n";
  }
  return found;
}

TEST(CalculatedAudit, NoMessageOnAFigureOnlyTheCalculationWrote) {
  const RandomReturnMaker maker = ModuleReturnMaker();
  for (std::uint32_t seed = kFirstSeed; seed < kFirstSeed + kRandomReturns; ++seed) {
    const std::string lines = maker.Make(seed);
    com::ComPtr<IKBFile> file = NewReturn(lines);
    file->Recalculate();
    std::string found = MessagesOnCalculatedFields(*file.Get(), false);
    if (file->GetSpouse() != nullptr) found += MessagesOnCalculatedFields(*file.Get(), true);
    if (found.empty()) continue;
    ADD_FAILURE() << "messages on calculated figures:\n" << found << ReplayNote(seed, lines);
    return;  // one replayable return is enough
  }
}

}  // namespace
