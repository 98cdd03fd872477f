/*
 * Holds one taxpayer's field groups and runs what concerns them as a whole: finding the group
 * behind a reference, tracking who changes values, framing a calculation and keeping status and
 * lock. Most field access goes through GetFieldGroup, which follows a reference to the spouse, a
 * copy or a table row. A calculation is bracketed by BeginCalculation, which sets the change
 * source, protects locked forms and empties the results of the last run, and EndCalculation, which
 * gathers audits and returns to user entry. File and information are borrowed pointers and may be
 * null, so the methods that use them test first.
 */
#include "module/client/client.h"

#include "framework/errors.h"
#include "framework/header/clientinfo.h"
#include "framework/header/fileheader.h"
#include "framework/module/fieldflags.h"
#include "framework/module/messagerecords.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/formdef.h"
#include "module/client/clientevaluator.h"
#include "module/client/clientinterface.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "platform/exception.h"

TKBClient::TKBClient(TClientDefinitions& definitions, TClientInformation* information, TClientFile* file)
    : definitions_(definitions),
      information_(information),
      file_(file),
      topicStack_(this),
      snapShots_(this),
      formSelection_(this) {
  groups_.SetDuplicates(kDuplicatesError);
  keptValues_.SetDuplicates(kDuplicatesError);
  snapShots_.Add();
}

// Defined here because the header only declares the evaluator and interface classes that its
// unique_ptr members must delete.
TKBClient::~TKBClient() = default;

void TKBClient::SetEvaluator(std::unique_ptr<TClientEvaluator> evaluator) {
  // A waiting factory is dropped, or the next call of Evaluator would replace the evaluator given
  // here.
  makeEvaluator_ = nullptr;
  evaluator_ = std::move(evaluator);
  expressions_ = evaluator_.get();
}

void TKBClient::SetEvaluatorFactory(std::function<std::unique_ptr<TClientEvaluator>()> make) {
  evaluator_.reset();
  // Pointed into the evaluator just freed. Null also makes Evaluate ask Evaluator, which runs the
  // new factory.
  expressions_ = nullptr;
  makeEvaluator_ = std::move(make);
}

// Makes the evaluator on the first call, which is why the members it writes are mutable. When the
// factory throws, later calls answer null and Evaluate raises.
TClientEvaluator* TKBClient::Evaluator() const {
  if (makeEvaluator_) {
    // Taken out first: a factory that fails is not called again half-way.
    auto make = std::move(makeEvaluator_);
    // A moved-from std::function may still test as set, so it is emptied explicitly.
    makeEvaluator_ = nullptr;
    evaluator_ = make();
    expressions_ = evaluator_.get();
  }
  return evaluator_.get();
}

IKBClient& TKBClient::Interface() {
  if (!interface_) interface_ = std::make_unique<TKBClientInterface>(*this);
  return *interface_;
}

TClientPrintJobList& TKBClient::PrintJobs() {
  if (printJobs_ == nullptr) printJobs_ = std::make_unique<TClientPrintJobList>(this);
  return *printJobs_;
}

// Kept out of the constructor because CreateForms and InitializeNewClient are virtual and would
// not reach the derived class from there. The groups must exist before the source is set, since
// SetChangeSource reaches only those already in the list. The entry source comes last, so what the
// set-up writes is not taken for the user's.
void TKBClient::Initialize() {
  CreateForms();
  SetChangeSource(kSourceBuilding);
  // A group's index is its position in the list, the same number a reference carries in Form.
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) groups_.Group(i)->SetGroupIndex(static_cast<std::int16_t>(i));
  InitializeNewClient();
  SetChangeSource(kSourceEntry);
}

void TKBClient::SetChangeSource(std::int32_t source) {
  changeSource_ = source;
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) {
    TPrimativeGroup* group = groups_.Group(i);
    // The mask is read before ClearChangeFlags, which may clear the very bit tested; in the other
    // order a user's entry could be lost without marking the file modified.
    if ((group->GetChangeMask() & ffEnteredSinceStart) != 0) SetModified();
    group->ClearChangeFlags(source, source);
  }
}

