// Data brought into a return from elsewhere: last year's return carried
// forward, another client's data imported, another module's file imported,
// and single fields written by group name.
#include <limits>

#include "base/daycount.h"
#include "framework/errors.h"
#include "framework/eval/argument.h"
#include "framework/module/fieldflags.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/isinglegroup.h"
#include "framework/module/windowmessages.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/textutil.h"
#include "framework/variantconvert.h"
#include "module/datamodel/primativegroup.h"
#include "module/file/returnfile.h"

namespace {

// SetFieldByCode's kinds of value.
constexpr std::int16_t kSetNumber = 0;
// This value and kSetChoice are cast straight into the reference's Kind for the definition lookup,
// so they must keep matching the kinds used there.
constexpr std::int16_t kSetText = 1;
constexpr std::int16_t kSetChoice = 2;

// Null passes through, so callers hand over GetClient() or GetSpouse() unchecked and test only the
// result.
TKBClient* ClientObject(IKBClient* client) { return client != nullptr ? client->GetClientObject() : nullptr; }

}  // namespace

void TKBFile::SetChangeSourceOfClients(std::int32_t source) {
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) client->SetChangeSource(source);
  }
}

// Copies the prior clients with calculation off, then calculates once over the finished data.
// CommitClients runs on success and on failure alike; a null oldFile skips the copying but still
// calculates.
void TKBFile::CarryForwardFrom(IKBFile* oldFile) {
  SetChangeSourceOfClients(kSourceCarryForward);
  const bool calculation = calculationEnabled_;
  // Notify also returns early while this is false, so forms are not told of half-copied data.
  calculationEnabled_ = false;
  try {
    if (oldFile != nullptr) {
      oldFile->UpdateDirectoryInfo(nullptr);
      CarryForwardHook(oldFile);
      if (TKBClient* prior = ClientObject(oldFile->GetClient())) first_->CarryForwardFromClient(prior);
      TKBClient* priorSpouse = ClientObject(oldFile->GetSpouse());
      // The prior spouse's data is taken only if this return has a second client once the hook has
      // run.
      if (second_ && priorSpouse != nullptr) second_->CarryForwardFromClient(priorSpouse);
    }
    calculationEnabled_ = calculation;
    if (IKBFormSet* formSet = FormSet()) {
      // The snapshot is one below the default: a default of 2 selects snapshot 1.
      const std::int32_t compared = formSet->GetVarianceDefault() - 1;
      for (TKBClient* client : {first_.get(), second_.get()}) {
        if (client != nullptr) client->Interface().SetCurrentSnapShot(compared);
      }
    }
    PrepareClients();
    RunCalculation();
  } catch (...) {
    // The error may have come before the flag was put back, so it is restored here too.
    calculationEnabled_ = calculation;
    CommitClients();
    throw;
  }
  CommitClients();
}

// The change source moves from import to calculation to entry, so imported values and calculated
// results are set under different sources. Both exits end at entry, which later edits rely on.
void TKBFile::ImportClientData(IKBClient* source) {
  SetChangeSourceOfClients(kSourceImport);
  try {
    ImportHook(source);
    first_->AddHistoryEvent(caImportedData, 0, {}, 0, PreparerOption(), LocalNowDateTime());
    SetChangeSourceOfClients(kSourceCalculation);
    RunCalculation();
  } catch (...) {
    SetChangeSourceOfClients(kSourceEntry);
    throw;
  }
  SetChangeSourceOfClients(kSourceEntry);
  AnnounceDisplayNames();
  NotifyServices(msg::kFileChanged, this, 1);
}

// Another module of the host opens the file read-only and hands over its
// first client. A file that nothing imports is an error: a silent success
// would tell the caller that data arrived.
void TKBFile::ImportFile(const std::u16string& fileName) {
  com::ComPtr<IKBServices> services = Services();
  com::ComPtr<IKBModule> module =
      services ? services->FindModuleForFile(fileName, kAnyModuleInterface, kPurposeOpenReturn) : nullptr;
  if (!module) throw ENotSupported("No module imports this file.");
  com::ComPtr<IKBFile> source = module->OpenFile(fileName, true);
  // This is a plain pointer obtained from source, which therefore has to stay held until
  // ImportClientData returns.
  IKBClient* client = source ? source->GetClient() : nullptr;
  if (client == nullptr) throw ENotSupported("The file holds no client to import.");
  ImportClientData(client);
}

// An absent client or unknown group name throws. A copy out of range, a group that is not found or
// a text missing from the choice list leaves the field unchanged without an error.
void TKBFile::SetFieldByCode(std::int16_t clientNumber, const std::string& groupName, const Variant& value,
                             std::int16_t kind, std::int16_t field, std::int16_t row, std::int32_t copy) {
  // Only 1 selects the second client; any other number means the first.
  TKBClient* client = clientNumber == 1 ? second_.get() : first_.get();
  if (client == nullptr) throw ENotSupported("The return has no spouse.");
  TPrimativeGroup* named = client->GetGroups().FindByName(groupName);
  if (named == nullptr) throw EEvaluatorError(kEvalGroupExpected, {groupName}, 0);
  // Tested before the cast to eight bits below, where 256 would become 0 and write to the first
  // copy.
  if (copy < 0 || copy > std::numeric_limits<std::uint8_t>::max()) return;  // no such copy
  TQReference ref;
  ref.Form = named->GroupIndex();
  ref.Copy = static_cast<std::uint8_t>(copy);
  ref.Row = row;
  ref.Field = field;
  ISingleGroup* group = client->Interface().GetFieldGroup(ref, false);
  if (group == nullptr) return;

  // The definition is looked up under the field's own kind, so that a
  // choice field finds its own list.
  TQReference defRef = ref;
  // Text and choice keep their own kind; a number, or a kind not known here, is looked up as a
  // number.
  defRef.Kind = kind == kSetText || kind == kSetChoice ? static_cast<std::uint8_t>(kind) : kQRefNumber;
  const TFieldDictionaryItem* def = client->Definitions().FindFieldInfo(defRef);
  const bool choiceList =
      def != nullptr && !def->FormatText.empty() && (def->ValueKind == kArgChoice || kind == kSetChoice);
  // Reads def unchecked, so it may be called only once choiceList is true. A negative code means
  // the text is not listed.
  const auto listedCode = [&](int& code) {
    code = FindPackedTextExact(def->FormatText, VariantToText(value));
    return code >= 0;
  };
  int code = 0;
  switch (kind) {
    case kSetNumber:
      if (value.IsText() && choiceList) {
        // The code is stored as a scaled amount: code 2 becomes 2 * kAmountScale.
        if (listedCode(code)) group->SetNumber(field, static_cast<Amount>(code) * kAmountScale);
      } else {
        group->SetNumber(field, VariantToAmount(value));
      }
      break;
    case kSetText: group->SetText(field, VariantToText(value)); break;
    case kSetChoice:
      if (value.IsText() && choiceList) {
        if (listedCode(code)) group->SetChoice(field, static_cast<std::uint8_t>(code));
      } else {
        group->SetChoice(field, static_cast<std::uint8_t>(VariantToInteger(value)));
      }
      break;
    default: break;
  }
}
