/*
 * Keeps the definition of a loaded module: its index lists and its language sets, of which one is
 * current and another may be secondary. Loading reads the module index first, which empties the
 * language sets, and then adds the set read from the language index. Lookups of forms and fields
 * start in one set and go on to another when it has no entry. The resolver and the evaluator are
 * built on first use, and a change of the current language or of the alias list has to drop both
 * through LanguageChanged.
 */
#include "framework/formset/formset.h"

#include <climits>
#include <cstring>

#include "base/language.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/interfaceids.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/resourcenames.h"
#include "platform/cp1252.h"

namespace {

constexpr uint8_t kSpouseKind = 0x40;

// RAII over a filer that a container hands out for one read.
std::unique_ptr<TKBFiler> OpenRecord(TResourceFileAbstract& container, const std::string& name, int16_t language = 0) {
  std::unique_ptr<TKBFiler> filer(container.GetFiler(name, language));
  if (!filer) throw EResNotFound(name);
  return filer;
}

}  // namespace

TKBFormSet::TKBFormSet() { Initialize(); }

TKBFormSet::~TKBFormSet() {
  // The evaluator and the resolver refer to the lists below.
  evaluator_.reset();
  resolver_.reset();
}

// Brings the members that IndexFields hands out back to empty, with -1 for no number, so that a
// second read does not add to the first.
void TKBFormSet::ClearIndex() {
  AuditFormNumber = DefaultFormNumber = BaseModuleNumber = -1;
  Combinations.FreeAll();
  DataStructure.FreeAll();
  Divisions.FreeAll();
  EDIElements.FreeAll();
  FieldDefaults.FreeAll();
  FieldDefaults.SetDuplicates(kDuplicatesError);
  FormOrder.Clear();
  GraphInfos.FreeAll();
  FormIconsHot = StoredImageList();
  IndexList.FreeAll();
  Prices.FreeAll();
  IndexValue4 = -1;
  Printers.FreeAll();
  PrintJobs.FreeAll();
  FormTabImageIndex = -1;
  FormIcons = StoredImageList();
  PredictiveTyping.FreeAll();
  PredictiveTyping.Names.FreeAll();
  IndexValue6 = IndexValue7 = -1;
  ToolBars.FreeAll();
}

void TKBFormSet::ResetLanguages() {
  // The two pointers refer to sets owned by languageSets_, so they are cleared before the sets go.
  // The English set made last leaves a current language even with no module loaded.
  currentLanguage_ = secondaryLanguage_ = nullptr;
  LanguageChanged();
  languageSets_.Clear();
  SelectLanguageSet(kLanguageEnglish, true);
}

void TKBFormSet::Initialize() {
  ClearIndex();
  ResetLanguages();
}

void TKBFormSet::Clear() {
  ClearIndex();
  auditTabs_.reset();
  fieldTabs_.reset();
  helpContexts_.reset();
  helpContextsRead_ = false;
  ResetLanguages();
  ModuleLimit = 0;
  SettingsLoaded = false;
}

void TKBFormSet::LoadModuleDefinition(ModuleHandle module, const std::string& prefix, const std::string& registryKey) {
  moduleResources_ = std::make_unique<TResourceAttached>(module, prefix);
  // Has to come before the language set is inserted, since it clears languageSets_. The opened
  // record lives until the end of the statement.
  ReadModuleIndex(*OpenRecord(*moduleResources_, kModuleIndexResource));
  auto set = std::make_unique<TKBLanguageSet>(*this, kLanguageEnglish);
  set->SetResources(std::make_unique<TResourceAttached>(module, prefix));
  // The set starts as English but is looked up below by the ID it has after this read. If the read
  // throws, the set is discarded and no language is current.
  set->ReadLanguageIndex(*OpenRecord(*set->Resources(), kLanguageIndexResource), -1, prefix);
  TKBLanguageSet* loaded = set.get();
  languageSets_.Insert(std::move(set));
  currentLanguage_ = languageSets_.Find(loaded->LanguageID());
  LanguageChanged();
  RegistryKey = registryKey;
  ChoosePredictiveTypingPaths(prefix);
}

