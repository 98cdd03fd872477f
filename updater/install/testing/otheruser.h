// Tests: the calling thread reaches files as another user, the system's
// "nobody", while the object lives. Its file-system user and group change
// (Linux keeps them per thread), so root's override no longer applies to
// what it opens or creates and the owner's files are another user's; the
// other threads of the test (the local update service among them) keep
// their own. Only root can change them: elsewhere Possible() is false and
// the test that needs it is skipped.
#pragma once

#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

namespace patch::testing {

class ThreadAsOtherUser {
 public:
  static bool Possible() { return ::geteuid() == 0; }
  static uid_t Uid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : kNobodyFallback;
  }
  static gid_t Gid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_gid : kNobodyFallback;
  }

  ThreadAsOtherUser() {
    ::setfsgid(Gid());
    ::setfsuid(Uid());
  }
  ~ThreadAsOtherUser() {
    ::setfsuid(::geteuid());
    ::setfsgid(::getegid());
  }
  ThreadAsOtherUser(const ThreadAsOtherUser&) = delete;
  ThreadAsOtherUser& operator=(const ThreadAsOtherUser&) = delete;

  // Lets the other user list every folder from Path up to the root (a
  // test's temporary folder is its owner's alone).
  static void OpenWayTo(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    for (fs::path folder = path; folder.has_relative_path(); folder = folder.parent_path())
      if (fs::is_directory(folder))
        fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }

  // Gives Folder and everything in it to the other user: their own
  // settings, which they may read and write.
  static void GiveAway(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    ::lchown(folder.c_str(), Uid(), Gid());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      ::lchown(entry.path().c_str(), Uid(), Gid());
  }

 private:
  static constexpr uid_t kNobodyFallback = 65534;
};

}  // namespace patch::testing
