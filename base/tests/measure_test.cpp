/*
 * Checks how lengths are shown and read in centimetres or inches, and how the locale decides
 * between the two. Lengths are whole numbers of hundredths of a centimetre, so 250 is 2.5 cm and
 * 254 is one inch. The first three tests are tables that pass the unit, separator or locale name
 * in directly. The fixture tests set locale variables instead, and detect the measure system again
 * after each change before they ask for it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "base/language.h"
#include "base/measure.h"
#include "base/userlocale.h"
#include "platform/testing/envscope.h"

namespace {

TEST(FormatMeasure, UserUnitWithTrailingZerosDropped) {
  struct Case {
    std::int32_t length;
    bool metric;
    char separator;
    const char* text;
  };
  // 635 / 254 gives 2.5 inches and 250 / 100 gives 2.5 cm. A length of 1 still shows as 0.01 cm,
  // but as inches it is about 0.004 and disappears to 0.
  const Case cases[] = {
      {635, false, '.', "2.5\""},   {-254, false, '.', "-1\""}, {0, false, '.', "0\""},
      {250, true, '.', "2.5 cm"},   {1000, true, '.', "10 cm"}, {0, true, '.', "0 cm"},
      {10000, true, '.', "100 cm"}, {1, true, '.', "0.01 cm"},  {1, false, '.', "0\""},
      {250, true, ',', "2,5 cm"},   {635, false, ',', "2,5\""}, {-125, true, ',', "-1,25 cm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMeasure(c.length, c.metric, c.separator), c.text) << c.length << " metric " << c.metric;
  }
}

TEST(ParseMeasure, NumbersAndUnits) {
  struct Case {
    const char* text;
    bool metric;
    char separator;
    std::int32_t length;
    bool ok;
  };
  // A named unit wins over the user's: " 12 MM " is 120 although metric is false. The last row
  // would need 9,999,999,900 hundredths, more than 32 bits hold, so it is refused.
  const Case cases[] = {
      {"2.5\"", true, '.', 635, true},
      {" 12 MM ", false, '.', 120, true},
      {"3 km", true, '.', 0, false},
      {"abc", true, '.', 0, false},
      {"", true, '.', 0, false},
      {"2.5", true, '.', 250, true},  // no unit: the user's unit
      {"2.5", false, '.', 635, true},
      {"-1 cm", false, '.', -100, true},
      {"1.5 Cm trailing", true, '.', 150, true},
      {"1.2.3 cm", true, '.', 0, false},
      {".", true, '.', 0, false},
      {"2,5 cm", true, ',', 250, true},
      {"2.5 cm", true, ',', 0, false},  // "." is no separator there: unit ".5" is unknown
      {"0.39 mm", true, '.', 3, true},  // truncated
      {"99999999 cm", true, '.', 0, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected flag, so a call that never sets it fails the test.
    bool ok = !c.ok;
    EXPECT_EQ(ParseMeasure(c.text, ok, c.metric, c.separator), c.length) << '"' << c.text << '"';
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
  }
}

TEST(UserLocale, LanguageIdsAndMeasureOfLocaleNames) {
  struct Case {
    const char* locale;
    std::uint16_t languageId;
    bool usMeasure;
  };
  // A country without its own row falls back to a main id of its language: fr_SN gives 1036, as
  // fr_FR does. US measure follows the country and not the id, since en_IN shares 1033 with en_US
  // yet is metric.
  const Case cases[] = {
      {"fr_CA.UTF-8", 3084, false},
      {"fr_FR.UTF-8", 1036, false},
      {"fr_BE", 2060, false},
      {"fr_SN.UTF-8", 1036, false},
      {"en_GB.UTF-8", 2057, false},
      {"en_US.UTF-8", 1033, true},
      {"en_AU", 3081, false},
      {"en_IN", 1033, false},
      {"es_US.UTF-8", 21514, true},
      {"de_DE@euro", 1031, false},
      {"C", 2057, false},
      {"POSIX", 2057, false},
      {"", 2057, false},
      {"xx_YY", 0, false},
  };
  for (const auto& c : cases) {
    const LocaleInfo info = LocaleInfoFor(c.locale);
    EXPECT_EQ(info.languageId, c.languageId) << c.locale;
    EXPECT_EQ(info.usMeasure, c.usMeasure) << c.locale;
  }
}

// Clears the locale variables for one test, which then sets any of them;
// all come back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.emplace();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_MEASUREMENT", "LANG"}) env_->Unset(name);
  }
  void TearDown() override {
    // The variables must be back before detection runs, otherwise later tests would keep a measure
    // system found from this test's values.
    env_.reset();
    DetectMeasureSystem();
  }

 private:
  std::optional<platform::testing::EnvironmentScope> env_;
};

TEST_F(LocaleEnvironment, FrenchOnlyForFrenchCanada) {
  setenv("LANG", "fr_CA.UTF-8", 1);
  EXPECT_TRUE(UserLocaleIsFrench());
  setenv("LC_MESSAGES", "en_AU.UTF-8", 1);  // the messages category wins over LANG
  EXPECT_FALSE(UserLocaleIsFrench());
  // LC_ALL outranks both other variables. The answer is still no, because French from France does
  // not count.
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_FALSE(UserLocaleIsFrench());
  EXPECT_TRUE(SameLanguageID(3084, 3084));
  EXPECT_FALSE(SameLanguageID(3081, 3084));
}

TEST_F(LocaleEnvironment, MetricUnlessUsMeasurement) {
  setenv("LANG", "en_GB.UTF-8", 1);
  DetectMeasureSystem();
  EXPECT_TRUE(MeasureIsMetric());
  setenv("LC_MEASUREMENT", "en_US.UTF-8", 1);
  DetectMeasureSystem();
  EXPECT_FALSE(MeasureIsMetric());
  // LC_ALL also beats the US setting left in LC_MEASUREMENT.
  setenv("LC_ALL", "fr_CA.UTF-8", 1);
  DetectMeasureSystem();
  EXPECT_TRUE(MeasureIsMetric());
}

}  // namespace
