// The schedule page viewer: its zoom for the screen, scrolling over an
// empty page, the keys a user presses (driven through QTest), what it
// answers of the page view interface, and an error of the page's layout
// shown once.
#include "app/print/schedule/qt/viewer/rsiviewer.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "app/lib/entry/commands.h"
#include "app/print/schedule/qt/testing/rsitesting.h"
#include "app/print/schedule/qt/viewer/rsizoom.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/module/windowmessages.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/referenceshot.h"

namespace {

// A design unit is zoom/kZoomUnits pixels, so scaling kZoomUnits itself gives back the zoom.
// Screen 1024 leaves 989, and 989 / 8.4 = 117.7 rounds to 118, which shows only with the zoomed
// option. Screen 800 leaves 765, which gives 91 and never meets the cap.
TEST(RSIViewerZoom, TheScreenWidthChoosesZoomAndPageSize) {
  TestWidgetApplication();
  struct Case {
    int screen;
    bool zoomed;
    int zoomWidth, zoom, width, height;
  };
  for (const Case& c : {Case{1024, false, 989, 100, 833, 1125}, Case{1024, true, 989, 118, 983, 1327},
                        Case{800, false, 765, 91, 758, 1023}, Case{640, false, 605, 72, 600, 835}}) {
    // The screen width is passed in, so the expected numbers do not depend on the machine running
    // the test.
    TKBRSIViewer viewer(nullptr, c.screen);
    EXPECT_EQ(viewer.Render().ScaleX(kZoomUnits), std::min(c.zoom, 100)) << "capped at creation";
    // The option is set on a finished viewer, so this also checks that changing it recomputes the
    // zoom and page size.
    viewer.SetViewOptions(c.zoomed ? static_cast<std::uint32_t>(voShowZoomed) : 0u);
    EXPECT_EQ(viewer.ZoomWidth(), c.zoomWidth) << c.screen;
    EXPECT_EQ(viewer.Render().ScaleX(kZoomUnits), c.zoom) << c.screen;
    EXPECT_EQ(viewer.Render().FontResolution(), c.zoom) << c.screen;
    EXPECT_EQ(viewer.Render().PageWidth(), c.width) << c.screen;
    EXPECT_EQ(viewer.Render().PageHeight(), c.height) << c.screen;
  }
  EXPECT_EQ(RSIZoom(RSIZoomWidth(1024), false), 100);
}

// A top-level form that records the messages posted to it.
class TRecordingForm : public QWidget, public TMessageForm {
 public:
  std::vector<std::pair<std::uint32_t, std::int64_t>> Messages;
  // Keeps the message and its wParam in order of arrival; the last parameter is dropped.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t) override {
    Messages.emplace_back(message, wParam);
    return 1;
  }
  // Posted messages arrive as Qt events, so they are offered to DeliverPosted first and only the
  // rest goes to QWidget. Without this override Perform would not see what the viewer posts.
  bool event(QEvent* event) override { return messagebus::DeliverPosted(event, *this) || QWidget::event(event); }
};

class RSIViewer : public ::testing::Test {
 protected:
  RSIViewer() {
    viewer = new TKBRSIViewer(&form, 1024);
    // Errors are collected as text, so no message box can stop the test and the number shown can
    // be counted.
    viewer->ShowErrorBox = [this](const QString& text) { errors << text; };
    viewer->SetColor(0x00FFFF);  // yellow: blue-green-red bytes
    form.resize(400, 300);
    viewer->resize(400, 300);
  }
  // Waits until the window is exposed before giving the viewer the focus, as the tests grab its
  // pixels and send it keys.
  void Show() {
    form.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
    viewer->setFocus();
  }
  // Runs the event loop after the key, so that messages the viewer posts to the form have been
  // delivered when this returns.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(viewer, key, modifiers);
    QCoreApplication::processEvents();
  }

  // Members are built in the order they are declared, so this must stay above the form.
  QApplication& app = TestWidgetApplication();  // before any widget
  TRecordingForm form;
  // Qt deletes it together with the form, so a test must not delete it.
  TKBRSIViewer* viewer;  // the form's child
  QStringList errors;
};

