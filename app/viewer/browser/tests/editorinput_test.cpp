// The mouse and the keys on an edit field and its in-place editor: a click
// beyond a list field's text opens the list, the right button's menu is a
// focused or display-only field's and leaves the field when it closes, the
// editor hands the right button to the highlighter, shows the tool's
// cursor, arms the field's fly-over and draws the strokes over its text;
// the ditto and "=" keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/lib/events/qt/messagebus.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/flyover/flyoverwindow.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/crossreftesting.h"

namespace editorinput_test {

// The form the page's fields belong to; every field built here refers to it, so the values a test
// checks lie in this form's group.
constexpr int16_t kForm = 1;
// Where the link given to each field by Add leads. The fixture puts it into the form set, so the
// link has a form to point at.
constexpr int16_t kTarget = 101;

// The browser's form, which records the messages posted to it.
class TRecordingForm : public QWidget, public TMessageForm {
 public:
  std::vector<std::pair<uint32_t, int64_t>> Messages;  // (message, wParam)
  // The third argument is dropped, so a test can compare the message and its wParam and nothing
  // more. The result is the same 1 for whatever message comes.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t) override {
    Messages.emplace_back(message, wParam);
    return 1;
  }
  bool event(QEvent* event) override { return messagebus::DeliverPosted(event, *this) || QWidget::event(event); }
};

// Holds a browser inside a recording form and is itself the page builder, so a test adds its
// fields first, then calls ShowPage, then focuses or clicks. The browser keeps using the
// controller, the links and the menu set here, which must therefore outlive it.
class EditorMouse : public ::testing::Test, public TPageBuilder {
 protected:
  EditorMouse() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 300);
    // Replaced by a function that does nothing, so that a refused entry, such as the one below the
    // minimum, brings up no box through this hook that the test would have to answer.
    browser->ShowErrorBox = [](const QString&) {};
    links.Forms = &forms;
    links.Group(kForm);
    forms.Add(kTarget);
    browser->SetPopupMenu(&menu);
    // Counts openings, not whether the menu is open now. A test that expects a second opening
    // closes the menu first.
    QObject::connect(&menu, &QMenu::aboutToShow, [this] { ++menus; });
  }
  // The order matters. Closing an open menu makes the browser leave the edited field, so this
  // happens while the browser still exists. The browser is then deleted by hand: form is the first
  // member declared and so the last destroyed, and its child would otherwise outlive the menu, the
  // links and the controller.
  ~EditorMouse() override {
    menu.close();
    ShutdownFlyOvers();
    delete browser;
  }

  // A field with a link to the target form.
  THTMLField* Add(uint8_t type, int16_t index) {
    // The field belongs to the page under construction; the returned pointer lets a test adjust
    // its definition before ShowPage lays it out.
    THTMLField* field = FieldLine(*this, type, kForm, index);
    field->Definition.MaxLength = 15;
    field->Links = {{kLinkForm, kTarget, 1, -1}};
    return field;
  }
  // Sets the options before the page is shown, so the first layout already follows them. A failed
  // assertion here returns from this helper and not from the test that called it.
  void ShowPage(uint32_t options = 0) {
    browser->Viewer().Settings.ViewOptions = options;
    ASSERT_TRUE(ShowInputPage(form, *browser, page, &links));
  }
  // Counts in cursor order, from 0. The at() throws beyond the last field, but the cast is
  // unchecked, so the page must hold fields alone in that order.
  TFieldFrame& Frame(std::size_t i) { return *static_cast<TFieldFrame*>(browser->Viewer().CursorMatrix.at(i)); }
  // Needs a field being edited, since the pointer is dereferenced unchecked. Tests therefore
  // assert the focus before they come here.
  THTMLEdit& Editor() { return *browser->Editor(); }
  // Press and release go to the same point of the browser. The press can focus a field, so the
  // release may already meet a different state.
  void Click(Qt::MouseButton button, QPoint at) {
    SendMouse(*browser, QEvent::MouseButtonPress, button, at);
    SendMouse(*browser, QEvent::MouseButtonRelease, button, at);
  }
  // A mouse event straight to the editor; Held: the buttons down afterwards.
  void EditorEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    // Qt wants the button that caused the event and the buttons held after it as separate values:
    // a right press passes RightButton twice, a drag passes NoButton with RightButton held, and a
    // release passes RightButton with nothing held.
    QMouseEvent event(type, at, Editor().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&Editor(), &event);
  }
  void Type(std::size_t i, const char* text) {
    ASSERT_TRUE(browser->SetFocusFrame(&Frame(i), 0, false));
    // With everything selected the first key replaces the old entry, so the editor ends up with
    // exactly the given text.
    Editor().Model().SelectAll();
    QTest::keyClicks(&Editor(), text);
  }
  TTestGroup& Group() { return links.Group(kForm); }

  TRecordingForm form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TXRefFormSet forms;
  TXRefClient links;
  QMenu menu;
  int menus = 0;
};

