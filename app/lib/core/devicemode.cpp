/*
 * Converts a TDeviceMode to its fixed-size byte record and back. Put and Get handle the bytes one
 * at a time, low byte first, so the record is the same on machines of either byte order. The
 * encoder appends the fields in sequence, while the decoder reads them at fixed offsets, so a
 * change to one must be matched in the other. Range checks happen on decoding alone.
 */
#include "app/lib/core/devicemode.h"

#include <cstring>

namespace {

constexpr char kMagic[] = "KBDM";
constexpr std::uint16_t kVersion = 1;

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t Get(const std::string& in, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[offset + static_cast<std::size_t>(i)])) << (8 * i);
  return value;
}

std::int16_t GetInt16(const std::string& in, std::size_t offset) {
  // Bytes FF FF become -1 here, not 65535, which lets the decoder's ">= 0" tests reject them.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(in, offset, 2)));
}

}  // namespace

std::string EncodeDeviceMode(const TDeviceMode& mode) {
  // The explicit length leaves out the literal's terminating zero.
  std::string out(kMagic, 4);
  Put(out, kVersion, 2);
  Put(out, mode.Fields, 4);
  for (std::int16_t value :
       {mode.Orientation, mode.PaperSize, mode.PaperLength, mode.PaperWidth, mode.Copies, mode.Duplex})
    Put(out, static_cast<std::uint16_t>(value), 2);
  Put(out, mode.Collate ? 1 : 0, 1);
  return out;
}

std::optional<TDeviceMode> DecodeDeviceMode(const std::string& bytes) {
  // The size test must come first: memcmp and Get check no bounds themselves.
  if (bytes.size() != kDeviceModeRecordSize || std::memcmp(bytes.data(), kMagic, 4) != 0 || Get(bytes, 4, 2) != kVersion)
    return std::nullopt;
  TDeviceMode mode;
  mode.Fields = Get(bytes, 6, 4);
  mode.Orientation = GetInt16(bytes, 10);
  mode.PaperSize = GetInt16(bytes, 12);
  mode.PaperLength = GetInt16(bytes, 14);
  mode.PaperWidth = GetInt16(bytes, 16);
  mode.Copies = GetInt16(bytes, 18);
  mode.Duplex = GetInt16(bytes, 20);
  // Kept as a number so that a byte such as 2 is refused below instead of being read as false.
  const std::uint32_t collate = Get(bytes, 22, 1);
  mode.Collate = collate == 1;
  const bool valid = (mode.Orientation == kPortrait || mode.Orientation == kLandscape) && mode.PaperSize >= 0 &&
                     mode.PaperLength >= 0 && mode.PaperWidth >= 0 && mode.Copies >= 1 && mode.Copies <= kMaxCopies &&
                     mode.Duplex >= kSimplex && mode.Duplex <= kDuplexHorizontal && collate <= 1;
  if (!valid) return std::nullopt;
  return mode;
}
