// TRet2003Client: one taxpayer's 2003 return. It creates the return's 151
// named groups (TRet2003Forms), binds the year's tax-parameter record before
// each calculation, names the client from its personal information
// ("SAInfo"), answers the period of the return, its colours and
// capabilities, and keeps the capital gains tables consistent when a row of
// the master table is deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/header/clientinfo.h"
#include "module/calc/returnforms.h"
#include "module/client/comclient.h"

struct T2003TaxConstants;
class TMemoryStream;
class TXMLDocumentParameters;

// "SAInfo" fields this class reads or writes.
inline constexpr std::int32_t kSAInfoTaxReference = 0;     // text
inline constexpr std::int32_t kSAInfoForenames = 1;        // text
inline constexpr std::int32_t kSAInfoSurname = 2;          // text
inline constexpr std::int32_t kSAInfoFilesByInternet = 5;  // choice

// The audit divisions of a return filed on paper and by internet.
inline constexpr std::int32_t kAuditDivisionsPaper = 13;
inline constexpr std::int32_t kAuditDivisionsInternet = 14;

class TRet2003Client : public TKBComClient {
 public:
  using TKBComClient::TKBComClient;

  // The return's groups; set once the client is initialised.
  const TRet2003Forms& Forms() const { return forms_; }
  // The tax-parameter record; null until the first BeginCalculation.
  const T2003TaxConstants* TaxConstants() const { return taxConstants_; }

  // Item 112 flows into "SAInfo" choice 5, then the framework's rule.
  void InformationChanged(std::int32_t item, bool& accept) override;
  // A row of "SA108MasterTable" (a disposal) takes the rows linked to it in
  // its detail tables (pages CG1 to CG3 and their further information).
  void BeforeDeleteRow(TSingleGroup* row) override;
  std::int32_t GetAuditCategories() override;
  std::string GetTaxReference() override;
  // "Surname, Forenames", "<NoName>" when both are empty.
  std::string GetClientName() override;
  void BeginCalculation() override;
  void GetCapabilities(TClientCapabilities& capabilities) override;
  std::string GetRegionCode(std::int32_t) override { return "??"; }
  // The scheme of the form set's "ClientColour" option (clientcolours.h).
  TClientColours GetClientColours(std::int32_t index) override;
  double GetPeriodEnd() override;
  double GetPeriodStart() override;
  // The return's filing document (module/filing/filingdocument.h): sets
  // Parameters.UTR, raises EInvalidXMLDocument on any failure.
  std::unique_ptr<TMemoryStream> BuildFilingDocument(TXMLDocumentParameters* parameters) override;
  // The return's IR mark, a whole number held as an amount.
  std::int64_t GetIRMark() override;

 protected:
  void CreateForms() override;

 private:
  const T2003TaxConstants& BoundTaxConstants() const;

  TRet2003Forms forms_;
  const T2003TaxConstants* taxConstants_ = nullptr;
};
