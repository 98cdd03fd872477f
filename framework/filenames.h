// Files and folders on disk: creating a folder path, renaming a file to
// another extension, and a file's base name.
#pragma once

#include <string>
#include <string_view>

// Creates every missing folder of an absolute path. A relative path creates
// nothing and gives false. When a folder cannot be created the result is
// false and, with RaiseOnError, Exception "Unable to create directory: "%s""
// is raised with the path.
bool ForceFolders(const std::string& path, bool raiseOnError);

// When the file exists, it is given the new extension (".803"), replacing any
// file of that name. True when the file was renamed.
bool RenameToExtension(const std::string& fileName, const std::string& extension);

// The file name without its folder (after the last "/", "\" or ":") and
// without its extension (from the last "."); a name without "." stays whole.
std::string ExtractBaseName(std::string_view fileName);
