/*
 * Turns module source text into the binary resources of a module and of its language file. The
 * directives of the source files go into one flat list, which is then walked in passes: groups,
 * the handlers of the resources, pictures and printers, forms, checks, the guide, and at last the
 * writing. Forms are first kept as parsed and resolved against the groups later, so a line may
 * name a form defined further down. The passes share the indexes, the dictionary and the map of
 * pages, and later checks read what earlier passes put there. A dump takes a shorter path: its
 * resources are compiled one by one, without the checks between them. Blobs are written with a
 * prefix on the resource names and read back by that prefix.
 */
#include "tools/lib/modc/compiler.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <variant>

#include "framework/fieldref.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/moduledef/resourcenames.h"
#include "framework/stream.h"
#include "platform/cp1252.h"
#include "tools/lib/auditdata/auditdata.h"
#include "tools/lib/modc/choicelist.h"
#include "tools/lib/modc/dictionarylabels.h"
#include "tools/lib/modc/expressioncheck.h"
#include "tools/lib/modc/fieldcoverage.h"
#include "tools/lib/modc/formicons.h"
#include "tools/lib/modc/formpages.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/modc/helptopics.h"
#include "tools/lib/modc/interview.h"
#include "tools/lib/modc/moduleicons.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/pagegen/bitmaps.h"
#include "tools/lib/pagegen/pagegen.h"

namespace modc {

namespace {

// A box or a table column as the form source gives it.
struct FieldSource {
  // Points into the compiler's list of directives, which therefore must not grow or move once
  // parsing has begun. Later passes use it to report errors at the source line and to read options
  // such as width.
  const Directive* Where = nullptr;
  std::string BoxNumber;  // empty for a column
  std::string Caption;
  std::string Group;  // empty: the form's first group
  int16_t Field = 0;
  uint8_t Kind = kQRefNumber;
  pagegen::PageFieldDef FieldDef;  // Group and FieldIndex filled when resolved
  // Ends up as a flag of the dictionary item, which takes it from the first place that shows the
  // field; later places do not change it.
  bool WholeNumber = false;
  bool CalcGiven = false;  // "calc": the calculation works the box out (not only a worksheet's total)
  int32_t DrillForm = 0;   // "drill": the form of the group linked to the field's, which Drill down opens
};

// The table's group governs its columns: BuildTable writes it into each column before the column
// is resolved.
struct TableSource {
  const Directive* Where = nullptr;
  std::string Caption;
  std::string Group;
  std::vector<FieldSource> Columns;
};

using ItemSource = std::variant<FieldSource, TableSource, pagegen::PageHeading>;

// A form as parsed, before its fields are checked against the groups. Items keeps source order,
// which becomes the order on the page and the numbering of the page's fields.
struct FormSource {
  const Directive* Where = nullptr;
  int32_t Number = 0;
  bool HasPage = true;
  std::vector<ItemSource> Items;
  std::vector<FieldSource> Unused;  // kept in the data structure, shown on no page
  std::vector<FieldSource> Hidden;  // used by the code, deliberately shown on no page
};

// Looks the name up in a fixed table, with exact spelling. Fail has to leave by an exception,
// since no value is returned after it.
pagegen::PageFieldType InputTypeOf(const Directive& d, const std::string& name) {
  static const std::pair<const char*, pagegen::PageFieldType> types[] = {
      {"text", pagegen::PageFieldType::Text},           {"amount", pagegen::PageFieldType::Amount},
      {"number", pagegen::PageFieldType::Number},       {"percentage", pagegen::PageFieldType::Percentage},
      {"date", pagegen::PageFieldType::Date},           {"year", pagegen::PageFieldType::Year},
      {"list", pagegen::PageFieldType::List},           {"checkbox", pagegen::PageFieldType::CheckBox},
      {"character", pagegen::PageFieldType::Character}, {"yesno", pagegen::PageFieldType::YesNo},
      {"codedlist", pagegen::PageFieldType::CodedList}, {"codednumber", pagegen::PageFieldType::CodedNumber}};
  // The variable named text is the spelling in the source, not the text type.
  for (const auto& [text, type] : types)
    if (name == text) return type;
  d.Fail("unknown input type " + name);
}

// Reads a box or column line without looking at the groups, so a field index too large for its
// group is caught later, by Resolve. The first word is the box number of a box (its caption is an
// option) but the caption of a column; up to seven flags may follow.
FieldSource ParseField(const Directive& d, bool column) {
  d.Allow({"field", "kind", "group", "caption", "type", "decimals", "length", "min", "max", "choices", "picture",
           "help", "width", "context", "drill"});
  FieldSource f;
  f.Where = &d;
  if (column) {
    d.ArgCount(1, 8);
    f.Caption = d.Arg(0);
  } else {
    d.ArgCount(1, 8);
    f.BoxNumber = d.Arg(0);
    f.Caption = d.Text("caption");
  }
  // Asked for explicitly because 0 is a valid index: with the default alone, a forgotten field=
  // would quietly mean field 0.
  if (!d.Has("field")) d.Fail("field=N expected");
  f.Field = static_cast<int16_t>(d.Int("field", 0, 0, 32767));
  f.Kind = KindOf(d, d.Text("kind", "number"));
  f.Group = d.Text("group");
  pagegen::PageFieldDef& s = f.FieldDef;
  s.ValueKind = f.Kind;
  s.Choices = ChoicesOf(d, d.Text("choices"));
  // The choices are read before this, as the default input type depends on them as well as on the
  // kind.
  s.InputType = d.Has("type") ? InputTypeOf(d, d.Text("type")) : DefaultInputType(f.Kind, s.Choices);
  s.Decimals = static_cast<uint8_t>(d.Int("decimals", 0, 0, 4));
  s.MaxLength = static_cast<int16_t>(d.Int("length", 0, 0, 32767));
  // Both limits share the code below, and the second letter tells them apart: the i of min selects
  // Minimum, the a of max selects Maximum. A limit that is not given leaves the definition's own
  // default.
  for (const char* limit : {"min", "max"}) {
    if (!d.Has(limit)) continue;
    auto amount = ParseAmount(d.Text(limit));
    if (!amount) d.Fail(std::string(limit) + ": bad amount " + d.Text(limit));
    (limit[1] == 'i' ? s.Minimum : s.Maximum) = *amount;
  }
  s.Picture = d.Text("picture");
  s.HelpText = d.Text("help");
  // A given form number starts at 1, so 0 is free to mean that the field has no drill; AddField
  // tests for that.
  f.DrillForm = static_cast<int32_t>(d.Int("drill", 0, 1, 65535));
  // Starts at 1 because word 0 was the box number or caption. Flags may be combined in any order,
  // as each sets its own marks and clears none.
  for (std::size_t i = 1; i < d.Args.size(); ++i) {
    const std::string& flag = d.Args[i].Value;
    if (flag == "calc") {
      // CalcGiven is kept beside Calculated because "override" sets Calculated too. With
      // "override" alone the page field is calculated and overridable while CalcGiven stays false,
      // and Boxes hands that difference on to the guide.
      s.Calculated = f.CalcGiven = true;
    } else if (flag == "override") {
      s.Calculated = s.Overridable = true;
    } else if (flag == "recalc") {
      s.Recalculate = true;
    } else if (flag == "whole") {
      f.WholeNumber = true;
    } else if (flag == "positive") {
      s.NegativeRefused = true;
    } else {
      d.Fail("unknown flag " + flag + " (calc, override, recalc, whole, positive)");
    }
  }
  return f;
}

// Holds the state of one compilation. Use it once: Add for each file, the two check settings, then
// Finish. A second Finish would apply the same directives again to indexes that are already
// filled.
class Compiler {
 public:
  // Copies the directives to the end of one list, so the order of the calls is the source order.
  // Must not be called after Finish has started: forms, fields and help uses keep pointers to
  // elements of this vector, which growth would invalidate.
  void Add(const std::vector<Directive>& directives) {
    for (const Directive& d : directives) directives_.push_back(d);
  }

