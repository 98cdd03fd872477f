// The losses of pages CG2/CG3 set against the gains (least taper relief
// first, settlor's gains last, losses brought forward only down to the
// annual exempt amount) and the capital gains summary with its copy for
// clogged losses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainslosses.h"
#include "module/calc/capitalgainssummary.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/taxconstants.h"
#include "module/client/formsetdefinitions.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/testing/moduleserver.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// A gain after losses tapered at a whole percentage.
constexpr Amount TaperedAt(Amount gain, std::int64_t percent) { return gain * percent / 100; }
// Codes of choice 0 in a gains or loss row. They pick the box of the summary that counts the row,
// and kSettlor also puts a gain at the end of the queue for losses.
constexpr std::uint8_t kQuoted = 4, kLand = 2, kOther = 3, kSettlor = 5, kUnquoted = 1;

// Columns of a row of the gains table without mixed use.
constexpr std::int32_t kLosses = 5, kIncomeLosses = 6, kBroughtForward = 7, kAfterLosses = 8, kTapered = 9;

// A client over the module's own definitions, so that the summary's copies
// come and go with their copy family as in the product.
class CapitalGainsLossesTest : public ::testing::Test {
 protected:
  // Initialize comes before BeginCalculation, so each test starts with a client already inside a
  // calculation and without a row or summary copy of its own.
  CapitalGainsLossesTest() {
    client.Initialize();
    client.BeginCalculation();
  }

  // The reference is const, but the pages are reached through pointers, so tests can still fill
  // them in.
  const TRet2003Forms& F() { return client.Forms(); }
  // Built anew for each run over the client's own forms. The tax constants are dereferenced here,
  // so the client must already have them.
  TCalculation Calculation() { return {client, client.Forms(), *client.TaxConstants()}; }
  // The results go into the rows and pages of the client, where they stay until the next run.
  // Tests that change an entry must run this again before they read a figure.
  void RunLosses() {
    TCalculation calc = Calculation();
    CalculateCapitalGainsLosses(calc);
  }
  // Reads what RunLosses has left on page 2, so tests with gains or losses there call RunLosses
  // first.
  void RunSummary() {
    TCalculation calc = Calculation();
    CalculateCapitalGainsSummary(calc);
  }

  // The taper is the percentage that stays chargeable, held as an amount: 85 becomes Pounds(85).
  // Callers keep the returned row while they add more rows, so they rely on rows staying in place
  // when the table grows.
  TSingleGroup& Gain(std::uint8_t type, Amount gain, std::int32_t taper) {
    TExpandingGroup& table = *F().SA108Page2GainsOnAssetsWithoutMixedUse;
    TSingleGroup& row = *table.GetRow(table.AddRow());
    row.SetChoice(0, type);
    row.SetNumber(3, gain);
    row.SetNumber(4, Pounds(taper));
    return row;
  }
  // The loss is entered as a positive amount. The description matters too, because the word
  // "clogged" in it keeps the loss away from the gains.
  TSingleGroup& Loss(const std::string& description, Amount loss, std::uint8_t type = kQuoted) {
    TExpandingGroup& table = *F().SA108Page2CapitalLosses;
    TSingleGroup& row = *table.GetRow(table.AddRow());
    row.SetText(0, description);
    row.SetChoice(0, type);
    row.SetNumber(3, loss);
    return row;
  }
  // A disposal as the master table holds it: described, its gain worked out.
  TSingleGroup& Disposal(const std::string& description, Amount gain, bool clogged) {
    // Here a loss is a negative gain, unlike in the table of losses.
    TExpandingGroup& table = *F().SA108MasterTable;
    TSingleGroup& row = *table.GetRow(table.AddRow());
    row.SetText(fields::SA108MasterTable::kDescriptionOfTheAssetText, description);
    row.SetNumber(19, gain);
    row.SetChoice(11, clogged ? 1 : 0);
    return row;
  }
  // The copy must exist before the call. Copy 0 is the ordinary summary and copy 1 the one for
  // clogged losses.
  TSingleGroup& Summary(std::int32_t copy = 0) { return static_cast<TSingleGroup&>(*F().SA108Page8->GetCopy(copy)); }

  ret2003test::ModuleServer server;
  TFormSetDefinitions definitions{server.Object()};
  TClientInformation information{nullptr};
  TRet2003Client client{definitions, &information, nullptr};
};

