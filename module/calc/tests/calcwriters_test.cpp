// The writers of calculated values over the three kinds of field: what a
// zero or a non-zero result does to a typed, a calculated and an overridden
// value.
#include <gtest/gtest.h>

#include <string>

#include "framework/module/fieldflags.h"
#include "module/calc/calcwriters.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

// The test page's first field of each kind, the one the writers are tried on.
constexpr std::int32_t kFirst = 0;

// One kind of field (its first field) of a page: a typed figure, a result
// and the kind's zero.
struct NumberField {
  using Value = Amount;
  static Value Typed() { return 250 * kAmountScale; }
  static Value Result() { return 300 * kAmountScale; }
  static Value Zero() { return 0; }
  static Value Get(TSingleGroup& g) { return g.GetNumber(kFirst); }
  static void Put(TSingleGroup& g, Value v) { g.SetNumber(kFirst, v); }
  static std::int32_t Flags(TSingleGroup& g) { return g.GetNumberFlags(kFirst); }
  static void AddFlags(TSingleGroup& g, std::int32_t bits) { g.SetNumberFlagBits(kFirst, -1, bits); }
  static void Calculate(TSingleGroup& g, Value v) { SetCalculatedNumber(g, kFirst, false, v); }
};

struct TextField {
  using Value = std::string;
  static Value Typed() { return "typed"; }
  static Value Result() { return "result"; }
  static Value Zero() { return {}; }
  static Value Get(TSingleGroup& g) { return g.GetText(kFirst); }
  static void Put(TSingleGroup& g, const Value& v) { g.SetText(kFirst, v); }
  static std::int32_t Flags(TSingleGroup& g) { return g.GetTextFlags(kFirst); }
  static void AddFlags(TSingleGroup& g, std::int32_t bits) { g.SetTextFlagBits(kFirst, -1, bits); }
  static void Calculate(TSingleGroup& g, const Value& v) { SetCalculatedText(g, kFirst, v); }
};

struct ChoiceField {
  using Value = std::uint8_t;
  static Value Typed() { return 1; }
  static Value Result() { return 2; }
  static Value Zero() { return 0; }
  static Value Get(TSingleGroup& g) { return g.GetChoice(kFirst); }
  static void Put(TSingleGroup& g, Value v) { g.SetChoice(kFirst, v); }
  static std::int32_t Flags(TSingleGroup& g) { return g.GetChoiceFlags(kFirst); }
  static void AddFlags(TSingleGroup& g, std::int32_t bits) { g.SetChoiceFlagBits(kFirst, -1, bits); }
  static void Calculate(TSingleGroup& g, Value v) { SetCalculatedChoice(g, kFirst, v); }
};

template <class Field>
class CalculatedWriterTest : public ::testing::Test {
 protected:
  CalculatedWriterTest() {
    page = client.AddPage("Page", 1, 1, 1);
    client.AssignIndexes();
    SetSource(kSourceEntry);
  }
  void SetSource(std::int32_t source) { page->ClearChangeFlags(0, source); }
  // The user types a figure, optionally over the calculation's.
  void Type(bool overriding) {
    SetSource(kSourceEntry);
    Field::Put(*page, Field::Typed());
    if (overriding) Field::AddFlags(*page, ofaOverride);
    SetSource(kSourceCalculation);
  }

  FakeClient client;
  TSingleGroup* page;
};

using FieldKinds = ::testing::Types<NumberField, TextField, ChoiceField>;
TYPED_TEST_SUITE(CalculatedWriterTest, FieldKinds);

TYPED_TEST(CalculatedWriterTest, ZeroLeavesATypedFigureAndItsFlags) {
  this->Type(false);
  const std::int32_t flags = TypeParam::Flags(*this->page);
  TypeParam::Calculate(*this->page, TypeParam::Zero());
  EXPECT_EQ(TypeParam::Get(*this->page), TypeParam::Typed());
  EXPECT_EQ(TypeParam::Flags(*this->page), flags);
}

TYPED_TEST(CalculatedWriterTest, ResultIsStoredAndMarkedThenClearedByZero) {
  this->SetSource(kSourceCalculation);
  TypeParam::Calculate(*this->page, TypeParam::Result());
  EXPECT_EQ(TypeParam::Get(*this->page), TypeParam::Result());
  EXPECT_EQ(TypeParam::Flags(*this->page) & ffCalculated, ffCalculated);

  TypeParam::Calculate(*this->page, TypeParam::Zero());
  EXPECT_EQ(TypeParam::Get(*this->page), TypeParam::Zero());
  EXPECT_EQ(TypeParam::Flags(*this->page) & ffCalculated, 0);
}

TYPED_TEST(CalculatedWriterTest, OverriddenFieldKeepsTheUserFigureButIsMarked) {
  this->Type(true);
  const std::int32_t flags = TypeParam::Flags(*this->page);
  TypeParam::Calculate(*this->page, TypeParam::Result());
  EXPECT_EQ(TypeParam::Get(*this->page), TypeParam::Typed());
  EXPECT_EQ(TypeParam::Flags(*this->page), flags | ffCalculated);
  ASSERT_EQ(this->client.kept.size(), 1u);  // the result went to the kept values

  // A later zero result takes the mark away; the user's figure still stands.
  TypeParam::Calculate(*this->page, TypeParam::Zero());
  EXPECT_EQ(TypeParam::Get(*this->page), TypeParam::Typed());
  EXPECT_EQ(TypeParam::Flags(*this->page), flags);
}

using NumberWriterTest = CalculatedWriterTest<NumberField>;

TEST_F(NumberWriterTest, ForcedZeroIsStoredAsACalculatedValue) {
  Type(false);
  SetCalculatedNumber(*page, kFirst, true, 0);
  EXPECT_EQ(page->GetNumber(kFirst), 0);
  EXPECT_EQ(page->GetNumberFlags(kFirst) & ffCalculated, ffCalculated);
}

TEST_F(NumberWriterTest, BadIndexRaises) {
  EXPECT_THROW(SetCalculatedNumber(*page, 1, false, 5), EInvalidIndex);
  EXPECT_THROW(SetCalculatedText(*page, -1, "x"), EInvalidIndex);
  EXPECT_THROW(SetCalculatedChoice(*page, 1, 0), EInvalidIndex);
}

}  // namespace
