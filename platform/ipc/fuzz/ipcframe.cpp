// The channel's frame reader over arbitrary bytes arriving in pieces, as a
// peer on the per-user socket may send them. The first byte cuts the rest
// into pieces of its size (0: one piece).
//
// Findings besides crashes, leaks and hangs: a frame read that does not
// encode back to the bytes it was read from; a frame announcing more than
// the bound that is not refused, or one within it that is; an answer of
// the exact size that does not decode back to its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ipc/frame.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The byte count the header announces, little-endian after the id and wParam.
std::uint32_t AnnouncedCount(std::string_view bytes) {
  std::uint32_t count = 0;
  for (int i = 3; i >= 0; --i) count = (count << 8) | static_cast<unsigned char>(bytes[12 + i]);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] == 0 ? size : data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  ipc::FrameReader reader;
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.Feed(bytes.substr(at, piece));
  if (bytes.size() >= ipc::kFrameHeaderSize) {
    const std::uint32_t count = AnnouncedCount(bytes);
    Require((reader.Current() == ipc::FrameReader::State::TooLarge) == (count > ipc::kMaxFrameBytes));
    if (reader.Current() == ipc::FrameReader::State::Complete) {
      Require(ipc::EncodeFrame(reader.Result()) == bytes.substr(0, ipc::kFrameHeaderSize + count));
    }
  } else {
    Require(reader.Current() == ipc::FrameReader::State::NeedMore);
  }
  if (const auto answer = ipc::DecodeAnswer(bytes)) Require(ipc::EncodeAnswer(*answer) == bytes);
  else Require(bytes.size() != ipc::kAnswerSize);
  return 0;
}
