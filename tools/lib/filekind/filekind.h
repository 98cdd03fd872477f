// What stands at a path that is no regular file, in words a refusal can
// give: "a folder", "a FIFO", "a socket", "a device".
#pragma once

#include <filesystem>
#include <string>

namespace tools {

// The kind of Type as a phrase ("a folder", "a FIFO", "a socket", "a
// device", else "not a regular file").
const char* FileKindPhrase(std::filesystem::file_type type);

// The kind of what stands at Path, followed as a link is followed; an empty
// text when nothing stands there or it is a regular file.
std::string IrregularFileKind(const std::string& path);

}  // namespace tools
