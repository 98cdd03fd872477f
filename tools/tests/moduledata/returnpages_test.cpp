// The pages of the return as the build compiles them read like the return:
// the dumper's outline of a page lists its boxes in the order the filed
// return gives them, each under the heading of its question, the questions
// that decide which pages are needed stand first, and every working page
// and its form lead to each other. The French language file lays out the
// same pages (it has English texts until French ones are written).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ret2003testpaths.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/formpages.h"
#include "tools/lib/moddump/dump.h"
#include "tools/lib/moddump/pageoutline.h"

namespace {

using moddump::OutlineItem;

modc::ResourceMap ResourcesOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> blob((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return modc::ResourcesOfBlob(blob);
}

const modc::ResourceMap& Blob() {
  static const modc::ResourceMap resources = ResourcesOfFile(RET2003_BLOB_PATH);
  return resources;
}

std::vector<OutlineItem> Outline(int32_t form) {
  auto it = Blob().find(std::to_string(form));
  if (it == Blob().end()) ADD_FAILURE() << "no page for form " << form;
  return it == Blob().end() ? std::vector<OutlineItem>{} : moddump::OutlineOfStream(it->second);
}

// The numbered boxes of a page, in page order.
std::vector<std::string> BoxNumbers(int32_t form) {
  std::vector<std::string> numbers;
  for (const OutlineItem& item : Outline(form))
    if (item.What == OutlineItem::kBox && !item.Number.empty()) numbers.push_back(item.Number);
  return numbers;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// "10.", 1, 3 -> 10.1, 10.2, 10.3
std::vector<std::string> Run(const std::string& prefix, int first, int last) {
  std::vector<std::string> run;
  for (int i = first; i <= last; ++i) run.push_back(prefix + std::to_string(i));
  return run;
}

// The boxes of the tax return in the order the filed return gives them.
const std::vector<std::string> kTaxReturnBoxes = Joined({
    Run("10.", 1, 26),
    Run("11.", 1, 14),
    Run("12.", 1, 12),
    {"13.1", "13.2", "13.3", "13.1A", "13.4", "13.5", "13.6"},
    Run("14.", 1, 11),
    {"15.1", "15.2", "15.2A"},
    Run("15.", 3, 12),
    Run("15A.", 1, 5),
    {"16.1", "16.2", "16.3", "16.4", "16.5", "16.6", "16.7", "16.9", "16.10", "16.12", "16.13"},
    {"16.14", "16.15", "16.16", "16.17", "16.18", "16.19", "16.20", "16.23", "16.26"},
    Run("16.", 27, 33),
    {"18.1", "18.2", "18.2A", "18.3", "18.4", "18.5", "18.6", "18.7", "18.8"},
    {"19.1", "19.3", "19.4", "19.5", "19.6", "19.7", "19.9A", "19.9", "19.10", "19.11"},
    {"20.1"},
    Run("22.", 1, 7),
    Run("23.", 1, 5),
    Run("24.", 2, 4),
});

// The boxes of the employment page: 1.20 is not used in the year.
const std::vector<std::string> kEmploymentBoxes = Joined({Run("1.", 1, 19), Run("1.", 21, 39), {"1.39A"}});

// Capital gains pages 2 and 3: the totals of the gains columns, the net
// gains, the gains attributed from trusts and the total losses.
const std::vector<std::string> kCapitalGainsBoxes = {"8.1", "8.5", "8.6", "8.3", "8.4", "8.2"};

TEST(ReturnPages, BoxesStandInTheFiledReturnsOrder) {
  EXPECT_EQ(BoxNumbers(11), kTaxReturnBoxes);
  EXPECT_EQ(BoxNumbers(28), kEmploymentBoxes);
  EXPECT_EQ(BoxNumbers(50), kCapitalGainsBoxes);
}

// The assembly members' pages show their pay, tax and benefits boxes
// before the lump sums, as the employment page does.
const std::vector<std::string> kMembersPay = {"1.6", "1.8", "1.10", "1.11"};
const std::vector<std::string> kMembersLumpSumsAndExpenses = Joined({Run("1.", 24, 29), {"1.33", "1.35"}});
const struct {
  int32_t form;
  std::vector<std::string> benefits;
} kAssemblyPages[] = {
    {32, Joined({Run("1.", 13, 19), Run("1.", 21, 23)})},  // Welsh Assembly
    {33, {"1.16", "1.17", "1.19", "1.22", "1.23"}},        // Northern Ireland Assembly
    {34, Joined({Run("1.", 14, 19), {"1.22", "1.23"}})},   // Scottish Parliament
};

TEST(ReturnPages, AssemblyMembersPagesShowTheirPayBoxes) {
  for (const auto& page : kAssemblyPages) {
    EXPECT_EQ(BoxNumbers(page.form), Joined({kMembersPay, page.benefits, kMembersLumpSumsAndExpenses}))
        << "form " << page.form;
  }
}

TEST(ReturnPages, EachBoxOfTheTaxReturnStandsUnderItsQuestion) {
  std::string question;  // the number of the last "Question N:" heading
  int boxes = 0;
  for (const OutlineItem& item : Outline(11)) {
    if (item.What == OutlineItem::kHeading && item.Text.rfind("Question ", 0) == 0)
      question = item.Text.substr(9, item.Text.find(':') - 9);
    if (item.What != OutlineItem::kBox || item.Number.empty()) continue;
    EXPECT_EQ(item.Number.substr(0, item.Number.find('.')), question) << "box " << item.Number;
    ++boxes;
  }
  EXPECT_EQ(boxes, static_cast<int>(kTaxReturnBoxes.size()));
}

TEST(ReturnPages, TheYesNoQuestionStandsFirstUnderItsHeading) {
  // The questions on the supplementary pages and questions 10 to 20 begin
  // with their yes or no answer: a box on a choice of the return.
  std::map<std::string, const OutlineItem*> firstBox;
  std::string heading;
  const std::vector<OutlineItem> outline = Outline(11);
  for (const OutlineItem& item : outline) {
    if (item.What == OutlineItem::kHeading) heading = item.Text;
    if (item.What == OutlineItem::kBox && !firstBox.count(heading)) firstBox[heading] = &item;
  }
  int questions = 0;
  for (const auto& [title, box] : firstBox) {
    if (title.rfind("Question ", 0) != 0) continue;
    if (std::stoi(title.substr(9)) >= 21) continue;  // questions 21 to 24 ask for details only
    EXPECT_TRUE(box->Number.empty()) << title;
    EXPECT_EQ(box->Field.Kind, kQRefChoice) << title;
    ++questions;
  }
  EXPECT_EQ(questions, 21);  // 1 to 20 and 15A
}

TEST(ReturnPages, TheDumperShowsThePageWithItsHeadingsAndBoxes) {
  const std::string text = moddump::DumpResource("11", Blob().at("11"), moddump::GroupNamesOf(Blob()));
  const std::string expected[] = {
      "# title \"Tax return\"\n",
      "# link \"Working\" form=",
      "# heading \"Question 10: Income from UK savings and investments\"\n",
      "# box \"10.1\" \"Interest from UK banks and building societies paid without tax taken off\" SA100[2]",
      "# heading \"Question 18: Calculating your tax\"\n",
  };
  std::size_t at = 0;
  for (const std::string& line : expected) {
    std::size_t found = text.find(line, at);
    EXPECT_NE(found, std::string::npos) << line;
    if (found != std::string::npos) at = found;
  }
}

TEST(ReturnPages, TheFrenchFileLaysOutTheSamePages) {
  const modc::ResourceMap french = ResourcesOfFile(RET2003_FRENCH_PATH);
  int pages = 0;
  for (const auto& [name, bytes] : Blob()) {
    if (moddump::OutlineOfStream(bytes).empty()) continue;
    ++pages;
    auto it = french.find(name);
    ASSERT_NE(it, french.end()) << name;
    EXPECT_EQ(it->second, bytes) << name;
  }
  EXPECT_GT(pages, 150);
}

TEST(ReturnPages, NoPageShowsAFieldByItsIndexOrWithoutACaption) {
  int captions = 0;
  for (const auto& [name, bytes] : Blob()) {
    for (const OutlineItem& item : moddump::OutlineOfStream(bytes)) {
      if (item.What != OutlineItem::kBox && item.What != OutlineItem::kColumn) continue;
      ++captions;
      EXPECT_FALSE(modc::IsPlaceholderCaption(item.Text)) << "page " << name << " shows \"" << item.Text << "\"";
    }
  }
  EXPECT_GT(captions, 1000);
}

TEST(ReturnPages, WorkingPagesAndTheirFormsLeadToEachOther) {
  int working = 0;
  for (const auto& [name, bytes] : Blob()) {
    for (const OutlineItem& item : moddump::OutlineOfStream(bytes)) {
      if (item.What != OutlineItem::kLink || item.Text != "Working") continue;
      ++working;
      bool back = false;
      for (const OutlineItem& other : Outline(item.Target))
        back |= other.What == OutlineItem::kLink && std::to_string(other.Target) == name;
      EXPECT_TRUE(back) << "form " << item.Target << " does not lead back to form " << name;
    }
  }
  EXPECT_GT(working, 20);
}

}  // namespace
