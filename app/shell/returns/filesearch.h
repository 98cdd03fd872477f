// The search for return files under a folder: depth first, a folder's
// subfolders before its own files, following no symbolic link and skipping
// folders it cannot read. It only reads the file system; the worker hands
// each folder entered and each file found to the main thread, and drops
// them once it is told to stop.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Whether a file name matches a mask of patterns separated by ';' ("*" any
// run, "?" one character), case ignored.
bool MatchesFileMask(std::string_view name, std::string_view mask);

// Where a search for returns starts: the user's home folder.
std::filesystem::path SearchRoot();

struct TSearchReports {
  std::function<void(const std::string& folder)> FolderEntered;
  std::function<void(const std::string& file)> FileFound;
};

// The files of one folder (not its subfolders) that match the mask, in name
// order; symbolic links are left out; empty when it cannot be read.
std::vector<std::string> FilesInFolder(const std::filesystem::path& folder, const std::string& mask);

// Searches folder and its subfolders until stop is set.
void SearchFolder(const std::filesystem::path& folder, const std::string& mask, const std::atomic<bool>& stop,
                  const TSearchReports& reports);

class TFindFilesWorker {
 public:
  // Runs a call on the main thread once its event queue reaches it.
  using Post = std::function<void(std::function<void()>)>;

  explicit TFindFilesWorker(Post post) : post_(std::move(post)) {}
  ~TFindFilesWorker();
  TFindFilesWorker(const TFindFilesWorker&) = delete;
  TFindFilesWorker& operator=(const TFindFilesWorker&) = delete;

  // Starts a search (true). A search still running is told to stop instead,
  // and nothing starts (false) until it has reported its end. The reports
  // and ended run on the main thread; ended runs also after a stop. A search
  // that stops on an error gives failed its message just before ended.
  bool Start(std::filesystem::path root, std::string mask, TSearchReports reports, std::function<void()> ended,
             std::function<void(const std::string& message)> failed = {});
  // Tells the search to stop; what it finds from now on is dropped.
  void Stop();
  // A search runs and has not been told to stop.
  bool Running() const;
  // A search has not yet reported its end (running or stopping).
  bool Busy() const { return state_ != nullptr && !state_->ended; }

 private:
  struct TState {
    std::atomic<bool> stop{false};
    bool ended = false;     // main thread only
    bool detached = false;  // main thread only: the worker is gone
  };

  void Join();

  Post post_;
  std::shared_ptr<TState> state_;
  std::thread thread_;
};
