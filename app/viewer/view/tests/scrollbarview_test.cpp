#include <gtest/gtest.h>

#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/scrollbarframe.h"
#include "app/viewer/view/tests/pagebuilder.h"

namespace {

TScrollBarFrame* FindBar(TBasicFrame& frame) {
  if (auto* bar = dynamic_cast<TScrollBarFrame*>(&frame)) return bar;
  if (auto* border = dynamic_cast<TBorderFrame*>(&frame))
    for (const auto& child : border->Children)
      if (TScrollBarFrame* bar = FindBar(*child)) return bar;
  return nullptr;
}

// A group of 10 rows shown 4 at a time in a frame holding a field and the
// bar, laid out by the page viewer.
class ScrollBarView : public ::testing::Test, public TPageBuilder {
 protected:
  void SetUp() override {
    auto* rows = Add(std::make_unique<THTMLTextFrame>());
    rows->ScrollGroup = 3;
    rows->RowMode = 4;
    Field(kFieldAmount, 3, 0);
    auto* object = Add(std::make_unique<THTMLScrollBar>());
    object->OuterWidth = 200;
    object->ContentHeight = 20;
    rows->EndIndex = Count();
    client.RowCounts[3] = 10;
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
