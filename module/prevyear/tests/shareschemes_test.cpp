// Share-scheme events and minister records read from written files.
#include <gtest/gtest.h>

#include <memory>

#include "module/prevyear/ministers.h"
#include "module/prevyear/shareschemes.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// The seed of the single event of list j of share-schemes record 1.
int EventSeed(int j) { return ChildSeed(ChildSeed(1, j), 1); }

// The record is written with seed 1, so list j has the seed 1j and its single event 1j1:
// EventSeed(1) is 111 and EventSeed(6) is 161. The items checked in an event are spread over its
// layout, so a line skipped or read twice in one list shows there or in the lists after it.
TEST(ShareSchemeRecordsTest, SixEventListsThenTheNotes) {
  TaxFileWriter w;
  w.ShareSchemes(1);
  TShareSchemes schemes;
  ReadBack(w, schemes);

  const TApprTaxableEvent& approved = *schemes.ApprovedTaxableEvents.Current;
  EXPECT_EQ(IntegerItem(approved, 1), IntAt(EventSeed(1), 1));
  EXPECT_EQ(TextItem(approved, 4), TextAt(EventSeed(1), 4));
  EXPECT_EQ(IntegerItem(approved, 5), IntAt(EventSeed(1), 5));
  EXPECT_EQ(TextItem(approved, 7), DateAt(EventSeed(1), 7));
  EXPECT_EQ(NumberItem(approved, 15), NumAt(EventSeed(1), 15));

  const TDiscTaxableEvent& discretionary = *schemes.DiscretionaryTaxableEvents.Current;
  // The writer has one routine for approved and discretionary events and is given the title, so
  // the title tells which of the two was written here.
  EXPECT_EQ(discretionary.Title, "[Discretionary taxable event]");
  EXPECT_EQ(TextItem(discretionary, 6), DateAt(EventSeed(2), 6));
  EXPECT_EQ(NumberItem(discretionary, 14), NumAt(EventSeed(2), 14));
  EXPECT_EQ(NumberItem(discretionary, 15), NumAt(EventSeed(2), 15));

  const TUnapprTaxableEvent& unapproved = *schemes.UnapprovedTaxableEvents.Current;
  EXPECT_EQ(NumberItem(unapproved, 12), NumAt(EventSeed(3), 12));
  EXPECT_EQ(TextItem(unapproved, 13), DateAt(EventSeed(3), 13));
  EXPECT_EQ(NumberItem(unapproved, 21), NumAt(EventSeed(3), 21));

  const TAcqTaxableEvent& acquired = *schemes.AcquiredTaxableEvents.Current;
  EXPECT_EQ(IntegerItem(acquired, 8), IntAt(EventSeed(4), 8));
  EXPECT_EQ(TextItem(acquired, 9), DateAt(EventSeed(4), 9));
  EXPECT_EQ(NumberItem(acquired, 14), NumAt(EventSeed(4), 14));
  // The notes belong to the event, under seed 141; a block ended too early or too late would also
  // shift the incentive events that follow.
  EXPECT_EQ(Lines(NotesItem(acquired, 15)), NotesAt(EventSeed(4), 15));

  const TEnterpriseManagementIncentiveEvent& incentive = *schemes.EnterpriseManagementIncentiveEvents.Current;
  EXPECT_EQ(NumberItem(incentive, 7), NumAt(EventSeed(5), 7));
  EXPECT_EQ(IntegerItem(incentive, 8), IntAt(EventSeed(5), 8));
  EXPECT_EQ(IntegerItem(incentive, 11), IntAt(EventSeed(5), 11));
  EXPECT_EQ(TextItem(incentive, 12), DateAt(EventSeed(5), 12));
  EXPECT_EQ(NumberItem(incentive, 19), NumAt(EventSeed(5), 19));

  const TApprovedAllEmployeeEvent& allEmployee = *schemes.AllEmployeeEvents.Current;
  EXPECT_EQ(TextItem(allEmployee, 6), DateAt(EventSeed(6), 6));
  EXPECT_EQ(NumberItem(allEmployee, 10), NumAt(EventSeed(6), 10));

  // These notes belong to the record itself, so they go by seed 1 and not by an event's seed. They
  // match only if the six lists before them used up exactly their own lines.
  EXPECT_EQ(Lines(NotesItem(schemes, 7)), NotesAt(1, 7));
}