void TKBClient::SetClientNumber(std::int16_t number) {
  clientNumber_ = number;
  for (std::int32_t i = 0; i < groups_.Count(); ++i) groups_.Group(i)->SetClientNo(number);
}

// GetSpouseClient works from both the file and the number, so the two must change together. The
// old file and information are not freed here.
void TKBClient::MoveToFile(TClientFile* file, TClientInformation* information, std::int16_t number) {
  file_ = file;
  information_ = information;
  SetClientNumber(number);
}

// --- field access -------------------------------------------------------------

TSingleGroup* TKBClient::GetFieldGroup(const TQReference& ref, bool create) {
  // The spouse bit is taken off before the spouse is asked; left on, the two clients would pass
  // the reference back and forth without end.
  if (IsSpouseQRef(ref)) {
    TKBClient* spouse = GetSpouseClient();
    if (spouse == nullptr) return nullptr;
    TQReference own = ref;
    own.Kind &= static_cast<std::uint8_t>(~kQRefSpouse);
    return spouse->GetFieldGroup(own, create);
  }
  if (ref.Form < 0 || ref.Form >= groups_.Count()) return nullptr;
  TPrimativeGroup* group = groups_.Group(ref.Form);
  if (auto* multi = AsCopies(group)) {
    // Create makes table rows only. A copy beyond the count gives null whatever Create says.
    if (ref.Copy >= multi->GetCopyCount()) return nullptr;
    group = multi->GetCopy(ref.Copy);
  }
  if (auto* table = AsTable(group)) {
    if (ref.Row < 0) return nullptr;
    // With 3 rows and Row 5, Create asks for rows up to 5 and hands out row 5; without it the test
    // below gives null. The count is read again afterwards, so a row that could not be made gives
    // null too.
    if (create) table->EnsureRow(ref.Row);
    return ref.Row < table->GetRowCount() ? table->GetRow(ref.Row) : nullptr;
  }
  return AsPage(group);
}

TAttachment* TKBClient::FindAttachment(const TQReference& ref) {
  TSingleGroup* group = GetFieldGroup(ref, false);
  if (group == nullptr) return nullptr;
  // The key joins field number and value kind, so number field 4 and text field 4 have separate
  // attachments.
  return static_cast<TAttachment*>(group->FindAttachment({ref.Field, QRefValueKind(ref)}));
}

// Create concerns the group's missing rows only: once the group is found, a missing attachment is
// made even when Create is false.
TAttachment* TKBClient::CreateAttachment(const TQReference& ref, bool create) {
  TSingleGroup* group = GetFieldGroup(ref, create);
  if (group == nullptr) return nullptr;
  const TAttachmentKey key{ref.Field, QRefValueKind(ref)};
  if (auto* found = group->FindAttachment(key)) return static_cast<TAttachment*>(found);
  auto attachment = std::make_unique<TAttachment>(key.Field, key.Kind);
  // The unique_ptr holds the attachment until the group has taken it, so an exception in
  // AddAttachment does not leak it. After that the group owns it and the caller only borrows the
  // pointer.
  group->AddAttachment(attachment.get());
  return attachment.release();
}

// The reference must lead to the group that holds the attachment. The file is marked modified only
// when something is really removed.
void TKBClient::RemoveEmptyAttachment(const TQReference& ref, TAttachment* attachment) {
  if (attachment == nullptr || !attachment->Note.empty() || attachment->Worksheet != nullptr) return;
  TSingleGroup* group = GetFieldGroup(ref, false);
  if (group == nullptr) return;
  group->RemoveAttachment(attachment);
  SetModified();
}

