// The built libRet2003.so as the main program uses it: loaded from the
// program folder, registered, the module created by its class id, and
// returns created, filled, coupled, saved and read back through the
// module's interfaces only.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/module/classids.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "module/datamodel/groupcollection.h"
#include "module/testing/moduleexport.h"
#include "platform/com/createobject.h"
#include "platform/com/serverexports.h"
#include "platform/testing/temphome.h"

namespace {

constexpr std::int16_t kNumber = 0;
constexpr std::int16_t kText = 1;

com::ComPtr<IKBModule> CreateModule() { return com::CreateComObject(ret2003::kModuleClassId).As<IKBModule>(); }

class ReturnModule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ModuleExport<com::DllGetKBVersionFunc>(com::kDllGetKBVersion)(), 179);
    ASSERT_EQ(ModuleExport<com::DllRegisterServerFunc>(com::kDllRegisterServer)(), S_OK);
    module = CreateModule();
    ASSERT_TRUE(module);
  }

  std::u16string PathOf(const char* name) const { return std::filesystem::path(home.Home() / name).u16string(); }

  // The taxpayer's names and two boxes of the main return; the spouse's
  // when client is 1.
  static void Fill(IKBFile* file, std::int16_t client, const char* surname, Amount box10_1, Amount box18_1) {
    file->SetFieldByCode(client, "SAInfo", Variant::FromString(surname), kText, 2, 0, 0);
    file->SetFieldByCode(client, "SAInfo", Variant::FromString("J.R."), kText, 1, 0, 0);
    file->SetFieldByCode(client, "SA100", Variant::FromCurrency(box10_1), kNumber, 2, 0, 0);
    file->SetFieldByCode(client, "SA100", Variant::FromCurrency(box18_1), kNumber, 87, 0, 0);
  }

  // The same boxes read back by their field codes and by their box codes.
  static void ExpectFilled(IKBClient* client, const char* surname, Amount box10_1, Amount box18_1) {
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->Get_Field(u"SAInfo.S[2]").AsString(), surname);
    EXPECT_EQ(client->Get_Field(u"SA100.R[2]").AsCurrency(), box10_1);
    EXPECT_EQ(client->Get_Field(u"SA100.R[87]").AsCurrency(), box18_1);
    EXPECT_EQ(client->Get_Field(u"SA100:10.1").AsCurrency(), box10_1);
    EXPECT_EQ(client->Get_Field(u"SA100:18.1").AsCurrency(), box18_1);
  }

  platform::testing::TempHome home;
  com::ComPtr<IKBModule> module;
};

// Whichever program loads it (here the test program), the module keeps its
// settings under the main program's key.
TEST_F(ReturnModule, KeepsItsSettingsUnderTheMainProgramsKey) {
  com::ComPtr<IKBFormSet> formSet = module.As<IKBFormSet>();
  ASSERT_TRUE(formSet);
  EXPECT_EQ(formSet->GetRegistryKey(), "\\Software\\Orvane\\Fiscora2003\\2003 SA100");
}

TEST_F(ReturnModule, TheFactoryKeepsOneLiveModule) {
  com::ComPtr<IKBModule> again = CreateModule();
  EXPECT_EQ(again.Get(), module.Get());
  com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetModule(), module.Get());  // the file found the same module
  // So does a return made through the file class's own factory.
  com::ComPtr<IKBFile> byClass = com::CreateComObject(ret2003::kFileClassId).As<IKBFile>();
  ASSERT_TRUE(byClass);
  EXPECT_EQ(byClass->GetModule(), module.Get());
  byClass = nullptr;
  EXPECT_EQ(ModuleExport<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow)(), S_FALSE);

  // The file keeps the module alive; once everything goes, so does the module.
  again = nullptr;
  module = nullptr;
  EXPECT_EQ(ModuleExport<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow)(), S_FALSE);
  file = nullptr;
  EXPECT_EQ(ModuleExport<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow)(), S_OK);
  module = CreateModule();
  EXPECT_TRUE(module);
}

TEST_F(ReturnModule, ANewReturnHoldsTheReturnsGroups) {
  com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
  ASSERT_TRUE(file);
  ASSERT_NE(file->GetClient(), nullptr);
  EXPECT_EQ(file->GetClient()->GetGroups()->Count(), 151);
  EXPECT_EQ(file->GetSpouse(), nullptr);
  EXPECT_EQ(file->GetClientKind(), 1);
  EXPECT_EQ(file->GetClient()->GetChangeSource(), 64);
}

TEST_F(ReturnModule, ACoupleIsSavedAndReadBackWithItsValues) {
  const std::u16string name = PathOf("couple.S03");
  {
    com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
    Fill(file.Get(), 0, "Smith", 1234500, 99);
    file->CreateSecondClient();
    ASSERT_NE(file->GetSpouse(), nullptr);
    Fill(file.Get(), 1, "Jones", 700000, 0);
    EXPECT_EQ(file->SuggestFileName(), u"Smith, JR.S03");
    file->SaveFileAs(name, nullptr, false, false, false, false);
  }
  com::ComPtr<IKBFile> file = module->OpenFile(name, false);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFileKind(), 2);
  ExpectFilled(file->GetClient(), "Smith", 1234500, 99);
  ExpectFilled(file->GetSpouse(), "Jones", 700000, 0);
  EXPECT_EQ(file->SuggestFileName(), name);  // a named file keeps its name

  com::ComPtr<IKBFileHeader> header = module->ReadFileHeader(name);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->GetModuleVersion(), 773);  // the module data version the module writes
  EXPECT_EQ(header->GetFileKind(), 2);
}

TEST_F(ReturnModule, UncouplingLeavesASingleReturn) {
  const std::u16string name = PathOf("single.S03");
  {
    com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
    Fill(file.Get(), 0, "Smith", 500000, 0);
    file->CreateSecondClient();
    Fill(file.Get(), 1, "Jones", 100, 0);
    file->DropSpouse();
    EXPECT_EQ(file->GetSpouse(), nullptr);
    EXPECT_EQ(file->GetFileKind(), 1);
    file->SaveFileAs(name, nullptr, false, false, false, false);
  }
  com::ComPtr<IKBFile> file = module->OpenFile(name, false);
  EXPECT_EQ(file->GetFileKind(), 1);
  EXPECT_EQ(file->GetSpouse(), nullptr);
  ExpectFilled(file->GetClient(), "Smith", 500000, 0);
}

}  // namespace
