// The Print Setup dialog over the return module's form set as its compiled
// module data defines it.
#include <gtest/gtest.h>

#include "app/lib/controls/qt/extlistview.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "app/print/setup/testing/testprinters.h"
#include "framework/formset/testing/plainformset.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"
#include "ret2003testpaths.h"

namespace {

TEST(PrintSetupReturnModule, ThreeClassesWithTheModulesDesignDefaults) {
  TestWidgetApplication();
  platform::testing::TempHome home;
  TMeasuredDriver driver;
  UseTestPrinters(driver, {"LPT1:"}, {{"Upper tray", 1}});
  TKBPrinter printer(driver);
  auto* formSet = new PlainFormSet();
  formSet->AddRef();
  formSet->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  {
    const auto source = ModuleFormSet(*formSet, "\\Software\\Orvane\\Fiscora2003\\2003 SA100");
    TDlgPrintSetup dialog(printer, FormSetTabs({source.get()}));
    QStringList rows;
    for (int i = 0; i < dialog.PrinterList().topLevelItemCount(); ++i)
      rows << dialog.PrinterList().topLevelItem(i)->text(0);
    EXPECT_EQ(rows, QStringList({"SA jacket", "SA forms", "Letters"}));
    const TKBPrinterInformation& forms = *formSet->GetPrinters()->Items(1);
    EXPECT_TRUE(forms.DefaultSizeToFit());
    EXPECT_EQ(forms.DefaultLeftMargin(), 200);
    EXPECT_EQ(forms.DefaultRightMargin(), 200);
    EXPECT_EQ(forms.DefaultTopMargin(), 50);
    EXPECT_EQ(forms.DefaultBottomMargin(), 50);
  }
  formSet->Release();
}

}  // namespace
