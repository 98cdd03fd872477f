// A small module for the client tests: a page (form 1), a multi-copy page
// (form 2, shown also as a secondary place on form 3), their field
// dictionary and audit definitions, a return file holding one or two
// clients, and an evaluator whose expressions the tests define.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/auditrecord.h"
#include "framework/header/clientinfo.h"
#include "framework/module/fieldflags.h"
#include "framework/module/messagerecords.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/printjob.h"
#include "framework/object.h"
#include "framework/testing/pounds.h"
#include "module/client/client.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "platform/cp1252.h"

namespace clienttest {

// Groups, in name order: their indexes.
constexpr std::int16_t kPageGroup = 0;  // "APAGE": 3 amounts, 2 texts, 1 choice
constexpr std::int16_t kSlipGroup = 1;  // "BSLIP": copies of 2 amounts, 1 text
// Forms and combinations.
constexpr std::int32_t kPageForm = 1;
constexpr std::int32_t kSlipForm = 2;
constexpr std::int32_t kSlipSummaryForm = 3;
constexpr std::int16_t kPageCombination = 0;
constexpr std::int16_t kSlipCombination = 1;

// Module definitions held in memory. The constructor builds a small consistent set, and the public
// members let a test change it; the getters read those members on each call, so a change takes
// effect at once.
class FakeDefinitions : public TClientDefinitions {
 public:
  FakeDefinitions() {
    // Added in the order of the group constants: AddStructureItem uses the count before the insert
    // as GroupId, so APAGE gets 0 and BSLIP 1.
    AddStructureItem("APAGE", 0, 3, 2, 1);
    AddStructureItem("BSLIP", kGroupHasCopies, 2, 1, 0);
    page = AddForm(kPageForm, "PAGE", kPageCombination, false);
    page->Attributes.Attribute18 = 1;
    slip = AddForm(kSlipForm, "SLIP", kSlipCombination, true);
    // Uses the slip's combination, so both forms lead to the same group, but only the slip is
    // marked as multi-copy.
    summary = AddForm(kSlipSummaryForm, "SLIPSUM", kSlipCombination, false);
    // A combination is found by its place in the vector, so this order must agree with
    // kPageCombination and kSlipCombination, which the forms carry as GroupId.
    combinations.push_back({0, {{kXRefMainPlace, kPageForm, 0}}, {kPageGroup}});
    combinations.push_back(
        {0, {{kXRefMainPlace, kSlipForm, 0}, {kXRefSecondaryPlace, kSlipSummaryForm, 0}}, {kSlipGroup}});
    // Not every field of the structure is defined here: the page's third number and second text
    // and the slip's second number have no entry, so FindFieldInfo gives null for them.
    AddField(kPageGroup, 0, kQRefNumber, kPageForm, "1");
    AddField(kPageGroup, 1, kQRefNumber, kPageForm, "2");
    AddField(kPageGroup, 0, kQRefText, kPageForm, "3");
    static const char kChoices[] = "\x01Single\0\x02Married\0";
    // The text contains zero bytes, so its length must be given; built from the pointer alone it
    // would end after Single. Counting the literal's own final zero it is 18 bytes long and ends
    // in two zeros.
    AddField(kPageGroup, 0, kQRefChoice, kPageForm, "4").FormatText = std::string(kChoices, sizeof kChoices);
    AddField(kSlipGroup, 0, kQRefNumber, kSlipForm, "");
    // The secondary place goes in after the main one that AddField pushed. Code such as
    // PlaceInTemplate takes the first link as the field's own form, so the order matters.
    AddField(kSlipGroup, 0, kQRefText, kSlipForm, "").Links.push_back({kXRefSecondaryPlace, kSlipSummaryForm, 0});
  }
  ~FakeDefinitions() override {
    // The dictionary holds bare pointers and owns them, so an entry that a test adds must come
    // from new.
    for (TFieldDictionaryItem* item : dictionary) delete item;
  }

