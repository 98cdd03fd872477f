// The module strings, help contexts and index keywords: the committed data
// read back through the framework's readers, the dumper round trip and the
// compiler's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/filer.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/sparsestrings.h"
#include "framework/stream.h"
#include "platform/cp1252.h"
#include "testpaths.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/modc/helptopics.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/moddump/dump.h"
#include "tools/tests/modc/testing/fixture.h"

namespace {

using modc::CompiledModule;

// Binary mode keeps the line ends as they are stored, so the compiler sees the same bytes on every
// platform.
std::string ReadSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The committed sources that these resources build on: the data structure,
// the form definitions with their box labels and the help files themselves.
const CompiledModule& HelpModule() {
  // Compiled on the first call and then shared by the tests below, which must treat it as
  // read-only; the const reference holds them to that.
  static const CompiledModule module = [] {
    const std::filesystem::path folder = std::string(FISCORA_SOURCE_DIR) + "/moduledata";
    std::vector<std::filesystem::path> paths;
    for (const char* name :
         {"groups.txt", "index.txt", "language.txt", "strings.txt", "helpcontexts.txt", "keywords.txt"})
      paths.push_back(folder / name);
    for (const char* sub : {"dictionary", "forms", "icons"}) {
      std::vector<std::filesystem::path> sources;
      for (const auto& entry : std::filesystem::directory_iterator(folder / sub))
        if (entry.path().extension() == ".txt") sources.push_back(entry.path());
      // A directory is listed in no particular order. Sorting within each folder gives the
      // compiler the same sequence of sources on every machine.
      std::sort(sources.begin(), sources.end());
      paths.insert(paths.end(), sources.begin(), sources.end());
    }
    std::vector<modc::SourceFile> files;
    // Sources are named relative to the data folder with forward slashes, so a file in the forms
    // folder is called "forms/..." on Windows too.
    for (const auto& path : paths)
      files.push_back({std::filesystem::relative(path, folder).generic_string(), ReadSource(path)});
    return modc::CompileSources(files);
  }();
  return module;
}

// The form definitions of the compiled module.
TFormInformation* FormOf(int32_t number) {
  // Read once and kept until the process ends, so the form pointers handed out stay usable in
  // whichever test asks for them.
  static modc::LanguageIndexResource* language = [] {
    auto* r = new modc::LanguageIndexResource();
    r->Read(HelpModule().Module.at("LANGUAGEINDEX"));
    return r;
  }();
  // Null when no form has the number, or when the entry found is not a TFormInformation; callers
  // test for null before they use the result.
  return dynamic_cast<TFormInformation*>(language->Forms.Find(number));
}

TEST(ModuleStrings, QuotedStringsHaveTheirTexts) {
  TSparseStrings strings;
  // Deserialize lends the lambda a filer over the stored bytes, and the list loads itself from
  // that.
  modc::Deserialize(HelpModule().Module.at("STRINGS"), "STRINGS", [&](TKBFiler& f) { strings.Load(f); });
  // Every number from 0 to 85 holds a text.
  ASSERT_EQ(strings.Count(), 86);
  for (int32_t i = 0; i < 86; ++i) EXPECT_FALSE(strings.GetString(i).empty()) << i;
  // A selection, not the whole list. Texts are compared exactly, so the closing blank of 33 and
  // the bare hyphen that ends 34 are both part of what is checked.
  const std::pair<int32_t, const char*> quoted[] = {
      {0, "Default preparer initials"},
      {1, "Default partner initials"},
      {26, "See Additional Information"},
      {28, "I received no income, benefits or lump sums from this office and therefore no employee pages completed."},
      {29,
       "I received no income, benefits or lump sums from directorship and therefore no employee pages "
       "completed."},
      {30,
       "I am non-resident and received no income, benefits or lump sums from directorship and therefore no "
       "employee pages have been completed."},
      {31, "Please see Additional Information Box 23.5 for details"},
      {32, "Other pensions and retirement annuities"},
      {33, "Approved savings-related share option scheme- "},
      {34, "Approved discretionary share option scheme-"},
      {35, "Enterprise Management Incentives-"},
      {36, "Unapproved share option schemes-"},
      {37, "Approved Share Incentive Plans- "},
      {38, "Free or cheap share acquisition scheme- "},
      {39, "Shares are unlisted. "},
      {40, "Shares are listed. "},
      {41, "See foreign page 5"},
      {43, "Private residence relief"},
      {44, "Roll-over relief"},
      {45, "Retirement relief"},
      {46, "Gifts hold-over relief"},
      {47, "Dependent relative relief"},
      {48, "Halving relief"},
      {49, "EIS deferral relief"},
      {50, "VCT deferral relief"},
      {51, "EIS disposal relief"},
      {52, "VCT disposal relief"},
      {53, "Business incorporation relief"},
      {54, "Unremittable gains"},
      {56, "Loss based on a negligible value claim"},
      {58, "This is an irrecoverable loan"},
      {60, "Claiming relief for losses against income"},
      {61, "Rebasing election"},
      {62, "Relief for foreign tax by deduction"},
      {64, "Disposal to share incentive plan"},
      {65, "Other"},
      {66, "Clogged."},
      {67, "Trust Election."},
      {68, "Clogged. See box 8.22."},
      {70,
       "I have been unable to complete the tax calculation fully because I had a share in partnership "
       "investment income and the self calculation sheet on IR300 does not provide for this. The Revenue "
       "will need to complete the calculation for me. "},
      {71, "SA jacket"},
      {72, "SA forms"},
      {73, "Letters"},
      {74, "Paper"},
      {81, "FBI"},
  };
  for (const auto& [number, text] : quoted) EXPECT_EQ(strings.GetString(number), text) << number;
}

TEST(ModuleStrings, LanguageFileCarriesStringsAndKeywordsButNotHelpContexts) {
  const auto& french = HelpModule().Language;
  // The language file must hold the same bytes as the module for these two resources, not merely
  // the same entries.
  EXPECT_EQ(french.at("STRINGS"), HelpModule().Module.at("STRINGS"));
  EXPECT_EQ(french.at("KEYWORDLIST"), HelpModule().Module.at("KEYWORDLIST"));
  // Help contexts are language-neutral: the form set reads them through the
  // module's first language set only.
  EXPECT_EQ(french.count("HELPCONTEXTS"), 0u);
}

TEST(HelpContexts, ReadBackAndAnswerByName) {
  modc::HelpContextsResource help;
  help.Read(HelpModule().Module.at("HELPCONTEXTS"));
  TContextIDMapper& contexts = help.Contexts;
  EXPECT_EQ(contexts.GetContextId("IDD_ACCOUNTING_PERIOD"), 3);
  // The lookup by name ignores case, while the name read back by number keeps the stored spelling.
  // An unknown name gives -1.
  EXPECT_EQ(contexts.GetContextId("idd_accounting_period"), 3);
  EXPECT_EQ(contexts.GetContextName(3), "IDD_ACCOUNTING_PERIOD");
  EXPECT_EQ(contexts.GetContextId("IDD_NO_SUCH_DIALOG"), -1);
  // The help contexts of the module's general options.
  const std::pair<const char*, int32_t> options[] = {
      {"IDH_OPTION_CARRYFORWARD_PREPARER", 52319}, {"IDH_OPTION_CARRYFORWARD_PARTNER", 52320},
      {"IDH_OPTION_FREE_FORM_NOTES", 51611},       {"IDH_OPTION_DEFAULT_PREPARER", 52321},
      {"IDH_OPTION_DEFAULT_PARTNER", 52322},       {"IDH_OPTION_FILE_NAMING", 52065},
      {"IDH_OPTION_UPDATE_PREPARER_INFO", 52489},  {"IDH_OPTION_CURRENT_SIGNING_DATE", 52066},
      {"IDH_OPTION_CLIENT_COLOUR", 52172},
  };
  for (const auto& [name, number] : options) EXPECT_EQ(contexts.GetContextId(name), number) << name;
  // Stored sorted by name, as the list's search needs.
  for (int32_t i = 1; i < contexts.Count(); ++i)
    EXPECT_LT(platform::cp1252::CompareText(contexts.Items(i - 1)->Name, contexts.Items(i)->Name), 0) << i;
}

// Ties the help contexts to the form definitions: an entry whose name starts with the prefix must
// carry 1000 plus the number of a form, and the rest of its name must be that form's template
// name.
TEST(HelpContexts, FormContextsNameExistingForms) {
  modc::HelpContextsResource help;
  help.Read(HelpModule().Module.at("HELPCONTEXTS"));
  const std::string prefix = "IDD_FORM_";
  int formContexts = 0;
  for (int32_t i = 0; i < help.Contexts.Count(); ++i) {
    const TContextIDMapItem* item = help.Contexts.Items(i);
    // Contexts of ordinary dialogs, such as IDD_ACCOUNTING_PERIOD, do not start with the prefix
    // and are passed over.
    if (item->Name.compare(0, prefix.size(), prefix) != 0) continue;
    ++formContexts;
    // Context 1005, for example, leads to form 5.
    TFormInformation* form = FormOf(item->ContextId - 1000);
    // Ends the test on a missing form, as the next check reads through the pointer.
    ASSERT_NE(form, nullptr) << item->Name;
    EXPECT_TRUE(platform::cp1252::SameText(prefix + form->TemplateName.Str(), item->Name)) << item->Name;
  }
  // Without a lower bound the loop could skip every entry and the test would still pass.
  EXPECT_GT(formContexts, 100);
  // Being above 1000 also rules out the -1 that an unknown name gives.
  for (const char* name : {"IDD_FORM_SA100", "IDD_FORM_SA101", "IDD_FORM_SA108P1", "IDD_FORM_AUDITSUMMARY"})
    EXPECT_GT(help.Contexts.GetContextId(name), 1000) << name;
}

TEST(Keywords, EveryKeywordLeadsToExistingForms) {
  modc::KeywordListResource list;
  list.Read(HelpModule().Module.at("KEYWORDLIST"));
  TKeyWordList& keywords = list.Keywords;
  ASSERT_EQ(keywords.Count(), 117);
  for (int i = 0; i < keywords.Count(); ++i) {
    if (i > 0) {
      // The neighbours must rise strictly, so this finds a repeated keyword as well as a misplaced
      // one.
      EXPECT_LT(platform::cp1252::CompareText(keywords.Strings(i - 1), keywords.Strings(i)), 0);
    }
    TIndexList* forms = keywords.Forms(i);
    // An assertion and not an expectation, because the form list is used right after it.
    ASSERT_NE(forms, nullptr) << keywords.Strings(i);
    EXPECT_GT(forms->Count(), 0) << keywords.Strings(i);
    for (int32_t k = 0; k < forms->Count(); ++k)
      EXPECT_NE(FormOf(forms->Value(k)), nullptr) << keywords.Strings(i) << " -> " << forms->Value(k);
  }
  // What a user looks for reaches the page that holds it.
  const std::pair<const char*, int32_t> leads[] = {
      {"employment", 28},    {"Rent", 42},          {"capital gains", 49}, {"self employment", 39},
      {"partnership", 41},   {"foreign", 43},       {"foreign", 47},       {"trusts", 48},
      {"non-residence", 51}, {"pension", 87},       {"gift aid", 94},      {"dividends", 83},
      {"interest", 78},      {"share schemes", 35}, {"lloyd's", 40},       {"personal information", 9},
  };
  for (const auto& [keyword, form] : leads) {
    int index = keywords.IndexOf(keyword);
    // A keyword that is not found would give a negative index, which must not reach Forms below.
    ASSERT_GE(index, 0) << keyword;
    std::vector<int32_t> numbers;
    for (int32_t k = 0; k < keywords.Forms(index)->Count(); ++k) numbers.push_back(keywords.Forms(index)->Value(k));
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), form), numbers.end()) << keyword << " -> " << form;
  }
}

