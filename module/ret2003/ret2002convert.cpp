#include "module/ret2003/ret2002convert.h"

#include <filesystem>

#include "base/fileversion.h"
#include "base/programfiles.h"
#include "framework/header/clientinfo.h"
#include "framework/header/ikbfileheader.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ret2003classids.h"
#include "framework/textutil.h"
#include "framework/variantarray.h"
#include "module/calc/taxconstants.h"
#include "module/prevyear/carryforward.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/ret2003/ret2003client.h"
#include "platform/com/comobject.h"
#include "platform/cp1252.h"

namespace {

constexpr char kLastYearFamilyName[] = "SA";
constexpr char kLastYearDirectoryName[] = "2002 SA";
constexpr std::int32_t kLastYearDirectoryOrder = 4096;

// The header's first client: the taxpayer.
constexpr std::int32_t kTaxpayerClient = 0;
// The header tag of a file brought forward, and the day count of 5 April
// 2002, the end of the file's year.
constexpr std::int32_t kCarriedHeaderTag = 3;
constexpr std::int64_t kFileYearEnd = 37351;  // own fact: the last year's file's year end

// The file's path as the file system names it (UTF-8).
std::filesystem::path FilePath(const std::u16string& fileName) { return std::filesystem::path(fileName); }

}  // namespace

std::u16string TRet2002FiscoraConvert::GetVersionText() {
  return platform::cp1252::ToUtf16(std::string(kConverterDescription) + "\t" + FileVersionText(ModuleFileName()));
}

com::ComPtr<IKBModule> TRet2002FiscoraConvert::ReturnModule() {
  if (GetServices()) return CreateModuleObject(ret2003::kModuleClassId);
  // Without a host (a tool that loads the library): the return module this
  // library serves, one live object as for the host.
  com::ComPtr<IClassFactory> factory;
  if (FAILED(com::ComServer::GetClassObject(ret2003::kModuleClassId, IClassFactory::kIid, factory.PutVoid())) ||
      !factory) {
    return {};
  }
  com::ComPtr<IKBModule> module;
  if (FAILED(factory->CreateInstance(nullptr, IKBModule::kIid, module.PutVoid()))) return {};
  return module;
}

void TRet2002FiscoraConvert::RegisterFileDirectories(const TModuleDirectoryCallback& callback) {
  if (!callback) return;
  const com::ComPtr<IKBFileDirectory> directory =
      callback(kLastYearFamilyName, kLastYearDirectoryName, "", kLastYearDirectoryOrder);
  SetOwnDirectory(directory.Get());
  if (directory) directory->AddModule(static_cast<IKBModule*>(this));
}

com::ComPtr<IKBFile> TRet2002FiscoraConvert::CreateFile(WordBool useTemplate) {
  const com::ComPtr<IKBModule> module = ReturnModule();
  return module ? module->CreateFile(useTemplate) : com::ComPtr<IKBFile>();
}

com::ComPtr<IKBFileHeader> TRet2002FiscoraConvert::CreateFileHeader() {
  const com::ComPtr<IKBModule> module = ReturnModule();
  return module ? module->CreateFileHeader() : com::ComPtr<IKBFileHeader>();
}

com::ComPtr<IKBFileHeader> TRet2002FiscoraConvert::ReadFileHeader(const std::u16string& fileName) {
  try {
    TTaxDocument document;
    com::ComPtr<IKBFileHeader> header = CreateFileHeader();
    if (!header) return {};
    document.OpenTaxDocumentHeader(FilePath(fileName));
    const TPersonalDetails& details = document.PersonalDetails;
    header->SetFileName(fileName);
    // The tax year (here the day number of the year's end) and the display
    // name are the module's own items, past the record's 36, made on first use.
    const auto item = [&](std::int32_t number, const auto& set) {
      if (TKBVariant* value = header->GetInformationValue(kTaxpayerClient, number)) set(*value);
    };
    const auto text = [&](std::int32_t number) {
      const TKBVariant* value = header->GetInformationValue(kTaxpayerClient, number);
      return value ? value->GetString() : std::string();
    };
    item(ciHistoryText, [&](TKBVariant& v) { v.SetString(StripBlanksAndHyphens(details.UTR)); });
    item(ciGivenName, [&](TKBVariant& v) { v.SetString(details.Forenames); });
    item(ciSurname, [&](TKBVariant& v) { v.SetString(details.Surname); });
    const std::string displayName = FormatPersonName(text(ciSurname), text(ciGivenName), "", kNoPersonName);
    item(kInfoDisplayName, [&](TKBVariant& v) { v.SetString(displayName); });
    header->SetHeaderTag(kCarriedHeaderTag);
    item(kInfoTaxYear, [&](TKBVariant& v) { v.SetInteger(kFileYearEnd); });
    return header;
  } catch (...) {
    return {};
  }
}

void* TRet2002FiscoraConvert::FindInterface(const GUID& iid) {
  if (iid == IKBCarryForwardWarnings::kIid) return static_cast<IKBCarryForwardWarnings*>(this);
  return TKBModule::FindInterface(iid);
}

com::ComPtr<IKBFile> TRet2002FiscoraConvert::CarryForwardFromFile(const std::u16string& fileName) {
  TCarryForwardWarnings unasked;
  return CarryForwardWithWarnings(fileName, unasked);
}

com::ComPtr<IKBFile> TRet2002FiscoraConvert::CarryForwardWithWarnings(const std::u16string& fileName,
                                                                      TCarryForwardWarnings& warnings) {
  warnings.clear();
  // The whole file is read before a return is made: a reading error ends
  // here with its own message.
  TTaxDocument document;
  document.OpenTaxDocument(FilePath(fileName));
  com::ComPtr<IKBFile> file = CreateFile(kWordTrue);
  if (!file) return {};
  auto* client = dynamic_cast<TRet2003Client*>(file->GetClient()->GetClientObject());
  if (client == nullptr) throw ECarryForwardInternal("the new return has no 2003 client");
  CarryForwardTaxDocument(*client, client->Forms(), document, ModuleTaxConstants().PeriodEnd);
  file->Recalculate();
  warnings = document.Warnings();
  return file;
}
