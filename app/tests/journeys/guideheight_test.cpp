// The dual layout as the user arranges it: the divider between the guide and
// the forms, dragged with the mouse, is where each later start shows it.
#include <gtest/gtest.h>

#include <QSplitter>
#include <QTest>
#include <stdexcept>
#include <string>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"

namespace journeys {
namespace {

// The divider under the guide, as the window shows it.
QWidget& GuideDivider(Journey& journey) {
  auto* splitter = journey.Window().findChild<QSplitter*>(QStringLiteral("splGuidepost"));
  if (splitter == nullptr || splitter->count() < 2) throw std::runtime_error("the window shows no guide divider");
  return *splitter->handle(1);
}

// How far down the window the divider lies: the guide's height as the user
// sees it.
int GuideDividerTop(Journey& journey) {
  QWidget& divider = GuideDivider(journey);
  return divider.mapTo(&journey.Window(), QPoint(0, 0)).y();
}

TStep DragGuideDivider(int pixels) {
  return {"drag the divider under the guide " + std::to_string(pixels) + " pixels down", [pixels](Journey& journey) {
            QWidget& divider = GuideDivider(journey);
            const QPoint grip = divider.rect().center();
            QTest::mousePress(&divider, Qt::LeftButton, {}, grip);
            QTest::mouseMove(&divider, grip + QPoint(0, pixels));
            QTest::mouseRelease(&divider, Qt::LeftButton, {}, grip + QPoint(0, pixels));
            Journey::Settle();
          }};
}

// File > Exit with the return open: the program asks to close it first.
Steps ExitProgram() { return {AnswerDialog("OK"), Menu({"File", "Exit"})}; }

TEST_F(Journey, TheGuideComesBackAtTheHeightTheUserDraggedItTo) {
  StartWindow({}, {.Layout = kLayoutDual});
  Run({Menu({"File", "New"}), SaveAs("Dual.S03")});
  const int shownFirst = GuideDividerTop(*this);
  Run({DragGuideDivider(-40)});
  const int left = GuideDividerTop(*this);
  ASSERT_LT(left, shownFirst) << "the drag did not move the divider";
  Run(ExitProgram());

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start) + " after the drag");
    StartWindow({HomeFile("Dual.S03").string()}, {.Layout = kLayoutDual});
    Run(Steps{Check("the divider is where the user left it",
                    [left](Journey& journey) { EXPECT_EQ(GuideDividerTop(journey), left); })} +
        ExitProgram());
  }
}

}  // namespace
}  // namespace journeys
