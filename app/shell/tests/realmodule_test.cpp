// The host services with the real return module loaded from the program
// folder: which files it takes, and a saved return opened through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/modules/moduleloader.h"
#include "app/shell/navigator/navigatorsource.h"
#include "app/shell/startpage/startpage.h"
#include "app/shell/statusbar/monitorjump.h"
#include "app/shell/statusbar/monitorsource.h"
#include "app/shell/tests/testservices.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/variantstream.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

class RealModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_.SetServices(com::ComPtr<IKBServices>(services_.Get()));
    std::string error;
    ASSERT_TRUE(shell::LoadModules(manager_, platform::testing::ProgramFolder().string(), false, error)) << error;
    // The converter of last year's files, then the return module.
    ASSERT_EQ(manager_.DisplayOrder().Count(), 2);
  }
  // A copy of the saved return under the name given.
  std::u16string Return(const std::string& name) {
    const fs::path target = home_.Root() / name;
    fs::copy_file(fs::path(FISCORA_SOURCE_DIR) / "app/shell/qt/program/tests/data/return.S03", target);
    return Utf8ToWide(target.string());
  }
  IKBModule* ReturnModule() const { return manager_.DisplayOrder().At(1)->Module.Get(); }

  platform::testing::TempHome home_;
  // Outlives the manager: the modules report to it as the manager lets them go.
  TLiveObjects live_{[] { return false; }, [] {}};
  TModuleManager manager_{"\\Software\\Orvane\\Test"};
  com::ComPtr<shelltest::TestServices> services_{new shelltest::TestServices(manager_, live_)};
};

TEST_F(RealModuleTest, TheReturnModuleTakesItsFilesByExtension) {
  const std::u16string missing = Utf8ToWide((home_.Root() / "none").string());
  for (const char16_t* extension : {u".s03", u".S03", u".903", u".803"})
    EXPECT_EQ(services_->FindModuleForFile(missing + extension, 0, kPurposeOpenReturn).Get(), ReturnModule());
  EXPECT_EQ(services_->FindModuleForFile(missing + u".S003", 0, kPurposeOpenReturn), nullptr);
  EXPECT_EQ(services_->FindModuleForFile(missing + u".S03", 2, kPurposeOpenReturn), nullptr);
  EXPECT_EQ(services_->FindModuleByProductName(u"sa100 2003 personal").Get(), ReturnModule());
}

TEST_F(RealModuleTest, ASavedReturnIsOpenedThroughTheModuleThatTakesIt) {
  const std::u16string name = Return("Smith.S03");
  const com::ComPtr<IKBFile> file = services_->OpenFile(name, false);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetFileName(), name);
  EXPECT_EQ(file->GetDirectoryItem()->GetName(), "2003 SA100");
}

TEST_F(RealModuleTest, AFoundFileIsListedOnlyWhenAModuleReadsItsHeader) {
  EXPECT_TRUE(IsReadableReturn(*services_.Get(), Return("Smith.S03")));
  const fs::path bad = home_.Root() / "Bad.S03";
  std::ofstream(bad) << "not a return";
  EXPECT_FALSE(IsReadableReturn(*services_.Get(), Utf8ToWide(bad.string())));
  const fs::path other = home_.Root() / "notes.txt";
  std::ofstream(other) << "text";
  EXPECT_FALSE(IsReadableReturn(*services_.Get(), Utf8ToWide(other.string())));
}

TEST_F(RealModuleTest, NavigatorAndMonitorsOverASavedReturn) {
  const com::ComPtr<IKBFile> file = services_->OpenFile(Return("Smith.S03"), false);
  ASSERT_NE(file, nullptr);
  IKBClient* client = file->GetClient();
  TClientNavigatorSource source(file->GetFormSet(), client);
  TFormNavigatorTree tree;
  tree.Refresh(source);
  const auto roots = tree.Roots();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots[0]->Caption, "Used forms");
  std::size_t forms = 0;
  std::size_t newCopies = 0;
  for (const TNavigatorNode* root : roots) {
    for (const TNavigatorNode* node : TFormNavigatorTree::Children(*root)) {
      ++forms;
      if (node->Copy != kNavigatorNewCopy) continue;
      ++newCopies;  // a copy yet to be made is captioned "#", not "#65536"
      EXPECT_EQ(node->Detail.find("65536"), std::string::npos) << node->Detail;
      EXPECT_NE(node->Detail.find("#)"), std::string::npos) << node->Detail;
    }
  }
  EXPECT_GT(forms, 0u);
  EXPECT_GT(newCopies, 0u);
  const auto target = NavigatorSearchTarget(source, "SA100");
  EXPECT_TRUE(target.has_value());
  EXPECT_FALSE(NavigatorSearchTarget(source, "no such form or field").has_value());

  // The module's own monitors evaluate over the return.
  TStatusPanels panels;
  TClientMonitorSource monitors(client, [](std::uint8_t) { return std::string(); });
  panels.Refresh(file->GetFormSet()->GetMonitors(), false, false, monitors);
  ASSERT_GT(panels.Panels().size(), 1u);
  for (std::size_t n = 1; n < panels.Panels().size(); ++n) EXPECT_NE(panels.Panels()[n].RightText, "ERROR") << n;
}

