/*
 * Tests the progress bar in two layers: the arithmetic of TProgressModel and the gradient
 * functions by their results, then TALProgressBar by the pixels of its rendered image. The widget
 * tests go through a fixture that sets up the application first, since Qt allows no QWidget
 * without one. The pixel tests switch the position text off, so that no glyph covers a point they
 * read.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/lib/progress/progressmodel.h"
#include "app/lib/progress/qt/progressbar.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(ProgressModel, PositionOutsideTheRangeIsIgnored) {
  TProgressModel model;
  EXPECT_TRUE(model.SetPosition(40));
  EXPECT_FALSE(model.SetPosition(101));
  EXPECT_FALSE(model.SetPosition(-1));
  EXPECT_FALSE(model.SetPosition(40));
  EXPECT_EQ(model.Position(), 40);
}

TEST(ProgressModel, DoneLengthAndPercentOfTheRange) {
  struct Case {
    int min, max, position, inner, done;
    const char* percent;
  };
  const Case cases[] = {
      {0, 100, 50, 198, 99, "50%"}, {20, 120, 70, 198, 99, "50%"},  // the range, not Position / Max
      {0, 100, 0, 198, 0, "0%"},    {50, 50, 50, 198, 0, "0%"},     // Min = Max: empty, no division
      {0, 4, 1, 10, 2, "25%"},      {0, 4, 3, 10, 8, "75%"},        // 2.5 and 7.5 round to even
      {0, 8, 1, 100, 12, "12%"},    /* 12.5 both */ {-100, 0, -50, 40, 20, "50%"},
  };
  for (const Case& c : cases) {
    TProgressModel model;
    // The range has to be set before the position, which is checked against it: -50 would be
    // ignored under the default range of 0 to 100.
    model.SetMin(c.min);
    model.SetMax(c.max);
    model.SetPosition(c.position);
    model.Percentage = true;
    model.PosTextSuffix = "%";
    EXPECT_EQ(model.DoneLength(c.inner), c.done) << c.min << ".." << c.max << " at " << c.position;
    EXPECT_EQ(model.PosText(), c.percent) << c.min << ".." << c.max << " at " << c.position;
  }
}

TEST(ProgressModel, PositionTextWithoutPercentage) {
  TProgressModel model;
  model.SetPosition(7);
  model.PosTextPrefix = "Step ";
  model.PosTextSuffix = " of 100";
  EXPECT_EQ(model.PosText(), "Step 7 of 100");
}

TEST(ProgressGradient, ColourStepsAndIndexRange) {
  EXPECT_EQ(GradientColor(0x000000, 0x0000FF, 1, 3), 0x000000u);
  EXPECT_EQ(GradientColor(0x000000, 0x0000FF, 2, 3), 0x000080u);  // 127.5 rounds up
  EXPECT_EQ(GradientColor(0x000000, 0x0000FF, 3, 3), 0x0000FFu);
  // Traced for the high byte: 255 plus the rounded step of -128 leaves 127, which is 0x7F.
  EXPECT_EQ(GradientColor(0xFF0000, 0x000000, 2, 3), 0x7F0000u);  // -127.5 rounds away from zero
  EXPECT_EQ(GradientColor(0x123456, 0xFFFFFF, 1, 1), 0x123456u);
  // Caught by hand rather than with EXPECT_THROW, to compare the message as well.
  try {
    GradientColor(0, 0, 0, 5);
    FAIL() << "no range error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "ColorIndex can't be less than 1 or greater than 5");
  }
  EXPECT_THROW(GradientColor(0, 0, 6, 5), std::out_of_range);
}

