// Whole files written by the test writer and read back: every item of every
// record, walked by the records' own item lists, holds the value that the
// writer put on its line, and every list holds the items written.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "module/prevyear/allowancesitems.h"
#include "module/prevyear/businessitems.h"
#include "module/prevyear/capitalgainsitems.h"
#include "module/prevyear/companycaritems.h"
#include "module/prevyear/employmentitems.h"
#include "module/prevyear/foreignitems.h"
#include "module/prevyear/incomerecordsitems.h"
#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/lloydsitems.h"
#include "module/prevyear/ministersitems.h"
#include "module/prevyear/outgoingsitems.h"
#include "module/prevyear/partnershipincomeitems.h"
#include "module/prevyear/partnershipitems.h"
#include "module/prevyear/partnersitems.h"
#include "module/prevyear/personaldetailsitems.h"
#include "module/prevyear/savingsitems.h"
#include "module/prevyear/shareschemesitems.h"
#include "module/prevyear/subcontractoritems.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileheader.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/writevisitor.h"
#include "module/prevyear/topsectionsitems.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// A code text as read: without its blanks and hyphens.
std::string CodeTextAt(int seed, int item, TTextShape shape) {
  std::string text = ShapedTextAt(seed, item, shape);
  std::erase_if(text, [](char c) { return c == ' ' || c == '-'; });
  return text;
}

// Compares each item of a read record with the value written for its seed
// and number, in the numbering of the writing visitor.
class TCheckVisitor : public TItemRuns<TCheckVisitor>, public TReadOnlySteps {
 public:
  // A visitor checks one record under one seed. Children get their own visitor with a fresh item
  // count, but the same writer and the same choice of full or short partner records.
  TCheckVisitor(const TaxFileWriter& w, int seed, bool fullPartnerRecords)
      : w_(w), seed_(seed), full_(fullPartnerRecords) {}

  // Titles take no item number, so they are passed over without counting; counting them would
  // shift every later comparison in the record.
  void Title(std::string&, std::string_view) {}
  void LongTitle(std::string&, std::string_view) {}
  // The number moves on before the comparison, so Where() names the item just checked. The default
  // value offered by the record is ignored, because the written value is expected.
  void Integer(std::int32_t& value, std::int32_t = 0) { EXPECT_EQ(value, IntAt(seed_, ++item_)) << Where(); }
  void Number(double& value, double = 0) { EXPECT_EQ(value, NumAt(seed_, ++item_)) << Where(); }
  // The item has a number like any other, but must read as 0 whatever its line held.
  void ZeroedNumber(double& value) {
    ++item_;
    EXPECT_EQ(value, 0) << Where();
  }
  // The fold runs from left to right, so the values of a row take consecutive item numbers in the
  // order given.
  template <class... Values>
  void NumbersInRow(Values&... values) {
    (Number(values), ...);
  }
  void Text(std::string& value, TTextShape shape = TTextShape::kAny) {
    EXPECT_EQ(value, ShapedTextAt(seed_, ++item_, shape)) << Where();
  }
  // Expects the text uncut, which holds only while the writer's values fit the length of a short
  // text.
  void ShortText(std::string& value, TTextShape shape = TTextShape::kAny) { Text(value, shape); }
  void ShortTextOr(std::string& value, std::string_view) { Text(value); }
  void CodeText(std::string& value, TTextShape shape = TTextShape::kAny) {
    EXPECT_EQ(value, CodeTextAt(seed_, ++item_, shape)) << Where();
  }
  void ShortCodeText(std::string& value, TTextShape shape = TTextShape::kAny) { CodeText(value, shape); }
  void DateText(std::string& value, TDatePivot) { EXPECT_EQ(value, DateAt(seed_, ++item_)) << Where(); }
  void DateShortText(std::string& value, TDatePivot pivot) { DateText(value, pivot); }
  void BlankDateShortText(std::string& value, TDatePivot pivot) { DateText(value, pivot); }
  void Notes(TStringList& value) { EXPECT_EQ(Lines(value), NotesAt(seed_, ++item_)) << Where(); }
  // Nothing is compared, but the line has an item number; without this step all later items would
  // be one off.
  void SkippedLine() { ++item_; }
  // For short partner records the items are neither checked nor counted, as they have no lines in
  // the file.
  template <class Items>
  void FullPartnerRecords(Items&& items) {
    if (full_) items();
  }
  // A nested record uses up one item number and one child number of its parent. The two counts
  // differ: in a record with four numbers and then three lists, the lists are items 5 to 7 but
  // children 1 to 3, and the next number is item 8.
  template <class R>
  void Record(R& record) {
    ++item_;
    TCheckVisitor child(w_, ChildSeed(seed_, ++child_), full_);
    record.VisitItems(child);
  }
  template <class L>
  void List(L& list) {
    ++item_;
    const int seed = ChildSeed(seed_, ++child_);
    // A mortgage drops its lenders as it reads them (their item 2 is set).
    if constexpr (std::is_same_v<L, TOutLenderList>) {
      EXPECT_EQ(list.Count(), 0) << Where();
    } else {
      // A wrong count leaves this function only. The item and child numbers have already moved on,
      // so the rest of the record is still checked in step.
      ASSERT_EQ(list.Count(), w_.ListCount(seed)) << Where();
      for (int i = 0; i < list.Count(); ++i) {
        TCheckVisitor item(w_, ChildSeed(seed, i + 1), full_);
        list.Items(i).VisitItems(item);
      }
    }
    // Some lists have numbers of their own after their items. They are checked under the list's
    // seed, counting from 1, and lists without a VisitTrailer skip this at compile time.
    if constexpr (requires(TCheckVisitor & v) { list.VisitTrailer(v); }) {
      TCheckVisitor trailer(w_, seed, full_);
      list.VisitTrailer(trailer);
    }
  }