  // When set, a field that is on no page and declared neither unused nor hidden is an error.
  bool RequireEveryFieldOnAPage = false;
  // The fields the product's code reads or writes; each must be on a page
  // unless declared hidden. Null: not checked.
  const FieldUses* CodeUses = nullptr;

  // Runs the passes in an order that matters: each relies on what those before it left in the
  // members. An empty or absent audit folder leaves out the audit resources and the audit's marks.
  CompiledModule Finish(const std::filesystem::path& auditFolder) {
    ApplyGroups();
    ApplySources();
    // The icon lists have to be in the index before it is written, and the icon lines have all
    // been read by now.
    icons_.Write(index_.Icons.List(), index_.IconsHot.List());
    AssignPrintersAndIcons();
    // Fills the dictionary, the unused and hidden sets and the forms' pages, so the label merge
    // and the field checks below cannot come earlier.
    BuildForms();
    // A label's box number needs a form for its line key, so the group is turned into the first
    // form showing it and then into that form's report number.
    labels_.MergeInto(dictionary_.Dictionary, [&](int16_t group) { return LineFormOf(FirstFormShowing(group)); });
    CheckForms();
    CheckDeclaredOffThePages(index_.Groups, dictionary_.Dictionary, PageForms(), unused_, "unused");
    CheckDeclaredOffThePages(index_.Groups, dictionary_.Dictionary, PageForms(), hidden_, "hidden");
    if (RequireEveryFieldOnAPage) {
      // A field declared either way is excused from this check, so the two sets are joined in a
      // copy; the members stay separate for the checks that tell them apart.
      UnusedFields offThePages = unused_;
      offThePages.insert(hidden_.begin(), hidden_.end());
      CheckEveryFieldOnAPage(index_.Groups, dictionary_.Dictionary, PageForms(), offThePages);
    }
    if (CodeUses) {
      // Works on a copy because the audit's marks are added to it and the caller's map is const.
      FieldUses uses = *CodeUses;
      AddAuditMarks(auditFolder, uses);
      CheckCodeFieldsOnAPage(index_.Groups, dictionary_.Dictionary, PageForms(), unused_, hidden_, uses);
    }
    // Comes after the field checks, which therefore count the forms' own pages, and before the two
    // checks that look at the guide's sections and at the help contexts.
    interview_.Build(index_, language_, dictionary_, FormFields(), Boxes(), WorkingPagesOfForms(), pages_);
    CheckCombinationSections();
    CheckHelpContextsServed(HelpPageContexts(), helpContextUses_);
    // The callback turns a form number into its source position for messages, or an empty string
    // when no form line has that number.
    CheckExpressions(index_, language_, dictionary_, [&](int32_t number) {
      for (const FormSource& f : forms_)
        if (f.Number == number) return f.Where->Where();
      return std::string();
    });
    // A checksum given in the sources wins; otherwise it is worked out from the groups. It must be
    // set before the language index is written just below.
    if (!language_.ChecksumGiven) language_.Checksum = index_.Groups.GetChecksum();

    CompiledModule result;
    result.Module = ModuleResources(auditFolder);
    // Built from the finished module map, so it has to follow it.
    result.Language = LanguageResources(result.Module);
    return result;
  }

 private:
  // Takes one directive of a resource's source lines.
  using Handler = void (Compiler::*)(const Directive&);

  // The groups first: everything else may name them.
  void ApplyGroups() {
    // The section carries over from one directive to the next, as in ApplySources. Because this
    // pass covers the whole list, a file may name a group that a later file defines.
    std::string section;
    for (const Directive& d : directives_) {
      if (d.Keyword == "resource") section = d.Arg(0);
      if (section == kModuleIndexResource && d.Keyword == "group") index_.Apply(d);
    }
  }

  // Every directive, by the handler of the resource it stands in.
  void ApplySources() {
    // Null until the first resource line, which is how a directive standing before it is
    // recognised.
    Handler apply = nullptr;
    for (const Directive& d : directives_) {
      if (d.Keyword == "resource") {
        apply = HandlerOfResource(d);
        // A new resource line closes the open form and table, even when it is another FORMS
        // resource: boxes after it need a form line of their own.
        form_ = nullptr;
        table_ = nullptr;
        continue;
      }
      if (!apply) d.Fail("comes before any resource line");
      (this->*apply)(d);
    }
  }

  // The handler of a "resource NAME" line's resource.
  static Handler HandlerOfResource(const Directive& d) {
    // Also supplies the list of names for the error message, so a resource added here is reported
    // there without further work.
    static const std::pair<const char*, Handler> kResources[] = {
        {kModuleIndexResource, &Compiler::ApplyIndex},   {kLanguageIndexResource, &Compiler::ApplyLanguageIndex},
        {kStringsResource, &Compiler::ApplyString},      {kHelpContextsResource, &Compiler::ApplyHelpContext},
        {kKeywordListResource, &Compiler::ApplyKeyword}, {"LABELS", &Compiler::ApplyLabel},
        {"INTERVIEW", &Compiler::ApplyInterview},        {"FORMS", &Compiler::ApplyForms},
        {"MODULEICON", &Compiler::ApplyModuleIcon},
    };
    // Only the name is allowed. The second word "raw", which CompileDump accepts, is refused in
    // sources.
    d.ArgCount(1, 1);
    std::string names;
    for (const auto& [name, apply] : kResources) {
      if (d.Arg(0) == name) return apply;
      names += (names.empty() ? "" : ", ") + std::string(name);
    }
    d.Fail("sources hold " + names + ", not " + d.Arg(0));
  }

  void ApplyIndex(const Directive& d) {
    // Taking a group here as well would apply it a second time, after ApplyGroups.
    if (d.Keyword == "group") return;  // applied first
    // The icon lines are offered first; what they do not take goes to the index, and what neither
    // takes is an error.
    if (!icons_.Apply(d) && !index_.Apply(d)) d.Fail("not a module index directive");
  }

  void ApplyModuleIcon(const Directive& d) {
    if (!moduleIcon_.Apply(d)) d.Fail("a MODULEICON resource holds palette, icon and pixels lines");
  }

