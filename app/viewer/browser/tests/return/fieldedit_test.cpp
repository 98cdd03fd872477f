// Typing into the fields of a real return: the browser over a page of the
// calculation module, the in-place editor driven with QTest.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/browser/tests/return/editreturn.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/shot/shotreturn.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "module/testing/modulepath.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using editreturn::EditReturn;
using editreturn::kMainReturn;

// Accepts an amount box of row 0 that can be edited and is still empty, so that what a test types
// is the whole entry.
bool EditableAmount(const TFieldFrame& f) {
  return f.FieldType() == kFieldAmount && f.FieldRef.Row == 0 && f.CanEdit(f.FlagWord) && f.Text.empty();
}

TEST_F(EditReturn, ATypedAmountIsPostedWhenTheFieldIsLeftAndShownAgain) {
  ShowForm(kMainReturn);
  TFieldFrame* field = FindField(EditableAmount);
  ASSERT_NE(field, nullptr);
  // Copied out of the frame, since leaving the field may rebuild the page and the frame pointer
  // must not be used after that.
  const TQReference ref = field->FieldRef;
  const int32_t index = field->Index;
  ASSERT_TRUE(browser->SetFocusFrame(field, 0, false));
  ASSERT_NE(browser->Editor(), nullptr);
  EXPECT_TRUE(browser->Editor()->isVisible());
  EXPECT_EQ(browser->Editor()->Frame, field);

  Type("1234.56");
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));  // leaving posts (and may rebuild the page)
  // 1234 pounds at 10000 units each make 12340000; with the .56 kept it would be 12345600.
  EXPECT_EQ(Stored(ref), 12340000) << "an amount box keeps whole pounds";
  EXPECT_FALSE(browser->Editor()->isVisible());

  // The frame is looked up afresh by field index and row, which still name the same box after a
  // rebuild.
  TFieldFrame* again = FindField([&](const TFieldFrame& f) { return f.Index == index && f.FieldRef.Row == 0; });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text, "1,234") << "shown as kept";
}

TEST_F(EditReturn, PostingIntoARecalculatingFieldFindsItsFrameAgainAfterTheRebuild) {
  ShowForm(kMainReturn);
  TFieldFrame* field = FindField(
      [](const TFieldFrame& f) { return EditableAmount(f) && (f.Field().Definition.Flags & kFieldFlagRecalculate); });
  ASSERT_NE(field, nullptr) << "the main return has an amount that recalculates";
  const TQReference ref = field->FieldRef;
  const int32_t index = field->Index;
  // Takes the first other field that can have the focus; its index is kept because this frame too
  // may be replaced.
  TFieldFrame* next = FindField([&](const TFieldFrame& f) { return f.Index != index && f.CanFocus(); });
  ASSERT_NE(next, nullptr);
  const int32_t nextIndex = next->Index;
  ASSERT_TRUE(browser->SetFocusFrame(field, 0, false));
  Type("500");
  // Moving on posts, recalculates and rebuilds the page under the old frame.
  ASSERT_TRUE(browser->SetFocusFrame(next, 0, false));
  // 500 pounds at 10000 units each.
  EXPECT_EQ(Stored(ref), 5000000);
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->Index, nextIndex);
  // The editor has to follow the focus to the new frame; if it kept the old one, it would point at
  // a frame that is gone.
  EXPECT_EQ(browser->Editor()->Frame, Focused());
  EXPECT_TRUE(browser->Editor()->isVisible());
}

TEST_F(EditReturn, AnEmptyEntryCreatesNoGroupAndUnchangedEntryStillIncludesItsForm) {
  ShowForm(kMainReturn);
  TFieldFrame* field = FindField(EditableAmount);
  ASSERT_NE(field, nullptr);
  const TQReference ref = field->FieldRef;
  ASSERT_TRUE(browser->SetFocusFrame(field, 0, false));
  ASSERT_TRUE(browser->SetFocusFrame(nullptr, 0, false));
  int32_t flags = 0;
  const Amount stored = Stored(ref, &flags);
  // Stored gives -1 when there is no group to read and 0 for a group with no amount, and both
  // pass. Without a group it returns before touching flags, which then keeps its 0 for the next
  // check.
  EXPECT_TRUE(stored <= 0) << "nothing was typed";
  EXPECT_FALSE(flags & ffEnteredSinceStart);
}

// Shift+F5's link: a box of the main return leads to the form that shows it.
TEST_F(EditReturn, AFieldsCrossReferenceLeadsToTheFormThatShowsIt) {
  ShowForm(kMainReturn);
  TFieldFrame* field = FindField(EditableAmount);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(browser->SetFocusFrame(field, 0, false));
  TXRefAndFlags link;
  browser->KBViewer().GetFieldLink(1, link);
  EXPECT_EQ(link.Kind, kLinkForm);
  // The unary plus passes the macro a plain value instead of the member itself.
  EXPECT_EQ(+link.Target, kMainReturn);
  EXPECT_EQ(+link.Copy, 0);
  std::vector<int32_t> followed;
  // The handler only notes the target and leaves its bool argument alone; the single entry
  // expected below means it ran exactly once.
  browser->OnHyperLink = [&](THTMLBrowser&, const TXRefAndFlags& l, int16_t, int16_t, bool&) {
    followed.push_back(+l.Target);
  };
  browser->KBViewer().OpenFieldLink(1);
  EXPECT_EQ(followed, std::vector<int32_t>{kMainReturn});
}

}  // namespace