TEST(ShareSchemeRecordsTest, EventTitlesOfAnyLengthAndEventDatesWithPivot20) {
  // The title in brackets has 29 characters, so this one has 329 and passes the 255 of a short
  // text.
  const std::string longTitle = "[Discretionary taxable event]" + std::string(300, '-');
  TaxFileWriter w;
  // Eight characters make FixDateText work out the century: 01 is below pivot 20 and gives 2001,
  // where pivot 1 would give 1901.
  w.Set(7, 6, "01/06/01");
  w.ApprovedEvent(7, longTitle.c_str());
  TDiscTaxableEvent discretionary;
  ReadBack(w, discretionary);
  EXPECT_EQ(discretionary.Title, longTitle);
  EXPECT_EQ(TextItem(discretionary, 6), "01/06/2001");

  // The same layout read as an approved event keeps the first 255 characters of the title, while
  // the discretionary event above keeps all 329.
  TApprTaxableEvent approved;
  // A writer gathers its lines, so the second file needs a writer of its own.
  TaxFileWriter again;
  again.ApprovedEvent(7, longTitle.c_str());
  ReadBack(again, approved);
  EXPECT_EQ(approved.Title, longTitle.substr(0, kShortTextLength));
}

// An event class derived from one of the six reads through its own Read and
// clears through its own Clear when handled as its base.
class TMarkedEvent : public TApprovedAllEmployeeEvent {
 public:
  // The title is set after the base has cleared, so the mark stands whatever the base puts there.
  void Clear() override {
    TApprovedAllEmployeeEvent::Clear();
    Title = "[Marked]";
  }
  void Read(TTaxFileReader& F, double Version) override {
    TApprovedAllEmployeeEvent::Read(F, Version);
    ++reads;
  }
  // Goes up once the base read has returned, so a read that throws is not counted.
  int reads = 0;
};

TEST(ShareSchemeRecordsTest, EventsClearAndReadThroughVirtualOperations) {
  TMarkedEvent marked;
  TApprovedAllEmployeeEvent& event = marked;
  // A virtual call made in a base constructor does not reach this class, so the mark can come only
  // from this call through the base reference.
  event.Clear();
  EXPECT_EQ(marked.Title, "[Marked]");
  TaxFileWriter w;
  w.AllEmployeeEvent(4);
  // The reader is handed the base reference; a count of 1 shows that the override ran, and ran
  // once.
  ReadBack(w, event);
  EXPECT_EQ(marked.reads, 1);
  EXPECT_EQ(NumberItem(marked, 10), NumAt(4, 10));
}

TEST(MinisterRecordsTest, BenefitsReadTheirFiveNumbersThenTwoCompanyCars) {
  TaxFileWriter w;
  w.MinisterBenefits(2, 2);
  TMORBenefits benefits;
  ReadBack(w, benefits);
  EXPECT_EQ(NumberItem(benefits, 1), NumAt(2, 1));
  EXPECT_EQ(NumberItem(benefits, 5), NumAt(2, 5));
  // Stops the test when a car is missing, since Items(1) below needs two.
  ASSERT_EQ(benefits.CompanyCars.Count(), 2);
  // The car list is child 1 of seed 2, so it has seed 21 and its cars 211 and 212.
  EXPECT_EQ(IntegerItem(benefits.CompanyCars.Items(0), 1), IntAt(ChildSeed(ChildSeed(2, 1), 1), 1));
  EXPECT_EQ(NumberItem(benefits.CompanyCars.Items(1), 21), NumAt(ChildSeed(ChildSeed(2, 1), 2), 21));
}

TEST(MinisterRecordsTest, TheMinistersRecordReadsItsFourRecordsInOrder) {
  TaxFileWriter w;
  w.Ministers(1);
  TMinistersOfReligion ministers;
  ReadBack(w, ministers);
  // Income, benefits, expenses and lump sums are written with the seeds 11 to 14, so two records
  // read in the wrong order would hold each other's values.
  const TMORIncome& income = ministers.MORIncome;
  EXPECT_EQ(income.NatureOfPost, TextAt(ChildSeed(1, 1), 1));
  EXPECT_EQ(income.NameOfChurch, TextAt(ChildSeed(1, 1), 2));
  EXPECT_EQ(IntegerItem(income, 3), IntAt(ChildSeed(1, 1), 3));
  EXPECT_EQ(NumberItem(income, 26), NumAt(ChildSeed(1, 1), 26));
  EXPECT_EQ(Lines(NotesItem(income, 27)), NotesAt(ChildSeed(1, 1), 27));
  EXPECT_EQ(NumberItem(ministers.MORBenefits, 5), NumAt(ChildSeed(1, 2), 5));
  EXPECT_EQ(NumberItem(ministers.MORExpenses, 1), NumAt(ChildSeed(1, 3), 1));
  EXPECT_EQ(NumberItem(ministers.MORExpenses, 17), NumAt(ChildSeed(1, 3), 17));
  EXPECT_EQ(NumberItem(ministers.MORLumpSums, 9), NumAt(ChildSeed(1, 4), 9));
}

}  // namespace
