// The guided interview in the module data: its sections (kind-11 entries of
// the language index's form list, linked into a tree by parent numbers) and
// the interview page stream of every section that has a page, stored under
// the section's number.
//
// Source lines of a "resource INTERVIEW" (moduledata/interview/*.txt):
//   section N parent= name= caption= title= condition= group= groupid=
//           copynoun= rownoun= first= help= use=
//       a section; the same line the dumper prints in the language index.
//       group= is the group the section repeats over (by name or number,
//       its GroupIndex); GroupId is that group's copy family unless
//       groupid= says otherwise. title= is an expression (a text literal
//       in quotes such as "'Employment'").
//   page heading= form= onenter= help= topic= walk=
//       the section has a page: heading (the title the interview shows
//       above the page, not repeated on it; quoted, it is the title when
//       the section gives none), the form whose data the page shows, an
//       expression run when the page opens, its help context (default:
//       the section's own help page, 1000 + its number), its topic form
//       and the group it walks (default: the section's group).
//   text "..."          a paragraph of the page
//   helptext "..."      the page's help text, shown in the interview's help
//                       group (the lines join with a blank)
//   ask "Q1" field=N group= kind= caption= type= choices= help= decimals=
//       a box of the page (a field of the data structure, as on a form); a
//       box the forms number keeps its number here; help= defaults to the
//       field's description. A field a form shows is the form's box here:
//       its type, list, decimals, limits and whether it is calculated,
//       overridable and recalculates come from the form (type=, choices=
//       and decimals= are for a field no form shows), so an entry in the
//       interview is stored and recalculated as one on the form
//   link FORM           a link from the page to a form, opened in the
//                       interview's pop-up at the copy the interview is on
//   case target=N [if="expression"] [repeat=copies|rows]
//       the steps tried in order when the user moves on
//   everybox forms=N,...
//       the forms the guide walks: each box of theirs and of their working
//       pages that the user fills in (the calculation does not) is asked by
//       a question, or
//   formonly field=N group= kind= reason="..."
//       left to its form, with the one-line reason why
// A question asks no box the calculation fills, "calc" or "override"
// (guidecoverage.h): the build lists every one that does.
// The tree lists the steps in the order Next walks them: the compiler stores
// each section's place among its parent's children (Order) from that walk,
// and refuses a tree that cannot list them so (a step whose parent puts it
// apart from the steps Next walks before and after it). A section line
// gives no order= of its own.
// A condition names a choice's answer by its caption ("SA100.B[2]='Yes'");
// the compiler stores the caption's code in its place (choicelist.h).
// The lines after a section line belong to it until the next section line.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/tutorialdata.h"
#include "tools/lib/modc/fieldcoverage.h"
#include "tools/lib/modc/guidecoverage.h"
#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/pagegen/pagegen.h"

namespace modc {

// A section definition from a "section" line; groups (null in the dumper's
// text) resolve group names and give the default GroupId.
TTutorialSection* MakeSectionDefinition(const Directive& d, IndexResource* groups);
std::string PrintSectionDefinition(TTutorialSection& section);

// The boxes of the forms by their field: the definition of the field's
// first box (its home on the forms).
using FormFieldDefinitions = std::map<UnusedKey, pagegen::PageFieldDef>;

class InterviewBuilder {
 public:
  // False when the keyword is not one of the interview's.
  bool Apply(const Directive& d, IndexResource& index);

  // After the forms are built: checks the sections against each other and
  // against the forms, adds them to the language index, generates their
  // pages into pages (by number) and records every asked field in the
  // dictionary (a field already on a form gains a secondary place and
  // keeps the form's definition of its box, formFields). formBoxes are
  // every form's boxes, which the questions are checked against.
  // Raises ESourceError naming the file and line of the first fault.
  void Build(IndexResource& index, LanguageIndexResource& language, DictionaryResource& dictionary,
             const FormFieldDefinitions& formFields, const FormBoxes& formBoxes, const WorkingPages& workingPages,
             std::map<int32_t, std::vector<uint8_t>>& pages);

 private:
  struct Ask {
    const Directive* Where = nullptr;
  };
  struct Step {
    const Directive* Where = nullptr;
    TTutorialCaseItem Case;
  };
  struct PageSource {
    const Directive* Where = nullptr;
    std::vector<const Directive*> Texts;
    std::vector<const Directive*> HelpTexts;
    std::vector<Ask> Asks;
    std::vector<const Directive*> Links;
    std::vector<Step> Steps;
  };
  struct SectionSource {
    const Directive* Where = nullptr;
    std::unique_ptr<TTutorialSection> Definition;
    bool FirstGiven = false;
    std::unique_ptr<PageSource> Page;
  };

  SectionSource& Current(const Directive& d);
  void CheckTree(LanguageIndexResource& language);
  void CheckCopiesAskedWhereTheyRepeat(IndexResource& index);
  bool ApplyCoverage(const Directive& d, IndexResource& index);
  void CheckCoverage(LanguageIndexResource& language, const FormBoxes& formBoxes, const WorkingPages& workingPages);
  void CheckStepsReadApart();
  void CheckAskedInFormOrder(const PageSource& page, const std::vector<UnusedKey>& asked, const FormBoxes& formBoxes);
  std::vector<int32_t> WalkOrder() const;
  void OrderStepsAsNextWalksThem();
  void CheckPageExpressions(IndexResource& index, LanguageIndexResource& language, DictionaryResource& dictionary);
  std::vector<uint8_t> BuildPage(SectionSource& source, IndexResource& index, LanguageIndexResource& language,
                                 DictionaryResource& dictionary, const FormFieldDefinitions& formFields,
                                 const FormBoxes& formBoxes);

  std::deque<SectionSource> sections_;
  const Directive* everyBox_ = nullptr;  // the everybox line, when given
  std::set<int32_t> walkedForms_;
  BoxesLeftToTheForm leftToTheForm_;
  std::set<UnusedKey> asked_;
  std::vector<CalculatedBoxAsked> calculatedAsked_;  // refused together, once every page is read
  std::map<UnusedKey, FormPlace> homePlaces_;        // each box's place on the forms, once the forms are built
};

}  // namespace modc
