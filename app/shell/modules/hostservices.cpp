/*
 * Answers the questions a module or the shell asks about files, modules and forms, working from
 * the module manager's two lists. Questions about a file walk the recognition order, and lookups
 * by family, class or product name walk the display order; in both the first match wins, so list
 * order settles ties. Opening a file first finds the module that takes it, then has that module
 * create and open the file object. A lookup that finds nothing returns an empty pointer, which
 * callers must test.
 */
#include "app/shell/modules/hostservices.h"

#include <array>

#include "base/strutil.h"
#include "framework/array1d.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/messagerecords.h"
#include "framework/stream.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"
#include "platform/exception.h"

namespace {

// The signature read takes no more than this.
constexpr std::size_t kSignatureReadLimit = 16;
// Bit 0 of the feature flags: the module confirms a file by its header.
constexpr std::uint8_t kFeatureConfirmsByHeader = 0x1;

// The form reference's flag that selects it in the list.
constexpr bool kSelectForm = true;

// A module without a signature accepts the file unread, and one longer than the read limit refuses
// it unread. Otherwise only the signature's own length is compared: a 4-byte signature is checked
// against bytes 0 to 3. The signature ends at its first zero byte, so the zeros that pad a short
// file can never match it.
bool SignatureMatches(IKBModule& module, const std::u16string& fileName) {
  const char* signature = module.GetFileSignature();
  const std::string expected = signature ? std::string(signature) : std::string();
  if (expected.empty()) return true;
  if (expected.size() > kSignatureReadLimit) return false;
  return ReadFileSignature(fileName).compare(0, expected.size(), expected) == 0;
}

// The module's own check of the file's header, when its flags ask for one.
bool HeaderConfirms(IKBModule& module, const std::u16string& fileName, int32_t purpose) {
  if ((module.GetFeatureFlags() & kFeatureConfirmsByHeader) == 0) return true;
  com::ComPtr<IKBFileHeader> header;
  try {
    header = module.ReadFileHeader(fileName);
  } catch (const Exception&) {
    header = nullptr;  // an unreadable header: the module's check answers for a file without one
  }
  // The purpose is narrowed to one byte, so it must lie in 0 to 255; 256 would reach the module as
  // 0.
  return module.CheckFlag(header.Get(), static_cast<std::uint8_t>(purpose));
}

// The first record, in display order, whose module satisfies the test.
template <class Test>
com::ComPtr<IKBModule> FirstInDisplayOrder(const TModuleManager& manager, Test test) {
  const TKBSortedModuleList& list = manager.DisplayOrder();
  for (int i = 0; i < list.Count(); ++i)
    if (test(*list.At(i))) return list.At(i)->Module;
  return {};
}

}  // namespace

// The result is 16 bytes long whatever the file's size, so callers can compare a prefix without
// checking the length.
std::string ReadFileSignature(const std::u16string& fileName) {
  TFileStream stream(WideToUtf8(fileName), FileMode::OpenRead, FileShare::DenyWrite);
  std::string bytes(kSignatureReadLimit, '\0');
  stream.Read(bytes.data(), bytes.size());  // a shorter file leaves zeros
  return bytes;
}

// The extension keeps its dot and its case: "/a/ret.tar.gz" gives ".gz". A dot that belongs to a
// folder does not count, so "/a.b/ret" gives an empty text.
std::string FileExtension(const std::u16string& fileName) {
  const std::string name = WideToUtf8(fileName);
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return name.substr(dot);
}

TKBServices::TKBServices(TModuleManager& manager, TLiveObjects& liveObjects)
    : manager_(manager), liveObjects_(liveObjects) {}

void TKBServices::AddObjectReference(IUnknown*) { liveObjects_.AddObjectReference(); }

void TKBServices::ReleaseObjectReference(IUnknown*) { liveObjects_.ReleaseObjectReference(); }

com::ComPtr<IKBModule> TKBServices::FindImportModule(const std::u16string& fileName) {
  const TKBScanModuleList& list = manager_.RecognitionOrder();
  for (int i = 0; i < list.Count(); ++i)
    if (list.At(i)->Module->IsImportFile(fileName)) return list.At(i)->Module;
  return {};
}

