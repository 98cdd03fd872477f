// The list filters over entries of each category and review mark.
#include <gtest/gtest.h>

#include "app/audit/auditfilter.h"

namespace {

// The default of no divisions keeps the category and mark cases clear of the division check, since
// an entry with 0 divisions is listed even by a filter for division 1.
TAuditRef Entry(std::uint8_t category, std::int32_t mark, std::uint16_t divisions = 0) {
  TAuditRef entry;
  entry.Category = category;
  entry.SignOff = mark;
  entry.Divisions = divisions;
  return entry;
}

// One entry and the answers expected for it: the first two from the plain window filter, the last
// from the same filter with HideSignedOff set.
struct FilterCase {
  std::uint8_t Category;
  std::int32_t Mark;
  bool ListedInWindow;
  bool Red;
  bool ListedHidingSignedOff;
};

// The window lists signed-off messages but does not draw them red; hiding
// signed-off messages drops marks 1 and 2 only for the categories a review
// mark can sign off.
TEST(AuditFilter, TheWindowFilterListsRedAndHides) {
  // Mark 3 signs nothing off, so a warning carrying it stays red and listed, and a memo is listed
  // but not red even with mark 0.
  const FilterCase cases[] = {
      {acWarning, 0, true, true, true},     {acWarning, 1, true, false, false},
      {acWarning, 2, true, false, false},   {acWarning, 3, true, true, true},
      {acNotice, 1, true, false, false},    {acCorrectionRequired, 1, true, true, true},
      {acQuestion, 0, true, true, true},    {acOverride, 2, true, false, false},
      {acMemo, 0, true, false, true},       {acMemo, 2, true, false, false},
      {acEDIError, 1, true, false, false},  {acEFILEError, 1, true, false, true},
      {acEDIError, 0, true, true, true},    {acEDIWarning, 1, true, false, false},
      {acMMWarning, 1, true, false, true},  {acPreparerSignOff, 0, false, false, false},
      {acVariance, 0, false, false, false}, {acRSIError, 0, false, false, false},
  };
  TAuditFilter hiding = WindowAuditFilter(kAllAuditDivisions);
  hiding.HideSignedOff = true;
  for (const FilterCase& c : cases) {
    const TAuditRef entry = Entry(c.Category, c.Mark);
    const TAuditFilter window = WindowAuditFilter(kAllAuditDivisions);
    // The category is a std::uint8_t, which a stream would print as a character, hence the cast to
    // int.
    EXPECT_EQ(window.IsShown(entry), c.ListedInWindow) << int(c.Category) << " mark " << c.Mark;
    EXPECT_EQ(window.IsRed(entry), c.Red) << int(c.Category) << " mark " << c.Mark;
    EXPECT_EQ(hiding.IsShown(entry), c.ListedHidingSignedOff) << int(c.Category) << " mark " << c.Mark;
  }
}

// Divisions act as bits: filter 1 shares a bit with 3 (binary 11) but not with 2 (binary 10).
TEST(AuditFilter, AMessageOfAnotherDivisionIsNotListed) {
  const TAuditFilter paper = WindowAuditFilter(1);
  EXPECT_TRUE(paper.IsShown(Entry(acWarning, 0, 0)));
  EXPECT_TRUE(paper.IsShown(Entry(acWarning, 0, 3)));
  EXPECT_FALSE(paper.IsShown(Entry(acWarning, 0, 2)));
  EXPECT_TRUE(WindowAuditFilter(kAllAuditDivisions).IsShown(Entry(acWarning, 0, 2)));
}

}  // namespace
