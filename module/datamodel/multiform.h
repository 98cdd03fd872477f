// TMultiForm: a page that can occur several times. Its copies (slips) are
// whole groups of the page's shape: pages for TMultiSingle, tables for
// TMultiExpanding. The container holds no values; copy and row are -1.
//
// Copies are added and removed for a whole copy family (the groups whose
// items share a group id) by the client; the family operations here ask the
// client to do so.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/collection.h"
#include "module/datamodel/ownedgroups.h"
#include "module/datamodel/primativegroup.h"

class TMultiForm : public TPrimativeGroup {
 public:
  ~TMultiForm() override;

  // --- virtual operations --------------------------------------------------
  // OR of the copies' masks; the container's own mask is not part of it.
  std::int32_t GetChangeMask() override;
  std::int32_t GetKind() override { return copiesAreTables_ ? 3 : 2; }
  void SetClientNo(std::int16_t clientNo) override;
  void ClearValues() override {}
  void ClearFlagBits(std::int32_t bits) override;
  void ResolveLinks() override;
  void CollectAttachments(TKBCollection& list) override;
  bool IsEmpty() override { return GetCopyCount() == 0; }
  bool IsEmptyRow(bool) override { return GetCopyCount() == 0; }
  void ResetShape() override {}
  // The container has no record of its own: each copy is a record of its own.
  void Load(TKBFiler&, std::int32_t) override {}
  void RemoveLinks(std::int32_t mode) override;
  void AuditMarks() override;
  void ClearChangeFlags(std::int32_t mask, std::int32_t source) override;
  void Save(TKBFiler&) override {}

  bool CopiesAreTables() const { return copiesAreTables_; }

  // --- copies --------------------------------------------------------------
  std::int16_t GetCopyCount() const;
  // EInvalidFormNo for an index out of range.
  TPrimativeGroup* GetCopy(std::int32_t index) const;
  TPrimativeGroup* GetSlip(std::int32_t index) const { return GetCopy(index); }
  // A new copy at Index (0 to the copy count, else EInvalidFormNo), made
  // with Source in its change mask; the later copies move up by one.
  TPrimativeGroup* InsertCopy(std::int32_t index, std::int32_t source);
  TPrimativeGroup* AppendCopy(std::int32_t source) { return InsertCopy(GetCopyCount(), source); }
  // Frees the copy at Index (EInvalidFormNo out of range); the later copies
  // move down by one.
  void DeleteCopy(std::int32_t index);

  // --- the copy family (through the client; a page without a client acts
  // alone) ------------------------------------------------------------------
  std::int16_t GetFamilyCopyCount();
  void InsertFamilyCopy(std::int16_t position, std::int32_t source, bool withSpouse);
  void DeleteFamilyCopy(std::int32_t copy);
  // Inserts a copy at the family's copy count, with the spouse; returns its
  // position.
  std::int32_t AddCopy(std::int32_t source);

  // The amount field over every copy that is a page.
  Amount SumField(std::int32_t field);
  // CountChangedRows over every copy that is a table.
  std::int32_t CountChangedRowsOfCopies();

 protected:
  TMultiForm(TGroupClient* client, TGroupName name, std::int16_t numbers, std::int16_t texts, std::int16_t choices,
             bool copiesAreTables);

 private:
  void RenumberFrom(std::int32_t index);

  TOwnedGroups copies_;
  bool copiesAreTables_;
};

// A page with copies that are pages.
class TMultiSingle : public TMultiForm {
 public:
  TMultiSingle(TGroupClient* client, TGroupName name, std::int16_t numbers, std::int16_t texts, std::int16_t choices)
      : TMultiForm(client, std::move(name), numbers, texts, choices, false) {}
};

// A page with copies that are tables.
class TMultiExpanding : public TMultiForm {
 public:
  TMultiExpanding(TGroupClient* client, TGroupName name, std::int16_t numbers, std::int16_t texts, std::int16_t choices)
      : TMultiForm(client, std::move(name), numbers, texts, choices, true) {}
};
