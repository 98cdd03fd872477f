// The savings and foreign records of the test writer.
#include "module/prevyear/testing/taxfilewriter.h"

namespace prevyear_test {

// Writes savings and foreign records as text from a seed, the order of calls fixing the layout.
// Savings hands child seeds 1 to 6 to its parts; some of the methods, such as InterestPaidNet and
// OtherSavings, also serve the partnership statement and so take a title or a count from the
// caller. Foreign and ForeignInDeclarationOrder share ForeignParts, which ties each part to the
// seed of its place in Foreign. The two thus write the same parts with the same values in
// different orders.
void TaxFileWriter::Savings(int seed) {
  Line("[Savings]");
  Interest(ChildSeed(seed, 1));
  Line("[National Savings]");
  Nums(ChildSeed(seed, 2), 1, 10);
  UnitTrusts(ChildSeed(seed, 3));
  Dividends(ChildSeed(seed, 4));
  OtherSavings(ChildSeed(seed, 5));
  LifeInsurance(ChildSeed(seed, 6));
}

void TaxFileWriter::Interest(int seed) {
  Line("[Interest]");
  List(ChildSeed(seed, 1), 1, [this](int s) { InterestPaidGross(s, "[Interest Paid Gross]"); });
  List(ChildSeed(seed, 2), 1, [this](int s) { InterestPaidNet(s, "[Interest Paid Net]"); });
  // The two lists above are items 1 and 2, hence the start at 3: a list uses up one item number of
  // its record, although its entries have seeds of their own.
  Nums(seed, 3, 4);
}

void TaxFileWriter::InterestPaidGross(int seed, std::string_view title) {
  Line(title);
  Int(seed, 1);
  Texts(seed, 2, 3);
  Num(seed, 4);
}

void TaxFileWriter::InterestPaidNet(int seed, std::string_view title) {
  Line(title);
  Int(seed, 1);
  Texts(seed, 2, 3);
  Nums(seed, 4, 6);
}

void TaxFileWriter::UnitTrusts(int seed) {
  Line("[Unit Trusts]");
  List(ChildSeed(seed, 1), 1,
       [this](int s) { NamedAmounts(s, "[Dividend Distribution From UK Authorised Unit Trust]", 4); });
  List(ChildSeed(seed, 2), 1, [this](int s) { NamedAmounts(s, "[Foreign Income Dividend]", 4); });
  List(ChildSeed(seed, 3), 1, [this](int s) { NamedAmounts(s, "[Interest Income Unit Trust]", 4); });
  Nums(seed, 4, 9);
}

void TaxFileWriter::Dividends(int seed) {
  Line("[Dividends]");
  Nums(seed, 1, 4);
  List(ChildSeed(seed, 1), 1, [this](int s) { Dividend(s); });
  // The second of three lists, with two entries where its neighbours have one. Together the lists
  // are items 5 to 7, between the numbers 1 to 4 and 8 to 13.
  List(ChildSeed(seed, 2), 2, [this](int s) { Dividend(s); });
  List(ChildSeed(seed, 3), 1, [this](int s) { Dividend(s); });
  Nums(seed, 8, 13);
}

void TaxFileWriter::Dividend(int seed) { NamedAmounts(seed, "[Dividend]", 4); }

void TaxFileWriter::OtherSavings(int seed, int count) {
  List(seed, count, [this](int s) { NamedAmounts(s, "[Other Saving]", 5); });
  // These follow the entries and belong to the list's own seed, so they are numbered from 1. The
  // list has no title line, and its caller goes straight from the preceding record to the count.
  Nums(seed, 1, 3);
}

void TaxFileWriter::LifeInsurance(int seed) {
  Line("[Life Insurance]");
  List(ChildSeed(seed, 1), 1, [this](int s) {
    NamedAmounts(s, "[Life Insurance Gain]", 4);
    Int(s, 5);
  });
  List(ChildSeed(seed, 2), 1, [this](int s) {
    NamedAmounts(s, "[Life Insurance Gain No Tax]", 3);
    Int(s, 4);
  });
  Nums(seed, 3, 5);
  Int(seed, 6);
  List(ChildSeed(seed, 3), 1, [this](int s) {
    Line("[Life Insurance ISA]");
    Int(s, 1);
    Nums(s, 2, 3);
    Text(s, 4);
    Int(s, 5);
  });
}

// One layout of nine items serves seven of the foreign lists, savings, pensions and dividends
// among them. They differ in title and seed, so a change here alters them all.
void TaxFileWriter::ForeignIncome(int seed, const char* title) {
  Line(title);
  Int(seed, 1);
  Text(seed, 2);
  Int(seed, 3);
  Nums(seed, 4, 7);
  Int(seed, 8);
  Num(seed, 9);
}

void TaxFileWriter::ForeignProperty(int seed) {
  Line("[Foreign Property]");
  Int(seed, 1);
  Texts(seed, 2, 3);
  Notes(seed, 4);
  Int(seed, 5);
  Nums(seed, 6, 9);
  Ints(seed, 10, 11);
  Nums(seed, 12, 23);
  Int(seed, 24);
  Num(seed, 25);
  Text(seed, 26);
  Int(seed, 27);
}

namespace {

// The parts of a foreign record, each written with the seed of its item.
struct ForeignParts {
  TaxFileWriter& w;
  int seed;

