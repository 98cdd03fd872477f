// Employment records read from written files: jobs with their dates, the
// fringe benefits with company cars, and the whole employment record.
#include <gtest/gtest.h>

#include "module/prevyear/employment.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Records are written from a seed by TaxFileWriter, read into objects by ReadBack, and compared
// item by item. An expected value is worked out again from the seed and the item's number, so a
// value that lands in the wrong item shows up as a mismatch. ChildSeed steps down to a nested
// record, and a list item takes two steps: one to the list, one to the item's place counted from
// 1. Where a test needs a particular line, it calls Set before the record is written. Defaults of
// objects that were never read are checked without a file.
TEST(EmploymentRecordsTest, AJobReadsItsItemsAndRecordsInFileOrder) {
  TaxFileWriter w;
  w.Job(3);
  TJob job;
  ReadBack(w, job);
  EXPECT_EQ(job.Title, "[Job]");
  EXPECT_EQ(IntegerItem(job, 1), IntAt(3, 1));
  EXPECT_EQ(job.EmployerName, TextAt(3, 2));
  EXPECT_EQ(Lines(job.EmployerAddress), NotesAt(3, 3));
  EXPECT_EQ(job.PAYEReference, TextAt(3, 4));
  EXPECT_EQ(job.DateStarted, DateAt(3, 5));
  EXPECT_EQ(job.DateFinished, DateAt(3, 6));
  EXPECT_EQ(job.Director, IntAt(3, 7));
  EXPECT_EQ(job.CloseCompany, IntAt(3, 8));
  EXPECT_EQ(NumberItem(job, 9), NumAt(3, 9));
  EXPECT_EQ(NumberItem(job, 15), NumAt(3, 15));
  EXPECT_EQ(job.EmployerPostcode, ShapedTextAt(3, 16, TTextShape::kPostcode));
  EXPECT_EQ(Lines(NotesItem(job, 17)), NotesAt(3, 17));
  EXPECT_EQ(NumberItem(job, 22), NumAt(3, 22));

  // The expenses are child 1 of the job, so their items are checked against this seed and not
  // against 3. A mix-up between job item 4 and expenses item 4 would then compare values of
  // different seeds.
  const int expenses = ChildSeed(3, 1);
  EXPECT_EQ(NumberItem(job.Expenses, 4), NumAt(expenses, 4));
  EXPECT_EQ(IntegerItem(job.Expenses, 5), IntAt(expenses, 5));
  EXPECT_EQ(NumberItem(job.Expenses, 7), NumAt(expenses, 7));
  EXPECT_EQ(NumberItem(job.Expenses, 9), NumAt(expenses, 9));
  EXPECT_EQ(NumberItem(job.Expenses, 22), NumAt(expenses, 22));
  const TSubExpense& sub = *job.Expenses.SubExpenses.Current;
  // Two steps lead from the expenses to the sub-expense: child 1 is the list, and child 1 of that
  // is its first item, the one Current points to.
  const int subSeed = ChildSeed(ChildSeed(expenses, 1), 1);
  EXPECT_EQ(TextItem(sub, 2), TextAt(subSeed, 2));
  // A date is held as text, so it is fetched with TextItem but compared with DateAt, the form it
  // has after reading.
  EXPECT_EQ(TextItem(sub, 3), DateAt(subSeed, 3));
  EXPECT_EQ(NumberItem(sub, 4), NumAt(subSeed, 4));

  // Lump sums are child 3 and work abroad is child 4 of the job; child 2 is not compared in this
  // test.
  const int lumpSums = ChildSeed(3, 3);
  EXPECT_EQ(NumberItem(job.LumpSums, 1), NumAt(lumpSums, 1));
  EXPECT_EQ(NumberItem(job.LumpSums, 9), NumAt(lumpSums, 9));

  const int abroad = ChildSeed(3, 4);
  EXPECT_EQ(TextItem(job.WorkAbroad, 2), TextAt(abroad, 2));
  EXPECT_EQ(Lines(NotesItem(job.WorkAbroad, 3)), NotesAt(abroad, 3));
  EXPECT_EQ(NumberItem(job.WorkAbroad, 6), NumAt(abroad, 6));
  const int period = ChildSeed(ChildSeed(abroad, 1), 1);
  // Both ends of a period are compared with TextAt, not DateAt: they come back as plain text,
  // without the date handling that DateStarted gets.
  EXPECT_EQ(TextItem(*job.WorkAbroad.DatePeriods.Current, 1), TextAt(period, 1));
  EXPECT_EQ(TextItem(*job.WorkAbroad.DatePeriods.Current, 2), TextAt(period, 2));
}

TEST(EmploymentRecordsTest, JobDatesTakeTheirCenturyFromPivot20) {
  struct Case {
    const char* line;
    const char* date;
  };
  // 19 is below the pivot and gives 2019, while 98 is above it and gives 1998. An empty line gives
  // the blank date with its slashes, not an empty string.
  const Case cases[] = {{"06/04/98", "06/04/1998"}, {"05/04/19", "05/04/2019"}, {"", "  /  /    "}};
  for (const Case& c : cases) {
    TaxFileWriter w;
    // Items 5 and 6 of seed 1 are the start and finish dates. Both get the same line, so one
    // expected date serves for the two fields.
    w.Set(1, 5, c.line);
    w.Set(1, 6, c.line);
    w.Job(1);
    TJob job;
    ReadBack(w, job);
    EXPECT_EQ(job.DateStarted, c.date) << c.line;
    EXPECT_EQ(job.DateFinished, c.date) << c.line;
  }
}

