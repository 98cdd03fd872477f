// The income tables of foreign pages 1 to 3 on small returns. The
// calculation writes each row's amount chargeable and the pages' totals, so
// a case needs a negative foreign tax to push the amount chargeable above
// the amount before tax, and types over a total ("!") to put it out of step
// (the list then holds the override too, category 6).
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

TEST(AuditForeignTables, Page1RowsLimitsAndTotals) {
  audittest::ExpectCases({
      {"twelve interest rows: 641, and the twelfth row's country is not checked",
       "SA106ForeignInterestEtcTable.R[11,0] = 100.00\nSA106ForeignInterestEtcTable.S[11,0] = \"Fr@nce\"\n",
       {"641 0 0 0 -"}},
      {"the eleventh row's country is checked",
       "SA106ForeignInterestEtcTable.R[10,0] = 100.00\nSA106ForeignInterestEtcTable.S[10,0] = \"Fr@nce\"\n",
       {"638 0 0 10 SA106ForeignInterestEtcTable.S[10,0]"}},
      {"thirteen dividend rows are accepted, fourteen are not",
       "SA106ForeignDividendsTable.R[12,0] = 1.00\nSA106ForeignDividendsTable.S[12,0] = \"Italy\"\n"
       "SA106ForeignDividendsTable.R[13,0] = 1.00\nSA106ForeignDividendsTable.S[13,0] = \"Italy\"\n",
       {"641 0 0 0 -"}},
      {"a country without figures, figures without a country, on their rows",
       "SA106ForeignDividendsTable.S[0,0] = \"Italy\"\nSA106ForeignDividendsTable.R[1,0] = 100.00\n",
       {"645 0 0 0 -", "645 0 0 1 -"}},
      {"a negative foreign tax puts the amount chargeable above the amount before tax",
       "SA106ForeignInterestEtcTable.S[0,0] = \"France\"\nSA106ForeignInterestEtcTable.R[0,0] = 100.00\n"
       "SA106ForeignInterestEtcTable.R[0,1] = -50.00\n",
       {"643 0 0 0 -"}},
      {"box 6.1 typed over",
       "SA106ForeignInterestEtcTable.S[0,0] = \"France\"\nSA106ForeignInterestEtcTable.R[0,0] = 100.00\n"
       "SA106Page1.R[0] = 90.00 !\n",
       {"644 0 0 0 SA106Page1.R[0]", "0 6 0 0 SA106Page1.R[0]"}},
      {"box 6.1 is not checked while its table has no figures",
       "SA106ForeignInterestEtcTable.S[0,0] = \"France\"\nSA106Page1.R[0] = 90.00 !\n",
       {"0 6 0 0 SA106Page1.R[0]"}},
  });
}

// One table whose rows fail, in turn, the figures test and each exceed test:
// each message on its own field of its row. Five rows are two more than the
// filing schema takes of the pension table.
TEST(AuditForeignTables, Page2MessagesOnTheFieldsOfTheRow) {
  audittest::ExpectCases({
      {"pension rows",
       "SA106ForeignPensionTable.S[0,0] = \"Spain\"\nSA106ForeignPensionTable.R[0,0] = 100.00\n"
       "SA106ForeignPensionTable.R[0,1] = 10.00\nSA106ForeignPensionTable.R[0,2] = 10.00\n"
       "SA106ForeignPensionTable.R[1,0] = 100.00\n"
       "SA106ForeignPensionTable.S[2,0] = \"Spain\"\nSA106ForeignPensionTable.R[2,0] = 100.00\n"
       "SA106ForeignPensionTable.R[2,1] = 150.00\n"
       // Relief claimed: the amount chargeable stays the amount before tax.
       "SA106ForeignPensionTable.S[3,0] = \"Spain\"\nSA106ForeignPensionTable.R[3,0] = 100.00\n"
       "SA106ForeignPensionTable.R[3,2] = 150.00\nSA106ForeignPensionTable.B[3,1] = 1\n"
       "SA106ForeignPensionTable.S[4,0] = \"Spain\"\nSA106ForeignPensionTable.R[4,0] = 100.00\n"
       "SA106ForeignPensionTable.R[4,2] = -50.00\n",
       {"652 0 0 1 SA106ForeignPensionTable.S[1,0]", "653 0 0 2 SA106ForeignPensionTable.R[2,1]",
        "654 0 0 3 SA106ForeignPensionTable.R[3,2]", "655 0 0 4 SA106ForeignPensionTable.R[4,3]", "648 0 0 0 -"}},
  });
}

