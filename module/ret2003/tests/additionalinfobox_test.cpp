// Box 23.5: pension payers and life policies listed when a box holds
// several, the explanations and notes each appended when its condition
// holds, the box cut at 20 lines; and the pages' descriptive texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/testing/pounds.h"
#include "module/calc/additionalinfobox.h"
#include "module/calc/calculation.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Checks BuildAdditionalInformation through a client held in memory: a test sets fields by index
// on the return's pages, runs the build and reads the box from text 0 of SA100. Text 8 receives
// the note that goes with a pension list, text 9 what does not fit the box. The client is
// initialised and begins a calculation before its forms are filled. Fields keep their values
// between runs, so a second run shows what a change adds or clears. Years writes a period as an
// amount with tenths: Years(5, 9) is 5.9.
constexpr Amount Years(std::int64_t years, std::int64_t tenths = 0) {
  return years * kAmountScale + tenths * (kAmountScale / 10);
}

// Module strings shown by number, so a test sees which one was used.
class NumberedStrings : public ret2003test::NoDefinitions {
 public:
  std::string GetModuleString(std::int32_t number) override { return "<" + std::to_string(number) + ">"; }
};

class AdditionalInfoTest : public ::testing::Test {
 protected:
  AdditionalInfoTest() : client(definitions, &information, nullptr) {
    client.Initialize();
    client.BeginCalculation();
  }

  const TRet2003Forms& F() { return client.Forms(); }
  // Wraps the same client in a new calculation each time, so a test can change a field and run
  // again on the same return.
  std::string Run() {
    TCalculation calc{client, client.Forms(), *client.TaxConstants()};
    BuildAdditionalInformation(calc);
    return F().SA100->GetText(0);
  }
  // What the three amounts mean depends on the table: after tax, tax deducted and overseas
  // deduction for a pension; years, tax treated as paid and gain for a policy.
  TSingleGroup& Row(TExpandingGroup& table, const std::string& name, Amount a, Amount b, Amount c = 0) {
    TSingleGroup& row = *table.GetRow(table.AddRow());
    row.SetText(0, name);
    row.SetNumber(0, a);
    row.SetNumber(1, b);
    row.SetNumber(2, c);
    return row;
  }

  // The definitions and the information come before the client, which is built from them: members
  // are constructed in declaration order and destroyed in reverse.
  NumberedStrings definitions;
  TClientInformation information{nullptr};
  TRet2003Client client;
};

TEST_F(AdditionalInfoTest, PensionPayersAreListedOnlyWhenThereAreTwoOrMore) {
  TExpandingGroup& pensions = *F().SA100WSPensionsTable;
  TSingleGroup& first = Row(pensions, "Acme", Pounds(1000), Pounds(250));
  // Number 3 is the gross. The build prints it as stored and does not add it up: the second payer,
  // left without one, shows 0.00 beside 12345.67 after tax.
  first.SetNumber(3, Pounds(1250));
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(F().SA100->GetText(8), "");

  // A row without a name still counts as a second payer and prints an empty name. Amounts are
  // padded to eight characters.
  Row(pensions, "", Pounds(12345, 67), 0);
  EXPECT_EQ(Run(),
            "<32>Payer-Acme After tax- 1000.00 Tax deducted-  250.00 Overseas deduction-    0.00 "
            "Gross before tax- 1250.00. "
            "Payer- After tax-12345.67 Tax deducted-    0.00 Overseas deduction-    0.00 Gross before tax-    0.00. ");
  EXPECT_EQ(F().SA100->GetText(8), "<31>");
}

TEST_F(AdditionalInfoTest, PoliciesAreListedOnlyWithGainsOnSeveral) {
  // Only whole years are printed, so 5.9 comes out as "5 years".
  Row(*F().SA100WSGainsInsuranceTable, "Life One", Years(5, 9), Pounds(100), Pounds(2000));
  EXPECT_EQ(Run(), "");

  Row(*F().SA100WSGainsInsuranceTable, "Life Two", Years(3), 0, Pounds(500));
  F().SA100->SetChoice(15, 1);
  // Box 6.6 takes its years from number 5 and its gain from number 7 of this page; no name or tax
  // is set, hence the blank and the 0.00.
  F().SA106Page2->SetNumber(5, Years(7));
  F().SA106Page2->SetNumber(7, Pounds(3000));
  EXPECT_EQ(Run(),
            "Box 12.3 consists of the following policies Life One, 5 years, tax treated as paid   100.00, "
            "amount of gain  2000.00. "
            "Box 12.3 consists of the following policies Life Two, 3 years, tax treated as paid     0.00, "
            "amount of gain   500.00. "
            "Box 6.6 consists of the following policies , 7 years, tax treated as paid     0.00, "
            "amount of gain  3000.00. ");
}

