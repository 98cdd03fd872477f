/*
 * Ties a return file to its form set and keeps the file's own data in step with the taxpayer's
 * entries. Initialize sets formSet_ and definitions_, which CreateClient dereferences, so an
 * object that has only been constructed cannot be used; Create and NewRet2003File do both steps.
 * The display name, the suggested file name and the client information read the first client's
 * personal page through PersonalPage. The upgrade of old data instead covers both clients, because
 * each holds its own disposal tables.
 */
#include "module/ret2003/ret2003file.h"

#include <filesystem>
#include <utility>

#include "framework/errors.h"
#include "framework/formset/formset.h"
#include "framework/header/clientinfo.h"
#include "framework/module/fieldflags.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/ret2003classids.h"
#include "framework/textutil.h"
#include "framework/variantstream.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa108page2capitallosses.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/client/clientevaluator.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/calculatereturn.h"
#include "module/ret2003/ret2003auditor.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003module.h"
#include "module/ret2003/storednames.h"
#include "platform/com/comobject.h"
#include "platform/com/createobject.h"
#include "platform/com/olesyserror.h"
#include "platform/cp1252.h"

namespace {

namespace SAInfo = fields::SAInfo;

constexpr char kNewFileName[] = "New file";

// The module object: the factory of this library when it serves the class
// (it hands out the one live module), else the registered server's.
com::ComPtr<IKBModule> ModuleObject() {
  com::ComPtr<IClassFactory> factory;
  if (FAILED(com::ComServer::GetClassObject(ret2003::kModuleClassId, IClassFactory::kIid, factory.PutVoid()))) {
    return com::CreateComObject(ret2003::kModuleClassId).As<IKBModule>();
  }
  com::ComPtr<IKBModule> module;
  // The registered server is tried only when this library has no factory for the class. A factory
  // that exists but cannot hand out the module raises here.
  com::OleCheck(factory->CreateInstance(nullptr, IKBModule::kIid, module.PutVoid()));
  return module;
}

// The cast holds because CreateClient makes the clients of this file as TRet2003Client. A null
// client gives a null page, so callers need to test only the returned pointer.
TSingleGroup* PersonalPage(TKBClient* client) {
  return client ? static_cast<TRet2003Client*>(client)->Forms().SAInfo : nullptr;
}

// The client-information items that copy a text of the personal page.
constexpr std::pair<std::int32_t, std::int32_t> kInfoTexts[] = {
    {ciHistoryText, SAInfo::kYourUniqueTaxpayerReferenceText},  // names the client in the history
    {kInfoTitle, SAInfo::kAboutYouTitleText},
    {ciGivenName, SAInfo::kAboutYouFirstNamesText},
    {ciSurname, SAInfo::kAboutYouLastNameText},
    {kInfoAddressLine1, SAInfo::kHouseNameOrNumberText},
    {kInfoAddressLine2, SAInfo::kStreetText},
    {kInfoCity, SAInfo::kTownOrCityText},
    {kInfoCounty, SAInfo::kCountyText},
    {kInfoPostcode, SAInfo::kYourHomeAddressPostcodeText},
    {kInfoEmail, SAInfo::kHowToReachYouEmailAddressText},
    {kInfoTaxReference, SAInfo::kTaxReferenceText},
    {kInfoEmployerReference, SAInfo::kEmployerReferenceText},
    {kInfoNINumber, SAInfo::kNationalInsuranceNumberText},
};

// "%sx%s" of a number and its extension when both are given, else the number.
std::string WithExtension(const std::string& number, const std::string& extension) {
  // "5550100" with "12" gives "5550100x12". An extension without a number is dropped and the
  // result is empty.
  return !number.empty() && !extension.empty() ? number + "x" + extension : number;
}

}  // namespace

TRet2003File::TRet2003File() = default;
TRet2003File::~TRet2003File() = default;

void TRet2003File::Initialize() {
  const com::ComPtr<IKBModule> module = ModuleObject();
  // The file works with the form set's C++ class and not just its interface, so a module object
  // that is not a TKBFormSet is refused here, as is a null one.
  auto* formSet = module ? dynamic_cast<TKBFormSet*>(module.Get()) : nullptr;
  if (!formSet) throw EOleSysError("", E_NOINTERFACE);
  // The form set and the definitions have to be in place before TKBFile::Initialize, since the
  // first client is created there and CreateClient uses both.
  formSet_ = formSet;
  definitions_ = std::make_unique<TFormSetDefinitions>(*formSet_);
  // The local module reference ends with this method. The reference bound here is what keeps the
  // raw pointer formSet_ valid afterwards.
  BindModule(com::ComPtr<IUnknown>(static_cast<IUnknown*>(module.Get())), formSet_);
  SetFormSet(static_cast<IKBFormSet*>(formSet_));
  TKBFile::Initialize();
  FirstClient()->SetChangeSource(kSourceBuilding);
  FirstClient()->SetChangeSource(kSourceEntry);
}

