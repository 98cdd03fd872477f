// The guided interview: the module's section tree and pages as the program
// reads them back, the walk a user takes through them for given answers,
// and the compiler's checks on interview sources.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "base/strutil.h"
#include "framework/filer.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageobjects.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/stream.h"
#include "testpaths.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/moddump/dump.h"
#include "tools/tests/testing/moduledata.h"

namespace {

using modc::CompiledModule;

// The sections linked as the language set links them after reading.
void LinkSections(TFormInformationList& forms) {
  for (int32_t i = 0; i < forms.Count(); ++i) {
    auto* section = dynamic_cast<TTutorialSection*>(forms.Entry(i));
    if (section && section->ParentNumber >= 0) section->SetParent(forms.Find(section->ParentNumber));
  }
}

template <class TPage = TTutorialData>
std::unique_ptr<TPage> LoadPage(const modc::ResourceMap& resources, int32_t number) {
  auto it = resources.find(std::to_string(number));
  if (it == resources.end()) return nullptr;
  auto page = std::make_unique<TPage>();
  TKBFiler filer(std::make_unique<TMemoryStream>(it->second));
  page->Load(filer);
  EXPECT_EQ(filer.Remaining(), 0) << "page " << number;
  return page;
}

// The field of a page that shows the field of the data structure.
const THTMLField* FieldOn(const THTMLData& page, const TQReference& ref) {
  for (int32_t i = 0; i < page.Count(); ++i) {
    const auto* field = dynamic_cast<const THTMLField*>(page.Object(i));
    if (field != nullptr && field->FieldRef.Form == ref.Form && field->FieldRef.Field == ref.Field &&
        field->FieldRef.Kind == ref.Kind)
      return field;
  }
  return nullptr;
}

struct ModuleInterview {
  modc::IndexResource Index;
  modc::LanguageIndexResource Language;
  modc::DictionaryResource Dictionary;
  std::map<int32_t, std::unique_ptr<TTutorialData>> Pages;  // by section number
  TTutorialSection* Root = nullptr;