TEST_F(AdditionalInfoTest, EachNoteIsAppendedWhenItsConditionHolds) {
  // The expected text is the whole box, so a note that appears without its condition fails the
  // case too.
  struct Case {
    const char* name;
    std::function<void(const TRet2003Forms&)> set;
    std::string expected;
  } const cases[] = {
      {"other income",
       [](const TRet2003Forms& f) {
         f.SAChecklist->SetChoice(20, 1);
         f.SA100->SetText(70, "Royalties. ");
       },
       "Royalties. "},
      {"other income with losses",
       [](const TRet2003Forms& f) {
         f.SAChecklist->SetChoice(20, 1);
         f.SAChecklist->SetChoice(21, 1);
         f.SA100->SetText(70, "Royalties. ");
       },
       ""},
      {"wife born before 1935",
       [](const TRet2003Forms& f) {
         // Choice 3 is the gender, 1 for a woman, and number 2 the date of birth. Both texts are
         // filled to show that only text 61 is taken here.
         f.SAInfo->SetChoice(1, 2);
         f.SAInfo->SetChoice(3, 1);
         f.SAInfo->SetNumber(2, DateAmount(1927, 5, 1));
         f.SA100->SetText(61, "Wife. ");
         f.SA100->SetText(62, "Husband. ");
       },
       "Wife. "},
      {"husband both born later",
       [](const TRet2003Forms& f) {
         f.SAInfo->SetChoice(1, 2);
         f.SAInfo->SetChoice(3, 2);
         f.SAInfo->SetNumber(2, DateAmount(1954, 5, 1));
         // 6 April 1935 itself already counts as born later, so text 62 stays out.
         f.SAInfo->SetNumber(0, DateAmount(1935, 4, 6));
         f.SA100->SetText(62, "Husband. ");
       },
       ""},
      {"no pay from an office",
       [](const TRet2003Forms& f) {
         auto& page = static_cast<TSingleGroup&>(*f.SA101->AppendCopy(0));
         page.SetText(1, "Parish council. ");
         page.SetChoice(9, 1);
       },
       "Parish council. <29>"},
      {"partnership investment income",
       [](const TRet2003Forms& f) {
         f.SA150Income->SetNumber(8, Pounds(10));
         f.IR300->SetNumber(1, Pounds(10));
       },
       "<70>"},
      {"joint property",
       [](const TRet2003Forms& f) {
         f.SAChecklist->SetChoice(87, 1);
         f.SA105->SetChoice(5, 1);
         f.SA100->SetText(67, "J Smith");
         f.SA100->SetText(76, "AB1 2CD");
       },
       "Jointly owned property nominated person. Name-J Smith Address-   Postcode-AB1 2CD. "},
      {"payments on account reduced",
       [](const TRet2003Forms& f) {
         f.SA100->SetNumber(93, Pounds(1));
         f.SA100->SetText(72, "Lower profits. ");
         // Text 77 depends on no other field, as the overflow test shows, and follows the other
         // notes.
         f.SA100->SetText(77, "End.");
       },
       "Lower profits. End."},
  };
  for (const Case& c : cases) {
    // A client of its own for each case, so that no field set by one case reaches the next.
    NumberedStrings strings;
    TClientInformation info{nullptr};
    TRet2003Client own(strings, &info, nullptr);
    own.Initialize();
    own.BeginCalculation();
    c.set(own.Forms());
    TCalculation calc{own, own.Forms(), *own.TaxConstants()};
    BuildAdditionalInformation(calc);
    EXPECT_EQ(own.Forms().SA100->GetText(0), c.expected) << c.name;
  }
}

TEST_F(AdditionalInfoTest, TextBeyondTwentyLinesGoesToTheOverflow) {
  std::string text;
  // Sentences of 45 or 46 characters, 2,750 in all. Box and overflow joined must give the text
  // back, so the cut may drop nothing, not even a blank.
  for (int i = 0; i < 60; ++i) text += "Word" + std::to_string(i) + " and some further words to fill a line. ";
  F().SA100->SetText(77, text);
  const std::string box = Run();
  const std::string overflow = F().SA100->GetText(9);
  EXPECT_FALSE(box.empty());
  EXPECT_FALSE(overflow.empty());
  EXPECT_EQ(box + overflow, text);

  // The overflow of the run before must be cleared once the text fits.
  F().SA100->SetText(77, "Short.");
  EXPECT_EQ(Run(), "Short.");
  EXPECT_EQ(F().SA100->GetText(9), "");
}

TEST_F(AdditionalInfoTest, PagesJoinTheirDescriptiveTexts) {
  auto& business = static_cast<TSingleGroup&>(*F().SA103->AppendCopy(0));
  // Each text carries its own number, so the joined result shows which were taken and in what
  // order: 11, 12 and 16 are left out.
  for (std::int32_t text = 11; text <= 17; ++text) business.SetText(text, "[" + std::to_string(text) + "]");
  business.SetChoice(3, 1);
  business.SetChoice(5, 1);
  business.SetChoice(15, 1);
  business.SetNumber(73, Pounds(1));
  auto& minister = static_cast<TSingleGroup&>(*F().SA101M->AppendCopy(0));
  minister.SetText(5, "[5]");
  minister.SetText(6, "[6]");
  Run();
  EXPECT_EQ(business.GetText(7), "[13][14][15][17]");
  EXPECT_EQ(minister.GetText(2), "[6]");
}

}  // namespace
