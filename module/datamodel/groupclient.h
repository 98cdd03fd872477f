// What a field group needs of the client that owns it. The client of a
// return (TKBClient) implements it; tests implement it with a small fake.
// A group without a client (a free-standing group) skips every step that
// needs one.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/fieldref.h"

class TAttachment;
class TFieldDefaultCollection;
class TGroupCollection;
class TPrimativeGroup;
class TSingleGroup;
class TWriteJournal;
struct TDataStructureItem;
struct TDroppedLink;

class TGroupClient {
 public:
  // --- the client and its file ---------------------------------------------
  // 0 for the file's first client, 1 for the second (the spouse).
  virtual std::int16_t GetClientNumber() = 0;
  // The client's named groups; a module group registers itself here.
  virtual TGroupCollection& GetGroups() = 0;
  // The group at a group index; a multi-copy page gives its copy Copy.
  // Raises EInvalidFormNo for an index or a copy that does not exist.
  virtual TPrimativeGroup* GetGroup(std::int32_t groupIndex, std::int16_t copy) = 0;
  // The other client of a couple; null without one.
  virtual TGroupClient* GetSpouseClient() = 0;
  // Whether the client belongs to a file, and the file's first (0) or second
  // (1) client; null when the file has no such client.
  virtual bool HasFile() = 0;
  virtual TGroupClient* GetFileClient(std::int16_t clientNo) = 0;
  // The group whose item has that name, at that copy and row; null when
  // none. May raise; ELinkToMissingGroup (links.h) when the name is of no
  // group the file being read holds.
  virtual TPrimativeGroup* FindGroupByName(const std::string& name, std::int16_t copy, std::int16_t row) = 0;
  // Whether the link records being resolved were read from a saved file
  // (which names only groups it holds), so that one naming what the file
  // does not hold is damage; false by default.
  virtual bool ReadingFileLinks() { return false; }
  // Told of each link of a saved file dropped as it is read (links.h);
  // nothing by default.
  virtual void LinkDropped(const TDroppedLink& /*link*/) {}
  // Marks the client's file modified since it was saved.
  virtual void SetModified() = 0;

  // --- values and marks ----------------------------------------------------
  // Records a value that a group kept instead of storing (the kept values).
  virtual void StoreKeptValue(const TQReference& ref, Amount amount, const std::string& text) = 0;
  // Turns the marks of a field's flag word into audit entries.
  virtual void AddFieldMarkAudits(const TQReference& ref, std::int32_t flags) = 0;
  // Called before a table frees one of its rows.
  virtual void BeforeDeleteRow(TSingleGroup* row) = 0;
  // The field's attachment, created (and added to its group) when missing.
  virtual TAttachment* CreateAttachment(const TQReference& ref) = 0;

  // A user's entry into a field, before it is stored: raises the field's
  // refusal for a value the return cannot hold (a text longer than the file
  // stores, a choice outside the field's list). Nothing here.
  virtual void CheckEntry(const TQReference& /*ref*/, Amount /*amount*/, const std::string& /*text*/) {}

  // --- the module's definitions (through the form set) ---------------------
  // The data-structure item at a group index; null when none.
  virtual const TDataStructureItem* GetDataStructureItem(std::int32_t groupIndex) = 0;
  // The module's field defaults; null when none.
  virtual TFieldDefaultCollection* GetFieldDefaults() = 0;
  // The field's description (style 2); empty when none.
  virtual std::string GetFieldDescription(const TQReference& ref) = 0;
  // The field's code; empty when none.
  virtual std::string GetFieldCode(const TQReference& ref) = 0;
  // The picture mask of a text field; empty when it has none.
  virtual std::string GetPictureMask(const TQReference& ref) = 0;
  // The group indexes of the combination of a form (through the form's
  // group id); false when the form has no definition or no combination.
  virtual bool GetFormGroupIndexes(std::int32_t formNo, TGroupIDList& groupIndexes) = 0;

  // --- copies and rows (done by the client for a whole copy family) --------
  virtual std::int16_t GetFormCopyCount(std::int16_t groupId) = 0;
  virtual void InsertFormCopy(std::int16_t groupId, std::int16_t position, std::int32_t source, bool withSpouse) = 0;
  // Deletes the copy of every group of the family, without recalculation.
  virtual void DeleteFormCopy(std::int16_t groupId, std::int32_t copy) = 0;
  virtual void DeleteRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row) = 0;

  // --- the write journal ---------------------------------------------------
  // The journal the client's groups report their changes to; null (the
  // usual case) when none is open. Set by whoever opens it, for the time it
  // is open.
  TWriteJournal* Journal() const { return journal_; }
  void SetJournal(TWriteJournal* journal) { journal_ = journal; }

 protected:
  ~TGroupClient() = default;

 private:
  TWriteJournal* journal_ = nullptr;
};
