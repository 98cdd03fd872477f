// Working pages over small fixtures: a working page is linked with its form
// both ways and belongs to one form of its group.
#include <gtest/gtest.h>

#include "tools/lib/moddump/pageoutline.h"
#include "tools/tests/modc/fixture.h"

namespace {

using modc::testing::CompileError;
using modc::testing::Fixture;

const std::string kForm = "form 5 short=\"P\" caption=\"Page\" groups=Page\n";

TEST(FormPages, AWorkingPageAndItsFormLinkToEachOther) {
  modc::CompiledModule module = modc::CompileSources(Fixture(
      "indexlist 5\n", kForm + "box \"1\" field=1 caption=\"Total\"\n"
                               "form 7 short=\"PW\" caption=\"Page: working\" groups=Page working=5\n"
                               "box \"\" field=0 caption=\"Number 0\"\n"));
  auto linksOf = [&](const std::string& form) {
    std::vector<std::pair<std::string, int32_t>> links;
    for (const moddump::OutlineItem& item : moddump::OutlineOfStream(module.Module.at(form)))
      if (item.What == moddump::OutlineItem::kLink) links.emplace_back(item.Text, item.Target);
    return links;
  };
  EXPECT_EQ(linksOf("5"), (std::vector<std::pair<std::string, int32_t>>{{"Working", 7}}));
  EXPECT_EQ(linksOf("7"), (std::vector<std::pair<std::string, int32_t>>{{"Page", 5}}));
}

TEST(FormPages, AWorkingPageBelongsToOneFormOfItsGroup) {
  const std::string head = kForm + "box \"1\" field=1 caption=\"Total\"\n";
  struct Case {
    std::string forms, expected;
  } cases[] = {
      {head + "form 7 groups=Rows working=5\n", "form 7 is the working page of form 5, which shows another group"},
      {head + "form 7 groups=Page working=8\n", "which has no page"},
      {head + "form 7 groups=Page working=5\nform 8 groups=Page working=5\n", "which already has form 7"},
      {head + "form 7 groups=Page working=5\nform 8 groups=Page working=7\n", "itself a working page"},
      {head + "form 7 nopage groups=Page\nform 8 groups=Page working=7\n", "which has no page"},
  };
  for (const Case& c : cases) {
    std::string message = CompileError(Fixture("", c.forms));
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  // The link is the compiler's: a dumped form definition cannot carry it.
  EXPECT_THROW(modc::CompileDump("dump", "resource LANGUAGEINDEX\nform 7 working=5\n"), modc::ESourceError);
}

}  // namespace
