// The print selection over a new return with the module's own print jobs:
// which job the return's answers switch on, the print sets the module's
// strings name, and the forms each set may print.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/print/selection/printselection.h"
#include "app/print/selection/testing/modulejobsreturn.h"
#include "base/daycount.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/module/isinglegroup.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa109.h"
#include "platform/testing/temphome.h"

namespace {

constexpr char kPaperJob[] = "SAPaperV2";
constexpr std::int32_t kPage1 = fields::SA108P1::kForm;
constexpr std::int32_t kPage2 = fields::SA108Page2::kForm;
constexpr char kInternetJob[] = "SAFBIV2";

std::vector<std::string> Texts(const TSelectionNode& node) {
  std::vector<std::string> texts;
  for (const auto& child : node.Children) texts.push_back(child->Text);
  return texts;
}

std::vector<int> States(const TSelectionNode& node) {
  std::vector<int> states;
  for (const auto& child : node.Children) states.push_back(child->State);
  return states;
}

// The set's form node of that form; null when the set does not list it.
const TSelectionNode* FormNode(const TSelectionNode& set, std::int32_t form) {
  for (const auto& child : set.Children)
    if (child->Item->FormNumber == form) return child.get();
  return nullptr;
}

bool IsOn(const TClientPrintJobListAbstract& jobs, const std::string& name) {
  for (std::int32_t i = 0; i < jobs.Count(); ++i)
    if (jobs.Job(i)->Name == name) return jobs.Job(i)->Active != 0;
  ADD_FAILURE() << "no job " << name;
  return false;
}

class ModuleJobsTest : public ::testing::Test {
 protected:
  std::unique_ptr<TPrintSelection> Open() {
    auto selection = std::make_unique<TPrintSelection>(FamilyFilesOf(ret.Taxpayer()));
    selection->BuildTree();
    return selection;
  }

