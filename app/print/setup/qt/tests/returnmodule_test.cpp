// The Print Setup dialog over the return module's form set as its compiled
// module data defines it.
#include <gtest/gtest.h>

#include "app/lib/controls/qt/extlistview.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "app/print/setup/testing/testprinters.h"
#include "framework/formset/testing/plainformset.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa150topslicing.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/fields/sasummary.h"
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
    // Each row says what it prints: the return itself on the jacket, every
    // other page on the forms, the list printouts on the letters.
    const auto tip = [&dialog](int row) { return dialog.PrinterList().topLevelItem(row)->toolTip(0); };
    EXPECT_EQ(tip(0), "Prints: Core return");
    EXPECT_TRUE(tip(1).startsWith("Prints: Employment, Share schemes")) << tip(1).toStdString();
    EXPECT_TRUE(tip(1).endsWith("Working sheets, Calculations, Summary")) << tip(1).toStdString();
    EXPECT_EQ(tip(2), "Prints: Memo Summary, Audit Summary, Tape Summary, Variance Summary");
    const TKBPrinterInformation& forms = *formSet->GetPrinters()->Items(1);
    EXPECT_TRUE(forms.DefaultSizeToFit());
    EXPECT_EQ(forms.DefaultLeftMargin(), 200);
    EXPECT_EQ(forms.DefaultRightMargin(), 200);
    EXPECT_EQ(forms.DefaultTopMargin(), 50);
    EXPECT_EQ(forms.DefaultBottomMargin(), 50);
  }
  formSet->Release();
}

// Each form's printer class, as its row says: the main return and personal
// information on "SA jacket", the supplementary pages and working sheets on
// "SA forms", the audit report, memos and tapes on "Letters".
TEST(PrintSetupReturnModule, EachFormPrintsOnItsOwnClass) {
  auto* formSet = new PlainFormSet();
  formSet->AddRef();
  formSet->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
  const struct {
    std::int32_t form;
    std::int16_t printerClass;
  } cases[] = {{fields::SAInfo::kForm, 0},
               {fields::SA100::kForm, 0},
               {fields::SA103::kForm, 1},
               {fields::SA105::kForm, 1},
               {fields::SASummary::kForm, 1},
               {fields::SA150TopSlicing::kForm, 1},
               {formSet->GetAuditFormNumber(), 2},
               {formSet->FindFormByShortName("MemoSummary", -1), 2},
               {formSet->FindFormByShortName("TapeSummary", -1), 2}};
  for (const auto& c : cases) {
    TFormInformationAbstract* form = formSet->GetFormInfo(c.form, -1);
    ASSERT_NE(form, nullptr) << c.form;
    EXPECT_EQ(form->GetPrinterCategory(), c.printerClass) << c.form;
  }
  formSet->Release();
}

}  // namespace
