// The return module as automation callers reach it (ICaprisaModule): from a
// return file or from the module object, each member answering, and
// changing, what the form set's own operation does.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/module/icaprisamodule.h"
#include "framework/module/testing/stubdirectory.h"
#include "framework/moduledef/fielddictionary.h"
#include "module/file/caprisafile.h"
#include "module/ret2003/testing/moduleserver.h"

namespace {

// A host directory that keeps its path and lock.
class KeptDirectory : public StubDirectory {
 public:
  // The flag argument is ignored, so the path reads back the same whichever flag the module
  // passes.
  std::u16string GetFileDirectory(WordBool) override { return path; }
  void SetFileDirectory(WordBool, const std::u16string& value) override { path = value; }
  WordBool GetFileDirectoryLock() override { return lock; }
  void SetFileDirectoryLock(WordBool value) override { lock = value; }

  // Both fields start out empty and unlocked, so a path or a lock that a test reads later was put
  // there through the module.
  std::u16string path;
  WordBool lock = kWordFalse;
};

// The same server is reached two ways: through the automation interface and through the module
// object itself. Each test acts on one side and looks at the other.
class CaprisaModuleTest : public ::testing::Test {
 protected:
  // A value put through the member reads back through the form set's
  // operation, and one put through the operation through the member.
  template <class Value, class Arg>
  void ExpectSameProperty(const char* name, Value (ICaprisaModule::*get)(), void (ICaprisaModule::*set)(Arg),
                          Value (IKBFormSet::*operationGet)(), void (IKBFormSet::*operationSet)(Arg), Value first,
                          Value second) {
    ICaprisaModule& member = *automation.Get();
    IKBFormSet& operation = module;
    (member.*set)(first);
    // The second direction needs a value of its own: were first and second equal, the last check
    // would pass even if the operation's setter had changed nothing.
    EXPECT_EQ((operation.*operationGet)(), first) << name;
    (operation.*operationSet)(second);
    EXPECT_EQ((member.*get)(), second) << name;
  }

