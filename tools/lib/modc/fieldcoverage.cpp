/*
 * Compares the fields that pages show with the fields the groups define, those declared off the
 * pages and those the product's code uses. The three checks share ShownOnAPage, which reads the
 * links of a field's dictionary item, so those links must be in place before the checks run. Each
 * check raises an ESourceError at the first field that breaks its rule.
 */
#include "tools/lib/modc/fieldcoverage.h"

#include <string>

#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/resources.h"

namespace modc {

namespace {

TQReference RefOf(int16_t group, uint8_t kind, int16_t field) {
  TQReference ref;
  ref.Form = group;
  ref.Field = field;
  ref.Kind = kind;
  return ref;
}
TQReference RefOf(const UnusedKey& key) { return RefOf(std::get<0>(key), std::get<1>(key), std::get<2>(key)); }

// Having a dictionary item is not enough: one made by DictionaryLabels::NewItem for a label has no
// links and counts as not shown. A link to a form outside pageForms does not count either.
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
      // A count of 3 checks fields 0, 1 and 2; a count of 0 checks none.
      for (int16_t field = 0; field < count; ++field) {
        const TQReference ref = RefOf(static_cast<int16_t>(g), kind, field);
        if (!unused.count(UnusedKeyOf(ref)) && !ShownOnAPage(dictionary.Find(ref), pageForms))
          throw ESourceError("group " + group->Name + ": " + KindName(kind) + " field " + std::to_string(field) +
                             " is on no page; show it as a box or a table column on a form");
      }
    }
  }
}

// The reverse of the check above: a declaration is refused once a page shows its field. The text
// in how completes the message, as in "is declared hidden but a page shows it".
void CheckDeclaredOffThePages(const TDataStructure& groups, TFieldDictionary& dictionary,
                              const std::set<int32_t>& pageForms, const UnusedFields& declared,
                              const std::string& how) {
  for (const auto& [group, kind, field] : declared) {
    if (ShownOnAPage(dictionary.Find(RefOf(group, kind, field)), pageForms))
      throw ESourceError("group " + groups.Item(group)->Name + ": " + KindName(kind) + " field " +
                         std::to_string(field) + " is declared " + how + " but a page shows it");
  }
}

void CheckCodeFieldsOnAPage(TDataStructure& groups, TFieldDictionary& dictionary, const std::set<int32_t>& pageForms,
                            const UnusedFields& unused, const UnusedFields& hidden, const FieldUses& uses) {
  for (const auto& [named, use] : uses) {
    const auto& [groupName, kind, field] = named;
    // Uses carry the group's name, while the dictionary and the declarations go by its index, so
    // the name is resolved first.
    const int32_t group = groups.IndexOfName(groupName);
    if (group < 0) throw ESourceError(use.Source + ": " + use.Name + " names a group the data does not have");
    const UnusedKey key{static_cast<int16_t>(group), kind, field};
    // Being hidden exempts a field, but being unused does not: code that uses a field declared
    // unused fails below unless a page shows it, and the declaration only changes the message.
    if (hidden.count(key) || ShownOnAPage(dictionary.Find(RefOf(key)), pageForms)) continue;
    throw ESourceError("group " + groupName + ": " + KindName(kind) + " field " + std::to_string(field) + " (" +
                       use.Name + ") is " + (unused.count(key) ? "declared unused" : "on no page") + ", but " +
                       use.Source +
                       " reads or writes it; show it on its form's page or working page, "
                       "or declare it hidden with the reason");
  }
}

}  // namespace modc
