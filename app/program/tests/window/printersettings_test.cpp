// The printer classes' stored printers at the start: loading the module,
// opening a return and showing the window ask the print system nothing (no
// printer list, no default printer, no device settings); the classes'
// printers are read when the program first needs a printer, and a start
// that prints nothing leaves them stored as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/print/setup/printerutils.h"
#include "app/print/setup/testing/testprinters.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/modules/modulemanager.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/printers.h"

namespace {

using shellwindowtest::ReturnWindow;

constexpr char kJacketClass[] = "SA jacket";
constexpr char kFormsClass[] = "SA forms";
constexpr char kGonePrinter[] = "Gone on LPT9:";  // stored, no longer installed

// The test printers, counting what is asked of the print system.
class TCountingDriver : public TMeasuredDriver {
 public:
  std::vector<std::string> asked;

  std::vector<TPrinterDevice> EnumPrinters() override {
    asked.push_back("printer list");
    return TMeasuredDriver::EnumPrinters();
  }
  std::string DefaultPrinter() override {
    asked.push_back("default printer");
    return TMeasuredDriver::DefaultPrinter();
  }
  std::optional<TDeviceMode> PrinterDeviceMode(const TPrinterDevice& device) override {
    asked.push_back("device settings of " + device.Device);
    return TMeasuredDriver::PrinterDeviceMode(device);
  }
  std::vector<TPaperBin> PaperBins(const TPrinterDevice& device) override {
    asked.push_back("paper bins of " + device.Device);
    return TMeasuredDriver::PaperBins(device);
  }
};

// The counting printers are the program's while the object lives.
class TProgramPrinterOn {
 public:
  explicit TProgramPrinterOn(TPrinterDriver& driver) : previous_(SetKBPrinter(std::make_unique<TKBPrinter>(driver))) {}
  ~TProgramPrinterOn() { SetKBPrinter(std::move(previous_)); }

 private:
  std::unique_ptr<TKBPrinter> previous_;
};

class PrinterClassesAtStart : public ReturnWindow {
 protected:
  // The return module's form set; its printer class named Name.
  static com::ComPtr<IKBFormSet> FormSet(TFrmFiscora2003Main& window) {
    const std::vector<com::ComPtr<IKBModule>> modules = ReturnModules(window.Manager());
    return modules.empty() ? com::ComPtr<IKBFormSet>() : modules.front().As<IKBFormSet>();
  }
  static const TKBPrinterInformation* Class(IKBFormSet& formSet, const std::string& name) {
    TKBPrinterCollection& classes = *formSet.GetPrinters();
    for (std::int32_t i = 0; i < classes.Count(); ++i)
      if (classes.Items(i)->Name == name) return classes.Items(i);
    return nullptr;
  }

  // Settings a user who chose the classes' printers left: the forms on the
  // inkjet, two copies, a left margin of 3 cm; the jacket on a printer
  // since removed.
  std::string StoreChosenPrinters() {
    TFrmFiscora2003Main& window = Start({});
    com::ComPtr<IKBFormSet> formSet = FormSet(window);
    EXPECT_TRUE(formSet) << window.ModuleLoadError();
    const std::string key = formSet ? formSet->GetRegistryKey() : std::string();
    formSet.Reset();  // the module's references go before the window that counts them
    Close();
    TRegIniFile(key).WriteBool("FormSelection", "UseDefaultPrinter", false);
    TRegIniFile printers(key + kPrintersSubkey);
    printers.WriteString(kFormsClass, kPrinterNameValue, "Inkjet on USB1");
    printers.WriteInteger(kFormsClass, "Copies", 2);
    printers.WriteInteger(kFormsClass, "LeftMargin", 300);
    printers.WriteString(kJacketClass, kPrinterNameValue, kGonePrinter);
    return key;
  }

  TCountingDriver driver_;
};

TEST_F(PrinterClassesAtStart, TheWindowWithItsReturnAsksNoPrinterAndAStartWithoutPrintingKeepsThemStored) {
  const std::string saved = SaveNewReturn("Printers.S03").string();
  const std::string key = StoreChosenPrinters();
  UseTestPrinters(driver_, {"LPT1:"}, {{"Upper tray", 1}});
  TProgramPrinterOn printers(driver_);
  TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
  ASSERT_NE(window.File(), nullptr);
  EXPECT_TRUE(driver_.asked.empty()) << "asked for the " << driver_.asked.front();
  com::ComPtr<IKBFormSet> formSet = FormSet(window);
  ASSERT_TRUE(formSet);
  const TKBPrinterInformation* forms = Class(*formSet.Get(), kFormsClass);
  ASSERT_NE(forms, nullptr);
  EXPECT_EQ(forms->LeftMargin, 300) << "the options are read at the start";
  formSet.Reset();
  Close();
  EXPECT_TRUE(driver_.asked.empty());
  TRegIniFile stored(key + kPrintersSubkey);
  EXPECT_EQ(stored.ReadString(kJacketClass, kPrinterNameValue, ""), kGonePrinter);
  EXPECT_EQ(stored.ReadString(kFormsClass, kPrinterNameValue, ""), "Inkjet on USB1");
  EXPECT_EQ(stored.ReadInteger(kFormsClass, "Copies", -1), 2);
}

// Every print, "Print One Form" and Print setup starts by taking the
// program's printer: the classes then have their stored printers, the
// default printer for one no longer installed.
TEST_F(PrinterClassesAtStart, TheFirstUseOfTheProgramsPrinterReadsTheStoredPrinters) {
  const std::string saved = SaveNewReturn("Printers.S03").string();
  StoreChosenPrinters();
  UseTestPrinters(driver_, {"LPT1:"}, {{"Upper tray", 1}});
  TProgramPrinterOn printers(driver_);
  TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
  ASSERT_NE(window.File(), nullptr);
  com::ComPtr<IKBFormSet> formSet = FormSet(window);
  ASSERT_TRUE(formSet);
  KBPrinter();
  EXPECT_FALSE(driver_.asked.empty());
  const TKBPrinterInformation* forms = Class(*formSet.Get(), kFormsClass);
  const TKBPrinterInformation* jacket = Class(*formSet.Get(), kJacketClass);
  ASSERT_NE(forms, nullptr);
  ASSERT_NE(jacket, nullptr);
  EXPECT_EQ(forms->PanelInfo.PrinterName, "Inkjet on USB1");
  const std::optional<TDeviceMode> mode = DecodeDeviceMode(forms->DeviceMode);
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->Copies, 2);
  EXPECT_EQ(forms->LeftMargin, 300);
  EXPECT_EQ(jacket->PanelInfo.PrinterName, "Laser on LPT1:");
  EXPECT_EQ(jacket->PanelInfo.BinName, "Upper tray");
  formSet.Reset();
  Close();
}

}  // namespace
