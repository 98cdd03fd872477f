// The return's groups: every name of the module data with its kind and
// shape, found through the client's group list, and the typed references.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"
#include "testpaths.h"

namespace {

// One parsed line of the data file: the group's name, its kind as a word, and how many choices,
// texts and numbers it defines.
struct GroupLine {
  std::string name, kind;
  int choices, texts, numbers;
};

// The groups the module data defines (moduledata/groups.txt).
std::vector<GroupLine> DataGroups() {
  // If the file cannot be opened, the loop reads nothing and the list stays empty, which the
  // caller's size assertion then reports.
  std::ifstream in(std::string(FISCORA_SOURCE_DIR) + "/moduledata/groups.txt");
  // The raw string needs its own delimiter because the pattern contains a parenthesis followed by
  // a quote, which would end a plain one. The trailing wildcard admits further attributes after
  // the numbers.
  const std::regex line(R"re(group "(\w+)" kind=(\w+) choices=(\d+) texts=(\d+) numbers=(\d+).*)re");
  std::vector<GroupLine> groups;
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    // The whole line has to match, so lines of other forms are skipped without an error.
    if (std::regex_match(text, m, line)) {
      groups.push_back({m[1], m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])});
    }
  }
  return groups;
}

std::string KindOf(TPrimativeGroup* group) {
  // Copies are tested before tables, and a multiple form of expanding groups is told apart within
  // that branch. Whatever matches neither test counts as a page.
  if (auto* multi = dynamic_cast<TMultiForm*>(group)) {
    return dynamic_cast<TMultiExpanding*>(multi) ? "tablecopies" : "copies";
  }
  return dynamic_cast<TExpandingGroup*>(group) ? "table" : "page";
}

TEST(ReturnForms, EveryGroupOfTheModuleDataWithItsKindAndShape) {
  // The fixture supplies no definitions, so the groups compared with the data are the client's
  // own.
  ret2003test::ReturnClient fixture;
  TGroupCollection& groups = fixture.client->GetGroups();
  const std::vector<GroupLine> data = DataGroups();
  // Both counts are fixed before the loop, since it uses the line's position in the data as the
  // index into the client's list.
  ASSERT_EQ(data.size(), static_cast<std::size_t>(kRet2003FormCount));
  ASSERT_EQ(groups.Count(), kRet2003FormCount);
  for (std::size_t i = 0; i < data.size(); ++i) {
    SCOPED_TRACE(data[i].name);
    TPrimativeGroup* group = groups.FindByName(data[i].name);
    ASSERT_NE(group, nullptr);
    // The group list's order is the module data's order: the group index.
    EXPECT_EQ(groups.Group(static_cast<std::int32_t>(i)), group);
    EXPECT_EQ(KindOf(group), data[i].kind);
    EXPECT_EQ(group->DefinedChoices(), data[i].choices);
    EXPECT_EQ(group->DefinedTexts(), data[i].texts);
    EXPECT_EQ(group->DefinedNumbers(), data[i].numbers);
  }
}

// A typed reference has to be the very object the name search finds, not an equal copy. The counts
// at the end read known shapes through the typed references.
TEST(ReturnForms, ReferencesAreTheGroupsOfTheirNames) {
  ret2003test::ReturnClient fixture;
  TGroupCollection& groups = fixture.client->GetGroups();
  const TRet2003Forms& forms = fixture.client->Forms();
  EXPECT_EQ(groups.FindByName("ARA"), forms.ARA);
  EXPECT_EQ(groups.FindByName("IR203CarAvailability"), forms.IR203CarAvailability);
  EXPECT_EQ(groups.FindByName("SA108MasterTable"), forms.SA108MasterTable);
  EXPECT_EQ(groups.FindByName("SAInfo"), forms.SAInfo);
  EXPECT_EQ(groups.FindByName("SASummary"), forms.SASummary);
  EXPECT_EQ(forms.SASummary->DefinedNumbers(), 278);
  EXPECT_EQ(forms.SAChecklist->DefinedChoices(), 130);
  EXPECT_EQ(forms.SA108ExpensesTable->DefinedTexts(), 1);
}

}  // namespace
