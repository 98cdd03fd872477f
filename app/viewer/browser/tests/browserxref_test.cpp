// The browser's cross-references and what the link menu carries beside the
// object's links: a field's cross-reference (link kind 1) through the page
// view interface, the note and worksheet commands of the focused field,
// the page plug-in links of the frame right-clicked, the position record
// of the object under the point, and a click on a check box's text.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/crossreftesting.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/pageformat/pageobjects.h"

namespace {

// Kept as a base class, not a member, because bases are built before members and the page builder
// needs the collection's address in its own constructor.
struct TRecordList {
  TRecordList() { Records.SetOwnership(kOwnsRecords); }
  TKBCollection Records;
};

// The order of the bases matters. TRecordList comes before TPageBuilder, so Records is built
// before the builder receives its address and is destroyed after the builder. Swapping the two
// would hand over a collection that does not exist yet.
class BrowserXRef : public ::testing::Test, private TRecordList, public TPageBuilder {
 protected:
  BrowserXRef() : TPageBuilder(&Records) {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 300);
    browser->ShowErrorBox = [](const QString&) {};
    // The row is not recorded here; these tests check the target and the copy.
    browser->OnHyperLink = [this](THTMLBrowser&, const TXRefAndFlags& link, int16_t copy, int16_t, bool&) {
      followed.push_back({link.Target, copy});
    };
    links.Forms = &forms;
  }
  ~BrowserXRef() override { delete browser; }

  // The leading :: is needed. This member hides the free function of the same name, and without it
  // the call would find the member, which takes two arguments.
  THTMLField* FieldLine(uint8_t type, int16_t index) { return ::FieldLine(*this, type, 1, index); }
  void ShowPage() { ASSERT_TRUE(ShowInputPage(form, *browser, page, &links)); }
  void Click(Qt::MouseButton button, QPoint at) {
    SendMouse(*browser, QEvent::MouseButtonPress, button, at);
    SendMouse(*browser, QEvent::MouseButtonRelease, button, at);
  }
  QPoint FramePoint(const TBasicFrame& frame, int32_t x, int32_t y) { return FrameViewPoint(*browser, frame, x, y); }
  TBasicFieldFrame& FieldAt(std::size_t i) {
    return *static_cast<TBasicFieldFrame*>(browser->Viewer().CursorMatrix.at(i));
  }
  // With true as the third argument the field takes the focus now; with false it would just be
  // remembered. The result must be checked, since the later calls ask about the focused field.
  bool Focus(std::size_t i) { return browser->KBViewer().SelectField(FieldAt(i).Index, 0, true, 0); }
  // A fresh state is filled on each call, so an element switched on for one field cannot linger
  // into the check of the next.
  TCommandState State() {
    TCommandState state;
    browser->KBViewer().GetCommandState(0, state);
    return state;
  }
  // Right-clicks at a point with the link menu filled into items.
  void LinkMenuAt(QPoint at) {
    items.clear();
    browser->SetPopupMenu(&menu);
    // One menu serves several right clicks in a test. Without dropping the earlier connection, a
    // second call would run FillLinkList twice for one opening.
    QObject::disconnect(&menu, nullptr, nullptr, nullptr);
    QObject::connect(&menu, &QMenu::aboutToShow, [this] { browser->FillLinkList(0, &items); });
    Click(Qt::RightButton, at);
    menu.close();
  }

  struct TFollowed {
    int32_t Target;
    int16_t Copy;
  };
  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TXRefFormSet forms;
  TXRefClient links;
  std::vector<TFollowed> followed;
  // The menu belongs to the fixture, so its items can still be triggered after LinkMenuAt has
  // closed it.
  QMenu menu;
  QList<QAction*> items;
};

