// The capital gains disposals of a return served by the module: each
// disposal worked through its indexation sheet and routed to page CG1 or to
// the tables of pages CG2 and CG3, their texts and further information, and
// the totals of page CG1.
#include <gtest/gtest.h>

#include <string>

#include "base/daycount.h"
#include "framework/fieldref.h"
#include "framework/module/fieldflags.h"
#include "framework/module/ikbclient.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/capitalgainslosses.h"
#include "module/calc/capitalgainspages.h"
#include "module/calc/capitalgainssummary.h"
#include "module/calc/fields/sa108gw.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/testing/moduleserver.h"

namespace {

// Enters disposals as rows of SA108MasterTable, runs the calculation steps on them and reads the
// results back from the master row, the working sheet and the page tables. Add and AddShares fill
// a row and, when there is a cost, calculate once so that a working sheet exists to take it; a
// further Calculate is then needed before a gain is read. Working, Expenses and RowIn follow the
// links from a master row to what was made for it. Server, file and client are new for each test,
// while the cases of a loop share them. Dates are held as amounts too, a day count times
// kAmountScale.
Amount Date(int year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }

// The entries Add makes for one disposal. The tests fill it by position, and most members are of
// the type Amount, so dates or sums given in the wrong order, or members moved here, would still
// compile.
struct Disposal {
  std::uint8_t type = disposal::kQuotedShares;
  Amount acquired = 0;
  Amount disposed = 0;
  Amount proceeds = 0;
  Amount cost = 0;  // the initial value on the working sheet
};

class CapitalGainsTest : public ::testing::Test {
 protected:
  // The client is reached through two unchecked downcasts, which hold only while the module
  // creates a TRet2003File whose first client is a TRet2003Client.
  CapitalGainsTest()
      : file(server.Module()->CreateFile(kWordFalse)),
        client(static_cast<TRet2003Client&>(*static_cast<TRet2003File&>(*file->GetFileObject()).FirstClient())) {}

  const TRet2003Forms& F() { return client.Forms(); }

  // One calculation of the two disposal steps, bracketed as the file's.
  void Calculate() {
    // An exception from either step leaves this bracket without its EndCalculation, so a test that
    // expects one has to end there, as the overflow test does.
    client.BeginCalculation();
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    // The pages come before the totals of CG1, because those totals depend on the routing: they
    // are 0 once another kind of disposal has moved the quoted shares to CG2.
    CalculateCapitalGainsPages(calculation);
    CalculateCapitalGainsPage1(calculation);
    client.EndCalculation();
  }
  // The steps that follow them: the losses of pages CG2/CG3 and the summary.
  void Summarise() {
    // Opens a bracket and a TCalculation of its own, and works on what Calculate left on the
    // pages, so it is called after Calculate and never in place of it.
    client.BeginCalculation();
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    CalculateCapitalGainsLosses(calculation);
    CalculateCapitalGainsSummary(calculation);
    client.EndCalculation();
  }
  // Copy 0 is taken without a check, so it must exist; the routing test expects exactly one copy
  // after a calculation.
  TSingleGroup& Summary() { return static_cast<TSingleGroup&>(*F().SA108Page8->GetCopy(0)); }

  // A disposal entered in the master table; its working sheet, when it has
  // a cost, made by a first calculation as the user would open it.
  TSingleGroup& Add(const std::string& description, const Disposal& d) {
    TExpandingGroup& master = *F().SA108MasterTable;
    TSingleGroup& row = *master.GetRow(master.AddRow());
    row.SetText(disposal::kDescription, description);
    row.SetChoice(disposal::kType, d.type);
    row.SetNumber(disposal::kAcquired, d.acquired);
    row.SetNumber(disposal::kDisposed, d.disposed);
    row.SetNumber(disposal::kProceeds, d.proceeds);
    // A cost of 0 skips both the calculation and the lookup of the sheet. Rows that get no sheet,
    // such as a lone row without a description, can be added only this way.
    if (d.cost != 0) {
      // Works through the whole master table, not just the new row, so disposals added earlier are
      // routed again here. The cost goes in afterwards and takes effect at the caller's next
      // Calculate.
      Calculate();
      Working(row).SetNumber(gainsworking::kInitialValue, d.cost);
    }
    return row;
  }
  // A quoted-share sale in the year with a gain of Gain (no indexation).
  TSingleGroup& AddShares(const std::string& description, Amount gain) {
    // Proceeds are the cost of 10,000 plus the gain, so a negative gain makes a loss: -400 gives
    // proceeds of 9,600. The acquisition in June 2000 lies after March 1998, which keeps
    // indexation out of the result.
    return Add(description,
               {disposal::kQuotedShares, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(10000) + gain, Pounds(10000)});
  }

  // The row must already have a sheet linked to it by an earlier calculation. The sheet is found
  // by its link and not by the row's number, as the two can differ once rows are inserted or
  // deleted.
  TSingleGroup& Working(TSingleGroup& disposal) {
    auto* working = dynamic_cast<TSingleGroup*>(disposal.FindLinkTo(*F().SA108GW));
    EXPECT_NE(working, nullptr);
    return *working;
  }
  // The expenses table has one copy for each working sheet under the same copy number, so the
  // sheet's number picks the table. It is looked up afresh because that number can change when
  // another disposal is deleted.
  TExpandingGroup& Expenses(TSingleGroup& disposal) {
    return static_cast<TExpandingGroup&>(*F().SA108ExpensesTable->GetCopy(Working(disposal).CopyNo()));
  }
  // Null means that the disposal has no row in that table. Tests use this both to prove absence
  // and, with ASSERT_NE, to stop before a missing row is read.
  TSingleGroup* RowIn(TSingleGroup& disposal, TExpandingGroup& table) {
    return dynamic_cast<TSingleGroup*>(disposal.FindLinkTo(table));
  }
  // A missing page and a page with an empty text both give an empty string, so a test that expects
  // "" does not tell the two apart.
  std::string AdditionalInfo() {
    TMultiSingle& pages = *F().SA108Page7;
    return pages.GetCopyCount() > 0 ? static_cast<TSingleGroup&>(*pages.GetCopy(0)).GetText(additionalinfo::kText)
                                    : std::string();
  }

