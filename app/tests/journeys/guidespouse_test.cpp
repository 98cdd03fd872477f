// A couple's return in the Guidepost layout: the guide leads to the other
// client's pages, and what is typed there is that client's.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTabWidget>

#include "app/interview/qt/interviewpane.h"
#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace Untaxed = fields::SA100WSNotTaxedBankInterestTable;

// The interest of the first untaxed account, the first amount the return's
// own steps ask once savings are answered Yes.
const TBox kInterest = InFirstRow(NumberBox(Untaxed::kShape, Untaxed::kInterestReceived));
const TBox kSavings = ChoiceBox(SA100::kShape, SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice);

// Clicks the link of the guide that reads so.
TStep ClickGuideLink(const QString& caption) {
  return {"the guide's link " + caption.toStdString(), [caption](Journey& journey) {
            QStringList shown;
            // The lists are not Qt meta-objects of their own: found as widgets.
            for (QWidget* widget : journey.Guide().findChildren<QWidget*>()) {
              auto* links = dynamic_cast<TTaskListWidget*>(widget);
              if (links == nullptr || !links->isVisible()) continue;
              for (const TTaskItem& link : links->Model().Tasks) {
                if (!link.Visible) continue;
                if (ScreenText(link.Caption) == caption) {
                  ClickAsAUser(*links, ToQRect(link.Bounds).center());
                  return;
                }
                shown << ScreenText(link.Caption);
              }
            }
            FAIL() << "the guide's links read: " << shown.join(QStringLiteral(", ")).toStdString();
          }};
}

TStep GuideWorksOn(const QString& client) {
  return Check("the guide works on " + client.toStdString(), [client](Journey& journey) {
    auto* pages = journey.Window().findChild<QTabWidget*>(QStringLiteral("pgcGuidepost"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(1).toStdString(), "Prepare - " + client.toStdString());
  });
}

TEST_F(Journey, ACouplesSpouseIsReachedFromTheGuidepostLayout) {
  const TBox interest = kInterest;
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({OpenFile("Couple.S03"), NoFormShown(), ClickGuideLink(QStringLiteral("Switch to Smith, Mary")),
       GuideWorksOn(QStringLiteral("Smith, Mary")), NoFormShown(), ClickGuidepost("Your tax return"),
       GuideTo(kSavings, 10), TypeIntoGuide(kSavings, "Y"), GuideTo(interest, 10), TypeIntoGuide(interest, "250"),
       ClickGuideLink(QStringLiteral("Switch to Smith, John")), GuideWorksOn(QStringLiteral("Smith, John")),
       ClickGuidepost("Your tax return"), GuideTo(kSavings, 10), TypeIntoGuide(kSavings, "Y"), GuideTo(interest, 10),
       TypeIntoGuide(interest, "40"), Press(Qt::Key_S, Qt::ControlModifier)});
  ExpectStored("Couple.S03", {{OfSpouse(interest), "250.00"}, {interest, "40.00"}});
}

// The part of the widget's rectangle that shows on screen: what its
// parents leave of it, less what the status bar covers; in the window's
// coordinates.
QRect ShownOf(QWidget& widget, const QRect& rect, QWidget& window) {
  QRect shown(widget.mapTo(&window, rect.topLeft()), rect.size());
  for (QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window; parent = parent->parentWidget())
    shown &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
  if (QStatusBar* bar = window.findChild<QStatusBar*>(); bar != nullptr && bar->isVisible()) {
    const QRect covered(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    if (shown.intersects(covered)) shown.setBottom(std::min(shown.bottom(), covered.top() - 1));
  }
  return shown;
}

// Every link of the guide's side area (the tasks, the other client's link)
// shows whole; a list without a link takes no room.
TStep GuideLinksShowWhole(const std::string& where) {
  return Check("every link of the guide's side shows whole " + where, [](Journey& journey) {
    QWidget& window = journey.Window();
    int links = 0;
    for (QWidget* widget : journey.Guide().findChildren<QWidget*>()) {
      auto* list = dynamic_cast<TTaskListWidget*>(widget);
      if (list == nullptr || !list->isVisible() || list->objectName() == QStringLiteral("tslHelp")) continue;
      bool any = false;
      for (const TTaskItem& link : list->Model().Tasks) {
        if (!link.Visible) continue;
        any = true;
        ++links;
        const QRect bounds = ToQRect(link.Bounds);
        EXPECT_EQ(ShownOf(*list, bounds, window), QRect(list->mapTo(&window, bounds.topLeft()), bounds.size()))
            << "\"" << ScreenText(link.Caption).toStdString() << "\" is cut";
      }
      EXPECT_TRUE(any || list->height() == 0)
          << list->objectName().toStdString() << " shows an empty strip " << list->height() << " high";
    }
    EXPECT_GT(links, 0) << "the guide's side shows no link";
  });
}

class GuideLinks : public Journey, public ::testing::WithParamInterface<QSize> {};

TEST_P(GuideLinks, TheSpousesLinkAndTheTasksShowWhole) {
  const QSize size = GetParam();
  const TBox interest = kInterest;
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({}, {.Layout = kLayoutInterview, .Width = size.width(), .Height = size.height()});
  Run({OpenFile("Couple.S03"), GuideLinksShowWhole("on the first step"), ClickGuidepost("Your tax return"),
       GuideLinksShowWhole("on the return's first step"), GuideTo(kSavings, 10), TypeIntoGuide(kSavings, "Y"),
       GuideTo(interest, 10), ClickGuideBox(interest), GuideLinksShowWhole("beside an amount's tasks")});
}

INSTANTIATE_TEST_SUITE_P(Journey, GuideLinks, ::testing::Values(QSize(800, 600), QSize(1280, 1024)),
                         [](const auto& test) {
                           return "At" + std::to_string(test.param.width()) + "x" + std::to_string(test.param.height());
                         });

}  // namespace
}  // namespace journeys
