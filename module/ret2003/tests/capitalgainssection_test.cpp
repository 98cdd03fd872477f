// The CapitalGains section of the filing document, read back from the
// written document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/copyaccess.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/filingvalues.h"
#include "module/ret2003/tests/returnfixture.h"
#include "module/ret2003/tests/sectionreader.h"

namespace {

using Rows = ret2003test::FilingRows;

// Choice of SA100 that decides whether the section is written; only the value 1 does.
constexpr std::int32_t kCapitalGainsPages = 21;

// Tests fill in the forms and then ask for an outline. They change fields between two outlines and
// expect the second to show the change, so nothing of an earlier reading may be kept.
class CapitalGainsSectionTest : public ::testing::Test {
 protected:
  // Ticks the box for every test, since without it each outline would be empty. The body runs
  // after the members are built, so the forms already exist.
  CapitalGainsSectionTest() { Forms().SA100->SetChoice(kCapitalGainsPages, 1); }

  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  static TSingleGroup& NewRow(TExpandingGroup& table) { return *table.GetRow(table.AddRow()); }
  // AppendCopy returns a more general type, so the cast relies on the pages passed in holding
  // single groups.
  static TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }
  std::string Outline() { return reader.Outline("CapitalGains"); }
  // The outline of the first element of the name in the section.
  std::string Outline(std::string_view name) {
    std::string out;
    // A missing section and a missing element both give an empty string, so a test that expects ""
    // cannot tell them apart.
    if (TXmlNode* section = reader.Section("CapitalGains")) {
      // Starts at depth 0, so the expected text of a single element begins without indent,
      // wherever the element stands in the section.
      if (const TXmlNode* node = section->FindNode(name, false)) ret2003test::AppendOutline(*node, 0, out);
    }
    return out;
  }

  // Must be declared before the reader, which takes its forms from this member when it is built.
  ret2003test::ReturnClient fixture;
  ret2003test::SectionReader reader{Forms()};
};

// Indented by one level because it is compared as part of the whole section.
constexpr char kEmptyLiability[] =
    "  CapitalGainsLiability\n"
    "    TotalChargeableGains: 0.00\n"
    "    TotalLosses: 0.00\n";

TEST_F(CapitalGainsSectionTest, OnlyWithThePagesBoxTicked) {
  // A gain and a summary copy are present, so an empty outline can only come from the box.
  Forms().SA108P1->SetNumber(0, Pounds(5));
  NewCopy(*Forms().SA108Page8);
  // The value 2 means yes in the summary's questions, but here it leaves the section out just as 0
  // does.
  for (std::uint8_t box : {0, 2}) {
    Forms().SA100->SetChoice(kCapitalGainsPages, box);
    // The cast prints the box as a number; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(Outline(), "") << int(box);
  }
}

// Empty pages: the liability with its two forced totals, an empty element
// for every row of the details tables, and the summary only with a copy.
TEST_F(CapitalGainsSectionTest, EmptyPages) {
  NewRow(*Forms().SA108Page4);
  NewRow(*Forms().SA108Page4);
  NewRow(*Forms().SA108Page5);
  NewRow(*Forms().SA108Page6);
  // Kept as a string because the second outline must be this same text with the summary added at
  // the end.
  const std::string pages = std::string("CapitalGains\n") + kEmptyLiability +
                            "  UnquotedSharesOrSecurities\n"
                            "  UnquotedSharesOrSecurities\n"
                            "  LandAndPropertyDisposal\n"
                            "  OtherAssets\n";
  EXPECT_EQ(Outline(), pages);
  // A copy without entries still answers its three questions with "no" and writes an empty element
  // for its losses, while amounts of 0 are left out.
  NewCopy(*Forms().SA108Page8);
  EXPECT_EQ(Outline(), pages +
                           "  CopiedInformation\n"
                           "    EstimateValuationUsed: no\n"
                           "    ReliefClaimed: no\n"
                           "    ClaimingCloggedLosses: no\n"
                           "  CapitalLosses\n");
}

