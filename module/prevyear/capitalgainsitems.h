// The items of the records of capitalgains.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/capitalgains.h"
#include "module/prevyear/valuekinds.h"

// These classes name no single value, here or in the records below, so v is called just for
// titles, lists and nested records, and the values go through kept.
template <class V>
void TCGTAllowableExpense::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Allowable Expense]");
  kept.Integer();
  kept.DateText(kPivot1);
  kept.Number();
}

template <class V>
void TCGTAsset::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Asset]");
  kept.Integer();
  kept.Text();
  kept.Integers(2);
  // Two note items follow each other, and each needs its own Notes call.
  kept.Notes();
  kept.Notes();
  kept.Integers(2);
  kept.Notes();
  kept.Integer();
  kept.Number();
  kept.Integer();
  kept.Notes();
  kept.Numbers(2);
  kept.DateTexts(kPivot1, 2);
  kept.Numbers(2);
  // The expenses stand in the middle of the asset: nineteen of its own items come before them and
  // three after. The kept calls on the two sides cannot be joined.
  v.List(AllowableExpenses);
  kept.Notes();
  kept.Integer();
  kept.Number();
}

template <class V>
void TCGTCloggedLoss::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[CloggedLoss]");
  kept.Numbers(2);
}

template <class V>
void TCGTLoss::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Capital Losses]");
  kept.Numbers(6);
  kept.Notes();
  // The clogged losses close the record, after its six figures and the notes.
  v.List(CloggedLosses);
}

template <class V>
void TAttributedGain::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Attributed Gain]");
  kept.Integer();
  kept.Text();
  kept.Number();
}

template <class V>
void TCapitalGains::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Capital Gains]");
  kept.Integers(3);
  kept.Numbers(3);
  // Assets, losses and attributed gains sit between the record's first six values and its closing
  // notes and two figures.
  v.List(Assets);
  v.Record(Losses);
  v.List(AttributedGains);
  kept.Notes();
  kept.Numbers(2);
}

template <class V>
void TTaxAlreadyPaid::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Tax Already Paid]");
  kept.Numbers(4);
}

template <class V>
void TTaxOtherMatters::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Tax Matters]");
  kept.Integer(1);
  kept.Numbers(4);
  kept.Integers(5);
  kept.Notes();
  kept.Number();
  kept.Integer();
  kept.Number();
}

template <class V>
void TTaxRefund::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Tax Refund]");
  kept.Integer();
  // Kept apart from its neighbours because it alone passes a value, 1. Integers(3) in place of the
  // three calls would drop it.
  kept.Integer(1);
  kept.Integer();
  kept.Texts(6);
  kept.Integer();
  kept.Text();
  kept.Notes();
  kept.Text();
  kept.Integers(3);
}

template <class V>
void TOtherInformation::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Information]");
  // The three nested records are visited in full before the seven items that belong to this
  // record.
  v.Record(TaxAlreadyPaid);
  v.Record(OtherMatters);
  v.Record(TaxRefund);
  kept.Number();
  kept.Integers(2);
  kept.Number();
  kept.Integer();
  kept.Number();
  kept.Integer();
}