  void ApplyLanguageIndex(const Directive& d) {
    // The language index could take a form line, as StartForm shows, but the form would then have
    // no FormSource and so no page, fields or help use.
    if (d.Keyword == "form") d.Fail("forms belong in a FORMS resource");
    if (d.Keyword == "section") d.Fail("sections belong in an INTERVIEW resource");
    if (!language_.Apply(d, &index_)) d.Fail("not a language index directive");
  }

  void ApplyString(const Directive& d) {
    if (d.Keyword != "string") d.Fail("a STRINGS resource holds string lines");
    d.ArgCount(2, 2);
    // An empty list of allowed options: a string line is just its number and its text.
    d.Allow({});
    strings_.SetString(static_cast<int32_t>(d.ArgInt(0, INT32_MIN, INT32_MAX)), d.Arg(1));
  }

  void ApplyHelpContext(const Directive& d) {
    if (!helpContexts_.Apply(d)) d.Fail("a HELPCONTEXTS resource holds context lines");
  }

  void ApplyKeyword(const Directive& d) {
    if (!keywords_.Apply(d)) d.Fail("a KEYWORDLIST resource holds keyword lines");
  }

  void ApplyLabel(const Directive& d) { labels_.Apply(d, index_); }

  void ApplyInterview(const Directive& d) {
    if (!interview_.Apply(d, index_)) d.Fail("not an interview directive");
  }

  // A form, then its boxes, headings and tables with their columns.
  void ApplyForms(const Directive& d) {
    static const std::pair<const char*, Handler> kItems[] = {
        {"box", &Compiler::AddBox},       {"heading", &Compiler::AddHeading}, {"table", &Compiler::AddTable},
        {"column", &Compiler::AddColumn}, {"unused", &Compiler::AddUnused},   {"hidden", &Compiler::AddHidden},
    };
    // Tested before the open form is, since this is the one directive that may come without one.
    if (d.Keyword == "form") return StartForm(d);
    if (!form_) d.Fail("comes before any form");
    for (const auto& [keyword, apply] : kItems)
      if (d.Keyword == keyword) return (this->*apply)(d);
    d.Fail("not a form directive");
  }

  // Opens a form: its definition goes to the language index at once, while its items are gathered
  // in a FormSource until BuildForms.
  void StartForm(const Directive& d) {
    // The word "nopage" is meant for this compiler alone and must be gone before the language
    // index reads the words, so a copy is edited. The FormSource points to the original, as the
    // copy ends with this method.
    Directive copy = d;
    forms_.push_back({&d, 0, true, {}, {}, {}});
    form_ = &forms_.back();
    auto it = std::find_if(copy.Args.begin(), copy.Args.end(), [](const Token& t) { return t.Value == "nopage"; });
    if (it != copy.Args.end()) {
      form_->HasPage = false;
      copy.Args.erase(it);
    }
    // Creates the form definition that is looked up a few lines down, so it must succeed first.
    if (!language_.Apply(copy, &index_)) d.Fail("bad form");
    form_->Number = static_cast<int32_t>(copy.ArgInt(0, 0, 65535));
    // A form opens its own help page unless it names another context.
    auto* form = language_.Forms.Find(form_->Number);
    // Tests whether help= was written, not whether it is 0: help=0 is kept, gives the form no
    // context and records no use for the check at the end.
    if (!copy.Has("help")) form->HelpContext = kFormHelpContextBase + form_->Number;
    if (form->HelpContext != 0) helpContextUses_.push_back({&d, form->HelpContext});
    table_ = nullptr;
  }

  // The field is stored as parsed; its group and help context are filled in by AddField when the
  // forms are built.
  void AddBox(const Directive& d) {
    form_->Items.emplace_back(std::in_place_type<FieldSource>, ParseField(d, false));
    // The item just added may have moved the others in memory, so an older table pointer can no
    // longer be used. It also makes a column after a box an error instead of joining it to the
    // table above.
    table_ = nullptr;
  }

  void AddHeading(const Directive& d) {
    d.ArgCount(1, 1);
    d.Allow({});
    form_->Items.emplace_back(std::in_place_type<pagegen::PageHeading>, pagegen::PageHeading{d.Arg(0)});
    table_ = nullptr;
  }

  void AddTable(const Directive& d) {
    d.ArgCount(1, 1);
    d.Allow({"group"});
    if (!d.Has("group")) d.Fail("group=NAME expected");
    form_->Items.emplace_back(std::in_place_type<TableSource>, TableSource{&d, d.Arg(0), d.Text("group"), {}});
    // Stays valid while columns are added, since they go into the table's own list. Unused and
    // hidden lines may stand between columns for the same reason: they do not touch Items.
    table_ = &std::get<TableSource>(form_->Items.back());
  }

  void AddColumn(const Directive& d) {
    if (!table_) d.Fail("a column comes after a table");
    table_->Columns.push_back(ParseField(d, true));
  }

  // A field that nothing in the product reads or writes: it keeps its place
  // in the data structure, and no page shows it.
  void AddUnused(const Directive& d) {
    d.Allow({"field", "kind", "group"});
    // Kept as a field source, so that it passes the same check against the group's counts as a box
    // does.
    form_->Unused.push_back(OffPageField(d));
  }

  // A field that the code reads or writes but that no page shows on
  // purpose; the reason says why.
  void AddHidden(const Directive& d) {
    d.Allow({"field", "kind", "group", "reason"});
    // The reason is demanded but not stored: it serves the reader of the source and reaches no
    // resource.
    if (d.Text("reason").empty()) d.Fail("reason=\"...\" expected: why no page shows the field");
    form_->Hidden.push_back(OffPageField(d));
  }

  // Reads what identifies a field and nothing more. There are no plain words on such a line, so
  // flags like "calc" are refused.
  FieldSource OffPageField(const Directive& d) {
    d.ArgCount(0, 0);
    if (!d.Has("field")) d.Fail("field=N expected");
    FieldSource f;
    f.Where = &d;
    f.Field = static_cast<int16_t>(d.Int("field", 0, 0, 32767));
    f.Kind = KindOf(d, d.Text("kind", "number"));
    f.Group = d.Text("group");
    return f;
  }

  // The fields the audit's messages mark, which the audit walk circles on
  // their pages: used as the audit code's own are.
  void AddAuditMarks(const std::filesystem::path& auditFolder, FieldUses& uses) {
    // No audit folder is a normal case and adds no uses.
    if (auditFolder.empty() || !std::filesystem::exists(auditFolder)) return;
    TAuditCollection audits;
    auditdata::LoadAuditDefinitions(auditFolder, auditdata::GroupNumbersFromNames(GroupNames()), audits);
    for (int32_t i = 0; i < audits.Count(); ++i) {
      const TAuditRecord* record = audits.Items(i);
      for (const int32_t packed : record->FieldRefs) {
        // -1 marks a place without a reference; unpacking it would yield a group that does not
        // exist.
        if (packed == -1) continue;
        const TQReference ref = UnpackQReference(static_cast<uint32_t>(packed));
        // Copied out first: the reference's members are packed, so not bound to.
        const int16_t group = ref.Form, index = ref.Field;
        // The other bits of the kind are masked off, as the key must equal the one made from the
        // generated names.
        const uint8_t kind = ref.Kind & kQRefKindMask;
        const NamedField field{index_.Groups.Item(group)->Name, kind, index};
        // Keeps an existing entry, so a field that the code also names is reported with its place
        // in the code. The source is shown as the last two parts of the path: "product/audit" for
        // a folder ending so.
        uses.try_emplace(field, FieldUse{"marked by " + record->Label,
                                         (auditFolder.parent_path().filename() / auditFolder.filename()).string()});
      }
    }
  }