  ModuleInterview() {
    Index.Read(CompiledModuleData().Module.at("INDEX"));
    Language.Read(CompiledModuleData().Module.at("LANGUAGEINDEX"));
    Dictionary.Read(CompiledModuleData().Module.at("DICTIONARY"));
    LinkSections(Language.Forms);
    for (int32_t i = 0; i < Language.Forms.Count(); ++i)
      if (auto* s = dynamic_cast<TTutorialSection*>(Language.Forms.Entry(i)))
        if (s->Number != kRoot) Pages[s->Number] = LoadPage(CompiledModuleData().Module, s->Number);
    Root = dynamic_cast<TTutorialSection*>(Language.Forms.Find(kRoot));
  }
  static constexpr int32_t kRoot = 113;  // the section the tutorial title names
  int16_t Group(const char* name) { return static_cast<int16_t>(Index.Groups.IndexOfName(name)); }
};

ModuleInterview& Interview() {
  static ModuleInterview interview;
  return interview;
}

TEST(InterviewData, SectionsFormOneTreeUnderTheGuidepost) {
  ModuleInterview& m = Interview();
  ASSERT_NE(m.Root, nullptr);
  auto* title = static_cast<TTutorialTitle*>(m.Language.TutorialTitles.At(0));
  EXPECT_EQ(title->Name, m.Root->Name);
  EXPECT_EQ(title->RootSection, m.Root->Number);
  EXPECT_EQ(m.Root->GetParent(), nullptr);

  int sections = 0;
  for (int32_t i = 0; i < m.Language.Forms.Count(); ++i) {
    auto* s = dynamic_cast<TTutorialSection*>(m.Language.Forms.Entry(i));
    if (!s) continue;
    ++sections;
    EXPECT_EQ(s->GetFormKind(), kFormKindInterviewSection);
    if (s == m.Root) continue;
    // Every other section hangs below the root, in its parent's children at
    // its Order, and has its page.
    TFormInformationAbstract* up = s;
    for (int depth = 0; up->GetParent() && depth < 20; ++depth) up = up->GetParent();
    EXPECT_EQ(up, m.Root) << s->Number;
    TKBCollection* siblings = s->GetParent()->GetChildSections();
    ASSERT_NE(siblings, nullptr);
    EXPECT_EQ(siblings->At(s->Order), s) << s->Number;
    ASSERT_NE(m.Pages[s->Number], nullptr) << "no page for section " << s->Number;
  }
  EXPECT_GT(sections, 40);
  // The root's children, in linking order; the first is the start page the
  // tutorial title names.
  auto numbers = [](TKBCollection* list) {
    std::vector<int32_t> result;
    for (int32_t i = 0; list && i < list->Count(); ++i)
      result.push_back(static_cast<TTutorialSection*>(list->At(i))->Number);
    return result;
  };
  EXPECT_EQ(numbers(m.Root->GetChildSections()),
            (std::vector<int32_t>{112, 114, 117, 133, 240, 331, 334, 350, 363, 368, 377}));
  EXPECT_EQ(title->StartSection, 112);
  auto* employment = dynamic_cast<TTutorialSection*>(m.Language.Forms.Find(134));
  ASSERT_NE(employment, nullptr);
  EXPECT_EQ(employment->ParentNumber, 133);
  EXPECT_EQ(numbers(employment->GetChildSections()), (std::vector<int32_t>{135, 136, 137, 138, 139, 140, 141}));
}

TEST(InterviewData, RepeatingSectionsNameTheirGroupAndPassItDown) {
  ModuleInterview& m = Interview();
  const struct {
    const char* Group;
    const char* CopyNoun;
    const char* RowNoun;
  } repeats[] = {{"SA101", "employment", ""},
                 {"SA103", "business", ""},
                 {"SA104", "partnership", ""},
                 {"SA108MasterTable", "", "asset disposal"}};  // where disposals are entered and read
  for (const auto& r : repeats) {
    TTutorialSection* found = nullptr;
    for (int32_t i = 0; i < m.Language.Forms.Count(); ++i) {
      auto* s = dynamic_cast<TTutorialSection*>(m.Language.Forms.Entry(i));
      if (s && s->GroupIndex == m.Group(r.Group)) found = s;
    }
    ASSERT_NE(found, nullptr) << r.Group;
    EXPECT_EQ(found->CopyNoun, r.CopyNoun);
    EXPECT_EQ(found->RowNoun, r.RowNoun);
    EXPECT_EQ(found->GroupId, m.Index.Groups.Item(found->GroupIndex)->Attributes.GroupId);
    EXPECT_EQ(m.Pages[found->Number]->Group, found->GroupIndex) << "the page walks the section's group";
    // Children answer the group's family and find the noun above them.
    if (TKBCollection* children = found->GetChildSections()) {
      auto* child = static_cast<TTutorialSection*>(children->At(0));
      EXPECT_EQ(child->GroupId, -1);
      EXPECT_EQ(child->GetGroupId(), found->GroupId);
      EXPECT_EQ(child->FindSectionText2(), *r.CopyNoun ? found : nullptr);
    }
  }
}

// The user's way through the interview for the page questions answered
// Yes (all others No) and the pages the return holds (by form or group
// name), with one copy and one row of every group: from the start page, the
// first step whose condition holds, until a page has none.
std::set<int32_t> FormsOnTheWay(const std::set<int>& yes, const std::set<std::string>& held = {}) {
  ModuleInterview& m = Interview();
  // A rule reads a question's answer by its code, and the code is the one
  // the question's own list captions "Yes".
  static const std::regex yesTerm(R"(SA100\.B\[(\d+)\]=(\d+))");
  static const std::regex answerOnACopyOrRow(R"((SA1\d\d\w*)\.B\[\d+\] ?(=|<>) ?\d+)");
  // A page held: its form has a copy in use, or its group a text filled in.
  static const std::regex heldTerm(R"(USEDFORMCOUNT\((\w+)\)>0|(\w+)\.S\[\d+\]>'')");
  auto meansYes = [&](const std::smatch& match) {
    const int16_t question = static_cast<int16_t>(std::stoi(match[1]));
    TFieldDictionaryItem* item = m.Dictionary.Dictionary.Find({m.Group("SA100"), 0, 0, question, kQRefChoice});
    return item != nullptr && LookupPackedText(item->FormatText, std::stoi(match[2])) == "Yes";
  };
  // A term holds when it reads Yes to a question answered Yes; a term on
  // the answers of a copy or a row holds, as the walk takes one of each
  // whatever it holds. AND binds before OR, parentheses group.
  auto term = [&](const std::string& conjunct) {
    std::smatch match;
    if (std::regex_match(conjunct, match, yesTerm)) {
      EXPECT_TRUE(meansYes(match)) << "not the code of Yes: " << conjunct;
      return yes.count(std::stoi(match[1])) > 0;
    }
    if (std::regex_match(conjunct, match, heldTerm)) return held.count(match[1].matched ? match[1] : match[2]) > 0;
    EXPECT_TRUE(std::regex_match(conjunct, answerOnACopyOrRow)) << "condition outside this walk: " << conjunct;
    return true;
  };
  std::function<bool(const std::string&, std::size_t&)> anyOf;
  auto operand = [&](const std::string& c, std::size_t& at) {
    if (c[at] == '(') {
      ++at;
      const bool value = anyOf(c, at);
      EXPECT_EQ(c[at], ')') << c;
      ++at;
      return value;
    }
    // A term ends at AND, OR or the group's closing parenthesis; a
    // function's own parentheses stay in the term.
    std::size_t end = at;
    for (int depth = 0; end < c.size(); ++end) {
      if (c[end] == '(') ++depth;
      if (c[end] == ')' && depth-- == 0) break;
      if (depth == 0 && (c.compare(end, 5, " AND ") == 0 || c.compare(end, 4, " OR ") == 0)) break;
    }
    const bool value = term(c.substr(at, end - at));
    at = end;
    return value;
  };
  auto allOf = [&](const std::string& c, std::size_t& at) {
    bool all = operand(c, at);
    while (c.compare(at, 5, " AND ") == 0) {
      at += 5;
      all = operand(c, at) && all;
    }
    return all;
  };
  anyOf = [&](const std::string& c, std::size_t& at) {
    bool any = allOf(c, at);
    while (c.compare(at, 4, " OR ") == 0) {
      at += 4;
      any = allOf(c, at) || any;
    }
    return any;
  };
  auto holds = [&](const std::string& condition) {
    std::size_t at = 0;
    return condition.empty() || anyOf(condition, at);
  };
  std::set<int32_t> forms;
  int32_t at = static_cast<TTutorialTitle*>(m.Language.TutorialTitles.At(0))->StartSection;
  for (int steps = 0; at >= 0 && steps < 500; ++steps) {
    TTutorialData* page = m.Pages[at].get();
    if (!page) {
      ADD_FAILURE() << "step to " << at << ", which has no page";
      break;
    }
    auto* section = static_cast<TTutorialSection*>(m.Language.Forms.Find(at));
    EXPECT_TRUE(holds(section->Condition)) << "the walk enters section " << at << " whose condition fails";
    if (page->FormNumber > 0) forms.insert(page->FormNumber);
    for (const TFormRef& link : page->PageLinks) forms.insert(int32_t{link.FormNo});  // a packed record
    at = -1;
    for (int32_t i = 0; i < page->Cases.Count(); ++i) {
      const TTutorialCaseItem& c = page->Cases.Case(i);
      if (c.Kind == 1 || c.Kind == 2) continue;  // a single copy or row
      if (holds(c.Condition)) {
        at = c.Target;
        break;
      }
    }
  }
  EXPECT_EQ(at, -1) << "the walk does not end";
  return forms;
}

TEST(InterviewData, EachPageQuestionAnsweredYesLeadsToItsPages) {
  const std::set<int32_t> supplementary = {28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                                           41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
  const struct {
    std::set<int> Yes;
    std::set<int32_t> Pages;
    std::set<std::string> Held = {};
  } cases[] = {
      // The guide's own answers (SA100 choices 85 on), and the return's
      // questions as the calculation answers them from the pages it holds.
      {{85}, {28}},                 // employment
      {{2}, {28}},                  // an employment page the return holds
      {{86}, {35, 36, 37, 38}},     // share schemes
      {{87}, {39}},                 // self-employment
      {{87, 55}, {39, 40}},         // and the Lloyd's page for a name
      {{55}, {40}},                 // a name alone: no business of their own
      {{6}, {40}, {"SA103L"}},      // a Lloyd's page the return holds
      {{6}, {39}, {"SA103"}},       // a business page the return holds
      {{2}, {28, 30}, {"SA101M"}},  // a minister's page the return holds
      {{2}, {28, 31}, {"SA101MP"}},
      {{2}, {28, 34}, {"SA101MSP"}},
      {{85, 75}, {28, 30}},  // a minister of religion
      {{85, 76}, {28, 31}},  // a Member of Parliament
      {{85, 77}, {28, 32}},  // and of each assembly
      {{85, 78}, {28, 33}},
      {{85, 79}, {28, 34}},
      {{88}, {41}},                  // partnership
      {{89}, {42}},                  // land and property
      {{91}, {43, 44, 45, 46, 47}},  // foreign, by any of its questions
      {{93}, {48}},                  // trusts
      {{95}, {49, 50}},              // capital gains, by any of its questions
      {{97}, {51}},                  // non-residence
      {{22}, {51}},                  // a claim on the non-residence page the return holds
      {{}, {}},                      // no page at all
      {{85, 97}, {28, 51}},
  };
  std::set<int32_t> reached;
  for (const auto& c : cases) {
    std::set<int32_t> onTheWay;
    for (int32_t form : FormsOnTheWay(c.Yes, c.Held))
      if (supplementary.count(form)) onTheWay.insert(form);
    EXPECT_EQ(onTheWay, c.Pages) << "answers Yes: " << (c.Yes.empty() ? -1 : *c.Yes.begin())
                                 << (c.Held.empty() ? "" : ", holds " + *c.Held.begin());
    reached.insert(onTheWay.begin(), onTheWay.end());
  }
  EXPECT_EQ(reached, supplementary);
}

TEST(InterviewData, PagesAskThePageQuestionsAndStepOnlyToPages) {
  ModuleInterview& m = Interview();
  modc::DictionaryResource& dictionary = m.Dictionary;
  for (auto& [number, page] : m.Pages) {
    ASSERT_NE(page, nullptr) << number;
    auto* section = static_cast<TTutorialSection*>(m.Language.Forms.Find(number));
    EXPECT_EQ(page->Title, section->Title);
    EXPECT_FALSE(page->Title.empty()) << number;
    for (int32_t i = 0; i < page->Cases.Count(); ++i)
      EXPECT_TRUE(m.Pages.count(page->Cases.Case(i).Target)) << number << " steps to a section without a page";
    for (const TFormRef& link : page->PageLinks) {
      TFormInformationAbstract* form = m.Language.Forms.Find(link.FormNo);
      ASSERT_NE(form, nullptr) << number;
      EXPECT_NE(form->GetFormKind(), kFormKindInterviewSection);
    }
  }
  // Each page question is asked on an interview page in the guide's own
  // field: its dictionary item has a place there.
  for (int16_t question : {85, 86, 87, 88, 89, 90, 93, 94, 97}) {
    TFieldDictionaryItem* item = dictionary.Dictionary.Find({m.Group("SA100"), 0, 0, question, kQRefChoice});
    ASSERT_NE(item, nullptr) << "SA100.B" << question;
    bool onInterviewPage = false;
    for (const TXRef& link : item->Links) {
      if (!m.Pages.count(link.Form)) continue;
      onInterviewPage = true;
      EXPECT_NE(dictionary.FieldDefinitions.Find(TFieldInformation::MakeNumber(link.Field, link.Form)), nullptr);
    }
    EXPECT_TRUE(onInterviewPage) << "SA100.B" << question;
  }
}

// A box's definition as an entry: without the row commands of the table
// it stands in on its form (the interview asks a row's box on its own).
TFieldDefinition AsAnEntry(TFieldDefinition definition) {
  definition.Flags &= static_cast<uint8_t>(~(kFieldFlagTableRows | kFieldFlagTableColumns));
  definition.EntryFlags &= static_cast<uint8_t>(~kEntryAddRow);
  return definition;
}

// Every box the interview asks is a box of a form, defined as its form
// defines it: an entry in the interview is stored and recalculated as one
// on the form.
TEST(InterviewData, EveryQuestionIsItsFormsBox) {
  ModuleInterview& m = Interview();
  int asked = 0;
  for (auto& [number, page] : m.Pages) {
    for (int32_t i = 0; i < page->Count(); ++i) {
      const auto* question = dynamic_cast<const THTMLField*>(page->Object(i));
      if (question == nullptr) continue;
      ++asked;
      TFieldDictionaryItem* item = m.Dictionary.Dictionary.Find(question->FieldRef);
      ASSERT_NE(item, nullptr) << "section " << number;
      ASSERT_FALSE(item->Links.empty());
      const int32_t home = item->Links[0].Form;
      ASSERT_FALSE(m.Pages.count(home)) << "section " << number << " asks a field no form shows";
      std::unique_ptr<THTMLData> form = LoadPage<THTMLData>(CompiledModuleData().Module, home);
      ASSERT_NE(form, nullptr) << "form " << home;
      const THTMLField* box = FieldOn(*form, question->FieldRef);
      ASSERT_NE(box, nullptr) << "form " << home;
      EXPECT_EQ(AsAnEntry(question->Definition), AsAnEntry(box->Definition))
          << "section " << number << ", form " << home;
      EXPECT_EQ(question->ChoiceList, box->ChoiceList) << "section " << number << ", form " << home;
    }
  }
  EXPECT_GT(asked, 40);
}

// ---- The compiler over small sources ----

std::vector<modc::SourceFile> Sources(const std::string& interview) {
  return {{"groups.txt",
           "resource INDEX\ngroup \"Page\" numbers=2 texts=1 choices=3\n"
           "group \"Copies\" kind=copies numbers=1 id=7\n"},
          {"index.txt", "resource INDEX\n"},
          {"forms.txt",
           "resource FORMS\nform 5 short=\"P\" caption=\"Page\" groups=Page\n"
           "box \"1\" field=0 kind=choice choices=\"2:Yes,1:No\" caption=\"Any?\"\n"},
          {"interview.txt", "resource INTERVIEW\n" + interview}};
}

// The build's error for the interview, the form's page given FormLines
// more; "(compiled)" when it builds.
std::string InterviewCompileError(const std::string& interview, const std::string& formLines = "") {
  std::vector<modc::SourceFile> sources = Sources(interview);
  sources[2].Text += formLines;
  try {
    modc::CompileSources(sources);
  } catch (const modc::ESourceError& e) {
    return e.what();
  }
  return "(compiled)";
}

const char kTree[] =
    "section 20 name=\"Root\"\n"
    "section 21 parent=20 name=\"Ask\" caption=\"Question\"\n"
    "page heading=\"Lloyd's question\" form=5\n"
    "text \"Answer it.\"\n"
    "helptext \"Read the notes.\"\n"
    "helptext \"Then answer.\"\n"
    "ask \"1\" field=0 group=Page kind=choice caption=\"Any?\"\n"
    "ask \"T\" field=0 group=Page kind=text caption=\"Which?\"\n"
    "link 5\n"
    "case target=22 if=\"Page.B[0]='Yes'\"\n"
    "case target=23\n"
    "section 22 parent=20 name=\"Each\" group=Copies copynoun=\"copy\" title=\"'Copy'\"\n"
    "page heading=\"Each copy\"\n"
    "case target=22 repeat=copies\n"
    "case target=23\n"
    "section 23 parent=22 name=\"End\" condition=\"Page.B[0] <> 'No'\"\n"
    "page heading=\"End\"\n";

// The tree's sources: the copy family its steps 22 and 23 walk names them.
std::vector<modc::SourceFile> TreeSources(const std::string& familyLinks = "5:22:0,5:23:0") {
  std::vector<modc::SourceFile> sources = Sources(kTree);
  sources[1].Text += "combination links=" + familyLinks + " groups=Copies\n";
  return sources;
}

TEST(InterviewCompiler, SectionsPagesAndFieldsComeOutLinked) {
  CompiledModule module = modc::CompileSources(TreeSources());
  modc::LanguageIndexResource language;
  language.Read(module.Module.at("LANGUAGEINDEX"));
  LinkSections(language.Forms);
  auto* root = dynamic_cast<TTutorialSection*>(language.Forms.Find(20));
  auto* ask = dynamic_cast<TTutorialSection*>(language.Forms.Find(21));
  auto* each = dynamic_cast<TTutorialSection*>(language.Forms.Find(22));
  auto* end = dynamic_cast<TTutorialSection*>(language.Forms.Find(23));
  ASSERT_TRUE(root && ask && each && end);
  EXPECT_EQ(root->GetChildSections()->Count(), 2);
  EXPECT_EQ(end->GetParent(), each);
  EXPECT_EQ(each->Order, 1);
  EXPECT_EQ(each->GroupIndex, 0);  // "Copies" sorts first
  EXPECT_EQ(each->GroupId, 7);
  EXPECT_EQ(end->GetGroupId(), 7);
  EXPECT_EQ(end->FindSectionText2(), each);
  // No page for a section without a page line; a title from the heading.
  EXPECT_FALSE(module.Module.count("20"));
  EXPECT_EQ(ask->Title, "'Lloyd''s question'");
  EXPECT_EQ(ask->FirstField, (TQReference{1, 0, 0, 0, kQRefChoice}));
  EXPECT_EQ(each->FirstField, NoQReference());

  std::unique_ptr<TTutorialData> page = LoadPage(module.Module, 21);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Title, ask->Title);
  EXPECT_EQ(page->FormNumber, 5);
  EXPECT_EQ(page->Group, -1);
  ASSERT_EQ(page->PageLinks.size(), 1u);
  EXPECT_EQ(int32_t{page->PageLinks[0].FormNo}, 5);
  // The heading is the title above the page, not a line of it; the link is
  // a line of the page that opens the form in the interview's pop-up.
  const THTMLText* link = nullptr;
  for (int32_t i = 0; i < page->Count(); ++i) {
    const auto* text = dynamic_cast<const THTMLText*>(page->Object(i));
    if (text == nullptr) continue;
    EXPECT_NE(text->Text, "Lloyd's question");
    if (!text->Links.empty()) link = text;
  }
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Text, "Page");
  EXPECT_EQ(link->Links[0].Target, 5);
  EXPECT_EQ(link->Links[0].Flags, 0x84) << "at the page's copy, in the pop-up";
  // Help: the section's own help page unless the page names one, the
  // page's help lines, and a box's help from its description on the forms.
  EXPECT_EQ(page->HelpContext, 1021);
  EXPECT_EQ(page->HelpText, "Read the notes. Then answer.");
  ASSERT_EQ(page->Cases.Count(), 2);
  // The rules name the answer; they are stored with its code.
  EXPECT_EQ(page->Cases.Case(0).Condition, "Page.B[0]=2");
  EXPECT_EQ(end->Condition, "Page.B[0] <> 1");
  EXPECT_EQ(page->Cases.Case(0).Target, 22);
  // The question takes its form's list, coded 2 and 1, so it is a list and not a yes/no.
  const THTMLField* question = nullptr;
  for (int32_t i = 0; i < page->Count() && !question; ++i) question = dynamic_cast<const THTMLField*>(page->Object(i));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->ChoiceList, std::string("\2Yes\0\1No\0\0\0", 11));
  EXPECT_EQ(question->Definition.FieldType, 7);
  EXPECT_EQ(question->HelpText, "Any?");
  std::unique_ptr<TTutorialData> repeat = LoadPage(module.Module, 22);
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(repeat->Group, 0);
  EXPECT_EQ(repeat->Cases.Case(0).Kind, 1);
  EXPECT_TRUE(module.Language.count("21")) << "interview pages are language resources";

  // The field on the form keeps the form as its home; the new one lives on
  // the interview page.
  modc::DictionaryResource dictionary;
  dictionary.Read(module.Module.at("DICTIONARY"));
  TFieldDictionaryItem* onForm = dictionary.Dictionary.Find({1, 0, 0, 0, kQRefChoice});
  ASSERT_NE(onForm, nullptr);
  ASSERT_EQ(onForm->Links.size(), 2u);
  EXPECT_EQ(onForm->Links[1], (TXRef{kXRefSecondaryPlace, 21, 1}));
  TFieldDictionaryItem* onlyHere = dictionary.Dictionary.Find({1, 0, 0, 0, kQRefText});
  ASSERT_NE(onlyHere, nullptr);
  EXPECT_EQ(onlyHere->Description, "Which?");
  ASSERT_EQ(onlyHere->Links.size(), 1u);
  EXPECT_EQ(onlyHere->Links[0], (TXRef{kXRefMainPlace, 21, 2}));
  EXPECT_NE(dictionary.FieldDefinitions.Find(TFieldInformation::MakeNumber(2, 21)), nullptr);
}

