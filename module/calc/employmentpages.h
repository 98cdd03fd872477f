// The employment page (SA101), the ministers' page (SA101M) and the pages
// of members of the four legislatures, each copy from the working sheets
// of the same copy number; company cars count for the pages they are
// linked to. Each step also sets the checklist's indicator of its pages.
#pragma once

struct TCalculation;

void CalculateEmployment(TCalculation& calculation);
void CalculateMinisters(TCalculation& calculation);

// The lump sums sheet of each legislature, then its members' pages.
void ParliamentMemberStep(TCalculation& calculation);
void WelshAssemblyMemberStep(TCalculation& calculation);
void NIAssemblyMemberStep(TCalculation& calculation);
void ScottishParliamentMemberStep(TCalculation& calculation);
