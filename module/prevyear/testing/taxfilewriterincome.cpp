// The benefit, pension, other-income, property, Lloyd's and outgoings
// records of the test writer.
#include <string>

#include "module/prevyear/testing/taxfilewriter.h"

namespace prevyear_test {

// Builds sample text records line by line: a bracketed title where the record has one, then
// numbered items. Int, Nums, Text and the like take a seed and an item number, so a value depends
// on that pair and not on when it is written. A nested list or record gets a child seed and also
// uses up one item number, which is why the numbers skip where a list stands. The order of calls
// is the order of lines, so moving a call changes the layout.
void TaxFileWriter::Benefits(int seed) {
  Line("[Benefits]");
  Text(seed, 1);
  Nums(seed, 2, 10);
}

void TaxFileWriter::Pensions(int seed, int pensions) {
  Line("[Pension]");
  Nums(seed, 1, 8);
  List(ChildSeed(seed, 1), pensions, [this](int s) {
    Line("[Current Pension]");
    Int(s, 1);
    Texts(s, 2, 3);
    Int(s, 4);
    Nums(s, 5, 8);
  });
}

void TaxFileWriter::OtherIncome(int seed) {
  Line("[Other Income]");
  List(ChildSeed(seed, 1), 1, [this](int s) {
    NamedAmounts(s, "[Trust]", 5);
    Int(s, 6);
  });
  List(ChildSeed(seed, 2), 1, [this](int s) {
    Line("[Estate]");
    Int(s, 1);
    Texts(s, 2, 3);
    Nums(s, 4, 6);
    Ints(s, 7, 8);
  });
  // Items 1 and 2 are the trust and estate lists above, so the plain numbers start at 3. The later
  // jump from 15 to 17 has the same cause, as the list between them is item 16. Child seeds have
  // their own count, 1 to 4.
  Nums(seed, 3, 4);
  Notes(seed, 5);
  Nums(seed, 6, 15);
  List(ChildSeed(seed, 3), 1, [this](int s) { OtherIncomeItem(s); });
  Nums(seed, 17, 19);
  List(ChildSeed(seed, 4), 1, [this](int s) { MaintenanceIncomeItem(s); });
}

void TaxFileWriter::OtherIncomeItem(int seed, bool oneLine) {
  Line("[Other Income Item]");
  Int(seed, 1);
  Text(seed, 2);
  if (!oneLine) {
    Nums(seed, 3, 5);
    return;
  }
  // In the one-line form items 3 to 5 share a line, each being the item's integer with .5 and two
  // spaces added. Integers 7, 8 and 9 would give 7.5, 8.5 and 9.5, followed by the trailing words.
  std::string numbers;
  for (int item = 3; item <= 5; ++item) numbers += std::to_string(IntAt(seed, item)) + ".5  ";
  Line(numbers + "rest of the line");
}

void TaxFileWriter::MaintenanceIncomeItem(int seed) {
  Line("[Maintenance Income Item]");
  Int(seed, 1);
  Dates(seed, 2, 3);
  Nums(seed, 4, 6);
  Int(seed, 7);
}

void TaxFileWriter::Property(int seed) {
  Line("[Property]");
  Ints(seed, 1, 5);
  Nums(seed, 6, 19);
  Int(seed, 20);
  Nums(seed, 21, 40);
  Ints(seed, 41, 42);
}

void TaxFileWriter::Lloyds(int seed) {
  Line("[Lloyds]");
  const int funds = ChildSeed(seed, 1);
  Line("[Lloyds Personal Funds]");
  // Seeds follow the nesting of the records: shares, interest and foreign are children 1 to 3 of
  // the funds seed, while receipts, outgoings and deductions are children 2 to 4 of the outer
  // seed.
  const int shares = ChildSeed(funds, 1);
  Line("[Lloyds Shares And Unit Trusts]");
  Nums(shares, 1, 7);
  List(ChildSeed(shares, 1), 1, [this](int s) { NamedAmounts(s, "[LloydsDividend]", 3); });
  List(ChildSeed(shares, 2), 1, [this](int s) { NamedAmounts(s, "[LloydsUTDividend]", 3); });
  List(ChildSeed(shares, 3), 1, [this](int s) { NamedAmounts(s, "[LloydsScripDividend]", 4); });
  List(ChildSeed(shares, 4), 1, [this](int s) { NamedAmounts(s, "[LloydsUTInterest]", 4); });
  LloydsInterest(ChildSeed(funds, 2));
  LloydsForeign(ChildSeed(funds, 3));
  Line("[Lloyds Other Receipts]");
  Nums(ChildSeed(seed, 2), 1, 8);
  Line("[Lloyds Outgoings]");
  Nums(ChildSeed(seed, 3), 1, 11);
  LloydsDeductions(ChildSeed(seed, 4));
}

void TaxFileWriter::LloydsInterest(int seed) {
  Line("[Lloyds Interest]");
  const auto interest = [this](const char* title) {
    // The inner lambda copies the title pointer and not the text, so the string passed must
    // outlive it, as the two literals below do.
    return [this, title](int s) {
      Line(title);
      Int(s, 1);
      Texts(s, 2, 3);
      Num(s, 4);
    };
  };
  List(ChildSeed(seed, 1), 1, interest("[Lloyds Interest Net]"));
  List(ChildSeed(seed, 2), 1, interest("[Lloyds Interest Gross]"));
  List(ChildSeed(seed, 3), 1, [this](int s) { NamedAmounts(s, "[Lloyds Other Investment]", 5); });
  Nums(seed, 4, 13);
}

void TaxFileWriter::LloydsForeign(int seed, int count1, int count2, int count3) {
  Line("[Lloyds Foreign]");
  const auto item = [this](int s) { NamedAmounts(s, "[Lloyds Foreign Item]", 5); };
  List(ChildSeed(seed, 1), count1, item);
  List(ChildSeed(seed, 2), count2, item);
  List(ChildSeed(seed, 3), count3, item);
  Nums(seed, 4, 12);
}

void TaxFileWriter::LloydsDeductions(int seed) {
  Line("[Lloyds Deductions]");
  Nums(seed, 1, 4);
  Int(seed, 5);
  Nums(seed, 6, 9);
  Int(seed, 10);
  Nums(seed, 11, 12);
  Notes(seed, 13);
}

void TaxFileWriter::Mortgage(int seed, const std::vector<int>& lenderFlags) {
  Line("[Mortgages]");
  Int(seed, 1);
  Line(std::to_string(lenderFlags.size()));
  for (std::size_t i = 0; i < lenderFlags.size(); ++i) {
    // The list is written by hand because each lender's item 2 comes from lenderFlags and not from
    // the seed. Lender seeds count from 1, as WriteList in writevisitor.h counts them. Flags {1,
    // 0} give the count 2 and then two lenders holding 1 and 0; an empty vector gives just the
    // count 0.
    const int lender = ChildSeed(ChildSeed(seed, 1), static_cast<int>(i) + 1);
    Line("[Lender]");
    Text(lender, 1);
    Line(std::to_string(lenderFlags[i]));
    Num(lender, 3);
  }
  Nums(seed, 3, 4);
}

void TaxFileWriter::Loans(int seed, int count) {
  List(seed, count, [this](int s) {
    Line("[Loan]");
    Texts(s, 1, 2);
    Num(s, 3);
  });
  // Numbered from 1 on the list's own seed, since the loans have child seeds and use no item
  // numbers of this one.
  Num(seed, 1);
}

void TaxFileWriter::OutPension(int seed) {
  Line("[Pension Contributions]");
  const auto pension = [this](int s) {
    Line("[Personal Pension]");
    Texts(s, 1, 2);
    Num(s, 3);
  };
  Nums(seed, 1, 4);
  List(ChildSeed(seed, 1), 1, pension);
  Nums(seed, 6, 9);
  List(ChildSeed(seed, 2), 2, pension);
  Nums(seed, 11, 16);
}

void TaxFileWriter::OutMaintenance(int seed) {
  Line("[Maintenance Payments]");
  List(ChildSeed(seed, 1), 1, [this](int s) {
    Line("[Maintenance Payment]");
    Int(s, 1);
    Dates(s, 2, 3);
    Num(s, 4);
    Text(s, 5);
    Int(s, 6);
    Date(s, 7);
    Nums(s, 8, 16);
  });
}

void TaxFileWriter::OutOther(int seed) {
  Line("[Other Outgoings]");
  List(ChildSeed(seed, 1), 1, [this](int s) { NamedAmounts(s, "[Covenant]", 3); });
  List(ChildSeed(seed, 2), 1, [this](int s) {
    NamedAmounts(s, "[Gift Aid Donation]", 3);
    Int(s, 4);
  });
  List(ChildSeed(seed, 3), 1, [this](int s) { NamedAmounts(s, "[Vocational Training]", 3); });
  const int trusts = ChildSeed(seed, 4);
  Line("[Venture Capital Trusts]");
  Int(trusts, 1);
  List(ChildSeed(trusts, 1), 1, [this](int s) { VentureCapitalTrust(s, "[Vocational Training]"); });
  Nums(seed, 5, 18);
}

void TaxFileWriter::VentureCapitalTrust(int seed, std::string_view title) {
  Line(title);
  Int(seed, 1);
  Text(seed, 2);
  Date(seed, 3);
  Num(seed, 4);
}

}  // namespace prevyear_test
