// The calculation entry of a 2003 return file: each client of the file is
// recalculated and audited, the taxpayer's first, then the spouse's of a
// couple, each with its own second pass. It runs inside the file's
// recalculation bracket (the clients prepared before, committed after).
#pragma once

#include "module/calc/driver.h"

class TKBFile;
class TRet2003Client;
class TReturnAudit;

// Raises EInvalidCast, before any field is written, when a client of the
// file is not a TRet2003Client. Audit may be null while the module has no
// return audit; the audit is then left out. A step's exception leaves here.
void CalculateReturn(TKBFile& file, TReturnAudit* audit);

// The second pass's empty working copy of Client: a client of the return
// over Client's definitions and form set, with its client number (the
// spouse's copy is the spouse's); no file, no client information.
TWorkingCopy MakeWorkingCopy(TRet2003Client& client);

// The second pass the calculations that follow run, for every client; an
// empty one puts back the module's own (SecondPassTotalDue, in place, with
// a working copy from MakeWorkingCopy when that cannot run). Tests put
// another pass here to hold the module's to it.
void SetSecondPass(TSecondPass pass);
