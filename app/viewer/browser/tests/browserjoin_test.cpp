// The browser control with its parts joined: the page view interface it
// owns, scroll-bar frames under the mouse, the link menu and link events.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/scrollbarframe.h"
#include "app/viewer/view/testing/linktesting.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "app/viewer/view/testing/scrollbarpage.h"
#include "framework/module/messagerecords.h"
#include "framework/pageformat/pageobjects.h"

namespace {

// The OnHyperLink handler fills this by position, in member order. Copy and Row have the same
// type, so swapping them here would still compile and mix the two up. They start at -2, which no
// check below expects, so a record left unfilled cannot pass for copy 0.
struct TFollowed {
  uint8_t Kind = 0;
  int32_t Target = 0;
  int16_t Copy = -2, Row = -2;
};

// The destructor body runs before members and bases are destroyed, so the control goes while the
// client, the form set, the controller and the page builder still exist. Keep the delete there if
// members are added or moved.
class BrowserJoin : public ::testing::Test, public TPageBuilder {
 protected:
  BrowserJoin() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 300);
    // The hook does nothing, so an error raised during a test opens no box through it.
    browser->ShowErrorBox = [](const QString&) {};
    // Each followed link is appended in order, so the size of followed tells how many events came.
    // The last argument is left as it arrived.
    browser->OnHyperLink = [this](THTMLBrowser&, const TXRefAndFlags& link, int16_t copy, int16_t row, bool&) {
      followed.push_back({link.Kind, link.Target, copy, row});
    };
    browser->OnSectionJump = [this](THTMLBrowser&) { ++sectionJumps; };
    // The client keeps a pointer to the form set, so forms that a test adds later are seen too.
    // forms is declared before links and therefore outlives it.
    links.Forms = &forms;
  }
  // The control is also a child of form. Deleting it here takes it out of the form's children, so
  // the form does not delete it a second time.
  ~BrowserJoin() override { delete browser; }

  // The field is an amount on group 1 with a line break after it. Links are replaced as a whole,
  // and the tests call this before ShowPage, which hands the page to the control.
  THTMLField* LinkedField(int16_t index, TPageLinks pageLinks) {
    THTMLField* field = FieldLine(*this, kFieldAmount, 1, index);
    field->Links = std::move(pageLinks);
    return field;
  }
  // A fatal assertion leaves just the function it stands in: when the window does not show, the
  // failure is recorded but the calling test body goes on.
  void ShowPage() { ASSERT_TRUE(ShowInputPage(form, *browser, page, &links)); }
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at) { SendMouse(*browser, type, button, at); }
  QPoint ViewPoint(const TBasicFrame& frame, int32_t x, int32_t y) { return FrameViewPoint(*browser, frame, x, y); }
  // The number is a place in the cursor matrix, not the frame's Index. The cast is unchecked, so
  // the place must hold a field frame; where the exact kind matters, the check-box test casts
  // dynamically.
  TBasicFieldFrame& FieldAt(std::size_t i) {
    return *static_cast<TBasicFieldFrame*>(browser->Viewer().CursorMatrix.at(i));
  }

  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TLinkFormSet forms;
  TLinkClient links;
  std::vector<TFollowed> followed;
  int sectionJumps = 0;
};

// ---- scroll-bar frames ----

class BrowserScrollBar : public BrowserJoin {
 protected:
  // The rows must be on the page before it is shown, and the bar can be looked up only afterwards.
  // A fatal failure in SetUp skips the test body, which lets Click and the tests use bar without
  // checking it.
  void SetUp() override {
    AddScrolledRows(*this, links);
    ShowPage();
    bar = FindBar(browser->Viewer());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->ScrollFrame(), nullptr);
  }
  // A left click on the bar at x, released at releaseX (the bar's middle line).
  void Click(int32_t x, int32_t releaseX) {
    const int32_t y = bar->State.Height / 2;
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, ViewPoint(*bar, x, y));
    // A move goes out only when the release point differs. Click(RightArrow(), RightArrow()) is
    // thus a press and a release, while the thumb drag sends press, move and release.
    if (releaseX != x) Mouse(QEvent::MouseMove, Qt::LeftButton, ViewPoint(*bar, releaseX, y));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, ViewPoint(*bar, releaseX, y));
  }
  // Two pixels in from the bar's right end, in the bar's own coordinates: a bar 200 wide gives x =
  // 198.
  int32_t RightArrow() const { return bar->State.Width - 2; }
  TScrollBarFrame* bar = nullptr;
};

