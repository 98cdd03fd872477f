#include <gtest/gtest.h>

#include <QFontInfo>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"

namespace {

class HtmlViewer : public ::testing::Test, public TPageBuilder {
 protected:
  // An if ... end pair around a text variable; answers the variable.
  THTMLTextVariable* ConditionalVariable(const std::string& condition, const std::string& expression) {
    auto* test = Add(std::make_unique<THTMLIfCondition>());
    test->Condition = condition;
    auto variable = std::make_unique<THTMLTextVariable>();
    variable->Text = expression;
    auto* added = Add(std::move(variable));
    test->ElseIndex = Count();
    Add(std::make_unique<THTMLText>());
    return added;
  }
  // A loop over one group, with rows per repetition, around body objects added by fill.
  THTMLLoop* Loop(int16_t group, int16_t rows, int16_t maxCount) {
    auto* loop = Add(std::make_unique<THTMLLoop>());
    loop->Groups.push_back({group, rows});
    loop->MaxCount = maxCount;
    return loop;
  }
  void EndLoop(THTMLLoop* loop) {
    loop->EndIndex = Count();
    auto end = std::make_unique<THTMLText>();
    end->Text = "end";
    Add(std::move(end));
  }
  int32_t IndexOf(const THTMLObject* object) const {
    for (int32_t i = 0; i < page.Count(); ++i)
      if (page.Object(i) == object) return i;
    return -1;
  }
  std::vector<int16_t> FieldRows() {
    std::vector<int16_t> rows;
    for (TBasicFrame* frame : viewer.CursorMatrix) rows.push_back(int16_t{static_cast<TBasicFieldFrame*>(frame)->FieldRef.Row});
    return rows;
  }
};

TEST_F(HtmlViewer, PageFontNamesResolveToTheInstalledMetricTwins) {
  auto times = std::make_unique<THTMLFont>();
  times->SetName("Times New Roman");
  page.Fonts.Insert(static_cast<TObject*>(times.release()));
  Show();
  struct Case {
    uint8_t index;
    const char* family;
  };
  for (const Case& c : {Case{0, "Liberation Sans"}, Case{11, "Liberation Sans Narrow"}, Case{9, "Liberation Mono"},
                        Case{128, "Liberation Serif"}}) {
    EXPECT_EQ(QFontInfo(viewer.MakeFont(c.index, 0)).family().toStdString(), c.family) << int(c.index);
  }
}

TEST_F(HtmlViewer, FontsAreSizedForTheScreenZoomOrThePrintersResolution) {
  viewer.Settings.Zoom = 96;
  Show();
  EXPECT_EQ(viewer.GetFont(0).Size(), -13);  // -(10 x 96 / 72) = -13.33
  EXPECT_EQ(viewer.GetFont(8).Size(), -11);  // -(8 x 96 / 72) = -10.67, rounded away from zero
  const int32_t screenAscent = viewer.GetFont(0).GetAscent();

  QImage printer(100, 100, QImage::Format_RGB32);
  printer.setDotsPerMeterX(23622);  // 600 dots per inch
  printer.setDotsPerMeterY(23622);
  THTMLViewer paper;
  paper.Settings.Printing = true;
  paper.Settings.Zoom = 600;
  paper.SetData(&page);
  paper.LayoutForWidth(&printer, 4000);
  EXPECT_EQ(paper.GetFont(0).Size(), 10);  // points on the device
  EXPECT_NEAR(paper.GetFont(0).GetAscent(), screenAscent * 600 / 96, screenAscent);
}

TEST_F(HtmlViewer, APageFontWithoutAPageRaises) {
  EXPECT_THROW(viewer.GetFont(128), Exception);
  Show();
  EXPECT_THROW(viewer.GetFont(128), Exception);  // the page has no fonts
}

TEST_F(HtmlViewer, ScalesTruncateButKeepOnePixelForAPositiveLength) {
  viewer.SetScaleX(1, 254);
  EXPECT_EQ(viewer.ScaleX(1), 1);
  EXPECT_EQ(viewer.ScaleX(-1), 0);
  EXPECT_EQ(viewer.ScaleX(-254), -1);
  EXPECT_EQ(viewer.ScaleX(600), 2);
  EXPECT_EQ(viewer.CheckSize, 1);
}

TEST_F(HtmlViewer, AScaleOfZeroChangesNothing) {
  Field(kFieldAmount, 1, 0);
  viewer.SetScaleX(3, 2);
  Show();
  ASSERT_EQ(viewer.CursorMatrix.size(), 1u);
  const TBasicFrame* laidOut = viewer.CursorMatrix.front();
  viewer.SetScaleX(0, 240);
  EXPECT_EQ(viewer.ScaleX(2), 3);
  EXPECT_EQ(viewer.LaidOutWidth, 700);  // kept, with its tree
  EXPECT_EQ(viewer.CursorMatrix.front(), laidOut);
  viewer.SetScaleX(1, 1);
  EXPECT_EQ(viewer.LaidOutWidth, 0);  // a new scale throws the tree away
  EXPECT_TRUE(viewer.CursorMatrix.empty());
}

TEST_F(HtmlViewer, AWindowWidePageTakesTheWidthLessItsBordersAndOnlyOnce) {
  Field(kFieldAmount, 1, 0);
  viewer.Settings.WhiteBorder = 10;
  Show(700);
  EXPECT_EQ(viewer.LaidOutWidth, 680);
  EXPECT_EQ(viewer.ClientRect.Left, 10);
  const TBasicFrame* laidOut = viewer.CursorMatrix.front();
  viewer.LayoutForWidth(&image, 700);
  EXPECT_EQ(viewer.CursorMatrix.front(), laidOut);
  page.PageWidth = 500;
  viewer.LayoutForWidth(&image, 700);
  EXPECT_EQ(viewer.LaidOutWidth, 500);  // a page of its own width ignores the window
}

TEST_F(HtmlViewer, LoopsRepeatOncePerBlockOfRows) {
  struct Case {
    int32_t rows;
    int16_t perRepetition, maxCount;
    const char* repetitions;
  };
  for (const Case& c : {Case{7, 3, 0, "3"}, Case{7, 3, 2, "2"}, Case{0, 3, 0, "1"}, Case{0, 3, 5, "1"},
                        Case{6, 3, 0, "2"}, Case{7, 0, 0, "7"}, Case{7, -2, 0, "7"}}) {
    THTMLData loopPage;
    auto* loop = new THTMLLoop();
    loop->Groups.push_back({4, c.perRepetition});
    loop->MaxCount = c.maxCount;
    loopPage.AddFormat(loop, {});
    client.RowCounts[4] = c.rows;
    THTMLViewer v;
    v.SetClient(&client);
    v.SetData(&loopPage);
    EXPECT_EQ(v.LoopCountText(1), c.repetitions) << c.rows << " rows by " << c.perRepetition;
  }
}

TEST_F(HtmlViewer, ATableWithTheExtraRowFlagCountsOneRowMore) {
  auto* table = Add(std::make_unique<THTMLTable>());
  table->Group = 6;
  table->TableFlags = 2;
  auto* fixed = Add(std::make_unique<THTMLTable>());
  fixed->Group = 6;
  fixed->FixedRows = 3;
  client.RowCounts[6] = 4;
  viewer.SetClient(&client);
  EXPECT_TRUE(viewer.SetData(&page));
  EXPECT_EQ(viewer.VariableText(IndexOf(table)), "5");
  EXPECT_EQ(viewer.VariableText(IndexOf(fixed)), "");
  EXPECT_FALSE(viewer.Reevaluate());
  client.RowCounts[6] = 5;
  EXPECT_TRUE(viewer.Reevaluate());
  EXPECT_EQ(viewer.VariableText(IndexOf(table)), "6");
}

TEST_F(HtmlViewer, AConditionTurnedFalseKeepsTheTextOfAVariableInsideIt) {
  client.Evaluator.AddNumberVariable("SHOWN", "", kAmountScale);
  client.Evaluator.AddTextVariable("NAME", "first", "");
  THTMLTextVariable* variable = ConditionalVariable("SHOWN", "NAME");
  viewer.SetClient(&client);
  EXPECT_TRUE(viewer.SetData(&page));
  const int32_t test = IndexOf(variable) - 1;
  EXPECT_TRUE(viewer.ConditionBit(test));
  EXPECT_EQ(viewer.VariableText(IndexOf(variable)), "first");

  client.Evaluator.AddNumberVariable("SHOWN", "", 0);
  client.Evaluator.AddTextVariable("NAME", "second", "");
  EXPECT_TRUE(viewer.Reevaluate());
  EXPECT_FALSE(viewer.ConditionBit(test));
  EXPECT_EQ(viewer.VariableText(IndexOf(variable)), "first");
  EXPECT_FALSE(viewer.Reevaluate());
}

TEST_F(HtmlViewer, FieldTypesChooseTheirFrameClass) {
  for (uint8_t type : {0, 2, 8, 10, 11, 14, 16, 200}) Field(type, 1, 0);
  Show();
  ASSERT_EQ(viewer.CursorMatrix.size(), 8u);
  auto check = [&](std::size_t i) { return dynamic_cast<TCheckFrame*>(viewer.CursorMatrix[i]); };
  ASSERT_TRUE(check(0));
  EXPECT_EQ(check(0)->CheckStyle, -1);
  EXPECT_TRUE(dynamic_cast<TFieldFrame*>(viewer.CursorMatrix[1]));
  EXPECT_EQ(check(2)->CheckStyle, 0);
  EXPECT_EQ(check(3)->CheckStyle, 2);
  EXPECT_TRUE(dynamic_cast<TSliderFrame*>(viewer.CursorMatrix[4]));
  EXPECT_TRUE(dynamic_cast<TFieldFrame*>(viewer.CursorMatrix[5]));
  EXPECT_EQ(check(6)->CheckStyle, -1);
  EXPECT_EQ(check(7)->CheckStyle, -1);
}

TEST_F(HtmlViewer, RepetitionKOfALoopShowsRowsKTimesItsRowsOn) {
  client.RowCounts[5] = 6;
  THTMLLoop* loop = Loop(5, 2, 0);
  Field(kFieldAmount, 5, 0);  // directly in the body
  auto* frame = Add(std::make_unique<THTMLTextFrame>());
  Field(kFieldAmount, 5, 1);  // inside a frame of the body
  frame->EndIndex = Count();
  EndLoop(loop);
  Field(kFieldAmount, 5, 2);  // after the loop: its own row
  Show();
  EXPECT_EQ(FieldRows(), (std::vector<int16_t>{0, 0, 2, 2, 4, 4, 0}));
}

TEST_F(HtmlViewer, TheSlipReachesTheFieldsReferences) {
  Field(kFieldAmount, 1, 0);
  viewer.SetSlip(3);
  Show();
  EXPECT_EQ(static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.front())->FieldRef.Copy, 3);
  viewer.SetSlip(1);
  EXPECT_EQ(static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.front())->FieldRef.Copy, 1);
}

}  // namespace
