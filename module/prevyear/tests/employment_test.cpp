// Employment records read from written files: jobs with their dates, the
// fringe benefits with company cars, and the whole employment record.
#include <gtest/gtest.h>

#include "module/prevyear/employment.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

TEST(EmploymentRecordsTest, AJobReadsItsItemsAndRecordsInFileOrder) {
  TaxFileWriter w;
  w.Job(3);
  TJob job;
  ReadBack(w, job);
  EXPECT_EQ(job.Title, "[Job]");
  EXPECT_EQ(job.Value1, IntAt(3, 1));
  EXPECT_EQ(job.EmployerName, TextAt(3, 2));
  EXPECT_EQ(Lines(job.EmployerAddress), NotesAt(3, 3));
  EXPECT_EQ(job.PAYEReference, TextAt(3, 4));
  EXPECT_EQ(job.DateStarted, DateAt(3, 5));
  EXPECT_EQ(job.DateFinished, DateAt(3, 6));
  EXPECT_EQ(job.Director, IntAt(3, 7));
  EXPECT_EQ(job.CloseCompany, IntAt(3, 8));
  EXPECT_EQ(job.Value9, NumAt(3, 9));
  EXPECT_EQ(job.Value15, NumAt(3, 15));
  EXPECT_EQ(job.EmployerPostcode, TextAt(3, 16));
  EXPECT_EQ(Lines(job.Value17), NotesAt(3, 17));
  EXPECT_EQ(job.Value22, NumAt(3, 22));

  const int expenses = ChildSeed(3, 1);
  EXPECT_EQ(job.Expenses.Value4, NumAt(expenses, 4));
  EXPECT_EQ(job.Expenses.Value5, IntAt(expenses, 5));
  EXPECT_EQ(job.Expenses.Value7, NumAt(expenses, 7));
  EXPECT_EQ(job.Expenses.Value9, NumAt(expenses, 9));
  EXPECT_EQ(job.Expenses.Value22, NumAt(expenses, 22));
  const TSubExpense& sub = *job.Expenses.SubExpenses.Current;
  const int subSeed = ChildSeed(ChildSeed(expenses, 1), 1);
  EXPECT_EQ(sub.Value2, TextAt(subSeed, 2));
  EXPECT_EQ(sub.Value3, DateAt(subSeed, 3));
  EXPECT_EQ(sub.Value4, NumAt(subSeed, 4));

  const int lumpSums = ChildSeed(3, 3);
  EXPECT_EQ(job.LumpSums.Value1, NumAt(lumpSums, 1));
  EXPECT_EQ(job.LumpSums.Value9, NumAt(lumpSums, 9));

  const int abroad = ChildSeed(3, 4);
  EXPECT_EQ(job.WorkAbroad.Value2, TextAt(abroad, 2));
  EXPECT_EQ(Lines(job.WorkAbroad.Value3), NotesAt(abroad, 3));
  EXPECT_EQ(job.WorkAbroad.Value6, NumAt(abroad, 6));
  const int period = ChildSeed(ChildSeed(abroad, 1), 1);
  EXPECT_EQ(job.WorkAbroad.DatePeriods.Current->Value1, TextAt(period, 1));
  EXPECT_EQ(job.WorkAbroad.DatePeriods.Current->Value2, TextAt(period, 2));
}

TEST(EmploymentRecordsTest, JobDatesTakeTheirCenturyFromPivot20) {
  struct Case {
    const char* line;
    const char* date;
  };
  const Case cases[] = {{"06/04/98", "06/04/1998"}, {"05/04/19", "05/04/2019"}, {"", "  /  /    "}};
  for (const Case& c : cases) {
    TaxFileWriter w;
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
  EXPECT_EQ(sub.Value3, "  /  /    ");
  TJob job;
  EXPECT_EQ(job.DateStarted, "");
}

TEST(EmploymentRecordsTest, OtherFringeBenefitsZeroTheFifthAndNinthNumbersAndDropTheTenthLine) {
  TaxFileWriter w;
  w.Set(6, 5, "250");
  w.Set(6, 9, "250");
  w.Set(6, 10, "99");
  w.OtherFringeBenefits(6);
  TOtherFringeBenefits other;
  ReadBack(w, other);
  EXPECT_EQ(other.Value4, NumAt(6, 4));
  EXPECT_EQ(other.Value5, 0);
  EXPECT_EQ(other.Value6, NumAt(6, 6));
  EXPECT_EQ(other.Value8, NumAt(6, 8));
  EXPECT_EQ(other.Value9, 0);
}

TEST(EmploymentRecordsTest, ThreeCompanyCarsOfTwentyTwoLinesEach) {
  TaxFileWriter w;
  w.FringeBenefits(2, 3);
  TFringeBenefits benefits;
  ReadBack(w, benefits);
  EXPECT_EQ(benefits.Value3, IntAt(2, 3));
  ASSERT_EQ(benefits.CompanyCars.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TCompanyCar& car = benefits.CompanyCars.Items(i);
    const int seed = ChildSeed(ChildSeed(2, 1), i + 1);
    EXPECT_EQ(car.Value1, IntAt(seed, 1));
    EXPECT_EQ(car.Value2, TextAt(seed, 2));
    EXPECT_EQ(car.Value4, NumAt(seed, 4));
    EXPECT_EQ(car.Value5, DateAt(seed, 5));
    EXPECT_EQ(car.Value6, DateAt(seed, 6));
    EXPECT_EQ(car.Value7, IntAt(seed, 7));
    EXPECT_EQ(car.Value18, IntAt(seed, 18));
    EXPECT_EQ(car.Value19, NumAt(seed, 19));
    EXPECT_EQ(car.Value21, NumAt(seed, 21));
  }
  EXPECT_EQ(benefits.OtherFringeBenefits.Value1, NumAt(ChildSeed(2, 2), 1));
  EXPECT_EQ(benefits.Value6, NumAt(2, 6));
  EXPECT_EQ(benefits.Value7, NumAt(2, 7));
}

TEST(EmploymentRecordsTest, TheEmploymentRecordReadsTwoJobsThenItsShareSchemesAndMinisters) {
  TaxFileWriter w;
  w.Employment(1, 2);
  TEmployment employment;
  ReadBack(w, employment);
  const int jobs = ChildSeed(1, 1);
  EXPECT_EQ(employment.Jobs.JobCount, 2);
  ASSERT_EQ(employment.Jobs.Count(), 2);
  EXPECT_EQ(employment.Jobs.Current, &employment.Jobs.Items(0));
  EXPECT_EQ(employment.Jobs.CurrentIndex, 0);
  EXPECT_EQ(employment.Jobs.Items(0).Value1, IntAt(ChildSeed(jobs, 1), 1));
  EXPECT_EQ(employment.Jobs.Items(1).Value22, NumAt(ChildSeed(jobs, 2), 22));
  EXPECT_EQ(Lines(employment.ShareSchemes.Value7), NotesAt(ChildSeed(1, 2), 7));
  EXPECT_EQ(employment.MinistersOfReligion.MORLumpSums.Value9, NumAt(ChildSeed(ChildSeed(1, 3), 4), 9));
}

}  // namespace
