// Keys reach what they name: Alt and a menu title's letter opens that menu
// in every layout, and the module's shortcut (Ctrl+J, the main return)
// brings its form to the front whatever the layout or the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <ostream>

#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "module/calc/fields/sa101.h"

namespace journeys {
namespace {

struct TLayoutCase {
  std::int32_t Layout;
  const char* Name;
  // The Options item chosen by its letter, and the layout it brings.
  Qt::Key Letter;
  std::int32_t Chosen;
};
constexpr TLayoutCase kLayoutCases[] = {
    {kLayoutInterview, "Guidepost", Qt::Key_F, kLayoutForms},
    {kLayoutForms, "Forms", Qt::Key_D, kLayoutDual},
    {kLayoutDual, "Dual", Qt::Key_G, kLayoutInterview},
};

void PrintTo(const TLayoutCase& layout, std::ostream* out) { *out << layout.Name; }

class KeysInLayout : public Journey, public ::testing::WithParamInterface<TLayoutCase> {};

// Alt+O opens Options (not Form), and the layout's letter there changes the layout.
TEST_P(KeysInLayout, AltOOpensOptionsAndItsLetterChoosesALayout) {
  const TLayoutCase layout = GetParam();
  StartWindow({}, {.Layout = layout.Layout});
  Run({Menu({"File", "New"}), Press(Qt::Key_O, Qt::AltModifier),
       Check("the Options menu is open",
             [](Journey& journey) {
               QAction* entry = MenuBarEntry(journey.Window(), QStringLiteral("Options"));
               ASSERT_NE(entry, nullptr);
               QMenu* options = entry->menu();
               ASSERT_NE(options, nullptr);
               ASSERT_TRUE(Journey::WaitFor("the Options menu open", [options] { return options->isVisible(); }))
                   << "the menu open: "
                   << (QApplication::activePopupWidget() != nullptr
                           ? QApplication::activePopupWidget()->windowTitle().toStdString()
                           : std::string("none"));
               EXPECT_EQ(QApplication::activePopupWidget(), options);
             }),
       Press(layout.Letter), Check("the layout chosen is in use", [layout](Journey& journey) {
         EXPECT_TRUE(Journey::WaitFor("the menu closed", [] { return QApplication::activePopupWidget() == nullptr; }));
         EXPECT_EQ(journey.Window().Interview()->Layouts().LayoutMode(), layout.Chosen);
       })});
}

// The form in front is the main return, shown to the user.
TStep MainReturnInFront() {
  return Check("the main return is in front and shown", [](Journey& journey) {
    QTabWidget& tabs = journey.Window().FormTabControl();
    ASSERT_TRUE(Journey::WaitFor("a form shown", [&] { return tabs.isVisible() && tabs.count() > 0; }))
        << "no form shows";
    const QString shown = tabs.tabBar()->tabText(tabs.currentIndex()).remove(QLatin1Char('&')).trimmed();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" SA100"))) << "the tab in front is " << shown.toStdString();
    EXPECT_TRUE(journey.FrontBrowser().isVisible());
  });
}

TEST_P(KeysInLayout, CtrlJBringsTheMainReturnToTheFront) {
  const TLayoutCase layout = GetParam();
  StartWindow({}, {.Layout = layout.Layout});
  Steps steps{Menu({"File", "New"})};
  // Where the forms show, another form in front first, the navigator with the keyboard.
  if (layout.Layout != kLayoutInterview) steps.push_back(Navigate("Employment (SA101#)"));
  Run(steps + Steps{Press(Qt::Key_J, Qt::ControlModifier), MainReturnInFront()});
}

// With the keyboard in a box of another form, Ctrl+J still reaches the main return.
TEST_F(Journey, CtrlJFromABoxOfAnotherForm) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"),
       ClickBox(NumberBox(fields::SA101::kShape, fields::SA101::kBox1_8)), Press(Qt::Key_J, Qt::ControlModifier),
       MainReturnInFront()});
}

INSTANTIATE_TEST_SUITE_P(Journey, KeysInLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
}  // namespace journeys
