/*
 * Writes a device mode as a byte record of fixed layout and reads it back with its values checked.
 * Numbers are taken apart and put together byte by byte, so the record does not depend on the
 * machine's byte order. Encoding appends the fields in sequence while decoding reads them at fixed
 * offsets, so the two, and the table of field ends, must be changed together.
 */
#include "app/lib/printer/devicemode.h"

#include <cstring>

namespace {

constexpr char kMagic[] = "KBDM";
constexpr std::uint16_t kVersion1 = 1;
constexpr std::uint16_t kVersion2 = 2;
constexpr std::size_t kFormNameOffset = 35;
// One byte more than the longest name, so the field has room for a closing zero.
constexpr std::size_t kFormNameBytes = kMaxFormName + 1;

// Where each field ends, for deciding whether a record of a smaller public
// size carries it.
struct FieldEnd {
  TDeviceModeField field;
  std::size_t end;
};
// An end is the field's offset plus its size: Orientation starts at 10, takes two bytes and ends
// at 12.
constexpr FieldEnd kFieldEnds[] = {
    {dmOrientation, 12},   {dmPaperSize, 14},
    {dmPaperLength, 16},   {dmPaperWidth, 18},
    {dmCopies, 20},        {dmDuplex, 22},
    {dmCollate, 23},       {dmScale, 25},
    {dmDefaultSource, 27}, {dmPrintQuality, 29},
    {dmColor, 31},         {dmYResolution, 33},
    {dmTTOption, 35},      {dmFormName, kFormNameOffset + kFormNameBytes},
};
// The form name is the last public field: 35 + 32 must give 67.
static_assert(kFormNameOffset + kFormNameBytes == kDeviceModePublicSize);

// Lowest byte first: 0x1234 in two bytes is written as 0x34, 0x12.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutInt16(std::string& out, std::int16_t value) { Put(out, static_cast<std::uint16_t>(value), 2); }

// The caller must have checked the length, as nothing here does. The step through unsigned char
// keeps a byte such as 0xFF from being sign-extended into the higher bits.
std::uint32_t Get(const std::string& in, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[offset + static_cast<std::size_t>(i)]))
             << (8 * i);
  return value;
}

std::int16_t GetInt16(const std::string& in, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(in, offset, 2)));
}

// The version 1 part; false when a value is out of range.
bool DecodeVersion1Part(const std::string& bytes, TDeviceMode& mode) {
  mode.Fields = Get(bytes, 6, 4);
  mode.Orientation = GetInt16(bytes, 10);
  mode.PaperSize = GetInt16(bytes, 12);
  mode.PaperLength = GetInt16(bytes, 14);
  mode.PaperWidth = GetInt16(bytes, 16);
  mode.Copies = GetInt16(bytes, 18);
  mode.Duplex = GetInt16(bytes, 20);
  // Kept as a number for the range check below; in the bool alone, a byte of 2 would pass for 0.
  const std::uint32_t collate = Get(bytes, 22, 1);
  mode.Collate = collate == 1;
  return (mode.Orientation == kPortrait || mode.Orientation == kLandscape) && mode.PaperSize >= 0 &&
         mode.PaperLength >= 0 && mode.PaperWidth >= 0 && mode.Copies >= 1 && mode.Copies <= kMaxCopies &&
         mode.Duplex >= kSimplex && mode.Duplex <= kDuplexHorizontal && collate <= 1;
}

// The form name field: the text up to its zero, with nothing but zeros after.
bool DecodeFormName(const std::string& bytes, TDeviceMode& mode) {
  const std::string field = bytes.substr(kFormNameOffset, kFormNameBytes);
  const std::size_t zero = field.find('\0');
  if (zero == std::string::npos) return false;
  // Encoding pads with zeros, so other bytes here would be lost when the record is written back.
  if (field.find_first_not_of('\0', zero) != std::string::npos) return false;
  mode.FormName = field.substr(0, zero);
  return true;
}

}  // namespace

