// The per-user runtime folder that holds the lock files of the named
// semaphores and the sockets of the window-class channels.
//
// $XDG_RUNTIME_DIR/fiscora when XDG_RUNTIME_DIR names an absolute, existing
// folder, else /tmp/fiscora-<uid>. The folder is created with mode 0700 and
// refused when it is not a real folder (a symbolic link, a file), is owned
// by another user, or is writable by the group or the world: a folder that
// others can write into could hold their sockets and lock files.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace ipc {

// The folder path for a value of XDG_RUNTIME_DIR (empty when unset) and a
// user id; does not look at the file system beyond the runtime base.
std::filesystem::path RuntimeFolderFor(const std::string& xdgRuntimeDir, uid_t uid);

// Whether the folder at path exists as a folder (not through a link), is
// owned by uid and is not writable by group or world. Sets why when not.
bool FolderIsPrivate(const std::filesystem::path& path, uid_t uid, std::string* why = nullptr);

// Creates (when missing) and checks the runtime folder of this user.
// Empty path, with the reason in error, when it is missing or unsafe.
std::filesystem::path RuntimeFolder(std::string* error = nullptr);

}  // namespace ipc