  // The names stand in index order, so a name's position is its group number. The audit loader
  // depends on that.
  std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < index_.Groups.Count(); ++i) names.push_back(index_.Groups.Item(i)->Name);
    return names;
  }

  // Everything the library carries.
  ResourceMap ModuleResources(const std::filesystem::path& auditFolder) {
    // A map keyed by resource name, so the blob's order follows the names and not the order of the
    // lines below.
    ResourceMap module;
    module[kModuleIndexResource] = index_.Write();
    module[kLanguageIndexResource] = language_.Write();
    // An empty index is left out altogether rather than stored with no bytes; the other derived
    // indexes are treated alike.
    if (auto forms = language_.WriteFormListIndex(); !forms.empty()) module[kFormListIndexResource] = std::move(forms);
    module[kDictionaryResource] = dictionary_.Write();
    module[kDictionaryIndexResource] = dictionary_.WriteIndex();
    if (auto fields = dictionary_.WriteFieldDefinitionIndex(); !fields.empty())
      module[kFieldDefinitionIndexResource] = std::move(fields);
    module[kStringsResource] = Serialize([&](TKBFiler& f) { strings_.Save(f); });
    module[kHelpContextsResource] = helpContexts_.Write();
    module[kKeywordListResource] = keywords_.Write();
    if (!auditFolder.empty() && std::filesystem::exists(auditFolder)) {
      module["AUDIT"] = auditdata::BuildAuditResource(auditFolder, auditdata::GroupNumbersFromNames(GroupNames()));
      // Derived from the finished audit bytes, hence after them.
      std::vector<uint8_t> auditIndex = ComputeAuditIndex(module["AUDIT"]);
      if (!auditIndex.empty()) module[kAuditIndexResource] = std::move(auditIndex);
    }
    // A page's resource is named by its form or guide page number in decimal. The bytes are
    // copied, so pages_ stays whole for LanguageResources, which uses it to tell pages from
    // pictures.
    for (auto& [number, bytes] : pages_) module[std::to_string(number)] = bytes;
    for (auto& [name, bitmap] : moduleIcon_.Bitmaps()) module[name] = std::move(bitmap);
    return module;
  }

  // The language file: the language-dependent resources, English texts
  // until French ones are written, under the French language id.
  ResourceMap LanguageResources(const ResourceMap& module) {
    // These two are left to the module's own file and not repeated in the language file.
    static const std::set<std::string> independent = {kModuleIndexResource, kHelpContextsResource};
    ResourceMap language;
    for (const auto& [name, bytes] : module) {
      // A name made of digits is a page if pages_ has that number, else a picture. With a page
      // 120, "120" is copied while "7" is taken as a picture and left out. The digit test comes
      // first, so stoi never sees a name such as "AUDIT".
      bool picture = std::all_of(name.begin(), name.end(), ::isdigit) && !pages_.count(std::stoi(name));
      if (!independent.count(name) && !picture) language[name] = bytes;
    }
    // The language id is part of what the index writes, so it is switched, the language index and
    // the form list index are written again, and the English id is put back below.
    language_.LanguageId = kLocaleFrenchCanada;
    language[kLanguageIndexResource] = language_.Write();
    // Removes the copy made under the English id first; if the new index were empty, that copy
    // would otherwise remain.
    language.erase(kFormListIndexResource);
    if (auto forms = language_.WriteFormListIndex(); !forms.empty())
      language[kFormListIndexResource] = std::move(forms);
    language_.LanguageId = kLanguageEnglish;
    return language;
  }

  // The field of a box: checked against the group's counts.
  TQReference Resolve(FieldSource& f, const std::string& fallbackGroup) {
    const Directive& d = *f.Where;
    // The group on the field's own line wins over the fallback, which is the form's first group or
    // the table's group.
    std::string groupName = f.Group.empty() ? fallbackGroup : f.Group;
    if (groupName.empty()) d.Fail("the form shows no group; give group=NAME");
    int16_t group = index_.GroupOf(d, groupName);
    const TDataStructureAttributes& a = index_.Groups.Item(group)->Attributes;
    // Each kind has its own count and its own indexes from 0, so number field 3 and text field 3
    // of a group are different fields.
    int16_t count = f.Kind == kQRefNumber ? a.NumberCount : f.Kind == kQRefText ? a.TextCount : a.ChoiceCount;
    // With a count of 10 the valid indexes are 0 to 9, and field 10 is refused.
    if (f.Field >= count)
      d.Fail("group " + index_.Groups.Item(group)->Name + " has no " + KindName(f.Kind) + " field " +
             std::to_string(f.Field) + " (it has " + std::to_string(count) + ")");
    // Written back into the source entry: FormFields and Boxes later read the group from here, so
    // they give right results only after BuildForms.
    f.FieldDef.Group = group;
    f.FieldDef.FieldIndex = f.Field;
    TQReference ref;
    // The member called Form carries the group's number here, not a form's; the dictionary is
    // keyed by group, kind and index.
    ref.Form = group;
    ref.Field = f.Field;
    ref.Kind = f.Kind;
    return ref;
  }