  // The order of these three members matters: the file is created from the server and the client
  // is a reference taken from the file. Destruction runs the other way, releasing the file before
  // the server goes.
  ret2003test::ModuleServer server;
  com::ComPtr<IKBFile> file;
  TRet2003Client& client;
};

// --- indexation -----------------------------------------------------------------

TEST_F(CapitalGainsTest, IndexationOfTheCostAndOfEachExpenseIsDeducted) {
  // Cost 10,000.00 in June 1990 (0.283), an improvement of 2,000.00 in May
  // 1995 (0.087).
  struct Case {
    const char* what;
    Amount proceeds;
    Amount acquired;
    Amount gain, costIndexation, expensesIndexation;
  };
  // First case: 30,000 - 10,000 - 2,000 leaves 18,000, and indexation of 10,000 x 0.283 = 2,830
  // and 2,000 x 0.087 = 174 brings it to 14,996. In the second the 3,004 exceeds the 2,000 left,
  // so the gain stops at 0 while the sheet still shows the full indexation. In the third the
  // result is already -1,000 and indexation may not deepen a loss. In the last the acquisition
  // date rules it out for the improvement too, although that is dated 1995.
  const Case cases[] = {
      {"both indexed", Pounds(30000), Date(1990, 6, 15), Pounds(14996), Pounds(2830), Pounds(174)},
      {"indexation above the gain", Pounds(14000), Date(1990, 6, 15), 0, Pounds(2830), Pounds(174)},
      {"a loss gets none", Pounds(11000), Date(1990, 6, 15), Pounds(-1000), 0, 0},
      {"acquired after March 1998", Pounds(30000), Date(1998, 4, 1), Pounds(18000), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the disposal of the previous case, so that one row is worked through at a time.
    // References taken in that case must not be used after this.
    F().SA108MasterTable->SetRowCount(0);
    TSingleGroup& d = Add("Cottage", {disposal::kOtherAssets, c.acquired, Date(2002, 7, 1), c.proceeds, Pounds(10000)});
    // The table exists already, because Add had a cost to enter and therefore calculated.
    TExpandingGroup& expenses = Expenses(d);
    TSingleGroup& improvement = *expenses.GetRow(expenses.AddRow());
    improvement.SetNumber(expense::kIncurred, Date(1995, 5, 20));
    improvement.SetNumber(expense::kPaid, Pounds(2000));
    Calculate();
    EXPECT_EQ(d.GetNumber(disposal::kGain), c.gain);
    // A gain of 0 is expected without the calculated flag, so the flag is tied to a result other
    // than 0 and not to the calculation having run.
    EXPECT_EQ((d.GetNumberFlags(disposal::kGain) & ffCalculated) != 0, c.gain != 0);
    TSingleGroup& working = Working(d);
    EXPECT_EQ(working.GetNumber(gainsworking::kTotalPaid), Pounds(2000));
    EXPECT_EQ(working.GetNumber(gainsworking::kIndexation), c.costIndexation);
    EXPECT_EQ(working.GetNumber(gainsworking::kExpensesIndexation), c.expensesIndexation);
    // With a single expense, its own indexation equals the total on the sheet.
    EXPECT_EQ(improvement.GetNumber(expense::kIndexation), c.expensesIndexation);
    // The sheet repeats the date and description of its master row, which is how a test can tell
    // whose sheet it has found.
    EXPECT_EQ(working.GetNumber(gainsworking::kAcquired), c.acquired);
    EXPECT_EQ(working.GetText(gainsworking::kDescription), "Cottage");
  }
}

TEST_F(CapitalGainsTest, AWorkingSheetAndItsExpensesComeAndGoWithTheirDisposal) {
  TSingleGroup& first = AddShares("Alpha plc", Pounds(100));
  AddShares("Beta plc", Pounds(200));
  // No Calculate is needed before these counts, as each Add has run one to get its sheet.
  EXPECT_EQ(F().SA108GW->GetCopyCount(), 2);
  EXPECT_EQ(F().SA108ExpensesTable->GetCopyCount(), 2);
  EXPECT_EQ(Working(first).CopyNo(), 0);

  F().SA108MasterTable->DeleteRow(0);
  Calculate();
  EXPECT_EQ(F().SA108GW->GetCopyCount(), 1);
  EXPECT_EQ(F().SA108ExpensesTable->GetCopyCount(), 1);
  // Beta has moved up to row 0. Its proceeds of 10,200 less the 10,000 on the sheet give 200, so
  // the gain below also proves that the sheet left over is Beta's, with its cost intact.
  TSingleGroup& beta = *F().SA108MasterTable->GetRow(0);
  EXPECT_EQ(Working(beta).GetText(gainsworking::kDescription), "Beta plc");
  EXPECT_EQ(beta.GetNumber(disposal::kGain), Pounds(200));
}

// A field of a disposal's row leads to the working sheet linked to that row,
// whatever copy the sheet is: a disposal inserted above the others has the
// last sheet.
TEST_F(CapitalGainsTest, ADisposalsRowLeadsToItsOwnWorkingSheet) {
  AddShares("Alpha plc", Pounds(100));
  AddShares("Beta plc", Pounds(200));
  TExpandingGroup& master = *F().SA108MasterTable;
  master.InsertRow(0);
  TSingleGroup& zeta = *master.GetRow(0);
  zeta.SetText(disposal::kDescription, "Zeta plc");
  zeta.SetNumber(disposal::kProceeds, Pounds(300));
  Calculate();
  for (const std::int16_t row : {0, 1, 2}) {
    SCOPED_TRACE(row);
    // Names the gain field by group, copy 0, row and field, the way a caller outside the module
    // points at a field.
    const TQReference gain{static_cast<std::int16_t>(F().SA108MasterTable->GroupIndex()), 0, row, disposal::kGain,
                           kQRefNumber};
    // Both variables are passed to the call and foundCopy is read afterwards. It starts at 0, so a
    // lookup that left it alone would fail for Zeta, whose sheet is copy 2.
    std::int16_t foundRow = row, foundCopy = 0;
    const std::int32_t form = fields::SA108GW::kForm;
    EXPECT_EQ(client.Interface().FindLinkedGroup(-1, form, foundRow, foundCopy, fields::SA108MasterTable::kForm, gain),
              form);
    EXPECT_EQ(foundCopy, Working(*master.GetRow(row)).CopyNo());
  }
  // Zeta is row 0 but got its sheet last, after copies 0 and 1 were taken. A lookup that used the
  // row number as the copy number would fail here.
  EXPECT_EQ(Working(zeta).CopyNo(), 2);
}

// Proceeds of 1,000 are not enough to have a lone row without a description routed, yet a second
// such row brings both onto CG1 with a sheet each. The cost has to be 0, since Add would otherwise
// look for a sheet that is not made.
TEST_F(CapitalGainsTest, AMasterTableOfOneRowWithoutDescriptionIsNotRouted) {
  Add("", {disposal::kQuotedShares, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(1000), 0});
  Calculate();
  EXPECT_EQ(F().SA108P1Table->GetRowCount(), 0);
  EXPECT_EQ(F().SA108GW->GetCopyCount(), 0);
  Add("", {disposal::kQuotedShares, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(1000), 0});
  Calculate();
  EXPECT_EQ(F().SA108P1Table->GetRowCount(), 2);
  EXPECT_EQ(F().SA108GW->GetCopyCount(), 2);
}

// A disposal the user empties (its description cleared, its proceeds 0)
// leaves no row of its own on the pages, no taper and no amount kept apart
// in the totals, and no trace in which page the other disposals take; what
// the user typed (its cost sheet, business use, amount kept apart) stays.
TEST_F(CapitalGainsTest, AnEmptiedDisposalLeavesNothingOnThePages) {
  for (const bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "the only disposal" : "beside quoted shares");
    F().SA108MasterTable->SetRowCount(0);
    TSingleGroup& land = Add("Mistaken shares", {disposal::kLandAndProperty, Date(2000, 6, 1), Date(2002, 7, 1),
                                                 Pounds(30000), Pounds(10000)});
    // Percentages are entered as amounts, so this is 50 per cent. A business use between none and
    // all sends the gain to the mixed use table.
    land.SetNumber(disposal::kBusinessUse, Pounds(50));
    land.SetNumber(disposal::kKeptApart, Pounds(300));
    if (!alone) AddShares("Keeper plc", Pounds(500));
    Calculate();
    // The rows must be there first, or their absence after the disposal is emptied would prove
    // nothing.
    ASSERT_NE(RowIn(land, *F().SA108Page2GainsOnAssetsWithMixedUse), nullptr);
    ASSERT_NE(RowIn(land, *F().SA108Page5), nullptr);
    EXPECT_EQ(land.GetNumber(disposal::kGain), Pounds(20000));
    // The same holding period has two rates, 25 for the business part and 100 for the rest, and
    // both must be cleared later.
    EXPECT_EQ(land.GetNumber(disposal::kTaper), Pounds(25));
    EXPECT_EQ(land.GetNumber(disposal::kNonBusinessTaper), Pounds(100));

    land.SetText(disposal::kDescription, "");
    land.SetNumber(disposal::kProceeds, 0);
    Calculate();
    EXPECT_EQ(land.GetNumber(disposal::kGain), 0);
    EXPECT_EQ(land.GetNumber(disposal::kTaper), 0);
    EXPECT_EQ(land.GetNumber(disposal::kNonBusinessTaper), 0);
    for (TExpandingGroup* table : {F().SA108Page2GainsOnAssetsWithoutMixedUse, F().SA108Page2GainsOnAssetsWithMixedUse,
                                   F().SA108Page2CapitalLosses, F().SA108Page4, F().SA108Page5, F().SA108Page6}) {
      EXPECT_EQ(table->GetRowCount(), 0);
    }
    EXPECT_EQ(RowIn(land, *F().SA108P1Table), nullptr);
    // The quoted shares alone are CG1 material again, their totals without
    // the emptied disposal's amount kept apart.
    EXPECT_EQ(F().SA108P1Table->GetRowCount(), alone ? 0 : 1);
    // Counting the 300 kept apart would show here as losses of 300 and a net figure of 200 in
    // place of 500.
    EXPECT_EQ(F().SA108P1->GetNumber(cg1::kGains), alone ? 0 : Pounds(500));
    EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLosses), 0);
    EXPECT_EQ(F().SA108P1->GetNumber(cg1::kNet), alone ? 0 : Pounds(500));
    Summarise();
    EXPECT_EQ(Summary().GetNumber(fields::SA108Page8::kBox8_10), 0);
    EXPECT_EQ(Summary().GetNumber(fields::SA108Page8::kBox8_11), 0);
    // In the lone case this row is now the single one without a description, for which no sheet
    // would be made; the sheet it already had stays all the same.
    EXPECT_EQ(Working(land).GetNumber(gainsworking::kInitialValue), Pounds(10000));
    EXPECT_EQ(land.GetNumber(disposal::kBusinessUse), Pounds(50));
    EXPECT_EQ(land.GetNumber(disposal::kKeptApart), Pounds(300));
  }
}

