// The capital gains pages on small returns. Rows typed straight into the
// tables of pages CG1 to CG6 stay as typed; the page totals and the summary
// boxes are the calculation's, so a case that needs one otherwise types over
// it ("!") and the list then holds each override too (category 6). Box 23.1
// is ticked where a case leaves tax to pay, so the PAYE coding notice stays
// out of the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/audit/auditfixture.h"

namespace {

// The table names are joined to a cell by Cell when lines are entered, but the expected keys below
// spell them out in full. A renamed table therefore has to be changed in both places.
const std::string kP1 = "SA108P1Table";
const std::string kWithout = "SA108Page2GainsOnAssetsWithoutMixedUse";
const std::string kMixed = "SA108Page2GainsOnAssetsWithMixedUse";
const std::string kLosses = "SA108Page2CapitalLosses";
// Entered without "!", so it adds no category 6 line to an expected list.
const std::string kNoCoding = "SA100.B[58] = 1\n";

// The value goes in as given: text has to come through Quoted, while dates, amounts and choices go
// in bare. A value may carry its own override mark, as the gain in LossesAndClaims does with " !".
// The closing newline lets lines be joined with a plain +.
std::string Line(const std::string& field, const std::string& value) { return field + " = " + value + "\n"; }
// Adds the quotes and escapes nothing, so the text itself must hold no double quote.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
// The row comes before the field: Cell(kP1, 'S', 0, 1) gives "SA108P1Table.S[0,1]". The kinds used
// here are S for text, R for dates and amounts and B for ticks and choices.
std::string Cell(const std::string& table, char kind, int row, int field) {
  return table + "." + kind + "[" + std::to_string(row) + "," + std::to_string(field) + "]";
}

// Rows 0 to Count - 1 of a page CG2 or CG3 table, each a complete disposal of
// type U within the year.
std::string GainsRows(const std::string& table, int count) {
  // The same five cells serve all three tables, so one builder can fill any of them up to and past
  // its row limit.
  std::string lines;
  for (int r = 0; r < count; ++r) {
    // The dates lie inside the ranges that messages 786 and 787 test, and each row has a
    // description and a type, so a list shows only what the case adds. With 100.00 a row, eight
    // rows make 800.00, well within the exempt amount.
    lines += Line(Cell(table, 'S', r, 0), Quoted("Asset " + std::to_string(r))) + Line(Cell(table, 'B', r, 0), "1") +
             Line(Cell(table, 'R', r, 0), "01/05/1999") + Line(Cell(table, 'R', r, 1), "01/05/2002") +
             Line(Cell(table, 'R', r, 3), "100.00");
  }
  return lines;
}

// Rows 0 to Count - 1 of page CG1, each a disposal with its details.
std::string QuotedRows(int count) {
  // Used for the row limit of page CG1, and with one row wherever a case needs that page to be in
  // use.
  std::string lines;
  for (int r = 0; r < count; ++r) {
    // The details are filled because a used row without them can give 765. With them, nine rows
    // give 761 alone.
    lines +=
        Line(Cell(kP1, 'S', r, 0), Quoted("Quoted plc " + std::to_string(r))) + Line(Cell(kP1, 'R', r, 1), "100.00");
  }
  return lines;
}

// Rows 0 to Count - 1 of a further-information table, each with text Field.
std::string TextRows(const std::string& table, int count, int field) {
  // The field is a parameter because a row counts as used through different texts: rows holding
  // only field 1 of SA108Page6 or only field 2 of SA108Page4 count towards the limit just as rows
  // holding field 0 do.
  std::string lines;
  // The word is short enough to pass the length tests, so only the number of rows can give a
  // message. That message sits on S[0,0] of the table, whichever field was filled.
  for (int r = 0; r < count; ++r) lines += Line(Cell(table, 'S', r, field), Quoted("Details"));
  return lines;
}

// Each limit is tried from both sides, with the last value that passes and the first that does
// not. The text with the ampersand has 25 characters as typed; written as &amp; the ampersand
// takes four more, which makes the 29 that message 772 is about.
TEST(AuditCapitalGains, PageCG1) {
  // Exactly the longest details that pass; one more letter gives 768.
  const std::string details40(40, 'a');
  // A key ending in "-" names no field: 761 is about the table as a whole, while 765, 768 and 772
  // point at a cell.
  audittest::ExpectCases({
      {"a row with only further information needs no details", Line(Cell(kP1, 'S', 0, 1), Quoted("Note")), {}},
      {"a row with a disposal date needs details",
       Line(Cell(kP1, 'R', 0, 0), "01/06/2002"),
       {"765 0 0 0 SA108P1Table.S[0,0]"}},
      {"a row with the estimate ticked needs details",
       Line(Cell(kP1, 'B', 0, 0), "1"),
       {"765 0 0 0 SA108P1Table.S[0,0]"}},
      {"details of 40 characters pass", Line(Cell(kP1, 'S', 0, 0), Quoted(details40)), {}},
      {"details of 41 characters",
       Line(Cell(kP1, 'S', 0, 0), Quoted(details40 + "a")),
       {"768 0 0 0 SA108P1Table.S[0,0]"}},
      {"further information of 29 characters escaped",
       Line(Cell(kP1, 'S', 0, 1), Quoted("Smith & Sons shares, 2002")),
       {"772 0 0 0 SA108P1Table.S[0,1]"}},
      {"eight rows are filed", QuotedRows(8), {}},
      {"nine rows", QuotedRows(9), {"761 0 0 0 -"}},
  });
}

// By the case names F1 is R[0], F2 is R[1], F3 is R[2], F4 is R[3], F6 is R[5] and F7 is R[6]. The
// exempt amount is 7,700.00. In the second case 9,000.00 less 2,000.00 is 7,000.00, so 6,999.00 in
// F7 gives 776.
TEST(AuditCapitalGains, PageCG1Totals) {
  // The difference is 18,000.00, above the exempt amount, so F7 gives 775. Once F4 of 5,000.00 and
  // F6 of 6,000.00 are taken off too, 7,000.00 is left, which is within it and equals the F7 typed
  // there, so neither 775 nor 776 appears.
  const std::string gains = "SA108P1.R[0] = 20,000.00 !\nSA108P1.R[1] = 2,000.00 !\n";
  // Findings come first and overrides after them. Within a table the overrides run from the
  // highest field number down, not in the order of entry: R[0], R[1], R[6] go in and R[6], R[1],
  // R[0] come out.
  audittest::ExpectCases({
      {"F1 less F2 above the exempt amount: F7 is wrong whatever it holds",
       gains + "SA108P1.R[6] = 0 !\n",
       {"775 0 0 0 SA108P1.R[6]", "0 6 0 0 SA108P1.R[6]", "0 6 0 0 SA108P1.R[1]", "0 6 0 0 SA108P1.R[0]"}},
      {"within the exempt amount F7 must be the difference",
       "SA108P1.R[0] = 9,000.00 !\nSA108P1.R[1] = 2,000.00 !\nSA108P1.R[6] = 6,999.00 !\n",
       {"776 0 0 0 SA108P1.R[6]", "0 6 0 0 SA108P1.R[6]", "0 6 0 0 SA108P1.R[1]", "0 6 0 0 SA108P1.R[0]"}},
      {"within the exempt amount after F4 and F6",
       gains + "SA108P1.R[3] = 5,000.00 !\nSA108P1.R[5] = 6,000.00 !\nSA108P1.R[6] = 7,000.00 !\n",
       {"769 0 0 0 -", "0 6 0 0 SA108P1.R[6]", "0 6 0 0 SA108P1.R[5]", "0 6 0 0 SA108P1.R[3]", "0 6 0 0 SA108P1.R[1]",
        "0 6 0 0 SA108P1.R[0]"}},
      {"F3 typed over and F4 above it",
       "SA108P1.R[2] = 100.00 !\nSA108P1.R[3] = 200.00 !\n",
       {"774 0 0 0 SA108P1.R[2]", "769 0 0 0 -", "0 6 0 0 SA108P1.R[3]", "0 6 0 0 SA108P1.R[2]"}},
  });
}

// The date cases fix both ends of the ranges. Acquisition passes from 16 March 1998, and disposal
// passes from 6 April 2002 to 5 April 2003, both days included. Type Q (4) needs neither date;
// type U (1) needs both, and so does a row with no type chosen.
TEST(AuditCapitalGains, PagesCG2Rows) {
  // A used row with no type and no dates. Each case adds just the ones it is about, so the
  // messages can be traced to them.
  const std::string described =
      Line(Cell(kWithout, 'S', 0, 0), Quoted("Shares in Acme Ltd")) + Line(Cell(kWithout, 'R', 0, 2), "5,000.00");
  // The first acquisition date that passes, which keeps 786 out of the cases about the disposal
  // date.
  const std::string dated = Line(Cell(kWithout, 'R', 0, 0), "16/03/1998");
  // The reliefs text in S[0,1] is enough to make a row used, so the missing description and both
  // missing dates are reported. The choice in B[0,3] is not enough, and such a row gives nothing.
  audittest::ExpectCases({
      {"type Q without dates", described + Line(Cell(kWithout, 'B', 0, 0), "4"), {}},
      {"type U without dates",
       described + Line(Cell(kWithout, 'B', 0, 0), "1"),
       {"786 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,0]",
        "787 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,1]"}},
      {"acquired 15 March 1998",
       described + Line(Cell(kWithout, 'R', 0, 0), "15/03/1998") + Line(Cell(kWithout, 'R', 0, 1), "06/04/2002"),
       {"786 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,0]"}},
      {"disposed of on 5 April 2003", described + dated + Line(Cell(kWithout, 'R', 0, 1), "05/04/2003"), {}},
      {"disposed of on 5 April 2002",
       described + dated + Line(Cell(kWithout, 'R', 0, 1), "05/04/2002"),
       {"787 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,1]"}},
      {"disposed of on 6 April 2003",
       described + dated + Line(Cell(kWithout, 'R', 0, 1), "06/04/2003"),
       {"787 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,1]"}},
      {"only the reliefs text makes a row active",
       Line(Cell(kLosses, 'S', 0, 1), Quoted("Negligible value")),
       {"777 0 0 0 SA108Page2CapitalLosses.S[0,0]", "786 0 0 0 SA108Page2CapitalLosses.R[0,0]",
        "787 0 0 0 SA108Page2CapitalLosses.R[0,1]"}},
      {"the business-asset choice alone does not", Line(Cell(kWithout, 'B', 0, 3), "1"), {}},
      {"a description of 81 characters, reliefs with a bad character",
       Line(Cell(kWithout, 'S', 0, 0), Quoted(std::string(81, 'a'))) + Line(Cell(kWithout, 'S', 0, 1), Quoted("50%")) +
           dated + Line(Cell(kWithout, 'R', 0, 1), "01/05/2002"),
       {"780 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.S[0,0]",
        "782 0 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.S[0,1]"}},
  });
}

// A missing disposal date is let pass only when SA100.B[22] is 2 and SA100.B[23] is 1 together.
// With B[22] alone, 787 stays.
TEST(AuditCapitalGains, MixedUseDisposalDateAndNonResidence) {
  // Active through the business-use choice B[4]; acquired in time, no
  // disposal date.
  const std::string row = Line(Cell(kMixed, 'S', 0, 0), Quoted("Van")) + Line(Cell(kMixed, 'B', 0, 4), "1") +
                          Line(Cell(kMixed, 'R', 0, 0), "01/05/1999");
  // Both SA100 boxes are typed over, so their category 6 lines remain in the list even where 787
  // goes.
  audittest::ExpectCases({
      {"resident", row, {"787 0 0 0 SA108Page2GainsOnAssetsWithMixedUse.R[0,1]"}},
      {"non-resident with the non-residence page",
       row + "SA100.B[22] = 2 !\nSA100.B[23] = 1 !\n",
       {"0 6 0 0 SA100.B[23]", "0 6 0 0 SA100.B[22]"}},
      {"the question answered without the page",
       row + "SA100.B[22] = 2 !\n",
       {"787 0 0 0 SA108Page2GainsOnAssetsWithMixedUse.R[0,1]", "0 6 0 0 SA100.B[22]"}},
  });
}

// The rows that are filed number 8, 2 and 4. One row more in each table gives three messages, so a
// table over its limit does not hide another. The totals do not follow the box numbers on
// SA108Page2: 8.1 is R[0], 8.4C is R[7] and 8.2 is R[8].
TEST(AuditCapitalGains, PagesCG2RowLimitsAndTotals) {
  // In the third case the two rows make 200.00, so 300.00 typed into 8.1 gives 796. The last two
  // cases have no rows at all, so 1.00 is already a difference.
  audittest::ExpectCases({
      {"8, 2 and 4 rows are filed",
       GainsRows(kWithout, 8) + GainsRows(kMixed, 2) + GainsRows(kLosses, 4) + kNoCoding,
       {}},
      {"9, 3 and 5 rows",
       GainsRows(kWithout, 9) + GainsRows(kMixed, 3) + GainsRows(kLosses, 5) + kNoCoding,
       {"762 0 0 0 -", "763 0 0 0 -", "764 0 0 0 -"}},
      {"8.1 typed over the rows' gains",
       GainsRows(kWithout, 1) + GainsRows(kMixed, 1) + kNoCoding + "SA108Page2.R[0] = 300.00 !\n",
       {"796 0 0 0 SA108Page2.R[0]", "0 6 0 0 SA108Page2.R[0]"}},
      {"8.2 typed over the losses",
       "SA108Page2.R[8] = 1.00 !\n",
       {"797 0 0 0 SA108Page2.R[8]", "0 6 0 0 SA108Page2.R[8]"}},
      {"8.4C typed over 8.3 and 8.4",
       "SA108Page2.R[7] = 1.00 !\n",
       {"798 0 0 0 SA108Page2.R[7]", "0 6 0 0 SA108Page2.R[7]"}},
  });
}

// Each length limit is tried with a row that passes and a row that is one character too long. The
// message names row 1, the longer one, which shows that the rows are tested one by one.
TEST(AuditCapitalGains, FurtherInformationTables) {
  const std::string page5 = "SA108Page5";
  // A row of SA108Page5 needs its first address line once a description is given, but a post code
  // alone does not ask for it. The third case fills S[0,0] so that 810 stays out and only the two
  // lengths are reported.
  audittest::ExpectCases({
      {"three land and property rows", TextRows(page5, 3, 0), {"809 0 0 0 SA108Page5.S[0,0]"}},
      {"a post code alone needs no address", Line(Cell(page5, 'S', 0, 4), Quoted("AB1 2CD")), {}},
      {"a description alone needs the first address line",
       Line(Cell(page5, 'S', 0, 5), Quoted("A field")),
       {"810 0 0 0 SA108Page5.S[0,0]"}},
      {"a fourth line of 19 characters, a post code of 9",
       Line(Cell(page5, 'S', 0, 0), Quoted("1 Road")) + Line(Cell(page5, 'S', 0, 3), Quoted("Countyshire Countys")) +
           Line(Cell(page5, 'S', 0, 4), Quoted("AB1 2CDEF")),
       {"813 0 0 0 SA108Page5.S[0,3]", "818 0 0 0 SA108Page5.S[0,4]"}},
      {"four share rows are filed, three asset rows are not",
       TextRows("SA108Page4", 4, 0) + TextRows("SA108Page6", 3, 1),
       {"829 0 0 0 SA108Page6.S[0,0]"}},
      {"five share rows", TextRows("SA108Page4", 5, 2), {"799 0 0 0 SA108Page4.S[0,0]"}},
      {"share details of 220 and 221 characters",
       Line(Cell("SA108Page4", 'S', 0, 0), Quoted(std::string(220, 'a'))) +
           Line(Cell("SA108Page4", 'S', 1, 0), Quoted(std::string(221, 'a'))),
       {"802 0 0 1 SA108Page4.S[1,0]"}},
      {"asset details of 1,100 and 1,101 characters",
       Line(Cell("SA108Page6", 'S', 0, 0), Quoted(std::string(1100, 'a'))) +
           Line(Cell("SA108Page6", 'S', 1, 0), Quoted(std::string(1101, 'a'))),
       {"832 0 0 1 SA108Page6.S[1,0]"}},
  });
}

// The copies' texts are typed over, so each copy holds what the case says.
std::string AdditionalInformation(int copy, const std::string& text) {
  // The first index is the copy of the page here, not a row as in the tables that Cell addresses.
  // In a key it therefore shows as the third number, as in "0 6 1 0 SA108Page7.S[1,0]".
  return "SA108Page7.S[" + std::to_string(copy) + ",0] = " + Quoted(text) + " !\n";
}

// The limit is 2,200 characters over all copies joined, with nothing counted between them: 1,100
// and 1,100 pass, 1,200 and 1,200 give 840. The joined length is reported on copy 0, a copy too
// long by itself on that copy.
TEST(AuditCapitalGains, AdditionalInformationJoinedAcrossCopies) {
  // The cases cut this down: substr(100) leaves 1,100 characters and substr(104) leaves 1,096.
  const std::string text1200(1200, 'a');
  // Typing a text over leaves a category 6 line for its copy, so these two lines close the lists,
  // copy 0 before copy 1.
  const std::string overrides0 = "0 6 0 0 SA108Page7.S[0,0]";
  const std::string overrides1 = "0 6 1 0 SA108Page7.S[1,0]";
  // In the fourth case the texts have 1,100 and 1,097 characters as typed, which fits. The
  // ampersand counts as five once escaped, so the total becomes 2,201 and the message is 839,
  // where a text too long as typed gives 840.
  audittest::ExpectCases({
      {"two copies of 1,200 characters",
       AdditionalInformation(0, text1200) + AdditionalInformation(1, text1200),
       {"840 0 0 0 SA108Page7.S[0,0]", overrides0, overrides1}},
      {"two copies of 1,100 characters",
       AdditionalInformation(0, text1200.substr(100)) + AdditionalInformation(1, text1200.substr(100)),
       {overrides0, overrides1}},
      {"440 ampersands escape to 2,200 characters", AdditionalInformation(0, std::string(440, '&')), {overrides0}},
      {"an ampersand takes the joined text over",
       AdditionalInformation(0, text1200.substr(100)) + AdditionalInformation(1, text1200.substr(104) + "&"),
       {"839 0 0 0 SA108Page7.S[0,0]", overrides0, overrides1}},
      {"a copy too long on its own: no message for the joined text",
       AdditionalInformation(0, "Short") + AdditionalInformation(1, std::string(2201, 'a')),
       {"840 0 1 0 SA108Page7.S[1,0]", overrides0, overrides1}},
      {"a bad character does not hide the joined length",
       AdditionalInformation(0, text1200 + "%") + AdditionalInformation(1, text1200),
       {"53 0 0 0 SA108Page7.S[0,0]", "840 0 0 0 SA108Page7.S[0,0]", overrides0, overrides1}},
  });
  // As the user enters it: the own text of each copy, placed on the copies
  // by the calculation.
  EXPECT_EQ(audittest::AuditKeys(std::string(audittest::kCleanReturn) + "SA108Page7.S[0,1] = " + Quoted(text1200) +
                                 "\nSA108Page7.S[1,1] = " + Quoted(text1200) + "\n"),
            std::vector<std::string>{"840 0 0 0 SA108Page7.S[0,0]"});
}

// Page CG1 and page CG2 each with a used row, and a gain of Gain on page
// CG2, so the tests of losses and claims run on page CG8.
std::string LossesAndClaims(const std::string& gain) {
  // The gain carries " !", so each list built on this has an override for R[0,3] of the CG2 table.
  // That gain alone makes up R: the 1,000.00 on page CG1 does not enter it, as the 855 case with
  // 5,000.00 shows.
  return Line(Cell(kWithout, 'S', 0, 0), Quoted("Shares in Acme Ltd")) + Line(Cell(kWithout, 'B', 0, 0), "1") +
         Line(Cell(kWithout, 'R', 0, 0), "01/05/1999") + Line(Cell(kWithout, 'R', 0, 1), "01/05/2002") +
         Line(Cell(kWithout, 'R', 0, 3), gain + " !") + Line(Cell(kP1, 'S', 0, 0), Quoted("Quoted plc")) +
         Line(Cell(kP1, 'R', 0, 0), "01/06/2002") + Line(Cell(kP1, 'R', 0, 1), "1,000.00") + kNoCoding;
}

// R is the gain passed to LossesAndClaims, 8.5 is R[1] and 8.6 is R[2]. With no attributed gains
// 8.6 may reach R less the exempt amount: 20,000.00 less 7,700.00 is 12,300.00, and a penny more
// gives 858. An R of 5,000.00 is within the exempt amount, so 100.00 in 8.6 gives 857.
TEST(AuditCapitalGains, LossesUsedAgainstTheExemptAmount) {
  // The overrides on SA108Page2 come before this one, although the gain is entered first. Among
  // themselves they run R[6], R[2], R[1].
  const std::string gainOverride = "0 6 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,3]";
  // R[6] holds the attributed gains, whose size decides between 859 and 860.
  const std::string boxes = "0 6 0 0 SA108Page2.R[6]";
  const std::string used = "0 6 0 0 SA108Page2.R[2]";
  const std::string claimed = "0 6 0 0 SA108Page2.R[1]";
  // Attributed gains above the exempt amount of 7,700.00. 8.6 may then reach R less 8.5, which is
  // 20,000.00 less 5,000.00, or 15,000.00.
  const std::string attributed8000 = "SA108Page2.R[6] = 8,000.00 !\nSA108Page2.R[1] = 5,000.00 !\n";
  // A penny below the exempt amount. The ceiling for 8.6 is still 15,000.00, but going over it
  // gives 860 in place of 859.
  const std::string attributed7699 = "SA108Page2.R[6] = 7,699.99 !\nSA108Page2.R[1] = 5,000.00 !\n";
  // The last two cases show when the tests are left out. The 15,000.01 that gives 859 gives
  // nothing once SA108Page8.B[0,2] is 2, and a return with no used row on page CG1 is not tested
  // either.
  audittest::ExpectCases({
      {"857: no attributed gains, R within the exempt amount, 8.6 given",
       LossesAndClaims("5,000.00") + "SA108Page2.R[2] = 100.00 !\n",
       {"857 0 0 0 SA108Page2.R[2]", used, gainOverride}},
      {"R of 20,000.00: 8.6 up to 12,300.00 passes",
       LossesAndClaims("20,000.00") + "SA108Page2.R[2] = 12,300.00 !\n",
       {used, gainOverride}},
      {"858: 8.6 above R less the exempt amount",
       LossesAndClaims("20,000.00") + "SA108Page2.R[2] = 12,300.01 !\n",
       {"858 0 0 0 SA108Page2.R[2]", used, gainOverride}},
      {"859: attributed gains of 8,000.00, 8.6 above R less 8.5",
       LossesAndClaims("20,000.00") + attributed8000 + "SA108Page2.R[2] = 15,000.01 !\n",
       {"859 0 0 0 SA108Page2.R[2]", boxes, used, claimed, gainOverride}},
      {"860: attributed gains below the exempt amount",
       LossesAndClaims("20,000.00") + attributed7699 + "SA108Page2.R[2] = 15,000.01 !\n",
       {"860 0 0 0 SA108Page2.R[2]", boxes, used, claimed, gainOverride}},
      {"8.6 of R less 8.5 passes",
       LossesAndClaims("20,000.00") + attributed7699 + "SA108Page2.R[2] = 15,000.00 !\n",
       {boxes, used, claimed, gainOverride}},
      {"clogged losses claimed skip the tests",
       LossesAndClaims("20,000.00") + attributed8000 + "SA108Page2.R[2] = 15,000.01 !\nSA108Page8.B[0,2] = 2 !\n",
       {boxes, used, claimed, gainOverride, "0 6 0 0 SA108Page8.B[0,2]"}},
      {"without page CG1 the tests do not run",
       GainsRows(kWithout, 1) + kNoCoding + "SA108Page2.R[2] = 100.00 !\n",
       {used}},
  });
}

TEST(AuditCapitalGains, LossesAndClaimsAgainstIncome) {
  const std::string gainOverride = "0 6 0 0 SA108Page2GainsOnAssetsWithoutMixedUse.R[0,3]";
  // Typing 8.2 over with no loss rows behind it gives 797 as well, so that message belongs in both
  // lists that do so.
  audittest::ExpectCases({
      {"855: 8.5 above R",
       LossesAndClaims("5,000.00") + "SA108Page2.R[1] = 5,000.01 !\n",
       {"855 0 0 0 SA108Page2.R[1]", "0 6 0 0 SA108Page2.R[1]", gainOverride}},
      {"856: R below 0 with 8.5",
       LossesAndClaims("5,000.00") + "SA108Page2.R[8] = 6,000.00 !\nSA108Page2.R[1] = 1.00 !\n",
       {"797 0 0 0 SA108Page2.R[8]", "856 0 0 0 SA108Page2.R[1]", "0 6 0 0 SA108Page2.R[8]", "0 6 0 0 SA108Page2.R[1]",
        gainOverride}},
      {"8.13A and 8.13B bring R up to 0: 855 in place of 856",
       LossesAndClaims("5,000.00") + "SA108Page2.R[8] = 6,000.00 !\nSA108Page2.R[1] = 1.00 !\n" +
           "SA108Page8.R[0,11] = 600.00\nSA108Page8.R[0,12] = 400.00\n",
       {"797 0 0 0 SA108Page2.R[8]", "855 0 0 0 SA108Page2.R[1]", "0 6 0 0 SA108Page2.R[8]", "0 6 0 0 SA108Page2.R[1]",
        gainOverride}},
      {"853: 8.10 typed over F2",
       LossesAndClaims("5,000.00") + "SA108Page8.R[0,8] = 1.00 !\n",
       {"853 0 0 0 SA108Page8.R[0,8]", gainOverride, "0 6 0 0 SA108Page8.R[0,8]"}},
  });
}

// The summary page with its boxes typed over.
TEST(AuditCapitalGains, SummaryBoxesTypedOver) {
  // F7 typed over with F1 and F2 empty also gives 776 on page CG1.
  const std::string page1Gains = "SA108P1.R[6] = 10,000.00 !\n";
  // Which comparison runs depends on F7. With F7 filled, 8.7 and 8.8 are held against it (849,
  // 852); without it, against 8.3 and 8.4 (850, 851). For 852, 10,000.00 less 7,700.00 is
  // 2,300.00, so 2,299.00 is wrong. R[0,11] and R[0,15] are entered without "!" and leave no
  // override line.
  audittest::ExpectCases({
      {"849: 8.7 not F7",
       page1Gains + kNoCoding + "SA108Page8.R[0,5] = 1.00 !\n",
       {"776 0 0 0 SA108P1.R[6]", "849 0 0 0 SA108Page8.R[0,5]", "0 6 0 0 SA108P1.R[6]", "0 6 0 0 SA108Page8.R[0,5]"}},
      {"850: 8.7 not 8.3 + 8.4",
       "SA108Page8.R[0,5] = 1.00 !\n",
       {"850 0 0 0 SA108Page8.R[0,5]", "0 6 0 0 SA108Page8.R[0,5]"}},
      {"852: 8.8 not F7 less the exempt amount",
       page1Gains + kNoCoding + "SA108Page8.R[0,6] = 2,299.00 !\n",
       {"776 0 0 0 SA108P1.R[6]", "852 0 0 0 SA108Page8.R[0,6]", "0 6 0 0 SA108P1.R[6]", "0 6 0 0 SA108Page8.R[0,6]"}},
      {"F7 within the exempt amount leaves 8.8 at 0",
       "SA108P1.R[6] = 5,000.00 !\nSA108Page8.R[0,6] = 0 !\n",
       {"776 0 0 0 SA108P1.R[6]", "0 6 0 0 SA108P1.R[6]", "0 6 0 0 SA108Page8.R[0,6]"}},
      {"851: 8.8 not 8.3 + 8.4 less the exempt amount",
       kNoCoding + "SA108Page8.R[0,6] = 1.00 !\n",
       {"851 0 0 0 SA108Page8.R[0,6]", "0 6 0 0 SA108Page8.R[0,6]"}},
      {"854, 861, 862: the losses boxes",
       "SA108Page8.R[0,11] = 100.00\nSA108Page8.R[0,13] = 50.00 !\nSA108Page8.R[0,14] = 1.00 !\n"
       "SA108Page8.R[0,15] = 300.00\nSA108Page8.R[0,17] = 1.00 !\n",
       {"854 0 0 0 SA108Page8.R[0,13]", "861 0 0 0 SA108Page8.R[0,14]", "862 0 0 0 SA108Page8.R[0,17]",
        "0 6 0 0 SA108Page8.R[0,17]", "0 6 0 0 SA108Page8.R[0,14]", "0 6 0 0 SA108Page8.R[0,13]"}},
      {"864, 865: the losses carried forward",
       "SA108Page8.R[0,20] = 1.00 !\nSA108Page8.R[0,21] = 1.00 !\n",
       {"864 0 0 0 SA108Page8.R[0,20]", "865 0 0 0 SA108Page8.R[0,21]", "0 6 0 0 SA108Page8.R[0,21]",
        "0 6 0 0 SA108Page8.R[0,20]"}},
      {"863: 8.19 not F6 less 8.16",
       QuotedRows(1) + "SA108Page8.R[0,19] = 1.00 !\n",
       {"863 0 0 0 SA108Page8.R[0,19]", "0 6 0 0 SA108Page8.R[0,19]"}},
      {"8.19 with no used row is not tested", "SA108Page8.R[0,19] = 1.00 !\n", {"0 6 0 0 SA108Page8.R[0,19]"}},
  });
}

// An amount without a matching count, or a count without its amount, is reported on the count. F1
// with a count of 0 gives 843; with a count of 1 and nothing on page CG2 it gives 844. A settlor
// count without 8.1 gives 845.
TEST(AuditCapitalGains, SummaryQuestionsAndTransactionCounts) {
  // For 846 and 848 both counts, R[0,4] and R[0,2], are typed as 0. The message is 846 when 8.1
  // has an amount and 848 when only 8.2 has one.
  audittest::ExpectCases({
      {"841: question B answered none with an estimate on CG1",
       QuotedRows(1) + Line(Cell(kP1, 'B', 0, 0), "1") + "SA108Page8.B[0,0] = 0 !\n",
       {"841 0 0 0 SA108Page8.B[0,0]", "0 6 0 0 SA108Page8.B[0,0]"}},
      {"842: question G answered none with reliefs on CG3",
       GainsRows(kLosses, 1) + Line(Cell(kLosses, 'S', 0, 1), Quoted("Negligible value")) + "SA108Page8.B[0,1] = 0 !\n",
       {"842 0 0 0 SA108Page8.B[0,1]", "0 6 0 0 SA108Page8.B[0,1]"}},
      {"843: no quoted transactions with F1",
       "SA108P1.R[0] = 100.00 !\nSA108Page8.R[0,0] = 0 !\n",
       {"843 0 0 0 SA108Page8.R[0,0]", "0 6 0 0 SA108P1.R[0]", "0 6 0 0 SA108Page8.R[0,0]"}},
      {"844: quoted transactions with F1 but nothing on CG2",
       "SA108P1.R[0] = 100.00 !\nSA108Page8.R[0,0] = 1 !\n",
       {"844 0 0 0 SA108Page8.R[0,0]", "0 6 0 0 SA108P1.R[0]", "0 6 0 0 SA108Page8.R[0,0]"}},
      {"845: settlor transactions without 8.1",
       "SA108Page8.R[0,3] = 1 !\n",
       {"845 0 0 0 SA108Page8.R[0,3]", "0 6 0 0 SA108Page8.R[0,3]"}},
      {"846: 8.1 with no transactions counted",
       GainsRows(kWithout, 1) + kNoCoding + "SA108Page8.R[0,4] = 0 !\nSA108Page8.R[0,2] = 0 !\n",
       {"846 0 0 0 SA108Page8.R[0,4]", "0 6 0 0 SA108Page8.R[0,4]", "0 6 0 0 SA108Page8.R[0,2]"}},
      {"848: 8.2 alone with no transactions counted",
       GainsRows(kLosses, 1) + "SA108Page8.R[0,4] = 0 !\nSA108Page8.R[0,2] = 0 !\n",
       {"848 0 0 0 SA108Page8.R[0,4]", "0 6 0 0 SA108Page8.R[0,4]", "0 6 0 0 SA108Page8.R[0,2]"}},
  });
}

// Working sheets are the calculation's, one for each disposal; expenses are
// entered on a sheet once it exists.
TEST(AuditCapitalGains, WorkingSheetExpenses) {
  // Disposal 0 is acquired in 1990 and disposal 1 on 1 May 1992. The second date matters below,
  // because the expenses on sheet 1 are held against it.
  const std::string disposals =
      "SA108MasterTable.S[0,0] = \"Shares in Acme Ltd\"\nSA108MasterTable.B[0,6] = 1\n"
      "SA108MasterTable.R[0,0] = 01/05/1990\nSA108MasterTable.R[0,1] = 01/05/2002\n"
      "SA108MasterTable.R[0,2] = 10,000.00\n"
      "SA108MasterTable.S[1,0] = \"Painting\"\nSA108MasterTable.B[1,6] = 3\n"
      "SA108MasterTable.R[1,0] = 01/05/1992\nSA108MasterTable.R[1,1] = 01/06/2002\n"
      "SA108MasterTable.R[1,2] = 8,000.00\n" +
      kNoCoding;
  // The recalculation inside this call makes the sheets, so the costs and expenses can only be
  // entered after it. Sheet 0 belongs to the first disposal and sheet 1 to the second.
  com::ComPtr<IKBFile> file = audittest::CalculatedReturn(audittest::kCleanReturn + disposals);
  // Each disposal given its cost, which the next test is about.
  for (const char* line : {"SA108GW.R[0,0] = 5,000.00", "SA108GW.R[1,0] = 3,000.00"})
    retcalc::EnterLine(*file.Get(), line);
  file->Recalculate();
  // The list has to be empty before any expense is entered, so that what is found later comes from
  // the expenses alone. If it is not, the test stops here.
  ASSERT_EQ(audittest::AuditKeys(*file.Get()), std::vector<std::string>{});
  // The indexes are sheet, row and field, with the date in field 0 and the amount in field 1. Row
  // 0 is dated before the acquisition, row 1 has an amount and no date, and row 2 is dated on the
  // day of acquisition itself.
  for (const char* line : {"SA108ExpensesTable.R[1,0,0] = 01/01/1989", "SA108ExpensesTable.R[1,0,1] = 100.00",
                           "SA108ExpensesTable.R[1,1,1] = 200.00", "SA108ExpensesTable.R[1,2,0] = 01/05/1992",
                           "SA108ExpensesTable.R[1,2,1] = 50.00"}) {
    retcalc::EnterLine(*file.Get(), line);
  }
  file->Recalculate();
  // Row 0 gives 867 and row 1 gives 866, both on copy 1, the sheet of the second disposal. Row 2
  // gives nothing, so an expense on the acquisition date is allowed.
  EXPECT_EQ(audittest::AuditKeys(*file.Get()), (std::vector<std::string>{"867 0 1 0 -", "866 0 1 1 -"}));
}

// An asset (other than shares or land) sold in the year for Proceeds, on
// row Row of the disposals.
std::string Sold(int row, const std::string& name, const std::string& proceeds) {
  const std::string master = "SA108MasterTable";
  // Acquired in 2000 and sold on 1 July 2002, within the year. The cost is left out because it
  // belongs on the working sheet, which exists only after a recalculation.
  return Line(Cell(master, 'S', row, 0), Quoted(name)) + Line(Cell(master, 'B', row, 6), "3") +
         Line(Cell(master, 'R', row, 0), "01/06/2000") + Line(Cell(master, 'R', row, 1), "01/07/2002") +
         Line(Cell(master, 'R', row, 2), proceeds);
}

// A disposal with proceeds and neither a cost nor a dated expense on its
// working sheet has its gain taken as nil: the audit names each such
// disposal on its gain. A cost, a dated expense, no proceeds or a gain
// typed over needs no message.
TEST(AuditCapitalGains, ADisposalWithoutACostIsNamedOnItsGain) {
  // Rows 0 and 5 are the ones to be named. Row 1 gets a cost, row 2 a dated expense and row 4 a
  // gain typed over, all entered below, and row 3 has no proceeds.
  const std::string disposals =
      Sold(0, "Field without a cost", "30,000.00") + Sold(1, "Field with a cost", "30,000.00") +
      Sold(2, "Barn with an improvement", "20,000.00") + Sold(3, "Gift without proceeds", "0") +
      Sold(4, "Cottage whose gain is typed over", "40,000.00") + Sold(5, "Paddock without a cost", "8,000.00") +
      kNoCoding;
  com::ComPtr<IKBFile> file = audittest::CalculatedReturn(audittest::kCleanReturn + disposals);
  // The first index picks the disposal in each of these: sheet 1 for the cost, sheet 2 for the
  // improvement and row 4 for the gain in field 19.
  for (const char* line : {"SA108GW.R[1,0] = 10,000.00", "SA108ExpensesTable.R[2,0,0] = 20/05/2001",
                           "SA108ExpensesTable.R[2,0,1] = 2,000.00", "SA108MasterTable.R[4,19] = 25,000.00 !"}) {
    retcalc::EnterLine(*file.Get(), line);
  }
  file->Recalculate();
  // The fourth number is the row, so 0 and 5 are the disposals named. Row 4 appears only through
  // its override.
  EXPECT_EQ(audittest::AuditKeys(*file.Get()),
            (std::vector<std::string>{"970 0 0 0 SA108MasterTable.R[0,19]", "970 0 0 5 SA108MasterTable.R[5,19]",
                                      "0 6 0 4 SA108MasterTable.R[4,19]"}));
  // The message the user reads names the asset, not only the table's row.
  std::string heading, name, location;
  // Index 1 is the second entry of the list above, the one for row 5, as entries count from 0.
  file->GetClient()->GetAuditDetailsByIndex(1, heading, -1, -1, name, location);
  // Only the start of the text is compared, so the rest of the message can be reworded without
  // breaking the test.
  EXPECT_TRUE(name.starts_with("Paddock without a cost: This disposal has proceeds")) << name;

  // The cost sheet deleted on the forms comes back blank: its disposal is
  // named.
  IKBClient& client = *file->GetClient();
  // This is the sheet that held the cost of 10,000.00 for row 1. Without it that disposal has
  // proceeds and no cost, like rows 0 and 5.
  client.DeleteFormCopyByNo(MakeFormRef(client.FindFormIndex("SA108GW", 1, false), 1, 0));
  // The list is read with no call to Recalculate after the deletion, so the deletion alone has to
  // bring the finding about.
  const std::vector<std::string> keys = audittest::AuditKeys(*file.Get());
  // Only this key is looked for; the rest of the list may change without failing the test.
  EXPECT_NE(std::find(keys.begin(), keys.end(), "970 0 0 1 SA108MasterTable.R[1,19]"), keys.end());
}

}  // namespace
