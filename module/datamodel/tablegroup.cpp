/*
 * Keeps a table's rows, which rows_ owns, and carries table-wide operations down to them. Row
 * changes come in two layers: a public method changes this table through its "Here" counterpart,
 * then calls that counterpart on the spouse's table if SharedSpouseTable finds one, so the change
 * is not sent back. The "Here" methods keep row numbers equal to positions and report to a running
 * journal. Cell and column methods work through the rows. Loading goes through the same "Here"
 * steps but leaves the spouse's table alone.
 */
#include "module/datamodel/tablegroup.h"

#include <algorithm>
#include <utility>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/writejournal.h"

namespace {

// Bytes of the shortest row record: three counts.
constexpr std::int64_t kMinRowBytes = 6;

// Runs a cell operation: EInvalidIndex stays, every other error of ours
// (a row out of range among them) becomes EInvalidSlipNo.
template <class Operation>
auto Cell(Operation operation) {
  // The order of the handlers matters: the first one that fits is taken, so EInvalidIndex must be
  // named before the general Exception, or a bad field would be reported as a bad row.
  try {
    return operation();
  } catch (const EInvalidIndex&) {
    throw;
  } catch (const Exception&) {
    throw EInvalidSlipNo();
  }
}

// Adds two amounts in their stored units, so 1.5 + 2.25 is 15000 + 22500 = 37500. On overflow the
// builtin leaves a wrapped sum in total, which the throw keeps from being returned.
Amount AddAmount(Amount total, Amount value) {
  if (__builtin_add_overflow(total, value, &total)) throw EAmountOverflow();
  return total;
}

}  // namespace

TExpandingGroup::TExpandingGroup(TGroupClient* client, TGroupName name, std::int16_t groupIndex, std::int16_t numbers,
                                 std::int16_t texts, std::int16_t choices)
    : TPrimativeGroup(TGroupStructure::Table, client, std::move(name), numbers, texts, choices) {
  // Stores the index without the work of SetGroupIndex: the marker stays 0 and no first row is
  // made, even for an index of 0 or more.
  SetGroupIndexOnly(groupIndex);
  SetRowNo(-1);
  RegisterWithClient(groupIndex < 0);
}

TExpandingGroup::~TExpandingGroup() {
  templateRow_.reset();
  FreeRows();
}

TExpandingGroup* TExpandingGroup::CreateForModule(TGroupClient* client, TGroupName name, std::int16_t numbers,
                                                  std::int16_t texts, std::int16_t choices) {
  return new TExpandingGroup(client, std::move(name), -1, numbers, texts, choices);
}

void TExpandingGroup::FreeRows() { rows_.FreeAll(); }

// --- rows ---------------------------------------------------------------------

std::int16_t TExpandingGroup::GetRowCount() const { return static_cast<std::int16_t>(rows_.Count()); }

// The table keeps ownership; the pointer is good until the row is deleted or the rows are freed.
TSingleGroup* TExpandingGroup::GetRow(std::int32_t index) const { return ItemObject<TSingleGroup>(rows_.At(index)); }

// The row has no name, so it does not register with the client, and its row number -1 keeps it
// apart from real rows. It takes its defaults in its constructor when the table's index is 0 or
// more. SetGroupIndex drops it, so do not hold the pointer across a change of index.
TSingleGroup* TExpandingGroup::GetTemplateRow() {
  if (!templateRow_) {
    templateRow_ = std::make_unique<TSingleGroup>(Client(), TGroupName(), GroupIndex(), -1, DefinedNumbers(),
                                                  DefinedTexts(), DefinedChoices());
  }
  return templateRow_.get();
}

// Looks the table up anew on each call. The spouse's own marker is not consulted, and the
// comparison with this stops a change from being applied twice to one table.
TExpandingGroup* TExpandingGroup::SharedSpouseTable() {
  if ((GetMarker() & kMarkerSharedTable) == 0 || Client() == nullptr) return nullptr;
  TGroupClient* spouse = Client()->GetSpouseClient();
  if (spouse == nullptr) return nullptr;
  auto* table = AsTable(spouse->GetGroup(GroupIndex(), CopyNo()));
  return table != this ? table : nullptr;
}