void TKBFormSet::ChoosePredictiveTypingPaths(const std::string& prefix) {
  // One file in the user's data folder serves for reading and writing; its
  // folder is made when the store is first saved. A failure leaves the
  // store without a file rather than failing the module.
  PredictiveTyping.ReadPath.clear();
  PredictiveTyping.WritePath.clear();
  try {
    PredictiveTyping.ReadPath = PredictiveTyping.WritePath = PredictiveTypingPath(prefix);
  } catch (const std::exception&) {
  }
}

void TKBFormSet::ReadModuleIndex(TKBFiler& filer) {
  ClearIndex();
  int16_t version = 0;
  ::ReadModuleIndex(filer, IndexFields(version), kLanguageIndexVersion);
  // Unlike ResetLanguages, this makes no English set, so there is no current language until the
  // caller supplies one.
  currentLanguage_ = secondaryLanguage_ = nullptr;
  LanguageChanged();
  languageSets_.Clear();
}

// Ties the read to the members themselves, by position, so the order has to follow
// ModuleIndexFields. The result refers to the caller's version as well and must not outlive it.
ModuleIndexFields TKBFormSet::IndexFields(int16_t& version) {
  return {version,       AuditFormNumber, DefaultFormNumber, BaseModuleNumber, Combinations,
          DataStructure, Divisions,       EDIElements,       FieldDefaults,    FormOrder,
          GraphInfos,    FormIconsHot,    IndexList,         Prices,           IndexValue4,
          Printers,      PrintJobs,       FormTabImageIndex, FormIcons,        PredictiveTyping.Names,
          IndexValue6,   ToolBars,        IndexValue7};
}

bool TKBFormSet::SelectLanguage(std::uint16_t languageId, bool makeCurrent) {
  bool created = false;
  SelectLanguageSet(languageId, makeCurrent, &created);
  return created;
}

// Finds the set for the ID or makes an empty one, and reports through created which of the two
// happened. Selecting the set that is already current keeps the evaluator and resolver.
TKBLanguageSet* TKBFormSet::SelectLanguageSet(uint16_t languageId, bool makeCurrent, bool* created) {
  TKBLanguageSet* set = languageSets_.Find(languageId);
  if (created) *created = !set;
  if (!set) {
    languageSets_.Insert(std::make_unique<TKBLanguageSet>(*this, languageId));
    set = languageSets_.Find(languageId);
  }
  if (makeCurrent && set != currentLanguage_) {
    currentLanguage_ = set;
    LanguageChanged();
  }
  return set;
}

void TKBFormSet::SetLanguage(int32_t which, int32_t languageId) {
  if (which != kCurrentLanguageSet && which != kSecondaryLanguageSet)
    throw ENoLanguageResource("Invalid language type.");
  // ID 0 stands for the first set. Unlike SelectLanguageSet, this creates nothing: a language that
  // is not present throws and leaves the selection as it was.
  TKBLanguageSet* set = languageId == 0 ? (languageSets_.Count() ? languageSets_.At(0) : nullptr)
                                        : languageSets_.Find(static_cast<uint16_t>(languageId));
  if (!set) throw ENoLanguageResource("Language not available.");
  if (which == kSecondaryLanguageSet) {
    secondaryLanguage_ = set;
    return;
  }
  if (set != currentLanguage_) {
    currentLanguage_ = set;
    LanguageChanged();
  }
  SetModuleLocaleID(set->LanguageID());
}

// Takes one of the two selectors, 0 for the first set, or a language ID. IDs are searched from the
// last set down, so the last match wins. The fallback is the current set for a missing secondary
// one and the first set for an unknown ID; a missing current set gives null even with fallback.
TKBLanguageSet* TKBFormSet::GetLanguageSet(int32_t which, bool fallback) {
  if (which == kCurrentLanguageSet) return currentLanguage_;
  if (which == kSecondaryLanguageSet) return secondaryLanguage_ || !fallback ? secondaryLanguage_ : currentLanguage_;
  if (languageSets_.Count() == 0) return nullptr;
  if (which == 0) return languageSets_.At(0);
  for (int32_t i = languageSets_.Count() - 1; i >= 0; --i)
    if (SameLanguageID(languageSets_.At(i)->LanguageID(), which)) return languageSets_.At(i);
  return fallback ? languageSets_.At(0) : nullptr;
}

