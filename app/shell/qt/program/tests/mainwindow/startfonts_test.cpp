// The fonts read beside the start: once awaited, Qt finds the families
// fontconfig read on the thread, and a start that ends at once (a screen too
// small) lets the thread go.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <chrono>
#include <future>

#include "app/shell/qt/program/startfonts.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(StartFonts, OnceAwaitedFontconfigIsReadAndQtShowsItsFamilies) {
  TestWidgetApplication();
  TStartFonts fonts;
  fonts.Await();
  EXPECT_NE(FcConfigGetCurrent(), nullptr);
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
  fonts.Await();  // a second wait returns at once
}

TEST(StartFonts, AStartThatEndsAtOnceEndsTheThread) {
  std::future<void> ended = std::async(std::launch::async, [] { TStartFonts fonts; });
  EXPECT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
