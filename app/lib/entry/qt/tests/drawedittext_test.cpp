#include "app/lib/draw/qt/drawedittext.h"

#include <gtest/gtest.h>

#include "qtshared/testing/widgetapp.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

class DrawTest : public ::testing::Test {
 protected:
  DrawTest() : image(200, 30, QImage::Format_RGB32) { TestWidgetApplication(); }

  // Every painter draws in one fixed font: a painter otherwise takes the
  // application's font, which the widget tests of this program change when
  // they first show a widget, so the measures would follow the test order.
  static QFont Font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
  }
  static int Advance(const QString& text) { return QFontMetrics(Font()).horizontalAdvance(text); }

  // Draws Text on a white image and returns it.
  const QImage& Draw(const std::string& text, const TDrawEditParams& params) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(Font());
    DrawEditText(painter, text, params);
    return image;
  }

  // The columns holding any non-white pixel.
  std::vector<int> InkColumns() const {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) {
          columns.push_back(x);
          break;
        }
    return columns;
  }

  TDrawEditParams Params() const {
    TDrawEditParams params;
    params.rect = QRect(0, 0, 200, 30);
    params.highlight = Qt::blue;
    params.highlightText = Qt::white;
    return params;
  }

  QImage image;
};

TEST_F(DrawTest, BracketAlignLinesUpTheDigits) {
  TDrawEditParams params = Params();
  params.rightAlign = true;
  params.bracketAlign = true;
  const QImage bracketed = Draw("(123)", params).copy();
  Draw("123", params);
  int inked = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      ++inked;
      EXPECT_EQ(bracketed.pixel(x, y), image.pixel(x, y)) << x << "," << y;  // the digits stand at the same x
    }
  }
  EXPECT_GT(inked, 0);
  params.bracketAlign = false;
  const QImage flush = Draw("123", params).copy();
  Draw("123", Params());
  EXPECT_NE(flush, image);  // right-aligned text is not drawn at the left
}

TEST_F(DrawTest, HiddenPlaceholdersLeaveOnlyTheSlashes) {
  TDrawEditParams params = Params();
  params.hidePlaceholders = true;
  Draw("__/__", params);
  const std::vector<int> hidden = InkColumns();
  Draw("/", params);
  const std::vector<int> slash = InkColumns();
  ASSERT_FALSE(slash.empty());
  const int underscore = Advance(QStringLiteral("__"));
  ASSERT_FALSE(hidden.empty());
  EXPECT_NEAR(hidden.front(), slash.front() + underscore, 1);  // glyph advances round per character
  EXPECT_EQ(hidden.back() - hidden.front(), slash.back() - slash.front());
}

TEST_F(DrawTest, CellsCentreTheirCharacters) {
  TDrawEditParams params = Params();
  params.cellWidth = 12;
  params.textMargin = 0;
  Draw("ii", params);
  const std::vector<int> ink = InkColumns();
  ASSERT_FALSE(ink.empty());
  const int width = Advance(QStringLiteral("i"));
  const int gap = (12 - width) / 2;
  EXPECT_GE(ink.front(), gap - 1);
  bool secondCell = false;
  for (int x : ink) secondCell = secondCell || (x >= 12 + gap - 1 && x < 24);
  EXPECT_TRUE(secondCell);
  for (int x : ink) EXPECT_LT(x, 24);
}

TEST_F(DrawTest, SelectionUsesTheHighlight) {
  TDrawEditParams params = Params();
  params.selStart = 1;
  params.selEnd = 3;
  Draw("abcd", params);
  bool blue = false;
  for (int x = 0; x < image.width(); ++x) blue = blue || image.pixel(x, 5) == QColor(Qt::blue).rgb();
  EXPECT_TRUE(blue);
  params.selEnd = 1;
  Draw("abcd", params);
  blue = false;
  for (int x = 0; x < image.width(); ++x) blue = blue || image.pixel(x, 5) == QColor(Qt::blue).rgb();
  EXPECT_FALSE(blue);
}

TEST_F(DrawTest, DefaultBackColourIsWhiteAndNotFilled) {
  // The default colour reaches DrawEditText as no colour: nothing is
  // filled, and text drawn in the back colour is white.
  image.fill(Qt::green);
  TDrawEditParams params = Params();
  params.hidePlaceholders = true;
  params.selStart = 2;
  params.selEnd = 3;
  {
    QPainter painter(&image);
    painter.setFont(Font());
    DrawEditText(painter, "__a", params);
  }
  bool white = false;
  bool blue = false;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 30; ++y) {
      white = white || qRed(image.pixel(x, y)) > 128;              // the hidden "_" (only white ink has red)
      blue = blue || image.pixel(x, y) == QColor(Qt::blue).rgb();  // the selected "a"
    }
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(blue);
  EXPECT_EQ(image.pixel(199, 29), QColor(Qt::green).rgb());  // no fill
}

TEST_F(DrawTest, HundredLinesDrawAtMostNinety) {
  QImage tall(60, 3000, QImage::Format_RGB32);
  tall.fill(Qt::white);
  std::string text;
  for (int i = 0; i < 100; ++i) text += "x\r";
  TDrawEditParams params = Params();
  params.rect = tall.rect();
  params.lines = 2;
  QPainter painter(&tall);
  painter.setFont(Font());
  const int lineHeight = painter.fontMetrics().height();
  DrawEditText(painter, text, params);
  painter.end();
  int lastInked = -1;
  for (int y = 0; y < tall.height(); ++y)
    for (int x = 0; x < tall.width(); ++x)
      if (tall.pixel(x, y) != qRgb(255, 255, 255)) lastInked = y / lineHeight;
  EXPECT_EQ(lastInked, 89);  // the 90th line holds the rest; nothing below it
}

}  // namespace
