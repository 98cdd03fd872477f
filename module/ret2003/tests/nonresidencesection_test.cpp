// The Nonresidence section of the filing document, read back from the
// written document.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa109.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingvalues.h"
#include "module/ret2003/tests/returnfixture.h"
#include "module/ret2003/tests/sectionreader.h"

namespace {

constexpr std::int32_t kNonResidenceQuestion = fields::SA100::kAreYouClaimingToBeNotChoice;  // 2: Yes
constexpr std::int32_t kNonResidencePages = fields::SA100::kNonResidencePagesChoice;
constexpr std::int32_t kNotResident = fields::SA109::kBox9_2Choice;
constexpr std::int32_t kResidentElsewhere = fields::SA109::kBox9_8Choice;
// A claim value that equals no choice index, so the loop in EntryTest clears the claims and ticks
// none.
constexpr std::int32_t kNoClaim = -1;

// Each test sets choices, amounts and texts on the SA100 and SA109 pages of its own client, then
// has the reader write the document and compares what stands under Nonresidence. The SA100 choices
// decide whether the pages are claimed at all, the SA109 ones what the section says, so a test
// must set both before it reads.
class NonresidenceSectionTest : public ::testing::Test {
 protected:
  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  TSingleGroup& Return() { return *Forms().SA100; }
  TSingleGroup& Page() { return *Forms().SA109; }
  std::string Outline() { return reader.Outline("Nonresidence"); }
  // The yes/no elements of one container of the section, one line each.
  std::string Flags(std::string_view container) {
    std::string out;
    // The section itself must have been written before this is called, since its node is used
    // unchecked. A container missing inside it gives an empty result instead.
    if (const TXmlNode* node = reader.Section("Nonresidence")->FindNode(container, false)) {
      ret2003test::AppendOutline(*node, 0, out);
    }
    std::istringstream lines(out);
    std::string flags;
    for (std::string line; std::getline(lines, line);) {
      // Only lines ending in a yes or no survive, with their indentation cut off: "    UKresident:
      // no" becomes "UKresident: no", while "    DaysInUKthisYear: 0" is dropped. Container lines
      // have no value and go the same way.
      if (line.ends_with(": yes") || line.ends_with(": no")) flags += line.substr(line.find_first_not_of(' ')) + "\n";
    }
    return flags;
  }

