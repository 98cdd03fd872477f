// The compiler's page checks and working pages over small fixtures: a page
// shows no field by its index nor without a caption, boxes stand in
// box-number order under each heading, a working page is linked with its
// form both ways, and what the calculation fills on a worksheet stands on the
// worksheet, not on its working page.
#include <gtest/gtest.h>

#include "tools/lib/modc/formpages.h"
#include "tools/lib/moddump/pageoutline.h"
#include "tools/tests/modc/testing/fixture.h"

namespace {

using modc::testing::CompileError;
using modc::testing::Fixture;

const std::string kForm = "form 5 short=\"P\" caption=\"Page\" groups=Page\n";

// Either indexlist or formorder is enough to put form 5 on the list. The cases with indexlist 6
// leave it off: the message then drops the words about the form list, and a table captioned "Rows"
// like its group is accepted, while placeholder box captions and column headings are still
// refused.
TEST(FormPages, AListedFormRefusesAPlaceholderNamingFormAndField) {
  struct Case {
    std::string index, forms, expected;
  } cases[] = {
      {"indexlist 5\n", kForm + "box \"1\" field=1 caption=\"Total\"\n", "(compiled)"},
      {"indexlist 5\n", kForm + "box \"\" field=1 caption=\"Number 1\"\n",
       "forms.txt:3: box: form 5 (Page), which the form list names: Page number 1 has no caption of its own"},
      {"formorder 5\n", kForm + "box \"\" field=0 kind=text caption=\"Text 0\"\n", "Page text 0 has no caption"},
      {"indexlist 5\n", kForm + "box \"2\" field=0 kind=choice\n", "Page choice 0 has no caption of its own (\"\")"},
      {"indexlist 5\n", kForm + "table \"Rows\" group=Rows\ncolumn \"Amount\" field=0\n",
       "the table of Rows is captioned by its group's name"},
      {"indexlist 5\n", kForm + "table \"Lettings\" group=Rows\ncolumn \"Number 0\" field=0\n",
       "forms.txt:3: table: form 5 (Page), which the form list names: Rows number 0 has no column heading"},
      // A form the lists do not name refuses a field's index or no caption
      // too, but may name a table by its group.
      {"indexlist 6\n", kForm + "box \"\" field=1 caption=\"Number 1\"\nform 6 groups=Page\n",
       "forms.txt:3: box: form 5 (Page): Page number 1 has no caption of its own (\"Number 1\"); caption it"},
      {"indexlist 6\n", kForm + "table \"Rows\" group=Rows\ncolumn \"Number 0\" field=0\nform 6 groups=Page\n",
       "Rows number 0 has no column heading of its own (\"Number 0\")"},
      {"indexlist 6\n", kForm + "box \"2\" field=0 kind=choice\nform 6 groups=Page\n",
       "forms.txt:3: box: form 5 (Page): Page choice 0 has no caption of its own (\"\")"},
      {"indexlist 6\n", kForm + "table \"T\" group=Rows\ncolumn \"\" field=0\nform 6 groups=Page\n",
       "form 5 (Page): Rows number 0 has no column heading of its own (\"\")"},
      {"indexlist 6\n", kForm + "table \"Rows\" group=Rows\ncolumn \"Amount\" field=0\nform 6 groups=Page\n",
       "(compiled)"},
  };
  for (const Case& c : cases) {
    std::string message = CompileError(Fixture(c.index, c.forms));
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST(FormPages, BoxesStandInBoxNumberOrderUnderEachHeading) {
  const std::string boxes = "box \"1.9\" field=0 caption=\"A\"\nbox \"1.10\" field=1 caption=\"B\"\n";
  struct Case {
    std::string forms, expected;
  } cases[] = {
      {kForm + boxes, "(compiled)"},
      {kForm + "box \"1.10\" field=1 caption=\"B\"\nbox \"1.9\" field=0 caption=\"A\"\n",
       "forms.txt:4: box: form 5 (Page): box 1.9 stands after box 1.10 under the page's top"},
      {kForm + "heading \"Income\"\nbox \"2.1\" field=1 caption=\"B\"\nbox \"2.1\" field=0 caption=\"A\"\n",
       "box 2.1 stands after box 2.1 under the heading \"Income\""},
      // A heading starts a new run; unnumbered boxes and tables take no part.
      {kForm + "heading \"One\"\nbox \"3\" field=1 caption=\"B\"\nheading \"Two\"\nbox \"1\" field=0 caption=\"A\"\n"
               "box \"\" field=0 kind=text caption=\"Name\"\ntable \"T\" group=Rows\ncolumn \"C\" field=0\n"
               "box \"2\" field=0 kind=choice caption=\"C\"\n",
       "(compiled)"},
      {kForm + "box \"18.2A\" field=1 caption=\"B\"\nbox \"18.2\" field=0 caption=\"A\"\n",
       "box 18.2 stands after box 18.2A"},
  };
  for (const Case& c : cases) {
    std::string message = CompileError(Fixture("", c.forms));
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST(FormPages, AWorkingPageAndItsFormLinkToEachOther) {
  // Neither form's source asks for a link. The single setting working=5 on form 7 has to produce
  // both of them.
  modc::CompiledModule module = modc::CompileSources(
      Fixture("indexlist 5\n", kForm + "box \"1\" field=1 caption=\"Total\"\n"
                                       "form 7 short=\"PW\" caption=\"Page: working\" groups=Page working=5\n"
                                       "box \"\" field=0 caption=\"Kept by the calculation\"\n"));
  // Compiled forms are looked up by their number written as text. The outline of the form's stream
  // is reduced to its links, each as caption and target form, so comparing whole lists also
  // catches a surplus link.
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
  // The form named by working= must show the same group, have a page, have no working page yet and
  // not be a working page itself. Form 8 in the second case is not defined at all and gets the
  // same message as form 7 declared with nopage in the last one.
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

TEST(FormPages, WhatTheCalculationFillsStandsOnTheWorksheetNotItsWorkingPage) {
  const std::string working = "form 7 short=\"PW\" caption=\"Page: working\" groups=Page working=5\n";
  // The box has no number, which makes form 5 a worksheet here. The last case gives the box the
  // number 1 instead, and the same calc box on the working page then compiles.
  const std::string sheet = kForm + "box \"\" field=1 caption=\"Total\"\n";
  // The calc mark is what gets a field refused on the working page, for a table column as well as
  // for a box, and adding override does not lift it. A field marked recalc is accepted.
  struct Case {
    std::string forms, expected;
  } cases[] = {
      {sheet + working + "box \"\" field=0 caption=\"Kept\" calc\n",
       "forms.txt:5: box: form 7 (Page: working): the calculation writes Page number 0; it stands on its group's "
       "worksheet, form 5 (Page)"},
      {sheet + working + "table \"Kept\" group=Rows\ncolumn \"Amount\" field=0 calc override\n",
       "the calculation writes Rows number 0"},
      // What the user types may stand on the working page, and a form that
      // shows a box of the return keeps what the return gives no box there.
      {sheet + working + "box \"\" field=0 caption=\"Typed\" recalc\n", "(compiled)"},
      {kForm + "box \"1\" field=1 caption=\"Total\"\n" + working + "box \"\" field=0 caption=\"Kept\" calc\n",
       "(compiled)"},
  };
  for (const Case& c : cases) {
    // The index argument is empty, so no form is listed in these cases and the refusals do not
    // depend on the form list.
    std::string message = CompileError(Fixture("", c.forms));
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// A caption counts as a placeholder when it is empty or is just Text, Number or Choice, a space
// and digits. Anything further makes it a real caption: "Text 1A" has a letter after the digit,
// and "Choice of basis 2" has words before its number.
TEST(FormPages, PlaceholderCaptionsAreFieldIndexesOrNothing) {
  for (const char* caption : {"", "Text 0", "Number 12", "Choice 3"}) EXPECT_TRUE(modc::IsPlaceholderCaption(caption));
  for (const char* caption : {"Number of years", "Text 1A", "Total", "Choice of basis 2"})
    EXPECT_FALSE(modc::IsPlaceholderCaption(caption)) << caption;
}

}  // namespace
