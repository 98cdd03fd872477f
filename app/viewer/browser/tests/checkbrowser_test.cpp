// Check frames and sliders in the browser: accelerators, the pressed state
// while the mouse is held, dragging the slider's thumb, and their painting.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/model/pagefield.h"
#include "app/viewer/view/pagepainter.h"
#include "app/viewer/view/tests/pagebuilder.h"

namespace {

constexpr int16_t kForm = 1;
constexpr uint8_t kTypeCheckBox = 8, kTypeRadioButton = 9, kTypeSlider = 11;

class CheckBrowser : public ::testing::Test, public TPageBuilder {
 protected:
  CheckBrowser() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 400);
    client.Group(kForm);
  }
  ~CheckBrowser() override { delete browser; }

  THTMLField* Line(uint8_t type, int16_t index, uint8_t kind = kQRefNumber) {
    THTMLField* field = Field(type, kForm, index, kind);
    auto brk = std::make_unique<THTMLBreak>();
    brk->BreakKind = 1;
    Add(std::move(brk));
    return field;
  }
  void ShowPage(uint32_t options = 0) {
    page.Interactive = true;
    browser->Viewer().Settings.ViewOptions = options;
    browser->Viewer().SetClient(&client);
    browser->SetHTMLData(&page);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  template <class T>
  T& At(std::size_t i) { return *dynamic_cast<T*>(browser->Viewer().CursorMatrix.at(i)); }
  static QPoint Centre(const TFrameRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  TTestGroup& Group() { return client.Group(kForm); }
  // Radio buttons of one choice field standing for 1, 2, ... with the
  // accelerators A, B, ...; the first has the focus.
  void ShowRadioGroup(int16_t count) {
    for (int16_t i = 0; i < count; ++i) {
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
  EXPECT_EQ(browser->Viewer().FocusedFrame, &At<TCheckFrame>(1));
  EXPECT_EQ(Group().Choices[0], 2);
}

TEST_F(CheckBrowser, AClickTicksOnlyWhenReleasedOnTheBox) {
  Line(kTypeCheckBox, 0);
  ShowPage();
  TCheckFrame& box = At<TCheckFrame>(0);
  const QPoint on = Centre(box.GetPageRect());
  const QPoint off(on.x(), box.GetPageRect().Bottom + 40);
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, on);
  EXPECT_TRUE(box.Pressed);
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
  ASSERT_GT(slider.Slider.ThumbWidth, 0);
  const auto xOf = [&](int32_t v) { return track.Left + slider.Slider.OffsetOf(v, track.Width()) + slider.Slider.ThumbWidth / 2; };
  const int y = track.Top + 1;
  QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, QPoint(xOf(0), y));
  ASSERT_EQ(browser->Viewer().CaptureFrame, &slider) << "the press was on the thumb";
  QTest::mouseMove(browser->viewport(), QPoint(xOf(6), y));
  EXPECT_EQ(slider.Slider.Position, 6);
  EXPECT_EQ(Group().Numbers[0], 6 * kAmountScale);
  QTest::mouseMove(browser->viewport(), QPoint(xOf(9), track.Bottom + 30));
  EXPECT_EQ(slider.Slider.Position, 6) << "a point below the track is ignored";
  QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, QPoint(xOf(3), y));
  EXPECT_EQ(Group().Numbers[0], 3 * kAmountScale);
  EXPECT_EQ(browser->Viewer().CaptureFrame, nullptr);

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
    QPainter painter(&picture);
    PaintPage(viewer, painter, viewer.Bounds);
  }
  const TFrameRect r = frame.FrameToPage(frame.ClientRect);
  int dark = 0;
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
    TPageBuilder b;
    THTMLField* field = b.Field(c.type, kForm, 0);
    field->BoxStyle = c.boxStyle;
    b.client.Group(kForm);
    b.Show();
    auto& frame = *dynamic_cast<TCheckFrame*>(b.viewer.CursorMatrix.at(0));
    ASSERT_GT(frame.BoxHeight, 0);
    EXPECT_EQ(frame.BoxHeight % 2, 1) << "odd, so the mark has a centre";
    const int clear = DarkPixels(b.viewer, frame);
    frame.Ticked = true;
    EXPECT_GT(DarkPixels(b.viewer, frame), clear + 2) << "type " << int(c.type) << " box style " << int(c.boxStyle);
  }
}

}  // namespace
