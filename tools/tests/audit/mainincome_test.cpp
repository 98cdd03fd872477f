// The main return's income and relief boxes on small returns. The return
// keeps net, tax and gross boxes in step as they are entered, so a case that
// needs them out of step types over them ("!"); the list then holds each
// override too (category 6).
#include <gtest/gtest.h>

#include "tools/tests/audit/auditfixture.h"

namespace {

TEST(AuditMainIncome, TaxAtRatePairs) {
  audittest::ExpectCases({
      {"80 + 20 = 100 at 20%", "SA100.R[3] = 80.00\nSA100.R[4] = 20.00\nSA100.R[5] = 100.00\n", {}},
      {"20.49 is 20 pounds but the sum is off",
       "SA100.R[3] = 80.00 !\nSA100.R[4] = 20.49 !\nSA100.R[5] = 100.00 !\n",
       {"100 0 0 0 SA100.R[5]", "0 6 0 0 SA100.R[5]", "0 6 0 0 SA100.R[4]", "0 6 0 0 SA100.R[3]"}},
      {"at most: 21 exceeds 20", "SA100.R[7] = 21.00\nSA100.R[8] = 100.00\n", {"101 0 0 0 SA100.R[7]"}},
      {"at most: 100 covers 80 + 19", "SA100.R[6] = 80.00\nSA100.R[7] = 19.00\nSA100.R[8] = 100.00\n", {}},
      {"dividends at 10%", "SA100.R[17] = 11.00\nSA100.R[18] = 100.00\n", {"105 0 0 0 SA100.R[17]"}},
      // A worksheet row's credit is worked to the penny: 5,089.49 / 9 is
      // 565.50 beside a gross of 5,654.99, whose tenth (565.499) is 565
      // pounds as it stands but 566 to the penny, as the credit is.
      {"a dividend credit worked to an exact half", "SA100WSDividendsTable.R[0,0] = 5,089.49\n", {}},
      {"a unit trust credit worked to an exact half", "SA100WSDividendDistributionTable.R[0,0] = 5,089.49\n", {}},
      {"a scrip dividend's notional tax worked to an exact half", "SA100WSScripDividendsTable.R[0,0] = 5,089.49\n", {}},
      // 1,623.27 + 5,550.22 = 7,173.49 (7,173 pounds) beside a gross of
      // 71,734.95, whose tenth is 7,173.495 (7,174 pounds to the penny).
      {"credits of two rows each worked to the penny",
       "SA100WSDividendDistributionTable.R[0,0] = 14,609.46\nSA100WSDividendDistributionTable.R[1,0] = 49,952.00\n",
       {}},
      {"a credit worked from box 10.15 alone", "SA100.R[16] = 5,089.49\n", {}},
      {"a credit typed a pound over",
       "SA100.R[16] = 5,089.49\nSA100.R[17] = 567.00 !\n",
       {"105 0 0 0 SA100.R[17]", "0 6 0 0 SA100.R[17]"}},
  });
}

TEST(AuditMainIncome, LifePolicyGains) {
  audittest::ExpectCases({
      {"no years with a gain", "SA100.R[41] = 0\nSA100.R[42] = 500.00\n", {"952 0 0 0 -"}},
      {"100 years", "SA100.R[41] = 100\nSA100.R[42] = 500.00\n", {"120 0 0 0 SA100.R[41]"}},
      {"years without a gain", "SA100.R[41] = 3\n", {"122 0 0 0 SA100.R[42]"}},
      {"no tax treated as paid on 1,000.00",
       "SA100.R[44] = 0 !\nSA100.R[45] = 1,000.00\n",
       {"124 0 0 0 SA100.R[44]", "953 0 0 0 -", "0 6 0 0 SA100.R[44]"}},
      {"220.00 treated as paid on 1,000.00", "SA100.R[44] = 220.00\nSA100.R[45] = 1,000.00\n", {"953 0 0 0 -"}},
      {"none treated as paid on no gain", "SA100.R[44] = 0 !\n", {"0 6 0 0 SA100.R[44]"}},
  });
}

TEST(AuditMainIncome, OtherIncomeAndReliefs) {
  audittest::ExpectCases({
      {"13.2 above 13.1",
       "SA100.R[53] = 100.00\nSA100.R[54] = 200.00\nSA100.R[55] = 300.00\n",
       {"133 0 0 0 SA100.R[55]"}},
      {"13.3 not the sum",
       "SA100.R[53] = 100.00 !\nSA100.R[55] = 300.00 !\n",
       {"132 0 0 0 SA100.R[55]", "0 6 0 0 SA100.R[55]", "0 6 0 0 SA100.R[53]"}},
      {"15.11 of 22.49", "SA100.R[80] = 22.49\n", {}},
      {"15.11 of 22.50", "SA100.R[80] = 22.50\n", {}},
      {"15.11 of 23.50", "SA100.R[80] = 23.50\n", {"145 0 0 0 SA100.R[80]"}},
      {"maintenance above 2,110.00", "SA100.R[71] = 2,110.01\n", {"139 0 0 0 SA100.R[71]", "959 0 0 0 -"}},
  });
}

}  // namespace
