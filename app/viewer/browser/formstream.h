// The bytes of "KB Form" clipboard data (the layout is in formcopy.h): the
// encoder and the checking decoder, free of the page they come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/amount.h"

inline constexpr char kFormMismatchText[] = "Form does not match clipboard data.";
inline constexpr uint8_t kFormTableBit = 0x80;
inline constexpr uint32_t kFormCopiedFlags = 0x4001;  // override and format override

struct TFormRowValue {
  Amount Number = 0;
  std::string Text;
  uint8_t Choice = 0;
  uint32_t Flags = 0;
};

struct TFormEntry {
  uint8_t Kind = 0;  // bits 0-1 the value kind, bit 7 a table
  std::vector<TFormRowValue> Rows;
};

// CRC-32 of the kind bytes in order.
uint32_t FormKindChecksum(const std::vector<uint8_t>& kinds);
std::string EncodeFormStream(int16_t form, const std::vector<TFormEntry>& entries);
// The entries of a stream of the form whose page lists these kinds; raises
// Exception(kFormMismatchText) for any other stream, a damaged one or one
// with bytes left over, before anything is used.
std::vector<TFormEntry> DecodeFormStream(const std::string& stream, int16_t form, const std::vector<uint8_t>& kinds);
