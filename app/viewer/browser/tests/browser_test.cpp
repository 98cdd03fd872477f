#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <climits>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/browser/tests/navtesting.h"
#include "app/viewer/browser/zoom.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"

namespace {

TEST(BrowserZoom, ThePageWidthChoosesTheZoom) {
  struct Case {
    int32_t pageWidth, scaleToWidth;
    bool zoomed;
    int32_t zoom;
  };
  for (const Case& c : {Case{2400, 981, false, 98}, Case{2400, 980, true, 116}, Case{2400, 980, false, 100},
                        Case{1800, 600, false, 80}, Case{1800, 900, true, 120}, Case{1801, 840, true, 100},
                        Case{1801, 672, false, 80}, Case{0, 600, false, 80}, Case{3000, 1200, true, 96}}) {
    EXPECT_EQ(PageZoom(c.pageWidth, c.scaleToWidth, c.zoomed), c.zoom) << c.pageWidth << " on " << c.scaleToWidth;
  }
}

// A top-level form that records the messages posted to it.
class TRecordingForm : public QWidget, public TMessageForm {
 public:
  std::vector<std::pair<uint32_t, int64_t>> Messages;
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t) override {
    Messages.emplace_back(message, wParam);
    return 1;
  }
  bool event(QEvent* event) override { return messagebus::DeliverPosted(event, *this) || QWidget::event(event); }
};

class TRowClient : public TMarkClient {
 public:
  int Inserts = 0;
  bool InsertRow(int32_t, int16_t, int32_t) override { return ++Inserts, true; }
};

class Browser : public ::testing::Test, public TPageBuilder {
 protected:
  Browser() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->ShowInformation = [this](const QString&) { ++boxes; };
    browser->resize(400, 300);
  }
  ~Browser() override { delete browser; }
  void ShowPage(bool interactive, int fields = 2) {
    page.Interactive = interactive;
    for (int16_t i = 0; i < fields; ++i) {
      Field(kFieldAmount, 1, i);
      auto brk = std::make_unique<THTMLBreak>();
      brk->BreakKind = 1;
      Add(std::move(brk));
    }
    browser->Viewer().SetClient(&rows);
    browser->SetHTMLData(&page);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void Settle() { QCoreApplication::processEvents(); }

  TRecordingForm form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TRowClient rows;
  int boxes = 0;
};

// In a multiple-document window a press on a form's page, right button
// too, makes that form the active child window.
TEST(BrowserForm, APressMakesItsFormTheActiveChildWindow) {
  TestWidgetApplication();
  QMdiArea area;
  area.resize(600, 400);
  auto* page = new QWidget;
  auto* browser = new THTMLBrowser(page);
  browser->resize(200, 150);
  QMdiSubWindow* own = area.addSubWindow(page);
  QMdiSubWindow* other = area.addSubWindow(new QWidget);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
    area.setActiveSubWindow(other);
    ASSERT_EQ(area.activeSubWindow(), other);
    SendMouse(*browser, QEvent::MouseButtonPress, button, QPoint(20, 20));
    SendMouse(*browser, QEvent::MouseButtonRelease, button, QPoint(20, 20));
    EXPECT_EQ(area.activeSubWindow(), own) << button;
  }
}

TEST_F(Browser, NoSideIsBelowSixtyPixels) {
  browser->resize(50, 20);
  EXPECT_EQ(browser->width(), 60);
  EXPECT_EQ(browser->height(), 60);
}

TEST_F(Browser, APageWithoutInputTakesNoFocusAndSendsEscToTheForm) {
  ShowPage(false);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(browser->hasFocus());
  QTest::keyClick(browser, Qt::Key_Escape);
  Settle();
  ASSERT_EQ(form.Messages.size(), 1u);
  EXPECT_EQ(form.Messages[0], (std::pair<uint32_t, int64_t>{msg::kMovementCommand, 88}));
}

