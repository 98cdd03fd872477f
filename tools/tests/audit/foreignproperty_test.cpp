// Land and property abroad on small returns: copies of foreign page 4 are
// entered as "SA106Page4.R[c,i]"; the calculation fills page 5 from them
// (its boxes for one property, its lettings table for several), so a case
// types over a page-5 box ("!") to put it out of step (the list then holds
// the override too, category 6).
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// Copy C of page 4: a property in Country with its address, its rents and
// further lines of its own.
std::string Property(int copy, const std::string& country, const std::string& rents, const std::string& more = "") {
  const std::string c = "SA106Page4.";
  const std::string at = "[" + std::to_string(copy) + ",";
  // Text values are quoted and figures are not, and every field carries the same copy index, so
  // Property(1, "Spain", "2,000.00") ends with SA106Page4.R[1,0] = 2,000.00. The further lines are
  // appended as they stand: the caller must write full field names with that same index and end
  // each with a line break.
  return c + "S" + at + "0] = \"1 Rue\"\n" + c + "S" + at + "1] = \"Centre\"\n" + c + "S" + at + "5] = \"" + country +
         "\"\n" + c + "R" + at + "0] = " + rents + "\n" + more;
}

// A loss here is column 1 above column 0: 1,000.00 less 1,500.00 is -500.00. One property may make
// it, but with several a later copy that makes a loss or follows one gives 690. The finding names
// neither copy nor field, so three copies with the loss on the first repeat the same line twice.
TEST(AuditForeignProperty, LossesOnSeveralProperties) {
  // An expected line reads code, category, copy, row and field, counted from 0, with - for no
  // field: 691 0 1 0 - is on the second copy, 733 0 0 2 - on the third row.
  audittest::ExpectCases({
      {"one property with a loss can be filed",
       Property(0, "France", "1,000.00", "SA106Page4.R[0,1] = 1,500.00\n"),
       {}},
      {"a loss on the first of two: 690 for the second",
       Property(0, "France", "1,000.00", "SA106Page4.R[0,1] = 1,500.00\n") + Property(1, "France", "2,000.00"),
       {"690 0 0 0 -"}},
      {"a loss on the second: 690 for it",
       Property(0, "France", "3,000.00") + Property(1, "France", "0", "SA106Page4.R[1,1] = 200.00\n"),
       {"690 0 0 0 -"}},
      // The empty third copy is skipped but still counts for the loss; its
      // empty row in the lettings table leaves one used row of two.
      {"after a loss, every later copy gives 690, an empty one too",
       Property(0, "France", "1,000.00", "SA106Page4.R[0,1] = 1,500.00\n") + Property(1, "France", "2,000.00") +
           "SA106Page4.R[2,17] = 0\n",
       {"690 0 0 0 -", "690 0 0 0 -", "737 0 0 0 -", "733 0 0 2 -"}},
  });
}

// The fourth line passes at 18 characters and fails at 19 (694). The post code passes at 8, while
// F&75001 has only 7 but fails (699) because & is escaped to five characters, making 11. In the
// first case the second copy's fourth line has 20 characters and still gives no 694: the missing
// second line (691) ends the checks of that address.
TEST(AuditForeignProperty, AddressOfEachCopy) {
  audittest::ExpectCases({
      // The second copy's lines are not checked, and without a country its
      // row of the lettings table is incomplete.
      {"no second line on copy 1",
       Property(0, "France", "1,000.00") +
           "SA106Page4.S[1,0] = \"2 Rue\"\nSA106Page4.S[1,3] = \"Bouches-du-Rhone-Sud\"\nSA106Page4.R[1,0] = 500.00\n",
       {"733 0 0 1 -", "691 0 1 0 -"}},
      {"the fourth line and the post code at their limits",
       Property(0, "France", "1,000.00",
                "SA106Page4.S[0,3] = \"Bouches-du-Rhone-S\"\nSA106Page4.S[0,4] = \"F-75001X\"\n"),
       {}},
      {"bad characters, a fourth line of 19, a post code of 7 that escapes to 11",
       Property(0, "France", "1,000.00",
                "SA106Page4.S[0,2] = \"Zoë\"\nSA106Page4.S[0,3] = \"Bouches-du-Rhone-Su\"\n"
                "SA106Page4.S[0,4] = \"F&75001\"\n"),
       {"692 0 0 0 SA106Page4.S[0,2]", "694 0 0 0 SA106Page4.S[0,3]", "699 0 0 0 SA106Page4.S[0,4]"}},
  });
}