// A question about a box of a form is that box (a choice of the user's, a
// figure recalculating), with its list, type and limits as the form has
// them, so an entry in the interview is stored and recalculated as one on
// the form.
TEST(InterviewCompiler, AQuestionOfAFormsBoxIsThatBox) {
  std::vector<modc::SourceFile> sources = Sources(
      "section 20 name=\"S\"\npage heading=\"P\"\n"
      "ask \"1\" field=0 group=Page kind=choice\nask \"1A\" field=2 group=Page kind=choice\n"
      "ask \"2.1\" field=1 group=Page help=\"Own help\"\n");
  sources[2].Text +=
      "box \"1A\" field=2 kind=choice choices=\"2:Yes,1:No\" caption=\"Worked?\" recalc\n"
      "box \"2.1\" field=1 decimals=2 min=0 max=500 caption=\"Paid\" recalc\n";
  CompiledModule module = modc::CompileSources(sources);
  std::unique_ptr<THTMLData> form = LoadPage<THTMLData>(module.Module, 5);
  std::unique_ptr<TTutorialData> page = LoadPage(module.Module, 20);
  ASSERT_TRUE(form && page);
  for (const TQReference ref : {TQReference{1, 0, 0, 0, kQRefChoice}, TQReference{1, 0, 0, 1, kQRefNumber},
                                TQReference{1, 0, 0, 2, kQRefChoice}}) {
    const THTMLField* onForm = FieldOn(*form, ref);
    const THTMLField* asked = FieldOn(*page, ref);
    ASSERT_TRUE(onForm && asked) << "field " << ref.Field;
    EXPECT_EQ(asked->Definition, onForm->Definition) << "field " << ref.Field;
    EXPECT_EQ(asked->ChoiceList, onForm->ChoiceList) << "field " << ref.Field;
    EXPECT_EQ(asked->Minimum, onForm->Minimum) << "field " << ref.Field;
    EXPECT_EQ(asked->Maximum, onForm->Maximum) << "field " << ref.Field;
  }
  const THTMLField* question = FieldOn(*page, {1, 0, 0, 2, kQRefChoice});
  EXPECT_NE(question->Definition.Flags & kFieldFlagRecalculate, 0);
  EXPECT_EQ(question->Definition.DisplayOption, FieldOn(*form, {1, 0, 0, 2, kQRefChoice})->Definition.DisplayOption);
  EXPECT_EQ(FieldOn(*page, {1, 0, 0, 1, kQRefNumber})->HelpText, "Own help");
}

