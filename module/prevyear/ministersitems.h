// The items of the records of ministers.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/ministers.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TMORIncome::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[MORIncome]");
  v.Texts(NatureOfPost, NameOfChurch);
  kept.Integer();
  kept.Numbers(23);
  kept.Notes();
}

template <class V>
void TMORBenefits::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[MORBenefits]");
  kept.Numbers(5);
  v.List(CompanyCars);
}

template <class V>
void TMORExpenses::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[MORExpenses]");
  kept.Numbers(17);
}

template <class V>
void TMORLumpSums::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[MORLumpSums]");
  kept.Numbers(9);
}

template <class V>
void TMinistersOfReligion::VisitItems(V& v) {
  v.Title(Title, "[MinistersOfReligion]");
  v.Record(MORIncome);
  v.Record(MORBenefits);
  v.Record(MORExpenses);
  v.Record(MORLumpSums);
}