// On pages CG2/CG3 an emptied disposal's amount kept apart is no loss of
// the year set against the other gains.
TEST_F(CapitalGainsTest, AnEmptiedDisposalsAmountKeptApartIsSetAgainstNoGain) {
  const Disposal land{disposal::kLandAndProperty, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(30000), Pounds(10000)};
  TSingleGroup& field = Add("Field", land);
  TSingleGroup& emptied = Add("Mistaken field", land);
  emptied.SetNumber(disposal::kKeptApart, Pounds(300));
  // Puts both disposals on the pages before one is emptied, so that the calculation after it has
  // something to take back.
  Calculate();
  emptied.SetText(disposal::kDescription, "");
  emptied.SetNumber(disposal::kProceeds, 0);
  Calculate();
  Summarise();
  TSingleGroup& row = *RowIn(field, *F().SA108Page2GainsOnAssetsWithoutMixedUse);
  EXPECT_EQ(row.GetNumber(fields::SA108Page2GainsOnAssetsWithoutMixedUse::kLossesOfTheYearSetOff), 0);
  // This is Field's gain alone, 30,000 - 10,000. The emptied disposal had the same figures, so
  // leaving it in would double the amount.
  EXPECT_EQ(F().SA108Page2->GetNumber(fields::SA108Page2::kBox8_3), Pounds(20000));
  EXPECT_EQ(Summary().GetNumber(fields::SA108Page8::kBox8_11), 0);
}

