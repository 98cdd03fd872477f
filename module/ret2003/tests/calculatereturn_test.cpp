// The return file's calculation entry: the client class checked before any
// write, and both clients of a couple calculated and audited in turn.
#include <gtest/gtest.h>

#include <vector>

#include "framework/errors.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/singlegroup.h"
#include "module/file/returnfile.h"
#include "module/ret2003/calculatereturn.h"
#include "module/ret2003/tests/recordingaudit.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

using ret2003test::RecordingAudit;

// SA100: a choice the calculation sets; box 14.4 and the relief it brings.
constexpr std::int32_t kForeignTaxRelief = 14;
constexpr std::int32_t kBroughtBack = 62;
constexpr std::int32_t kReclaimed = 101;

// A client of some other module.
class OtherClient : public TKBClient {
 public:
  using TKBClient::TKBClient;

 protected:
  void CreateForms() override {}
};

// A return file whose clients are of the class each number asks for.
class TestFile : public TKBFile {
 public:
  TestFile(bool firstIsReturn, bool secondIsReturn) : returnClient_{firstIsReturn, secondIsReturn} { Initialize(); }

 protected:
  std::unique_ptr<TKBClient> CreateClient(std::int16_t number, TClientInformation* information) override {
    std::unique_ptr<TKBClient> client;
    if (returnClient_[number]) {
      client = std::make_unique<TRet2003Client>(definitions_, information, this);
    } else {
      client = std::make_unique<OtherClient>(definitions_, information, this);
    }
    client->SetClientNumber(number);
    client->Initialize();
    return client;
  }
  std::string GetFileSignature() override { return "TESTFILE"; }
  std::int32_t GetModuleDataVersion() override { return 771; }
  void RunCalculation() override { CalculateReturn(*this, nullptr); }

 private:
  ret2003test::NoDefinitions definitions_;
  bool returnClient_[2];
};

// Prepares a return client as the file's bracket does, with foreign tax
// relief (box 6.9, typed over the calculation) so that the calculation has
// something to write.
TSingleGroup* PrepareWithRelief(TKBClient* client) {
  auto* returnClient = dynamic_cast<TRet2003Client*>(client);
  if (returnClient == nullptr) return nullptr;
  returnClient->Forms().SA106Page3->SetNumber(0, kAmountScale);
  returnClient->Forms().SA106Page3->SetNumberFlagBits(0, -1, ofaOverride);
  returnClient->BeginCalculation();
  return returnClient->Forms().SA100;
}

TEST(CalculateReturn, ACoupleHasBothClientsCalculatedAndAuditedInTurn) {
  TestFile file(true, true);
  file.CreateSecondClient();
  TSingleGroup* first = PrepareWithRelief(file.FirstClient());
  TSingleGroup* second = PrepareWithRelief(file.SecondClient());
  // The spouse's box 14.4 takes the spouse through a second pass of its own
  // on a working copy of the return's client class.
  second->SetNumber(kBroughtBack, 1000 * kAmountScale);
  second->SetNumberFlagBits(kReclaimed, -1, ffCalculated);
  second->SetNumber(kReclaimed, 5 * kAmountScale);
  RecordingAudit audit;
  CalculateReturn(file, &audit);
  EXPECT_EQ(first->GetChoice(kForeignTaxRelief), 2);
  EXPECT_EQ(second->GetChoice(kForeignTaxRelief), 2);
  EXPECT_EQ(second->GetNumber(kReclaimed), 0);  // no SA150 step saves anything yet
  EXPECT_EQ(audit.audited, (std::vector<TKBClient*>{file.FirstClient(), file.SecondClient()}));
}

TEST(CalculateReturn, ASingleReturnIsCalculatedWithoutAnAuditPart) {
  TestFile file(true, true);
  TSingleGroup* first = PrepareWithRelief(file.FirstClient());
  CalculateReturn(file, nullptr);
  EXPECT_EQ(first->GetChoice(kForeignTaxRelief), 2);
}

TEST(CalculateReturn, AClientOfAnotherClassFailsBeforeAnythingIsWritten) {
  for (const bool firstIsReturn : {false, true}) {
    SCOPED_TRACE(firstIsReturn ? "the spouse of another class" : "the taxpayer of another class");
    TestFile file(firstIsReturn, !firstIsReturn);
    file.CreateSecondClient();
    TSingleGroup* first = PrepareWithRelief(file.FirstClient());
    TSingleGroup* second = PrepareWithRelief(file.SecondClient());
    TSingleGroup* returnPage = first != nullptr ? first : second;
    RecordingAudit audit;
    EXPECT_THROW(CalculateReturn(file, &audit), EInvalidCast);
    EXPECT_EQ(returnPage->GetChoice(kForeignTaxRelief), 0);
    EXPECT_TRUE(audit.audited.empty());
  }
}

}  // namespace