  platform::testing::TempHome home{"module-jobs"};
  TModuleJobsReturn ret;
};

TEST_F(ModuleJobsTest, TheFilingAnswerSwitchesOnOneJobWhoseSetsTheModuleStringsName) {
  const std::vector<std::string> paperSets = {"Copy for Inland Revenue (Standard)",
                                              "Copy for your records (Standard)",
                                              "Client copy (Standard)",
                                              "File copy (Standard)",
                                              "Review copy (Standard)",
                                              "Spare copy (Standard)"};
  const std::vector<std::string> internetSets = {"Filing copy (Standard)", "Copy for your records (Standard)",
                                                 "Client copy (Standard)", "File copy (Standard)"};
  const struct {
    const char* answer;  // null: a new return's, never answered
    const char* jobOn;
    const char* jobOff;
    const std::vector<std::string>& sets;
  } cases[] = {{nullptr, kPaperJob, kInternetJob, paperSets},
               {"1", kInternetJob, kPaperJob, internetSets},
               {"0", kPaperJob, kInternetJob, paperSets}};
  for (const auto& c : cases) {
    const std::string answer = c.answer != nullptr ? c.answer : "none";
    if (c.answer != nullptr) ret.FileByInternet(c.answer);
    auto selection = Open();
    const TClientPrintJobListAbstract& jobs = *selection->Returns()[0].Jobs;
    EXPECT_TRUE(IsOn(jobs, c.jobOn)) << answer;
    EXPECT_FALSE(IsOn(jobs, c.jobOff)) << answer;

    ASSERT_EQ(selection->Roots().size(), 1u);
    const TSelectionNode& top = *selection->Roots()[0];
    EXPECT_EQ(top.Text, "Quinton, Alexandra");
    EXPECT_EQ(Texts(top), c.sets) << answer;
    std::vector<int> firstSetOnly(c.sets.size(), kUnticked);
    firstSetOnly[0] = kTicked;
    EXPECT_EQ(States(top), firstSetOnly) << answer << ": the job prints its first set";
  }
}

TEST_F(ModuleJobsTest, EachSetListsTheReturnsFormsWithThoseWorkedOnTicked) {
  auto selection = Open();
  const TSelectionNode& top = *selection->Roots()[0];
  ASSERT_GE(top.Children.size(), 2u);
  const TSelectionNode& revenueCopy = *top.Children[0];
  const TSelectionNode& recordsCopy = *top.Children[1];

  for (const TSelectionNode* set : {&revenueCopy, &recordsCopy}) {
    const TSelectionNode* main = FormNode(*set, TModuleJobsReturn::kMainReturn);
    const TSelectionNode* employment = FormNode(*set, TModuleJobsReturn::kEmployment);
    ASSERT_NE(main, nullptr) << set->Text;
    ASSERT_NE(employment, nullptr) << set->Text << ": the supplementary page the return holds";
    EXPECT_EQ(main->State, kTicked) << set->Text;
    EXPECT_EQ(employment->State, kTicked) << set->Text;
    EXPECT_EQ(employment->Item->Copy, ret.employmentCopy);
    const auto ticked = std::count_if(set->Children.begin(), set->Children.end(),
                                      [](const auto& form) { return form->State == kTicked; });
    EXPECT_EQ(ticked, 2) << set->Text << ": pages nobody worked on are listed unticked";
    EXPECT_GT(set->Children.size(), 3u);
  }
  EXPECT_EQ(FormNode(revenueCopy, TModuleJobsReturn::kPersonalInformation), nullptr)
      << "the program's own page is not sent to the Revenue";
  EXPECT_NE(FormNode(recordsCopy, TModuleJobsReturn::kPersonalInformation), nullptr);

  // Printing as opened: the first set's worked-on forms, whole.
  const auto lists = selection->BuildPrintLists();
  ASSERT_EQ(lists.size(), 1u);
  const TPrintList& list = *lists[0];
  ASSERT_EQ(list.Count(), 2);
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Item(i)->PrintSet, 0);
    EXPECT_EQ(list.Item(i)->PageMask, 0) << "every page of form " << list.Item(i)->FormNumber;
  }
  EXPECT_EQ(list.Item(0)->FormNumber, TModuleJobsReturn::kMainReturn);
  EXPECT_EQ(list.Item(1)->FormNumber, TModuleJobsReturn::kEmployment);
}

// One disposal typed in the disposals table as the window does: its fields
// written, the form they stand on marked as worked on, the return worked out.
// Only the table's own form is marked; the calculation routes the disposal
// to the capital gains pages.
void TypeDisposal(TModuleJobsReturn& ret, std::uint8_t type) {
  namespace cg = fields::SA108MasterTable;
  const TQReference description{cg::kShape.Index, 0, 0, cg::kDescriptionOfTheAssetText, kQRefText};
  ISingleGroup* row = ret.Taxpayer()->GetFieldGroup(description, true);
  ASSERT_NE(row, nullptr);
  row->SetText(cg::kDescriptionOfTheAssetText, "500 shares in Alpha plc");
  row->SetChoice(cg::kTypeOfDisposalChoice, type);
  row->SetNumber(cg::kDateOfAcquisition, DayCountOfDate(2000, 6, 1) * kAmountScale);
  row->SetNumber(cg::kDateOfDisposal, DayCountOfDate(2002, 10, 15) * kAmountScale);
  row->SetNumber(cg::kDisposalProceeds, 30000 * kAmountScale);
  ret.Taxpayer()->SetFormIncludedByField(description, true);
  ret.ret.File()->Recalculate();
}

// The default ticks of page CG1 and of pages CG2/CG3 in the first set, as
// the print selection opens them.
void ExpectCapitalGainsTicks(TPrintSelection& selection, std::uint8_t page1, std::uint8_t page2,
                             const std::string& what) {
  const TSelectionNode& revenueCopy = *selection.Roots()[0]->Children[0];
  const TSelectionNode* cg1 = FormNode(revenueCopy, kPage1);
  const TSelectionNode* cg2 = FormNode(revenueCopy, kPage2);
  ASSERT_NE(cg1, nullptr);
  ASSERT_NE(cg2, nullptr);
  EXPECT_EQ(cg1->State, page1) << what << ": page CG1";
  EXPECT_EQ(cg2->State, page2) << what << ": pages CG2/CG3";
}

