/*
 * Runs one update check on its own thread: it gathers the installed versions, asks the update
 * service about them, downloads what is needed and has Patcher judge the result. The data goes
 * from versions_ to serverPatches_, then to downloads_, and from there into a list of files with
 * one entry per address. Steps that fail report a state and mostly set stop_, which later steps
 * test before going on. Refusals are recorded only after the comparison, because they join what
 * was downloaded with what Patcher refused. Report passes states to the receiver's thread, while
 * Log writes to the patch log in the program folder.
 */
#include "updater/check/checkthread.h"

#include <QNetworkProxy>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/daycount.h"
#include "base/lineend.h"
#include "base/signing/builtinkey.h"
#include "platform/fileaccess.h"
#include "qtshared/securerequest.h"
#include "updater/check/damageddownloads.h"
#include "updater/check/hostchecks.h"
#include "updater/check/patchdownload.h"
#include "updater/check/refusedpatches.h"
#include "updater/check/updateservice.h"
#include "updater/install/filenames.h"
#include "updater/install/patchlog.h"
#include "updater/patch/signedpatch.h"

using namespace update;

namespace {

constexpr char kEmptyList[] = "  Empty";

std::string RecordsText(const std::vector<std::unique_ptr<TPatchRecord>>& records) {
  if (records.empty()) return kEmptyList;
  std::string text;
  for (const auto& record : records) text += PatchRecordText(*record);
  return text;
}

const char* ActionLabel(std::uint8_t action) {
  switch (action) {
    case patch::kActionInstall: return "  Install: ";
    case patch::kActionDelete: return "  Delete file: ";
    case patch::kActionInstalledIsNewer: return "  Newer: ";
    default: return "  Nothing: ";
  }
}

// With neither an update ready nor a version conflict, the outcome hangs on whether files were
// listed for download: if so the update cannot be completed, otherwise the program is current.
UpdateState StateOfResult(patch::CheckResult result, bool downloaded) {
  if (result == patch::kUpdateReady) return kStateUpdateReady;
  if (result == patch::kStructureVersionsDisagree) return kStatePatchVersionError;
  return downloaded ? kStateCannotComplete : kStateCurrent;
}

// The bare name is the key under which refusals and damaged arrivals are recorded, as well as the
// name shown in reports.
std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

TCheckUpdateThread::TCheckUpdateThread(const signing::PublicKey& updateKey) : Patcher(updateKey) {}

TCheckUpdateThread::TCheckUpdateThread() : TCheckUpdateThread(signing::BuiltInUpdateKey()) {}

// The thread works on this object's members, so it must have ended before they are destroyed; the
// destructor's body runs ahead of that.
TCheckUpdateThread::~TCheckUpdateThread() {
  Stop();
  wait();
}

// An exception must not leave the thread's function, so whatever Check lets through ends as a
// logged and reported error. The records are released on that path too.
void TCheckUpdateThread::Execute() {
  Patcher.OnLog = [this](const std::string& text) { Log(text); };
  Patcher.StopScan = [this] { return Stopping(); };
  try {
    Check();
  } catch (const std::exception& error) {
    Log(std::string("Error: ") + error.what());
    Report(kStateError, error.what());
  }
  serverPatches_.clear();
  downloads_.clear();
}

// A patch or backup folder that is there but is no folder of its own (a
// link, a file) would lead downloads, renames and removals out of the
// program folder: the check names it and stops.
bool TCheckUpdateThread::FoldersAreReal() {
  for (const std::string& folder : {Patcher.PatchDir(), Patcher.BackupDir}) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link counts as present even when its target
    // is gone. A folder that does not exist yet passes.
    const bool present = !folder.empty() && std::filesystem::exists(std::filesystem::symlink_status(folder, error));
    if (!present || patch::IsRealFolder(folder)) continue;
    const std::string text = folder + " is not a folder of the program folder: nothing is downloaded through it";
    Log(text);
    Report(kStateError, text);
    stop_ = true;
    return false;
  }
  return true;
}

