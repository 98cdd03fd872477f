#include <gtest/gtest.h>

#include <cups/cups.h>

#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/lib/printer/qt/papersources.h"
#include "app/lib/printer/qt/qtprinting.h"

namespace {

TEST(PaperSources, KeywordsBecomeBinsNumberedByKeyword) {
  const std::vector<TMediaSource> sources = {
      {"auto", ""},      {"manual", "Manual feeder"}, {"tray-1", ""},
      {"tray-12", ""},   {"large-capacity", ""},      {"x-vendor-drawer", ""},
      {"main-roll", ""}, {"x-vendor-slot", "Slot"},   {"tray-0", ""},
  };
  const std::vector<TPaperBin> expected = {
      {"Auto", 7},        {"Manual feeder", 4},   {"Tray 1", 301},
      {"Tray 12", 312},   {"Large capacity", 11}, {"X vendor drawer", 1000},
      {"Main roll", 268}, {"Slot", 1001},         {"Tray 0", 1002},  // not a numbered tray: the queue's own
  };
  EXPECT_EQ(PaperBinsForSources(sources), expected);
  for (std::size_t i = 0; i < sources.size(); ++i)
    EXPECT_EQ(MediaSourceForBin(sources, expected[i].Number), sources[i].Keyword) << i;
  EXPECT_EQ(MediaSourceForBin(sources, 2), "") << "a bin the queue does not have";
  EXPECT_EQ(MediaSourceForBin({}, 7), "");
}

// A stored bin must name the same tray when the queue lists its sources in
// another order or gains or loses one.
TEST(PaperSources, AStandardSourceKeepsItsNumberWhateverElseIsListed) {
  const std::vector<TPaperBin> alone = PaperBinsForSources({{"tray-2", ""}, {"bottom", ""}});
  const std::vector<TPaperBin> among =
      PaperBinsForSources({{"x-own", ""}, {"bottom", ""}, {"auto", ""}, {"tray-2", ""}});
  EXPECT_EQ(alone[0], among[3]);
  EXPECT_EQ(alone[1], among[1]);
  EXPECT_EQ(alone[1].Number, 2);
}

// A queue prints from its default source; a default it does not list, or
// none, means its first.
TEST(PaperSources, TheQueuesDefaultSourceIsItsOwnBin) {
  const std::vector<TMediaSource> sources = {{"auto", ""}, {"tray-2", ""}, {"x-own", ""}};
  EXPECT_EQ(DefaultBinNumber({sources, "tray-2"}), 302);
  EXPECT_EQ(DefaultBinNumber({sources, "x-own"}), 1000);
  EXPECT_EQ(DefaultBinNumber({sources, "manual"}), 7);
  EXPECT_EQ(DefaultBinNumber({sources, ""}), 7);
  EXPECT_EQ(DefaultBinNumber({{}, "auto"}), 0);
}

// Without a print system to ask, a queue has no bins: an empty list, not an
// error, and a job's paper source falls to the queue's own choice.
TEST(PaperSources, NoPrintSystemGivesNoBins) {
  cupsSetServer("127.0.0.1:1");  // nothing listens there
  TQtPrinterDriver driver(true);
  const TQueueSources office = ReadQueueSources("Office");
  EXPECT_TRUE(office.Sources.empty());
  EXPECT_EQ(DefaultBinNumber(office), 0);
  EXPECT_TRUE(driver.PaperBins({"CUPS", "Office", ""}).empty());
  EXPECT_TRUE(driver.PaperBins({kPdfDriverName, kPdfPrinterName, ""}).empty());
  cupsSetServer(nullptr);
}

}  // namespace
