// A client for the data-model tests: it owns named groups and a small data
// structure, and records what the groups hand to it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

// A value passed to StoreKeptValue, held by copy so that a test can check it after the write.
struct KeptValue {
  TQReference ref;
  Amount amount;
  std::string text;
};

// One shape for four calls, told apart by what. For "insert" position is the new copy's position,
// for "delete" the copy and for "count" 0. "deleterow" uses the fields differently: groupId holds
// the group index, position the row and source the copy.
struct FamilyCall {
  std::string what;
  std::int16_t groupId;
  std::int32_t position;
  std::int32_t source;
  bool withSpouse;
};

// Set up in order: add the items with their groups, then the defaults and any spouse, then call
// AssignIndexes, because a table reads its defaults and the spouse's rows while it takes its
// index. The public fields are both the settings a test makes and the records it checks.
class FakeClient final : public TGroupClient {
 public:
  explicit FakeClient(std::int16_t number = 0) : number_(number) {}

  // Items are kept in name order, as the groups are: add them in that order.
  void AddItem(const std::string& name, std::uint8_t flags = 0, std::uint8_t marker = 0, std::int16_t groupId = 0) {
    auto* item = NewRecord<TDataStructureItem>();
    item->Name = name;
    item->Attributes.Flags = flags;
    item->Attributes.Marker = marker;
    item->Attributes.GroupId = groupId;
    // An item's position here is the index GetDataStructureItem looks up, so it has to match the
    // position of its group in groups.
    structure.Insert(item);
  }

  TSingleGroup* AddPage(const std::string& name, std::int16_t n, std::int16_t t, std::int16_t c) {
    AddItem(name);
    // The new page registers itself with this client, which owns it; a test must not delete the
    // returned pointer.
    return TSingleGroup::CreateForModule(this, name, n, t, c);
  }
  TExpandingGroup* AddTable(const std::string& name, std::int16_t n, std::int16_t t, std::int16_t c,
                            std::uint8_t marker = 0) {
    AddItem(name, kGroupHasRows, marker);
    return TExpandingGroup::CreateForModule(this, name, n, t, c);
  }
  TMultiForm* AddMultiPage(const std::string& name, std::int16_t n, std::int16_t t, std::int16_t c,
                           std::int16_t groupId = 0) {
    AddItem(name, kGroupHasCopies, 0, groupId);
    return new TMultiSingle(this, name, n, t, c);
  }
  TMultiForm* AddMultiTable(const std::string& name, std::int16_t n, std::int16_t t, std::int16_t c) {
    AddItem(name, kGroupHasCopies | kGroupHasRows);
    return new TMultiExpanding(this, name, n, t, c);
  }
  // Gives every group its position as its index, from the last to the
  // first, as a client does once its groups exist.
  void AssignIndexes() {
    // For a table with a default, this call also makes the first row. A table that already has the
    // index ignores a second call.
    for (std::int32_t i = groups.Count() - 1; i >= 0; --i) groups.Group(i)->SetGroupIndex(static_cast<std::int16_t>(i));
  }
  void AddDefault(std::int16_t form, std::int16_t field, std::uint8_t kind, Amount amount, const std::string& text = {},
                  std::uint8_t choice = 0) {
    auto* entry = NewRecord<TFieldDefault>();
    // The key is form, field and kind, with the parts between left 0. Form is the group's index,
    // the value FieldDefaultsExist looks for.
    entry->Field = MakeQReference(form, 0, 0, field, kind);
    entry->Amount = amount;
    entry->Text = text;
    entry->Choice = choice;
    defaults.Insert(entry);
  }