void TCheckUpdateThread::Check() {
  if (!FoldersAreReal()) return;
  Report(kStateGathering);
  versions_.clear();
  Patcher.GetVersions(versions_);
  if (stop_) return;
  std::string query = std::string("Query") + kLineEnd;
  for (const auto& version : versions_) query += "   " + VersionText(*version) + kLineEnd;
  Log(query);

  if (!HasLocalAddress()) {
    Report(kStateNoConnection);
    stop_ = true;
    return;
  }
  Report(kStateChecking);
  SecureRequestSettings connection;
  connection.ExtraCaFile = QString::fromStdString(Settings.ExtraCaFile);
  TSecureRequester requester(connection);
  CallService(requester);
  Log(std::string("Response:") + kLineEnd + RecordsText(serverPatches_));
  // The response is logged before this test so that a failed call leaves its trace too. A service
  // that calls itself unavailable does not set stop_: the check goes on with an empty list and
  // judges the patch files already there.
  if (stop_) return;

  // An empty answer deletes no local patch file.
  if (!serverPatches_.empty()) Patcher.MergeServerPatches(serverPatches_, true, downloads_);
  Log(std::string("Download:") + kLineEnd + RecordsText(downloads_));
  std::vector<std::string> refused;
  std::vector<FileDownload> files = FilesToDownload();
  // Rights are asked for all three folders before anything is fetched. Without them a needed
  // download ends the check here, while patch files already present are still compared below.
  const bool mayInstall = HasAdminRights({Patcher.ProgramDir(), Patcher.PatchDir(), Patcher.BackupDir});
  if (!files.empty()) {
    if (!mayInstall) {
      Report(kStateNeedsAdministrator);
      return;
    }
    Report(kStateDownloading);
    DownloadAll(requester, files, refused);
  }

  // Without a window state, or once it says the user aborted, nothing is compared and the result
  // counts as nothing to do.
  const bool compare = WindowState != nullptr && WindowState->load() != kStateUserAborted;
  // Cleared just before the comparison, so that RecordRefusals does not take an earlier run's
  // refusals for this one's.
  Patcher.ClearRefusals();
  const patch::CheckResult result = compare ? Patcher.SetUpdateReady(false, false) : patch::kNothingToDo;
  RecordRefusals(files, refused);
  if (result == patch::kUpdateReady && !mayInstall) {
    // What the owner downloaded waits for someone who may install it.
    Patcher.SetUpdateReady(true, false);
    Report(kStateNeedsAdministrator);
  } else if (refused.empty() || result == patch::kUpdateReady) {
    // A refused file holds back nothing else: its reasons are logged.
    Report(StateOfResult(result, !files.empty()));
  } else {
    std::string reasons;
    for (const std::string& reason : refused) reasons += (reasons.empty() ? "" : "; ") + reason;
    Report(kStateError, reasons);
  }
  LogSummary();
}

// Gathers the records by address: three records with one URL give one file whose Blocks holds
// three checksums, which HoldsListedBlocks later looks for in the download.
std::vector<FileDownload> TCheckUpdateThread::FilesToDownload() {
  // A patch file of several blocks is listed once per block: it is fetched once.
  std::vector<FileDownload> files;
  for (const auto& record : downloads_) {
    const std::string url = record->URLs.empty() ? std::string() : record->URLs.front();
    const auto same =
        std::find_if(files.begin(), files.end(), [&url](const FileDownload& file) { return file.Url == url; });
    if (same != files.end()) {
      same->Blocks.push_back(record->PatchFile.CompressedCRC);
      continue;
    }
    // Downloads go to the patch folder only, never to the working folder.
    const std::optional<std::string> target =
        Patcher.PatchDir().empty() ? std::nullopt : UrlToFileName(Patcher.PatchDir(), url);
    // A name that cannot be made stays as an empty Target; DownloadAll takes that as a refused
    // name and stops there.
    files.push_back({url, target.value_or(std::string()), {}, {record->PatchFile.CompressedCRC}});
  }
  return files;
}