TEST(EmploymentRecordsTest, ASubExpenseDateIsBlankUntilRead) {
  TSubExpense sub;
  EXPECT_EQ(TextItem(sub, 3), "  /  /    ");
  TJob job;
  // A job's dates start as an empty string, unlike the slashed blank of a sub-expense, so code
  // that tests for "no date" has to know which record it holds.
  EXPECT_EQ(job.DateStarted, "");
}

TEST(EmploymentRecordsTest, OtherFringeBenefitsZeroTheFifthAndNinthNumbersAndDropTheTenthLine) {
  TaxFileWriter w;
  // The file holds 250 in both places, so the zeros expected below can't have come from the file.
  w.Set(6, 5, "250");
  w.Set(6, 9, "250");
  w.Set(6, 10, "99");
  w.OtherFringeBenefits(6);
  TOtherFringeBenefits other;
  ReadBack(w, other);
  EXPECT_EQ(NumberItem(other, 4), NumAt(6, 4));
  EXPECT_EQ(NumberItem(other, 5), 0);
  // Item 6 still has its own value, so the line of item 5 is consumed even though its number is
  // not kept. Were it left unread, item 6 would receive the 250.
  EXPECT_EQ(NumberItem(other, 6), NumAt(6, 6));
  EXPECT_EQ(NumberItem(other, 8), NumAt(6, 8));
  EXPECT_EQ(NumberItem(other, 9), 0);
}

TEST(EmploymentRecordsTest, ThreeCompanyCarsOfTwentyTwoLinesEach) {
  TaxFileWriter w;
  w.FringeBenefits(2, 3);
  TFringeBenefits benefits;
  ReadBack(w, benefits);
  EXPECT_EQ(IntegerItem(benefits, 3), IntAt(2, 3));
  // The count is asserted, not just expected, because the loop below indexes the list up to 2.
  ASSERT_EQ(benefits.CompanyCars.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TCompanyCar& car = benefits.CompanyCars.Items(i);
    // Cars are numbered from 1 in the seeds and from 0 in the list: Items(2), the third car, has
    // the seed ChildSeed(ChildSeed(2, 1), 3).
    const int seed = ChildSeed(ChildSeed(2, 1), i + 1);
    EXPECT_EQ(IntegerItem(car, 1), IntAt(seed, 1));
    EXPECT_EQ(TextItem(car, 2), TextAt(seed, 2));
    EXPECT_EQ(NumberItem(car, 4), NumAt(seed, 4));
    EXPECT_EQ(TextItem(car, 5), DateAt(seed, 5));
    EXPECT_EQ(TextItem(car, 6), DateAt(seed, 6));
    EXPECT_EQ(IntegerItem(car, 7), IntAt(seed, 7));
    EXPECT_EQ(IntegerItem(car, 18), IntAt(seed, 18));
    EXPECT_EQ(NumberItem(car, 19), NumAt(seed, 19));
    EXPECT_EQ(NumberItem(car, 21), NumAt(seed, 21));
  }
  // Other fringe benefits are child 2, beside the car list. These last checks use the seeds of the
  // enclosing records again, so they fail if the cars took too many or too few lines before them.
  EXPECT_EQ(NumberItem(benefits.OtherFringeBenefits, 1), NumAt(ChildSeed(2, 2), 1));
  EXPECT_EQ(NumberItem(benefits, 6), NumAt(2, 6));
  EXPECT_EQ(NumberItem(benefits, 7), NumAt(2, 7));
}

TEST(EmploymentRecordsTest, TheEmploymentRecordReadsTwoJobsThenItsShareSchemesAndMinisters) {
  TaxFileWriter w;
  w.Employment(1, 2);
  TEmployment employment;
  ReadBack(w, employment);
  const int jobs = ChildSeed(1, 1);
  EXPECT_EQ(employment.Jobs.JobCount, 2);
  ASSERT_EQ(employment.Jobs.Count(), 2);
  // After reading, the current job is the first one, not the last one read.
  EXPECT_EQ(employment.Jobs.Current, &employment.Jobs.Items(0));
  EXPECT_EQ(employment.Jobs.CurrentIndex, 0);
  EXPECT_EQ(IntegerItem(employment.Jobs.Items(0), 1), IntAt(ChildSeed(jobs, 1), 1));
  EXPECT_EQ(NumberItem(employment.Jobs.Items(1), 22), NumAt(ChildSeed(jobs, 2), 22));
  EXPECT_EQ(Lines(NotesItem(employment.ShareSchemes, 7)), NotesAt(ChildSeed(1, 2), 7));
  // The lump sums are child 4 of the ministers' record, whereas a job has them as child 3, so the
  // two seeds can't be built the same way.
  EXPECT_EQ(NumberItem(employment.MinistersOfReligion.MORLumpSums, 9), NumAt(ChildSeed(ChildSeed(1, 3), 4), 9));
}

}  // namespace