TEST_F(CapitalGainsSectionTest, QuotedSecuritiesAlone) {
  TSingleGroup& page = *Forms().SA108P1;
  TSingleGroup& sold = NewRow(*Forms().SA108P1Table);
  sold.SetText(0, "Acme plc");
  sold.SetNumber(1, Pounds(900));
  sold.SetNumber(2, Pounds(-250));
  NewRow(*Forms().SA108P1Table);  // at its defaults: written too
  page.SetNumber(1, Pounds(250));
  page.SetNumber(2, Pounds(-250));
  // Amounts of 0 are left out, so there is no QuotedGains and the second row has only its flag.
  // Here a negative gain keeps its sign.
  EXPECT_EQ(Outline(), std::string("CapitalGains\n"
                                   "  GainsOrLossesFromQuotedSecurities\n"
                                   "    QuotedSecurities\n"
                                   "      Asset: Acme plc\n"
                                   "      Estimate: no\n"
                                   "      DisposalProceeds: 900.00\n"
                                   "      GainOrLoss: -250.00\n"
                                   "    QuotedSecurities\n"
                                   "      Estimate: no\n"
                                   "    QuotedLosses: 250.00\n"
                                   "    QuotedNetGainOrLoss: -250.00\n") +
                           kEmptyLiability);

  // Gains and losses of the page that add up to 0, or none at all.
  page.SetNumber(0, Pounds(-250));
  // Fields 0 and 1 are -250.00 and 250.00, which add up to 0. The whole element goes, although a
  // row is changed and field 2 still holds -250.00.
  EXPECT_EQ(Outline("GainsOrLossesFromQuotedSecurities"), "");
  page.SetNumber(0, 0);
  page.SetNumber(1, 0);
  EXPECT_EQ(Outline("GainsOrLossesFromQuotedSecurities"), "");
  // Totals without a changed row.
  page.SetNumber(0, Pounds(10));
  // The row keeps its asset name, so this also shows that a text does not make a row count as
  // changed.
  sold.SetNumber(1, 0);
  sold.SetNumber(2, 0);
  EXPECT_EQ(Outline("GainsOrLossesFromQuotedSecurities"), "");
}

// Every row of table W once one is changed; a row at its defaults holds
// only its two flags. The disposal letters and the business marker.
TEST_F(CapitalGainsSectionTest, GainsWithoutMixedUseRows) {
  TExpandingGroup& table = *Forms().SA108Page2GainsOnAssetsWithoutMixedUse;
  // One amount is enough to make the table count as changed, and with it the row at its defaults
  // below is written too.
  NewRow(table).SetNumber(2, Pounds(100));
  NewRow(table);
  EXPECT_EQ(Outline("GainsOnAssetsWithoutMixedUse"),
            "GainsOnAssetsWithoutMixedUse\n"
            "  AssetsWithoutMixedUse\n"
            "    Estimate: no\n"
            "    AssetHeldAt31382: no\n"
            "    DisposalProceeds: 100.00\n"
            "  AssetsWithoutMixedUse\n"
            "    Estimate: no\n"
            "    AssetHeldAt31382: no\n");

  struct Case {
    std::uint8_t type, business;
    std::string letter;
    bool marked;
  };
  // Types 1 to 5 have a letter; 0, 6 and 255 write no element at all. Business is marked for 1
  // only, so 2 and 255 stay unmarked.
  const std::vector<Case> cases = {
      {0, 0, "", false},  {1, 1, "U", true},  {2, 2, "L", false}, {3, 0, "O", false},
      {4, 0, "Q", false}, {5, 0, "T", false}, {6, 0, "", false},  {255, 255, "", false},
  };
  // Only the second row is varied. The first keeps its 100.00, so the table is written even while
  // the second is at its defaults.
  TSingleGroup& row = *table.GetRow(1);
  for (const Case& c : cases) {
    row.SetChoice(0, c.type);
    row.SetChoice(3, c.business);
    const std::string written = Outline("GainsOnAssetsWithoutMixedUse");
    // Cuts the outline at the last row element, which is the row being varied.
    EXPECT_EQ(written.substr(written.rfind("  AssetsWithoutMixedUse\n")),
              "  AssetsWithoutMixedUse\n" + (c.letter.empty() ? "" : "    TypeofDisposal: " + c.letter + "\n") +
                  "    Estimate: no\n"
                  "    AssetHeldAt31382: no\n" +
                  (c.marked ? "    BusinessAsset: Bus\n" : ""))
        << int(c.type) << " " << int(c.business);
  }
}