void TExpandingGroup::RenumberFrom(std::int32_t index) {
  for (std::int32_t i = index; i < rows_.Count(); ++i) GetRow(i)->SetRowNo(static_cast<std::int16_t>(i));
}

void TExpandingGroup::InsertRowHere(std::int32_t index, std::int32_t source) {
  // An index equal to the row count appends. The upper limit exists because row numbers are
  // 16-bit: a full table has 32767 rows, numbered 0 to 32766.
  if (index < 0 || index > rows_.Count() || rows_.Count() >= INT16_MAX) TKBCollection::Error(index);
  auto row = std::make_unique<TSingleGroup>(Client(), TGroupName(), GroupIndex(), static_cast<std::int16_t>(index),
                                            DefinedNumbers(), DefinedTexts(), DefinedChoices());
  row->SetClientNo(ClientNo());
  // A mask of 0 clears no bits; the call is made for its second effect, giving the row the change
  // source that its later writes go by.
  row->ClearChangeFlags(0, source);
  rows_.InsertAt(index, ObjectItem(row.get()));
  // Ownership is let go once the collection holds the row. Releasing before InsertAt would leak
  // the row if the insert threw.
  TSingleGroup* inserted = row.release();
  if (TWriteJournal* journal = Journal()) journal->RowInserted(*this, *inserted);
  inserted->SetCopyNo(CopyNo());
  // The new row got its number when it was built, so numbering starts after it. Inserting at 1
  // among three rows turns the old 1 and 2 into 2 and 3.
  RenumberFrom(index + 1);
  AddToChangeMask(source);
}

// An index without a row deletes nothing, but the source still joins the change mask.
void TExpandingGroup::DeleteRowHere(std::int32_t index, std::int32_t source) {
  if (index >= 0 && index < rows_.Count()) {
    TSingleGroup* row = GetRow(index);
    // Must come before the removal, while the row still exists and carries its old number.
    if (Client() != nullptr) Client()->BeforeDeleteRow(row);
    // Under a journal the row is kept, to be put back.
    if (TWriteJournal* journal = Journal()) {
      journal->RemoveRow(*this, index);
    } else {
      rows_.FreeAt(index);
    }
  }
  // The row that moved into the gap needs the number too, so this starts at index itself. A
  // negative index is raised to 0, since GetRow would refuse it.
  RenumberFrom(std::max(index, 0));
  AddToChangeMask(source);
}

// The row objects trade places with their values and links, so just their two numbers need
// rewriting. The exchange runs first, so a bad index fails before the journal records anything.
void TExpandingGroup::ExchangeRowsHere(std::int32_t a, std::int32_t b) {
  rows_.Exchange(a, b);
  if (TWriteJournal* journal = Journal()) journal->RowsExchanged(*this, a, b);
  GetRow(a)->SetRowNo(static_cast<std::int16_t>(a));
  GetRow(b)->SetRowNo(static_cast<std::int16_t>(b));
}

void TExpandingGroup::SetRowCountHere(std::int32_t count, std::int32_t source) {
  // Rows are added and removed at the end, one at a time, so that the journal and the client hear
  // of each. Going from 5 rows to 3 deletes row 4, then row 3.
  count = std::clamp<std::int32_t>(count, 0, INT16_MAX);
  while (rows_.Count() < count) InsertRowHere(rows_.Count(), source);
  while (rows_.Count() > count) DeleteRowHere(rows_.Count() - 1, source);
}

// The local insert goes first; if it throws, the spouse's table is not touched. The spouse's row
// gets kSourceBuilding instead of this table's change source.
void TExpandingGroup::InsertRow(std::int32_t index) {
  InsertRowHere(index, ChangeSource());
  if (TExpandingGroup* spouse = SharedSpouseTable()) spouse->InsertRowHere(index, kSourceBuilding);
}

void TExpandingGroup::DeleteRow(std::int32_t index) {
  DeleteRowHere(index, ChangeSource());
  if (TExpandingGroup* spouse = SharedSpouseTable()) spouse->DeleteRowHere(index, kSourceBuilding);
}

void TExpandingGroup::ExchangeRows(std::int32_t a, std::int32_t b) {
  ExchangeRowsHere(a, b);
  if (TExpandingGroup* spouse = SharedSpouseTable()) spouse->ExchangeRowsHere(a, b);
}

