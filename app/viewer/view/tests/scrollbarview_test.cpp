#include <gtest/gtest.h>

#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/scrollbarpage.h"

namespace {

// A group of 10 rows shown 4 at a time in a frame holding a field and the
// bar, laid out by the page viewer.
class ScrollBarView : public ::testing::Test, public TPageBuilder {
 protected:
  void SetUp() override {
    AddScrolledRows(*this, client);
    Show();
    bar = FindBar(viewer);
    ASSERT_NE(bar, nullptr);
    scrollFrame = bar->ScrollFrame();
    ASSERT_NE(scrollFrame, nullptr);
  }
  TScrollBarFrame* bar = nullptr;
  TBorderFrame* scrollFrame = nullptr;
};

TEST_F(ScrollBarView, ThePageViewerBuildsAndLoadsTheBar) {
  EXPECT_EQ(bar->State.Max, 7);
  EXPECT_EQ(bar->State.PageStep, 4);
  EXPECT_EQ(bar->ClientRect.Width(), 200);
}

TEST_F(ScrollBarView, RowsScrollUnlessTheControlDeclines) {
  bar->SetPosition(2);
  EXPECT_EQ(bar->State.Position, 2);
  EXPECT_EQ(scrollFrame->FirstRow, 2);
  viewer.CanScrollRows = [] { return false; };
  bar->SetPosition(5);
  EXPECT_EQ(bar->State.Position, 2);
  EXPECT_EQ(scrollFrame->FirstRow, 2);
}

}  // namespace
