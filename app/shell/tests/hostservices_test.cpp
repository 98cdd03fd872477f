// The host services with fake modules: which module takes a file, the
// searches, the forms opened and the live objects counted.
#include "app/shell/modules/hostservices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/tests/fakemodules.h"
#include "app/shell/tests/testservices.h"
#include "framework/module/testing/stubclient.h"
#include "framework/module/windowmessages.h"
#include "framework/variantstream.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;
using shelltest::FakeConverter;
using shelltest::FakeFormSet;
using shelltest::Hold;
using shelltest::kConverterClass;
using shelltest::ModuleTraits;
using shelltest::Traits;

// Eight bytes: six letters, a carriage return and 0x1A. Tests vary the last byte or cut the text
// short to see how much of it is compared.
constexpr char kSignature[] = "DOVOZO\r\x1a";
constexpr GUID kReturnClass = com::MakeGuid("{00000000-0000-0000-0000-00000000000A}");

// Traits of a module that claims one extension and two backup extensions. Tests change their own
// copy before registering it.
ModuleTraits ReturnTraits() {
  ModuleTraits traits = Traits(u"SA100 2003 Personal", 0x3F00003F);
  traits.extensions = u"*.S03";
  traits.backups = u"*.903;*.803";
  traits.signature = kSignature;
  return traits;
}

class HostServicesTest : public ::testing::Test {
 protected:
  // Hands the module to the manager, which owns it from then on, and returns a plain pointer for
  // comparing results and adjusting the fake. The pointer holds as long as the manager keeps the
  // module. FakeFormSet takes one more constructor argument, hence the branch.
  template <class T = FakeFormSet>
  T* Register(const GUID& classId, ModuleTraits traits) {
    T* raw = nullptr;
    if constexpr (std::is_same_v<T, FakeFormSet>)
      manager_.RegisterModule(classId, Hold(raw, std::move(traits), std::vector<uint16_t>{}));
    else manager_.RegisterModule(classId, Hold(raw, std::move(traits)));
    return raw;
  }
  std::u16string File(const std::string& name, const std::string& bytes) {
    const fs::path path = home_.Root() / name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. Binary mode keeps the control bytes of the signature as they are.
    std::ofstream(path, std::ios::binary) << bytes;
    return Utf8ToWide(path.string());
  }
  // A path with no file behind it. A module found for it was chosen by name alone.
  std::u16string Missing(const std::string& name) { return Utf8ToWide((home_.Root() / name).string()); }
  IKBModule* Find(const std::u16string& file, int32_t kind = kAnyModuleInterface) {
    return services_->FindModuleForFile(file, kind, kPurposeOpenReturn).Get();
  }

  platform::testing::TempHome home_;
  // Outlives the manager: the modules report to it as the manager lets them go.
  TLiveObjects live_{[] { return false; }, [] {}};
  TModuleManager manager_{"\\Software\\Orvane\\Test"};
  // Built on the manager and the live object count, so it is declared after both and lets go of
  // them first.
  com::ComPtr<shelltest::TestServices> services_{new shelltest::TestServices(manager_, live_)};
};

// Matching ignores case and uses the extension and backup lists alike. The extension must have the
// same length, so S003 and S0 both fail, and a dot in a directory name does not count as the
// file's extension.
TEST_F(HostServicesTest, TheExtensionAloneDecidesAnExactMatchInEitherList) {
  FakeFormSet* module = Register(kReturnClass, ReturnTraits());
  EXPECT_EQ(Find(Missing("a.s03")), module);  // taken without reading the file
  EXPECT_EQ(Find(Missing("dir.x/b.903")), module);
  EXPECT_EQ(Find(Missing("c.803")), module);
  EXPECT_EQ(Find(Missing("d.S003")), nullptr);
  EXPECT_EQ(Find(Missing("e.S0")), nullptr);
  EXPECT_EQ(Find(Missing("dir.S03/noextension")), nullptr);
}