TEST_F(RSIViewer, WithoutPageDataItShowsOneEmptyPageInItsColour) {
  Show();
  EXPECT_EQ(viewer->Render().DocumentHeight(), 1125);
  // The scroll range is the page height less what the viewport shows, not less the control's full
  // height.
  EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 1125 - viewer->viewport()->height());
  Press(Qt::Key_End);
  EXPECT_EQ(viewer->ScrollY(), 1125 - viewer->viewport()->height()) << "End scrolls to the page's foot, no further";
  const QImage shot = viewer->viewport()->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // Samples every seventh pixel both ways, which is enough to find a border, text or unpainted
  // area.
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) ASSERT_EQ(shot.pixelColor(x, y), QColor(255, 255, 0)) << x << "," << y;
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RSIViewer, AScrolledPageShowsTheDocumentUnderTheScrollPosition) {
  TRSITestFormSet formSet;
  TRSITestClient client;
  client.FormSet = &formSet;
  client.Group(1).Texts[0] = "Maple Leaf";
  std::vector<TRSIElement> lines;
  // Sixty numbered lines make each part of the page different, so a picture taken from a wrong
  // scroll position would not match.
  for (int i = 1; i <= 60; ++i) {
    lines.push_back(FieldLine(i, MakeQReference(1, 0, 0, 0, kQRefText), kRSIHasText));
    lines.back().Text = "Line " + std::to_string(i);
  }
  viewer->SetClient(&client);
  viewer->SetFormData(Page(kRSILayoutListing, lines));
  Show();
  viewer->Refresh();
  QCoreApplication::processEvents();
  Press(Qt::Key_PageDown);
  Press(Qt::Key_Down);
  // Page Down moves by the control's height and Down adds a step, so a larger position proves that
  // both keys scrolled.
  ASSERT_GT(viewer->ScrollY(), viewer->height());

  // QImage compares images of different formats as unequal, so both sides use RGB32.
  const QImage shot = viewer->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage expected(shot.size(), QImage::Format_RGB32);
  // Gives the painter the same logical-to-device scale as the grab; on a high-density screen the
  // two would otherwise differ in size.
  expected.setDevicePixelRatio(shot.devicePixelRatio());
  expected.fill(QColor(255, 255, 0));
  {
    QPainter painter(&expected);
    // Moves the document point at the scroll position to the image's corner. The rectangle passed
    // to Paint stays in document coordinates.
    painter.translate(-viewer->ScrollX(), -viewer->ScrollY());
    viewer->Render().Paint(painter, QRect(QPoint(viewer->ScrollX(), viewer->ScrollY()), shot.size()));
  }
  // Guards against two blank images comparing equal. The yellow background has a gray value of
  // 215, so only dark pixels count as ink.
  int inked = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) inked += qGray(shot.pixel(x, y)) < 128;
  EXPECT_GT(inked, 100) << "text lines show";
  EXPECT_TRUE(shot == expected) << "the control shows the page as the renderer draws it there";
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ExpectLooksLikeReference(*viewer, "app/print/schedule/qt/viewer/tests/rsiviewer.png");
}

TEST_F(RSIViewer, KeysScrollVerticallyOnlyAndMoveBetweenTabsWithControl) {
  Show();
  // With no room to scroll sideways the check of Left and Right would pass without proving
  // anything.
  ASSERT_GT(viewer->horizontalScrollBar()->maximum(), 0) << "the page is wider than the control";
  Press(Qt::Key_Right);
  Press(Qt::Key_Left);
  EXPECT_EQ(viewer->ScrollX(), 0) << "Left and Right do not scroll";
  Press(Qt::Key_Down);
  EXPECT_EQ(viewer->ScrollY(), viewer->verticalScrollBar()->singleStep());
  // A step above 1 is not the one-pixel default of a Qt slider.
  EXPECT_GT(viewer->ScrollY(), 1);
  Press(Qt::Key_PageDown);
  // The page step is the whole control's height, added to the step Down has already made.
  EXPECT_EQ(viewer->ScrollY(), viewer->verticalScrollBar()->singleStep() + viewer->height());
  Press(Qt::Key_Home);
  EXPECT_EQ(viewer->ScrollY(), 0);

  // Qt normally moves the focus on Tab, so the viewer has to take the key itself to keep it.
  Press(Qt::Key_Tab);
  EXPECT_TRUE(form.Messages.empty()) << "Tab alone does nothing";
  EXPECT_TRUE(viewer->hasFocus());
  Press(Qt::Key_Tab, Qt::ControlModifier);
  // Qt reports Shift+Tab as Key_Backtab, so the backward move is tested with that key and both
  // modifiers.
  Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  Press(Qt::Key_Escape);
  using Message = std::pair<std::uint32_t, std::int64_t>;
  // Comparing the whole list also proves the order and that the scrolling keys posted nothing.
  EXPECT_EQ(form.Messages, (std::vector<Message>{{msg::kMovementCommand, cmd::kNextTab},
                                                 {msg::kMovementCommand, cmd::kPreviousTab},
                                                 {msg::kMovementCommand, cmd::kEscape}}));
}

TEST_F(RSIViewer, WheelScrollsBySystemLinesOfTheScaledLine) {
  Show();
  const int lines = QApplication::wheelScrollLines();
  ASSERT_GT(lines, 0);
  // An angle of 120 eighths of a degree is one wheel notch; the negative sign scrolls down.
  QWheelEvent down(QPointF(10, 10), viewer->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewer->viewport(), &down);
  // The extra pixel is added once for the notch, not once for each line.
  EXPECT_EQ(viewer->ScrollY(), lines * viewer->Render().ScaleY(75) + 1);
}

