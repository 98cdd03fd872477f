// File names and attributes of return files, shared by the return file's
// opening and saving.
#pragma once

#include <sys/types.h>
#include <string>

namespace returnfile {

// Return files hold a taxpayer's affairs: readable by the owner only.
inline constexpr mode_t kReturnFileMode = 0600;

// The read-only attribute: nobody may write the file (looked at through
// the mode, as the owner's rights would not show it to the superuser).
bool HasReadOnlyAttribute(const std::string& fileName);
// The extension compared without regard to case.
bool SameExtension(const std::string& fileName, const std::string& extension);
std::string WithExtension(const std::string& fileName, const std::string& extension);

}  // namespace returnfile