// The amounts kept apart are added up within the amount range: two that pass
// it together raise the overflow, never a wrapped total.
TEST_F(CapitalGainsTest, AmountsKeptApartBeyondTheRangeTogetherRaiseTheOverflow) {
  for (const char* description : {"First", "Second"}) {
    // Either amount fits the range by itself. The second Add calculates while just the first is
    // entered, and the second is set after that, so the sum first arises in the Calculate below
    // and not in this loop.
    AddShares(description, Pounds(500)).SetNumber(disposal::kKeptApart, Pounds(900'000'000'000'000));
  }
  EXPECT_THROW(Calculate(), EAmountOverflow);
}

// A disposal deleted takes every row it had on the pages with it, its
// further information too, and its amount kept apart leaves the totals;
// its working sheet goes at the next calculation.
TEST_F(CapitalGainsTest, ADeletedDisposalLeavesNothingOnThePages) {
  AddShares("Keeper plc", Pounds(500));
  Add("Field", {disposal::kLandAndProperty, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(30000), Pounds(10000)})
      .SetNumber(disposal::kKeptApart, Pounds(300));
  Calculate();
  // Confirms that the further information and both sheets exist, so that the later counts show a
  // removal.
  ASSERT_EQ(F().SA108Page5->GetRowCount(), 1);
  ASSERT_EQ(F().SA108GW->GetCopyCount(), 2);
  // Row 1 is Field, as Keeper was added first.
  F().SA108MasterTable->DeleteRow(1);
  Calculate();
  EXPECT_EQ(F().SA108Page5->GetRowCount(), 0);
  EXPECT_EQ(F().SA108Page2GainsOnAssetsWithoutMixedUse->GetRowCount(), 0);
  // With the land gone quoted shares are the only kind left, so Keeper returns from CG2 to CG1 in
  // the same calculation.
  EXPECT_EQ(F().SA108P1Table->GetRowCount(), 1);
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kGains), Pounds(500));
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLosses), 0);
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kNet), Pounds(500));
  EXPECT_EQ(F().SA108GW->GetCopyCount(), 1);
}

// --- routing --------------------------------------------------------------------

TEST_F(CapitalGainsTest, QuotedSharesGoToCG1UntilAnotherKindOfDisposalSendsAllToCG2) {
  TSingleGroup& alpha = AddShares("Alpha plc", Pounds(1500));
  TSingleGroup& beta = AddShares("Beta plc", Pounds(-400));
  Calculate();
  ASSERT_EQ(F().SA108P1Table->GetRowCount(), 2);
  TSingleGroup& row = *RowIn(alpha, *F().SA108P1Table);
  EXPECT_EQ(row.GetText(cg1row::kDescription), "Alpha plc");
  EXPECT_EQ(row.GetNumber(cg1row::kDisposed), Date(2002, 7, 1));
  EXPECT_EQ(row.GetNumber(cg1row::kProceeds), Pounds(11500));
  EXPECT_EQ(row.GetNumber(cg1row::kGain), Pounds(1500));
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kGains), Pounds(1500));
  // Losses are totalled as a positive amount: Beta's -400 counts as 400 here and does not reduce
  // the gains of 1,500.
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLosses), Pounds(400));
  EXPECT_EQ(F().SA108Page8->GetCopyCount(), 1);
  EXPECT_EQ(F().SA108Page2GainsOnAssetsWithoutMixedUse->GetRowCount(), 0);

  TSingleGroup& land =
      Add("Field", {disposal::kLandAndProperty, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(9000), Pounds(5000)});
  Calculate();
  // One disposal of another kind is enough to empty the CG1 table. Alpha and Field make the two
  // gains, Beta the one loss. Rows read from the CG1 table earlier are gone from here on.
  EXPECT_EQ(F().SA108P1Table->GetRowCount(), 0);
  EXPECT_EQ(F().SA108Page2GainsOnAssetsWithoutMixedUse->GetRowCount(), 2);
  EXPECT_EQ(F().SA108Page2CapitalLosses->GetRowCount(), 1);
  ASSERT_NE(RowIn(beta, *F().SA108Page2CapitalLosses), nullptr);
  EXPECT_EQ(RowIn(beta, *F().SA108Page2CapitalLosses)->GetNumber(lossrow::kLoss), Pounds(400));
  TSingleGroup& field = *RowIn(land, *F().SA108Page2GainsOnAssetsWithoutMixedUse);
  EXPECT_EQ(field.GetNumber(plaingain::kGain), Pounds(4000));
  EXPECT_EQ(field.GetChoice(cgrow::kType), disposal::kLandAndProperty);
  // No business use was entered, so the non-business rate of 100 applies to the whole gain.
  EXPECT_EQ(field.GetNumber(plaingain::kTaper), Pounds(100));
  // Land always has further information: its address.
  EXPECT_NE(RowIn(land, *F().SA108Page5), nullptr);
  // The totals must fall back to 0 along with the rows, or the shares would be counted on CG1 and
  // again on CG2.
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kGains), 0);
}

