// The unavailable marks of page fields whose controlling entries make them
// inapplicable, on every copy of a multi-copy page and every row of a table.
#pragma once

struct TRet2003Forms;

void SetPageFieldMarks(const TRet2003Forms& forms);