  // The numbers 1 to 9 are places in Foreign's order, whatever order the parts are called in.
  int Of(int item) const { return ChildSeed(seed, item); }
  void Savings() {
    w.List(Of(1), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Saving]"); });
  }
  void Remittances() {
    w.List(Of(2), 1, [this](int s) {
      w.Line("[Foreign Remittance Dividend]");
      w.Int(s, 1);
      w.Text(s, 2);
      w.Nums(s, 3, 6);
      w.Int(s, 7);
      w.Num(s, 8);
    });
  }
  void Properties() {
    w.List(Of(3), 1, [this](int s) { w.ForeignProperty(s); });
  }
  void OtherIncome() {
    // This part is a record with lists of its own, so they use children of Of(4) and not of the
    // foreign record. They are its items 1 to 4, which leaves 5 and 6 for the last two values.
    const int other = Of(4);
    w.Line("[Foreign Other Income]");
    w.List(ChildSeed(other, 1), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Pension]"); });
    w.List(ChildSeed(other, 2), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Social Security Benefit]"); });
    w.List(ChildSeed(other, 3), 1, [this](int s) {
      w.NamedAmounts(s, "[Foreign Life Insurance]", 4);
      w.Int(s, 5);
    });
    w.List(ChildSeed(other, 4), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Trust Co]"); });
    w.Num(other, 5);
    w.Int(other, 6);
  }
  void TaxCredits() {
    w.List(Of(5), 1, [this](int s) {
      w.Line("[Foreign Tax Credit]");
      w.Int(s, 1);
      w.Text(s, 2);
      w.Int(s, 3);
      w.Nums(s, 4, 5);
      w.Int(s, 6);
      w.Num(s, 7);
    });
  }
  void TaxCreditsOnGains() {
    w.List(Of(6), 1, [this](int s) {
      w.Line("[Foreign Tax Credit Capital Gain]");
      w.Int(s, 1);
      w.Num(s, 2);
      w.Text(s, 3);
      w.Num(s, 4);
      w.Text(s, 5);
      w.Num(s, 6);
      w.Int(s, 7);
      w.Num(s, 8);
    });
  }
  void TrustIncome() {
    w.List(Of(7), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Trust Income]"); });
  }
  void TrustOtherIncome() {
    // Same title and layout as in TrustIncome, so in the output just the place and the values,
    // from seed 8 and not 7, tell the two lists apart.
    w.List(Of(8), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Trust Income]"); });
  }
  void Dividends() {
    w.List(Of(9), 1, [this](int s) { w.ForeignIncome(s, "[Foreign Dividend]"); });
  }
};

}  // namespace

void TaxFileWriter::Foreign(int seed) {
  ForeignParts parts{*this, seed};
  Line("[Foreign]");
  parts.Savings();
  parts.Remittances();
  parts.Properties();
  parts.OtherIncome();
  parts.TaxCredits();
  parts.TaxCreditsOnGains();
  parts.TrustIncome();
  parts.TrustOtherIncome();
  parts.Dividends();
  Notes(seed, 10);
  Notes(seed, 11);
}

void TaxFileWriter::ForeignInDeclarationOrder(int seed) {
  ForeignParts parts{*this, seed};
  Line("[Foreign]");
  parts.Savings();
  parts.Remittances();
  // The dividends move from ninth place to third but are still written with Of(9), so their values
  // match those in Foreign. In the same way notes 11 come before notes 10 here and keep their
  // numbers.
  parts.Dividends();
  parts.Properties();
  Notes(seed, 11);
  parts.TrustIncome();
  parts.TrustOtherIncome();
  parts.OtherIncome();
  parts.TaxCredits();
  parts.TaxCreditsOnGains();
  Notes(seed, 10);
}

}  // namespace prevyear_test
