// Print jobs: named selections of forms and copies to print ("SAPaperV2"
// for a paper return, "SAFBIV2" for one filed over the internet), each with
// its settings. The module index gives the defaults; the user's selections,
// order and settings are kept in the module's settings store by form name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/recordblock.h"
#include "framework/sparsestrings.h"

class FormSetServices;
class TCustomIniFile;

// One form of a job, stored as 18 bytes in this order.
struct TPrintJobItem {
  std::int32_t GroupKey = 0;  // high 16 bits: the item's page group
  std::int32_t CopyBits = 0;  // bit i: copy name i
  std::int16_t FormNo = 0;
  std::int16_t DefaultSelection = 0;
  std::int32_t Position = 0;  // order key; high 16 bits 0x8000: not yet placed
  std::int16_t Selection = 0;
};

constexpr std::int32_t kPrintJobItemSize = 18;
constexpr std::int32_t kCopyNameCount = 6;

// The job's settings, in their stored order.
enum TPrintJobSettingIndex : int {
  psPrintColumn,
  psRSIColumn,
  psDuplexSets,
  psPDFSets,
  psReviewMarks,
  psFourPerPage,
  psFrenchColumn,
  psIRMarkColumn,
  kPrintJobSettingCount
};

struct TPrintJobSetting {
  std::int32_t Current = 0;
  std::int32_t Default = 0;
};

// The items are sorted by Position.
class TPrintJob : public TPrintJobAbstract {
 public:
  // The form set names the items' forms and gives the module strings;
  // null: no names and no module strings are known.
  explicit TPrintJob(FormSetServices* formSet = nullptr);
  ~TPrintJob() override;

  std::string Name;
  std::string DefaultJobCondition;
  std::string JobCondition;
  std::int32_t CaptionString = 0;  // negative: no copy names of its own
  std::array<TPrintJobSetting, kPrintJobSettingCount> Settings{};
  std::uint8_t Option = 0;       // stored and handed out unchanged
  std::uint8_t StatusAfter = 0;  // client status (0-9) to set after printing
  bool TakeSnapShot = false;
  std::vector<std::int32_t> CopyNameStrings;  // module strings of the default copy names
  TSparseStrings CopyNames;                   // copy names 0 to 5
  FormSetServices* FormSet;                   // not owned

  TPrintJobItem* Items(std::int32_t index) const { return static_cast<TPrintJobItem*>(At(index)); }

  Key KeyOf(void* item) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // The items a load into an empty job reads lie in one block sized from
  // the stored count (a module's jobs hold dozens); any other is made with
  // NewRecord.
  void FreeItem(void* item) override;
  void FreeAll() override;
  // The module-index form: the items, Name, DefaultJobCondition,
  // CaptionString, the eight default settings, Option, CopyNameStrings and
  // CopyNames. The current settings and condition start at their defaults.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  // The item's form caption of style 7: its template name and, with copies,
  // "-" and the copy numbers of CopyBits; empty without a form set.
  std::string ItemName(const TPrintJobItem& item, bool withCopies = true) const;

  void ReadSettings(TCustomIniFile& iniFile);
  void WriteSettings(TCustomIniFile& iniFile);
  void ResetToDefaults() override;
  void Assign(TPrintJobAbstract& other) override;
  // The item, searching from the last, whose name equals ItemName ignoring
  // case; null when none.
  void* FindItem(const std::string& itemName) override;
  // Places unplaced items after their predecessors, sorts by Position and
  // numbers each page group consecutively from the next multiple of 0x100000.
  void Renumber() override;

 private:
  std::string ModuleString(std::int32_t number) const;
  std::string SelectionSection() const;
  std::string SettingsSection() const;

  TRecordBlock<TPrintJobItem> block_;
};

// The jobs of a module, each read and written by the job itself.
class TPrintJobList : public TKBCollection {
 public:
  explicit TPrintJobList(FormSetServices* formSet = nullptr);

  TPrintJob* Jobs(std::int32_t index) const;

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  void ReadSettings(TCustomIniFile& iniFile);
  void WriteSettings(TCustomIniFile& iniFile);
  void ResetToDefaults();

 private:
  FormSetServices* formSet_;
};