TEST_F(RSIViewer, PositionHoldsFormSlipAndViewFlagsOnly) {
  viewer->SetViewFlags(TKBRSIViewer::kScheduleView | TKBRSIViewer::kSecondaryLanguage);
  viewer->SetFormNumber(42);
  viewer->SetSlipNumber(3);
  // Filled with values that do not belong to this view, so GetPosition must reset the fields it
  // has no use for.
  TPagePosition position;  // left over from another view
  position.Field = 9;
  position.Row = 9;
  position.Kind = kPositionVerticalScroll;
  position.Value = 9;
  viewer->GetPosition(position);
  TPagePosition expected;
  expected.FormNo = 42;
  expected.Slip = 3;
  expected.ViewFlags = 3;
  // Compares the records byte by byte, so a 9 left in any field fails.
  EXPECT_EQ(std::memcmp(&position, &expected, sizeof position), 0);

  TCommandState state;
  // A command is switched on beforehand to show that the call replaces the set and does not merely
  // add to it.
  state.Set(5, true);
  viewer->GetCommandState(0, state);
  EXPECT_FALSE(state.Has(5)) << "no client: the empty set";
  std::string caption = "old";
  viewer->GetFormCaption(1, caption);
  EXPECT_EQ(caption, "");
  EXPECT_EQ(viewer->GetFormInfo(), nullptr);
  void* object = nullptr;
  EXPECT_EQ(viewer->QueryInterface(IKBViewer::kIid, &object), S_OK);
  // The address is compared after a cast to the interface, since a base class part may lie at
  // another address than the object.
  EXPECT_EQ(object, static_cast<IKBViewer*>(viewer));
}

// A form set that answers one form definition and remembers the language
// it was asked in.
class TFormInfoSet : public TRSITestFormSet {
 public:
  // The set owns the definition and hands out its address, so the test can check that the viewer
  // returns this very object.
  TFormInformation Info;
  std::vector<std::pair<std::int32_t, std::int32_t>> Asked;  // form, language
  TFormInformationAbstract* GetFormInfo(std::int32_t form, std::int32_t language) override {
    Asked.emplace_back(form, language);
    return &Info;
  }
};

TEST_F(RSIViewer, TheFormDefinitionComesFromTheClientsFormSetInTheViewsLanguage) {
  TFormInfoSet formSet;
  TRSITestClient client;
  client.FormSet = &formSet;
  // Without a client the number is stored but nothing can be looked up. Setting 5 again after the
  // client arrives is no change, so only the move to 6 asks.
  viewer->SetFormNumber(5);
  EXPECT_EQ(viewer->GetFormInfo(), nullptr) << "no client yet";
  viewer->SetClient(&client);
  viewer->SetFormNumber(5);
  EXPECT_TRUE(formSet.Asked.empty()) << "the same form number asks for nothing";
  viewer->SetFormNumber(6);
  viewer->SetViewFlags(TKBRSIViewer::kScheduleView | TKBRSIViewer::kSecondaryLanguage);
  viewer->Perform(msg::kFormInfoChanged, 0, 0);
  using Ask = std::pair<std::int32_t, std::int32_t>;
  // The first request uses language -1. After the secondary language flag is set, the flag change
  // and the message together add a single request, in -2.
  EXPECT_EQ(formSet.Asked, (std::vector<Ask>{{6, -1}, {6, -2}}));
  EXPECT_EQ(viewer->GetFormInfo(), &formSet.Info);
  std::string caption;
  viewer->GetFormCaption(1, caption);
  EXPECT_EQ(caption, formSet.Caption);
}

TEST_F(RSIViewer, ALayoutErrorIsShownOnceAndTheControlStaysUsable) {
  TRSITestFormSet formSet;
  TRSITestClient client;
  client.FormSet = &formSet;
  viewer->SetClient(&client);
  TRSIElement embedded;  // an embedded page whose resource is missing
  embedded.ElementType = kRSIEmbeddedPage;
  // Names page 7, which the form set's empty resources do not hold, so laying out the page fails.
  embedded.SetP(7);
  viewer->SetFormData(Page(kRSILayoutSchedule, {embedded}));
  Show();
  viewer->Refresh();
  viewer->resize(380, 280);
  QCoreApplication::processEvents();
  // Showing, refreshing and resizing each give the viewer an occasion to lay out the page again,
  // yet the error may appear once only.
  EXPECT_EQ(errors.size(), 1) << errors.join("|").toStdString();
  EXPECT_EQ(viewer->ScrollBars(), TKBRSIViewer::kBothBars) << "the bars come back after the failure";

  // Taking the page away must bring back the empty page of 1125 pixels and report nothing more.
  viewer->SetFormData(nullptr);
  viewer->Refresh();
  EXPECT_EQ(viewer->Render().DocumentHeight(), 1125);
  EXPECT_EQ(errors.size(), 1);
}

}  // namespace