  // Enters one place of a field. The first place creates the dictionary item, a later one only
  // adds a link to it, and both get a field definition of their own. It also completes the field's
  // page definition, so callers copy that afterwards.
  void AddField(FieldSource& f, const std::string& fallbackGroup, int32_t formNumber, int16_t pageField,
                const std::string& boxNumber) {
    TQReference ref = Resolve(f, fallbackGroup);
    const Directive& d = *f.Where;
    f.FieldDef.HelpContext = HelpContextOfBox(d);
    if (f.DrillForm != 0) {
      // The form may be defined later in the sources, because the form lines have all been applied
      // before this runs.
      if (language_.Forms.Find(f.DrillForm) == nullptr)
        d.Fail("drill=" + std::to_string(f.DrillForm) + ": no such form");
      f.FieldDef.Links.push_back(TPageLink{kLinkForm, f.DrillForm, kLinkLinkedGroup, -1});
    }
    TFieldDictionaryItem* item = dictionary_.Dictionary.Find(ref);
    if (item) {
      // The first place counts too: 255 places are accepted and the 256th fails.
      if (item->Links.size() >= 255) d.Fail("a field is shown in at most 255 places");
      // Decimals, entry kind, flags, caption and format stay as the first place gave them, so the
      // order of the forms decides which box describes the field.
      item->Links.push_back({kXRefSecondaryPlace, static_cast<int16_t>(formNumber), pageField});
    } else {
      item = dictionary_.Dictionary.NewItem();
      item->Field = ref;
      item->ValueKind = DictionaryValueKind(f.Kind, f.FieldDef.InputType == pagegen::PageFieldType::Date);
      item->Decimals = f.FieldDef.Decimals;
      item->EntryKind = f.FieldDef.Calculated ? kEntryKindCalculated : 0;
      item->FieldFlags = f.WholeNumber ? kFieldWholeNumber : 0;
      // A column has no box number, and its item's line key is not filled in here.
      if (!boxNumber.empty()) {
        // The code in the line key is six characters wide, as the copy into the field definition
        // below shows: "10.1" fits, "10.1234" does not.
        if (boxNumber.size() > 6) d.Fail("a box number has at most six characters: " + boxNumber);
        item->LineKey = MakeFieldKeyFromCode(LineFormOf(formNumber), boxNumber);
      }
      item->LineCaptionIndex = kNoLineCaptionIndex;
      item->CategoryMask = kAllCategories;
      item->Links.push_back({kXRefMainPlace, static_cast<int16_t>(formNumber), pageField});
      item->Description = f.Caption;
      item->FormatText = FormatTextOf(f.FieldDef.Choices);
      item->EditMask = f.FieldDef.Picture;
      dictionary_.Dictionary.Insert(item);
    }
    // One definition for each place, numbered by page field and form, whereas the dictionary item
    // is shared between the places.
    auto def = std::make_unique<TFieldInformation>();
    def->Number = TFieldInformation::MakeNumber(pageField, static_cast<int16_t>(formNumber));
    def->DataCategories = kAllCategories;
    def->HelpContext = f.FieldDef.HelpContext;
    // Taken from the shared item, so a second place carries the box code of the first even if its
    // own line has another number.
    std::copy(item->LineKey.Code, item->LineKey.Code + 6, def->BoxCode);
    // The collection takes the definition over; release keeps the unique_ptr from deleting it as
    // well.
    dictionary_.FieldDefinitions.Add(def.release());
  }

  // Every form's dictionary items, field definitions and page; the pages
  // are arranged together (working pages, build checks) before they are
  // written.
  void BuildForms() {
    std::vector<FormPage> pages;
    for (FormSource& source : forms_) {
      // Done for a form without a page too, since this is what puts its fields into the dictionary
      // and its declarations into the unused and hidden sets. Only the page itself is dropped.
      FormPage formPage = BuildFormPage(source);
      if (source.HasPage) pages.push_back(std::move(formPage));
    }
    ArrangeFormPages(pages, ListedForms(), [&](int16_t group) { return index_.Groups.Item(group)->Name; });
    for (const FormPage& formPage : pages) {
      // The page generator knows no source lines, so its error is raised again at the form's line
      // with the form's number.
      try {
        pages_[formPage.Page.FormNumber] = pagegen::GenerateFormPage(formPage.Page);
      } catch (const Exception& e) {
        formPage.Where->Fail(std::string("page of form ") + std::to_string(formPage.Page.FormNumber) + ": " + e.what());
      }
    }
  }

  FormPage BuildFormPage(FormSource& source) {
    // StartForm has defined this number, so the lookup finds a form.
    auto* form = static_cast<TFormInformation*>(language_.Forms.Find(source.Number));
    std::string mainGroup = form->GroupIds.empty() ? std::string() : index_.Groups.Item(form->GroupIds.front())->Name;
    FormPage formPage;
    formPage.Where = source.Where;
    // -1 marks a form that shows no group. Its boxes must then name their groups themselves, or
    // Resolve fails.
    formPage.Group = form->GroupIds.empty() ? int16_t{-1} : form->GroupIds.front();
    formPage.WorkingOf = static_cast<int32_t>(source.Where->Int("working", 0, 0, 65535));
    formPage.Page.FormNumber = source.Number;
    formPage.Page.Title = form->Caption();
    // The unused fields go in before the hidden ones, so that the loop below can refuse a field
    // the form declares as both.
    for (FieldSource& field : source.Unused) {
      const TQReference ref = Resolve(field, mainGroup);
      // Insert reports whether the key was new, so a repeated declaration fails, also when another
      // form made the first one.
      if (!unused_.insert(UnusedKeyOf(ref)).second) field.Where->Fail("this field is already declared unused");
    }
    for (FieldSource& field : source.Hidden) {
      const UnusedKey key = UnusedKeyOf(Resolve(field, mainGroup));
      if (unused_.count(key)) field.Where->Fail("this field is declared unused; a hidden field is one the code uses");
      if (!hidden_.insert(key).second) field.Where->Fail("this field is already declared hidden");
    }
    // Numbers the fields on the page from 1, counting boxes and columns but not headings. A box, a
    // table of two columns and another box get 1, 2 and 3, and 4; BuildTable advances the same
    // counter by reference.
    int16_t pageField = 0;
    for (ItemSource& item : source.Items) {
      if (auto* box = std::get_if<FieldSource>(&item)) {
        // Must precede AddField, which stores the box number and the caption in the dictionary
        // item.
        LabelBox(*box, mainGroup);
        AddField(*box, mainGroup, source.Number, ++pageField, box->BoxNumber);
        // Copied only now that AddField has set the group, the help context and the drill link.
        formPage.Page.Items.push_back(pagegen::PageBox{box->BoxNumber, box->Caption, box->FieldDef});
        formPage.ItemWhere.push_back(box->Where);
      } else if (auto* table = std::get_if<TableSource>(&item)) {
        formPage.Page.Items.push_back(BuildTable(*table, source.Number, pageField));
        formPage.ItemWhere.push_back(table->Where);
      } else {
        formPage.Page.Items.push_back(std::get<pagegen::PageHeading>(item));
        // Items and ItemWhere run in step, so a heading needs an entry too. It keeps no directive
        // of its own and is reported at the form's line.
        formPage.ItemWhere.push_back(source.Where);
      }
    }
    // A negative group means the form line gave no first field. The first box then serves, table
    // columns not being considered. This follows the loop above because the box's group number is
    // known only once resolved.
    if (form->FirstQReference.Form < 0) {
      for (ItemSource& item : source.Items)
        if (auto* box = std::get_if<FieldSource>(&item)) {
          form->FirstQReference = {box->FieldDef.Group, 0, 0, box->Field, box->Kind};
          break;
        }
    }
    return formPage;
  }

  pagegen::PageTable BuildTable(TableSource& table, int32_t formNumber, int16_t& pageField) {
    pagegen::PageTable t;
    t.Caption = table.Caption;
    // Looked up against the table's own line, so an unknown group is reported there and not at its
    // first column.
    t.Group = index_.GroupOf(*table.Where, table.Group);
    if (table.Columns.empty()) table.Where->Fail("a table needs at least one column");
    for (FieldSource& column : table.Columns) {
      column.Group = table.Group;
      // The empty box number leaves the line key alone. The counter belongs to the form and goes
      // on after the table.
      AddField(column, table.Group, formNumber, ++pageField, {});
      t.Columns.push_back(
          {column.Caption, static_cast<int16_t>(column.Where->Int("width", 0, 0, 32767)), column.FieldDef});
    }
    return t;
  }

