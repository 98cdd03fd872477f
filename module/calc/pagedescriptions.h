// The descriptive texts the supplementary pages show, each joined from the
// page's own texts as its choices and amounts select them.
#pragma once

struct TRet2003Forms;

void BuildPageDescriptions(const TRet2003Forms& forms);
