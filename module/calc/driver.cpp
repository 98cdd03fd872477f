#include "module/calc/driver.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/amount.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/returnforms.h"
#include "module/calc/stepslots.h"
#include "module/calc/steptable.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/client/returnaudit.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/primativegroup.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/writejournal.h"

namespace {
namespace calc_driver {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA100 numbers.
constexpr std::int32_t kBroughtBackPayments = SA100::kBox14_4;  // box 14.4, from 2003-04
constexpr std::int32_t kCarriedBackPayments = SA100::kBox14_8;  // box 14.8
constexpr std::int32_t kPensionReliefReclaimed =
    SA100::kPensionReliefFor200304Reclaimed;  // the 2003-04 relief reclaimed now
// SA150OtherAdjustments number: total tax, Class 4 NIC and Student Loan
// repayment due.
constexpr std::int32_t kTotalDue = SA150OtherAdjustments::kTotalTaxClass4NICAnd;

// The client as the second pass's steps see it, in place: out of its file
// (so no spouse, no window and no "modified" hears of the pass), every
// group storing under the client's change source, and only the links that
// both sides hold within the client, as on a working copy taken with
// CopyClientForSecondPass. Every change is journaled; leaving the scope,
// however it is left, puts the client back as it was.
class TInPlacePass {
 public:
  explicit TInPlacePass(TKBClient& client) : client_(client), file_(client.File()), information_(client.Information()) {
    try {
      Enter();
    } catch (...) {
      Leave();
      throw;
    }
  }
  ~TInPlacePass() { Leave(); }
  TInPlacePass(const TInPlacePass&) = delete;
  TInPlacePass& operator=(const TInPlacePass&) = delete;

  bool Refused() const { return journal_.Refused(); }

 private:
  void Enter() {
    TGroupCollection& groups = client_.GetGroups();
    for (std::int32_t i = 0; i < groups.Count(); ++i) journal_.KeepGroupState(*groups.Group(i));
    client_.MoveToFile(nullptr, information_, client_.GetClientNumber());
    client_.SetJournal(&journal_);
    for (std::int32_t i = 0; i < groups.Count(); ++i) {
      TPrimativeGroup& group = *groups.Group(i);
      group.ClearChangeFlags(0, client_.GetChangeSource());
      HideLinksOfCopy(group);
    }
  }
  void Leave() noexcept {
    client_.SetJournal(nullptr);
    journal_.Undo();
    client_.MoveToFile(file_, information_, client_.GetClientNumber());
  }

  // Removes, on this side only, the links of Group (and of its rows and
  // copies) to another client's groups and those the linked group does not
  // hold back.
  static void HideLinksOfCopy(TPrimativeGroup& group) {
    if (TLinkCollection* links = group.Links()) {
      for (std::int32_t i = links->Count() - 1; i >= 0; --i) {
        TPrimativeGroup& linked = *links->Group(i);
        TLinkCollection* back = linked.Links();
        std::int32_t at = 0;
        if (linked.ClientNo() != group.ClientNo() || back == nullptr || !back->Search(&group.LinkKey(), at)) {
          group.RemoveLinkAt(i);
        }
      }
    }
    if (TExpandingGroup* table = AsTable(&group)) {
      for (std::int32_t i = 0; i < table->GetRowCount(); ++i) HideLinksOfCopy(*table->GetRow(i));
    } else if (TMultiForm* copies = AsCopies(&group)) {
      for (std::int32_t i = 0; i < copies->GetCopyCount(); ++i) HideLinksOfCopy(*copies->GetCopy(i));
    }
  }

  TKBClient& client_;
  TClientFile* file_;
  TClientInformation* information_;
  TWriteJournal journal_;
};

Amount TotalDue(const TRet2003Forms& forms) { return forms.SA150OtherAdjustments->GetNumber(kTotalDue); }

// The second pass's total due, run in place; none when a step asked for a
// change the journal does not undo (the client is back as it was either way).
std::optional<Amount> TotalDueInPlace(TCalculation& calculation, std::span<const TCalculationStep> steps) {
  TInPlacePass pass(calculation.Client);
  TCalculation second{calculation.Client, calculation.Forms, calculation.Constants, true};
  try {
    RunSteps(steps, kSecondPassStart, kSecondPassEnd, second);
  } catch (...) {
    if (pass.Refused()) return std::nullopt;
    throw;
  }
  if (pass.Refused()) return std::nullopt;
  return TotalDue(calculation.Forms);
}

}  // namespace calc_driver
}  // namespace

void CopyClientForSecondPass(TKBClient& client, TKBClient& copy) {
  using namespace calc_driver;
  copy.LoadClientOf(client);
  copy.ResolveGroupLinks();
  copy.PruneGroupLinks(kRemoveOneSidedLinks);
  // The copy stores its results as the calculation does (an override stands).
  copy.SetChangeSource(client.GetChangeSource());
}

Amount SecondPassTotalDueOnCopy(TCalculation& calculation, std::span<const TCalculationStep> steps,
                                const TWorkingCopyMaker& makeCopy) {
  using namespace calc_driver;
  TWorkingCopy copy = makeCopy();
  CopyClientForSecondPass(calculation.Client, *copy.Client);
  TCalculation second{*copy.Client, *copy.Forms, calculation.Constants, true};
  RunSteps(steps, kSecondPassStart, kSecondPassEnd, second);
  return TotalDue(*copy.Forms);
}

Amount SecondPassTotalDue(TCalculation& calculation, std::span<const TCalculationStep> steps,
                          const TWorkingCopyMaker& makeCopy) {
  using namespace calc_driver;
  if (std::optional<Amount> inPlace = TotalDueInPlace(calculation, steps)) return *inPlace;
  return SecondPassTotalDueOnCopy(calculation, steps, makeCopy);
}

void CalculateClient(TCalculation& calculation, std::span<const TCalculationStep> steps, const TSecondPass& secondPass,
                     TReturnAudit* audit) {
  using namespace calc_driver;
  calculation.SecondPass = false;
  RunSteps(steps, kStepUpdatePersonalInformation, kFirstPassEnd, calculation);

  TSingleGroup& sa100 = *calculation.Forms.SA100;
  Amount reclaimed = 0;
  if (sa100.SumList({kBroughtBackPayments, kCarriedBackPayments}) > 0) {
    const Amount firstPassTotal = TotalDue(calculation.Forms);
    reclaimed = firstPassTotal - secondPass(calculation, steps);
  }
  SetCalculatedNumber(sa100, kPensionReliefReclaimed, false, reclaimed);

  RunSteps(steps, kClosingStart, kClosingEnd, calculation);
  if (audit != nullptr) audit->ValidateReturn(calculation.Client);
}