// Each part of a mixed-use asset stands when its own figures add up to
// more than 0; only the business part is marked "Bus".
TEST_F(CapitalGainsSectionTest, MixedUseParts) {
  TSingleGroup& row = NewRow(*Forms().SA108Page2GainsOnAssetsWithMixedUse);
  // Returns what follows the asset's own fields. The 23 is the length of the line searched for:
  // two spaces, 20 characters and the line break.
  const auto parts = [this] {
    std::string out = Outline("AssetsWithMixedUse");
    return out.substr(out.find("  AssetHeldAt31382: no\n") + 23);
  };
  // Fields 3, 5, 13 and 15 belong to the business part, fields 4 and 16 to the rest.
  row.SetNumber(3, Pounds(40));
  row.SetNumber(5, Pounds(75));
  // The rest has no figures and so no element. The taper rate is written as a whole number,
  // without the two decimals of an amount.
  EXPECT_EQ(parts(),
            "  MixedUseTable\n"
            "    ChargeableGains: 40.00\n"
            "    BusinessAsset: Bus\n"
            "    TaperRate: 75\n");
  row.SetNumber(3, 0);
  row.SetNumber(5, 0);
  // With the business part back at 0, the one element left is that of the rest, and it has no
  // business marker.
  row.SetNumber(16, Pounds(30));
  EXPECT_EQ(parts(),
            "  MixedUseTable\n"
            "    TaperedGains: 30.00\n");
  row.SetNumber(4, Pounds(-30));  // the part's figures add up to 0
  row.SetNumber(15, Pounds(1));
  row.SetNumber(13, Pounds(-2));  // nor does a business part below 0 stand
  // The rest adds up to -30 + 30 = 0 and the business part to 1 - 2 = -1. Neither is more than 0,
  // though both hold figures.
  EXPECT_EQ(parts(), "");
  row.SetNumber(15, Pounds(3));
  row.SetNumber(4, Pounds(-29));
  // Now the sums are 3 - 2 = 1 and 30 - 29 = 1, so both parts stand, the business part first. The
  // negative amounts, -2.00 and -29.00, are still written, but as 0.00.
  EXPECT_EQ(parts(),
            "  MixedUseTable\n"
            "    BusinessAsset: Bus\n"
            "    GainsAfterLosses: 0.00\n"
            "    TaperedGains: 3.00\n"
            "  MixedUseTable\n"
            "    ChargeableGains: 0.00\n"
            "    TaperedGains: 30.00\n");
}

// The losses of the year are the changed rows, each in table order: a
// changed row after one left at its defaults is not lost.
TEST_F(CapitalGainsSectionTest, CapitalLossesAreTheChangedRows) {
  TExpandingGroup& table = *Forms().SA108Page2CapitalLosses;
  // All three rows get a text, and the second gets nothing else, so it counts as being at its
  // defaults.
  for (const char* asset : {"first", "second", "third"}) NewRow(table).SetText(0, asset);
  table.GetRow(0)->SetNumber(3, Pounds(10));
  table.GetRow(2)->SetNumber(3, Pounds(30));
  table.GetRow(2)->SetChoice(0, 5);
  // The list and each row in it share the name CapitalLosses, which is why it appears at two
  // levels. The row skipped in the middle leaves no empty element behind.
  EXPECT_EQ(Outline("CapitalGainsLiability"),
            "CapitalGainsLiability\n"
            "  TotalChargeableGains: 0.00\n"
            "  CapitalLosses\n"
            "    CapitalLosses\n"
            "      Asset: first\n"
            "      Estimate: no\n"
            "      AssetHeldAt31382: no\n"
            "      NetLosses: 10.00\n"
            "    CapitalLosses\n"
            "      Asset: third\n"
            "      TypeofDisposal: T\n"
            "      Estimate: no\n"
            "      AssetHeldAt31382: no\n"
            "      NetLosses: 30.00\n"
            "  TotalLosses: 0.00\n");
  table.GetRow(0)->SetNumber(3, 0);
  table.GetRow(2)->SetNumber(3, 0);
  // The third row still has its type of disposal, so a choice does not make a row count as changed
  // either. With no row left, the list itself goes too.
  EXPECT_EQ(Outline("CapitalGainsLiability"),
            "CapitalGainsLiability\n"
            "  TotalChargeableGains: 0.00\n"
            "  TotalLosses: 0.00\n")
      << "texts alone change no row";
}

