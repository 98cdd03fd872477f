// INI text files read and written one value at a time, as the program's
// small settings files beside the program are kept.
//
// A file is lines of "[Section]" headers and "Name=Value" entries; blanks
// around names and values are ignored, lines beginning with ";" are
// comments, and section and value names compare ignoring case (the first
// section and the first value of a name count). A value enclosed in a pair
// of matching quotes is read without them.
//
// Every write reads the file afresh under an exclusive lock on its folder,
// changes the one line and replaces the file atomically (temporary file,
// fsync, rename), so concurrent writers lose nothing and a failed write
// leaves the last good file in place. Other lines keep their text.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace privateprofile {

// The value, or nullopt when the file, the section or the value is missing.
std::optional<std::string> ReadValue(const std::filesystem::path& file, const std::string& section,
                                     const std::string& name);
// Section names in file order.
std::vector<std::string> SectionNames(const std::filesystem::path& file);
// The value names of the first section of that name, in file order.
std::vector<std::string> ValueNames(const std::filesystem::path& file, const std::string& section);

// Sets the value, adding the section and the value when missing. False when
// the file cannot be written or a name or the value holds a line break
// (which would smuggle further lines into the file).
bool WriteValue(const std::filesystem::path& file, const std::string& section, const std::string& name,
                const std::string& value);
// Removes the value; true when it is gone afterwards.
bool DeleteValue(const std::filesystem::path& file, const std::string& section, const std::string& name);
// Removes the section's header and lines; true when it is gone afterwards.
bool DeleteSection(const std::filesystem::path& file, const std::string& section);

// Reads the file's text (empty when it does not exist) under an exclusive
// lock on its folder and lets `change` edit it; when `change` returns true
// the new text replaces the file atomically. A new file gets mode 0600, an
// existing one keeps its mode. False when the file cannot be read or
// written.
bool ChangeTextFile(const std::filesystem::path& file, const std::function<bool(std::string&)>& change);

}  // namespace privateprofile