  // Members are initialised in the order they are declared, and the reader's initialiser calls
  // Forms(), which goes through the fixture. The fixture must therefore stay above the reader.
  ret2003test::ReturnClient fixture;
  ret2003test::SectionReader reader{Forms()};
};

// The section needs the question answered Yes or the pages box ticked, and
// one of the five claims ticked: the IR mark's own test.
TEST_F(NonresidenceSectionTest, EntryTest) {
  struct Case {
    std::uint8_t question, pages;
    std::int32_t claim;  // the SA109 choice set to 1, kNoClaim for none
    bool written;
  };
  // The rows that write nothing each break one condition: no claim, the question at 1 instead of
  // 2, neither SA100 choice set, the pages box at 2 instead of 1, and box 9.7, which is not among
  // the five claims. Either SA100 choice is enough by itself, as {2, 0} and {0, 1} show.
  const std::vector<Case> cases = {
      {2, 0, fields::SA109::kBox9_2Choice, true},  {0, 1, fields::SA109::kBox9_4Choice, true},
      {0, 1, fields::SA109::kBox9_5Choice, true},  {0, 1, fields::SA109::kBox9_6Choice, true},
      {2, 1, fields::SA109::kBox9_8Choice, true},  {2, 0, kNoClaim, false},
      {1, 0, fields::SA109::kBox9_2Choice, false}, {0, 0, fields::SA109::kBox9_2Choice, false},
      {0, 2, fields::SA109::kBox9_2Choice, false}, {2, 1, fields::SA109::kBox9_7Choice, false},
  };
  // A text, an amount and an answered question stay on the page throughout, so a row that expects
  // no section cannot pass merely because the page is empty.
  Page().SetText(fields::SA109::kBox9_15Text, "France");
  Page().SetNumber(fields::SA109::kBox9_35, Pounds(50));
  Page().SetChoice(fields::SA109::kBox9_9Choice, 1);
  for (const Case& c : cases) {
    Return().SetChoice(kNonResidenceQuestion, c.question);
    Return().SetChoice(kNonResidencePages, c.pages);
    // Walks the whole index range from box 9.2 to box 9.8, setting the row's claim and clearing
    // the others. Without the clearing, a claim from an earlier row would still count in this one.
    for (std::int32_t claim = fields::SA109::kBox9_2Choice; claim <= fields::SA109::kBox9_8Choice; ++claim)
      Page().SetChoice(claim, claim == c.claim ? 1 : 0);
    // The casts make the two byte values print as numbers; streamed as they are, they would come
    // out as characters.
    EXPECT_EQ(!Outline().empty(), c.written) << int(c.question) << " " << int(c.pages) << " " << c.claim;
  }
}

// Pins the whole outline for a single claim, including what is written for fields nobody touched.
// The two day counts appear as 0 and the containers appear even when empty, while unanswered
// questions, texts and the relief leave no line.
TEST_F(NonresidenceSectionTest, NotResidentAlone) {
  Return().SetChoice(kNonResidencePages, 1);
  // Box 9.2 turns the first pair around, to UKresident no and NotUKresident yes. The ordinarily
  // resident pair stays at its unticked state, yes and no.
  Page().SetChoice(kNotResident, 1);
  EXPECT_EQ(Outline(),
            "Nonresidence\n"
            "  ResidenceStatus\n"
            "    UKresident: no\n"
            "    NotUKresident: yes\n"
            "    OrdinarilyResident: yes\n"
            "    NotOrdinarilyResident: no\n"
            "    NotDomiciledInTheUK: no\n"
            "    SplitYearTreatment: no\n"
            "    ClaimingPersonalAllowances: no\n"
            "    ResidentInAnotherCountry: no\n"
            "  NonResidentInTheUKforWholeTaxYear\n"
            "    DaysInUKthisYear: 0\n"
            "    DaysInUKinLast4Years: 0\n"
            "  NotOrdinarilyResidentInTheUKforWholeTaxYear\n"
            "  SplitYearTreatment\n"
            "  NotDomiciled\n"
            "  DoubleTaxationAgreement\n");
}

// The statuses held as 0 or 1 write nothing for another value.
TEST_F(NonresidenceSectionTest, StatusesOutsideTheirTwoValues) {
  Return().SetChoice(kNonResidenceQuestion, 2);
  // Box 9.8 supplies the claim the section needs, because boxes 9.2, 9.4 and 9.6 are about to hold
  // values that are neither 0 nor 1.
  Page().SetChoice(kResidentElsewhere, 1);
  Page().SetChoice(fields::SA109::kBox9_2Choice, 2);
  Page().SetChoice(fields::SA109::kBox9_4Choice, 3);
  Page().SetChoice(fields::SA109::kBox9_6Choice, 2);
  // Of the eight status lines in NotResidentAlone, five disappear: both halves of the two resident
  // pairs and SplitYearTreatment. The other three are still written, so one odd value does not
  // silence its neighbours.
  EXPECT_EQ(Flags("ResidenceStatus"),
            "NotDomiciledInTheUK: no\n"
            "ClaimingPersonalAllowances: no\n"
            "ResidentInAnotherCountry: yes\n");
}

// Each answered question writes all its answers, the chosen one "yes";
// none while it is unanswered.
TEST_F(NonresidenceSectionTest, AnsweredQuestions) {
  struct Case {
    std::int32_t choice;
    std::uint8_t value;
    std::string container, flags;
  };
  // The value picks the answer by position: 1 is the plain element, 2 the one ending in No and 3
  // the one ending in NA. With box 9.19 at 3, for instance, the first two lines read no and the
  // third yes.
  const std::vector<Case> cases = {
      {fields::SA109::kBox9_9Choice, 2, "NonResidentInTheUKforWholeTaxYear",
       "WithinFollowingCategories: no\nWithinTheFollowingCategoriesNo: yes\n"},
      {fields::SA109::kBox9_12Choice, 1, "NonResidentInTheUKforWholeTaxYear",
       "UKresidentLastYear: yes\nUKresidentLastYearNo: no\n"},
      {fields::SA109::kBox9_17Choice, 2, "NotOrdinarilyResidentInTheUKforWholeTaxYear",
       "OrdinarilyResidentLastYear: no\nOrdinarilyResidentLastYearNo: yes\n"},
      {fields::SA109::kBox9_19Choice, 3, "NotOrdinarilyResidentInTheUKforWholeTaxYear",
       "StayInUKfor3years: no\nStayInUKfor3yearsNo: no\nStayInUKfor3yearsNA: yes\n"},
      {fields::SA109::kBox9_22Choice, 1, "NotOrdinarilyResidentInTheUKforWholeTaxYear",
       "StayOutOfUKpermanently: yes\nStayOutOfUKpermanentlyNo: no\nStayOutOfUKpermanentlyNA: no\n"},
      {fields::SA109::kBox9_27Choice, 2, "NotDomiciled", "SubmittedFullFacts: no\nSubmittedFullFactsNo: yes\n"},
      {fields::SA109::kBox9_29Choice, 3, "NotDomiciled",
       "ChangeInCircumstances: no\nChangeInCircumstancesNo: no\nChangeInCircumstancesNA: yes\n"},
      {fields::SA109::kBox9_33Choice, 1, "DoubleTaxationAgreement",
       "OtherCountryResidentLastYear: yes\nOtherCountryResidentLastYearNo: no\n"},
  };
  Return().SetChoice(kNonResidencePages, 1);
  // This claim stays ticked for the whole loop, so the section exists even while a question is set
  // back to 0 and Flags can search it.
  Page().SetChoice(kResidentElsewhere, 1);
  for (const Case& c : cases) {
    Page().SetChoice(c.choice, c.value);
    EXPECT_EQ(Flags(c.container), c.flags) << c.choice;
    // Several cases share a container, such as boxes 9.9 and 9.12. Unless the answer is taken
    // back, its lines would still be there when the next case compares the container's full list
    // of flags.
    Page().SetChoice(c.choice, 0);
    EXPECT_EQ(Flags(c.container), "") << c.choice;
  }
}

TEST_F(NonresidenceSectionTest, ReliefOnlyAboveZero) {
  Return().SetChoice(kNonResidencePages, 1);
  Page().SetChoice(kNotResident, 1);
  struct Case {
    Amount relief;
    std::string written;
  };
  // The last row also fixes scale and rounding: 123450 is written as 12.35, which fits an amount
  // counted in ten-thousandths of a pound, 12.345 rounded up to whole pence.
  for (const Case& c : std::vector<Case>{{Pounds(-5), ""}, {0, ""}, {123450, "12.35"}}) {
    Page().SetNumber(fields::SA109::kBox9_35, c.relief);
    const std::string out = Outline();
    const std::size_t at = out.find("  AmountOfRelief: ");
    // The label searched for is 18 characters long with its indentation and the blank after the
    // colon, so the value starts at 18 past the match and runs to the end of that line. With no
    // match the result is empty, which is what the first two rows expect.
    EXPECT_EQ(at == std::string::npos ? "" : out.substr(at + 18, out.find('\n', at) - at - 18), c.written);
  }
}

// Every amount, date and text of the page holds a value of its own; each
// element written must carry the field the table names for its path.
TEST_F(NonresidenceSectionTest, EveryValueFromItsField) {
  TSingleGroup& page = Page();
  // Number field f holds f + 1 pounds, so no field is zero and a wrong field shows by its value: a
  // day count of 3 can only have come from field 2.
  for (std::int32_t f = 0; f < page.GetNumberCount(); ++f) page.SetNumber(f, Pounds(f + 1));
  for (std::int32_t f = 0; f < page.GetTextCount(); ++f) page.SetText(f, "T" + std::to_string(f));
  Return().SetChoice(kNonResidencePages, 1);
  page.SetChoice(kNotResident, 1);
  // Dates are kept in number fields too. The expected text is made from the very amount the fill
  // put there, so date(4) converts Pounds(5). The result is dereferenced, so the field must give a
  // valid date.
  const auto date = [](std::int32_t field) { return *DateValue(Pounds(field + 1)); };
  const TXmlNode* section = reader.Section("Nonresidence");
  // Stops the test here if no section was written, since the next statement dereferences the
  // pointer.
  ASSERT_NE(section, nullptr);
  ret2003test::ExpectValues(*section, {
                                          {"NonResidentInTheUKforWholeTaxYear/DaysInUKthisYear", "3"},
                                          {"NonResidentInTheUKforWholeTaxYear/DaysInUKinLast4Years", "4"},
                                          {"NonResidentInTheUKforWholeTaxYear/CountryOfNationality", "T2"},
                                          {"NonResidentInTheUKforWholeTaxYear/CountryOfResidence", "T3"},
                                          {"SplitYearTreatment/DateOfArrivalInUK", date(4)},
                                          {"SplitYearTreatment/DateOfDepartureFromUK", date(5)},
                                          {"DoubleTaxationAgreement/OtherCountryResidence", "T4"},
                                          {"AmountOfRelief", "7.00"},
                                          {"AdditionalInformation/Line", "T5"},
                                      });
}

}  // namespace
