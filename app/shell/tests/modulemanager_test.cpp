// The module manager with fake modules: the two orders, the current
// modules, the languages and the settings.
#include "app/shell/modules/modulemanager.h"

#include <gtest/gtest.h>

#include "app/shell/tests/fakemodules.h"
#include "base/regini.h"
#include "base/testing/localescope.h"
#include "base/userlocale.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/variantstream.h"
#include "platform/testing/temphome.h"

namespace {

using shelltest::FakeConverter;
using shelltest::FakeFormSet;
using shelltest::Hold;
using shelltest::kConverterClass;
using shelltest::ModuleTraits;
using shelltest::Traits;
using Languages = std::vector<uint16_t>;

constexpr char kAppKey[] = "\\Software\\Orvane\\Test";
constexpr GUID kClassA = com::MakeGuid("{00000000-0000-0000-0000-00000000000A}");
constexpr GUID kClassB = com::MakeGuid("{00000000-0000-0000-0000-00000000000B}");
// The same key as the real return module's. Most tests pair it with 0x40000000, which sorts just
// behind it.
constexpr std::int32_t kReturnSortKey = 0x3F00003F;

class ModuleManagerTest : public ::testing::Test {
 protected:
  // The services are set before any module is registered, because registration hands them on to
  // the module.
  ModuleManagerTest() { manager_.SetServices(com::ComPtr<IKBServices>(&services_)); }

  // The pointer given back in made does not keep the form set alive. A test that drops the
  // returned module relies on the manager's reference while it uses made.
  com::ComPtr<IKBModule> RegisterFormSet(const GUID& classId, ModuleTraits traits,
                                         const Languages& languages = {0x0809}, FakeFormSet** made = nullptr) {
    FakeFormSet* raw = nullptr;
    com::ComPtr<IKBModule> module = Hold(raw, std::move(traits), languages);
    manager_.RegisterModule(classId, module);
    if (made) *made = raw;
    return module;
  }
  com::ComPtr<IKBModule> RegisterConverter() {
    FakeConverter* raw = nullptr;
    // Sort key 0 puts the converter in front of the form sets, which is why tests asking for the
    // first form set must see it passed over.
    com::ComPtr<IKBModule> module = Hold(raw, Traits(u"Converter", 0));
    manager_.RegisterModule(kConverterClass, module);
    return module;
  }
  static std::vector<std::u16string> Names(const TKBSortedModuleList& list) {
    std::vector<std::u16string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.At(i)->Module->GetProductName());
    return names;
  }

  // Members are destroyed in reverse order, so the manager goes first, while the services it
  // points to and the temporary home still exist.
  platform::testing::TempHome home_;
  base::testing::LocaleScope locale_;
  RecordingServices services_;
  TModuleManager manager_{kAppKey};
};

TEST_F(ModuleManagerTest, ModulesAreOrderedByTheirKeysTheLaterOfEqualKeysFirst) {
  RegisterFormSet(kClassA, Traits(u"A", kReturnSortKey));
  RegisterConverter();
  RegisterFormSet(kClassB, Traits(u"B", 0x3F000001));
  // The keys 0, 0x3F000001 and 0x3F00003F give the same sequence in both lists, whatever the order
  // of registration.
  EXPECT_EQ(Names(manager_.DisplayOrder()), (std::vector<std::u16string>{u"Converter", u"B", u"A"}));
  EXPECT_EQ(Names(manager_.RecognitionOrder()), (std::vector<std::u16string>{u"Converter", u"B", u"A"}));

  // This key is small in its high byte and large in its low one. For display C goes in front of B
  // and A, for recognition behind them, where the low bytes run 00, 01, 3F, 40. The class is
  // already registered, and the module is added beside the earlier one instead of replacing it.
  RegisterFormSet(kClassB, Traits(u"C", 0x01000040));
  EXPECT_EQ(Names(manager_.DisplayOrder()), (std::vector<std::u16string>{u"Converter", u"C", u"B", u"A"}));
  EXPECT_EQ(Names(manager_.RecognitionOrder()), (std::vector<std::u16string>{u"Converter", u"B", u"A", u"C"}));
}

