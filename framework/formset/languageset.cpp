#include "framework/formset/languageset.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/localefmt.h"
#include "base/programfiles.h"
#include "framework/moduledef/resourcenames.h"
#include "platform/cp1252.h"

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/formset/formset.h"
#include "framework/module/ikbclient.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/storedform.h"
#include "framework/moduledef/tutorialsection.h"

TKBLanguageSet::TKBLanguageSet(TKBFormSet& formSet, uint16_t languageId) : formSet_(formSet), languageId_(languageId) {
  if (languageId == kLocaleFrenchCanada) name_ = "French";
  for (int i = 0; i < kMaskCharMapSize; ++i) MaskCharMap[static_cast<std::size_t>(i)] = static_cast<char>(i);
  MaskCharMap['N'] = 'M';
  MaskCharMap['n'] = 'm';
  const LocaleFormats locale = UserLocaleFormats();
  DecimalSeparator = locale.decimalSeparator;
  ThousandSeparator = locale.thousandSeparator;
  lineInformation_.SetDuplicates(kDuplicatesAllow);
}

HRESULT TKBLanguageSet::QueryInterface(const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IKBLanguageSet::kIid || iid == IUnknown::kIid) {
    *object = static_cast<IKBLanguageSet*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

bool LinkedNameLess::operator()(const std::string& a, const std::string& b) const {
  return platform::cp1252::CompareText(a, b) < 0;
}

TKBLanguageSet::~TKBLanguageSet() { FormInformation.SetLinker(nullptr); }

void TKBLanguageSet::SetResources(std::unique_ptr<TResourceAttached> resources) {
  resources_ = std::move(resources);
  FormInformation.Resources = resources_.get();
  if (!resources_) return;
  TKBFormSet* formSet = &formSet_;
  resources_->OnNotFound = [formSet](const std::string& name, int16_t language) -> TKBFiler* {
    return formSet->ResourceFallback(name, language);
  };
}

void TKBLanguageSet::ReadLanguageIndex(TKBFiler& filer, int32_t languageType, const std::string& source) {
  const int16_t version = filer.ReadInt16();
  const int32_t storedType = filer.ReadInt32();
  const uint32_t checksum = filer.ReadUInt32();
  languageType_ = storedType;
  languageId_ = static_cast<uint16_t>(filer.ReadInt16());
  if (version != kLanguageIndexVersion || (languageType != -1 && storedType != languageType) ||
      checksum != formSet_.DataStructure.GetChecksum())
    throw EInvalidResourceFile(source);
  name_ = filer.ReadString();
  description_ = filer.ReadString();
  Categories.Load(filer);
  const std::optional<TFormListIndex> index = StoredFormListIndex(filer);
  if (index) FormInformation.LoadInOneBlock(filer, index->Forms(), index->Sections());
  else FormInformation.Load(filer);
  HelpFiles.Load(filer);
  LineCaptions.Load(filer);
  Monitors.Load(filer);
  ShortCuts.Load(filer);
  TutorialTitles.Load(filer);
  PrepareNameLists(index);
}

std::optional<TFormListIndex> TKBLanguageSet::StoredFormListIndex(TKBFiler& filer) {
  // An index belongs to the list it sits beside: one of this resource's
  // module, for the list at the filer's place, read into an empty list.
  // Data compiled before the index existed has none: its lists are sorted.
  auto* list = dynamic_cast<TResourceStream*>(filer.Stream());
  if (!list || FormInformation.Count() != 0 || FormInformation.FieldDefinitionCount() != 0 || nameListsDue_ ||
      shortNames_.Count() != 0 || uniqueNames_.Count() != 0 || rsiForms_.Count() != 0)
    return std::nullopt;
  const std::unique_ptr<TKBFiler> stored = OptionalFiler(kFormListIndexResource);
  auto* bytes = stored ? dynamic_cast<TResourceStream*>(stored->Stream()) : nullptr;
  if (!bytes || bytes->Module() != list->Module()) return std::nullopt;
  TFormListIndex index = TFormListIndex::Read(bytes->Bytes());
  if (static_cast<int64_t>(index.ListStart()) != filer.Position()) throw EReadError();
  return index;
}

namespace {

// Entry as a T, or null; the list's own classes are told by their type
// alone, without a cast that searches the class hierarchy for each entry.
template <class T>
T* EntryAs(TFormInformationAbstract* entry) {
  if (typeid(*entry) == typeid(T)) return static_cast<T*>(entry);
  return dynamic_cast<T*>(entry);
}

}  // namespace

void TKBLanguageSet::PrepareNameLists(const std::optional<TFormListIndex>& index) {
  std::vector<TTutorialSection*> sections;
  for (int32_t i = 0; i < FormInformation.Count(); ++i) {
    TFormInformationAbstract* entry = FormInformation.Entry(i);
    if (entry->Number > TFieldInformation::kLastFormNumber) continue;
    if (entry->GetFormKind() == kFormKindInterviewSection) {
      if (auto* section = EntryAs<TTutorialSection>(entry); section && section->ParentNumber >= 0)
        sections.push_back(section);
    } else if (typeid(*entry) == typeid(TStoredForm)) {  // final: its type alone tells it
      static_cast<TStoredForm*>(entry)->Language = static_cast<int16_t>(languageId_);
    } else if (auto* form = EntryAs<TFormInformation>(entry)) {
      form->Language = static_cast<int16_t>(languageId_);
    }
  }
  // Each parent's children are linked in their stored order, the order the
  // guide walks them (equal orders in number order), so the section tree
  // lists its steps as Next walks them; the linking then numbers them by
  // position.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const TTutorialSection* a, const TTutorialSection* b) { return a->Order < b->Order; });
  for (TTutorialSection* section : sections) section->SetParent(FormInformation.Find(section->ParentNumber));
  // A damaged index refuses the file at once, as a read of the lists would.
  if (index) CheckNameLists(*index, FormInformation);
  storedNameOrders_ = index;
  nameListsDue_ = true;
}

void TKBLanguageSet::MakeNameListsOnce() {
  if (!nameListsDue_) return;
  nameListsDue_ = false;
  const TFormNameLists lists{shortNames_, uniqueNames_, rsiForms_};
  bool taken = false;
  if (storedNameOrders_) {
    try {
      ::TakeNameLists(*storedNameOrders_, FormInformation, lists);
      taken = true;
    } catch (const EReadError&) {
      // The form list changed since its read: sorting makes the lists.
    }
    storedNameOrders_.reset();
  }
  if (!taken) ::BuildNameLists(FormInformation, lists);
  uniqueNames_.SetDuplicates(kDuplicatesError);
}

TShortNameList& TKBLanguageSet::ShortNames() {
  MakeNameListsOnce();
  return shortNames_;
}

TUniqueNameList& TKBLanguageSet::UniqueNames() {
  MakeNameListsOnce();
  return uniqueNames_;
}

TRSIFormList& TKBLanguageSet::RSIForms() {
  MakeNameListsOnce();
  return rsiForms_;
}

void TKBLanguageSet::LoadLanguageFile(const std::string& fileName, const std::string& prefix, int32_t languageType) {
  // Language files are data beside the library: only an absolute path is
  // taken, never a name looked up in the current folder.
  if (fileName.empty() || fileName.front() != '/') throw EInvalidResourceFile(fileName);
  ModuleHandle module;
  try {
    module = ResourceModule::FromFile(fileName);
  } catch (const Exception&) {
    throw EInvalidResourceFile(fileName);
  }
  SetResources(std::make_unique<TResourceAttached>(module, prefix));
  std::unique_ptr<TKBFiler> filer;
  try {
    filer.reset(resources_->OpenFiler(kLanguageIndexResource, 0));
    ReadLanguageIndex(*filer, languageType, fileName);
  } catch (const EInvalidResourceFile&) {
    throw;
  } catch (const Exception&) {
    throw EInvalidResourceFile(fileName);
  }
}

template <class Load>
void TKBLanguageSet::ReadOnce(bool& done, const char* name, Load load) {
  if (done) return;
  done = true;
  if (std::unique_ptr<TKBFiler> filer = OptionalFiler(name)) load(*filer);
}

std::unique_ptr<TKBFiler> TKBLanguageSet::OptionalFiler(const char* name) {
  if (!resources_) return nullptr;
  try {
    return std::unique_ptr<TKBFiler>(resources_->GetFiler(name, static_cast<int16_t>(languageId_)));
  } catch (const EResNotFound&) {
    return nullptr;
  }
}

TFieldDictionary& TKBLanguageSet::Dictionary() {
  ReadOnce(dictionaryLoaded_, kDictionaryResource, [this](TKBFiler& filer) {
    // Data compiled before the stored index existed has none: the
    // dictionary then sorts its keys itself.
    const std::unique_ptr<TKBFiler> index = OptionalFiler(kDictionaryIndexResource);
    dictionary_.LoadIndexed(filer, index.get());
    if (dictionary_.OnlyStoredPlaces()) {
      const std::unique_ptr<TKBFiler> fields = OptionalFiler(kFieldDefinitionIndexResource);
      FormInformation.LoadIndexed(filer, fields.get(), static_cast<uint32_t>(dictionary_.Places()));
    } else {
      FormInformation.Load(filer);
    }
    LinkFieldDefinitions();
    indexesDue_ = true;
  });
  return dictionary_;
}

void TKBLanguageSet::IndexDictionaryOnce() {
  Dictionary();
  if (!indexesDue_) return;
  // Made once, as the dictionary's read: a failure raises once and the
  // indexes keep what was made.
  indexesDue_ = false;
  IndexDictionary(dictionary_, &lineInformation_, &ct23Information_, &aliases_);
}

TAliasCollection& TKBLanguageSet::Aliases() {
  IndexDictionaryOnce();
  return aliases_;
}

TLineInformationList& TKBLanguageSet::LineInformation() {
  IndexDictionaryOnce();
  return lineInformation_;
}

TCT23InformationList& TKBLanguageSet::CT23Information() {
  IndexDictionaryOnce();
  return ct23Information_;
}

TKeyWordList& TKBLanguageSet::KeyWords() {
  ReadOnce(keyWordsLoaded_, kKeywordListResource, [this](TKBFiler& filer) { keyWords_.Load(filer); });
  return keyWords_;
}

TAuditCollection& TKBLanguageSet::Audits() {
  ReadOnce(auditsLoaded_, "AUDIT", [this](TKBFiler& filer) {
    audits_.LanguageSet = this;
    // Data compiled before the stored index existed has none: the
    // definitions are then walked once to find where each lies.
    const std::unique_ptr<TKBFiler> index = OptionalFiler(kAuditIndexResource);
    audits_.LoadIndexed(filer, index.get());
    // Building an index reads every definition: left to filing, its only user.
    ediErrorsDue_ = efileErrorsDue_ = true;
  });
  return audits_;
}

std::string TKBLanguageSet::ModuleString(int32_t number) {
  if (stringsLoaded_) return strings_.GetString(number);
  if (!storedStringsModule_) {
    const std::unique_ptr<TKBFiler> filer = OptionalFiler(kStringsResource);
    auto* resource = filer ? dynamic_cast<TResourceStream*>(filer->Stream()) : nullptr;
    // Without a resource in place, or with a damaged one, the table is read
    // whole: it answers, and raises, as it always has.
    if (resource == nullptr) return Strings().GetString(number);
    try {
      storedStrings_.Take(resource->Bytes());
    } catch (const EReadError&) {
      return Strings().GetString(number);
    }
    storedStringsModule_ = resource->Module();
  }
  return storedStrings_.GetString(number);
}

TEDIErrorCollection& TKBLanguageSet::EDIErrors() {
  Audits();
  if (ediErrorsDue_) {
    ediErrorsDue_ = false;
    ediErrors_.Build(audits_);
  }
  return ediErrors_;
}

TEFILEErrorCollection& TKBLanguageSet::EFILEErrors() {
  Audits();
  if (efileErrorsDue_) {
    efileErrorsDue_ = false;
    efileErrors_.Build(audits_);
  }
  return efileErrors_;
}

TSparseStrings& TKBLanguageSet::Strings() {
  ReadOnce(stringsLoaded_, kStringsResource, [this](TKBFiler& filer) { strings_.Load(filer); });
  return strings_;
}

// Links each field definition as the form list makes it: its page, and the
// description of the first dictionary item (in stored order, an item's links
// from the last) that shows it and has a description.
class TKBLanguageSet::FieldLinks final : public TFieldDefinitionLinker {
 public:
  explicit FieldLinks(TKBLanguageSet& set) : set_(set) {}

  void Link(TFieldInformation& definition) override {
    TFormInformationList& list = set_.FormInformation;
    definition.SetParent(list.Find(static_cast<int32_t>(static_cast<uint32_t>(definition.Number) & 0xFFFF)));
    const int32_t index = list.FieldDefinitionIndex(definition.Number);
    if (index < 0) return;
    const uint32_t place = CaptionPlace(index, definition.Number);
    if (place == kNoCaptionPlace) return;
    TFieldDictionary& dictionary = set_.dictionary_;
    if (const TFieldDictionaryItem* item = dictionary.BuiltItemAtPlace(static_cast<int32_t>(place))) {
      if (definition.Caption().empty()) definition.SetCaption(item->Description);
      return;
    }
    const std::string_view description = DescriptionOfUnbuilt(static_cast<int32_t>(place));
    // The description's bytes stay while the list keeps the same module.
    if (dictionary.ViewedModule() && dictionary.ViewedModule() == list.ViewedModule())
      definition.OfferCaption(description);
    else if (definition.Caption().empty()) definition.SetCaption(std::string(description));
  }

 private:
  std::string_view DescriptionOfUnbuilt(int32_t place) const {
    const std::span<const std::uint8_t> bytes = set_.dictionary_.UnbuiltBytesAtPlace(place);
    if (bytes.empty()) return {};
    return ParseDictionaryTail(bytes.subspan(kDictionaryBlockBytes)).Description;
  }

  // The stored place when the list took a stored index and the place holds
  // a description linking to the definition; else computed over the whole
  // dictionary on the first need (again when definitions were added since).
  uint32_t CaptionPlace(int32_t index, int32_t number) {
    TFormInformationList& list = set_.FormInformation;
    if (const std::optional<uint32_t> stored = list.StoredCaptionPlace(index)) {
      if (*stored == kNoCaptionPlace || ShowsDescriptionOf(set_.dictionary_, *stored, number)) return *stored;
    }
    if (captionPlaces_.size() != static_cast<std::size_t>(list.FieldDefinitionCount()))
      captionPlaces_ = ComputeCaptionPlaces(set_.dictionary_, list);
    return captionPlaces_[static_cast<std::size_t>(index)];
  }

  TKBLanguageSet& set_;
  std::vector<uint32_t> captionPlaces_;
};

void TKBLanguageSet::LinkFieldDefinitions() {
  if (!fieldLinks_) fieldLinks_ = std::make_unique<FieldLinks>(*this);
  FormInformation.SetLinker(fieldLinks_.get());
}

std::string TKBLanguageSet::HelpFilePath(int32_t number) {
  const std::string name = HelpFiles.GetString(number);
  const std::string file = std::filesystem::path(name).filename().string();
  if (file.empty() || file == "." || file == "..") return {};
  return (std::filesystem::path(ModuleFileName()).parent_path() / file).string();
}

TFormInformationAbstract* TKBLanguageSet::FindFormInfo(int32_t number) {
  if (number <= TFieldInformation::kLastFormNumber) return FormInformation.Find(number);
  Dictionary();
  if (TFormInformationAbstract* found = FormInformation.Find(number)) return found;
  return FormInformation.Find(static_cast<int32_t>(static_cast<uint32_t>(number) & 0xFFFF));
}

namespace {

// The key a field's dictionary item is stored under: copy 0, a negative row
// as 0, no spouse bit.
TQReference DictionaryKey(const TQReference& reference) {
  TQReference key = reference;
  key.Copy = 0;
  if (key.Row < 0) key.Row = 0;
  key.Kind &= static_cast<uint8_t>(~kQRefSpouse);
  return key;
}

// Find on the key, then on row 0 when a retry is allowed and the row was
// above 0; Find's "none" when neither holds an item.
template <class FindKey>
auto FindWithRowRetry(const TQReference& reference, bool allowRowRetry, FindKey find) -> decltype(find(reference)) {
  TQReference key = DictionaryKey(reference);
  if (auto found = find(key)) return found;
  if (!allowRowRetry || key.Row <= 0) return {};
  key.Row = 0;
  return find(key);
}

}  // namespace

TFieldDictionaryItem* TKBLanguageSet::FindFieldInfo(const TQReference& reference, bool allowRowRetry) {
  TFieldDictionary& dictionary = Dictionary();
  return FindWithRowRetry(reference, allowRowRetry,
                          [&dictionary](const TQReference& key) { return dictionary.Find(key); });
}

std::optional<std::uint8_t> TKBLanguageSet::FindFieldValueKind(const TQReference& reference, bool allowRowRetry) {
  TFieldDictionary& dictionary = Dictionary();
  return FindWithRowRetry(reference, allowRowRetry,
                          [&dictionary](const TQReference& key) { return dictionary.FindValueKind(key); });
}

std::optional<TFieldLinks> TKBLanguageSet::FindFieldLinks(const TQReference& reference, bool allowRowRetry) {
  TFieldDictionary& dictionary = Dictionary();
  return FindWithRowRetry(reference, allowRowRetry,
                          [&dictionary](const TQReference& key) { return dictionary.FindLinks(key); });
}

std::optional<std::string_view> TKBLanguageSet::FindFieldFormatText(const TQReference& reference, bool allowRowRetry) {
  TFieldDictionary& dictionary = Dictionary();
  return FindWithRowRetry(reference, allowRowRetry,
                          [&dictionary](const TQReference& key) { return dictionary.FindFormatText(key); });
}

TFieldDictionaryItem* TKBLanguageSet::FindLineInfo(const TFieldKey& key, bool firstOnly) {
  TLineInformationList& lines = LineInformation();
  int32_t index = 0;
  if (!lines.Search(&key, index)) return nullptr;
  for (; index < lines.Count() && CompareFieldKeys(lines.Item(index)->LineKey, key) == 0; ++index) {
    TFieldDictionaryItem* item = lines.Item(index);
    if (firstOnly || (item->FieldFlags & kFieldFirstLineOnly) == 0) return item;
  }
  return nullptr;
}

TObject* TKBLanguageSet::GetLinkedValue(const std::string& name) {
  if (!LinkedObjects) return nullptr;
  auto found = LinkedObjects->find(name);
  return found == LinkedObjects->end() ? nullptr : found->second.get();
}

TFormInformationAbstract* TKBLanguageSet::FindShortName(const std::string& name) {
  // The list is sorted by short name (any case), then number.
  int32_t low = 0;
  TShortNameList& shortNames = ShortNames();
  int32_t high = shortNames.Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (platform::cp1252::CompareText(shortNames.Entry(middle)->ShortNameView(), name) < 0) low = middle + 1;
    else high = middle;
  }
  if (low < shortNames.Count() && platform::cp1252::SameText(shortNames.Entry(low)->ShortNameView(), name))
    return shortNames.Entry(low);
  return nullptr;
}

