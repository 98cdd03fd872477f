/*
 * Walks a folder tree for files whose names match a mask and reports them, either directly or from
 * a worker thread. SearchFolder lists one folder at a time and recurses, testing a shared stop
 * flag between steps. TFindFilesWorker runs it on its own thread and posts each report to the main
 * thread, where the flag is tested again before delivery. The worker, its thread and the posted
 * calls share one state object, so a call still queued after the worker is gone finds valid state.
 */
#include "app/shell/returns/filesearch.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <vector>

#include "base/asciichar.h"

namespace fs = std::filesystem;

namespace {

// On a mismatch after a '*', the star takes one more character and matching resumes behind it. For
// "ab.tax" against "*.tax", mark goes 0, 1, 2 until the '.' fits, and then the rest matches.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with one back-track point for the last '*'.
  std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The entries of a folder that are not symbolic links, split into folders
// and regular files; empty when the folder cannot be read.
void ReadFolder(const fs::path& folder, std::vector<fs::path>& folders, std::vector<fs::path>& files) {
  std::error_code error;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::error_code kindError;
    // This asks for the status of the link itself, not of its target, so a link back to a parent
    // folder cannot make the recursion endless.
    const fs::file_status status = entry.symlink_status(kindError);
    if (kindError || fs::is_symlink(status)) continue;
    if (fs::is_directory(status)) folders.push_back(entry.path());
    else if (fs::is_regular_file(status)) files.push_back(entry.path());
  }
}

}  // namespace

// Empty patterns are skipped, so "*.TAX;" matches like "*.TAX" and an empty mask matches nothing.
bool MatchesFileMask(std::string_view name, std::string_view mask) {
  while (true) {
    const std::size_t end = mask.find(';');
    const std::string_view pattern = mask.substr(0, end);
    if (!pattern.empty() && MatchesPattern(name, pattern)) return true;
    if (end == std::string_view::npos) return false;
    mask.remove_prefix(end + 1);
  }
}

std::vector<std::string> FilesInFolder(const fs::path& folder, const std::string& mask) {
  std::vector<fs::path> folders;
  std::vector<fs::path> files;
  if (!folder.empty()) ReadFolder(folder, folders, files);
  std::vector<std::string> matching;
  for (const fs::path& file : files)
    if (MatchesFileMask(file.filename().string(), mask)) matching.push_back(file.string());
  std::sort(matching.begin(), matching.end());
  return matching;
}

// HOME wins when it is set and not empty, then the account's home folder, then the current folder.
fs::path SearchRoot() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return fs::current_path();
}

// With subfolders a and b, the reports name a and b before the folder itself; a and b come in the
// order the file system lists them.
void SearchFolder(const fs::path& folder, const std::string& mask, const std::atomic<bool>& stop,
                  const TSearchReports& reports) {
  std::vector<fs::path> folders;
  std::vector<fs::path> files;
  ReadFolder(folder, folders, files);
  for (const fs::path& sub : folders) {
    if (stop) return;
    SearchFolder(sub, mask, stop, reports);
  }
  if (stop) return;
  reports.FolderEntered(folder.string());
  for (const fs::path& file : files) {
    if (stop) return;
    if (MatchesFileMask(file.filename().string(), mask)) reports.FileFound(file.string());
  }
}

// The flags are set before the join: stop lets the thread finish early, and detached keeps calls
// still queued from running callbacks after the worker is gone.
TFindFilesWorker::~TFindFilesWorker() {
  if (state_) {
    state_->stop = true;
    state_->detached = true;
  }
  Join();
}

bool TFindFilesWorker::Start(fs::path root, std::string mask, TSearchReports reports, std::function<void()> ended,
                             std::function<void(const std::string& message)> failed) {
  // A running search is told to stop; the new one waits until it has ended.
  if (Running()) Stop();
  if (Busy()) return false;
  // The ended search's thread is still joinable, and assigning over a joinable std::thread would
  // terminate the program.
  Join();
  auto state = std::make_shared<TState>();
  state_ = state;
  // Each report is posted to the main thread and delivered there only while
  // the search has not been told to stop.
  const Post post = post_;
  const auto deliver = [post, state](std::function<void()> call) {
    post([state, call = std::move(call)] {
      if (!state->stop && !state->detached) call();
    });
  };
  TSearchReports posted{[deliver, folderEntered = reports.FolderEntered](const std::string& folder) {
                          deliver([folderEntered, folder] { folderEntered(folder); });
                        },
                        [deliver, fileFound = reports.FileFound](const std::string& file) {
                          deliver([fileFound, file] { fileFound(file); });
                        }};
  thread_ = std::thread([post, state, root = std::move(root), mask = std::move(mask), posted = std::move(posted),
                         ended = std::move(ended), failed = std::move(failed)] {
    std::string failure;
    try {
      SearchFolder(root, mask, state->stop, posted);
    } catch (const std::exception& error) {
      failure = error.what();  // reported on the main thread: nothing may leave this thread
    }
    // The end is posted even after a stop, and Busy stays true until the main thread has run it.
    // The state is marked ended before the callbacks run, so the ended callback may start a new
    // search.
    post([state, ended, failed, failure] {
      state->ended = true;
      if (state->detached) return;
      if (!failure.empty() && failed) failed(failure);
      ended();
    });
  });
  return true;
}

void TFindFilesWorker::Stop() {
  if (state_) state_->stop = true;
}

bool TFindFilesWorker::Running() const { return Busy() && !state_->stop; }

void TFindFilesWorker::Join() {
  if (thread_.joinable()) thread_.join();
}
