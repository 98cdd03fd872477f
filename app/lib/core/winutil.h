// The main program's small services over the platform: the program's
// registry key, the user's language, file-name and version services, a
// few conversions, and (through the headers included here) command-line
// switches and lengths in the user's unit. The single-instance check and
// the screen work areas need Qt and live in app/lib/qt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/core/cmdline.h"
#include "app/lib/core/language.h"
#include "app/lib/core/measure.h"
#include "app/lib/core/shiftstate.h"
#include "app/lib/core/userlocale.h"

// "\Software\Orvane\<name>", where name is the running program's file name
// cut before its first "."; built on first use and kept for the process.
std::string AppRegistryKey();
// The same for a given program path ("/opt/My.Tax" gives "\Software\Orvane\My").
std::string AppRegistryKeyFor(const std::string& programPath);


// The full name of the file when it exists; else the file in the program
// folder (the folder of the module that holds this code) when it is there;
// else the name unchanged.
std::string LocateProgramFile(const std::string& fileName);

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

// Program files here carry no version resource. A file's version is kept
// as text beside it, in "<file>.version" holding "major.minor.release.build"
// (each 0 to 65535). Info is zero-filled, then filled from that text when it
// is there and well formed (file and product version alike).
void GetFixedFileInfo(const std::string& fileName, VS_FIXEDFILEINFO& info);
// "%u.%u.%u.%u" of the file version; "0.0.0.0" without version information.
std::string FileVersionText(const std::string& fileName);

// Long and short names are one and the same here.
// The absolute path of an existing file (not a folder); empty when none.
std::string LongPathName(const std::string& path);
// The last component of an existing path; empty when nothing is there.
std::string LongFileNamePart(const std::string& path);
// The absolute path of an existing file or folder; empty for an empty or
// missing path.
std::string ShortPathName(const std::string& path);

// The full file name of the module (program or library) that holds this code.
std::string ModuleFileName();
// The full file name of the running program.
std::string ProgramFileName();

// A new empty file "KBY<unique>.tmp" (mode 0600) in the user's temporary
// folder ($TMPDIR, else /tmp); its name, or empty when it cannot be made.
std::string MakeTempFileName();

// The menu short-cut encoding of a key: 0 for a key with a high byte; else
// the key plus 0x2000 for Shift, 0x4000 for Ctrl, 0x8000 for Alt.
std::uint16_t MakeShortCut(std::uint16_t key, TShiftState shift);

// A movable global memory block: an owned byte buffer; null stands for 0.
using GlobalHandle = std::unique_ptr<std::vector<std::uint8_t>>;
// A new block of the same size holding a copy of the bytes; null for null.
GlobalHandle CopyGlobalHandle(const GlobalHandle& handle);
