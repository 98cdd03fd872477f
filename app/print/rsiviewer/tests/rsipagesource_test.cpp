// Which view a form opens in, and loading its schedule page from the
// module's resources.
#include "app/print/rsiviewer/rsipagesource.h"

#include <gtest/gtest.h>
#include <memory>

#include "app/print/rsi/testing/rsitesting.h"

namespace {

TEST(FormView, TheKindAndTheAskedViewChooseTheViewer) {
  struct Case {
    bool defined;
    std::uint8_t kind;
    std::int16_t schedulePage;
    std::uint8_t viewFlags;
    TFormViewKind view;
  };
  // Kind 3 with page 5 and flag 1 gives None because the kind is judged before the flags. Flag 2
  // leaves the schedule bit unset, so kind 0 with page 5 stays a form page.
  const Case cases[] = {
      {true, kScheduleFormKind, 0, 0, TFormViewKind::SchedulePage},
      {true, 3, 5, 1, TFormViewKind::None},
      {true, 11, 0, 0, TFormViewKind::None},
      {true, 0, 5, 1, TFormViewKind::SchedulePage},
      {true, 2, -1, 1, TFormViewKind::SchedulePage},  // the module's forms: -1 names no page, but not 0
      {true, 0, 0, 1, TFormViewKind::FormPage},
      {true, 1, 5, 0, TFormViewKind::FormPage},
      {true, 0, 5, 2, TFormViewKind::FormPage},  // only the secondary language asked for
      {false, 0, 0, 1, TFormViewKind::FormPage},
  };
  for (const Case& c : cases) {
    // Built anew for each case so no attribute carries over; the undefined case ignores it and
    // passes null.
    TFormInformation definition;
    definition.Attributes.FormKind = c.kind;
    definition.RSINumber = c.schedulePage;
    EXPECT_EQ(ChooseFormView(c.defined ? &definition : nullptr, c.viewFlags), c.view)
        << int(c.kind) << " page " << c.schedulePage << " flags " << int(c.viewFlags);
  }
}

TEST(FormView, TheSchedulePageIsTheResourceNamedByItsNumber) {
  TRSITestFormSet formSet;
  // The page is written with its own Save and stored under "412", so loading page 412 checks both
  // the decimal name and the round trip of the layout.
  TRSIFormData stored;
  stored.Layout = kRSILayoutListing;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  stored.Save(filer);
  formSet.Resources["412"] = static_cast<TMemoryStream*>(filer.Stream())->Bytes();

  const std::unique_ptr<TRSIFormData> loaded = LoadRSIFormData(formSet, 412);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Layout, kRSILayoutListing);
  EXPECT_EQ(LoadRSIFormData(formSet, 0), nullptr);
  EXPECT_EQ(LoadRSIFormData(formSet, -1), nullptr) << "the module's forms name no page";
  // Page 7 passes the range check but has no resource, so it raises an error where 0 and -1
  // quietly give null.
  EXPECT_THROW(LoadRSIFormData(formSet, 7), EResNotFound);
  // A single byte lets the lookup succeed and makes the reader fail instead.
  formSet.Resources["8"] = {kRSILayoutTable};  // cut short
  EXPECT_ANY_THROW(LoadRSIFormData(formSet, 8));
}

}  // namespace