std::int32_t TKBLanguageSet::FindFormByShortName(const std::string& name) {
  TFormInformationAbstract* found = FindShortName(name);
  return found ? found->Number : -1;
}

std::int32_t TKBLanguageSet::FindUniqueName(const std::string& name) {
  TFormInformationAbstract* found = UniqueNames().Find(name);
  return found ? found->Number : -1;
}

TFormInformationAbstract* TKBLanguageSet::FindRSIForm(std::int16_t number) {
  Dictionary();
  const TRSIFormList& rsiForms = RSIForms();
  for (int32_t i = 0; i < rsiForms.Count(); ++i)
    if (rsiForms.Entry(i)->RSINumber == number) return rsiForms.Entry(i);
  return nullptr;
}

TFormInformationList* TKBLanguageSet::GetFormInformationList() {
  Dictionary();
  return &FormInformation;
}

std::u16string TKBLanguageSet::GetDescription() { return platform::cp1252::ToUtf16(description_); }

void TKBLanguageSet::SetDescription(const std::u16string& text) { description_ = platform::cp1252::FromUtf16(text); }

void TKBLanguageSet::SetMaskCharMap(const char* map) { std::copy(map, map + kMaskCharMapSize, MaskCharMap.begin()); }

bool TLanguageSetList::Insert(std::unique_ptr<TKBLanguageSet> set) {
  const uint16_t id = set->LanguageID();
  auto place = std::lower_bound(sets_.begin(), sets_.end(), id,
                                [](const auto& s, uint16_t key) { return s->LanguageID() < key; });
  if (place != sets_.end() && (*place)->LanguageID() == id) return false;
  sets_.insert(place, std::move(set));
  return true;
}

TKBLanguageSet* TLanguageSetList::Find(uint16_t languageId) const {
  auto place = std::lower_bound(sets_.begin(), sets_.end(), languageId,
                                [](const auto& s, uint16_t key) { return s->LanguageID() < key; });
  return place != sets_.end() && (*place)->LanguageID() == languageId ? place->get() : nullptr;
}
