#include "tools/lib/modc/fieldcoverage.h"

#include <string>

#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/resources.h"

namespace modc {

namespace {

bool ShownOnAPage(TFieldDictionaryItem* item, const std::set<int32_t>& pageForms) {
  if (!item) return false;
  for (const TXRef& link : item->Links)
    if (pageForms.count(link.Form)) return true;
  return false;
}

}  // namespace

void CheckEveryFieldOnAPage(const TDataStructure& groups, TFieldDictionary& dictionary,
                            const std::set<int32_t>& pageForms, const UnusedFields& unused) {
  for (int32_t g = 0; g < groups.Count(); ++g) {
    const TDataStructureItem* group = groups.Item(g);
    const TDataStructureAttributes& a = group->Attributes;
    const std::pair<uint8_t, int16_t> kinds[] = {
        {kQRefText, a.TextCount}, {kQRefNumber, a.NumberCount}, {kQRefChoice, a.ChoiceCount}};
    for (auto [kind, count] : kinds) {
      for (int16_t field = 0; field < count; ++field) {
        TQReference ref;
        ref.Form = static_cast<int16_t>(g);
        ref.Field = field;
        ref.Kind = kind;
        if (!unused.count(UnusedKeyOf(ref)) && !ShownOnAPage(dictionary.Find(ref), pageForms))
          throw ESourceError("group " + group->Name + ": " + KindName(kind) + " field " + std::to_string(field) +
                             " is on no page; show it as a box or a table column on a form");
      }
    }
  }
}

void CheckUnusedOffThePages(const TDataStructure& groups, TFieldDictionary& dictionary,
                            const std::set<int32_t>& pageForms, const UnusedFields& unused) {
  for (const auto& [group, kind, field] : unused) {
    TQReference ref;
    ref.Form = group;
    ref.Field = field;
    ref.Kind = kind;
    if (ShownOnAPage(dictionary.Find(ref), pageForms))
      throw ESourceError("group " + groups.Item(group)->Name + ": " + KindName(kind) + " field " +
                         std::to_string(field) + " is declared unused but a page shows it");
  }
}

}  // namespace modc