TEST_F(BrowserXRef, AFieldsCrossReferenceIsOfferedAndFollowedThroughTheInterface) {
  forms.Add(104);
  forms.Entries[0].Links = {{kXRefMainPlace, 104, 1}};
  links.FormListTarget = 104;
  // The capability stays on for the whole test, yet command 55 goes off for the second field. It
  // therefore needs both the capability and a cross-reference on the focused field.
  links.Capabilities = {55};
  FieldLine(kFieldAmount, 0);
  FieldLine(kFieldAmount, 1);  // no dictionary entry
  ShowPage();
  IKBViewer& view = browser->KBViewer();

  ASSERT_TRUE(Focus(0));
  TXRefAndFlags link;
  // The first argument is the kind of link asked for: 1 is the cross-reference, 0 the object's own
  // links. The field has none of the latter.
  view.GetFieldLink(1, link);
  EXPECT_EQ(link.Kind, kLinkForm);
  // The unary plus yields a temporary copy, since EXPECT_EQ cannot bind a reference to a member of
  // the packed link.
  EXPECT_EQ(+link.Target, 104);
  EXPECT_TRUE(State().Has(55));
  view.OpenFieldLink(1);
  ASSERT_EQ(followed.size(), 1u);
  EXPECT_EQ(followed[0].Target, 104);
  EXPECT_EQ(followed[0].Copy, 0);

  ASSERT_TRUE(Focus(1));
  view.GetFieldLink(1, link);
  // link still held 104 from the first field, so -1 shows that the call writes "none" instead of
  // leaving the record alone.
  EXPECT_EQ(+link.Target, -1);
  EXPECT_FALSE(State().Has(55)) << "no cross-reference: the command goes";
  // Opening a missing cross-reference must be harmless: the count stays at the one event from the
  // first field.
  view.OpenFieldLink(1);
  EXPECT_EQ(followed.size(), 1u);
}

TEST_F(BrowserXRef, NoteAndWorksheetCommandsFollowTheFocusedFieldsAttachment) {
  struct Case {
    uint8_t Type;
    const char* Note;
    bool Worksheet;
    bool Attached;
    bool NoteCommand, WorksheetCommand;
  };
  // An empty note counts as no note: the second row has a worksheet only, so command 22 is off and
  // 31 on. The fourth row is attached but holds neither, and gives the same result as the last
  // row, which has no attachment at all.
  const Case cases[] = {
      {kFieldAmount, "checked", true, true, true, true}, {kFieldAmount, "", true, true, false, true},
      {kFieldText, "see note", true, true, true, false},  // a worksheet only for number fields
      {kFieldNumber, "", false, true, false, false},     {kFieldAmount, "", false, false, false, false},
  };
  for (int16_t i = 0; i < int16_t(std::size(cases)); ++i) {
    FieldLine(cases[i].Type, i);
    // The field is added before this skip, so case i, field i and cursor matrix place i stay in
    // step even for a case without an attachment.
    if (!cases[i].Attached) continue;
    links.Attachments[i].Note = cases[i].Note;
    links.Attachments[i].Worksheet = cases[i].Worksheet;
  }
  ShowPage();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(Focus(i));
    const TCommandState state = State();
    EXPECT_EQ(state.Has(22), cases[i].NoteCommand) << i;
    EXPECT_EQ(state.Has(31), cases[i].WorksheetCommand) << i;
  }
}

TEST_F(BrowserXRef, PlugInLinksFollowTheObjectsLinksAndRunOnTheirFrame) {
  forms.Add(101);
  links.Applying = {{101, 0}};
  TLinkPlugIn plugIn;
  plugIn.Captions = {"Schedule", "Worksheet"};
  // The key must equal the PlugInName given to the fields below; both fields share this one
  // plug-in.
  links.PlugIns["links"] = &plugIn;
  THTMLField* field = FieldLine(kFieldAmount, 0);
  field->Links = {{kLinkForm, 101, 1, -1}};
  field->PlugInName = "links";
  THTMLField* shownOnly = FieldLine(kFieldAmount, 1);
  shownOnly->PlugInName = "links";
  shownOnly->Definition.DisplayOption = 3;  // cannot take the focus
  ShowPage();

  LinkMenuAt(FramePoint(FieldAt(0), 2, 2));
  QStringList texts;
  // Separators become "-", so a single comparison checks the captions, their order and where the
  // groups are divided.
  for (QAction* item : items) texts << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(texts, QStringList({"Form 101/0", "-", "Schedule", "Worksheet", "-"}));
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
  EXPECT_EQ(items[3]->statusTip(), "hint Worksheet");

  // Item 3 is the plug-in's second caption, so the plug-in is run with index 1: the form item and
  // the separator before it do not count.
  items[3]->trigger();
  ASSERT_EQ(plugIn.Executed, std::vector<int32_t>{1});
  EXPECT_EQ(plugIn.ExecutedRefs[0], FieldAt(0).FieldRef) << "asked for the focused field";
  EXPECT_TRUE(followed.empty());

  // The menu is not filled again. The old item now runs with the page's reference, so the
  // reference is worked out when the item runs and not when the list is made.
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  items[2]->trigger();
  ASSERT_EQ(plugIn.Executed.size(), 2u);
  EXPECT_EQ(plugIn.Executed[1], 0);
  EXPECT_EQ(+plugIn.ExecutedRefs[1].Form, -1) << "no field has the focus: the page's reference";
  EXPECT_EQ(+plugIn.ExecutedRefs[1].Row, -1);

  LinkMenuAt(FramePoint(FieldAt(1), 2, 2));
  for (QAction* item : items) EXPECT_NE(item->text(), "Schedule") << "a frame that cannot take the focus offers none";

  // Locked after the page was shown: the lock is read when the item runs.
  LinkMenuAt(FramePoint(FieldAt(0), 2, 2));
  ASSERT_EQ(items.size(), 5);
  // The lock changes after the items were made. The same item is refused now and runs again once
  // the lock is off, so nothing about the lock may be stored in the item.
  links.Locked = true;
  items[3]->trigger();
  EXPECT_EQ(plugIn.Executed.size(), 2u) << "a plug-in item on a locked form runs nothing";
  links.Locked = false;
  items[3]->trigger();
  EXPECT_EQ(plugIn.Executed.size(), 3u) << "unlocked, the same item runs";
}