  std::int16_t GetClientNumber() override { return number_; }
  TGroupCollection& GetGroups() override { return groups; }
  // A group with copies is resolved to the one asked for; for other groups copy is ignored. A
  // table comes back as the table, not as a row.
  TPrimativeGroup* GetGroup(std::int32_t groupIndex, std::int16_t copy) override {
    if (groupIndex < 0 || groupIndex >= groups.Count()) throw EInvalidFormNo();
    TPrimativeGroup* group = groups.Group(groupIndex);
    if (auto* multi = dynamic_cast<TMultiForm*>(group)) return multi->GetCopy(copy);
    return group;
  }
  TGroupClient* GetSpouseClient() override { return spouse; }
  bool HasFile() override { return hasFile; }
  // Number 1 picks the second entry and any other number the first; an entry the test has not set
  // gives null.
  TGroupClient* GetFileClient(std::int16_t clientNo) override { return fileClients[clientNo == 1 ? 1 : 0]; }
  // Narrows in two steps, first to the copy and then to the row, so a table with copies passes
  // through both. A row out of range gives null instead of an error, and a page ignores row.
  TPrimativeGroup* FindGroupByName(const std::string& name, std::int16_t copy, std::int16_t row) override {
    TPrimativeGroup* group = groups.FindByName(name);
    if (group == nullptr) return nullptr;
    if (auto* multi = dynamic_cast<TMultiForm*>(group)) group = multi->GetCopy(copy);
    if (auto* table = dynamic_cast<TExpandingGroup*>(group)) {
      return row >= 0 && row < table->GetRowCount() ? table->GetRow(row) : nullptr;
    }
    return group;
  }
  void SetModified() override { ++modified; }
  void StoreKeptValue(const TQReference& ref, Amount amount, const std::string& text) override {
    kept.push_back({ref, amount, text});
  }
  void AddFieldMarkAudits(const TQReference& ref, std::int32_t flags) override { marks.emplace_back(ref, flags); }
  // Records the number, not the pointer, since the row may be freed right after. Cutting a table
  // from 3 rows to 0 records 2, 1, 0.
  void BeforeDeleteRow(TSingleGroup* row) override { deletedRows.push_back(row->RowNo()); }
  TAttachment* CreateAttachment(const TQReference& ref) override {
    auto* group = dynamic_cast<TSingleGroup*>(GetGroup(ref.Form, ref.Copy));
    // The cast above gives null for a table, so the row named by the reference is used instead; a
    // row out of range raises the list-index error.
    if (auto* table = dynamic_cast<TExpandingGroup*>(GetGroup(ref.Form, ref.Copy))) group = table->GetRow(ref.Row);
    if (group == nullptr) return nullptr;
    // An existing attachment is returned because AddAttachment refuses a key that is already
    // taken.
    if (auto* found = group->FindAttachment({ref.Field, ref.Kind})) return static_cast<TAttachment*>(found);
    auto* attachment = new TAttachment(ref.Field, ref.Kind);
    group->AddAttachment(attachment);
    return attachment;
  }
  const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) override {
    return groupIndex >= 0 && groupIndex < structure.Count() ? structure.Item(groupIndex) : nullptr;
  }
  TFieldDefaultCollection* GetFieldDefaults() override { return &defaults; }
  std::string GetFieldDescription(const TQReference&) override { return description; }
  std::string GetFieldCode(const TQReference&) override { return "CODE"; }
  std::string GetPictureMask(const TQReference&) override { return pictureMask; }
  // An unknown form returns false and leaves groupIndexes as it was.
  bool GetFormGroupIndexes(std::int32_t formNo, TGroupIDList& groupIndexes) override {
    auto it = formGroups.find(formNo);
    if (it == formGroups.end()) return false;
    groupIndexes = it->second;
    return true;
  }
  std::int16_t GetFormCopyCount(std::int16_t groupId) override {
    family.push_back({"count", groupId, 0, 0, false});
    // The answer is whatever the test has set; recorded inserts and deletes do not change it.
    return familyCopies;
  }
  void InsertFormCopy(std::int16_t groupId, std::int16_t position, std::int32_t source, bool withSpouse) override {
    family.push_back({"insert", groupId, position, source, withSpouse});
  }
  void DeleteFormCopy(std::int16_t groupId, std::int32_t copy) override {
    family.push_back({"delete", groupId, copy, 0, false});
  }
  // Just records the call; no row is removed from any table.
  void DeleteRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row) override {
    family.push_back({"deleterow", static_cast<std::int16_t>(groupIndex), row, copy, false});
  }

  TDataStructure structure;
  TFieldDefaultCollection defaults;
  std::vector<KeptValue> kept;
  std::vector<std::pair<TQReference, std::int32_t>> marks;
  std::vector<std::int16_t> deletedRows;
  std::vector<FamilyCall> family;
  std::map<std::int32_t, TGroupIDList> formGroups;
  // Counts the calls, so a test can tell one notification from several.
  int modified = 0;
  std::int16_t familyCopies = 0;
  // Not owned, and one-way: for changes to be repeated in both directions, each client must be set
  // as the other's spouse.
  FakeClient* spouse = nullptr;
  bool hasFile = false;
  FakeClient* fileClients[2] = {nullptr, nullptr};
  std::string description;
  std::string pictureMask;
  // Declared last so the groups are freed first.
  TGroupCollection groups;

 private:
  std::int16_t number_;
};
