// Box labels and descriptions of fields (the "LABELS" source resource):
//   label GROUP KIND FIELD "BOX" "DESCRIPTION"
// KIND is number, text or choice; BOX may be "" for a field with a
// description but no box of its own. A label gives the field's dictionary
// item its box code and description and, where a page shows the field, the
// page row its box number and caption.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "framework/fieldref.h"
#include "framework/moduledef/fielddictionary.h"
#include "tools/lib/modc/lexer.h"
#include "tools/lib/modc/resources.h"

namespace modc {

struct FieldLabel {
  const Directive* Where = nullptr;
  std::string Box;
  std::string Description;
};

class DictionaryLabels {
 public:
  // One "label" line. Refuses an unknown group, a field beyond the group's
  // counts, a field labelled twice and a box label of a group given to two
  // fields.
  void Apply(const Directive& d, IndexResource& index);

  // The label of a field (its copy and row do not matter), or null.
  const FieldLabel* Find(int16_t group, uint8_t kind, int16_t field) const;

  // Sets the description and box code of every labelled field's dictionary
  // item. A labelled field that no page shows gets an item of its own with
  // no links; its box code belongs to `lineFormOfGroup(group)`.
  template <typename LineFormOf>
  void MergeInto(TFieldDictionary& dictionary, LineFormOf lineFormOfGroup) const {
    for (const auto& [key, label] : labels_) {
      auto [group, kind, field] = key;
      TQReference ref;
      ref.Form = group;
      ref.Field = field;
      ref.Kind = kind;
      TFieldDictionaryItem* item = dictionary.Find(ref);
      // A field on no page, or shown only in a table column, has no box of
      // its own yet: its line form is that of the first form showing it.
      if (!item) item = NewItem(dictionary, ref);
      if (item->LineKey.Code[0] == 0) item->LineKey.Form = lineFormOfGroup(group);
      Merge(*item, label);
    }
  }

  std::size_t Count() const { return labels_.size(); }

 private:
  using Key = std::tuple<int16_t, uint8_t, int16_t>;  // group, kind, field
  static TFieldDictionaryItem* NewItem(TFieldDictionary& dictionary, const TQReference& ref);
  static void Merge(TFieldDictionaryItem& item, const FieldLabel& label);

  std::map<Key, FieldLabel> labels_;
  std::map<std::pair<int16_t, std::string>, Key> boxes_;  // (group, box) -> field
};

}  // namespace modc
