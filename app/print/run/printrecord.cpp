/*
 * Writes the after-effects of printing into the returns, one after another: history entry first,
 * then any new status with its own entry and a recalculation, and the snapshot last, so that it
 * follows those changes. A null client is skipped.
 */
#include "app/print/run/printrecord.h"

#include <string>

#include "base/daycount.h"
#include "framework/header/clientinfo.h"
#include "framework/header/history.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

namespace {

// The snapshot kind a return takes after printing.
constexpr std::uint8_t kSnapShotAfterPrinting = 2;

// A status outside these three gives caNoAction, and its change goes without a history entry of
// its own.
std::uint8_t StatusHistoryAction(std::int32_t status) {
  switch (status) {
    case csInPreparerReview: return caInPreparerReview;
    case csInPartnerReview: return caInPartnerReview;
    case csCompleted: return caCompleted;
    default: return caNoAction;
  }
}

}  // namespace

// A new status recalculates the return, as every status the user sets does.
void RecordPrinted(const TPrintedReturn& printed, double now) {
  if (printed.Client == nullptr) return;
  IKBClient& client = *printed.Client;
  client.AddHistoryOfPreparer(caPrinted, 0, std::string(), now);
  // 0 asks for no change, and a status the return already has causes neither an entry nor a
  // recalculation.
  if (printed.StatusAfter > 0 && printed.StatusAfter != client.Get_ClientStatus()) {
    client.Set_ClientStatus(printed.StatusAfter);
    const std::uint8_t action = StatusHistoryAction(printed.StatusAfter);
    if (action != caNoAction) client.AddHistoryOfPreparer(action, 0, std::string(), now);
    if (IKBFile* file = client.GetFile()) file->Recalculate();
  }
  if (printed.TakeSnapShot) client.AddSnapShot(kSnapShotAfterPrinting);
}

void RecordPrintedReturns(const std::vector<TPrintedReturn>& printed) {
  // Read once, so all returns of the run carry the same time.
  const double now = LocalNowDateTime();
  for (const TPrintedReturn& each : printed) RecordPrinted(each, now);
}
