// Every form page of the module laid out as the screenshot tool lays it
// out, on screen at the default width and printed: read from top to
// bottom, its boxes come in the order the page gives them.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <exception>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/viewer/shot/shotrender.h"
#include "app/viewer/shot/shotreturn.h"
#include "framework/pageformat/pagedata.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

constexpr int16_t kLastFormNumber = 999;  // above every form the module defines

// The first frame, read top to bottom and left to right, that a frame of a
// later page object stands above; empty when the order holds. The rows a
// table repeats show the same objects again, which is no fault.
std::string FirstOutOfOrder(std::vector<TShotFrame> frames) {
  std::stable_sort(frames.begin(), frames.end(), [](const TShotFrame& a, const TShotFrame& b) {
    return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
  });
  std::set<int32_t> seen;
  int32_t highest = -1;
  for (const TShotFrame& f : frames) {
    if (f.ObjectIndex < highest && !seen.count(f.ObjectIndex)) {
      std::ostringstream out;
      out << "object " << f.ObjectIndex << " at y " << f.Top << " stands below object " << highest;
      return out.str();
    }
    seen.insert(f.ObjectIndex);
    highest = std::max(highest, f.ObjectIndex);
  }
  return {};
}

TEST(FirstOutOfOrder, FindsAFrameOvertakenByALaterOneAndAllowsRepeatedRows) {
  EXPECT_EQ(FirstOutOfOrder({{10, 0, 0, 1, 1}, {20, 0, 5, 1, 6}, {30, 0, 9, 1, 10}}), "");
  // A table's rows repeat its objects, left to right in each row.
  EXPECT_EQ(FirstOutOfOrder({{10, 0, 0, 1, 1}, {11, 5, 0, 6, 1}, {10, 0, 5, 1, 6}, {11, 5, 5, 6, 6}}), "");
  EXPECT_EQ(FirstOutOfOrder({{315, 0, 993, 1, 1012}, {388, 0, 1135, 1, 1154}, {326, 0, 1219, 1, 1238}}),
            "object 326 at y 1219 stands below object 388");
}

class PageOrder : public ::testing::Test {
 protected:
  PageOrder() : ret(ModuleLibraryPath()) {
    TestWidgetApplication();
    ret.Open("");
    for (int16_t form = 0; form <= kLastFormNumber; ++form) {
      try {
        std::unique_ptr<THTMLData> page = ret.LoadPage(form);
        ret.EnsureCopy(form, 0);
        pages.emplace_back(form, std::move(page));
      } catch (const std::exception&) {
        continue;  // no such form, or a form without a page
      }
    }
  }

  // Lays out each form page in turn; answers the faults, one per page. A
  // disposal's working sheet that the recalculation took away again because
  // no disposal uses it cannot be laid out; it is left out.
  template <class Layout>
  std::vector<std::string> Faults(Layout layout) {
    std::vector<std::string> faults;
    laidOut = 0;
    for (const auto& [form, page] : pages) {
      const TShotPage shot{page.get(), ret.Client(), ret.FormSet(), form, 0, {}};
      std::vector<TShotFrame> frames;
      try {
        frames = layout(shot);
      } catch (const std::exception& e) {
        if (std::string(e.what()) != "Invalid form no.")
          faults.push_back("form " + std::to_string(form) + ": " + e.what());
        continue;
      }
      ++laidOut;
      const std::string fault = FirstOutOfOrder(frames);
      if (!fault.empty()) faults.push_back("form " + std::to_string(form) + ": " + fault);
    }
    return faults;
  }

  platform::testing::TempHome home;
  TShotReturn ret;
  std::vector<std::pair<int16_t, std::unique_ptr<THTMLData>>> pages;
  int laidOut = 0;
};

TEST_F(PageOrder, EveryFormPageKeepsItsOrderOnScreen) {
  const auto faults = Faults([](const TShotPage& shot) { return PageFieldFrames(shot, TShotView{}); });
  EXPECT_GT(laidOut, 100) << "the module's form pages";
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(PageOrder, EveryFormPageKeepsItsOrderInPrint) {
  const QString pdf = QString::fromStdString((home.Home() / "order.pdf").string());
  TPdfPagePrinter printer(pdf);
  const auto faults = Faults([&printer](const TShotPage& shot) { return printer.FieldFrames(shot); });
  EXPECT_GT(laidOut, 100) << "the module's form pages";
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