// A step asks the numbered boxes of a form in the order the form shows them.
TEST(InterviewCompiler, AStepAsksTheNumberedBoxesOfAFormInTheFormsOrder) {
  auto compile = [](const std::string& asks) {
    return InterviewCompileError("section 20 name=\"S\"\npage heading=\"P\"\n" + asks,
                                 "box \"1A\" field=2 kind=choice choices=\"2:Yes,1:No\" caption=\"Worked?\"\n"
                                 "box \"2.1\" field=1 caption=\"Paid\"\nbox \"\" field=0 kind=text caption=\"Name\"\n");
  };
  EXPECT_EQ(compile("ask \"\" field=0 group=Page kind=text\nask \"1\" field=0 group=Page kind=choice\n"
                    "ask \"2.1\" field=1 group=Page\n"),
            "(compiled)")
      << "a box without a number stands where the question puts it";
  EXPECT_NE(compile("ask \"1\" field=0 group=Page kind=choice\nask \"2.1\" field=1 group=Page\n"
                    "ask \"1A\" field=2 group=Page kind=choice\n")
                .find("interview.txt:6: ask: this box stands on form 5 before the one asked on line 5"),
            std::string::npos);
}

// A question never asks a box the calculation fills, always ("calc") or
// from its working sheet or the pages held ("override"), the return's own
// Yes/No questions among them: an answer there would stand as an override.
TEST(InterviewCompiler, AQuestionAsksNoBoxTheCalculationFills) {
  const struct {
    const char* Box;
    const char* Ask;
    bool OnTheReturn;
    bool Refused;
  } cases[] = {
      {"box \"2\" field=1 caption=\"Total\" calc override", "ask \"2\" field=1 group=Page", true, true},
      {"box \"2\" field=1 caption=\"Total\" calc", "ask \"2\" field=1 group=Page", false, true},
      {"box \"Q\" field=1 kind=choice choices=\"2:Yes,1:No\" caption=\"Any?\" calc override",
       "ask \"Q\" field=1 group=Page kind=choice", false, true},
      {"box \"Q\" field=1 kind=choice choices=\"2:Yes,1:No\" caption=\"Any?\" calc",
       "ask \"Q\" field=1 group=Page kind=choice", true, true},
      // The return's own question, worked out from the pages it holds.
      {"box \"Q\" field=1 kind=choice choices=\"2:Yes,1:No\" caption=\"Any?\" calc override",
       "ask \"Q\" field=1 group=Page kind=choice", true, true},
      // A box a working sheet totals into.
      {"box \"2\" field=1 caption=\"Paid\" override recalc", "ask \"2\" field=1 group=Page", false, true},
      {"box \"2\" field=1 caption=\"Paid\" recalc", "ask \"2\" field=1 group=Page", false, false},
  };
  for (const auto& c : cases) {
    std::vector<modc::SourceFile> sources =
        Sources(std::string("section 20 name=\"S\"\npage heading=\"P\"\n") + c.Ask + "\n");
    sources[2].Text += std::string(c.Box) + "\n";
    if (c.OnTheReturn) sources[1].Text += "defaultform 5\n";
    std::string error = "(compiled)";
    try {
      modc::CompileSources(sources);
    } catch (const modc::ESourceError& e) {
      error = e.what();
    }
    EXPECT_EQ(error.find("1 questions ask a box that the calculation fills") != std::string::npos, c.Refused)
        << c.Box << " -> " << error;
  }
}

