// The fonts read beside the start: once awaited, Qt finds the families
// fontconfig read on the thread, Qt's database is read there once the
// application object exists, a start that ends at once (a screen too
// small) lets the thread go, and the application's font named by one of
// fontconfig's generic families comes to name the face it is drawn with.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "app/program/startfonts.h"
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

// A generic family is named by the face fontconfig draws it with, in the
// application and in a window made before; a family of its own stays.
TEST(StartFonts, TheApplicationsFontComesToNameTheFaceItIsDrawnWith) {
  TestWidgetApplication();
  const QFont kept = QApplication::font();
  for (const QString& family : {QStringLiteral("Sans Serif"), QStringLiteral("Liberation Sans")}) {
    SCOPED_TRACE(family.toStdString());
    QFont asked = kept;
    asked.setFamilies({family});
    QApplication::setFont(asked);
    const QString drawn = QFontInfo(asked).family();
    TStartFonts fonts;
    fonts.ApplicationMade();
    fonts.Await();
    QWidget window;
    fonts.NameApplicationFamily();
    EXPECT_EQ(QApplication::font().family(), drawn);
    EXPECT_EQ(window.font().family(), drawn) << "a window made before takes it too";
    EXPECT_EQ(QFontInfo(window.font()).family(), drawn) << "the same face draws it";
    EXPECT_EQ(QFontInfo(window.font()).pixelSize(), QFontInfo(asked).pixelSize());
  }
  QApplication::setFont(kept);
}

TEST(StartFonts, AStartThatEndsAtOnceEndsTheThread) {
  std::future<void> ended = std::async(std::launch::async, [] { TStartFonts fonts; });
  EXPECT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
