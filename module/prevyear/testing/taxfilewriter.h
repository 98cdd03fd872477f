// Tests only: writes last year's return files, record by record, in the
// order of the record classes' own item lists (VisitItems, walked by the
// writing visitor of writevisitor.h), one value per line.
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

#include "module/prevyear/valuekinds.h"

namespace prevyear_test {

// The seed of the j-th sub-record or list item (j from 1) of a record. The
// tenth takes the digit 0, which no sibling takes.
inline int ChildSeed(int seed, int j) { return seed * 10 + j % 10; }

int IntAt(int seed, int item);
double NumAt(int seed, int item);
std::string TextAt(int seed, int item);
// A text of its field's shape: an NI number, a UTR or a postcode made from
// the seed and the item (TextAt for a text of any shape).
std::string ShapedTextAt(int seed, int item, TTextShape shape);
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
  // The title line of the record with seed `seed` is written as `title`.
  void SetTitle(int seed, std::string title) { titles_[seed] = std::move(title); }
  // The list with seed `seed` holds `count` items (else one).
  void SetCount(int seed, int count) { counts_[seed] = count; }
  // The numbers that share a line in the record with seed `seed` are written
  // on one line, followed by other text.
  void SetOneLine(int seed) { oneLine_[seed] = true; }
  // The file: every line ended by CR LF.
  std::string Bytes() const;

  // A count line and `count` records written by `write` with child seeds.
  template <class Write>
  void List(int seed, int count, Write write) {
    Line(std::to_string(count));
    for (int i = 1; i <= count; ++i) write(ChildSeed(seed, i));
  }

  // Values of record `seed`.
  void Int(int seed, int item);
  void Num(int seed, int item);
  void Text(int seed, int item, TTextShape shape = TTextShape::kAny);
  void Date(int seed, int item);
  void Notes(int seed, int item);
  void Nums(int seed, int first, int last);
  // Items first to last of the numbers that may share one line.
  void NumsInRow(int seed, int first, int last);
  // What the writing visitor asks: a record's title line, a list's count,
  // whether partner records carry their trailing block.
  void TitleLine(int seed, const std::string& title);
  int ListCount(int seed) const;
  bool FullPartnerRecords() const { return fullPartnerRecords_; }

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

  // Savings.
  void Savings(int seed);
  void Interest(int seed);
  // An interest item paid gross or net under `title`.
  void InterestPaidGross(int seed, std::string_view title);
  void InterestPaidNet(int seed, std::string_view title);
  void UnitTrusts(int seed);
  void Dividends(int seed);
  void Dividend(int seed);
  void OtherSavings(int seed, int count = 1);
  void LifeInsurance(int seed);
  // Foreign records: in file order, and in the order last year's class
  // declares its fields, which is not how the file holds them.
  void Foreign(int seed);
  void ForeignInDeclarationOrder(int seed);
  void ForeignIncome(int seed, const char* title);  // the seven of one layout
  void ForeignProperty(int seed);

  // Benefits, pensions, other income, property.
  void Benefits(int seed);
  void Pensions(int seed, int pensions = 1);
  void OtherIncome(int seed);
  // With oneLine its three numbers share one line.
  void OtherIncomeItem(int seed, bool oneLine = false);
  void MaintenanceIncomeItem(int seed);
  void Property(int seed);
  // Lloyd's underwriting.
  void Lloyds(int seed);
  void LloydsInterest(int seed);
  void LloydsForeign(int seed, int count1 = 1, int count2 = 1, int count3 = 1);
  void LloydsDeductions(int seed);
  // Outgoings. The lenders' item 2 lines hold the given values.
  void Mortgage(int seed, const std::vector<int>& lenderFlags);
  void Loans(int seed, int count);
  void OutPension(int seed);
  void OutMaintenance(int seed);
  void OutOther(int seed);
  void VentureCapitalTrust(int seed, std::string_view title);

  // The personal details, frames, allowances, capital gains and other
  // information, and whole files. The personal details title carries "+"
  // when a partnership statement follows.
  void PersonalDetails(int seed, bool statement = false);
  void NonResidence(int seed);
  void Income(int seed, int jobs = 1, int businesses = 1);
  void Outgoings(int seed);
  void Allowances(int seed);
  void MarriedAllowance(int seed);
  void TaxCredits(int seed, int children = 1);
  void CapitalGains(int seed);
  void Asset(int seed);
  void CapitalLosses(int seed, int cloggedLosses = 1);
  void OtherInformation(int seed);
  // A whole file: the header (items 1 to 3 of `seed`: title, version,
  // header text), the sections with the child seeds 1 to 7 and the notes
  // (item 8). The minimal shape is last year's program's own: every list
  // with one item and no partnership statement.
  struct FileShape {
    bool statement = false;
    bool shortPartnerRecords = false;
    int partners = 1;
    int jobs = 1;
    int businesses = 1;
  };
  void WholeFile(int seed, const FileShape& shape);
  void WholeFile(int seed) { WholeFile(seed, FileShape()); }

  // The partnership statement. Short partner
  // records end the statement after its interest list and each partner
  // after its statement items.
  void Partnership(int seed, bool shortPartnerRecords = false, int partners = 1);
  void StatementPartner(int seed, bool shortPartnerRecords = false, int items = 1);
  void StatementItem(int seed);
  void PartnershipForeign(int seed);
  void PartnershipSavings(int seed);
  void PartnershipInterest(int seed);

 private:
  // The override of an item, if any.
  const std::string* Override(int seed, int item) const;
  void Value(int seed, int item, const std::string& generated);
  // A record of class Record, or a list of class List, with `seed`.
  template <class Record>
  void Write(int seed);
  template <class List>
  void WriteListOf(int seed);

  std::vector<std::string> lines_;
  std::map<std::pair<int, int>, std::string> overrides_;
  std::map<int, std::string> titles_;
  std::map<int, int> counts_;
  std::map<int, bool> oneLine_;
  bool fullPartnerRecords_ = true;
};

}  // namespace prevyear_test
