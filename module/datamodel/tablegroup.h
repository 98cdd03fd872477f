// TExpandingGroup: a table, whose rows are TSingleGroup objects of the
// table's shape. It holds no values itself.
//
// A table whose Marker has bit 0x2 is shared with the spouse: when the
// client has a spouse, inserting, deleting and exchanging rows and setting
// the row count are repeated on the spouse's table of the same group index
// and copy (with source 0), so both keep the same rows.
//
// Table record (Save writes the newest layout; Load reads by version):
//   UInt8  Marker (from version 299; older records keep the item's Marker)
//   Int32  row count (0 to 32767)
//   each row's group record (singlegroup.h)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/collection.h"
#include "module/datamodel/ownedgroups.h"
#include "module/datamodel/singlegroup.h"

// Marker bit of a table shared with the spouse.
inline constexpr std::uint8_t kMarkerSharedTable = 0x02;
// Marker bit of a group written even when empty.
inline constexpr std::uint8_t kMarkerWriteWhenEmpty = 0x08;

class TExpandingGroup : public TPrimativeGroup {
 public:
  // Orders two rows: negative, 0 or positive. Context is passed through.
  using TRowCompare = std::int32_t (*)(void* context, TSingleGroup* a, TSingleGroup* b);

  // An empty table; the counts become the shape of its rows. The table
  // registers with the client when it is named and its index is negative.
  TExpandingGroup(TGroupClient* client, TGroupName name, std::int16_t groupIndex, std::int16_t numbers,
                  std::int16_t texts, std::int16_t choices);
  ~TExpandingGroup() override;

  static TExpandingGroup* CreateForModule(TGroupClient* client, TGroupName name, std::int16_t numbers,
                                          std::int16_t texts, std::int16_t choices);

  // --- virtual operations --------------------------------------------------
  // Its own mask OR every row's.
  std::int32_t GetChangeMask() override;
  std::int32_t GetKind() override { return 1; }
  std::uint8_t GetMarker() override { return marker_; }
  void SetClientNo(std::int16_t clientNo) override;
  void SetCopyNo(std::int16_t copyNo) override;
  // Takes the item's Marker and, when the module has defaults for the item
  // and the table has no rows, its first rows (see tablegroup.cpp).
  void SetGroupIndex(std::int16_t index) override;
  // Frees every row and the attachments; the source joins the change mask.
  void ClearValues() override;
  void ClearFlagBits(std::int32_t bits) override;
  void ResolveLinks() override;
  void CollectAttachments(TKBCollection& list) override;
  bool IsEmpty() override { return GetRowCount() == 0; }
  bool IsEmptyRow(bool) override { return GetRowCount() == 0; }
  void ResetShape() override;
  void Load(TKBFiler& filer, std::int32_t version) override;
  void RemoveLinks(std::int32_t mode) override;
  void AuditMarks() override;
  void ClearChangeFlags(std::int32_t mask, std::int32_t source) override;
  void Save(TKBFiler& filer) override;
  // Load of what Save writes of Source, taken without the bytes: its
  // Marker and as many rows, each TSingleGroup::LoadRecordOf its row.
  void LoadRecordOf(TExpandingGroup& source);
  void SetMarker(std::uint8_t marker) { marker_ = marker; }

  // --- rows ----------------------------------------------------------------
  std::int16_t GetRowCount() const;
  // The collection's list-index error for an index out of range.
  TSingleGroup* GetRow(std::int32_t index) const;
  // A row of the table's shape holding the module's defaults, made on first
  // use.
  TSingleGroup* GetTemplateRow();
  // A new row at Index (0 to the row count, else the list-index error).
  void InsertRow(std::int32_t index);
  // Deletes the row at Index when there is one (the client is told first);
  // the later rows are renumbered.
  void DeleteRow(std::int32_t index);
  // The list-index error for an index out of range.
  void ExchangeRows(std::int32_t a, std::int32_t b);
  // Appends or deletes rows at the end; a negative Count counts as 0.
  void SetRowCount(std::int32_t count);
  void EnsureRow(std::int32_t index);
  // InsertRow at the end; the new row's index.
  std::int32_t AddRow();
  // Adds a row when a listed value of the last row is set, so the table
  // ends with an unused row. Nothing on an empty table.
  void AddRowIfLastUsed(const std::vector<std::int32_t>& amountColumns, const std::vector<std::int32_t>& textColumns,
                        const std::vector<std::int32_t>& choiceColumns);
  // Sorts the rows (not stably) through ExchangeRows.
  void SortRows(TRowCompare compare, void* context);
  // Deletes, from the last row to the first, each row not linked to Group
  // (with Group null: each row without any link).
  void DeleteRowsNotLinkedTo(const TPrimativeGroup* group);
  // Deletes each row linked to none of the groups.
  void DeleteRowsNotLinkedToAny(const std::vector<TPrimativeGroup*>& groups);

  // --- cells and columns ---------------------------------------------------
  // The row's operation; EInvalidIndex from it stays EInvalidIndex, any
  // other error (a row out of range among them) becomes EInvalidSlipNo.
  Amount GetCellNumber(std::int32_t row, std::int32_t field);
  void SetCellNumber(std::int32_t row, std::int32_t field, Amount value);
  std::string GetCellText(std::int32_t row, std::int32_t field);
  void SetCellText(std::int32_t row, std::int32_t field, const std::string& text);
  std::uint8_t GetCellChoice(std::int32_t row, std::int32_t field);
  // The field over every row; the errors as for the cells.
  Amount SumColumn(std::int32_t field);
  // The number of rows whose text is not empty, as an Amount.
  Amount CountTextColumn(std::int32_t field);
  // Whether some amount of the row differs from the template row's (or,
  // beyond its count, is not 0).
  bool IsChangedRow(std::int32_t index);
  // The rows for which IsChangedRow holds.
  std::int32_t CountChangedRows();
  // Rows with a non-zero amount in any of the fields.
  std::int32_t CountRowsUsingColumns(const std::vector<std::int32_t>& fields);

 private:
  // Puts back the rows it took out or saw inserted or exchanged.
  friend class TWriteJournal;

  // The spouse's table of this group index and copy when the table is
  // shared and the client has a spouse; null otherwise.
  TExpandingGroup* SharedSpouseTable();
  void InsertRowHere(std::int32_t index, std::int32_t source);
  void DeleteRowHere(std::int32_t index, std::int32_t source);
  void ExchangeRowsHere(std::int32_t a, std::int32_t b);
  void SetRowCountHere(std::int32_t count, std::int32_t source);
  void RenumberFrom(std::int32_t index);
  void FreeRows();
  void QuickSort(std::int32_t left, std::int32_t right, TRowCompare compare, void* context);
  bool FieldDefaultsExist(std::int16_t index);

  TOwnedGroups rows_;
  std::unique_ptr<TSingleGroup> templateRow_;
  std::uint8_t marker_ = 0;
};
