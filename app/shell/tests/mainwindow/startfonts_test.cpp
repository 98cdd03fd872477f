// The fonts read beside the start: the families the thread reads are Qt's,
// the names the program asks fonts by come out as the families Qt would
// show in their place, and a start that ends before its application object
// lets the thread go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "app/lib/qt/fontfamilies.h"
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

// The family Qt shows for a font asked for by the name.
std::string ShownFamily(const QString& name, bool bold) {
  QFont font(name);
  font.setBold(bold);
  return QFontInfo(font).family().toStdString();
}

std::string Installed(const char* name) { return InstalledFamily(QString::fromLatin1(name)).toStdString(); }

TEST(StartFonts, TheNamesAskedForComeOutAsTheFamiliesQtShowsInTheirPlace) {
  TestWidgetApplication();
  const QFont application = QApplication::font();
  const std::vector<std::string> names = {"Arial", "Courier New", "Arial Narrow", "DejaVu Sans", "No Such Family"};
  QWidget madeBefore;
  TStartFonts fonts(names);
  fonts.ApplicationMade();
  fonts.UseInstalledFamilies();

  QStringList asked = {application.family()};
  for (const std::string& name : names) asked << QString::fromStdString(name);
  for (const QString& name : asked) {
    for (const bool bold : {false, true})
      EXPECT_EQ(ShownFamily(InstalledFamily(name), bold), ShownFamily(name, bold)) << name.toStdString();
  }
  // A name no font has is found a family; an installed family stands for itself.
  EXPECT_TRUE(QFontDatabase::families().contains(QString::fromStdString(Installed("No Such Family"))));
  EXPECT_EQ(Installed("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(Installed("Not Asked For"), "Not Asked For");
  // The application's font is asked for by its installed family, in the
  // windows made before too.
  EXPECT_EQ(QApplication::font().family().toStdString(), InstalledFamily(application.family()).toStdString());
  EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), QFontInfo(application).family().toStdString());
  EXPECT_EQ(madeBefore.font().family().toStdString(), QApplication::font().family().toStdString());

  KeepInstalledFamilies({});
  QApplication::setFont(application);
}

// As when the screen is too small: the thread reads the configuration and
// ends without touching Qt; the destructor does not wait for ever.
TEST(StartFonts, AStartThatEndsBeforeItsApplicationObjectEndsTheThread) {
  std::future<void> ended = std::async(std::launch::async, [] { TStartFonts fonts; });
  EXPECT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
