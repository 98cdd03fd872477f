// The form tabs' window side over the real module: a form opened shows its
// page in a tab whose caption and tool tip are the module's captions.
#include "app/shell/window/formtabhost.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>
#include <string>

#include "app/lib/entry/component.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/viewer/shot/shotreturn.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/moduledef/formcaption.h"
#include "module/testing/modulepath.h"
#include "qtshared/testing/widgetapp.h"

namespace {

constexpr std::int16_t kMainReturn = 11;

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

TEST(FormTabHost, TheModulesCaptionAndToolTipShowTheirAccentsAndPoundSigns) {
  TestWidgetApplication();
  TShotReturn ret(ModuleLibraryPath());
  ret.Open("");
  QTabWidget control;
  TKBForm form;
  TKBController& controller = *NewComponent<TKBController>(form);
  TCaptionedTabHost host(
      control, controller, [&ret] { return ret.Client(); }, [](std::int16_t) {});
  TFormTabs tabs(host);
  host.SetTabs(&tabs);
  TPagePosition main;
  main.FormNo = kMainReturn;
  ASSERT_TRUE(tabs.OpenForm(main, 0));
  ASSERT_EQ(control.count(), 1);
  EXPECT_EQ(control.tabText(0), QString::fromUtf16(u"  &1. Zoë £5"));
  EXPECT_EQ(control.tabToolTip(0), QString::fromUtf16(u"Zoë's return, tax £5"));
  tabs.RemoveAllTabs();
}

}  // namespace