// The function returns an index into the list, or -1 when no record qualifies.
TEST(HighestTaperRecordTest, TheHighestWholeRateWinsTheLastAmongEqualsAndSettlorsGainsAreSkipped) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint8_t, Amount>> records;  // type, taper key
    std::int32_t expected;
  };
  // Keys 955000 and 952000 are 95.5 and 95.2 percent. Both count as 95, so they tie and the later
  // one wins although its key is smaller.
  const Case cases[] = {
      {"empty", {}, -1},
      {"highest rate", {{kQuoted, Pounds(85)}, {kQuoted, Pounds(100)}, {kQuoted, Pounds(95)}}, 1},
      {"last of equals", {{kQuoted, Pounds(100)}, {kLand, Pounds(100)}, {kQuoted, Pounds(85)}}, 1},
      {"whole rates compared", {{kQuoted, 955000}, {kQuoted, 952000}}, 1},
      {"settlor skipped", {{kQuoted, Pounds(85)}, {kSettlor, Pounds(100)}}, 0},
      {"only settlor", {{kSettlor, Pounds(100)}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sized once before any pointer is taken, since growing the vector later would leave the
    // pointers in the list dangling.
    std::vector<TCGRecord> records(c.records.size());
    std::vector<TCGRecord*> list;
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i].DisposalType = c.records[i].first;
      records[i].TaperKey = c.records[i].second;
      list.push_back(&records[i]);
    }
    EXPECT_EQ(HighestTaperRecord(list), c.expected);
  }
}

TEST_F(CapitalGainsLossesTest, CurrentLossesGoFirstToTheGainWithTheLeastTaperRelief) {
  TSingleGroup& tapered = Gain(kQuoted, Pounds(6000), 85);
  TSingleGroup& full = Gain(kLand, Pounds(5000), 100);
  Loss("Shares in A", Pounds(1000));
  RunLosses();
  // A pound of loss saves a whole pound at 100% but only 85p at 85%, so the smaller gain takes the
  // loss although it was entered second.
  EXPECT_EQ(full.GetNumber(kLosses), Pounds(1000));
  EXPECT_EQ(full.GetNumber(kAfterLosses), Pounds(4000));
  EXPECT_EQ(full.GetNumber(kTapered), Pounds(4000));
  EXPECT_EQ(tapered.GetNumber(kLosses), 0);
  EXPECT_EQ(tapered.GetNumber(kAfterLosses), Pounds(6000));
  // 85% of 6,000.00, with no loss set against it.
  EXPECT_EQ(tapered.GetNumber(kTapered), Pounds(5100));
  TSingleGroup& page = *F().SA108Page2;
  EXPECT_EQ(page.GetNumber(0), Pounds(11000));  // 8.1
  EXPECT_EQ(page.GetNumber(8), Pounds(1000));   // 8.2
  // The tapered gains together: 4,000.00 + 5,100.00. Box 8.1 above is the sum before losses and
  // taper.
  EXPECT_EQ(page.GetNumber(3), Pounds(9100));   // 8.3
  EXPECT_EQ(page.GetNumber(7), Pounds(9100));
  EXPECT_EQ(F().SA108Page8->GetCopyCount(), 1);  // the summary's copy is added
}

TEST_F(CapitalGainsLossesTest, AMixedUseRowTakesLossesOnEachPartByItsOwnTaperRate) {
  TExpandingGroup& table = *F().SA108Page2GainsOnAssetsWithMixedUse;
  TSingleGroup& row = *table.GetRow(table.AddRow());
  row.SetChoice(0, kLand);
  row.SetNumber(3, Pounds(2000));  // business part at 50%
  row.SetNumber(5, Pounds(50));
  row.SetNumber(4, Pounds(3000));  // the rest at 100%
  row.SetNumber(6, Pounds(100));
  Loss("Land at B", Pounds(3500));
  RunLosses();
  // The part at 100% uses up 3,000.00 of the 3,500.00, and the 500.00 left goes to the business
  // part: 2,000.00 - 500.00 = 1,500.00, which at 50% is 750.00. Fields 7, 13 and 15 belong to the
  // business part, 8 and 14 to the rest.
  EXPECT_EQ(row.GetNumber(8), Pounds(3000));  // the rest first
  EXPECT_EQ(row.GetNumber(14), 0);
  EXPECT_EQ(row.GetNumber(7), Pounds(500));
  EXPECT_EQ(row.GetNumber(13), Pounds(1500));
  EXPECT_EQ(row.GetNumber(15), Pounds(750));
  EXPECT_EQ(F().SA108Page2->GetNumber(3), Pounds(750));
}

