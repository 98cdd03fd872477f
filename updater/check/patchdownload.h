// TPatchDownload: fetches one patch file into the patch folder over https,
// with up to three tries. A transfer that breaks (the connection closed,
// aborted or timed out, or an HTTP error reply) is resumed by the next try:
// the file is first cut back to the byte count of the progress event
// before the last, whose bytes may be incomplete, and the rest is asked for
// with a range request from the file's size. Any other failure (a refused
// address, an untrusted certificate, no connection) ends the download.
// A download that does not complete is deleted, unless the run was told
// to stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class TSecureRequester;

namespace update {

class ReplyAborter;

enum class DownloadState : std::uint8_t { Idle, Running, ToResume, Failed, Done };

inline constexpr int kDownloadTries = 3;

// A transfer's progress: the bytes of the file so far and the bytes the
// transfer expects in all (0 when not known).
using TransferEvent = std::function<void(std::int64_t count, std::int64_t expected)>;

class TPatchDownload {
 public:
  // Aborter (when given) breaks off a transfer from another thread.
  TPatchDownload(TSecureRequester& requester, const std::atomic<bool>& stop, ReplyAborter* aborter = nullptr);

  // Fetches Url into Target; true when the whole file arrived.
  bool Fetch(const std::string& url, const std::string& target);

  TransferEvent OnProgress;
  DownloadState State() const { return state_; }
  // The byte count of the progress event before the latest.
  std::int64_t PreviousWorkCount() const { return previousCount_; }

 private:
  void Try(const std::string& url, const std::string& target);

  TSecureRequester& requester_;
  const std::atomic<bool>& stop_;
  ReplyAborter* aborter_;
  DownloadState state_ = DownloadState::Idle;
  std::int64_t count_ = 0;
  std::int64_t previousCount_ = 0;
};

}  // namespace update