  // Each field's box as its first form defines it (its home on the forms).
  FormFieldDefinitions FormFields() const {
    FormFieldDefinitions fields;
    auto add = [&fields](const FieldSource& f) {
      // Emplace does not replace an entry, so the first form in source order wins, as it does for
      // the dictionary item.
      fields.emplace(UnusedKey{f.FieldDef.Group, f.Kind, f.Field}, f.FieldDef);
    };
    for (const FormSource& source : forms_)
      for (const ItemSource& item : source.Items) {
        if (const auto* box = std::get_if<FieldSource>(&item)) add(*box);
        if (const auto* table = std::get_if<TableSource>(&item))
          for (const FieldSource& column : table->Columns) add(column);
      }
    return fields;
  }

  // Every form's boxes and columns in page order. A box flagged "override"
  // alone is one the user fills in that a worksheet's total may fill
  // instead; "calc" is a figure the calculation works out.
  FormBoxes Boxes() const {
    FormBoxes boxes;
    auto add = [](std::vector<FormBox>& to, const FieldSource& f) {
      // The key uses the group number that Resolve stored, hence this is called after BuildForms.
      to.push_back(
          {f.BoxNumber, f.Caption, UnusedKey{f.FieldDef.Group, f.Kind, f.Field}, f.CalcGiven, f.FieldDef.Overridable});
    };
    for (const FormSource& source : forms_)
      for (const ItemSource& item : source.Items) {
        if (const auto* box = std::get_if<FieldSource>(&item)) add(boxes[source.Number], *box);
        if (const auto* table = std::get_if<TableSource>(&item))
          for (const FieldSource& column : table->Columns) add(boxes[source.Number], column);
      }
    return boxes;
  }

  // Each working page and the form it works for.
  WorkingPages WorkingPagesOfForms() const {
    WorkingPages working;
    for (const FormSource& source : forms_)
      if (source.Where->Has("working"))
        working[source.Number] = static_cast<int32_t>(source.Where->Int("working", 0, 0, 65535));
    return working;
  }

  // The forms that the form order and the index list name.
  std::set<int32_t> ListedForms() {
    // A set, since a form may stand in both lists. ArrangeFormPages receives it to learn which
    // forms are listed.
    std::set<int32_t> forms(index_.FormOrder.Values().begin(), index_.FormOrder.Values().end());
    for (int32_t i = 0; i < index_.IndexList.Count(); ++i) forms.insert(index_.IndexList.Value(i));
    return forms;
  }

  // A box's help context: its own place on its form's help page, or the
  // context it names (which must have a page).
  int32_t HelpContextOfBox(const Directive& d) {
    // Without context= a place gets a context of its own, so the same field on two forms has two.
    if (!d.Has("context")) return boxHelpContexts_.Next(d);
    const auto context = static_cast<int32_t>(d.Int("context", 0, 1, INT32_MAX));
    // The range handed out to boxes is closed to named contexts, as a named number there could
    // meet one given to another box.
    if (IsBoxHelpContext(context)) d.Fail("context=" + std::to_string(context) + " is one of the boxes' own");
    // Remembered with its line, because whether the context has a page can be checked only after
    // the guide is built.
    helpContextUses_.push_back({&d, context});
    return context;
  }

  // The contexts the module's help serves with a page: each form's and each
  // interview page's own, each of HELPCONTEXTS (the box contexts are handed
  // out with their pages, and never named).
  std::set<int32_t> HelpPageContexts() {
    std::set<int32_t> served;
    // Forms also holds the guide's sections once that is built. The cast passes over them, and
    // those with a page are served by the next loop.
    for (int32_t i = 0; i < language_.Forms.Count(); ++i)
      if (dynamic_cast<const TFormInformation*>(language_.Forms.Entry(i)))
        served.insert(kFormHelpContextBase + language_.Forms.Entry(i)->Number);
    for (const auto& [number, bytes] : pages_) served.insert(kFormHelpContextBase + number);
    for (int32_t i = 0; i < helpContexts_.Contexts.Count(); ++i)
      served.insert(helpContexts_.Contexts.Items(i)->ContextId);
    return served;
  }

  // The forms that have a page stream.
  std::set<int32_t> PageForms() const {
    // The result depends on the moment: Finish asks before the guide is built, so it gets the
    // pages of forms.
    std::set<int32_t> forms;
    for (const auto& entry : pages_) forms.insert(entry.first);
    return forms;
  }

  // A labelled box shows its label's box number and description; a box
  // number written on the box line must be the label's.
  void LabelBox(FieldSource& box, const std::string& mainGroup) {
    const std::string& groupName = box.Group.empty() ? mainGroup : box.Group;
    // Nothing is reported here, because the AddField call that follows fails on the missing group
    // with a fuller message.
    if (groupName.empty()) return;
    const FieldLabel* label = labels_.Find(index_.GroupOf(*box.Where, groupName), box.Kind, box.Field);
    if (!label) return;
    // Fails only when both numbers are given and differ. An empty one on either side is no
    // conflict: a box written "" with a label of "10.1" becomes box 10.1.
    if (!label->Box.empty() && !box.BoxNumber.empty() && box.BoxNumber != label->Box)
      box.Where->Fail("box " + box.BoxNumber + " is box " + label->Box + " in the field's label");
    if (!label->Box.empty()) box.BoxNumber = label->Box;
    // The label's description replaces the caption of the box line, so the page and the dictionary
    // show the same words.
    if (!label->Description.empty()) box.Caption = label->Description;
  }

  // The first form defined that shows a group, or 0.
  // A box's line key carries its form's number in the report sequence (0
  // for a form outside it), as box codes ("SA100:10.1") are looked up.
  int16_t LineFormOf(int32_t formNumber) {
    const auto* form = static_cast<TFormInformation*>(language_.Forms.Find(formNumber));
    return form ? form->RSINumber : int16_t{0};
  }

  // Goes by the groups a form's definition lists, not by its boxes, in the order of the sources.
  // The result feeds the line keys of labels.
  int16_t FirstFormShowing(int16_t group) {
    for (const FormSource& source : forms_) {
      auto* form = static_cast<TFormInformation*>(language_.Forms.Find(source.Number));
      for (int16_t id : form->GroupIds)
        if (id == group) return static_cast<int16_t>(source.Number);
    }
    return 0;
  }

  // Every form that the index lists name is defined.
  // Each form prints on the printer class its line names, else on that of
  // its navigator category's line, else on the first; it shows the icon its
  // line names, or none.
  void AssignPrintersAndIcons() {
    // Categories are known by their position among the category lines, counted from 0, so the list
    // is walked again to find which of them names a printer.
    std::map<int16_t, const Directive*> categoryPrinters;
    std::string section;
    int16_t category = 0;
    for (const Directive& d : directives_) {
      if (d.Keyword == "resource") section = d.Arg(0);
      if (section != kLanguageIndexResource || d.Keyword != "category") continue;
      if (d.Has("printer")) categoryPrinters[category] = &d;
      // Counts a line without a printer too. If only the second of three category lines names one,
      // the map holds just entry 1.
      ++category;
    }
    for (const FormSource& source : forms_) {
      auto* form = static_cast<TFormInformation*>(language_.Forms.Find(source.Number));
      const Directive& line = *source.Where;
      const auto byCategory = categoryPrinters.find(form->Attributes.Category);
      // The form's own line is asked first, then its category's; with neither, the attribute keeps
      // the value it already had.
      if (line.Has("printer")) form->Attributes.Attribute27 = PrinterClassOf(line);
      else if (byCategory != categoryPrinters.end()) form->Attributes.Attribute27 = PrinterClassOf(*byCategory->second);
      if (line.Has("icon")) form->Attributes.Attribute16 = icons_.IndexOf(line, line.Text("icon"));
    }
  }

