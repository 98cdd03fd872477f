// A form's schedule page in a tab of its own: its view of the form opens
// beside the form's tab, and the schedule page's "Close Form" closes its tab and
// leaves the return open.
#include <gtest/gtest.h>

#include <QMenu>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/scheduletabview.h"
#include "framework/datamodel.h"
#include "framework/module/ikbformset.h"

namespace {

using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

// The main return named as having a schedule page, for one test: the
// module's data has none, and a page number below 1 shows an empty page.
class ScheduleTab : public ReturnWindow {
 protected:
  void NameSchedulePage(TFrmFiscora2003Main& window) {
    form_ = window.File()->GetFormSet()->GetFormInfo(fields::SA100::kForm, 0);
    ASSERT_NE(form_, nullptr);
    saved_ = form_->RSINumber;
    form_->RSINumber = -1;
  }
  void TearDown() override {
    if (form_ != nullptr) form_->RSINumber = saved_;
  }

 private:
  TFormInformationAbstract* form_ = nullptr;
  std::int16_t saved_ = 0;
};

TEST_F(ScheduleTab, CloseFormOnTheSchedulePageClosesItsTabAndLeavesTheReturnOpen) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Schedule.S03").string()});
  NameSchedulePage(window);
  ASSERT_TRUE(window.Tabs().OpenForm(TPagePosition{fields::SA100::kForm}, kOpenToFront | kOpenFocus));
  const std::size_t tabs = window.Tabs().Count();
  // The module shows no "RSI view" command (its clients never grant it), so
  // the schedule view of the form is opened as the command would open it.
  TPagePosition scheduleView{fields::SA100::kForm};
  scheduleView.ViewFlags = kScheduleViewFlag;
  ASSERT_TRUE(window.Tabs().OpenForm(scheduleView, kOpenToFront | kOpenFocus));
  Settle();
  auto* schedule = dynamic_cast<TScheduleTabView*>(window.Tabs().FrontView());
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(window.Tabs().Count(), tabs + 1);
  EXPECT_EQ(schedule->GetPosition().FormNo, fields::SA100::kForm);
  EXPECT_EQ(window.FormTabControl().currentWidget(), schedule->Widget());

  // The form's own tab is still there, behind.
  EXPECT_EQ(window.Tabs().Count(), tabs + 1);

  auto* menu = schedule->Widget()->findChild<QMenu*>(QStringLiteral("RSIPopUp"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Print"));
  menu->actions()[1]->trigger();  // "Close Form"
  Settle();
  EXPECT_EQ(window.Tabs().Count(), tabs);
  for (std::size_t i = 0; i < window.Tabs().Count(); ++i) {
    EXPECT_EQ(dynamic_cast<TScheduleTabView*>(window.Tabs().Tab(i).View.get()), nullptr);
  }
  EXPECT_TRUE(window.File());
}

}  // namespace