// The build names every such question at once, with its line and its box,
// so the whole list can be worked through.
TEST(InterviewCompiler, TheBuildListsEveryQuestionOnABoxTheCalculationFills) {
  const std::string error = InterviewCompileError(
      "section 20 name=\"S\"\npage heading=\"P\"\n"
      "ask \"2\" field=0 group=Page\n"
      "ask \"3\" field=1 group=Page\n"
      "ask \"4\" field=0 group=Page kind=text\n"
      "ask \"\" field=1 group=Page kind=choice\n",
      "box \"2\" field=0 caption=\"Total\" override recalc\n"
      "box \"3\" field=1 caption=\"Paid\" recalc\n"
      "box \"4\" field=0 kind=text caption=\"Tax\" calc\n"
      "box \"\" field=1 kind=choice choices=\"2:Yes,1:No\" caption=\"Any?\" calc override\n");
  EXPECT_NE(error.find("interview.txt:4: ask: 3 questions ask a box that the calculation fills"), std::string::npos)
      << error;
  EXPECT_NE(error.find("\n  interview.txt:4: box 2 of form 5\n  interview.txt:6: box 4 of form 5\n"
                       "  interview.txt:7: box \"Any?\" of form 5"),
            std::string::npos)
      << error;
  EXPECT_EQ(error.find("box 3 of form 5"), std::string::npos) << "box 3 is the user's: " << error;
}

