// The personal information kept in step with SA100, the questionnaire's
// allowance indicators, other taxable income, the unavailable marks and the
// indicators set once the return is calculated.
#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/sa100checklist.h"
#include "module/calc/sa100common.h"
#include "module/calc/sa100indicators.h"
#include "module/calc/sa100personal.h"
#include "module/client/formsetdefinitions.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/testing/moduleserver.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Tests the one bit and ignores other flags, such as ffCalculated, that may be set beside it.
bool Unavailable(std::int32_t flags) { return (flags & ffUnavailable) != 0; }

// Holds one client whose calculation has begun and runs single steps on it. What a test enters,
// and what earlier steps wrote, stays in the client between calls to Run, so a test can change one
// entry, run again and see which results follow.
class SA100StepsTest : public ::testing::Test {
 protected:
  SA100StepsTest() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  TSingleGroup& SA100() { return *Forms().SA100; }
  TSingleGroup& Info() { return *Forms().SAInfo; }
  TSingleGroup& List() { return *Forms().SAChecklist; }
  template <typename Step>
  void Run(Step step) {
    // The calculation object is built anew for each step. Only the client and its forms carry
    // results from one run to the next.
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    step(calculation);
  }
  template <typename Enter>
  void Type(Enter enter) {
    // Changes made inside enter count as the user's entries. The source is set back to calculation
    // afterwards, so that values the steps write later are not taken for typed ones.
    client.SetChangeSource(kSourceEntry);
    enter();
    client.SetChangeSource(kSourceCalculation);
  }
  static TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }

  // Has to precede client, which is a reference into it.
  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

// --- personal information --------------------------------------------------

TEST_F(SA100StepsTest, TheNameLineDropsMissingParts) {
  Info().SetText(1, "John");
  Info().SetText(2, "Smith");
  Run(UpdatePersonalInformation);
  EXPECT_EQ(Forms().SACalc->GetText(0), "John Smith");
  Info().SetText(45, "Mr");
  Run(UpdatePersonalInformation);
  EXPECT_EQ(Forms().SACalc->GetText(0), "Mr John Smith");
}

// The same detail is held in two groups, and an entry on either side is copied to the other. The
// number typed in SAInfo reaches SA100, and one typed later in SA100 goes back and replaces it.
// The date follows the same rule.
TEST_F(SA100StepsTest, PersonalDetailsFollowTheSideLastTyped) {
  Type([&] { Info().SetText(0, "1234567890"); });
  Run(UpdatePersonalInformation);
  EXPECT_EQ(SA100().GetText(1), "1234567890");

  client.BeginCalculation();
  Type([&] { SA100().SetText(1, "0987654321"); });
  Run(UpdatePersonalInformation);
  EXPECT_EQ(Info().GetText(0), "0987654321");

  Type([&] { Info().SetNumber(2, DateAmount(1950, 3, 1)); });
  Run(UpdatePersonalInformation);
  EXPECT_EQ(SA100().GetNumber(128), DateAmount(1950, 3, 1));
}

TEST_F(SA100StepsTest, AnAgentNomineeReceivesTheNomineeDetailsTwice) {
  SA100().SetChoice(52, 4);
  SA100().SetChoice(74, 1);
  Type([&] { Info().SetText(22, "Agent Ltd"); });
  Run(UpdatePersonalInformation);
  EXPECT_EQ(SA100().GetText(34), "Agent Ltd");
  EXPECT_EQ(SA100().GetText(27), "Agent Ltd");

  // Only the agent's mark is withdrawn. Text 34 keeps the nominee's name, while its second copy in
  // text 27 is emptied by the next run.
  SA100().SetChoice(74, 0);
  Run(UpdatePersonalInformation);
  EXPECT_EQ(SA100().GetText(34), "Agent Ltd");
  EXPECT_EQ(SA100().GetText(27), "") << "not the agent: the agent's boxes are emptied";
}

TEST_F(SA100StepsTest, TaxIsCalculatedForInternetFilersAndOnRequest) {
  for (std::int32_t choice : {5, 8}) {
    SCOPED_TRACE(choice);
    // Both choices are reset in each pass, so that choice 8 is tested without choice 5 left over.
    // It also shows that SA100 choice 49 falls back to 0 before either one raises it to 2.
    Info().SetChoice(5, 0);
    Info().SetChoice(8, 0);
    Run(UpdatePersonalInformation);
    EXPECT_EQ(SA100().GetChoice(49), 0);
    Info().SetChoice(choice, 1);
    Run(UpdatePersonalInformation);
    EXPECT_EQ(SA100().GetChoice(49), 2);
  }
}