// Takes each resource from bytes to text and back to bytes. The result must match byte for byte,
// so the text form has to carry everything that is stored, including flags and order.
TEST(HelpResources, DumpAsTextAndCompileBackToTheSameBytes) {
  for (const char* name : {"HELPCONTEXTS", "KEYWORDLIST", "STRINGS"}) {
    const std::vector<uint8_t>& bytes = HelpModule().Module.at(name);
    std::string text = moddump::DumpResource(name, bytes);
    // A raw dump would come back unchanged without proving anything about the readable form, so it
    // is ruled out before the comparison.
    EXPECT_EQ(text.find(" raw\n"), std::string::npos) << name << " dumped as bytes";
    EXPECT_EQ(modc::CompileDump("dump", text).at(name), bytes) << name;
  }
  // Stored bytes that a new list would not write survive as well:
  // Duplicates 1 and a name held twice.
  std::vector<uint8_t> odd = modc::Serialize([](TKBFiler& f) {
    f.WriteUInt8(kDuplicatesAllow);
    f.WriteUInt8(kOwnsRecords);
    f.WriteInt32(2);
    for (int32_t id : {7, 9}) {
      f.WriteString("IDD_TWICE");
      f.WriteInt32(id);
    }
  });
  std::string text = moddump::DumpResource("HELPCONTEXTS", odd);
  EXPECT_EQ(modc::CompileDump("dump", text).at("HELPCONTEXTS"), odd) << text;
}