// A row of a details table writes Details only when one of its tested
// texts is given: a postcode alone (or a later address line) is not one.
TEST_F(CapitalGainsSectionTest, DisposalDetails) {
  TSingleGroup& land = NewRow(*Forms().SA108Page5);
  land.SetText(4, "AB1 2CD");
  land.SetText(2, "Town");
  land.SetChoice(0, 1);
  // Postcode, third address line and the CG34 answer are all filled in, yet the row's element
  // stays empty.
  EXPECT_EQ(Outline("LandAndPropertyDisposal"), "LandAndPropertyDisposal\n");
  // A tested text brings out the whole row, including the fields that could not do so alone. The
  // empty address lines before "Town" are skipped, not written as blanks.
  land.SetText(6, "Brother");
  EXPECT_EQ(Outline("LandAndPropertyDisposal"),
            "LandAndPropertyDisposal\n"
            "  Details\n"
            "    FullAddress\n"
            "      Line: Town\n"
            "      PostCode: AB1 2CD\n"
            "    AlreadySubmittedCG34: yes\n"
            "    Connection: Brother\n");

  // Long descriptions: two lines of 110 for shares, ten for other assets.
  const std::string text = std::string(110, 'a') + std::string(110, 'b') + std::string(30, 'c');
  NewRow(*Forms().SA108Page4).SetText(0, text);
  NewRow(*Forms().SA108Page6).SetText(0, text);
  // The text has 250 characters. Two lines of 110 take the first 220, so the 30 letters c are
  // dropped.
  EXPECT_EQ(Outline("UnquotedSharesOrSecurities"),
            "UnquotedSharesOrSecurities\n"
            "  Details\n"
            "    AlreadySubmittedCG34: no\n"
            "    SharesOrSecurities: " +
                std::string(110, 'a') +
                "\n"
                "    SharesOrSecurities: " +
                std::string(110, 'b') + "\n");
  const std::string other = Outline("OtherAssets");
  // The same text fits here: its third line holds the 30 letters c that the shares had no room
  // for.
  EXPECT_NE(other.find("    Description: " + std::string(30, 'c') + "\n"), std::string::npos) << other;
}

TEST_F(CapitalGainsSectionTest, AdditionalInformationJoinsTheCopies) {
  for (const char* text : {"abc", "", "def"}) NewCopy(*Forms().SA108Page7).SetText(0, text);
  // The texts are joined with nothing between them, and the empty copy in the middle leaves no
  // gap.
  EXPECT_EQ(Outline("AdditionalInformation"), "AdditionalInformation\n  Line: abcdef\n");
  PageCopy(*Forms().SA108Page7, 0).SetText(0, std::string(110 * 21, 'x'));
  std::string lines = Outline("AdditionalInformation");
  // The first copy alone has 2,310 characters, 21 lines of 110, but at most 20 lines are written.
  // The 1 is the line of the element itself.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1 + 20);
  // Blanks alone count as no text, so the element is left out.
  for (std::int32_t c = 0; c < 3; ++c) PageCopy(*Forms().SA108Page7, c).SetText(0, c == 1 ? "  " : "");
  EXPECT_EQ(Outline("AdditionalInformation"), "");
}