Amount TKBClient::ReadNumber(const TQReference& ref) {
  // Reads pass false for Create, so looking at a row beyond the table does not add rows to it.
  TSingleGroup* group = GetFieldGroup(ref, false);
  return group != nullptr && ref.Field >= 0 && ref.Field < group->GetNumberCount() ? group->GetNumber(ref.Field) : 0;
}

std::string TKBClient::ReadText(const TQReference& ref) {
  TSingleGroup* group = GetFieldGroup(ref, false);
  return group != nullptr && ref.Field >= 0 && ref.Field < group->GetTextCount() ? group->GetText(ref.Field)
                                                                                 : std::string();
}

std::uint8_t TKBClient::ReadChoice(const TQReference& ref) {
  TSingleGroup* group = GetFieldGroup(ref, false);
  return group != nullptr && ref.Field >= 0 && ref.Field < group->GetChoiceCount() ? group->GetChoice(ref.Field) : 0;
}

// KeepMask names the bits that survive, not those to clear. To put 0x200 into the bits 0x700 of a
// flag word 0x301, pass ~0x700 and 0x200: 0x301 keeps 0x001 and becomes 0x201.
void TKBClient::SetFieldFlagBits(const TQReference& ref, std::int32_t keepMask, std::int32_t bits, bool create) {
  TSingleGroup* group = GetFieldGroup(ref, create);
  if (group == nullptr || ref.Field < 0) return;
  switch (QRefValueKind(ref)) {
    case kQRefNumber:
      if (ref.Field < group->GetNumberCount()) group->SetNumberFlagBits(ref.Field, keepMask, bits);
      break;
    case kQRefText:
      if (ref.Field < group->GetTextCount()) group->SetTextFlagBits(ref.Field, keepMask, bits);
      break;
    case kQRefChoice:
      if (ref.Field < group->GetChoiceCount()) group->SetChoiceFlagBits(ref.Field, keepMask, bits);
      break;
    default: break;
  }
}

// An answer of 0 can mean no flags or no such field; a caller that must tell them apart checks the
// field first, as TCaprisaField does through its Group.
std::int32_t TKBClient::GetFieldFlags(const TQReference& ref) {
  TSingleGroup* group = GetFieldGroup(ref, false);
  if (group == nullptr || ref.Field < 0) return 0;
  switch (QRefValueKind(ref)) {
    case kQRefNumber: return ref.Field < group->GetNumberCount() ? group->GetNumberFlags(ref.Field) : 0;
    case kQRefText: return ref.Field < group->GetTextCount() ? group->GetTextFlags(ref.Field) : 0;
    case kQRefChoice: return ref.Field < group->GetChoiceCount() ? group->GetChoiceFlags(ref.Field) : 0;
    default: return 0;
  }
}

void TKBClient::StoreKeptValue(const TQReference& ref, Amount amount, const std::string& text) {
  // A run under a write journal is undone: what it kept is not the client's.
  if (Journal() != nullptr) return;
  // Looked up first because the list treats a duplicate key as an error. A second value for the
  // same field overwrites the first.
  TCaprisaValue* value = keptValues_.Find(ref);
  if (value == nullptr) {
    value = new TCaprisaValue(ref, 0, {});
    keptValues_.Insert(ObjectItem(value));
  }
  value->Amount = amount;
  value->Text = text;
}

// --- calculation -------------------------------------------------------------

void TKBClient::BeginCalculation() {
  bool locked = false;
  bool spouseLocked = false;
  // The source is tested before SetChangeSource overwrites it. During a carry-forward the locks
  // are left unread, so a locked return can still be filled.
  if (changeSource_ != kSourceCarryForward) {
    locked = GetLocked();
    TKBClient* spouse = GetSpouseClient();
    spouseLocked = spouse != nullptr && spouse->GetLocked();
  }
  SetChangeSource(kSourceCalculation);
  // Must follow SetChangeSource, which gives every group the calculation source and would undo the
  // locked one.
  if (locked || spouseLocked) ApplyLocks(locked, spouseLocked);
  ClearGroupFlags(kCalculationResetBits);
  // Audit entries, kept values and audit marks are results of a calculation; emptied here, they do
  // not pile up from run to run.
  auditList_.FreeAll();
  keptValues_.FreeAll();
  formSelection_.ClearAuditMarks();
}

