// Loading a form's schedule page from the module's resources.
#include "app/print/schedule/qt/viewer/rsipagesource.h"

#include <gtest/gtest.h>
#include <memory>

#include "app/print/schedule/qt/testing/rsitesting.h"

namespace {

TEST(SchedulePage, IsTheResourceNamedByItsNumber) {
  TRSITestFormSet formSet;
  TRSIFormData stored;
  stored.Layout = kRSILayoutListing;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  stored.Save(filer);
  // The resource holds exactly the bytes Save wrote, so the load below reads a real stored page.
  formSet.Resources["412"] = static_cast<TMemoryStream*>(filer.Stream())->Bytes();

  const std::unique_ptr<TRSIFormData> loaded = LoadRSIFormData(formSet, 412);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Layout, kRSILayoutListing);
  // The set has no resource for 0 or -1 either, yet they give null and not the exception that 7
  // raises.
  EXPECT_EQ(LoadRSIFormData(formSet, 0), nullptr);
  EXPECT_EQ(LoadRSIFormData(formSet, -1), nullptr) << "the module's forms name no page";
  EXPECT_THROW(LoadRSIFormData(formSet, 7), EResNotFound);
  // The one byte is the layout, so reading the ownership byte fails.
  formSet.Resources["8"] = {kRSILayoutTable};  // cut short
  EXPECT_ANY_THROW(LoadRSIFormData(formSet, 8));
}

}  // namespace
