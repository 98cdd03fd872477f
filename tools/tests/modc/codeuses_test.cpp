// The fields the product's code reads or writes, found by their generated
// names, and the compiler's refusal of one that no page shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/fieldref.h"
#include "platform/testing/temphome.h"
#include "tools/lib/modc/codeuses.h"
#include "tools/lib/modc/compiler.h"
#include "tools/tests/modc/testing/fixture.h"

namespace {

using modc::FieldUses;
using modc::NamedField;
using modc::testing::Fixture;

// The table is built on the first call and then shared read-only by the tests. A line gives group,
// kind, index and constant, and the lookup key joins the group and the constant: "Page number 1
// kTaxDue" is found as Page::kTaxDue and yields {"Page", kQRefNumber, 1}.
const modc::FieldNames& Names() {
  static const modc::FieldNames names = modc::ReadFieldNames(
      "fieldnames.txt",
      "Page number 0 kBox1\nPage number 1 kTaxDue\nPage text 0 kNameText\nPage choice 0 kBox4Choice\n"
      "Rows number 0 kAmount\n");
  return names;
}

TEST(CodeUses, ReadsTheNamesAndRefusesAnyOtherLine) {
  EXPECT_EQ(Names().at("Page::kTaxDue"), (NamedField{"Page", kQRefNumber, 1}));
  EXPECT_EQ(Names().at("Page::kBox4Choice"), (NamedField{"Page", kQRefChoice, 0}));
  for (const char* line : {"Page number kBox1", "Page money 0 kBox1", "Page number -1 kBox1", "Page number 0 Box1"}) {
    try {
      modc::ReadFieldNames("names.txt", std::string("Page text 0 kNameText\n") + line + "\n");
      ADD_FAILURE() << "read: " << line;
    } catch (const modc::ESourceError& e) {
      EXPECT_NE(std::string(e.what()).find("names.txt:2:"), std::string::npos) << e.what();
    }
  }
}

TEST(CodeUses, FindsGroupNamesAndAliasesOutsideComments) {
  const std::string code =
      "namespace rows = fields::Rows;\n"
      "using namespace fields;\n"
      "void Step(G& g) {\n"
      "  g.SetNumber(Page::kTaxDue, g.GetNumber(rows::kAmount));  // Page::kBox1 in a comment\n"
      "  /* Page::kNameText */ const char* s = \"Page::kBox4Choice\";\n"
      "  Other::kTaxDue; Page::kNotAField;\n"
      "}\n";
  // Both calls add to the same map. The first finds kTaxDue directly, kAmount through the alias
  // rows, and kBox4Choice inside the string. Other::kTaxDue and Page::kNotAField are not in the
  // table and are passed over without an error. The second call meets kTaxDue again, so the count
  // stays at three and the source stays calc/step.cpp.
  FieldUses uses;
  modc::AddCodeUses("calc/step.cpp", code, Names(), uses);
  modc::AddCodeUses("audit/later.cpp", "x = Page::kTaxDue;", Names(), uses);
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses.at(NamedField{"Page", kQRefNumber, 1}).Source, "calc/step.cpp") << "the first source is kept";
  EXPECT_EQ(uses.at(NamedField{"Rows", kQRefNumber, 0}).Name, "Rows::kAmount");
  EXPECT_EQ(uses.count(NamedField{"Page", kQRefChoice, 0}), 1u) << "a name in a string is still the code's";
  EXPECT_EQ(uses.count(NamedField{"Page", kQRefNumber, 0}), 0u);
  EXPECT_EQ(uses.count(NamedField{"Page", kQRefText, 0}), 0u);
}