// Matches downloads to refusals by comparing path texts, so Target must be spelled just as Patcher
// spells the path. Each match is remembered for later checks and its reason added to the list
// Check reports.
void TCheckUpdateThread::RecordRefusals(const std::vector<FileDownload>& files,
                                        std::vector<std::string>& refused) const {
  const RefusedPatches refusals(Patcher.RegistryKey);
  for (const FileDownload& file : files) {
    if (file.Identity.empty()) continue;  // not downloaded whole
    const auto refusal = std::find_if(Patcher.Refusals().begin(), Patcher.Refusals().end(),
                                      [&file](const patch::PatchRefusal& each) { return each.path == file.Target; });
    const std::string name = FileNameOf(file.Target);
    if (refusal == Patcher.Refusals().end()) {
      // No refusal stands for this path now, so an older record under the same name is dropped.
      refusals.Forget(name);
      continue;
    }
    // The identity stored here is what lets TakeUnlessRefusedBefore recognise the same bytes at a
    // later check.
    refusals.Remember(name, file.Identity, refusal->kind);
    refused.push_back(RefusalText(name, refusal->kind));
  }
}

void TCheckUpdateThread::CallService(TSecureRequester& requester) {
  try {
    TUpdateService service(requester, ServiceEndpoint(Settings.ServiceAddress), &aborter_);
    if (!service.ServerAvailable(Patcher.ProductName)) {
      Report(kStateServerUnavailable);
      return;
    }
    std::vector<const TFileVersion*> versions;
    // These pointers are borrowed from versions_, which must stay unchanged until the call has
    // returned.
    for (const auto& version : versions_) versions.push_back(version.get());
    checkupdate::PatchRecordAnswer answer =
        service.CheckModuleArray({Patcher.ProductName, Patcher.ProductPassword, ClientPlatform()}, versions);
    // Taken over before the error is looked at, so the records that came with a rejected request
    // still reach the log.
    serverPatches_ = std::move(answer.records);
    if (answer.error != 0) {
      Report(kStateInvalidProduct);
      stop_ = true;
    }
  } catch (const EUpdateServiceError& error) {
    Log(std::string("Service: ") + error.what());
    // A certificate that is not trusted is no lost connection: say which.
    if (error.Secure()) Report(kStateError, error.what());
    else Report(kStateCannotConnect);
    stop_ = true;
  } catch (const std::exception& error) {
    Log(std::string("Service: ") + error.what());
    Report(kStateCannotConnect);
    stop_ = true;
  }
}

void TCheckUpdateThread::DownloadAll(TSecureRequester& requester, std::vector<FileDownload>& files,
                                     std::vector<std::string>& refused) {
  // Set only now, so the service calls made earlier with this requester went out before these
  // proxy settings applied.
  requester.SetProxy(Settings.UseProxy
                         ? QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(Settings.ProxyHost),
                                         static_cast<quint16>(Settings.ProxyPort))
                         : QNetworkProxy(QNetworkProxy::NoProxy));
  TPatchDownload download(requester, stop_, &aborter_);
  const RefusedPatches refusals(Patcher.RegistryKey);
  // Arrivals are counted by day: floor drops the time of day, so 37900.75 becomes 37900.
  const DamagedDownloads damaged(Patcher.RegistryKey, static_cast<std::int32_t>(std::floor(LocalNowDateTime())));
  const int total = static_cast<int>(files.size());
  int current = 0;
  // The callback holds total and current by reference, so it must not be called after this
  // function returns. It repeats the present state with fresh byte counts.
  download.OnProgress = [&](std::int64_t count, std::int64_t expected) {
    transferCount_ = count;
    transferExpected_ = expected;
    Report(presentState_, {}, total, current);
  };
  for (FileDownload& file : files) {
    if (stop_) break;
    ++current;
    const std::string& url = file.Url;
    if (file.Target.empty()) {
      Log("Refused download name; URL=" + url);
      Report(kStateDownloadFailed, url);
      stop_ = true;
      break;
    }
    const std::string name = FileNameOf(file.Target);
    // The daily limit binds background checks only; any other check tries the file again. Reaching
    // it also ends the downloads still to come.
    if (Background && damaged.ArrivalsToday(name) >= kDamagedArrivalsPerDay) {
      Log("Arrived damaged too often today, not downloaded: " + file.Target + "; URL=" + url);
      Report(kStateError, DamagedTooOftenText(name));
      stop_ = true;
      break;
    }
    // Reset before the report, or the new file would first appear with the last one's byte counts.
    transferCount_ = transferExpected_ = 0;
    Report(kStateDownloadingFile, name, total, current);
    const bool fetched = download.Fetch(url, file.Target);
    // The blocks are checked before the refusal test, so a file damaged on the way is never
    // remembered as refused.
    if (fetched && HoldsListedBlocks(file)) {
      Log("Succeeded=" + file.Target + "; URL=" + url);
      damaged.Forget(name);
      TakeUnlessRefusedBefore(file, refusals, refused);
    } else if (fetched) {
      // Short of a listed block, or a block's bytes changed: damaged on the
      // way, not refused.
      std::error_code error;
      // With an error code the removal does not throw, so the damage is still recorded and
      // reported when the file cannot be deleted.
      std::filesystem::remove(file.Target, error);
      damaged.Record(name);
      Log("Damaged=" + file.Target + "; URL=" + url +
          "\r\n  The file does not hold every block the update service listed intact; it is downloaded again at the "
          "next check.");
      Report(kStateError, DamagedText(name));
      stop_ = true;
    } else {
      Log("Failed=" + file.Target + "; URL=" + url);
      Report(kStateDownloadFailed, name);
      stop_ = true;
    }
  }
}