std::size_t DeviceModeFieldEnd(TDeviceModeField field) {
  for (const FieldEnd& entry : kFieldEnds)
    if (entry.field == field) return entry.end;
  return 0;
}

// With a public size of 23, Collate (end 23) is carried and Scale (end 25) is not. An end of 0
// means an unknown field and needs its own test, since 0 is within any size.
bool TDeviceMode::Carries(TDeviceModeField field) const {
  const std::size_t end = DeviceModeFieldEnd(field);
  return end != 0 && end <= PublicSize;
}

// The record is written as version 2 even for a mode read from version 1; its PublicSize of 23 is
// kept and still tells which fields it carried.
std::string EncodeDeviceMode(const TDeviceMode& mode) {
  std::string out(kMagic, 4);
  Put(out, kVersion2, 2);
  Put(out, mode.Fields, 4);
  for (std::int16_t value :
       {mode.Orientation, mode.PaperSize, mode.PaperLength, mode.PaperWidth, mode.Copies, mode.Duplex})
    PutInt16(out, value);
  Put(out, mode.Collate ? 1 : 0, 1);
  for (std::int16_t value :
       {mode.Scale, mode.DefaultSource, mode.PrintQuality, mode.Color, mode.YResolution, mode.TTOption})
    PutInt16(out, value);
  // Without a zero in the name, find gives npos, the largest value, and the limit of 31 applies.
  // At least one zero therefore follows the name, as DecodeFormName demands.
  std::string formName = mode.FormName.substr(0, std::min(mode.FormName.find('\0'), kMaxFormName));
  formName.resize(kFormNameBytes, '\0');
  out += formName;
  for (std::uint16_t value : {mode.SpecVersion, mode.DriverVersion, mode.PublicSize}) Put(out, value, 2);
  const std::size_t extra = std::min(mode.Private.size(), kMaxDriverExtra);
  Put(out, static_cast<std::uint32_t>(extra), 2);
  out.append(mode.Private, 0, extra);
  return out;
}

std::optional<TDeviceMode> DecodeDeviceMode(const std::string& bytes) {
  // The length is tested first, so the comparison and the reads of the version 1 part stay inside
  // the string.
  if (bytes.size() < kDeviceModeV1RecordSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  TDeviceMode mode;
  const std::uint32_t version = Get(bytes, 4, 2);
  if (version == kVersion1) {
    // A version 1 record has exactly 23 bytes; the fields it lacks keep their defaults, such as a
    // Scale of 100.
    if (bytes.size() != kDeviceModeV1RecordSize || !DecodeVersion1Part(bytes, mode)) return std::nullopt;
    mode.PublicSize = kDeviceModeV1PublicSize;
    return mode;
  }
  if (version != kVersion2 || bytes.size() < kDeviceModeRecordSize || !DecodeVersion1Part(bytes, mode))
    return std::nullopt;
  mode.Scale = GetInt16(bytes, 23);
  mode.DefaultSource = GetInt16(bytes, 25);
  mode.PrintQuality = GetInt16(bytes, 27);
  mode.Color = GetInt16(bytes, 29);
  mode.YResolution = GetInt16(bytes, 31);
  mode.TTOption = GetInt16(bytes, 33);
  if (!DecodeFormName(bytes, mode)) return std::nullopt;
  mode.SpecVersion = static_cast<std::uint16_t>(Get(bytes, 67, 2));
  mode.DriverVersion = static_cast<std::uint16_t>(Get(bytes, 69, 2));
  mode.PublicSize = static_cast<std::uint16_t>(Get(bytes, 71, 2));
  const std::size_t extra = Get(bytes, 73, 2);
  // The subtraction cannot wrap, because records shorter than 75 bytes were refused above.
  if (mode.PublicSize < kDeviceModeV1PublicSize || mode.PublicSize > kDeviceModePublicSize || extra > kMaxDriverExtra ||
      extra != bytes.size() - kDeviceModeRecordSize)
    return std::nullopt;
  mode.Private = bytes.substr(kDeviceModeRecordSize);
  return mode;
}
