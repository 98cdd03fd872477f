// A new user's first look at the forms: in the layouts as they come, on a
// large and on a small screen, each form shows its box numbers, captions and
// value boxes whole, without scrolling sideways. What the user sees is kept
// beside the test (shots/), compared within a tolerance so that another
// version of the fonts does not count as a change.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <ostream>
#include <vector>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa103.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/referenceshot.h"

namespace journeys {
namespace {

struct TFitWindow {
  int Width;
  int Height;
  const char* Name;
};
constexpr TFitWindow kFitLarge{1280, 1024, "1280x1024"};
constexpr TFitWindow kFitSmall{1000, 800, "1000x800"};

struct TFitForm {
  const char* NavigatorItem;  // null: the form a new return shows first
  const char* Name;
};
const TFitForm kFitMainReturn{nullptr, "sa100"};
const TFitForm kFitSelfEmployment{"Self-employment (SA103#)", "sa103"};
const TFitForm kFitCapitalGains{"Capital gains (SA108", "sa108"};

// The page cannot scroll sideways and each value box lies inside what the
// page shows; answers how many value boxes it shows.
int ExpectBoxesWithinWidth(THTMLBrowser& page) {
  EXPECT_EQ(page.horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
  const int shown = page.viewport()->width();
  int boxes = 0;
  for (TBasicFrame* frame : page.Viewer().CursorMatrix) {
    if (dynamic_cast<TFieldFrame*>(frame) == nullptr) continue;
    const TFrameRect box = frame->GetPageRect();
    EXPECT_GE(box.Left, 0);
    EXPECT_LE(box.Right, shown) << "a value box is cut at the page's right edge";
    ++boxes;
  }
  return boxes;
}

// The page shows the whole width of its form.
void ExpectWidthWhole(THTMLBrowser& page) {
  EXPECT_GT(ExpectBoxesWithinWidth(page), 0) << "the page shows no value box";
}

TStep PageShowsItsWidthWhole() {
  return Check("the form in front shows its whole width",
               [](Journey& journey) { ExpectWidthWhole(journey.FrontBrowser()); });
}

TStep FormKeepsItsLook(const TFitForm& form, const TFitWindow& screen) {
  const std::string shot = std::string("app/tests/journeys/shots/") + form.Name + "-" + screen.Name + ".png";
  return Check("the form looks as kept in " + shot, [shot](Journey& journey) {
    ExpectImageLooksAlikeReference(journey.FrontBrowser().grab().toImage(), shot);
  });
}

Steps ShowFittedForm(const TFitForm& form) {
  Steps steps{Menu({"File", "New"})};
  if (form.NavigatorItem != nullptr) steps.push_back(Navigate(form.NavigatorItem));
  return steps;
}

void PrintTo(const TFitWindow& window, std::ostream* out) { *out << window.Name; }
void PrintTo(const TFitForm& form, std::ostream* out) { *out << form.Name; }

class FormsFit : public Journey, public ::testing::WithParamInterface<std::tuple<TFitWindow, TFitForm>> {};

TEST_P(FormsFit, AFormShowsItsBoxesWholeInTheFormsLayout) {
  const auto& [screen, form] = GetParam();
  StartWindow({}, {.Width = screen.Width, .Height = screen.Height});
  Run(ShowFittedForm(form) + Steps{PageShowsItsWidthWhole(), FormKeepsItsLook(form, screen)});
}

INSTANTIATE_TEST_SUITE_P(Journey, FormsFit,
                         ::testing::Combine(::testing::Values(kFitLarge, kFitSmall),
                                            ::testing::Values(kFitMainReturn, kFitSelfEmployment, kFitCapitalGains)),
                         [](const auto& test) {
                           return std::string(std::get<1>(test.param).Name) + "At" + std::get<0>(test.param).Name;
                         });

// The dual layout's forms below the interview fit their pane too.
TEST_F(Journey, AFormShowsItsBoxesWholeInTheDualLayoutOnASmallScreen) {
  StartWindow({}, {.Layout = kLayoutDual, .Width = kFitSmall.Width, .Height = kFitSmall.Height});
  Run(Steps{Menu({"File", "New"})} + Steps{PageShowsItsWidthWhole()});
}

// On the least screen the program takes, 800 by 600, the forms layout's
// forms fit beside the navigator: a business's long name included.
class FormsFitSmallest : public Journey, public ::testing::WithParamInterface<TFitForm> {};

TEST_P(FormsFitSmallest, AFormShowsItsBoxesWholeAt800x600) {
  StartWindow({}, {.Width = 800, .Height = 600});
  Run(ShowFittedForm(GetParam()) + Steps{PageShowsItsWidthWhole()});
}

INSTANTIATE_TEST_SUITE_P(Journey, FormsFitSmallest,
                         ::testing::Values(kFitMainReturn, kFitSelfEmployment, kFitCapitalGains),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(Journey, ABusinesssLongNameShowsWholeAt800x600) {
  StartWindow({}, {.Width = 800, .Height = 600});
  Run(ShowFittedForm(kFitSelfEmployment) +
      Steps{TypeInto(TextBox(fields::SA103::kShape, fields::SA103::kBox3_1Text, 1), "Smith Plumbing Service"),
            PageShowsItsWidthWhole()});
}

// The status bar's figures at the least size the window takes: each
// monitor's figure shows every digit, inside the bar, over no other panel.
TEST_F(Journey, TheMonitorsFiguresShowWholeAtTheLeastWindowSize) {
  StartWindow();
  Run({Menu({"File", "New"}),
       Navigate("Employment (SA101#)"),
       TypeInto(NumberBox(fields::SA101::kShape, fields::SA101::kBox1_8), "80000"),
       {"the window made as small as it goes",
        [](Journey& journey) {
          QWidget& window = journey.Window();
          window.resize(1, 1);
          ASSERT_TRUE(Journey::WaitFor("the window at its least size", [&] {
            return window.width() == std::max(window.minimumWidth(), 1) &&
                   window.height() == std::max(window.minimumHeight(), 1);
          }));
          Journey::Settle();
        }},
       Check("each figure shows whole", [](Journey& journey) {
         QStatusBar& bar = *journey.Window().statusBar();
         std::vector<QRect> figures;
         for (QLabel* label : bar.findChildren<QLabel*>()) {
           const QString text = label->text();
           if (!label->isVisible() || !text.contains(QRegularExpression(QStringLiteral("[0-9]")))) continue;
           SCOPED_TRACE(text.toStdString());
           const QRect shown(label->mapTo(&bar, QPoint(0, 0)), label->size());
           EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text))
               << "the figure is cut";
           EXPECT_TRUE(bar.rect().contains(shown)) << "the figure lies outside the bar";
           for (const QRect& other : figures) EXPECT_FALSE(other.intersects(shown)) << "two figures overlap";
           figures.push_back(shown);
         }
         EXPECT_GE(figures.size(), 3u) << "the monitors' figures shown";
       })});
}

// Every tab of a bar can be reached: it lies inside the bar, or the bar
// shows its scroll buttons; the bar lies inside the window.
void ExpectEveryTabReachable(QTabBar& bar, QWidget& window) {
  ASSERT_TRUE(bar.isVisible());
  const QRect placed(bar.mapTo(&window, QPoint(0, 0)), bar.size());
  EXPECT_LE(placed.right(), window.width() - 1) << "the bar passes the window's edge";
  bool buttons = false;
  for (QToolButton* button : bar.findChildren<QToolButton*>()) buttons = buttons || button->isVisible();
  for (int i = 0; i < bar.count(); ++i)
    EXPECT_TRUE(buttons || bar.rect().contains(bar.tabRect(i)))
        << "\"" << bar.tabText(i).toStdString() << "\" is cut and the bar cannot scroll to it";
}

// A couple with long names at 800 by 600: the guide's Prepare, Check and
// Finish tabs, named after the client, are each reachable, and the window
// keeps the screen's width.
TEST_F(Journey, TheGuidesTabsWithLongNamesAreReachableAt800x600) {
  MakeReturn("Long.S03", "longnames.txt");
  StartWindow({}, {.Layout = kLayoutDual, .Width = 800, .Height = 600});
  Run({OpenFile("Long.S03"), Check("every tab is reachable", [](Journey& journey) {
         QWidget& window = journey.Window();
         EXPECT_EQ(window.width(), 800) << "the window grew past the screen's width";
         QTabWidget& pages = journey.Window().Interview()->PageControl();
         ASSERT_TRUE(pages.tabText(3).contains(QStringLiteral("Montgomery"))) << pages.tabText(3).toStdString();
         ExpectEveryTabReachable(*pages.tabBar(), window);
         ExpectEveryTabReachable(*journey.Window().FormTabControl().tabBar(), window);
       })});
}

// The guide's pages fit their pane as the forms do when the window is
// restored from a large size to a small one.
constexpr TFitWindow kFitRestored{800, 600, "800x600"};
constexpr TFitWindow kFitMedium{1000, 700, "1000x700"};

// The window restored to Screen's size, as a user drags it.
TStep WindowRestoredTo(const TFitWindow& screen) {
  return {"the window restored to " + std::string(screen.Name), [screen](Journey& journey) {
            journey.Window().resize(screen.Width, screen.Height);
            ASSERT_TRUE(qttesting::WaitUntil([&] { return journey.Window().width() == screen.Width; }));
          }};
}

class GuideFits : public Journey, public ::testing::WithParamInterface<TFitWindow> {};

TEST_P(GuideFits, TheGuidesPageShowsItsBoxesWhole) {
  const TFitWindow screen = GetParam();
  const std::string shot = std::string("app/tests/journeys/shots/guide-") + screen.Name + ".png";
  StartWindow({}, {.Layout = kLayoutInterview});
  const TBox savings = ChoiceBox(fields::SA100::kShape, fields::SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice);
  const TBox interest = InFirstRow(NumberBox(fields::SA100WSNotTaxedBankInterestTable::kShape,
                                             fields::SA100WSNotTaxedBankInterestTable::kInterestReceived));
  Run({Menu({"File", "New"}), ClickGuidepost("Your tax return"), GuideTo(savings, 10), TypeIntoGuide(savings, "Y"),
       GuideTo(interest, 10), WindowRestoredTo(screen),
       Check("the guide's page shows its whole width",
             [](Journey& journey) { ExpectWidthWhole(journey.Guide().Browser()); }),
       Check("the guide looks as kept in " + shot,
             [shot](Journey& journey) { ExpectImageLooksAlikeReference(journey.Guide().grab().toImage(), shot); })});
}

// Every step of the guide, each section's page shown in the guide's pane of a
// window restored to 800 by 600, fits the pane: the guide asks its boxes in
// a narrow column, so no step may need the page scrolled sideways, and a
// step asks no more boxes than the pane shows at once.
TEST_F(Journey, EveryStepOfTheGuideFitsItsPaneAt800x600) {
  constexpr std::int32_t kFirstStep = 112, kLastStep = 377, kRoot = 113;
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({Menu({"File", "New"}), WindowRestoredTo(kFitRestored),
       Check("each step shows its boxes within the pane's width", [](Journey& journey) {
         TNewTutorial& guide = journey.Guide();
         int asking = 0;
         for (std::int32_t step = kFirstStep; step <= kLastStep; ++step) {
           if (step == kRoot) continue;  // the tree's root has no page
           ASSERT_TRUE(guide.ShowPage(kLinkInterviewPage, step, 0, false, THistoryMode::Keep, 0, 0)) << step;
           Journey::Settle();
           SCOPED_TRACE("step " + std::to_string(step) + ": " + guide.TitleLabel().text().toStdString());
           if (ExpectBoxesWithinWidth(guide.Browser()) > 0) ++asking;
           EXPECT_EQ(guide.Browser().verticalScrollBar()->maximum(), 0) << "the step's boxes need the page scrolled";
           const QLabel& title = guide.TitleLabel();
           EXPECT_LE(title.fontMetrics().horizontalAdvance(title.text()), title.contentsRect().width())
               << "the step's title is cut at the pane's edge";
         }
         EXPECT_GT(asking, 200) << "the steps that ask boxes";
       })});
}

INSTANTIATE_TEST_SUITE_P(Journey, GuideFits, ::testing::Values(kFitRestored, kFitMedium),
                         [](const auto& test) { return std::string("At") + test.param.Name; });

}  // namespace
}  // namespace journeys