TEST(AuditForeignProperty, FiguresOfEachCopy) {
  // This is copy 0 with a profit of 1,000.00, so the lines a case adds must use index 0 to reach
  // the same property.
  const std::string property = Property(0, "France", "1,000.00");
  // Typed totals disagree with the lines above them, such as 90.00 in R[0,7] against the 100.00
  // entered in R[0,1]. Wear and tear of 100.50 rounds to 100 and matches 10% of the rents, but
  // 101.50 rounds to 102 and does not. The two results exclude each other: a profit of 1,000.00
  // rejects 900.00 as profit (707) and any loss (710), and a loss of 500.00 rejects any profit
  // (708) and 400.00 as loss (709).
  audittest::ExpectCases({
      {"totals typed over",
       property + "SA106Page4.R[0,1] = 100.00\nSA106Page4.R[0,7] = 90.00 !\nSA106Page4.R[0,8] = 950.00 !\n"
                  "SA106Page4.R[0,9] = 10.00\nSA106Page4.R[0,11] = 20.00 !\nSA106Page4.R[0,12] = 30.00\n"
                  "SA106Page4.R[0,14] = 40.00 !\n",
       {"700 0 0 0 SA106Page4.R[0,7]", "701 0 0 0 SA106Page4.R[0,8]", "703 0 0 0 SA106Page4.R[0,11]",
        "706 0 0 0 SA106Page4.R[0,14]", "0 6 0 0 SA106Page4.R[0,14]", "0 6 0 0 SA106Page4.R[0,11]",
        "0 6 0 0 SA106Page4.R[0,8]", "0 6 0 0 SA106Page4.R[0,7]"}},
      {"private use above expenditure; green allowances without allowances",
       property + "SA106Page4.B[0,2] = 1\nSA106Page4.R[0,1] = 100.00\nSA106Page4.R[0,9] = 150.00\n",
       {"702 0 0 0 SA106Page4.R[0,9]", "704 0 0 0 SA106Page4.B[0,2]"}},
      // 10% of 1,000.00 in whole pounds, halves to the even pound.
      {"wear and tear of 100.50", property + "SA106Page4.R[0,13] = 100.50\n", {}},
      {"wear and tear of 101.50", property + "SA106Page4.R[0,13] = 101.50\n", {"705 0 0 0 SA106Page4.R[0,13]"}},
      {"a profit with both results typed over",
       property + "SA106Page4.R[0,15] = 900.00 !\nSA106Page4.R[0,16] = 100.00 !\n",
       {"707 0 0 0 SA106Page4.R[0,15]", "710 0 0 0 SA106Page4.R[0,16]", "0 6 0 0 SA106Page4.R[0,16]",
        "0 6 0 0 SA106Page4.R[0,15]"}},
      {"a loss with both results typed over",
       property + "SA106Page4.R[0,1] = 1,500.00\nSA106Page4.R[0,15] = 100.00 !\nSA106Page4.R[0,16] = 400.00 !\n",
       {"708 0 0 0 SA106Page4.R[0,15]", "709 0 0 0 SA106Page4.R[0,16]", "0 6 0 0 SA106Page4.R[0,16]",
        "0 6 0 0 SA106Page4.R[0,15]"}},
  });
}

// The used rows must equal the copies less those kept off the table. With Spain's rents at 0 only
// France's row counts, one against the two wanted, hence 737. Spain is the third copy but its
// finding is on row 1, because the copy kept off takes up no row.
TEST(AuditForeignProperty, LettingsTableAgainstThePropertyCopies) {
  // The second property is kept off the lettings table (box 6.11B).
  const std::string three = Property(0, "France", "1,000.00") +
                            Property(1, "France", "2,000.00", "SA106Page4.B[1,1] = 1\n") + Property(2, "Spain", "0");
  std::string seven;
  // Each copy needs its own index; a repeated one would enter the same property again and leave
  // fewer than seven lettings.
  for (int copy = 0; copy < 7; ++copy) seven += Property(copy, "France", "1,000.00");
  // The first case enters R[2,0] a second time, and the later 3,000.00 must replace the 0 from
  // Property for Spain's row to count as used.
  audittest::ExpectCases({
      {"three copies, one off the table, two used rows (2 = 3 - 1)", three + "SA106Page4.R[2,0] = 3,000.00\n", {}},
      {"three copies, one off the table, one used row", three, {"737 0 0 0 -", "733 0 0 1 -"}},
      {"two copies and no used row",
       "SA106Page4.S[0,0] = \"1 Rue\"\nSA106Page4.S[0,1] = \"Paris\"\n"
       "SA106Page4.S[1,0] = \"2 Rue\"\nSA106Page4.S[1,1] = \"Lyon\"\n",
       {"712 0 0 0 -"}},
      {"seven lettings", seven, {"711 0 0 0 -"}},
  });
}

