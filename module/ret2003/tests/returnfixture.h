// A return's client on its own: no module definitions (no forms, fields or
// audit messages), no file, its own client information.
#pragma once

#include <memory>

#include "framework/header/clientinfo.h"
#include "module/client/clientdefs.h"
#include "module/ret2003/ret2003client.h"

namespace ret2003test {

// Stands in for a module's definitions with empty answers: counts are 0, searches by name give -1,
// and lookups that return a pointer give null. Code run against this client therefore has to cope
// with a missing form, field or audit record, and whatever a test still finds comes from the
// client itself.
class NoDefinitions : public TClientDefinitions {
 public:
  std::int32_t GetCombinationCount() override { return 0; }
  TCombinationGroup* GetCombination(std::int32_t) override { return nullptr; }
  TFormInformationAbstract* GetFormInfo(std::int32_t) override { return nullptr; }
  std::vector<TFormInformationAbstract*> GetFormList() override { return {}; }
  std::int32_t FindUniqueName(const std::string&) override { return -1; }
  // As a mask, -1 has every bit set, unlike the -1 of the searches, which means not found.
  std::int32_t GetCategoryMask() override { return -1; }
  std::int32_t GetGroupCount() override { return 0; }
  const TDataStructureItem* GetDataStructureItem(std::int32_t) override { return nullptr; }
  std::int32_t FindGroupNumber(const std::string&) override { return -1; }
  TFieldDefaultCollection* GetFieldDefaults() override { return nullptr; }
  TFieldDictionaryItem* FindFieldInfo(const TQReference&) override { return nullptr; }
  std::vector<TFieldDictionaryItem*> GetFieldDictionary() override { return {}; }
  std::string GetFieldDescription(const TQReference&) override { return {}; }
  std::string GetFieldCode(const TQReference&) override { return {}; }
  std::string GetPictureMask(const TQReference&) override { return {}; }
  const TAuditRecord* GetAuditDefinition(std::int32_t) override { return nullptr; }
  std::string GetDivisionFormat(std::int32_t) override { return {}; }
  TPrintJob* FindPrintJob(const std::string&) override { return nullptr; }
  std::vector<TPrintJob*> GetPrintJobs() override { return {}; }
  std::int32_t GetVarianceDefault() override { return 0; }
  Amount GetVarianceMinimumDollar() override { return 0; }
  Amount GetVarianceMinimumPercent() override { return 0; }
  bool IsDataLocked(std::int32_t, std::int32_t) override { return false; }
};

// An initialised client of a return.
struct ReturnClient {
  // The client is given the addresses of the two members declared before it, so they have to be
  // constructed first. Initialize runs here so that tests receive a client ready for use.
  ReturnClient() : client(std::make_unique<TRet2003Client>(definitions, &information, nullptr)) {
    client->Initialize();
  }

  // Keep client last. Members are destroyed in reverse order, so it goes before the definitions
  // and information it was built with.
  NoDefinitions definitions;
  TClientInformation information{nullptr};
  std::unique_ptr<TRet2003Client> client;
};

}  // namespace ret2003test
