// Check frames on a laid-out page: the caption in the page rectangle and
// the hit test, the cursor, a table row stretching the box, the field codes
// painted in place of the tick, frames of a text variable, and the field
// plug-in's say on a new value.
#include <gtest/gtest.h>

#include <QPainter>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/checkentry.h"
#include "app/viewer/view/pagepainter.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/datamodel.h"
#include "framework/eval/argument.h"
#include "framework/pageformat/pageobjects.h"

namespace checkframe_test {

constexpr uint8_t kTypeCheckBox = 8, kTypeRadioButton = 9, kTypeSlider = 11;

// A test adds its fields, calls client.Group(1) so that the client has the row they refer to, and
// then calls Show, which lays the page out and fills viewer.CursorMatrix. The order matters, since
// the frames take their tick and rectangles from that layout.
class CheckFrame : public ::testing::Test, public TPageBuilder {
 protected:
  // A check box on field 0 followed by its caption text on the same line.
  THTMLField* CheckWithCaption(const char* caption, uint8_t type = kTypeCheckBox) {
    THTMLField* field = Field(type, 1, 0, kQRefChoice);
    // Taken while the check box is still the last object: 0 on an empty page. Read after Add, it
    // would be the text's own index and the caption would label itself.
    const int16_t index = Count() - 1;
    auto text = std::make_unique<THTMLText>();
    text->Text = caption;
    text->Number = index;  // the text labels the check box
    Add(std::move(text));
    client.Group(1);
    return field;
  }
  // One check frame of a type in a box style, laid out.
  TCheckFrame& ShowOne(uint8_t type, uint8_t boxStyle) {
    Field(type, 1, 0)->BoxStyle = boxStyle;
    client.Group(1);
    Show();
    return Check();
  }
  TCheckFrame& Check(std::size_t i = 0) { return *dynamic_cast<TCheckFrame*>(viewer.CursorMatrix.at(i)); }
  // The page painted onto the builder's image.
  QImage Painted() {
    // The image is shared by successive paintings, so without the fill a tick or code from the
    // last one would stay and spoil the comparisons.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(viewer, painter, viewer.Bounds);
    return image;
  }
  // Cuts out the box alone, leaving the caption aside; the copy keeps its pixels when the page is
  // painted again, so that one test can hold several states.
  QImage BoxImage(const TCheckFrame& frame) { return Painted().copy(ToQRect(frame.BoxPageRect())); }
  static QRect ToQRect(const TFrameRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
};

TEST_F(CheckFrame, ThePageRectangleAndTheHitTestTakeInTheCaption) {
  CheckWithCaption("Tick if you were married");
  Show();
  TCheckFrame& check = Check();
  const TFrameRect box = check.BoxPageRect(), caption = check.CaptionRect();
  ASSERT_FALSE(caption.IsEmpty());
  EXPECT_GT(caption.Left, box.Left) << "the caption follows the box";
  TFrameRect both = box;
  both.Unite(caption);
  EXPECT_EQ(check.GetPageRect(), both);

  EXPECT_TRUE(check.OnFrame({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}));
  EXPECT_TRUE(check.OnFrame({caption.Right - 2, (caption.Top + caption.Bottom) / 2}));
  EXPECT_FALSE(check.OnFrame({caption.Right + 20, (caption.Top + caption.Bottom) / 2}));
  EXPECT_FALSE(check.OnFrame({box.Left, box.Bottom + 30}));
}

TEST_F(CheckFrame, WithoutACaptionThePageRectangleIsTheBox) {
  Field(kTypeCheckBox, 1, 0);
  client.Group(1);
  Show();
  EXPECT_TRUE(Check().CaptionRect().IsEmpty());
  EXPECT_EQ(Check().GetPageRect(), Check().BoxPageRect());
  const TFrameRect focus = Check().FocusRect(), box = Check().BoxPageRect();
  // One pixel outside the box on each side: a box of 10, 10, 22, 22 gives a focus rectangle of 9,
  // 9, 23, 23.
  EXPECT_EQ(focus, (TFrameRect{box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1}));
}

TEST_F(CheckFrame, CheckFramesShowNoTextCursorAndSlidersOnlyTheDefault) {
  Field(kTypeCheckBox, 1, 0);
  THTMLField* slider = Field(kTypeSlider, 1, 1);
  slider->EditHeight = 60;
  client.Group(1);
  Show();
  TBasicFrame& check = Check(0);
  TBasicFrame& scale = *viewer.CursorMatrix.at(1);
  const TFramePoint inside{check.ClientRect.Left + 1, check.ClientRect.Top + 1};
  EXPECT_EQ(check.GetCursor(0, inside), crDefault);
  EXPECT_EQ(scale.GetCursor(0, {1, 1}), crDefault);
  viewer.Settings.ReviewTool = 3;
  EXPECT_EQ(check.GetCursor(0, inside), 9) << "the review-mark tool's cursor";
  EXPECT_EQ(scale.GetCursor(0, {1, 1}), crDefault);
}

TEST_F(CheckFrame, ATableRowStretchesBothRectanglesWithoutMovingTheText) {
  Field(kTypeCheckBox, 1, 0);
  client.Group(1);
  Show();
  TCheckFrame& check = Check();
  const TFrameRect box = check.Bounds, text = check.ClientRect;
  check.Reposition(5, 7, 3, 40);
  // The frame moves 5 right and 7 down and becomes 40 high, so the bottom is Top + 7 + 40: a box
  // of 10, 20, 30, 34 becomes 15, 27, 35, 67. The third argument, 3, shows in neither rectangle.
  EXPECT_EQ(check.Bounds, (TFrameRect{box.Left + 5, box.Top + 7, box.Right + 5, box.Top + 47}));
  // The text's top only shifts, but its bottom is that of the stretched box, not one worked out
  // from its own height.
  EXPECT_EQ(check.ClientRect, (TFrameRect{text.Left + 5, text.Top + 7, text.Right + 5, box.Top + 47}));
}

TEST_F(CheckFrame, FieldCodesArePaintedInPlaceOfTheTick) {
  TCheckFrame& check = ShowOne(kTypeCheckBox, 2);
  const QImage blank = BoxImage(check);
  check.Ticked = true;
  const QImage ticked = BoxImage(check);
  ASSERT_NE(ticked, blank);

  viewer.Settings.CodeOption = fcoFieldCode;
  const QImage code = BoxImage(check);
  EXPECT_NE(code, blank) << "the code is drawn";
  EXPECT_NE(code, ticked);
  // The code image was taken with the tick set; getting the same pixels without it shows that the
  // tick was not drawn under the code.
  check.Ticked = false;
  EXPECT_EQ(BoxImage(check), code) << "no tick while codes show";
  viewer.Settings.CodeOption = fcoAlias;
  EXPECT_NE(BoxImage(check), code) << "the alias is another text";
  viewer.Settings.CodeOption = fcoCT23EDI;
  EXPECT_EQ(BoxImage(check), blank) << "no form set: no code number to show";
}

TEST_F(CheckFrame, ARadioCircleShowsTheCodeOverIt) {
  TCheckFrame& radio = ShowOne(kTypeRadioButton, 0);
  const QImage plain = BoxImage(radio);
  viewer.Settings.CodeOption = fcoFieldCode;
  EXPECT_NE(BoxImage(radio), plain);
}

TEST_F(CheckFrame, FramesOfATextVariableReadAndSetTheVariable) {
  for (const char* value : {"Single", "Married"}) {
    THTMLField* field = Field(kTypeRadioButton, 1, 0, kQRefText);
    // The flag makes the frame read Expression instead of the field in its reference; both frames
    // share field 0, and only CheckValue tells them apart.
    field->Definition.Flags = kFieldFlagVariable;
    field->Expression = "STATUS";
    field->CheckValue = value;
  }
  client.Evaluator.AddTextVariable("STATUS", "married", "");
  client.Group(1);
  Show();
  EXPECT_FALSE(Check(0).Ticked);
  EXPECT_TRUE(Check(1).Ticked) << "compared without regard to case";

  // The toggle writes the first frame's check value into STATUS, and the second frame loses its
  // tick in the same call, with no reload by the test.
  EXPECT_TRUE(ToggleCheck(viewer, Check(0)).Changed);
  EXPECT_EQ(client.Evaluator.EvaluateText("STATUS", nullptr), "Single");
  EXPECT_FALSE(Check(1).Ticked);
  EXPECT_TRUE(client.Group(1).Texts.empty()) << "no field is written";
}

// A plug-in that records the amounts it is asked about and refuses with a
// message while Refusal is set.
class TRefusingPlugIn : public TFieldPlugIn {
 public:
  std::vector<Amount> Asked;
  std::string Refusal;
  bool Validate(IKBClient*, const TQReference&, std::string& message, const TArgument& value) override {
    Asked.push_back(value.Value);
    message = Refusal;
    // True means the plug-in has given its judgement, for or against; the verdict lies in the
    // message, where empty accepts.
    return true;
  }
};

TEST_F(CheckFrame, ThePlugInJudgesTheAmountTheFrameStandsFor) {
  TRefusingPlugIn plugIn;
  client.PlugIns["Marital"] = &plugIn;
  THTMLField* first = Field(kTypeCheckBox, 1, 0, kQRefChoice);
  first->CheckValue = "3";
  first->PlugInName = "Marital";
  Field(kTypeCheckBox, 1, 1, kQRefChoice)->PlugInName = "Marital";
  client.Group(1);
  Show();

  plugIn.Refusal = "Not while single";
  TCheckResult refused = ToggleCheck(viewer, Check(0));
  EXPECT_FALSE(refused.Changed);
  EXPECT_TRUE(refused.Validated);
  EXPECT_EQ(refused.Message, "Not while single");
  EXPECT_FALSE(Check(0).Ticked);
  EXPECT_EQ(client.Group(1).Choices[0], 0);

  plugIn.Refusal.clear();
  TCheckResult accepted = ToggleCheck(viewer, Check(0));
  EXPECT_TRUE(accepted.Changed);
  EXPECT_TRUE(accepted.Validated) << "an empty message goes to the error display too";
  EXPECT_EQ(client.Group(1).Choices[0], 3);
  ToggleCheck(viewer, Check(0));  // cleared
  ToggleCheck(viewer, Check(1));  // an empty check value stands for 1
  // The refused and the accepted tick of the first frame each ask about 3, clearing it asks about
  // 0, and ticking the second asks about 1. The client's Choices hold the plain 3, the plug-in
  // sees 3 * kAmountScale.
  EXPECT_EQ(plugIn.Asked, (std::vector<Amount>{3 * kAmountScale, 3 * kAmountScale, 0, kAmountScale}));
}

TEST_F(CheckFrame, WithoutAPlugInNothingIsAsked) {
  Field(kTypeCheckBox, 1, 0);
  client.Group(1);
  Show();
  // The change goes through and Validated stays false, whereas an empty message from a plug-in
  // gives true.
  const TCheckResult result = ToggleCheck(viewer, Check());
  EXPECT_TRUE(result.Changed);
  EXPECT_FALSE(result.Validated);
}

}  // namespace checkframe_test
