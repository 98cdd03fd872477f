// The calculation of one client of a return: the first pass (the pages and
// the SA150 worksheets, every step in its slot's order), the second pass
// when pension payments are brought back from next year or carried back
// (boxes 14.4 and 14.8), the closing steps, then the audit of
// the return. There is no dependency graph and no iteration: the order of
// the slots is the whole contract between the steps.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "framework/amount.h"
#include "module/calc/calculation.h"

class TKBClient;
class TReturnAudit;

// A new, empty client of the calculated client's class over the same
// definitions and form set, with no file and no client information, and
// its named forms (owned by the client).
struct TWorkingCopy {
  std::unique_ptr<TKBClient> Client;
  const TRet2003Forms* Forms = nullptr;
};
using TWorkingCopyMaker = std::function<TWorkingCopy()>;

// Fills Copy, an empty client of Client's class, with what Client holds as
// a return file would keep it (TKBClient::LoadClientOf, change marks kept),
// turns its link records into links and drops the one-sided ones, and gives
// it Client's change source. Client is not changed.
void CopyClientForSecondPass(TKBClient& client, TKBClient& copy);

// The second pass: the SA150 steps (kSecondPassStart to kSecondPassEnd) run
// again with SecondPass on; the result is the total tax due they leave. The
// calculation's client keeps every field, flag word, row, link, source and
// mask it had, whatever a step raises.
using TSecondPass = std::function<Amount(TCalculation& calculation, std::span<const TCalculationStep> steps)>;

// The second pass on a working copy made by MakeCopy and filled by
// CopyClientForSecondPass; the copy is freed whatever a step raises.
Amount SecondPassTotalDueOnCopy(TCalculation& calculation, std::span<const TCalculationStep> steps,
                                const TWorkingCopyMaker& makeCopy);

// The second pass on the client itself, each change journaled and undone
// after the total due is read. The steps see the client as they would see a
// working copy: out of its file (no spouse, no window notice, not marked
// modified), every group under the client's change source, only the links
// both sides hold within the client, and values kept by overrides not
// recorded. A step that would add or delete a copy of a page or change an
// attachment is stopped before the change, the client put back, and the pass
// run on a working copy instead (SecondPassTotalDueOnCopy).
Amount SecondPassTotalDue(TCalculation& calculation, std::span<const TCalculationStep> steps,
                          const TWorkingCopyMaker& makeCopy);

// Runs Steps on the calculation's client (its SecondPass off). When pension
// payments are brought back from next year or carried back (boxes 14.4 and
// 14.8), SA100 number 101 takes what the second pass saves in total tax
// due (the client's total less the second pass's, as it comes), else 0.
// Audit may be null while the module has no return audit; the audit is
// then left out. A step's exception leaves the calculation; fields written
// before it keep their new values.
void CalculateClient(TCalculation& calculation, std::span<const TCalculationStep> steps, const TSecondPass& secondPass,
                     TReturnAudit* audit);