// The page group shows every field but the one a case leaves out; the
// code uses number field 1 of Page (kTaxDue).
TEST(CodeUses, CompilerRefusesAFieldTheCodeUsesThatNoPageShows) {
  const std::string head =
      "form 5 short=\"P\" groups=Page\nbox \"1\" field=0 caption=\"Box\"\nbox \"3\" field=0 kind=text caption=\"Box\"\n"
      "box \"4\" field=0 kind=choice caption=\"Box\"\ntable \"T\" group=Rows\ncolumn \"C\" field=0\n";
  FieldUses uses;
  modc::AddCodeUses("module/calc/step.cpp", "g.GetNumber(Page::kTaxDue);", Names(), uses);
  const std::string why = "reason=\"the step's own carry\"";
  // The extra lines are appended to head, which leaves number field 1 unaccounted for. Showing the
  // field, or hiding it with a reason, satisfies the check; declaring it unused contradicts the
  // code's use, and two declarations for the same field are refused.
  struct Case {
    std::string extra, expected;
  } cases[] = {
      {"box \"5\" field=1 caption=\"Box\"\n", "(compiled)"},
      {"unused field=1\n",
       "group Page: number field 1 (Page::kTaxDue) is declared unused, but module/calc/step.cpp "
       "reads or writes it"},
      {"hidden field=1 " + why + "\n", "(compiled)"},
      {"hidden field=1\n", "reason=\"...\" expected"},
      {"box \"5\" field=1 caption=\"Box\"\nhidden field=1 " + why + "\n",
       "number field 1 is declared hidden but a page shows it"},
      {"unused field=1\nhidden field=1 " + why + "\n", "this field is declared unused"},
      {"hidden field=1 " + why + "\nhidden field=1 " + why + "\n", "already declared hidden"},
  };
  for (const Case& c : cases) {
    // Starting from "(compiled)" lets one substring search serve both outcomes: the text survives
    // only when nothing is thrown.
    std::string message = "(compiled)";
    try {
      modc::CompileSources(Fixture("", head + c.extra), {}, true, &uses);
    } catch (const modc::ESourceError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.extra << " gave " << message;
  }
  // Without the whole-module check the field is only missing from the pages.
  std::string message;
  try {
    // With the check off, compiling head alone still fails. The uses passed in are what let the
    // message give the constant's name beside the field.
    modc::CompileSources(Fixture("", head), {}, false, &uses);
  } catch (const modc::ESourceError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("(Page::kTaxDue) is on no page"), std::string::npos) << message;
}

// The audit's marks count as its uses: a message that marks a field the
// pages do not show is refused as the audit code's own use would be.
TEST(CodeUses, AuditMarksAreUsesToo) {
  platform::testing::TempHome home;
  const std::filesystem::path audit = home.Temp() / "data" / "audit";
  std::filesystem::create_directories(audit);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the compiler reads the directory.
  std::ofstream(audit / "resource.txt") << "places 2\n";
  std::ofstream(audit / "page.txt") << "1 | adTaxDueTooHigh | 3 | 0 | Page[1] | \"The tax due is too high.\"\n";
  const std::string page =
      "form 5 short=\"P\" groups=Page\nbox \"1\" field=0 caption=\"Box\"\nbox \"3\" field=0 kind=text caption=\"Box\"\n"
      "box \"4\" field=0 kind=choice caption=\"Box\"\ntable \"T\" group=Rows\ncolumn \"C\" field=0\n";
  // The map is empty, so the audit's mark Page[1] is the only thing that can make number field 1
  // count as used.
  const FieldUses none;
  std::string message;
  try {
    modc::CompileSources(Fixture("", page + "unused field=1\n"), audit, true, &none);
  } catch (const modc::ESourceError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("number field 1 (marked by adTaxDueTooHigh) is declared unused, but data/audit"),
            std::string::npos)
      << message;
  // The same audit files compile once a box shows field 1, which ties the refusal above to the
  // unused declaration and not to the audit data.
  EXPECT_NO_THROW(modc::CompileSources(Fixture("", page + "box \"5\" field=1 caption=\"Box\"\n"), audit, true, &none));
}

TEST(CodeUses, RangesBetweenNamesUseTheFieldsBetween) {
  const modc::FieldNames names = modc::ReadFieldNames(
      "names.txt", "Wide number 0 kFirst\nWide number 5 kLast\nWide text 5 kLastText\nOther number 6 kEnd\n");
  // Only indexes 0 and 5 of Wide's numbers have names, so 1 to 4 can be found only by filling in
  // the range. With step 2 the walk from 0 gives 0, 2 and 4, and 5 is added because kLast itself
  // is named. The first case also breaks the line between the two names.
  struct Case {
    std::string code;
    std::vector<int16_t> numbers;
  } cases[] = {
      {"g.SumRange(Wide::kFirst,\n           Wide::kLast)", {0, 1, 2, 3, 4, 5}},
      {"g.SumRangeStep(Wide::kFirst, Wide::kLast, 2)", {0, 2, 4, 5}},  // 5 is named itself
      {"f.ClearNumberRange(Wide::kFirst, Wide::kLast)", {0, 1, 2, 3, 4, 5}},
      {"g.SumRange(Wide::kFirst, Wide::kLastText)", {0}},  // another kind: no range
      {"g.SumRange(Wide::kFirst, Other::kEnd)", {0}},      // another group: no range
  };
  for (const Case& c : cases) {
    FieldUses uses;
    modc::AddCodeUses("calc.cpp", c.code, names, uses);
    std::vector<int16_t> numbers;
    // Only Wide's number fields are kept, so kLastText and Other::kEnd do not appear in the lists
    // of the last two cases. The vectors are compared element by element, so the uses must come
    // out in ascending index order.
    for (const auto& [field, use] : uses)
      if (std::get<0>(field) == "Wide" && std::get<1>(field) == kQRefNumber) numbers.push_back(std::get<2>(field));
    EXPECT_EQ(numbers, c.numbers) << c.code;
  }
}

}  // namespace