TEST_F(BrowserScrollBar, ClicksOnTheViewReachTheBarAndScrollItsRows) {
  Click(RightArrow(), RightArrow());
  EXPECT_EQ(bar->State.Position, 1);
  EXPECT_EQ(bar->ScrollFrame()->FirstRow, 1);
  EXPECT_EQ(browser->Viewer().CaptureFrame, nullptr) << "the release ends the capture";

  Click(RightArrow(), bar->State.Width / 2);  // pressed on the arrow, released off it
  // The 1 is left from the first click. A press on the arrow that is released elsewhere leaves no
  // step behind.
  EXPECT_EQ(bar->State.Position, 1);

  // The rectangle is read after the first step, because the thumb's place depends on the position.
  // Left + 1 lies just inside it, and the drag to the last pixel must end exactly at Max, with the
  // first row following.
  const TFrameRect thumb = ScrollBarPartRect(bar->State, kPartThumb);
  Click(thumb.Left + 1, bar->State.Width - 1);  // the thumb dragged to the far right
  EXPECT_EQ(bar->State.Position, bar->State.Max);
  EXPECT_EQ(bar->ScrollFrame()->FirstRow, bar->State.Max);
}

TEST_F(BrowserScrollBar, ARightClickOpensTheLinkMenuAndScrollsNothing) {
  QMenu menu;
  browser->SetPopupMenu(&menu);
  int fills = 0;
  // aboutToShow is emitted as the menu opens, so fills counts openings. Press and release together
  // must open it once.
  QObject::connect(&menu, &QMenu::aboutToShow, [&] { ++fills; });
  // The same point that steps the bar to 1 under the left button; here the position has to stay 0.
  const QPoint arrow = ViewPoint(*bar, RightArrow(), bar->State.Height / 2);
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, arrow);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, arrow);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(bar->State.Position, 0);
  menu.close();
}

// ---- links ----

TEST_F(BrowserJoin, TheLinkMenuOfAFieldFollowsTheChosenForm) {
  forms.Add(101), forms.Add(102);
  // Each pair names a form and a copy: {101, 0} comes back below as the item text "Form 101/0".
  links.Applying = {{101, 0}, {102, 0}};
  // The third value is the link's flags. Flags 1 leads to copy 0 when the link is followed, the
  // same copy that flags 0 gives in the test of the field links further down.
  LinkedField(0, {{kLinkForm, 101, 1, -1}, {kLinkForm, 102, 1, -1}});
  ShowPage();
  QMenu menu;
  QList<QAction*> items;
  browser->SetPopupMenu(&menu);
  // The list is filled while the menu opens, when the right click has already settled which frame
  // it is for. Filling it earlier would ask before any frame had been hit.
  QObject::connect(&menu, &QMenu::aboutToShow, [&] { browser->FillLinkList(0, &items); });

  const TBasicFieldFrame& field = FieldAt(0);
  const QPoint at = ViewPoint(field, 2, 2);
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, at);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, at);
  // The menu is closed before the checks. The actions stay usable after that, and one of them is
  // triggered below.
  menu.close();

  ASSERT_EQ(items.size(), 3);  // two forms and a separator
  EXPECT_EQ(items[0]->text(), "Form 101/0");
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_TRUE(items[1]->shortcut().isEmpty()) << "only the first form item has F6";
  items[1]->trigger();
  ASSERT_EQ(followed.size(), 1u);
  EXPECT_EQ(followed[0].Target, 102);
  EXPECT_EQ(followed[0].Copy, 0);
}

TEST_F(BrowserJoin, HiddenLinksOffTheFieldsShowTheSectionsWhichJump) {
  // The section is added before the field, so the field follows it on the page. That order makes
  // FieldAt(0) the place where the jump ends.
  auto* section = Add(std::make_unique<THTMLSection>());
  section->Name = "Income";
  LinkedField(0, {{kLinkForm, 101, 0x21, -1}});
  ShowPage();
  ASSERT_EQ(browser->Viewer().Sections().size(), 1u);
  QMenu menu;
  QList<QAction*> items;
  browser->SetPopupMenu(&menu);
  QObject::connect(&menu, &QMenu::aboutToShow, [&] { browser->FillLinkList(0, &items); });

  // With a viewport 300 high this is the point (5, 295), well below the single line of the page.
  const QPoint below(5, browser->viewport()->height() - 5);  // the page itself, under no frame
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, below);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, below);
  menu.close();

  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items[0]->text(), "Income");
  items[0]->trigger();
  EXPECT_EQ(sectionJumps, 1);
  EXPECT_EQ(browser->Viewer().FocusedFrame, &FieldAt(0)) << "the section's first field takes the focus";
}

