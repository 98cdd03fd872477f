/*
 * Drives entry fields in a shown window with Qt key, mouse, wheel and focus events, then checks
 * the model's text, selection and caret and the list window. The base fixture puts two fields on
 * one form and records the first one's movement commands and errors; a derived fixture gives that
 * field a list. Events are sent straight to a widget, so focus matters only where a test sets or
 * checks it. Some results arrive through posted messages, and tests run processEvents before
 * looking at those.
 */
#include "app/lib/entry/qt/editwidget.h"

#include <gtest/gtest.h>

#include "app/lib/entry/qt/caretmoved.h"
#include "app/lib/entry/qt/popuplistbox.h"
#include "app/lib/events/qt/messagebus.h"
#include "qtshared/testing/widgetapp.h"

#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <vector>

namespace {

// The first field has the focus when a test body starts, and the second is where the focus can go.
// Both are children of the window, which deletes them.
class EditWidgetTest : public ::testing::Test {
 protected:
  EditWidgetTest() {
    // The controller goes into the form before the fields are made, because their models join that
    // form and take their key bindings from its controller.
    NewComponent<TKBController>(form);
    window.resize(400, 200);
    first = new TEditWidget(form, &window);
    second = new TEditWidget(form, &window);
    first->setGeometry(10, 10, 130, 25);
    second->setGeometry(10, 50, 130, 25);
    first->Model().OnMovementCommand = [this](TKBComponent*, std::uint16_t command) { moves.push_back(command); };
    first->Model().OnError = [this](TKBComponent*, std::uint16_t code, const std::string&) { errors.push_back(code); };
    window.show();
    first->setFocus();
    QApplication::processEvents();
  }

  QApplication& app = TestWidgetApplication();  // before any widget
  // Declared before the window so that it is destroyed after it: the fields die with the window,
  // and the form must outlive them.
  TKBForm form;
  QWidget window;
  TEditWidget* first = nullptr;
  TEditWidget* second = nullptr;
  std::vector<std::uint16_t> moves;
  std::vector<std::uint16_t> errors;
};

TEST_F(EditWidgetTest, KeysBecomeCommands) {
  QTest::keyClicks(first, "abc");
  EXPECT_EQ(first->Model().GetRawText(), "abc");
  QTest::keyClick(first, Qt::Key_Up);
  QTest::keyClick(first, Qt::Key_Down);
  QTest::keyClick(first, Qt::Key_Right);
  QTest::keyClick(first, Qt::Key_Home);
  QTest::keyClick(first, Qt::Key_Left);
  QApplication::processEvents();
  // Five keys give four commands. Up, Down and Right leave from the end of "abc"; Home only moves
  // the caret to the start, from where Left leaves again. Delete then takes the "a", which shows
  // where the caret stood.
  EXPECT_EQ(moves, (std::vector<std::uint16_t>{73, 15, 55, 46}));
  QTest::keyClick(first, Qt::Key_Delete);
  EXPECT_EQ(first->Model().GetRawText(), "bc");
  // Leaving and coming back makes "bc" the text that undo returns to. The keys below go "bc",
  // "bcde", "bcd", and Ctrl+Z gives "bc" again.
  second->setFocus();
  first->setFocus();  // entered again with "bc"
  QApplication::processEvents();
  QTest::keyClick(first, Qt::Key_End);
  QTest::keyClicks(first, "de");
  QTest::keyClick(first, Qt::Key_Backspace);
  QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);  // back to the text of entry
  EXPECT_EQ(first->Model().GetRawText(), "bc");
}

// A key's command follows the modifiers the key came with, whatever the
// keyboard's state is now (no key is held while the test runs).
TEST_F(EditWidgetTest, AKeyIsTranslatedWithItsOwnModifiers) {
  TKBCommandProcessor processor;
  const struct {
    Qt::KeyboardModifiers modifiers;
    std::int16_t command;
  } cases[] = {{Qt::NoModifier, cmd::kRight},
               {Qt::ControlModifier, cmd::kWordRight},
               {Qt::ControlModifier | Qt::ShiftModifier, cmd::kExtendWordRight}};
  for (const auto& c : cases) {
    // The event is built by hand and given to the static Translate, so no widget and no real key
    // state take part.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, c.modifiers);
    EXPECT_EQ(TEditWidget::Translate(processor, press), c.command) << c.modifiers.toInt();
  }
}

