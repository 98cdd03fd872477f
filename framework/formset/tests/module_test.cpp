/*
 * Tests TKBModule on its own and through small derived classes that override a few getters or
 * CreateFile. HoldModule gives each test a counted holder and also sets a plain pointer of the
 * concrete class, for members the interface lacks. Fakes for the services, directories, files and
 * form set record what the module asked of them, and the tests compare those records. Many tests
 * turn on reference counts, so the order in which holders are made and cleared is part of what
 * they check.
 */
#include "framework/formset/module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "base/language.h"
#include "base/testing/localescope.h"
#include "framework/errors.h"
#include "framework/formset/tests/modulefakes.h"
#include "platform/cp1252.h"
#include "platform/testing/temphome.h"

namespace {

using namespace moduletest;
using platform::cp1252::FromUtf16;

// A module that names itself and its base number, as a module definition
// does.
class NamedModule : public TKBModule {
 public:
  // The default base number equals TKBModule's own -1, so a test that passes no number changes
  // just the names.
  explicit NamedModule(int32_t baseNumber = -1, std::u16string product = u"SA100 2003 Personal")
      : baseNumber_(baseNumber), product_(std::move(product)) {}
  int32_t GetBaseModuleNumber() override { return baseNumber_; }
  std::u16string GetProductName() override { return product_; }
  std::u16string GetFileDescription() override { return u"2003 SA100 Personal return"; }

 private:
  int32_t baseNumber_;
  std::u16string product_;
};

// Names a module to carry forward into.
class ForwardingModule : public NamedModule {
 public:
  explicit ForwardingModule(com::ComPtr<IKBModule> target) : target_(std::move(target)) {}
  com::ComPtr<IKBModule> GetCarryForwardModule() override { return target_; }