// Goes through the combinations and gives the groups of lockable forms the locked source. A form
// shared by the couple is judged copy by copy, and the lock of either client is enough if the form
// applies for that client. For other forms only this client's own lock counts, and every copy is
// taken without testing the condition.
void TKBClient::ApplyLocks(bool locked, bool spouseLocked) {
  TKBClient* spouse = GetSpouseClient();
  for (std::int32_t c = definitions_.GetCombinationCount() - 1; c >= 0; --c) {
    TCombinationGroup* combination = definitions_.GetCombination(c);
    if (combination == nullptr || combination->Links.empty() || combination->GroupIds.empty()) continue;
    TFormInformationAbstract* def = definitions_.GetFormInfo(combination->Links.front().Form);
    if (def != nullptr && (def->GetFlags() & kFormFlagLockable) == 0) continue;
    if (combination->Shared != 0 && spouse != nullptr) {
      // A form without copies still gets one round, as copy 0: a count of 0 becomes 1, less 1 is
      // 0. A count of 3 runs 2, 1, 0.
      for (std::int32_t copy = std::max<std::int32_t>(GetFormCopyCount(static_cast<std::int16_t>(c)), 1) - 1; copy >= 0;
           --copy) {
        if ((locked && GetFormCondition(def, copy) == kFormApplies) ||
            (spouseLocked && spouse->GetFormCondition(def, copy) == kFormApplies)) {
          KeepGroupsOfCombination(*combination, copy);
        }
      }
    } else if (locked) {
      KeepGroupsOfCombination(*combination, -1);
    }
  }
}

// Copy -1 takes every copy of a multi-copy group.
void TKBClient::KeepGroupsOfCombination(const TCombinationGroup& combination, std::int32_t copy) {
  for (std::int16_t id : combination.GroupIds) {
    if (id < 0 || id >= groups_.Count()) continue;
    TPrimativeGroup* group = groups_.Group(id);
    auto* multi = AsCopies(group);
    if (multi != nullptr && copy >= 0) {
      // Groups of one combination are each checked against their own count; one with fewer copies
      // is skipped. A group without copies is taken whole, whichever copy is asked for.
      if (copy >= multi->GetCopyCount()) continue;
      group = multi->GetCopy(copy);
    }
    // The first argument 0 clears no change bits: the group only takes the locked source, and
    // earlier change marks stay.
    group->ClearChangeFlags(0, kSourceLocked);
  }
}

void TKBClient::RefreshLinks() { PruneGroupLinks(kRemoveOtherClientLinks); }

// The order matters: the field marks are turned into audits and the snapshot is compared while the
// calculation source still stands, and only then do changes count as the user's again.
void TKBClient::EndCalculation() {
  CollectFieldMarkAudits();
  CompareSnapShot(GetSnapShot(currentSnapShot_));
  SetChangeSource(kSourceEntry);
}

// --- group-wide requests ---------------------------------------------------------

void TKBClient::ResolveGroupLinks() {
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) groups_.Group(i)->ResolveLinks();
}

void TKBClient::PruneGroupLinks(std::int32_t mode) {
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) groups_.Group(i)->RemoveLinks(mode);
}

void TKBClient::ClearGroupFlags(std::int32_t mask) {
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) groups_.Group(i)->ClearFlagBits(mask);
}

// Joins the groups' masks with OR: one group with 0x40 and another with 0x80 give 0xC0.
std::int32_t TKBClient::GetChangedMask() {
  std::int32_t mask = 0;
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) mask |= groups_.Group(i)->GetChangeMask();
  return mask;
}

void TKBClient::CollectFieldMarkAudits() {
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) groups_.Group(i)->AuditMarks();
}

