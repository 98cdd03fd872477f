// The module definitions of a client read from the module's form set.
#pragma once

#include "module/client/clientdefs.h"

// Declared only, as a reference member needs no more; the .cpp includes the full header.
class TKBFormSet;

// Implements TClientDefinitions over one form set. It keeps no copies, so a change to the form set
// shows in the next call.
class TFormSetDefinitions : public TClientDefinitions {
 public:
  // The form set is not owned and must outlive this object.
  explicit TFormSetDefinitions(TKBFormSet& formSet) : formSet_(formSet) {}

  std::int32_t GetCombinationCount() override;
  TCombinationGroup* GetCombination(std::int32_t index) override;
  TFormInformationAbstract* GetFormInfo(std::int32_t number) override;
  // Forms only, in Number order; the pointers are the form set's own entries, not copies.
  std::vector<TFormInformationAbstract*> GetFormList() override;
  std::int32_t FindUniqueName(const std::string& name) override;
  // The module shows every form whose categories have any bit set.
  std::int32_t GetCategoryMask() override { return -1; }
  std::int32_t GetGroupCount() override;
  const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) override;
  std::int32_t FindGroupNumber(const std::string& name) override;
  // Points into the form set itself, so it is not null and changes made through it reach the form
  // set.
  TFieldDefaultCollection* GetFieldDefaults() override;
  TFieldDictionaryItem* FindFieldInfo(const TQReference& ref) override;
  std::optional<TFieldLinks> FindFieldLinks(const TQReference& ref) override;
  // The view does not own its text: copy it if it must outlast the definitions it came from.
  std::optional<std::string_view> FindFieldFormatText(const TQReference& ref) override;
  std::vector<TFieldDictionaryItem*> GetFieldDictionary() override;
  std::string GetFieldDescription(const TQReference& ref) override;
  std::string GetFieldCode(const TQReference& ref) override;
  std::string GetPictureMask(const TQReference& ref) override;
  std::string GetModuleString(std::int32_t number) override;
  const TAuditRecord* GetAuditDefinition(std::int32_t messageNo) override;
  std::string GetDivisionFormat(std::int32_t divisions) override;
  // Null when the module has no job of that name.
  TPrintJob* FindPrintJob(const std::string& name) override;
  std::vector<TPrintJob*> GetPrintJobs() override;
  std::int32_t GetVarianceDefault() override;
  Amount GetVarianceMinimumDollar() override;
  Amount GetVarianceMinimumPercent() override;
  bool IsDataLocked(std::int32_t clientStatus, std::int32_t efileStatus) override;
  bool IsGeneralOptionChecked(const std::string& name, bool defaultValue) override;

 private:
  TKBFormSet& formSet_;
};