 private:
  com::ComPtr<IKBModule> target_;
};

// Creates the file it is given.
class FileMakingModule : public TKBModule {
 public:
  // Answers whatever the test put in file, null included, and notes the flag so that the test can
  // see how CarryForward asked.
  com::ComPtr<IKBFile> CreateFile(WordBool useTemplate) override {
    templateFlags.push_back(useTemplate);
    return file;
  }
  com::ComPtr<IKBFile> file;
  std::vector<WordBool> templateFlags;
};

// Returns a marker text when nothing is thrown, so that a missing exception shows up as a failed
// comparison of messages. Exceptions not derived from Exception pass through to the test
// framework.
template <class F>
std::string MessageRaisedBy(F&& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "(nothing raised)";
}

TEST(ModuleObject, NeutralDefaults) {
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  EXPECT_EQ(held->GetFeatureFlags(), 32);
  EXPECT_EQ(held->GetFileSignature(), nullptr);
  EXPECT_EQ(held->GetInterfaceKind(), 1);
  EXPECT_EQ(held->GetModuleKind(), 0);
  EXPECT_EQ(held->GetSortKey(), 0);
  EXPECT_EQ(held->GetHelpContextBase(), 0);
  EXPECT_EQ(held->GetAuxiliaryObject(), 0);
  EXPECT_FALSE(held->IsImportFile(u"X.GFI"));
  for (auto text : {held->GetFileDescription(), held->GetFileExtension(), held->GetBackupExtension(),
                    held->GetSecondBackupExtension(), held->GetFileExtensionList(), held->GetBackupExtensionList(),
                    held->GetFileExtDescription(), held->GetBackupExtDescription(), held->GetReturnDescription(),
                    held->GetProductName(), held->GetFormFamily(), held->GetModuleTitle()}) {
    EXPECT_TRUE(text.empty());
  }
  EXPECT_FALSE(held->GetCarryForwardModule());
  EXPECT_FALSE(held->GetParentModule());
  EXPECT_FALSE(held->GetHelpProvider());
  EXPECT_FALSE(held->CreateFile(kWordTrue));
  EXPECT_EQ(held->GetDispatchValue().Type(), VariantType::Empty);
  EXPECT_EQ(module->GetExportMenuItemCount(), 0);
  // Filled beforehand, so that the empty fields below prove the call resets the item and does not
  // merely leave it alone.
  TExportToMenuItem item{"Export", "cmd"};
  module->GetExportMenuItem(0, item);
  EXPECT_TRUE(item.Caption.empty() && item.Command.empty());

  // Turns true if the module calls back even once; the default implementation ignores the
  // callback.
  bool asked = false;
  held->RegisterFileDirectories([&](const std::string&, const std::string&, const std::string&, int32_t) {
    asked = true;
    return com::ComPtr<IKBFileDirectory>();
  });
  EXPECT_FALSE(asked);

  // A module takes a file exactly when its header could be read.
  com::ComPtr<IKBFileHeader> header = held->CreateFileHeader();
  EXPECT_TRUE(held->CheckFlag(header.Get(), 1));
  EXPECT_FALSE(held->CheckFlag(nullptr, 1));
}

TEST(ModuleObject, HostValuesAreKeptUnchanged) {
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  EXPECT_EQ(held->GetModuleRecord(), nullptr);
  EXPECT_FALSE(held->GetServices());
  EXPECT_FALSE(held->GetGlobalOptions());
  // The record is an untyped pointer that the module hands back as it got it, so the address of a
  // local int will do.
  int record = 0;
  held->SetModuleRecord(&record);
  EXPECT_EQ(held->GetModuleRecord(), &record);
  com::ComPtr<IKBGlobalOptions> options(new FakeOptions);
  held->SetGlobalOptions(options.Get());
  EXPECT_EQ(held->GetGlobalOptions(), options);
  // These are the options given to SetGlobalOptions. No services are set here, so they cannot have
  // come from the host's side.
  EXPECT_EQ(module->ModuleGlobalOptions(), static_cast<THeaderGlobalOptions*>(options.Get()));
  held->SetModuleNumberOffset(7);
  EXPECT_EQ(held->GetModuleNumberOffset(), 7);
}

TEST(ModuleObject, NamesFollowTheProductName) {
  NamedModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  EXPECT_EQ(held->GetFormFamily(), u"SA100 2003 Personal");
  EXPECT_EQ(held->GetModuleTitle(), u"SA100 2003 Personal");
  // Checks just the shape of the version, four numbers joined by dots, because the numbers depend
  // on the file the module is built into.
  const std::regex version("SA100 2003 Personal\t\\d+\\.\\d+\\.\\d+\\.\\d+");
  EXPECT_TRUE(std::regex_match(FromUtf16(held->GetVersionText()), version)) << FromUtf16(held->GetVersionText());
}

TEST(ModuleObject, VersionTextOfAnUnnamedModuleStartsWithTheTab) {
  NamedModule* module;
  // An empty product name does not suppress the separator: the text is then a tab followed by the
  // version.
  com::ComPtr<IKBModule> held = HoldModule(module, -1, u"");
  const std::string text = FromUtf16(held->GetVersionText());
  EXPECT_TRUE(std::regex_match(text, std::regex("\t\\d+\\.\\d+\\.\\d+\\.\\d+"))) << text;
}

TEST(ModuleObject, ModuleNumbers) {
  struct Case {
    int32_t baseNumber;
    int32_t offset;
    int32_t index;
    int32_t expected;
  };
  // In the second case, adding the offset to the base without a test would give 99, so the -1
  // shows that the base is checked first. Index -20 gives the same 103 as -1, since a negative
  // index is replaced by the base and not added to it.
  const Case cases[] = {
      {-1, 0, -1, -1},     // the return module's base number: -1
      {-1, 100, -1, -1},   // whatever the offset
      {-1, 100, 5, 105},   // a plain index takes the offset
      {-1, 100, 0, 100},   //
      {3, 100, -1, 103},   // a negative index takes the base number
      {3, 100, -20, 103},  //
      {0, 0, -1, 0},       //
  };
  for (const Case& c : cases) {
    NamedModule* module;
    com::ComPtr<IKBModule> held = HoldModule(module, c.baseNumber);
    held->SetModuleNumberOffset(c.offset);
    EXPECT_EQ(held->GetModuleNumber(c.index), c.expected)
        << "base " << c.baseNumber << " offset " << c.offset << " index " << c.index;
  }
  // The framework class itself.
  TKBModule* plain;
  com::ComPtr<IKBModule> held = HoldModule(plain);
  held->SetModuleNumberOffset(100);
  EXPECT_EQ(held->GetModuleNumber(-1), -1);
  EXPECT_EQ(held->GetModuleNumber(5), 105);
}

TEST(ModuleObject, OneReferenceServesBothInterfaces) {
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  com::ComPtr<IKBManifest> manifest = held.As<IKBManifest>();
  ASSERT_TRUE(manifest);
  // As asks through QueryInterface, so this compares the pointer FindInterface gives with a direct
  // cast of the same object.
  EXPECT_EQ(manifest.Get(), static_cast<IKBManifest*>(held.Get()));
  EXPECT_FALSE(held.As<IKBFormSet>());
  EXPECT_FALSE(held.As<IKBFileHeader>());
}

TEST(ModuleObject, ReadFileHeaderGivesABareHeaderBoundToTheModule) {
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  // The path does not exist, and a header comes back all the same: the name is ignored and the
  // values below are those of a newly created header.
  com::ComPtr<IKBFileHeader> header = held->ReadFileHeader(u"/no/such/folder/missing.S03");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->GetFileKind(), 1);
  EXPECT_EQ(header->GetClientStatus(0), 2);
  EXPECT_TRUE(header->GetFileName().empty());
  // Both pointers must lead back to this module, which shows that BindModule was called with it.
  EXPECT_EQ(header->GetModule(), held.Get());
  EXPECT_EQ(header->GetManifest(), static_cast<IKBManifest*>(held.Get()));
  // Without a form set the module has no answer on locked data.
  EXPECT_FALSE(dynamic_cast<TKBFileHeader*>(header.Get())->FormSetDataLocked(8, 0).has_value());
}

