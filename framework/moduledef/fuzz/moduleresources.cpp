// Feeds arbitrary bytes to the module-resource readers: the blob container
// of a language file, then every record of a blob that parses, read as each
// of the definition lists, and as the stored index of a dictionary and of
// its field definitions. Damage must end in the readers' own errors. A
// dictionary index, taken or not, must leave every look-up answering as
// without one once every item has been read, unless a read raised the read
// error, and no look-up may hand out an item of another key; a field
// definition index must leave every look-up answering as without one (a
// field definition's caption place, which the reader checks only for naming
// a stored item, must at least do that), or raise the read error when a
// definition the index misplaces is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
#include "platform/exception.h"

namespace {

template <class List>
void ReadAs(TResourceAttached& container, const std::string& name) {
  try {
    TKBFiler* filer = container.GetFiler(name, 0);
    List list;
    try {
      list.Load(*filer);
      (void)list.Count();
      // Dictionary items read in place are built on first use.
      if constexpr (std::is_same_v<List, TFieldDictionary>)
        for (int32_t place = 0; place < list.Places(); ++place) (void)list.ItemAtPlace(place);
    } catch (const Exception&) {
    }
    delete filer;
  } catch (const Exception&) {
  }
}

// A record read as a dictionary with the module's stored index beside it.
void ReadIndexed(TResourceAttached& container, const std::string& name) {
  try {
    std::unique_ptr<TKBFiler> filer(container.GetFiler(name, 0));
    std::unique_ptr<TKBFiler> index(container.GetFiler(kDictionaryIndexResource, 0));
    TFieldDictionary dictionary;
    TLineInformationList lines;
    lines.SetDuplicates(kDuplicatesAllow);
    TCT23InformationList ct23;
    TAliasCollection aliases;
    dictionary.LoadIndexed(*filer, index.get());
    IndexDictionary(dictionary, &lines, &ct23, &aliases);
    for (int32_t i = 0; i < lines.Count(); ++i) (void)lines.Item(i);
  } catch (const Exception&) {
  }
}

void ReadRecords(const ModuleHandle& module) {
  TResourceAttached container(module, "");
  for (const std::string& fullName : module->Names()) {
    // The container's prefix is "_"; the record name is what follows it.
    if (fullName.empty() || fullName[0] != '_') continue;
    const std::string name = fullName.substr(1);
    ReadAs<TDataStructure>(container, name);
    ReadAs<TCombinationList>(container, name);
    ReadAs<TFieldDefaultCollection>(container, name);
    ReadAs<TFieldDictionary>(container, name);
    if (module->Find(std::string("_") + kDictionaryIndexResource)) ReadIndexed(container, name);
  }
}

void Require(bool condition) {
  if (!condition) std::abort();
}

// A small dictionary: equal line keys, a CT23 number and an alias given
// twice, keys negative as 64-bit values.
TFieldDictionary& SampleDictionary() {
  static TFieldDictionary dictionary;
  if (dictionary.Count() != 0) return dictionary;
  const char* codes[] = {"0001.3", "", "0001.3", "0001.2", "", "0002.1"};
  for (int16_t field = 0; field < 6; ++field) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    item->Field = MakeQReference(static_cast<int16_t>(field % 3), 0, 0, field, field % 2 ? 0x81 : 0);
    item->LineKey.Form = 11;
    std::memcpy(item->LineKey.Code, codes[field], std::strlen(codes[field]));
    item->CT23Number = field % 3 == 1 ? 4 : field - 3;
    item->Alias = field % 2 ? "Alias" : "";
    // Shows field definitions of page 11: the first on two items, one with
    // a description.
    item->Description = field % 2 ? "" : "Description";
    item->Links.push_back(TXRef{4, 11, static_cast<int16_t>(field / 2 + 1)});
    dictionary.Insert(item);
  }
  return dictionary;
}

