// Check frames and sliders in the browser: accelerators, the pressed state
// while the mouse is held (the caption counting as the frame), dragging the
// slider's thumb, the focus rectangle, the override's sound, the plug-in's
// refusal shown, the review-mark tool, a drag back onto its own box, and
// their painting.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmldrag.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyovererror.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/pagepainter.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/datamodel.h"
#include "framework/pageformat/pagefield.h"
#include "qtshared/testing/guardedwait.h"

namespace {

constexpr int16_t kForm = 1;
constexpr uint8_t kTypeCheckBox = 8, kTypeRadioButton = 9, kTypeSlider = 11;

// The page and its client come from the TPageBuilder base, so they outlive the control, which the
// destructor body deletes. The builder also has a viewer of its own; tests that go through the
// control must use browser->Viewer() instead.
class CheckBrowser : public ::testing::Test, public TPageBuilder {
 protected:
  CheckBrowser() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 400);
    client.Group(kForm);
  }
  ~CheckBrowser() override { delete browser; }

  // The field is returned so that a test can still change its size, plug-in or display option,
  // which it must do before ShowPage.
  THTMLField* Line(uint8_t type, int16_t index, uint8_t kind = kQRefNumber) {
    THTMLField* field = Field(type, kForm, index, kind);
    auto brk = std::make_unique<THTMLBreak>();
    brk->BreakKind = 1;
    Add(std::move(brk));
    return field;
  }
  // The options replace whatever was set before, so the default 0 means none. Options and client
  // are in place before the page is handed over.
  void ShowPage(uint32_t options = 0) {
    page.Interactive = true;
    browser->Viewer().Settings.ViewOptions = options;
    browser->Viewer().SetClient(&client);
    browser->SetHTMLData(&page);
    form.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  // T must be the class of the frame at that place in the cursor matrix. A new layout frees the
  // frames, so a reference from here must not be used after Rebuild; call it again.
  template <class T>
  T& At(std::size_t i) {
    return *dynamic_cast<T*>(browser->Viewer().CursorMatrix.at(i));
  }
  // Halves are cut off: edges 10 and 21 give 15. The result is in page coordinates and is passed
  // on as a point of the view, which holds while the page is not scrolled.
  static QPoint Centre(const TFrameRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  TTestGroup& Group() { return client.Group(kForm); }
  // A check box on field index followed by its caption text and a line break.
  THTMLField* CaptionedLine(int16_t index, const char* caption) {
    THTMLField* field = Field(kTypeCheckBox, kForm, index);
    // Must be read before the text is added, while the check box is still the last object. The
    // line break comes after the text, which keeps box and caption on one line.
    const int16_t object = Count() - 1;
    auto text = std::make_unique<THTMLText>();
    text->Text = caption;
    text->Number = object;  // the text labels the check box
    Add(std::move(text));
    auto brk = std::make_unique<THTMLBreak>();
    brk->BreakKind = 1;
    Add(std::move(brk));
    return field;
  }
  // Radio buttons of one choice field standing for 1, 2, ... with the
  // accelerators A, B, ...; the first has the focus.
  void ShowRadioGroup(int16_t count) {
    for (int16_t i = 0; i < count; ++i) {
      // All buttons use field index 0, so they share one choice and differ by their value: the
      // second button (i = 1) stands for "2" and answers to B.
      THTMLField* field = Line(kTypeRadioButton, 0, kQRefChoice);
      field->CheckValue = std::to_string(i + 1);
      field->FieldFlags = static_cast<uint8_t>('A' + i);
    }
    ShowPage();
    ASSERT_TRUE(browser->SetFocusFrame(&At<TCheckFrame>(0), 0, false));
    browser->TakeKeyboardFocus();
  }

  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
};

TEST_F(CheckBrowser, ASiblingsAcceleratorFocusesItAndTicksIt) {
  ShowRadioGroup(3);
  QTest::keyClick(browser, Qt::Key_B);
  EXPECT_EQ(browser->Viewer().FocusedFrame, &At<TCheckFrame>(0)) << "the sibling acts once the key is done";
  EXPECT_EQ(Group().Choices[0], 0);
  // The key click just queues the work. Until the events are processed, neither the focus nor the
  // stored choice has changed, as the two checks above show.
  QCoreApplication::processEvents();
  EXPECT_EQ(browser->Viewer().FocusedFrame, &At<TCheckFrame>(1));
  EXPECT_EQ(Group().Choices[0], 2);
  EXPECT_TRUE(At<TCheckFrame>(1).Ticked);
  QTest::keyClick(browser, Qt::Key_A);
  QCoreApplication::processEvents();
  EXPECT_EQ(Group().Choices[0], 1);
  EXPECT_FALSE(At<TCheckFrame>(1).Ticked) << "ticking one clears the others";
  QTest::keyClick(browser, Qt::Key_X);
  QCoreApplication::processEvents();
  EXPECT_EQ(browser->Viewer().FocusedFrame, &At<TCheckFrame>(0)) << "no frame answers to X";
}

TEST_F(CheckBrowser, AQueuedAcceleratorFindsItsFrameAgainAfterTheLayout) {
  ShowRadioGroup(2);
  QTest::keyClick(browser, Qt::Key_B);
  browser->Rebuild();  // the frames the key saw are freed before the message arrives
  QCoreApplication::processEvents();
  // At is called anew because the layout replaced the frames. The key still reaches the second
  // button, so the queued message does not depend on the old frame's address.
  EXPECT_EQ(browser->Viewer().FocusedFrame, &At<TCheckFrame>(1));
  EXPECT_EQ(Group().Choices[0], 2);
}

TEST_F(CheckBrowser, AClickTicksOnlyWhenReleasedOnTheBox) {
  Line(kTypeCheckBox, 0);
  ShowPage();
  TCheckFrame& box = At<TCheckFrame>(0);
  const QPoint on = Centre(box.GetPageRect());
  // 40 pixels below the box in the same column, so the vertical distance alone takes the mouse off
  // it.
  const QPoint off(on.x(), box.GetPageRect().Bottom + 40);
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, on);
  EXPECT_TRUE(box.Pressed);
  // The capture keeps the moves and the release coming to the box even when the mouse is
  // elsewhere. It has to end with the release, also when that does not tick.
  EXPECT_EQ(browser->Viewer().CaptureFrame, &box);
  QTest::mouseMove(browser->viewport(), off);
  EXPECT_FALSE(box.Pressed) << "the box shows unpressed while the mouse is off it";
  QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, off);
  EXPECT_EQ(browser->Viewer().CaptureFrame, nullptr);
  EXPECT_FALSE(box.Ticked);
  EXPECT_EQ(Group().Numbers[0], 0);

  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, on);
  EXPECT_FALSE(box.Pressed);
  EXPECT_TRUE(box.Ticked);
  // A ticked box stores one whole unit, kAmountScale, and a clear one stores 0.
  EXPECT_EQ(Group().Numbers[0], kAmountScale);
}

