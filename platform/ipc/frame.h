// The frames that pass between processes over a window-class channel.
//
// A sender writes one frame and reads one answer, then the connection ends:
//   frame:  uint32 id (a copy-data identifier or a message number),
//           int64 wParam, uint32 byte count, the bytes;
//   answer: int64 result.
// All numbers little-endian. The byte count is bounded: a frame announcing
// more than kMaxFrameBytes is refused before any of its bytes are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ipc {

inline constexpr std::uint32_t kMaxFrameBytes = 64 * 1024;
inline constexpr std::size_t kFrameHeaderSize = 16;
inline constexpr std::size_t kAnswerSize = 8;

struct Frame {
  std::uint32_t id = 0;
  std::int64_t wParam = 0;
  std::string bytes;

  bool operator==(const Frame&) const = default;
};

// The header for a frame of byteCount bytes.
std::string EncodeFrameHeader(std::uint32_t id, std::int64_t wParam, std::uint32_t byteCount);
// Header and bytes; the caller makes sure the bytes are within the bound.
std::string EncodeFrame(const Frame& frame);

std::string EncodeAnswer(std::int64_t result);
// The answer in exactly kAnswerSize bytes; nothing for any other size.
std::optional<std::int64_t> DecodeAnswer(std::string_view bytes);

// Collects one frame from bytes that arrive in pieces.
class FrameReader {
 public:
  enum class State { NeedMore, Complete, TooLarge };

  // Takes the next bytes. Once Complete or TooLarge, further bytes are ignored.
  State Feed(std::string_view bytes);
  State Current() const { return state_; }
  // The frame read; valid once Complete.
  const Frame& Result() const { return frame_; }

 private:
  State state_ = State::NeedMore;
  std::string header_;
  std::uint32_t expected_ = 0;
  Frame frame_;
};

}  // namespace ipc
