// The trusts page on small returns. The calculation grosses up each rate's
// net income into its tax and taxable amount, so a case that needs other
// figures types over them ("!") and the list then holds each override too
// (category 6).
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

std::string Box(int index, const std::string& value) {
  return "SA107.R[" + std::to_string(index) + "] = " + value + "\n";
}
std::string Override(int index) { return "0 6 0 0 SA107.R[" + std::to_string(index) + "]"; }
// The user types the additional information in text 4; the calculation
// carries it into text 2, the one filed.
std::string Information(const std::string& text) { return "SA107.S[4] = \"" + text + "\"\n"; }

TEST(AuditTrusts, EachRateAddsUpThenKeepsToItsRate) {
  audittest::ExpectCases({
      {"66.00, 34.00, 100.00", Box(0, "66.00") + Box(1, "34.00 !") + Box(2, "100.00 !"), {Override(2), Override(1)}},
      {"whole 34 against whole 34.1666",
       Box(0, "66.00") + Box(1, "34.49 !") + Box(2, "100.49 !"),
       {Override(2), Override(1)}},
      {"only 7.3: the sum test, not the rate test",
       Box(1, "0.00 !") + Box(2, "100.00 !"),
       {"738 0 0 0 -", Override(2), Override(1)}},
      {"adds up but 30.00 is more than 22% of 100.00",
       Box(3, "70.00") + Box(4, "30.00 !") + Box(5, "100.00 !"),
       {"741 0 0 0 -", Override(5), Override(4)}},
      {"dividends: whole 10 against whole 10.049",
       Box(9, "90.00") + Box(10, "10.49 !") + Box(11, "100.49 !"),
       {Override(11), Override(10)}},
      {"dividends: whole 11 against whole 10.06",
       Box(9, "90.00") + Box(10, "10.60 !") + Box(11, "100.60 !"),
       {"745 0 0 0 -", Override(11), Override(10)}},
      {"the last rate",
       Box(27, "90.00") + Box(28, "10.00 !") + Box(29, "99.00 !"),
       {"756 0 0 0 -", Override(29), Override(28)}},
      {"two rates wrong at once",
       Box(1, "0.00 !") + Box(2, "100.00 !") + Box(13, "30.00 !") + Box(14, "100.00 !") + Box(12, "70.00"),
       {"738 0 0 0 -", "747 0 0 0 -", Override(14), Override(13), Override(2), Override(1)}},
  });
}

TEST(AuditTrusts, AdditionalInformationFitsTheDocumentsFifteenLines) {
  const std::string full(1650, 'a');
  audittest::ExpectCases({
      {"1,650 characters", Information(full), {}},
      {"1,651 characters", Information(full + "a"), {"758 0 0 0 SA107.S[2]"}},
      {"1,647 characters, the & escaped to five", Information(full.substr(4) + "&"), {"759 0 0 0 SA107.S[2]"}},
      {"a character the schema refuses", Information("50% share"), {"53 0 0 0 SA107.S[2]"}},
  });
}

}  // namespace
