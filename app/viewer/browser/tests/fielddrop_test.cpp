// Dragging a field's value onto another field, a paste into a calculated
// field, a field's link followed on a second click and the review-mark
// tool's click: the browser driven
// with QTest and drag events sent to its view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmldrag.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/linktesting.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/pageformat/pagefield.h"
#include "qtshared/testing/guardedwait.h"

namespace fielddrop_test {

// The form that holds both the source and the target of every drag on the page.
constexpr int16_t kForm = 1;

// Records the rows a group was asked to be created for.
class TRecordingClient : public TLinkClient {
 public:
  // A set, so it answers whether a row was ever asked for with create and not how often.
  std::set<int16_t> CreatedRows;
  // Takes its note and passes the call on unchanged, so the groups behave as they would without
  // the recording. A mere lookup, with create false, leaves no trace.
  ISingleGroup* GetFieldGroup(const TQReference& ref, bool create) override {
    const int16_t row = ref.Row;  // a copy: the reference is packed
    if (create) CreatedRows.insert(row);
    return TLinkClient::GetFieldGroup(ref, create);
  }
};

// Unlike a widget test with plain mouse events, this one waits for a window on screen. Fields and
// group values are set first, then ShowPage is called, and after that a drag, click or command
// works on the shown page.
class FieldDrop : public ::testing::Test, public TPageBuilder {
 protected:
  FieldDrop() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 400);
    browser->ShowErrorBox = [](const QString&) {};
    // Followed links end here as a list of target numbers, so a test can tell both where a link
    // led and how many times it was followed.
    browser->OnHyperLink = [this](THTMLBrowser&, const TXRefAndFlags& link, int16_t, int16_t, bool&) {
      followed.push_back(int32_t{link.Target});  // a copy: the link is packed
    };
    links.Forms = &forms;
    links.Group(kForm);
  }
  // The browser is deleted before the members go. Left to its parent form, which was declared
  // first and is destroyed last, it would outlive the links and the controller it points to.
  ~FieldDrop() override { delete browser; }

  THTMLField* Add(uint8_t type, int16_t index, uint8_t kind = kQRefNumber, int16_t row = 0) {
    THTMLField* field = Field(type, kForm, index, kind);
    field->FieldRef.Row = row;
    field->Definition.MaxLength = 20;
    auto brk = std::make_unique<THTMLBreak>();
    brk->BreakKind = 1;
    // The base's name is needed because this class's own Add hides it. The break follows its field
    // in the page, and the page takes over its ownership.
    TPageBuilder::Add(std::move(brk));
    return field;
  }
  void ShowPage(uint32_t options = 0) {
    page.Interactive = true;
    browser->Viewer().Settings.ViewOptions = options;
    // The client and the options are in place before the page is handed over, so the page is laid
    // out with them from the start.
    browser->Viewer().SetClient(&links);
    browser->SetHTMLData(&page);
    form.show();
    // Clicks and drags are aimed by the frames' positions, which need a shown window. A failure
    // returns from this helper alone and the calling test goes on.
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  TFieldFrame& Frame(std::size_t i) { return *static_cast<TFieldFrame*>(browser->Viewer().CursorMatrix.at(i)); }
  QPoint Centre(TFieldFrame& frame) {
    // The text area's middle: the frame's content starts at its top left.
    const TFramePoint origin = frame.GetPageOrigin();
    // Turns page coordinates into view coordinates by taking off the scroll: an origin of 30, a
    // width of 100 and a scroll of 50 give 30 + 50 - 50 = 30.
    return {origin.X + frame.ClientRect.Width() / 2 - browser->ScrollX(),
            origin.Y + frame.ClientRect.Height() / 2 - browser->ScrollY()};
  }
  // Drags field `from` (focused first) onto field `to` in the view.
  bool Drag(std::size_t from, std::size_t to) {
    // The drag object is made by the editor, so the source must be focused before there is one to
    // ask. The result tells whether the target accepted the drop, which some tests expect to be
    // false.
    EXPECT_TRUE(browser->SetFocusFrame(&Frame(from), 0, false));
    THTMLDragMime data(browser->Editor()->MakeDragObject({3, 3}));
    // Sent to the viewport, the child widget of a scroll area that receives its mouse and drag
    // events, in whose coordinates Centre answers.
    return SendDrag(browser->viewport(), Centre(Frame(to)), data);
  }
  TTestGroup& Group(int16_t row = 0) { return links.Group(kForm, row); }

  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TLinkFormSet forms;
  TRecordingClient links;
  std::vector<int32_t> followed;
};