  // The class is stored as its position in the printer list, so the order of that list is part of
  // the result. An unknown name is reported at the line that used it, a form's or a category's.
  int16_t PrinterClassOf(const Directive& d) {
    const std::string name = d.Text("printer");
    for (int32_t i = 0; i < index_.Printers.Count(); ++i)
      if (index_.Printers.Items(i)->Name == name) return static_cast<int16_t>(i);
    d.Fail("no printer class is named " + name);
  }

  // A copy family names as its secondary places the guide's sections that
  // repeat over its copies: deleting a copy then forgets what the guide
  // kept of it, as it does for the family's pages.
  // Sources without the guide (a dumped resource compiled back) have
  // no sections to check them against.
  // The steps of the guide over a family's copies stand in its combination
  // as secondary places, so deleting a copy deletes the records of that
  // copy's steps; and every secondary place is such a step.
  void CheckCombinationSections() {
    // Sections by number, so that parents can be followed by their ParentNumber.
    std::map<int32_t, TTutorialSection*> sections;
    for (int32_t i = 0; i < language_.Forms.Count(); ++i)
      if (auto* section = dynamic_cast<TTutorialSection*>(language_.Forms.Entry(i)))
        sections[section->Number] = section;
    if (sections.empty()) return;
    // A step's family is its own, else that of the nearest section above it.
    auto familyOf = [&](int32_t number) -> int16_t {
      // The climb stops after 64 levels, so sections that name each other as parents cannot loop
      // for ever. For a section without a family whose parent 400 has family 3 it returns 3; a
      // parent that is no section gives -1.
      for (int depth = 0; depth < 64; ++depth) {
        auto found = sections.find(number);
        if (found == sections.end()) return -1;
        if (found->second->GroupId >= 0) return found->second->GroupId;
        number = found->second->ParentNumber;
      }
      return -1;
    };
    for (int32_t i = 0; i < index_.Combinations.Count(); ++i)
      for (const TXRef& link : index_.Combinations.Item(i)->Links) {
        // Other kinds of link name forms, which CheckForms has already looked at.
        if (link.Kind != kXRefSecondaryPlace) continue;
        // The combination's index is the family number, so the section found must belong to family
        // i and not just exist.
        if (!sections.count(link.Form) || familyOf(link.Form) != i)
          throw ESourceError("combination " + std::to_string(i) + " names " + std::to_string(link.Form) +
                             " as a secondary place, which is no section of the guide over its copies");
      }
    for (const auto& entry : sections) {
      const auto number = entry.first;  // a plain name: lambdas cannot capture a structured binding in C++20
      const int16_t family = familyOf(number);
      // Needs naming only if the section has a page and its family has copies; the rest have no
      // record for each copy.
      if (!pages_.count(number) || family < 0 || !FamilyHasCopies(family)) continue;
      // A family beyond the last combination has none, which counts as not naming the section.
      const TCombinationGroup* combination =
          family < index_.Combinations.Count() ? index_.Combinations.Item(family) : nullptr;
      const bool named = combination != nullptr &&
                         std::any_of(combination->Links.begin(), combination->Links.end(), [&](const TXRef& link) {
                           return link.Kind == kXRefSecondaryPlace && link.Form == number;
                         });
      if (!named)
        throw ESourceError("section " + std::to_string(number) + " is a step of the guide over the copies of family " +
                           std::to_string(family) + ": its combination names it as a secondary place (5:" +
                           std::to_string(number) + ":0), so deleting a copy deletes the step's record of it");
    }
  }

  // One group of the family with the copies flag is enough.
  bool FamilyHasCopies(int16_t family) {
    for (int32_t g = 0; g < index_.Groups.Count(); ++g) {
      const TDataStructureAttributes& a = index_.Groups.Item(g)->Attributes;
      if (a.GroupId == family && (a.Flags & kGroupHasCopies) != 0) return true;
    }
    return false;
  }

  void CheckForms() {
    // A negative number means that no form is set and passes. The text says which list held the
    // number, as the indexes keep no source line for it.
    auto need = [&](int32_t number, const std::string& what) {
      if (number >= 0 && !language_.Forms.Find(number))
        throw ESourceError(what + " names form " + std::to_string(number) + ", which has no form definition");
    };
    need(index_.AuditForm, "auditform");
    need(index_.DefaultForm, "defaultform");
    for (int32_t n : index_.FormOrder.Values()) need(n, "formorder");
    for (int32_t i = 0; i < index_.IndexList.Count(); ++i) need(index_.IndexList.Value(i), "indexlist");
    for (int32_t i = 0; i < index_.ToolBar.Count(); ++i)
      need(static_cast<TToolBarButton*>(index_.ToolBar.At(i))->FormNo, "toolbar");
    // A combination's secondary places are the guide's sections over its
    // copies, checked once the guide is built.
    for (int32_t i = 0; i < index_.Combinations.Count(); ++i)
      for (const TXRef& link : index_.Combinations.Item(i)->Links)
        if (link.Kind != kXRefSecondaryPlace) need(link.Form, "a combination");
    for (int32_t i = 0; i < index_.PrintJobs.Count(); ++i) {
      TPrintJob* job = index_.PrintJobs.Jobs(i);
      for (int32_t k = 0; k < job->Count(); ++k) need(job->Items(k)->FormNo, "print job " + job->Name);
    }
    for (int32_t i = 0; i < language_.ShortCuts.Count(); ++i)
      need(static_cast<TShortCutRecord*>(language_.ShortCuts.At(i))->FormNo, "a shortcut");
    for (const auto& [keyword, forms] : keywords_.Entries()) {
      // An empty list would pass the loop below without a word, so it is refused first.
      if (forms.empty()) throw ESourceError("keyword " + keyword + " leads to no form");
      for (int32_t n : forms) need(n, "keyword " + keyword);
    }
  }

  std::vector<Directive> directives_;
  // A deque, because form_ points at its last element and adding to a deque's end leaves the
  // others where they are; a vector could move them.
  std::deque<FormSource> forms_;
  FormSource* form_ = nullptr;    // the form whose items are being read
  TableSource* table_ = nullptr;  // the table of that form that takes columns
  UnusedFields unused_;           // the fields the forms declare unused
  UnusedFields hidden_;           // the fields the forms declare hidden
  IndexResource index_;
  FormIconSources icons_;
  ModuleIconSources moduleIcon_;
  LanguageIndexResource language_;
  DictionaryResource dictionary_;
  TSparseStrings strings_;
  DictionaryLabels labels_;
  HelpContextsResource helpContexts_;
  BoxHelpContexts boxHelpContexts_;
  std::vector<HelpContextUse> helpContextUses_;  // the contexts forms and boxes name
  KeywordListResource keywords_;
  InterviewBuilder interview_;
  // Finished pages by form number, then those of the guide; the numbers become the names of the
  // resources.
  std::map<int32_t, std::vector<uint8_t>> pages_;
};