TEST_F(CheckBrowser, TheThumbFollowsTheMouseAlongTheTrackOnly) {
  THTMLField* field = Line(kTypeSlider, 0);
  field->EditWidth = 300;
  field->EditHeight = 60;
  ShowPage();
  TSliderFrame& slider = At<TSliderFrame>(0);
  ASSERT_TRUE(browser->SetFocusFrame(&slider, 0, false));
  const TFrameRect track = slider.TrackRect();
  // Without a thumb there would be nothing to press, and xOf relies on its width.
  ASSERT_GT(slider.Slider.ThumbWidth, 0);
  // Gives the middle of the thumb when it stands at v. With the track starting at 20, an offset of
  // 120 and a thumb 10 wide, that is 20 + 120 + 5 = 145.
  const auto xOf = [&](int32_t v) {
    return track.Left + slider.Slider.OffsetOf(v, track.Width()) + slider.Slider.ThumbWidth / 2;
  };
  const int y = track.Top + 1;
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, QPoint(xOf(0), y));
  ASSERT_EQ(browser->Viewer().CaptureFrame, &slider) << "the press was on the thumb";
  QTest::mouseMove(browser->viewport(), QPoint(xOf(6), y));
  EXPECT_EQ(slider.Slider.Position, 6);
  // The number is written during the drag, not first on the release.
  EXPECT_EQ(Group().Numbers[0], 6 * kAmountScale);
  // The x would mean 9, but the point is 30 below the track, so the thumb stays at 6.
  QTest::mouseMove(browser->viewport(), QPoint(xOf(9), track.Bottom + 30));
  EXPECT_EQ(slider.Slider.Position, 6) << "a point below the track is ignored";
  // The release counts as a last move when it is on the track: it takes the value from 6 to 3
  // without a mouse move in between.
  QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, QPoint(xOf(3), y));
  EXPECT_EQ(Group().Numbers[0], 3 * kAmountScale);
  EXPECT_EQ(browser->Viewer().CaptureFrame, nullptr);

  // The thumb stands at 3 now, so the place for 8 is bare track. The press takes no capture and
  // the release leaves the stored value alone.
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, QPoint(xOf(8), y));
  EXPECT_EQ(browser->Viewer().CaptureFrame, nullptr) << "a press beside the thumb drags nothing";
  QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, QPoint(xOf(8), y));
  EXPECT_EQ(Group().Numbers[0], 3 * kAmountScale);
}

