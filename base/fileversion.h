// A file's version number. Program files here carry no version resource:
// a file's version is kept as text beside it, in "<file>.version" holding
// "major.minor.release.build" (each 0 to 65535).
#pragma once

#include <cstdint>
#include <string>

// The fixed part of a file's version information (the 52-byte Windows record).
struct VS_FIXEDFILEINFO {
  std::uint32_t dwSignature;
  std::uint32_t dwStrucVersion;
  std::uint32_t dwFileVersionMS;
  std::uint32_t dwFileVersionLS;
  std::uint32_t dwProductVersionMS;
  std::uint32_t dwProductVersionLS;
  std::uint32_t dwFileFlagsMask;
  std::uint32_t dwFileFlags;
  std::uint32_t dwFileOS;
  std::uint32_t dwFileType;
  std::uint32_t dwFileSubtype;
  std::uint32_t dwFileDateMS;
  std::uint32_t dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// Info is zero-filled, then filled from the version text when it is there
// and well formed (file and product version alike).
void GetFixedFileInfo(const std::string& fileName, VS_FIXEDFILEINFO& info);
// "%u.%u.%u.%u" of the file version; "0.0.0.0" without version information.
std::string FileVersionText(const std::string& fileName);
