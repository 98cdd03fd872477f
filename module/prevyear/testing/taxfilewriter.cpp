#include "module/prevyear/testing/taxfilewriter.h"

#include <cstdio>

namespace prevyear_test {

int IntAt(int seed, int item) { return seed * 100 + item; }
double NumAt(int seed, int item) { return IntAt(seed, item) + 0.5; }
std::string TextAt(int seed, int item) { return "Text " + std::to_string(seed) + "." + std::to_string(item); }

std::string DateAt(int seed, int item) {
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + item % 28, 1 + seed % 12, 1900 + (seed + item) % 100);
  return date;
}

std::vector<std::string> NotesAt(int seed, int item) {
  const std::string id = std::to_string(seed) + "." + std::to_string(item);
  return {"Note " + id, "End " + id};
}

TaxFileWriter& TaxFileWriter::Line(std::string_view text) {
  lines_.emplace_back(text);
  return *this;
}

std::string TaxFileWriter::Bytes() const {
  std::string bytes;
  for (const std::string& line : lines_) bytes += line + "\r\n";
  return bytes;
}

const std::string* TaxFileWriter::Override(int seed, int item) const {
  const auto found = overrides_.find({seed, item});
  return found == overrides_.end() ? nullptr : &found->second;
}

void TaxFileWriter::Value(int seed, int item, const std::string& generated) {
  const std::string* given = Override(seed, item);
  Line(given ? *given : generated);
}

void TaxFileWriter::Int(int seed, int item) { Value(seed, item, std::to_string(IntAt(seed, item))); }
void TaxFileWriter::Num(int seed, int item) { Value(seed, item, std::to_string(IntAt(seed, item)) + ".5"); }
void TaxFileWriter::Text(int seed, int item) { Value(seed, item, TextAt(seed, item)); }
void TaxFileWriter::Date(int seed, int item) { Value(seed, item, DateAt(seed, item)); }

void TaxFileWriter::Notes(int seed, int item) {
  if (const std::string* given = Override(seed, item)) {
    Line(*given);
    return;
  }
  const std::vector<std::string> notes = NotesAt(seed, item);
  Line(notes[0]);
  Line(notes[1] + '\xFF');
}

void TaxFileWriter::Ints(int seed, int first, int last) {
  for (int item = first; item <= last; ++item) Int(seed, item);
}
void TaxFileWriter::Nums(int seed, int first, int last) {
  for (int item = first; item <= last; ++item) Num(seed, item);
}
void TaxFileWriter::Texts(int seed, int first, int last) {
  for (int item = first; item <= last; ++item) Text(seed, item);
}
void TaxFileWriter::Dates(int seed, int first, int last) {
  for (int item = first; item <= last; ++item) Date(seed, item);
}

void TaxFileWriter::NamedAmounts(int seed, std::string_view title, int lastNumber) {
  Line(title);
  Int(seed, 1);
  Text(seed, 2);
  Nums(seed, 3, lastNumber);
}

// ---- Employment ----

void TaxFileWriter::Employment(int seed, int jobs) {
  Line("[Employment]");
  List(ChildSeed(seed, 1), jobs, [this](int s) { Job(s); });
  ShareSchemes(ChildSeed(seed, 2));
  Ministers(ChildSeed(seed, 3));
}

void TaxFileWriter::Job(int seed, int cars) {
  Line("[Job]");
  Int(seed, 1);
  Text(seed, 2);
  Notes(seed, 3);
  Text(seed, 4);
  Dates(seed, 5, 6);
  Ints(seed, 7, 8);
  Nums(seed, 9, 15);
  Text(seed, 16);
  Notes(seed, 17);
  Expenses(ChildSeed(seed, 1));
  FringeBenefits(ChildSeed(seed, 2), cars);
  LumpSums(ChildSeed(seed, 3));
  WorkAbroad(ChildSeed(seed, 4));
  Num(seed, 22);
}

void TaxFileWriter::Expenses(int seed) {
  Line("[Expenses]");
  Nums(seed, 1, 4);
  Int(seed, 5);
  Nums(seed, 6, 7);
  List(ChildSeed(seed, 1), 1, [this](int s) { SubExpense(s); });
  Nums(seed, 9, 22);
}

