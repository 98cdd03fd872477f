// The fonts read beside the start: once awaited, Qt finds the families
// fontconfig read on the thread, Qt's database is read there once the
// application object exists, and a start that ends at once (a screen too
// small) lets the thread go.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "app/shell/qt/program/startfonts.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(StartFonts, OnceAwaitedFontconfigIsReadAndQtShowsItsFamilies) {
  TestWidgetApplication();
  TStartFonts fonts;
  fonts.ApplicationMade();
  fonts.Await();
  EXPECT_NE(FcConfigGetCurrent(), nullptr);
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
  fonts.Await();  // a second wait returns at once
}

// Where and how often the database was read.
struct TDatabaseReads {
  std::atomic<int> count = 0;
  std::thread::id thread;
  std::function<void()> Reader() {
    return [this] {
      thread = std::this_thread::get_id();
      ++count;
    };
  }
};

TEST(StartFonts, QtsDatabaseIsReadOnTheFontsThreadOnceTheApplicationIsMade) {
  TDatabaseReads reads;
  TStartFonts fonts(reads.Reader());
  fonts.ApplicationMade();
  fonts.ApplicationMade();  // told once is enough
  fonts.Await();
  EXPECT_EQ(reads.count, 1);
  EXPECT_NE(reads.thread, std::this_thread::get_id());
}

TEST(StartFonts, AWaitBeforeTheApplicationIsMadeLeavesQtsDatabaseToQt) {
  TDatabaseReads reads;
  {
    TStartFonts fonts(reads.Reader());
    fonts.Await();
    fonts.ApplicationMade();  // too late: the thread has ended
    fonts.Await();
  }
  EXPECT_EQ(reads.count, 0);
}

TEST(StartFonts, AStartThatEndsAtOnceEndsTheThread) {
  std::future<void> ended = std::async(std::launch::async, [] { TStartFonts fonts; });
  EXPECT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
