// The items of the records of employment.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/employment.h"
#include "module/prevyear/valuekinds.h"

// kept joins the visitor to the record's Kept, so its calls and those made on v draw on one
// sequence of items, and their order must be the file's.
template <class V>
void TSubExpense::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[SubExpense]");
  kept.Integer();
  kept.ShortText();
  kept.BlankDateShortText(kPivot20);
  kept.Number();
}

template <class V>
void TExpenses::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Expenses]");
  kept.Numbers(4);
  kept.Integer();
  kept.Numbers(2);
  // Seven kept items stand before the sub-expenses (4 + 1 + 2) and fourteen after them; a call
  // moved across the list would read the wrong lines.
  v.List(SubExpenses);
  kept.Numbers(14);
}

template <class V>
void TOtherFringeBenefits::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Fringe Benefit]");
  kept.Numbers(4);
  // The four numbers before this one make it item 5; three more before the next zeroed one make
  // that item 9.
  kept.ZeroedNumber();
  kept.Numbers(3);
  kept.ZeroedNumber();
  v.SkippedLine();
}

template <class V>
void TFringeBenefits::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Fringe Benefits]");
  kept.Integers(3);
  v.List(CompanyCars);
  v.Record(OtherFringeBenefits);
  kept.Numbers(2);
}

template <class V>
void TLumpSums::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lump Sum]");
  kept.Numbers(9);
}

template <class V>
void TDatePeriod::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Date Period]");
  kept.Texts(2);
}

template <class V>
void TWorkAbroad::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Work Abroad]");
  kept.Integer();
  kept.ShortText();
  kept.Notes();
  kept.Numbers(3);
  v.List(DatePeriods);
}

template <class V>
void TJob::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Job]");
  kept.Integer();
  v.ShortText(EmployerName);
  v.Notes(EmployerAddress);
  v.ShortText(PAYEReference);
  v.DateShortText(DateStarted, kPivot20);
  v.DateShortText(DateFinished, kPivot20);
  v.Integers(Director, CloseCompany);
  kept.Numbers(7);
  v.ShortText(EmployerPostcode, TTextShape::kPostcode);
  kept.Notes();
  v.Record(Expenses);
  v.Record(FringeBenefits);
  v.Record(LumpSums);
  v.Record(WorkAbroad);
  // Comes after four nested records, so it is read from the right line only if Expenses,
  // FringeBenefits, LumpSums and WorkAbroad each take exactly their own items.
  kept.Number();
}

// Needs no Kept: beyond the title it holds only a list and two records, which store their own
// items.
template <class V>
void TEmployment::VisitItems(V& v) {
  v.Title(Title, "[Employment]");
  v.List(Jobs);
  v.Record(ShareSchemes);
  v.Record(MinistersOfReligion);
}
