// The attachment of one field: a note text and an optional worksheet, kept
// by the field's group in a list sorted by (field, kind).
//
// Attachment record, inside the group record:
//   Int16   Field
//   UInt8   Kind (0 amount, 1 text, 2 choice)
//   UInt8   Flags
//   UInt8   worksheet present: 1 or 0
//   ...     the worksheet record (TKBSpreadCalcData) when present
//   string  Note (Int16 length, then the bytes)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/module/isinglegroup.h"
#include "framework/spreadcalcdata.h"

class TSingleGroup;

class TAttachment : public TAttachmentAbstract {
 public:
  // Shortest attachment record: key, flags, presence byte, empty note.
  static constexpr std::int64_t kMinRecordBytes = 2 + 1 + 1 + 1 + 2;

  TAttachment() = default;
  TAttachment(std::int16_t field, std::uint8_t kind) : Key{field, kind} {}

  // Form = the owner's group index, Copy = the low byte of its copy, Row =
  // its row as stored, then Field and Kind; returns Kind.
  std::uint8_t GetFieldRef(TQReference& ref) override;
  // The field's description; its code when it has none.
  std::string GetCaption() override;
  // A damaged record raises the filer's read error or ECorruptData.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;
  std::string GetNoteText() override { return Note; }
  bool HasWorksheet() override { return Worksheet != nullptr; }
  const TKBSpreadCalcData* GetWorksheet() override { return Worksheet.get(); }
  std::uint8_t GetOptionFlags() override { return Flags; }
  // The memo, its options and the tape are saved with the return: a change
  // of them marks the owner's file modified.
  void SetNoteText(const std::string& note) override;
  void SetOptionFlags(std::uint8_t flags) override;
  void SetWorksheet(std::unique_ptr<TKBSpreadCalcData> worksheet) override;

  TAttachmentKey Key;  // the field's index within its kind, and the kind
  std::string Note;
  std::unique_ptr<TKBSpreadCalcData> Worksheet;
  std::uint8_t Flags = kAttachmentPostTotal;
  TSingleGroup* Owner = nullptr;  // not owned

 private:
  void Changed();
};

// A group's attachments, owned, sorted by field (signed) and then kind. A
// second attachment with the same key is refused with "Duplicate Object
// index".
class TAttachmentCollection : public TSortedCollection {
 public:
  TAttachmentCollection();
  ~TAttachmentCollection() override;

  void FreeItem(void* item) override;
  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;

  TAttachment* Item(std::int32_t index) const;
  // The attachment with that key, or null.
  TAttachment* Find(TAttachmentKey key);
};