// "Jump" on a monitor finds the form that shows its field; a monitor of
// another kind, a formula that names no field and a place past the list
// find none.
TEST_F(RealModuleTest, AStandardMonitorsFieldIsFoundOnAFormThatShowsIt) {
  const com::ComPtr<IKBFile> file = services_->OpenFile(Return("Jump.S03"), false);
  ASSERT_NE(file, nullptr);
  IKBFormSet& formSet = *file->GetFormSet();
  IKBClient& client = *file->GetClient();
  TMonitorList monitors;
  monitors.Assign(*formSet.GetMonitors());
  ASSERT_GT(monitors.Count(), 0);
  const std::optional<TPagePosition> found = MonitorFieldPosition(formSet, client, monitors, 0);
  ASSERT_TRUE(found.has_value());
  ASSERT_NE(client.GetFormDef(found->FormNo), nullptr);
  EXPECT_GT(found->Field, 0);

  StoreMonitor(monitors, monitors.Count(), TMonitorItem{"Sum", "1+2", kMonitorStandard});
  StoreMonitor(monitors, monitors.Count(), TMonitorItem{"Code", "", kMonitorFieldCode});
  for (const std::int32_t index : {monitors.Count() - 2, monitors.Count() - 1, monitors.Count(), -1})
    EXPECT_FALSE(MonitorFieldPosition(formSet, client, monitors, index).has_value()) << index;
}

TEST_F(RealModuleTest, AFileThatIsNoReturnRaisesTheModulesError) {
  const fs::path bad = home_.Root() / "bad.S03";
  { std::ofstream(bad) << "not a return"; }
  EXPECT_THROW(services_->OpenFile(Utf8ToWide(bad.string()), false), std::exception);
}

// Last year's file: the converter registered beside the return module takes
// it by its extension, lists it with its taxpayer and brings it forward into a
// new return of this year's module.
TEST_F(RealModuleTest, LastYearsFileIsListedAndBroughtForwardThroughTheConverter) {
  const fs::path lastYear = home_.Root() / "Smith.TAX";
  fs::copy_file(fs::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/lastyear.TAX", lastYear);
  const std::u16string name = Utf8ToWide(lastYear.string());
  IKBModule* converter = manager_.DisplayOrder().At(0)->Module.Get();
  EXPECT_EQ(services_->FindModuleForFile(name, kAnyModuleInterface, kPurposeBringForward).Get(), converter);

  const com::ComPtr<IKBFileHeader> header = converter->ReadFileHeader(name);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetSurname(0), "Smith");

  const com::ComPtr<IKBFile> carried = converter->CarryForwardFromFile(name);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->GetModule(), ReturnModule());
}

// Every reference the program takes on the module's objects counts, those
// taken before the modules had the services too: in an automation start
// the count stays above 0 while any is held and ends the program once,
// when the last goes.
TEST(RealModuleLiveObjects, TheCountIsBackAtZeroWhenTheLastReferenceGoes) {
  platform::testing::TempHome home;
  int quits = 0;
  TLiveObjects live{[] { return true; }, [&quits] { ++quits; }};
  {
    TModuleManager manager{"\\Software\\Orvane\\Test"};
    com::ComPtr<shelltest::TestServices> services{new shelltest::TestServices(manager, live)};
    manager.SetServices(com::ComPtr<IKBServices>(services.Get()));
    std::string error;
    ASSERT_TRUE(shell::LoadModules(manager, platform::testing::ProgramFolder().string(), false, error)) << error;
    const std::int32_t modulesOnly = live.Count();
    EXPECT_GT(modulesOnly, 0);
    IKBModule* module = manager.DisplayOrder().At(1)->Module.Get();
    const com::ComPtr<IKBFile> file = module->CreateFile(kWordTrue);
    ASSERT_NE(file, nullptr);
    EXPECT_GT(live.Count(), modulesOnly);
  }
  EXPECT_EQ(live.Count(), 0);
  EXPECT_EQ(quits, 1);
}

}  // namespace
