// The status bar's monitors with the real module, used as a user would: the
// plus button monitors the focused field, a double click on a monitor opens
// the form that shows its field.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"

namespace {

using shellwindowtest::FieldFrame;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

using shellwindowtest::MonitorPanel;

// The form that works out the tax calculation summary the module's monitors read.
constexpr std::int16_t kCalculationSummary = 95;

TEST_F(ReturnWindow, ThePlusButtonMonitorsTheFocusedField) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Plus.S03").string()});
  TStatusMonitors& monitors = window.StatusMonitors();
  const std::size_t panels = monitors.PanelCount();
  THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(browser, nullptr);
  shellwindowtest::TypeIntoFocusedBox(*browser, "25000");
  ASSERT_TRUE(browser->SetFocusFrame(FieldFrame(*browser, fields::SA100::kBox11_1), 0, false));
  QTest::mouseClick(&monitors.PlusButton(), Qt::LeftButton);
  ASSERT_EQ(monitors.PanelCount(), panels + 1);
  EXPECT_FALSE(monitors.PanelText(panels).isEmpty());
  // The monitor shows the figure as the form does.
  EXPECT_EQ(monitors.PanelValue(panels), QStringLiteral("25,000"));
  EXPECT_EQ(shellwindowtest::FieldText(*browser, fields::SA100::kBox11_1), "25,000");
}

// A double click jumps only where the forms show: in the interview layout
// it leaves the window as it is.
TEST_F(ReturnWindow, ADoubleClickOnAMonitorOpensTheFormOfItsField) {
  layoutMode_ = kLayoutInterview;
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Jump.S03").string()});
  TStatusMonitors& monitors = window.StatusMonitors();
  const std::size_t taxOwing = MonitorPanel(monitors, QStringLiteral("Tax owing (overpaid)"));
  ASSERT_NE(taxOwing, 0u);
  QStatusBar& bar = *window.statusBar();
  QPoint centre;
  for (QWidget* child : bar.findChildren<QWidget*>())
    if (child->parentWidget() != nullptr && child->isVisible() && child->geometry().width() > 0 &&
        monitors.PanelAt(child->geometry().center()) == static_cast<std::int32_t>(taxOwing))
      centre = child->geometry().center();
  ASSERT_FALSE(centre.isNull());
  const std::size_t backTrack = window.Tabs().BackTrack().size();
  QTest::mouseDClick(&bar, Qt::LeftButton, {}, centre);
  Settle();
  EXPECT_EQ(window.Tabs().BackTrack().size(), backTrack) << "no jump in the interview layout";

  shellwindowtest::ChooseLayout(window, kLayoutForms);
  QTest::mouseDClick(&bar, Qt::LeftButton, {}, centre);
  Settle();
  ASSERT_NE(window.Tabs().FrontView(), nullptr);
  EXPECT_EQ(window.Tabs().FrontView()->GetPosition().FormNo, kCalculationSummary);
  EXPECT_EQ(window.Tabs().BackTrack().size(), backTrack + 1) << "the place left can be gone back to";
}

}  // namespace