TEST_F(FieldDrop, TheDragCarriesTheReferenceTextAndBothImages) {
  Add(kFieldAmount, 0);
  Group().Numbers[0] = 50000;
  ShowPage();
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  // The grip lies far outside the field on purpose. It is pulled back to the nearest point of the
  // image: 5000 becomes the width less 1, and -4 becomes 0.
  const THTMLDragObject object = browser->Editor()->MakeDragObject({5000, -4});
  EXPECT_EQ(object.ReferenceText, "ALIAS0");
  EXPECT_EQ(object.Editor, browser->Editor());
  for (const QPixmap& dragged : object.DragImages) EXPECT_FALSE(dragged.isNull());
  EXPECT_EQ(object.HotSpot, QPoint(object.DragImages[0].width() - 1, 0)) << "the hot spot stays on the image";
  THTMLDragMime data(object);
  EXPECT_EQ(data.text(), "ALIAS0");
  EXPECT_FALSE(data.data(THTMLDragObject::kValueImageFormat).isEmpty());
  EXPECT_FALSE(data.data(THTMLDragObject::kReferenceImageFormat).isEmpty());
  EXPECT_EQ(THTMLDragMime::From(&data), &data.Object());
  QMimeData plain;
  // The same text as the real drag carries, so it is the kind of the data object and not its text
  // that marks a field's drag.
  plain.setText("ALIAS0");
  EXPECT_EQ(THTMLDragMime::From(&plain), nullptr) << "a drag from elsewhere carries no field";
}

TEST_F(FieldDrop, ADateTakesTheDayCountWhateverItsPicture) {
  Add(kFieldDate, 0);
  // Only the target has a picture. Were the value carried as displayed text, the two formats would
  // have to agree; the day count 37716 arrives unchanged.
  Add(kFieldDate, 1)->Picture = "dd/mm/yyyy";
  Group().Numbers[0] = 37716;
  ShowPage();
  ASSERT_TRUE(Drag(0, 1));
  EXPECT_EQ(Group().Numbers[1], 37716);
  EXPECT_EQ(browser->Viewer().FocusedFrame, &Frame(1)) << "the target takes the focus";
}

TEST_F(FieldDrop, AListTakesTheCodeOfTheSourcesEntry) {
  // The length counts the zeros inside: 1 + 6 + 1 = 8 for the first entry and 1 + 7 + 1 = 9 for
  // the second, 17 in all.
  const std::string choices("\x05Single\0\x09Married\0\0", 17);
  for (int16_t i : {0, 1}) Add(kFieldList, i, kQRefChoice)->ChoiceList = choices;
  // The code 5 belongs to the entry in place 0, so a drop that carried the place would leave 0 in
  // the target and fail the check.
  Group().Choices[0] = 5;  // the first entry's code, not its place
  ShowPage();
  ASSERT_TRUE(Drag(0, 1));
  EXPECT_EQ(Group().Choices[1], 5);
}

TEST_F(FieldDrop, ANumberDropsAsItsTextOnATextButATextNeverOnANumber) {
  Add(kFieldAmount, 0);
  Add(kFieldText, 1, kQRefText);
  Add(kFieldAmount, 2);
  // Stored as ten-thousandths: 12345600 is 1234.56, which voShowCents and the thousands comma turn
  // into the text expected in field 1.
  Group().Numbers[0] = 12345600;
  Group().Texts[1] = "abc";
  Group().Numbers[2] = 70000;
  ShowPage(voShowCents);
  ASSERT_TRUE(Drag(0, 1));
  EXPECT_EQ(Group().Texts[1], "1,234.56");
  EXPECT_FALSE(Drag(1, 2));
  // The refused drop is checked on the stored value as well, since the target must keep its 70000
  // and not fall to zero.
  EXPECT_EQ(Group().Numbers[2], 70000);
}

TEST_F(FieldDrop, ALockedFormOrADisplayOnlyTargetTakesNothing) {
  Add(kFieldAmount, 0);
  Add(kFieldAmount, 1);
  Add(kFieldAmount, 2)->Definition.DisplayOption = 2;
  Group().Numbers[0] = 30000;
  links.Locked = true;
  ShowPage();
  EXPECT_FALSE(Drag(0, 2)) << "a display-only field refuses the drag";
  // The result is left unread: the view may accept the drag, and what counts is that the value
  // does not reach the group.
  Drag(0, 1);
  EXPECT_EQ(Group().Numbers[1], 0) << "the gate refuses a locked form";
}

