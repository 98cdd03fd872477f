// The LandAndProperty and Trust sections of the filing document, and where
// they and Foreign stand among the sections, read back from the written
// document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa107.h"
#include "module/ret2003/tests/sectiondocument.h"

namespace {

using ret2003test::FilingRows;

// The distinct fill: amount i holds i + 1.00, text i holds "T" and i.
std::string N(std::int32_t field) { return std::to_string(field + 1) + ".00"; }
// Together with N this gives the expected text for a filled field. The two count differently: S(4)
// is "T4", but N(4) is "5.00", because the amounts start at 1 so that none of them is zero.
std::string S(std::int32_t field) { return "T" + std::to_string(field); }

// Overwrites each amount and text of the page but leaves its choices alone. Tests that need a box
// ticked set it separately, and any amount of their own must be set after this call.
void FillDistinct(TSingleGroup& page) {
  for (std::int32_t field = 0; field < page.GetNumberCount(); ++field) page.SetNumber(field, Pounds(field + 1));
  for (std::int32_t field = 0; field < page.GetTextCount(); ++field) page.SetText(field, S(field));
}

// (element, field) pairs of amounts under one path.
void AddAmounts(FilingRows& rows, const std::string& path,
                std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
  // The path is joined to the name as it stands, so it must bring its own trailing slash. A name
  // may itself contain a slash to reach one level deeper, as "RentsEtc/Income" does.
  for (const auto& [name, field] : amounts) rows.emplace_back(path + std::string(name), N(field));
}

// "Name: value" of the node's children of the given names, in order.
std::string ChildValues(const TXmlNode& node, std::initializer_list<std::string_view> names) {
  // Looks at direct children only and joins matches without a separator, in the order they stand
  // in the document. If both alternatives were written, the result would be something like "Loss:
  // 50.00Profit: 70.00", which equals neither expected text, so the comparison also proves that
  // one excludes the other.
  std::string found;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TXmlNode& child = *node.Children().Items(i);
    for (std::string_view name : names) {
      if (child.Name() == name) found += child.Name() + ": " + child.Value();
    }
  }
  return found;
}

// The paths of the elements below the node that hold "yes", each followed
// by a blank.
void YesPaths(const TXmlNode& node, const std::string& path, std::string& out) {
  // Goes depth first and carries the path down, so an element is listed before those below it. A
  // ticked flag two levels down comes out as, for example, "OtherProperty/PropertyIncomeCeased ".
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TXmlNode& child = *node.Children().Items(i);
    if (child.Value() == "yes") out += path + child.Name() + " ";
    YesPaths(child, path + child.Name() + "/", out);
  }
}

// Property and Trust tick the SA100 box for their section each time they hand out the page, so a
// test that gets its page through them has already met the first condition for the section. Tests
// about the boxes themselves go through Forms() instead, which ticks nothing.
class PropertyTrustSectionsTest : public ret2003test::SectionDocumentTest {
 protected:
  TSingleGroup& Property() {
    Return().SetChoice(fields::SA100::kLandAndPropertyPagesChoice, 1);
    return *Forms().SA105;
  }
  TSingleGroup& Trust() {
    Return().SetChoice(fields::SA100::kTrustsPagesChoice, 1);
    return *Forms().SA107;
  }
};

// The boxes and pages are set in a different order from the one expected, so the names can only
// come out right if the writer has a fixed order of its own.
TEST_F(PropertyTrustSectionsTest, SectionsFollowPartnershipsInDocumentOrder) {
  Property().SetNumber(19, Pounds(100));
  Trust().SetNumber(0, Pounds(50));
  // Nothing is put on the foreign pages here: for Foreign, the ticked box is enough to get the
  // section written.
  Return().SetChoice(fields::SA100::kForeignPagesChoice, 1);
  Return().SetChoice(fields::SA100::kPartnershipPagesChoice, 1);
  // Partnership pages come as copies, so the test adds one to go with the ticked box.
  NewCopy(*Forms().SA104);
  EXPECT_EQ(SectionNames(), "MainReturn Partnerships LandAndProperty Foreign Trust ");
}

