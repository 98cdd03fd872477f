// The IR mark: the return's numeric check value, which the filing document
// carries in its header and the printed return shows. The tax authority's
// gateway recomputes it from the submitted figures, so every step here is
// part of the filing format.
//
// The mark is F × (D + R + B):
//   D  the period end as the number yyyymmdd, times 2;
//   R  the taxpayer reference's decimal digits read as one number, plus the
//      tax year, times 3 (no digits, or more than 18, count 0);
//   B  the sum of |amount| × weight over the boxes of the pages the return
//      includes (irmarkweights.h), each amount rounded to the penny (halves
//      away from zero), box 18.2A cut to whole pounds instead;
//   F  200 when a repayment goes to the nominee's bank account (box 19.1
//      answered 2), otherwise 100.
// B has at most two decimals, so the mark is a whole number. It is computed
// exactly in 128-bit integers; a mark beyond the Amount range raises.
#pragma once

#include "framework/amount.h"

struct T2003TaxConstants;
struct TRet2003Forms;

// The message of every failure of the mark; %s is the failure's own message.
inline constexpr char kIRMarkFailure[] = "Unable to generate an IR Mark for this return. %s";

// The IR mark of the return whose forms are Forms, as an Amount holding a
// whole number. Reads the values as they stand; stores nothing. Any failure
// of the class library's Exception family (an overflow, a copy that does
// not exist) raises Exception with kIRMarkFailure; others pass through.
Amount ComputeIRMark(const TRet2003Forms& forms, const T2003TaxConstants& constants);

// Whether the return claims non-residence: the SA100 question answered Yes
// or the non-residence pages box ticked, and one of the SA109 claims (not
// resident, not ordinarily resident, not domiciled, split year, resident
// elsewhere under a double taxation agreement) ticked. The mark counts the
// page, and the filing document writes its section, only then.
bool NonResidenceClaimed(const TRet2003Forms& forms);