TEST_F(FieldDrop, ADragFromARowTheReturnLacksCreatesNoRow) {
  // The source refers to row 1, for which no group was made, while the target lies in row 0.
  Add(kFieldDate, 0, kQRefNumber, 1);
  Add(kFieldDate, 1);
  Group().Numbers[1] = 37000;
  ShowPage();
  ASSERT_TRUE(Drag(0, 1));
  // Covers the whole test, from showing the page through focusing the source to the drop, since
  // the client records from the start.
  EXPECT_EQ(links.CreatedRows.count(1), 0u);
  EXPECT_EQ(Group().Numbers[1], 0) << "the empty date is dropped";
}

TEST_F(FieldDrop, AnotherEditorsValueDroppedOnTheEditorWaitsForTheFieldToBeLeft) {
  Add(kFieldAmount, 0);
  Group().Numbers[0] = 20000;
  ShowPage();
  // A second browser over the same page stands for another view.
  THTMLBrowser other(&form);
  other.SetController(&controller);
  other.resize(600, 400);
  other.Viewer().SetClient(&links);
  other.SetHTMLData(&page);
  ASSERT_TRUE(other.SetFocusFrame(other.Viewer().CursorMatrix.at(0), 0, false));
  // Typed into the other editor and not posted, while the group still holds 20000. A 9 in the
  // target therefore comes from the other editor's text and not from the stored value.
  other.Editor()->Model().SetText("9");
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  THTMLEdit* editor = browser->Editor();
  THTMLDragMime data(other.Editor()->MakeDragObject({1, 1}));
  // Dropped on the editor widget itself, not on the view: the editor changes its text and the
  // group waits until the field is left.
  EXPECT_TRUE(SendDrag(editor, {2, 2}, data));
  EXPECT_EQ(editor->Model().GetText(), "9");
  EXPECT_EQ(Group().Numbers[0], 20000) << "nothing posted yet";
  THTMLDragMime own(editor->MakeDragObject({1, 1}));
  EXPECT_FALSE(SendDrag(editor, {2, 2}, own)) << "an editor's own value is not dropped on itself";
}

// ---- a paste into a calculated field ----

TEST_F(FieldDrop, APasteOverridesACalculatedFieldWithoutTheAutomaticOption) {
  Add(kFieldAmount, 0);
  // Marked as calculated before the page is shown, so the editor opens on a field whose value the
  // user has not entered.
  Group().Flags[0] = ffCalculated;
  Group().Numbers[0] = 50000;
  ShowPage(0);
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  QApplication::clipboard()->setText("8");
  // Runs the paste by its command number. Two things must follow: the group's flag records the
  // override, and the editor stops being read-only so the user can go on typing.
  browser->Editor()->Model().DoCommand(51);
  EXPECT_TRUE(Group().Flags[0] & ofaOverride);
  EXPECT_FALSE(browser->Editor()->Model().ReadOnly());
}

// ---- the field's link on a second click ----

class FieldLinkClick : public FieldDrop {
 protected:
  // Makes the link's target known both as a form and as one that applies, then builds the field.
  // The page is not shown yet, because each test picks its own options.
  void SetUp() override {
    forms.Add(101);
    links.Applying = {{101, 0}};
    Add(kFieldAmount, 0)->Links = {{kLinkForm, 101, 0, -1}};
  }
  // Clicks the field in the view (it takes the focus), then its editor.
  void ClickTwice() {
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(Frame(0)));
    // Checks for the editor without dereferencing a null pointer. From here the editor covers the
    // field, which is why the second click goes to the editor and not to the view.
    ASSERT_EQ(browser->Editor() ? browser->Editor()->Frame : nullptr, &Frame(0));
    QTest::mouseClick(browser->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  }
};

TEST_F(FieldLinkClick, ASecondClickSoonFollowsTheLinkOnlyWithTheOption) {
  ShowPage(voDoubleClickOpensLinks);
  ClickTwice();
  EXPECT_EQ(followed, std::vector<int32_t>{101});
  // Takes the focus away so that the next first click opens the field afresh; otherwise it would
  // not be the first of a new pair.
  browser->SetFocusFrame(nullptr, 0, false);
  browser->Viewer().Settings.ViewOptions = 0;
  ClickTwice();
  EXPECT_EQ(followed.size(), 1u);
}

