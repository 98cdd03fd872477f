/*
 * Ties the framework's client events and queries to one 2003 return. CreateForms fills forms_,
 * which the other methods read; those using SAInfo have an answer ready for when it is absent.
 * BeginCalculation sets taxConstants_, and the filing document and the IR mark both take their
 * record through BoundTaxConstants, so the two rest on the same figures.
 */
#include "module/ret2003/ret2003client.h"

#include <filesystem>

#include "framework/header/clientinfo.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbformset.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "framework/textutil.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/file/returnfile.h"
#include "module/filing/filingdocument.h"
#include "module/filing/irmark.h"
#include "module/ret2003/clientcolours.h"
#include "platform/cp1252.h"

namespace {

constexpr char kNoFilingParameters[] = "The request has no filing parameters.";

}  // namespace

// The record of the last calculation, else the module's (the same record).
const T2003TaxConstants& TRet2003Client::BoundTaxConstants() const {
  return taxConstants_ != nullptr ? *taxConstants_ : ModuleTaxConstants();
}

void TRet2003Client::CreateForms() { forms_ = CreateRet2003Forms(*this); }

void TRet2003Client::InformationChanged(std::int32_t item, bool& accept) {
  // The filing method is copied into SAInfo because GetAuditCategories reads it there; without the
  // copy the audit would go on using the divisions of the former method. The base class is told of
  // the change either way.
  if (item == kInfoFilingMethod && Information() != nullptr && forms_.SAInfo != nullptr) {
    const auto method = Information()->Item(kInfoFilingMethod).GetInteger();
    forms_.SAInfo->SetChoice(kSAInfoFilesByInternet, static_cast<std::uint8_t>(method));
  }
  TKBComClient::InformationChanged(item, accept);
}

void TRet2003Client::BeforeDeleteRow(TSingleGroup* row) {
  TKBComClient::BeforeDeleteRow(row);
  TExpandingGroup* master = forms_.SA108MasterTable;
  // Rows of other tables pass through here too; the group index tells a disposal from them.
  if (row == nullptr || master == nullptr || row->GroupIndex() != master->GroupIndex()) return;
  // Every row the disposal fills on the pages goes with it: its page row
  // and its further information alike, so none stays to be filed.
  for (TExpandingGroup* details :
       {forms_.SA108P1Table, forms_.SA108Page2GainsOnAssetsWithoutMixedUse, forms_.SA108Page2GainsOnAssetsWithMixedUse,
        forms_.SA108Page2CapitalLosses, forms_.SA108Page4, forms_.SA108Page5, forms_.SA108Page6}) {
    if (details == nullptr) continue;
    // UnlinkGroup both drops the link and hands back the row it led to, so it has to come before
    // the deletion. A null result means that this table holds nothing for the disposal.
    if (TPrimativeGroup* linked = row->UnlinkGroup(*details)) linked->DeleteFromTable();
  }
}

std::int32_t TRet2003Client::GetAuditCategories() {
  // A return without SAInfo is audited as a paper one; a choice other than 0 counts as internet
  // filing.
  const bool byInternet = forms_.SAInfo != nullptr && forms_.SAInfo->GetChoice(kSAInfoFilesByInternet) != 0;
  return byInternet ? kAuditDivisionsInternet : kAuditDivisionsPaper;
}

std::string TRet2003Client::GetTaxReference() {
  return forms_.SAInfo != nullptr ? forms_.SAInfo->GetText(kSAInfoTaxReference) : std::string();
}

std::string TRet2003Client::GetClientName() {
  if (forms_.SAInfo == nullptr) return kNoPersonName;
  return FormatPersonName(forms_.SAInfo->GetText(kSAInfoSurname), forms_.SAInfo->GetText(kSAInfoForenames), "",
                          kNoPersonName);
}

void TRet2003Client::BeginCalculation() {
  TKBComClient::BeginCalculation();
  // The address of the module's record is kept, not a copy, so the client has nothing to free.
  taxConstants_ = &ModuleTaxConstants();
}

void TRet2003Client::GetCapabilities(TClientCapabilities& capabilities) {
  TKBComClient::GetCapabilities(capabilities);
  const std::filesystem::path source = platform::cp1252::FromUtf16(Interface().GetSourceFileName());
  // The extension is compared with its leading dot, which std::filesystem keeps, so the constant
  // must carry one too.
  if (platform::cp1252::SameText(source.extension().string(), kReturnExtension)) {
    IncludeCapability(capabilities, command_element::kReturnFile);
  }
  // Members 38 and 62 are granted too, though no command of this program reads them.
  namespace ce = command_element;
  for (int member : {ce::kProperties, ce::kImport, ce::kAuditor, 38, 62, ce::kFilingPanels}) {
    IncludeCapability(capabilities, member);
  }
}

TClientColours TRet2003Client::GetClientColours(std::int32_t) {
  IKBFormSet* formSet = Host().FormSet;
  // The option is read anew on each call, and a value outside the schemes is left to
  // ClientColourScheme to settle.
  return ClientColourScheme(formSet != nullptr ? formSet->GetGeneralOptionRadio(kClientColourOption)
                                               : kDefaultClientColour);
}

// Both period dates come straight from the module's record, so they can be asked for before any
// calculation has bound one.
double TRet2003Client::GetPeriodEnd() { return ModuleTaxConstants().PeriodEnd; }
double TRet2003Client::GetPeriodStart() { return ModuleTaxConstants().PeriodStart; }

std::unique_ptr<TMemoryStream> TRet2003Client::BuildFilingDocument(TXMLDocumentParameters* parameters) {
  if (parameters == nullptr) {
    throw EInvalidXMLDocument(FormatMessage1(std::string(kInvalidXMLDocumentText), kNoFilingParameters));
  }
  // ComputeIRMark is passed as a function, not as a finished mark, which leaves the moment of
  // computing it to the preparation.
  return PrepareFilingDocument({forms_, BoundTaxConstants(), ComputeIRMark}, *parameters);
}

// Worked out from the forms on each call, so a mark obtained earlier does not follow later changes
// to them.
std::int64_t TRet2003Client::GetIRMark() { return ComputeIRMark(forms_, BoundTaxConstants()); }
