// Feeds arbitrary bytes to the readers of a return's group records: a page's
// group record (with its link records and attachments), a table record, an
// attachment record and a worksheet. The first byte picks the reader, the
// second the file-format version. Damage must end in the readers' own
// errors; whatever is read must write back to bytes that read and write back
// the same again.
#include <cstddef>
#include <cstdint>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/fuzz/roundtrip.h"
#include "framework/moduledef/datastructure.h"
#include "framework/spreadcalcdata.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

// Items "A" to "H", each a page of two amounts that link records can name.
class FuzzClient final : public TGroupClient {
 public:
  // Each name gets a structure item and a matching group. CreateForModule is given this client
  // while it is still being constructed, which works because structure and groups, as members,
  // already exist when the body runs.
  FuzzClient() {
    for (char name = 'A'; name <= 'H'; ++name) {
      auto* item = NewRecord<TDataStructureItem>();
      item->Name = std::string(1, name);
      structure.Insert(item);
      TSingleGroup::CreateForModule(this, item->Name, 2, 0, 0);
    }
    // GetGroup looks groups up by position, so each group's index has to equal its place in the
    // collection.
    for (std::int16_t i = 0; i < groups.Count(); ++i) groups.Group(i)->SetGroupIndex(i);
  }

  std::int16_t GetClientNumber() override { return 0; }
  TGroupCollection& GetGroups() override { return groups; }
  TPrimativeGroup* GetGroup(std::int32_t groupIndex, std::int16_t) override {
    // An index read from damaged input must end in the error the interface promises, not in an
    // access outside the collection. The copy is ignored, since each page here has only one group.
    if (groupIndex < 0 || groupIndex >= groups.Count()) throw EInvalidFormNo();
    return groups.Group(groupIndex);
  }
  TGroupClient* GetSpouseClient() override { return nullptr; }
  bool HasFile() override { return false; }
  TGroupClient* GetFileClient(std::int16_t) override { return nullptr; }
  // Copy and row are ignored: a link finds its group by name alone.
  TPrimativeGroup* FindGroupByName(const std::string& name, std::int16_t, std::int16_t) override {
    return groups.FindByName(name);
  }
  void SetModified() override {}
  void StoreKeptValue(const TQReference&, Amount, const std::string&) override {}
  void AddFieldMarkAudits(const TQReference&, std::int32_t) override {}
  void BeforeDeleteRow(TSingleGroup*) override {}
  TAttachment* CreateAttachment(const TQReference&) override { return nullptr; }
  const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) override {
    return groupIndex >= 0 && groupIndex < structure.Count() ? structure.Item(groupIndex) : nullptr;
  }
  TFieldDefaultCollection* GetFieldDefaults() override { return nullptr; }
  std::string GetFieldDescription(const TQReference&) override { return {}; }
  std::string GetFieldCode(const TQReference&) override { return {}; }
  std::string GetPictureMask(const TQReference&) override { return {}; }
  bool GetFormGroupIndexes(std::int32_t, TGroupIDList&) override { return false; }
  std::int16_t GetFormCopyCount(std::int16_t) override { return 0; }
  void InsertFormCopy(std::int16_t, std::int16_t, std::int32_t, bool) override {}
  void DeleteFormCopy(std::int16_t, std::int32_t) override {}
  void DeleteRow(std::int32_t, std::int16_t, std::int16_t) override {}

  TDataStructure structure;
  TGroupCollection groups;
};

// Built once and shared by all inputs, so the groups that links can name stay the same objects
// from run to run. The records below take its address when they are created.
FuzzClient client;

// A group record reader and writer of each kind.
struct PageRecord {
  TSingleGroup group{&client, "", 1, 0, 1, 1, 1};
  // Links are resolved only after the whole record is read. IsEmpty and AuditMarks are called for
  // the code they run over the loaded values and flags; their results are not used.
  void Load(TKBFiler& filer, std::int32_t version) {
    group.Load(filer, version);
    group.ResolveLinks();
    group.IsEmpty();
    group.AuditMarks();
  }
  void Save(TKBFiler& filer) { group.Save(filer); }
};

struct TableRecord {
  TExpandingGroup table{&client, "", 2, 1, 1, 0};
  // As for a page, but CountChangedRows takes the place of the emptiness and audit passes, to walk
  // the rows just read.
  void Load(TKBFiler& filer, std::int32_t version) {
    table.Load(filer, version);
    table.ResolveLinks();
    table.CountChangedRows();
  }
  void Save(TKBFiler& filer) { table.Save(filer); }
};

struct AttachmentRecord {
  TAttachment attachment;
  // The version is accepted only so that Check can call every record type in the same way; the
  // attachment's Load takes none.
  void Load(TKBFiler& filer, std::int32_t) { attachment.Load(filer); }
  void Save(TKBFiler& filer) { attachment.Save(filer); }
};

struct WorksheetRecord {
  TKBSpreadCalcData worksheet;
  void Load(TKBFiler& filer, std::int32_t) { worksheet.Load(filer); }
  void Save(TKBFiler& filer) { worksheet.Save(filer); }
};

// The two lambdas differ only in version. The input is read as the version picked by the fuzzer,
// while the other reader uses kFileFormatVersion, because Save takes no version and its output is
// read back as the current format.
template <class Record>
void Check(const std::uint8_t* data, std::size_t size, std::int32_t version) {
  fuzzing::CheckRoundTrip<Record>(
      data, size, [version](Record& record, TKBFiler& filer) { record.Load(filer, version); },
      [](Record& record, TKBFiler& filer) { record.Load(filer, kFileFormatVersion); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both selector bytes must be present. An input of exactly two bytes is still used and gives the
  // reader an empty record.
  if (size < 2) return 0;
  // The + 1 makes the newest version reachable, and the remainder keeps every byte value within
  // the supported range: if that range held ten versions, byte 23 would pick the oldest plus 3.
  const std::int32_t version = kOldestFileVersion + data[1] % (kFileFormatVersion - kOldestFileVersion + 1);
  const std::uint8_t* bytes = data + 2;
  const std::size_t length = size - 2;
  // The remainder gives every first byte a reader, so no input is wasted: 6 % 4 is 2, the
  // attachment reader, and the default case takes remainder 3.
  switch (data[0] % 4) {
    case 0: Check<PageRecord>(bytes, length, version); break;
    case 1: Check<TableRecord>(bytes, length, version); break;
    case 2: Check<AttachmentRecord>(bytes, length, version); break;
    default: Check<WorksheetRecord>(bytes, length, version); break;
  }
  return 0;
}
