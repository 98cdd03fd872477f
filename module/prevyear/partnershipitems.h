// The items of the records of partnership.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/partnership.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TStatementItem::VisitItems(V& v) {
  v.Title(Title, "[StatementItem]");
  v.ShortTextOr(Value1, "0");
  v.Numbers(Value2, Value3);
  v.Integer(Value4);
  v.Number(Value5);
  v.Integer(Value6);
  v.Numbers(Value7, Value8, Value9, Value10, Value11);
}

template <class V>
void TPartner::VisitItems(V& v) {
  v.Title(Title, "[Partner]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Notes(Value3);
  v.Texts(Value4, Value5);
  v.CodeText(Value6);
  v.DateTexts(kPivot1, Value7, Value8);
  v.List(StatementItems);
  v.FullPartnerRecords([&] {
    v.Numbers(Value10, Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20,
              Value21, Value22, Value23, Value24, Value25);
    v.DateTexts(kPivot1, Value26, Value27);
    v.Numbers(Value28, Value29, Value30, Value31);
  });
}

template <class V>
void TPInterestNet::VisitItems(V& v) {
  v.Title(Title, "[Partnership Interest Paid Net]");
  v.Integer(Value1);
  v.Texts(Value2, Value3);
  v.Numbers(Value4, Value5, Value6);
}

template <class V>
void TPCGTAsset::VisitItems(V& v) {
  v.Title(Title, "[Partnership CGT Asset]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Integer(Value3);
  v.Number(Value4);
  v.Notes(Value5);
}

template <class V>
void TPartnershipProperty::VisitItems(V& v) {
  v.Title(Title, "[Partnership Property]");
  v.DateTexts(kPivot1, Value1, Value2);
  v.Numbers(Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14,
            Value15, Value16, Value17, Value18, Value19, Value20, Value21, Value22, Value23, Value24, Value25, Value26,
            Value27, Value28, Value29);
  v.Integer(Value30);
}

template <class V>
void TPartnership::VisitItems(V& v) {
  v.Title(Title, "[Partnership]");
  v.Text(Value1);
  v.Notes(Value2);
  v.Text(Value3);
  v.Integer(Value4, 1);
  v.Texts(Value5, Value6);
  v.Notes(Value7);
  v.Text(Value8);
  v.DateText(Value9, kPivot1);
  v.Texts(Value10, Value11);
  v.Integer(Value12);
  v.Numbers(Value13, Value14);
  v.Integer(Value15);
  v.Texts(Value16, Value17);
  v.Integer(Value18);
  v.Notes(Value19);
  v.Integer(Value20);
  v.Text(Value21);
  v.List(Trades);
  v.List(Partners);
  v.List(InterestPaidNet);
  v.FullPartnerRecords([&] {
    v.Text(Value25);
    v.Notes(Value26);
    v.Text(Value27);
    v.Integers(Value28, Value29, Value30, Value31);
    v.Notes(Value32);
    v.List(CGTAssets);
    v.Record(PartnershipProperty);
    v.Record(PartnershipForeign);
    v.Record(PartnershipSavings);
  });
}
