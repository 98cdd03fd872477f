/*
 * Checks how command line words become shot options, and which words are refused and why. Whole
 * command lines go through Parse, which wraps ParseShotArguments, while field references and
 * amounts are fed straight to ParseFieldAssignment and ParseAmountText. The tests share no state,
 * so they can run in any order. The refusal tests are tables of input and expected outcome, so a
 * new rule is usually one more row.
 */
#include <gtest/gtest.h>

#include "app/viewer/shot/shotoptions.h"

namespace {

// Lets a test that expects success leave out the error text. When reason is given it is
// overwritten on success too, with whatever the parser left in error.
std::optional<TShotOptions> Parse(std::vector<std::string> args, std::string* reason = nullptr) {
  std::string error;
  auto options = ParseShotArguments(args, error);
  if (reason) *reason = error;
  return options;
}

TEST(ShotOptions, ARenderTakesEveryOption) {
  const auto options = Parse({"--module", "/m/libRet2003.so",
                              "--open",   "a.ret",
                              "--set",    "SA100.R[2]=1234.56",
                              "--set",    "SAInfo.S[2]=Smith",
                              "--form",   "11",
                              "--copy",   "2",
                              "--page",   "3",
                              "--width",  "900",
                              "--zoom",   "150",
                              "--pdf",    "--out",
                              "p.pdf"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->ModulePath, "/m/libRet2003.so");
  EXPECT_EQ(options->ReturnPath, "a.ret");
  // Asserted rather than expected, because the lines below index Fields[1].
  ASSERT_EQ(options->Fields.size(), 2u);
  EXPECT_EQ(options->Fields[1].Group, "SAInfo");
  // Kind is the letter before the bracket as a number: S gives 1 here, and the reference table
  // further down has R as 0 and B as 2.
  EXPECT_EQ(options->Fields[1].Kind, 1);
  EXPECT_EQ(options->Fields[1].Value, "Smith");
  EXPECT_EQ(options->Form, 11);
  EXPECT_EQ(options->Copy, 2);
  EXPECT_EQ(options->PrintedPage, 3);
  EXPECT_EQ(options->Width, 900);
  EXPECT_EQ(options->Zoom, 150);
  EXPECT_TRUE(options->Pdf);
  EXPECT_EQ(options->Output, "p.pdf");
  EXPECT_FALSE(options->Compare());
}

TEST(ShotOptions, CompareNeedsNothingElse) {
  const auto options = Parse({"--compare", "a.png", "b.png"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->Compare());
  EXPECT_EQ(options->CompareB, "b.png");
}

// With --frames the missing --out is accepted, while the same kind of command line without
// --frames is refused in the next test.
TEST(ShotOptions, AFrameListingNeedsNoOutput) {
  const auto options = Parse({"--module", "/m.so", "--form", "28", "--frames"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->Frames);
  EXPECT_TRUE(options->Output.empty());
}

TEST(ShotOptions, FaultsAreRefusedWithAReason) {
  // Complete in itself, so what a row adds through Extra is the reason for the refusal.
  const std::vector<std::string> base = {"--module", "/m.so", "--form", "11", "--out", "x.png"};
  const struct {
    std::vector<std::string> Extra;
    std::vector<std::string> Args;  // used instead of base + Extra when set
    const char* Reason;
  } cases[] = {
      {{}, {"--module", "m.so", "--form", "11", "--out", "x.png"}, "absolute"},
      {{}, {"--module", "/m.so", "--out", "x.png"}, "--form"},
      {{}, {"--module", "/m.so", "--form", "11"}, "--out"},
      {{"--set", "SA100.Q[2]=1"}, {}, "not a field reference"},
      {{"--set", "SA100.R[2]"}, {}, "not a field reference"},
      {{"--width", "0"}, {}, "whole number"},
      {{"--width", "wide"}, {}, "whole number"},
      {{"--form", "70000"}, {}, "whole number"},
      {{"--page"}, {}, "whole number"},
      {{"--colour", "1"}, {}, "unknown"},
      {{}, {"--compare", "a.png"}, "two PNG"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.Args.empty() ? base : c.Args;
    // Extra goes after the base, so "--form 70000" follows a good "--form 11" and must still be
    // refused, and "--page" ends the line with no value to read.
    args.insert(args.end(), c.Extra.begin(), c.Extra.end());
    std::string reason;
    EXPECT_FALSE(Parse(args, &reason)) << c.Reason;
    // A part of the message is enough, so its wording may change around the key words.
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
  }
}

// One number in the brackets is the index, with row 0; of two, the row comes first, so S[3,0] is
// row 3, index 0.
TEST(ShotOptions, FieldReferencesNameGroupKindAndIndex) {
  const struct {
    const char* Text;
    bool Valid;
    const char* Group;
    int16_t Kind, Index, Row;
  } cases[] = {
      {"SA100.R[2]=1234.56", true, "SA100", 0, 2, 0},
      {"SAInfo.S[12]=A=B", true, "SAInfo", 1, 12, 0},
      {"SA101.B[0]=1", true, "SA101", 2, 0, 0},
      {"SA108MasterTable.S[3,0]=Shares", true, "SA108MasterTable", 1, 0, 3},
      {".R[2]=1", false, "", 0, 0, 0},
      {"SA100.R[]=1", false, "", 0, 0, 0},
      {"SA100.R[-1]=1", false, "", 0, 0, 0},
      {"SA100.R[1,]=1", false, "", 0, 0, 0},
      {"SA100.R[,1]=1", false, "", 0, 0, 0},
      {"SA100.R2]=1", false, "", 0, 0, 0},
      {"SA100R[2]=1", false, "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto field = ParseFieldAssignment(c.Text);
    // Stops the test on a mismatch, so a row that gets past the next line has a field to read.
    ASSERT_EQ(field.has_value(), c.Valid) << c.Text;
    if (!field) continue;
    EXPECT_EQ(field->Group, c.Group);
    EXPECT_EQ(field->Kind, c.Kind);
    EXPECT_EQ(field->Index, c.Index);
    EXPECT_EQ(field->Row, c.Row);
  }
  EXPECT_EQ(ParseFieldAssignment("SAInfo.S[12]=A=B")->Value, "A=B");  // the first '=' divides
}

// Amounts are whole counts of ten-thousandths: 1234.56 becomes 12345600 and .5 becomes 5000. A
// fifth decimal is refused, not rounded, and so is a number too large for 64 bits.
TEST(ShotOptions, AmountsAreExactToFourDecimals) {
  const struct {
    const char* Text;
    std::optional<int64_t> Value;
  } cases[] = {
      {"1234.56", 12345600},
      {"1,234.56", 12345600},
      {"-12", -120000},
      {"0.0001", 1},
      {".5", 5000},
      {"0.00001", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"1.2.3", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAmountText(c.Text), c.Value) << c.Text;
}

}  // namespace