// The land and property row the calculation fills from several foreign
// page-4 copies, one with a loss: the profit left (3,000.00) before tax, the
// copies' foreign tax in column D and the difference as the amount
// chargeable. Only a negative foreign tax entered on a copy takes the amount
// chargeable above the amount before tax. Internet filing takes no loss on
// a second property (690) either way.
TEST(AuditForeignTables, LandAndPropertyRowFromSeveralPropertiesOneWithALoss) {
  const std::string profitAndLoss =
      "SA106Page4.S[0,0] = \"1 Rue Haute\"\nSA106Page4.S[0,1] = \"Lyon\"\nSA106Page4.S[0,5] = \"France\"\n"
      "SA106Page4.R[0,0] = 13,000.00\nSA106Page4.R[0,1] = 8,000.00\nSA106Page4.R[0,17] = 300.00\n"
      "SA106Page4.S[1,0] = \"2 Calle Mayor\"\nSA106Page4.S[1,1] = \"Madrid\"\nSA106Page4.S[1,5] = \"Spain\"\n"
      "SA106Page4.R[1,0] = 4,000.00\nSA106Page4.R[1,1] = 6,000.00\n";
  audittest::ExpectCases({
      {"foreign tax paid on both", profitAndLoss + "SA106Page4.R[1,17] = 200.00\n", {"690 0 0 0 -"}},
      {"a negative foreign tax on one",
       profitAndLoss + "SA106Page4.R[1,17] = -700.00\n",
       {"662 0 0 0 SA106ForeignLandAndPropertyTable.R[0,3]", "690 0 0 0 -"}},
  });
}

TEST(AuditForeignTables, Page2TotalsAndPolicyGains) {
  const std::string negativeUKTax =
      "SA106ForeignTrustInterestTable.S[0,0] = \"Jersey\"\nSA106ForeignTrustInterestTable.R[0,0] = 100.00\n"
      "SA106ForeignTrustInterestTable.R[0,1] = -20.00\n";
  audittest::ExpectCases({
      {"a negative UK tax column adds nothing: box 6.3 stays 0", negativeUKTax, {}},
      {"box 6.3 typed as the negative column",
       negativeUKTax + "SA106Page2.R[0] = -20.00 !\n",
       {"675 0 0 0 SA106Page2.R[0]", "0 6 0 0 SA106Page2.R[0]"}},
      {"dividend income's UK tax belongs in box 6.3A",
       "SA106ForeignDividendIncomeTable.S[0,0] = \"Jersey\"\nSA106ForeignDividendIncomeTable.R[0,0] = 100.00\n"
       "SA106ForeignDividendIncomeTable.R[0,1] = 10.00\nSA106Page2.R[2] = 0 !\n",
       {"677 0 0 0 SA106Page2.R[2]", "0 6 0 0 SA106Page2.R[2]"}},
      {"the totals are checked with every table empty",
       "SA106Page2.R[1] = 50.00 !\n",
       {"676 0 0 0 SA106Page2.R[1]", "0 6 0 0 SA106Page2.R[1]"}},
      {"a number of years with gains on two policies",
       "SA106WSLifeInsuranceTable.R[0,2] = 1,000.00\nSA106WSLifeInsuranceTable.R[1,2] = 500.00\n"
       "SA106Page2.R[5] = 3 !\n",
       {"681 0 0 0 SA106Page2.R[5]", "0 6 0 0 SA106Page2.R[5]"}},
      {"one policy in order",
       "SA106WSLifeInsuranceTable.R[0,0] = 100.00\nSA106WSLifeInsuranceTable.R[0,1] = 3\n"
       "SA106WSLifeInsuranceTable.R[0,2] = 500.00\n",
       {}},
      {"tax treated as paid equal to the gains",
       "SA106WSLifeInsuranceTable.R[0,0] = 100.00\nSA106WSLifeInsuranceTable.R[0,2] = 100.00\n",
       {"682 0 0 0 SA106Page2.R[7]"}},
      {"a number of years without gains", "SA106WSLifeInsuranceTable.R[0,1] = 3\n", {"683 0 0 0 SA106Page2.R[7]"}},
  });
}

TEST(AuditForeignTables, Page3Relief) {
  audittest::ExpectCases({
      {"income rows: in order, figures without page or country, a country without figures, tax above the "
       "amount chargeable, and an eighth row whose country is not checked",
       "SA106TCRIncomeTable.S[0,0] = \"SE\"\nSA106TCRIncomeTable.S[0,1] = \"France\"\n"
       "SA106TCRIncomeTable.R[0,0] = 20.00\nSA106TCRIncomeTable.R[0,1] = 100.00\n"
       "SA106TCRIncomeTable.R[1,0] = 20.00\n"
       "SA106TCRIncomeTable.S[2,1] = \"France\"\n"
       "SA106TCRIncomeTable.S[3,0] = \"SE\"\nSA106TCRIncomeTable.S[3,1] = \"Fr@nce\"\n"
       "SA106TCRIncomeTable.R[3,0] = 200.00\nSA106TCRIncomeTable.R[3,1] = 100.00\n"
       "SA106TCRIncomeTable.R[7,1] = 1.00\nSA106TCRIncomeTable.S[7,1] = \"Fr@nce\"\n",
       {"638 0 0 3 SA106TCRIncomeTable.S[3,1]", "684 0 0 0 -", "685 0 0 1 -", "685 0 0 2 -", "686 0 0 3 -"}},
      {"gains: tax above the gain on its row, and box 6.10 above the tax column",
       "SA106TCRCapitalGainsTable.R[0,2] = 1,000.00\nSA106TCRCapitalGainsTable.R[0,4] = 200.00\n"
       "SA106TCRCapitalGainsTable.R[1,2] = 100.00\nSA106TCRCapitalGainsTable.R[1,4] = 200.00\n"
       "SA106Page3.R[1] = 500.00 !\n",
       {"689 0 0 0 SA106Page3.R[1]", "687 0 0 1 -", "0 6 0 0 SA106Page3.R[1]"}},
  });
}

}  // namespace
