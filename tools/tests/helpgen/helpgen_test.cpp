// The help sets the build writes: the module's from its compiled data, the
// program's from its text source, and the checks that stop the build.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/help/helpset.h"
#include "platform/testing/temphome.h"
#include "tools/lib/helpgen/modulehelp.h"
#include "tools/lib/helpgen/programhelp.h"
#include "tools/lib/modc/helptopics.h"
#include "tools/tests/modc/testing/fixture.h"

namespace helpgen {
namespace {

// Reads in binary mode, so the texts compared below are the bytes that were written.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Joins the faults one to a line in the order Check gives them. An empty string means that the set
// has no faults.
std::string Faults(const HelpSetBuilder& set) {
  std::string all;
  for (const std::string& fault : set.Check()) all += fault + "\n";
  return all;
}

TEST(HelpSetBuilderTest, ContextWithoutPageAndDeadLinksAreRefused) {
  HelpSetBuilder set("Test");
  // The page carries two links. The one to b.html is faulted below as no page of the set, while
  // the web address draws no fault.
  EXPECT_TRUE(
      set.AddPage({"a.html", "A", "<p><a href=\"b.html\">b</a> <a href=\"https://example.org\">web</a></p>", {}}));
  // AddPage answers false for a name already taken, and on the next line for one that leads out of
  // the set's folder.
  EXPECT_FALSE(set.AddPage({"a.html", "again", "", {}}));
  EXPECT_FALSE(set.AddPage({"../x.html", "outside", "", {}}));
  set.MapContext(5, "a.html");
  set.MapContext(6, "missing.html");
  // The page exists but the anchor does not, which is a fault of its own. Context 5, mapped to the
  // same page without an anchor, gives none.
  set.MapContext(7, "a.html", "box1.1");
  set.AddIndexEntry("word", "gone.html");
  // Compared as a whole, so the order matters too: contexts first, then index entries, then links.
  EXPECT_EQ(Faults(set),
            "context 6 has no page (missing.html)\n"
            "context 7: a.html has no anchor box1.1\n"
            "index entry \"word\" leads to no page (gone.html)\n"
            "a.html links to b.html, which is no page\n");
  platform::testing::TempHome home;
  EXPECT_THROW(set.Write(home.Home() / "set"), std::runtime_error);
  // Write has to refuse before it creates anything, so a build that fails leaves no half-written
  // set behind.
  EXPECT_FALSE(std::filesystem::exists(home.Home() / "set"));
}

TEST(ModuleHelpTest, FormPagesCarryBoxesAndServeContextsAndIndex) {
  // The four boxes cover the ways a box is shown: numbered and typed in, numbered and worked out,
  // and two without a number. The angle brackets and the ampersand in the captions test the
  // escaping.
  std::vector<modc::SourceFile> sources =
      modc::testing::Fixture("",
                             "form 5 short=\"P\" caption=\"Your <page>\" groups=Page\n"
                             "heading \"1 Income\"\n"
                             "box \"1.1\" field=0 caption=\"Interest & dividends\" recalc\n"
                             "box \"1.2\" field=1 caption=\"Total\" calc\n"
                             "box \"\" field=0 kind=text caption=\"Name\"\n"
                             "box \"\" field=0 kind=choice choices=\"2:Yes,1:No\" caption=\"Any?\"\n");
  // Neither context line carries a title. The page for context 1 is headed "New return", which
  // comes from its name without the prefix and with a blank for the underscore.
  sources.push_back({"help.txt", "resource HELPCONTEXTS\ncontext \"IDD_NEW_RETURN\" 1\ncontext \"FORM_P\" 1005\n"});
  sources.push_back({"keywords.txt", "resource KEYWORDLIST\nkeyword \"interest\" forms=5\n"});
  // An interview section's page: its own help context, titled by its heading.
  sources.push_back({"interview.txt",
                     "resource INTERVIEW\nsection 20 name=\"Root\"\n"
                     "section 21 parent=20 name=\"Step\" caption=\"Your income\"\n"
                     "page heading=\"Your income\" form=5\ntext \"Enter it.\"\n"
                     "ask \"1.1\" field=0 group=Page caption=\"Interest\"\n"});
  const modc::CompiledModule module = modc::CompileSources(sources);
  const HelpSetBuilder set = BuildModuleHelp(module.Module);
  EXPECT_EQ(Faults(set), "");

  platform::testing::TempHome home;
  const std::filesystem::path folder = home.Home() / "Ret2003";
  set.Write(folder);
  const std::optional<help::THelpSet> read = help::THelpSet::Open(folder);
  // An assertion, because the checks that follow read through the optional.
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->PageOf(kFormContextBase + 5), folder / "form5.html");
  const std::string page = ReadFile(folder / "form5.html");
  EXPECT_NE(page.find("<h1>Your &lt;page&gt;</h1>"), std::string::npos) << page;
  EXPECT_NE(page.find("<p id=\"box1.1\"><b>Box 1.1</b> Interest &amp; dividends</p>"), std::string::npos) << page;
  EXPECT_NE(page.find("<p id=\"box1.2\"><b>Box 1.2</b> Total <i>(worked out for you)</i></p>"), std::string::npos)
      << page;
  // Each box's own context shows the page at the box; an unnumbered box is
  // anchored by its place on the page.
  const std::optional<help::THelpTopic> second = read->TopicOf(modc::kBoxHelpContextBase + 1);
  // Contexts run on from the base in the order of the boxes: the second box has base + 1 and the
  // third base + 2. The third has no number, so its anchor is field3, counted from 1.
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->Text(), "form5.html#box1.2");
  EXPECT_EQ(read->TopicOf(modc::kBoxHelpContextBase + 2)->Text(), "form5.html#field3");
  EXPECT_NE(page.find("<p id=\"field3\">Name</p>"), std::string::npos) << page;
  EXPECT_NE(ReadFile(read->PageOf(1)).find("<h1>New return</h1>"), std::string::npos);
  // An interview section is served at the same base as the forms, plus its section number, here
  // 21.
  const std::string step = ReadFile(read->PageOf(kFormContextBase + 21));
  EXPECT_NE(step.find("<h1>Your income</h1>"), std::string::npos) << step;
  EXPECT_NE(step.find("<p><b>Box 1.1</b> Interest</p>"), std::string::npos) << step;
  // The index links a keyword to the page of the form it leads to, here form 5.
  EXPECT_NE(ReadFile(folder / help::kIndexPage).find("<a href=\"form5.html\">interest</a>"), std::string::npos);
  EXPECT_NE(ReadFile(read->Contents()).find("<a href=\"form5.html\">Your &lt;page&gt;</a>"), std::string::npos);
  // The Qt help project lists the pages in the contents and the keywords.
  const std::string project = ReadFile(folder / "Ret2003.qhp");
  // The namespace ends in the set's name in lower case, while the project file keeps its capital.
  EXPECT_NE(project.find("<namespace>fiscora2003.help.ret2003</namespace>"), std::string::npos) << project;
  EXPECT_NE(project.find("<keyword name=\"interest\" ref=\"form5.html\"/>"), std::string::npos) << project;
  EXPECT_NE(project.find("<section title=\"Your &lt;page&gt;\" ref=\"form5.html\"/>"), std::string::npos) << project;
  EXPECT_NE(project.find("<file>form5.html</file>"), std::string::npos) << project;
}