TEST_F(ModuleManagerTest, RegistrationFillsTheRecordAndHandsTheModuleItsServicesAndDirectories) {
  FakeFormSet* made = nullptr;
  ModuleTraits traits = Traits(u"A", kReturnSortKey);
  traits.directories = {{"2003 SA100", ""}};
  const com::ComPtr<IKBModule> module = RegisterFormSet(kClassA, traits, {0x0809}, &made);
  const TKBModuleRecord* record = manager_.DisplayOrder().At(0);
  // The link runs both ways: the record holds the module and the module knows its record, so the
  // record has to stay at the same address.
  EXPECT_EQ(module->GetModuleRecord(), record);
  EXPECT_EQ(record->ClassID, kClassA);
  EXPECT_EQ(record->SortKey, 0x3F00003Fu);
  // The plain manager has no image lists, so both indexes keep the value that means no image.
  EXPECT_EQ(record->SmallImageIndex, -1);
  EXPECT_EQ(record->LargeImageIndex, -1);
  EXPECT_EQ(module->GetServices().Get(), &services_);
  ASSERT_EQ(made->directories.size(), 1u);
  // The manager lists the very object the module made, not a copy of it.
  EXPECT_EQ(manager_.Directories().At(0), made->directories[0].Get());
}

TEST_F(ModuleManagerTest, AModuleFailingItsRegistrationIsInNeitherList) {
  FakeFormSet* raw = nullptr;
  ModuleTraits traits;
  traits.throwOnDirectories = true;
  const com::ComPtr<IKBModule> module = Hold(raw, traits, Languages{0x0809});
  // The exception reaches the caller, and a module that fails while giving its directories leaves
  // no half-made record in either list.
  EXPECT_THROW(manager_.RegisterModule(kClassA, module), std::runtime_error);
  EXPECT_EQ(manager_.DisplayOrder().Count(), 0);
  EXPECT_EQ(manager_.RecognitionOrder().Count(), 0);
}

TEST_F(ModuleManagerTest, TheCurrentModuleFollowsItsPurposesAndIgnoresTheConverter) {
  // With no module registered there is nothing to fall back on, so the result is null.
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), nullptr);
  const com::ComPtr<IKBModule> converter = RegisterConverter();
  const com::ComPtr<IKBModule> a = RegisterFormSet(kClassA, Traits(u"A", kReturnSortKey));
  const com::ComPtr<IKBModule> b = RegisterFormSet(kClassB, Traits(u"B", 0x40000000));
  // Nothing chosen: the first form set in display order, never the converter.
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeDialogs), a);

  // Only the module for files is chosen. Dialogs have no choice of their own yet and follow it.
  manager_.SetCurrentModule(kModulePurposeFiles, b);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), b);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeDialogs), b);

  // The choice for dialogs stands alone from here on and does not change the one for files.
  manager_.SetCurrentModule(kModulePurposeDialogs, a);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), b);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeDialogs), a);

  // Choosing the converter has no effect at all: the earlier choice stays and isn't cleared.
  manager_.SetCurrentModule(kModulePurposeFiles, converter);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), b);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeDialogs), a);

  // Null takes the choice back, so the first form set in display order counts again. That is A, as
  // 0x3F00003F is below 0x40000000.
  manager_.SetCurrentModule(kModulePurposeFiles, nullptr);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), a);
}

