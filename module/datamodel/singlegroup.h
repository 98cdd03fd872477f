// TSingleGroup: the group that stores field values: a page, one row of a
// table, or one copy of a multi-copy page. Three arrays of values (amounts,
// texts, choices), each value with a 32-bit flag word (flags.h); only the
// fields written hold room (groupvalues.h).
//
// Every value is written through one write rule that decides, from the
// group's change source and the field's flag word, whether the new value is
// stored or the stored one kept and the new one handed to the client.
//
// Group record (Save writes the newest layout; Load reads by the file-format
// version):
//   Int16 N, Int16 T, Int16 C      the writer's amount, text, choice counts
//   N x Int64                      amounts (value x 10,000)
//   N flag words                   Int32 from version 282, Int16 before
//   T strings                      Int16 length, then the bytes
//   T flag words                   as above
//   C bytes                        choices
//   C flag words                   as above
//   from 264: Int16 L, L links     [Int16 client (from 293)], item name
//                                  (string), Int16 copy, Int16 row
//   from 293: Int16 A, A attachment records (attachment.h)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/header/fileversions.h"
#include "module/datamodel/groupvalues.h"
#include "module/datamodel/primativegroup.h"

class TAttachment;

class TSingleGroup : public TPrimativeGroup, public ISingleGroup {
 public:
  // A group of the given shape; the counts become the defined counts. The
  // group registers with the client when it is named and its index is
  // negative, and takes its defaults when the index is 0 or more.
  TSingleGroup(TGroupClient* client, TGroupName name, std::int16_t groupIndex, std::int16_t rowNo, std::int16_t numbers,
               std::int16_t texts, std::int16_t choices);
  ~TSingleGroup() override;

  // A named group of the module, registered with its client (which owns it
  // from then on and gives it its index later).
  static TSingleGroup* CreateForModule(TGroupClient* client, TGroupName name, std::int16_t numbers, std::int16_t texts,
                                       std::int16_t choices);

  HRESULT QueryInterface(const GUID& iid, void** object) override;

  // --- virtual operations --------------------------------------------------
  std::int32_t GetKind() override { return 0; }
  void ApplyDefaults() override;
  // Amounts and choices 0, texts empty, every flag word the change source,
  // attachments freed, defaults applied; the source joins the change mask.
  void ClearValues() override;
  void ClearFlagBits(std::int32_t bits) override;
  // No value, no content bit and no link.
  bool IsEmpty() override;
  // A row of a table compared with the table's template row (with WithFlags
  // also free of content bits and links); IsEmpty for other groups.
  bool IsEmptyRow(bool withFlags) override;
  void ResetShape() override;
  void Load(TKBFiler& filer, std::int32_t version) override;
  void AuditMarks() override;
  // Source becomes the change source; the bits of Mask leave every flag word
  // (when the change mask has any of them) and the change mask.
  void ClearChangeFlags(std::int32_t mask, std::int32_t source) override;
  void Save(TKBFiler& filer) override;
  // Load of what Save writes of Source, taken without the bytes: Source's
  // values and flag words (values beyond its counts keep what this group
  // holds), its links as link records still to resolve, copies of its
  // attachments. The change mask stays, as Load leaves it.
  void LoadRecordOf(TSingleGroup& source);

