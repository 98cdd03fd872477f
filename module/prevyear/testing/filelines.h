// Tests only: last year's file as its lines, each ended by CR LF, so that a
// test can empty, double, take out or change a line and write the file
// again.
#pragma once

#include <string>
#include <vector>

namespace prevyear_test {

// The lines of Bytes, without their CR LF ends.
inline std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}

// The lines again, each ended by CR LF.
inline std::string BytesOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace prevyear_test