TEST(ModuleObject, HeaderKeepsItsModuleAliveAndLearnsItsFormSet) {
  FakeFormSet* formSet;
  com::ComPtr<IKBModule> held = HoldModule(formSet);
  com::ComPtr<IKBFileHeader> header = held->CreateFileHeader();
  held = nullptr;  // the header's reference keeps the module
  ASSERT_NE(header->GetModule(), nullptr);
  auto* bare = dynamic_cast<TKBFileHeader*>(header.Get());
  // Having a value at all, unlike the header of a plain module, shows that the answer comes from
  // the fake form set. Two statuses with different results rule out a constant.
  EXPECT_EQ(bare->FormSetDataLocked(8, 0), std::optional<bool>(true));
  EXPECT_EQ(bare->FormSetDataLocked(2, 0), std::optional<bool>(false));
}

TEST(ModuleObject, HeaderReachesTheHostOptionsThroughTheServices) {
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  // Without services both calls answer null, which a header has to be ready for.
  EXPECT_EQ(module->HostGlobalOptions(), nullptr);
  EXPECT_EQ(module->FileDatabase(), nullptr);
  com::ComPtr<FakeServices> services(new FakeServices);
  services->options = com::ComPtr<IKBGlobalOptions>(new FakeOptions);
  held->SetServices(services.Get());
  EXPECT_EQ(module->HostGlobalOptions(), static_cast<THeaderGlobalOptions*>(services->options.Get()));
  // Services that are set may still have no database; the null is passed on as it is.
  EXPECT_EQ(module->FileDatabase(), nullptr);
  // Reports the held references as released and drops the module's hold on the services before the
  // locals are destroyed.
  held->SetServices(nullptr);
}

TEST(ModuleObject, CreateModuleObjectAsksTheHostOrAnswersNil) {
  platform::testing::TempHome home;  // an empty class registry
  const GUID unknown = com::MakeGuid("{0D0E0F10-1112-1314-1516-1718191A1B1C}");
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  com::ComPtr<IKBModule> created;
  // No services are set yet, so this takes the COM path. The class is not registered, and the
  // failure has to be turned into null inside CreateModuleObject.
  EXPECT_NO_THROW(created = module->CreateModuleObject(unknown));
  EXPECT_FALSE(created);

  com::ComPtr<FakeServices> services(new FakeServices);
  TKBModule* other;
  services->foundModule = HoldModule(other);
  held->SetServices(services.Get());
  // The same class id now yields a module, because the services are asked in place of COM.
  EXPECT_EQ(module->CreateModuleObject(unknown), services->foundModule);
  ASSERT_EQ(services->askedClassIds.size(), 1u);
  EXPECT_EQ(services->askedClassIds[0], unknown);
  held->SetServices(nullptr);
}

TEST(ModuleObject, EveryReferenceIsReportedToTheHost) {
  com::ComPtr<FakeServices> services(new FakeServices);
  auto* module = new TKBModule;
  // Called while the count is still 0, so SetServices has no earlier references to move and the
  // count below is built by AddRef alone.
  module->SetServices(services.Get());
  {
    com::ComPtr<IKBModule> held(static_cast<IKBModule*>(module));
    com::ComPtr<IKBModule> copy = held;
    com::ComPtr<IKBManifest> manifest = held.As<IKBManifest>();
    com::ComPtr<IKBFileHeader> header = held->CreateFileHeader();  // holds the module too
    // One each for held, copy and manifest, and one for the header. The failed query for a form
    // set inside CreateFileHeader must leave none behind.
    EXPECT_EQ(services->objectReferences, 4);
  }
  // The last release destroyed the module and its reference to the
  // services; its report still reached them.
  EXPECT_EQ(services->objectReferences, 0);
  // AddRef answers the new count, so 2 means a single holder besides this call; the Release after
  // it restores the balance.
  EXPECT_EQ(services->AddRef(), 2u);  // only the test holds them now
  services->Release();
}

