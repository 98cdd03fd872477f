// The instant update: typing into one view's field shows the text in every
// other view of the same field of the same client.
#include <gtest/gtest.h>

#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/lib/events/qt/messagebus.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "qtshared/testing/guardedwait.h"

namespace {

// A form of the program that hands the messages to its two views.
class TTwoViewForm : public QWidget, public TMessageForm {
 public:
  // The views are members as well as children of this widget. Members are destroyed before the
  // QWidget base, so by then it has no such children left to delete.
  TTwoViewForm() : First(this), Second(this) {
    for (THTMLBrowser* view : {&First, &Second}) {
      view->SetController(&Controller);
      view->resize(400, 200);
    }
    Second.move(0, 200);
    messagebus::AddForm(this);
  }
  // Both views get the message, but only the second one's answer goes back to the sender.
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override {
    First.Perform(message, wParam, lParam);
    return Second.Perform(message, wParam, lParam);
  }
  // Declared before the views so that it outlives them.
  TKBController Controller;
  THTMLBrowser First, Second;
};

class InstantUpdate : public ::testing::Test, public TPageBuilder {
 protected:
  void ShowBoth(uint32_t options) {
    Field(kFieldText, 1, 0, kQRefText)->Definition.MaxLength = 20;
    page.Interactive = true;
    // Set before the views load the page, so both start out showing this text.
    client.Group(1).Texts[0] = "old";
    for (THTMLBrowser* view : {&form.First, &form.Second}) {
      view->Viewer().Settings.ViewOptions = options;
      view->Viewer().SetClient(&client);
      view->SetHTMLData(&page);
    }
    form.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  TFieldFrame& SecondField() { return *static_cast<TFieldFrame*>(form.Second.Viewer().CursorMatrix.at(0)); }
  // Leaves the field in focus with its editor open, so the entry is not yet finished when the
  // checks run. Selecting all first makes the typed text replace the old one.
  void TypeInFirst(const char* text) {
    ASSERT_TRUE(form.First.SetFocusFrame(form.First.Viewer().CursorMatrix.at(0), 0, false));
    form.First.Editor()->Model().SelectAll();
    QTest::keyClicks(form.First.Editor(), text);
  }

  TTwoViewForm form;
};

TEST_F(InstantUpdate, TypedTextShowsInTheOtherViewOnlyWithTheOption) {
  ShowBoth(voInstantUpdate);
  TypeInFirst("new");
  EXPECT_EQ(SecondField().Text, "new");
  // The second view therefore cannot have read the new text from the client they share.
  EXPECT_EQ(client.Group(1).Texts[0], "old") << "nothing is posted while typing";
}

TEST_F(InstantUpdate, WithoutTheOptionTheOtherViewKeepsItsText) {
  ShowBoth(0);
  TypeInFirst("new");
  EXPECT_EQ(SecondField().Text, "old");
}

}  // namespace
