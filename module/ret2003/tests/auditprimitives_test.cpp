// The audit's shared Class 4 test on a return's client: a taxpayer over
// state pension age on 6 April 2002 with taxable profits must have ticked an
// exception or deferment box.
#include <gtest/gtest.h>

#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Each test gives the taxpayer a gender and a date of birth, puts Class 4 profits on a page and
// asks IsClass4ExceptionConsistent for its verdict through a new audit run. False means that an
// exception or deferment box should have been ticked and was not. Pages and their values stay for
// the whole test, so later steps build on earlier ones.
constexpr std::uint8_t kFemale = 1;
constexpr std::uint8_t kMale = 2;

class Class4ExceptionTest : public ::testing::Test {
 protected:
  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  // The audit reads the date of birth from number 128 of SA100, while the gender sits in SAInfo.
  void Taxpayer(std::uint8_t gender, Amount born) {
    Forms().SAInfo->SetChoice(3, gender);
    Forms().SA100->SetNumber(128, born);
  }
  // Appends a copy at every call, so two calls give two different pages.
  TSingleGroup& Business() { return static_cast<TSingleGroup&>(*Forms().SA103->AppendCopy(0)); }
  bool Consistent() { return IsClass4ExceptionConsistent(TAuditRun(*fixture.client, ModuleTaxConstants())); }

  ret2003test::ReturnClient fixture;
};

TEST_F(Class4ExceptionTest, PensionAgeDates) {
  // A man reaches 65, or a woman 60, on 6 April 2002 itself when born on 6 April 1937 or 1942.
  // That day counts as over pension age; one day later does not.
  const struct {
    const char* Name;
    std::uint8_t Gender;
    Amount Born;
    bool Consistent;
  } cases[] = {
      {"a man born on 6 April 1937", kMale, DateAmount(1937, 4, 6), false},
      {"a man born on 7 April 1937", kMale, DateAmount(1937, 4, 7), true},
      {"a woman born on 6 April 1942", kFemale, DateAmount(1942, 4, 6), false},
      {"a woman born on 7 April 1942", kFemale, DateAmount(1942, 4, 7), true},
      {"no gender", 0, DateAmount(1930, 1, 1), true},
      {"no date of birth", kMale, 0, true},
  };
  Business().SetNumber(74, 5000 * kAmountScale);
  for (const auto& c : cases) {
    Taxpayer(c.Gender, c.Born);
    EXPECT_EQ(Consistent(), c.Consistent) << c.Name;
  }
}

TEST_F(Class4ExceptionTest, ProfitsAndExceptionBoxes) {
  Taxpayer(kMale, DateAmount(1930, 1, 1));
  EXPECT_TRUE(Consistent()) << "no profits";

  Forms().SA104->AppendCopy(0);
  TSingleGroup& partnership = static_cast<TSingleGroup&>(*Forms().SA104->GetCopy(0));
  partnership.SetNumber(20, 100 * kAmountScale);
  EXPECT_FALSE(Consistent()) << "partnership profits, nothing ticked";

  Business();
  Business().SetChoice(9, 1);
  EXPECT_TRUE(Consistent()) << "a business copy other than the first ticked";
}

}  // namespace