// The focused field's caret blinks at the desktop's rate: on for half the
// cursor flash time, off for the other half.
TEST_F(EditWidgetTest, TheCaretBlinksAtTheDesktopsRate) {
  // The flash time belongs to the whole application, so it is kept here and put back before the
  // check, whatever the result.
  const int flashTime = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(700);
  // The first field already has the focus from the fixture. Sending the focus away and back starts
  // its blinking anew, now with the changed flash time.
  second->setFocus();
  first->setFocus();
  QApplication::processEvents();
  std::vector<int> intervals;
  for (QTimer* timer : first->findChildren<QTimer*>())
    if (timer->isActive()) intervals.push_back(timer->interval());
  QApplication::setCursorFlashTime(flashTime);
  // One active timer is expected, at half the flash time: 700 / 2 = 350 ms. A second running timer
  // would add an entry and fail the test as well.
  EXPECT_EQ(intervals, std::vector<int>{350});
}

TEST_F(EditWidgetTest, RequiredFieldLeftByTabReportsOnce) {
  first->Model().SetOptions(first->Model().Options() | Opt(eoInputRequired));
  QTest::keyClick(first, Qt::Key_Tab);
  // The report and the return of the focus come through posted messages. The second round runs
  // what the first one posted, and would also bring out a second report if giving the focus back
  // checked the field again.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(errors, (std::vector<std::uint16_t>{258}));
  EXPECT_TRUE(first->hasFocus());  // given back to the field
}

TEST_F(EditWidgetTest, NarrowFieldScrollsWithTheCaret) {
  // Sixteen letters do not fit into 60 pixels, so the text has to scroll to keep the caret in
  // view; Home must bring the offset back to 0.
  first->resize(60, 25);
  QTest::keyClicks(first, "abcdefghijklmnop");
  EXPECT_GT(first->Model().ScrollOffset(), 0);
  QTest::keyClick(first, Qt::Key_Home);
  EXPECT_EQ(first->Model().ScrollOffset(), 0);
}

TEST_F(EditWidgetTest, ListShowsAtMostDropDownCountRows) {
  TStringList items;
  for (int i = 0; i < 20; ++i) items.Add("Item " + std::to_string(i));
  first->Model().SetItems(items);
  first->Model().SetStyle(csDropDown);
  QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(first->Model().DroppedDown());
  QListWidget* list = first->List();
  ASSERT_NE(list, nullptr);
  // No count is set here, so the default of 8 rows applies. With a font height of 15 the list is 8
  // * 15 + 4 = 124 pixels high, and the 20 items need the scroll bar.
  EXPECT_EQ(list->height(), 8 * first->fontMetrics().height() + 4);
  EXPECT_EQ(list->visualItemRect(list->item(0)).height(), first->fontMetrics().height());
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(first->hasFocus());  // the keyboard stays with the field
  // The field is empty, so no row is selected when the list opens: the first Down goes to row 0,
  // the second to row 1.
  QTest::keyClick(first, Qt::Key_Down);
  QTest::keyClick(first, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_FALSE(first->Model().DroppedDown());
  EXPECT_EQ(first->Model().GetRawText(), "Item 1");
}

TEST_F(EditWidgetTest, SignKeysAndTheBeep) {
  first->Model().SetInputType(itNumber);
  first->Model().SetText("5");
  first->Model().SetSelStart(1);
  QTest::keyClick(first, Qt::Key_End);
  QTest::keyClicks(first, "-");
  // Without eoAllowNegative the minus sign is refused with one beep and the "5" stays as it is.
  EXPECT_EQ(first->BeepCount(), 1);
  first->Model().SetOptions(first->Model().Options() | Opt(eoAllowNegative));
  // With the option the key switches the sign instead of inserting at the caret: with the caret
  // behind the digit, "5" becomes "-5" and the next minus makes it "5" again.
  QTest::keyClicks(first, "-");
  EXPECT_EQ(first->Model().GetRawText(), "-5");
  QTest::keyClicks(first, "-");
  EXPECT_EQ(first->Model().GetRawText(), "5");
}

}  // namespace

