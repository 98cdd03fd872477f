// A box that refuses what was typed says why in a balloon beside it: in a
// small window, for a box at the window's right edge, the balloon stands
// wholly inside the window and shows its whole text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRect>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyovererror.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace balloons {
namespace {

namespace SA100 = fields::SA100;

// The untaxed interest's amount, in the page's right-hand column.
const TBox kUntaxedInterest = NumberBox(SA100::kShape, SA100::kBox10_1);
constexpr char kRefusal[] = "Please enter a valid number.";

// The refusal's balloon as the user sees it: inside the window's frame,
// beside the box (above or below it, never over it), its text whole.
TStep BalloonShowsWholeInTheWindow() {
  return Check("the balloon shows whole inside the window", [](Journey& journey) {
    auto* balloon = dynamic_cast<TFlyOverError*>(FlyOverModel().Current());
    ASSERT_NE(balloon, nullptr) << "no balloon shows";
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->Text().toStdString(), kRefusal);
    const QRect shown = balloon->geometry();
    const QRect window = journey.Window().frameGeometry();
    EXPECT_TRUE(window.contains(shown)) << "the balloon (" << shown.left() << ", " << shown.top() << ") to ("
                                        << shown.right() << ", " << shown.bottom() << ") passes the window's edge at "
                                        << window.right();
    THTMLEdit* editor = journey.FrontBrowser().Editor();
    ASSERT_NE(editor, nullptr);
    const QRect box(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    EXPECT_FALSE(shown.intersects(box)) << "the balloon covers the box";
    EXPECT_TRUE(shown.top() > box.bottom() || shown.bottom() < box.top())
        << "the balloon is not above or below the box";
    // The text as the balloon lays it out, wrapped to its width, fits it.
    const QRect text = balloon->fontMetrics().boundingRect(QRect(0, 0, shown.width() - 3, 0),
                                                           Qt::TextWordWrap | Qt::AlignLeft, balloon->Text());
    EXPECT_LE(text.width(), shown.width() - 3) << "the text is cut at the balloon's right";
    EXPECT_LE(text.height(), shown.height() - 2) << "the text is cut at the balloon's foot";
  });
}

TEST_F(Journey, ARefusalsBalloonAtTheWindowsRightEdgeShowsWholeInASmallWindow) {
  StartWindow({}, {.Width = 800, .Height = 600});
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(kUntaxedInterest),
       Check("the box lies at the window's right edge",
             [](Journey& journey) {
               THTMLEdit* editor = journey.FrontBrowser().Editor();
               ASSERT_NE(editor, nullptr);
               EXPECT_GT(editor->mapTo(&journey.Window(), QPoint(editor->width(), 0)).x(), 800 - 200);
             }),
       Paste(QStringLiteral("five hundred")),
       Check("the box refuses it", [](Journey& journey) { EXPECT_EQ(journey.FrontBrowser().ErrorText(), kRefusal); }),
       BalloonShowsWholeInTheWindow()});
}

}  // namespace
}  // namespace balloons
}  // namespace journeys
