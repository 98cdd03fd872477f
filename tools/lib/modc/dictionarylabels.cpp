/*
 * Collects label lines into two maps, one from field to label and one from group and box to field,
 * and later writes the labels onto dictionary items. Apply checks a line against the group's
 * counts and the labels already taken. The lines must be applied before MergeInto in the header
 * walks the map; it uses NewItem for a field with no dictionary item, then Merge.
 */
#include "tools/lib/modc/dictionarylabels.h"

#include "framework/moduledef/datastructure.h"
#include "tools/lib/modc/expressioncheck.h"

namespace modc {

namespace {

std::string Describe(IndexResource& index, int16_t group, uint8_t kind, int16_t field) {
  return index.Groups.Item(group)->Name + " " + KindName(kind) + " " + std::to_string(field);
}

}  // namespace

void DictionaryLabels::Apply(const Directive& d, IndexResource& index) {
  if (d.Keyword != "label") d.Fail("a LABELS resource holds label lines");
  d.ArgCount(5, 5);
  d.Allow({});
  int16_t group = index.GroupOf(d, d.Arg(0));
  uint8_t kind = KindOf(d, d.Arg(1));
  int16_t field = static_cast<int16_t>(d.ArgInt(2, 0, 32767));
  const TDataStructureAttributes& a = index.Groups.Item(group)->Attributes;
  int16_t count = kind == kQRefNumber ? a.NumberCount : kind == kQRefText ? a.TextCount : a.ChoiceCount;
  // Fields count from zero: a group with three text fields takes 0 to 2, and 3 fails here.
  if (field >= count)
    d.Fail("group " + d.Arg(0) + " has no " + KindName(kind) + " field " + std::to_string(field) + " (it has " +
           std::to_string(count) + ")");
  FieldLabel label{&d, d.Arg(3), d.Arg(4)};
  if (label.Box.size() > 6) d.Fail("a box label has at most six characters: " + label.Box);
  if (label.Box.empty() && label.Description.empty()) d.Fail("a label gives a box, a description or both");

  Key key{group, kind, field};
  if (auto it = labels_.find(key); it != labels_.end())
    d.Fail(Describe(index, group, kind, field) + " is already labelled at " + it->second.Where->File + ":" +
           std::to_string(it->second.Where->Line));
  if (!label.Box.empty()) {
    // The key includes the group, so two groups may use the same box. On a clash emplace leaves
    // the map alone, and it->second is the first owner, named in the message.
    auto [it, added] = boxes_.emplace(std::make_pair(group, label.Box), key);
    if (!added) {
      auto [g, k, f] = it->second;
      d.Fail("box " + label.Box + " already belongs to " + Describe(index, g, k, f));
    }
  }
  // The label keeps a pointer to its directive for later messages, so the directive must outlive
  // this object.
  labels_.emplace(key, std::move(label));
}

const FieldLabel* DictionaryLabels::Find(int16_t group, uint8_t kind, int16_t field) const {
  auto it = labels_.find(Key{group, kind, field});
  return it == labels_.end() ? nullptr : &it->second;
}

TFieldDictionaryItem* DictionaryLabels::NewItem(TFieldDictionary& dictionary, const TQReference& ref) {
  TFieldDictionaryItem* item = dictionary.NewItem();
  item->Field = ref;
  item->ValueKind = DictionaryValueKind(ref.Kind, false);  // labelled fields no page shows are not dates
  item->LineCaptionIndex = kNoLineCaptionIndex;
  item->CategoryMask = kAllCategories;
  dictionary.Insert(item);
  return item;
}

void DictionaryLabels::Merge(TFieldDictionaryItem& item, const FieldLabel& label) {
  if (!label.Description.empty()) item.Description = label.Description;
  if (label.Box.empty()) return;
  // MergeInto has already set LineKey.Form where the item had no code, so the form read here is
  // the right one.
  item.LineKey = MakeFieldKeyFromCode(item.LineKey.Form, label.Box);
}

}  // namespace modc