// Dark pixels the painted page has inside the frame's text rectangle.
int DarkPixels(THTMLViewer& viewer, const TBasicFieldFrame& frame) {
  QImage picture(700, 200, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the picture before the
    // pixels are read.
    QPainter painter(&picture);
    PaintPage(viewer, painter, viewer.Bounds);
  }
  const TFrameRect r = frame.FrameToPage(frame.ClientRect);
  int dark = 0;
  // The rectangle is cut to the picture, since a frame may reach past the 700 by 200 pixels and
  // pixelColor needs a point inside. Lightness runs from 0 to 255, so black counts below 60 and a
  // middle grey of 128 does not.
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, picture.height()); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, picture.width()); ++x)
      dark += picture.pixelColor(x, y).lightness() < 60;
  return dark;
}

TEST_F(CheckBrowser, ATickedFrameIsDrawnWithItsMarkInEveryBoxStyle) {
  struct Case {
    uint8_t type, boxStyle;
  };
  for (const Case& c : {Case{kTypeCheckBox, 2}, Case{kTypeRadioButton, 0}, Case{kTypeCheckBox, 7}}) {
    // A new builder for each case, with its own page and viewer, so no box from an earlier round
    // is painted. The fixture's control is not used here.
    TPageBuilder b;
    THTMLField* field = b.Field(c.type, kForm, 0);
    field->BoxStyle = c.boxStyle;
    b.client.Group(kForm);
    b.Show();
    auto& frame = *dynamic_cast<TCheckFrame*>(b.viewer.CursorMatrix.at(0));
    ASSERT_GT(frame.BoxHeight, 0);
    EXPECT_EQ(frame.BoxHeight % 2, 1) << "odd, so the mark has a centre";
    const int clear = DarkPixels(b.viewer, frame);
    // Set on the frame itself, without a click or a stored number, so painting is the one thing
    // that can change. The margin of 2 asks for more than a stray pixel or two.
    frame.Ticked = true;
    EXPECT_GT(DarkPixels(b.viewer, frame), clear + 2) << "type " << int(c.type) << " box style " << int(c.boxStyle);
  }
}

