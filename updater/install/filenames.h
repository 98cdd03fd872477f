// File names and paths of the patch engine: joining a folder and a name,
// the local name of a download, the check that a name from a patch file or
// a URL stays in its folder, and the folder listing of the scan.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace patch {

// A name that stays in the folder it is put in: not empty, not "." or "..",
// and without "/", "\" or NUL.
bool IsPlainFileName(const std::string& name);

// Name in Folder; a folder given without a trailing "/" gets one.
std::string PathIn(const std::string& folder, const std::string& name);

// True when Path is a folder itself: not a link to one, which would lead
// the engine out of the program folder.
bool IsRealFolder(const std::string& path);

}  // namespace patch

// The local path of a download: the URL's part after its last "/" or "\",
// decoded as a form-encoded component ("+" a blank, "%hh" that byte, an
// escape that is not a number from 1 to 255 dropped), in Folder when one is
// given. Nothing when the decoded name is not a plain file name.
std::optional<std::string> UrlToFileName(const std::string& folder, const std::string& url);

// Appends to Files the full paths of the regular, visible (not dot-named)
// files of Folder whose names match Mask ("*" and "?" wildcards, letter case
// ignored; "*.*" matches every name), in name order; with Recurse, those of
// every subfolder first. An entry that cannot be read is skipped.
inline constexpr char kEveryFileMask[] = "*.*";
void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& files, bool recurse);
