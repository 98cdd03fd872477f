// F1's help context: the focused control's own, else its nearest parent's
// within the same window.
#include "app/lib/helpcontext/qt/helpcontext.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "qtshared/testing/widgetapp.h"

namespace {

TEST(HelpContext, TheNearestContextWithinTheWindowCounts) {
  TestWidgetApplication();
  QWidget owner;
  SetHelpContext(owner, 10);
  QDialog dialog(&owner);
  QWidget group(&dialog);
  QWidget control(&group);
  EXPECT_EQ(HelpContextOf(&control), 0) << "the owner's context is another window's";
  SetHelpContext(dialog, 20);
  EXPECT_EQ(HelpContextOf(&control), 20);
  SetHelpContext(group, 30);
  EXPECT_EQ(HelpContextOf(&control), 30);
  SetHelpContext(control, 40);
  EXPECT_EQ(HelpContextOf(&control), 40);
  EXPECT_EQ(HelpContextOf(nullptr), 0);
}

}  // namespace