// Each section needs its SA100 box ticked; land and property and trusts
// also need something on their page.
TEST_F(PropertyTrustSectionsTest, NoSectionWithoutItsBoxOrItsPage) {
  // The pages are filled through Forms() so that no SA100 box gets ticked on the way. The test
  // then takes the two conditions in turn: content without boxes, boxes without content, and
  // finally both.
  Forms().SA105->SetNumber(19, Pounds(100));
  Forms().SA107->SetNumber(0, Pounds(50));
  // This amount stays in place to the end and the foreign box is never ticked, so Foreign must be
  // missing from all three results.
  Forms().SA106Page2->SetNumber(4, Pounds(10));
  EXPECT_EQ(SectionNames(), "MainReturn ") << "boxes clear";

  // Setting the amounts back to 0 makes the pages count as empty again; a zero is not content.
  Forms().SA105->SetNumber(19, 0);
  Forms().SA107->SetNumber(0, 0);
  Return().SetChoice(fields::SA100::kLandAndPropertyPagesChoice, 1);
  Return().SetChoice(fields::SA100::kTrustsPagesChoice, 1);
  EXPECT_EQ(SectionNames(), "MainReturn ") << "empty pages";

  Forms().SA105->SetChoice(6, 1);  // a ticked box is something on the page
  // A text alone is enough as well, so together with the amounts used in other tests each kind of
  // field is shown to count as content.
  Forms().SA107->SetText(2, "note");
  EXPECT_EQ(SectionNames(), "MainReturn LandAndProperty Trust ");
}

TEST_F(PropertyTrustSectionsTest, RentARoomClaimWritesOnlyTheTwoFlags) {
  TSingleGroup& page = Property();
  // With the whole page filled, whatever the claim fails to suppress would show up in the outline.
  FillDistinct(page);
  // Choice 0 is the rent-a-room claim and choice 1 the holiday lettings flag. The claim wins:
  // although holiday lettings are ticked as well, neither FurnishedHolidayLettings nor
  // OtherProperty is written.
  page.SetChoice(0, 1);
  page.SetChoice(1, 1);
  EXPECT_EQ(Outline("LandAndProperty"),
            "LandAndProperty\n"
            "  ClaimingRentARoomRelief: yes\n"
            "  FromFurnishedHolidayLettings: yes\n");
}

// Without holiday lettings, other property alone: every container and flag
// in its place, the amounts left out but the one given.
TEST_F(PropertyTrustSectionsTest, OtherPropertyAlone) {
  // Field 19 is box 5.20 and field 31 is box 5.31: the index runs one behind the box number at
  // first, and the two agree once box 5.22A has taken a place of its own.
  Property().SetNumber(19, Pounds(4500));
  // A negative net result is written with its sign. No TotalIncome line appears for the 4500
  // either, so setting a field here does not fill in the totals that depend on it.
  Property().SetNumber(31, Pounds(-200));
  EXPECT_EQ(Outline("LandAndProperty"),
            "LandAndProperty\n"
            "  ClaimingRentARoomRelief: no\n"
            "  FromFurnishedHolidayLettings: no\n"
            "  OtherProperty\n"
            "    Income\n"
            "      RentsEtc\n"
            "        Income: 4500.00\n"
            "    Expenses\n"
            "    NetProfitLoss: -200.00\n"
            "    TaxAdjustments\n"
            "      Claim100CapitalAllowances: no\n"
            "      EnhancedCapitalAllowances: no\n"
            "    IncludesDetailsOfPropertyLetJointly: no\n"
            "    PropertyIncomeCeased: no\n");
}