TEST_F(FieldLinkClick, ASecondClickAfterTheIntervalIsASingleClick) {
  ShowPage(voDoubleClickOpensLinks);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(Frame(0)));
  ASSERT_NE(browser->Editor(), nullptr);
  // Shows that the first click did start the interval. Without this the test would also pass if
  // second clicks were never waited for.
  EXPECT_NE(browser->Editor()->ClickDeadline, 0u);
  // The editor's clock is replaced by one that stands at 2 to the power 60, far past the deadline,
  // so the interval is over without any waiting.
  browser->Editor()->Now = [] { return std::uint64_t{1} << 60; };
  QTest::mouseClick(browser->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_TRUE(followed.empty());
}

TEST_F(FieldLinkClick, ARightClickOnTheEditorOpensTheFieldsLinkMenu) {
  ShowPage();
  QMenu menu;
  QList<QAction*> items;
  browser->SetPopupMenu(&menu);
  // The list is filled as the menu is about to open, when the browser knows which field it is for,
  // and is read after the menu has closed.
  QObject::connect(&menu, &QMenu::aboutToShow, [&] { browser->FillLinkList(0, &items); });
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  QTest::mouseClick(browser->Editor(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
  menu.close();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items[0]->text(), "Form 101/0");
}

// ---- the editing field's commands ----

// Undo and Format override offered, then run as the Edit menu and their
// keys run them: through the viewer's interface.
TEST_F(FieldDrop, TheEditingFieldOffersSelectionUndoAndFormatOverride) {
  Add(kFieldText, 0, kQRefText);
  THTMLField* pictured = Add(kFieldText, 1, kQRefText);
  pictured->Picture = "999-999";
  // The picture text and its flag are set together; this makes the field one whose format can be
  // overridden.
  pictured->Definition.Flags |= kFieldFlagPicture;
  ShowPage();
  // Starts from an empty state on each call, so a command offered earlier cannot linger in the
  // answer.
  auto has = [&](int element) {
    TCommandState state;
    browser->GetCommandState(0, state);
    return state.Has(element);
  };
  ASSERT_TRUE(browser->SetFocusFrame(&Frame(0), 0, false));
  // An empty selection at the start, so that 10 and 11, which appear once text is selected, are
  // absent at first.
  browser->Editor()->Model().SetSelection(0, 0);
  EXPECT_FALSE(has(10) || has(11) || has(19) || has(17));
  QTest::keyClicks(browser->Editor(), "12");
  EXPECT_TRUE(has(19)) << "a change can be undone";
  browser->Editor()->Model().SelectAll();
  EXPECT_TRUE(has(10) && has(11));
  // Both typed characters go in one step and the result is there at once, so the text is checked
  // without running events.
  browser->KBViewer().Undo();
  EXPECT_FALSE(has(19)) << "undo restores the value the field had";
  EXPECT_EQ(browser->Editor()->Model().GetText(), "");

  ASSERT_TRUE(browser->SetFocusFrame(&Frame(1), 0, false));
  EXPECT_TRUE(has(17));
  EXPECT_FALSE(has(18));
  // Element 17 says the override is offered for the field, and 18 that it is switched on, which is
  // why 18 turns true only after this call.
  browser->KBViewer().FormatOverride();
  EXPECT_TRUE(has(18));
}

// ---- the review-mark tool ----

TEST_F(FieldDrop, TheToolsClickTogglesItsMarkAndAnotherToolReplacesIt) {
  Add(kFieldAmount, 0);
  ShowPage();
  // The mark's number sits in the flags from bit 8 up: 0x200 masked and shifted by 8 gives 2, and
  // 0 means no mark.
  auto mark = [&] { return (Group().Flags[0] & ffReviewMarkMask) >> 8; };
  browser->Viewer().Settings.ReviewTool = 2;
  // This click meets the view, focuses the field and sets the mark in one go. The later ones meet
  // the editor that now lies over the field.
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(Frame(0)));
  EXPECT_EQ(mark(), 2);
  ASSERT_NE(browser->Editor(), nullptr);
  QTest::mouseClick(browser->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(mark(), 0) << "the same tool takes its mark off";
  // Puts mark 2 back, so the next tool finds a mark to replace. The marks run 2, 0, 2, 3 and stay
  // at 3 under the lock.
  QTest::mouseClick(browser->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  browser->Viewer().Settings.ReviewTool = 3;
  QTest::mouseClick(browser->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(mark(), 3);
  links.Locked = true;
  browser->Viewer().SetSlip(0);  // the lock is read again
  browser->Viewer().Settings.ReviewTool = 1;
  QTest::mouseClick(browser->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(mark(), 3) << "a locked form keeps its marks";
}

}  // namespace fielddrop_test