// A sale of quoted shares goes to page CG1; the same disposal typed again as
// land goes to pages CG2/CG3 and leaves CG1 empty. The page that holds it is
// ticked in the first set, the other is not.
TEST_F(ModuleJobsTest, TheCapitalGainsPageHoldingADisposalTypedInTheTableIsTicked) {
  const struct {
    std::uint8_t type;
    const char* what;
    std::uint8_t page1, page2;
  } cases[] = {{4, "quoted shares", kTicked, kUnticked}, {2, "land", kUnticked, kTicked}};
  for (const auto& c : cases) {
    TypeDisposal(ret, c.type);
    ExpectCapitalGainsTicks(*Open(), c.page1, c.page2, c.what);
  }
}

// Pages CG2/CG3 worked on by the user without a disposal (gains attributed
// from a trust are typed there) stay ticked as any page worked on.
TEST_F(ModuleJobsTest, ACapitalGainsPageWorkedOnWithoutADisposalIsTicked) {
  ret.Taxpayer()->SetFormIncluded(MakeFormRef(kPage2, 0, 0), true);
  ExpectCapitalGainsTicks(*Open(), kUnticked, kTicked, "worked on without a disposal");
}

// Two businesses: the second copy of the self-employment page stands right
// after the first in every set, as the navigator lists them, and prints
// there, before the pages that follow it in the index (the non-residence
// page among them).
TEST_F(ModuleJobsTest, ASecondCopyOfAFormStandsBesideItsFirst) {
  constexpr std::int32_t kBusiness = fields::SA103::kForm;
  for (std::int16_t copy : {0, 1}) {
    const std::int16_t made = ret.ret.EnsureCopy(kBusiness, copy);
    ret.Taxpayer()->SetFormIncluded(MakeFormRef(kBusiness, made, 0), true);
  }
  ret.Taxpayer()->SetFormIncluded(MakeFormRef(fields::SA109::kForm, 0, 0), true);
  auto selection = Open();
  const TSelectionNode& top = *selection->Roots()[0];
  for (const auto& set : top.Children) {
    std::vector<std::pair<std::int32_t, std::int16_t>> order;
    for (const auto& form : set->Children) order.emplace_back(form->Item->FormNumber, form->Item->Copy);
    const auto first = std::find(order.begin(), order.end(), std::make_pair(kBusiness, std::int16_t{0}));
    ASSERT_NE(first, order.end()) << set->Text;
    ASSERT_NE(first + 1, order.end()) << set->Text;
    EXPECT_EQ(first[1], std::make_pair(kBusiness, std::int16_t{1})) << set->Text;
    const auto nonResidence =
        std::find_if(order.begin(), order.end(), [](const auto& form) { return form.first == fields::SA109::kForm; });
    EXPECT_LT(first + 1, nonResidence) << set->Text;
  }

  const auto lists = selection->BuildPrintLists();
  ASSERT_EQ(lists.size(), 1u);
  std::vector<std::pair<std::int32_t, std::int16_t>> printed;
  for (std::int32_t i = 0; i < lists[0]->Count(); ++i)
    printed.emplace_back(lists[0]->Item(i)->FormNumber, lists[0]->Item(i)->Copy);
  const std::vector<std::pair<std::int32_t, std::int16_t>> expected = {
      {TModuleJobsReturn::kMainReturn, 0},
      {TModuleJobsReturn::kEmployment, ret.employmentCopy},
      {kBusiness, 0},
      {kBusiness, 1},
      {fields::SA109::kForm, 0}};
  EXPECT_EQ(printed, expected);
}

}  // namespace
