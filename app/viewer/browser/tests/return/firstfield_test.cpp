// A form page set on a browser that is not shown is laid out only when it
// shows; the window asks it for its focused field before that (to follow
// the form in front). On every form page of a real return the answer read
// without the page's fonts is the one its first layout gives, and the one
// read from the page's stream only as far as that field is the one the
// whole page gives.
#include <gtest/gtest.h>

#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "app/viewer/browser/tests/return/editreturn.h"
#include "framework/fieldref.h"
#include "framework/filer.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/formdef.h"

namespace {

using editreturn::EditReturn;

constexpr int16_t kLastFormNumber = 999;  // above every form the module defines

std::string Describe(const TQReference& ref, int16_t tableRow) {
  std::ostringstream out;
  out << "form " << ref.Form << " copy " << int{ref.Copy} << " row " << ref.Row << " field " << ref.Field << " kind "
      << int{ref.Kind} << ", table row " << tableRow;
  return out.str();
}

TEST_F(EditReturn, TheFocusedFieldOfAHiddenPageReadBeforeItsFirstLayoutIsTheOneTheLayoutGives) {
  std::vector<std::string> errors, faults;
  browser->ShowErrorBox = [&errors](const QString& text) { errors.push_back(text.toStdString()); };
  TKBViewerAdapter& adapter = browser->KBViewer();
  int compared = 0, withField = 0;
  for (int16_t number = 0; number <= kLastFormNumber; ++number) {
    try {
      SetForm(number);
      ret.EnsureCopy(number, 0);
    } catch (const std::exception&) {
      continue;  // no such form, or a form without a page
    }
    ASSERT_TRUE(browser->LayoutPending()) << "form " << number;
    errors.clear();
    TQReference before;
    adapter.GetFocusedFieldRef(before);
    const int16_t rowBefore = adapter.GetFirstTableRow();
    const bool stillWaiting = browser->LayoutPending() && browser->ViewerBeforeLayout().CursorMatrix.empty();

    browser->EnsureLaidOut();
    if (!errors.empty()) continue;  // a page the layout refuses shows its fault either way
    TQReference after;
    adapter.GetFocusedFieldRef(after);
    const int16_t rowAfter = adapter.GetFirstTableRow();

    ++compared;
    if (after.Form >= 0) ++withField;
    const std::string label = "form " + std::to_string(number) + ": ";
    if (!stillWaiting) faults.push_back(label + "laid out by the question");
    if (!(before == after) || rowBefore != rowAfter)
      faults.push_back(label + "before " + Describe(before, rowBefore) + "; laid out " + Describe(after, rowAfter));
  }
  EXPECT_GT(compared, 100) << "the module's form pages";
  EXPECT_GT(withField, 100) << "pages with a field to focus";
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(EditReturn, TheFirstFieldReadFromThePageStreamIsTheOneTheWholePageGives) {
  std::vector<std::string> faults;
  int compared = 0, withField = 0;
  for (int16_t number = 0; number <= kLastFormNumber; ++number) {
    std::unique_ptr<THTMLData> whole;
    try {
      whole = ret.LoadPage(number);
    } catch (const std::exception&) {
      continue;  // no such form, or a form without a page
    }
    TFormInformationAbstract* info = ret.FormSet()->GetFormInfo(number, 0);
    ASSERT_NE(info, nullptr) << "form " << number;
    TKBFiler filer(info->OpenPageStream(kPageSourceModule, true));
    const TQReference none{.Form = -1};
    TQReference fromPage = none, fromStream = none;
    THTMLBrowser::FirstFieldOfPage(*whole, ret.Client(), fromPage);
    THTMLBrowser::FirstFieldOfPageStream(filer, ret.Client(), fromStream);

    ++compared;
    if (!(fromPage == none)) ++withField;
    if (!(fromPage == fromStream))
      faults.push_back("form " + std::to_string(number) + ": page " + Describe(fromPage, 0) + "; stream " +
                       Describe(fromStream, 0));
  }
  EXPECT_GT(compared, 100) << "the module's form pages";
  EXPECT_GT(withField, 100) << "pages with a field to focus";
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
