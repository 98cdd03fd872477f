// The share schemes step: the first company of each event on page 1 and
// every further one in the text, the kind an EMI entry is given, the
// working sheet's figures over the entries' totals, and the acquisition
// page the tax on an unapproved grant creates, and the text cut onto the
// page-4 copies with the module's own strings.
#include <gtest/gtest.h>

#include <string>

#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/shareschemes.h"
#include "module/client/formsetdefinitions.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/testing/moduleserver.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Page-2 kinds.
constexpr std::uint8_t kDiscretionary = 1, kSavings = 4, kUnapproved = 3, kNotSet = 0;

// A bare return whose module strings are the module data's.
class ModuleStrings : public ret2003test::NoDefinitions {
 public:
  std::string GetModuleString(std::int32_t number) override { return module.GetModuleString(number); }

 private:
  ret2003test::ModuleServer server;
  TFormSetDefinitions module{server.Object()};
};

class ShareSchemesTest : public ::testing::Test {
 protected:
  ShareSchemesTest() : client(definitions, &information, nullptr) {
    client.Initialize();
    client.BeginCalculation();
  }

  TSingleGroup& Summary() { return *client.Forms().SA102Page1; }
  TSingleGroup& AddOption(std::uint8_t kind, const std::string& name) {
    auto& option = static_cast<TSingleGroup&>(*client.Forms().SA102Page2->AppendCopy(0));
    option.SetChoice(5, kind);
    option.SetText(kind == kNotSet ? 2 : 0, name);
    return option;
  }
  std::string Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    return CalculateShareSchemePages(calculation);
  }

  TSingleGroup& Page4(std::int32_t copy) {
    return static_cast<TSingleGroup&>(*client.Forms().SA102Page4->GetCopy(copy));
  }
  void AddExercises(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = i < 2 ? "Company " + std::to_string(i) : std::string(100, 'A' + i % 26);
      TSingleGroup& option = AddOption(kDiscretionary, name);
      option.SetNumber(3, Pounds(1));
    }
  }

  ModuleStrings definitions;
  TClientInformation information{nullptr};
  TRet2003Client client;
};

TEST_F(ShareSchemesTest, FurtherDiscretionaryExercisesGoIntoTheTextUnderOneHeading) {
  struct Entry {
    const char* name;
    std::uint8_t unlisted;
    Amount taxable;
  } const entries[] = {{"Alpha plc", 1, Pounds(100)}, {"Beta plc", 0, Pounds(200)}, {"Gamma Ltd", 1, Pounds(50)}};
  for (const Entry& entry : entries) {
    TSingleGroup& option = AddOption(kDiscretionary, entry.name);
    option.SetNumber(3, Pounds(1));  // an exercise
    option.SetChoice(8, entry.unlisted);
    option.SetNumber(30, Pounds(7));
    option.SetNumber(45, entry.taxable);
  }
  const std::string text = Run();

  EXPECT_EQ(Summary().GetText(4), "Alpha plc");
  EXPECT_EQ(Summary().GetChoice(2), 1);
  EXPECT_EQ(text,
            "Approved discretionary share option scheme-Beta plc. Shares are listed. "
            "Gamma Ltd. Shares are unlisted. ");
  ASSERT_EQ(client.Forms().SA102Page4->GetCopyCount(), 1);
  EXPECT_EQ(Page4(0).GetText(0), text);
  EXPECT_EQ(Summary().GetNumber(2), Pounds(350));  // box 2.9
  EXPECT_EQ(Summary().GetChoice(13), 1);
  EXPECT_EQ(static_cast<TSingleGroup&>(*client.Forms().SA102Page2->GetCopy(1)).GetNumber(1), Pounds(7));
}

