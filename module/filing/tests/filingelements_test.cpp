// The element writers of the filing document, each over a table of values.
#include "module/filing/filingelements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/xml/xmlnode.h"

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

// Checks what the element writers put into a node: which children, with which text and in which
// order. Most tests run a table of cases, each with a fresh node, so that no case sees the
// children of another. ChildrenOf then lists the direct children as pairs of name and value, and
// comparing whole lists catches a surplus or misplaced element as well as a wrong value. An
// expected text of null stands for no element at all.
Elements ChildrenOf(const TXmlNode& node) {
  Elements elements;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TXmlNode* child = node.Children().Items(i);
    elements.emplace_back(child->Name(), child->Value());
  }
  return elements;
}

// Adds half a unit away from zero before the cast cuts off the fraction. Without it, a product
// that a double holds slightly too low would come out one unit short.
constexpr Amount Units(double value) { return static_cast<Amount>(value * kAmountScale + (value < 0 ? -0.5 : 0.5)); }

// Halves round away from zero, so -12.345 gives -12.35. A negative that is not allowed becomes
// 0.00 and is still written; a plain zero is left out unless forced. An amount that rounds to zero
// loses its minus sign.
TEST(AddAmount, RoundsToThePennyAndKeepsNegativesOnlyWhereAllowed) {
  struct Case {
    Amount value;
    bool allowNegative;
    bool forced;
    const char* written;  // null: no element
  };
  const Case cases[] = {
      {0, true, false, nullptr},
      {0, false, true, "0.00"},
      {Units(-12.345), true, false, "-12.35"},
      {Units(12.345), false, false, "12.35"},
      {Units(-12.34), false, false, "0.00"},
      {Units(0.004), false, false, "0.00"},
      {Units(-0.004), true, false, "0.00"},
      {Units(1234567.5), false, false, "1234567.50"},
      {Units(0.05), false, false, "0.05"},
  };
  for (const Case& c : cases) {
    TXmlNode node("Page");
    AddAmount(node, "Box", c.value, c.allowNegative, c.forced);
    const Elements expected = c.written ? Elements{{"Box", c.written}} : Elements{};
    EXPECT_EQ(ChildrenOf(node), expected) << c.value;
  }
}

// Line breaks vanish without leaving a blank, and text that looks escaped is escaped again. Some
// literals are split because a hex escape takes in every hex digit that follows: in one piece,
// \x01 would swallow the A.
TEST(AddText, TrimsJoinsAndEscapes) {
  struct Case {
    std::string text;
    const char* written;
  };
  const Case cases[] = {
      {" Smith & Jones ", "Smith &amp; Jones"},
      {"   ", nullptr},
      {"", nullptr},
      {"12 High\r\nStreet", "12 HighStreet"},
      {"<b>\"O'Neill\"</b>", "&lt;b&gt;&quot;O&apos;Neill&quot;&lt;/b&gt;"},
      {"already &amp; escaped", "already &amp;amp; escaped"},
      // Controls an XML document cannot carry are dropped; a tab stays.
      {"\x01"
       "A\x02"
       "B\tC\x1F",
       "AB\tC"},
      {"Caf\xE9 \xA3"
       "5",
       "Caf\xE9 \xA3"
       "5"},
  };
  for (const Case& c : cases) {
    TXmlNode node("Page");
    AddText(node, "Name", c.text);
    const Elements expected = c.written ? Elements{{"Name", c.written}} : Elements{};
    EXPECT_EQ(ChildrenOf(node), expected) << c.text;
  }
}

TEST(AddSplitText, CutsLongTextsIntoAtMostMaxCountPieces) {
  const std::string letters250 = std::string(110, 'a') + std::string(110, 'b') + std::string(30, 'c');
  struct Case {
    std::string text;
    int maxCount;
    Elements written;
  };
  // With a width of 110, 250 letters make pieces of 110, 110 and 30, and a limit of 2 drops the
  // last. In the final case 111 characters are cut after the first ampersand, so each piece
  // escapes its own.
  const std::vector<Case> cases = {
      {letters250, 2, {{"Line", std::string(110, 'a')}, {"Line", std::string(110, 'b')}}},
      {std::string(200, 'x'), 2, {{"Line", std::string(110, 'x')}, {"Line", std::string(90, 'x')}}},
      {std::string(110, 'y'), 1, {{"Line", std::string(110, 'y')}}},
      // A piece left empty by the clean-up writes nothing.
      {std::string(110, ' ') + "tail", 4, {{"Line", "tail"}}},
      // The length counts the text before the clean-up; escaping comes after the cut.
      {std::string(109, 'z') + "&&", 2, {{"Line", std::string(109, 'z') + "&amp;"}, {"Line", "&amp;"}}},
  };
  for (const Case& c : cases) {
    TXmlNode node("Page");
    AddLineText(node, c.text, c.maxCount, kFilingLineWidth);
    EXPECT_EQ(ChildrenOf(node), c.written) << c.text;
  }
}

