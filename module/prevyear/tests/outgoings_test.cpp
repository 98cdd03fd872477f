// Outgoings records read from written files.
#include <gtest/gtest.h>

#include <vector>

#include "module/prevyear/outgoings.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Outgoings records are written from seeds and read back, including cases where the result differs
// from a plain copy of the file. A mortgage removes flagged lenders after their lines are
// consumed, a loan list carries a number of its own, and one record accepts whatever title it
// finds. The last test reads three records from one reader in the order they were written, so a
// miscount in one upsets those after it.
TEST(OutgoingsRecordsTest, AMortgageDropsTheLendersFlaggedAboveZero) {
  struct Case {
    std::vector<int> flags;
    std::vector<int> kept;  // the lenders (from 1) left, in order
  };
  // Flags are given in lender order. With 0, 1, 0 the second lender is dropped, leaving 1 and 3;
  // with 1, 1, 1 none is left.
  const Case cases[] = {
      {{0, 1, 0}, {1, 3}},
      {{1, 1, 1}, {}},
      {{1, 0}, {2}},
      {{0}, {1}},
  };
  for (const Case& c : cases) {
    TaxFileWriter w;
    w.Mortgage(1, c.flags);
    TOutMortgage mortgage;
    ReadBack(w, mortgage);
    // The count has to be right before the loop indexes the list by the number of lenders kept.
    ASSERT_EQ(mortgage.Lenders.Count(), static_cast<int>(c.kept.size()));
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      // The expected seed uses the lender's place in the file, not its place in the shortened
      // list. For 0, 1, 0 and i = 1 it is ChildSeed(ChildSeed(1, 1), 3).
      EXPECT_EQ(TextItem(mortgage.Lenders.Items(static_cast<int>(i)), 1),
                TextAt(ChildSeed(ChildSeed(1, 1), c.kept[i]), 1));
    }
    // Dropping every lender leaves a list with no current item, so code that uses Current has to
    // allow for null.
    if (c.kept.empty()) {
      EXPECT_EQ(mortgage.Lenders.Current, nullptr);
      EXPECT_EQ(mortgage.Lenders.CurrentIndex, -1);
    } else {
      // When the first lender is dropped, as with 1, 0, the current item is the new first one,
      // lender 2.
      EXPECT_EQ(mortgage.Lenders.Current, &mortgage.Lenders.Items(0));
      EXPECT_EQ(mortgage.Lenders.CurrentIndex, 0);
    }
    // Item 4 comes after the lenders, so it is right only if the dropped ones were read in full
    // too.
    EXPECT_EQ(NumberItem(mortgage, 4), NumAt(1, 4));
  }
}

TEST(OutgoingsRecordsTest, TwoLoansThenTheListsOwnNumber) {
  TaxFileWriter w;
  w.Loans(2, 2);
  TOutLoanList loans;
  ReadBack(w, loans);
  ASSERT_EQ(loans.Count(), 2);
  // The list itself is the record read here, so a loan is one step from seed 2, not two.
  EXPECT_EQ(TextItem(loans.Items(1), 2), TextAt(ChildSeed(2, 2), 2));
  EXPECT_EQ(NumberItem(loans.Items(1), 3), NumAt(ChildSeed(2, 2), 3));
  // This number belongs to the list and not to a loan, so it uses seed 2 itself.
  EXPECT_EQ(NumberItem(loans, 1), NumAt(2, 1));
}

TEST(OutgoingsRecordsTest, AVentureCapitalTrustTitleLineIsNeverCompared) {
  // The title line is stored as found, even when it is empty or names another kind of record. It
  // still has to be consumed, or items 3 and 4 would be read from the wrong lines.
  for (const char* title : {"[Vocational Training]", "anything at all", ""}) {
    TaxFileWriter w;
    w.VentureCapitalTrust(4, title);
    TOutVentureCapitalTrust trust;
    ReadBack(w, trust);
    EXPECT_EQ(trust.Title, title);
    EXPECT_EQ(TextItem(trust, 3), DateAt(4, 3)) << title;
    EXPECT_EQ(NumberItem(trust, 4), NumAt(4, 4)) << title;
  }
}

TEST(OutgoingsRecordsTest, PensionsMaintenanceAndOtherOutgoingsReadInFileOrder) {
  TaxFileWriter w;
  w.OutPension(1);
  w.OutMaintenance(2);
  w.OutOther(3);
  w.Line(std::to_string(kSentinel));
  TTaxFileReader F(w.Bytes());
  TOutPension pension;
  TOutMaintenance maintenance;
  TOutOther other;
  // One reader serves all three records, so these calls have to keep the order in which the writer
  // wrote them.
  pension.Read(F, kVersion);
  maintenance.Read(F, kVersion);
  other.Read(F, kVersion);
  // The sentinel is reached only if the three reads together took exactly their own lines.
  EXPECT_EQ(ReadInteger(F), kSentinel);

  EXPECT_EQ(pension.RetirementAnnuityUsedEarlier, NumAt(1, 4));
  EXPECT_EQ(pension.RetirementAnnuityContracts.Current->Name, TextAt(ChildSeed(ChildSeed(1, 1), 1), 1));
  EXPECT_EQ(NumberItem(pension, 9), NumAt(1, 9));
  ASSERT_EQ(pension.QualifyingPayments.Count(), 2);
  // The second payment of list 2, whose name is item 1 of its seed.
  EXPECT_EQ(pension.QualifyingPayments.Items(1).Name, TextAt(ChildSeed(ChildSeed(1, 2), 2), 1));
  EXPECT_EQ(NumberItem(pension, 16), NumAt(1, 16));

  const TOutMaintenanceItem& payment = *maintenance.Payments.Current;
  const int paymentSeed = ChildSeed(ChildSeed(2, 1), 1);
  EXPECT_EQ(TextItem(payment, 3), DateAt(paymentSeed, 3));
  EXPECT_EQ(TextItem(payment, 5), TextAt(paymentSeed, 5));
  EXPECT_EQ(TextItem(payment, 7), DateAt(paymentSeed, 7));
  EXPECT_EQ(NumberItem(payment, 16), NumAt(paymentSeed, 16));
  EXPECT_EQ(TextItem(TOutMaintenanceItem(), 2), "") << "outgoings dates are empty, not blank, after Clear";

  EXPECT_EQ(NumberItem(*other.Covenants.Current, 3), NumAt(ChildSeed(ChildSeed(3, 1), 1), 3));
  EXPECT_EQ(IntegerItem(*other.GiftAidDonations.Current, 4), IntAt(ChildSeed(ChildSeed(3, 2), 1), 4));
  EXPECT_EQ(TextItem(*other.VocationalTraining.Current, 2), TextAt(ChildSeed(ChildSeed(3, 3), 1), 2));
  // The trusts are held in a record with an integer of its own, so this takes one step from seed
  // 3. The trust checked next lies two steps deeper.
  EXPECT_EQ(IntegerItem(other.VentureCapitalTrusts, 1), IntAt(ChildSeed(3, 4), 1));
  EXPECT_EQ(NumberItem(*other.VentureCapitalTrusts.Trusts.Current, 4),
            NumAt(ChildSeed(ChildSeed(ChildSeed(3, 4), 1), 1), 4));
  EXPECT_EQ(NumberItem(other, 5), NumAt(3, 5));
  EXPECT_EQ(NumberItem(other, 18), NumAt(3, 18));
}

}  // namespace