// One master row is taken through a gain of 4,000, a loss of 1,000, a mixed use gain and a
// settlor's gain. After each change the table it left is checked as well as the one it joined.
TEST_F(CapitalGainsTest, ADisposalThatMovesLeavesNoRowBehind) {
  Add("Painting", {disposal::kOtherAssets, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(9000), Pounds(5000)});
  TSingleGroup& d = *F().SA108MasterTable->GetRow(0);
  d.SetText(disposal::kFurtherInformation, "Sold at auction");
  Calculate();
  EXPECT_EQ(F().SA108Page2GainsOnAssetsWithoutMixedUse->GetRowCount(), 1);
  EXPECT_EQ(F().SA108Page6->GetRowCount(), 1);

  // The gain becomes a loss, then a gain on an asset partly used in a
  // business; the type becomes unquoted shares.
  d.SetNumber(disposal::kProceeds, Pounds(4000));
  Calculate();
  EXPECT_EQ(F().SA108Page2GainsOnAssetsWithoutMixedUse->GetRowCount(), 0);
  EXPECT_EQ(F().SA108Page2CapitalLosses->GetRowCount(), 1);
  d.SetNumber(disposal::kProceeds, Pounds(9000));
  d.SetNumber(disposal::kBusinessUse, Pounds(50));
  d.SetChoice(disposal::kType, disposal::kUnquotedShares);
  Calculate();
  EXPECT_EQ(F().SA108Page2CapitalLosses->GetRowCount(), 0);
  EXPECT_EQ(F().SA108Page2GainsOnAssetsWithMixedUse->GetRowCount(), 1);
  // The further information follows the type: the change to unquoted shares takes the same text
  // from SA108Page6 to SA108Page4.
  EXPECT_EQ(F().SA108Page6->GetRowCount(), 0);
  ASSERT_EQ(F().SA108Page4->GetRowCount(), 1);
  EXPECT_EQ(F().SA108Page4->GetRow(0)->GetText(0), "Sold at auction");

  // A settlor's gain that stays off the pages has no row at all.
  d.SetChoice(disposal::kType, disposal::kSettlorsGain);
  Calculate();
  for (TExpandingGroup* table :
       {F().SA108P1Table, F().SA108Page2GainsOnAssetsWithoutMixedUse, F().SA108Page2GainsOnAssetsWithMixedUse,
        F().SA108Page2CapitalLosses, F().SA108Page4, F().SA108Page5, F().SA108Page6}) {
    EXPECT_EQ(table->GetRowCount(), 0);
  }
}

TEST_F(CapitalGainsTest, AMixedUseGainSplitsTheGainAfterReliefsInWholePounds) {
  struct Case {
    Amount gain, reliefs, businessUse;
    Amount business, rest;
  };
  // The business part is the percentage of the gain after reliefs, rounded to whole pounds with a
  // half going to the even pound, and the rest is what remains. The two therefore always add up to
  // the gain after reliefs: 15,000 - 5,000 at 25 per cent gives 2,500 and 7,500.
  const Case cases[] = {
      {Pounds(15000), 0, Pounds(30), Pounds(4500), Pounds(10500)},
      {Pounds(1001), 0, Pounds(50), Pounds(500), Pounds(501)},  // 500.50: the even pound
      {Pounds(1003), 0, Pounds(50), Pounds(502), Pounds(501)},  // 501.50: the even pound
      {Pounds(15000), Pounds(5000), Pounds(25), Pounds(2500), Pounds(7500)},
      {Pounds(1000) + 5000, 0, Pounds(40), Pounds(400), Pounds(600) + 5000},  // the pence stay with the rest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gain << " " << c.businessUse);
    F().SA108MasterTable->SetRowCount(0);
    TSingleGroup& d =
        Add("Van", {disposal::kOtherAssets, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(10000) + c.gain, Pounds(10000)});
    d.SetNumber(disposal::kBusinessUse, c.businessUse);
    // Set in all cases, with 0 standing for no relief. The index after kReliefsFirst is the
    // roll-over relief.
    d.SetNumber(disposal::kReliefsFirst + 1, c.reliefs);
    Calculate();
    TSingleGroup* row = RowIn(d, *F().SA108Page2GainsOnAssetsWithMixedUse);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNumber(mixedgain::kBusinessGain), c.business);
    EXPECT_EQ(row->GetNumber(mixedgain::kNonBusinessGain), c.rest);
    // The page must show the rates of the master row, so these compare the two places and fix no
    // figure.
    EXPECT_EQ(row->GetNumber(mixedgain::kBusinessTaper), d.GetNumber(disposal::kTaper));
    EXPECT_EQ(row->GetNumber(mixedgain::kNonBusinessTaper), d.GetNumber(disposal::kNonBusinessTaper));
  }
}