uint16_t TKBFormSet::GetLanguageID(int32_t which) {
  if (which == kSecondaryLanguageSet && secondaryLanguage_) return secondaryLanguage_->LanguageID();
  return currentLanguage_ ? currentLanguage_->LanguageID() : 0;
}

std::string TKBFormSet::LanguageName(int32_t languageId) {
  if (languageId == 0 || languageId == kLanguageEnglish) return "English";
  // The literal is split because the hex escape would otherwise take in the following a, itself a
  // hex digit. Each language is named in its own words here, while GetLanguageNames uses those of
  // the current one.
  if (languageId == kLocaleFrenchCanada)
    return "Fran\xE7"
           "ais";
  return {};
}

void TKBFormSet::GetLanguageNames(TStringList& list) {
  const bool french = currentLanguage_ && SameLanguageID(currentLanguage_->LanguageID(), kLocaleFrenchCanada);
  for (int32_t i = 0; i < languageSets_.Count(); ++i) {
    const uint16_t id = languageSets_.At(i)->LanguageID();
    std::string name;
    if (id == 0 || id == kLanguageEnglish) name = french ? "Anglais" : "English";
    else if (id == kLocaleFrenchCanada)
      name = french ? "Fran\xE7"
                      "ais"
                    : "French";
    // The ID travels in the object pointer, so a reader of the list gets it back by casting. An
    // unknown language is listed with an empty name.
    list.AddObject(name, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  }
}

TKBFiler* TKBFormSet::ResourceFallback(const std::string& name, int16_t languageId) {
  const auto id = static_cast<uint16_t>(languageId);
  // The current and the secondary set stand in for each other, and any other ID goes to the first
  // set. Null means that there is no set or no resources to try.
  TKBLanguageSet* target = nullptr;
  if (currentLanguage_ && id == currentLanguage_->LanguageID()) target = secondaryLanguage_;
  else if (secondaryLanguage_ && id == secondaryLanguage_->LanguageID()) target = currentLanguage_;
  else if (languageSets_.Count() > 0) target = languageSets_.At(0);
  if (!target || !target->Resources()) return nullptr;
  return target->Resources()->OpenFiler(name, languageId);
}

// Pointers and references got earlier from GetEvaluator or Resolver are invalid after this.
// Nothing is rebuilt here; the next call of either makes a new object from the state at that time.
void TKBFormSet::LanguageChanged() {
  evaluator_.reset();
  resolver_.reset();
}

// Makes the same choice as GetLanguageSet with the fallback off, so a resource request for a
// missing language gets null and not another language's set.
TKBLanguageSet* TKBFormSet::SelectedSet(int32_t language) {
  if (language == kCurrentLanguageSet) return currentLanguage_;
  if (language == kSecondaryLanguageSet) return secondaryLanguage_;
  if (languageSets_.Count() == 0) return nullptr;
  if (language == 0) return languageSets_.At(0);
  for (int32_t i = languageSets_.Count() - 1; i >= 0; --i)
    if (SameLanguageID(languageSets_.At(i)->LanguageID(), language)) return languageSets_.At(i);
  return nullptr;
}

std::unique_ptr<TKBFiler> TKBFormSet::GetResourceFiler(const std::string& name, std::int32_t language) {
  TKBLanguageSet* set = SelectedSet(language);
  if (!set) throw ENoLanguageResource("Language not available.");
  if (!set->Resources()) throw EResNotFound(name);
  return OpenRecord(*set->Resources(), name, static_cast<int16_t>(language));
}

bool TKBFormSet::HasLocalResource(const std::string& name, std::int32_t language) {
  TKBLanguageSet* set = SelectedSet(language);
  return set && set->Resources() && set->Resources()->IsOpen(name);
}

TFormInformationAbstract* TKBFormSet::GetFormInfo(std::int32_t formNumber, std::int32_t language) {
  TKBLanguageSet* set = GetLanguageSet(language, true);
  if (!set) return nullptr;
  if (TFormInformationAbstract* found = set->FindFormInfo(formNumber)) return found;
  // A form missing from the chosen set is looked for in the first set, unless the chosen one has
  // ID 0 or is the first, and then in the second. A partly translated language can so still show
  // its forms.
  if (set->LanguageID() != 0 && languageSets_.At(0) != set)
    if (TFormInformationAbstract* found = languageSets_.At(0)->FindFormInfo(formNumber)) return found;
  return languageSets_.Count() > 1 ? languageSets_.At(1)->FindFormInfo(formNumber) : nullptr;
}

StructureFieldResolver& TKBFormSet::Resolver() {
  if (!resolver_) {
    TFieldDictionary* dictionary = currentLanguage_ ? &currentLanguage_->Dictionary() : nullptr;
    TFormInformationList* forms = currentLanguage_ ? &currentLanguage_->FormInformation : nullptr;
    // Takes pointers into the current set, or null when there is none, which is why the resolver
    // cannot be kept across a change of language.
    resolver_ = std::make_unique<StructureFieldResolver>(DataStructure, dictionary, forms);
    resolver_->SetModuleAliases(moduleAliases_);
    if (currentLanguage_) resolver_->SetIndexes(&currentLanguage_->Aliases(), &currentLanguage_->LineInformation());
    resolver_->SetBoxCodeLookup(this);
  }
  return *resolver_;
}

// The list is not copied, so it has to stay alive while it is set. Dropping the resolver makes the
// next one pick up the new list.
void TKBFormSet::SetModuleAliases(TVariableList* aliases) {
  moduleAliases_ = aliases;
  LanguageChanged();
}

TSyntaxEvaluator* TKBFormSet::GetEvaluator() {
  if (!evaluator_) evaluator_ = std::make_unique<TSyntaxEvaluator>(*this);
  return evaluator_.get();
}

void TKBFormSet::ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                       TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                                       TQReference& reference) {
  Resolver().ResolveFieldReference(evaluator ? evaluator : GetEvaluator(), text, position, aliasEntry, raiseIfUnknown,
                                   keyOut, reference);
}