  // Throws where FindFieldInfo would give null, so a test that names an undefined field stops
  // there.
  TFieldDictionaryItem& Field(std::int16_t group, std::int16_t field, std::uint8_t kind) {
    for (TFieldDictionaryItem* item : dictionary) {
      if (item->Field.Form == group && item->Field.Field == field && item->Field.Kind == kind) return *item;
    }
    throw std::logic_error("no such field");
  }
  // A new number gets an empty record to fill in, a known one its present record. The reference
  // stays valid while further definitions are added.
  TAuditRecord& AddAuditDefinition(std::int32_t number) { return audits[number]; }

  std::int32_t GetCombinationCount() override { return static_cast<std::int32_t>(combinations.size()); }
  // Points into the vector, so the result must be fetched again after a test adds a combination.
  TCombinationGroup* GetCombination(std::int32_t index) override {
    return index >= 0 && index < GetCombinationCount() ? &combinations[static_cast<std::size_t>(index)] : nullptr;
  }
  TFormInformationAbstract* GetFormInfo(std::int32_t number) override {
    auto it = forms.find(number);
    return it != forms.end() ? it->second.get() : nullptr;
  }
  // The map gives the forms by rising number: 1, 2, 3.
  std::vector<TFormInformationAbstract*> GetFormList() override {
    std::vector<TFormInformationAbstract*> list;
    for (auto& [number, form] : forms) list.push_back(form.get());
    return list;
  }
  std::int32_t FindUniqueName(const std::string& name) override {
    for (auto& [number, form] : forms) {
      if (form->TemplateName == name) return number;
    }
    return -1;
  }
  std::int32_t GetCategoryMask() override { return categoryMask; }
  std::int32_t GetGroupCount() override { return structure.Count(); }
  const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) override {
    return groupIndex >= 0 && groupIndex < structure.Count() ? structure.Item(groupIndex) : nullptr;
  }
  std::int32_t FindGroupNumber(const std::string& name) override { return structure.IndexOfName(name); }
  TFieldDefaultCollection* GetFieldDefaults() override { return &defaults; }
  // Copy and row are not compared, because one entry describes the field in every copy: copy 3 of
  // a slip finds the same entry as copy 0.
  TFieldDictionaryItem* FindFieldInfo(const TQReference& ref) override {
    for (TFieldDictionaryItem* item : dictionary) {
      if (item->Field.Form == ref.Form && item->Field.Field == ref.Field && item->Field.Kind == QRefValueKind(ref)) {
        return item;
      }
    }
    return nullptr;
  }
  std::vector<TFieldDictionaryItem*> GetFieldDictionary() override { return dictionary; }
  std::string GetFieldDescription(const TQReference& ref) override {
    TFieldDictionaryItem* item = FindFieldInfo(ref);
    return item != nullptr ? item->Description : std::string();
  }
  std::string GetFieldCode(const TQReference&) override { return {}; }
  std::string GetPictureMask(const TQReference&) override { return {}; }
  // Looks up with find, so that asking for an unknown number does not create a definition.
  const TAuditRecord* GetAuditDefinition(std::int32_t messageNo) override {
    auto it = audits.find(messageNo);
    return it != audits.end() ? &it->second : nullptr;
  }
  std::string GetDivisionFormat(std::int32_t divisions) override {
    return divisionCaptions.GetCategoryNames(static_cast<std::int16_t>(divisions));
  }
  TPrintJob* FindPrintJob(const std::string& name) override {
    for (auto& job : printJobs) {
      if (platform::cp1252::CompareText(job->Name, name) == 0) return job.get();
    }
    return nullptr;
  }
  std::vector<TPrintJob*> GetPrintJobs() override {
    std::vector<TPrintJob*> jobs;
    for (auto& job : printJobs) jobs.push_back(job.get());
    return jobs;
  }
  std::int32_t GetVarianceDefault() override { return varianceDefault; }
  Amount GetVarianceMinimumDollar() override { return minimumDollar; }
  Amount GetVarianceMinimumPercent() override { return minimumPercent; }
  // Only an exact match locks, so with the default of 8 a status of 9 is open. The second argument
  // is not used.
  bool IsDataLocked(std::int32_t clientStatus, std::int32_t) override { return clientStatus == lockingStatus; }
  // An option absent from the map gives the caller's default, which lets a test tell unset from
  // unchecked.
  bool IsGeneralOptionChecked(const std::string& name, bool defaultValue) override {
    auto it = generalOptions.find(name);
    return it != generalOptions.end() ? it->second : defaultValue;
  }

