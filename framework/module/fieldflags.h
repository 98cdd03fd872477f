// The flag word kept beside every field value of a return, the masks that
// group its bits, and the change sources under which values are written.
// The module sets them and the program's viewer reads them (it shows each
// meaning in its own colour, app/viewer/frames/flagcolours.h).
#pragma once

#include <cstdint>

// Bits of a field's flag word.
inline constexpr std::int32_t ofaOverride = 0x1;              // the user overrode the value
inline constexpr std::int32_t ffCalculated = 0x2;             // set and cleared by the calculation
inline constexpr std::int32_t ffNotChangeable = 0x4;          // the value may not be changed on the page
inline constexpr std::int32_t ffAttachment = 0x8;             // the field has an attachment
inline constexpr std::int32_t ffAudited = 0x10;               // an audit entry concerns the field
inline constexpr std::int32_t ofaCarriedForward = 0x20;       // the value came from last year's return
inline constexpr std::int32_t ffEnteredSinceStart = 0x40;     // stored under source 64 since it started
inline constexpr std::int32_t ffCalculatedSinceStart = 0x80;  // stored under source 128 since it started
inline constexpr std::int32_t ffReviewMarkMask = 0x700;       // OFieldReviewMark in bits 8-10
inline constexpr int kReviewMarkShift = 8;
inline constexpr std::int32_t ffSnapShotDifference = 0x1000;  // differs from the compared snapshot
inline constexpr std::int32_t ffMarked = 0x2000;              // marked for attention on the page
inline constexpr std::int32_t ofaFormatOverride = 0x4000;     // a text stored without its picture mask
inline constexpr std::int32_t ofaImported = 0x8000;           // the value came from an import
inline constexpr std::int32_t ffTransferred = 0x10000;        // rewritten unchanged by a transferring source
inline constexpr std::int32_t ffFilingDifference = 0x20000;   // a different value was kept under source 2048
inline constexpr std::int32_t ffUnavailable = 0x100000;       // made inapplicable by the calculation

// The source bits 0x40 and 0x80 together.
inline constexpr std::int32_t ffSourceBits = ffEnteredSinceStart | ffCalculatedSinceStart;
// Cleared from the flag word whenever a new value is stored.
inline constexpr std::int32_t ffResetOnStore = 0x18020;
// A flag word with any of these bits makes its group non-empty.
inline constexpr std::int32_t ffContentMask = 0x1C03B;
// A flag word with any of these bits is reported to the client's audit.
inline constexpr std::int32_t ffAuditMask = 0x38729;

// OFieldReviewMark: the review mark in bits 8-10.
enum OFieldReviewMark : std::uint8_t {
  orvNoMarking = 0,
  orvPreparerReview = 1,
  orvPartnerReview = 2,
  orvCorrectionRequired = 3,
  orvQuestion = 4,
};

// Change sources: what a group stamps into the flag words and the change
// mask of the values it stores.
inline constexpr std::int32_t kSourceBuilding = 0;       // a client being built or read
inline constexpr std::int32_t kSourceEntry = 64;         // user entry, the resting state
inline constexpr std::int32_t kSourceCarryForward = 96;  // 64 + ofaCarriedForward
inline constexpr std::int32_t kSourceCalculation = 128;
inline constexpr std::int32_t kSourceImport = 0x8040;        // 64 + ofaImported
inline constexpr std::int32_t kSourceLocked = 2048;          // nothing is stored; differences are kept
inline constexpr std::int32_t kSourceTransferBit = 0x10000;  // marks unchanged rewrites