// References taken before the host was known are counted from the first:
// handed over at SetServices, moved to other services, and the count is
// back at 0 when the last goes.
TEST(ModuleObject, ReferencesTakenBeforeTheServicesAreCountedFromTheFirst) {
  com::ComPtr<FakeServices> first(new FakeServices), second(new FakeServices);
  com::ComPtr<IKBModule> held(static_cast<IKBModule*>(new TKBModule));
  com::ComPtr<IKBModule> copy = held;
  // Two references exist by now, held and copy, and the loop in SetServices reports both to
  // services that saw neither being taken.
  held->SetServices(first.Get());
  EXPECT_EQ(first->objectReferences, 2);
  held->SetServices(first.Get());  // the same services: nothing moves
  EXPECT_EQ(first->objectReferences, 2);
  // Moves both at once: two releases bring the first services to 0 and two adds bring the second
  // to 2.
  held->SetServices(second.Get());
  EXPECT_EQ(first->objectReferences, 0);
  EXPECT_EQ(second->objectReferences, 2);
  copy = nullptr;
  held = nullptr;
  EXPECT_EQ(second->objectReferences, 0);
}

TEST(ModuleObject, DestructionLeavesEveryDirectory) {
  com::ComPtr<FakeDirectory> prior(new FakeDirectory), current(new FakeDirectory), own(new FakeDirectory);
  // SetOwnDirectory is protected; the using declaration opens it to this test without changing
  // what it does.
  class OwnDirectoryModule : public TKBModule {
   public:
    using TKBModule::SetOwnDirectory;
  };
  OwnDirectoryModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  // Kept as a plain address for comparison after the module is gone. It must not be dereferenced
  // then, and must not hold a reference, or the module would outlive the next step.
  IKBModule* identity = held.Get();
  held->SetPriorYearDirectory(prior.Get());
  held->SetFileDirectory(current.Get());
  module->SetOwnDirectory(own.Get());
  EXPECT_EQ(held->GetPriorYearDirectory().Get(), prior.Get());
  EXPECT_EQ(held->GetFileDirectory().Get(), current.Get());
  // Drops the last reference, so the destructor runs here and leaves the three directories before
  // the checks.
  held = nullptr;
  for (FakeDirectory* directory : {prior.Get(), current.Get(), own.Get()}) {
    // Exactly one removal per directory, with the IKBModule pointer as the argument.
    ASSERT_EQ(directory->removed.size(), 1u);
    EXPECT_EQ(directory->removed[0], identity);
    EXPECT_EQ(directory->AddRef(), 2u);  // the module's reference is gone
    directory->Release();
  }
}

TEST(ModuleObject, FileDirectoryOperationsDelegateOrDoNothing) {
  TKBModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  EXPECT_TRUE(held->GetFileDirectoryPath().empty());
  EXPECT_EQ(held->GetFileDirectoryLock(), kWordFalse);
  // With no directory the path is dropped, not remembered for a directory set later.
  EXPECT_NO_THROW(held->SetFileDirectoryPath(u"/tmp/returns"));
  EXPECT_NO_THROW(module->Set_FileDirectoryLock(kWordTrue));

  com::ComPtr<FakeDirectory> directory(new FakeDirectory);
  held->SetFileDirectory(directory.Get());
  held->SetFileDirectoryPath(u"/home/user/Returns");
  EXPECT_EQ(held->GetFileDirectoryPath(), u"/home/user/Returns");
  module->Set_FileDirectoryLock(kWordTrue);
  EXPECT_EQ(held->GetFileDirectoryLock(), kWordTrue);
  // The module always asks for the file folder, never the carry-forward one.
  EXPECT_EQ(directory->askedCarryForward, (std::vector<WordBool>{kWordFalse, kWordFalse}));
}

TEST(ModuleObject, RefusalsNameTheModuleInTheUsersLanguage) {
  NamedModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module);
  // A null source does no harm here: NamedModule names no carry-forward module, so the call throws
  // before it looks at the source.
  EXPECT_EQ(MessageRaisedBy([&] { held->CarryForward(nullptr); }),
            "Cannot carry forward 2003 SA100 Personal return files.");
  EXPECT_EQ(MessageRaisedBy([&] { held->OpenFile(u"a.S03", false); }), "Cannot open 2003 SA100 Personal return files.");
  // Looks just for the module's description in the text, leaving the rest of the wording open.
  EXPECT_NE(MessageRaisedBy([&] { held->CarryForwardFromFile(u"a.TAX"); }).find("2003 SA100 Personal return"),
            std::string::npos);
  // In force until the end of the test, so the English checks have to come first. The message
  // changes language, but the description put into it stays as the module gave it.
  base::testing::LocaleScope french(kLocaleFrenchCanada);
  EXPECT_EQ(MessageRaisedBy([&] { held->OpenFile(u"a.S03", false); }),
            "Impossible d'ouvrir les fichiers du module 2003 SA100 Personal return.");
}