  TDataStructure structure;
  TAuditCollection divisionCaptions;  // the captions of the audit divisions by bit
  TFieldDefaultCollection defaults;
  // The forms are held by pointer, so page, slip and summary stay valid when forms are added. They
  // do not own their form, and erasing it from the map leaves them dangling.
  std::map<std::int32_t, std::unique_ptr<TFormInformation>> forms;
  std::vector<TCombinationGroup> combinations;
  std::vector<TFieldDictionaryItem*> dictionary;
  std::map<std::int32_t, TAuditRecord> audits;
  std::vector<std::unique_ptr<TPrintJob>> printJobs;
  TFormInformation* page;
  TFormInformation* slip;
  TFormInformation* summary;
  // All bits are set, so the mask excludes no category until a test narrows it.
  std::int32_t categoryMask = -1;
  std::int32_t varianceDefault = 0;
  Amount minimumDollar = 0;
  Amount minimumPercent = 0;
  std::int32_t lockingStatus = 8;
  std::map<std::string, bool> generalOptions;  // the check boxes of the module's general options

 private:
  void AddStructureItem(const std::string& name, std::uint8_t flags, std::int16_t n, std::int16_t t, std::int16_t c) {
    auto* item = NewRecord<TDataStructureItem>();
    item->Name = name;
    item->Attributes.Flags = flags;
    item->Attributes.GroupId = static_cast<std::int16_t>(structure.Count());
    item->Attributes.NumberCount = n;
    item->Attributes.TextCount = t;
    item->Attributes.ChoiceCount = c;
    structure.Insert(item);
  }
  TFormInformation* AddForm(std::int32_t number, const std::string& name, std::int16_t combination, bool multi) {
    auto form = std::make_unique<TFormInformation>();
    form->Number = number;
    form->TemplateName = name;
    form->DataCategories = 1;
    form->Attributes.CategoryBits = 1;
    form->Attributes.GroupId = combination;
    form->Attributes.IsMultiCopy = multi ? 1 : 0;
    // Runs against the form number: forms 1, 2 and 3 get 9, 8 and 7. Code that sorts by this key
    // thus gives another order than GetFormList, and a test can see the difference.
    form->Attributes.OrderKey = static_cast<std::int16_t>(10 - number);
    form->Attributes.Flags = kFormFlagLockable;
    // Taken before the move, which leaves form empty.
    TFormInformation* raw = form.get();
    forms[number] = std::move(form);
    return raw;
  }
  TFieldDictionaryItem& AddField(std::int16_t group, std::int16_t field, std::uint8_t kind, std::int32_t form,
                                 const std::string& box) {
    auto* item = new TFieldDictionaryItem();
    // Copy and row are 0 because the entry stands for the field in general.
    item->Field = MakeQReference(group, 0, 0, field, kind);
    item->Links.push_back({kXRefMainPlace, static_cast<std::int16_t>(form), field});
    // A field given without a box keeps its key as constructed.
    if (!box.empty()) item->LineKey = MakeFieldKeyFromCode(static_cast<std::int16_t>(form), box);
    item->CategoryMask = -1;
    // Group, field and kind together tell the entries apart, so a test can see which one a
    // description came from.
    item->Description = "Field " + std::to_string(group) + "." + std::to_string(field) + "." + std::to_string(kind);
    dictionary.push_back(item);
    // The reference outlasts later additions, since the vector moves only the pointers.
    return *item;
  }
};

// Expressions by their text; an undefined one raises.
class FakeExpressions : public TClientExpressions {
 public:
  // The copy is handed to the test's function, so one expression can give a different amount for
  // each copy.
  Amount EvaluateNumber(const std::string& expression, std::int32_t copy) override {
    auto it = values.find(expression);
    if (it == values.end()) throw std::runtime_error("cannot evaluate " + expression);
    return it->second(copy);
  }
  std::map<std::string, std::function<Amount(std::int32_t)>> values;
};

