// The driver over a return's client with steps of the test's own: the order
// of the passes, the second pass (when it runs, what it stores, that it
// leaves the client alone whatever a step raises, in place or on a working
// copy, which is freed), and the audit last.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <vector>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calcwriters.h"
#include "module/calc/driver.h"
#include "module/calc/stepslots.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/recordingaudit.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

using ret2003test::RecordingAudit;
using ret2003test::ReturnClient;

// SA100 numbers: boxes 14.4 and 14.8, the relief reclaimed; the total due.
constexpr std::int32_t kBroughtBack = 62;
constexpr std::int32_t kCarriedBack = 66;
constexpr std::int32_t kReclaimed = 101;
constexpr std::int32_t kTotalDue = 8;
constexpr Amount kFirstPassTotal = Pounds(5000);

struct Ran {
  std::int32_t slot;
  TKBClient* client;
  bool secondPass;
};
std::vector<Ran>* ranSteps = nullptr;
std::int32_t raisingSlot = 0;  // raises in the second pass; 0: none

template <std::int32_t Slot>
void Record(TCalculation& calc) {
  ranSteps->push_back({Slot, &calc.Client, calc.SecondPass});
  if (calc.SecondPass && Slot == raisingSlot) throw std::runtime_error("step failed");
}

// The total due: the second pass saves 22% of box 14.4 and, to give a
// negative saving, costs 10% of box 14.8.
void TotalDue(TCalculation& calc) {
  Record<kStepOtherAdjustments>(calc);
  Amount total = kFirstPassTotal;
  if (calc.SecondPass) {
    TSingleGroup& sa100 = *calc.Forms.SA100;
    total -= MultiplyCurrency(sa100.GetNumber(kBroughtBack), calc.Constants.BasicRate);
    total += MultiplyCurrency(sa100.GetNumber(kCarriedBack), Pounds(1) / 10);
  }
  SetCalculatedNumber(*calc.Forms.SA150OtherAdjustments, kTotalDue, false, total);
}

constexpr TCalculationStep kTestSteps[] = {
    {kStepUpdatePersonalInformation, Record<kStepUpdatePersonalInformation>},
    {kStepSA150Income, Record<kStepSA150Income>},
    {kStepSA150Deductions, Record<kStepSA150Deductions>},
    {kStepClass4NIC, Record<kStepClass4NIC>},
    {kStepOtherAdjustments, TotalDue},
    {kStepPaymentsDue, Record<kStepPaymentsDue>},
};

struct CopyCount {
  int made = 0;
  int live = 0;
};

// A working copy that counts itself.
class CountedClient : public TRet2003Client {
 public:
  CountedClient(TClientDefinitions& definitions, CopyCount& count)
      : TRet2003Client(definitions, nullptr, nullptr), count_(count) {
    ++count_.made;
    ++count_.live;
  }
  ~CountedClient() override { --count_.live; }

 private:
  CopyCount& count_;
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    ranSteps = &ran;
    raisingSlot = 0;
    audit.onValidate = [this] { stepsBeforeAudit = ran.size(); };
    client.BeginCalculation();
  }
  ~DriverTest() override { ranSteps = nullptr; }

  TSingleGroup& SA100() { return *client.Forms().SA100; }
  void Enter(std::int32_t field, Amount value) {
    client.SetChangeSource(kSourceEntry);
    SA100().SetNumber(field, value);
    client.SetChangeSource(kSourceCalculation);
  }
  // With the module's second pass (in place), or with the pass on a
  // working copy.
  void Calculate(bool onCopy = false) {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    const TWorkingCopyMaker makeCopy = [this] {
      auto copy = std::make_unique<CountedClient>(fixture.definitions, copies);
      copy->Initialize();
      const TRet2003Forms* forms = &copy->Forms();
      return TWorkingCopy{std::move(copy), forms};
    };
    const TSecondPass pass = [&](TCalculation& calc, std::span<const TCalculationStep> steps) {
      return onCopy ? SecondPassTotalDueOnCopy(calc, steps, makeCopy) : SecondPassTotalDue(calc, steps, makeCopy);
    };
    CalculateClient(calculation, kTestSteps, pass, &audit);
  }
  std::size_t SecondPassSteps() const {
    std::size_t count = 0;
    for (const Ran& step : ran) count += step.secondPass ? 1 : 0;
    return count;
  }
  std::vector<std::int32_t> SlotsRunOn(TKBClient* on) {
    std::vector<std::int32_t> slots;
    for (const Ran& step : ran) {
      if (step.client == on) slots.push_back(step.slot);
    }
    return slots;
  }

  ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
  std::vector<Ran> ran;
  CopyCount copies;
  RecordingAudit audit;
  std::size_t stepsBeforeAudit = 0;
};