// One byte too many and one too few are the smallest faults in length. The extra byte must be
// reported as a source error, while the missing one may raise any exception, since it can surface
// anywhere in the reading.
TEST(HelpResources, ShortOrOverlongResourcesAreRefused) {
  std::vector<uint8_t> keywords = HelpModule().Module.at("KEYWORDLIST");
  std::vector<uint8_t> contexts = HelpModule().Module.at("HELPCONTEXTS");
  for (auto* bytes : {&keywords, &contexts}) {
    std::vector<uint8_t> longer = *bytes;
    longer.push_back(0);
    std::vector<uint8_t> shorter(bytes->begin(), bytes->end() - 1);
    // New readers for each round, so nothing read from the first resource is left when the second
    // is tried.
    modc::KeywordListResource k;
    modc::HelpContextsResource h;
    // Comparing addresses tells which resource this round holds, and so which of the two readers
    // gets the changed bytes.
    auto read = [&](const std::vector<uint8_t>& b) { bytes == &keywords ? k.Read(b) : h.Read(b); };
    EXPECT_THROW(read(longer), modc::ESourceError);
    EXPECT_ANY_THROW(read(shorter));
  }
}

// Compiles a small module whose one form has number 5, together with the given help and keyword
// lines. Gives "(compiled)" on success and the message of a source error otherwise; another kind
// of exception passes through and fails the test.
std::string CompileError(const std::string& help, const std::string& keywords) {
  std::vector<modc::SourceFile> files = {
      {"groups.txt", "resource INDEX\ngroup \"Page\" numbers=1\n"},
      {"index.txt", "resource INDEX\n"},
      {"forms.txt", "resource FORMS\nform 5 short=\"P\" groups=Page\nbox \"1\" field=0 caption=\"Box\"\n"},
      {"help.txt", "resource HELPCONTEXTS\n" + help},
      {"keywords.txt", "resource KEYWORDLIST\n" + keywords}};
  try {
    modc::CompiledModule module = modc::CompileSources(files);
    return "(compiled)";
  } catch (const modc::ESourceError& e) {
    return e.what();
  }
}