namespace {

// A form that records the caret notices of its fields.
class NoticeForm : public QWidget, public TMessageForm {
 public:
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override {
    // Only the caret notice is recorded and answered with 1; other messages get 0.
    if (message != msg::kCaretMoved) return 0;
    // The position and the sending widget travel packed in the two message parameters, and From
    // takes them apart again.
    const TCaretMoved caret = TCaretMoved::From({wParam, lParam});
    notices.push_back({caret.Position[0], caret.Position[1]});
    senders.push_back(caret.Sender);
    return 1;
  }
  std::vector<QPoint> notices;
  std::vector<QWidget*> senders;
};

// A field that keeps the drag it would run, and marks its paint.
class DragEdit : public TEditWidget {
 public:
  using TEditWidget::TEditWidget;
  // Filled while ExecDrag runs, so the test does not need the QDrag object afterwards.
  QString dragged;
  bool dragHadImage = false;

 protected:
  // The base is not called: a real drag would run its own event loop and wait for a drop that no
  // test sends.
  Qt::DropAction ExecDrag(QDrag& drag) override {
    dragged = drag.mimeData()->text();
    dragHadImage = !drag.pixmap().isNull();
    return Qt::IgnoreAction;
  }
  // Marks the top right corner, columns width() - 3 to width() - 1, where the test later reads one
  // pixel.
  void PaintExtra(QPainter& painter) override { painter.fillRect(width() - 3, 0, 3, 3, Qt::red); }
};

TEST_F(EditWidgetTest, CaretNoticeAndCaretPaint) {
  // A local form that owns the field, so both are gone before the fixture's form, which the
  // field's model has joined.
  NoticeForm noticeForm;
  auto* field = new TEditWidget(form, &noticeForm);
  field->setGeometry(0, 0, 130, 25);
  noticeForm.show();
  field->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(field, "ab");
  ASSERT_FALSE(noticeForm.notices.empty());
  const TCaretPoint caret = field->Model().CaretPixel();
  // Typing sends a notice as the caret moves, so only the last one has to match the final place.
  EXPECT_EQ(noticeForm.notices.back(), QPoint(caret.X, caret.Y));
  // The caret stands one pixel before the end of the text: with a margin of 2 and "ab" 16 pixels
  // wide, X is 2 + 16 - 1 = 17.
  EXPECT_EQ(caret.X, field->Model().TextMargin() + field->fontMetrics().horizontalAdvance("ab") - 1);
  EXPECT_EQ(noticeForm.senders.back(), field);

  // The caret is drawn in the text colour over the caret's cell.
  ASSERT_TRUE(field->CaretDrawn());
  const TCaretPaint paint = field->Model().Carets().Paint();
  const QImage shown = field->grab().toImage();
  // Samples the caret's left column halfway down. Black is the field's default font colour, as
  // none was set here.
  EXPECT_EQ(shown.pixel(paint.X, paint.Y + paint.Height / 2), qRgb(0, 0, 0));
  EXPECT_EQ(paint.Height, field->fontMetrics().height());
  field->clearFocus();
  EXPECT_FALSE(field->CaretDrawn());  // hidden with the focus
}

TEST_F(EditWidgetTest, AutoSizeFollowsTheFont) {
  auto* field = new TEditWidget(form, &window);
  // The height is lines times font height plus 8. A font height of 15 gives 23 for one line and 3
  // * 15 + 8 = 53 for three, and it has to follow both a font change and a change of the line
  // count without a call to resize.
  EXPECT_EQ(field->height(), field->fontMetrics().height() + 8);
  QFont larger = field->font();
  larger.setPointSize(larger.pointSize() * 2);
  field->setFont(larger);
  EXPECT_EQ(field->height(), QFontMetrics(larger).height() + 8);
  field->Model().SetLines(3);
  EXPECT_EQ(field->height(), 3 * QFontMetrics(larger).height() + 8);
}

TEST_F(EditWidgetTest, DragTheValueAfterAPress) {
  auto* field = new DragEdit(form, &window);
  field->setGeometry(10, 90, 130, 25);
  field->show();
  field->Model().SetOptions(field->Model().Options() | Opt(eoAllowDrag));
  field->Model().SetText("value");
  field->setFocus();
  QApplication::processEvents();
  // The press only starts the timer. The drag begins when the timer fires with the pointer still
  // inside, so the press point lies within the field.
  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_TRUE(field->DragTimer()->isActive());
  field->DragTimerFired();  // as when 700 ms have passed
  EXPECT_EQ(field->dragged, "value");
  EXPECT_TRUE(field->dragHadImage);
  // All five characters of "value" are selected by the drag, not by the press.
  EXPECT_EQ(field->Model().GetSelLength(), 5);
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(5, 10));

