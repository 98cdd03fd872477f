#include "framework/moduledef/fieldinformation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/filer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A page definition that answers distinct values for what a field
// definition takes from its page.
class FakePage : public TFieldInformation {
 public:
  std::int16_t GetGroupId() override { return 7; }
  std::int16_t GetCategory() override { return 3; }
  std::int16_t GetOrderKey() override { return 21; }
  std::int16_t GetAttribute8() override { return 0x0400; }
  std::uint8_t GetFlags() override { return 1; }
  std::uint8_t GetAttribute13() override { return 2; }
  std::int16_t GetAttribute16() override { return 16; }
  std::int16_t GetLanguage() override { return 2308; }
  std::string GetTitleExpression() override { return "Title"; }
  std::string GetConditionExpression() override { return "Condition"; }
  std::int16_t GetCategoryBits() override { return 0x0F; }
  std::uint8_t GetFormKind() override { return 6; }
};

TEST(FieldInformationTest, StoredLayoutAndRoundTrip) {
  TFieldInformation field;
  field.DataCategories = 0x7FF3FFFF;
  field.HelpContext = 3;
  field.RSINumber = -2;
  std::memcpy(field.BoxCode, "0001.3", 6);
  field.SetCaption("Pay");
  field.SetShortName("P");
  TKBFiler out(std::make_unique<TMemoryStream>());
  field.WriteDefinition(out);
  const Bytes bytes = static_cast<TMemoryStream*>(out.Stream())->Bytes();
  const Bytes expected = {0xFF, 0xFF, 0xF3, 0x7F, 3, 0, 0, 0, 0xFE, 0xFF, '0', '0', '0', '1', '.', '3',
                          3, 0, 'P', 'a', 'y', 1, 0, 'P'};
  EXPECT_EQ(bytes, expected);

  TFieldInformation read;
  TKBFiler in(std::make_unique<TMemoryStream>(bytes));
  read.ReadDefinition(in);
  EXPECT_EQ(in.Remaining(), 0);
  EXPECT_EQ(read.DataCategories, 0x7FF3FFFF);
  EXPECT_EQ(read.HelpContext, 3);
  EXPECT_EQ(read.RSINumber, -2);
  EXPECT_EQ(std::memcmp(read.BoxCode, "0001.3", 6), 0);
  EXPECT_EQ(read.Caption(), "Pay");
  EXPECT_EQ(read.ShortName(), "P");

  TKBFiler shortIn(std::make_unique<TMemoryStream>(Bytes(bytes.begin(), bytes.begin() + 12)));
  EXPECT_THROW(TFieldInformation().ReadDefinition(shortIn), EReadError);
}

TEST(FieldInformationTest, NumberIsFieldOnPageTimes65536PlusTheForm) {
  EXPECT_EQ(TFieldInformation::MakeNumber(1, 455), 65536 + 455);
  EXPECT_EQ(TFieldInformation::MakeNumber(3, 11), 196619);
  EXPECT_GT(TFieldInformation::MakeNumber(1, 0), TFieldInformation::kLastFormNumber);
}

TEST(FieldInformationTest, WithoutAParentAnswersTheDefaults) {
  TFieldInformation field;
  EXPECT_EQ(field.GetCategoryBits(), -1);
  EXPECT_EQ(field.GetFormKind(), 0);
  EXPECT_EQ(field.GetParent(), nullptr);
  EXPECT_EQ(field.GetGroupId(), 0);
  EXPECT_EQ(field.GetTitleExpression(), "");
  EXPECT_EQ(field.GetAttribute20(), 2);
  EXPECT_EQ(field.GetAttribute31(), -1);
  EXPECT_EQ(field.GetSectionValue(), -1);
  EXPECT_EQ(field.GetAttribute37(), -1);
  EXPECT_EQ(field.GetFirstQReference(), NoQReference());
  EXPECT_EQ(field.OpenPageStream(1, true), nullptr);
}

TEST(FieldInformationTest, TakesPageValuesFromItsParentAndIgnoresOtherSetters) {
  FakePage page;
  TFieldInformation field;
  field.SetParent(&page);
  EXPECT_EQ(field.GetParent(), &page);
  EXPECT_EQ(field.GetGroupId(), 7);
  EXPECT_EQ(field.GetCategory(), 3);
  EXPECT_EQ(field.GetOrderKey(), 21);
  EXPECT_EQ(field.GetAttribute8(), 0x0400);
  EXPECT_EQ(field.GetFlags(), 1);
  EXPECT_EQ(field.GetAttribute13(), 2);
  EXPECT_EQ(field.GetAttribute16(), 16);
  EXPECT_EQ(field.GetLanguage(), 2308);
  EXPECT_EQ(field.GetTitleExpression(), "Title");
  EXPECT_EQ(field.GetConditionExpression(), "Condition");
  EXPECT_EQ(field.GetCategoryBits(), 0x0F);
  EXPECT_EQ(field.GetFormKind(), 6);
  // Not taken from the page.
  EXPECT_EQ(field.GetAttribute20(), 2);
  EXPECT_FALSE(field.IsMultiCopy());

  field.SetPrintCondition("X");
  field.SetUserFile("f");
  field.SetUseEmbedded(true);
  EXPECT_EQ(field.GetPrintCondition(), "");
  EXPECT_EQ(field.GetUserFile(), "");
  EXPECT_FALSE(field.GetUseEmbedded());
  TGroupIDList groups = {1};
  field.GetGroupIds(groups);
  EXPECT_TRUE(groups.empty());
}

}  // namespace
