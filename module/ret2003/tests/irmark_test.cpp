// The IR mark of a whole return: the worked figures, the factor of box 19.1,
// the reference's digits, penny and whole-pound rounding, which pages and
// copies count, overflow, and the weight table against the module data's
// box labels.
#include "module/filing/irmark.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <string>

#include "framework/testing/pounds.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/irmarkweights.h"
#include "module/ret2003/tests/returnfixture.h"
#include "testpaths.h"

namespace {

// 100 × (D + R) for the period end 5 April 2003 and the reference 1234567890.
constexpr std::int64_t kMarkWithoutAmounts = 374'377'048'900;

// Every test starts from a return that holds a reference and no amounts, so its mark is
// kMarkWithoutAmounts. A test then sets boxes through SA100() or AddCopy() and compares Mark(), or
// BoxesInHundredths() for the share that the boxes add.
class IRMarkTest : public ::testing::Test {
 protected:
  // D is 40,060,810 and R is (1,234,567,890 + 2003) × 3 = 3,703,709,679; their sum times 100 is
  // kMarkWithoutAmounts. A test that changes the reference can't use BoxesInHundredths() until it
  // puts this one back.
  IRMarkTest() { F().SAInfo->SetText(0, "1234567890"); }

  const TRet2003Forms& F() { return client.Forms(); }
  TSingleGroup& SA100() { return *F().SA100; }
  static TSingleGroup& AddCopy(TMultiSingle& form) { return static_cast<TSingleGroup&>(*form.AppendCopy(0)); }
  Amount MarkAmount() { return ComputeIRMark(F(), ModuleTaxConstants()); }
  // Turns the scaled Amount into a plain integer. The remainder is checked first because the
  // division would silently drop a fraction.
  std::int64_t Mark() {
    const Amount mark = MarkAmount();
    EXPECT_EQ(mark % kAmountScale, 0) << "the mark is a whole number";
    return mark / kAmountScale;
  }
  // What the boxes add to the mark with the factor 100: B in hundredths.
  std::int64_t BoxesInHundredths() { return Mark() - kMarkWithoutAmounts; }