// The summary's questions are "yes" for 2 (Yes) alone; the numbers of
// transactions follow the element order, not the field order.
TEST_F(CapitalGainsSectionTest, Summary) {
  TSingleGroup& page = NewCopy(*Forms().SA108Page8);
  NewCopy(*Forms().SA108Page8).SetNumber(5, Pounds(99));  // a second copy is not read
  // The answers 2, 1 and 3 show that only the first is written as yes.
  page.SetChoice(0, 2);
  page.SetChoice(1, 1);
  page.SetChoice(2, 3);
  // The fields hold 1.50 to 5.50. Counts are written as whole numbers with the fraction cut off,
  // so 1.50 gives 1 where rounding up would give 2.
  for (std::int32_t field = 0; field < 5; ++field) page.SetNumber(field, Pounds(field + 1) + kAmountScale / 2);
  // A negative amount is written as 0.00 instead of being left out like a 0. The 99.00 of the
  // second copy would show in this same element if that copy were read.
  page.SetNumber(5, Pounds(-7));
  page.SetNumber(21, Pounds(21));
  // Field 1 is land and field 2 unquoted shares, but the document puts unquoted shares first, so
  // the 3 stands before the 2.
  EXPECT_EQ(Outline("CopiedInformation") + Outline("CapitalLosses"),
            "CopiedInformation\n"
            "  EstimateValuationUsed: yes\n"
            "  ReliefClaimed: no\n"
            "  ClaimingCloggedLosses: no\n"
            "  TransactionsInQuotedSharesEtc: 1\n"
            "  TransactionsInUnquotedSharesEtc: 3\n"
            "  TransactionsInLandAndProperty: 2\n"
            "  TransactionsInGainsAttributedToSettlers: 4\n"
            "  OtherTransactions: 5\n"
            "  ChargeableGains: 0.00\n"
            "CapitalLosses\n"
            "  CarriedForwardPreSA: 21.00\n");
}

// Every amount, date and text of the pages holds a value of its own, each
// page or table from its own base; each element written must carry the
// field the table names for its path.
class CapitalGainsFieldsTest : public CapitalGainsSectionTest {
 protected:
  // Gives field f the number base + f + 1. The 1 keeps field 0 from being 0 when the base is 0,
  // and an amount of 0 would not be written. The methods N, W, D and S give the same value as the
  // document shows it.
  struct Fill {
    std::int64_t base;
    std::string prefix;
    // With base 200, field 1 is 202.00.
    std::string N(std::int32_t field) const { return std::to_string(base + field + 1) + ".00"; }
    // For numbers written without decimals, the taper rates and the counts of transactions: with
    // base 400, field 4 is 405.
    std::string W(std::int32_t field) const { return std::to_string(base + field + 1); }
    // The number is read as a date by the shared DateValue. The result is dereferenced, so every
    // number used here must give a date.
    std::string D(std::int32_t field) const { return *DateValue(Pounds(base + field + 1)); }
    std::string S(std::int32_t field) const { return prefix + std::to_string(field); }
    // Fills as many numbers and texts as the page says it has, but no choices. Types of disposal
    // and business markers must be set by the test itself.
    void Into(TSingleGroup& page) const {
      for (std::int32_t f = 0; f < page.GetNumberCount(); ++f) page.SetNumber(f, Pounds(base + f + 1));
      for (std::int32_t f = 0; f < page.GetTextCount(); ++f) page.SetText(f, S(f));
    }
  };

  // Adds one expected row for each name, with the amount of its field in two decimals. Dates,
  // texts and whole numbers are listed separately by the test.
  static void AddAmounts(Rows& rows, const std::string& path, const Fill& fill,
                         std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
    for (const auto& [name, field] : amounts) rows.emplace_back(path + std::string(name), fill.N(field));
  }
};

