// The form tabs' window side over the real module: a form opened shows its
// page in a tab whose caption and hint are the module's captions, a tab
// dragged to another place takes its form there, and a control hidden in its
// window takes its tabs when it shows.
#include "app/shell/forms/qt/formtabhost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "app/lib/controls/qt/exttabbar.h"
#include "app/lib/entry/component.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/forms/qt/scheduletabview.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/shot/shotreturn.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/formcaption.h"
#include "module/testing/modulepath.h"
#include "qtshared/testing/widgetapp.h"

namespace {

constexpr std::int16_t kMainReturn = 11;
constexpr std::int16_t kEmployment = 28;

// The module's captions of a form, as a return's texts are: Windows-1252
// bytes, here with "ë" (0xEB) and "£" (0xA3).
class TCaptionedTabHost : public TShellTabHost {
 public:
  using TShellTabHost::TShellTabHost;
  std::string FormCaption(std::int32_t style, const TPagePosition&) override {
    return style == kCaptionTitle ? "Zo\xEB's return, tax \xA3"
                                    "5"
                                  : "Zo\xEB \xA3"
                                    "5";
  }
};

// A new return's tabs over a page control, the window's click on a tab
// reaching them as it does in the window.
template <class Host>
struct TabsOverANewReturn {
  TabsOverANewReturn() {
    ret.Open("");
    host.SetTabs(&tabs);
    QObject::connect(&control, &QTabWidget::currentChanged, [this](int index) { host.TabClicked(index); });
  }
  ~TabsOverANewReturn() { tabs.RemoveAllTabs(); }
  bool Open(std::int16_t formNo, std::int32_t flags) {
    TPagePosition position;
    position.FormNo = formNo;
    return tabs.OpenForm(position, flags);
  }

  QApplication& app = TestWidgetApplication();
  TShotReturn ret{ModuleLibraryPath()};
  TExtPageControl control;
  TKBForm form;
  TKBController& controller = *NewComponent<TKBController>(form);
  Host host{control, controller, [this] { return ret.Client(); }, [](std::int16_t) {}};
  TFormTabs tabs{host};
};

TEST(FormTabHost, TheModulesCaptionAndHintShowTheirAccentsAndPoundSigns) {
  TabsOverANewReturn<TCaptionedTabHost> shown;
  ASSERT_TRUE(shown.Open(kMainReturn, 0));
  ASSERT_EQ(shown.control.count(), 1);
  EXPECT_EQ(shown.control.tabText(0), QString::fromUtf16(u"  &1. Zoë £5"));
  EXPECT_EQ(ScreenText(shown.control.Tabs().Model().TabHint(0)), QString::fromUtf16(u"Zoë's return, tax £5"));
}

TEST(FormTabHost, ATabDraggedOntoAnotherTakesItsFormThereAndTheFirstDigit) {
  TabsOverANewReturn<TShellTabHost> shown;
  ASSERT_TRUE(shown.Open(kMainReturn, kOpenAtEnd | kOpenToFront));
  ASSERT_TRUE(shown.Open(kEmployment, kOpenAtEnd));
  TExtPageControl& control = shown.control;
  const TFormTabs& tabs = shown.tabs;
  control.resize(800, 600);
  control.show();
  QApplication::processEvents();
  ASSERT_EQ(control.count(), 2);
  QString employmentCaption = control.tabText(1);

  TExtTabBar& bar = control.Tabs();
  QTest::mousePress(&bar, Qt::LeftButton, {}, bar.tabRect(1).center());
  QTest::mouseMove(&bar, bar.tabRect(0).center());
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.tabRect(0).center());
  ASSERT_EQ(tabs.Count(), 2u);
  EXPECT_EQ(tabs.Tab(0).View->GetPage().FormNo, kEmployment);
  EXPECT_EQ(tabs.Tab(0).Caption.substr(0, 5), "  &1.");
  EXPECT_EQ(tabs.Tab(1).View->GetPage().FormNo, kMainReturn);
  EXPECT_EQ(control.tabText(0), employmentCaption.replace(QStringLiteral("&2."), QStringLiteral("&1.")));
  EXPECT_EQ(tabs.FrontIndex(), 0u);
  EXPECT_EQ(control.currentIndex(), 0);
}

// The guide's layout hides the forms: their tabs wait, with their views
// inside the window, and go into the control in order, the front one
// current, when it shows; a form brought forward then is current at once.
// A form is painted as a draft by its print flags' draft bit, as it prints:
// the main return's definition has bit 0 of its other flag byte set (it can
// be locked) and no draft bit, so it shows no watermark.
TEST(FormTabHost, OnlyTheDraftPrintFlagPaintsAWatermark) {
  TabsOverANewReturn<TShellTabHost> shown;
  ASSERT_TRUE(shown.Open(kMainReturn, kOpenToFront));
  IKBClient* client = shown.ret.Client();
  TFormInformationAbstract* form = client->GetFormSet()->GetFormInfo(kMainReturn, 0);
  ASSERT_NE(form->GetFlags() & 1, 0) << "the fixture's form can be locked";
  ASSERT_EQ(form->GetFormFlags() & kFormDraft, 0);
  auto* view = dynamic_cast<TBrowserTabView*>(shown.tabs.FrontView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Browser().Message(), QString());
}

TEST(FormTabHost, AControlHiddenInItsWindowTakesItsTabsWhenItShows) {
  TestWidgetApplication();
  QWidget window;
  auto* forms = new QWidget(&window);
  TabsOverANewReturn<TShellTabHost> shown;
  TExtPageControl& control = shown.control;
  const TFormTabs& tabs = shown.tabs;
  control.setParent(forms);
  forms->hide();
  window.resize(800, 600);
  window.show();
  ASSERT_TRUE(shown.Open(kMainReturn, kOpenAtEnd));
  ASSERT_TRUE(shown.Open(kEmployment, kOpenAtEnd | kOpenToFront));
  ASSERT_EQ(tabs.Count(), 2u);
  EXPECT_EQ(control.count(), 0);
  QWidget* front = TabWidgetOf(tabs.FrontView());
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->window(), &window);
  EXPECT_FALSE(front->isVisible());

  forms->show();
  ASSERT_EQ(control.count(), 2);
  EXPECT_EQ(control.widget(0), TabWidgetOf(tabs.Tab(0).View.get()));
  EXPECT_EQ(control.tabText(1), ScreenText(tabs.Tab(1).Caption));
  EXPECT_EQ(control.currentWidget(), front);
  EXPECT_TRUE(front->isVisible());

  ASSERT_TRUE(shown.Open(kMainReturn, kOpenToFront));
  EXPECT_EQ(control.count(), 2);
  EXPECT_EQ(control.currentWidget(), control.widget(0));
  control.setParent(nullptr);  // the fixture owns it
}

}  // namespace
