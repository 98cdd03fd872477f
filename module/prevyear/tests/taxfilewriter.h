// Tests only: writes last year's return files, record by record, from the
// layouts of the record classes (file order, one value per line). It shares
// no code with the reader, so a slip in either shows.
//
// Every value line is distinct: item k of a record written with seed s holds
// a value made from s and k (IntAt, NumAt, TextAt, DateAt, NotesAt below),
// and every sub-record and list item gets a seed of its own (ChildSeed), so
// a field read from the wrong line holds a value that gives it away.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prevyear_test {

// The seed of the j-th sub-record or list item (j from 1) of a record.
inline int ChildSeed(int seed, int j) { return seed * 10 + j; }

int IntAt(int seed, int item);
double NumAt(int seed, int item);
std::string TextAt(int seed, int item);
// A ten-character date dd/mm/yyyy, which the reader keeps as it stands.
std::string DateAt(int seed, int item);
// The two lines of a notes block, without the end character.
std::vector<std::string> NotesAt(int seed, int item);

class TaxFileWriter {
 public:
  // A raw line.
  TaxFileWriter& Line(std::string_view text);
  // Item `item` of the record with seed `seed` is written as `text` instead
  // of its generated value (notes: one line, written as given).
  void Set(int seed, int item, std::string text) { overrides_[{seed, item}] = std::move(text); }
  // The file: every line ended by CR LF.
  std::string Bytes() const;

  // Values of record `seed`.
  void Int(int seed, int item);
  void Num(int seed, int item);
  void Text(int seed, int item);
  void Date(int seed, int item);
  void Notes(int seed, int item);
  void Ints(int seed, int first, int last);
  void Nums(int seed, int first, int last);
  void Texts(int seed, int first, int last);
  void Dates(int seed, int first, int last);

  // The records, item by item. Lists hold `count` items with the seeds
  // ChildSeed(list seed, 1..count).
  void Employment(int seed, int jobs = 1);
  void Job(int seed, int cars = 1);
  void Expenses(int seed);
  void SubExpense(int seed);
  void FringeBenefits(int seed, int cars = 1);
  void CompanyCar(int seed);
  void OtherFringeBenefits(int seed);
  void LumpSums(int seed);
  void WorkAbroad(int seed);
  void DatePeriod(int seed);
  void ShareSchemes(int seed);
  void ApprovedEvent(int seed, const char* title);  // also the discretionary event
  void UnapprovedEvent(int seed);
  void AcquiredEvent(int seed);
  void ManagementIncentiveEvent(int seed);
  void AllEmployeeEvent(int seed);
  void Ministers(int seed, int cars = 1);
  void MinisterIncome(int seed);
  void MinisterBenefits(int seed, int cars = 1);
  void SelfEmployment(int seed, int businesses = 1);
  void Business(int seed, int subcontractors = 1);
  void SubContractor(int seed);
  void Trade(int seed, int subcontractors = 1);
  void Partner(int seed);

 private:
  // The override of an item, if any.
  const std::string* Override(int seed, int item) const;
  void Value(int seed, int item, const std::string& generated);
  // A count line and `count` records written by `write` with child seeds.
  template <class Write>
  void List(int seed, int count, Write write);

  std::vector<std::string> lines_;
  std::map<std::pair<int, int>, std::string> overrides_;
};

}  // namespace prevyear_test