TEST_F(BrowserJoin, FieldLinksAreOfferedAndOpenedThroughTheInterface) {
  forms.Add(101);
  links.Applying = {{101, 0}};
  // The help link stands first, yet GetFieldLink(0) and OpenFieldLink(0) must pick the form link.
  // F1 picks the help link, so the order in the list does not decide.
  LinkedField(0, {{kLinkHelpContext, 77, 0, -1}, {kLinkForm, 101, 0, -1}});
  ShowPage();
  IKBViewer& view = browser->KBViewer();
  TXRefAndFlags link;
  view.GetFieldLink(0, link);
  EXPECT_EQ(link.Kind, 0) << "no focused field";

  ASSERT_TRUE(view.SelectField(FieldAt(0).Index, 0, true, 0));
  view.GetFieldLink(0, link);
  // The braces make a copy. EXPECT_EQ binds its arguments to references, and a member of a packed
  // record cannot be bound that way.
  EXPECT_EQ(int32_t{link.Target}, 101) << "Flags 0 acts as copy 0";
  TCommandState state;
  view.GetCommandState(0, state);
  // All three command elements must be on while this field has the focus. The number is streamed
  // so that a failure names the missing one.
  for (int element : {32, 47, 50}) EXPECT_TRUE(state.Has(element)) << element;

  view.OpenFieldLink(0);
  ASSERT_EQ(followed.size(), 1u);
  EXPECT_EQ(followed[0].Kind, kLinkForm);
  EXPECT_EQ(followed[0].Copy, 0);

  // The key goes to the control itself, while the mouse helpers send to its viewport. The help
  // link arrives through the same OnHyperLink handler, as a second record.
  QTest::keyClick(browser, Qt::Key_F1);
  ASSERT_EQ(followed.size(), 2u);
  EXPECT_EQ(followed[1].Kind, kLinkHelpContext);
  EXPECT_EQ(followed[1].Target, 77);
}

// ---- the page view interface ----

TEST_F(BrowserJoin, TheInterfaceRemembersTheFieldTheControlFocusesAndKeeps) {
  LinkedField(0, {});
  LinkedField(1, {});
  ShowPage();
  IKBViewer& view = browser->KBViewer();
  // The interface selects by the frame's own Index, so it is read from the frame instead of
  // assuming the 1 used for the cursor matrix.
  const int32_t second = FieldAt(1).Index;
  EXPECT_TRUE(view.SelectField(second, 0, false, 1)) << "only remembered";
  EXPECT_EQ(browser->Viewer().FocusedFrame, nullptr);

  // Taking the keyboard focus uses up the remembered field: its frame gets the focus and
  // RememberedField goes back to -1.
  browser->TakeKeyboardFocus();
  EXPECT_EQ(browser->Viewer().FocusedFrame, &FieldAt(1));
  EXPECT_EQ(browser->KBViewer().RememberedField, -1);

  QWidget other(&form);
  other.setFocusPolicy(Qt::StrongFocus);
  // The form is already visible, so a child added now stays hidden until it is shown, and a hidden
  // widget would not get the focus at once.
  other.show();
  other.setFocus();
  EXPECT_EQ(browser->Viewer().FocusedFrame, nullptr);
  TQReference ref;
  view.GetFocusedFieldRef(ref);
  EXPECT_EQ(int16_t{ref.Field}, 1) << "the field that had the focus is remembered";
  TPagePosition position;
  view.GetPosition(position);
  // The reference names the field by its number in the group, here 1, while the position names it
  // by the frame's Index.
  EXPECT_EQ(int32_t{position.Field}, second);
}