// Link entries with short cuts and no links of its own, unless OwnTarget is
// set: then one link, whose record leads to that form. Applying an entry
// stores its number plus one, in whole units, in the field.
class TEntryPlugIn : public TFieldPlugIn {
 public:
  // One entry per element: the size is the number of entries and the value at an index is that
  // entry's short cut.
  std::vector<uint16_t> ShortCuts;
  bool TakesChoices = true;
  int32_t OwnTarget = 0;
  std::vector<int32_t> Applied;

  // This switches the plug-in between its two ways of working. With OwnTarget 0 it reports no
  // links and its entries are used; with a target it reports one link, which GetLinkRecord fills.
  int32_t GetLinkCount(IKBClient*, const TQReference&) override { return OwnTarget > 0 ? 1 : 0; }
  void GetLinkRecord(IKBClient*, const TQReference&, int32_t, TXRefAndFlags& link) override {
    link.Kind = kLinkForm;
    link.Target = OwnTarget;
  }
  int32_t GetLinkEntryCount(IKBClient*, const TQReference&) override { return static_cast<int32_t>(ShortCuts.size()); }
  void GetLink(IKBClient*, const TQReference&, int32_t index, std::string& caption, int32_t&, uint16_t& shortCut,
               std::string&) override {
    caption = "Entry " + std::to_string(index);
    // at() throws for an index outside the list, so a request beyond the reported count fails the
    // test instead of reading past the end.
    shortCut = ShortCuts.at(static_cast<std::size_t>(index));
  }
  bool CanApplyLink(IKBClient*, const TQReference&) override { return TakesChoices; }
  void ExecuteLink(IKBClient* client, int32_t index, const TQReference& ref) override {
    Applied.push_back(index);
    // Numbers are stored in ten-thousandths: entry 2 writes (2 + 1) * 10000 = 30000, which the
    // frame shows as 3.00. Adding one keeps entry 0 apart from an empty field.
    client->GetFieldGroup(ref, true)->SetNumber(ref.Field, (index + 1) * 10000);
  }
};

TEST_F(BrowserXRef, AFieldWithoutAFormLinkAppliesItsPlugInsF6Entry) {
  forms.Add(101);
  TEntryPlugIn plugIn;
  plugIn.ShortCuts = {0x4000 | 117, 116, 117, 117};  // Ctrl+F6 and F5 are passed over
  links.PlugIns["entries"] = &plugIn;
  FieldLine(kFieldAmount, 0)->PlugInName = "entries";
  links.Group(1);
  ShowPage();
  ASSERT_TRUE(Focus(0));
  TXRefAndFlags link;
  browser->KBViewer().GetFieldLink(0, link);
  EXPECT_EQ(int32_t{link.Target}, 0);  // copies: the link is packed
  EXPECT_EQ(int16_t{link.PlugInEntry}, 2) << "the first entry on F6 alone";
  EXPECT_TRUE(State().Has(50)) << "the links command";

  // The three attempts differ in one condition at a time: choices refused, form locked, then both
  // in order. The first two must leave Applied empty, so the single entry at the end comes from
  // the last.
  plugIn.TakesChoices = false;
  browser->KBViewer().OpenFieldLink(0);
  EXPECT_TRUE(plugIn.Applied.empty()) << "a plug-in that takes no link choices";
  plugIn.TakesChoices = true;
  links.Locked = true;
  // The frames do not see the changed lock by themselves here, so SetSlip has to follow each
  // change of Locked.
  browser->Viewer().SetSlip(0);  // the lock is read again
  browser->KBViewer().OpenFieldLink(0);
  EXPECT_TRUE(plugIn.Applied.empty()) << "a locked form is not written by the plug-in";
  links.Locked = false;
  browser->Viewer().SetSlip(0);
  browser->KBViewer().OpenFieldLink(0);
  EXPECT_EQ(plugIn.Applied, std::vector<int32_t>{2});
  EXPECT_EQ(links.Group(1).Numbers[0], 30000);
  EXPECT_EQ(static_cast<TFieldFrame&>(FieldAt(0)).Text, "3.00") << "the frame shows what the plug-in stored";
  EXPECT_EQ(browser->Editor()->Model().GetText(), "3") << "and so does its editor";
  EXPECT_TRUE(followed.empty());

  // The plug-in's own link now wins over its F6 entry. Opening it raises a link event and applies
  // nothing, so Applied keeps its one element.
  plugIn.OwnTarget = 101;  // links of its own: the plug-in fills the link
  browser->KBViewer().GetFieldLink(0, link);
  EXPECT_EQ(int32_t{link.Target}, 101);
  browser->KBViewer().OpenFieldLink(0);
  ASSERT_EQ(followed.size(), 1u);
  EXPECT_EQ(followed[0].Target, 101);
  EXPECT_EQ(plugIn.Applied.size(), 1u);
}