  int Items() const { return item_; }

 private:
  std::string Where() const { return "seed " + std::to_string(seed_) + " item " + std::to_string(item_); }

  // Held by reference, as the counts of list items come from the very writer that wrote the file;
  // it must outlive the visitor.
  const TaxFileWriter& w_;
  int seed_;
  bool full_;
  int item_ = 0;
  int child_ = 0;
};

constexpr int kDoc = 1;

template <class Record>
void CheckRecord(const TaxFileWriter& w, Record& record, int seed, bool full = true) {
  TCheckVisitor check(w, seed, full);
  record.VisitItems(check);
  // A record whose item list visits nothing would otherwise pass without a single comparison.
  EXPECT_GT(check.Items(), 0);
}

TEST(RoundTripTest, EveryItemOfAWholeFileReadsBackAsWritten) {
  const struct {
    const char* name;
    TaxFileWriter::FileShape shape;
  } files[] = {
      {"minimal", {}},
      {"full statement, two partners, three jobs",
       {.statement = true, .shortPartnerRecords = false, .partners = 2, .jobs = 3, .businesses = 2}},
      {"short partner records", {.statement = true, .shortPartnerRecords = true, .partners = 2}},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    TaxFileWriter w;
    w.WholeFile(kDoc, file.shape);
    TTaxFileReader F(w.Bytes());
    // The shape must be known before the document is read. The same reader then reads from the
    // first line, so the scan must not use up any lines.
    F.ShortPartnerRecords = ScanShortPartnerRecords(F);
    EXPECT_EQ(F.ShortPartnerRecords, file.shape.shortPartnerRecords);
    TTaxDocument doc;
    ASSERT_TRUE(doc.ReadTaxDocument(F, false));
    EXPECT_EQ(F.LinesLeft(), 0);

    CheckRecord(w, doc.PersonalDetails, ChildSeed(kDoc, 1));
    CheckRecord(w, doc.Income, ChildSeed(kDoc, 2));
    CheckRecord(w, doc.Outgoings, ChildSeed(kDoc, 3));
    CheckRecord(w, doc.Allowances, ChildSeed(kDoc, 4));
    CheckRecord(w, doc.CapitalGains, ChildSeed(kDoc, 5));
    CheckRecord(w, doc.OtherInformation, ChildSeed(kDoc, 6));
    // Without a statement the writer is not asked for one, so there are no values to compare under
    // seed 7.
    if (file.shape.statement) {
      CheckRecord(w, doc.Partnership, ChildSeed(kDoc, 7), !file.shape.shortPartnerRecords);
    }
    // The notes are an item of the document itself, number 8 under its own seed, and not a child
    // record.
    EXPECT_EQ(Lines(doc.Notes), NotesAt(kDoc, 8));
  }
}

// The checker itself: a read value that differs from what the writer put on
// its line is reported.
TEST(RoundTripTest, TheCheckerReportsAValueThatDiffers) {
  TaxFileWriter w;
  w.Dividend(3);
  TDividend dividend;
  ReadBack(w, dividend);
  NumberItem(dividend, 4) += 1;
  // Requires exactly one failure, and one that names item 4, so the dividend's other items must
  // still match.
  EXPECT_NONFATAL_FAILURE(CheckRecord(w, dividend, 3), "item 4");
}

}  // namespace