// Puts the module's prefix and an underscore before each name; ResourcesOfBlob takes such a prefix
// off again.
std::vector<uint8_t> BlobOf(const ResourceMap& resources) {
  ResourceBlobWriter writer;
  for (const auto& [name, bytes] : resources) writer.Add(std::string(kModulePrefix) + "_" + name, bytes);
  return writer.Bytes();
}

}  // namespace

std::vector<uint8_t> CompiledModule::ModuleBlob() const { return BlobOf(Module); }
std::vector<uint8_t> CompiledModule::LanguageBlob() const { return BlobOf(Language); }

// Compiles sources already in memory. The codeUses map is borrowed for the length of the call, and
// null leaves that check out. The order of files matters, as the first form to show a field
// describes it.
CompiledModule CompileSources(const std::vector<SourceFile>& files, const std::filesystem::path& auditFolder,
                              bool everyFieldOnAPage, const FieldUses* codeUses) {
  Compiler compiler;
  compiler.RequireEveryFieldOnAPage = everyFieldOnAPage;
  compiler.CodeUses = codeUses;
  for (const SourceFile& file : files) compiler.Add(ParseText(file.Name, file.Text));
  return compiler.Finish(auditFolder);
}

// Compiles the .txt files under a folder, always requiring each field to be on a page or declared
// off it. The audit folder is passed on separately, as its files are not directive sources.
CompiledModule CompileDirectory(const std::filesystem::path& folder, const FieldUses* codeUses) {
  std::vector<std::filesystem::path> paths;
  const std::filesystem::path audit = folder / "audit";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    auto relative = std::filesystem::relative(entry.path(), folder);
    // Compares the first part of the path only: audit/a.txt is left out, forms/audit/b.txt is
    // compiled.
    if (*relative.begin() == "audit") continue;
    paths.push_back(entry.path());
  }
  // Directory iteration has no fixed order, and the order of the files decides, for example, which
  // form describes a field. Sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  std::vector<SourceFile> files;
  for (const auto& path : paths)
    files.push_back({std::filesystem::relative(path, folder).generic_string(), ReadSourceFile(path)});
  return CompileSources(files, audit, true, codeUses);
}

// Compiles a dump, where each resource is written out whole. Nothing is shared between resources,
// so names in one are not checked against another, and the ones derived from an index are written
// along with it.
ResourceMap CompileDump(const std::string& file, const std::string& text) {
  ResourceMap result;
  std::vector<Directive> directives = ParseText(file, text);
  std::size_t i = 0;
  while (i < directives.size()) {
    const Directive& head = directives[i];
    if (head.Keyword != "resource") head.Fail("a resource line expected");
    head.ArgCount(1, 2);
    head.Allow({});
    std::string name = head.Arg(0);
    if (result.count(name)) head.Fail("resource " + name + " appears twice");
    // Found first, so that the body is the lines from i + 1 up to, but not including, end; a
    // resource with no lines has an empty body.
    std::size_t end = i + 1;
    while (end < directives.size() && directives[end].Keyword != "resource") ++end;
    // Feeds the body's lines to a function that returns false for a line it does not know, which
    // then fails with the resource's name.
    auto body = [&](auto&& apply) {
      for (std::size_t k = i + 1; k < end; ++k)
        if (!apply(directives[k])) directives[k].Fail("does not belong in resource " + name);
    };
    // Tested before the names, so any resource can be given raw, an index included; its bytes are
    // then taken as they are.
    if (head.Args.size() == 2) {
      if (head.Arg(1) != "raw") head.Fail("the second word is raw");
      std::vector<uint8_t> bytes;
      body([&](const Directive& d) {
        if (d.Keyword != "bytes") return false;
        d.ArgCount(1, 1);
        auto chunk = ParseHex(d.Arg(0));
        if (!chunk) d.Fail("bad hexadecimal");
        // The lines are joined in their order, so a long resource may be split over as many lines
        // as wanted.
        bytes.insert(bytes.end(), chunk->begin(), chunk->end());
        return true;
      });
      result[name] = std::move(bytes);
    } else if (name == kModuleIndexResource) {
      IndexResource r;
      body([&](const Directive& d) { return r.Apply(d); });
      result[name] = r.Write();
    } else if (name == kLanguageIndexResource) {
      LanguageIndexResource r;
      // No index is passed, since the dump's module index is compiled apart from this; the
      // dictionary below is treated the same way.
      body([&](const Directive& d) { return r.Apply(d, nullptr); });
      result[name] = r.Write();
      if (auto forms = r.WriteFormListIndex(); !forms.empty()) result[kFormListIndexResource] = std::move(forms);
    } else if (name == kDictionaryResource) {
      DictionaryResource r;
      body([&](const Directive& d) { return r.Apply(d, nullptr); });
      result[name] = r.Write();
      result[kDictionaryIndexResource] = r.WriteIndex();
      if (auto fields = r.WriteFieldDefinitionIndex(); !fields.empty())
        result[kFieldDefinitionIndexResource] = std::move(fields);
    } else if (name == kStringsResource) {
      TSparseStrings strings;
      body([&](const Directive& d) {
        if (d.Keyword != "string") return false;
        d.ArgCount(2, 2);
        strings.SetString(static_cast<int32_t>(d.ArgInt(0, INT32_MIN, INT32_MAX)), d.Arg(1));
        return true;
      });
      result[name] = Serialize([&](TKBFiler& f) { strings.Save(f); });
    } else if (name == kHelpContextsResource) {
      HelpContextsResource r;
      body([&](const Directive& d) { return r.Apply(d); });
      result[name] = r.Write();
    } else if (name == kKeywordListResource) {
      KeywordListResource r;
      body([&](const Directive& d) { return r.Apply(d); });
      result[name] = r.Write();
    } else {
      head.Fail("resource " + name + " is neither an index nor raw");
    }
    // The next resource line, or the end of the list, which ends the loop.
    i = end;
  }
  return result;
}

// The inverse of the blob writing: returns the resources whose names start with the prefix, under
// their names without it. Names with another prefix are passed over.
ResourceMap ResourcesOfBlob(const std::vector<uint8_t>& blob, const std::string& prefix) {
  ModuleHandle module = ResourceModule::FromBytes(blob);
  // The prefix is folded and the stored names are not, so the comparison relies on the module
  // giving its names in folded form. The keys returned keep that form.
  std::string folded = platform::cp1252::FoldAccentsUpper(prefix + "_");
  ResourceMap result;
  for (const std::string& name : module->Names()) {
    if (name.compare(0, folded.size(), folded) != 0) continue;
    auto bytes = module->Find(name);
    // Copied out, because the module handle ends with this function.
    result[name.substr(folded.size())] = std::vector<uint8_t>(bytes->begin(), bytes->end());
  }
  return result;
}

}  // namespace modc
