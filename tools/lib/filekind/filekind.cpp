/*
 * Asks the file system what stands at a path and turns the answer into a phrase, giving the empty
 * text for regular files.
 */
#include "tools/lib/filekind/filekind.h"

namespace tools {

const char* FileKindPhrase(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "a device";
    default: return "not a regular file";
  }
}

std::string IrregularFileKind(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A status that cannot be read counts as nothing there, so the caller gets no phrase for it.
  if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
  return FileKindPhrase(status.type());
}

}  // namespace tools
