// The module's audit message definitions of one language with their
// category captions, the two indexes that find a definition by a filing
// gateway's error code or error number, the audit tabs, and the EDI element
// list of the module index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/auditrecord.h"
#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/moduledef/recordlist.h"
#include "framework/sparsestrings.h"

class TKBLanguageSet;

// A definition's number is its index. The AUDIT resource holds the category
// captions (a TSparseStrings) and then the definitions as a collection
// (Ownership byte, Int32 count, the definitions).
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
  void Save(TKBFiler& filer) override;

  // The captions of the bits 0 to 15 that are set, in bit order, joined by
  // "/"; a bit without a caption contributes an empty text.
  std::string GetCategoryNames(std::int16_t bits) override;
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