TEST(ProgressGradient, DirectionsAndStyles) {
  const TProgressColor c1 = 0x000001, c2 = 0x000002, c3 = 0x000003;
  using D = TProgressDirection;
  using S = TBarColorStyle;
  // The whole line reads 1, 2, 2, 3, 3: the first run gives 1, 2 and the second 2, 3, 3, its
  // middle step of 0.5 rounding up to 1.
  auto line = GradientLine(S::cs3Colors, D::pdLeftToRight, c1, c2, c3, 5);
  ASSERT_EQ(line.size(), 5u);
  EXPECT_EQ(line.front(), c1);
  EXPECT_EQ(line[1], c2);  // half of 5 is 2: c1 .. c2, then c2 .. c3 over 3
  EXPECT_EQ(line[2], c2);
  EXPECT_EQ(line.back(), c3);
  // Reversed, the line reads 3, 2, 2, 1, 1.
  line = GradientLine(S::cs3Colors, D::pdRightToLeft, c1, c2, c3, 5);
  EXPECT_EQ(line.front(), c3);
  EXPECT_EQ(line.back(), c1);
  // The line is listed from the top, while this bar grows from the bottom, so its first colour
  // comes last.
  line = GradientLine(S::cs2Colors, D::pdBottomToTop, c1, c2, c3, 4);
  EXPECT_EQ(line.front(), c2);
  EXPECT_EQ(line.back(), c1);
  EXPECT_EQ(GradientLine(S::cs2Colors, D::pdTopToBottom, c1, c2, c3, 4).front(), c1);
  EXPECT_EQ(GradientLine(S::cs1Color, D::pdLeftToRight, c1, c2, c3, 3), std::vector<TProgressColor>(3, c1));
  EXPECT_TRUE(GradientLine(S::cs3Colors, D::pdLeftToRight, c1, c2, c3, 0).empty());
}

class ProgressBarWidget : public ::testing::Test {
 protected:
  void SetUp() override { TestWidgetApplication(); }
};

TEST_F(ProgressBarWidget, PaintsTheDonePartAndCoversTheRest) {
  TALProgressBar bar;
  EXPECT_EQ(bar.size(), QSize(200, 20));
  bar.SetShowPosText(false);
  bar.SetBarColorStyle(TBarColorStyle::cs1Color);
  bar.SetBarColors(Qt::green, Qt::yellow, Qt::red);
  bar.SetBackgroundColor(Qt::white);
  bar.SetBorderColors(Qt::black, Qt::black);
  // As in the model, the range comes first. Position 70 is then halfway from 20 to 120.
  bar.SetMin(20);
  bar.SetMax(120);
  bar.SetPosition(70);
  QImage image = bar.Render();
  EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black));   // border
  EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::green));  // done: 99 of 198 inner pixels
  EXPECT_EQ(image.pixelColor(99, 10), QColor(Qt::green));
  // The border takes x = 0 and 199, the done part 1 to 99 and the background 100 to 198.
  EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::white));
  bar.SetPosition(121);  // beyond Max: unchanged
  EXPECT_EQ(bar.Render(), image);
  // Only the side changes: the done part is now 100 to 198, and the background 1 to 99.
  bar.SetDirection(TProgressDirection::pdRightToLeft);
  image = bar.Render();
  EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(150, 10), QColor(Qt::green));
  // The position stays at 70, above the minimum, so it is the check for an equal Min and Max that
  // gives a done length of 0.
  bar.SetMax(20);  // Min = Max: the bar stays empty
  EXPECT_EQ(bar.Render().pixelColor(150, 10), QColor(Qt::white));
}

TEST_F(ProgressBarWidget, GradientRunsAlongTheBar) {
  TALProgressBar bar;
  bar.SetShowPosText(false);
  // Without the border the outermost pixels belong to the gradient and can be compared with its
  // end colours.
  bar.SetShowBorder(false);
  bar.SetBarColorStyle(TBarColorStyle::cs2Colors);
  bar.SetBarColors(QColor(0, 0, 0), QColor(0, 0, 255), Qt::red);
  // At the maximum nothing is covered, so the last pixel shows.
  bar.SetPosition(100);
  const QImage image = bar.Render();
  EXPECT_EQ(image.pixelColor(0, 5), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(199, 5), QColor(0, 0, 255));
  EXPECT_LT(image.pixelColor(60, 5).blue(), image.pixelColor(140, 5).blue());
}

TEST_F(ProgressBarWidget, PercentTextOfTheRange) {
  TALProgressBar bar;
  bar.SetMin(20);
  bar.SetMax(120);
  bar.SetPosition(70);
  bar.SetPercentage(true);
  bar.SetPosTextSuffix("%");
  EXPECT_EQ(bar.PosText(), "50%");
}

}  // namespace