  // --- ISingleGroup --------------------------------------------------------
  // Refuses a bad field index (EInvalidIndex) or a taken key before the
  // attachment is inserted; then sets ffAttachment and marks the file
  // modified.
  void AddAttachment(TAttachmentAbstract* attachment) override;
  void SetChoiceFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) override;
  void SetNumberFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) override;
  void SetNumberFlagBitsList(const std::vector<std::int32_t>& indexes, std::int32_t keepMask,
                             std::int32_t bits) override;
  void SetTextFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) override;
  // Appends Text to the note of the field's attachment (created by the
  // client when missing), after a CR LF when the note is not empty.
  void AppendAttachmentNote(std::int16_t field, std::uint8_t kind, bool setNoteFlag, const std::string& text) override;
  // Takes the other group's shape, values and flag words through the write
  // rules of this group; identity, links and attachments stay.
  void AssignFrom(ISingleGroup* other) override;
  std::string GetFormattedText(std::int32_t index) override;
  void SetFormattedText(std::int32_t index, const std::string& text) override;
  Amount GetNumber(std::int32_t index) override;
  void SetNumber(std::int32_t index, Amount value) override;
  std::int32_t GetNumberFlags(std::int32_t index) override;
  void SetNumberFlags(std::int32_t index, std::int32_t flags) override;
  std::string GetText(std::int32_t index) override;
  void SetText(std::int32_t index, const std::string& text) override;
  std::int32_t GetTextFlags(std::int32_t index) override;
  void SetTextFlags(std::int32_t index, std::int32_t flags) override;
  std::uint8_t GetChoice(std::int32_t index) override;
  void SetChoice(std::int32_t index, std::uint8_t value) override;
  std::int32_t GetChoiceFlags(std::int32_t index) override;
  void SetChoiceFlags(std::int32_t index, std::int32_t flags) override;
  std::int32_t GetGroupKind() override { return GetKind(); }
  std::int16_t GetNumberCount() override { return values_.Numbers(); }
  std::int16_t GetTextCount() override { return values_.Texts(); }
  std::int16_t GetChoiceCount() override { return values_.Choices(); }
  TAttachmentAbstract* FindAttachment(TAttachmentKey key) override;
  void RemoveAttachment(TAttachmentAbstract* attachment) override;

  // --- direct operations ---------------------------------------------------
  // Sets the three lengths, keeping the values below them; new values are
  // zero, empty or 0 with zero flag words. Negative counts count as 0.
  void Resize(std::int16_t numbers, std::int16_t texts, std::int16_t choices);
  // Sums and counts of amount fields; EInvalidIndex for an index out of
  // range (or Last below First, or a Step below 1).
  Amount SumRange(std::int32_t first, std::int32_t last);
  Amount SumRangeStep(std::int32_t first, std::int32_t last, std::int32_t step);
  Amount SumList(const std::vector<std::int32_t>& indexes);
  // The number of non-zero amounts, as an Amount (each counts 1.0000).
  Amount CountNonZero(std::int32_t first, std::int32_t last);
  Amount CountNonZeroList(const std::vector<std::int32_t>& indexes);
  // Write 0 or the empty text through the write rule.
  void ClearNumberList(const std::vector<std::int32_t>& indexes);
  // Nothing when Last is below First.
  void ClearNumberRange(std::int32_t first, std::int32_t last);
  void ClearTextList(const std::vector<std::int32_t>& indexes);

 private:
  // The flag word of a value of Kind (kQRefNumber, kQRefText, kQRefChoice);
  // EInvalidIndex for an index beyond its count (another kind has none).
  std::int32_t FlagAt(std::uint8_t kind, std::int32_t index) const;
  void SetFlagBits(std::uint8_t kind, std::int32_t index, std::int32_t keepMask, std::int32_t bits);
  template <class T>
  void Write(std::int32_t index, const T& value, std::uint8_t kind);
  void WriteFlags(std::uint8_t kind, std::int32_t index, std::int32_t newFlags);
  void KeepValue(std::int32_t index, std::uint8_t kind, Amount amount, const std::string& text);
  bool MatchesTemplate(TSingleGroup& templateRow);
  void ReadLinks(TKBFiler& filer, std::int32_t version);
  void ReadAttachments(TKBFiler& filer);
  void TakeLinkRecordsOf(TSingleGroup& source);
  void TakeAttachmentsOf(TSingleGroup& source);
  void WriteLinks(TKBFiler& filer);
  void WriteAttachments(TKBFiler& filer);

  // Puts back the values and flag words it recorded.
  friend class TWriteJournal;

  TGroupValues values_;
};
