/*
 * Keeps the copies of a repeatable page in an owned list and passes group-wide operations on to
 * each of them. A copy's number is its position in that list, so an insertion or removal renumbers
 * the copies behind it. InsertCopy and DeleteCopy change this container alone, while the family
 * operations go through the client when there is one and fall back to those two when there is
 * none. Totals and masks are worked out from the copies on each call, not stored.
 */
#include "module/datamodel/multiform.h"

#include <memory>
#include <utility>

#include "framework/errors.h"
#include "framework/fieldref.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/datamodel/writejournal.h"

TMultiForm::TMultiForm(TGroupClient* client, TGroupName name, std::int16_t numbers, std::int16_t texts,
                       std::int16_t choices, bool copiesAreTables)
    : TPrimativeGroup(TGroupStructure::Copies, client, std::move(name), numbers, texts, choices),
      copiesAreTables_(copiesAreTables) {
  SetOwnCopyNo(-1);
  SetRowNo(-1);
  RegisterWithClient(true);
}

TMultiForm::~TMultiForm() { copies_.FreeAll(); }

// --- copies -------------------------------------------------------------------

std::int16_t TMultiForm::GetCopyCount() const { return static_cast<std::int16_t>(copies_.Count()); }

TPrimativeGroup* TMultiForm::GetCopy(std::int32_t index) const {
  if (index < 0 || index >= copies_.Count()) throw EInvalidFormNo();
  return ItemObject<TPrimativeGroup>(copies_.At(index));
}

// Restores the rule that copy number equals position, from Index to the end. An Index equal to the
// count does nothing, as after an append or the removal of the last copy.
void TMultiForm::RenumberFrom(std::int32_t index) {
  for (std::int32_t i = index; i < copies_.Count(); ++i) GetCopy(i)->SetCopyNo(static_cast<std::int16_t>(i));
}

TPrimativeGroup* TMultiForm::InsertCopy(std::int32_t index, std::int32_t source) {
  // Copy numbers are stored in one byte of a field reference. A container
  // without its group index has no item to make copies of (and a copy made
  // with a negative index would register itself with the client).
  // A journal does not undo copies.
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  // Index may equal the count, which appends. The room check uses the count before the insertion,
  // so a container already holding kMostFormCopies refuses another.
  if (index < 0 || index > copies_.Count() || copies_.Count() >= kMostFormCopies || GroupIndex() < 0)
    throw EInvalidFormNo();
  // Owns the copy until the list has it, so a throw during the set-up or the insertion frees it.
  std::unique_ptr<TPrimativeGroup> copy;
  if (copiesAreTables_) {
    copy = std::make_unique<TExpandingGroup>(Client(), NameKey(), GroupIndex(), DefinedNumbers(), DefinedTexts(),
                                             DefinedChoices());
  } else {
    copy = std::make_unique<TSingleGroup>(Client(), NameKey(), GroupIndex(), -1, DefinedNumbers(), DefinedTexts(),
                                          DefinedChoices());
  }
  copy->SetClientNo(ClientNo());
  copy->SetCopyNo(static_cast<std::int16_t>(index));
  copy->ClearChangeFlags(0, ChangeSource());
  // Comes after the clearing of the change flags, so that the clearing cannot affect Source.
  copy->AddToChangeMask(source);
  copies_.InsertAt(index, ObjectItem(copy.get()));
  TPrimativeGroup* inserted = copy.release();
  // The new copy already has its number, so only those behind it need one: inserting at 1 among
  // three copies turns the old 1 and 2 into 2 and 3.
  RenumberFrom(index + 1);
  return inserted;
}

void TMultiForm::DeleteCopy(std::int32_t index) {
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  // Called only for its range check, which throws before anything is freed.
  GetCopy(index);
  copies_.FreeAt(index);
  // The copy that followed now stands at Index, so numbering starts there: after removing 1 of
  // four copies, the old 2 and 3 become 1 and 2.
  RenumberFrom(index);
}

// --- the copy family ------------------------------------------------------------

std::int16_t TMultiForm::GetFamilyCopyCount() {
  return Client() != nullptr ? Client()->GetFormCopyCount(GetGroupId()) : GetCopyCount();
}

// Without a client, withSpouse has no effect and only this container gets the copy.
void TMultiForm::InsertFamilyCopy(std::int16_t position, std::int32_t source, bool withSpouse) {
  if (Client() != nullptr) {
    Client()->InsertFormCopy(GetGroupId(), position, source, withSpouse);
  } else {
    InsertCopy(position, source);
  }
}

void TMultiForm::DeleteFamilyCopy(std::int32_t copy) {
  if (Client() != nullptr) {
    Client()->DeleteFormCopy(GetGroupId(), copy);
  } else {
    DeleteCopy(copy);
  }
}

std::int32_t TMultiForm::AddCopy(std::int32_t source) {
  // Read before the insertion, which raises the count: with two copies the new one goes to
  // position 2, and 2 is returned.
  std::int16_t position = GetFamilyCopyCount();
  InsertFamilyCopy(position, source, true);
  return position;
}

Amount TMultiForm::SumField(std::int32_t field) {
  Amount total = 0;
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) {
    if (auto* page = AsPage(GetCopy(i))) {
      // Each step is checked, so a running total that leaves the range of Amount throws even if
      // later negative amounts would bring it back.
      if (__builtin_add_overflow(total, page->GetNumber(field), &total)) throw EAmountOverflow();
    }
  }
  return total;
}

std::int32_t TMultiForm::CountChangedRowsOfCopies() {
  std::int32_t changed = 0;
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) {
    if (auto* table = AsTable(GetCopy(i))) changed += table->CountChangedRows();
  }
  return changed;
}

// --- virtual operations -----------------------------------------------------------

std::int32_t TMultiForm::GetChangeMask() {
  std::int32_t mask = 0;
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) mask |= GetCopy(i)->GetChangeMask();
  return mask;
}

void TMultiForm::SetClientNo(std::int16_t clientNo) {
  TPrimativeGroup::SetClientNo(clientNo);
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->SetClientNo(clientNo);
}

// The container's own flag words are left alone, as it holds no values; the base version is not
// called.
void TMultiForm::ClearFlagBits(std::int32_t bits) {
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->ClearFlagBits(bits);
}

void TMultiForm::ResolveLinks() {
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->ResolveLinks();
}

void TMultiForm::CollectAttachments(TKBCollection& list) {
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->CollectAttachments(list);
}

// The base class handles the container's own links first, then each copy handles its own with the
// same mode.
void TMultiForm::RemoveLinks(std::int32_t mode) {
  TPrimativeGroup::RemoveLinks(mode);
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->RemoveLinks(mode);
}

void TMultiForm::AuditMarks() {
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->AuditMarks();
}

// The container takes only the source. The mask goes to the copies alone, matching GetChangeMask,
// which reads only theirs.
void TMultiForm::ClearChangeFlags(std::int32_t mask, std::int32_t source) {
  SetChangeSourceOnly(source);
  for (std::int32_t i = 0; i < GetCopyCount(); ++i) GetCopy(i)->ClearChangeFlags(mask, source);
}