// A download identical to a file refused before is deleted unread; any
// other is kept for the scan, its identity noted should the scan refuse it.
void TCheckUpdateThread::TakeUnlessRefusedBefore(FileDownload& file, const RefusedPatches& refusals,
                                                 std::vector<std::string>& refused) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(file.Target);
  // An unreadable file keeps an empty Identity, and RecordRefusals passes over it.
  if (!bytes) return;
  const std::string identity =
      ContentIdentity(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  const std::string name = FileNameOf(file.Target);
  const std::optional<patch::RefusalKind> before = refusals.RefusedBefore(name, identity);
  if (!before) {
    // A filled Identity marks the file as arrived whole and not refused before; RecordRefusals
    // relies on that.
    file.Identity = identity;
    return;
  }
  std::error_code error;
  std::filesystem::remove(file.Target, error);
  Log("Refused before, deleted again: " + file.Target + "; URL=" + file.Url);
  // The file is gone before the comparison, so its reason must be added here or Check would not
  // report it. stop_ stays unset and the next file is still fetched.
  refused.push_back(RefusedBeforeText(name, *before));
}

// A file that cannot be read counts as not holding its blocks, so DownloadAll treats it as
// damaged.
bool TCheckUpdateThread::HoldsListedBlocks(const FileDownload& file) const {
  const std::optional<std::string> bytes = platform::ReadWholeFile(file.Target);
  return bytes && patch::HoldsBlocks(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                                     file.Blocks);
}

void TCheckUpdateThread::Report(UpdateState state, const std::string& text, int total, int current) {
  // A held error state stays the present state for the rest of the run.
  if (presentState_ < kFirstHeldState) presentState_ = state;
  // The state is kept even when nobody listens, as LogSummary and later reports use it. A later
  // state still goes to the receiver as given, even while a held one stays present.
  if (Receiver == nullptr || !OnReport) return;
  const CheckReport report{state, text, total, current, transferCount_, transferExpected_};
  // The handler and the report are copied into the call, which runs later on the receiver's
  // thread, when the counters here may have moved on.
  QMetaObject::invokeMethod(
      Receiver, [handler = OnReport, report] { handler(report); }, Qt::QueuedConnection);
}

void TCheckUpdateThread::Log(const std::string& text) {
  AppendLog(patch::PathIn(Patcher.ProgramDir(), patch::kPatchLogName), text);
}

void TCheckUpdateThread::LogSummary() {
  // Shows the present state, so a held error appears here even if another state was reported after
  // it. The table is indexed by state and must follow the order of the states.
  std::string text = std::string(kStateTexts[presentState_]) + kLineEnd;
  TPatchCollection& patches = Patcher.GetPatches();
  for (std::int32_t i = 0; i < patches.Count(); ++i)
    text += std::string(ActionLabel(patches.Record(i)->Action)) + " " + PatchRecordText(*patches.Record(i));
  Log(text);
}
