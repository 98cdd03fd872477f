/*
 * Finds the update program, swaps in a newer signed copy that waits beside it, and starts it or
 * sends it commands through the host. LocateUpdater fills updaterPath_, and an empty path turns
 * starting and reminding off. Start loads the automatic choice into memory, SetAutomaticUpdates
 * changes it there and Close writes it back. Failing settings fall back to defaults and do not
 * stop the program.
 */
#include "app/help/updatercontrol.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "base/regini.h"
#include "base/signing/stagedupdate.h"
#include "platform/identifiers.h"

namespace help {
namespace {

bool Exists(const std::string& path) {
  // With an error code a failing lookup gives false and does not throw.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

void RemoveQuietly(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
}

}  // namespace

bool PutInPlace(const std::string& pending, const std::string& target, const signing::Ed25519Verifier& verifier) {
  const std::string signature = pending + signing::kStagedSignatureSuffix;
  if (Exists(pending)) {
    if (signing::VerifyStagedFile(pending, verifier)) {
      // rename replaces Target in one step: there is never a moment without a program.
      std::error_code error;
      std::filesystem::rename(pending, target, error);
      // A failed move leaves both the waiting file and its signature, so a later call can try
      // again.
      if (error) return false;
    } else {
      RemoveQuietly(pending);
    }
    // The signature goes whether its file was accepted or rejected, so it cannot be paired with a
    // later waiting file.
    RemoveQuietly(signature);
  }
  // A rejected file that could not be deleted also gives false, even when an installed program
  // exists.
  return Exists(target) && !Exists(pending);
}

TUpdaterControl::TUpdaterControl(IUpdaterHost& host, const signing::Ed25519Verifier& verifier,
                                 std::string programFolder, std::string registryKey)
    : host_(&host),
      verifier_(verifier),
      programFolder_(std::move(programFolder)),
      registryKey_(std::move(registryKey)) {}

// Always an absolute path: the program is started by it, never looked up.
std::string TUpdaterControl::ProgramPath() const {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(programFolder_, error);
  return ((error ? std::filesystem::path(programFolder_) : folder) / ids::kUpdaterProgramName).string();
}

double TUpdaterControl::LastCheck() const {
  try {
    TRegIniFile settings(registryKey_);
    double value = 0;
    // The size is checked first, so a value of another type is not read as a time.
    if (settings.GetValueSize(ids::kUpdateSection, ids::kLastUpdateCheckValue) !=
        static_cast<std::int32_t>(sizeof value))
      return 0;
    if (settings.ReadBinary(ids::kUpdateSection, ids::kLastUpdateCheckValue, &value, sizeof value) !=
        static_cast<std::int32_t>(sizeof value))
      return 0;
    return value;
  } catch (const std::exception&) {
    // Unreadable counts as never checked.
    return 0;
  }
}

bool TUpdaterControl::LocateUpdater(bool locate) {
  if (locate) {
    updaterPath_ = ProgramPath();
    if (!PutInPlace(signing::StagedPathOf(updaterPath_), updaterPath_, verifier_)) updaterPath_.clear();
  }
  // With no stored check LastCheck is 0, so the difference is the whole day number and the
  // reminder is due.
  return !updaterPath_.empty() && host_->Now() - LastCheck() > kUpdateReminderAfterDays;
}

void TUpdaterControl::SetAutomaticUpdates(bool on) {
  automatic_ = on;
  if (!on) {
    TellUpdater(true);
    return;
  }
  // Checked again because a new copy may have arrived since the program was located.
  if (!updaterPath_.empty() && PutInPlace(signing::StagedPathOf(updaterPath_), updaterPath_, verifier_))
    host_->StartProgram(updaterPath_, {});
}

void TUpdaterControl::TellUpdater(bool remove) {
  host_->SendToRunningUpdater(remove ? ids::kUpdaterRemoveCommand : ids::kUpdaterExitCommand);
}

void TUpdaterControl::CheckForUpdatesNow() {
  if (!updaterPath_.empty()) host_->StartProgram(updaterPath_, {ids::kUpdaterCheckCommand});
}

bool TUpdaterControl::ConfirmUpdateBeforeFiling(const std::function<TUpdateAnswer(const std::string&)>& ask) {
  if (!LocateUpdater(true)) return true;
  switch (ask(kUpdateReminder)) {
    // Filing stops here so that the check can run first.
    case TUpdateAnswer::Yes: CheckForUpdatesNow(); return false;
    case TUpdateAnswer::No: return true;
    case TUpdateAnswer::Cancel: return false;
  }
  return false;
}

void TUpdaterControl::Start() {
  LocateUpdater(true);
  bool automatic = true;
  try {
    automatic = TRegIniFile(registryKey_).ReadBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, true);
  } catch (const std::exception&) {
    // The default stands.
  }
  automatic_ = automatic;
}

void TUpdaterControl::Close() {
  try {
    TRegIniFile(registryKey_).WriteBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, automatic_);
  } catch (const std::exception&) {
    // The choice is lost; the update program is still told.
  }
  // Sent after the attempt to store the choice, whether or not that worked.
  TellUpdater(false);
}

}  // namespace help