TEST_F(HostServicesTest, AQuestionMarkPatternAsksForTheSignature) {
  ModuleTraits traits = ReturnTraits();
  // The question mark stands for one character, so S03 fits, but a pattern with it is not enough
  // by itself: the file must also begin with the signature. A file of exactly those eight bytes
  // passes, and one that ends too early is refused.
  traits.extensions = u"*.?03";
  FakeFormSet* module = Register(kReturnClass, traits);
  const std::string signature(kSignature);
  EXPECT_EQ(Find(File("good.S03", signature + "rest of the file")), module);
  EXPECT_EQ(Find(File("exact.S03", signature)), module);
  EXPECT_EQ(Find(File("other.S03", "DOVOZO\r\x1b and more")), nullptr);
  EXPECT_EQ(Find(File("short.S03", "DOVO")), nullptr);
  EXPECT_EQ(Find(Missing("missing.S03")), nullptr);  // refused, no exception
}

TEST_F(HostServicesTest, ASignatureLongerThanSixteenBytesNeverMatchesAndNoneAcceptsAll) {
  ModuleTraits traits = ReturnTraits();
  traits.extensions = u"*.?03";
  // The file starts with the same 17 letters, so a plain comparison would succeed. The refusal
  // comes from the length of the signature, one above the limit of 16.
  traits.signature = std::string(17, 'A');
  Register(kReturnClass, traits);
  EXPECT_EQ(Find(File("long.S03", std::string(40, 'A'))), nullptr);

  // A second manager, because the fixture's own already holds the module with the long signature.
  // With an empty signature the single byte in the file is enough.
  TModuleManager other("\\Software\\Orvane\\Test");
  traits.signature.clear();
  FakeFormSet* raw = nullptr;
  other.RegisterModule(kReturnClass, Hold(raw, traits, std::vector<uint16_t>{}));
  const com::ComPtr<shelltest::TestServices> services(new shelltest::TestServices(other, live_));
  EXPECT_EQ(services->FindModuleForFile(File("any.S03", "x"), 0, 1).Get(), raw);
}

TEST_F(HostServicesTest, AFileWithoutExtensionMatchesOnlyAPatternWithoutDot) {
  ModuleTraits traits = ReturnTraits();
  // The first pattern requires a dot and cannot match README. The bare star can.
  traits.extensions = u"*.S03;*";
  FakeFormSet* module = Register(kReturnClass, traits);
  EXPECT_EQ(Find(Missing("README")), module);
}

TEST_F(HostServicesTest, TheConverterIsAskedFirstAndTheInterfaceKindFilters) {
  FakeFormSet* returnModule = Register(kReturnClass, ReturnTraits());
  ModuleTraits converterTraits = Traits(u"Converter", 0);
  converterTraits.extensions = u"*.S03";
  // The converter offers kind 2. Asking for kind 1 passes over it to the return module although
  // both claim the extension, and kind 3 finds neither.
  converterTraits.interfaceKind = 2;
  FakeConverter* converter = Register<FakeConverter>(kConverterClass, converterTraits);
  EXPECT_EQ(Find(Missing("a.S03")), converter);
  EXPECT_EQ(Find(Missing("a.S03"), 1), returnModule);
  EXPECT_EQ(Find(Missing("a.S03"), 3), nullptr);
}

TEST_F(HostServicesTest, AModuleThatConfirmsByHeaderRefusesAnUnreadableOneAndFailuresPassToTheNext) {
  ModuleTraits traits = ReturnTraits();
  // With these flags a matching extension is not the last word: the module is also asked to read
  // the file's header, and a failed read refuses the file.
  traits.featureFlags = 33;
  FakeFormSet* confirming = Register(kReturnClass, traits);
  confirming->headerReadable = false;
  EXPECT_EQ(Find(Missing("a.S03")), nullptr);
  EXPECT_EQ(confirming->headersRead.size(), 1u);
  confirming->headerReadable = true;
  EXPECT_EQ(Find(Missing("a.S03")), confirming);  // the framework's bare header is accepted

  // Asked first, a module that must read the missing file fails: the next takes it.
  ModuleTraits reading = ReturnTraits();
  reading.extensions = u"*.?03";
  // Lower keys are asked earlier, so this module comes before the confirming one.
  reading.sortKey = 0x3F000001;
  Register(kConverterClass, reading);
  EXPECT_EQ(Find(Missing("a.S03")), confirming);
}

