// A form's attribute block as stored: 42 bytes of numbered values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class TKBFiler;

// Form kinds (the FormKind attribute).
enum : std::uint8_t {
  kFormKindPage = 0,
  kFormKindNotes = 3,
  kFormKindTemplate4 = 4,  // 4 and 5: the page may come from a user file
  kFormKindTemplate5 = 5,
  kFormKindAuditSummary = 6,
  kFormKindMemoSummary = 7,
  kFormKindTapeSummary = 8,
  kFormKindVarianceSummary = 9,
  kFormKindInterviewSection = 11,
};

// The 42-byte attribute block, in stored order (offsets in the comments).
// The values named by their offset are kept and handed out unchanged.
struct TFormAttributes {
  static constexpr int kStoredSize = 42;
  // Where each value lies in the stored block.
  enum Offset : std::size_t {
    kIsMultiCopyAt = 0,
    kGroupIdAt = 1,
    kCategoryAt = 3,
    kOrderKeyAt = 5,
    kFlagsAt = 7,
    kAttribute8At = 8,
    kCategoryBitsAt = 10,
    kFormKindAt = 12,
    kAttribute13At = 13,
    kAttribute14At = 14,
    kAttribute16At = 16,
    kAttribute18At = 18,
    kAttribute20At = 20,
    kAttribute21At = 21,
    kAttribute23At = 23,
    kAttribute25At = 25,
    kAttribute27At = 27,
    kAttribute29At = 29,
    kAttribute31At = 31,
    kAttribute35At = 35,
    kAttribute37At = 37,
    kUseEmbeddedAt = 41,
  };

  std::uint8_t IsMultiCopy = 0;   // 0
  std::int16_t GroupId = 0;       // 1
  std::int16_t Category = 0;      // 3: index into the category list
  std::int16_t OrderKey = 0;      // 5
  std::uint8_t Flags = 0;         // 7
  std::int16_t Attribute8 = 0;    // 8: form-bit word of the field-code resolver
  std::int16_t CategoryBits = 0;  // 10
  std::uint8_t FormKind = 0;      // 12
  std::uint8_t Attribute13 = 0;   // 13: bit 1 the form cannot be printed
  std::int16_t Attribute14 = 0;   // 14
  std::int16_t Attribute16 = 0;   // 16
  std::int16_t Attribute18 = 0;   // 18: above 0 on a single form: placed in every new return
  std::uint8_t Attribute20 = 0;   // 20
  std::int16_t Attribute21 = 0;   // 21
  std::int16_t Attribute23 = 0;   // 23
  std::int16_t Attribute25 = 0;   // 25
  std::int16_t Attribute27 = 0;   // 27
  std::int16_t Attribute29 = 0;   // 29
  std::int32_t Attribute31 = 0;   // 31
  std::int16_t Attribute35 = 0;   // 35
  std::int32_t Attribute37 = 0;   // 37
  std::uint8_t UseEmbedded = 0;   // 41

  void Read(TKBFiler& filer);
  // From the stored block, as Read.
  void Unpack(std::span<const std::uint8_t, kStoredSize> block);
  void Write(TKBFiler& filer) const;
};
