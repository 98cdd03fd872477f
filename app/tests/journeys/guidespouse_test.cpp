// A couple's return in the Guidepost layout: the guide leads to the other
// client's pages, and what is typed there is that client's.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "app/interview/qt/interviewpane.h"
#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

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
  const TBox interest = NumberBox(SA100::kShape, SA100::kBox10_1);
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({OpenFile("Couple.S03"), NoFormShown(), ClickGuideLink(QStringLiteral("Switch to Smith, Mary")),
       GuideWorksOn(QStringLiteral("Smith, Mary")), NoFormShown(), ClickGuidepost("Your tax return"),
       GuideTo(interest, 10), TypeIntoGuide(interest, "250"), ClickGuideLink(QStringLiteral("Switch to Smith, John")),
       GuideWorksOn(QStringLiteral("Smith, John")), ClickGuidepost("Your tax return"), GuideTo(interest, 10),
       TypeIntoGuide(interest, "40"), Press(Qt::Key_S, Qt::ControlModifier)});
  ExpectStored("Couple.S03", {{OfSpouse(interest), "250.00"}, {interest, "40.00"}});
}

}  // namespace
}  // namespace journeys
