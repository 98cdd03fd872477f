// One form copy's record in a client's form selection, as the client hands
// it to the host (IKBClient::FindFormRecord and the form-state calls). The
// client keeps these records in its sorted lists (module/client).
#pragma once

#include <cstdint>
#include <string>

// Bits of TFileFormRecord::Flags.
inline constexpr std::uint8_t kFormSelected = 0x01;
inline constexpr std::uint8_t kFormMarked = 0x02;
// The mask bit of IKBClient::IsFormIncluded that counts a copy in use: its
// form's use expression holds (without one, the copy is selected).
inline constexpr std::uint8_t kConditionMaskInUse = 0x40;

struct TFileFormRecord {
  std::int32_t FormNo = 0;
  std::int16_t CopyNo = 0;
  std::int16_t SubNo = 0;
  std::uint8_t Flags = 0;
  std::uint8_t ReviewMark = 0;
  // The stored bytes of an attached word-processor document, kept as they
  // are: this host makes no document objects, so they are written back
  // unchanged.
  std::string DocumentData;
  std::int32_t AuditMarks = 0;  // bit c: an audit entry of category c concerns the copy
  std::int16_t OrderKey = 0;
};