TEST(HelpResources, CompilerRefusesFaultySources) {
  // The expected text need only occur within the result, so a case may give just the file and line
  // or just the telling words. A source that should pass expects "(compiled)" and goes through the
  // same comparison.
  struct Case {
    std::string help, keywords, expected;
  } cases[] = {
      {"context \"IDD_A\" 1\ncontext \"IDD_B\" 1\n", "keyword \"rent\" forms=5\n", "(compiled)"},
      {"context \"IDD_A\" 1\ncontext \"idd_a\" 2\n", "", "help.txt:3: context: help context idd_a is given twice"},
      {"context \"\" 1\n", "", "needs a name"},
      {"context \"IDD_A\"\n", "", "help.txt:2"},
      {"topic \"IDD_A\" 1\n", "", "holds context lines"},
      {"", "keyword \"Rent\" forms=5\nkeyword \"rent\" forms=5\n",
       "keywords.txt:3: keyword: keyword rent is given twice"},
      {"", "keyword \"rent\" forms=6\n", "keyword rent names form 6, which has no form definition"},
      {"", "keyword \"rent\"\n", "keyword rent leads to no form"},
      {"", "keyword \"two\\r\\nlines\" forms=5\n", "a keyword is one line"},
      {"", "keyword \"\" forms=5\n", "needs a text"},
      {"", "keyword \"rent\" forms=5 page=1\n", "unknown option page"},
  };
  // Expectations inside the loop let the remaining cases run after one has failed.
  for (const Case& c : cases) {
    std::string message = CompileError(c.help, c.keywords);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.expected << " / " << message;
  }
}

}  // namespace