TEST_F(EditorMouse, AClickBeyondAListFieldsTextOpensItsList) {
  THTMLField* list = Add(kFieldList, 0);
  // Each entry is a code byte, its text and a zero: 1 + 3 + 1 = 5 bytes, twice, makes 10. The
  // length must be given, because a plain C string would end at the zero after "One".
  list->ChoiceList = std::string("\x01One\0\x02Two\0\0", 10);
  list->NavFlags |= kNavStatusColumn;
  browser->Viewer().Settings.StatusWidth = 14;
  ShowPage(voShowStatusIndicators);
  TFieldFrame& field = Frame(0);
  const int32_t middle = field.ClientRect.Height() / 2;
  // Six past the right edge of the client rectangle, which is less than the 14 given to the status
  // column, so the click falls beside the text but still on the field.
  Click(Qt::LeftButton, FrameViewPoint(*browser, field, field.ClientRect.Width() + 6, middle));
  ASSERT_EQ(browser->Viewer().FocusedFrame, &Frame(0)) << "the click focuses the field first";
  EXPECT_TRUE(Editor().Model().DroppedDown());
  // Closed by hand, so that the check for a closed list after the second click cannot be answered
  // by the list opened here.
  Editor().Model().CloseUp(false, true);
  // A click on the text (where no editor lies while the field is not focused) opens nothing.
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  Click(Qt::LeftButton, FrameViewPoint(*browser, Frame(0), 4, middle));
  ASSERT_EQ(browser->Viewer().FocusedFrame, &Frame(0));
  EXPECT_FALSE(Editor().Model().DroppedDown());
}

TEST_F(EditorMouse, OnlyAFocusedOrDisplayOnlyFieldOpensItsLinkMenu) {
  Add(kFieldAmount, 0);
  Add(kFieldAmount, 1);
  Add(kFieldAmount, 2)->Definition.DisplayOption = 3;  // cannot take the focus
  ShowPage();
  // With field 0 focused, the press on the blank corner leaves field 1 unfocused, which is the
  // state the first release has to meet.
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  // A release on a field the press did not focus opens nothing.
  const QPoint blank(590, 290);
  SendMouse(*browser, QEvent::MouseButtonPress, Qt::RightButton, blank);
  SendMouse(*browser, QEvent::MouseButtonRelease, Qt::RightButton, FrameViewPoint(*browser, Frame(1), 2, 2));
  EXPECT_EQ(menus, 0);
  // A right press focuses the field, whose release then opens its menu.
  Click(Qt::RightButton, FrameViewPoint(*browser, Frame(1), 2, 2));
  EXPECT_EQ(browser->Viewer().FocusedFrame, &Frame(1));
  EXPECT_EQ(menus, 1);
  // Without this the menu would still be up, and the next opening could not be told apart by its
  // aboutToShow signal.
  menu.close();
  Click(Qt::RightButton, FrameViewPoint(*browser, Frame(2), 2, 2));
  EXPECT_EQ(menus, 2) << "a field that cannot take the focus has its menu too";
}

TEST_F(EditorMouse, TheMenuKeyOpensTheFieldsLinkMenuBelowTheEditor) {
  Add(kFieldAmount, 0);
  ShowPage();
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  QTest::keyClick(&Editor(), Qt::Key_Menu);
  ASSERT_EQ(menus, 1);
  // Height is the first row below the editor in its own coordinates, so the menu's top touches the
  // editor's lower edge. The horizontal place is left open.
  EXPECT_EQ(menu.pos().y(), Editor().mapToGlobal(QPoint(0, Editor().height())).y());
}

