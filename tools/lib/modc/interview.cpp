#include "tools/lib/modc/interview.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "framework/errors.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "platform/cp1252.h"
#include "tools/lib/modc/choicelist.h"
#include "tools/lib/modc/expressioncheck.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/pagegen/pagegen.h"

namespace modc {

namespace {

// A plain text as a text literal of the expression language.
std::string TextLiteral(const std::string& text) {
  std::string literal = "'";
  for (char c : text) {
    if (c == '\'') literal += '\'';
    literal += c;
  }
  return literal + "'";
}

pagegen::PageFieldType AskType(const Directive& d, const std::string& name) {
  static const std::pair<const char*, pagegen::PageFieldType> types[] = {
      {"text", pagegen::PageFieldType::Text},     {"amount", pagegen::PageFieldType::Amount},
      {"number", pagegen::PageFieldType::Number}, {"date", pagegen::PageFieldType::Date},
      {"list", pagegen::PageFieldType::List},     {"checkbox", pagegen::PageFieldType::CheckBox},
      {"yesno", pagegen::PageFieldType::YesNo}};
  for (const auto& [text, type] : types)
    if (name == text) return type;
  d.Fail("an asked field is text, amount, number, date, list, checkbox or yesno, not " + name);
}

// The box an ask line puts on its page. A field a form shows is that
// form's box: an entry here is stored, overridden and recalculated as it is
// there. A field no form shows takes the type, list and decimals the line gives.
pagegen::PageFieldDef AskedField(const Directive& d, const TQReference& ref, const FormFieldDefinitions& formFields) {
  if (auto onForm = formFields.find(UnusedKeyOf(ref)); onForm != formFields.end()) {
    if (d.Has("choices")) d.Fail("the field's form gives its choices; the question takes them from there");
    if (d.Has("type") || d.Has("decimals"))
      d.Fail("the field's form gives its type and decimals; the question takes them from there");
    pagegen::PageFieldDef field = onForm->second;
    // The form's links and help context lead from its page; the question has its own.
    field.Links.clear();
    field.HelpContext = 0;
    return field;
  }
  pagegen::PageFieldDef field;
  field.Group = ref.Form;
  field.FieldIndex = ref.Field;
  field.ValueKind = ref.Kind;
  field.Choices = ChoicesOf(d, d.Text("choices"));
  field.InputType = d.Has("type") ? AskType(d, d.Text("type")) : DefaultInputType(ref.Kind, field.Choices);
  field.Decimals = static_cast<uint8_t>(d.Int("decimals", 0, 0, 4));
  return field;
}

bool IsSection(TFormInformationAbstract* entry) {
  return entry != nullptr && entry->GetFormKind() == kFormKindInterviewSection;
}

}  // namespace

TTutorialSection* MakeSectionDefinition(const Directive& d, IndexResource* groups) {
  d.ArgCount(1, 1);
  d.Allow({"parent", "name", "caption", "title", "condition", "group", "groupid", "copynoun", "rownoun", "first",
           "help", "use", "order"});
  auto section = std::make_unique<TTutorialSection>();
  section->Number = static_cast<int32_t>(d.ArgInt(0, 0, 65535));
  section->ParentNumber = static_cast<int32_t>(d.Int("parent", -1, -1, INT32_MAX));
  section->Name = d.Text("name");
  section->SetCaption(d.Text("caption"));
  section->Title = d.Text("title");
  section->Condition = d.Text("condition");
  section->UseExpression = d.Text("use");
  section->HelpContext = static_cast<int32_t>(d.Int("help", 0, INT32_MIN, INT32_MAX));
  section->Order = static_cast<int16_t>(d.Int("order", 0, -32768, 32767));
  if (d.Has("first")) section->FirstField = ParseRef(d, d.Text("first"), groups);
  int16_t familyOfGroup = -1;
  if (d.Has("group")) {
    if (groups) {
      section->GroupIndex = groups->GroupOf(d, d.Text("group"));
      familyOfGroup = groups->Groups.Item(section->GroupIndex)->Attributes.GroupId;
    } else {
      section->GroupIndex = static_cast<int32_t>(d.Int("group", -1, -1, INT32_MAX));
    }
  }
  section->GroupId = static_cast<int16_t>(d.Int("groupid", familyOfGroup, -32768, 32767));
  section->RowNoun = d.Text("rownoun");
  section->CopyNoun = d.Text("copynoun");
  // The stored form keeps the nouns only for a repeating section.
  if (section->GroupIndex < 0 && (!section->RowNoun.empty() || !section->CopyNoun.empty()))
    d.Fail("rownoun and copynoun belong to a section with group=");
  return section.release();
}

std::string PrintSectionDefinition(TTutorialSection& s) {
  std::ostringstream out;
  out << "section " << s.Number << " parent=" << s.ParentNumber << " name=" << Quote(s.Name)
      << " caption=" << Quote(s.Caption()) << " title=" << Quote(s.Title) << " condition=" << Quote(s.Condition)
      << " use=" << Quote(s.UseExpression) << " help=" << s.HelpContext << " order=" << s.Order
      << " groupid=" << s.GroupId;
  if (!(s.FirstField == NoQReference())) out << " first=" << PrintRef(s.FirstField);
  if (s.GroupIndex >= 0)
    out << " group=" << s.GroupIndex << " rownoun=" << Quote(s.RowNoun) << " copynoun=" << Quote(s.CopyNoun);
  out << "\n";
  return out.str();
}

InterviewBuilder::SectionSource& InterviewBuilder::Current(const Directive& d) {
  if (sections_.empty()) d.Fail("comes before any section");
  return sections_.back();
}

// The forms the guide walks and the boxes of theirs it leaves to them.
bool InterviewBuilder::ApplyCoverage(const Directive& d, IndexResource& index) {
  if (d.Keyword == "everybox") {
    d.ArgCount(0, 0);
    d.Allow({"forms"});
    if (everyBox_) d.Fail("the forms the guide walks are given once");
    everyBox_ = &d;
    std::stringstream list(d.Text("forms"));
    for (std::string number; std::getline(list, number, ',');) {
      try {
        walkedForms_.insert(std::stoi(number));
      } catch (const std::exception&) {
        d.Fail("forms= is a list of form numbers, not " + number);
      }
    }
    return true;
  }
  if (d.Keyword != "formonly") return false;
  d.ArgCount(0, 0);
  d.Allow({"field", "group", "kind", "reason"});
  if (!d.Has("field") || !d.Has("group") || d.Text("reason").empty())
    d.Fail("field=N, group=NAME and reason=\"...\" expected");
  TQReference ref;
  ref.Form = index.GroupOf(d, d.Text("group"));
  ref.Kind = KindOf(d, d.Text("kind", "number"));
  ref.Field = static_cast<int16_t>(d.Int("field", 0, 0, 32767));
  if (!leftToTheForm_.emplace(UnusedKeyOf(ref), LeftToTheForm{&d, d.Text("reason")}).second)
    d.Fail("this box is already left to its form");
  return true;
}

bool InterviewBuilder::Apply(const Directive& d, IndexResource& index) {
  const std::string& k = d.Keyword;
  if (ApplyCoverage(d, index)) return true;
  if (k == "section") {
    if (d.Has("order")) d.Fail("the steps stand in the tree in the order Next walks them: order= is the compiler's");
    SectionSource source;
    source.Where = &d;
    source.Definition.reset(MakeSectionDefinition(d, &index));
    source.FirstGiven = d.Has("first");
    sections_.push_back(std::move(source));
    return true;
  }
  if (k != "page" && k != "text" && k != "helptext" && k != "ask" && k != "link" && k != "case") return false;
  SectionSource& section = Current(d);
  if (k == "page") {
    d.ArgCount(0, 0);
    d.Allow({"heading", "form", "onenter", "help", "topic", "walk"});
    if (section.Page) d.Fail("section " + std::to_string(section.Definition->Number) + " has a page already");
    section.Page = std::make_unique<PageSource>();
    section.Page->Where = &d;
    return true;
  }
  if (!section.Page) d.Fail("a page line comes first");
  PageSource& page = *section.Page;
  if (k == "text") {
    d.ArgCount(1, 1);
    d.Allow({});
    page.Texts.push_back(&d);
  } else if (k == "helptext") {
    d.ArgCount(1, 1);
    d.Allow({});
    page.HelpTexts.push_back(&d);
  } else if (k == "ask") {
    d.ArgCount(1, 1);
    d.Allow({"field", "group", "kind", "caption", "type", "choices", "help", "decimals"});
    if (!d.Has("field") || !d.Has("group")) d.Fail("field=N and group=NAME expected");
    page.Asks.push_back({&d});
  } else if (k == "link") {
    d.ArgCount(1, 1);
    d.Allow({});
    d.ArgInt(0, 0, 65535);
    page.Links.push_back(&d);
  } else {
    d.ArgCount(0, 0);
    d.Allow({"target", "if", "repeat"});
    if (!d.Has("target")) d.Fail("target=N expected");
    Step step{&d, {}};
    step.Case.Target = static_cast<int32_t>(d.Int("target", 0, 0, 65535));
    step.Case.Condition = d.Text("if");
    std::string repeat = d.Text("repeat");
    if (repeat == "copies") {
      step.Case.Kind = 1;
    } else if (repeat == "rows") {
      step.Case.Kind = 2;
    } else if (!repeat.empty()) {
      d.Fail("repeat is copies or rows, not " + repeat);
    }
    if (step.Case.Kind != 0 && !step.Case.Condition.empty()) d.Fail("a repeating step has no condition");
    page.Steps.push_back(step);
  }
  return true;
}

// Numbers, names and parents: a forest of sections that a form never shares
// a number or unique name with, without loops.
void InterviewBuilder::CheckTree(LanguageIndexResource& language) {
  std::map<int32_t, SectionSource*> byNumber;
  std::set<std::string> names;
  for (int32_t i = 0; i < language.Forms.Count(); ++i)
    names.insert(platform::cp1252::FoldAccentsUpper(language.Forms.Entry(i)->GetTemplateName()));
  for (SectionSource& source : sections_) {
    TTutorialSection& s = *source.Definition;
    const Directive& d = *source.Where;
    if (s.Number > 32767) d.Fail("a section number is at most 32767");
    if (TFormInformationAbstract* form = language.Forms.Find(s.Number))
      d.Fail("section " + std::to_string(s.Number) + " has the number of form " + form->GetTemplateName() +
             ": sections and forms share one list and one page per number");
    if (!byNumber.emplace(s.Number, &source).second) d.Fail("section " + std::to_string(s.Number) + " twice");
    if (s.Name.empty()) d.Fail("a section needs name=");
    if (!names.insert(platform::cp1252::FoldAccentsUpper(s.Name.View())).second)
      d.Fail("the unique name " + s.Name.Str() + " is taken");
  }
  for (SectionSource& source : sections_) {
    const Directive& d = *source.Where;
    std::set<int32_t> seen{source.Definition->Number};
    for (int32_t up = source.Definition->ParentNumber; up >= 0;) {
      auto it = byNumber.find(up);
      if (it == byNumber.end()) d.Fail("parent " + std::to_string(up) + " is not a section");
      if (!seen.insert(up).second)
        d.Fail("the parents of section " + std::to_string(source.Definition->Number) + " run in a loop");
      up = it->second->Definition->ParentNumber;
    }
  }
  for (SectionSource& source : sections_) {
    if (!source.Page) continue;
    for (const Step& step : source.Page->Steps) {
      auto it = byNumber.find(step.Case.Target);
      if (it == byNumber.end() || !it->second->Page)
        step.Where->Fail("step target " + std::to_string(step.Case.Target) + " is not a section with a page");
    }
  }
}

std::vector<uint8_t> InterviewBuilder::BuildPage(SectionSource& source, IndexResource& index,
                                                 LanguageIndexResource& language, DictionaryResource& dictionary,
                                                 const FormFieldDefinitions& formFields, const FormBoxes& formBoxes) {
  TTutorialSection& section = *source.Definition;
  PageSource& page = *source.Page;
  const Directive& p = *page.Where;
  auto formOf = [&](const Directive& d, int64_t number) {
    TFormInformationAbstract* form = language.Forms.Find(static_cast<int32_t>(number));
    if (form == nullptr || IsSection(form)) d.Fail("form " + std::to_string(number) + " has no form definition");
    return static_cast<int32_t>(number);
  };

  pagegen::InterviewSpec interviewPage;
  interviewPage.Page.FormNumber = section.Number;
  // The heading is the page's title, which the interview shows above the
  // page: the page itself does not repeat it.
  const std::string heading = p.Text("heading");
  for (const Directive* text : page.Texts)
    interviewPage.Page.Intro += (interviewPage.Page.Intro.empty() ? "" : " ") + text->Arg(0);
  interviewPage.FormNumber = p.Has("form") ? formOf(p, p.Int("form", 0, 0, 65535)) : 0;
  interviewPage.Group = static_cast<int16_t>(p.Has("walk") ? index.GroupOf(p, p.Text("walk")) : section.GroupIndex);
  // F1 and "More help..." open the section's own page of the module's help
  // unless the page names another context.
  interviewPage.HelpContext = static_cast<int32_t>(p.Int("help", kFormHelpContextBase + section.Number, -1, INT32_MAX));
  for (const Directive* help : page.HelpTexts)
    interviewPage.Page.HelpText += (interviewPage.Page.HelpText.empty() ? "" : " ") + help->Arg(0);
  interviewPage.OnEnter = p.Text("onenter");
  interviewPage.TopicForm = p.Has("topic") ? formOf(p, p.Int("topic", -1, 0, 65535)) : -1;
  // The linked forms are a line of links under the text; the interview
  // opens each in its pop-up, at the copy the interview is on.
  for (const Directive* link : page.Links) {
    const int32_t form = formOf(*link, link->ArgInt(0, 0, 65535));
    interviewPage.LinkedForms.push_back(form);
    const std::string caption = static_cast<TFormInformation*>(language.Forms.Find(form))->Caption();
    interviewPage.Page.Links.push_back({caption.empty() ? "Form " + std::to_string(form) : caption, form, true});
  }
  for (const Step& step : page.Steps) interviewPage.Cases.push_back(step.Case);

  int16_t pageField = 0;
  std::vector<UnusedKey> asked;
  for (const Ask& ask : page.Asks) {
    const Directive& d = *ask.Where;
    TQReference ref;
    ref.Form = index.GroupOf(d, d.Text("group"));
    ref.Kind = KindOf(d, d.Text("kind", "number"));
    const TDataStructureAttributes& a = index.Groups.Item(ref.Form)->Attributes;
    int16_t count = ref.Kind == kQRefNumber ? a.NumberCount : ref.Kind == kQRefText ? a.TextCount : a.ChoiceCount;
    ref.Field = static_cast<int16_t>(d.Int("field", 0, 0, 32767));
    if (ref.Field >= count)
      d.Fail("group " + index.Groups.Item(ref.Form)->Name + " has no " + KindName(ref.Kind) + " field " +
             std::to_string(ref.Field));
    // A box the forms number is asked under the same number.
    TFieldDictionaryItem* item = dictionary.Dictionary.Find(ref);
    const std::string formBox = item ? FieldKeyCode(item->LineKey) : std::string();
    if (!formBox.empty() && formBox != d.Arg(0)) d.Fail("box " + d.Arg(0) + " is box " + formBox + " on the forms");
    if (auto calculated = CalculatedBoxOf(d, UnusedKeyOf(ref), formBoxes)) calculatedAsked_.push_back(*calculated);
    asked_.insert(UnusedKeyOf(ref));
    asked.push_back(UnusedKeyOf(ref));
    pagegen::PageFieldDef field = AskedField(d, ref, formFields);
    // The help group shows the focused box's help: its own, else the
    // description the forms give it; the question is the form's caption
    // of the box unless it gives its own words.
    const std::string formCaption = item ? item->Description : std::string();
    field.HelpText = d.Has("help") ? d.Text("help") : formCaption;
    const std::string caption = d.Has("caption") ? d.Text("caption") : formCaption;
    if (caption.empty()) d.Fail("a question needs caption= when the forms give the box no caption");
    interviewPage.Page.Items.push_back(pagegen::PageBox{d.Arg(0), caption, field});
    ++pageField;
    if (!source.FirstGiven && section.FirstField.Form < 0) section.FirstField = ref;

    // A field already shown on a form keeps that form as its home; the
    // interview page is a second place.
    if (item) {
      if (item->Links.size() >= 255) d.Fail("a field is shown in at most 255 places");
      item->Links.push_back({kXRefSecondaryPlace, static_cast<int16_t>(section.Number), pageField});
    } else {
      item = dictionary.Dictionary.NewItem();
      item->Field = ref;
      item->ValueKind = DictionaryValueKind(ref.Kind, field.InputType == pagegen::PageFieldType::Date);
      item->Decimals = field.Decimals;
      item->LineCaptionIndex = kNoLineCaptionIndex;
      item->CategoryMask = kAllCategories;
      item->Links.push_back({kXRefMainPlace, static_cast<int16_t>(section.Number), pageField});
      item->Description = caption;
      item->FormatText = FormatTextOf(field.Choices);
      dictionary.Dictionary.Insert(item);
    }
    auto definition = std::make_unique<TFieldInformation>();
    definition->Number = TFieldInformation::MakeNumber(pageField, static_cast<int16_t>(section.Number));
    definition->DataCategories = kAllCategories;
    std::copy(item->LineKey.Code, item->LineKey.Code + 6, definition->BoxCode);
    dictionary.FieldDefinitions.Add(definition.release());
  }

  CheckAskedInFormOrder(page, asked, formBoxes);
  if (section.Title.empty() && !heading.empty()) section.Title = TextLiteral(heading);
  try {
    std::unique_ptr<TTutorialData> built = pagegen::BuildInterviewPage(interviewPage);
    built->Title = section.Title;  // the interview evaluates it as an expression
    return pagegen::PageStreamBytes(*built);
  } catch (const Exception& e) {
    p.Fail("page of section " + std::to_string(section.Number) + ": " + e.what());
  }
}

// A step asks the numbered boxes of one form in the order that form's page
// shows them, as the user finds them on the form (a box without a number
// stands where the question puts it).
void InterviewBuilder::CheckAskedInFormOrder(const PageSource& page, const std::vector<UnusedKey>& asked,
                                             const FormBoxes& formBoxes) {
  if (homePlaces_.empty()) homePlaces_ = HomePlaces(formBoxes);
  std::map<int32_t, std::pair<size_t, size_t>> lastOfForm;  // form: the place and the question last asked there
  for (size_t i = 0; i < asked.size(); ++i) {
    auto home = homePlaces_.find(asked[i]);
    if (home == homePlaces_.end() || page.Asks[i].Where->Arg(0).empty()) continue;
    auto [last, added] = lastOfForm.emplace(home->second.Form, std::make_pair(home->second.Place, i));
    if (added) continue;
    if (home->second.Place < last->second.first)
      page.Asks[i].Where->Fail(
          "this box stands on form " + std::to_string(home->second.Form) + " before the one asked on line " +
          std::to_string(page.Asks[last->second.second].Where->Line) + ": a step asks its boxes in the form's order");
    last->second = {home->second.Place, i};
  }
}

// The steps' conditions and the pages' opening statements name fields that
// exist and parse (section conditions and titles are checked with the
// forms' expressions).
void InterviewBuilder::CheckPageExpressions(IndexResource& index, LanguageIndexResource& language,
                                            DictionaryResource& dictionary) {
  StructureFieldResolver resolver(index.Groups, &dictionary.Dictionary, &language.Forms);
  TSyntaxEvaluator evaluator(resolver);
  auto check = [&](const Directive& d, const std::string& what, const std::string& text, bool statements) {
    if (text.empty()) return;
    try {
      if (statements) {
        std::int32_t position = 1;
        evaluator.ExecuteStatements(text, position, nullptr);
      } else {
        TArgument result;
        evaluator.EvaluateWhole(text, result);
        if (result.Kind == kArgError) throw EEvaluatorError(result.Flags, {}, result.Position);
      }
    } catch (const EEvaluatorError& e) {
      d.Fail(what + " \"" + text + "\" does not compile: " + e.what() + " (position " + std::to_string(e.Position()) +
             ")");
    }
  };
  for (SectionSource& source : sections_) {
    if (!source.Page) continue;
    check(*source.Page->Where, "onenter", source.Page->Where->Text("onenter"), true);
    for (const Step& step : source.Page->Steps) check(*step.Where, "step condition", step.Case.Condition, false);
  }
}

// A question of a group with copies stands in a section that repeats over
// that group's copy family (itself or an ancestor): the interview keeps a
// record of each section copy it shows, which a return can hold only for
// copies the section's family has.
void InterviewBuilder::CheckCopiesAskedWhereTheyRepeat(IndexResource& index) {
  std::map<int32_t, const TTutorialSection*> byNumber;
  for (const SectionSource& source : sections_) byNumber[source.Definition->Number] = source.Definition.get();
  auto familyOf = [&](const TTutorialSection* section) -> int16_t {
    for (int depth = 0; section != nullptr && depth < 64; ++depth) {
      if (section->GroupId >= 0) return section->GroupId;
      auto up = byNumber.find(section->ParentNumber);
      section = up == byNumber.end() ? nullptr : up->second;
    }
    return -1;
  };
  for (const SectionSource& source : sections_) {
    if (!source.Page) continue;
    for (const Ask& ask : source.Page->Asks) {
      const TDataStructureAttributes& a =
          index.Groups.Item(index.GroupOf(*ask.Where, ask.Where->Text("group")))->Attributes;
      if ((a.Flags & kGroupHasCopies) == 0) continue;
      if (familyOf(source.Definition.get()) != a.GroupId)
        ask.Where->Fail("group " + ask.Where->Text("group") +
                        " has copies: its questions stand in a section that repeats over them (group=)");
    }
  }
}

// The steps under one parent read apart: each is listed by its caption and
// shown under its title, so two alike would leave the user guessing which
// step is which.
void InterviewBuilder::CheckStepsReadApart() {
  std::map<std::pair<int32_t, std::string>, int32_t> captions, titles;
  for (const SectionSource& source : sections_) {
    TTutorialSection& s = *source.Definition;
    auto read = [&](std::map<std::pair<int32_t, std::string>, int32_t>& seen, const std::string& text,
                    const char* what) {
      if (text.empty()) return;
      auto [at, added] = seen.emplace(std::make_pair(s.ParentNumber, text), s.Number);
      if (!added)
        source.Where->Fail(std::string(what) + " " + text + " is section " + std::to_string(at->second) +
                           "'s too, under the same parent: say what each step asks");
    };
    read(captions, s.Caption(), "the caption");
    read(titles, s.Title.Str(), "the title");
  }
  // Nor does a step read as its parent: the tree would show a step inside
  // itself, and Next would seem to walk one step twice.
  std::map<int32_t, const TTutorialSection*> byNumber;
  for (const SectionSource& source : sections_) byNumber[source.Definition->Number] = source.Definition.get();
  for (const SectionSource& source : sections_) {
    const TTutorialSection& s = *source.Definition;
    auto parent = byNumber.find(s.ParentNumber);
    if (parent == byNumber.end()) continue;
    const TTutorialSection& p = *parent->second;
    if (!s.Caption().empty() && s.Caption() == p.Caption())
      source.Where->Fail("the caption " + s.Caption() + " is its parent section " + std::to_string(p.Number) +
                         "'s: say what the step asks");
    if (!s.Title.Str().empty() && s.Title.Str() == p.Title.Str())
      source.Where->Fail("the title " + s.Title.Str() + " is its parent section " + std::to_string(p.Number) +
                         "'s: say what the step asks");
  }
}

// The steps in the order Next walks them: a step before every step its
// cases lead to (a repeat over copies or rows goes back to a step walked
// already, and counts not), and of the steps that could come next, the one
// Next reaches first taking each step's first case that leads on (depth
// first from the first step, then from each step not reached, by number).
std::vector<int32_t> InterviewBuilder::WalkOrder() const {
  std::map<int32_t, std::set<int32_t>> leadsTo;
  for (const SectionSource& source : sections_) {
    if (!source.Page) continue;
    std::set<int32_t>& targets = leadsTo[source.Definition->Number];
    for (const Step& step : source.Page->Steps)
      if (step.Case.Kind == 0) targets.insert(step.Case.Target);
  }
  std::map<int32_t, size_t> reachedAt;  // the depth-first walk's order
  for (const auto& [start, targets] : leadsTo) {
    std::vector<int32_t> pending{start};
    while (!pending.empty()) {
      const int32_t step = pending.back();
      pending.pop_back();
      if (!reachedAt.emplace(step, reachedAt.size()).second) continue;
      const PageSource& page = *std::find_if(sections_.begin(), sections_.end(), [step](const SectionSource& s) {
                                  return s.Definition->Number == step;
                                })->Page;
      for (auto c = page.Steps.rbegin(); c != page.Steps.rend(); ++c)
        if (c->Case.Kind == 0 && leadsTo.count(c->Case.Target)) pending.push_back(c->Case.Target);
    }
  }
  std::map<int32_t, int32_t> ledFrom;  // how many steps lead to each step
  for (const auto& [step, targets] : leadsTo)
    for (int32_t target : targets)
      if (target != step && leadsTo.count(target)) ++ledFrom[target];
  std::set<std::pair<size_t, int32_t>> ready;
  for (const auto& [step, at] : reachedAt)
    if (ledFrom[step] == 0) ready.insert({at, step});
  std::vector<int32_t> walk;
  std::set<int32_t> walked;
  while (walk.size() < leadsTo.size()) {
    int32_t step = 0;
    if (!ready.empty()) {
      step = ready.begin()->second;
      ready.erase(ready.begin());
    } else {  // steps that lead round to each other: the first reached goes first
      size_t first = SIZE_MAX;
      for (const auto& [candidate, at] : reachedAt)
        if (!walked.count(candidate) && at < first) first = at, step = candidate;
    }
    if (!walked.insert(step).second) continue;
    walk.push_back(step);
    for (int32_t target : leadsTo.at(step))
      if (leadsTo.count(target) && !walked.count(target) && --ledFrom[target] == 0)
        ready.insert({reachedAt.at(target), target});
  }
  return walk;
}

// Each section's Order is its place among its parent's children in Next's
// walk (a section without a page stands where the first step below it
// does); the tree read in that order must list the steps as Next walks them.
void InterviewBuilder::OrderStepsAsNextWalksThem() {
  const std::vector<int32_t> walk = WalkOrder();
  std::map<int32_t, SectionSource*> byNumber;
  for (SectionSource& source : sections_) byNumber[source.Definition->Number] = &source;
  std::map<int32_t, size_t> place;
  for (size_t i = 0; i < walk.size(); ++i)
    for (int32_t up = walk[i]; byNumber.count(up) && !place.count(up); up = byNumber.at(up)->Definition->ParentNumber)
      place[up] = i;
  auto before = [&](int32_t a, int32_t b) {
    const size_t placeA = place.count(a) ? place.at(a) : walk.size();
    const size_t placeB = place.count(b) ? place.at(b) : walk.size();
    return placeA != placeB ? placeA < placeB : a < b;
  };
  std::map<int32_t, std::vector<int32_t>> children;
  for (const auto& [number, source] : byNumber) children[source->Definition->ParentNumber].push_back(number);
  for (auto& [parent, numbers] : children) {
    std::sort(numbers.begin(), numbers.end(), before);
    for (size_t i = 0; i < numbers.size(); ++i) byNumber.at(numbers[i])->Definition->Order = static_cast<int16_t>(i);
  }
  std::vector<int32_t> listed;
  std::vector<int32_t> pending;
  for (const auto& [parent, numbers] : children)
    if (!byNumber.count(parent)) pending.insert(pending.end(), numbers.rbegin(), numbers.rend());
  while (!pending.empty()) {
    const int32_t number = pending.back();
    pending.pop_back();
    if (byNumber.at(number)->Page) listed.push_back(number);
    if (auto below = children.find(number); below != children.end())
      pending.insert(pending.end(), below->second.rbegin(), below->second.rend());
  }
  std::map<int32_t, size_t> listedAt;
  for (size_t i = 0; i < listed.size(); ++i) listedAt[listed[i]] = i;
  for (const SectionSource& source : sections_) {
    if (!source.Page) continue;
    for (const Step& step : source.Page->Steps)
      if (step.Case.Kind == 0 && listedAt.count(step.Case.Target) &&
          listedAt.at(step.Case.Target) <= listedAt.at(source.Definition->Number))
        step.Where->Fail("Next leads back to section " + std::to_string(step.Case.Target) +
                         ", which the tree lists before this step: Next walks the steps in the tree's order");
  }
  for (size_t i = 0; i < walk.size() && i < listed.size(); ++i) {
    if (walk[i] == listed[i]) continue;
    byNumber.at(listed[i])->Where->Fail(
        "the tree lists section " + std::to_string(listed[i]) + " where Next walks to section " +
        std::to_string(walk[i]) + ": the tree lists the steps in the order Next walks them, so a step's parent= " +
        "keeps it beside the steps Next walks before and after it");
  }
}

// Every entry box of the walked forms is asked or left to its form; a box
// left to its form is one of theirs that nothing asks.
void InterviewBuilder::CheckCoverage(LanguageIndexResource& language, const FormBoxes& formBoxes,
                                     const WorkingPages& workingPages) {
  if (!calculatedAsked_.empty()) calculatedAsked_.front().Ask->Fail(CalculatedBoxesReport(calculatedAsked_));
  const std::set<int32_t> checked = CheckedForms(walkedForms_, workingPages);
  for (const auto& [field, left] : leftToTheForm_) {
    if (asked_.count(field)) left.Where->Fail("a question asks this box: it is not left to its form");
    bool onAWalkedForm = false;
    for (int32_t form : checked)
      if (auto boxes = formBoxes.find(form); boxes != formBoxes.end())
        for (const FormBox& box : boxes->second) onAWalkedForm |= box.Field == field && !box.FilledByTheCalculation();
    if (!onAWalkedForm) left.Where->Fail("this box is no entry box of a form the guide walks (everybox)");
  }
  if (!everyBox_) return;
  for (int32_t form : walkedForms_)
    if (!formBoxes.count(form)) everyBox_->Fail("form " + std::to_string(form) + " has no page with boxes");
  const auto unasked = UnaskedEntryBoxes(formBoxes, checked, asked_, leftToTheForm_);
  if (unasked.empty()) return;
  std::map<int32_t, std::string> names;
  for (const auto& [form, boxes] : unasked)
    if (auto* definition = dynamic_cast<TFormInformation*>(language.Forms.Find(form)))
      names[form] = definition->GetTemplateName();
  everyBox_->Fail(UnaskedReport(unasked, names));
}

void InterviewBuilder::Build(IndexResource& index, LanguageIndexResource& language, DictionaryResource& dictionary,
                             const FormFieldDefinitions& formFields, const FormBoxes& formBoxes,
                             const WorkingPages& workingPages, std::map<int32_t, std::vector<uint8_t>>& pages) {
  // The rules name a question's answer by its caption; they are stored
  // with its code.
  for (SectionSource& source : sections_) {
    TTutorialSection& section = *source.Definition;
    section.Condition = ChoiceCaptionsToCodes(*source.Where, section.Condition, index, dictionary.Dictionary);
    if (!source.Page) continue;
    for (Step& step : source.Page->Steps)
      step.Case.Condition = ChoiceCaptionsToCodes(*step.Where, step.Case.Condition, index, dictionary.Dictionary);
  }
  CheckTree(language);
  CheckCopiesAskedWhereTheyRepeat(index);
  for (SectionSource& source : sections_) {
    if (!source.Page) continue;
    if (pages.count(source.Definition->Number))
      source.Where->Fail("a page numbered " + std::to_string(source.Definition->Number) + " exists already");
    pages[source.Definition->Number] = BuildPage(source, index, language, dictionary, formFields, formBoxes);
  }
  CheckStepsReadApart();
  CheckCoverage(language, formBoxes, workingPages);
  CheckPageExpressions(index, language, dictionary);
  OrderStepsAsNextWalksThem();
  for (SectionSource& source : sections_) language.Forms.Add(source.Definition.release());
  sections_.clear();
}

}  // namespace modc