TEST_F(CapitalGainsTest, AcquisitionDatesBefore16March1998ShowThatDate) {
  struct Case {
    Amount acquired;
    Amount shown;
    bool calculated;
    std::uint8_t heldIn1982;
  };
  // Both limits are tested on the day itself: 31 March 1982 still counts as held in 1982, and 16
  // March 1998 is shown as entered, without the calculated flag.
  const Case cases[] = {
      {Date(1980, 1, 1), Date(1998, 3, 16), true, 1}, {Date(1982, 3, 31), Date(1998, 3, 16), true, 1},
      {Date(1990, 6, 1), Date(1998, 3, 16), true, 0}, {Date(1998, 3, 16), Date(1998, 3, 16), false, 0},
      {Date(1999, 6, 1), Date(1999, 6, 1), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acquired);
    F().SA108MasterTable->SetRowCount(0);
    TSingleGroup& d =
        Add("Land", {disposal::kLandAndProperty, c.acquired, Date(2002, 7, 1), Pounds(90000), Pounds(5000)});
    Calculate();
    TSingleGroup& row = *RowIn(d, *F().SA108Page2GainsOnAssetsWithoutMixedUse);
    EXPECT_EQ(row.GetNumber(cgrow::kAcquired), c.shown);
    EXPECT_EQ((row.GetNumberFlags(cgrow::kAcquired) & ffCalculated) != 0, c.calculated);
    EXPECT_EQ(row.GetChoice(cgrow::kHeldAt1982), c.heldIn1982);
    // The replacement date is for the page alone. The master keeps the true date, which the
    // indexation and the 1982 mark depend on.
    EXPECT_EQ(d.GetNumber(disposal::kAcquired), c.acquired);
  }
}

// --- texts ----------------------------------------------------------------------

TEST_F(CapitalGainsTest, FurtherInformationOnCG1StaysInTheRowUpTo40Characters) {
  const std::string forty(40, 'x');
  TSingleGroup& shortText = AddShares("Alpha plc", Pounds(100));
  TSingleGroup& longText = AddShares("Beta plc", Pounds(100));
  shortText.SetText(disposal::kFurtherInformation, forty);
  // At 41 characters this is the shortest text that no longer fits the row.
  longText.SetText(disposal::kFurtherInformation, forty + "y");
  Calculate();
  EXPECT_EQ(RowIn(shortText, *F().SA108P1Table)->GetText(cg1row::kFurtherInformation), forty);
  TSingleGroup& row = *RowIn(longText, *F().SA108P1Table);
  EXPECT_EQ(row.GetText(cg1row::kFurtherInformation), "See Additional Information");
  // The flag marks the notice as put there by the calculation and not typed by the user; it is
  // cleared below when the real text returns.
  EXPECT_NE(row.GetTextFlags(cg1row::kFurtherInformation) & ffCalculated, 0);
  EXPECT_EQ(AdditionalInfo(), "Disposal-Beta plc. " + forty + "y. ");

  // Shortened, the text goes back into the row and leaves the page.
  longText.SetText(disposal::kFurtherInformation, "Bonus issue");
  Calculate();
  // The reference was taken before this calculation. Using it again relies on a page row being
  // updated in place while its disposal stays on that page.
  EXPECT_EQ(row.GetText(cg1row::kFurtherInformation), "Bonus issue");
  EXPECT_EQ(row.GetTextFlags(cg1row::kFurtherInformation) & ffCalculated, 0);
  EXPECT_EQ(AdditionalInfo(), "");

  // The user's own text follows the lines of the disposals.
  longText.SetText(disposal::kFurtherInformation, forty + "z");
  // Goes into a field of its own, apart from the composed text, so that a calculation can rebuild
  // the disposals' lines without losing or repeating the note.
  static_cast<TSingleGroup&>(*F().SA108Page7->GetCopy(0)).SetText(additionalinfo::kOwnText, "My own note.");
  Calculate();
  EXPECT_EQ(AdditionalInfo(), "Disposal-Beta plc. " + forty + "z. My own note.");
}

TEST_F(CapitalGainsTest, ACloggedLossOnCG1IsNotedAndCountedApart) {
  TSingleGroup& gain = AddShares("Alpha plc", Pounds(3000));
  TSingleGroup& clogged = AddShares("Beta plc", Pounds(-500));
  clogged.SetChoice(disposal::kClogged, 1);
  TSingleGroup& marked = AddShares("Gamma plc", Pounds(-200));
  // The word in the text is enough by itself: kClogged is not set for Gamma, yet its loss of 200
  // stays out of the totals.
  marked.SetText(disposal::kFurtherInformation, "partly Clogged loss");
  AddShares("Delta plc", Pounds(-100));
  F().SA108MasterTable->GetRow(0)->SetText(disposal::kFurtherInformation, "");
  Calculate();
  EXPECT_EQ(RowIn(clogged, *F().SA108P1Table)->GetText(cg1row::kFurtherInformation), "Clogged. See box 8.22.");
  // The line is made even though Beta has no text of its own, which leaves the closing full stop
  // alone after the description.
  EXPECT_EQ(AdditionalInfo(), "Disposal-Beta plc. . ");
  EXPECT_EQ(RowIn(gain, *F().SA108P1Table)->GetText(cg1row::kFurtherInformation), "");
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kGains), Pounds(3000));
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLosses), Pounds(100));  // only Delta's
  // Of losses of 800 in all, the clogged 500 and 200 are left out: 3,000 - 100.
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kNet), Pounds(2900));
}