// Box 5.15 above 0 writes Loss, else box 5.14 writes Profit; other property
// alike with boxes 5.40 and 5.41.
TEST_F(PropertyTrustSectionsTest, ProfitOrLoss) {
  // The first amount goes to boxes 5.15 and 5.40, the second to boxes 5.14 and 5.41. The first one
  // decides in both containers, but its meaning is reversed: it is the loss for holiday lettings
  // and the profit for other property.
  struct Case {
    std::int64_t first, second;
    std::string holiday, other;
  };
  // In the first row both amounts are above 0 and only the deciding one is written. The third row
  // shows that -5 is treated like 0 and falls through to the other box, and the last that two
  // zeros write neither element.
  const std::vector<Case> cases = {
      {50, 70, "Loss: 50.00", "AdjustedProfit: 50.00"},
      {0, 70, "Profit: 70.00", "AdjustedLoss: 70.00"},
      {-5, 70, "Profit: 70.00", "AdjustedLoss: 70.00"},
      {0, 0, "", ""},
  };
  TSingleGroup& page = Property();
  // Without this flag the FurnishedHolidayLettings container is not written, and the lookup below,
  // which is dereferenced directly, would have no node. It also keeps something on the page for
  // the row of zeros.
  page.SetChoice(1, 1);
  for (const Case& c : cases) {
    page.SetNumber(14, Pounds(c.first));
    page.SetNumber(13, Pounds(c.second));
    page.SetNumber(40, Pounds(c.first));
    page.SetNumber(41, Pounds(c.second));
    // The section is fetched anew in each pass, after the row's four amounts are in place.
    TXmlNode& section = *Section("LandAndProperty");
    EXPECT_EQ(ChildValues(*section.FindNode("FurnishedHolidayLettings", false), {"Loss", "Profit"}), c.holiday)
        << c.first << " " << c.second;
    EXPECT_EQ(ChildValues(*section.FindNode("OtherProperty", false), {"AdjustedProfit", "AdjustedLoss"}), c.other)
        << c.first << " " << c.second;
  }
}

TEST_F(PropertyTrustSectionsTest, AdditionalInformationIsFifteenLines) {
  TSingleGroup& trust = Trust();
  // The text is 110 * 20 = 2200 characters long. The element holds 15 lines of 110, which is 1650
  // characters, and the remaining 550 are dropped.
  trust.SetText(2, std::string(110 * 20, 'x'));
  const std::string outline = Outline("Trust", "AdditionalInformation");
  std::string expected = "AdditionalInformation\n";
  for (int line = 0; line < 15; ++line) expected += "  Line: " + std::string(110, 'x') + "\n";
  EXPECT_EQ(outline, expected);
  // A text of blanks counts as no text: the element is left out altogether and not written with an
  // empty line.
  trust.SetText(2, "   ");
  EXPECT_EQ(Outline("Trust", "AdditionalInformation"), "");
}