  // The server is declared first because the two members below are initialised from it. Members go
  // in reverse order, so the automation interface is released while the server still stands.
  ret2003test::ModuleServer server;
  TRet2003Module& module = server.Object();
  // The first test asserts that this is not empty; the others call through it without looking.
  com::ComPtr<ICaprisaModule> automation = server.Module().As<ICaprisaModule>();
};

TEST_F(CaprisaModuleTest, AReturnFileGivesItsModuleAsTheInterface) {
  ASSERT_TRUE(automation);
  com::ComPtr<ICaprisaFile> file = module.CreateFile(kWordFalse).As<ICaprisaFile>();
  ASSERT_TRUE(file);
  com::ComPtr<ICaprisaModule> fromFile = file->Get_CaprisaModule();
  EXPECT_EQ(fromFile.Get(), automation.Get());
  // COM identity is decided on IUnknown: two interface pointers belong to one object exactly when
  // their IUnknown pointers are equal.
  EXPECT_EQ(fromFile.As<IUnknown>().Get(), server.Module().As<IUnknown>().Get());
}

TEST_F(CaprisaModuleTest, FileFactsAreTheModules) {
  struct Fact {
    const char* name;
    std::u16string (ICaprisaModule::*member)();
    std::u16string (IKBManifest::*operation)();
  };
  // Each row pairs an automation getter with the manifest getter it has to agree with, so a new
  // file fact needs just one more row.
  for (const Fact& fact :
       {Fact{"FileDescription", &ICaprisaModule::Get_FileDescription, &IKBManifest::GetFileDescription},
        Fact{"FileExtension", &ICaprisaModule::Get_FileExtension, &IKBManifest::GetFileExtension},
        Fact{"FileExtensionList", &ICaprisaModule::Get_FileExtensionList, &IKBManifest::GetFileExtensionList},
        Fact{"FileExtDescription", &ICaprisaModule::Get_FileExtDescription, &IKBManifest::GetFileExtDescription}}) {
    const std::u16string value = (automation.Get()->*fact.member)();
    // Two empty strings would also compare equal, so the value has to hold something before the
    // comparison below means anything.
    EXPECT_FALSE(value.empty()) << fact.name;
    EXPECT_EQ(value, (static_cast<IKBManifest&>(module).*fact.operation)()) << fact.name;
  }
  // The comparison in the loop would accept any extension both sides agree on; this pins the
  // actual one.
  EXPECT_EQ(automation->Get_FileExtension(), u".S03");
}

TEST_F(CaprisaModuleTest, FileDirectoryAndItsLockAreTheHostDirectorys) {
  // Without a directory there is no path and nothing is locked.
  automation->Set_FileDirectory(u"/ignored");
  // Both setters have to be callable with no directory: the values are dropped without an
  // exception and are not kept for later.
  automation->Set_FileDirectoryLock(kWordTrue);
  EXPECT_EQ(automation->Get_FileDirectory(), u"");
  EXPECT_EQ(automation->Get_FileDirectoryLock(), kWordFalse);

  com::ComPtr<KeptDirectory> directory(new KeptDirectory);
  module.SetFileDirectory(directory.Get());
  automation->Set_FileDirectory(u"/home/a/Returns");
  // The path is written through automation and read from the module, then the other way round with
  // a different path, so neither side can answer from a copy of its own.
  EXPECT_EQ(module.GetFileDirectoryPath(), u"/home/a/Returns");
  module.SetFileDirectoryPath(u"/home/b");
  EXPECT_EQ(automation->Get_FileDirectory(), u"/home/b");
  automation->Set_FileDirectoryLock(kWordTrue);
  EXPECT_EQ(module.GetFileDirectoryLock(), kWordTrue);
  EXPECT_EQ(automation->Get_FileDirectoryLock(), kWordTrue);
  // The directory is a local that goes out of scope before the fixture's server does, so the
  // module lets go of it here.
  module.SetFileDirectory(nullptr);
}

TEST_F(CaprisaModuleTest, SettingsAreTheFormSets) {
  using M = ICaprisaModule;
  using F = IKBFormSet;
  // The template arguments are spelled out because the getter returns a string by value while the
  // setter takes a const reference, and because the literals have to be converted to strings.
  ExpectSameProperty<std::u16string, const std::u16string&>("FileTemplate", &M::Get_FileTemplate, &M::Set_FileTemplate,
                                                            &F::GetFileTemplate, &F::SetFileTemplate, u"/t/one.S03",
                                                            u"/t/two.S03");
  ExpectSameProperty<std::u16string, const std::u16string&>("Disclaimer", &M::Get_Disclaimer, &M::Set_Disclaimer,
                                                            &F::GetDisclaimer, &F::SetDisclaimer, u"Checked £",
                                                            u"Unchecked");
  ExpectSameProperty<std::u16string, const std::u16string&>("Header", &M::Get_Header, &M::Set_Header, &F::GetHeader,
                                                            &F::SetHeader, u"Smith & Co", u"Jones");
  // True goes in through the member and false through the operation, so both states make the trip
  // and the setting ends up off.
  ExpectSameProperty<WordBool, WordBool>("UseDisclaimer", &M::Get_UseDisclaimer, &M::Set_UseDisclaimer,
                                         &F::GetUseDisclaimer, &F::SetUseDisclaimer, kWordTrue, kWordFalse);
  ExpectSameProperty<WordBool, WordBool>("UseHeader", &M::Get_UseHeader, &M::Set_UseHeader, &F::GetUseHeader,
                                         &F::SetUseHeader, kWordTrue, kWordFalse);
  ExpectSameProperty<std::int32_t, std::int32_t>("DataLockClientMask", &M::Get_DataLockClientMask,
                                                 &M::Set_DataLockClientMask, &F::GetDataLockClientMask,
                                                 &F::SetDataLockClientMask, 8, 3);
  ExpectSameProperty<std::int32_t, std::int32_t>("DataLockEFILEMask", &M::Get_DataLockEFILEMask,
                                                 &M::Set_DataLockEFILEMask, &F::GetDataLockEFILEMask,
                                                 &F::SetDataLockEFILEMask, 4, 1);
  ExpectSameProperty<WordBool, WordBool>("DataLockWarnOnCreate", &M::Get_DataLockWarnOnCreate,
                                         &M::Set_DataLockWarnOnCreate, &F::GetDataLockWarnOnCreate,
                                         &F::SetDataLockWarnOnCreate, kWordTrue, kWordFalse);
  // The masks lock what the form set locks.
  automation->Set_DataLockClientMask(8);
  // The round trip above left the client mask at 3, which is bits 0 and 1. The mask 8 is bit 3
  // alone (1 << 3), and 3 is the number asked about here.
  EXPECT_TRUE(module.IsDataLocked(3, 0));
}

TEST_F(CaprisaModuleTest, GeneralOptionsByName) {
  // This is read before anything is set, so it also pins the option's initial state as on.
  EXPECT_EQ(automation->Get_GeneralOptionCheckBox(u"FreeFormNotes"), kWordTrue);
  automation->Set_GeneralOptionCheckBox(u"FreeFormNotes", kWordFalse);
  EXPECT_FALSE(module.IsGeneralOptionChecked("FreeFormNotes", true));
  module.SetGeneralOptionCheckBox(u"CarryforwardPreparer", kWordTrue);
  EXPECT_EQ(automation->Get_GeneralOptionCheckBox(u"CarryforwardPreparer"), kWordTrue);
  // An unknown option name answers false and raises nothing, unlike an unknown field name in
  // RegisterFieldNotification.
  EXPECT_EQ(automation->Get_GeneralOptionCheckBox(u"NoSuchOption"), kWordFalse);

  // The colour starts at 2, so the 5 set next can't be mistaken for the initial value.
  EXPECT_EQ(automation->Get_GeneralOptionRadio(u"ClientColour"), 2);
  automation->Set_GeneralOptionRadio(u"ClientColour", 5);
  EXPECT_EQ(module.GetGeneralOptionRadio("ClientColour"), 5);
  module.SetGeneralOptionRadio(u"FileNaming", 1);
  EXPECT_EQ(automation->Get_GeneralOptionRadio(u"FileNaming"), 1);
}

TEST_F(CaprisaModuleTest, FieldNotificationMarksTheFieldAndAnUnknownNameRaises) {
  std::int32_t position = 1;
  TFieldDictionaryItem* alias = nullptr;
  TQReference reference{};
  module.ResolveFieldReference(static_cast<TEvaluator*>(nullptr), "SA100.R[1]", position, alias, true, nullptr,
                               reference);
  // The item is looked up by the same reference that is registered below, so the id can be read
  // straight from the dictionary entry the call has to mark.
  TFieldDictionaryItem* item = module.FindFieldInfo(reference);
  ASSERT_NE(item, nullptr);
  automation->RegisterFieldNotification(u"SA100.R[1]", 77);
  EXPECT_EQ(item->NotificationId, 77);
  EXPECT_THROW(automation->RegisterFieldNotification(u"Nosuchname.R[1]", 1), EEvaluatorError);
}

// A caller gets an empty pointer and no exception, so it has to test the result before using it.
TEST_F(CaprisaModuleTest, TheDictionaryIsNil) { EXPECT_FALSE(automation->Get_Dictionary()); }

}  // namespace