// The contents list the forms under the navigator's categories, in the
// navigator's order, then the guide's pages and the other topics.
TEST(ModuleHelpTest, ContentsFollowTheNavigatorsCategories) {
  // The forms are given as 6, 5, 7 but expected as First, Second, Third, so the order of the
  // source cannot pass. Categories count from 0, which puts form 5 under Core; order=1 puts form 7
  // after form 6.
  std::vector<modc::SourceFile> sources = modc::testing::Fixture(
      "",
      "form 6 short=\"B\" caption=\"Second\" groups=Page category=1\nbox \"1\" field=0 caption=\"A\"\n"
      "form 5 short=\"A\" caption=\"First\" groups=Page category=0 nopage\n"
      "form 7 short=\"C\" caption=\"Third\" groups=Page category=1 order=1 nopage\n");
  sources.push_back({"language.txt", "resource LANGUAGEINDEX\ncategory \"Core\"\ncategory \"Extra\"\n"});
  // Builds, writes and reads within the lambda, so the temporary home is needed no longer than
  // that and only the text is kept.
  const std::string contents = [&] {
    platform::testing::TempHome home;
    BuildModuleHelp(modc::CompileSources(sources).Module).Write(home.Home() / "Ret2003");
    return ReadFile(home.Home() / "Ret2003" / help::kContentsPage);
  }();
  const std::size_t core = contents.find("Core</h2>"), extra = contents.find("Extra</h2>");
  ASSERT_NE(core, std::string::npos) << contents;
  // A heading that is not found gives npos, the largest value there is, and "First comes before
  // Extra" would then hold by accident. Hence both headings are asserted before positions are
  // compared.
  ASSERT_NE(extra, std::string::npos) << contents;
  EXPECT_LT(core, contents.find(">First<")) << contents;
  EXPECT_LT(contents.find(">First<"), extra) << contents;
  EXPECT_LT(extra, contents.find(">Second<")) << contents;
  EXPECT_LT(contents.find(">Second<"), contents.find(">Third<")) << contents;
}

