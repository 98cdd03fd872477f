// The SA100 totals: worksheets totalled into the return with their tax
// credits, the page questions, and the dates the married couple's
// allowance needs, with the claim kept or derived.
#include <gtest/gtest.h>

#include <functional>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/sa100common.h"
#include "module/calc/sa100totals.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Checks what CalculateSA100Totals writes into a return: a test fills worksheet rows or boxes
// through the client's forms, runs the step and reads the results back from the same forms. The
// constructor begins a calculation before anything is filled. Run builds a new TCalculation over
// the same client, so a second Run in a test meets the figures and flags the first one left. Type
// puts an entry under the user's source, for the test that tells an answer given from an answer
// derived. Tests whose cases must not mix build a fresh client for each case.
class SA100TotalsTest : public ::testing::Test {
 protected:
  SA100TotalsTest() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  TSingleGroup& SA100() { return *Forms().SA100; }
  TSingleGroup& Info() { return *Forms().SAInfo; }
  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    CalculateSA100Totals(calculation);
  }
  // Values the user types, under the entry source.
  template <typename Enter>
  void Type(Enter enter) {
    client.SetChangeSource(kSourceEntry);
    enter();
    // The calculation source has to be back before Run, or the step's own writes would go in under
    // the entry source.
    client.SetChangeSource(kSourceCalculation);
  }
  // AddRow answers the index of the row it adds, and the reference reaches the row in the table
  // itself, so values set through it are what Run totals.
  static TSingleGroup& NewRow(TExpandingGroup& table) { return *table.GetRow(table.AddRow()); }

  ret2003test::ReturnClient fixture;
  // Bound from fixture, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  TRet2003Client& client = *fixture.client;
};

TEST_F(SA100TotalsTest, TaxedInterestRowsGiveTheirCreditAndGrossAndKeepABlankRow) {
  TExpandingGroup& table = *Forms().SA100WSTaxedBankInterestTable;
  NewRow(table).SetNumber(0, 80 * kPound);
  Run();
  // The credit is a quarter of the net, a fifth of the gross: 80 net gives 20, and 80 + 20 makes
  // the 100 in number 5.
  EXPECT_EQ(table.GetCellNumber(0, 1), 20 * kPound);
  // One row was added and two are expected, because the step leaves a blank row after the last
  // filled one.
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(SA100().GetNumber(3), 80 * kPound);
  EXPECT_EQ(SA100().GetNumber(4), 20 * kPound);
  EXPECT_EQ(SA100().GetNumber(5), 100 * kPound);
  EXPECT_EQ(SA100().GetChoice(25), 2);
}