// For the boxes named here and in the next test, the index plus 28 gives the number after the
// point: R[3] is box 6.31. Typing -400.00 into box 6.28 also brings 721 on box 6.31, which nobody
// typed over. The same 1.00 in box 6.30 gives 718 on a plain profit, but 719 once R[1] holds
// 1,500.00 against a profit of 1,000.00. An entry in R[6] gives 714 while there is only one
// property.
TEST(AuditForeignProperty, Page5BoxesForOneProperty) {
  const std::string loss = Property(0, "France", "1,000.00", "SA106Page4.R[0,1] = 1,500.00\n");
  const std::string profit = Property(0, "France", "1,000.00");
  audittest::ExpectCases({
      {"box 6.28 of -500.00 for an adjusted loss of 500.00", loss, {}},
      {"box 6.28 typed as -400.00",
       loss + "SA106Page5.R[0] = -400.00 !\n",
       {"716 0 0 0 SA106Page5.R[0]", "721 0 0 0 SA106Page5.R[3]", "0 6 0 0 SA106Page5.R[0]"}},
      {"boxes 6.28, 6.30 and 6.31 typed over on a profit",
       profit + "SA106Page5.R[0] = 900.00 !\nSA106Page5.R[2] = 1.00 !\nSA106Page5.R[3] = 1.00 !\n",
       {"717 0 0 0 SA106Page5.R[0]", "718 0 0 0 SA106Page5.R[2]", "720 0 0 0 SA106Page5.R[3]",
        "0 6 0 0 SA106Page5.R[3]", "0 6 0 0 SA106Page5.R[2]", "0 6 0 0 SA106Page5.R[0]"}},
      {"losses brought forward above the profit, and a box of the lower half",
       profit + "SA106Page5.R[1] = 1,500.00 !\nSA106Page5.R[2] = 1.00 !\nSA106Page5.R[6] = 1.00 !\n",
       {"719 0 0 0 SA106Page5.R[2]", "714 0 0 0 -", "0 6 0 0 SA106Page5.R[6]", "0 6 0 0 SA106Page5.R[2]",
        "0 6 0 0 SA106Page5.R[1]"}},
  });
}

TEST(AuditForeignProperty, Page5BoxesForSeveralProperties) {
  const std::string two = Property(0, "France", "1,000.00") + Property(1, "Spain", "2,000.00");
  // The foreign tax sits on the first copy. These lines alone must pass, so that 715 and 725 in
  // the last case come from the typed box 6.32 and not from the tax.
  const std::string taxed =
      Property(0, "France", "1,000.00", "SA106Page4.R[0,17] = 100.00\n") + Property(1, "Spain", "2,000.00");
  // The two profits make 3,000.00, and the 5,000.00 in R[11] turns that into a net loss of
  // 2,000.00. The sign picks the code for the same typed 1.00: box 6.35 gives 724 on a loss and
  // 723 on a profit, box 6.38 gives 726 and 727. R[11] is an ordinary entry without the mark, so
  // it adds no category 6 line.
  audittest::ExpectCases({
      {"two properties as calculated", taxed, {}},
      {"boxes 6.33, 6.36 and 6.37 typed over",
       two + "SA106Page5.R[5] = 1.00 !\nSA106Page5.R[8] = 1.00 !\nSA106Page5.R[9] = 1.00 !\n",
       {"728 0 0 0 SA106Page5.R[5]", "729 0 0 0 SA106Page5.R[8]", "730 0 0 0 SA106Page5.R[9]",
        "0 6 0 0 SA106Page5.R[9]", "0 6 0 0 SA106Page5.R[8]", "0 6 0 0 SA106Page5.R[5]"}},
      {"a net loss with boxes 6.35 and 6.38 typed over",
       two + "SA106Page5.R[11] = 5,000.00\nSA106Page5.R[7] = 1.00 !\nSA106Page5.R[10] = 1.00 !\n",
       {"724 0 0 0 SA106Page5.R[7]", "726 0 0 0 SA106Page5.R[10]", "0 6 0 0 SA106Page5.R[10]",
        "0 6 0 0 SA106Page5.R[7]"}},
      {"a net profit with boxes 6.35 and 6.38 typed over",
       two + "SA106Page5.R[7] = 1.00 !\nSA106Page5.R[10] = 1.00 !\n",
       {"723 0 0 0 SA106Page5.R[7]", "727 0 0 0 SA106Page5.R[10]", "0 6 0 0 SA106Page5.R[10]",
        "0 6 0 0 SA106Page5.R[7]"}},
      {"foreign tax in the table and in box 6.32",
       taxed + "SA106Page5.R[4] = 1.00 !\n",
       {"725 0 0 0 SA106Page5.R[4]", "715 0 0 0 -", "0 6 0 0 SA106Page5.R[4]"}},
  });
}

// The filing document carries the additional information as 15 lines of
// 110 characters: 1,650 at most, measured after escaping.
TEST(AuditForeignProperty, AdditionalInformation) {
  // The text is entered in S[4], yet the findings are expected on S[0].
  const auto information = [](const std::string& text) { return "SA106Page5.S[4] = \"" + text + "\"\n"; };
  // Two codes separate the two lengths: 731 when the text itself is too long, 732 when only its
  // escaped form is. An ampersand with 1,646 letters is 1,647 characters as typed, but 5 + 1,646 =
  // 1,651 once escaped.
  audittest::ExpectCases({
      {"1,650 characters", information(std::string(1650, 'a')), {}},
      {"1,651 characters", information(std::string(1651, 'a')), {"731 0 0 0 SA106Page5.S[0]"}},
      {"an ampersand and 1,645 more escape to 1,650", information("&" + std::string(1645, 'a')), {}},
      {"an ampersand and 1,646 more escape to 1,651",
       information("&" + std::string(1646, 'a')),
       {"732 0 0 0 SA106Page5.S[0]"}},
      {"bad characters", information("Zoë"), {"53 0 0 0 SA106Page5.S[0]"}},
  });
}

}  // namespace
