// The client's print jobs, built from the module's print-job definitions,
// and the heading of its printed pages.
#include "base/datefmt.h"
#include "base/localclock.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/printjob.h"
#include "framework/object.h"
#include "module/client/client.h"
#include "platform/cp1252.h"

namespace {

// Without this capability a job gets 0 for its RSI column, whatever the definition's setting says.
constexpr std::int32_t kCapabilityRSIColumn = 70;
// Keeps copies apart in the sequence: position 3 gives 3, 259 and 515 for copies 0, 1 and 2. With
// positions from 0 to 255, all first copies number below all second ones.
constexpr std::int32_t kCopySequenceStep = 256;

}  // namespace

TClientPrintJob* TKBClient::CreatePrintJob(std::string name, TClientPrintJob* job) {
  if (name.empty() && job != nullptr) name = job->Name;
  TPrintJob* def = definitions_.FindPrintJob(name);
  if (def == nullptr) return job;
  // Owns a new job while it is being filled, so an exception on the way frees it. For a job passed
  // in it stays null.
  std::unique_ptr<TClientPrintJob> made;
  if (job == nullptr) {
    made = std::make_unique<TClientPrintJob>(this);
    job = made.get();
  }
  // Empties the job first, so that refilling does not double its entries.
  job->FreeAll();
  job->Name = def->Name;
  const auto setting = [def](TPrintJobSettingIndex index) { return def->Settings[index].Current; };
  // The values are positional and must follow the order of the fields in Settings.
  job->Settings = {setting(psPrintColumn), HasCapability(kCapabilityRSIColumn) ? setting(psRSIColumn) : 0,
                   setting(psDuplexSets),  setting(psPDFSets),
                   setting(psReviewMarks), setting(psFourPerPage),
                   setting(psFrenchColumn)};
  for (std::int32_t i = 0; i < def->Count(); ++i) {
    const TPrintJobItem& item = *def->Items(i);
    TFormInformationAbstract* form = definitions_.GetFormInfo(item.FormNo);
    if (form == nullptr) continue;
    const bool copies = form->IsMultiCopy() && definitions_.GetCombination(form->GetGroupId()) != nullptr;
    const std::int32_t count = copies ? GetFormCopyCount(form->GetGroupId()) : 1;
    for (std::int32_t c = 0; c < count; ++c) {
      // Tested for each copy, so a form may enter the job with only some of its copies.
      if (GetFormCondition(form, c) != kFormApplies) continue;
      auto entry = MakeRecord<TClientPrintJobEntry>();
      entry->FormNo = item.FormNo;
      entry->CopyNo = static_cast<std::int16_t>(c);
      entry->EntryFlags = item.CopyBits != 0 ? 1 : 0;
      entry->EntryValue = item.CopyBits;
      entry->Sequence = item.Position + c * kCopySequenceStep;
      const auto selection = static_cast<std::uint8_t>(item.Selection & 0xFF);
      // EntryByteA is 0 for an unused form, while EntryByteB keeps the selection regardless.
      entry->EntryByteA = IsFormUsed(MakeFormRef(item.FormNo, static_cast<std::int16_t>(c), 0)) ? selection : 0;
      entry->EntryByteB = selection;
      job->Insert(std::move(entry));
    }
  }
  job->Active = 0;
  if (!def->JobCondition.empty() && def->Count() > 0) {
    // A condition that fails to evaluate leaves the job inactive but still listed.
    try {
      job->Active = Evaluate(def->JobCondition, -1) != 0 ? 1 : 0;
    } catch (const std::exception&) {
      job->Active = 0;
    }
  }
  // Only a new job is dropped for being empty. A job passed in is returned even without entries.
  if (made != nullptr && job->Count() == 0) return nullptr;
  made.release();
  return job;
}

TClientPrintJobList& TKBClient::GetPrintJobs(bool keep) {
  if (!keep || printJobs_ == nullptr) printJobs_ = std::make_unique<TClientPrintJobList>(this);
  TClientPrintJobList& list = *printJobs_;
  list.OptionA = 1;
  for (TPrintJob* def : definitions_.GetPrintJobs()) {
    TClientPrintJob* existing = nullptr;
    // Searches from the end and ignores case, so the last of several equal names is found.
    for (std::int32_t i = list.Count() - 1; i >= 0 && existing == nullptr; --i) {
      if (platform::cp1252::CompareText(list.Job(i)->Name, def->Name) == 0) existing = list.Job(i);
    }
    // A filled job is kept as it is, including its Active value. An empty one is refilled below.
    if (existing != nullptr && existing->Count() > 0) continue;
    TClientPrintJob* built = CreatePrintJob(def->Name, existing);
    if (built == nullptr) continue;
    if (HasPrintJobs) built->Active = 0;
    // A refilled job is already in the list, and inserting it again would list it twice.
    if (existing == nullptr) list.Insert(ObjectItem(built));
  }
  if (!keep) {
    list.RecalcFlags();
    list.OptionText.clear();
  }
  return list;
}

std::string TKBClient::GetPrintHeading(std::int32_t, std::uint8_t dateFlag, std::uint16_t languageId) {
  std::string heading = GetClientName();
  if (dateFlag == 1) {
    heading += " - " + FormatDateTimeLang("dd/mm/yyyy", static_cast<double>(ReadLocalClock().DayCount), languageId);
  }
  return heading;
}