  // The first press was released, so this one starts the timer afresh and the key has a running
  // timer to stop.
  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(5, 10));
  QTest::keyClick(field, Qt::Key_End);  // any key stops the timer
  EXPECT_FALSE(field->DragTimer()->isActive());
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(5, 10));

  EXPECT_EQ(field->grab().toImage().pixel(field->width() - 1, 0), qRgb(255, 0, 0));  // PaintExtra drew
}

// The press that enters a field selects its value, so a number typed
// replaces it; a press within the field, or one entering a field without
// the option, places the caret at the press.
TEST_F(EditWidgetTest, AClickThatEntersAFieldSelectsItsValue) {
  second->Model().SetText("1500");
  // The point is at the left edge, where a plain press would put the caret at 0 with nothing
  // selected; a selection of 4 can only come from entering the field.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, 10));
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(second->Model().GetSelLength(), 4);
  QTest::keyClicks(second, "2000");
  EXPECT_EQ(second->Model().GetRawText(), "2000");

  // The field already has the focus, so this press does not enter it and only places the caret.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, 10));
  EXPECT_EQ(second->Model().GetSelLength(), 0);
  EXPECT_EQ(second->Model().CaretPos(), 0);

  // Takes the focus away so that the next click enters the field again, this time without
  // eoClickSelectAll.
  first->setFocus();
  second->Model().SetOptions(second->Model().Options() & ~Opt(eoClickSelectAll));
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, 10));
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(second->Model().GetSelLength(), 0);
  EXPECT_EQ(second->Model().CaretPos(), 0);  // not at the end, where the keys put it
}

// Ctrl+A selects the whole text wherever the caret is, so that what is typed
// next replaces it: in a text box, in one filled to its length (where typing
// at the caret is refused) and in a date.
TEST_F(EditWidgetTest, CtrlASelectsTheWholeTextAndTypingReplacesIt) {
  // The cases run in order on the same field and none undoes its settings. The length limit of 10
  // set by the second is not lifted for the date, which is exactly ten characters long with its
  // slashes; keep this in mind when adding or reordering cases.
  const struct {
    const char* what;
    std::uint16_t maxLength;
    const char* picture;
    const char* before;
    const char* typed;
    const char* after;
  } cases[] = {{"a text", 0, "", "Arthur James", "Arthur John", "Arthur John"},
               {"a full text", 10, "", "1234567890", "987", "987"},
               {"a date", 0, "DD/MM/YYYY", "01/02/1960", "03041970", "03/04/1970"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    first->setFocus();
    QApplication::processEvents();
    TKBCustomEdit& model = second->Model();
    if (c.maxLength > 0) model.SetMaxLength(c.maxLength);
    if (*c.picture != '\0') model.SetPictureMask(c.picture);
    model.SetText(c.before);
    // The click that enters selects; a second click puts the caret in the text.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(20, 10));
    // Stays inside the focused field, so the selection made on entering is dropped.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(second->hasFocus());
    // Guards the test: if the whole text were still selected here, Ctrl+A would prove nothing.
    ASSERT_LT(model.GetSelLength(), static_cast<std::int32_t>(model.GetRawText().size()));
    QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(model.GetSelStart(), 0);
    EXPECT_EQ(model.GetSelLength(), static_cast<std::int32_t>(model.GetRawText().size()));
    QTest::keyClicks(second, c.typed);
    // In the full text "987" can only get in by replacing the ten characters. In the date the
    // picture supplies the slashes: the eight digits 03041970 become 03/04/1970.
    EXPECT_EQ(model.GetRawText(), c.after);
  }
}

TEST_F(EditWidgetTest, AppsKeyAndAltKeypadCodes) {
  int menus = 0;
  // With this policy a request for the context menu arrives as a signal that can be counted, and
  // no menu opens to block the test.
  first->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(first, &QWidget::customContextMenuRequested, [&menus](const QPoint&) { ++menus; });
  QTest::keyClick(first, Qt::Key_Menu);
  EXPECT_EQ(menus, 1);

  // Alt held down over the keypad digits, as a keyboard sends them.
  const auto altCode = [this](const std::string& digits) {
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(first, &altDown);
    for (char digit : digits) {
      // Turns a digit character into its Qt key, '6' into Key_6; the string may hold only 0 to 9.
      const int key = Qt::Key_0 + (digit - '0');
      QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(digit)));
      QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, QString(QChar(digit)));
      QApplication::sendEvent(first, &press);
      QApplication::sendEvent(first, &release);
    }
    // Letting go of Alt ends the code and enters the character. The event carries no modifier,
    // since Alt is already up by then.
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(first, &altUp);
  };
  altCode("65");
  // The digits are read as decimal in spite of the leading zero: 0, 2, 23, 233, which is E9 in
  // hexadecimal. Read as octal, 0233 would be 155.
  altCode("0233");
  EXPECT_EQ(first->Model().GetRawText(), "A\xE9");  // 65, then 0233 (e acute)
  QTest::keyClick(first, Qt::Key_Tab, Qt::AltModifier);
  EXPECT_TRUE(first->hasFocus());  // Alt+Tab is not the field's
}

