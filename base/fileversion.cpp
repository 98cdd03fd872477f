/*
 * Reads a program file's version from the text file beside it and packs it into a Windows-style
 * record. The record is zeroed first and filled after the whole text has parsed, so a failure at
 * any step leaves zeros; the text form is built back from that record.
 */
#include "base/fileversion.h"

#include <fstream>

namespace {

// "a.b.c.d" with four numbers of 0 to 65535 each.
bool ParseVersion(const std::string& text, std::uint32_t parts[4]) {
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t digits = 0;
    std::uint32_t value = 0;
    // Six digits fit in 32 bits, so the range test below sees the true number; a seventh digit
    // stays unread and fails the dot or end test.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
      value = value * 10 + static_cast<std::uint32_t>(text[at++] - '0');
      ++digits;
    }
    if (digits == 0 || value > 0xFFFF) return false;
    parts[i] = value;
    if (i < 3 && (at >= text.size() || text[at++] != '.')) return false;
  }
  while (at < text.size() && (text[at] == '\n' || text[at] == '\r' || text[at] == ' ')) ++at;
  return at == text.size();
}

}  // namespace

void GetFixedFileInfo(const std::string& fileName, VS_FIXEDFILEINFO& info) {
  info = VS_FIXEDFILEINFO{};
  if (fileName.empty()) return;
  std::ifstream in(fileName + ".version");
  std::string text;
  if (!in || !std::getline(in, text)) return;
  std::uint32_t parts[4];
  if (!ParseVersion(text, parts)) return;
  info.dwSignature = kFixedFileInfoSignature;
  info.dwStrucVersion = 0x00010000;
  info.dwFileVersionMS = info.dwProductVersionMS = (parts[0] << 16) | parts[1];
  info.dwFileVersionLS = info.dwProductVersionLS = (parts[2] << 16) | parts[3];
}

std::string FileVersionText(const std::string& fileName) {
  VS_FIXEDFILEINFO info;
  GetFixedFileInfo(fileName, info);
  return std::to_string(info.dwFileVersionMS >> 16) + "." + std::to_string(info.dwFileVersionMS & 0xFFFF) + "." +
         std::to_string(info.dwFileVersionLS >> 16) + "." + std::to_string(info.dwFileVersionLS & 0xFFFF);
}