TEST_F(CapitalGainsLossesTest, SettlorsGainsComeLastAndAGroupLargerThanTheLossesLeftSharesThem) {
  struct Case {
    Amount bigGain, smallGain, losses;  // settlor's gains at 100%, the year's losses
    Amount quoted, big, small, lower;   // losses set off
  };
  // Before the settlor's gains (and a further one of 2,000.00 at 90%), a
  // quoted-share gain of 1,000.00 at 90% takes its losses.
  const Case cases[] = {
      // 2,000.00 left for 4,000.00 of gains: shared by the gains.
      {Pounds(3000), Pounds(1000), Pounds(3000), Pounds(1000), Pounds(1500), Pounds(500), 0},
      // 5,000.00 left: each takes its whole gain, the next group the rest.
      {Pounds(3000), Pounds(1000), Pounds(6000), Pounds(1000), Pounds(3000), Pounds(1000), Pounds(1000)},
      // Shares of a third: the losses times the gain, over the group's gains.
      {Pounds(2000), Pounds(1000), Pounds(2000), Pounds(1000), 6666700, 3333300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.losses);
    // The cases share one client, so the rows of the case before must go. The row references below
    // are taken anew each time for the same reason.
    F().SA108Page2GainsOnAssetsWithoutMixedUse->SetRowCount(0);
    F().SA108Page2CapitalLosses->SetRowCount(0);
    TSingleGroup& quoted = Gain(kQuoted, Pounds(1000), 90);
    TSingleGroup& big = Gain(kSettlor, c.bigGain, 100);
    TSingleGroup& small = Gain(kSettlor, c.smallGain, 100);
    TSingleGroup& lower = Gain(kSettlor, Pounds(2000), 90);
    Loss("Shares in C", c.losses);
    RunLosses();
    // The quoted gain comes first although its 90% is below the settlor's 100%: the type outranks
    // the rate.
    EXPECT_EQ(quoted.GetNumber(kLosses), c.quoted);
    // In the first case 2,000.00 x 3,000.00 / 4,000.00 gives 1,500.00. In the last, 1,000.00 x
    // 2,000.00 / 3,000.00 gives 666.67, held as 6666700; with 333.33 for the small gain the shares
    // still add up to 1,000.00.
    EXPECT_EQ(big.GetNumber(kLosses), c.big);
    EXPECT_EQ(small.GetNumber(kLosses), c.small);
    EXPECT_EQ(lower.GetNumber(kLosses), c.lower);
    // In the second case 1,000.00 of loss leaves 1,000.00, tapered to 900.00. In the others the
    // full 2,000.00 is tapered to 1,800.00.
    EXPECT_EQ(lower.GetNumber(kTapered), TaperedAt(Pounds(2000) - c.lower, 90));
  }
}

TEST_F(CapitalGainsLossesTest, LossesBroughtForwardAreUsedOnlyDownToTheExemptAmount) {
  // No losses have been run yet, so the copy that holds the losses brought forward in field 15
  // must be added by hand.
  F().SA108Page8->AddCopy(64);
  Summary().SetNumber(15, Pounds(10000));
  TSingleGroup& first = Gain(kQuoted, Pounds(9000), 100);
  RunLosses();
  // Only 1,300.00 of the 10,000.00 is used, because 9,000.00 less 1,300.00 is already the exempt
  // 7,700.00.
  EXPECT_EQ(first.GetNumber(kBroughtForward), Pounds(1300));
  EXPECT_EQ(first.GetNumber(kAfterLosses), Pounds(7700));
  EXPECT_EQ(F().SA108Page2->GetNumber(2), Pounds(1300));  // 8.6
  // A further gain takes what is left of them in full.
  TSingleGroup& second = Gain(kQuoted, Pounds(2000), 100);
  RunLosses();
  // Both rows have the same rate, so the test fixes only the sum: 11,000.00 - 7,700.00 = 3,300.00.
  // The second run works the figures out afresh and does not add to the first 1,300.00.
  EXPECT_EQ(first.GetNumber(kBroughtForward) + second.GetNumber(kBroughtForward), Pounds(3300));
  EXPECT_EQ(F().SA108Page2->GetNumber(2), Pounds(3300));
}

TEST_F(CapitalGainsLossesTest, IncomeLossesComeAfterTheLossesOfTheYear) {
  // The income losses are taken from the checklist, not from a row of page 2.
  F().SAChecklist->SetNumber(2, Pounds(2500));
  TSingleGroup& gain = Gain(kQuoted, Pounds(2000), 100);
  TSingleGroup& next = Gain(kQuoted, Pounds(4000), 90);
  Loss("Shares in E", Pounds(1500));
  RunLosses();
  EXPECT_EQ(gain.GetNumber(kLosses), Pounds(1500));
  // The year's losses leave 500.00 of this gain, which income losses cover. The other 2,000.00 of
  // the 2,500.00 moves on to the gain at 90%.
  EXPECT_EQ(gain.GetNumber(kIncomeLosses), Pounds(500));
  EXPECT_EQ(next.GetNumber(kIncomeLosses), Pounds(2000));
  EXPECT_EQ(F().SA108Page2->GetNumber(1), Pounds(2500));  // 8.5
}