TEST_F(EditWidgetTest, EnteringAfterAnErrorEndsThePressOfTheLosingButton) {
  auto* button = new QPushButton("Go", &window);
  button->setGeometry(200, 10, 60, 25);
  button->show();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  button->setFocus();
  QApplication::processEvents();
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(button->isDown());
  // Set by hand, as no failed exit comes before. Entering in this state has to end the button's
  // press, or the release would count as a click.
  first->Model().SetState(esValidateOnFocus, true);  // as after a failed exit
  first->setFocus();
  EXPECT_FALSE(button->isDown());
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 0);
}

// Gives the first field 20 items in which row n reads "Item n", so rows and texts can be compared
// directly. The text "Item 2" makes the list open on row 2.
class ListWidgetTest : public EditWidgetTest {
 protected:
  ListWidgetTest() {
    TStringList items;
    for (int i = 0; i < 20; ++i) items.Add("Item " + std::to_string(i));
    first->Model().SetItems(items);
    first->Model().SetStyle(csDropDown);
    first->Model().SetText("Item 2");
  }

  TKBPopupListbox* Open() {
    first->Model().DropDown();
    return first->List();
  }

  // In the coordinates of the list's viewport, where the mouse events go. Call it after Open, with
  // a row that is scrolled into view.
  QPoint RowCentre(int row) const { return first->List()->visualItemRect(first->List()->item(row)).center(); }
};

TEST_F(ListWidgetTest, ReleaseInsideTakesTheRowReleaseOutsideChangesNothing) {
  TKBPopupListbox* list = Open();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowCentre(4));
  // The press already moves the model's list selection to row 4, but the text waits for the
  // release.
  EXPECT_EQ(first->Model().ListSelection(), 4);
  // Outside the viewport, so the list asks to close without accepting and the text stays "Item 2".
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(-30, -30));
  EXPECT_FALSE(first->Model().DroppedDown());
  EXPECT_EQ(first->Model().GetRawText(), "Item 2");

  list = Open();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowCentre(5));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowCentre(5));
  EXPECT_FALSE(first->Model().DroppedDown());
  EXPECT_EQ(first->Model().GetRawText(), "Item 5");
  EXPECT_TRUE(first->hasFocus());
}