TEST_F(BrowserXRef, TheLinkMenuKeepsThePositionRecordOfTheObjectUnderThePoint) {
  auto text = std::make_unique<THTMLText>();
  text->Text = "Pensions and annuities";
  text->Links = {{kLinkHelpContext, 12, 0, -1}};
  // Count() before the Add is the index the text is about to get, which is why the test asks for
  // object 1 below.
  text->Number = Count();  // its own object index
  // The last number has two halves: the upper 16 bits hold 3 and the lower 16 the character under
  // the point. 0x00030000 is therefore 3 with character 0.
  Add(std::move(text), {7, 8, 9, 0x00030000});
  FieldLine(kFieldAmount, 0);
  ShowPage();
  // The viewer is itself the root frame, so the points taken from the object's rectangle need no
  // further offset into a child frame.
  const TBasicFrame& root = browser->Viewer();
  const TFrameRect rect = browser->Viewer().GetObjectRect(1, false, true);
  ASSERT_FALSE(rect.IsEmpty());
  const int32_t y = (rect.Top + rect.Bottom) / 2;

  EXPECT_FALSE(State().Has(46));
  LinkMenuAt(FramePoint(root, rect.Left + 1, y));
  ASSERT_TRUE(browser->LinkRecord().has_value());
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(*browser->LinkRecord(), (TPageObjectRecord{7, 8, 9, 0x00030000})) << "the first character";
  EXPECT_TRUE(State().Has(46));

  // Two pixels in from the right end of a text of 22 characters. The lower half must have grown
  // past 10 while the upper half stays 3.
  LinkMenuAt(FramePoint(root, rect.Right - 2, y));
  ASSERT_TRUE(browser->LinkRecord().has_value());
  EXPECT_GT((*browser->LinkRecord())[3] & 0xFFFF, 10) << "a character far along the text";
  EXPECT_EQ((*browser->LinkRecord())[3] >> 16, 3);

  LinkMenuAt(FramePoint(FieldAt(0), 2, 2));  // a frame under the point, no text object
  EXPECT_FALSE(browser->LinkRecord().has_value());
  EXPECT_FALSE(State().Has(46));
}

TEST_F(BrowserXRef, AClickOnACheckBoxsTextGoesToTheCheckBox) {
  FieldLine(kFieldAmount, 0);
  Field(kFieldCheckBox, 1, 1, kQRefChoice);
  // Taken directly after the check box is added, so it is that box's index. Giving the text the
  // same number ties it to the box as its label.
  const int16_t checkIndex = Count() - 1;
  auto label = std::make_unique<THTMLText>();
  label->Text = "Tick if this applies";
  label->Number = checkIndex;
  // The label has a link of its own, so there is something that could wrongly be followed instead
  // of the box taking the click.
  label->Links = {{kLinkHelpContext, 12, 0, -1}};
  Add(std::move(label));
  ShowPage();
  // The focus starts on the other field, so finding it on the check box afterwards proves that the
  // click moved it.
  ASSERT_TRUE(Focus(0));
  const TFrameRect rect = browser->Viewer().GetObjectRect(checkIndex, false, true);  // the label's text
  ASSERT_FALSE(rect.IsEmpty());

  Click(Qt::LeftButton, FramePoint(browser->Viewer(), (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2));
  ASSERT_NE(browser->Viewer().FocusedFrame, nullptr);
  EXPECT_EQ(browser->Viewer().FocusedFrame->ObjectIndex, checkIndex);
  EXPECT_TRUE(followed.empty()) << "the check box takes the click, not the text's link";
}

}  // namespace
