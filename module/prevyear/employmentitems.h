// The items of the records of employment.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/employment.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TSubExpense::VisitItems(V& v) {
  v.Title(Title, "[SubExpense]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.BlankDateShortText(Value3, kPivot20);
  v.Number(Value4);
}

template <class V>
void TExpenses::VisitItems(V& v) {
  v.Title(Title, "[Expenses]");
  v.Numbers(Value1, Value2, Value3, Value4);
  v.Integer(Value5);
  v.Numbers(Value6, Value7);
  v.List(SubExpenses);
  v.Numbers(Value9, Value10, Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20,
            Value21, Value22);
}

template <class V>
void TOtherFringeBenefits::VisitItems(V& v) {
  v.Title(Title, "[Other Fringe Benefit]");
  v.Numbers(Value1, Value2, Value3, Value4);
  v.ZeroedNumber(Value5);
  v.Numbers(Value6, Value7, Value8);
  v.ZeroedNumber(Value9);
  v.SkippedLine();
}

template <class V>
void TFringeBenefits::VisitItems(V& v) {
  v.Title(Title, "[Fringe Benefits]");
  v.Integers(Value1, Value2, Value3);
  v.List(CompanyCars);
  v.Record(OtherFringeBenefits);
  v.Numbers(Value6, Value7);
}

template <class V>
void TLumpSums::VisitItems(V& v) {
  v.Title(Title, "[Lump Sum]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9);
}

template <class V>
void TDatePeriod::VisitItems(V& v) {
  v.Title(Title, "[Date Period]");
  v.Texts(Value1, Value2);
}

template <class V>
void TWorkAbroad::VisitItems(V& v) {
  v.Title(Title, "[Work Abroad]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Notes(Value3);
  v.Numbers(Value4, Value5, Value6);
  v.List(DatePeriods);
}

template <class V>
void TJob::VisitItems(V& v) {
  v.Title(Title, "[Job]");
  v.Integer(Value1);
  v.ShortText(EmployerName);
  v.Notes(EmployerAddress);
  v.ShortText(PAYEReference);
  v.DateShortText(DateStarted, kPivot20);
  v.DateShortText(DateFinished, kPivot20);
  v.Integers(Director, CloseCompany);
  v.Numbers(Value9, Value10, Value11, Value12, Value13, Value14, Value15);
  v.ShortText(EmployerPostcode);
  v.Notes(Value17);
  v.Record(Expenses);
  v.Record(FringeBenefits);
  v.Record(LumpSums);
  v.Record(WorkAbroad);
  v.Number(Value22);
}

template <class V>
void TEmployment::VisitItems(V& v) {
  v.Title(Title, "[Employment]");
  v.List(Jobs);
  v.Record(ShareSchemes);
  v.Record(MinistersOfReligion);
}