// What every look-up of a dictionary read with Index (none when null)
// answers, as fields found, after every item was read; none when a read
// raised the read error (an index that misstates an item is refused when
// that item is read).
std::optional<std::vector<int64_t>> LookUps(const std::vector<uint8_t>* index) {
  TFieldDictionary& sample = SampleDictionary();
  TKBFiler out(std::make_unique<TMemoryStream>());
  sample.Save(out);
  ResourceBlobWriter writer;
  writer.Add("_D", static_cast<TMemoryStream*>(out.Stream())->Bytes());
  if (index) writer.Add("_I", *index);
  TResourceAttached container(ResourceModule::FromBytes(writer.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("D", 0));
  std::unique_ptr<TKBFiler> indexFiler(index ? container.GetFiler("I", 0) : nullptr);
  TFieldDictionary dictionary;
  TLineInformationList lines;
  lines.SetDuplicates(kDuplicatesAllow);
  TCT23InformationList ct23;
  TAliasCollection aliases;
  const auto found = [](const TFieldDictionaryItem* item) {
    return item ? TFieldDictionary::KeyValue(item->Field) : -1;
  };
  std::vector<int64_t> answers;
  try {
    dictionary.LoadIndexed(*filer, indexFiler.get());
    IndexDictionary(dictionary, &lines, &ct23, &aliases);
    // Before any other read, a look-up finds its own key's item or none.
    for (int32_t slot = 0; slot < sample.Size(); ++slot)
      if (const TFieldDictionaryItem* item = sample.ItemAt(slot)) {
        const int64_t key = TFieldDictionary::KeyValue(item->Field);
        const int64_t answer = found(dictionary.Find(item->Field));
        Require(answer == key || answer == -1);
      }
    for (int32_t place = 0; place < dictionary.Places(); ++place) (void)dictionary.ItemAtPlace(place);
    for (int32_t i = 0; i < lines.Count(); ++i) (void)lines.Item(i);
  } catch (const EReadError&) {
    return std::nullopt;
  }
  for (int32_t slot = 0; slot < sample.Size(); ++slot)
    if (const TFieldDictionaryItem* item = sample.ItemAt(slot)) answers.push_back(found(dictionary.Find(item->Field)));
  for (int32_t i = 0; i < lines.Count(); ++i) answers.push_back(found(lines.Item(i)));
  for (int32_t i = 0; i < ct23.Count(); ++i) answers.push_back(found(ct23.Item(i)));
  answers.push_back(found(aliases.Find("ALIAS")));
  return answers;
}

// The bytes as the sample's stored index, as they are and laid over its
// true index.
void ReadAsIndex(const uint8_t* data, size_t size) {
  static const std::vector<int64_t> expected = *LookUps(nullptr);
  static const std::vector<uint8_t> intact = WriteDictionaryIndex(ComputeDictionaryOrders(SampleDictionary()));
  static const bool intactAnswers = [] {
    Require(LookUps(&intact) == expected);
    return true;
  }();
  (void)intactAnswers;
  std::vector<uint8_t> overlaid = intact;
  for (size_t i = 0; i < size; ++i) overlaid[i % overlaid.size()] ^= data[i];
  if (size % 7 == 1) overlaid.resize(std::min(overlaid.size(), size));
  for (const std::vector<uint8_t>& index : {std::vector<uint8_t>(data, data + size), overlaid}) {
    const std::optional<std::vector<int64_t>> answers = LookUps(&index);
    Require(!answers || *answers == expected);
  }
}

// The sample dictionary, then field definitions of page 11, as one
// resource.
const std::vector<uint8_t>& SampleDefinitionsResource() {
  static const std::vector<uint8_t> bytes = [] {
    TFormInformationList list;
    for (int16_t field = 1; field <= 4; ++field) {
      auto* definition = new TFieldInformation();
      definition->Number = TFieldInformation::MakeNumber(field, 11);
      definition->HelpContext = field;
      definition->SetShortName(field % 2 ? "S" : "");
      list.Add(definition);
    }
    TKBFiler out(std::make_unique<TMemoryStream>());
    SampleDictionary().Save(out);
    list.Save(out, TFormInformationList::Entries::FieldDefinitions);
    return static_cast<TMemoryStream*>(out.Stream())->Bytes();
  }();
  return bytes;
}

// What the field definitions read with Index (none when null) answer.
std::vector<std::string> DefinitionAnswers(const std::vector<uint8_t>* index) {
  ResourceBlobWriter writer;
  writer.Add("_D", SampleDefinitionsResource());
  if (index) writer.Add("_F", *index);
  TResourceAttached container(ResourceModule::FromBytes(writer.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("D", 0));
  std::unique_ptr<TKBFiler> indexFiler(index ? container.GetFiler("F", 0) : nullptr);
  TFieldDictionary dictionary;
  dictionary.Load(*filer);
  TFormInformationList list;
  list.LoadIndexed(*filer, indexFiler.get(), static_cast<uint32_t>(dictionary.Places()));
  std::vector<std::string> answers{std::to_string(filer->Position())};
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i) {
    const TFieldInformation* definition = list.FieldDefinition(i);
    const std::optional<uint32_t> place = list.StoredCaptionPlace(i);
    // The reader checks a caption place only for naming a stored item; the
    // language set checks that the item shows the definition as it links it.
    Require(!place || *place == kNoCaptionPlace || *place < static_cast<uint32_t>(dictionary.Places()));
    answers.push_back(std::to_string(definition->Number) + " " + std::to_string(list.FieldDefinitionHelpContext(i)) +
                      " " + definition->ShortName());
  }
  TKBFiler out(std::make_unique<TMemoryStream>());
  list.Save(out);
  const std::vector<uint8_t> saved = static_cast<TMemoryStream*>(out.Stream())->Bytes();
  answers.emplace_back(saved.begin(), saved.end());
  return answers;
}

// The bytes as the sample's field-definition index, as they are and laid
// over its true index.
void ReadAsFieldDefinitionIndex(const uint8_t* data, size_t size) {
  static const std::vector<std::string> expected = DefinitionAnswers(nullptr);
  static const std::vector<uint8_t> intact = ComputeFieldDefinitionIndex(SampleDefinitionsResource());
  Require(DefinitionAnswers(&intact) == expected);
  std::vector<uint8_t> overlaid = intact;
  for (size_t i = 0; i < size; ++i) overlaid[i % overlaid.size()] ^= data[i];
  if (size % 7 == 1) overlaid.resize(std::min(overlaid.size(), size));
  for (const std::vector<uint8_t>& index : {std::vector<uint8_t>(data, data + size), overlaid}) {
    try {
      Require(DefinitionAnswers(&index) == expected);
    } catch (const EReadError&) {
      // A taken index whose definition does not fill its bytes.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes taken as a blob.
  try {
    ReadRecords(ResourceModule::FromBytes(std::vector<uint8_t>(data, data + size)));
  } catch (const Exception&) {
  }
  // The bytes taken as one record of a valid blob.
  ResourceBlobWriter writer;
  writer.Add("_R", std::vector<uint8_t>(data, data + size));
  ReadRecords(ResourceModule::FromBytes(writer.Bytes()));
  ReadAsIndex(data, size);
  ReadAsFieldDefinitionIndex(data, size);
  return 0;
}
