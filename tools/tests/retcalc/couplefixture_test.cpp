// The couple's return the benchmarks calculate, entered through the loaded
// module and recalculated as the main program does: every step of the
// calculation runs over it (the second pass too, box 14.4 being filled),
// so a field a step reaches that the module data lacks fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "module/testing/modulepath.h"
#include "testpaths.h"
#include "tools/lib/retcalc/moduleload.h"
#include "tools/lib/retcalc/returnentry.h"

namespace {

TEST(CoupleFixture, EveryStepRunsOverBothClients) {
  com::ComPtr<IKBModule> module = retcalc::LoadReturnModule(ModuleLibraryPath());
  com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
  std::ifstream input(std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/couple.txt");
  ASSERT_TRUE(input);
  retcalc::EnterLines(*file.Get(), input);
  ASSERT_NE(file->GetSpouse(), nullptr);

  ASSERT_NO_THROW(file->Recalculate());

  // Both clients were calculated: each has supplementary pages and
  // foreign income of its own.
  for (IKBClient* client : {file->GetClient(), file->GetSpouse()}) {
    EXPECT_EQ(client->Get_Field(u"SA100.B[24]").AsCurrency(), kAmountScale);
    EXPECT_EQ(client->Get_Field(u"SA100.B[15]").AsCurrency(), kAmountScale);
  }
  EXPECT_EQ(file->GetClient()->Get_Field(u"SA100.B[14]").AsCurrency(), 2 * kAmountScale);
  EXPECT_EQ(file->GetSpouse()->Get_Field(u"SA100.B[13]").AsCurrency(), 2 * kAmountScale);
  // Entered values stay as entered.
  EXPECT_EQ(file->GetClient()->Get_Field(u"SA105FurnishedTable.R[1,0]").AsCurrency(), 2400 * kAmountScale);
  EXPECT_EQ(file->GetSpouse()->Get_Field(u"SAInfo.S[1]").AsString(), "Mary");
  // Pages with copies took their second copy, with their whole family.
  EXPECT_EQ(file->GetClient()->Get_Field(u"SA101.R[1,2]").AsCurrency(), 6200 * kAmountScale);
  EXPECT_EQ(file->GetClient()->Get_Field(u"SA106Page4.R[1,0]").AsCurrency(), 4800 * kAmountScale);
  EXPECT_EQ(file->GetClient()->GetCopyCount(47), 2);  // the employment family
  EXPECT_EQ(file->GetClient()->Get_Field(u"SAChecklist.B[3]").AsCurrency(), 2 * kAmountScale);
}

}  // namespace