// Each single blank separates, and an empty name uses up one of the two places. "John  Paul"
// splits into John, nothing and Paul, so Paul comes third and is dropped.
TEST(AddForenames, WritesAtMostTheFirstTwoBlankSeparatedNames) {
  struct Case {
    std::string text;
    Elements written;
  };
  const std::vector<Case> cases = {
      {"John Paul George", {{"Forename", "John"}, {"Forename", "Paul"}}},
      {"John", {{"Forename", "John"}}},
      {"John  Paul", {{"Forename", "John"}}},
      {" John", {{"Forename", "John"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TXmlNode node("Name");
    AddForenames(node, c.text);
    EXPECT_EQ(ChildrenOf(node), c.written) << c.text;
  }
}

// Both ends of the range count as inside: 1 and 99 are written, 0.5 and 99.5 are not. Fractions
// are kept without trailing zeros.
TEST(AddNumberOfYears, WritesOnlyValuesWithinTheRange) {
  struct Case {
    Amount value;
    const char* written;
  };
  const Case cases[] = {
      {0, nullptr},          {Units(0.5), nullptr},   {Units(1), "1"},   {Units(3), "3"},
      {Units(2.5), "2.5"},   {Units(7.125), "7.125"}, {Units(99), "99"}, {Units(99.5), nullptr},
      {Units(100), nullptr}, {Units(-3), nullptr},
  };
  for (const Case& c : cases) {
    TXmlNode node("Policy");
    AddNumberOfYears(node, c.value, 1, 99);
    const Elements expected = c.written ? Elements{{"NumberOfYears", c.written}} : Elements{};
    EXPECT_EQ(ChildrenOf(node), expected) << c.value;
  }
}

TEST(AddElements, DatesWholeNumbersAndYesNo) {
  TXmlNode node("Page");
  // Dates are day numbers scaled like amounts. Half a day more still gives the same date, while
  // zero and negative values write nothing.
  constexpr Amount k5April2003 = 37716 * kAmountScale;
  AddDate(node, "Start", k5April2003);
  AddDate(node, "Missing", 0);
  AddDate(node, "Negative", -kAmountScale);
  AddDate(node, "Noon", k5April2003 + kAmountScale / 2);
  // Whole numbers are cut towards zero, not rounded: -7.9 gives -7 and 12.99 gives 12.
  AddWholeNumber(node, "Forced", true, Units(-7.9));
  AddWholeNumber(node, "Zero", false, 0);
  AddWholeNumber(node, "Cut", false, Units(12.99));
  AddPositiveWholeNumber(node, "Negative", Units(-1));
  AddPositiveWholeNumber(node, "Count", Units(3));
  AddYesNo(node, "Yes", true);
  AddYesNo(node, "No", false);
  const Elements expected = {{"Start", "2003-04-05"}, {"Noon", "2003-04-05"}, {"Forced", "-7"}, {"Cut", "12"},
                             {"Count", "3"},          {"Yes", "yes"},         {"No", "no"}};
  EXPECT_EQ(ChildrenOf(node), expected);
}

TEST(AddAddress, WritesLinesThenShortLineThenPostCode) {
  TXmlNode node("Address");
  // The blank line and the empty short line leave no Line element, and the blanks around Leeds are
  // trimmed.
  const std::vector<std::string> lines = {"1 Mill Lane", "", " Leeds "};
  AddAddress(node, lines, "", "LS1 1AA");
  const Elements expected = {{"Line", "1 Mill Lane"}, {"Line", "Leeds"}, {"PostCode", "LS1 1AA"}};
  EXPECT_EQ(ChildrenOf(node), expected);
}

}  // namespace