// Every amount and text a value of its own; each element written must
// carry the box the paper return puts under it, named by its moduledata
// label (fields::SA105::kBox5_1 is box 5.1).
TEST_F(PropertyTrustSectionsTest, EveryLandAndPropertyValue) {
  TSingleGroup& page = Property();
  // The fill leaves choice 0 clear, which matters here: with the rent-a-room claim ticked, none of
  // the values below would be written.
  FillDistinct(page);
  // Needed for the FurnishedHolidayLettings rows, as that container is written only with this flag
  // set.
  page.SetChoice(1, 1);
  FilingRows rows;
  const std::string holiday = "FurnishedHolidayLettings/";
  // Each row pairs a path with the text N gives for the field. Box 5.1 is field 0 and expects
  // "1.00", and box 5.15 is field 14 and expects "15.00".
  AddAmounts(rows, holiday,
             {{"Income", fields::SA105::kBox5_1},
              {"NetProfit", fields::SA105::kBox5_9},
              {"Loss", fields::SA105::kBox5_15}});  // box 5.15 above 0: no Profit
  AddAmounts(rows, holiday + "Expenses/",
             {{"RentsEtc", fields::SA105::kBox5_2},
              {"RepairsEtc", fields::SA105::kBox5_3},
              {"FinanceEtc", fields::SA105::kBox5_4},
              {"LegalAndProfessionalCosts", fields::SA105::kBox5_5},
              {"CostOfServicesProvided", fields::SA105::kBox5_6},
              {"OtherExpenses", fields::SA105::kBox5_7},
              {"Total", fields::SA105::kBox5_8}});
  AddAmounts(rows, holiday + "TaxAdjustments/",
             {{"PrivateUse", fields::SA105::kBox5_10},
              {"BalancingCharges", fields::SA105::kBox5_11},
              {"TotalAdditions", fields::SA105::kBox5_12},
              {"CapitalAllowances", fields::SA105::kBox5_13}});
  // These three stand directly under FurnishedHolidayLettings, not inside its TaxAdjustments, so
  // they need a call of their own with the shorter path.
  AddAmounts(rows, holiday,
             {{"LossOffsetAgainstTotalIncome", fields::SA105::kBox5_16},
              {"LossCarriedBack", fields::SA105::kBox5_17},
              {"LossOffsetAgainstOtherIncomeFromProperty", fields::SA105::kBox5_18}});
  const std::string other = "OtherProperty/";
  // Two of the names go a level deeper by themselves: the rents and the tax deducted from them
  // share the RentsEtc element.
  AddAmounts(rows, other + "Income/",
             {{"FurnishedHolidayLettingsProfits", fields::SA105::kBox5_19},
              {"RentsEtc/Income", fields::SA105::kBox5_20},
              {"RentsEtc/TaxDeducted", fields::SA105::kBox5_21},
              {"ChargeablePremium", fields::SA105::kBox5_22},
              {"ReversePremium", fields::SA105::kBox5_22A},
              {"TotalIncome", fields::SA105::kBox5_23}});
  AddAmounts(rows, other + "Expenses/",
             {{"RentEtc", fields::SA105::kBox5_24},
              {"RepairsEtc", fields::SA105::kBox5_25},
              {"FinanceEtc", fields::SA105::kBox5_26},
              {"LegalAndProfesssionalCosts", fields::SA105::kBox5_27},
              {"CostOfServicesProvided", fields::SA105::kBox5_28},
              {"OtherExpenses", fields::SA105::kBox5_29},
              {"TotalExpenses", fields::SA105::kBox5_30}});
  AddAmounts(rows, other + "TaxAdjustments/",
             {{"PrivateUse", fields::SA105::kBox5_32},
              {"BalancingCharges", fields::SA105::kBox5_33},
              {"TotalTaxAdditions", fields::SA105::kBox5_34},
              {"RentARoomExemptAmount", fields::SA105::kBox5_35},
              {"CapitalAllowances", fields::SA105::kBox5_36},
              {"WearAndTear", fields::SA105::kBox5_37},
              {"FurnishedHolidayLettingsLosses", fields::SA105::kBox5_38},
              {"TotalTaxReductions", fields::SA105::kBox5_39}});
  // The rows are grouped by path and not by place in the document: NetProfitLoss is added here
  // after the adjustments, though OtherPropertyAlone shows it written before them.
  AddAmounts(rows, other,
             {{"NetProfitLoss", fields::SA105::kBox5_31},
              {"AdjustedProfit", fields::SA105::kBox5_40},  // box 5.40 above 0: no AdjustedLoss
              {"LossBroughtForward", fields::SA105::kBox5_42},
              {"ProfitForYear", fields::SA105::kBox5_43},
              {"LossOffsetAgainstTotalIncome", fields::SA105::kBox5_44},
              {"LossToCarryForward", fields::SA105::kBox5_45}});
  ExpectEveryValue("LandAndProperty", rows);
}