TEST_F(CapitalGainsTest, ReliefsAndClaimsAreListedInTheRowOrInTheAdditionalInformation) {
  TSingleGroup& d =
      Add("Shop", {disposal::kOtherAssets, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(30000), Pounds(10000)});
  d.SetNumber(disposal::kReliefsFirst + 1, Pounds(1250));  // roll-over relief
  Calculate();
  TSingleGroup& row = *RowIn(d, *F().SA108Page2GainsOnAssetsWithoutMixedUse);
  EXPECT_EQ(row.GetText(cgrow::kReliefs), "Roll-over relief 1,250.00. ");
  // The page shows the gain after reliefs, 30,000 - 10,000 - 1,250.
  EXPECT_EQ(row.GetNumber(plaingain::kGain), Pounds(18750));
  EXPECT_NE(row.GetNumberFlags(plaingain::kGain) & ffCalculated, 0);
  EXPECT_EQ(AdditionalInfo(), "");

  d.SetNumber(disposal::kReliefsFirst, Pounds(50));  // private residence relief
  d.SetChoice(disposal::kRebasingElection, 1);
  // While the disposal is a gain this claim is expected to be missing from the text; it appears at
  // the end, once lower proceeds make a loss.
  d.SetChoice(disposal::kIrrecoverableLoan, 1);  // a claim made only on a loss
  Calculate();
  // Reliefs come in field order, then the claims. Amounts are padded to the width of 1,250.00,
  // which gives the extra blanks before 50.00. The list is now too long for the row.
  const std::string reliefs = "Private residence relief    50.00. Roll-over relief 1,250.00. Rebasing election. ";
  EXPECT_EQ(d.GetText(disposal::kReliefsText), reliefs);
  EXPECT_EQ(row.GetText(cgrow::kReliefs), "See Additional Information");
  EXPECT_EQ(AdditionalInfo(), "Disposal-Shop. " + reliefs + ". ");
  EXPECT_EQ(row.GetNumber(plaingain::kGain), Pounds(18700));

  // 5,000 against a cost of 10,000 is a loss. The reliefs stay in the text and the loan claim
  // joins them.
  d.SetNumber(disposal::kProceeds, Pounds(5000));
  Calculate();
  EXPECT_EQ(d.GetText(disposal::kReliefsText),
            "Private residence relief    50.00. Roll-over relief 1,250.00. Rebasing election. "
            "This is an irrecoverable loan. ");
}

TEST_F(CapitalGainsTest, TextsByTypeOfDisposal) {
  TSingleGroup& clogged =
      Add("Boat", {disposal::kOtherAssets, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(1000), Pounds(5000)});
  clogged.SetChoice(disposal::kClogged, 1);
  // Has no dates, proceeds or cost; its gain is the amount entered in kSettlorGain, which reaches
  // the pages because of the choice set next.
  TSingleGroup& settlor = Add("Family trust", {disposal::kSettlorsGain, 0, 0, 0, 0});
  settlor.SetChoice(disposal::kSettlorGainToPages, 1);
  settlor.SetNumber(disposal::kSettlorGain, Pounds(2500));
  TSingleGroup& untyped = Add("Unknown", {disposal::kNoType, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(100), 0});
  untyped.SetText(disposal::kFurtherInformation, "No type given");
  Calculate();
  TSingleGroup& loss = *RowIn(clogged, *F().SA108Page2CapitalLosses);
  // On the loss table the mark goes in front of the description, where CG1 puts it in the further
  // information.
  EXPECT_EQ(loss.GetText(cgrow::kDescription), "Clogged. Boat");
  EXPECT_EQ(loss.GetNumber(lossrow::kLoss), Pounds(4000));
  TSingleGroup& trust = *RowIn(settlor, *F().SA108Page2GainsOnAssetsWithoutMixedUse);
  EXPECT_EQ(trust.GetText(cgrow::kReliefs), "Trust Election.");
  EXPECT_EQ(trust.GetNumber(plaingain::kGain), Pounds(2500));
  EXPECT_EQ(trust.GetChoice(cgrow::kType), disposal::kSettlorsGain);
  TSingleGroup& none = *RowIn(untyped, *F().SA108Page2GainsOnAssetsWithoutMixedUse);
  EXPECT_EQ(none.GetText(cgrow::kReliefs), "");
  // Without a type there is no table for the further information to go to, so the text entered
  // above makes no row.
  EXPECT_EQ(F().SA108Page6->GetRowCount(), 0);
}

