/*
 * Reads and writes length-prefixed strings and fills in for bytes the stream cannot give, so that
 * a reader can take a whole record and test once at the end.
 */
#include "updater/patch/shortstring.h"

#include <cstring>

namespace patch {

void FieldReader::Fill(void* buffer, std::size_t count) {
  const std::size_t got = stream_.Read(buffer, count);
  if (got < count) {
    std::memset(static_cast<std::uint8_t*>(buffer) + got, 0, count - got);
    // The flag is never cleared, so one short field marks the whole record.
    short_ = true;
  }
}

std::string FieldReader::ReadString() {
  const auto length = Read<std::uint16_t>();
  // At most 64 KB, so the length needs no check against the bytes left.
  std::string text(length, '\0');
  Fill(text.data(), length);
  return text;
}

void CheckShortString(const std::string& text) {
  if (text.size() > kMaxShortString)
    throw ERangeError("A text of " + std::to_string(text.size()) + " bytes does not fit a patch string");
}

}  // namespace patch

std::string ReadShortString(TStream& stream) {
  patch::FieldReader reader(stream);
  return reader.ReadString();
}

void WriteShortString(TStream& stream, const std::string& text) {
  // Without this check the cast below would wrap: 65,536 bytes would be stored with length 0.
  patch::CheckShortString(text);
  patch::WriteField(stream, static_cast<std::uint16_t>(text.size()));
  stream.WriteBuffer(text.data(), text.size());
}