// On the forms the guide walks, every box the user fills in is asked or left
// to its form with a reason; the build lists, form by form, those that are
// neither.
TEST(InterviewCompiler, EveryEntryBoxOfAWalkedFormIsAskedOrLeftWithAReason) {
  const std::string boxes =
      "box \"2\" field=0 caption=\"Paid\"\n"
      "box \"3\" field=1 caption=\"Total\" calc\n"
      "box \"\" field=0 kind=text caption=\"Name\"\n";
  const std::string page = "section 20 name=\"S\"\npage heading=\"P\"\nask \"1\" field=0 group=Page kind=choice\n";
  auto compile = [&](const std::string& interview) { return InterviewCompileError(page + interview, boxes); };
  const std::string unasked = compile("everybox forms=5\n");
  EXPECT_NE(unasked.find("2 boxes"), std::string::npos) << unasked;
  EXPECT_NE(unasked.find("form 5 P: 2: 2 \"Name\""), std::string::npos)
      << "the calculated box 3 is not listed: " << unasked;
  EXPECT_NE(unasked.find("interview.txt:5"), std::string::npos) << "at the everybox line: " << unasked;
  EXPECT_EQ(compile("ask \"\" field=0 group=Page kind=text\nask \"2\" field=0 group=Page\neverybox forms=5\n"),
            "(compiled)");
  EXPECT_EQ(compile("ask \"2\" field=0 group=Page\neverybox forms=5\n"
                    "formonly field=0 group=Page kind=text reason=\"The form's own words\"\n"),
            "(compiled)");
  EXPECT_EQ(compile("ask \"2\" field=0 group=Page\n"), "(compiled)") << "only the walked forms are checked";

  const struct {
    const char* Interview;
    const char* Message;
  } refused[] = {
      {"formonly field=0 group=Page kind=text\n", "reason="},
      {"everybox forms=5\nformonly field=0 group=Page reason=\"r\"\nask \"2\" field=0 group=Page\n",
       "a question asks this box"},
      {"everybox forms=5\nformonly field=1 group=Page reason=\"r\"\n", "no entry box of a form the guide walks"},
      {"formonly field=0 group=Page reason=\"r\"\nformonly field=0 group=Page reason=\"s\"\n", "already left"},
      {"everybox forms=6\n", "form 6 has no page with boxes"},
      {"everybox forms=5\neverybox forms=5\n", "given once"},
  };
  for (const auto& c : refused) {
    const std::string error = compile(c.Interview);
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.Interview << " -> " << error;
  }
}