// A null evaluator, or one of another type, casts to null, and the overload above then uses the
// form set's own.
void TKBFormSet::ResolveFieldReference(IClientEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                       TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                                       TQReference& reference) {
  // Every evaluator of this system is an expression evaluator.
  ResolveFieldReference(dynamic_cast<TEvaluator*>(evaluator), text, position, aliasEntry, raiseIfUnknown, keyOut,
                        reference);
}

// A current language set must exist here and in the three lookups that follow. The secondary set
// is asked only when the current one has no answer.
TFieldDictionaryItem* TKBFormSet::FindFieldInfo(const TQReference& reference) {
  if (TFieldDictionaryItem* item = currentLanguage_->FindFieldInfo(reference, true)) return item;
  if (languageSets_.Count() > 1 && secondaryLanguage_) return secondaryLanguage_->FindFieldInfo(reference, true);
  return nullptr;
}

std::optional<std::uint8_t> TKBFormSet::FindFieldValueKind(const TQReference& reference) {
  if (const auto kind = currentLanguage_->FindFieldValueKind(reference, true)) return kind;
  if (languageSets_.Count() > 1 && secondaryLanguage_) return secondaryLanguage_->FindFieldValueKind(reference, true);
  return std::nullopt;
}

std::optional<TFieldLinks> TKBFormSet::FindFieldLinks(const TQReference& reference) {
  if (auto links = currentLanguage_->FindFieldLinks(reference, true)) return links;
  if (languageSets_.Count() > 1 && secondaryLanguage_) return secondaryLanguage_->FindFieldLinks(reference, true);
  return std::nullopt;
}