TEST_F(DriverTest, WithoutBroughtBackPaymentsEveryStepRunsOnceAndNoCopyIsMade) {
  // A relief stored by an earlier calculation goes.
  SetCalculatedNumber(SA100(), kReclaimed, false, Pounds(99));
  Calculate();
  EXPECT_EQ(SlotsRunOn(&client), (std::vector<std::int32_t>{1, 29, 30, 39, 45, 46}));
  EXPECT_EQ(ran.size(), 6u);
  EXPECT_EQ(copies.made, 0);
  EXPECT_EQ(SA100().GetNumber(kReclaimed), 0);
  ASSERT_EQ(audit.audited, std::vector<TKBClient*>{&client});
  EXPECT_EQ(stepsBeforeAudit, ran.size());  // the audit comes last
}

TEST_F(DriverTest, SecondPassStoresWhatItSavesAsItComes) {
  struct Case {
    std::int64_t broughtBack, carriedBack;
    bool secondPass;
    Amount reclaimed;
  };
  const Case cases[] = {
      {1000, 0, true, Pounds(220)},                         // 22% of 14.4 saved
      {0, 500, true, Pounds(-50)},                          // a negative difference stays negative
      {1000, 500, true, Pounds(170)}, {-100, 0, false, 0},  // the two boxes together are not above 0
      {-100, 200, true, Pounds(-42)},                       // ... and here they are
  };
  for (const bool onCopy : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.broughtBack << " " << c.carriedBack << (onCopy ? " on a copy" : ""));
      copies = {};
      ran.clear();
      Enter(kBroughtBack, Pounds(c.broughtBack));
      Enter(kCarriedBack, Pounds(c.carriedBack));
      Calculate(onCopy);
      EXPECT_EQ(SecondPassSteps(), c.secondPass ? 3u : 0u);
      EXPECT_EQ(copies.made, c.secondPass && onCopy ? 1 : 0);
      EXPECT_EQ(copies.live, 0);
      EXPECT_EQ(SA100().GetNumber(kReclaimed), c.reclaimed);
    }
  }
}

TEST_F(DriverTest, SecondPassRunsTheSA150StepsAgainOnTheClientWithTheFlagOn) {
  Enter(kBroughtBack, Pounds(1000));
  Calculate();
  // Between the first pass and the closing steps, on the client itself.
  EXPECT_EQ(SlotsRunOn(&client), (std::vector<std::int32_t>{1, 29, 30, 39, 45, 30, 39, 45, 46}));
  for (std::size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i].secondPass, i >= 5 && i <= 7) << i;
  EXPECT_EQ(copies.made, 0);
}

TEST_F(DriverTest, TheSecondPassLeavesTheClientAsItWas) {
  Enter(kBroughtBack, Pounds(1000));
  Calculate();
  // The second pass's own total never stays on the client, and the marks of
  // what was typed and calculated since the calculation started stay.
  TSingleGroup& adjustments = *client.Forms().SA150OtherAdjustments;
  EXPECT_EQ(adjustments.GetNumber(kTotalDue), kFirstPassTotal);
  EXPECT_NE(adjustments.GetNumberFlags(kTotalDue) & ffCalculatedSinceStart, 0);
  EXPECT_EQ(SA100().GetNumber(kBroughtBack), Pounds(1000));
  EXPECT_NE(SA100().GetNumberFlags(kBroughtBack) & ffEnteredSinceStart, 0);
}

TEST_F(DriverTest, AStepOfTheSecondPassThatRaisesLeavesTheCalculationAndAnyCopyIsFreed) {
  for (const bool onCopy : {false, true}) {
    SCOPED_TRACE(onCopy ? "on a copy" : "in place");
    ran.clear();
    copies = {};
    Enter(kBroughtBack, Pounds(1000));
    SetCalculatedNumber(SA100(), kReclaimed, false, Pounds(7));
    raisingSlot = kStepClass4NIC;
    EXPECT_THROW(Calculate(onCopy), std::runtime_error);
    EXPECT_EQ(copies.made, onCopy ? 1 : 0);
    EXPECT_EQ(copies.live, 0);
    // Nothing after the failing step ran or was stored; the first pass's
    // total stands.
    EXPECT_EQ(SA100().GetNumber(kReclaimed), Pounds(7));
    EXPECT_EQ(client.Forms().SA150OtherAdjustments->GetNumber(kTotalDue), kFirstPassTotal);
    EXPECT_TRUE(audit.audited.empty());
    EXPECT_EQ(ran.back().slot, kStepClass4NIC);
  }
}

}  // namespace
