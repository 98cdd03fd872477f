// The fonts read beside the start: the families the thread reads are Qt's,
// and a start that ends before its application object lets the thread go.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "app/lib/qt/screentext.h"
#include "app/shell/startfonts.h"
#include "qtshared/testing/widgetapp.h"

namespace {

std::vector<std::string> QtFamilies() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(Cp1252Text(family));
  return families;
}

TEST(StartFonts, TheFamiliesReadBesideTheStartAreThoseOfQtsFontDatabase) {
  TestWidgetApplication();
  TStartFonts fonts;
  fonts.ApplicationMade();
  const std::vector<std::string>& families = fonts.Families();
  EXPECT_FALSE(families.empty());
  EXPECT_EQ(families, QtFamilies());
  EXPECT_EQ(&fonts.Families(), &families) << "read once";
}

// As when the screen is too small: the thread reads the configuration and
// ends without touching Qt; the destructor does not wait for ever.
TEST(StartFonts, AStartThatEndsBeforeItsApplicationObjectEndsTheThread) {
  std::future<void> ended = std::async(std::launch::async, [] { TStartFonts fonts; });
  EXPECT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