TEST_F(ListWidgetTest, KeysAndWheelWhileOpen) {
  TKBPopupListbox* list = Open();
  EXPECT_EQ(list->currentRow(), 2);
  QTest::keyClick(first, Qt::Key_Down, Qt::ControlModifier);  // passed to the list, not closing it
  EXPECT_TRUE(first->Model().DroppedDown());
  EXPECT_EQ(list->currentRow(), 3);
  QTest::keyClick(first, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(list->currentRow(), 2);

  // Read after the Ctrl keys, which may have scrolled the list, so that only the wheel's effect is
  // measured.
  const int top = list->verticalScrollBar()->value();
  // Qt reports 120 units for a usual wheel notch, so -240 is two notches down. The list scrolls
  // per item, hence its scroll bar counts rows and has to move by 2.
  QWheelEvent down(QPointF(5, 5), QPointF(first->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(first, &down);
  EXPECT_EQ(list->verticalScrollBar()->value(), top + 2);  // one item per notch
  EXPECT_TRUE(down.isAccepted());

  first->Model().SelectAll();
  QTest::keyClick(first, Qt::Key_Space, Qt::ControlModifier);  // whole text selected: closes, taking the row
  EXPECT_FALSE(first->Model().DroppedDown());
  // Left unaccepted, a wheel event goes on to the parent, so a page that holds the field can still
  // scroll.
  QWheelEvent closed(QPointF(5, 5), QPointF(first->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(first, &closed);
  EXPECT_FALSE(closed.isAccepted());  // the wheel is not the field's without a list
}

// Return picks the row as a click does, and the next keys are the field's;
// without a list Return moves on.
TEST_F(ListWidgetTest, ReturnTakesTheRowAndKeepsTheKeyboard) {
  Open();
  QTest::keyClick(first, Qt::Key_Down);
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_FALSE(first->Model().DroppedDown());
  EXPECT_EQ(first->Model().GetRawText(), "Item 3");
  EXPECT_TRUE(first->hasFocus());
  // The same key with the list closed is a movement command and takes the focus to the second
  // field.
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_TRUE(second->hasFocus());
}

TEST_F(ListWidgetTest, PressElsewhereClosesKeepingTheSelection) {
  TKBPopupListbox* list = Open();
  QTest::keyClick(first, Qt::Key_Down);
  // A free spot of the window, clear of both fields. The list's application filter sees the press
  // and asks to close with accept, so row 3, reached by Down from row 2, is kept.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(390, 190));
  EXPECT_FALSE(first->Model().DroppedDown());
  EXPECT_EQ(first->Model().GetRawText(), "Item 3");
  EXPECT_FALSE(list->isVisible());
}

TEST_F(ListWidgetTest, StaysOnTopWithItsForm) {
  EXPECT_FALSE(Open()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Closes the list before the window's flags change; the next Open has to pick up the new state
  // of the form.
  first->Model().CloseUp(false, true);
  window.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Changing a window flag hides the window, so it is shown and the field focused again before the
  // list opens.
  window.show();
  first->setFocus();
  QApplication::processEvents();
  TKBPopupListbox* list = Open();
  EXPECT_TRUE(list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The hint is added to the list's own flags and must not replace them, or the list could take
  // the keyboard from the field.
  EXPECT_TRUE(list->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST_F(ListWidgetTest, TheButtonOpensAndClosesTheList) {
  first->Model().SetOptions(first->Model().Options() | Opt(eoShowButton));
  const QRect button = first->GetButtonRect();
  ASSERT_FALSE(button.isEmpty());
  // The button reaches the field's right edge: QRect::right() is the last column inside, so it is
  // width() - 1 and not width().
  EXPECT_EQ(button.right(), first->width() - 1);
  QTest::mousePress(first, Qt::LeftButton, {}, button.center());
  EXPECT_FALSE(first->Model().DroppedDown());  // opens on the release
  QTest::mouseRelease(first, Qt::LeftButton, {}, button.center());
  EXPECT_TRUE(first->Model().DroppedDown());
  // The list's filter lets presses on its owner pass, so the button itself closes the list. Were
  // the press to close it in the filter too, the release would find it closed and open it again.
  QTest::mouseClick(first, Qt::LeftButton, {}, button.center());
  EXPECT_FALSE(first->Model().DroppedDown());
  QTest::mousePress(first, Qt::LeftButton, {}, button.center());
  // Both ends of the click have to be on the button; a release elsewhere gives up the opening.
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(2, 2));  // released off the button
  EXPECT_FALSE(first->Model().DroppedDown());
}

}  // namespace