// The yes/no boxes of the page, each set alone.
TEST_F(PropertyTrustSectionsTest, EachLandAndPropertyFlagReadsItsOwnBox) {
  struct Case {
    std::int32_t choice;
    std::string element;
  };
  // Choices 2 to 6 of the page. Choices 0 and 1 are left out because they steer what gets written
  // at all and are covered by the tests above.
  const std::vector<Case> cases = {
      {2, "FurnishedHolidayLettings/TaxAdjustments/EnhancedCapitalAllowances"},
      {3, "OtherProperty/TaxAdjustments/Claim100CapitalAllowances"},
      {4, "OtherProperty/TaxAdjustments/EnhancedCapitalAllowances"},
      {5, "OtherProperty/IncludesDetailsOfPropertyLetJointly"},
      {6, "OtherProperty/PropertyIncomeCeased"},
  };
  TSingleGroup& page = Property();
  // Stays ticked for the whole loop, because the element for choice 2 lies inside the holiday
  // lettings container. That is why each expected text starts with FromFurnishedHolidayLettings.
  page.SetChoice(1, 1);
  for (const Case& c : cases) {
    page.SetChoice(c.choice, 1);
    std::string yes;
    YesPaths(*Section("LandAndProperty"), "", yes);
    // Compares the full list of yes elements, so it fails not only when the right flag is missing
    // but also when a second element answers to the same box.
    EXPECT_EQ(yes, "FromFurnishedHolidayLettings " + c.element + " ") << c.choice;
    // Cleared again so that the next case has just its own box ticked.
    page.SetChoice(c.choice, 0);
  }
}

TEST_F(PropertyTrustSectionsTest, EveryTrustValue) {
  TSingleGroup& page = Trust();
  FillDistinct(page);
  page.SetChoice(0, 1);
  FilingRows rows = {{"AdditionalInformation/Line", S(fields::SA107::kAdditionalInformationAboutYourTrustAndText)}};
  // Each rate takes three fields in a row, for income, tax and taxable amount. Starting at 3, the
  // basic rate expects 4.00, 5.00 and 6.00. The rows are captured by reference, so each call adds
  // to the same list.
  const auto rate = [&rows](const std::string& path, std::int32_t first) {
    AddAmounts(rows, path + "/", {{"Income", first}, {"Tax", first + 1}, {"TaxableAmount", first + 2}});
  };
  // The starting fields go up in steps of three, so the ten rates cover fields 0 to 29 without gap
  // or overlap. A new rate in between would shift the starts of those after it.
  rate("IncomeFromTrusts/RateApplicableToTrusts", 0);
  rate("IncomeFromTrusts/BasicRate", 3);
  rate("IncomeFromTrusts/SavingsRate", 6);
  rate("IncomeFromTrusts/DividendRate", 9);
  rate("IncomeFromEstatesOfDeceased/BasicRate", 12);
  rate("IncomeFromEstatesOfDeceased/SavingsRate", 15);
  rate("IncomeFromEstatesOfDeceased/RepayableDividendRate", 18);
  rate("IncomeFromEstatesOfDeceased/NonRepayableBasicRate", 21);
  rate("IncomeFromEstatesOfDeceased/NonRepayableSavingsRate", 24);
  rate("IncomeFromEstatesOfDeceased/NonPayableDividendRate", 27);
  // The foreign tax is a single amount outside the groups of three, so it is added by its own
  // field name.
  AddAmounts(rows, "IncomeFromEstatesOfDeceased/", {{"TotalForeignTax", fields::SA107::kBox7_31}});
  ExpectEveryValue("Trust", rows);
  // The rows above hold amounts and a text but not the yes/no flag, so that is checked here. The
  // text searched for includes its surroundings: the flag must be the last line under
  // IncomeFromTrusts, directly before the estates begin.
  EXPECT_NE(Outline("Trust").find("\n    IncludedNonResidentTrustees: yes\n  IncomeFromEstatesOfDeceased\n"),
            std::string::npos);
}

}  // namespace