TEST_F(SA100TotalsTest, BoxesTypedWithoutAWorksheetTakeTheirCreditFromTheNetFigure) {
  struct Case {
    const char* box;
    // Index of the net box; its credit is expected at net + 1 and its gross at net + 2.
    std::int32_t net;
    Amount typed;
    Amount credit;
  };
  // Credits here keep four decimals: 30 / 4 = 7.50 is 75000, and 10 / 9 = 1.1111 is 11111, not cut
  // to the penny as a dividend row's credit is.
  const Case cases[] = {
      {"10.2 taxed interest at 25%", 3, 80 * kPound, 20 * kPound},
      {"10.5 interest distributions", 6, 30 * kPound, 75000},
      {"10.15 dividends at a ninth", 16, 90 * kPound, 10 * kPound},
      {"10.18 dividend distribution", 19, 10 * kPound, 11111},
      {"10.12 other income has no credit", 13, 50 * kPound, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // A new return for each case, so that the boxes of one case cannot add to the page of the
    // next.
    ret2003test::ReturnClient fresh;
    TRet2003Client& other = *fresh.client;
    other.BeginCalculation();
    TSingleGroup& sa100 = *other.Forms().SA100;
    other.SetChangeSource(kSourceEntry);
    sa100.SetNumber(c.net, c.typed);
    other.SetChangeSource(kSourceCalculation);
    TCalculation calculation{other, other.Forms(), *other.TaxConstants()};
    CalculateSA100Totals(calculation);
    // With no worksheet row to total, the typed net must survive the run and not be replaced by an
    // empty total.
    EXPECT_EQ(sa100.GetNumber(c.net), c.typed);
    EXPECT_EQ(sa100.GetNumber(c.net + 1), c.credit);
    EXPECT_EQ(sa100.GetNumber(c.net + 2), c.typed + c.credit);
  }
}

TEST_F(SA100TotalsTest, DividendRowsRoundTheirCreditToThePenny) {
  NewRow(*Forms().SA100WSDividendsTable).SetNumber(0, 10 * kPound);
  Run();
  EXPECT_EQ(SA100().GetNumber(17), 11100);  // 1.1111 rounded
  // The gross is built on the rounded credit: 10.00 + 1.11 = 11.11.
  EXPECT_EQ(SA100().GetNumber(18), 111100);
}

// One return goes through three runs: 100 less the exempt 70 leaves 30, 50 is wholly exempt, and 0
// means no interest at all. The last two both read 0 and differ only in the calculated flag.
TEST_F(SA100TotalsTest, NationalSavingsInterestAboveTheExemptionIsTaxedAndZeroStillWritten) {
  TSingleGroup& list = *Forms().SAChecklist;
  list.SetNumber(10, 100 * kPound);
  Run();
  EXPECT_EQ(list.GetChoice(53), 1);
  EXPECT_EQ(SA100().GetNumber(9), 30 * kPound);

  list.SetNumber(10, 50 * kPound);
  Run();
  EXPECT_EQ(SA100().GetNumber(9), 0);
  EXPECT_NE(SA100().GetNumberFlags(9) & ffCalculated, 0) << "the zero is written as a calculated value";

  list.SetNumber(10, 0);
  Run();
  EXPECT_EQ(list.GetChoice(53), 0);
  // With the interest gone the flag set by the run before must go too, so the box counts as empty
  // and not as a calculated zero.
  EXPECT_EQ(SA100().GetNumberFlags(9) & ffCalculated, 0);
}

TEST_F(SA100TotalsTest, PolicyYearsAreFilledOnlyForASinglePolicy) {
  TExpandingGroup& annuities = *Forms().SA100WSGainsAnnuitiesTable;
  TSingleGroup& first = NewRow(annuities);
  first.SetNumber(0, 5 * kPound);
  first.SetNumber(1, 1000 * kPound);
  Run();
  EXPECT_EQ(SA100().GetNumber(41), 5 * kPound);
  EXPECT_EQ(SA100().GetNumber(42), 1000 * kPound);

  TSingleGroup& second = *annuities.GetRow(1);  // the blank row kept at the end
  second.SetNumber(0, 3 * kPound);
  second.SetNumber(1, 500 * kPound);
  Run();
  // Policies of 5 and 3 years have no single figure to show, so the 5 written by the first run
  // must be cleared, while the gains add up: 1000 + 500.
  EXPECT_EQ(SA100().GetNumber(41), 0);
  EXPECT_EQ(SA100().GetNumber(42), 1500 * kPound);
  EXPECT_EQ(SA100().GetChoice(27), 2);
}

TEST_F(SA100TotalsTest, InsuranceAndLifeInsuranceGainsCarryTheirNotionalTax) {
  NewRow(*Forms().SA100WSGainsInsuranceTable).SetNumber(2, 1000 * kPound);
  NewRow(*Forms().SA100WSGainsLifeInsuranceTable).SetNumber(2, 1000 * kPound);
  Run();
  // The notional tax is a share of the gain, 22% here (220 on 1000) and 20% for life insurance
  // (200 on 1000); the gain itself is carried over unchanged.
  EXPECT_EQ(Forms().SA100WSGainsInsuranceTable->GetCellNumber(0, 1), 220 * kPound);
  EXPECT_EQ(SA100().GetNumber(45), 1000 * kPound);
  EXPECT_EQ(SA100().GetNumber(44), 220 * kPound);
  EXPECT_EQ(SA100().GetNumber(48), 1000 * kPound);
  EXPECT_EQ(SA100().GetNumber(47), 200 * kPound);
}

TEST_F(SA100TotalsTest, PensionPaymentsAreGrossedUpFromTheNetPaid) {
  TSingleGroup& row = NewRow(*Forms().SA100WSQualifyingPaymentsTable);
  row.SetText(0, "Scheme");
  row.SetNumber(0, 78 * kPound);
  NewRow(*Forms().SA100WSQualifyingPaymentsTable).SetNumber(0, 78 * kPound);  // no name: not grossed up
  Forms().SAChecklist->SetNumber(31, 39 * kPound);
  Run();
  // Only the named row counts: 78 / 0.78 = 100. Had the unnamed row been grossed up as well, this
  // would be 200.
  EXPECT_EQ(SA100().GetNumber(64), 100 * kPound);
  // The checklist's 39 is grossed up at the same rate: 39 / 0.78 = 50.
  EXPECT_EQ(SA100().GetNumber(65), 50 * kPound);
  EXPECT_EQ(SA100().GetNumber(67), 50 * kPound);
  EXPECT_EQ(SA100().GetChoice(29), 2);
}

TEST_F(SA100TotalsTest, CapitalGainsQuestionNeedsProceedsAboveTheLimit) {
  TExpandingGroup& disposals = *Forms().SA108P1Table;
  // Exactly 15,400 is not above the limit, so both choices stay at 0 after the first run.
  NewRow(disposals).SetNumber(1, 15400 * kPound);
  Run();
  EXPECT_EQ(SA100().GetChoice(19), 0);
  EXPECT_EQ(SA100().GetChoice(21), 0);
  // The value is 1 and not kPound, a ten-thousandth of a pound, the smallest amount there is; it
  // is enough to turn the answer.
  NewRow(*Forms().SA108Page2CapitalLosses).SetNumber(2, 1);
  Run();
  EXPECT_EQ(SA100().GetChoice(19), 2);
  EXPECT_EQ(SA100().GetChoice(21), 1);
}

TEST_F(SA100TotalsTest, SelfEmploymentQuestionFollowsTheFirstPageInUse) {
  TMultiSingle& pages = *Forms().SA103;
  Run();
  EXPECT_EQ(SA100().GetChoice(6), 0) << "no page: the answer is left alone";
  pages.AppendCopy(0);  // an empty first page
  // The page in use is the second copy, so a step that looked at the first copy alone would miss
  // it.
  TSingleGroup& second = static_cast<TSingleGroup&>(*pages.AppendCopy(0));
  second.SetNumber(90, kPound);
  Run();
  EXPECT_EQ(SA100().GetChoice(6), 2);
  EXPECT_EQ(SA100().GetChoice(7), 1);
  second.SetNumber(90, 0);
  Run();
  // Pages exist but none is in use, so the earlier answer of 2 is taken back; with no page at all
  // it would not be touched.
  EXPECT_EQ(SA100().GetChoice(6), 0);
}

// SAInfo numbers and choices of the allowance dates.
constexpr std::int32_t kSpouseBorn = 0, kMarried = 1, kBorn = 2, kClaim = 11;

// The man's own date is used if he was born early enough, otherwise his wife's: born 1936 with a
// wife born 1934, he gets her date in 123 and nothing in 122. The marriage date is passed on only
// beside a qualifying date, and a woman who does not claim gets none.
TEST_F(SA100TotalsTest, AllowanceDatesFollowTheOlderPartnerBornBefore1935) {
  struct Case {
    const char* who;
    std::uint8_t gender;
    Amount born, spouseBorn, married;
    Amount own, spouse, marriage;  // SA100[122], [123], [124]
  };
  const Amount d1936 = DateAmount(1936, 1, 1), d1934 = DateAmount(1934, 1, 1), d1930 = DateAmount(1930, 5, 1);
  const Amount wed = DateAmount(2002, 8, 20);
  const Case cases[] = {
      {"man born 1936, wife 1934", 2, d1936, d1934, 0, 0, d1934, 0},
      {"man born 1930", 2, d1930, 0, 0, d1930, 0, 0},
      {"man born 1930 married in the year", 2, d1930, 0, wed, d1930, 0, wed},
      {"spouse born 1936, own date empty", 2, 0, DateAmount(1936, 6, 10), 0, 0, 0, 0},
      {"woman not claiming", 1, d1930, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ret2003test::ReturnClient fresh;
    TRet2003Client& other = *fresh.client;
    other.BeginCalculation();
    TSingleGroup& info = *other.Forms().SAInfo;
    info.SetChoice(1, 2);  // married at the start of the year
    info.SetChoice(fields::SAInfo::kGenderChoice, c.gender);
    info.SetNumber(kBorn, c.born);
    info.SetNumber(kSpouseBorn, c.spouseBorn);
    info.SetNumber(kMarried, c.married);
    TCalculation calculation{other, other.Forms(), *other.TaxConstants()};
    CalculateSA100Totals(calculation);
    TSingleGroup& sa100 = *other.Forms().SA100;
    EXPECT_EQ(sa100.GetNumber(122), c.own);
    EXPECT_EQ(sa100.GetNumber(123), c.spouse);
    EXPECT_EQ(sa100.GetNumber(124), c.marriage);
    // At most one of the two dates is filled in these cases, so their sum is non-zero exactly when
    // the question must be answered.
    EXPECT_EQ(sa100.GetChoice(31), c.own + c.spouse != 0 ? 2 : 0);
  }
}

TEST_F(SA100TotalsTest, AllowanceDatesAreClearedWhenNotMarried) {
  Info().SetChoice(1, 2);
  Info().SetChoice(fields::SAInfo::kGenderChoice, 2);
  Info().SetNumber(kBorn, DateAmount(1930, 1, 1));
  Run();
  // Without this check the final zero would also pass if the date had never been written.
  ASSERT_NE(SA100().GetNumber(122), 0);
  Info().SetChoice(1, 0);
  Run();
  EXPECT_EQ(SA100().GetNumber(122), 0);
}

// Three runs on one return, each depending on what the last one left in the claim: empty, then
// calculated, then typed. The calculated flag tells the step whether it may derive the claim
// again.
TEST_F(SA100TotalsTest, TheAllowanceClaimKeepsTheUsersAnswerElseFollowsTheSplit) {
  Info().SetChoice(1, 2);
  Info().SetChoice(fields::SAInfo::kGenderChoice, 1);
  Info().SetNumber(kBorn, DateAmount(1939, 1, 1));
  Info().SetNumber(kSpouseBorn, DateAmount(1930, 1, 1));

  // Empty: derived from the split in the same run, as a calculated choice.
  Type([&] { SA100().SetChoice(34, 2); });
  Run();
  EXPECT_EQ(Info().GetChoice(kClaim), 1);
  EXPECT_NE(Info().GetChoiceFlags(kClaim) & ffCalculated, 0);
  EXPECT_EQ(SA100().GetNumber(123), DateAmount(1930, 1, 1)) << "a claiming woman gets her husband's date";

  // Calculated: derived again when the split is withdrawn.
  Type([&] { SA100().SetChoice(34, 0); });
  Run();
  // The 1 from the first run carries the calculated flag, so it does not count as the user's
  // answer and falls with the split.
  EXPECT_EQ(Info().GetChoice(kClaim), 0);
  EXPECT_EQ(SA100().GetNumber(123), 0);

  // The user's answer stays whatever the split says.
  Type([&] { Info().SetChoice(kClaim, 1); });
  Run();
  EXPECT_EQ(Info().GetChoice(kClaim), 1);
  // The run must not mark the user's answer as calculated, or a later run would feel free to
  // change it.
  EXPECT_EQ(Info().GetChoiceFlags(kClaim) & ffCalculated, 0);
  EXPECT_EQ(SA100().GetNumber(123), DateAmount(1930, 1, 1));
}

// The cases share one return, so each also shows that the amount written for the case before is
// cleared. When the credit goes to the partner but the partner's answer is 0, neither box gets it.
TEST_F(SA100TotalsTest, ChildrensTaxCreditGoesToTheClaimant) {
  struct Case {
    std::uint8_t toPartner, partnerAnswer;
    Amount you, partner;
  };
  const Case cases[] = {{0, 0, 500 * kPound, 0}, {1, 2, 0, 500 * kPound}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    // Both answers in one number, 12 for {1, 2}; the cast is there because a uint8_t would print
    // as a character.
    SCOPED_TRACE(static_cast<int>(c.toPartner * 10 + c.partnerAnswer));
    SA100().SetNumber(131, 500 * kPound);
    SA100().SetChoice(37, c.toPartner);
    Forms().SAChecklist->SetChoice(34, c.partnerAnswer);
    Run();
    EXPECT_EQ(SA100().GetNumber(82), c.you);
    EXPECT_EQ(SA100().GetNumber(83), c.partner);
  }
}

}  // namespace
