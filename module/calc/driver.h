// The calculation of one client of a return: the first pass (the pages and
// the SA150 worksheets, every step in its slot's order), the second pass on
// a working copy when pension payments are brought back from next year or
// carried back (boxes 14.4 and 14.8), the closing steps, then the audit of
// the return. There is no dependency graph and no iteration: the order of
// the slots is the whole contract between the steps.
#pragma once

#include <functional>
#include <memory>
#include <span>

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

// Runs Steps on the calculation's client (its SecondPass off). The second
// pass runs the SA150 steps again on a copy of the client
// (CopyClientForSecondPass), with the same tax-parameter record and
// SecondPass on; SA100 number 101 takes what that saves in total tax due
// (the first client's total less the copy's, as it comes), 0 without the
// pass. The copy lives only during the pass and is freed whatever a step
// raises; the client calculated is not touched by taking it. Audit may be
// null while the module has no return audit; the audit is then left out.
// A step's exception leaves the calculation; fields written before it keep
// their new values.
void CalculateClient(TCalculation& calculation, std::span<const TCalculationStep> steps,
                     const TWorkingCopyMaker& makeCopy, TReturnAudit* audit);
