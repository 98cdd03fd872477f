/*
 * Checks the text, colours and behaviour of a field frame: numbers, dates and choices turned into
 * text, flags turned into colours, and the reaction to reloads, row scrolling and instant updates.
 * Tests of a laid-out page add fields, store values in a client group, call Show and read the
 * frames from viewer.CursorMatrix. Text is worked out when a frame loads, so a later change to
 * client data needs LoadData to reach it, while colours follow FlagWord and the settings at each
 * call. Shown builds a page and viewer of its own for a single field but uses the same client.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/pagepainter.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/testing/pounds.h"

namespace {

class FieldFrame : public ::testing::Test, public TPageBuilder {
 protected:
  TFieldFrame& Frame(std::size_t i = 0) {
    EXPECT_GT(viewer.CursorMatrix.size(), i);
    return *static_cast<TFieldFrame*>(viewer.CursorMatrix.at(i));
  }
  // The text one field of a type shows for a number under the viewer's options.
  std::string Shown(uint8_t type, Amount value, uint32_t options, void (*adjust)(THTMLField&) = nullptr) {
    THTMLData one;
    auto* field = new THTMLField();
    field->Definition.FieldType = type;
    field->FieldRef = MakeQReference(1, 0, 0, 0, kQRefNumber);
    field->EditWidth = 600;
    // Runs after the defaults and before the layout, so an adjustment can replace them, as when
    // the width of 600 becomes 10.
    if (adjust) adjust(*field);
    one.AddFormat(field, {});
    client.Group(1).Numbers[0] = value;
    THTMLViewer v;
    v.Settings.ViewOptions = options;
    v.SetData(&one);
    v.SetClient(&client);
    v.LayoutForWidth(&image, 700);
    return static_cast<TFieldFrame*>(v.CursorMatrix.at(0))->Text;
  }
};

TEST_F(FieldFrame, NumbersShowTheirDecimalsAndSeparators) {
  struct Case {
    uint8_t type;
    double value;
    uint32_t options;
    const char* text;
  };
  // An amount takes its decimals from voShowCents, giving 1,235 or 1,234.56; a number keeps its
  // own one decimal, 1,234.6, with or without the option.
  auto oneDecimal = [](THTMLField& f) { f.Definition.Decimals = 1; };
  for (const Case& c :
       {Case{kFieldAmount, 1234.56, 0, "1,235"}, Case{kFieldAmount, 1234.56, voShowCents, "1,234.56"},
        Case{kFieldAmount, 0, 0, ""}, Case{kFieldAmount, 0, voShowZeroesInNilFields, "0"},
        Case{kFieldAmount, -1234, voBracketNegative, "(1,234)"}, Case{kFieldAmount, -1234, 0, "-1,234"}}) {
    EXPECT_EQ(Shown(c.type, Pounds(c.value), c.options), c.text) << c.value << " options " << c.options;
  }
  EXPECT_EQ(Shown(kFieldNumber, Pounds(1234.56), 0, +oneDecimal), "1,234.6");
  EXPECT_EQ(Shown(kFieldNumber, Pounds(1234.56), voShowCents, +oneDecimal), "1,234.6");
  EXPECT_EQ(Shown(kFieldPercentage, Pounds(12.5), 0, +oneDecimal), "12.5");
}

TEST_F(FieldFrame, AFieldAskingForAMinusSignShowsItWhateverTheOption) {
  // This bit wins over both styles: the same amount without it reads (1,234) or -1,234.
  auto dash = [](THTMLField& f) { f.Definition.EntryFlags = 1u << 3; };
  EXPECT_EQ(Shown(kFieldAmount, Pounds(-1234), voBracketNegative, +dash), "- 1,234");
  EXPECT_EQ(Shown(kFieldAmount, Pounds(-1234), 0, +dash), "- 1,234");
}

TEST_F(FieldFrame, ANumberTooWideLosesItsSeparatorsFromTheLeft) {
  // Six units to a character keeps the sums plain: 12,345,678 has ten characters and measures 60.
  auto width = [](std::string_view s) { return static_cast<int32_t>(s.size()) * 6; };
  struct Case {
    const char* text;
    int32_t room;
    uint8_t negative;
    const char* fitted;
  };
  // The text must be narrower than the room, not equal to it: 60 in 60 loses the first separator
  // and fits at 54; in 50 the second goes as well, giving 48. At 10 no separator is left to drop
  // and the digits stay whole. With the negative argument set, 1,234 measures 30 against 42 - 12 =
  // 30 and loses its separator, while a text already in brackets is held against the full 43.
  for (const Case& c : {Case{"12,345,678", 61, 0, "12,345,678"}, Case{"12,345,678", 60, 0, "12345,678"},
                        Case{"12,345,678", 50, 0, "12345678"}, Case{"12,345,678", 10, 0, "12345678"},
                        Case{"1,234", 42, 1, "1234"},  // the room less the width of "()"
                        Case{"(1,234)", 43, 1, "(1,234)"}, Case{"1,234", 42, 0, "1,234"}}) {
    EXPECT_EQ(FitNumberText(c.text, c.room, c.negative, ',', width), c.fitted) << c.text << " in " << c.room;
  }
  // Through a narrow field on the device.
  auto narrow = [](THTMLField& f) { f.EditWidth = 10; };
  EXPECT_EQ(Shown(kFieldAmount, Pounds(12345678), 0, +narrow), "12345678");
}

TEST_F(FieldFrame, DatesAndYearsOfZero) {
  // Days counted from 30 December 1899, on which scale 1 January 2003 is 37622 and 95 days later
  // is 37717.
  const Amount day = 37717 * kAmountScale;  // 6 April 2003
  auto picture = [](THTMLField& f) { f.Picture = "dd/mm/yyyy"; };
  auto zeroShown = [](THTMLField& f) { f.Picture = "dd/mm/yyyy", f.FieldOption = 1; };
  EXPECT_EQ(Shown(kFieldDate, day, 0, +picture), "06/04/2003");
  EXPECT_EQ(Shown(kFieldDate, 0, 0, +picture), "");
  EXPECT_NE(Shown(kFieldDate, 0, voShowZeroesInNilFields, +picture), "");
  EXPECT_NE(Shown(kFieldDate, 0, 0, +zeroShown), "");
  // A picture in capitals shows the small letters an empty entry shows.
  auto capitals = [](THTMLField& f) { f.Picture = "DD/MM/YYYY", f.FieldOption = 1; };
  EXPECT_EQ(Shown(kFieldDate, 0, 0, +capitals), "dd/mm/yyyy");
  EXPECT_EQ(Shown(kFieldYear, 2003 * kAmountScale, 0), "2003");
  EXPECT_EQ(Shown(kFieldYear, 0, 0), "");
  EXPECT_EQ(Shown(kFieldYear, 0, voShowZeroesInNilFields), "");
}

TEST_F(FieldFrame, CodedTypesShowWhatPrecedesTheColon) {
  // Each entry is a code byte, a text and a zero byte. The literal is split after the first code
  // because the hex escape would otherwise take the A that follows as another digit.
  static const char kList[] =
      "\x01"
      "A:Annual\0\x02"
      "M:Monthly\0";
  // The length is given because the zero bytes inside would end a plain string copy at the first
  // entry; sizeof also counts the literal's own terminator, 22 bytes in all.
  auto list = [](THTMLField& f) { f.ChoiceList.assign(kList, sizeof kList); };
  EXPECT_EQ(Shown(kFieldCodedList, 2 * kAmountScale, 0, +list), "M");
  EXPECT_EQ(Shown(kFieldList, 2 * kAmountScale, 0, +list), "M:Monthly");
  EXPECT_EQ(Shown(kFieldCodedList, 9 * kAmountScale, 0, +list), "");

  Field(kFieldCodedNumber, 1, 3, kQRefText);
  client.Group(1).Texts[3] = "7:Seven";
  Field(kFieldCodedList, 1, 4, kQRefText)->ChoiceList.assign(kList, sizeof kList);
  // Neither entry equals this text, and its case differs, yet it is matched to M:Monthly, index 2.
  client.Group(1).Texts[4] = "monthly payments";
  Show();
  EXPECT_EQ(Frame(0).Text, "7");
  EXPECT_EQ(Frame(1).ChoiceIndex, 2);
}

TEST_F(FieldFrame, ChoicesShowListTextsAndYesOrNo) {
  static const char kList[] = "\x01Single\0\x02Married\0";
  Field(kFieldList, 1, 0, kQRefChoice)->ChoiceList.assign(kList, sizeof kList);
  Field(kFieldYesNo, 1, 1, kQRefChoice);
  client.Group(1).Choices = {{0, 2}, {1, 1}};
  Show();
  EXPECT_EQ(Frame(0).Text, "Married");
  EXPECT_EQ(Frame(0).ChoiceIndex, 2);
  EXPECT_EQ(Frame(1).Text, "Yes");
}

// A plug-in whose list names the codes 1 and 2.
class TListPlugIn : public TFieldPlugIn {
 public:
  bool HasChoices(IKBClient*) override { return true; }
  std::unique_ptr<TLineList> CreateChoiceList(int16_t key) override {
    auto list = std::make_unique<TLineList>(key);
    list->AddObject("One", 1);
    list->AddObject("Two", 2);
    return list;
  }
};

TEST_F(FieldFrame, APlugInsListGivesTheTextOfACode) {
  TListPlugIn plugIn;
  client.PlugIns["LIST"] = &plugIn;
  static const char kOwn[] = "\x02Own two\0";
  THTMLField* field = Field(kFieldList, 1, 0, kQRefChoice);
  field->ChoiceList.assign(kOwn, sizeof kOwn);
  field->PlugInName = "LIST";
  // The same field and stored code 2, but no plug-in: both own lists name code 2, so the first
  // frame's text shows that the plug-in's list comes before the field's.
  Field(kFieldList, 1, 0, kQRefChoice)->ChoiceList.assign(kOwn, sizeof kOwn);
  client.Group(1).Choices[0] = 2;
  Show();
  EXPECT_EQ(Frame(0).Text, "Two");
  EXPECT_EQ(Frame(1).Text, "Own two");
}

TEST_F(FieldFrame, ReviewMarksOneToFourShowThemselvesAndFiveToSevenZero) {
  Field(kFieldAmount, 1, 0);
  Show();
  TFieldFrame& frame = Frame();
  const char* expected[] = {"", "1", "2", "3", "4", "0", "0", "0"};
  for (uint32_t mark = 0; mark < 8; ++mark) {
    // The mark sits above the low eight bits, so mark 3 is 0x300; the text follows the word
    // directly, with no reload.
    frame.FlagWord = mark << 8;
    EXPECT_EQ(frame.ReviewMarkText(), expected[mark]) << mark;
  }
}

TEST_F(FieldFrame, ReviewMarksArePaintedOnlyWhenShown) {
  Field(kFieldAmount, 1, 0)->EditWidth = 100;
  client.Group(1).Flags[0] = 2 << 8;
  auto redPixels = [&](uint32_t options) {
    viewer.Settings.ViewOptions = options;
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(viewer, painter, viewer.Bounds);
    painter.end();
    int red = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    return red;
  };
  Show();
  EXPECT_EQ(redPixels(0), 0);
  EXPECT_GT(redPixels(voShowReviewMarks), 10);
}

TEST_F(FieldFrame, AFieldInATableRowTheClientLacksIsReadOnlyDarkGreen) {
  auto* table = Add(std::make_unique<THTMLTable>());
  table->Group = 7;
  table->ColumnCount = 1;
  table->ColumnWidths.Values() = {400};
  Add(std::make_unique<THTMLNewRow>())->RepeatCount = 0;
  auto* cell = Add(std::make_unique<THTMLTextFrame>());
  Field(kFieldAmount, 7, 0);
  // An end index is the index after the last object inside. Table, row, cell and field take 0 to
  // 3, so the cell and the table both end at 4; set before the field was added, the cell would end
  // ahead of it.
  cell->EndIndex = Count();
  table->EndIndex = Count();
  // The client counts a row it does not hold: RowCounts says 1, but the row itself comes into
  // being only with Group(7, 0) below.
  client.RowCounts[7] = 1;
  viewer.SetData(&page);
  viewer.SetClient(&client);
  viewer.LayoutForWidth(&image, 700);
  ASSERT_EQ(viewer.CursorMatrix.size(), 1u);
  EXPECT_TRUE(Frame().RowMissing);
  EXPECT_TRUE(Frame().IsReadOnly());
  EXPECT_EQ(Frame().TextColor(), kFieldTextDarkGreen);

  client.Group(7, 0);
  Frame().LoadData();
  EXPECT_FALSE(Frame().IsReadOnly());
  EXPECT_EQ(Frame().TextColor(), 0);  // the field's own code colour, black
}

TEST_F(FieldFrame, TextColoursTellWhereTheValueCameFrom) {
  Field(kFieldAmount, 1, 0);
  Show();
  TFieldFrame& frame = Frame();
  struct Case {
    uint32_t flags;
    uint8_t kind;
    int32_t colour;
  };
  for (const Case& c :
       {Case{0, 0, 0}, Case{ffCalculated, 0, kFieldTextBlue}, Case{ffCalculated | ofaOverride, 0, kFieldTextRed},
        Case{ffCalculated | ffMarked, 0, kFieldTextTeal}, Case{0, 1, kFieldTextBlue},
        Case{ofaCarriedForward, 0, kFieldTextPurple}, Case{ofaImported, 0, kFieldTextPurple},
        Case{ffNotChangeable, 0, kFieldTextDarkGreen}, Case{0, 2, kFieldTextDarkGreen},
        Case{ffTransferred | ffCalculated, 1, kFieldTextPurple}}) {
    frame.FlagWord = c.flags;
    const_cast<THTMLField&>(frame.Field()).Definition.DisplayOption = c.kind;
    EXPECT_EQ(frame.TextColor(), c.colour) << std::hex << c.flags << " kind " << int(c.kind);
  }
  // The frame still has the flags of the last case, purple on screen, so black shows that printing
  // overrides them.
  viewer.Settings.Printing = true;
  EXPECT_EQ(frame.TextColor(), kFieldTextBlack);
}

// A memo or adding tape does not tint the field: its mark is painted in a corner.
TEST_F(FieldFrame, BackgroundsShowAuditMarksAndChanges) {
  Field(kFieldAmount, 1, 0)->Definition.LimitFlags = 1;
  Show();
  TFieldFrame& frame = Frame();
  struct Case {
    uint32_t flags, options;
    int32_t colour;
  };
  // An audited or changed field stays white, 0xFFFFFF, when its option is off; the attachment flag
  // adds no tint, alone or beside a change.
  for (const Case& c :
       {Case{ffAudited, voShowPassiveAuditor, kFieldShadeAudit}, Case{ffAudited, 0, 0xFFFFFF},
        Case{ffSnapShotDifference, voShowPassiveAuditor, kFieldShadeCompiler},
        Case{ffAttachment | ffCalculatedSinceStart, voHighlightChanges, kFieldShadeChanged},
        Case{ffAttachment, 0, 0xFFFFFF}, Case{ffCalculatedSinceStart, voHighlightChanges, kFieldShadeChanged},
        Case{ffCalculatedSinceStart, 0, 0xFFFFFF}}) {
    frame.FlagWord = c.flags;
    viewer.Settings.ViewOptions = c.options;
    EXPECT_EQ(frame.BackgroundColor(), c.colour) << std::hex << c.flags;
  }
}

TEST_F(FieldFrame, VariableFieldsAndFieldCodesShowNoStoredValue) {
  client.Evaluator.AddTextVariable("TITLE", "Dr", "");
  THTMLField* variable = Field(kFieldText, 1, 0, kQRefText);
  variable->Definition.Flags = kFieldFlagVariable;
  variable->Expression = "TITLE";
  Field(kFieldAmount, 1, 4);
  client.Group(1).Texts[0] = "stored";
  Show();
  EXPECT_EQ(Frame(0).Text, "Dr");
  viewer.Settings.CodeOption = fcoAlias;
  Frame(1).LoadData();
  EXPECT_EQ(Frame(1).Text, "ALIAS4");
  EXPECT_EQ(Frame(1).TextColor(), kFieldTextBlack);
}

TEST_F(FieldFrame, ALockedFormShowsItsFieldsReadOnly) {
  Field(kFieldAmount, 1, 0);
  client.Locked = true;
  Show();
  EXPECT_TRUE(viewer.IsReadOnly());
  EXPECT_EQ(Frame().TextColor(), kFieldTextDarkGreen);
  client.Locked = false;
  viewer.SetClient(&client);
  EXPECT_FALSE(Frame().IsReadOnly());
}

TEST_F(FieldFrame, AReloadRepaintsOnlyWhatChanged) {
  Field(kFieldAmount, 1, 0);
  client.Group(1).Numbers[0] = Pounds(5);
  Show();
  std::vector<TFrameRect> repainted;
  // Attached after Show, so whatever the layout itself invalidates is not counted.
  viewer.OnInvalidate = [&](const TFrameRect& rect) { repainted.push_back(rect); };
  const TFrameRect box = Frame().GetPageRect();
  Frame().LoadData();
  EXPECT_TRUE(repainted.empty());
  client.Group(1).Numbers[0] = Pounds(6);
  Frame().LoadData();
  ASSERT_EQ(repainted.size(), 1u);
  EXPECT_EQ(repainted.back().Width(), box.Width());
  client.Group(1).Flags[0] = 1 << 8;  // a review mark reaches beyond the box
  Frame().LoadData();
  ASSERT_EQ(repainted.size(), 2u);
  EXPECT_EQ(repainted.back().Width(), box.Width() + 60);
}

TEST_F(FieldFrame, ASpouseFieldTakesNoFocusOnAReturnWithoutSpouse) {
  Field(kFieldAmount, 1, 0, kQRefNumber | kQRefSpouse);
  Show();
  EXPECT_FALSE(Frame().CanFocus());
  TTestClient spouse;
  client.Spouse = &spouse;
  EXPECT_TRUE(Frame().CanFocus());
}

TEST_F(FieldFrame, ScrollingRowsShowsTheNextRowsValue) {
  Field(kFieldAmount, 3, 0);
  client.Group(3, 0).Numbers[0] = Pounds(10);
  client.Group(3, 1).Numbers[0] = Pounds(20);
  Show();
  // Decimals show because the viewer's options are left as the builder has them, unlike the 0 that
  // Shown is often given.
  EXPECT_EQ(Frame().Text, "10.00");
  Frame().ScrollRows(4, 1);  // another group: nothing
  EXPECT_EQ(Frame().Text, "10.00");
  // Moves the row from 0 to 1 and loads the new row's value in the same call.
  Frame().ScrollRows(3, 1);
  EXPECT_EQ(int{Frame().FieldRef.Row}, 1);
  EXPECT_EQ(Frame().Text, "20.00");
}

TEST_F(FieldFrame, AnInstantUpdateReachesOtherViewsOfTheSameField) {
  // Frames 0 and 1 share field 0 and frame 2 is on field 1; all three get the picture, but the
  // flag that goes with it is set on the last two.
  for (int i = 0; i < 3; ++i) Field(kFieldText, 1, i == 2 ? 1 : 0, kQRefText)->Picture = "99-99";
  static_cast<THTMLField*>(page.Object(1))->Definition.Flags = 1u << 7;  // a picture
  static_cast<THTMLField*>(page.Object(2))->Definition.Flags = 1u << 7;
  Show();
  TFieldFrame& sender = Frame(0);
  sender.Text = "typed";
  sender.InstantUpdate(&sender, sender.FieldRef, "1234", 0);
  Frame(1).InstantUpdate(&sender, sender.FieldRef, "1234", 0);
  Frame(2).InstantUpdate(&sender, sender.FieldRef, "1234", 0);
  EXPECT_EQ(sender.Text, "typed");
  EXPECT_EQ(Frame(1).Text, "12-34");
  EXPECT_EQ(Frame(2).Text, "");
  // This flag lets the digits through as given; without it the picture 99-99 turned 1234 into
  // 12-34.
  Frame(1).InstantUpdate(&sender, sender.FieldRef, "1234", ofaFormatOverride);
  EXPECT_EQ(Frame(1).Text, "1234");
}

TEST_F(FieldFrame, APenceAreaTakesRoomForTheDecimals) {
  THTMLField* field = Field(kFieldAmount, 1, 0);
  field->NavFlags = 1u << 5;
  viewer.Settings.ViewOptions = voShowCents | voShowLineDecimalSeparators;
  Show();
  EXPECT_GT(Frame().PenceWidth, Frame().LeftMargin);
  viewer.Settings.ViewOptions = voShowLineDecimalSeparators;  // no decimals shown: no pence area
  // A second layout at the same width keeps the old frames, so without Clear the changed options
  // would not reach PenceWidth.
  viewer.Clear();
  viewer.LayoutForWidth(&image, 700);
  EXPECT_EQ(Frame().PenceWidth, 0);
}

}  // namespace