void TExpandingGroup::SetRowCount(std::int32_t count) {
  SetRowCountHere(count, ChangeSource());
  // The spouse's table is set to the count itself, not changed by the same difference, so two
  // tables of unequal length come out equal.
  if (TExpandingGroup* spouse = SharedSpouseTable()) spouse->SetRowCountHere(count, kSourceBuilding);
}

void TExpandingGroup::EnsureRow(std::int32_t index) {
  // Never shortens the table: EnsureRow(5) on 2 rows gives 6, while a negative index does nothing.
  if (index >= GetRowCount()) SetRowCount(index + 1);
}

std::int32_t TExpandingGroup::AddRow() {
  std::int32_t index = GetRowCount();
  InsertRow(index);
  return index;
}

// Values are tested against 0 or empty, not against the template row, so a last row holding a
// non-zero default in a listed column counts as used. A list is ignored when the table has no
// fields of that type.
void TExpandingGroup::AddRowIfLastUsed(const std::vector<std::int32_t>& amountColumns,
                                       const std::vector<std::int32_t>& textColumns,
                                       const std::vector<std::int32_t>& choiceColumns) {
  if (GetRowCount() == 0) return;
  TSingleGroup& last = *GetRow(GetRowCount() - 1);
  bool used = false;
  if (DefinedNumbers() > 0) {
    for (std::int32_t field : amountColumns) used = used || last.GetNumber(field) != 0;
  }
  if (DefinedTexts() > 0) {
    for (std::int32_t field : textColumns) used = used || !last.GetText(field).empty();
  }
  if (DefinedChoices() > 0) {
    for (std::int32_t field : choiceColumns) used = used || last.GetChoice(field) != 0;
  }
  if (used) AddRow();
}

void TExpandingGroup::SortRows(TRowCompare compare, void* context) {
  // Exchanging rows does not touch the change mask, so the source is added here, even if the order
  // turns out not to change.
  AddToChangeMask(ChangeSource());
  if (compare != nullptr && GetRowCount() > 1) QuickSort(0, GetRowCount() - 1, compare, context);
}