TEST_F(CheckBrowser, TheCaptionCountsAsTheBoxWhileTheMouseIsHeld) {
  CaptionedLine(0, "Tick if you were married");
  ShowPage();
  TCheckFrame& box = At<TCheckFrame>(0);
  const QPoint caption = Centre(box.CaptionRect());
  const QPoint off(caption.x(), box.GetPageRect().Bottom + 40);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, caption);
  EXPECT_TRUE(box.Ticked) << "a click on the caption ticks";
  EXPECT_EQ(Group().Numbers[0], kAmountScale);

  // The box is ticked from the click above, so this press starts a second change that must clear
  // it. It begins on the box and ends on the caption, with the two counting as one target.
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, Centre(box.BoxPageRect()));
  QTest::mouseMove(browser->viewport(), off);
  EXPECT_FALSE(box.Pressed);
  QTest::mouseMove(browser->viewport(), caption);
  EXPECT_TRUE(box.Pressed) << "back on the caption";
  QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, caption);
  EXPECT_FALSE(box.Ticked);
  EXPECT_EQ(Group().Numbers[0], 0);
}

TEST_F(CheckBrowser, TheFocusRectangleSurroundsTheCaptionOrTheSlider) {
  CaptionedLine(0, "Tick if you were married");
  THTMLField* slider = Line(kTypeSlider, 1);
  slider->EditWidth = 300;
  slider->EditHeight = 60;
  Line(kFieldAmount, 2);
  ShowPage();
  TCheckFrame& check = At<TCheckFrame>(0);
  ASSERT_TRUE(browser->SetFocusFrame(&check, 0, false));
  // Kept as a copy, because the layout further down frees the frame it came from.
  const TFrameRect caption = check.CaptionRect();
  // One pixel wider on each side: a caption from 10 to 110 gives 9 to 111. That is why the width
  // check after the rebuild adds 2. The slider's rectangle is its box as it stands.
  EXPECT_EQ(browser->FocusRect(),
            (TFrameRect{caption.Left - 1, caption.Top - 1, caption.Right + 1, caption.Bottom + 1}));
  TSliderFrame& scale = At<TSliderFrame>(1);
  ASSERT_TRUE(browser->SetFocusFrame(&scale, 0, false));
  EXPECT_EQ(browser->FocusRect(), scale.BoxPageRect());
  ASSERT_TRUE(browser->SetFocusFrame(browser->Viewer().CursorMatrix.at(2), 0, false));
  EXPECT_TRUE(browser->FocusRect().IsEmpty()) << "an edit field shows its editor instead";
  ASSERT_TRUE(browser->SetFocusFrame(&At<TCheckFrame>(0), 0, false));
  browser->Rebuild();
  EXPECT_EQ(browser->FocusRect().Width(), caption.Width() + 2) << "the frame built again takes it again";
}

TEST_F(CheckBrowser, TheAutomaticOverrideSoundsTheEditorsClick) {
  Line(kTypeCheckBox, 0)->Definition.DisplayOption = 1;  // an overridable calculation
  // Two boxes, because the first click overrides its calculation for good. The silent case needs
  // one that is still calculated.
  Line(kTypeCheckBox, 1)->Definition.DisplayOption = 1;
  Group().Flags[0] = Group().Flags[1] = ffCalculated;
  std::vector<std::string> sounds;
  browser->PlaySound = [&](const std::string& sound) { sounds.push_back(sound); };
  ShowPage(voAutomaticOverride | voAudibleOverride);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, Centre(At<TCheckFrame>(0).BoxPageRect()));
  // Comparing the masked value with the mask itself requires all bits of ofaOverride, not just one
  // of them.
  EXPECT_EQ(Group().Flags[0] & ofaOverride, ofaOverride);
  EXPECT_EQ(sounds, std::vector<std::string>{"OVERRIDECLICK"});
  // Assigning drops the audible option and keeps the automatic one. It takes effect on the next
  // click without a new layout.
  browser->Viewer().Settings.ViewOptions = voAutomaticOverride;
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, Centre(At<TCheckFrame>(1).BoxPageRect()));
  EXPECT_EQ(Group().Flags[1] & ofaOverride, ofaOverride);
  EXPECT_EQ(sounds.size(), 1u) << "silent without the audible option";
}

