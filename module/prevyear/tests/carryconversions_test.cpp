// The conversions of carried values: amounts, dates, address blocks,
// National Insurance numbers and the land and property loss.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "base/localefmt.h"
#include "base/testing/localescope.h"
#include "module/prevyear/carryconversions.h"
#include "module/prevyear/taxfileerrors.h"

namespace {

// Checks the functions that turn last year's values into this year's: pounds into whole
// ten-thousandths, date texts into day counts, address lines into fields, National Insurance
// numbers into a plain form and a property record into the loss to bring forward. Inputs that hold
// no value and inputs that cannot be held are kept apart: the first give 0 or an empty optional,
// the second raise ETaxFileError with the file, form and box number at the start of the message.
TEST(CarryConversionsTest, AmountsAreTenThousandthsWithHalvesToEven) {
  struct Case {
    double pounds;
    Amount amount;
  };
  // 1/32 and 3/32 of a pound are exact halves of a ten-thousandth.
  for (const Case& c :
       {Case{1234.56, 12345600}, Case{-300, -3000000}, Case{0.03125, 312}, Case{0.09375, 938}, Case{-0.03125, -312}}) {
    // 0.03125 pounds is 312.5 ten-thousandths and goes to the even 312; 0.09375 is 937.5 and goes
    // to the even 938. The negative half goes to -312 in the same way.
    EXPECT_EQ(CarriedAmount({"SA100", 56, c.pounds}, "x.TAX"), c.amount) << c.pounds;
  }
}

TEST(CarryConversionsTest, AFigureBeyondTheAmountRangeIsRefusedNamingTheFileAndTheField) {
  // This is a lower bound and not an exact figure, because a double of about 9.2e18 can only hold
  // multiples of 1024.
  EXPECT_GT(CarriedAmount({"SA103", 92, 922337203685477.0}, ""), 9223372036854000000);  // the largest pound
  // An amount ends at about 922,337,203,685,477 pounds, so 1e15 is already too large on either
  // side of zero.
  for (double pounds : {1e15, -1e15, 4 * 9e14, std::numeric_limits<double>::infinity()}) {
    try {
      CarriedAmount({"SA103", 92, pounds}, "/home/u/last.TAX");
      ADD_FAILURE() << pounds << " was carried";
    } catch (const ETaxFileError& e) {
      // rfind with position 0 can only match at the start, so this tests that the message begins
      // with the place.
      EXPECT_EQ(std::string(e.what()).rfind("/home/u/last.TAX, SA103 number 92: ", 0), 0) << e.what();
      EXPECT_NE(e.Reason().find("is outside the range of an amount"), std::string::npos) << e.what();
    }
  }
}

TEST(CarryConversionsTest, OldDatesAreReadDayFirstWhateverTheLocale) {
  // The locale is month first on purpose: read its way, 05/04/2002 would be 4 May, day 37380, and
  // not 5 April, day 37351.
  LocaleFormats american = LocaleFormatsFor(1033);
  american.shortDateFormat = "M/d/yyyy";
  base::testing::LocaleScope locale(american);
  EXPECT_EQ(CarriedDate("05/04/2002"), 37351);
  EXPECT_EQ(CarriedDate("05.04.2002"), 37351);
  EXPECT_EQ(CarriedDate("01/01/1990"), DayCountOfDate(1990, 1, 1));
  // Days and months need two digits, years four, and the date must exist. For each refusal
  // OldDateDayCount is empty, while CarriedDate gives 0.
  for (const char* notADate : {"  /  /    ", "", "31/02/2002", "13/13/2002", "5/4/2002", "05/04/02", "ab/cd/efgh"}) {
    EXPECT_FALSE(OldDateDayCount(notADate).has_value()) << notADate;
    EXPECT_EQ(CarriedDate(notADate), 0) << notADate;
  }
}

TEST(CarryConversionsTest, ADateOneYearOnKeepsDayAndMonthAndEndsFebruaryOn28) {
  EXPECT_EQ(DateOneYearOn("06/04/2001"), DayCountOfDate(2002, 4, 6));
  EXPECT_EQ(DateOneYearOn("05/04/2002"), DayCountOfDate(2003, 4, 5));
  EXPECT_EQ(DateOneYearOn("29/02/2000"), DayCountOfDate(2001, 2, 28));
  EXPECT_FALSE(DateOneYearOn("  /  /    ").has_value());
  // Day 0 is also what CarriedDate gives for no date, so it is not moved on to a date in 1900.
  EXPECT_FALSE(DateOneYearOn("30/12/1899").has_value());  // day 0
}

TEST(CarryConversionsTest, OnlyTheOldProgramsEmptyDateIsBlank) {
  EXPECT_TRUE(IsBlankOldDate("  /  /    "));
  // Dots are accepted as separators in a real date, but the blank test matches only the form with
  // slashes.
  EXPECT_FALSE(IsBlankOldDate("  .  .    "));
  EXPECT_FALSE(IsBlankOldDate(""));
  EXPECT_FALSE(IsBlankOldDate("05/04/2002"));
}

TEST(CarryConversionsTest, AddressBlocksFillFourFieldsAndAFifthLineJoinsTheFourth) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {{"  1 High St  ", "Town"}, {"1 High St", "Town"}},
      {{"line 1", "line 2", "line 3", "line 4", " line 5 ", "line 6"},
       {"line 1", "line 2", "line 3", "line 4  line 5 "}},
      {{"line 1", "line 2", "line 3", "\tline 4 ", ""}, {"line 1", "line 2", "line 3", "line 4"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TStringList lines;
    for (const std::string& line : c.lines) lines.Add(line);
    EXPECT_EQ(AddressFields(lines), c.fields) << c.lines.size();
  }
}

TEST(CarryConversionsTest, NINumbersLoseSeparatorsUnlessTheirLayoutIsValid) {
  struct Case {
    const char* text;
    const char* number;
  };
  // A number already laid out with blanks in pairs is valid and keeps them; hyphens and slashes of
  // either kind are taken out.
  for (const Case& c : {Case{"AB-12-34-56-C", "AB123456C"}, Case{"AB/12/34/56\\C", "AB123456C"},
                        Case{"AB123456C", "AB123456C"}, Case{"AB 12 34 56 C", "AB 12 34 56 C"}, Case{"", ""}}) {
    EXPECT_EQ(CarriedNINumber(c.text), c.number) << c.text;
  }
}

// A property record whose income figure A is `income` (through HolidayLetsIncome
// alone) with the given loss brought forward.
TProperty PropertyWith(double income, double broughtForward) {
  TProperty property;
  property.HolidayLetsIncome = income;
  property.LossBroughtForward = broughtForward;
  return property;
}

TEST(CarryConversionsTest, ThePropertyLossSetsItsIncomeAgainstTheLossBroughtForward) {
  struct Case {
    double income;
    double broughtForward;
    std::optional<Amount> loss;
  };
  // Without a loss brought forward, a deficit alone yields nothing, and a loss used up exactly,
  // 2,500 against 2,500, gives no value and not an amount of 0.
  const Case cases[] = {
      {1000, 2500, 15000000},  // 2,500 - 1,000
      {-300, 2500, 28000000},  // a loss adds to it
      {-300, 0, std::nullopt}, {3000, 2500, std::nullopt}, {2500, 2500, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PropertyLossBroughtForward(PropertyWith(c.income, c.broughtForward), ""), c.loss) << c.income;
  }
}

TEST(CarryConversionsTest, ThePropertyIncomeFigureTakesEveryItemOfItsSteps) {
  TProperty property = PropertyWith(0, 10000);
  property.HolidayLetsPrivateUse = 100;        // + step 1
  property.HolidayLetsExpenses = 10;           // - step 1
  property.HolidayLetsCapitalAllowances = 20;  // - step 2
  property.ReversePremiums = 1000;             // + step 3
  property.PropertyExpenses = 70;              // - step 4
  property.BalancingCharges = 5;               // + step 5
  property.HolidayLetsLossOffset = 5;          // - step 5
  // A = 100 - 10 - 20 + 1,000 - 70 + 5 - 5 = 1,000.
  EXPECT_EQ(PropertyLossBroughtForward(property, ""), 90000000);
  // The figures still leave 9,000, so the empty result comes from this flag alone.
  property.LossAlsoWithheld = 1;
  EXPECT_FALSE(PropertyLossBroughtForward(property, "").has_value());
}

TEST(CarryConversionsTest, APropertyFigureThatLeavesTheAmountRangeIsRefused) {
  // Each figure fits an amount; their sum, or the loss and the deficit added, does not.
  TProperty sum = PropertyWith(0, 0);
  // 9e14 is below the limit of about 9.22e14, but two of them make 1.8e15. The first record
  // overflows within the income figure, the second when the deficit is added to the loss.
  sum.HolidayLetsPrivateUse = 9e14;
  sum.HolidayLetsBalancingCharges = 9e14;
  TProperty loss = PropertyWith(-9e14, 9e14);
  for (const TProperty* p : {&sum, &loss}) {
    try {
      PropertyLossBroughtForward(*p, "last.TAX");
      ADD_FAILURE() << "an overflowing loss was carried";
    } catch (const ETaxFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("last.TAX, SA105 number 42: ", 0), 0) << e.what();
    }
  }
}

}  // namespace