// Partitions around the middle row, then sorts both parts. With rows 3, 1, 2 the pivot is 1: the
// first pass exchanges positions 0 and 1, giving 1, 3, 2, and the call for positions 1 to 2
// finishes the order. Compare must be consistent and return 0 for a row against itself, or the
// scans could run past the ends.
void TExpandingGroup::QuickSort(std::int32_t left, std::int32_t right, TRowCompare compare, void* context) {
  std::int32_t i = left;
  std::int32_t j = right;
  // Held as a pointer, not a position, because an exchange may move the pivot row.
  TSingleGroup* pivot = GetRow(left + (right - left) / 2);
  do {
    while (compare(context, GetRow(i), pivot) < 0) ++i;
    while (compare(context, GetRow(j), pivot) > 0) --j;
    if (i <= j) {
      // The public method is used so that the spouse's rows are moved in the same way. When i
      // equals j the row is exchanged with itself, which lets both indexes pass each other and end
      // the loop.
      ExchangeRows(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (left < j) QuickSort(left, j, compare, context);
  if (i < right) QuickSort(i, right, compare, context);
}

void TExpandingGroup::DeleteRowsNotLinkedTo(const TPrimativeGroup* group) {
  // Runs downwards because a deletion shifts the rows after it, and those have been tested
  // already.
  for (std::int32_t i = GetRowCount() - 1; i >= 0; --i) {
    TSingleGroup* row = GetRow(i);
    bool keep = group != nullptr ? row->FindLinkTo(*group) != nullptr : row->GetLinkCount() > 0;
    if (!keep) DeleteRow(i);
  }
}

// An empty list, or one holding nothing but nulls, deletes every row.
void TExpandingGroup::DeleteRowsNotLinkedToAny(const std::vector<TPrimativeGroup*>& groups) {
  for (std::int32_t i = GetRowCount() - 1; i >= 0; --i) {
    TSingleGroup* row = GetRow(i);
    bool keep = std::any_of(groups.rbegin(), groups.rend(),
                            [row](TPrimativeGroup* group) { return group != nullptr && row->FindLinkTo(*group); });
    if (!keep) DeleteRow(i);
  }
}

// --- cells and columns --------------------------------------------------------

Amount TExpandingGroup::GetCellNumber(std::int32_t row, std::int32_t field) {
  return Cell([&] { return GetRow(row)->GetNumber(field); });
}

void TExpandingGroup::SetCellNumber(std::int32_t row, std::int32_t field, Amount value) {
  Cell([&] { GetRow(row)->SetNumber(field, value); });
}

std::string TExpandingGroup::GetCellText(std::int32_t row, std::int32_t field) {
  return Cell([&] { return GetRow(row)->GetText(field); });
}

void TExpandingGroup::SetCellText(std::int32_t row, std::int32_t field, const std::string& text) {
  Cell([&] { GetRow(row)->SetText(field, text); });
}

std::uint8_t TExpandingGroup::GetCellChoice(std::int32_t row, std::int32_t field) {
  return Cell([&] { return GetRow(row)->GetChoice(field); });
}

// With no rows the result is 0 and the field index is not checked.
Amount TExpandingGroup::SumColumn(std::int32_t field) {
  return Cell([&] {
    Amount total = 0;
    for (std::int32_t i = 0; i < GetRowCount(); ++i) total = AddAmount(total, GetRow(i)->GetNumber(field));
    return total;
  });
}

Amount TExpandingGroup::CountTextColumn(std::int32_t field) {
  return Cell([&] {
    Amount count = 0;
    for (std::int32_t i = 0; i < GetRowCount(); ++i) {
      // One row counts as 1.0000, so three filled texts give 3 x kAmountScale.
      if (!GetRow(i)->GetText(field).empty()) count += kAmountScale;
    }
    return count;
  });
}

// Compares amounts alone; a row that differs just in a text or choice counts as unchanged.
bool TExpandingGroup::IsChangedRow(std::int32_t index) {
  TSingleGroup& templateRow = *GetTemplateRow();
  TSingleGroup& row = *GetRow(index);
  for (std::int32_t field = 0; field < row.GetNumberCount(); ++field) {
    const Amount expected = field < templateRow.GetNumberCount() ? templateRow.GetNumber(field) : 0;
    if (row.GetNumber(field) != expected) return true;
  }
  return false;
}

std::int32_t TExpandingGroup::CountChangedRows() {
  std::int32_t changed = 0;
  for (std::int32_t i = 0; i < GetRowCount(); ++i) {
    if (IsChangedRow(i)) ++changed;
  }
  return changed;
}

std::int32_t TExpandingGroup::CountRowsUsingColumns(const std::vector<std::int32_t>& fields) {
  std::int32_t used = 0;
  for (std::int32_t i = 0; i < GetRowCount(); ++i) {
    TSingleGroup& row = *GetRow(i);
    if (std::any_of(fields.begin(), fields.end(), [&row](std::int32_t field) { return row.GetNumber(field) != 0; })) {
      ++used;
    }
  }
  return used;
}

// --- virtual operations -------------------------------------------------------

std::int32_t TExpandingGroup::GetChangeMask() {
  // A deleted row takes its own mask with it, which is why inserts and deletes also add their
  // source to the table's mask.
  std::int32_t mask = OwnChangeMask();
  for (std::int32_t i = 0; i < GetRowCount(); ++i) mask |= GetRow(i)->GetChangeMask();
  return mask;
}

void TExpandingGroup::SetClientNo(std::int16_t clientNo) {
  TPrimativeGroup::SetClientNo(clientNo);
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->SetClientNo(clientNo);
}

void TExpandingGroup::SetCopyNo(std::int16_t copyNo) {
  TPrimativeGroup::SetCopyNo(copyNo);
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->SetCopyNo(copyNo);
}

bool TExpandingGroup::FieldDefaultsExist(std::int16_t index) {
  TFieldDefaultCollection* defaults = Client() != nullptr ? Client()->GetFieldDefaults() : nullptr;
  if (defaults == nullptr) return false;
  // The lowest key of this form, so the search stops at the form's first default or where it would
  // stand. With defaults for forms 2 and 5, looking for 4 lands on the entry of 5, and the Form
  // test gives false.
  TQReference first = MakeQReference(index, 0, 0, 0, 0);
  std::int32_t position = 0;
  defaults->Search(&first, position);
  return position < defaults->Count() && defaults->Item(position)->Field.Form == index;
}

void TExpandingGroup::SetGroupIndex(std::int16_t index) {
  if (index == GroupIndex()) return;
  SetGroupIndexOnly(index);
  const TDataStructureItem* item = Client() != nullptr ? Client()->GetDataStructureItem(index) : nullptr;
  marker_ = item != nullptr ? item->Attributes.Marker : 0;
  // The template row holds the defaults of the item it was made for.
  templateRow_.reset();
  // Past this line the client is not null, because FieldDefaultsExist returns false without one.
  if (!FieldDefaultsExist(index) || GetRowCount() > 0) return;
  if ((marker_ & kMarkerSharedTable) != 0 && Client()->GetSpouseClient() != nullptr) {
    auto* spouse = AsTable(Client()->GetSpouseClient()->GetGroup(index, CopyNo()));
    if (spouse != nullptr && spouse != this && spouse->GetRowCount() > 0) {
      // Matches the spouse's rows without touching them. If the spouse has 3 rows, this table gets
      // 3; AddRow would leave 1 here and 4 there.
      SetRowCountHere(spouse->GetRowCount(), kSourceBuilding);
      return;
    }
  }
  AddRow();
}

void TExpandingGroup::ClearValues() {
  // The rows are freed outright and cannot be put back, so the journal is told before anything is
  // lost. Unlike DeleteRow, this neither calls BeforeDeleteRow nor changes the spouse's table.
  if (TWriteJournal* journal = Journal()) journal->Refuse();
  FreeRows();
  FreeAttachments();
  AddToChangeMask(ChangeSource());
}

void TExpandingGroup::ClearFlagBits(std::int32_t bits) {
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->ClearFlagBits(bits);
}

void TExpandingGroup::ResolveLinks() {
  TPrimativeGroup::ResolveLinks();
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->ResolveLinks();
}

void TExpandingGroup::CollectAttachments(TKBCollection& list) {
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->CollectAttachments(list);
}

void TExpandingGroup::ResetShape() {
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->ResetShape();
}

void TExpandingGroup::RemoveLinks(std::int32_t mode) {
  TPrimativeGroup::RemoveLinks(mode);
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->RemoveLinks(mode);
}

void TExpandingGroup::AuditMarks() {
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->AuditMarks();
}

void TExpandingGroup::ClearChangeFlags(std::int32_t mask, std::int32_t source) {
  // Sets the source that later InsertRow and DeleteRow calls on this table will use.
  SetChangeSourceOnly(source);
  for (std::int32_t i = GetRowCount() - 1; i >= 0; --i) GetRow(i)->ClearChangeFlags(mask, source);
  RemoveFromChangeMask(mask);
}

// --- the table record ---------------------------------------------------------

void TExpandingGroup::Load(TKBFiler& filer, std::int32_t version) {
  if (version >= kVersionTableMarker) marker_ = filer.ReadUInt8();
  const std::int32_t count = filer.ReadInt32();
  // A writer never stores more rows than a row number can count.
  if (count < 0 || count > INT16_MAX) throw ECorruptData();
  // Checked before any row is made, so a damaged count cannot create thousands of rows: 1000 rows
  // need at least 6000 bytes. The constant is 64-bit, so the product cannot overflow.
  if (count * kMinRowBytes > filer.Remaining()) throw EReadError();
  // Rows already present are reused and surplus ones deleted.
  SetRowCountHere(count, ChangeSource());
  for (std::int32_t i = 0; i < count; ++i) GetRow(i)->Load(filer, version);
}

void TExpandingGroup::Save(TKBFiler& filer) {
  // The order of marker, count and rows must stay in step with Load.
  filer.WriteUInt8(marker_);
  filer.WriteInt32(GetRowCount());
  for (std::int32_t i = 0; i < GetRowCount(); ++i) GetRow(i)->Save(filer);
}

void TExpandingGroup::LoadRecordOf(TExpandingGroup& source) {
  marker_ = source.marker_;
  SetRowCountHere(source.GetRowCount(), ChangeSource());
  for (std::int32_t i = 0; i < source.GetRowCount(); ++i) GetRow(i)->LoadRecordOf(*source.GetRow(i));
}
