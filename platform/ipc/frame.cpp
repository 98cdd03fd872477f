/*
 * Turns frames and answers into bytes and back. A frame is a 16-byte header of id, wParam and byte
 * count, followed by the bytes; an answer is one 8-byte number. FrameReader gathers a frame from
 * pieces cut at any point, first filling the header, then the bytes it announces.
 */
#include "platform/ipc/frame.h"

#include <algorithm>

namespace ipc {

namespace {

// Lowest byte first, whatever the machine's own order: 0x2445 in 4 bytes becomes 45 24 00 00.
void PutLittleEndian(std::string& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLittleEndian(std::string_view in, std::size_t offset, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite the
    // higher bits.
    value = (value << 8) | static_cast<unsigned char>(in[offset + i]);
  }
  return value;
}

}  // namespace

std::string EncodeFrameHeader(std::uint32_t id, std::int64_t wParam, std::uint32_t byteCount) {
  std::string out;
  out.reserve(kFrameHeaderSize);
  PutLittleEndian(out, id, 4);
  PutLittleEndian(out, static_cast<std::uint64_t>(wParam), 8);
  PutLittleEndian(out, byteCount, 4);
  return out;
}

std::string EncodeFrame(const Frame& frame) {
  return EncodeFrameHeader(frame.id, frame.wParam, static_cast<std::uint32_t>(frame.bytes.size())) + frame.bytes;
}

std::string EncodeAnswer(std::int64_t result) {
  std::string out;
  PutLittleEndian(out, static_cast<std::uint64_t>(result), 8);
  return out;
}

std::optional<std::int64_t> DecodeAnswer(std::string_view bytes) {
  if (bytes.size() != kAnswerSize) return std::nullopt;
  return static_cast<std::int64_t>(GetLittleEndian(bytes, 0, 8));
}

FrameReader::State FrameReader::Feed(std::string_view bytes) {
  // Complete and TooLarge are final; later input is ignored.
  if (state_ != State::NeedMore) return state_;
  if (header_.size() < kFrameHeaderSize) {
    const std::size_t take = std::min(bytes.size(), kFrameHeaderSize - header_.size());
    header_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (header_.size() < kFrameHeaderSize) return state_;
    frame_.id = static_cast<std::uint32_t>(GetLittleEndian(header_, 0, 4));
    frame_.wParam = static_cast<std::int64_t>(GetLittleEndian(header_, 4, 8));
    expected_ = static_cast<std::uint32_t>(GetLittleEndian(header_, 12, 4));
    // Tested before the reserve, so an oversized count from the peer allocates nothing.
    if (expected_ > kMaxFrameBytes) return state_ = State::TooLarge;
    frame_.bytes.reserve(expected_);
  }
  // Bytes past the announced count are dropped. A count of 0 completes the frame as soon as the
  // header is whole.
  const std::size_t take = std::min<std::size_t>(bytes.size(), expected_ - frame_.bytes.size());
  frame_.bytes.append(bytes.substr(0, take));
  if (frame_.bytes.size() == expected_) state_ = State::Complete;
  return state_;
}

}  // namespace ipc
