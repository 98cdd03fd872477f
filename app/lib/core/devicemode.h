// A printer's device mode: the settings a print job is made with (copies,
// orientation, duplex, paper, collation) and which of them the printer takes.
// Stored in the registry as this record (little-endian, 23 bytes):
//
//   offset  bytes  field
//   0       4      "KBDM"
//   4       2      version (1)
//   6       4      Fields: the TDeviceModeField bits the printer supports
//   10      2      Orientation (0 portrait, 1 landscape)
//   12      2      PaperSize (0: custom, given by PaperWidth and PaperLength)
//   14      2      PaperLength, tenths of a millimetre
//   16      2      PaperWidth, tenths of a millimetre
//   18      2      Copies (1 ... kMaxCopies)
//   20      2      Duplex (0 simplex, 1 vertical, 2 horizontal)
//   22      1      Collate (0 or 1)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum TDeviceModeField : std::uint32_t {
  dmOrientation = 0x0001,
  dmPaperSize = 0x0002,
  dmPaperLength = 0x0004,
  dmPaperWidth = 0x0008,
  dmCopies = 0x0100,
  dmDuplex = 0x1000,
  dmCollate = 0x8000,
};

inline constexpr int kPortrait = 0;
inline constexpr int kLandscape = 1;
inline constexpr int kDefaultOrientation = 2;  // in setters: the printer's own
inline constexpr int kSimplex = 0;
inline constexpr int kDuplexVertical = 1;
inline constexpr int kDuplexHorizontal = 2;
inline constexpr int kMaxCopies = 9999;
inline constexpr std::size_t kDeviceModeRecordSize = 23;

struct TDeviceMode {
  std::uint32_t Fields = 0;
  std::int16_t Orientation = kPortrait;
  std::int16_t PaperSize = 0;
  std::int16_t PaperLength = 0;
  std::int16_t PaperWidth = 0;
  std::int16_t Copies = 1;
  std::int16_t Duplex = kSimplex;
  bool Collate = false;

  bool Has(TDeviceModeField field) const { return (Fields & field) != 0; }
  bool operator==(const TDeviceMode&) const = default;
};

std::string EncodeDeviceMode(const TDeviceMode& mode);
// nullopt unless the bytes are one whole record with values in range.
std::optional<TDeviceMode> DecodeDeviceMode(const std::string& bytes);
