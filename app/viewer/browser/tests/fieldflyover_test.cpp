// A field's fly-over: armed by the mouse resting on a check box or a
// slider, and what it shows for the field's hint, audit marks, description,
// note or adding tape.
#include <gtest/gtest.h>

#include <QTest>

#include "app/lib/entry/colors.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/fieldflyover.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/tests/browsertesting.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/testing/crossreftesting.h"
#include "app/viewer/view/testing/pagebuilder.h"

namespace fieldflyover_test {

constexpr int16_t kForm = 1;
constexpr uint8_t kTypeCheckBox = 8, kTypeSlider = 11;

// Answers the same audit text for whatever field is asked, so a case sets what the auditor says
// through one member.
class TFlyOverClient : public TXRefClient {
 public:
  std::string AuditText;
  std::string GetFieldAuditText(const TQReference&) override { return AuditText; }
};

class FieldFlyOver : public ::testing::Test, public TPageBuilder {
 protected:
  FieldFlyOver() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 400);
    links.Forms = &forms;
    links.Group(kForm);
  }
  // The browser is deleted here, while the controller, form set and client it was given still
  // exist: members are destroyed after this body, the parent form last. Deleting the child first
  // also takes it out of the form's children, so the form does not delete it again.
  ~FieldFlyOver() override {
    ShutdownFlyOvers();
    delete browser;
  }
  // A failed ASSERT in this helper returns from the helper alone, not from the case that called
  // it.
  void ShowPage(uint32_t options) {
    browser->Viewer().Settings.ViewOptions = options;
    browser->Viewer().SetFormSet(&forms);
    ASSERT_TRUE(ShowInputPage(form, *browser, page, &links));
  }
  // The index counts frames in the cursor matrix. A bad index throws from at(), but the cast is
  // unchecked, so the frame must really be a field frame.
  TBasicFieldFrame& At(std::size_t i) { return *static_cast<TBasicFieldFrame*>(browser->Viewer().CursorMatrix.at(i)); }
  // The mouse comes to rest in the middle of the frame's box.
  QPoint RestOn(const TBasicFieldFrame& frame) {
    const TFrameRect box = frame.BoxPageRect();
    // The box is in page coordinates, the mouse event in the viewport's, so the scroll offset
    // comes off. A box from 100 to 140 with the page scrolled by 30 gives 120 - 30 = 90.
    const QPoint at((box.Left + box.Right) / 2 - browser->ScrollX(), (box.Top + box.Bottom) / 2 - browser->ScrollY());
    SendMouse(*browser, QEvent::MouseMove, Qt::NoButton, at);
    return browser->viewport()->mapToGlobal(at);
  }

  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TXRefFormSet forms;
  TFlyOverClient links;
};

TEST_F(FieldFlyOver, RestingOnACheckBoxOrASliderArmsItsFlyOver) {
  FieldLine(*this, kTypeCheckBox, kForm, 0)->HelpText = "Tick if you were married";
  THTMLField* slider = FieldLine(*this, kTypeSlider, kForm, 1);
  slider->EditHeight = 60;
  links.AuditText = "Checked";
  ShowPage(voFlyOverWindows | voShowPassiveAuditor);

  const QPoint cursor = RestOn(At(0));
  ASSERT_TRUE(FlyOverModel().TimerArmed());
  const TFrameRect box = browser->ScreenRect(At(0));
  EXPECT_EQ(FlyOverModel().HotRect().Left, box.Left) << "the box, not its caption";
  // The expiry is called by hand with the global cursor position, so the case does not wait for
  // real time to pass.
  FlyOverModel().TimerExpired({cursor.x(), cursor.y()}, true);
  auto* window = dynamic_cast<TAuditFlyOverWindow*>(FlyOverModel().Current());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Text(), "Tick if you were married\nChecked");
  EXPECT_EQ(window->FieldRef, At(0).FieldRef);
  CloseFlyOver();

  RestOn(At(1));
  EXPECT_TRUE(FlyOverModel().TimerArmed()) << "the slider too";
  // Without this the slider's timer would still be armed, and the last check could not tell it
  // from one armed by the next hover.
  DisarmFlyOver();
  browser->Viewer().Settings.ViewOptions = voShowPassiveAuditor;
  RestOn(At(0));
  EXPECT_FALSE(FlyOverModel().TimerArmed()) << "not without fly-overs";
}