TEST(ModuleObject, CarryForwardFillsANewFileOfTheCarryForwardModule) {
  FileMakingModule* target;
  com::ComPtr<IKBModule> targetHeld = HoldModule(target);
  // The plain pointer is for reading the fake's records; the holder made from it on the next line
  // owns the file.
  auto* made = new FakeFile;
  target->file = com::ComPtr<IKBFile>(static_cast<IKBFile*>(made));
  auto* old = new FakeFile;
  com::ComPtr<IKBFile> oldHeld(static_cast<IKBFile*>(old));

  ForwardingModule* module;
  com::ComPtr<IKBModule> held = HoldModule(module, targetHeld);
  com::ComPtr<IKBFile> result = held->CarryForward(oldHeld.Get());
  EXPECT_EQ(result, target->file);
  // CarryForward asks the target for a file made with its template flag set, before filling it
  // from the old one.
  EXPECT_EQ(target->templateFlags, std::vector<WordBool>{kWordTrue});
  EXPECT_EQ(made->carriedFrom, std::vector<IKBFile*>{oldHeld.Get()});

  // No file made: nothing more happens.
  target->file = nullptr;
  EXPECT_FALSE(held->CarryForward(oldHeld.Get()));
}

class ModuleTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    // Detach gives up the holder without releasing, so formSet_ itself stands for one counted
    // reference, which TearDown has to give back.
    HoldModule(formSet_).Detach();
    file_ = new FakeFile;
    fileHeld_ = com::ComPtr<IKBFile>(static_cast<IKBFile*>(file_));
    file_->formSet = static_cast<IKBFormSet*>(formSet_);
  }
  void TearDown() override { formSet_->Release(); }

  // Must stay declared before folder_, which is initialised from it; members are initialised in
  // the order of their declaration.
  platform::testing::TempHome home_;
  const std::filesystem::path folder_ = home_.Root();
  FakeFormSet* formSet_ = nullptr;
  FakeFile* file_ = nullptr;
  com::ComPtr<IKBFile> fileHeld_;
};

TEST_F(ModuleTemplate, NoTemplateSettingDoesNothing) {
  formSet_->LoadTemplate(file_);
  // The first call stopped at the empty template name; this one has a file without a form set and
  // stops earlier.
  file_->formSet = nullptr;
  formSet_->LoadTemplate(file_);
  EXPECT_TRUE(file_->openings.empty());
}

TEST_F(ModuleTemplate, MissingTemplateRaises) {
  const std::string missing = (folder_ / "Template.S03").string();
  formSet_->fileTemplate = platform::cp1252::ToUtf16(missing);
  try {
    formSet_->LoadTemplate(file_);
    FAIL() << "nothing raised";
  } catch (const EKBFileException& error) {
    // The name was turned into UTF-16 for the form set and is turned back for the message, so it
    // has to match the original path.
    EXPECT_EQ(error.Message(), "Cannot load template: " + missing);
  }
  // A folder of that name is no template either.
  std::filesystem::create_directory(folder_ / "Template.S03");
  EXPECT_THROW(formSet_->LoadTemplate(file_), EKBFileException);
  // Both failures above must come before OpenFile is reached, so that the file is left untouched.
  EXPECT_TRUE(file_->openings.empty());
}

TEST_F(ModuleTemplate, ExistingTemplateIsOpenedReadOnlyAsAFreshFile) {
  const std::string path = (folder_ / "Template.S03").string();
  // The unnamed stream is closed at the end of this statement, so the template is complete on disk
  // before LoadTemplate looks for it.
  std::ofstream(path) << "template";
  formSet_->fileTemplate = platform::cp1252::ToUtf16(path);
  formSet_->LoadTemplate(file_);
  ASSERT_EQ(file_->openings.size(), 1u);
  const FakeFile::Opening& opening = file_->openings[0];
  EXPECT_EQ(opening.fileName, formSet_->fileTemplate);
  // These three flags match the true, false, true that LoadTemplate passes to OpenFile, in that
  // order.
  EXPECT_TRUE(opening.readOnly);
  EXPECT_FALSE(opening.recordOpening);
  EXPECT_TRUE(opening.fresh);
}

}  // namespace
