/*
 * Shows a real dialog with three modules and checks its rows, its image lookup and the pixels it
 * draws. Showing comes first because the show event fills the list, and the pixel checks need the
 * rows laid out.
 */
#include "app/about/qt/dlgabout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/lib/controls/qt/extlistbox.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(AboutBox, ListsTheProgramThenEachModuleAndDrawsNoImageForAMissingIcon) {
  TestWidgetApplication();
  QPixmap icon(16, 16);
  icon.fill(Qt::green);
  // Index 1 is inside the list but holds a null pixmap, which is how an icon that failed to load
  // looks.
  const QList<QPixmap> images = {icon, QPixmap()};
  TDlgFiscora2003About about;
  about.SetImages(&images);
  about.SetModules({{"Return 2003\t1.0.0.0", 0}, {"Converter\t1.0.0.0", -1}, {"Other\t2.0.0.0", 1}});
  about.show();
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&about));
  // The program's own row comes before the three modules, so module n of the list above is at row
  // n + 1.
  ASSERT_EQ(about.ListBox1()->count(), 4);
  EXPECT_TRUE(about.ListBox1()->item(0)->text().startsWith("Fiscora 2003\t"));
  EXPECT_EQ(about.ListBox1()->item(2)->text(), "Converter\t1.0.0.0");
  EXPECT_NE(about.EntryImage(0), nullptr);
  EXPECT_EQ(about.EntryImage(-1), nullptr);
  EXPECT_EQ(about.EntryImage(1), nullptr) << "an icon that was not loaded";
  EXPECT_EQ(about.EntryImage(7), nullptr);
  EXPECT_TRUE(about.PhysMem()->text().endsWith(" KB"));

  // The module with an icon shows it left of its name; the one without has
  // the name at the left edge.
  const QImage drawn = about.ListBox1()->viewport()->grab().toImage();
  const QRect withIcon = about.ListBox1()->visualItemRect(about.ListBox1()->item(1));
  const QRect withoutIcon = about.ListBox1()->visualItemRect(about.ListBox1()->item(2));
  // The image starts 3 right and 1 down in its row; 8 more each way is the middle of a 16 pixel
  // icon.
  EXPECT_EQ(drawn.pixelColor(withIcon.left() + 3 + 8, withIcon.top() + 1 + 8), QColor(Qt::green));
  EXPECT_NE(drawn.pixelColor(withoutIcon.left() + 3 + 8, withoutIcon.top() + 1 + 8), QColor(Qt::green));

  TDlgFiscora2003About noImages;
  noImages.SetModules({{"Return 2003\t1.0.0.0", 0}});
  // SetImages was not called, so even a valid index finds nothing.
  EXPECT_EQ(noImages.EntryImage(0), nullptr);
}

}  // namespace