// The check reaches the walked form's working page; a box the calculation
// fills in some cases only ("override" without "calc") is the calculation's
// to fill from what it reads, so no question asks it and none must.
TEST(InterviewCompiler, AWorkingPagesInputIsAnEntryBoxAndAnOverridableBoxIsNot) {
  auto compile = [](const std::string& asks) {
    return InterviewCompileError(
        "section 20 name=\"S\"\npage heading=\"P\"\nask \"1\" field=0 group=Page kind=choice\n" + asks +
            "everybox forms=5\n",
        "box \"2\" field=0 caption=\"Brought forward\" override recalc\n"
        "box \"3\" field=1 caption=\"Total\" calc override\n"
        "form 6 short=\"PW\" caption=\"Page: working\" groups=Page working=5\n"
        "box \"\" field=1 kind=choice choices=\"2:Yes,1:No\" caption=\"Adjusted\" recalc\n");
  };
  const std::string unasked = compile("");
  EXPECT_NE(unasked.find("1 boxes"), std::string::npos) << unasked;
  EXPECT_EQ(unasked.find("form 5 P"), std::string::npos) << "boxes 2 and 3 are the calculation's: " << unasked;
  EXPECT_NE(unasked.find("form 6 PW: 1: \"Adjusted\""), std::string::npos) << unasked;
  EXPECT_EQ(compile("ask \"\" field=1 group=Page kind=choice\n"), "(compiled)");
}

// Deleting a copy deletes the records of the guide's steps at that copy
// only through the secondary places of its family: a step over the copies,
// at any depth, that the family does not name stops the build.
TEST(InterviewCompiler, AFamilyTheGuideWalksNamesEachOfItsStepsAsASecondaryPlace) {
  EXPECT_NO_THROW(modc::CompileSources(TreeSources()));
  for (const char* links : {"5:22:0", "5:23:0"}) {
    std::string error = "(compiled)";
    try {
      modc::CompileSources(TreeSources(links));
    } catch (const modc::ESourceError& e) {
      error = e.what();
    }
    const std::string missing = std::string(links) == "5:22:0" ? "5:23:0" : "5:22:0";
    EXPECT_NE(error.find("(" + missing + ")"), std::string::npos) << links << " -> " << error;
  }
  std::string error = "(compiled)";
  try {
    modc::CompileSources(TreeSources("5:22:0,5:23:0,5:21:0"));
  } catch (const modc::ESourceError& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("names 21 as a secondary place"), std::string::npos) << error;
}

TEST(InterviewCompiler, SectionsDumpToTextThatCompilesToTheSameBytes) {
  CompiledModule module = modc::CompileSources(TreeSources());
  for (const char* name : {"LANGUAGEINDEX", "21", "22"}) {
    const std::vector<uint8_t>& bytes = module.Module.at(name);
    modc::ResourceMap again = modc::CompileDump("dump", moddump::DumpResource(name, bytes));
    EXPECT_EQ(again.at(name), bytes) << name;
  }
}

