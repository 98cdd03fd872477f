// Foreign records read from written files.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/foreign.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "platform/exception.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// The seed of the single item of list `item` of foreign record 1.
int ItemSeed(int item) { return ChildSeed(ChildSeed(1, item), 1); }

TEST(ForeignRecordsTest, TheForeignRecordReadsItsItemsInFileOrder) {
  TaxFileWriter w;
  w.Foreign(1);
  TForeign foreign;
  ReadBack(w, foreign);
  EXPECT_EQ(foreign.ForeignSavings.Current->Value9, NumAt(ItemSeed(1), 9));
  EXPECT_EQ(foreign.RemittanceDividends.Current->Value7, IntAt(ItemSeed(2), 7));
  EXPECT_EQ(foreign.RemittanceDividends.Current->Value8, NumAt(ItemSeed(2), 8));
  EXPECT_EQ(foreign.Properties.Current->Value27, IntAt(ItemSeed(3), 27));
  const TForeignOtherIncome& other = foreign.ForeignOtherIncome;
  const int otherSeed = ChildSeed(1, 4);
  EXPECT_EQ(other.ForeignPensions.Current->Value2, TextAt(ChildSeed(ChildSeed(otherSeed, 1), 1), 2));
  EXPECT_EQ(other.SocialSecurityBenefits.Current->Title, "[Foreign Social Security Benefit]");
  EXPECT_EQ(other.ForeignLifeInsurance.Current->Value5, IntAt(ChildSeed(ChildSeed(otherSeed, 3), 1), 5));
  EXPECT_EQ(other.TrustCompanies.Current->Value8, IntAt(ChildSeed(ChildSeed(otherSeed, 4), 1), 8));
  EXPECT_EQ(other.Value5, NumAt(otherSeed, 5));
  EXPECT_EQ(other.Value6, IntAt(otherSeed, 6));
  EXPECT_EQ(foreign.ForeignTaxCredits.Current->Value6, IntAt(ItemSeed(5), 6));
  EXPECT_EQ(foreign.ForeignTaxCreditsOnGains.Current->Value5, TextAt(ItemSeed(6), 5));
  EXPECT_EQ(foreign.ForeignTaxCreditsOnGains.Current->Value8, NumAt(ItemSeed(6), 8));
  EXPECT_EQ(foreign.TrustIncome.Current->Value1, IntAt(ItemSeed(7), 1));
  EXPECT_EQ(foreign.TrustOtherIncome.Current->Value1, IntAt(ItemSeed(8), 1));
  EXPECT_EQ(foreign.ForeignDividends.Current->Value1, IntAt(ItemSeed(9), 1));
  EXPECT_EQ(Lines(foreign.Value10), NotesAt(1, 10));
  EXPECT_EQ(Lines(foreign.Value11), NotesAt(1, 11));
}

TEST(ForeignRecordsTest, AFileWrittenInDeclarationOrderGoesOutOfStep) {
  TaxFileWriter w;
  w.ForeignInDeclarationOrder(1);
  w.Line(std::to_string(kSentinel));
  TTaxFileReader F(w.Bytes());
  TForeign foreign;
  bool inStep = true;
  try {
    foreign.Read(F, kVersion);
    inStep = ReadInteger(F) == kSentinel && foreign.Properties.Current != nullptr &&
             foreign.Properties.Current->Value1 == IntAt(ItemSeed(3), 1);
  } catch (const Exception&) {
    inStep = false;
  }
  EXPECT_FALSE(inStep);
}

TEST(ForeignRecordsTest, IntegersThatDefaultToOneHoldTheFileValueOnceRead) {
  TForeignSaving saving;
  EXPECT_EQ(saving.Value8, 1);
  EXPECT_EQ(saving.Title, "[Foreign Saving]");
  EXPECT_EQ(TForeignRemittanceDividend().Value7, 1);
  EXPECT_EQ(TForeignProperty().Value10, 1);
  EXPECT_EQ(TForeignTaxCredit().Value6, 1);
  EXPECT_EQ(TForeignTaxCreditCG().Value7, 1);

  TaxFileWriter w;
  w.ForeignIncome(5, "[Foreign Saving]");
  ReadBack(w, saving);
  EXPECT_EQ(saving.Value8, IntAt(5, 8));
  saving.Clear();
  EXPECT_EQ(saving.Value8, 1);
}

TEST(ForeignRecordsTest, AForeignPropertyReadsTwentySevenItems) {
  const std::string longText(500, 'p');
  TaxFileWriter w;
  w.Set(3, 26, longText);
  w.ForeignProperty(3);
  TForeignProperty property;
  ReadBack(w, property);
  EXPECT_EQ(property.Value3, TextAt(3, 3));
  EXPECT_EQ(Lines(property.Value4), NotesAt(3, 4));
  EXPECT_EQ(property.Value5, IntAt(3, 5));
  EXPECT_EQ(property.Value10, IntAt(3, 10));
  EXPECT_EQ(property.Value11, IntAt(3, 11));
  EXPECT_EQ(property.Value23, NumAt(3, 23));
  EXPECT_EQ(property.Value24, IntAt(3, 24));
  EXPECT_EQ(property.Value25, NumAt(3, 25));
  EXPECT_EQ(property.Value26, longText);
  EXPECT_EQ(property.Value27, IntAt(3, 27));
}

}  // namespace