void TaxFileWriter::SubExpense(int seed) {
  Line("[SubExpense]");
  Int(seed, 1);
  Text(seed, 2);
  Date(seed, 3);
  Num(seed, 4);
}

void TaxFileWriter::FringeBenefits(int seed, int cars) {
  Line("[Fringe Benefits]");
  Ints(seed, 1, 3);
  List(ChildSeed(seed, 1), cars, [this](int s) { CompanyCar(s); });
  OtherFringeBenefits(ChildSeed(seed, 2));
  Nums(seed, 6, 7);
}

void TaxFileWriter::CompanyCar(int seed) {
  Line("[Company Car]");
  Int(seed, 1);
  Text(seed, 2);
  Nums(seed, 3, 4);
  Dates(seed, 5, 6);
  Ints(seed, 7, 18);
  Nums(seed, 19, 21);
}

void TaxFileWriter::OtherFringeBenefits(int seed) {
  Line("[Other Fringe Benefit]");
  Nums(seed, 1, 9);
  Num(seed, 10);  // the line that is read and dropped
}

void TaxFileWriter::LumpSums(int seed) {
  Line("[Lump Sum]");
  Nums(seed, 1, 9);
}

void TaxFileWriter::WorkAbroad(int seed) {
  Line("[Work Abroad]");
  Int(seed, 1);
  Text(seed, 2);
  Notes(seed, 3);
  Nums(seed, 4, 6);
  List(ChildSeed(seed, 1), 1, [this](int s) { DatePeriod(s); });
}

void TaxFileWriter::DatePeriod(int seed) {
  Line("[Date Period]");
  Texts(seed, 1, 2);
}

// ---- Share schemes and ministers ----

void TaxFileWriter::ShareSchemes(int seed) {
  Line("[Share schemes]");
  List(ChildSeed(seed, 1), 1, [this](int s) { ApprovedEvent(s, "[Approved taxable event]"); });
  List(ChildSeed(seed, 2), 1, [this](int s) { ApprovedEvent(s, "[Discretionary taxable event]"); });
  List(ChildSeed(seed, 3), 1, [this](int s) { UnapprovedEvent(s); });
  List(ChildSeed(seed, 4), 1, [this](int s) { AcquiredEvent(s); });
  List(ChildSeed(seed, 5), 1, [this](int s) { ManagementIncentiveEvent(s); });
  List(ChildSeed(seed, 6), 1, [this](int s) { AllEmployeeEvent(s); });
  Notes(seed, 7);
}

void TaxFileWriter::ApprovedEvent(int seed, const char* title) {
  Line(title);
  Int(seed, 1);
  Texts(seed, 2, 4);
  Int(seed, 5);
  Dates(seed, 6, 7);
  Nums(seed, 8, 15);
}

void TaxFileWriter::UnapprovedEvent(int seed) {
  Line("[Unapproved taxable event]");
  Int(seed, 1);
  Texts(seed, 2, 4);
  Int(seed, 5);
  Date(seed, 6);
  Nums(seed, 7, 12);
  Date(seed, 13);
  Nums(seed, 14, 21);
}

void TaxFileWriter::AcquiredEvent(int seed) {
  Line("[Acquired taxable event]");
  Int(seed, 1);
  Texts(seed, 2, 4);
  Ints(seed, 5, 8);
  Date(seed, 9);
  Nums(seed, 10, 14);
  Notes(seed, 15);
}

void TaxFileWriter::ManagementIncentiveEvent(int seed) {
  Line("[Enterprise Management Incentive Event]");
  Int(seed, 1);
  Texts(seed, 2, 4);
  Int(seed, 5);
  Date(seed, 6);
  Num(seed, 7);
  Int(seed, 8);
  Nums(seed, 9, 10);
  Int(seed, 11);
  Date(seed, 12);
  Nums(seed, 13, 19);
}

void TaxFileWriter::AllEmployeeEvent(int seed) {
  Line("[All Employee Event]");
  Int(seed, 1);
  Texts(seed, 2, 4);
  Int(seed, 5);
  Date(seed, 6);
  Nums(seed, 7, 10);
}