std::optional<std::string_view> TKBFormSet::FindFieldFormatText(const TQReference& reference) {
  if (const auto text = currentLanguage_->FindFieldFormatText(reference, true)) return text;
  if (languageSets_.Count() > 1 && secondaryLanguage_) return secondaryLanguage_->FindFieldFormatText(reference, true);
  return std::nullopt;
}

std::string TKBFormSet::GetFieldReferenceText(const TQReference& reference, bool useCaption) {
  // The alias of the item keyed exactly by the reference.
  if (useCaption)
    if (std::string alias = GetFieldCaption(reference); !alias.empty()) return alias;
  // The low two bits pick the suffix: kind 0x41 has value kind 1 and gives "Spouse." before the
  // group name and ".S" after it.
  const uint8_t valueKind = reference.Kind & 3;
  const char* kindText = valueKind == 1 ? ".S" : valueKind == 2 ? ".B" : "";
  if (reference.Form < 0) return std::string("NULL") + kindText;
  if (reference.Form >= DataStructure.Count()) throw EInvalidFormNo();
  const TDataStructureItem* group = DataStructure.Item(reference.Form);
  std::string text = (reference.Kind >= kSpouseKind ? "Spouse." : "") + group->Name + kindText;
  const uint8_t flags = group->Attributes.Flags;
  // Room for the longest case: three numbers of up to 11 characters, four marks and the terminator
  // make 38.
  char indexes[48];
  // The group's flags decide which indexes appear, in the order copy, row, field. Copy 0, row 2
  // and field 5 give [0,2,5] with both flags, [2,5] with rows only, [0,5] with copies only and [5]
  // with neither.
  if ((flags & (kGroupHasRows | kGroupHasCopies)) == 0) std::snprintf(indexes, sizeof indexes, "[%d]", reference.Field);
  else if ((flags & kGroupHasCopies) == 0)
    std::snprintf(indexes, sizeof indexes, "[%d,%d]", reference.Row, reference.Field);
  else if (flags & kGroupHasRows)
    std::snprintf(indexes, sizeof indexes, "[%d,%d,%d]", reference.Copy, reference.Row, reference.Field);
  else std::snprintf(indexes, sizeof indexes, "[%d,%d]", reference.Copy, reference.Field);
  return text + indexes;
}

std::string TKBFormSet::GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t copy,
                                             std::uint32_t pages, std::int32_t language, IKBClient* client) {
  constexpr std::int32_t kParentCaption = 2;
  // Style 2 looks up only the low 16 bits of the form number, so 0x30012 is searched as 0x12.
  const std::int32_t number = style == kParentCaption ? (formNumber & 0xFFFF) : formNumber;
  TKBLanguageSet* set = GetLanguageSet(language, true);
  TFormInformationAbstract* definition = set ? set->FindFormInfo(number) : nullptr;
  // The first set is the fallback unless the chosen one has ID 0, in which case the second is
  // tried. A form found in neither is passed on as null.
  if (!definition && set && set->LanguageID() != 0) definition = languageSets_.At(0)->FindFormInfo(number);
  else if (!definition && set && languageSets_.Count() > 1) definition = languageSets_.At(1)->FindFormInfo(number);
  return GetFormCaption(style, definition, copy, pages, client);
}

// Here and in the next method an index outside the data structure is no error: it gives an empty
// name or a count of 0.
std::string TKBFormSet::GetGroupName(std::int32_t group) {
  return group >= 0 && group < DataStructure.Count() ? DataStructure.Item(group)->Name : std::string();
}

std::int32_t TKBFormSet::GetGroupTextCount(std::int32_t group) {
  return group >= 0 && group < DataStructure.Count() ? DataStructure.Item(group)->Attributes.TextCount : 0;
}

void* TKBFormSet::FindInterface(const GUID& iid) {
  // The casts matter because the result is a void pointer: with several base classes, each
  // interface can lie at its own address within the object. Other IDs go on to the base class.
  if (iid == IKBFormSet::kIid) return static_cast<IKBFormSet*>(this);
  if (iid == ICaprisaModule::kIid) return static_cast<ICaprisaModule*>(this);
  return TKBModule::FindInterface(iid);
}
