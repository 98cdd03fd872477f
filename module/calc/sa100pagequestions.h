// The SA100 questions about the supplementary pages, answered from the
// pages in use.
#pragma once

struct TCalculation;

void AnswerPageQuestions(TCalculation& calc);