// The tests that need only the module run before those that may read the file. The signature is
// read only for a wildcard match; an extension the list names outright goes straight to the header
// check.
com::ComPtr<IKBModule> TKBServices::ModuleAcceptsFile(IKBModule& module, const std::string& extension,
                                                      const std::u16string& list, const std::u16string& fileName,
                                                      int32_t interfaceKind, int32_t purpose) {
  const int match = MatchExtensionList(extension, platform::cp1252::FromUtf16(list));
  if (match == kMatchNone) return {};
  if (interfaceKind != kAnyModuleInterface && module.GetInterfaceKind() != interfaceKind) return {};
  if (match == kMatchWildcard && !SignatureMatches(module, fileName)) return {};
  if (!HeaderConfirms(module, fileName, purpose)) return {};
  return com::ComPtr<IKBModule>(&module);
}

// Each module is tried with both of its extension lists before the next module is asked, so an
// earlier module's backup extension beats a later module's main one. An exception ends the turn of
// that module alone, including its backup list if that was still to come.
com::ComPtr<IKBModule> TKBServices::FindModuleForFile(const std::u16string& fileName, int32_t interfaceKind,
                                                      int32_t purpose) {
  const std::string extension = FileExtension(fileName);
  const TKBScanModuleList& list = manager_.RecognitionOrder();
  for (int i = 0; i < list.Count(); ++i) {
    IKBModule& module = *list.At(i)->Module.Get();
    try {
      com::ComPtr<IKBModule> found =
          ModuleAcceptsFile(module, extension, module.GetFileExtensionList(), fileName, interfaceKind, purpose);
      if (!found)
        found = ModuleAcceptsFile(module, extension, module.GetBackupExtensionList(), fileName, interfaceKind, purpose);
      if (found) return found;
    } catch (const Exception&) {
      // The module, or the file it asked to read, refused: it does not take the file.
    }
  }
  return {};
}

TMemoryStream* TKBServices::SaveWPDocument(IKBWPDocument*) { return new TMemoryStream(); }

// Only the search for a module swallows exceptions; one raised while the file is created or opened
// reaches the caller.
com::ComPtr<IKBFile> TKBServices::OpenFile(const std::u16string& fileName, bool readOnly) {
  const com::ComPtr<IKBModule> module = FindModuleForFile(fileName, kAnyModuleInterface, kPurposeOpenReturn);
  if (!module) return {};
  com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
  if (file) file->OpenFile(fileName, readOnly, false, false);
  return file;
}

// A help context base of 0 matches on the family alone; another value must also equal the module's
// own.
com::ComPtr<IKBModule> TKBServices::FindModule(const std::u16string& formFamily, const TModuleCapabilities&,
                                               int32_t helpContextBase) {
  const std::string family = platform::cp1252::FromUtf16(formFamily);
  return FirstInDisplayOrder(manager_, [&](const TKBModuleRecord& record) {
    return platform::cp1252::SameText(ModuleFormFamily(record.Module.Get()), family) &&
           (helpContextBase == 0 || record.Module->GetHelpContextBase() == helpContextBase);
  });
}

com::ComPtr<IKBModule> TKBServices::FindModuleByClassID(const GUID& classId) {
  return FirstInDisplayOrder(manager_, [&](const TKBModuleRecord& record) { return record.ClassID == classId; });
}

com::ComPtr<IKBModule> TKBServices::FindModuleByProductName(const std::u16string& productName) {
  const std::string product = platform::cp1252::FromUtf16(productName);
  return FirstInDisplayOrder(manager_, [&](const TKBModuleRecord& record) {
    return platform::cp1252::SameText(ModuleProductName(record.Module.Get()), product);
  });
}

int32_t TKBServices::OpenFormWindows(IKBClient*, TWindowFormListAbstract&, int32_t) { return 0; }

void TKBServices::OpenFormRef(IKBClient* client, const TFormRef& formRef) {
  TWindowFormListAbstract list;
  list.AddForm(formRef, kSelectForm);
  OpenFormWindows(client, list, 0);
}

void TKBServices::OpenForm(IKBClient* client, const std::u16string& formName) {
  if (!client) return;
  TFormRef formRef;
  formRef.FormNo = -1;
  if (!formName.empty()) formRef = client->ResolveFieldCode("", platform::cp1252::FromUtf16(formName));
  // A negative form number means no name was given or it did not resolve. The first form in the
  // form set's order is used then: an order starting with 12 gives form 12, and a missing or empty
  // order gives form 0.
  if (formRef.FormNo < 0) {
    IKBFormSet* formSet = client->GetFormSet();
    const T1DArray* order = formSet ? formSet->GetFormOrder() : nullptr;
    const int32_t firstForm = order && order->Count() > 0 ? order->Get(0) : 0;
    formRef = MakeFormRef(firstForm, 0, 0);
  }
  OpenFormRef(client, formRef);
  msg::Deliver(*this, &TKBServices::BroadcastToForms, msg::TFileState{client->GetFile(), 0});
}