TEST_F(ShareSchemesTest, OptionWithoutAKindButWithEmiExerciseBecomesEmi) {
  TSingleGroup& option = AddOption(kNotSet, "Delta plc");
  option.SetNumber(16, Pounds(1));
  option.SetNumber(33, Pounds(400));
  option.SetNumber(1, Pounds(9));  // an approved option's box: not this kind's
  Run();
  EXPECT_EQ(option.GetChoice(5), 2);
  EXPECT_EQ(Summary().GetChoice(16), 1);
  EXPECT_EQ(Summary().GetText(6), "Delta plc");
  EXPECT_EQ(Summary().GetNumber(4), Pounds(400));  // box 2.15
  EXPECT_EQ(option.GetNumber(1), Pounds(9));       // the user's figure stays; only calculated ones clear
}

TEST_F(ShareSchemesTest, WorkingSheetFigureReplacesTheSavingsRelatedExercises) {
  TSingleGroup& option = AddOption(kSavings, "Epsilon plc");
  option.SetNumber(12, Pounds(1));
  option.SetNumber(27, Pounds(100));
  for (auto [sheet, box] : {std::pair{Amount{0}, Pounds(100)}, std::pair{Pounds(250), Pounds(250)}}) {
    client.Forms().SA102WS->SetNumber(8, sheet);
    Run();
    EXPECT_EQ(Summary().GetNumber(0), box);  // box 2.3
    EXPECT_EQ(Summary().GetNumber(13), box);
  }
}

TEST_F(ShareSchemesTest, EachKindKeepsItsIndicatorWhateverTheNextEntryIs) {
  AddOption(kSavings, "Zeta plc").SetNumber(13, Pounds(1));  // a cancellation
  AddOption(kDiscretionary, "Eta plc");                      // no event
  Run();
  EXPECT_EQ(Summary().GetChoice(15), 1);
  EXPECT_EQ(Summary().GetText(3), "Zeta plc");
  EXPECT_EQ(Summary().GetChoice(13), 0);
}

TEST_F(ShareSchemesTest, TaxOnAnUnapprovedGrantOpensAnAcquisitionPage) {
  TSingleGroup& option = AddOption(kUnapproved, "Theta plc");
  option.SetNumber(4, Pounds(1));
  option.SetNumber(41, Pounds(60));
  option.SetNumber(44, Pounds(30));
  Run();
  TMultiSingle& acquisitions = *client.Forms().SA102Page3;
  ASSERT_EQ(acquisitions.GetCopyCount(), 1);
  EXPECT_EQ(static_cast<TSingleGroup&>(*acquisitions.GetCopy(0)).GetNumber(10), Pounds(60));
  EXPECT_EQ(Summary().GetText(8), "Theta plc");
  EXPECT_EQ(Summary().GetNumber(14), Pounds(30));  // already taxed, box 2.41
}

// A text longer than one box continues on added page-4 copies; when it
// shrinks, the copies it no longer reaches are emptied. The user's own
// further information on page 4 joins the end of the text.
TEST_F(ShareSchemesTest, LongTextContinuesOnFurtherPage4Copies) {
  AddExercises(60);
  const std::string text = Run();
  TMultiSingle& page4 = *client.Forms().SA102Page4;
  ASSERT_GT(page4.GetCopyCount(), 1);
  std::string rejoined;
  for (std::int32_t copy = 0; copy < page4.GetCopyCount(); ++copy) {
    EXPECT_FALSE(Page4(copy).GetText(0).empty()) << copy;
    rejoined += Page4(copy).GetText(0);
  }
  EXPECT_EQ(rejoined, text);

  const std::int32_t copies = page4.GetCopyCount();
  TMultiSingle& options = *client.Forms().SA102Page2;
  while (options.GetCopyCount() > 2) options.DeleteCopy(options.GetCopyCount() - 1);
  Page4(copies - 1).SetText(1, "My own note.");
  EXPECT_EQ(Run(), "Approved discretionary share option scheme-Company 1. Shares are listed. My own note.");
  ASSERT_EQ(page4.GetCopyCount(), copies);
  EXPECT_EQ(Page4(0).GetText(0),
            "Approved discretionary share option scheme-Company 1. Shares are listed. My own note.");
  for (std::int32_t copy = 1; copy < copies; ++copy) EXPECT_EQ(Page4(copy).GetText(0), "") << copy;
}

}  // namespace