std::unique_ptr<TKBClient> TRet2003File::CreateClient(std::int16_t number, TClientInformation* information) {
  auto client = std::make_unique<TRet2003Client>(*definitions_, information, this);
  client->SetClientNumber(number);
  // The form set outlives every file and client; the client owns the factory.
  client->SetEvaluatorFactory(
      [made = client.get(), &formSet = FormSet()] { return std::make_unique<TClientEvaluator>(*made, formSet); });
  // Number, evaluator factory and host are handed over before Initialize runs, so they are
  // available to it. If Initialize raises, the unique_ptr frees the half-made client.
  client->SetHost({static_cast<IKBFormSet*>(formSet_), formSet_->GetServices().Get(), static_cast<IKBFile*>(this)});
  client->Initialize();
  return client;
}

// The length is passed explicitly, so that exactly 8 bytes make up the signature, control
// characters included and the terminating zero left out.
std::string TRet2003File::GetFileSignature() { return std::string(kRet2003Signature, kRet2003SignatureSize); }

// The first client's name from the personal page; while the password is
// asked the page is not read yet, and the header names the client(s).
std::string TRet2003File::GetDisplayName() {
  if (AskingPassword()) return TKBFileHeader::GetDisplayName();
  TSingleGroup* personal = PersonalPage(FirstClient());
  if (!personal) return kNoPersonName;
  return FormatPersonName(personal->GetText(SAInfo::kAboutYouLastNameText),
                          personal->GetText(SAInfo::kAboutYouFirstNamesText), "", kNoPersonName);
}

void TRet2003File::ImportFile(const std::u16string& /*fileName*/) { throw ENotSupported(); }

bool TRet2003File::SpareHookA(std::int32_t /*target*/, bool /*first*/, double /*amount*/) { return false; }

std::u16string TRet2003File::SuggestFileName() {
  // A file that already has a name keeps it; the taxpayer's name counts only for an unnamed
  // return.
  if (!FileName().empty()) return GetFileName();
  TSingleGroup* personal = PersonalPage(FirstClient());
  // One of the two names is enough. The test is made here because GetDisplayName answers a
  // placeholder when both are empty, and that would otherwise end up in the file name.
  const bool named = personal && (!personal->GetText(SAInfo::kAboutYouFirstNamesText).empty() ||
                                  !personal->GetText(SAInfo::kAboutYouLastNameText).empty());
  // The name is free text from the page and may hold characters that mean something in a path, so
  // they are stripped before it becomes a file name.
  const std::string base = named ? StripPathChars(GetDisplayName()) : std::string(kNewFileName);
  const std::u16string name = platform::cp1252::ToUtf16(base + kReturnExtension);
  IKBModule* module = GetModule();
  const std::u16string folder = module && module->GetFileDirectory() ? module->GetFileDirectoryPath() : u"";
  // Without a file directory in the module, the bare name is returned and the caller has to settle
  // the folder.
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / std::filesystem::path(name)).u16string();
}

void TRet2003File::UpdateDirectoryInfo(const std::vector<IKBFileHeader*>* files) {
  TKBFile::UpdateDirectoryInfo(files);
  FillClientInformation();
}

void TRet2003File::FillClientInformation() {
  TSingleGroup* page = PersonalPage(FirstClient());
  TClientInformation* information = ClientInformation(0);
  if (!page || !information) return;
  TKBVariantArray& items = information->Items();
  items.BeginUpdate();
  // Pairs BeginUpdate with EndUpdate on any way out of the method, including an exception from one
  // of the reads or writes below.
  struct EndUpdate {
    TKBVariantArray& items;
    ~EndUpdate() { items.EndUpdate(); }
  } endUpdate{items};

  // The last argument is the text for a missing name. It is empty here, unlike in GetDisplayName,
  // so the placeholder does not get into the stored client information.
  items.Items(kInfoDisplayName)
      ->SetString(FormatPersonName(page->GetText(SAInfo::kAboutYouLastNameText),
                                   page->GetText(SAInfo::kAboutYouFirstNamesText), "", ""));
  for (const auto& [item, field] : kInfoTexts) items.Items(item)->SetString(page->GetText(field));
  items.Items(kInfoPhone)
      ->SetString(WithExtension(page->GetText(SAInfo::kHowToReachYouTelephoneNumberText),
                                page->GetText(SAInfo::kTelephoneExtensionText)));
  items.Items(kInfoTaxYear)->SetInteger(kRet2003TaxYear);
  items.Items(kInfoGender)->SetInteger(page->GetChoice(SAInfo::kGenderChoice));
  items.Items(kInfoFax)->SetString(
      WithExtension(page->GetText(SAInfo::kHowToReachYouFaxNumberText), page->GetText(SAInfo::kFaxExtensionText)));
  // The page holds a date as a day count times 10000: 377160000 becomes 37716, which is 5 April
  // 2003. The cast comes before the division, so that a fraction would not be cut off. The date of
  // death below is converted in the same way.
  items.Items(kInfoBirthDate)->SetDate(static_cast<double>(page->GetNumber(SAInfo::kDateOfBirth)) / 10000);
  items.Items(ciPreparer)->SetString("");
  items.Items(ciPartner)->SetString("");
  items.Items(kInfoDeathDate)->SetDate(static_cast<double>(page->GetNumber(SAInfo::kDateOfDeath)) / 10000);
  items.Items(kInfoFilingMethod)->SetInteger(page->GetChoice(SAInfo::kYouFileTheReturnByInternetChoice));
}