// --- the couple and the file ---------------------------------------------------------

bool TKBClient::ReadingFileLinks() { return !listedInFile_.empty(); }

TKBClient* TKBClient::GetSpouseClient() {
  if (file_ == nullptr) return nullptr;
  // Client 0 pairs with client 1, and any other number pairs with 0. The test below keeps a client
  // from being its own spouse when the file answers with this same object.
  TKBClient* other = file_->GetClient(clientNumber_ == 0 ? 1 : 0);
  return other != this ? other : nullptr;
}

TGroupClient* TKBClient::GetFileClient(std::int16_t clientNo) {
  return file_ != nullptr ? file_->GetClient(clientNo) : nullptr;
}

void TKBClient::SetModified() {
  if (file_ != nullptr) file_->SetModified();
}

// Caption "A" and name "B" give "A: B"; without a file or caption the name stands alone.
std::string TKBClient::GetDisplayName() {
  const std::string caption = file_ != nullptr ? file_->GetCaption() : std::string();
  return caption.empty() ? GetClientName() : caption + ": " + GetClientName();
}

void TKBClient::CheckDisplayNameChange() {
  std::string name = GetDisplayName();
  if (name == lastDisplayName_) return;
  // Stored before the message goes out, so a receiver that calls back here finds the name
  // unchanged and no second message is sent.
  lastDisplayName_ = std::move(name);
  // The host's forms are handed the client's interface, never the object.
  if (file_ != nullptr) msg::Deliver(*file_, &TClientFile::Notify, msg::TDisplayNameChanged{&Interface()});
}

std::int32_t TKBClient::ListVersion() { return file_ != nullptr ? file_->GetFileVersion() : kNewestListVersion; }

// --- history and edit time -------------------------------------------------------------

void TKBClient::AddHistoryEvent(std::uint8_t action, std::int32_t tag, const std::string& text, std::int32_t elapsed,
                                const std::string& preparer, double when) {
  constexpr std::size_t kMaxPreparer = 255;
  if (information_ == nullptr || information_->Header() == nullptr) return;
  information_->Header()->UpdateClientHistory(clientNumber_, action, when, elapsed, preparer.substr(0, kMaxPreparer),
                                              tag, text);
}

// The two counters run even without client information; only the stored edit time needs it.
void TKBClient::TickEditTime() {
  ++SessionTime;
  ++PendingHistoryTime;
  if (information_ == nullptr) return;
  TKBVariant& editTime = information_->Item(ciEditTime);
  editTime.SetInteger(editTime.GetInteger() + 1);
}

// For other items Accept stays as the caller set it.
void TKBClient::InformationChanged(std::int32_t item, bool& accept) {
  if (item == ciEditTime) accept = false;
}

// --- client information ------------------------------------------------------------

bool TKBClient::GetLocked() { return information_ != nullptr && information_->Item(ciDataLocked).GetBoolean(); }

void TKBClient::SetLocked(bool locked) {
  if (information_ != nullptr) information_->Item(ciDataLocked).SetBoolean(locked);
}

std::int32_t TKBClient::GetClientStatus() {
  return information_ != nullptr ? static_cast<std::int32_t>(information_->Item(ciClientStatus).GetInteger()) : 0;
}

std::int32_t TKBClient::GetEFILEStatus() {
  return information_ != nullptr ? static_cast<std::int32_t>(information_->Item(ciEFILEStatus).GetInteger()) : 0;
}

// The new status is stored before the lock is worked out. An unchanged status returns at once, so
// setting it again does not bring back a lock that was taken off.
void TKBClient::SetClientStatus(std::int32_t status) {
  if (information_ == nullptr || status == GetClientStatus()) return;
  information_->Item(ciClientStatus).SetInteger(status);
  // Both statuses decide the lock. An existing lock is left alone, so moving to a status that does
  // not lock cannot open the return.
  if (!GetLocked()) SetLocked(definitions_.IsDataLocked(status, GetEFILEStatus()));
}

