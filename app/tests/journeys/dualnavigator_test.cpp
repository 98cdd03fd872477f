// F4 in the Dual layout: the navigator comes up beside the forms while the
// guide stays above them, Options keeps Dual ticked, and Dual is what the
// settings keep for the next start. Options > Forms then takes the guide
// away, its page tabs with it.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QTabBar>
#include <QTabWidget>

#include "app/shell/layouts/layoutcontroller.h"
#include "app/shell/layouts/layouts.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "base/appkey.h"
#include "base/regini.h"

namespace journeys {
namespace {

QTabWidget& GuidePages(Journey& journey) {
  return *journey.Window().Interview()->findChild<QTabWidget*>(QStringLiteral("pgcGuidepost"));
}

// The layout the Options menu ticks, as its caption reads: the checked
// one of the group of choices that holds "Dual".
QString TickedLayout(Journey& journey) {
  for (QActionGroup* group : journey.Window().findChildren<QActionGroup*>()) {
    if (FindAction(group->actions(), QStringLiteral("Dual")) == nullptr) continue;
    QAction* checked = group->checkedAction();
    return checked != nullptr ? Plain(checked->text()) : QString();
  }
  return {};
}

TStep ShowsGuideAndForms(bool guide) {
  return Check(guide ? "the guide shows above the forms" : "the forms show without the guide",
               [guide](Journey& journey) {
                 QTabWidget& pages = GuidePages(journey);
                 EXPECT_EQ(pages.isVisible(), guide);
                 EXPECT_EQ(pages.tabBar()->isVisible(), guide) << "the guide's page tabs";
                 EXPECT_TRUE(journey.Window().FormTabControl().isVisible());
               });
}

TStep OptionsTicks(const QString& layout) {
  return Check("Options ticks " + layout.toStdString(),
               [layout](Journey& journey) { EXPECT_EQ(TickedLayout(journey), layout); });
}

// What the next start opens: the layout the settings keep, once the window
// has written what it holds.
TStep TheNextStartOpens(std::int32_t layout) {
  return Check("the next start opens " + std::string(LayoutName(layout)), [layout](Journey& journey) {
    TLayoutController& held = journey.Window().Interview()->Layouts();
    std::int32_t storedMode = kLayoutNone;
    ASSERT_TRUE(journey.WaitFor("the layouts written", [&] {
      TRegIniFile settings(AppRegistryKey());
      TLayoutTable table = InitialLayoutTable();
      ReadLayoutTable(settings, table);
      storedMode = ReadLayoutMode(settings);
      return storedMode == held.LayoutMode() && table == held.Table();
    }));
    EXPECT_EQ(storedMode, layout);
  });
}

TEST_F(Journey, F4InTheDualLayoutKeepsTheGuideAndTheLayoutTicked) {
  StartWindow({}, {.Layout = kLayoutDual});
  Run({Menu({"File", "New"}), ShowsGuideAndForms(true), Press(Qt::Key_F4),
       Check("the navigator shows", [](Journey& journey) { EXPECT_TRUE(journey.Window().Navigator().isVisible()); }),
       ShowsGuideAndForms(true), OptionsTicks(QStringLiteral("Dual")), TheNextStartOpens(kLayoutDual),
       Menu({"Options", "Forms"}), ShowsGuideAndForms(false), OptionsTicks(QStringLiteral("Forms")),
       TheNextStartOpens(kLayoutForms)});
}

}  // namespace
}  // namespace journeys
