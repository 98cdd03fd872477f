// The personal details, income and outgoings frames, allowances, capital
// gains and other-information records and whole files of the test writer.
#include "module/prevyear/testing/taxfilewriter.h"

namespace prevyear_test {

// Each section gets a seed one digit longer than the file's: with seed 1 the personal details use
// 11, the income 12 and the other information 16. The title and the version go through Value, so a
// test can replace them with Set as items 1 and 2.
void TaxFileWriter::WholeFile(int seed, const FileShape& shape) {
  Value(seed, 1, "[Tax Document]");
  Value(seed, 2, "8");
  Text(seed, 3);
  PersonalDetails(ChildSeed(seed, 1), shape.statement);
  Income(ChildSeed(seed, 2), shape.jobs, shape.businesses);
  Outgoings(ChildSeed(seed, 3));
  Allowances(ChildSeed(seed, 4));
  CapitalGains(ChildSeed(seed, 5));
  OtherInformation(ChildSeed(seed, 6));
  // The same flag puts the "+" on the personal details' title, which is how the reader knows that
  // a statement is present. The two must agree, or the reader would take the closing notes for a
  // statement or the reverse.
  if (shape.statement) Partnership(ChildSeed(seed, 7), shape.shortPartnerRecords, shape.partners);
  Notes(seed, 8);
}

void TaxFileWriter::PersonalDetails(int seed, bool statement) {
  Line(statement ? "[Personal Details]+" : "[Personal Details]");
  Texts(seed, 1, 3);
  Date(seed, 4);
  Text(seed, 5);
  Notes(seed, 6);
  Texts(seed, 7, 10);
  Date(seed, 11);
  Text(seed, 12);
  Notes(seed, 13);
  Text(seed, 14);
  Date(seed, 15);
  Ints(seed, 16, 20);
  Text(seed, 21);
  Notes(seed, 22);
  Texts(seed, 23, 27);
  // The sub-record takes the place of item 28, so the numbering goes on at 29 although its seed
  // ends in 1.
  NonResidence(ChildSeed(seed, 1));
  Text(seed, 29);
  Notes(seed, 30);
  Texts(seed, 31, 36);
}

void TaxFileWriter::NonResidence(int seed) {
  Line("[Non-residence]");
  Ints(seed, 1, 4);
  Texts(seed, 5, 6);
  Nums(seed, 7, 8);
  Ints(seed, 9, 11);
  Dates(seed, 12, 13);
  Ints(seed, 14, 21);
  Text(seed, 22);
  Int(seed, 23);
  Nums(seed, 24, 25);
  Notes(seed, 26);
}

// With seed 12 the employment gets seed 121 and the property 129. The partner list has seed 123
// and its one partner 1231, since a list uses up a digit of its own.
void TaxFileWriter::Income(int seed, int jobs, int businesses) {
  Line("[Income]");
  Employment(ChildSeed(seed, 1), jobs);
  SelfEmployment(ChildSeed(seed, 2), businesses);
  List(ChildSeed(seed, 3), 1, [this](int s) { Partner(s); });
  Savings(ChildSeed(seed, 4));
  Foreign(ChildSeed(seed, 5));
  Benefits(ChildSeed(seed, 6));
  Pensions(ChildSeed(seed, 7));
  OtherIncome(ChildSeed(seed, 8));
  Property(ChildSeed(seed, 9));
  Lloyds(ChildSeed(seed, 0));  // the tenth record, on a seed no sibling takes
}

void TaxFileWriter::Outgoings(int seed) {
  Line("[Outgoings]");
  Mortgage(ChildSeed(seed, 1), {1});
  Loans(ChildSeed(seed, 2), 1);
  OutPension(ChildSeed(seed, 3));
  OutMaintenance(ChildSeed(seed, 4));
  OutOther(ChildSeed(seed, 5));
}

// The short sub-records are written in place, each under its own child seed because its items
// start again from 1. With seed 14 the blind allowance has seed 143, and its number, item 2, reads
// 14302.5.
void TaxFileWriter::Allowances(int seed) {
  Line("[Allowances]");
  MarriedAllowance(ChildSeed(seed, 1));
  const int transitional = ChildSeed(seed, 2);
  Line("[Transitional Allowance]");
  Int(transitional, 1);
  Notes(transitional, 2);
  Nums(transitional, 3, 5);
  const int blind = ChildSeed(seed, 3);
  Line("[Blind Allowance]");
  Date(blind, 1);
  Num(blind, 2);
  Text(blind, 3);
  Ints(blind, 4, 6);
  Line("[Age Related Allowance]");
  Ints(ChildSeed(seed, 4), 1, 4);
  const int additional = ChildSeed(seed, 5);
  Line("[Additional Allowance]");
  Text(additional, 1);
  Date(additional, 2);
  Int(additional, 3);
  Text(additional, 4);
  Notes(additional, 5);
  Ints(additional, 6, 11);
  const int widows = ChildSeed(seed, 6);
  Line("[Widows Allowance]");
  Date(widows, 1);
  Int(widows, 2);
  TaxCredits(ChildSeed(seed, 7));
  // Items 1 to 7 are the seven sub-records above, so the record's own values start at 8.
  Ints(seed, 8, 10);
}

// All dates of one record share a month, while day and year follow the item: with seed 141, item 1
// is 02/10/1942 and item 3 is 04/10/1944.
void TaxFileWriter::MarriedAllowance(int seed) {
  Line("[Married Couples Allowance]");
  Date(seed, 1);
  Text(seed, 2);
  Date(seed, 3);
  Text(seed, 4);
  Ints(seed, 5, 8);
  Texts(seed, 9, 10);
  Ints(seed, 11, 12);
  Num(seed, 13);
  Int(seed, 14);
  Texts(seed, 15, 16);
  Int(seed, 17);
  Dates(seed, 18, 19);
}

void TaxFileWriter::TaxCredits(int seed, int children) {
  Line("[Allowances Tax Credits]");
  // With seed 147 the list has seed 1471 and the children 14711, 14712 and so on. Seeds repeat
  // from the eleventh child, which would get the first one's values.
  List(ChildSeed(seed, 1), children, [this](int s) {
    Line("[Tax Credit Child]");
    Text(s, 1);
    Date(s, 2);
    Ints(s, 3, 5);
  });
  const int family = ChildSeed(seed, 2);
  Line("[Tax Credit Working Family]");
  Ints(family, 1, 8);
  Num(family, 9);
  Ints(family, 10, 12);
  Nums(family, 13, 14);
  Date(family, 15);
  // Back to the record's own seed; the child list and the working family record were items 1 and
  // 2.
  Ints(seed, 3, 5);
  Num(seed, 6);
  Int(seed, 7);
  Date(seed, 8);
  Ints(seed, 9, 11);
  Num(seed, 12);
  Ints(seed, 13, 15);
  Texts(seed, 16, 17);
  Ints(seed, 18, 23);
  Num(seed, 24);
  Ints(seed, 25, 27);
  Num(seed, 28);
}

void TaxFileWriter::CapitalGains(int seed) {
  Line("[Capital Gains]");
  Ints(seed, 1, 3);
  Nums(seed, 4, 6);
  List(ChildSeed(seed, 1), 1, [this](int s) { Asset(s); });
  CapitalLosses(ChildSeed(seed, 2));
  List(ChildSeed(seed, 3), 1, [this](int s) {
    Line("[Attributed Gain]");
    Int(s, 1);
    Text(s, 2);
    Num(s, 3);
  });
  // The assets, the losses and the attributed gains count as items 7 to 9, whatever the number of
  // entries in the lists.
  Notes(seed, 10);
  Nums(seed, 11, 12);
}

void TaxFileWriter::Asset(int seed) {
  Line("[Asset]");
  Int(seed, 1);
  Text(seed, 2);
  Ints(seed, 3, 4);
  // Two notes blocks follow each other with no title between them; the end character on the last
  // line of each is what separates them.
  Notes(seed, 5);
  Notes(seed, 6);
  Ints(seed, 7, 8);
  Notes(seed, 9);
  Int(seed, 10);
  Num(seed, 11);
  Int(seed, 12);
  Notes(seed, 13);
  Nums(seed, 14, 15);
  Dates(seed, 16, 17);
  Nums(seed, 18, 19);
  // The expense list is item 20. Seeds grow by two digits for each list level: asset 1511 has list
  // 15111 and expense 151111, whose amount is 15111103.5, still well within an int before the half
  // is added.
  List(ChildSeed(seed, 1), 1, [this](int s) {
    Line("[Allowable Expense]");
    Int(s, 1);
    Date(s, 2);
    Num(s, 3);
  });
  Notes(seed, 21);
  Int(seed, 22);
  Num(seed, 23);
}

void TaxFileWriter::CapitalLosses(int seed, int cloggedLosses) {
  Line("[Capital Losses]");
  Nums(seed, 1, 6);
  Notes(seed, 7);
  // The list closes the record as its item 8, with its count line written even for a single loss.
  List(ChildSeed(seed, 1), cloggedLosses, [this](int s) {
    Line("[CloggedLoss]");
    Nums(s, 1, 2);
  });
}

// The record has no values ahead of its sub-records, so two title lines stand together. With seed
// 16 the tax already paid starts at 16101.5, and the record's own values resume after the refund
// with item 4, 1604.5.
void TaxFileWriter::OtherInformation(int seed) {
  Line("[Other Information]");
  Line("[Tax Already Paid]");
  Nums(ChildSeed(seed, 1), 1, 4);
  const int matters = ChildSeed(seed, 2);
  Line("[Other Tax Matters]");
  Int(matters, 1);
  Nums(matters, 2, 5);
  Ints(matters, 6, 10);
  Notes(matters, 11);
  Num(matters, 12);
  Int(matters, 13);
  Num(matters, 14);
  const int refund = ChildSeed(seed, 3);
  Line("[Tax Refund]");
  Ints(refund, 1, 3);
  Texts(refund, 4, 9);
  Int(refund, 10);
  Text(refund, 11);
  Notes(refund, 12);
  Text(refund, 13);
  Ints(refund, 14, 16);
  Num(seed, 4);
  Ints(seed, 5, 6);
  Num(seed, 7);
  Int(seed, 8);
  Num(seed, 9);
  Int(seed, 10);
}

}  // namespace prevyear_test
