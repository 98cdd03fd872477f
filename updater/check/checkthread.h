// TCheckUpdateThread: one check for updates, on a thread of its own. It
// describes the installed files, asks the update service for patches,
// downloads the missing ones into the patch folder, decides whether an
// update is ready and reports every state. It owns its patcher, its network
// access and its stop flag; it never touches a widget: reports travel as
// queued calls to the receiver's thread, and the window's state is read
// through one atomic value.
#pragma once

#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "updater/check/blockingreply.h"
#include "updater/check/hostchecks.h"
#include "updater/check/lowpriority.h"
#include "updater/check/updatesettings.h"
#include "updater/check/updatestate.h"
#include "updater/install/patcher.h"

class TSecureRequester;

namespace update {

// One patch file to download: its address, its path in the patch folder
// (empty when the address names none there) and, once it has arrived whole,
// its identity (refusedpatches.h). A download that does not hold every
// block listed intact is damaged: it is deleted and fetched again at the
// next check, never taken as refused.
struct FileDownload {
  std::string Url;
  std::string Target;
  std::string Identity;
  // The compressed CRCs of the blocks the service lists for the file.
  std::vector<std::uint32_t> Blocks;
};

class RefusedPatches;

// One report: the state, its text argument (a file name or a reason), the
// counts of the step, and the bytes of the running transfer.
struct CheckReport {
  UpdateState State = kStateNone;
  std::string Text;
  int Total = 0;
  int Current = 0;
  std::int64_t TransferCount = 0;
  std::int64_t TransferExpected = 0;
};

}  // namespace update

class TCheckUpdateThread : public QThread {
 public:
  // Patch files must be signed with UpdateKey's private half.
  explicit TCheckUpdateThread(const signing::PublicKey& updateKey);
  TCheckUpdateThread();  // trusts the built-in update key
  ~TCheckUpdateThread() override;

  // Set before the start: the folders, product name and password, and
  // registry key of the patcher; the service address, extra CA and proxy.
  TPatcher Patcher;
  update::UpdateSettings Settings;
  // Set for the timer's checks: the thread runs at low priority, and a file
  // that arrived damaged too often today is left until tomorrow.
  bool Background = false;
  // The window's present state; null when there is no window.
  const std::atomic<std::uint8_t>* WindowState = nullptr;
  // Reports run on Receiver's thread; without a receiver there are none.
  QObject* Receiver = nullptr;
  std::function<void(const update::CheckReport&)> OnReport;
  // The network test (tests replace it).
  std::function<bool()> HasLocalAddress = update::HasLocalAddress;

  // Asks the check to stop at its next step; a running call or transfer is
  // broken off.
  void Stop() {
    stop_ = true;
    aborter_.Abort();
  }
  bool Stopping() const { return stop_; }

  // The whole check, on the calling thread (run() calls it).
  void Execute();

 protected:
  // A check that the user did not ask for (the timer's) reads every file of
  // the program folder at low priority: the main program that started this
  // one may still be drawing its window. One the user asked for, and waits
  // for, runs as the program does.
  void run() override {
    if (Background) update::RunThreadAtLowPriority();
    Execute();
  }

 private:
  void Check();
  bool FoldersAreReal();
  void CallService(TSecureRequester& requester);
  // The patch files of the downloads, each once.
  std::vector<update::FileDownload> FilesToDownload();
  // Fetches the files in turn until one fails; the reasons for files
  // refused before go to Refused.
  void DownloadAll(TSecureRequester& requester, std::vector<update::FileDownload>& files,
                   std::vector<std::string>& refused);
  void TakeUnlessRefusedBefore(update::FileDownload& file, const update::RefusedPatches& refusals,
                               std::vector<std::string>& refused);
  bool HoldsListedBlocks(const update::FileDownload& file) const;
  // Remembers the downloads the last scan refused (each the reason the
  // window shows) by their identity, and forgets the refusals of those it
  // took.
  void RecordRefusals(const std::vector<update::FileDownload>& files, std::vector<std::string>& refused) const;
  void Report(update::UpdateState state, const std::string& text = {}, int total = 0, int current = 0);
  void Log(const std::string& text);
  void LogSummary();

  std::atomic<bool> stop_{false};
  update::ReplyAborter aborter_;
  update::UpdateState presentState_ = update::kStateNone;
  std::int64_t transferCount_ = 0;
  std::int64_t transferExpected_ = 0;
  std::vector<std::unique_ptr<TFileVersion>> versions_;
  std::vector<std::unique_ptr<TPatchRecord>> serverPatches_;
  std::vector<std::unique_ptr<TPatchRecord>> downloads_;
};