TEST(InterviewCompiler, RefusesBrokenSections) {
  const std::string page = "page heading=\"P\"\n";
  const struct {
    std::string Source;
    const char* Message;
  } cases[] = {
      {"section 5 name=\"S\"\n", "has the number of form P"},
      {"section 20 name=\"S\"\nsection 20 name=\"T\"\n", "section 20 twice"},
      {"section 20 name=\"S\" parent=30\n", "parent 30 is not a section"},
      {"section 20 name=\"S\" parent=21\nsection 21 name=\"T\" parent=20\n", "run in a loop"},
      {"section 20 name=\"S\"\nsection 21 name=\"s\"\n", "unique name s is taken"},
      {"section 20 name=\"P\"\n", "unique name P is taken"},
      {"section 20\n", "needs name="},
      {"section 20 name=\"S\" rownoun=\"row\"\n", "belong to a section with group="},
      {"section 20 name=\"S\" group=Nothing\n", "no group named Nothing"},
      {"section 20 name=\"S\"\n" + page + "case target=21\nsection 21 name=\"T\"\n", "not a section with a page"},
      {"section 20 name=\"S\"\n" + page + "case target=20 repeat=copies if=\"1\"\n", "no condition"},
      {"section 20 name=\"S\"\n" + page + "link 20\n", "form 20 has no form definition"},
      // A step reads apart from its parent, by caption and by title.
      {"section 20 name=\"S\" caption=\"Pensions\"\nsection 21 name=\"T\" parent=20 caption=\"Pensions\"\n",
       "the caption Pensions is its parent section 20's"},
      {"section 20 name=\"S\" caption=\"A\"\npage heading=\"Pensions\"\n"
       "section 21 name=\"T\" parent=20 caption=\"B\"\npage heading=\"Pensions\"\n",
       "is its parent section 20's"},
      {"section 20 name=\"S\"\npage form=6\n", "form 6 has no form definition"},
      {"section 20 name=\"S\"\n" + page + "ask \"Q\" field=3 group=Page kind=choice\n", "has no choice field 3"},
      {"section 20 name=\"S\"\n" + page + "ask \"2\" field=0 group=Page kind=choice\n", "box 2 is box 1 on the forms"},
      {"section 20 name=\"S\"\n" + page + "ask \"1\" field=0 group=Page kind=choice choices=\"1:Yes,0:No\"\n",
       "the field's form gives its choices"},
      {"section 20 name=\"S\"\n" + page + "ask \"1\" field=0 group=Page kind=choice type=list\n",
       "the field's form gives its type"},
      {"section 20 name=\"S\"\ntext \"x\"\n", "a page line comes first"},
      {"section 20 name=\"S\"\nhelptext \"x\"\n", "a page line comes first"},
      {"text \"x\"\n", "comes before any section"},
      {"section 20 name=\"S\"\n" + page + page, "has a page already"},
      {"section 20 name=\"S\" colour=1\n", "colour"},
      {"section 20 name=\"S\"\n" + page + "case target=20 if=\"Nothing.B[0]=2\"\n", "step condition"},
      {"section 20 name=\"S\"\n" + page + "case target=20 if=\"Page.B[0]='Maybe'\"\n", "has no choice Maybe"},
      {"section 20 name=\"S\" condition=\"Page.B[1]='Yes'\"\n", "Page.B[1] has no choice list"},
      {"section 20 name=\"S\"\npage onenter=\"Page.B[9] := 1\"\n", "onenter"},
      {"section 20 name=\"S\"\n" + page + "ask \"C\" field=0 group=Copies\n", "group Copies has copies"},
      {"section 20 name=\"S\"\nsection 21 parent=20 name=\"A\" caption=\"Step\"\n"
       "section 22 parent=20 name=\"B\" caption=\"Step\"\n",
       "the caption Step is section 21's too"},
      {"section 20 name=\"S\"\nsection 21 parent=20 name=\"A\" caption=\"A\"\n" + page +
           "section 22 parent=20 name=\"B\" caption=\"B\"\n" + page,
       "the title 'P' is section 21's too"},
      // Next goes from A to C, then back up the tree to C's parent B.
      {"section 20 name=\"S\"\nsection 21 parent=20 name=\"A\"\npage heading=\"A\"\ncase target=23\n"
       "section 22 parent=20 name=\"B\"\npage heading=\"B\"\n"
       "section 23 parent=22 name=\"C\"\npage heading=\"C\"\ncase target=22\n",
       "Next leads back to section 22, which the tree lists before this step"},
      {"section 20 name=\"S\" order=1\n", "order= is the compiler's"},
  };
  for (const auto& c : cases) {
    std::string error = InterviewCompileError(c.Source);
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.Source << " -> " << error;
    EXPECT_NE(error.find("interview.txt:"), std::string::npos) << error;
  }
  // Sections belong in the interview's own resource.
  auto sources = Sources("");
  sources.push_back({"language.txt", "resource LANGUAGEINDEX\nsection 20 name=\"S\"\n"});
  try {
    modc::CompileSources(sources);
    ADD_FAILURE() << "a section in the language index compiled";
  } catch (const modc::ESourceError& e) {
    EXPECT_NE(std::string(e.what()).find("INTERVIEW"), std::string::npos) << e.what();
  }
}

}  // namespace