TEST_F(CapitalGainsFieldsTest, EveryValueFromItsField) {
  const TRet2003Forms& f = Forms();
  // Pages with amounts to check have bases at least 100 apart, and the highest field checked is
  // 21, so no two fields share a value and a wrong one shows up. The four with base 0 are checked
  // by their texts, which differ by prefix.
  const Fill p1{100, "Q"}, quoted{200, "R"}, page2{300, ""}, without{400, "W"}, mixed{500, "M"}, losses{600, "L"},
      shares{0, "U"}, land{0, "P"}, other{0, "O"}, info{0, "A"}, summary{800, ""};
  p1.Into(*f.SA108P1);
  quoted.Into(NewRow(*f.SA108P1Table));
  page2.Into(*f.SA108Page2);
  TSingleGroup& w = NewRow(*f.SA108Page2GainsOnAssetsWithoutMixedUse);
  without.Into(w);
  // A different type for each of the three tables gives the letters U, L and O, so a letter taken
  // from the wrong table is noticed.
  w.SetChoice(0, 1);
  w.SetChoice(3, 1);
  TSingleGroup& m = NewRow(*f.SA108Page2GainsOnAssetsWithMixedUse);
  mixed.Into(m);
  m.SetChoice(0, 2);
  TSingleGroup& l = NewRow(*f.SA108Page2CapitalLosses);
  losses.Into(l);
  l.SetChoice(0, 3);
  shares.Into(NewRow(*f.SA108Page4));
  land.Into(NewRow(*f.SA108Page5));
  other.Into(NewRow(*f.SA108Page6));
  info.Into(NewCopy(*f.SA108Page7));
  // A second copy, so that the expected line A0B0 also checks the joining and its order.
  Fill{0, "B"}.Into(NewCopy(*f.SA108Page7));
  summary.Into(NewCopy(*f.SA108Page8));

  const std::string gq = "GainsOrLossesFromQuotedSecurities/";
  const std::string li = "CapitalGainsLiability/";
  const std::string wo = li + "GainsOnAssetsWithoutMixedUse/AssetsWithoutMixedUse/";
  const std::string mu = li + "GainsOnAssetsWithMixedUse/AssetsWithMixedUse/";
  const std::string bp = mu + "MixedUseTable/";
  // The #2 means the second element of that name under the same parent, here the part of the asset
  // that is not business.
  const std::string np = mu + "MixedUseTable#2/";
  const std::string cl = li + "CapitalLosses/CapitalLosses/";
  const std::string ci = "CopiedInformation/";
  // The values that are not amounts, plus the fixed letters and markers. The second mixed-use part
  // has no BusinessAsset row, because only the first is marked.
  Rows rows = {
      {gq + "QuotedSecurities/Asset", quoted.S(0)},
      {gq + "QuotedSecurities/DateOfDisposal", quoted.D(0)},
      {gq + "QuotedSecurities/FurtherInformation", quoted.S(1)},
      {wo + "Asset", without.S(0)},
      {wo + "TypeofDisposal", "U"},
      {wo + "DateOfAquisition", without.D(0)},
      {wo + "DateOfDisposal", without.D(1)},
      {wo + "ReliefClaimed", without.S(1)},
      {wo + "BusinessAsset", "Bus"},
      {wo + "TaperRate", without.W(4)},
      {mu + "Asset", mixed.S(0)},
      {mu + "TypeofDisposal", "L"},
      {mu + "DateOfAquisition", mixed.D(0)},
      {mu + "DateOfDisposal", mixed.D(1)},
      {mu + "DetailsOfReliefClaimed", mixed.S(1)},
      {bp + "BusinessAsset", "Bus"},
      {bp + "TaperRate", mixed.W(5)},
      {np + "TaperRate", mixed.W(6)},
      {cl + "Asset", losses.S(0)},
      {cl + "TypeofDisposal", "O"},
      {cl + "DateOfAquisition", losses.D(0)},
      {cl + "DateOfDisposal", losses.D(1)},
      {cl + "DetailsOfReliefClaimed", losses.S(1)},
      {"UnquotedSharesOrSecurities/Details/SharesOrSecurities", shares.S(0)},
      {"UnquotedSharesOrSecurities/Details/Connection", shares.S(1)},
      {"UnquotedSharesOrSecurities/Details/EstimateValuation", shares.S(2)},
      {"LandAndPropertyDisposal/Details/FullAddress/Line", land.S(0)},
      {"LandAndPropertyDisposal/Details/FullAddress/Line#2", land.S(1)},
      {"LandAndPropertyDisposal/Details/FullAddress/Line#3", land.S(2)},
      {"LandAndPropertyDisposal/Details/FullAddress/ShortLine", land.S(3)},
      {"LandAndPropertyDisposal/Details/FullAddress/PostCode", land.S(4)},
      {"LandAndPropertyDisposal/Details/LandAndProperty", land.S(5)},
      {"LandAndPropertyDisposal/Details/Connection", land.S(6)},
      {"LandAndPropertyDisposal/Details/EstimateValuation", land.S(7)},
      {"OtherAssets/Details/Description", other.S(0)},
      {"OtherAssets/Details/Connection", other.S(1)},
      {"OtherAssets/Details/EstimateValuation", other.S(2)},
      {"AdditionalInformation/Line", "A0B0"},
      {ci + "TransactionsInQuotedSharesEtc", summary.W(0)},
      {ci + "TransactionsInUnquotedSharesEtc", summary.W(2)},
      {ci + "TransactionsInLandAndProperty", summary.W(1)},
      {ci + "TransactionsInGainsAttributedToSettlers", summary.W(3)},
      {ci + "OtherTransactions", summary.W(4)},
  };
  AddAmounts(rows, gq + "QuotedSecurities/", quoted, {{"DisposalProceeds", 1}, {"GainOrLoss", 2}});
  AddAmounts(rows, gq, p1,
             {{"QuotedGains", 0},
              {"QuotedLosses", 1},
              {"QuotedNetGainOrLoss", 2},
              {"IncomeLossesSetAgainstQuotedGains", 3},
              {"QuotedGainsAfterIncomeLosses", 4},
              {"MinusLossesBroughtForward", 5},
              {"TaxableQuotedGains", 6}});
  // Field 4 is missing from this list because it is the taper rate, which is checked above as a
  // whole number.
  AddAmounts(rows, wo, without,
             {{"DisposalProceeds", 2},
              {"ChargeableGains", 3},
              {"AllowableLosses", 5},
              {"IncomeLosses", 6},
              {"UnusedLossesBF", 7},
              {"GainsAfterLosses", 8},
              {"TaperedGains", 9}});
  AddAmounts(rows, mu, mixed, {{"DisposalProceeds", 2}});
  // The business part takes the odd fields from 3 to 15 and the other part the even ones from 4 to
  // 16. Fields 5 and 6 are the taper rates, and the proceeds in field 2 belong to the asset as a
  // whole.
  AddAmounts(rows, bp, mixed,
             {{"ChargeableGains", 3},
              {"AllowableLosses", 7},
              {"IncomeLosses", 9},
              {"UnusedLossesBF", 11},
              {"GainsAfterLosses", 13},
              {"TaperedGains", 15}});
  AddAmounts(rows, np, mixed,
             {{"ChargeableGains", 4},
              {"AllowableLosses", 8},
              {"IncomeLosses", 10},
              {"UnusedLossesBF", 12},
              {"GainsAfterLosses", 14},
              {"TaperedGains", 16}});
  AddAmounts(rows, li, page2,
             {{"TotalChargeableGains", 0},
              {"TotalIncomeLosses", 1},
              {"TotalUnusedLossesBF", 2},
              {"NetChargeableGains", 3},
              {"AttributedGainsFromUKresidentTrusts", 4},
              {"AttributedGainsFromNonUKresidentTrusts", 5},
              {"GainsAttributedToBeneficiaries", 6},
              {"TaxableCapitalGains", 7},
              {"TotalLosses", 8}});
  AddAmounts(rows, cl, losses, {{"DisposalProceeds", 2}, {"NetLosses", 3}});
  AddAmounts(
      rows, ci, summary,
      {{"ChargeableGains", 5}, {"AssessableChargeableGains", 6}, {"AdditionalLiabilityInRespectOfOffshoreTrusts", 7}});
  // This is the element directly under the section, which takes the summary's fields 8 to 21 in
  // order. It is not the list of the same name inside the liability.
  AddAmounts(rows, "CapitalLosses/", summary,
             {{"TotalLosses", 8},
              {"UsedThisYear", 9},
              {"UsedAgainstEarlierYears", 10},
              {"ClaimedThisYear", 11},
              {"ClaimedLastYear", 12},
              {"UsedAgainstIncome", 13},
              {"UnusedLosses", 14},
              {"BroughtForwardLosses", 15},
              {"BroughtForwardUsedThisYear", 16},
              {"UnusedLossesSAyears", 17},
              {"UnusedLossesPreSA", 18},
              {"BroughtForwardLossesUsed", 19},
              {"CarriedForwardSAyears", 20},
              {"CarriedForwardPreSA", 21}});

  const TXmlNode* section = reader.Section("CapitalGains");
  // Stops the test here if no section was written, since the next line dereferences the pointer.
  ASSERT_NE(section, nullptr);
  ret2003test::ExpectValues(*section, rows);
}

}  // namespace
