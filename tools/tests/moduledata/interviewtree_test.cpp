// The guided interview's tree as the compiled module data gives it, read and
// linked the way the program reads the module: its numbers, its root and the
// sections that repeat over an employment's copies or a disposal's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/formset/formset.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/resourcefile.h"
#include "ret2003testpaths.h"

namespace {

constexpr std::int32_t kRoot = 113;
// The guide's sections take the numbers 112 to 377, and after the forms' own
// the numbers of the steps over the working sheets' rows, 483 to 495.
constexpr std::pair<std::int32_t, std::int32_t> kSectionRanges[] = {{112, 377}, {483, 495}};
constexpr std::int32_t kEmploymentDetails = 134, kAssetDisposals = 351;

class InterviewTreeData : public ::testing::Test {
 protected:
  void SetUp() override {
    formSet = new PlainFormSet();
    formSet->AddRef();
    formSet->LoadModuleDefinition(ResourceModule::FromFile(RET2003_BLOB_PATH), "Ret2003", "\\Software\\Test");
    TKBLanguageSet& set = *formSet->CurrentLanguage();
    for (std::int32_t i = 0; i < set.FormInformation.Count(); ++i)
      if (auto* section = dynamic_cast<TTutorialSection*>(set.FormInformation.Entry(i)))
        sections[section->Number] = section;
  }
  void TearDown() override { formSet->Release(); }

  TTutorialSection* Section(std::int32_t number) {
    auto found = sections.find(number);
    return found == sections.end() ? nullptr : found->second;
  }

  std::vector<std::int32_t> ChildNumbers(std::int32_t number) {
    std::vector<std::int32_t> numbers;
    TKBCollection* children = Section(number)->GetChildSections();
    for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i)
      numbers.push_back(ItemObject<TFormInformationAbstract>(children->At(i))->Number);
    return numbers;
  }

  // Every section below Number, at any depth.
  std::vector<TTutorialSection*> Descendants(std::int32_t number) {
    std::vector<TTutorialSection*> found;
    for (std::int32_t child : ChildNumbers(number)) {
      found.push_back(Section(child));
      for (TTutorialSection* below : Descendants(child)) found.push_back(below);
    }
    return found;
  }

  // The cases of the section's page, as the interview reads them (none
  // without a page).
  std::vector<TTutorialCaseItem> Cases(std::int32_t number) {
    TResourceAttached* resources = formSet->CurrentLanguage()->Resources();
    std::vector<TTutorialCaseItem> cases;
    try {
      std::unique_ptr<TKBFiler> filer(resources->OpenFiler(std::to_string(number), 0));
      TTutorialData page(nullptr);
      page.Load(*filer);
      for (std::int32_t i = 0; i < page.Cases.Count(); ++i) cases.push_back(page.Cases.Case(i));
    } catch (const EResNotFound&) {
    }
    return cases;
  }

  // The sections below Number in the tree's order, each before those below it.
  void ListInTreeOrder(std::int32_t number, std::vector<std::int32_t>& listed) {
    for (std::int32_t child : ChildNumbers(number)) {
      listed.push_back(child);
      ListInTreeOrder(child, listed);
    }
  }

  TKBFormSet* formSet = nullptr;
  std::map<std::int32_t, TTutorialSection*> sections;
};

TEST_F(InterviewTreeData, SectionsAreNumberedInTheirRangesWithoutAGapUnderOneRoot) {
  EXPECT_EQ(sections.size(), 279u);
  std::vector<std::int32_t> missing;
  for (const auto& [first, last] : kSectionRanges)
    for (std::int32_t number = first; number <= last; ++number)
      if (Section(number) == nullptr) missing.push_back(number);
  EXPECT_EQ(missing, std::vector<std::int32_t>{}) << "numbers without a section";
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(sections.begin()->first, kSectionRanges[0].first);
  EXPECT_EQ(sections.rbegin()->first, kSectionRanges[1].second);
  for (const auto& [number, section] : sections) {
    if (number == kRoot) continue;
    EXPECT_NE(section->GetParent(), nullptr) << number << " is a second root";
  }
  ASSERT_NE(Section(kRoot), nullptr);
  EXPECT_EQ(Section(kRoot)->GetParent(), nullptr);
  EXPECT_EQ(Section(kRoot)->Name, "__tutorial__tlSAGuidepost");
}