// Every form opens its own help page, every box its own place on it; a
// context a source names must be one the help serves with a page.
std::string CompileHelpForms(const std::string& forms) {
  std::vector<modc::SourceFile> files = modc::testing::Fixture("", forms);
  // Serves context 1 and no other by name, which makes 4242 and 77 below contexts without a page.
  files.push_back({"help.txt", "resource HELPCONTEXTS\ncontext \"IDD_NEW_RETURN\" 1\n"});
  return modc::testing::CompileError(files);
}

TEST(HelpContexts, FormsAndBoxesCarryContextsThatHavePages) {
  // Sets the ways a context is given side by side: form 5 and box 1.1 name none, box 1.2 names 1
  // and form 6 names 1005.
  std::vector<modc::SourceFile> files =
      modc::testing::Fixture("",
                             "form 5 short=\"P\" caption=\"Page\" groups=Page\n"
                             "box \"1.1\" field=0 caption=\"Interest\"\n"
                             "box \"1.2\" field=1 caption=\"Total\" context=1\n"
                             "table \"Rows\" group=Rows\ncolumn \"Amount\" field=0\n"
                             "form 6 short=\"Q\" caption=\"Other\" groups=Page help=1005 nopage\n");
  files.push_back({"help.txt", "resource HELPCONTEXTS\ncontext \"IDD_NEW_RETURN\" 1\n"});
  const CompiledModule module = modc::CompileSources(files);
  modc::LanguageIndexResource language;
  language.Read(module.Module.at("LANGUAGEINDEX"));
  // A form that names no context gets the base plus its own number; one that does, like form 6,
  // keeps what it names.
  EXPECT_EQ(language.Forms.Find(5)->HelpContext, modc::kFormHelpContextBase + 5);
  EXPECT_EQ(language.Forms.Find(6)->HelpContext, 1005);
  modc::DictionaryResource dictionary;
  dictionary.Read(module.Module.at("DICTIONARY"));
  std::vector<int32_t> contexts;
  for (int32_t i = 0; i < dictionary.FieldDefinitions.FieldDefinitionCount(); ++i)
    contexts.push_back(dictionary.FieldDefinitions.FieldDefinitionHelpContext(i));
  // The second entry keeps its explicit 1, and the third gets base + 1, not base + 2: a context
  // named in the source uses up none of the automatic numbers.
  EXPECT_EQ(contexts, (std::vector<int32_t>{modc::kBoxHelpContextBase, 1, modc::kBoxHelpContextBase + 1}));

  const std::string form = "form 5 short=\"P\" caption=\"Page\" groups=Page\n";
  EXPECT_EQ(CompileHelpForms(form + "box \"1.1\" field=0 caption=\"A\" context=4242\n"),
            "forms.txt:3: box: help context 4242 has no page in the module's help");
  EXPECT_EQ(
      CompileHelpForms("form 5 short=\"P\" caption=\"Page\" groups=Page help=77\nbox \"1.1\" field=0 caption=\"A\"\n"),
      "forms.txt:2: form: help context 77 has no page in the module's help");
  // Context 10000 is refused for another reason than a missing page: it belongs to the numbers
  // handed out to boxes, so a source may not name it.
  EXPECT_NE(
      CompileHelpForms(form + "box \"1.1\" field=0 caption=\"A\" context=10000\n").find("is one of the boxes' own"),
      std::string::npos);
}
