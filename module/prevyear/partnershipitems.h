// The items of the records of partnership.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/partnership.h"
#include "module/prevyear/valuekinds.h"

// Gives the file layout of the partnership statement, its partners and their statement items, with
// the visitor doing the clearing, reading or writing. Single values go to Kept in the order
// visited, and lists and nested records are entered in place. The later part of a partner and of a
// partnership is passed as a lambda to FullPartnerRecords, so the visitor can leave it out where
// the file has the short records.
template <class V>
void TStatementItem::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[StatementItem]");
  kept.ShortTextOr("0");
  kept.Numbers(2);
  kept.Integer();
  kept.Number();
  kept.Integer();
  kept.Numbers(5);
}

template <class V>
void TPartner::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partner]");
  kept.Integer();
  kept.Text();
  kept.Notes();
  kept.Texts(2);
  kept.CodeText();
  kept.DateTexts(kPivot1, 2);
  v.List(StatementItems);
  // In a file with short records these 22 items (16 numbers, 2 dates, 4 numbers) are absent;
  // reading them anyway would consume lines of whatever follows the partner.
  v.FullPartnerRecords([&] {
    kept.Numbers(16);
    kept.DateTexts(kPivot1, 2);
    kept.Numbers(4);
  });
}

template <class V>
void TPInterestNet::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  // Shares its title constant with TPInterestNet2 of the savings records.
  v.Title(Title, kPInterestNetTitle);
  kept.Integer();
  kept.Texts(2);
  kept.Numbers(3);
}

template <class V>
void TPCGTAsset::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership CGT Asset]");
  kept.Integer();
  kept.Text();
  kept.Integer();
  kept.Number();
  kept.Notes();
}

template <class V>
void TPartnershipProperty::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Property]");
  kept.DateTexts(kPivot1, 2);
  kept.Numbers(27);
  kept.Integer();
}

template <class V>
void TPartnership::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership]");
  kept.Text();
  kept.Notes();
  kept.Text();
  kept.Integer(1);
  kept.Texts(2);
  kept.Notes();
  kept.Text();
  kept.DateText(kPivot1);
  kept.Texts(2);
  kept.Integer();
  kept.Numbers(2);
  kept.Integer();
  kept.Texts(2);
  kept.Integer();
  kept.Notes();
  kept.Integer();
  kept.Text();
  v.List(Trades);
  v.List(Partners);
  v.List(InterestPaidNet);
  // The asset list and the three nested records are inside the lambda too, so they go the same way
  // as the single items; the three lists above are visited in both kinds of file.
  v.FullPartnerRecords([&] {
    kept.Text();
    kept.Notes();
    kept.Text();
    kept.Integers(4);
    kept.Notes();
    v.List(CGTAssets);
    v.Record(PartnershipProperty);
    v.Record(PartnershipForeign);
    v.Record(PartnershipSavings);
  });
}
