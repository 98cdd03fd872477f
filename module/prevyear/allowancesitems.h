// The items of the records of allowances.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/allowances.h"
#include "module/prevyear/valuekinds.h"

// Calls on v fill the member they name and calls on kept go into Kept, both taking the next item
// in turn. A call added, dropped or moved shifts what the later ones read: this title is followed
// by nineteen items.
template <class V>
void TMarriedAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Married Couples Allowance]");
  kept.DateText(kPivot1);
  kept.Text();
  kept.DateText(kPivot1);
  kept.Text();
  kept.Integer(1);
  kept.Integers(3);
  kept.Texts(2);
  kept.Integers(2);
  kept.Number();
  kept.Integer();
  kept.Texts(2);
  kept.Integer(1);
  kept.DateTexts(kPivot1, 2);
}

template <class V>
void TTransAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Transitional Allowance]");
  kept.Integer();
  kept.Notes();
  kept.Numbers(3);
}

template <class V>
void TBlindAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Blind Allowance]");
  kept.DateText(kPivot1);
  kept.Number();
  kept.Text();
  kept.Integers(2);
  kept.Integer(1);
}

template <class V>
void TAgedAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Age Related Allowance]");
  kept.Integers(4);
}

template <class V>
void TAdditionalAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Additional Allowance]");
  kept.Text();
  kept.DateText(kPivot1);
  kept.Integer();
  kept.Text();
  kept.Notes();
  kept.Integer(100);
  kept.Integers(5);
}

template <class V>
void TWidowsAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Widows Allowance]");
  kept.DateText(kPivot1);
  kept.Integer();
}

template <class V>
void TTaxCreditWorkingFamily::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Tax Credit Working Family]");
  kept.Integers(8);
  kept.Number();
  kept.Integers(3);
  kept.Numbers(2);
  // Passes kPivot20, as the child record does, while the dates of the other records here pass
  // kPivot1, ChildDateOfBirth included. Check which one applies before copying a line between
  // records.
  kept.DateText(kPivot20);
}

template <class V>
void TTaxCreditChild::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.LongTitle(Title, "[Tax Credit Child]");
  kept.Text();
  kept.DateText(kPivot20);
  kept.Integers(3);
}

template <class V>
void TTaxCreditsAll::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Allowances Tax Credits]");
  // The children and the working family record stand between the title and this record's own
  // items, so no kept call may move above them.
  v.List(Children);
  v.Record(WorkingFamily);
  // Integer(1) hands a value to one item, where Integers(3) hands over a count. Merging the three
  // calls into Integers(3) would lose the 1.
  kept.Integer(1);
  kept.Integer(1);
  kept.Integer(1);
  kept.Number();
  kept.Integer();
  // A named field in the middle of kept items splits their run in two.
  v.DateText(ChildDateOfBirth, kPivot1);
  kept.Integers(3);
  kept.Number();
  kept.Integers(3);
  v.Text(PartnerSurname);
  v.CodeText(PartnerNINumber, TTextShape::kNINumber);
  kept.Integers(6);
  kept.Number();
  kept.Integers(3);
  kept.Number();
}

template <class V>
void TAllowances::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Allowances]");
  v.Record(MarriedAllowance);
  v.Record(TransitionalAllowance);
  v.Record(BlindAllowance);
  v.Record(AgeAllowance);
  v.Record(AdditionalAllowance);
  v.Record(WidowsAllowance);
  v.Record(TaxCredits);
  // The record's own three integers follow the last line of the last nested record, the tax
  // credits.
  kept.Integers(3);
}
