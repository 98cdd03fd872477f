// The non-residence page and the warning on collecting a small balance
// through the tax code, on small returns. The second reads today's date,
// which each case fixes through the clock's environment setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/localclock.h"
#include "tools/tests/audit/auditfixture.h"

namespace {

// Builds one line of input: Choice(7, 2) gives "SA109.B[7] = 2" and its line end. The line end
// lets a case join pieces with a plain +, in the order they are to be entered.
std::string Choice(int index, int value) {
  return "SA109.B[" + std::to_string(index) + "] = " + std::to_string(value) + "\n";
}
// The text goes between the quotes as it stands, so a double quote inside it would not be escaped.
// A later line for the same index takes the place of an earlier one: kNotResident + Text(2, ...)
// replaces "French", which is how the cases below spoil one answer of a quiet page.
std::string Text(int index, const std::string& text) {
  return "SA109.S[" + std::to_string(index) + "] = \"" + text + "\"\n";
}

// Not resident, with both status questions answered and both countries
// given: the page has nothing to say.
const std::string kNotResident = Choice(0, 1) + Choice(6, 1) + Choice(7, 2) + Text(2, "French") + Text(3, "France");
// Not domiciled, both domicile questions answered: the block runs quietly.
const std::string kNotDomiciled = Choice(3, 1) + Choice(11, 1) + Choice(12, 2);

// The country in S[4] is entered twice: alone it draws nothing, after kNotDomiciled it draws 906.
// The silence of the first case therefore comes from the block not running, not from the country
// being accepted.
TEST(AuditNonResidence, RunsOnlyForAStatusTick) {
  audittest::ExpectCases({
      {"no status tick: another country alone says nothing", Text(4, "France"), {}},
      {"not resident, fully answered", kNotResident, {}},
      {"not domiciled, fully answered", kNotDomiciled, {}},
      {"another country without its tick, once the block runs",
       kNotDomiciled + Text(4, "France"),
       {"906 0 0 0 SA109.S[4]"}},
  });
}

// Questions 6 and 7 and the two countries are asked for separately: answering the questions
// removes 870 and 872, while 877 and 881 stay until S[2] and S[3] are filled. In the refused
// country the escapes are the two UTF-8 bytes of one accented letter; the second escape ends where
// it does only because "t" is not a hex digit, so a letter from a to f there would be read into
// it.
TEST(AuditNonResidence, Residence) {
  audittest::ExpectCases({
      {"not resident, nothing else",
       Choice(0, 1),
       {"877 0 0 0 SA109.S[2]", "881 0 0 0 SA109.S[3]", "870 0 0 0 -", "872 0 0 0 -"}},
      {"not resident, questions answered, countries empty",
       Choice(0, 1) + Choice(6, 2) + Choice(7, 1),
       {"877 0 0 0 SA109.S[2]", "881 0 0 0 SA109.S[3]"}},
      {"a nationality of 29 characters", kNotResident + Text(2, std::string(29, 'a')), {"876 0 0 0 SA109.S[2]"}},
      {"a country the schema refuses", kNotResident + Text(3, "C\xC3\xB4te d'Ivoire"), {"878 0 0 0 SA109.S[3]"}},
      {"allowances claimed while resident", kNotDomiciled + Choice(4, 1), {"868 0 0 0 SA109.B[4]", "869 0 0 0 -"}},
      {"allowances claimed as a non-resident", kNotResident + Choice(4, 1), {}},
      {"not resident with split-year treatment and a date",
       kNotResident + Choice(2, 1) + "SA109.R[5] = 01/07/2002\n",
       {"915 1 0 0 -"}},
  });
}

// 505 comes up in both cases, so only 912 depends on the not-resident tick. The second case uses
// kNotDomiciled to keep the block running without that tick.
TEST(AuditNonResidence, ClassFourOfANonResident) {
  audittest::ExpectCases({
      {"Lloyd's Class 4",
       kNotResident + "SA103L.R[90] = 100.00 !\n",
       {"505 0 0 0 -", "912 0 0 0 -", "0 6 0 0 SA103L.R[90]"}},
      {"resident with Lloyd's Class 4",
       kNotDomiciled + "SA103L.R[90] = 100.00 !\n",
       {"505 0 0 0 -", "0 6 0 0 SA103L.R[90]"}},
  });
}

// With the status ticked, each of the three questions needs an answer, and the quiet case mixes
// the values 2, 3 and 1. Without it, value 1 and value 3 have codes of their own (882 against 886
// for different questions, 885 against 886 for the same one), while value 2 is accepted on all
// three.
TEST(AuditNonResidence, OrdinaryResidenceQuestions) {
  audittest::ExpectCases({
      {"not ordinarily resident, nothing answered",
       Choice(1, 1),
       {"884 0 0 0 SA109.B[8]", "887 0 0 0 SA109.B[9]", "890 0 0 0 SA109.B[10]"}},
      {"not ordinarily resident, all answered", Choice(1, 1) + Choice(8, 2) + Choice(9, 3) + Choice(10, 1), {}},
      {"first boxes without the status",
       kNotDomiciled + Choice(8, 1) + Choice(9, 1) + Choice(10, 1),
       {"882 0 0 0 SA109.B[8]", "885 0 0 0 SA109.B[9]", "888 0 0 0 SA109.B[10]"}},
      {"third boxes without the status",
       kNotDomiciled + Choice(9, 3) + Choice(10, 3),
       {"886 0 0 0 SA109.B[9]", "889 0 0 0 SA109.B[10]"}},
      {"second boxes without the status", kNotDomiciled + Choice(8, 2) + Choice(9, 2) + Choice(10, 2), {}},
  });
}

// The tick and the dates are checked in both directions. A date without the tick is reported on
// that date's box; the tick with no date is reported on both boxes under the one code 895, and a
// single date is enough to settle it. The first two cases start from kNotResident because a date
// is not a status tick and would not start the block.
TEST(AuditNonResidence, SplitYearDates) {
  audittest::ExpectCases({
      {"arrival without split-year treatment", kNotResident + "SA109.R[4] = 01/06/2002\n", {"891 0 0 0 SA109.R[4]"}},
      {"departure without split-year treatment", kNotResident + "SA109.R[5] = 01/06/2002\n", {"893 0 0 0 SA109.R[5]"}},
      {"split-year treatment with neither date", Choice(2, 1), {"895 0 0 0 SA109.R[5]", "895 0 0 0 SA109.R[4]"}},
      {"split-year treatment with an arrival", Choice(2, 1) + "SA109.R[4] = 01/06/2002\n", {}},
  });
}

// The second case ticks non-residence so that the block runs while B[3] stays clear; otherwise the
// stray answers in B[11] and B[12] would go unreported.
TEST(AuditNonResidence, DomicileQuestions) {
  audittest::ExpectCases({
      {"not domiciled, nothing answered", Choice(3, 1), {"898 0 0 0 SA109.B[11]", "901 0 0 0 SA109.B[12]"}},
      {"answered without the status",
       kNotResident + Choice(11, 2) + Choice(12, 3),
       {"896 0 0 0 SA109.B[11]", "899 0 0 0 SA109.B[12]"}},
  });
}

// B[5] needs a country in S[4], but a blank B[13] draws nothing, as the dual resident's relief
// case shows. An answer in B[13] without the tick is refused whichever it is, 907 for 1 and 908
// for 2. Relief in R[6] brings the notice 916 with or without the tick, and 909 is added when the
// tick is absent.
TEST(AuditNonResidence, ResidentElsewhereAndRelief) {
  const std::string elsewhere = Choice(5, 1) + Text(4, "France");
  audittest::ExpectCases({
      {"resident elsewhere, fully answered", elsewhere + Choice(13, 1), {}},
      {"resident elsewhere without the country", Choice(5, 1), {"905 0 0 0 SA109.S[4]"}},
      {"a country of 29 characters", Choice(5, 1) + Text(4, std::string(29, 'a')), {"904 0 0 0 SA109.S[4]"}},
      {"resident there last year without the tick", kNotDomiciled + Choice(13, 1), {"907 0 0 0 SA109.B[13]"}},
      {"not resident there last year without the tick", kNotDomiciled + Choice(13, 2), {"908 0 0 0 SA109.B[13]"}},
      {"relief of a dual resident: the note", elsewhere + "SA109.R[6] = 100.00\n", {"916 1 0 0 -"}},
      {"relief of a resident: the note, then the rule",
       kNotDomiciled + "SA109.R[6] = 100.00\n",
       {"909 0 0 0 SA109.R[6]", "916 1 0 0 -"}},
  });
}

// The user types the additional information in text 0; the calculation
// carries it into text 5, the one filed.
TEST(AuditNonResidence, AdditionalInformationFitsTheDocumentsFifteenLines) {
  // Fifteen lines of 110 characters make 1,650. The last case cuts three letters and adds the
  // apostrophe: 1,648 characters as typed, which would fit, but 1,647 + 6 = 1,653 once escaped, so
  // it draws 911 and not the plain length finding 910.
  const std::string full(1650, 'a');
  audittest::ExpectCases({
      {"1,650 characters", kNotDomiciled + Text(0, full), {}},
      {"1,651 characters", kNotDomiciled + Text(0, full + "a"), {"910 0 0 0 SA109.S[5]"}},
      {"1,647 characters, the ' escaped to six",
       kNotDomiciled + Text(0, full.substr(3) + "'"),
       {"911 0 0 0 SA109.S[5]"}},
  });
}

// Fixes the date the module takes as today for the life of the object.
class FixedToday {
 public:
  // The final 1 makes setenv replace a value already in the environment, so a date set outside the
  // test does not win.
  explicit FixedToday(const char* date) { setenv(kFixedTodayVariable, date, 1); }
  // The variable is removed, not put back to what it held before. Objects should not be nested:
  // the end of the inner one would also take away the outer one's date.
  ~FixedToday() { unsetenv(kFixedTodayVariable); }
  // A copy would clear the variable when it went out of scope while the original still relied on
  // it.
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;
};

const std::string kCodingAsked = "SA100.B[58] = 0\n";
// The " !" keeps the amount against the balance the calculation writes, which is why
// kBalanceOverride is expected even with nothing due. The line clearing box 23.1 comes first, so a
// case can tick it again by adding its own line after Due().
std::string Due(const std::string& amount) { return kCodingAsked + "SA150PaymentsDue.R[8] = " + amount + " !\n"; }
// The PAYE coding test of the main return and the override of the balance,
// which every case with a balance below the limit lists.
const char* const kBelowLimit = "269 0 0 0 -";
const char* const kBalanceOverride = "0 6 0 0 SA150PaymentsDue.R[8]";

// Two limits are tried from both sides. The warning is absent on 30 September and present on 1
// October; at 2,000.00 it goes again and 270 replaces 269.
TEST(AuditTaxCodeCollection, PaperReturnFromOctober2003) {
  {
    // The inner block ends this object's life, and so clears its date, before the next one sets 1
    // October.
    const FixedToday today("30/09/2003");
    audittest::ExpectCases({{"on 30 September 2003", Due("1,999.99"), {kBelowLimit, kBalanceOverride}}});
  }
  const FixedToday today("01/10/2003");
  audittest::ExpectCases({
      {"1,999.99 from 1 October 2003", Due("1,999.99"), {kBelowLimit, "0 1 0 0 -", kBalanceOverride}},
      {"2,000.00", Due("2,000.00"), {"270 0 0 0 -", kBalanceOverride}},
      {"nothing due", Due("0.00"), {kBalanceOverride}},
      {"23.1 ticked", Due("1,999.99") + "SA100.B[58] = 1\n", {kBalanceOverride}},
  });
}

// The same balance filed by internet is warned about three months later than on paper, and the
// warning's first number is 1 where the paper one has 0. The case on 31 December would already
// warn under the paper date, so it also shows that the filing method picks the date.
TEST(AuditTaxCodeCollection, InternetReturnFromJanuary2004) {
  const std::string internet = audittest::kByInternet;
  {
    const FixedToday today("31/12/2003");
    audittest::ExpectCases({{"on 31 December 2003", internet + Due("1,999.99"), {kBelowLimit, kBalanceOverride}}});
  }
  const FixedToday today("01/01/2004");
  audittest::ExpectCases({
      {"1,999.99 from 1 January 2004", internet + Due("1,999.99"), {kBelowLimit, "1 1 0 0 -", kBalanceOverride}},
      {"2,000.00", internet + Due("2,000.00"), {"270 0 0 0 -", kBalanceOverride}},
  });
}

}  // namespace