TEST_F(ModuleManagerTest, StoredNamesMatchWithoutAmpersandsAndInTheSameLetterCase) {
  const com::ComPtr<IKBModule> a = RegisterFormSet(kClassA, Traits(u"Tax &Return", kReturnSortKey));
  const com::ComPtr<IKBModule> b = RegisterFormSet(kClassB, Traits(u"Other", 0x40000000));
  TRegIniFile settings(kAppKey);
  // The product name is stored without its ampersand, so the manager has to strip it from the
  // module's name before comparing.
  settings.WriteString("Modules", "MRUFile", "Tax Return");
  // This differs from the product name in letter case alone, which is enough for the stored name
  // to match no module.
  settings.WriteString("Modules", "MRUDialog", "tax return");
  manager_.ReadModuleManagerSettings(settings);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), a);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeDialogs), a);  // no match: the first form set

  settings.WriteString("Modules", "DefaultFile", "Other");
  manager_.ReadModuleManagerSettings(settings);
  // The stored default wins over a module chosen while running: A is set here, yet B remains
  // current. Dialogs have neither a default nor a matching name and follow the module for files.
  manager_.SetCurrentModule(kModulePurposeFiles, a);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeFiles), b);
  EXPECT_EQ(manager_.GetCurrentModule(kModulePurposeDialogs), b);
}

TEST_F(ModuleManagerTest, SettingsAreReadBackAtTheNextStart) {
  {
    const com::ComPtr<IKBModule> a = RegisterFormSet(kClassA, Traits(u"Tax &Return", kReturnSortKey));
    RegisterFormSet(kClassB, Traits(u"Other", 0x40000000));
    TRegIniFile settings(kAppKey);
    settings.WriteString("ModuleDefaultTabs", "FAMILY", "Other");
    manager_.ReadModuleManagerSettings(settings);
    manager_.SetCurrentModule(kModulePurposeFiles, a);
    manager_.WriteModuleManagerSettings(settings);
    // The ampersand is dropped on writing, which keeps the stored name in the form that reading
    // compares with.
    EXPECT_EQ(settings.ReadString("Modules", "MRUFile", "?"), "Tax Return");
    // An empty default is really written: a missing value would have come back as the question
    // mark.
    EXPECT_EQ(settings.ReadString("Modules", "DefaultFile", "?"), "");
  }
  // A second manager on the same key stands for the next start and knows only what the first one
  // wrote.
  TModuleManager next(kAppKey);
  FakeFormSet* raw = nullptr;
  next.RegisterModule(kClassB, Hold(raw, Traits(u"Other", 0x40000000), Languages{0x0809}));
  // The high key puts this module behind Other, whose key is 0x40000000. It can be current only
  // through its stored name, not by falling back to the first form set.
  const com::ComPtr<IKBModule> a = Hold(raw, Traits(u"Tax &Return", 0x7F000000), Languages{0x0809});
  next.RegisterModule(kClassA, a);
  TRegIniFile settings(kAppKey);
  next.ReadModuleManagerSettings(settings);
  EXPECT_EQ(next.GetCurrentModule(kModulePurposeFiles), a);
  EXPECT_EQ(next.GetCurrentModule(kModulePurposeDialogs), a);
  // The default tabs were read from the registry, never set in code, and must survive the writing
  // too.
  ASSERT_EQ(next.DefaultTabs().size(), 1u);
  EXPECT_EQ(next.DefaultTabs()[0].ProductName, "Other");
}

