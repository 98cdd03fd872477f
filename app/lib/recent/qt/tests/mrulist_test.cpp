#include <gtest/gtest.h>

#include <QMenu>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/lib/recent/mruentries.h"
#include "app/lib/recent/qt/mrulist.h"
#include "base/regini.h"
#include "base/stringlist.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

constexpr const char* kKey = "\\Software\\Orvane\\MruTest";

class MruList : public ::testing::Test {
 protected:
  // A file that exists in the temporary home.
  std::string File(const std::string& name) {
    const auto path = home_.Home() / name;
    std::ofstream(path) << "x";
    return path.string();
  }

  // A list over the test key, shown after the "Exit" anchor of `menu_`.
  void Attach(TMRUList& list) {
    list.Entries().IniFile = kKey;
    list.SetAnchor(exit_);
    list.SetVisible(true);
    list.Loaded();
  }

  QStringList MenuTexts() const {
    QStringList texts;
    for (QAction* action : menu_.actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
  }

  QApplication& app_ = TestWidgetApplication();  // before any widget
  platform::testing::TempHome home_;
  QMenu menu_;
  QAction* open_ = menu_.addAction("Open");
  QAction* exit_ = menu_.addAction("Exit");
};

TEST_F(MruList, AddingAKnownNameInAnotherCaseKeepsTheStoredSpelling) {
  TMRUEntries entries;
  entries.Options = 0;
  entries.Add("/a/Return.S03");
  entries.Add("/b/other.S03");
  entries.Add("/A/RETURN.s03");
  ASSERT_EQ(entries.List().size(), 2u);
  EXPECT_EQ(entries.List()[0].name, "/a/Return.S03");
  EXPECT_EQ(entries.IndexOf("/B/OTHER.S03"), 1);
  EXPECT_EQ(entries.IndexOf("/c"), -1);
  entries.Add("");
  EXPECT_EQ(entries.List().size(), 2u);
}

TEST_F(MruList, TwentyFirstNameKeepsTwentyAndSavesCountTwenty) {
  TMRUEntries entries;
  entries.Options = 0;
  entries.IniFile = kKey;
  for (int i = 1; i <= 21; ++i) entries.Add("/f" + std::to_string(i));
  ASSERT_EQ(entries.List().size(), 20u);
  EXPECT_EQ(entries.List().front().name, "/f21");
  EXPECT_EQ(entries.List().back().name, "/f2");  // /f1 was trimmed
  entries.Save();
  TRegIniFile registry(kKey);
  EXPECT_EQ(registry.ReadInteger("MRUFiles", "Count", 0), 20);
  EXPECT_EQ(registry.ReadString("MRUFiles", "1", ""), "/f21");
  EXPECT_EQ(registry.ReadString("MRUFiles", "20", ""), "/f2");
}

// The list is written over the stored one (the program saves while it
// runs): a shorter list drops the places beyond it and anything else.
TEST_F(MruList, SavingOverALongerListLeavesOnlyTheNewOne) {
  TMRUEntries entries;
  entries.Options = 0;
  entries.IniFile = kKey;
  for (const char* name : {"/a", "/b", "/c"}) entries.Add(name);
  entries.Save();
  TRegIniFile(kKey).WriteString("MRUFiles", "Stray", "x");
  TMRUEntries shorter;
  shorter.Options = 0;
  shorter.IniFile = kKey;
  for (const char* name : {"/d", "/e"}) shorter.Add(name);
  shorter.Save();
  TRegIniFile registry(kKey);
  TStringList names;
  registry.ReadSection("MRUFiles", names);
  EXPECT_EQ(names.Count(), 3) << "Count, 1 and 2";
  EXPECT_EQ(registry.ReadInteger("MRUFiles", "Count", 0), 2);
  EXPECT_EQ(registry.ReadString("MRUFiles", "1", ""), "/e");
  EXPECT_EQ(registry.ReadString("MRUFiles", "2", ""), "/d");
  EXPECT_EQ(registry.ReadString("MRUFiles", "3", "gone"), "gone");
}

TEST_F(MruList, LimitsAreClamped) {
  TMRUEntries entries;
  entries.SetMaxListCount(4);
  entries.SetMaxShowCount(20);
  entries.SetMaxItemWidth(100);
  EXPECT_EQ(entries.MaxListCount(), 5);
  EXPECT_EQ(entries.MaxShowCount(), 19);
  EXPECT_EQ(entries.MaxItemWidth(), 150);
}

TEST_F(MruList, LoadDropsMissingAndRejectedNames) {
  const std::string kept = File("kept.S03");
  {
    TRegIniFile registry(kKey);
    registry.WriteInteger("MRUFiles", "Count", 4);
    registry.WriteString("MRUFiles", "1", kept);
    registry.WriteString("MRUFiles", "2", "/no/such/file.S03");
    registry.WriteString("MRUFiles", "3", File("rejected.S03"));
    // "4" is missing: read as empty, dropped.
  }
  TMRUEntries entries;
  entries.IniFile = kKey;
  entries.OnValidateFileName = [](const std::string& name) { return name.find("rejected") == std::string::npos; };
  entries.Load();
  ASSERT_EQ(entries.List().size(), 1u);
  EXPECT_EQ(entries.List()[0].name, kept);
}

// A count far beyond the names stored (damaged or hand-made settings) reads
// the names there and no more: before, each place up to the count was read.
TEST_F(MruList, ACountBeyondTheNamesStoredReadsOnlyThoseNames) {
  const std::string kept = File("kept.S03");
  {
    TRegIniFile registry(kKey);
    registry.WriteInteger("MRUFiles", "Count", 0x7FFFFFFF);
    registry.WriteString("MRUFiles", "1", kept);
  }
  TMRUEntries entries;
  entries.IniFile = kKey;
  entries.Load();
  ASSERT_EQ(entries.List().size(), 1u);
  EXPECT_EQ(entries.List()[0].name, kept);
}

TEST_F(MruList, MenuEntriesAfterTheAnchorNumberedAndHiddenOnesSkipped) {
  const std::string a = File("a.S03"), b = File("b.S03"), c = File("c.S03");
  QString clicked;
  {
    TMRUList list;
    Attach(list);
    list.OnMruClick = [&](const QString& name) { clicked = name; };
    list.Add(QString::fromStdString(a));
    list.Add(QString::fromStdString(b));
    list.Add(QString::fromStdString(c));
    list.HideItem(QString::fromStdString(b));
    EXPECT_EQ(MenuTexts(), QStringList({"Open", "Exit", "-", "&1  " + QString::fromStdString(c),
                                        "&2  " + QString::fromStdString(a)}));
    list.CreatedActions().last()->trigger();
    EXPECT_EQ(clicked, QString::fromStdString(a));
    EXPECT_EQ(list.CreatedActions().last()->statusTip(), "Open file: " + QString::fromStdString(a));

    // A file deleted since loading leaves the menu at the next rebuild but
    // stays in the list (and is saved) until the next load.
    std::filesystem::remove(c);
    list.RebuildMenu();
    EXPECT_EQ(MenuTexts(), QStringList({"Open", "Exit", "-", "&1  " + QString::fromStdString(a)}));
    EXPECT_EQ(list.Entries().List().size(), 3u);
  }
  EXPECT_EQ(MenuTexts(), QStringList({"Open", "Exit"}));  // the list removed its entries
  TRegIniFile registry(kKey);
  EXPECT_EQ(registry.ReadInteger("MRUFiles", "Count", 0), 3);  // auto-saved, hidden one too
  EXPECT_EQ(registry.ReadString("MRUFiles", "2", ""), b);
}

TEST_F(MruList, PositionsAndSeparators) {
  const std::string a = File("a.S03");
  TMRUList list;
  list.Entries().Options = mrLineAfter;
  list.Position = TMRUPosition::mpBefore;
  Attach(list);
  list.Add(QString::fromStdString(a));
  EXPECT_EQ(MenuTexts(), QStringList({"Open", QString::fromStdString(a), "-", "Exit"}));

  QMenu sub;
  open_->setMenu(&sub);
  list.Position = TMRUPosition::mpNewMenu;
  list.SetAnchor(open_);
  list.RebuildMenu();
  EXPECT_EQ(sub.actions().size(), 2);
  EXPECT_TRUE(open_->isEnabled());
  list.HideItem(QString::fromStdString(a));
  EXPECT_TRUE(sub.actions().isEmpty());  // no entries: no separator either
  EXPECT_FALSE(open_->isEnabled());
}

TEST_F(MruList, InvalidAnchor) {
  TMRUList list;
  EXPECT_THROW(list.Loaded(), std::runtime_error);
  QAction loose("Loose");  // no owner, no menu
  list.SetAnchor(&loose);
  try {
    list.Loaded();
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid Anchor!");
  }
  {
    auto* freed = new QAction("Gone", &menu_);
    list.SetAnchor(freed);
    delete freed;
  }
  EXPECT_EQ(list.Anchor(), nullptr);
}

// A menu that takes its items only when it first opens: the list loads
// while its anchor has an owner but no menu yet, and puts its entries in
// once the anchor is in the menu; an anchor without owner is still refused.
TEST_F(MruList, AListLoadedBeforeItsAnchorIsInItsMenuPutsItsEntriesInOnceItIs) {
  const std::string a = File("a.S03");
  {
    TMRUList saved;
    Attach(saved);
    saved.Add(QString::fromStdString(a));
  }
  QMenu later;
  QAction exit(QStringLiteral("Exit"), &later);
  TMRUList list;
  list.Entries().IniFile = kKey;
  list.SetAnchor(&exit);
  list.SetVisible(true);
  list.LoadedBeforeItsMenu();
  EXPECT_EQ(list.Entries().List().size(), 1u) << "loaded";
  EXPECT_TRUE(later.actions().isEmpty());

  later.addAction(&exit);
  list.RebuildMenu();
  QStringList texts;
  for (QAction* action : later.actions()) texts << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(texts, QStringList({"Exit", "-", "&1  " + QString::fromStdString(a)}));

  TMRUList loose;
  QAction ownerless(QStringLiteral("Loose"));
  loose.SetAnchor(&ownerless);
  EXPECT_THROW(loose.LoadedBeforeItsMenu(), std::runtime_error);
}

TEST_F(MruList, ShortenedNamesKeepTheFileName) {
  const QFont font = QApplication::font("QMenu");
  const QString longName = "/home/user/Documents/Returns/2003/clients/" + QString(40, 'x') + "/Smith.S03";
  const QString shortName = ShortenedFileName(longName, font, 150);
  EXPECT_TRUE(shortName.endsWith("/Smith.S03"));
  EXPECT_TRUE(shortName.contains("..."));
  EXPECT_LE(QFontMetrics(font).horizontalAdvance(shortName), 150);
  EXPECT_EQ(ShortenedFileName("/a/b.S03", font, 150), "/a/b.S03");
}

}  // namespace
