// Predictive typing: a text field offers the form set's earlier entries of
// the field, and what the user typed joins them when the field is left.
#include <gtest/gtest.h>

#include <QTest>

#include "app/lib/entry/entrycontroller.h"
#include "app/lib/entry/qt/popuplistbox.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/linktesting.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "qtshared/testing/guardedwait.h"

namespace {

constexpr int16_t kForm = 1;

class PredictiveTyping : public ::testing::Test, public TPageBuilder {
 protected:
  PredictiveTyping() {
    browser = new THTMLBrowser(&form);
    browser->SetController(&controller);
    browser->resize(600, 300);
    links.Forms = &formSet;
    links.Group(kForm);
    Field(kFieldText, kForm, 0, kQRefText)->Definition.MaxLength = 20;
  }
  ~PredictiveTyping() override { delete browser; }

  void ShowPage(uint32_t options) {
    page.Interactive = true;
    THTMLViewer& view = browser->Viewer();
    view.Settings.ViewOptions = options;
    view.SetFormNumber(kForm);
    view.SetClient(&links);  // the client brings its form set
    browser->SetHTMLData(&page);
    form.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&form));
  }
  void Enter(const char* text) {
    ASSERT_TRUE(browser->SetFocusFrame(browser->Viewer().CursorMatrix.at(0), 0, false));
    browser->Editor()->Model().SelectAll();
    QTest::keyClicks(browser->Editor(), text);
    ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  }
  int EarlierEntries() {
    const TStringList* list = formSet.GetPredictiveStrings(0, kForm, 0);
    return list ? list->Count() : 0;
  }

  QWidget form;
  THTMLBrowser* browser = nullptr;
  TKBController controller;
  TLinkFormSet formSet;
  TLinkClient links;
};

TEST_F(PredictiveTyping, ATypedTextIsOfferedTheNextTime) {
  ShowPage(voPredictiveTyping);
  Enter("Gamma Ltd");
  ASSERT_EQ(EarlierEntries(), 1);
  ASSERT_TRUE(browser->SetFocusFrame(browser->Viewer().CursorMatrix.at(0), 0, false));
  const TKBEdit& editor = browser->Editor()->Model();
  EXPECT_EQ(editor.Style(), csDropDown);
  ASSERT_EQ(editor.Items().Count(), 1);
  EXPECT_EQ(editor.Items().Strings(0), "Gamma Ltd");
  TCommandState state;
  browser->GetCommandState(0, state);
  EXPECT_TRUE(state.Has(23)) << "the typing list is offered";
}

// The pop-up's "Typing list" drops the list of the field in focus; it
// stays open when chosen again, and a field without a list shows none.
TEST_F(PredictiveTyping, TheTypingListCommandDropsDownTheEarlierEntries) {
  ShowPage(voPredictiveTyping);
  browser->ShowTypingList();  // no field in focus: nothing
  EXPECT_TRUE(browser->Editor() == nullptr || browser->Editor()->List() == nullptr ||
              !browser->Editor()->List()->isVisible());
  Enter("Gamma Ltd");
  ASSERT_TRUE(browser->SetFocusFrame(browser->Viewer().CursorMatrix.at(0), 0, false));
  browser->ShowTypingList();
  ASSERT_NE(browser->Editor()->List(), nullptr);
  EXPECT_TRUE(browser->Editor()->List()->isVisible());
  browser->ShowTypingList();
  EXPECT_TRUE(browser->Editor()->List()->isVisible());
}

TEST_F(PredictiveTyping, WithoutTheOptionNothingIsOfferedOrKept) {
  ShowPage(0);
  Enter("Gamma Ltd");
  EXPECT_EQ(EarlierEntries(), 0);
  ASSERT_TRUE(browser->SetFocusFrame(browser->Viewer().CursorMatrix.at(0), 0, false));
  EXPECT_EQ(browser->Editor()->Model().Style(), csSimple);
}

}  // namespace
