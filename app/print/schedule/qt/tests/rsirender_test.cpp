// The renderer: scaling, blank pages, the value texts of schedule lines, the
// header and footer, and the drawing checked through a PDF's text.
#include <gtest/gtest.h>

#include "app/print/schedule/qt/testing/rsitesting.h"
#include "base/language.h"

namespace {

class RSIRender : public RSIRenderTest {
 protected:
  // Makes an element by hand, without Build, so its text depends only on the members set here and
  // on the renderer's initial state.
  TRSIPrintElement Value(std::uint8_t kind, double value, std::uint8_t extra = 0, std::uint16_t flags = 0) {
    TRSIPrintElement element;
    element.Kind = kind;
    element.Value = value;
    element.Extra = extra;
    element.Flags = flags;
    return element;
  }
};

TEST_F(RSIRender, ScalesDivideWholeAndKeepPositiveValuesAboveZero) {
  render.SetScaleX(1, 3);
  render.SetScaleY(100, 240);
  // A positive value must not vanish through whole division, so it is raised to 1.
  EXPECT_EQ(render.ScaleX(2), 1);  // 2/3 would be 0
  EXPECT_EQ(render.ScaleX(0), 0);
  // -5 / 3 is cut toward zero to -1; only positive values are raised.
  EXPECT_EQ(render.ScaleX(-5), -1);
  // 2700 * 100 / 240 = 1125.
  EXPECT_EQ(render.ScaleY(2700), 1125);
  render.SetScaleX(0, 3);   // refused: not positive
  render.SetScaleX(5, -1);  // refused
  // Still 300 * 1 / 3 = 100, so both refused calls left numerator and denominator as they were.
  EXPECT_EQ(render.ScaleX(300), 100);
  render.SetScaleXNum(2);
  // Only the numerator changes and the denominator stays 3: 300 * 2 / 3 = 200.
  EXPECT_EQ(render.ScaleX(300), 200);
}

TEST_F(RSIRender, FontsAreSizedInPointsForPrintersAndInPixelsOnScreen) {
  render.SetFontResolution(127);  // half the device's 254 dots per inch
  render.Build(&device_);
  // 12 * 127 / 254 = 6, and for the star font 20 * 127 / 254 = 10.
  EXPECT_EQ(render.GetFont(kRSIFontValue).Size(), 6);  // 12 points at half size
  EXPECT_EQ(render.GetFont(kRSIFontStar).Size(), 10);  // 20 points
  render.SetPrinting(false);
  render.SetFontResolution(100);
  render.Build(&device_);
  // 12 * 100 / 72 is 16.67, rounded to 17; the minus sign marks a height in pixels instead of a
  // size in points.
  EXPECT_EQ(render.GetFont(kRSIFontValue).Size(), -17);  // a character height of 12 x 100 / 72 pixels
  EXPECT_EQ(render.GetFont(kRSIFontListing).Name(), "Courier New");
  EXPECT_GT(render.Fonts().LineHeight(kRSIFontValue), 0);
}

TEST_F(RSIRender, NoDataOrAnUnknownLayoutGivesBlankPages) {
  render.Build(&device_);
  EXPECT_EQ(render.PrintList().Count(), 0u);
  EXPECT_EQ(render.PageCount(), 0);
  // The document keeps the height of one page even though no page is counted.
  EXPECT_EQ(render.DocumentHeight(), 2700);
  EXPECT_EQ(render.PageWidth(), 2000);
  // Layout 3 is one the renderer does not know, so its text line must produce no element and no
  // page.
  Build(Page(3, {TextElement(kRSITextLine, "never", 1)}));
  EXPECT_EQ(render.PrintList().Count(), 0u);
  EXPECT_EQ(render.PageCount(), 0);
}

TEST_F(RSIRender, ZeroNumbersShowByTheirExtraByte) {
  struct Case {
    std::uint8_t Extra;
    std::uint16_t Flags;
    const char* Expected;
  };
  // Extra 0 prints the zero, while 1, 3 and 4 give an empty text here. With Extra 1 the
  // kRSINotApplicable flag puts "NA" in place of the blank.
  const Case cases[] = {
      {0, 0, "0"}, {1, 0, ""},  // the blank underline
      {4, 0, ""},  {1, kRSINotApplicable, "NA"},
      {3, 0, ""},  // shown only in copy mode 1, which no field line has set here
  };
  for (const Case& c : cases)
    EXPECT_EQ(render.ScheduleValueText(Value(kRSIKindNumber, 0, c.Extra, c.Flags)), c.Expected) << int(c.Extra);
}

TEST_F(RSIRender, ExtraThreeShowsZeroOnASingleCopyPage) {
  Build(Page(kRSILayoutSchedule, {FieldLine(1, MakeQReference(1, 0, 0, 0, kQRefNumber), 0, 3)}));
  const auto values = OfKind(kRSIKindNumber);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(render.ScheduleValueText(*values[0]), "0");
  // With two copies the same zero is hidden. The page is built again because the copy mode is set
  // while field lines are laid out.
  client.CopyCounts[1] = 2;
  Build(Page(kRSILayoutSchedule, {FieldLine(1, MakeQReference(1, 0, 0, 0, kQRefNumber), 0, 3)}));
  // The elements are fetched anew, since the pointers in values belong to the list of the first
  // Build.
  EXPECT_EQ(render.ScheduleValueText(*OfKind(kRSIKindNumber).at(0)), "");
}

TEST_F(RSIRender, ValuesTakeDecimalsDatesAndChoicesFromTheField) {
  const TQReference amount = MakeQReference(1, 0, 0, 0, kQRefNumber);
  const TQReference date = MakeQReference(1, 0, 0, 1, kQRefNumber);
  const TQReference choice = MakeQReference(1, 0, 0, 2, kQRefChoice);
  formSet.AddField(amount)->Decimals = 2;
  formSet.AddField(date)->ValueKind = kArgDate;
  // -12345678 * 100 is stored, which is -123456.78 in units. A schedule line shows it with "#" for
  // the sign and blanks between the thousands.
  client.Group(1).Numbers[0] = -12345678 * (kAmountScale / 100);  // -123,456.78
  client.Group(1).Numbers[1] = 37986 * kAmountScale;              // 31 December 2003
  // One choice of 2 serves two lines: kRSITwoDigitChoice shows it as "02" and kRSIChoiceTwoAsZero
  // as "0".
  client.Group(1).Choices[2] = 2;
  Build(Page(kRSILayoutSchedule, {FieldLine(1, amount), FieldLine(2, date), FieldLine(3, choice, kRSITwoDigitChoice),
                                  FieldLine(4, choice, kRSIChoiceTwoAsZero)}));
  std::vector<std::string> shown;
  for (std::uint8_t kind : {kRSIKindNumber, kRSIKindDate})
    for (const TRSIPrintElement* e : OfKind(kind)) shown.push_back(render.ScheduleValueText(*e));
  EXPECT_EQ(shown, (std::vector<std::string>{"# 123 456.78", "02", "0", "2003 12 31"}));
}

TEST_F(RSIRender, FooterStartsWithTheModuleStringAndItsTwoBlanks) {
  // The page break makes a second page, so there are two footers to compare.
  Build(Page(kRSILayoutSchedule, {TextElement(kRSIPageBreak, "")}));
  const auto footers = OfKind(kRSIKindScheduleFooter);
  ASSERT_EQ(footers.size(), 2u);
  // The module string is empty here, but the two blanks that follow it in the footer format
  // remain.
  EXPECT_EQ(render.FooterText(*footers[1]), "  Page 2 of 2");
  // Set after Build: the footer text is put together when asked for, so the new string shows
  // without another layout.
  formSet.FederalString = "Federal";
  EXPECT_EQ(render.FooterText(*footers[0]), "Federal  Page 1 of 2");
  EXPECT_EQ(footers[0]->Rect.Bottom, 2700);
  EXPECT_EQ(footers[1]->Rect.Bottom, 5400);
}

TEST_F(RSIRender, ShiftOriginMovesEveryElementByTheChange) {
  Build(Page(kRSILayoutSchedule, {TextElement(kRSIPageBreak, "")}));
  // The reference is kept across both shifts, which works because ShiftOrigin changes the elements
  // in place.
  const TRSIPrintElement& footer = *OfKind(kRSIKindScheduleFooter).at(1);
  const std::int32_t top = footer.Rect.Top;
  render.ShiftOrigin(2700);
  EXPECT_EQ(footer.Rect.Top, top - 2700);
  // The argument is the new origin, not a step. Going from 2700 to 1000 moves the elements back
  // down by 1700, so the total is top - 1000, not top - 3700.
  render.ShiftOrigin(1000);
  EXPECT_EQ(footer.Rect.Top, top - 1000);
  EXPECT_EQ(render.OriginShift(), 1000);
}

TEST_F(RSIRender, DrawnPageCarriesHeaderLineCodesAndValues) {
  TFormInformation info;
  // Printed with leading zeros as "008".
  info.RSINumber = 8;
  render.SetFormInfo(&info);
  client.PeriodEnd = 37986;
  client.Group(1).Numbers[0] = -1234 * kAmountScale;
  formSet.AddField(MakeQReference(1, 0, 0, 0, kQRefNumber))->Decimals = 2;
  TRSIElement digits = TextElement(kRSILineDigits, "");
  digits.ElementType = kRSILineDigits;
  digits.SetPN(1, 3);
  const std::string text =
      PdfText(Page(kRSILayoutSchedule, {digits, FieldLine(7, MakeQReference(1, 0, 0, 0, kQRefNumber), kRSIAtMark),
                                        FieldLine(8, MakeQReference(1, 0, 0, 1, kQRefNumber), kRSISeparator, 1)}));
  // Checks only that each text is present, not its order or place. The header writes the year end
  // with hyphens, unlike the blanks in a date value of a schedule line.
  for (const char* expected :
       {"008", "T2-RETURN AND SCHEDULE INFORMATION", "NAME:", "Maple Leaf Holdings Ltd", "BN:", "12345 6789 RC0001",
        "Taxation Year End: 2003-12-31", "[ 007 ]", "@", "# 1 234.00", "[ 008 ]", "XXXXXXXXXXX", "Page 1 of 1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(RSIRender, FrenchFormDefinitionSwitchesEveryHeaderLabel) {
  TFormInformation info;
  // The language is set on the form definition alone; the test gives the client none.
  info.Language = kLocaleFrenchCanada;
  render.SetFormInfo(&info);
  // No elements are needed, as header and footer are drawn on an empty schedule page too.
  const std::string text = PdfText(Page(kRSILayoutSchedule, {}));
  // RSITexts holds the accented letter as the Windows-1252 byte \xE9, so finding it here also
  // shows that drawing converts the text.
  for (const char* expected : {"Renseignements de la d\u00e9claration et des annexes T2",
                               "NOM :", "NE :", "Fin de l'ann\u00e9e d'imposition :", "Page 1 de 1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // "of 1" would reveal an English footer, "Page 1 of 1", left beside the French labels.
  for (const char* english : {"NAME:", "BN:", "Taxation", "of 1"}) EXPECT_EQ(text.find(english), std::string::npos);
}

}  // namespace
