/*
 * Exercises the page browser with synthetic mouse, key and wheel input: its zoom, focus, commands,
 * clipboard state and the layout it puts off while hidden. One fixture places a single browser in
 * a form that records its messages; the other compares a browser laid out while shown with one
 * given the same page while hidden. Posted messages and queued reloads take effect only when
 * events are processed, so tests settle the event loop before checking them. Reading a layout can
 * itself carry out a pending one, so the order of reads matters in the hidden-browser tests.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <array>
#include <climits>
#include <functional>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/clipboardread.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/browser/tests/navtesting.h"
#include "app/viewer/browser/zoom.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/formclipboard.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/module/commandelements.h"
#include "qtshared/testing/guardedwait.h"

namespace {

TEST(BrowserZoom, ThePageWidthChoosesTheZoom) {
  struct Case {
    int32_t pageWidth, scaleToWidth;
    bool zoomed;
    int32_t zoom;
  };
  // Some rows follow scaleToWidth * 240 / pageWidth, cut to a whole number: 981 * 240 / 2400 gives
  // 98, 900 * 240 / 1800 gives 120. Others pin the exceptions: 2400 on 980 gives 100, or 116 when
  // zoomed, instead of 98. A page width of 0, which that quotient cannot take, still gives 80.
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
  // Posted messages arrive as Qt events and are offered to the message bus before QWidget sees
  // them, so Messages fills only once the event loop has run.
  bool event(QEvent* event) override { return messagebus::DeliverPosted(event, *this) || QWidget::event(event); }
};

class TRowClient : public TMarkClient {
 public:
  int Inserts = 0;
  // The comma counts the call and then reports success, so Inserts tells how many row commands got
  // as far as the client.
  bool InsertRow(int32_t, int16_t, int32_t) override { return ++Inserts, true; }
};

class Browser : public ::testing::Test, public TPageBuilder {
 protected:
  Browser() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    // Warnings are counted in boxes instead of being shown, so a test can check how many were
    // raised.
    browser->ShowInformation = [this](const QString&) { ++boxes; };
    browser->resize(400, 300);
  }
  // The browser is a child of form, which is destroyed after controller and rows. Deleting it here
  // ends it while both still exist, and also takes it off the form's child list, so it is not
  // deleted twice.
  ~Browser() override { delete browser; }
  void ShowPage(bool interactive, int fields = 2) {
    LoadPage(interactive, fields);
    form.show();
    // A failed ASSERT leaves only this helper, not the test that called it; it also requires the
    // helper to return void.
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  void LoadPage(bool interactive, int fields = 2) {
    page.Interactive = interactive;
    for (int16_t i = 0; i < fields; ++i) {
      Field(kFieldAmount, 1, i);
      auto brk = std::make_unique<THTMLBreak>();
      brk->BreakKind = 1;
      Add(std::move(brk));
    }
    // The client is set before the page, so it is already there when the page's fields are built.
    // The browser gets only the address of page, which the fixture keeps.
    browser->Viewer().SetClient(&rows);
    browser->SetHTMLData(&page);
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
  // Qt needs an application object before the first widget is created, so this call comes first.
  TestWidgetApplication();
  QMdiArea area;
  area.resize(600, 400);
  auto* page = new QWidget;
  auto* browser = new THTMLBrowser(page);
  browser->resize(200, 150);
  // The area takes over the widgets it is given and deletes them with itself, so nothing here is
  // deleted by hand.
  QMdiSubWindow* own = area.addSubWindow(page);
  QMdiSubWindow* other = area.addSubWindow(new QWidget);
  area.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&area));
  for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
    // The other window is made active again before each press; otherwise the left button would
    // pass on the activation the right button left behind.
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

// A page fitted to the control is drawn no wider than the control shows it
// beside its scroll bar, narrower as the control narrows; unfitted, it
// keeps the width its scale-to width gives.
TEST_F(Browser, AFittedPageIsDrawnNoWiderThanTheControlDownToHalfItsSize) {
  page.PageWidth = 1900;
  browser->resize(900, 300);
  ShowPage(true);
  // Taken before fitting is switched on, to check at the end that switching it off restores this
  // width even though the control is then only 120 wide.
  const int32_t unfitted = browser->Viewer().ScaleX(page.PageWidth);
  browser->SetFitToWidth(true);
  const int scrollBar = browser->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const int width : {600, 500}) {
    browser->resize(width, 300);
    Settle();
    const int room = width - 2 * browser->frameWidth() - scrollBar;
    const int32_t drawn = browser->Viewer().ScaleX(page.PageWidth);
    EXPECT_LE(drawn, room) << width;
    // The lower bound keeps a page that is merely small from passing. With a frame of 1 and a
    // scroll bar of 16, a width of 600 leaves 582, so the page must be drawn 563 to 582 wide.
    EXPECT_GT(drawn, room - 20) << width;
  }
  // Below half its usual size the page stops shrinking and scrolls sideways.
  browser->resize(120, 300);
  Settle();
  // Half size is a zoom of 50: 1900 * 50 / 240 gives 395, far more than the 120 the control has,
  // hence the sideways scroll range.
  const int32_t halfSize = page.PageWidth * 50 / 240;
  EXPECT_NEAR(browser->Viewer().ScaleX(page.PageWidth), halfSize, 1);
  EXPECT_GT(browser->horizontalScrollBar()->maximum(), 0);
  browser->SetFitToWidth(false);
  EXPECT_EQ(browser->Viewer().ScaleX(page.PageWidth), unfitted);
}

TEST_F(Browser, APageWithoutInputTakesNoFocusAndSendsEscToTheForm) {
  ShowPage(false);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(browser->hasFocus());
  // The key is sent straight to the browser because the click did not give it the focus. The
  // command is posted to the form, so it is recorded only after Settle.
  QTest::keyClick(browser, Qt::Key_Escape);
  Settle();
  ASSERT_EQ(form.Messages.size(), 1u);
  EXPECT_EQ(form.Messages[0], (std::pair<uint32_t, int64_t>{msg::kMovementCommand, 88}));
}

TEST_F(Browser, AClickOnAnInputPageFocusesTheControlAndTabMovesTheField) {
  ShowPage(true);
  THTMLViewer& shown = browser->Viewer();
  const TFrameRect first = shown.CursorMatrix.at(0)->GetPageRect();
  // One pixel inside the field's corner. Page coordinates serve as viewport coordinates here
  // because the page has not been scrolled.
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(first.Left + 1, first.Top + 1));
  EXPECT_TRUE(browser->HasKeyboardFocus());
  EXPECT_EQ(shown.FocusedFrame, shown.CursorMatrix.at(0));
  ASSERT_NE(browser->Editor(), nullptr);
  EXPECT_TRUE(browser->Editor()->hasFocus()) << "typing goes to the field's editor";
  // Keys go to whichever widget holds the focus, as typed ones would, so this also checks the path
  // from the field's editor back to the viewer.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(shown.FocusedFrame, shown.CursorMatrix.at(1));
  EXPECT_TRUE(browser->Editor()->hasFocus()) << "the editor moved along and keeps the focus";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // Without settling first, a message still in the queue would go unnoticed and the check for none
  // would prove nothing.
  Settle();
  EXPECT_TRUE(form.Messages.empty()) << "on an input page Esc goes to the viewer";
}

TEST_F(Browser, TheLockedWarningShowsOnlyForALockedForm) {
  ShowPage(true);
  browser->Perform(msg::kLockedWarning, 0, 0);
  EXPECT_EQ(boxes, 0);
  rows.Locked = true;
  // The same message is sent twice with only Locked changed between. Perform is called directly,
  // so there is nothing to settle.
  browser->Perform(msg::kLockedWarning, 0, 0);
  EXPECT_EQ(boxes, 1);
}

TEST_F(Browser, RowCommandsOnALockedFormWriteNothingAndWarn) {
  ShowPage(true);
  THTMLViewer& shown = browser->Viewer();
  browser->Navigator().SetFocusFrame(shown.CursorMatrix.at(0), smNone, false);
  browser->AddRow();
  EXPECT_EQ(rows.Inserts, 1);

  rows.Locked = true;
  shown.SetSlip(shown.Slip());  // the form is read as locked now
  browser->Navigator().SetFocusFrame(shown.CursorMatrix.at(0), smNone, false);
  browser->AddRow();
  browser->InsertRow();
  EXPECT_EQ(rows.Inserts, 1);
  // The warnings are raised from the event loop. The count of 2 stands for the refused AddRow and
  // InsertRow; the AddRow before locking adds none.
  Settle();
  EXPECT_EQ(boxes, 2) << "each refused write warns";
}

TEST_F(Browser, ScrollingPastTheEndIsClamped) {
  ShowPage(false, 40);
  // The largest possible target must end at the last scroll position. Forty fields make the page
  // taller than the control, so that position is above 0, and a further Down must not move it.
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
  THTMLViewer& shown = browser->Viewer();
  browser->Navigator().SetFocusFrame(shown.CursorMatrix.at(0), smNone, false);
  // This reference is read again after Refresh and after the reload, which works only as long as
  // neither rebuilds the page's frames.
  auto& field = *static_cast<TFieldFrame*>(shown.CursorMatrix.at(0));
  browser->PostFocusedReload(true);
  browser->Refresh();
  rows.Group(1).Numbers[0] = 420000;  // changed after the refresh: only a reload would show it
  Settle();
  EXPECT_EQ(field.Text, "");
  // The second reload shows that the value would have appeared had the first one not been dropped.
  // Amounts carry four decimal places, so 420000 reads as 42.00.
  browser->PostFocusedReload(true);
  Settle();
  EXPECT_EQ(field.Text, "42.00");
}

}  // namespace

namespace {

TEST_F(Browser, TheCommandStateFollowsTheFocusedField) {
  ShowPage(true);
  THTMLViewer& shown = browser->Viewer();
  auto state = [this](uint8_t source) {
    TCommandState result;
    browser->GetCommandState(source, result);
    return result;
  };
  EXPECT_TRUE(state(0).Has(34));
  EXPECT_FALSE(state(0).Has(21)) << "no focused field";
  auto& field = *static_cast<TBasicFieldFrame*>(shown.CursorMatrix.at(0));
  // The flags are set before the field takes the focus, so the state asked for below already sees
  // a calculated field that allows an override.
  field.FlagWord = ffCalculated | ofaOverride;
  browser->Navigator().SetFocusFrame(&field, smNone, false);
  const TCommandState focused = state(0);
  for (int element : {15, 16, 21, 30}) EXPECT_TRUE(focused.Has(element)) << element;
  EXPECT_FALSE(focused.Has(58));
  EXPECT_FALSE(state(3).Has(21)) << "other sources ask about no frame";
}

// Paste and Paste form follow the clipboard while a menu reads it; the idle
// update does not read it: Paste is offered on the box (its paste reads the
// clipboard), Paste form is not.
TEST_F(Browser, PasteFollowsTheClipboardOnlyWhileItIsRead) {
  namespace ce = command_element;
  LoadPage(true);
  browser->Navigator().SetFocusFrame(browser->Viewer().CursorMatrix.at(0), smNone, false);
  auto pastes = [this] {
    TCommandState state;
    browser->GetCommandState(0, state);
    return std::pair(state.Has(ce::kPaste), state.Has(ce::kPasteForm));
  };
  auto read = [&pastes] {
    // The read lasts as long as this object, which outlives the call in the return statement, so
    // the state is taken while the clipboard counts as being read.
    const TClipboardRead reading;
    return pastes();
  };
  form.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  auto* both = new QMimeData;
  both->setText(QStringLiteral("12.00"));
  both->setData(QString::fromLatin1(kFormClipboardFormat), QByteArray("form"));
  // The clipboard takes ownership of the data, so it is not deleted here. Setting plain text later
  // replaces both formats, which is why Paste form goes away while Paste stays.
  QGuiApplication::clipboard()->setMimeData(both);
  EXPECT_EQ(read(), std::pair(true, true));
  EXPECT_EQ(pastes(), std::pair(true, false)) << "not read";
  QGuiApplication::clipboard()->setText(QStringLiteral("12.00"));
  EXPECT_EQ(read(), std::pair(true, false));
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(read(), std::pair(false, false));
  EXPECT_EQ(pastes(), std::pair(true, false)) << "not read";
  EXPECT_FALSE(TClipboardRead::Active());
}

}  // namespace

namespace {

// What a reader of the layout sees: the fields' places, the page's extent,
// the scroll ranges and the field a new page remembers to focus.
struct TLayoutSnapshot {
  std::vector<std::array<int32_t, 4>> Fields;
  std::array<int32_t, 4> Bounds{};
  int Horizontal = 0, Vertical = 0;
  int32_t RememberedField = 0;
  bool operator==(const TLayoutSnapshot&) const = default;
};

// Taking a snapshot is itself a read: it lays out a page that was still waiting. Check
// LayoutPending before calling this, not after.
TLayoutSnapshot Snapshot(THTMLBrowser& browser) {
  TLayoutSnapshot shot;
  TPagePosition position;
  browser.KBViewer().GetPosition(position);
  shot.RememberedField = position.Field;
  THTMLViewer& viewer = browser.Viewer();
  for (TBasicFrame* frame : viewer.CursorMatrix) {
    const TFrameRect r = frame->GetPageRect();
    shot.Fields.push_back({r.Left, r.Top, r.Right, r.Bottom});
  }
  shot.Bounds = {viewer.Bounds.Left, viewer.Bounds.Top, viewer.Bounds.Right, viewer.Bounds.Bottom};
  shot.Horizontal = browser.horizontalScrollBar()->maximum();
  shot.Vertical = browser.verticalScrollBar()->maximum();
  return shot;
}

// A page of many fields in two browsers of one size, shown once and hidden
// again (a form tab put behind another): the eager one is given the page
// while it shows, the lazy one while it is hidden.
class HiddenBrowser : public ::testing::Test, public TPageBuilder {
 protected:
  HiddenBrowser() {
    page.Interactive = true;
    for (int16_t i = 0; i < 40; ++i) FieldLine(*this, kFieldAmount, 1, i);
    for (THTMLBrowser* browser : {&eager, &lazy}) {
      browser->resize(300, 200);
      browser->Viewer().SetClient(&client);
      browser->show();
      // EXPECT is used because an ASSERT returns from its function with a value, which a
      // constructor does not allow.
      EXPECT_TRUE(qttesting::WaitForWindowExposed(browser));
    }
    eager.SetHTMLData(&page);
    eager.hide();
    lazy.hide();
    lazy.SetHTMLData(&page);
  }

  THTMLBrowser eager, lazy;
  TMarkClient client;
};

TEST_F(HiddenBrowser, WaitsUntilSomethingReadsItsLayout) {
  EXPECT_FALSE(eager.LayoutPending());
  ASSERT_TRUE(lazy.LayoutPending());
  // Naming the page, a rebuild, a new size or a new scale leave it waiting.
  EXPECT_EQ(lazy.ShownPage().FormNo, eager.ShownPage().FormNo);
  lazy.Rebuild();
  lazy.Refresh();
  lazy.resize(300, 200);
  lazy.SetScaleToWidth(lazy.ScaleToWidth());
  EXPECT_TRUE(lazy.LayoutPending());
  // This comparison is the first real reader of the lazy browser, so everything that must leave
  // the layout waiting has to come before it.
  EXPECT_EQ(Snapshot(lazy), Snapshot(eager));
  EXPECT_FALSE(lazy.LayoutPending());
  EXPECT_EQ(Snapshot(lazy).Fields.size(), 40u);
}

// The scroll bar keyed, wheeled or clicked on its arrow moves the page by a
// line of the first built-in font plus one (three lines for a wheel notch),
// as the page's own keys do, after every layout.
TEST_F(HiddenBrowser, TheScrollBarStepsByALineOfTheFirstFont) {
  struct Case {
    const char* use;
    int lines;
    std::function<void(QScrollBar&)> step;
  };
  const std::vector<Case> cases = {
      {"a key", 1, [](QScrollBar& bar) { QTest::keyClick(&bar, Qt::Key_Down); }},
      {"the arrow", 1,
       [](QScrollBar& bar) {
         QStyleOptionSlider option;
         // The option is filled in by hand because the scroll bar's own method for it is
         // protected. The style needs the range and value to place the arrow.
         option.initFrom(&bar);
         option.orientation = bar.orientation();
         option.minimum = bar.minimum();
         option.maximum = bar.maximum();
         option.sliderPosition = option.sliderValue = bar.value();
         option.pageStep = bar.pageStep();
         const QRect arrow =
             bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar);
         QTest::mousePress(&bar, Qt::LeftButton, {}, arrow.center());
         QTest::mouseRelease(&bar, Qt::LeftButton, {}, arrow.center());
       }},
      {"a wheel notch", QApplication::wheelScrollLines(),
       [](QScrollBar& bar) {
         const QPointF at(bar.width() / 2, bar.height() / 2);
         // An angle of -120 is one notch downwards. The pixel delta is left empty, so only the
         // angle can move the bar.
         QWheelEvent wheel(at, bar.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                           false);
         QApplication::sendEvent(&bar, &wheel);
       }},
  };
  eager.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&eager));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use);
    for (int zoom : {100, 150}) {
      eager.Viewer().Settings.Zoom = zoom;
      eager.Rebuild();
      // The line height is read after the rebuild because it depends on the zoom. A height of 15
      // makes a step of 16, and a notch of three lines must then scroll by 48.
      const int line = eager.Viewer().GetFont(0).GetLineHeight() + 1;
      // Each step starts from the top, so the resulting scroll position is the size of the step
      // itself.
      eager.KBViewer().SetScrollY(0);
      c.step(*eager.verticalScrollBar());
      EXPECT_EQ(eager.ScrollY(), c.lines * line) << "zoom " << zoom;
    }
  }
}

TEST_F(HiddenBrowser, EachReaderOfTheLayoutLaysThePageOutAsAnEagerLayoutWould) {
  struct Case {
    const char* reader;
    std::function<void(THTMLBrowser&)> read;
  };
  // The index is taken from the eager browser because asking the lazy one for its viewer would
  // already lay its page out.
  const int16_t deep = static_cast<int16_t>(eager.Viewer().CursorMatrix.at(30)->Index);
  TPagePosition field;
  field.Field = deep;
  const std::vector<Case> cases = {
      {"showing it", [](THTMLBrowser& b) { b.show(); }},
      {"painting it", [](THTMLBrowser& b) { b.grab(); }},
      {"the viewer", [](THTMLBrowser& b) { b.Viewer(); }},
      {"its position",
       [](THTMLBrowser& b) {
         TPagePosition p;
         b.KBViewer().GetPosition(p);
       }},
      {"a scroll", [](THTMLBrowser& b) { b.KBViewer().SetScrollY(100); }},
      {"a field scrolled into view", [&](THTMLBrowser& b) { b.KBViewer().ScrollFieldIntoView(deep, 0); }},
      {"a field marked", [&](THTMLBrowser& b) { b.HighlightFields(&field, 1, 0); }},
      {"the next field", [](THTMLBrowser& b) { b.NextInOrder(nullptr); }},
      {"the command state",
       [](THTMLBrowser& b) {
         TCommandState s;
         b.GetCommandState(2, s);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    eager.show();
    // The page is taken away and given again so that each case starts from a newly set page,
    // without the scroll or mark of the case before.
    eager.SetHTMLData(nullptr);
    eager.SetHTMLData(&page);
    eager.hide();
    // The case that shows the lazy browser leaves it visible, so it is hidden again before it gets
    // the page; otherwise its layout would not wait.
    lazy.hide();
    lazy.SetHTMLData(nullptr);
    lazy.SetHTMLData(&page);
    ASSERT_TRUE(lazy.LayoutPending());
    c.read(lazy);
    EXPECT_FALSE(lazy.LayoutPending());
    // Readers such as the scroll also change the browser, so the eager one goes through the same
    // call before the two are compared.
    c.read(eager);
    EXPECT_EQ(Snapshot(lazy), Snapshot(eager));
    // Compared separately because a snapshot holds the scroll bars' ranges but not the current
    // position.
    EXPECT_EQ(lazy.ScrollY(), eager.ScrollY());
  }
}

}  // namespace