TEST_F(CapitalGainsLossesTest, AClearedGainLeavesNoFiguresOfItsEarlierLosses) {
  TSingleGroup& gain = Gain(kQuoted, Pounds(5000), 100);
  Loss("Shares in F", Pounds(1000));
  RunLosses();
  ASSERT_EQ(gain.GetNumber(kTapered), Pounds(4000));
  // The loss row stays, so this run has a loss but no gain to set it against. The figures of the
  // first run must be reset, or the page would still show a tapered gain of 4,000.00.
  gain.SetNumber(3, 0);
  RunLosses();
  for (std::int32_t column : {kLosses, kAfterLosses, kTapered}) EXPECT_EQ(gain.GetNumber(column), 0) << column;
  EXPECT_EQ(F().SA108Page2->GetNumber(3), 0);
}

TEST_F(CapitalGainsLossesTest, ACloggedLossCountsInBox82OnlyWhateverItsCase) {
  TSingleGroup& gain = Gain(kQuoted, Pounds(5000), 100);
  Loss("Shares in G (Clogged)", Pounds(2000));
  Loss("Shares in H", Pounds(1000));
  RunLosses();
  // Both losses, 2,000.00 + 1,000.00, are in the total, but only the ordinary 1,000.00 reaches the
  // gain and box 8.10.
  EXPECT_EQ(F().SA108Page2->GetNumber(8), Pounds(3000));
  EXPECT_EQ(gain.GetNumber(kLosses), Pounds(1000));
  RunSummary();
  EXPECT_EQ(Summary().GetNumber(8), Pounds(1000));  // 8.10
}

TEST_F(CapitalGainsLossesTest, TheSummaryCountsThePageRowsByTypeAndFillsItsBoxes) {
  Gain(kQuoted, Pounds(9000), 100).SetText(1, "Rebasing election");
  Gain(kQuoted, Pounds(1000), 100);
  Gain(kSettlor, Pounds(500), 100);
  Loss("Land at J", Pounds(1000), kLand).SetChoice(1, 1);
  Loss("Shares in K", Pounds(500), kUnquoted);
  TExpandingGroup& mixed = *F().SA108Page2GainsOnAssetsWithMixedUse;
  TSingleGroup& row = *mixed.GetRow(mixed.AddRow());
  // The row has a type and no figures, yet it counts as one of the other transactions.
  row.SetChoice(0, kOther);
  RunLosses();
  RunSummary();
  TSingleGroup& s = Summary();
  EXPECT_EQ(s.GetNumber(0), Pounds(2));     // quoted shares
  EXPECT_EQ(s.GetNumber(1), Pounds(1));     // land and property
  EXPECT_EQ(s.GetNumber(2), Pounds(1));     // unquoted shares
  EXPECT_EQ(s.GetNumber(3), Pounds(1));     // settlor's gains
  EXPECT_EQ(s.GetNumber(4), Pounds(1));     // other transactions
  EXPECT_EQ(s.GetChoice(0), 2);             // an estimate used
  EXPECT_EQ(s.GetChoice(1), 2);             // reliefs given
  EXPECT_EQ(s.GetChoice(2), 0);             // no clogged losses
  EXPECT_EQ(s.GetNumber(5), Pounds(9000));  // 8.7: 10,500.00 less 1,500.00 of losses
  // 9,000.00 less the exempt 7,700.00.
  EXPECT_EQ(s.GetNumber(6), Pounds(1300));  // 8.8
  EXPECT_EQ(s.GetNumber(8), Pounds(1500));  // 8.10
  EXPECT_EQ(s.GetNumber(9), Pounds(1500));  // 8.11
  // The gains absorb all 1,500.00 of the losses, so none is left over.
  EXPECT_EQ(s.GetNumber(14), 0);            // 8.14
  EXPECT_EQ(F().SAChecklist->GetNumber(3), Pounds(1500));
}