// Refuses every new value with its message while Refusal is set.
class TRefusingPlugIn : public TFieldPlugIn {
 public:
  std::string Refusal;
  bool Validate(IKBClient*, const TQReference&, std::string& message, const TArgument&) override {
    // The answer is true in both cases, so the message alone carries the refusal: a text refuses
    // the value and an empty one accepts it. Assigning also clears whatever the caller had in
    // message.
    message = Refusal;
    return true;
  }
};

TEST_F(CheckBrowser, APlugInsRefusalIsShownBesideTheBoxAndChangesNothing) {
  TRefusingPlugIn plugIn;
  plugIn.Refusal = "Only one of these may apply";
  client.PlugIns["Status"] = &plugIn;
  Line(kTypeCheckBox, 0)->PlugInName = "Status";
  ShowPage();
  // Just the point is kept. The frame is fetched again for each check.
  const QPoint box = Centre(At<TCheckFrame>(0).BoxPageRect());
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, box);
  EXPECT_FALSE(At<TCheckFrame>(0).Ticked);
  EXPECT_EQ(Group().Numbers[0], 0);
  EXPECT_EQ(browser->ErrorText(), "Only one of these may apply");
  // A dynamic cast of a null pointer gives null, so this fails both when nothing is shown and when
  // something other than an error is.
  EXPECT_NE(dynamic_cast<TFlyOverError*>(FlyOverModel().Current()), nullptr);

  // The plug-in is the same one, so the same click is now accepted.
  plugIn.Refusal.clear();
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, box);
  EXPECT_TRUE(At<TCheckFrame>(0).Ticked);
  EXPECT_EQ(FlyOverModel().Current(), nullptr) << "the accepted value closes the message";
}

TEST_F(CheckBrowser, TheReviewToolMarksACheckBoxWithoutTickingIt) {
  Line(kTypeCheckBox, 0);
  ShowPage();
  browser->Viewer().Settings.ReviewTool = 4;
  const QPoint box = Centre(At<TCheckFrame>(0).BoxPageRect());
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, box);
  // The mark sits in the flags from bit 8 up: tool 4 is stored as 0x400, and shifting the masked
  // value by 8 gives 4 back.
  EXPECT_EQ((Group().Flags[0] & ffReviewMarkMask) >> 8, 4);
  EXPECT_EQ(Group().Numbers[0], 0);
  EXPECT_FALSE(At<TCheckFrame>(0).Ticked);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, box);
  EXPECT_EQ(Group().Flags[0] & ffReviewMarkMask, 0) << "the same tool takes its mark off";
  client.Locked = true;
  // With the lock read, the third click leaves the flags at 0. On an unlocked form it would have
  // set the mark again, as the first click did.
  browser->Viewer().SetSlip(0);  // the lock is read again
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, box);
  EXPECT_EQ(Group().Flags[0] & ffReviewMarkMask, 0) << "a locked form takes no mark";
}

TEST_F(CheckBrowser, ADraggedBoxIsTakenBackOnlyByItself) {
  Line(kTypeCheckBox, 0);
  Line(kTypeCheckBox, 1);
  ShowPage();
  const QPoint first = Centre(At<TCheckFrame>(0).BoxPageRect()), second = Centre(At<TCheckFrame>(1).BoxPageRect());
  // There is no release: the press alone prepares DragText, and the box is not ticked by it.
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, first);  // where a drag would start from
  EXPECT_EQ(browser->DragText, "ALIAS0") << "the box's reference text";
  THTMLDragMime data(TextDragObject(browser->DragText, nullptr, browser->font()));
  EXPECT_EQ(data.text(), "ALIAS0");
  EXPECT_FALSE(data.Object().DragImages[1].isNull());
  // SendDrag goes through enter, move and drop, and is true only if all three were accepted. Over
  // its own box the drop is accepted yet has no effect, so the number checked below stays 0.
  EXPECT_TRUE(SendDrag(browser->viewport(), first, data));
  EXPECT_FALSE(SendDrag(browser->viewport(), second, data)) << "a check box takes no drop";
  EXPECT_EQ(Group().Numbers[0], 0) << "dropped back, nothing changes";
  EXPECT_EQ(Group().Numbers[1], 0);
}

}  // namespace
