/*
 * Exercises real fly-over windows through the shared model: their size and wrapping, their place
 * beside an anchor, what closes them, and the tape pop-up. Showing a window makes it the model's
 * current one, so the tests look at FlyOverModel() as well as at the widget. The last test swaps
 * the stub content for the real tape content and renders it.
 */
#include "app/viewer/flyover/flyoverwindow.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "app/viewer/flyover/flyover.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class FlyOverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TestWidgetApplication(); }
  // The model is shared between tests, so a window left showing by one is cleared away before the
  // next.
  void TearDown() override { ShutdownFlyOvers(); }
};

TEST_F(FlyOverWindowTest, LongTextWrapsAndTheWindowStaysWithinHalfTheScreen) {
  auto* window = new TFlyOverWindow;
  const QString longText = QString("Your tax return must reach us by 31 January 2004. ").repeated(6);
  window->SetText(longText);
  EXPECT_LE(window->width(), kFlyOverWrapWidth + 6);
  EXPECT_GT(window->height(), 3 * window->fontMetrics().height());
  const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
  // With the wrap width out of the way, half the screen is the limit that remains.
  window->MaxWidth = 100000;
  window->SetText(longText + longText);
  EXPECT_LE(window->width(), halfScreen + 6);
  // Never shown, so the model has not taken it over and the test deletes it itself.
  delete window;
}

TEST_F(FlyOverWindowTest, ShownBesideItsRectWithoutFocusAndClosedByScrolling) {
  auto* window = new TFlyOverWindow;
  window->ShowAt({100, 100, 200, 120}, "Box 1.8");
  EXPECT_EQ(FlyOverModel().Current(), window);
  // The anchor's right edge at 200 plus the gap of 2.
  EXPECT_EQ(window->x(), 202);
  EXPECT_TRUE(window->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(window->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(FlyOverModel().FilterInstalled());
  FlyOverModel().Observe(TFlyOverEvent::VerticalScroll, {});
  EXPECT_EQ(FlyOverModel().Current(), nullptr);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(FlyOverModel().FilterInstalled());
}

// A refusal at the right edge of a narrow window: the fly-over stands inside
// the window, its text wrapped to the window's width.
TEST_F(FlyOverWindowTest, ShownInsideItsNarrowWindowWithItsTextWrapped) {
  QWidget owner;
  owner.setGeometry(50, 50, 200, 300);
  auto* window = new TFlyOverWindow;
  window->PreferBelow = true;
  window->SetOwnerWindow(&owner);
  const QString text = QStringLiteral("Please enter a date between 6 April 2002 and 5 April 2003.");
  // The owner spans x 50 to 250, which leaves 50 pixels from the anchor's left edge at 200; a
  // wider window has to move left to stay in the frame.
  window->ShowAt({200, 100, 245, 120}, text);
  const QRect frame = owner.frameGeometry();
  EXPECT_TRUE(frame.contains(window->geometry())) << window->x() << "," << window->y() << " " << window->width();
  EXPECT_GT(window->y(), 120) << "below the box";
  // Wraps the same text again at the window's inner width; the height of 0 does not limit the
  // result, because boundingRect reports the full height the text needs.
  const QRect wrapped = window->fontMetrics().boundingRect(QRect(0, 0, window->width() - 3, 0), Qt::TextWordWrap, text);
  EXPECT_LE(wrapped.height(), window->height() - 2) << "the text is cut";
  EXPECT_GT(window->height(), 2 * window->fontMetrics().height()) << "the text is wrapped";
  CloseFlyOver();
}

TEST_F(FlyOverWindowTest, OnlyBalloonsCloseAsBalloons) {
  auto* hint = new TFlyOverWindow;
  hint->ShowAt({10, 10, 20, 20}, "Hint");
  // A plain hint is current here, so this call must leave it alone.
  CloseBalloonFlyOver();
  EXPECT_EQ(FlyOverModel().Current(), hint);
  TFlyOverBalloon* balloon = ShowBalloonFlyOver({300, 300}, "Rent:10.00", Qt::red);
  EXPECT_EQ(FlyOverModel().Current(), balloon);  // replaced the hint
  // QRect's bottom() is the last row inside, so adding 1 gives the edge, which meets the anchor's
  // y of 300.
  EXPECT_EQ(balloon->geometry().bottom() + 1, 300);
  CloseBalloonFlyOver();
  EXPECT_EQ(FlyOverModel().Current(), nullptr);
}

class FixedContent : public IFlyOverContent {
 public:
  TSize Layout(const QFont&, QPaintDevice&, std::int32_t maxWidth, std::int32_t maxHeight) override {
    // Kept so that the test can check the limits the window code passed in.
    limit = {maxWidth, maxHeight};
    return {120, 60};
  }
  void Paint(QPainter&, const QColor&) override {}
  TSize limit;
};

TEST_F(FlyOverWindowTest, TapeFlyOverIsItsContentAndThreePixels) {
  auto content = std::make_unique<FixedContent>();
  // The window takes ownership of the content, so a plain pointer is kept for reading the limit
  // afterwards.
  FixedContent* layout = content.get();
  auto* window = new TFlyOverTape(std::move(content));
  ShowTapeFlyOver(window, {100, 100, 200, 120});
  EXPECT_EQ(layout->limit, (TSize{200, 200}));
  // The content's 120 and 60 plus 3 pixels each way.
  EXPECT_EQ(window->size(), QSize(123, 63));
  EXPECT_EQ(FlyOverModel().Current(), window);
}

}  // namespace

#include "app/viewer/flyover/tapeflyover.h"
#include "framework/spreadcalcdata.h"

namespace {

TEST_F(FlyOverWindowTest, TapeFlyOverShowsTheWorksheetMeasuredOnTheWindow) {
  TKBSpreadCalcData data;
  for (const char* description : {"Rent", "Rates", "Repairs"}) {
    TKBSpreadCalcRowData row;
    row.Description = description;
    row.Value = 1250 * kAmountScale;
    data.Add(row);
  }
  TFlyOverTape* window = ShowTapeFlyOver({100, 100, 200, 120}, data);
  const auto* content = dynamic_cast<const TTapeFlyOverContent*>(window->Content());
  ASSERT_NE(content, nullptr);
  const QRect& tape = content->TapeLayout().Rect;
  EXPECT_GT(tape.width(), 1);
  // right() and bottom() are the last column and row inside the tape's rectangle, the same values
  // Layout returns.
  EXPECT_EQ(window->size(), QSize(tape.right() + 3, tape.bottom() + 3));
  EXPECT_EQ(FlyOverModel().Current(), window);
  QImage image(window->size(), QImage::Format_RGB32);
  window->render(&image);
  int inked = 0;  // the tape's lines and figures on the window's paper
  const QColor paper = window->palette().color(QPalette::Window);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y) != paper;
  // One pixel that differs from the paper is enough; the check does not depend on fonts or exact
  // positions.
  EXPECT_GT(inked, 0);
}

}  // namespace