// Each client's calculation ends with the return audit.
void TRet2003File::RunCalculation() {
  TRet2003Auditor auditor;
  CalculateReturn(*this, &auditor);
}

static_assert(kRet2003DataVersion == kStoredNamesVersion,
              "the module data version is that of the newest list of stored names (moduledata/storednames/)");

std::span<const TRetiredSection> TRet2003File::RetiredSections() { return kRetiredSections; }

void TRet2003File::UpgradeFile() {
  // The step is not repeatable, since a second run would raise each type again; this version test
  // is what prevents it. Version 769 is renumbered, 770 and later are left alone.
  if (CalculationVersion() >= kRet2003DisposalTypeVersion) return;
  // Both clients of a couple hold capital gains tables.
  for (TKBClient* client : {FirstClient(), SecondClient()}) {
    // A return for one person has no second client.
    if (client) RenumberDisposalTypes(*client);
  }
}

void TRet2003File::RenumberDisposalTypes(TKBClient& client) {
  // The three disposal tables keep the type of disposal in the same field.
  constexpr std::int32_t kType = fields::SA108Page2CapitalLosses::kTypeOfDisposalChoice;
  // The loop below uses one field number for three tables, so the build has to fail if the field
  // ever moves in one of them.
  static_assert(fields::SA108Page2GainsOnAssetsWithMixedUse::kTypeOfDisposalChoice == kType &&
                fields::SA108Page2GainsOnAssetsWithoutMixedUse::kTypeOfDisposalChoice == kType);
  const TRet2003Forms& forms = static_cast<TRet2003Client&>(client).Forms();
  // Each table with the last type its choice list holds: the losses table
  // has no settlor's gain.
  const std::pair<TExpandingGroup*, std::uint8_t> tables[] = {
      {forms.SA108Page2GainsOnAssetsWithoutMixedUse, disposal::kSettlorsGain},
      {forms.SA108Page2GainsOnAssetsWithMixedUse, disposal::kSettlorsGain},
      {forms.SA108Page2CapitalLosses, disposal::kQuotedShares},
  };
  for (const auto& [table, lastType] : tables) {
    if (!table) continue;
    // Rows are changed in place and none is added or removed, so the row count taken at the start
    // stays right.
    for (std::int32_t row = table->GetRowCount() - 1; row >= 0; --row) {
      TSingleGroup* cells = table->GetRow(row);
      const std::uint8_t type = cells->GetChoice(kType);
      // Numbered from 0, a row holds at most the type before the last: the
      // last one shows a file numbered from 1 whose version was changed.
      if (type >= lastType) throw ECorruptData();
      // Type 0 becomes 1, and the type just before the last becomes the last. The check above
      // keeps the sum within the choice list, so the narrowing cast loses nothing. Rows handled
      // before a raise keep their new type, so the client's data is then a mixture of both
      // numberings.
      cells->SetChoice(kType, static_cast<std::uint8_t>(type + 1));
    }
  }
}

TRet2003File* TRet2003File::Create() {
  // The unique_ptr frees the file if Initialize raises. After release the object belongs to the
  // caller, who must take a reference to it.
  auto file = std::make_unique<TRet2003File>();
  file->Initialize();
  return file.release();
}

com::ComPtr<IKBFile> NewRet2003File() {
  com::ComPtr<IKBFile> result;
  // This query takes the first reference to the new file, and result then holds it for the caller.
  com::OleCheck(TRet2003File::Create()->InternalQueryInterface(IKBFile::kIid, result.PutVoid()));
  return result;
}