TEST_F(EditorMouse, TheFieldIsLeftWhenItsLinkMenuClosesUnlessItRefusesTheEntry) {
  Add(kFieldAmount, 0);
  THTMLField* limited = Add(kFieldAmount, 1);
  limited->Definition.LimitFlags = kLimitMinimum;
  // Amounts are stored as ten-thousandths, as the 42 below stored as 420000 shows. The minimum of
  // 10000 is therefore 1, and the -5 typed later, -50000, falls below it.
  limited->Minimum = 10000;
  ShowPage();
  Type(0, "42");
  // The click returns with the menu still open, so the test can look at the group before and after
  // the close.
  QTest::mouseClick(&Editor(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  ASSERT_EQ(menus, 1);
  EXPECT_EQ(Group().Numbers[0], 0) << "nothing posted while the menu is open";
  // Closing the menu is what posts the entry. The value is checked straight after, with no event
  // loop in between.
  menu.close();
  EXPECT_EQ(Group().Numbers[0], 420000);
  EXPECT_EQ(browser->Viewer().FocusedFrame, &Frame(0)) << "the field keeps the focus";
  EXPECT_TRUE(Editor().isVisible());

  Type(1, "-5");
  QTest::mouseClick(&Editor(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  menu.close();
  EXPECT_EQ(Group().Numbers[1], 0) << "an entry below the minimum is not posted";
}

TEST_F(EditorMouse, TheEditorsRightButtonDrawsAStrokeAndItsCursorShowsTheTool) {
  // Add takes no reference kind, so a text field has it set here, before the page is shown.
  Add(kFieldText, 0)->FieldRef.Kind = kQRefText;
  ShowPage(voRightButtonHighlighter);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  const QPoint at = Editor().rect().center();
  // The whole stroke goes to the editor widget, which covers the field and so receives these
  // events in place of the browser. The points still have to come out in page coordinates.
  EditorEvent(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
  EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, at + QPoint(10, 1));
  EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, at + QPoint(20, 2));
  EditorEvent(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at + QPoint(30, 2));
  const auto& points = browser->Highlighter().Points;
  ASSERT_EQ(points.size(), 4u) << "the start box's centre, two moves and the release";
  const TFramePoint start = Frame(0).GetPageOrigin();
  // The editor's x plus the frame's page origin: with the frame at 100 and the press at 40 the
  // point lies at 140. Leaving out the origin would put the stroke at the page's left edge.
  EXPECT_EQ(points[0].X, start.X + at.x()) << "in page coordinates";
  EXPECT_EQ(menus, 0) << "a stroke opens no menu";
  // Pressed and released on one spot with no move between, which is what separates a click from a
  // stroke.
  EditorEvent(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
  EditorEvent(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at);
  EXPECT_EQ(menus, 1) << "a click without a stroke opens the field's menu";
  menu.close();

  EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
  EXPECT_EQ(Editor().cursor().shape(), Qt::IBeamCursor);
  // The tool is changed in the settings directly, so a move follows each change before the
  // cursor's shape is read.
  browser->Viewer().Settings.ReviewTool = 2;
  EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
  EXPECT_EQ(Editor().cursor().shape(), Qt::CrossCursor);
  browser->Viewer().Settings.ReviewTool = 0;
  EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
  EXPECT_EQ(Editor().cursor().shape(), Qt::IBeamCursor) << "the tool put away";
}

TEST_F(EditorMouse, AMoveOverTheEditorArmsTheFieldsFlyOver) {
  Add(kFieldAmount, 0)->HelpText = "Enter the pay";
  Add(kFieldAmount, 1);
  links.Attachments[1].Note = "Checked with the P60";
  ShowPage(voFlyOverWindows | voShowPassiveAuditor);
  // Runs one hover from start to end for a field: focus it, move over its editor, let the timer
  // expire and return the window's text. The two bracketed results tell a timer that never started
  // from one that showed no text window. EXPECT is used because ASSERT cannot stand in a function
  // that returns a value.
  auto hover = [&](std::size_t i) -> QString {
    EXPECT_TRUE(browser->SetFocusFrame(&Frame(i), 0, false));
    EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(2, 2));
    if (!FlyOverModel().TimerArmed()) return "(not armed)";
    const TRect hot = FlyOverModel().HotRect();
    // The timer is expired by hand with the pointer in the middle of the hot rectangle, so the
    // test neither waits for the delay nor depends on where the real mouse is.
    FlyOverModel().TimerExpired({(hot.Left + hot.Right) / 2, (hot.Top + hot.Bottom) / 2}, true);
    auto* window = dynamic_cast<TFlyOverWindow*>(FlyOverModel().Current());
    const QString text = window ? window->Text() : "(none)";
    CloseFlyOver();
    return text;
  };
  EXPECT_EQ(hover(0), "Enter the pay");
  EXPECT_EQ(hover(1), "Checked with the P60") << "the note of a field without a hint";
  // This move arms the timer again, as hover closed the previous window; without it the check
  // after the release would prove nothing.
  EditorEvent(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(2, 2));
  EditorEvent(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(2, 2));
  EXPECT_FALSE(FlyOverModel().TimerArmed()) << "a release cancels the hover";
  // Takes away voFlyOverWindows alone. Field 0 still has its help text, so the missing option is
  // the reason nothing is armed.
  browser->Viewer().Settings.ViewOptions = voShowPassiveAuditor;
  EXPECT_EQ(hover(0), "(not armed)");
}

TEST_F(EditorMouse, HighlighterStrokesShowOverTheEditor) {
  Add(kFieldAmount, 0);
  ShowPage();
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  // Renders the editor afresh on each call and counts pixels with strong red and green and little
  // blue. The limits leave room for blended edges, and the true or false of each test adds 1 or 0.
  auto yellowPixels = [&] {
    const QImage shot = Editor().grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        count += c.red() > 200 && c.green() > 200 && c.blue() < 80;
      }
    return count;
  };
  EXPECT_EQ(yellowPixels(), 0);
  const TFramePoint origin = Frame(0).GetPageOrigin();
  const int32_t y = origin.Y + Frame(0).ClientRect.Height() / 2;
  // The points are page coordinates and start and end 20 outside the field, so the line crosses
  // the editor's full width at mid height. The colour has red in its low byte: 0x00FFFF is full
  // red and green without blue, that is yellow.
  browser->Highlighter().Points = {{origin.X - 20, y, 0x00FFFF}, {origin.X + Frame(0).ClientRect.Width() + 20, y}};
  browser->Highlighter().Revealed = 2;
  // One row of pixels across the editor would give exactly its width, so a larger count means the
  // stroke is thicker than one row.
  EXPECT_GT(yellowPixels(), Editor().width()) << "a 6-pixel stroke across the editor";
}

TEST_F(EditorMouse, AReviewMarkBesideTheEditedFieldShowsOverItsEditor) {
  // Field is used here rather than Add, which puts its field on a line through FieldLine; the
  // second field then follows on the same line.
  Field(kFieldAmount, kForm, 0);  // the mark of this field stands right of its box,
  Add(kFieldAmount, 1);           // over the text of this one on the same line
  Group().Flags[0] = 1 << 8;      // review mark 1
  // Focuses the second field on each call, since its editor is what is grabbed, and counts pixels
  // that are strongly red and little else.
  auto redPixels = [&] {
    EXPECT_TRUE(browser->SetFocusFrame(&Frame(1), 0, false));
    const QImage shot = Editor().grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    return count;
  };
  ShowPage(voShowReviewMarks);
  // The mark can reach the editor only if both fields share a line, so the layout is confirmed
  // before the colours are counted.
  ASSERT_EQ(Frame(0).GetPageRect().Top, Frame(1).GetPageRect().Top) << "one line";
  EXPECT_GT(redPixels(), 0);
  browser->Viewer().Settings.ViewOptions = 0;
  EXPECT_EQ(redPixels(), 0);
}

using EditorKeys = EditorMouse;

TEST_F(EditorKeys, TheDittoKeyRepeatsTheValueAboveWithTheOption) {
  // The field lies in row 1, which leaves row 0 as the row above it, the one the key copies from.
  Add(kFieldAmount, 0)->FieldRef.Row = 1;
  links.Group(kForm, 0).Numbers[0] = 500000;
  links.Group(kForm, 1);
  ShowPage(0);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  QTest::keyClick(&Editor(), Qt::Key_QuoteLeft);
  // Lets anything the key may have posted run first, so the zero below means that nothing was
  // repeated and not that it is still to come.
  QCoreApplication::processEvents();
  EXPECT_EQ(links.Group(kForm, 1).Numbers[0], 0) << "without the option nothing is repeated";
  browser->Viewer().Settings.ViewOptions = voAllowDittoKey;
  QTest::keyClick(&Editor(), Qt::Key_QuoteLeft);
  QCoreApplication::processEvents();
  EXPECT_EQ(links.Group(kForm, 1).Numbers[0], 500000);
  ASSERT_EQ(browser->Viewer().FocusedFrame, &Frame(0));
  // Leaving the field can post its entry, so this shows that the editor took over the repeated
  // 500000, or 50, and does not write its old empty value back.
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  EXPECT_EQ(links.Group(kForm, 1).Numbers[0], 500000) << "leaving the field keeps the repeated value";
}

// The viewer's Cut, Copy and Paste reach the field being edited once the
// events before them are handled; without a field they do nothing.
TEST_F(EditorKeys, CutCopyAndPasteWorkOnTheFieldBeingEdited) {
  THTMLField* text = Add(kFieldText, 0);
  text->FieldRef.Kind = kQRefText;
  ShowPage(0);
  IKBViewer& shown = browser->KBViewer();
  // Called while no field is focused, and the events are run at once so the request is handled in
  // that state. Nothing is checked beyond getting through it.
  shown.CopyToClipboard();  // no field yet
  QCoreApplication::processEvents();
  Type(0, "Gamma Ltd");
  Editor().Model().SelectAll();
  shown.CutToClipboard();
  EXPECT_EQ(Editor().Model().GetText(), "Gamma Ltd") << "posted, not run at once";
  QCoreApplication::processEvents();
  EXPECT_EQ(Editor().Model().GetText(), "");
  // Puts back what the cut left on the clipboard, which proves that the cut stored the text as
  // well as removing it.
  shown.PasteFromClipboard();
  QCoreApplication::processEvents();
  EXPECT_EQ(Editor().Model().GetText(), "Gamma Ltd");
  Editor().Model().SelectAll();
  shown.CopyToClipboard();
  QCoreApplication::processEvents();
  EXPECT_EQ(Editor().Model().GetText(), "Gamma Ltd") << "copying leaves the text";
  // Typing replaces the selected text and leaves the cursor after "Beta" with nothing selected, so
  // the paste is added at the end: "Beta" and "Gamma Ltd" give "BetaGamma Ltd".
  Type(0, "Beta");
  shown.PasteFromClipboard();  // after the typed text
  QCoreApplication::processEvents();
  EXPECT_EQ(Editor().Model().GetText(), "BetaGamma Ltd");
}

TEST_F(EditorKeys, EqualsInANumberFieldAsksTheFormAndIsTypedElsewhere) {
  Add(kFieldAmount, 0);
  THTMLField* text = Add(kFieldText, 1);
  text->FieldRef.Kind = kQRefText;
  ShowPage(0);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  QTest::keyClick(&Editor(), Qt::Key_Equal);
  // The same key with Shift gives a plus sign. Both presses go in before the events are run, so
  // the single message checked next belongs to the first.
  QTest::keyClick(&Editor(), Qt::Key_Plus, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  ASSERT_EQ(form.Messages.size(), 1u) << "Shift+= is not the key";
  EXPECT_EQ(form.Messages[0], (std::pair<uint32_t, int64_t>{0x2415, 106}));
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(1), 0, false));
  QTest::keyClicks(&Editor(), "=");
  QCoreApplication::processEvents();
  // Still the one message from the amount field, so the text field kept the key to itself and
  // typed it.
  EXPECT_EQ(form.Messages.size(), 1u);
  EXPECT_EQ(Editor().Model().GetText(), "=");
}

}  // namespace editorinput_test
