// What a client (TKBClient) needs of its surroundings: the module's
// definitions (read through the form set), the evaluator of the form
// conditions, and the return file that holds it. The module supplies the
// first two; the return file implements the third.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/fieldref.h"
#include "framework/header/fileversions.h"
#include "framework/moduledef/fielddictionary.h"

class IKBClient;
class TFormInformationAbstract;
class TFieldDefaultCollection;
struct TAuditRecord;
struct TCombinationGroup;
struct TDataStructureItem;
struct TFieldDictionaryItem;
class TKBClient;
class TPrintJob;

// The module definition as a client reads it.
class TClientDefinitions {
 public:
  virtual ~TClientDefinitions() = default;

  // --- forms ---------------------------------------------------------------
  virtual std::int32_t GetCombinationCount() = 0;
  // Null outside the list.
  virtual TCombinationGroup* GetCombination(std::int32_t index) = 0;
  // The form (or field) definition of a number; null when none.
  virtual TFormInformationAbstract* GetFormInfo(std::int32_t number) = 0;
  // The form definitions (and interview sections) of the current language,
  // in list order; no field definition.
  virtual std::vector<TFormInformationAbstract*> GetFormList() = 0;
  // The form number of a unique (template) name; -1 when none.
  virtual std::int32_t FindUniqueName(const std::string& name) = 0;
  // The categories of the forms the module shows.
  virtual std::int32_t GetCategoryMask() = 0;

  // --- groups and fields ---------------------------------------------------
  virtual std::int32_t GetGroupCount() = 0;
  // Null outside the data structure.
  virtual const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) = 0;
  // The group index of a name; -1 when none.
  virtual std::int32_t FindGroupNumber(const std::string& name) = 0;
  virtual TFieldDefaultCollection* GetFieldDefaults() = 0;
  // The dictionary item of a field (the spouse bit ignored); null when none.
  virtual TFieldDictionaryItem* FindFieldInfo(const TQReference& ref) = 0;
  // The links of that item, or none; a module's definitions read them
  // without building the item.
  virtual std::optional<TFieldLinks> FindFieldLinks(const TQReference& ref) {
    const TFieldDictionaryItem* item = FindFieldInfo(ref);
    return item != nullptr ? std::optional<TFieldLinks>(TFieldLinks(item->Links)) : std::nullopt;
  }
  // Its FormatText (the choice list of a choice field), or none, likewise;
  // the view lasts while the item is unchanged.
  virtual std::optional<std::string_view> FindFieldFormatText(const TQReference& ref) {
    const TFieldDictionaryItem* item = FindFieldInfo(ref);
    return item != nullptr ? std::optional<std::string_view>(item->FormatText) : std::nullopt;
  }
  // Every dictionary item, in index order.
  virtual std::vector<TFieldDictionaryItem*> GetFieldDictionary() = 0;
  virtual std::string GetFieldDescription(const TQReference& ref) = 0;
  virtual std::string GetFieldCode(const TQReference& ref) = 0;
  virtual std::string GetPictureMask(const TQReference& ref) = 0;
  // Module string Number of the current language; empty when there is none.
  virtual std::string GetModuleString(std::int32_t /*number*/) { return {}; }

  // --- audit ---------------------------------------------------------------
  // Null for an unknown message number.
  virtual const TAuditRecord* GetAuditDefinition(std::int32_t messageNo) = 0;
  // The current language's caption format for a set of audit divisions: the
  // captions of its bits joined by "/" ("Paper %s"); empty when none.
  virtual std::string GetDivisionFormat(std::int32_t divisions) = 0;

  // --- print jobs ------------------------------------------------------------
  // The print-job definition of that name (any case); null when none.
  virtual TPrintJob* FindPrintJob(const std::string& name) = 0;
  // Every print-job definition, in order.
  virtual std::vector<TPrintJob*> GetPrintJobs() = 0;

  // --- user settings -------------------------------------------------------
  virtual std::int32_t GetVarianceDefault() = 0;
  virtual Amount GetVarianceMinimumDollar() = 0;
  virtual Amount GetVarianceMinimumPercent() = 0;
  // Whether a client of these statuses has its data locked.
  virtual bool IsDataLocked(std::int32_t clientStatus, std::int32_t efileStatus) = 0;
  // Whether the module's general option Name is checked; DefaultValue
  // when the module has no such option.
  virtual bool IsGeneralOptionChecked(const std::string& /*name*/, bool defaultValue) { return defaultValue; }
};

// Evaluates the module's expressions for a client: form conditions, use
// and print expressions. Copy is the copy in the evaluation context (-1 the
// form as a whole). Any failure raises.
class TClientExpressions {
 public:
  virtual ~TClientExpressions() = default;
  virtual Amount EvaluateNumber(const std::string& expression, std::int32_t copy) = 0;
};

// The return file as its clients reach it.
class TClientFile {
 public:
  virtual ~TClientFile() = default;
  // The file's first (0) or second (1) client; null when it has none.
  virtual TKBClient* GetClient(std::int16_t number) = 0;
  virtual void SetModified() = 0;
  // Recalculates the whole file (prepare, calculate, commit the clients).
  virtual void Recalculate() = 0;
  // Sends a notification to every form of the host.
  virtual void Notify(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
  // The file-format version the file was read with; the newest for a new one.
  virtual std::int32_t GetFileVersion() = 0;
  // The file's caption; empty when it has none.
  virtual std::string GetCaption() = 0;
  // Whether the file was opened without write access.
  virtual bool IsReadOnly() = 0;
  // Whether Name is an interview section the module's data no longer has
  // that the file being read may name, as the data of its module data
  // version had it: its records are dropped on reading.
  virtual bool IsRetiredSection(const std::string& /*name*/) { return false; }
};

// What a client's lists need of their client when they are read and
// written: the definitions that map form names to numbers, and the
// file-format version of the file being read.
class TClientListOwner {
 public:
  virtual TClientDefinitions& Definitions() = 0;
  virtual std::int32_t ListVersion() = 0;
  // The owning client's interface; null for an owner that is no client.
  virtual IKBClient* ClientInterface() { return nullptr; }
  // TClientFile::IsRetiredSection of the file being read; false without one.
  virtual bool IsRetiredSection(const std::string& /*name*/) { return false; }

 protected:
  ~TClientListOwner() = default;
};

// The file-format version a list of a client without a file is read with.
inline constexpr std::int32_t kNewestListVersion = kVersionFormSubNo;