// With the module's own definitions, which give each page its copy family.
TEST(SA100PersonalInformation, PagesThatMustExistGetOneCopyOnce) {
  ret2003test::ModuleServer server;
  TFormSetDefinitions definitions(server.Object());
  TClientInformation information{nullptr};
  TRet2003Client client(definitions, &information, nullptr);
  client.Initialize();
  client.BeginCalculation();
  TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
  UpdatePersonalInformation(calculation);
  // The second run must find the copies of the first and add none, which is why each count below
  // is 1 and not 2.
  UpdatePersonalInformation(calculation);
  const TRet2003Forms& f = client.Forms();
  for (TMultiSingle* pages : {f.SA102Page2, f.SA102Page3, f.SA102Page4, f.SA106Page4, f.SA108Page7}) {
    EXPECT_EQ(pages->GetCopyCount(), 1) << pages->Name();
  }
}

// --- checklist ---------------------------------------------------------------

TEST_F(SA100StepsTest, TheAllowanceOrCreditChoiceArisesOnlyForAnOlderMarriedParent) {
  // The cases vary one condition at a time around a married man born before 6 April 1935. Born on
  // that very day, he is already too young for the choice to arise.
  struct Case {
    const char* who;
    Amount born;
    std::uint8_t status;
    std::uint8_t nonResident;
    bool arises;
    int credit, allowance;  // SAChecklist choices 125 and 127
  };
  const Case cases[] = {
      {"married man born 1930", DateAmount(1930, 1, 1), 2, 0, true, 0, 0},
      {"married man born 6 April 1935", DateAmount(1935, 4, 6), 2, 0, false, 1, 0},
      {"single man born 1930", DateAmount(1930, 1, 1), 1, 0, false, 1, 0},
      {"married man born 1940, non-resident", DateAmount(1940, 1, 1), 2, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // Each case gets its own client, so that no choice or mark set by the previous case remains.
    ret2003test::ReturnClient fresh;
    TRet2003Client& other = *fresh.client;
    other.BeginCalculation();
    const TRet2003Forms& f = other.Forms();
    f.SAInfo->SetChoice(10, 1);  // a child born after 5 April 1986
    f.SAInfo->SetChoice(1, c.status);
    f.SAInfo->SetChoice(3, 2);
    f.SAInfo->SetNumber(2, c.born);
    f.SA109->SetChoice(0, c.nonResident);
    TCalculation calculation{other, f, *other.TaxConstants()};
    UpdateChecklist(calculation);
    // Where the choice arises, choice 118 is open and 125 to 127 stay 0, leaving the decision to
    // the user. Otherwise 118 is marked unavailable and 126 is set, and a resident parent gets the
    // credit in 125. The non-resident gets neither credit nor allowance.
    EXPECT_EQ(Unavailable(f.SAChecklist->GetChoiceFlags(118)), !c.arises);
    EXPECT_EQ(f.SAChecklist->GetChoice(126), c.arises ? 0 : 1);
    EXPECT_EQ(f.SAChecklist->GetChoice(125), c.credit);
    EXPECT_EQ(f.SAChecklist->GetChoice(127), c.allowance);
  }
}

TEST_F(SA100StepsTest, AnOlderMarriedManWithoutChildrenClaimsTheAllowance) {
  Info().SetChoice(2, 2);
  Info().SetNumber(2, DateAmount(1930, 1, 1));
  Info().SetChoice(3, 1);
  Run(UpdateChecklist);
  EXPECT_EQ(List().GetChoice(127), 0) << "a woman";
  // Only the sex changes between the two runs, so the allowance has to be worked out again from
  // the present entries.
  Info().SetChoice(3, 2);
  Run(UpdateChecklist);
  EXPECT_EQ(List().GetChoice(127), 1);
}

TEST_F(SA100StepsTest, OtherTaxableIncomeSetsOffItsExpensesAndAnswersTheQuestion) {
  TExpandingGroup& table = *Forms().SA100WSOtherTaxableIncomeTable;
  TSingleGroup& row = *table.GetRow(table.AddRow());
  // The row has 100 net and 50 of tax, which make 150 before tax in number 2. Of the 200 of
  // expenses only 150 can be set off, in number 4, and the remaining 50 goes to number 5.
  row.SetNumber(0, 100 * kPound);
  row.SetNumber(1, 50 * kPound);
  row.SetNumber(3, 200 * kPound);
  Run(UpdateChecklist);
  EXPECT_EQ(row.GetNumber(2), 150 * kPound);
  EXPECT_EQ(row.GetNumber(4), 150 * kPound);
  EXPECT_EQ(row.GetNumber(5), 50 * kPound);
  // The test added one row, but the table has two after the update. The reference to the first row
  // has to remain valid through that.
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(SA100().GetNumber(55), 150 * kPound);
  EXPECT_EQ(SA100().GetNumber(56), 200 * kPound);
  EXPECT_EQ(SA100().GetNumber(57), 150 * kPound);
  EXPECT_EQ(SA100().GetNumber(58), 50 * kPound);
  // The amounts also answer the question on SA100, set the checklist's own indicator and open
  // choice 72.
  EXPECT_EQ(SA100().GetChoice(28), 2);
  EXPECT_EQ(List().GetChoice(20), 1);
  EXPECT_FALSE(Unavailable(SA100().GetChoiceFlags(72)));
}

TEST_F(SA100StepsTest, MarksFollowTheirControllingEntries) {
  // With nothing entered, all four fields are closed. The entries that follow open them together
  // in a single run.
  Run(UpdateChecklist);
  EXPECT_TRUE(Unavailable(Info().GetNumberFlags(3))) << "date of death";
  EXPECT_TRUE(Unavailable(SA100().GetNumberFlags(97))) << "no Gift Aid";
  EXPECT_TRUE(Unavailable(SA100().GetNumberFlags(74))) << "no repayment";
  EXPECT_TRUE(Unavailable(SA100().GetNumberFlags(87))) << "not under PAYE";

  Info().SetChoice(6, 1);
  TExpandingGroup& giftAid = *Forms().SA100WSGiftAidTable;
  // The Gift Aid field opens through a total: the table's 100 is first added up into SA100 number
  // 96, and number 97 depends on there being an amount.
  giftAid.GetRow(giftAid.AddRow())->SetNumber(0, 100 * kPound);
  SA100().SetChoice(52, 2);
  List().SetChoice(79, 1);
  Run(UpdateChecklist);
  EXPECT_EQ(SA100().GetNumber(96), 100 * kPound);
  EXPECT_FALSE(Unavailable(Info().GetNumberFlags(3)));
  EXPECT_FALSE(Unavailable(SA100().GetNumberFlags(97)));
  EXPECT_FALSE(Unavailable(SA100().GetNumberFlags(74)));
  EXPECT_FALSE(Unavailable(SA100().GetNumberFlags(87)));
}

// Marks are set on each copy by that copy's own entries: the director's choice closes choice 8 on
// his page and leaves it open on the other employment. The first copy's reference is used after
// the second is appended, so copies must not move.
TEST_F(SA100StepsTest, PageFieldMarksOnEveryCopyAndRow) {
  TSingleGroup& employer = NewCopy(*Forms().SA101);
  TSingleGroup& director = NewCopy(*Forms().SA101);
  director.SetChoice(0, 1);
  TSingleGroup& business = NewCopy(*Forms().SA103);
  business.SetNumber(2, kPound);
  TSingleGroup& partner = NewCopy(*Forms().SA104);
  partner.SetNumber(85, kPound);
  TExpandingGroup& rentals = *Forms().SA105OtherRentalsTable;
  rentals.AddRow();
  Run(UpdateSA100Indicators);
  EXPECT_FALSE(Unavailable(employer.GetChoiceFlags(8)));
  EXPECT_TRUE(Unavailable(employer.GetChoiceFlags(9)));
  EXPECT_TRUE(Unavailable(director.GetChoiceFlags(8)));
  EXPECT_FALSE(Unavailable(director.GetChoiceFlags(10)));
  EXPECT_TRUE(Unavailable(business.GetNumberFlags(13)));
  EXPECT_TRUE(Unavailable(business.GetNumberFlags(119)));
  EXPECT_TRUE(Unavailable(partner.GetNumberFlags(84)));
  EXPECT_FALSE(Unavailable(partner.GetNumberFlags(85)));
  EXPECT_TRUE(Unavailable(rentals.GetRow(0)->GetNumberFlags(1)));

  // Numbers 84 and 85 exclude each other. While only 85 was filled, 84 was closed; with both
  // filled, 84 takes precedence and 85 is closed.
  partner.SetNumber(84, kPound);
  // The first amount of a rental row opens the second, which was closed while the first was empty.
  rentals.SetCellNumber(0, 0, kPound);
  Run(UpdateSA100Indicators);
  EXPECT_FALSE(Unavailable(partner.GetNumberFlags(84)));
  EXPECT_TRUE(Unavailable(partner.GetNumberFlags(85)));
  EXPECT_FALSE(Unavailable(rentals.GetRow(0)->GetNumberFlags(1)));
}

// --- indicators ----------------------------------------------------------------

TEST_F(SA100StepsTest, RepaymentClaimIsACalculatedChoiceThatClearsItself) {
  // The bank's name alone produces the claim. Because the answer carries the calculated flag, the
  // step may withdraw it once the name is gone.
  SA100().SetText(21, "Bank");
  Run(UpdateSA100Indicators);
  EXPECT_EQ(SA100().GetChoice(51), 2);
  EXPECT_NE(SA100().GetChoiceFlags(51) & ffCalculated, 0);
  SA100().SetText(21, "");
  Run(UpdateSA100Indicators);
  EXPECT_EQ(SA100().GetChoice(51), 0);

  // Typed by the user, the same value 2 does not depend on the bank's name, which is empty at this
  // point.
  Type([&] { SA100().SetChoice(51, 2); });
  Run(UpdateSA100Indicators);
  EXPECT_EQ(SA100().GetChoice(51), 2) << "the user's answer stays";
}

TEST_F(SA100StepsTest, TaxCalculationBoxesAreClearedWhenTheTaxIsNotCalculated) {
  SA100().SetNumber(101, 10 * kPound);
  SA100().SetNumber(102, 5 * kPound);
  SA100().SetChoice(49, 2);
  Run(UpdateSA100Indicators);
  // The total is 10 and 5 pounds added together. Once choice 49 is withdrawn, the amounts it was
  // made from are cleared as well as the total, so they do not return if the choice is set again.
  EXPECT_EQ(SA100().GetNumber(94), 15 * kPound);
  SA100().SetChoice(49, 0);
  Run(UpdateSA100Indicators);
  EXPECT_EQ(SA100().GetNumber(94), 0);
  EXPECT_EQ(SA100().GetNumber(101), 0);
}

TEST_F(SA100StepsTest, SelfEmploymentPagesAreCountedWithTheLloydsPage) {
  NewCopy(*Forms().SA103);  // empty: not counted
  NewCopy(*Forms().SA103).SetText(0, "Shop");
  Forms().SA103L->SetText(6, "Syndicate");
  Run(UpdateSA100Indicators);
  EXPECT_EQ(SA100().GetChoice(69), 0) << "the question unanswered";
  // The pages were already filled in the first run, but the count is written only once choice 7 is
  // answered. It is then 2: the copy with a text and the Lloyd's page, held as text in 45.
  SA100().SetChoice(7, 1);
  Run(UpdateSA100Indicators);
  EXPECT_EQ(SA100().GetChoice(69), 1);
  EXPECT_EQ(SA100().GetText(45), "2");
}

// Four entries raise all the indicators below in one run. Most become 1, but SA100 choice 57 takes
// the value 2.
TEST_F(SA100StepsTest, IncomeIndicatorsOfTheQuestionnaire) {
  SA100().SetNumber(3, 80 * kPound);
  SA100().SetNumber(60, kPound);
  Info().SetChoice(9, 2);
  Forms().SA100WSPensions->SetNumber(2, kPound);
  Run(UpdateSA100Indicators);
  EXPECT_EQ(List().GetChoice(52), 1);
  EXPECT_EQ(List().GetChoice(13), 1);
  EXPECT_EQ(List().GetChoice(30), 1);
  EXPECT_EQ(List().GetChoice(25), 1);
  EXPECT_EQ(SA100().GetChoice(83), 1);
  EXPECT_EQ(List().GetChoice(10), 1);
  EXPECT_EQ(SA100().GetChoice(57), 2);
  EXPECT_EQ(SA100().GetChoice(62), 1);
}

}  // namespace