// Asks FieldFlyOverOf directly, without hover, timer or window. The page is shown once; each row
// then changes the field, the attachments, the options and the frame's flags in place.
TEST_F(FieldFlyOver, TheFieldsStateChoosesWhatItShows) {
  struct Case {
    uint32_t options, flags;
    const char* hint;
    bool note, tape;
    TFieldFlyOver::TKind kind;
    const char* text;
    int32_t color;
  };
  constexpr uint32_t passive = voShowPassiveAuditor, described = voShowCompilerDescriptions;
  // Under the passive option a hint or ffAudited is needed before the audit text shows: with
  // neither, the third row gives None although the client has "Audit". A hint alone, with no
  // option, gives None too. A note or a tape replaces the hint and the audit text.
  const Case cases[] = {
      {passive, 0, "Hint", false, false, TFieldFlyOver::Audit, "Hint\r\nAudit", kAuditFlyOverOrange},
      {passive, ffAudited, "", false, false, TFieldFlyOver::Audit, "Audit", kAuditFlyOverYellow},
      {passive, 0, "", false, false, TFieldFlyOver::None, "", 0},
      {0, 0, "Hint", false, false, TFieldFlyOver::None, "", 0},
      {described, 0, "Hint", false, false, TFieldFlyOver::Audit, "Hint\r\nMarried couple's allowance",
       kAuditFlyOverOrange},
      {0, 0, "Hint", true, false, TFieldFlyOver::Note, "See letter", kAttachmentFlyOverGreen},
      {passive, 0, "Hint", false, true, TFieldFlyOver::Tape, "", kAttachmentFlyOverGreen},
  };
  THTMLField* field = FieldLine(*this, kTypeCheckBox, kForm, 0);
  links.AuditText = "Audit";
  forms.Entries[0].Description = "Married couple's allowance";
  ShowPage(0);
  for (const Case& c : cases) {
    field->HelpText = c.hint;
    // Clears the previous row's note or tape. A row with neither must leave no attachment at all,
    // while the tape row makes one with an empty note.
    links.Attachments.clear();
    if (c.note || c.tape) links.Attachments[0].Note = c.note ? "See letter" : "";
    if (c.tape) links.Attachments[0].Worksheet = true;
    browser->Viewer().Settings.ViewOptions = c.options;
    At(0).FlagWord = c.flags;
    const TFieldFlyOver shown = FieldFlyOverOf(browser->Viewer(), At(0));
    EXPECT_EQ(shown.Kind, c.kind) << c.hint << " " << c.options;
    EXPECT_EQ(shown.Text, c.text) << c.hint << " " << c.options;
    // Rows of kind None carry a colour of 0 as filler, which is not compared.
    if (c.kind != TFieldFlyOver::None) {
      EXPECT_EQ(shown.Color, c.color) << c.hint;
    }
  }
}

TEST_F(FieldFlyOver, AnAddingTapeShowsInItsOwnPopUp) {
  FieldLine(*this, kTypeCheckBox, kForm, 0);
  links.Attachments[0].Worksheet = true;
  // Amounts are held in ten-thousandths, so 125 is stored as 1250000.
  links.Attachments[0].Tape.SetValue(0, 125 * kAmountScale);
  ShowPage(voFlyOverWindows);
  const QPoint cursor = RestOn(At(0));
  FlyOverModel().TimerExpired({cursor.x(), cursor.y()}, true);
  auto* window = dynamic_cast<TFlyOverTape*>(FlyOverModel().Current());
  ASSERT_NE(window, nullptr);
  EXPECT_GT(window->width(), 3) << "laid out for the tape";
  links.Attachments.clear();  // the pop-up keeps a copy of the tape it shows
  // repaint() paints at once rather than queueing, so the tape is drawn while the client's
  // attachments are already gone.
  window->repaint();
}

// A fly-over in a system colour takes it from its palette (the info
// background here), not from the value's low bytes.
TEST(FlyOverColor, ASystemColourIsThePalettes) {
  // A QWidget cannot be constructed before the application object exists, and this case has no
  // fixture, so the call comes first.
  TestWidgetApplication();
  QWidget window;
  QPalette palette = window.palette();
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  window.setPalette(palette);
  SetFlyOverColor(window, SystemColor(24));
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 225));
  // A plain value is used as the colour itself. Green sits in the middle byte, so this check holds
  // whichever end red is on.
  SetFlyOverColor(window, 0x00FF00);
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 255, 0));
}

}  // namespace fieldflyover_test
