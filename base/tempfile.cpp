/*
 * Checks the folder first, then lets mkstemps choose the name and create the file in one step.
 */
#include "base/tempfile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

std::string MakeTempFileName() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "";
  std::string pattern = (std::filesystem::path(folder) / "KBYXXXXXX.tmp").string();
  // The 4 is the length of ".tmp"; mkstemps writes the unique characters into pattern itself.
  const int fd = mkstemps(pattern.data(), 4);  // creates the file with mode 0600
  if (fd < 0) return "";
  close(fd);
  return pattern;
}