// The fixture's groups over a client class (TKBClient or a class derived
// from it).
template <class Base>
class TestClientOf : public Base {
 public:
  TestClientOf(TClientDefinitions& defs, TClientInformation* info, TClientFile* file) : Base(defs, info, file) {}

  using Base::GetGroups;

  // The casts here and below are unchecked. They rely on CreateForms putting a single group at
  // index 0 and a multi-copy form at index 1, which a derived class must keep.
  TSingleGroup* Page() { return static_cast<TSingleGroup*>(GetGroups().Group(kPageGroup)); }
  TMultiForm* Slip() { return static_cast<TMultiForm*>(GetGroups().Group(kSlipGroup)); }
  TSingleGroup* SlipCopy(std::int32_t copy) { return static_cast<TSingleGroup*>(Slip()->GetCopy(copy)); }

 protected:
  // Names and counts must agree with those the FakeDefinitions constructor gives to
  // AddStructureItem: 3, 2, 1 for APAGE and 2, 1, 0 for BSLIP.
  void CreateForms() override {
    TSingleGroup::CreateForModule(this, "APAGE", 3, 2, 1);
    // The pointer is not kept, as Slip() gets the form through GetGroups.
    auto* slip = new TMultiSingle(this, "BSLIP", 2, 1, 0);
    (void)slip;
  }
};
using TestClient = TestClientOf<TKBClient>;

// One recorded Notify call. Info is filled only for the copy-added and copy-deleting messages and
// otherwise stays empty.
struct Notice {
  std::uint32_t msg;
  TOpenFormInfo info;
};

// A return file of one client, or two with AddSpouse.
class FakeFile : public TClientFile {
 public:
  // The client is made in the body, not in the initialiser list, because first is declared before
  // defs_ and MakeClient needs defs_ to be set.
  explicit FakeFile(FakeDefinitions& defs) : defs_(defs) { first = MakeClient(0); }

  // A second call replaces the earlier spouse and destroys it, so pointers to it become invalid.
  TestClient* AddSpouse() {
    second = MakeClient(1);
    return second.get();
  }

  // Any number but 0 means the second client, which is null until AddSpouse is called.
  TKBClient* GetClient(std::int16_t number) override { return number == 0 ? first.get() : second.get(); }
  void SetModified() override { ++modified; }
  // Only counted; no calculation runs, so a test checks that one was asked for.
  void Recalculate() override { ++recalculations; }
  void Notify(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override {
    Notice notice{msg, {}};
    // The message carries a pointer to the sender's record. Its contents are copied now because a
    // test reads the notices after the call has returned.
    if (msg == msg::kCopyAdded) notice.info = *msg::TCopyAdded::From({wParam, lParam}).Info;
    if (msg == msg::kCopyDeleting) notice.info = *msg::TCopyDeleting::From({wParam, lParam}).Info;
    notices.push_back(notice);
  }
  std::int32_t GetFileVersion() override { return version; }
  std::string GetCaption() override { return {}; }
  bool IsReadOnly() override { return readOnly; }

  FakeExpressions expressions;
  bool readOnly = false;
  TClientInformation firstInfo{nullptr};
  TClientInformation secondInfo{nullptr};
  int modified = 0;
  int recalculations = 0;
  std::int32_t version = kNewestListVersion;
  std::vector<Notice> notices;
  // The clients are declared after the expressions, the information records and the notices, so
  // they are destroyed before the things they point to or report to.
  std::unique_ptr<TestClient> first;
  std::unique_ptr<TestClient> second;

 private:
  std::unique_ptr<TestClient> MakeClient(std::int16_t number) {
    // Each client has its own information record inside this file object, to which it also gets a
    // pointer, so a client must not outlive the file.
    auto client = std::make_unique<TestClient>(defs_, number == 0 ? &firstInfo : &secondInfo, this);
    client->SetClientNumber(number);
    client->SetExpressions(&expressions);
    // Comes last, when the number and the expressions are already set.
    client->Initialize();
    return client;
  }

  // Not owned; the definitions must outlive the file and its clients.
  FakeDefinitions& defs_;
};

}  // namespace clienttest