TEST_F(Browser, AClickOnAnInputPageFocusesTheControlAndTabMovesTheField) {
  ShowPage(true);
  THTMLViewer& viewer = browser->Viewer();
  const TFrameRect first = viewer.CursorMatrix.at(0)->GetPageRect();
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(first.Left + 1, first.Top + 1));
  EXPECT_TRUE(browser->HasKeyboardFocus());
  EXPECT_EQ(viewer.FocusedFrame, viewer.CursorMatrix.at(0));
  ASSERT_NE(browser->Editor(), nullptr);
  EXPECT_TRUE(browser->Editor()->hasFocus()) << "typing goes to the field's editor";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(viewer.FocusedFrame, viewer.CursorMatrix.at(1));
  EXPECT_TRUE(browser->Editor()->hasFocus()) << "the editor moved along and keeps the focus";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(form.Messages.empty()) << "on an input page Esc goes to the viewer";
}

TEST_F(Browser, TheLockedWarningShowsOnlyForALockedForm) {
  ShowPage(true);
  browser->Perform(msg::kLockedWarning, 0, 0);
  EXPECT_EQ(boxes, 0);
  rows.Locked = true;
  browser->Perform(msg::kLockedWarning, 0, 0);
  EXPECT_EQ(boxes, 1);
}

TEST_F(Browser, RowCommandsOnALockedFormWriteNothingAndWarn) {
  ShowPage(true);
  THTMLViewer& viewer = browser->Viewer();
  browser->Navigator().SetFocusFrame(viewer.CursorMatrix.at(0), smNone, false);
  browser->AddRow();
  EXPECT_EQ(rows.Inserts, 1);

  rows.Locked = true;
  viewer.SetSlip(viewer.Slip());  // the form is read as locked now
  browser->Navigator().SetFocusFrame(viewer.CursorMatrix.at(0), smNone, false);
  browser->AddRow();
  browser->InsertRow();
  EXPECT_EQ(rows.Inserts, 1);
  Settle();
  EXPECT_EQ(boxes, 2) << "each refused write warns";
}

TEST_F(Browser, ScrollingPastTheEndIsClamped) {
  ShowPage(false, 40);
  browser->ScrollTo(0, INT_MAX);
  const int32_t bottom = browser->ScrollY();
  EXPECT_GT(bottom, 0);
  QTest::keyClick(browser, Qt::Key_Down);
  EXPECT_EQ(browser->ScrollY(), bottom);
  QTest::keyClick(browser, Qt::Key_Home);
  EXPECT_EQ(browser->ScrollY(), 0);
}

TEST_F(Browser, ARefreshDropsAQueuedReloadOfTheFocusedField) {
  ShowPage(true);
  THTMLViewer& viewer = browser->Viewer();
  browser->Navigator().SetFocusFrame(viewer.CursorMatrix.at(0), smNone, false);
  auto& field = *static_cast<TFieldFrame*>(viewer.CursorMatrix.at(0));
  browser->PostFocusedReload(true);
  browser->Refresh();
  rows.Group(1).Numbers[0] = 420000;  // changed after the refresh: only a reload would show it
  Settle();
  EXPECT_EQ(field.Text, "");
  browser->PostFocusedReload(true);
  Settle();
  EXPECT_EQ(field.Text, "42.00");
}

}  // namespace

namespace {

TEST_F(Browser, TheCommandStateFollowsTheFocusedField) {
  ShowPage(true);
  THTMLViewer& viewer = browser->Viewer();
  auto state = [this](uint8_t source) {
    TCommandState result;
    browser->GetCommandState(source, result);
    return result;
  };
  EXPECT_TRUE(state(0).Has(34));
  EXPECT_FALSE(state(0).Has(21)) << "no focused field";
  auto& field = *static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.at(0));
  field.FlagWord = ffCalculated | ofaOverride;
  browser->Navigator().SetFocusFrame(&field, smNone, false);
  const TCommandState focused = state(0);
  for (int element : {15, 16, 21, 30}) EXPECT_TRUE(focused.Has(element)) << element;
  EXPECT_FALSE(focused.Has(58));
  EXPECT_FALSE(state(3).Has(21)) << "other sources ask about no frame";
}

}  // namespace
