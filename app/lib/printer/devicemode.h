// A printer's device mode: the settings a print job is made with (paper,
// orientation, copies, collation, colour, duplex, resolution, paper source,
// form) and which of them the printer takes, with the printing backend's
// own private bytes. Stored in the registry as this record (little-endian):
//
//   offset  bytes  field
//   0       4      "KBDM"
//   4       2      version (2; version 1 records end after Collate)
//   6       4      Fields: the TDeviceModeField bits the printer supports
//   10      2      Orientation (0 portrait, 1 landscape)
//   12      2      PaperSize (0: custom, given by PaperWidth and PaperLength)
//   14      2      PaperLength, tenths of a millimetre
//   16      2      PaperWidth, tenths of a millimetre
//   18      2      Copies (1 ... kMaxCopies)
//   20      2      Duplex (0 simplex, 1 vertical, 2 horizontal)
//   22      1      Collate (0 or 1)
//   23      2      Scale, percent
//   25      2      DefaultSource: the paper bin's number
//   27      2      PrintQuality, dots per inch across
//   29      2      Color (1 monochrome, 2 colour)
//   31      2      YResolution, dots per inch down
//   33      2      TTOption
//   35      32     FormName, zero-padded (at most kMaxFormName characters)
//   67      2      SpecVersion
//   69      2      DriverVersion
//   71      2      PublicSize: where the fields the backend knows end
//   73      2      DriverExtra: the count of private bytes
//   75      n      the backend's private bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum TDeviceModeField : std::uint32_t {
  dmOrientation = 0x0001,
  dmPaperSize = 0x0002,
  dmPaperLength = 0x0004,
  dmPaperWidth = 0x0008,
  dmScale = 0x0010,
  dmCopies = 0x0100,
  dmDefaultSource = 0x0200,
  dmPrintQuality = 0x0400,
  dmColor = 0x0800,
  dmDuplex = 0x1000,
  dmYResolution = 0x2000,
  dmTTOption = 0x4000,
  dmCollate = 0x8000,
  dmFormName = 0x10000,
};
// Every field a category's stored settings name.
inline constexpr std::uint32_t dmStoredFields = dmOrientation | dmPaperSize | dmPaperLength | dmPaperWidth | dmScale |
                                                dmCopies | dmDefaultSource | dmPrintQuality | dmColor | dmDuplex |
                                                dmYResolution | dmTTOption | dmCollate | dmFormName;

inline constexpr int kPortrait = 0;
inline constexpr int kLandscape = 1;
inline constexpr int kDefaultOrientation = 2;  // in setters: the printer's own
inline constexpr int kSimplex = 0;
inline constexpr int kDuplexVertical = 1;
inline constexpr int kDuplexHorizontal = 2;
inline constexpr int kMonochrome = 1;
inline constexpr int kColour = 2;
inline constexpr int kMaxCopies = 9999;  // own fact: the print dialog's copy limit
inline constexpr std::size_t kMaxFormName = 31;
inline constexpr std::size_t kMaxDriverExtra = 4096;
inline constexpr std::uint16_t kDeviceModeSpecVersion = 2;
// The end of the public fields of a version 1 record and of a whole one.
inline constexpr std::uint16_t kDeviceModeV1PublicSize = 23;
inline constexpr std::uint16_t kDeviceModePublicSize = 67;
inline constexpr std::size_t kDeviceModeV1RecordSize = 23;
inline constexpr std::size_t kDeviceModeRecordSize = 75;  // without private bytes

struct TDeviceMode {
  std::uint32_t Fields = 0;
  std::int16_t Orientation = kPortrait;
  std::int16_t PaperSize = 0;
  std::int16_t PaperLength = 0;
  std::int16_t PaperWidth = 0;
  std::int16_t Copies = 1;
  std::int16_t Duplex = kSimplex;
  bool Collate = false;
  std::int16_t Scale = 100;
  std::int16_t DefaultSource = 0;
  std::int16_t PrintQuality = 0;
  std::int16_t Color = kMonochrome;
  std::int16_t YResolution = 0;
  std::int16_t TTOption = 0;
  std::string FormName{};
  std::uint16_t SpecVersion = kDeviceModeSpecVersion;
  std::uint16_t DriverVersion = 0;
  std::uint16_t PublicSize = kDeviceModePublicSize;
  std::string Private{};  // the backend's own bytes

  bool Has(TDeviceModeField field) const { return (Fields & field) != 0; }
  // Whether the field lies within the public fields this record carries.
  bool Carries(TDeviceModeField field) const;
  bool operator==(const TDeviceMode&) const = default;
};

// Where a field ends in the record (0 for a value that is not one field).
std::size_t DeviceModeFieldEnd(TDeviceModeField field);

std::string EncodeDeviceMode(const TDeviceMode& mode);
// nullopt unless the bytes are one whole record (version 1 or 2) with values
// in range. A version 1 record gives a public size of kDeviceModeV1PublicSize.
std::optional<TDeviceMode> DecodeDeviceMode(const std::string& bytes);
