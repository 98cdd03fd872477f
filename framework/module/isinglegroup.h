// IPrimativeGroup and ISingleGroup: the interfaces of a return's field
// groups, through which the main program's page viewer reads and writes
// field values and flag words. The calculation module implements them
// (module/datamodel).
//
// Groups are not reference-counted: AddRef and Release answer 0 and never
// free the group, which lives until its client frees it. Pointers handed out
// by these operations are borrowed. Every operation with a field index
// raises EInvalidIndex when the index lies outside the fields of its kind.
// Operations keep their fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/interfaceids.h"
#include "platform/com/unknown.h"

class TAttachmentAbstract;

// The key of a field's attachment: the field's index within its kind and
// the kind (0 amount, 1 text, 2 choice).
struct TAttachmentKey {
  std::int16_t Field = 0;
  std::uint8_t Kind = 0;

  bool operator==(const TAttachmentKey&) const = default;
};

// Reached only through a typed pointer: it has no interface identifier.
class IPrimativeGroup : public IUnknown {
 public:
  // 0 a page, 1 a table, 2 a multi-copy page, 3 a multi-copy table.
  virtual std::int32_t GetKind() = 0;
  virtual std::int16_t GetCopyNumber() = 0;
  virtual void SetCopyNumber(std::int16_t copy) = 0;
  virtual void ApplyDefaults() = 0;
  virtual void SetFormIndex(std::int16_t index) = 0;
  virtual void ClearChangeFlags(std::int32_t mask, std::int32_t source) = 0;
  virtual void ClearValues() = 0;
  // The first group linked to this one whose item has that name; null when
  // none.
  virtual IPrimativeGroup* GetNamedGroup(const std::string& name) = 0;
  // The first of the forms (tried in order) whose groups hold a group linked
  // to this one, with that group's copy and row; -1 when none.
  virtual std::int32_t FindLinkedGroupIndex(const std::vector<std::int32_t>& forms, std::int32_t& copy,
                                            std::int32_t& row) = 0;
  virtual std::int32_t GetChangeMask() = 0;
  virtual bool IsEmpty() = 0;
  virtual bool IsEmptyRow(bool withFlags) = 0;
  virtual void ResetShape() = 0;

 protected:
  ~IPrimativeGroup() = default;
};

class ISingleGroup : public virtual IPrimativeGroup {
 public:
  static constexpr GUID kIid = IID_ISingleGroup;

  // Takes the attachment (a TAttachment of the module) when it is accepted.
  virtual void AddAttachment(TAttachmentAbstract* attachment) = 0;
  // Flag word := Bits OR (KeepMask AND flag word); kKeepAllFlagBits adds
  // Bits to the word as it stands.
  static constexpr std::int32_t kKeepAllFlagBits = -1;
  virtual void SetChoiceFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) = 0;
  virtual void SetNumberFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) = 0;
  virtual void SetNumberFlagBitsList(const std::vector<std::int32_t>& indexes, std::int32_t keepMask,
                                     std::int32_t bits) = 0;
  virtual void SetTextFlagBits(std::int32_t index, std::int32_t keepMask, std::int32_t bits) = 0;
  virtual void AppendAttachmentNote(std::int16_t field, std::uint8_t kind, bool setNoteFlag,
                                    const std::string& text) = 0;
  virtual void AssignFrom(ISingleGroup* other) = 0;
  // The text laid out on the field's picture mask, and its reverse.
  virtual std::string GetFormattedText(std::int32_t index) = 0;
  virtual void SetFormattedText(std::int32_t index, const std::string& text) = 0;
  virtual Amount GetNumber(std::int32_t index) = 0;
  virtual void SetNumber(std::int32_t index, Amount value) = 0;
  virtual std::int32_t GetNumberFlags(std::int32_t index) = 0;
  virtual void SetNumberFlags(std::int32_t index, std::int32_t flags) = 0;
  virtual std::string GetText(std::int32_t index) = 0;
  virtual void SetText(std::int32_t index, const std::string& text) = 0;
  virtual std::int32_t GetTextFlags(std::int32_t index) = 0;
  virtual void SetTextFlags(std::int32_t index, std::int32_t flags) = 0;
  virtual std::uint8_t GetChoice(std::int32_t index) = 0;
  virtual void SetChoice(std::int32_t index, std::uint8_t value) = 0;
  virtual std::int32_t GetChoiceFlags(std::int32_t index) = 0;
  virtual void SetChoiceFlags(std::int32_t index, std::int32_t flags) = 0;
  virtual std::int32_t GetGroupKind() = 0;
  virtual std::int16_t GetNumberCount() = 0;
  virtual std::int16_t GetTextCount() = 0;
  virtual std::int16_t GetChoiceCount() = 0;
  // The attachment of that field; null when none.
  virtual TAttachmentAbstract* FindAttachment(TAttachmentKey key) = 0;
  // Frees the attachment when the group holds it.
  virtual void RemoveAttachment(TAttachmentAbstract* attachment) = 0;

 protected:
  ~ISingleGroup() = default;
};
