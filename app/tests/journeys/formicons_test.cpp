// The forms' icons as a new user sees them: each form the navigator lists
// shows its family's icon, the form tabs show their forms' icons, and a
// dragged tab's picture holds its form's icon. What the navigator and the
// tabs look like is kept beside the test (shots/).
#include <gtest/gtest.h>

#include <QImage>
#include <QTabBar>
#include <QTreeWidget>

#include "app/lib/controls/qt/exttabbar.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "qtshared/testing/referenceshot.h"

namespace journeys {
namespace {

// Whether a picture holds a pixel of a colour: an icon's, not the grey or
// white of a frame.
bool HoldsColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 0 && std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40)
        return true;
    }
  return false;
}

TEST_F(Journey, TheNavigatorTheFormTabsAndADraggedTabShowTheFormsIcons) {
  StartWindow({}, {.Width = 1280, .Height = 1024});
  Run({Menu({"File", "New"}), Navigate("Self-employment (SA103#)"), Navigate("Land and property"),
       Check("every form the navigator lists shows an icon",
             [](Journey& journey) {
               QTreeWidget& tree = journey.Window().Navigator().Tree();
               int forms = 0;
               for (int g = 0; g < tree.topLevelItemCount(); ++g) {
                 QTreeWidgetItem* group = tree.topLevelItem(g);
                 EXPECT_TRUE(group->icon(0).isNull()) << "a category has no icon";
                 for (int f = 0; f < group->childCount(); ++f, ++forms)
                   EXPECT_FALSE(group->child(f)->icon(0).isNull()) << group->child(f)->text(0).toStdString();
               }
               EXPECT_GT(forms, 10);
             }),
       Check("every form tab shows its form's icon, and a dragged tab's picture holds it",
             [](Journey& journey) {
               auto& bar = static_cast<TExtTabBar&>(*journey.Window().FormTabControl().tabBar());
               ASSERT_GE(bar.count(), 3);
               for (int tab = 0; tab < bar.count(); ++tab) {
                 EXPECT_FALSE(bar.tabIcon(tab).isNull()) << bar.tabText(tab).toStdString();
                 EXPECT_TRUE(HoldsColour(bar.DragPicture(tab).toImage())) << bar.tabText(tab).toStdString();
               }
               EXPECT_NE(bar.tabIcon(0).pixmap(16).toImage(), bar.tabIcon(1).pixmap(16).toImage())
                   << "two families, one icon";
             }),
       Check("the navigator and the tabs look as kept in shots/", [](Journey& journey) {
         ExpectImageLooksAlikeReference(journey.Window().Navigator().grab().toImage(),
                                        "app/tests/journeys/shots/navigator-icons.png");
         ExpectImageLooksAlikeReference(journey.Window().FormTabControl().tabBar()->grab().toImage(),
                                        "app/tests/journeys/shots/formtabs-icons.png");
       })});
}

}  // namespace
}  // namespace journeys
