// The dual layout in a window made smaller than the one its divider was
// left in: the forms below the guide keep room for a page, the divider
// moving up as far as the guide allows, and every value box of the form in
// front can be scrolled to and shown whole.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "app/shell/layouts/layouts.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace dualdivider {
namespace {

QSplitter& Divider(Journey& journey) {
  return *journey.Window().Interview()->findChild<QSplitter*>(QStringLiteral("splGuidepost"));
}

// The divider dragged down by Pixels with the mouse, as a user drags it.
TStep DividerDraggedDown(int pixels) {
  return {"the divider dragged down " + std::to_string(pixels) + " pixels", [pixels](Journey& journey) {
            QWidget* handle = Divider(journey).handle(1);
            const QPoint grip(handle->width() / 2, handle->height() / 2);
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QTest::mouseMove(handle, grip + QPoint(0, pixels));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, pixels));
            Journey::Settle();
          }};
}

TStep WindowResizedTo(int width, int height) {
  return {"the window made " + std::to_string(width) + " by " + std::to_string(height), [=](Journey& journey) {
            journey.Window().resize(width, height);
            ASSERT_TRUE(qttesting::WaitUntil(
                [&] { return journey.Window().width() == width && journey.Window().height() == height; }));
            Journey::Settle();
          }};
}

// The forms below the divider show the page in front usably: they have at
// least a third of the divided height, and each value box of the page fits
// its width and its height.
TStep FormsKeepARoomOfTheirOwn() {
  return Check("the forms keep room for a page", [](Journey& journey) {
    QSplitter& divider = Divider(journey);
    QWidget& forms = *divider.widget(1);
    QWidget& guide = *divider.widget(0);
    ASSERT_TRUE(forms.isVisible());
    const int divided = divider.height() - divider.handleWidth();
    EXPECT_GE(forms.height() * 3, divided)
        << "the forms have " << forms.height() << " of " << divided << " pixels, the guide " << guide.height()
        << " (its least " << guide.minimumSizeHint().height() << ")";
    THTMLBrowser& page = journey.FrontBrowser();
    const int shownWidth = page.viewport()->width();
    const int shownHeight = page.viewport()->height();
    int boxes = 0;
    for (TBasicFrame* frame : page.Viewer().CursorMatrix) {
      if (dynamic_cast<TFieldFrame*>(frame) == nullptr) continue;
      const TFrameRect box = frame->GetPageRect();
      EXPECT_LE(box.Right, shownWidth) << "a value box is cut at the page's right edge";
      EXPECT_LE(box.Bottom - box.Top, shownHeight) << "a value box is taller than the page shows";
      ++boxes;
    }
    EXPECT_GT(boxes, 0) << "the page shows no value box";
    EXPECT_EQ(page.horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
  });
}

TStep GuideBackAtItsStoredHeight() {
  return Check("the guide is back at the height the user left it", [](Journey& journey) {
    TInterviewHost& host = *journey.Window().Interview();
    EXPECT_EQ(host.PageControl().height(), host.Layouts().Table()[kLayoutDual].GuidepostHeight);
  });
}

// The divider left low in a large window, which is then restored to 800 by
// 600; made large again, the guide takes back the height the user gave it.
TEST_F(Journey, TheDualLayoutsFormsKeepRoomWhenTheWindowShrinks) {
  StartWindow({}, {.Layout = kLayoutDual, .Width = 1280, .Height = 1024});
  Run({Menu({"File", "New"}), DividerDraggedDown(300), WindowResizedTo(800, 600), FormsKeepARoomOfTheirOwn(),
       WindowResizedTo(1280, 1024), GuideBackAtItsStoredHeight()});
}

// A divider stored from a large window, and the program started at 800 by
// 600: the forms have their room from the start.
TEST_F(Journey, TheDualLayoutsFormsHaveRoomInAWindowOpenedSmall) {
  {
    TRegIniFile settings(AppRegistryKey());
    TLayoutTable table = InitialLayoutTable();
    table[kLayoutDual].GuidepostHeight = 600;
    WriteLayoutTable(settings, table);
  }
  StartWindow({}, {.Layout = kLayoutDual, .Width = 800, .Height = 600});
  Run({Menu({"File", "New"}), FormsKeepARoomOfTheirOwn(), WindowResizedTo(1280, 1024), GuideBackAtItsStoredHeight()});
}

}  // namespace
}  // namespace dualdivider
}  // namespace journeys
