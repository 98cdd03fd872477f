// The partnership statement of the test writer.
#include "module/prevyear/testing/taxfilewriter.h"

namespace prevyear_test {

namespace {

// Lays out a partnership statement from a seed, as titles and numbered values in file order.
// Partnership writes the head, then lists of trades, partners and interest, and, unless short
// partner records are asked for, goes on to assets, property, foreign income and savings. The
// nested parts get child seeds, and some of them, such as InterestPaidNet and OtherSavings, are
// shared with the savings records. This title serves both the statement's own interest list and
// the one in PartnershipInterest, so the two stay alike.
constexpr char kInterestNet[] = "[Partnership Interest Paid Net]";

}  // namespace

void TaxFileWriter::Partnership(int seed, bool shortPartnerRecords, int partners) {
  Line("[Partnership]");
  Text(seed, 1);
  Notes(seed, 2);
  Text(seed, 3);
  Int(seed, 4);
  Texts(seed, 5, 6);
  Notes(seed, 7);
  Text(seed, 8);
  Date(seed, 9);
  Texts(seed, 10, 11);
  Int(seed, 12);
  Nums(seed, 13, 14);
  Int(seed, 15);
  Texts(seed, 16, 17);
  Int(seed, 18);
  Notes(seed, 19);
  Int(seed, 20);
  Text(seed, 21);
  List(ChildSeed(seed, 1), 1, [this](int s) { Trade(s); });
  List(ChildSeed(seed, 2), partners, [this, shortPartnerRecords](int s) { StatementPartner(s, shortPartnerRecords); });
  List(ChildSeed(seed, 3), 1, [this](int s) { InterestPaidNet(s, kInterestNet); });
  // The short form ends after the three lists, which are items 22 to 24; the full form resumes at
  // 25. The same flag went to each partner above, so the statement and its partners are cut
  // together.
  if (shortPartnerRecords) return;
  Text(seed, 25);
  Notes(seed, 26);
  Text(seed, 27);
  Ints(seed, 28, 31);
  Notes(seed, 32);
  List(ChildSeed(seed, 4), 1, [this](int s) {
    Line("[Partnership CGT Asset]");
    Int(s, 1);
    Text(s, 2);
    Int(s, 3);
    Num(s, 4);
    Notes(s, 5);
  });
  const int property = ChildSeed(seed, 5);
  Line("[Partnership Property]");
  Dates(property, 1, 2);
  Nums(property, 3, 29);
  Int(property, 30);
  PartnershipForeign(ChildSeed(seed, 6));
  PartnershipSavings(ChildSeed(seed, 7));
}

void TaxFileWriter::StatementPartner(int seed, bool shortPartnerRecords, int items) {
  Line("[Partner]");
  Int(seed, 1);
  Text(seed, 2);
  Notes(seed, 3);
  Texts(seed, 4, 6);
  Dates(seed, 7, 8);
  List(ChildSeed(seed, 1), items, [this](int s) { StatementItem(s); });
  // The list above is item 9, so a short partner record holds items 1 to 9 and a full one runs on
  // to 31.
  if (shortPartnerRecords) return;
  Nums(seed, 10, 25);
  Dates(seed, 26, 27);
  Nums(seed, 28, 31);
}

void TaxFileWriter::StatementItem(int seed) {
  Line("[StatementItem]");
  Text(seed, 1);
  Nums(seed, 2, 3);
  Int(seed, 4);
  Num(seed, 5);
  Int(seed, 6);
  Nums(seed, 7, 11);
}

void TaxFileWriter::PartnershipForeign(int seed) {
  const auto taxed = [this](int s) {
    Line("[Foreign Income Tax]");
    Int(s, 1);
    Text(s, 2);
    Nums(s, 3, 5);
  };
  // Differs from taxed in item 3, an integer here and a number there. Both have five items, so a
  // mix-up of the two lambdas would not show in the item count.
  const auto notTaxed = [this](int s) {
    Line("[Foreign Income No UK Tax]");
    Int(s, 1);
    Text(s, 2);
    Int(s, 3);
    Nums(s, 4, 5);
  };
  Line("[Foreign]");
  List(ChildSeed(seed, 1), 1, taxed);
  List(ChildSeed(seed, 2), 1, taxed);
  Notes(seed, 3);
  List(ChildSeed(seed, 3), 1, notTaxed);
  List(ChildSeed(seed, 4), 1, notTaxed);
  // Items 4 and 5 are the two lists just written, and item 12 is the property list below.
  Dates(seed, 6, 7);
  Text(seed, 8);
  Nums(seed, 9, 11);
  List(ChildSeed(seed, 5), 1, [this](int s) {
    Line("[Partnership Foreign Property]");
    Int(s, 1);
    Texts(s, 2, 3);
    Notes(s, 4);
    Text(s, 5);
    Int(s, 6);
    Dates(s, 7, 8);
    Num(s, 9);
    Int(s, 10);
    Nums(s, 11, 22);
  });
  Notes(seed, 13);
}

void TaxFileWriter::PartnershipSavings(int seed) {
  Line("[Partnership Savings]");
  const int dividends = ChildSeed(seed, 1);
  Line("[Partnership Dividends]");
  Nums(dividends, 1, 4);
  List(ChildSeed(dividends, 1), 1, [this](int s) { NamedAmounts(s, "[Partnership Dividend]", 4); });
  List(ChildSeed(dividends, 2), 1, [this](int s) { NamedAmounts(s, "[Partnership Dividend]", 4); });
  Nums(dividends, 7, 10);
  const int trusts = ChildSeed(seed, 2);
  Line("[Partnership Unit Trusts]");
  List(ChildSeed(trusts, 1), 1,
       [this](int s) { NamedAmounts(s, "[Partnership Dividend/Distribution from UK authorised unit trust]", 4); });
  List(ChildSeed(trusts, 2), 1, [this](int s) { NamedAmounts(s, "[Partnership Interest Income Unit Trust]", 4); });
  Nums(trusts, 3, 6);
  PartnershipInterest(ChildSeed(seed, 3));
  const int other = ChildSeed(seed, 4);
  Line("[Partnership Savings Other Income]");
  List(ChildSeed(other, 1), 1, [this](int s) { NamedAmounts(s, "[Partnership Other Income Item]", 5); });
  Nums(other, 2, 4);
  Dates(other, 5, 6);
  Nums(other, 7, 8);
}

void TaxFileWriter::PartnershipInterest(int seed) {
  const auto gross = [this](int s) { InterestPaidGross(s, "[Partnership Interest Paid Gross]"); };
  Line("[Partnership Interest]");
  List(ChildSeed(seed, 1), 1, [this](int s) { InterestPaidNet(s, kInterestNet); });
  Nums(seed, 2, 3);
  // OtherSavings writes no title of its own, just a list with its trailing numbers, and stands for
  // item 4 here. The three gross lists further down are items 10 to 12.
  OtherSavings(ChildSeed(seed, 2));
  Nums(seed, 5, 7);
  Dates(seed, 8, 9);
  List(ChildSeed(seed, 3), 1, gross);
  List(ChildSeed(seed, 4), 1, gross);
  List(ChildSeed(seed, 5), 1, gross);
  Nums(seed, 13, 15);
}

}  // namespace prevyear_test