TEST_F(HostServicesTest, ModulesAreFoundByClassProductAndFamily) {
  ModuleTraits traits = ReturnTraits();
  traits.family = u"SA100";
  traits.helpContextBase = 5000;
  FakeFormSet* module = Register(kReturnClass, traits);
  FakeConverter* converter = Register<FakeConverter>(kConverterClass, Traits(u"Converter", 0));
  EXPECT_EQ(services_->FindModuleByClassID(kConverterClass).Get(), converter);
  EXPECT_EQ(services_->FindModuleByClassID(com::MakeGuid("{00000000-0000-0000-0000-000000000001}")), nullptr);
  // The product name is compared without regard to case but otherwise exactly, so the ampersand in
  // the next lookup makes it fail.
  EXPECT_EQ(services_->FindModuleByProductName(u"sa100 2003 personal").Get(), module);
  EXPECT_EQ(services_->FindModuleByProductName(u"SA100 2003 &Personal"), nullptr);
  // A help context of 0 accepts any module of the family. Another value must equal the module's
  // own, so 5000 finds it and 4000 does not.
  EXPECT_EQ(services_->FindModule(u"sa100", {}, 0).Get(), module);
  EXPECT_EQ(services_->FindModule(u"SA100", {}, 5000).Get(), module);
  EXPECT_EQ(services_->FindModule(u"SA100", {}, 4000), nullptr);
}

// A client of a form set whose first form is 70 and that knows the form "SA101".
class FormClient : public StubClient {
 public:
  explicit FormClient(IKBFormSet* formSet) : formSet_(formSet) {}
  TFormRef ResolveFieldCode(const std::string&, const std::string& text) override {
    TFormRef ref;
    ref.FormNo = text == "SA101" ? 12 : -1;
    return ref;
  }
  IKBFormSet* GetFormSet() override { return formSet_; }
  // A made-up address that serves to recognise the file in the broadcast. It must not be
  // dereferenced.
  IKBFile* GetFile() override { return reinterpret_cast<IKBFile*>(0x1234); }

 private:
  IKBFormSet* formSet_;
};

TEST_F(HostServicesTest, OpenFormOpensTheNamedFormElseTheFirstAndTellsTheWindows) {
  FakeFormSet* formSet = Register(kReturnClass, ReturnTraits());
  formSet->FormOrder.Values() = {70, 12};
  FormClient client(formSet);
  // An unknown name resolves to -1 and an empty one names no form. Both fall back to 70, the first
  // entry of the form order, rather than to the lowest number.
  for (const auto& [name, form] : {std::pair{u"SA101", 12}, {u"NOSUCH", 70}, {u"", 70}}) {
    services_->formWindows.clear();
    services_->broadcasts.clear();
    services_->OpenForm(&client, name);
    ASSERT_EQ(services_->formWindows.size(), 1u);
    EXPECT_EQ(services_->formWindows[0].FormNo, form);
    ASSERT_EQ(services_->broadcasts.size(), 1u);
    EXPECT_EQ(services_->broadcasts[0], std::make_pair(msg::kFileState, static_cast<intptr_t>(0x1234)));
  }
}

TEST_F(HostServicesTest, TheHostKeepsNoDocumentsOptionsOrDatabase) {
  // The caller owns the returned stream. It is empty but not null, so a module can read from it
  // without a special case.
  const std::unique_ptr<TMemoryStream> stream(services_->SaveWPDocument(nullptr));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Size(), 0);
  EXPECT_EQ(services_->GetGlobalOptions(), nullptr);
  EXPECT_EQ(services_->GetFileDatabase(), nullptr);
}

TEST_F(HostServicesTest, ObjectReferencesAreCountedAsLiveObjects) {
  // The count goes 1, 2, 1. Null is passed because the number of calls matters here, not the
  // object.
  services_->AddObjectReference(nullptr);
  services_->AddObjectReference(nullptr);
  services_->ReleaseObjectReference(nullptr);
  EXPECT_EQ(live_.Count(), 1);
}

TEST_F(HostServicesTest, OpenFileWithoutAModuleForTheFileGivesNil) {
  Register(kReturnClass, ReturnTraits());
  // No registered pattern fits txt, so the result is null and no exception is thrown.
  EXPECT_EQ(services_->OpenFile(Missing("a.txt"), false), nullptr);
}

}  // namespace