void TKBClient::SetEFILEStatus(std::int32_t status) {
  if (information_ == nullptr || status == GetEFILEStatus()) return;
  information_->Item(ciEFILEStatus).SetInteger(status);
  if (!GetLocked()) SetLocked(definitions_.IsDataLocked(GetClientStatus(), status));
}

// --- TGroupClient ----------------------------------------------------------------------

TPrimativeGroup* TKBClient::GetGroup(std::int32_t groupIndex, std::int16_t copy) {
  // Raises for a bad index where GetFieldGroup answers null. The copy number is passed on without
  // a test here.
  if (groupIndex < 0 || groupIndex >= groups_.Count()) throw EInvalidFormNo();
  TPrimativeGroup* group = groups_.Group(groupIndex);
  if (auto* multi = AsCopies(group)) return multi->GetCopy(copy);
  return group;
}

TPrimativeGroup* TKBClient::FindGroupByName(const std::string& name, std::int16_t copy, std::int16_t row) {
  TPrimativeGroup* group = groups_.FindByName(name);
  // Every group a link of a saved file names is written with it (a linked
  // group is never empty), with every copy and row: a name the directory
  // lacks, or a copy or row the file does not hold, is a damaged record.
  const bool reading = !listedInFile_.empty();
  // The null test must come first, since the group's index selects the entry in the directory. A
  // group that exists in the client but was not listed in the file counts as missing too.
  if (reading && (group == nullptr || !listedInFile_[static_cast<std::size_t>(group->GroupIndex())]))
    throw ELinkToMissingGroup(name);
  if (group == nullptr) return nullptr;
  if (auto* multi = AsCopies(group)) {
    // The same gap has two outcomes: null in normal use, an exception while a file is read. With 2
    // copies, copy 2 is already out of range, as counting starts at 0.
    if (copy < 0 || copy >= multi->GetCopyCount()) {
      if (reading) throw ELinkToMissingGroup(name + " copy " + std::to_string(copy));
      return nullptr;
    }
    group = multi->GetCopy(copy);
  }
  // Tested after the copy is chosen, because a copy can itself be a table.
  if (auto* table = AsTable(group)) {
    if (row >= 0 && row < table->GetRowCount()) return table->GetRow(row);
    if (reading) throw ELinkToMissingGroup(name + " row " + std::to_string(row));
    return nullptr;
  }
  return group;
}

const TDataStructureItem* TKBClient::GetDataStructureItem(std::int32_t groupIndex) {
  return definitions_.GetDataStructureItem(groupIndex);
}

TFieldDefaultCollection* TKBClient::GetFieldDefaults() { return definitions_.GetFieldDefaults(); }

std::string TKBClient::GetFieldDescription(const TQReference& ref) { return definitions_.GetFieldDescription(ref); }

std::string TKBClient::GetFieldCode(const TQReference& ref) { return definitions_.GetFieldCode(ref); }

std::string TKBClient::GetPictureMask(const TQReference& ref) { return definitions_.GetPictureMask(ref); }

// The caller's list is left unchanged when the answer is false. A form without a definition or
// combination gives false.
bool TKBClient::GetFormGroupIndexes(std::int32_t formNo, TGroupIDList& groupIndexes) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(formNo);
  if (def == nullptr) return false;
  TCombinationGroup* combination = definitions_.GetCombination(def->GetGroupId());
  if (combination == nullptr) return false;
  groupIndexes = combination->GroupIds;
  return true;
}

Amount TKBClient::Evaluate(const std::string& expression, std::int32_t copy) {
  // Called for its side effect of setting expressions_. When expressions were set from outside, a
  // waiting factory is not run for this.
  if (expressions_ == nullptr) Evaluator();
  if (expressions_ == nullptr) throw Exception("The client has no evaluator.");
  return expressions_->EvaluateNumber(expression, copy);
}
