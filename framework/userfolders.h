// The user's folders: the shell folders of the settings store, the XDG
// documents folder, and environment variables written as %NAME%.
// Paths are POSIX paths; folders are given without a trailing "/" unless a
// function says otherwise.
#pragma once

#include <string>
#include <string_view>

// Environment variables written as %NAME% replaced by their values; a name
// that is not set stays as written.
std::string ExpandEnvironment(std::string_view text);

// The user's shell folder Name: the value Name of the current user's key
// "\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"
// with environment variables expanded; when that is missing or empty, the
// same value of "...\Explorer\Shell Folders"; when that is empty too, Default.
std::string ShellFolderPath(const std::string& name, const std::string& defaultPath);

// The user's documents folder of the XDG user directories: XDG_DOCUMENTS_DIR
// of $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), else that
// environment variable, else ~/Documents.
std::string XdgDocumentsFolder();

// ShellFolderPath("Personal", XdgDocumentsFolder()): a value the settings
// store holds wins, else the XDG documents folder.
std::string PersonalFolder();

// "<PersonalFolder>/My Caprisa Data/" (with the trailing "/").
std::string UserDataFolder();