  // client is bound to what fixture holds, so fixture has to stay declared first: members are
  // initialised in the order of declaration.
  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

// £100 at the weight 1010 gives 101,000, or 10,100,000 with the factor 100, and so 374,387,148,900
// in all. Choice 2 doubles the whole mark, date and reference included, not just the share of the
// boxes.
TEST_F(IRMarkTest, WorkedFiguresAndOnlyANomineeBankRepaymentDoublesTheMark) {
  EXPECT_EQ(Mark(), kMarkWithoutAmounts);
  SA100().SetNumber(2, Pounds(100));  // box 10.1
  const struct {
    std::uint8_t repaymentTo;  // box 19.1
    std::int64_t mark;
  } cases[] = {
      {0, 374'387'148'900}, {1, 374'387'148'900}, {2, 748'774'297'800}, {3, 374'387'148'900}, {4, 374'387'148'900}};
  for (const auto& c : cases) {
    SA100().SetChoice(52, c.repaymentTo);
    EXPECT_EQ(Mark(), c.mark) << int{c.repaymentTo};
  }
}

TEST_F(IRMarkTest, ReferenceCountsItsDigitsInOrderAndNothingWithoutThemOrBeyondEighteen) {
  // The D of the mark. For "-12/34" R is (1234 + 2003) × 3 = 9711 and the mark 100 × 40,070,521.
  // Without digits the number is 0, but R is still 6009.
  constexpr std::int64_t kDate = 40'060'810;
  const struct {
    const char* reference;
    std::int64_t number;
  } cases[] = {
      {"1234567890", 1'234'567'890}, {"12345 67890", 1'234'567'890}, {"-12/34", 1234}, {"", 0}, {"no digits", 0},
      {"0000000000000000001", 0},  // 19 digits
  };
  for (const auto& c : cases) {
    F().SAInfo->SetText(0, c.reference);
    EXPECT_EQ(Mark(), 100 * (kDate + (c.number + 2003) * 3)) << c.reference;
  }
}

// Values are raw Amounts at the scale 10,000, so 50 is 0.005: it rounds to 0.01, and 0.01 × 1010 =
// 10.10 is 1010 hundredths.
TEST_F(IRMarkTest, BoxesCountTheirAbsolutePennyRoundedAmountAndBox182AWholePounds) {
  const struct {
    std::int32_t field;
    Amount value;
    std::int64_t hundredths;  // what the box adds to B, in hundredths
  } cases[] = {
      {2, 50, 1010},                  // 10.1 = 0.005 counts 0.01: adds 10.10
      {2, 49, 0},                     // 0.0049 rounds to nothing
      {2, -Pounds(100), 10'100'000},  // -100.00 like +100.00
      {2, -50, 1010},                 // -0.005 counts 0.01 too
      {89, 999'900, 18'027'900},      // 18.2A = 99.99: 99 × 1821 = 180,279
      {89, -999'900, 18'027'900},     // cut towards zero, then absolute
      {88, 999'900, 18'198'180},      // 18.2 = 99.99: 181,981.80
      {70, Pounds(1), 151'000},       // 15.1 and 15.10 share the weight 1510
      {79, Pounds(1), 151'000},
      {95, Pounds(1), 201'000},  // 20.1, the last box
  };
  for (const auto& c : cases) {
    // Empties the box of the case before, which would otherwise add its share to this one.
    SA100().ClearNumberRange(0, 95);
    SA100().SetNumber(c.field, c.value);
    EXPECT_EQ(BoxesInHundredths(), c.hundredths) << c.field << " = " << c.value;
  }
}

// Each case builds a return from small setup steps and enters one pound per counted box, so the
// mark grows by exactly the weight times 100.
TEST_F(IRMarkTest, SupplementaryPagesCountUnderTheirConditions) {
  using Setup = std::function<void(const TRet2003Forms&)>;
  const auto main = [](std::int32_t box, std::uint8_t value) {
    return [=](const TRet2003Forms& f) { f.SA100->SetChoice(box, value); };
  };
  // Adds one employment copy; -1 leaves all its boxes unticked, another value names the box to
  // tick.
  const auto employment = [](std::int32_t tickedBox) {
    return [=](const TRet2003Forms& f) {
      TSingleGroup& copy = AddCopy(*f.SA101);
      copy.SetNumber(2, Pounds(1));  // 1.8
      if (tickedBox >= 0) copy.SetChoice(tickedBox, 1);
    };
  };
  const auto business = [](const char* name) {
    return [=](const TRet2003Forms& f) {
      TSingleGroup& copy = AddCopy(*f.SA103);
      copy.SetNumber(65, Pounds(1));  // 3.83
      copy.SetText(0, name);
    };
  };
  const auto lloyds = [](const TRet2003Forms& f) { f.SA103L->SetNumber(83, Pounds(1)); };
  // The two copies hold different amounts so that a wrong choice shows: both together would give 6
  // × 8700, the second alone 5 × 8700.
  const auto gains = [](const TRet2003Forms& f) {
    AddCopy(*f.SA108Page8).SetNumber(5, Pounds(1));  // 8.7
    AddCopy(*f.SA108Page8).SetNumber(5, Pounds(5));  // only the first copy counts
  };
  const auto nonResidence = [](std::int32_t claim) {
    return [=](const TRet2003Forms& f) {
      f.SA109->SetNumber(6, Pounds(1));  // 9.35
      if (claim >= 0) f.SA109->SetChoice(claim, 1);
    };
  };
  const struct {
    const char* name;
    std::vector<Setup> setup;
    std::int64_t weight;  // the weight of the one pound entered, or 0
  } cases[] = {
      {"employment without its pages box", {employment(-1)}, 0},
      {"employment", {main(3, 1), employment(-1)}, 1800},
      {"employment, director without payment", {main(3, 1), employment(8)}, 0},
      {"employment, non-resident director without payment", {main(3, 1), employment(9)}, 0},
      {"employment, third no-payment box still counts", {main(3, 1), employment(10)}, 1800},
      {"two employments, the second without payment", {main(3, 1), employment(-1), employment(9)}, 1800},
      {"ministers follow the employment box",
       {main(3, 1), [](const TRet2003Forms& f) { AddCopy(*f.SA101M).SetNumber(22, Pounds(1)); }},
       11322},
      {"ministers without it", {[](const TRet2003Forms& f) { AddCopy(*f.SA101M).SetNumber(22, Pounds(1)); }}, 0},
      {"share schemes", {main(5, 1), [](const TRet2003Forms& f) { f.SA102Page1->SetNumber(15, Pounds(1)); }}, 2420},
      {"self-employment without a business name", {main(7, 1), business("")}, 0},
      {"self-employment", {main(7, 1), business("Shop")}, 3830},
      {"self-employment without its pages box", {business("Shop")}, 0},
      {"Lloyd's follows the self-employment question", {main(6, 2), lloyds}, 31284},
      {"Lloyd's with the question answered No", {main(6, 1), main(7, 1), lloyds}, 0},
      {"partnership", {main(9, 1), [](const TRet2003Forms& f) { AddCopy(*f.SA104).SetNumber(12, Pounds(1)); }}, 4140},
      {"land and property", {main(11, 1), [](const TRet2003Forms& f) { f.SA105->SetNumber(41, Pounds(1)); }}, 5410},
      {"land and property without its box", {[](const TRet2003Forms& f) { f.SA105->SetNumber(41, Pounds(1)); }}, 0},
      {"foreign, both pages",
       {main(15, 1),
        [](const TRet2003Forms& f) {
          // One tick brings in both foreign pages, so a pound on each must add the sum of the two
          // weights, 12,610.
          f.SA106Page1->SetNumber(1, Pounds(1));
          f.SA106Page2->SetNumber(3, Pounds(1));
        }},
       6200 + 6410},
      {"trusts", {main(17, 1), [](const TRet2003Forms& f) { f.SA107->SetNumber(30, Pounds(1)); }}, 7310},
      {"capital gains, first copy only", {main(21, 1), gains}, 8700},
      {"capital gains without its box", {gains}, 0},
      {"capital gains ticked without a copy", {main(21, 1)}, 0},
      {"non-residence question, a claim", {main(22, 2), nonResidence(5)}, 9350},
      {"non-residence box, a claim", {main(23, 1), nonResidence(2)}, 9350},
      {"non-residence without a claim", {main(22, 2), main(23, 1), nonResidence(4)}, 0},
      {"non-residence claim without question or box", {nonResidence(0)}, 0},
  };
  for (const auto& c : cases) {
    // A new client for each case, since copies appended by one case would still count in the next.
    // It needs its own reference, as the fixture's constructor sets that of another client.
    ret2003test::ReturnClient other;
    const TRet2003Forms& forms = other.client->Forms();
    forms.SAInfo->SetText(0, "1234567890");
    for (const Setup& step : c.setup) step(forms);
    const Amount mark = ComputeIRMark(forms, ModuleTaxConstants());
    EXPECT_EQ(mark / kAmountScale - kMarkWithoutAmounts, c.weight * 100) << c.name;
  }
}

TEST_F(IRMarkTest, AMarkBeyondTheAmountRangeFailsWithTheMarksMessage) {
  // Returning normally counts as a failure, and so does an Exception with a different text.
  const auto expectFailure = [this](const char* what) {
    try {
      MarkAmount();
      ADD_FAILURE() << what << ": no failure";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), "Unable to generate an IR Mark for this return. Amount overflow.") << what;
    }
  };
  SA100().SetNumber(2, std::numeric_limits<Amount>::max());
  expectFailure("an overflowing amount");
  // Takes the first cause of overflow away, so that the next failure can come from the reference
  // alone.
  SA100().SetNumber(2, 0);
  // R is about 3 × 10^18, and times 100 it is about 3 × 10^20, more than a 64-bit integer holds.
  F().SAInfo->SetText(0, "999999999999999999");  // 18 digits count, and R × F is beyond range
  expectFailure("an eighteen-digit reference");
  // Just inside: an amount whose mark still fits.
  F().SAInfo->SetText(0, "1234567890");
  SA100().SetNumber(2, Pounds(1'000'000'000));
  // The LL suffix makes the product 64-bit; 1,000,000,000 × 1010 would overflow an int.
  EXPECT_EQ(Mark(), kMarkWithoutAmounts + 1'000'000'000LL * 1010 * 100);
}

// The weight a box label reads as: digits kept, the point left out, a letter
// as its place in the alphabet, padded on the right with zeros to four digits.
std::int32_t WeightOfLabel(const std::string& label) {
  std::string digits;
  // "3L.84" becomes 3, 12, 84 and so 31284; "18.2A" becomes 18, 2, 1 and so 1821.
  for (char c : label) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (std::isupper(static_cast<unsigned char>(c))) digits += std::to_string(c - 'A' + 1);
  }
  // The size test is needed because 4 - size is unsigned and would wrap to a huge count for a
  // five-digit weight such as 31284.
  if (digits.size() < 4) digits.append(4 - digits.size(), '0');
  return std::stoi(digits);
}

// The box label of an amount field in moduledata/dictionary, "" when none.
std::string DictionaryLabel(std::string_view group, std::int32_t field) {
  // A file that can't be opened yields no lines, so the result is "" and the comparison with the
  // table's label fails.
  std::ifstream in(std::string(FISCORA_SOURCE_DIR) + "/moduledata/dictionary/" + std::string(group) + ".txt");
  // The space and quote after the field number keep field 1 from matching the line of field 10.
  const std::regex line("label " + std::string(group) + " number " + std::to_string(field) + " \"([^\"]*)\".*");
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    if (std::regex_match(text, m, line)) return m[1];
  }
  return {};
}

TEST(IRMarkWeightsTest, EveryWeightIsItsFieldsDictionaryLabelAsANumber) {
  std::size_t boxes = 0;
  for (const TIRMarkWeights* table : kIRMarkWeightTables) {
    for (const TIRMarkBox& box : table->Boxes) {
      SCOPED_TRACE(std::string(table->Group) + "[" + std::to_string(box.Field) + "]");
      EXPECT_EQ(DictionaryLabel(table->Group, box.Field), box.Label);
      EXPECT_EQ(WeightOfLabel(std::string(box.Label)), box.Weight);
      // Ties the whole-pounds flag to one label in both directions: 18.2A must have it and no
      // other box may.
      EXPECT_EQ(box.WholePounds, box.Label == "18.2A");
      ++boxes;
    }
  }
  // Guards the loop itself, which would pass without checking anything if the tables were empty,
  // and catches a box added or dropped.
  EXPECT_EQ(boxes, 72u);
  // The rule's own examples.
  for (const auto& [label, weight] : {std::pair{"1.8", 1800}, {"15.10", 1510}, {"3L.84", 31284}, {"1M.22", 11322}}) {
    EXPECT_EQ(WeightOfLabel(label), weight) << label;
  }
}

}  // namespace