void TaxFileWriter::Ministers(int seed, int cars) {
  Line("[MinistersOfReligion]");
  MinisterIncome(ChildSeed(seed, 1));
  MinisterBenefits(ChildSeed(seed, 2), cars);
  const int expenses = ChildSeed(seed, 3);
  Line("[MORExpenses]");
  Nums(expenses, 1, 17);
  const int lumpSums = ChildSeed(seed, 4);
  Line("[MORLumpSums]");
  Nums(lumpSums, 1, 9);
}

void TaxFileWriter::MinisterIncome(int seed) {
  Line("[MORIncome]");
  Texts(seed, 1, 2);
  Int(seed, 3);
  Nums(seed, 4, 26);
  Notes(seed, 27);
}

void TaxFileWriter::MinisterBenefits(int seed, int cars) {
  Line("[MORBenefits]");
  Nums(seed, 1, 5);
  List(ChildSeed(seed, 1), cars, [this](int s) { CompanyCar(s); });
}

// ---- Self-employment, trades and partners ----

void TaxFileWriter::SelfEmployment(int seed, int businesses) {
  Line("[SelfEmployment]");
  List(ChildSeed(seed, 1), businesses, [this](int s) { Business(s); });
}

void TaxFileWriter::Business(int seed, int subcontractors) {
  Line("[Business]");
  Int(seed, 1);
  const int details = ChildSeed(seed, 1);
  Line("[Business Details]");
  Text(details, 1);
  Notes(details, 2);
  Texts(details, 3, 4);
  Dates(details, 5, 6);
  Int(details, 7);
  Dates(details, 8, 11);
  Int(details, 12);
  Notes(details, 13);
  Ints(details, 14, 19);
  const int income = ChildSeed(seed, 2);
  Line("[Business Income]");
  Nums(income, 1, 3);
  Ints(income, 4, 5);
  Nums(income, 6, 40);
  const int allowance = ChildSeed(seed, 3);
  Line("[Business Allowance]");
  Nums(allowance, 1, 19);
  Dates(allowance, 20, 21);
  Nums(allowance, 22, 29);
  const int losses = ChildSeed(seed, 4);
  Line("[Business Losses]");
  Nums(losses, 1, 6);
  Int(losses, 7);
  const int nic = ChildSeed(seed, 5);
  Line("[Business NIC]");
  Int(nic, 1);
  Nums(nic, 2, 6);
  const int profit = ChildSeed(seed, 6);
  Line("[Business Taxable Profit]");
  Nums(profit, 1, 4);
  const int balance = ChildSeed(seed, 7);
  Line("[Business Balance Sheet]");
  Nums(balance, 1, 13);
  Notes(balance, 14);
  List(ChildSeed(seed, 8), subcontractors, [this](int s) { SubContractor(s); });
}

void TaxFileWriter::SubContractor(int seed) {
  Line("[Subcontractor]");
  Int(seed, 1);
  Text(seed, 2);
  Num(seed, 3);
}

void TaxFileWriter::Trade(int seed, int subcontractors) {
  Line("[Trade]");
  Int(seed, 1);
  Text(seed, 2);
  Ints(seed, 3, 6);
  Dates(seed, 7, 10);
  Int(seed, 11);
  Nums(seed, 12, 15);
  Ints(seed, 16, 18);
  Nums(seed, 19, 60);
  List(ChildSeed(seed, 1), subcontractors, [this](int s) { SubContractor(s); });
  Nums(seed, 62, 76);
  Notes(seed, 77);
  Num(seed, 78);
  Text(seed, 79);
}

void TaxFileWriter::Partner(int seed) {
  Line("[Partnership Income]");
  Int(seed, 1);
  Texts(seed, 2, 4);
  Dates(seed, 5, 8);
  Nums(seed, 9, 25);
  Int(seed, 26);
  Nums(seed, 27, 40);
  Dates(seed, 41, 42);
  Nums(seed, 43, 74);
  Notes(seed, 75);
  Nums(seed, 76, 77);
}

}  // namespace prevyear_test
