// Installing the review-mark font at start: when no installed family has its
// name and its file is in the program folder, the file is copied into the user's
// fonts folder (where fontconfig finds it from the next start) and added
// to the running program. Nothing machine-wide, no message.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/viewer/view/reviewmarkfont.h"

// "Default" and every family name given, each once without regard to case,
// sorted without regard to case.
std::vector<std::string> FontFamilyList(std::vector<std::string> families);
// "Default" and the families fontconfig knows, as FontFamilyList gives them.
std::vector<std::string> ListFontFamilies();

// $XDG_DATA_HOME/fonts, by default ~/.local/share/fonts.
std::filesystem::path UserFontsFolder();

// Installs FileName under FaceName unless a family of Families has that
// name (any case) or the file is missing; true when it was installed.
bool InstallFontFile(const std::string& faceName, const std::string& fileName,
                     const std::vector<std::string>& families);
// The same over the families installed now.
bool InstallFontFile(const std::string& faceName, const std::string& fileName);
