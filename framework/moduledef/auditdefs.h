// The module's audit message definitions of one language with their
// category captions, the two indexes that find a definition by a filing
// gateway's error code or error number, the audit tabs, and the EDI element
// list of the module index.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/auditrecord.h"
#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/moduledef/auditindex.h"
#include "framework/moduledef/recordlist.h"
#include "framework/moduledef/resourcemodule.h"
#include "framework/sparsestrings.h"

class TKBLanguageSet;

// A definition's number is its index. The AUDIT resource holds the category
// captions (a TSparseStrings) and then the definitions as a collection
// (Ownership byte, Int32 count, the definitions).
// Loaded from a module resource, the definitions are read on first use: one
// pass checks each stored definition against the bytes left (raising the
// errors a whole read raises) and notes where it starts; the resource stays
// loaded with the collection, and Items reads a definition from it when first
// asked. Its entry stays null (a definition read on first use is kept beside
// the list, by number, until Save puts it in), so reach definitions through
// Items, never At. Over any other stream definitions are read whole. Given a
// stored index (auditindex.h) that fits the resource, the load walks nothing
// and stores no entry: each definition is checked against the bytes the
// index gives it when it is read.
class TAuditCollection : public TRecordListOf<TAuditCollectionAbstract, TAuditRecord> {
 public:
  TAuditCollection();
  ~TAuditCollection() override;

  // Category captions by bit number (owned).
  std::unique_ptr<TSparseStrings> CategoryCaptions;
  // The language set that owns this collection (not owned).
  TKBLanguageSet* LanguageSet = nullptr;

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // The captions, then the definitions.
  void Load(TKBFiler& filer) override;
  // Load, finding the definitions through Index (a module's stored audit
  // index; null when there is none) when it fits the resource.
  void LoadIndexed(TKBFiler& filer, TKBFiler* index);
  // Reads every definition not yet read, then writes the captions and the
  // definitions.
  void Save(TKBFiler& filer) override;
  void FreeAll() override;
  // The number of a definition, read on first use or not.
  int32_t IndexOf(void* item) override;

  // Whether the last load took a stored index.
  bool Indexed() const { return index_.Taken(); }
  // The definition of a number, read if not yet read; EListError for a
  // number out of range, EReadError when its indexed bytes do not hold it.
  TAuditRecord* Items(std::int32_t index) const;

  // The captions of the bits 0 to 15 that are set, in bit order, joined by
  // "/"; a bit without a caption contributes an empty text.
  std::string GetCategoryNames(std::int16_t bits) override;

 private:
  // Checks the definition at the filer's position, notes where it starts
  // and moves past it; the entry stays null until Items reads it.
  void* ReadItemView(TKBFiler& filer);
  void ForgetViews();
  // Takes the definitions through a stored index when it fits the resource
  // of Filer, which then stands where they end; false (Filer unmoved) when
  // the definitions are to be read here.
  bool TakeIndexed(TKBFiler& filer, TKBFiler* index);
  // The stored bytes of an unread definition.
  std::span<const std::uint8_t> StoredDefinition(std::int32_t index) const;

  // The resource the unread definitions lie in, kept loaded for them.
  ModuleHandle viewedModule_;
  std::span<const std::uint8_t> viewedBytes_;
  // Where each definition loaded from the resource starts in its bytes, by
  // number.
  std::vector<std::uint32_t> storedAt_;
  // Where each definition lies, when a stored index was taken (its bytes
  // lie in the same module).
  TAuditIndex index_;
  // The definitions read on first use, by ascending number: a run reads a
  // few dozen of a module's thousand.
  mutable std::vector<std::pair<std::int32_t, TRecordPtr<TAuditRecord>>> read_;
  bool loadingViews_ = false;
};

// Plain memory blocks (made with NewRecord) that the module definition
// fills; freeing an entry releases its block.
class TAuditTabCollection : public TKBCollection {
 public:
  TAuditTabCollection();
};

// The definitions (not owned) with a non-empty EDICode, keyed by EDICode
// without regard to case.
class TEDIErrorCollection : public TSortedOnStringCollection {
 public:
  TEDIErrorCollection();

  Key KeyOf(void* item) override;
  // Adds the qualifying definitions of Audits.
  void Build(const TAuditCollection& audits);

  using TSortedCollection::Search;
  // The definition of a gateway's error code, or null.
  TAuditRecord* Search(const std::string& code);
};

// The definitions (not owned) with a FilingErrorNumber above 0, keyed by it.
class TEFILEErrorCollection : public TSortedOnIntegerCollection {
 public:
  TEFILEErrorCollection();

  Key KeyOf(void* item) override;
  // Adds the qualifying definitions of Audits.
  void Build(const TAuditCollection& audits);

  using TSortedCollection::Search;
  // The definition of a gateway's error number, or null.
  TAuditRecord* Search(std::int32_t number);
};

// An EDI element entry: a 24-byte block.
struct TEDIElement {
  std::int16_t GroupNumber = 0;
  std::int16_t ElementNumber = 0;
  std::uint8_t Data[20] = {};  // kept as read
};

// Ordered by GroupNumber and then ElementNumber, both signed ascending.
// Stored as Duplicates byte, Ownership byte, Int32 count and the blocks.
class TEDIElementList : public TRecordListOf<TSortedCollection, TEDIElement> {
 public:
  static constexpr int kStoredSize = 24;

  int Compare(Key key1, Key key2) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  using TSortedCollection::Search;
  // The element of that group and element number, or null.
  TEDIElement* Search(std::int16_t groupNumber, std::int16_t elementNumber);
};