TEST_F(ModuleManagerTest, TheDefaultModuleOfAnotherFamilyComesFromTheDefaultTabsOnly) {
  // A has the lower key and is the current module without any choice, so B can only become a
  // default through the tab of its own family.
  ModuleTraits traitsA = Traits(u"A", kReturnSortKey), traitsB = Traits(u"B", 0x40000000);
  traitsA.family = u"SA100";
  traitsB.family = u"CT600";
  const com::ComPtr<IKBModule> a = RegisterFormSet(kClassA, traitsA);
  const com::ComPtr<IKBModule> b = RegisterFormSet(kClassB, traitsB);
  TRegIniFile settings(kAppKey);
  // The family and product are written in small letters but belong to CT600 and B. Default tabs
  // are matched without regard to letter case, unlike the names of the last used modules.
  settings.WriteString("ModuleDefaultTabs", "ct600", "b");
  manager_.ReadModuleManagerSettings(settings);
  EXPECT_TRUE(manager_.IsDefaultModule(kModulePurposeFiles, a.Get()));  // the current module itself
  EXPECT_TRUE(manager_.IsDefaultModule(kModulePurposeFiles, b.Get()));
  EXPECT_FALSE(manager_.IsDefaultModule(kModulePurposeFiles, nullptr));
  // The family still has a default tab, but it names another product, so B no longer counts as a
  // default.
  settings.WriteString("ModuleDefaultTabs", "ct600", "Someone else");
  manager_.ReadModuleManagerSettings(settings);
  EXPECT_FALSE(manager_.IsDefaultModule(kModulePurposeFiles, b.Get()));
}

// A framework form set always holds the English set (2308); the fakes add theirs.
TEST_F(ModuleManagerTest, LanguagesFallBackToTheFirstAndASecondaryNeedsAnotherLanguage) {
  const uint16_t user = UserLanguageID();
  constexpr uint16_t kEnglish = 2308, kFrenchCanadian = 3084;
  // If the user's language were one of these two, the cases would no longer hold a separate
  // language for each role.
  if (user == kEnglish || user == kFrenchCanadian) GTEST_SKIP() << "the user's language is one of the module's";
  struct Case {
    Languages added;
    uint16_t primary;
    int secondary;  // -1: none
  };
  // In the first case the form set holds 2308, 3084 and the user's language. The user's becomes
  // the primary one, and of the others the later, 3084, becomes the secondary.
  const Case cases[] = {
      {{kFrenchCanadian, user}, user, kFrenchCanadian},  // the user's; the last other as secondary
      {{kFrenchCanadian}, kEnglish, kFrenchCanadian},    // the user's missing: the first
      {{}, kEnglish, -1},                                // one language: no secondary
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primary);
    FakeFormSet* made = nullptr;
    // Each round registers a new form set under the same class, and the manager chooses its
    // languages during registration. No further call is needed before they are checked.
    RegisterFormSet(kClassA, {}, c.added, &made);
    EXPECT_EQ(made->GetLanguageID(kCurrentLanguageSet), c.primary);
    EXPECT_EQ(made->SecondaryLanguage() ? made->SecondaryLanguage()->LanguageID() : -1, c.secondary);
  }
}

TEST_F(ModuleManagerTest, ModuleSettingsGoToTheFormSetsThenTheDirectories) {
  FakeFormSet* made = nullptr;
  ModuleTraits traits;
  traits.directories = {{"D", ""}};
  RegisterFormSet(kClassA, traits, {0x0809}, &made);
  RegisterConverter();
  // The folder is passed without a slash at its end and reaches the form set with one, so file
  // names can be appended directly.
  manager_.LoadModuleSettings((home_.Root() / "s").string(), {}, {});
  // The empty folder is handed on as it is. A slash added to it would have turned it into the root
  // folder.
  manager_.SaveModuleSettings("", {}, {});
  // Comparing the whole list also shows that the form set was called just once.
  EXPECT_EQ(made->settingsLoaded, std::vector<std::string>{(home_.Root() / "s").string() + "/"});
  EXPECT_EQ(made->settingsSaved, std::vector<std::string>{""});
  EXPECT_FALSE(std::filesystem::exists(home_.Root() / "s" / "D.ini"));  // loading writes nothing
  // The save had no folder, so the directory's setting is looked for in the registry, under the
  // directory's own key.
  TRegIniFile settings(manager_.Directories().At(0)->GetRegistryKey());
  EXPECT_EQ(settings.ReadString("", "FileDirectory", ""),
            WideToUtf8(made->directories[0]->GetFileDirectory(kWordFalse)));
}

}  // namespace