TEST_F(InterviewTreeData, TheRootsChildrenComeInTheirOrder) {
  const std::vector<std::int32_t> children{112, 114, 117, 133, 240, 331, 334, 350, 363, 368, 377};
  ASSERT_EQ(ChildNumbers(kRoot), children);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(Section(children[i])->GetOrderKey(), static_cast<std::int16_t>(i)) << children[i];
}

// The tree, linked as the program links it, lists the steps in the order
// Next walks them: every case a step moves on by (but a repeat over copies
// or rows, which goes back to the copy's first step) leads to a step the
// tree lists after it, and Next answered Yes everywhere walks down the tree.
TEST_F(InterviewTreeData, TheTreeListsEveryStepInTheOrderNextWalksThem) {
  std::vector<std::int32_t> listed;
  ListInTreeOrder(kRoot, listed);
  ASSERT_EQ(listed.size(), sections.size() - 1);
  std::map<std::int32_t, std::size_t> listedAt;
  for (std::size_t i = 0; i < listed.size(); ++i) listedAt[listed[i]] = i;
  std::map<std::int32_t, std::vector<TTutorialCaseItem>> cases;
  for (std::int32_t step : listed) cases[step] = Cases(step);
  for (const auto& [step, stepCases] : cases)
    for (const TTutorialCaseItem& item : stepCases)
      if (item.Kind != 1 && item.Kind != 2) {
        EXPECT_GT(listedAt[item.Target], listedAt[step]) << "Next leads from " << step << " back to " << item.Target;
      }

  std::vector<std::int32_t> walked{listed.front()};
  for (bool on = true; on;) {
    on = false;
    for (const TTutorialCaseItem& item : cases[walked.back()])
      if (item.Kind != 1 && item.Kind != 2) {
        walked.push_back(item.Target);
        on = walked.size() <= listed.size();
        break;
      }
  }
  std::vector<std::int32_t> listedWalked;
  for (std::int32_t step : listed)
    if (std::find(walked.begin(), walked.end(), step) != walked.end()) listedWalked.push_back(step);
  EXPECT_EQ(walked, listedWalked);
  EXPECT_GT(walked.size(), listed.size() * 3 / 4) << "Yes everywhere walks most of the guide";
}

TEST_F(InterviewTreeData, EmploymentDetailsRepeatOverTheEmploymentsAndTheirStepsAnswerItsFamily) {
  TTutorialSection* details = Section(kEmploymentDetails);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->Caption(), "Employment details");
  EXPECT_EQ(details->GetSectionValue(), 66);  // the group of the employment pages
  EXPECT_EQ(details->GetSectionText2(), "employment");
  EXPECT_EQ(details->GetParent(), Section(133));
  EXPECT_EQ(ChildNumbers(kEmploymentDetails), (std::vector<std::int32_t>{135, 136, 137, 138, 139, 140, 141}));
  EXPECT_EQ(details->GetGroupId(), 47);
  for (TTutorialSection* step : Descendants(kEmploymentDetails)) {
    EXPECT_EQ(step->GetGroupId(), 47) << step->Number;
    EXPECT_EQ(step->FindSectionText2(), details) << step->Number;
  }
}

TEST_F(InterviewTreeData, EachStepOfADisposalFindsTheDisposalsAsItsRowSection) {
  TTutorialSection* disposals = Section(kAssetDisposals);
  ASSERT_NE(disposals, nullptr);
  EXPECT_EQ(disposals->GetSectionText1(), "asset disposal");
  EXPECT_GE(disposals->GroupIndex, 0);
  EXPECT_EQ(disposals->FindSectionText1(), disposals);
  const std::vector<TTutorialSection*> steps = Descendants(kAssetDisposals);
  EXPECT_FALSE(steps.empty());
  for (TTutorialSection* step : steps) EXPECT_EQ(step->FindSectionText1(), disposals) << step->Number;
  EXPECT_EQ(Section(350)->FindSectionText1(), nullptr);
}

}  // namespace