TEST(ProgramHelpTest, TopicsContextsPopupsAndIndex) {
  // The first topic serves two contexts and refers to a topic defined further down, which the
  // check accepts because it judges the finished set. The popup has a text of its own and no page.
  const HelpSetBuilder set = BuildProgramHelp("program.txt",
                                              "topic \"print.html\" \"Printing & more\" contexts=50010,50011\n"
                                              "text \"Tick <the> forms.\"\n"
                                              "see \"other.html\" \"Other\"\n"
                                              "topic \"other.html\" \"Other\"\n"
                                              "popup 52448 \"Type a note.\\nTwo lines.\"\n"
                                              "keyword \"printing\" page=\"print.html\"\n");
  EXPECT_EQ(Faults(set), "");
  platform::testing::TempHome home;
  set.Write(home.Home() / "FiscoraP");
  const std::optional<help::THelpSet> read = help::THelpSet::Open(home.Home() / "FiscoraP");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->PageOf(50010), read->PageOf(50011));
  const std::string page = ReadFile(read->PageOf(50010));
  EXPECT_NE(page.find("<h1>Printing &amp; more</h1>"), std::string::npos) << page;
  EXPECT_NE(page.find("<p>Tick &lt;the&gt; forms.</p>"), std::string::npos) << page;
  EXPECT_NE(page.find("<a href=\"other.html\">Other</a>"), std::string::npos) << page;
  // The backslash and n written in the source come back as a real line break.
  EXPECT_EQ(read->PopupText(52448), "Type a note.\nTwo lines.");
}

TEST(ProgramHelpTest, AMenusContextWithoutAPageIsNamed) {
  const HelpSetBuilder set =
      BuildProgramHelp("program.txt", "topic \"print.html\" \"Printing\" contexts=50010,50011\n");
  const std::int32_t served[] = {50010, 50011};
  EXPECT_NO_THROW(RequireContexts(set, served));
  // Context 50010 has a page and must not be named; the other two appear in the message in the
  // order given here.
  const std::int32_t menus[] = {50003, 50010, 50014};
  try {
    RequireContexts(set, menus);
    // Reached only when nothing was thrown, which would otherwise let the test pass in silence.
    ADD_FAILURE() << "contexts without a page were taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the program's help has no page for the menus' contexts 50003, 50014");
  }
}

TEST(ProgramHelpTest, FaultsNameTheirLine) {
  // Each case holds one fault: text before the first topic, a page given twice, a page name
  // without its ending, and an unknown word. Only the file and line are compared, with lines
  // counted from 1.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"text \"orphan\"\n", "program.txt:1"},
      {"topic \"a.html\" \"A\"\ntopic \"a.html\" \"B\"\n", "program.txt:2"},
      {"topic \"a\" \"A\"\n", "program.txt:1"},
      {"topic \"a.html\" \"A\"\nbogus\n", "program.txt:2"},
  };
  for (const auto& c : cases) {
    try {
      BuildProgramHelp("program.txt", c.text);
      ADD_FAILURE() << c.text << " was taken";
    } catch (const modc::ESourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A "see" to a page no topic makes passes the reader but not the check.
  EXPECT_NE(Faults(BuildProgramHelp("program.txt", "topic \"a.html\" \"A\"\nsee \"b.html\" \"B\"\n")), "");
}

}  // namespace
}  // namespace helpgen