// A main form that keeps the interview where it waits: asked about the
// stopping place, it answers 1.
class TStoppingForm : public QWidget, public TMessageForm {
 public:
  std::vector<TPageLocation> Asked;
  // The place is copied out of the message into Asked, so the checks do not depend on the sender's
  // data. Returning 1 claims the place; other messages get 0 and go unrecorded.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override {
    if (message != msg::kFocusPlace) return 0;
    Asked.push_back(*msg::TFocusPlace::From({wParam, lParam}).Place);
    return 1;
  }
};

TEST_F(BrowserJoin, NextFieldStopsWhereTheInterfaceSaysTheInterviewWaits) {
  LinkedField(0, {});
  LinkedField(1, {});
  ShowPage();
  TStoppingForm mainForm;
  browser->SetMainForm(&mainForm);
  IKBViewer& view = browser->KBViewer();
  // The field's Index goes into the upper 16 bits: Index 3 would give 0x30000, with the lower half
  // zero.
  const TPageLocation stop = MakePageLocation(FieldAt(0).Index << 16, 0, 0, true);
  view.SetTutorialStop(stop);
  ASSERT_TRUE(view.SelectField(FieldAt(0).Index, 0, true, 0));
  mainForm.Asked.clear();  // the focus change reports the field
  browser->ExecuteCommand(navcmd::kNextField, 0);
  ASSERT_EQ(mainForm.Asked.size(), 1u);
  EXPECT_EQ(mainForm.Asked[0], stop);
  EXPECT_NE(browser->Viewer().FocusedFrame, &FieldAt(1)) << "the interview decides where to go";

  // An empty location takes the stop away. Focusing the first field again gives the second run the
  // same start, so the removed stop alone explains why the focus now moves on.
  view.SetTutorialStop(TPageLocation{});
  ASSERT_TRUE(view.SelectField(FieldAt(0).Index, 0, true, 0));
  browser->ExecuteCommand(navcmd::kNextField, 0);
  EXPECT_EQ(browser->Viewer().FocusedFrame, &FieldAt(1));
}

TEST_F(BrowserJoin, ErrorTextAndColoursAreTheControls) {
  TColorEntry highlight;
  // The entry holds a symbolic colour, not a value. It resolves to kNoColor until the highlight is
  // set, and then to that value without the page being shown again.
  highlight.Colors[0] = kColorBackHighlight;
  const uint8_t index = page.AddColor(highlight);
  LinkedField(0, {});
  ShowPage();
  IKBViewer& view = browser->KBViewer();
  browser->ShowError("Enter a whole number.");
  std::string text;
  view.GetMessage(text);
  EXPECT_EQ(text, "Enter a whole number.");

  EXPECT_EQ(browser->Viewer().GetColor(index), kNoColor);
  view.SetColorBackHighlight(0x123456);
  EXPECT_EQ(browser->Viewer().GetColor(index), 0x123456);
  EXPECT_EQ(browser->ColorBackHighlight(), 0x123456);
}

}  // namespace

namespace {

TEST_F(BrowserJoin, ADoubleClickOnACheckBoxFollowsItsLinkOnlyWithTheOption) {
  forms.Add(101);
  links.Applying = {{101, 0}};
  THTMLField* box = LinkedField(0, {{kLinkForm, 101, 0, -1}});
  box->Definition.FieldType = 8;  // a check box
  links.Group(1);
  ShowPage();
  // A cast to a reference throws when the frame is of another class, so this also confirms that
  // the field type above produced a check frame.
  auto& check = dynamic_cast<TCheckFrame&>(FieldAt(0));
  const TFrameRect r = check.GetPageRect();
  const QPoint at((r.Left + r.Right) / 2 - browser->ScrollX(), (r.Top + r.Bottom) / 2 - browser->ScrollY());
  const auto doubleClick = [&] {
    // Qt delivers the second press of a double click as MouseButtonDblClick, so the sequence has a
    // single plain press but two releases.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
      Mouse(type, Qt::LeftButton, at);
  };
  doubleClick();
  EXPECT_TRUE(followed.empty());

  // The bit is added to the options in place and counts from the next click, with no new layout.
  // The four events of the double click must yield one link event.
  browser->Viewer().Settings.ViewOptions |= voDoubleClickOpensLinks;
  doubleClick();
  ASSERT_EQ(followed.size(), 1u);
  EXPECT_EQ(followed[0].Target, 101);
}

}  // namespace
