// The land and property page's findings on small returns: lettings entered
// property by property, the page's boxes as the calculation totals them,
// each case adding its lines after the clean return.
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// An ordinary entry, for boxes the user fills in, adds no category 6 line to the expected list.
std::string Box(int index, const std::string& value) {
  return "SA105.R[" + std::to_string(index) + "] = " + value + "\n";
}
// The closing mark makes the entry an override, so each use also needs its category 6 line in the
// expected list, after the findings.
std::string TypedOver(int index, const std::string& value) {
  return "SA105.R[" + std::to_string(index) + "] = " + value + " !\n";
}
// There is no override mark here, so cases that overrule a calculated choice, such as SA105.B[1],
// write their line out in full.
std::string Choice(int index, const std::string& value) {
  return "SA105.B[" + std::to_string(index) + "] = " + value + "\n";
}

// A furnished holiday letting: its income and capital allowances.
std::string Furnished(const std::string& income, const std::string& allowances = "0") {
  // The row is fixed at 0, so a second call in one case would enter the same letting again, not
  // another one.
  return "SA105FurnishedTable.S[0,0] = \"Cottage\"\nSA105FurnishedTable.R[0,0] = " + income +
         "\nSA105FurnishedTable.R[0,10] = " + allowances + "\n";
}

// Another letting: Column of its row ("SA105OtherRentalsTable.R[0,Column]").
std::string Other(int column, const std::string& value) {
  // Calls with different columns build up one letting, since the row stays 0.
  return "SA105OtherRentalsTable.R[0," + std::to_string(column) + "] = " + value + "\n";
}
// These are columns of the lettings table, not indexes of SA105.R: an exempt amount entered in
// column 13 is reported on SA105.R[35].
constexpr int kRents = 0, kRepairs = 5, kOtherExpenses = 9, kRentARoomExempt = 13;

TEST(AuditLandAndProperty, PageInUse) {
  // The claim in B[0] is accepted only while there is no property income; rents of 1,000.00 beside
  // it give 602.
  audittest::ExpectCases({
      {"an empty page", "", {}},
      {"a rent-a-room claim alone", Choice(0, "1"), {}},
      {"a rent-a-room claim beside property income", Choice(0, "1") + Other(kRents, "1,000.00"), {"602 0 0 0 -"}},
  });
}

// The furnished holiday lettings' profit (5.14) or loss (5.15) is 5.9 plus
// 5.12 less 5.13: here 1,000.00 less 1,200.00 of capital allowances.
TEST(AuditLandAndProperty, FurnishedLettings) {
  const std::string loss = Furnished("1,000.00", "1,200.00");
  // The calculation answers the question in B[1] itself, so only an override can contradict the
  // table. In the case of the loss used beyond itself, 250.00 already exceeds the 200.00 available
  // (615). The further 100.00 would fit alone but not on top of it (616), and R[17] is reported as
  // well, though nothing was typed there (617).
  audittest::ExpectCases({
      {"a loss of 200.00 as calculated", loss, {}},
      {"its profit typed over", loss + TypedOver(13, "50.00"), {"612 0 0 0 SA105.R[13]", "0 6 0 0 SA105.R[13]"}},
      {"its loss typed over", loss + TypedOver(14, "100.00"), {"613 0 0 0 SA105.R[14]", "0 6 0 0 SA105.R[14]"}},
      {"lettings without their question", loss + "SA105.B[1] = 0 !\n", {"604 0 0 0 -", "0 6 0 0 SA105.B[1]"}},
      {"the question without lettings",
       Other(kRents, "100.00") + "SA105.B[1] = 1 !\n",
       {"603 0 0 0 -", "0 6 0 0 SA105.B[1]"}},
      {"enhanced allowances without allowances", Furnished("1,000.00") + Choice(2, "1"), {"610 0 0 0 SA105.B[2]"}},
      {"the loss used beyond itself",
       loss + Box(15, "250.00") + Box(16, "100.00"),
       {"615 0 0 0 SA105.R[15]", "616 0 0 0 SA105.R[16]", "617 0 0 0 SA105.R[17]"}},
      {"expenses typed over", loss + TypedOver(7, "10.00"), {"606 0 0 0 SA105.R[7]", "0 6 0 0 SA105.R[7]"}},
  });
}