TEST_F(CapitalGainsLossesTest, TheSummaryOfPageCG1) {
  TSingleGroup& p1 = *F().SA108P1;
  // Page CG1 is filled in with its results, F7 = F1 - F2 - F6, so RunLosses is not needed here.
  p1.SetNumber(0, Pounds(12000));  // F1
  p1.SetNumber(1, Pounds(2000));   // F2
  p1.SetNumber(5, Pounds(1000));   // F6
  p1.SetNumber(6, Pounds(9000));   // F7
  TExpandingGroup& table = *F().SA108P1Table;
  for (int i = 0; i < 2; ++i) table.SetCellNumber(table.AddRow(), 1, Pounds(5000));
  // One row marked as an estimate is enough to answer the summary's question with yes.
  table.GetRow(1)->SetChoice(0, 1);
  F().SA108Page8->AddCopy(64);
  Summary().SetNumber(15, Pounds(600));
  Summary().SetNumber(18, Pounds(800));
  RunSummary();
  TSingleGroup& s = Summary();
  EXPECT_EQ(s.GetNumber(0), Pounds(2));
  EXPECT_EQ(s.GetChoice(0), 2);
  EXPECT_EQ(s.GetNumber(5), Pounds(9000));  // 8.7 := F7
  EXPECT_EQ(s.GetNumber(8), Pounds(2000));  // 8.10
  EXPECT_EQ(s.GetNumber(9), Pounds(2000));  // 8.11
  // F6 uses 1,000.00 of earlier losses. The 600.00 in field 15 goes first and is used up, then
  // 400.00 of the 800.00 in field 18, which leaves 400.00 in field 21.
  EXPECT_EQ(s.GetNumber(16), Pounds(600));  // 8.16: later losses first
  EXPECT_EQ(s.GetNumber(19), Pounds(400));  // 8.19
  EXPECT_EQ(s.GetNumber(17), 0);
  EXPECT_EQ(s.GetNumber(21), Pounds(400));
  EXPECT_EQ(F().SAChecklist->GetNumber(3), Pounds(2000));
}

TEST_F(CapitalGainsLossesTest, ClearedPagesClearTheSummaryAndItsQuestions) {
  Gain(kQuoted, Pounds(1000), 100);
  Loss("Land at L", Pounds(300), kLand).SetChoice(1, 1);
  RunLosses();
  RunSummary();
  // Makes sure the answer was set, so that the 0 at the end shows it was cleared.
  ASSERT_EQ(Summary().GetChoice(0), 2);
  F().SA108Page2GainsOnAssetsWithoutMixedUse->SetRowCount(0);
  F().SA108Page2CapitalLosses->SetRowCount(0);
  // The losses must run again before the summary, since it is this run that empties page 2 of its
  // old results.
  RunLosses();
  ASSERT_TRUE(F().SA108Page2->IsEmpty());
  RunSummary();
  EXPECT_EQ(Summary().CountNonZero(0, 21), 0);
  EXPECT_EQ(Summary().GetChoice(0), 0);
  EXPECT_EQ(F().SAChecklist->GetNumber(3), 0);
}

TEST_F(CapitalGainsLossesTest, CloggedLossesHaveTheirOwnCopyOfTheSummaryWhileThereAreAny) {
  Gain(kQuoted, Pounds(4000), 100);
  Loss("Clogged. Shares in M", Pounds(1500));
  // The same loss again in the master table, this time marked by its flag instead of by its
  // description.
  Disposal("Shares in M", Pounds(-1500), true);
  F().SA108MasterTable->GetRow(0)->SetNumber(21, Pounds(1000));
  F().SAChecklist->SetNumber(0, Pounds(700));
  RunLosses();
  RunSummary();
  ASSERT_EQ(F().SA108Page8->GetCopyCount(), 2);
  TSingleGroup& c = Summary(1);
  EXPECT_EQ(c.GetNumber(8), Pounds(1500));  // 8.10: the clogged losses
  EXPECT_EQ(c.GetNumber(9), Pounds(1000));  // 8.11: those used
  EXPECT_EQ(c.GetNumber(14), Pounds(500));
  EXPECT_EQ(c.GetNumber(15), Pounds(700));
  // The 500.00 unused this year plus the 700.00 brought forward in field 15.
  EXPECT_EQ(c.GetNumber(20), Pounds(1200));
  EXPECT_EQ(Summary().GetChoice(2), 2);
  EXPECT_EQ(F().SAChecklist->GetNumber(3), Pounds(500));

  F().SA108MasterTable->SetRowCount(0);
  F().SAChecklist->SetNumber(0, 0);
  // The clogged loss is still in the table on page 2, but with the master table and the checklist
  // cleared the second copy goes. The reference c belonged to that copy and must not be used after
  // this run.
  RunSummary();
  EXPECT_EQ(F().SA108Page8->GetCopyCount(), 1);
  EXPECT_EQ(Summary().GetChoice(2), 0);
}

}  // namespace