TEST_F(CapitalGainsTest, FurtherInformationRowsAndTheirTablesMark) {
  TSingleGroup& house =
      Add("House", {disposal::kLandAndProperty, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(90000), Pounds(50000)});
  house.SetText(disposal::kAddress, "1 High Street");
  house.SetText(disposal::kPostcode, "AB1 2CD");
  TSingleGroup& shares =
      Add("Private Ltd", {disposal::kUnquotedShares, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(9000), Pounds(5000)});
  shares.SetChoice(disposal::kValuationUsed, 1);
  shares.SetText(disposal::kValuationReason, "No market");
  TSingleGroup& connected =
      Add("Car", {disposal::kOtherAssets, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(9000), Pounds(5000)});
  connected.SetChoice(disposal::kConnected, 1);  // without its text: no further information
  Calculate();
  TSingleGroup& address = *RowIn(house, *F().SA108Page5);
  EXPECT_EQ(address.GetText(0), "1 High Street");
  // The postcode is the fifth text of the row, so the order of the fields on the page matters
  // here.
  EXPECT_EQ(address.GetText(4), "AB1 2CD");
  EXPECT_EQ(address.GetChoice(further::kHasEntries), 1);
  TSingleGroup& valuation = *RowIn(shares, *F().SA108Page4);
  EXPECT_EQ(valuation.GetText(2), "No market");
  EXPECT_EQ(valuation.GetChoice(further::kHasEntries), 1);
  EXPECT_EQ(F().SA108Page6->GetRowCount(), 0);

  // An entry on the page flows back to the disposal at the next calculation.
  valuation.SetText(2, "No market for the shares");
  Calculate();
  // The calculation must take in the page's entry before it fills the page again, or the old
  // reason would overwrite the new one.
  EXPECT_EQ(shares.GetText(disposal::kValuationReason), "No market for the shares");

  // Without its reason the valuation needs no further information; the
  // house, now another asset, moves to the other assets' table.
  shares.SetText(disposal::kValuationReason, "");
  house.SetChoice(disposal::kType, disposal::kOtherAssets);
  house.SetText(disposal::kFurtherInformation, "Held jointly");
  Calculate();
  EXPECT_EQ(F().SA108Page4->GetRowCount(), 0);
  EXPECT_EQ(F().SA108Page5->GetRowCount(), 0);
  // What moves is the general text; the address still entered for the house keeps no row on
  // SA108Page5 once the type is no longer land.
  EXPECT_EQ(RowIn(house, *F().SA108Page6)->GetText(0), "Held jointly");
}

// Land gets its row even with nothing to show, so the existence of a row does not mean that it has
// entries. The mark says that, and the details submitted choice is enough to set it.
TEST_F(CapitalGainsTest, LandWithoutDetailsHasAnUnmarkedRow) {
  TSingleGroup& land =
      Add("Plot", {disposal::kLandAndProperty, Date(2000, 6, 1), Date(2002, 7, 1), Pounds(9000), Pounds(5000)});
  Calculate();
  TSingleGroup& row = *RowIn(land, *F().SA108Page5);
  EXPECT_EQ(row.GetChoice(further::kHasEntries), 0);
  land.SetChoice(disposal::kDetailsSubmitted, 1);
  Calculate();
  EXPECT_EQ(row.GetChoice(further::kDetailsSubmitted), 1);
  EXPECT_EQ(row.GetChoice(further::kHasEntries), 1);
}

// --- page CG1 totals ------------------------------------------------------------

TEST_F(CapitalGainsTest, CG1TotalsSetLossesAgainstTheGains) {
  struct Case {
    const char* what;
    // Two inputs from the checklist, then the expected boxes in the order of the page: income
    // losses used, the gains after them, losses brought forward used, and the taxable amount.
    Amount incomeLosses, broughtForward;
    Amount f4, f5, f6, f7;
  };
  // Gains 20,000.00, a loss of 3,000.00: F3 17,000.00.
  const Case cases[] = {
      {"no losses to set", 0, 0, 0, Pounds(17000), 0, Pounds(17000)},
      {"income losses and losses brought forward", Pounds(1000), Pounds(5000), Pounds(1000), Pounds(16000),
       Pounds(5000), Pounds(11000)},
      {"brought forward down to the exempt amount", 0, Pounds(20000), 0, Pounds(17000), Pounds(9300), Pounds(7700)},
      {"income losses above the gains", Pounds(30000), Pounds(5000), Pounds(17000), 0, 0, 0},
  };
  // The disposals are entered once for all cases. Each case sets both checklist fields, so nothing
  // carries over from the one before.
  AddShares("Alpha plc", Pounds(20000));
  AddShares("Beta plc", Pounds(-3000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    F().SAChecklist->SetNumber(cgchecklist::kIncomeLosses, c.incomeLosses);
    F().SAChecklist->SetNumber(cgchecklist::kLossesBroughtForward, c.broughtForward);
    Calculate();
    TSingleGroup& p = *F().SA108P1;
    EXPECT_EQ(p.GetNumber(cg1::kNet), Pounds(17000));
    EXPECT_EQ(p.GetNumber(cg1::kIncomeLosses), c.f4);
    EXPECT_EQ(p.GetNumber(cg1::kAfterIncomeLosses), c.f5);
    EXPECT_EQ(p.GetNumber(cg1::kLossesBroughtForward), c.f6);
    EXPECT_EQ(p.GetNumber(cg1::kTaxable), c.f7);
  }
}

TEST_F(CapitalGainsTest, CG1TotalsBelowTheExemptAmountAndWithoutGains) {
  AddShares("Alpha plc", Pounds(5000));
  TSingleGroup& beta = AddShares("Beta plc", Pounds(-1000));
  F().SAChecklist->SetNumber(cgchecklist::kLossesBroughtForward, Pounds(2000));
  Calculate();
  // The net gain of 5,000 - 1,000 is already below the exempt amount, so none of the 2,000 brought
  // forward is used up.
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLossesBroughtForward), 0);
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kTaxable), Pounds(4000));

  // Amounts kept apart from the totals count with the losses.
  beta.SetNumber(disposal::kKeptApart, Pounds(4500));
  Calculate();
  // Beta's loss of 1,000 and the 4,500 kept apart. The net figure may go below zero, 5,000 - 5,500
  // = -500, but the taxable amount stops at 0.
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLosses), Pounds(5500));
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kNet), Pounds(-500));
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kTaxable), 0);

  // With no disposals left the totals must be cleared too; a step that skipped an empty table
  // would leave the 5,000 and 5,500 standing.
  F().SA108MasterTable->SetRowCount(0);
  Calculate();
  EXPECT_EQ(F().SA108P1Table->GetRowCount(), 0);
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kGains), 0);
  EXPECT_EQ(F().SA108P1->GetNumber(cg1::kLosses), 0);
}

}  // namespace