TEST(AuditLandAndProperty, RentARoom) {
  const std::string room = Other(kRents, "4,250.00");
  // One penny separates the exempt amounts that pass and fail. Rents count as property income, so
  // claiming to leave the page out gives 602 besides 623. Expenses beside an exempt amount bring
  // only a category 1 line.
  audittest::ExpectCases({
      {"an exempt amount of 4,250.00", room + Other(kRentARoomExempt, "4,250.00"), {}},
      {"an exempt amount of 4,250.01", room + Other(kRentARoomExempt, "4,250.01"), {"624 0 0 0 SA105.R[35]"}},
      {"an exempt amount beside the claim to leave the page out",
       room + Other(kRentARoomExempt, "4,250.00") + Choice(0, "1"),
       {"623 0 0 0 SA105.R[35]", "602 0 0 0 -"}},
      {"expenses beside an exempt amount",
       room + Other(kRepairs, "100.00") + Other(kRentARoomExempt, "1,000.00"),
       {"966 1 0 0 -"}},
  });
}

TEST(AuditLandAndProperty, OtherPropertyIncome) {
  const std::string rents = Other(kRents, "1,000.00");
  // Findings 625 and 626 are each listed twice, once on R[36] and once on the choice. The
  // furnished letting loses 100.00 - 300.00 = -200.00; setting that 200.00 off needs other income,
  // so without rents it gives 628, and with rents R[38] must show the full 200.00, not 150.00.
  // Finding 965 starts at exactly 15,000.00 of income.
  audittest::ExpectCases({
      {"flats over shops and enhanced allowances without allowances",
       rents + Choice(3, "1") + Choice(4, "1"),
       {"625 0 0 0 SA105.R[36]", "625 0 0 0 SA105.B[3]", "626 0 0 0 SA105.R[36]", "626 0 0 0 SA105.B[4]"}},
      {"a lettings loss set against no other income",
       Furnished("100.00", "300.00") + Box(17, "200.00"),
       {"628 0 0 0 SA105.R[38]"}},
      {"the lettings loss typed over",
       Furnished("100.00", "300.00") + Box(17, "200.00") + rents + TypedOver(38, "150.00"),
       {"627 0 0 0 SA105.R[38]", "0 6 0 0 SA105.R[38]"}},
      {"totals typed over",
       rents + TypedOver(23, "900.00") + TypedOver(31, "800.00"),
       {"619 0 0 0 SA105.R[23]", "621 0 0 0 SA105.R[31]", "0 6 0 0 SA105.R[31]", "0 6 0 0 SA105.R[23]"}},
      {"income of 15,000.00 with only other expenses",
       Other(kRents, "15,000.00") + Other(kOtherExpenses, "500.00"),
       {"965 0 0 0 -"}},
      {"income of 14,999.99 with only other expenses",
       Other(kRents, "14,999.99") + Other(kOtherExpenses, "500.00"),
       {}},
  });
}

// Box 5.45 carries forward what the loss brought forward (5.42) leaves
// unused of the adjusted profit (5.40): here 1,000.00.
TEST(AuditLandAndProperty, LossesCarriedForward) {
  const std::string profit = Other(kRents, "1,000.00");
  // A profit of 1,000.00 uses up 500.00 brought forward completely, so nothing may be carried on,
  // and even 0.0001 gives 635: the test does not round to pennies first. With 1,500.00 brought
  // forward a wrong amount gives 636 instead. In the last case expenses without rents make a loss
  // of 100.00, which an offset of 150.00 exceeds.
  audittest::ExpectCases({
      {"1,500.00 brought forward leaves 500.00", profit + Box(42, "1,500.00"), {}},
      {"1,500.00 brought forward with 400.00 typed",
       profit + Box(42, "1,500.00") + TypedOver(45, "400.00"),
       {"636 0 0 0 SA105.R[45]", "0 6 0 0 SA105.R[45]"}},
      {"500.00 brought forward with 0.0001 typed",
       profit + Box(42, "500.00") + TypedOver(45, "0.0001"),
       {"635 0 0 0 SA105.R[45]", "0 6 0 0 SA105.R[45]"}},
      {"a loss offset beyond the adjusted loss",
       Other(kRepairs, "100.00") + Box(44, "150.00"),
       {"637 0 0 0 SA105.R[44]"}},
  });
}

}  // namespace
