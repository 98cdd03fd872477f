// The guided interview's tree as the compiled module data gives it, read and
// linked the way the program reads the module: its numbers, its root and the
// sections that repeat over an employment's copies or a disposal's rows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "framework/formset/formset.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/moduledef/tutorialsection.h"
#include "ret2003testpaths.h"

namespace {

constexpr std::int32_t kRoot = 113, kFirstSection = 112, kLastSection = 377;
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

  TKBFormSet* formSet = nullptr;
  std::map<std::int32_t, TTutorialSection*> sections;
};

TEST_F(InterviewTreeData, SectionsAreNumberedFrom112To377WithoutAGapUnderOneRoot) {
  EXPECT_EQ(sections.size(), 266u);
  std::vector<std::int32_t> missing;
  for (std::int32_t number = kFirstSection; number <= kLastSection; ++number)
    if (Section(number) == nullptr) missing.push_back(number);
  EXPECT_EQ(missing, std::vector<std::int32_t>{}) << "numbers without a section";
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(sections.begin()->first, kFirstSection);
  EXPECT_EQ(sections.rbegin()->first, kLastSection);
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
