/*
 * The screen choices are tested on plain rectangle lists, so the expected index does not depend on
 * the screens of the machine.
 */
#include <gtest/gtest.h>

#include "app/lib/screen/qt/workarea.h"

namespace {

TEST(WorkArea, ScreenOfThePointOrTheNearest) {
  const QList<QRect> screens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
  EXPECT_EQ(ScreenIndexForPoint(screens, QPoint(10, 10)), 0);
  EXPECT_EQ(ScreenIndexForPoint(screens, QPoint(1500, 900)), 1);
  EXPECT_EQ(ScreenIndexForPoint(screens, QPoint(500, 900)), 0);  // below the first screen
  EXPECT_EQ(ScreenIndexForPoint(screens, QPoint(3000, 10)), 1);  // right of everything
  EXPECT_EQ(ScreenIndexForPoint({}, QPoint(0, 0)), -1);
}

TEST(WorkArea, ScreenThatOverlapsTheRectangleMost) {
  const QList<QRect> screens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
  EXPECT_EQ(ScreenIndexForRect(screens, QRect(900, 100, 200, 100)), 0);  // 124 wide on 0, 76 on 1
  // 24 wide on 0 (x 1000 to 1023), 176 on 1.
  EXPECT_EQ(ScreenIndexForRect(screens, QRect(1000, 100, 200, 100)), 1);
  EXPECT_EQ(ScreenIndexForRect(screens, QRect(100, 2000, 50, 50)), 0);  // overlaps none: nearest
  // The centre (2024, 2024) is straight below screen 1, 1001 away; screen 0 is off in both
  // directions.
  EXPECT_EQ(ScreenIndexForRect(screens, QRect(2000, 2000, 50, 50)), 1);
}

}  // namespace
