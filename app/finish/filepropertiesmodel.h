// The file properties of a return's family: working copies of each
// client's filing method, statuses, lock, correlation id and history
// comments, one tab per client, and the family's one password. The copies
// are written back only by Store, except the filing method, which applies
// at once so the status line gives the right advice.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/header/history.h"
#include "platform/com/comptr.h"

class IKBClient;
class IKBFile;

namespace file_properties {

// Client-information item 108: the correlation id of the internet filing.
inline constexpr std::int32_t kInfoCorrelationId = 108;

// One family file.
struct TFileInformation {
  com::ComPtr<IKBFile> File;
  std::u16string LoadedName;
  std::u16string FileName;  // the name to save under
};

// One entry of a client's history: a stored record of the client, or the
// pending change (Stored null) whose comment is the client's pending one.
struct THistoryEntry {
  TClientHistoryRecord Record;
  TClientHistoryRecord* Stored = nullptr;
  std::string Comment;
};

// The client-information items the dialog edits.
struct TClientValues {
  std::int64_t FilingMethod = 0;  // 112
  std::int64_t Status = 0;        // 7
  std::int64_t FilingStatus = 0;  // 8
  std::string CorrelationId;      // 108
  std::string Invoice;            // 35
  std::int64_t Time = 0;          // 20, seconds
  bool Locked = false;            // 19
  std::string Preparer;           // 10
  std::string Partner;            // 9
};

// One client tab.
struct TClientInformation {
  IKBClient* Client = nullptr;
  std::size_t FileIndex = 0;
  TClientValues Info;
  std::vector<THistoryEntry> History;
};

// Why the dialog's password fields stop OK, with the tab to show.
enum class TPasswordFault : std::uint8_t { ConfirmDiffers, CurrentPasswordWrong };
struct TPasswordRefusal {
  TPasswordFault Fault = TPasswordFault::ConfirmDiffers;
  std::size_t Tab = 0;
  bool operator==(const TPasswordRefusal&) const = default;
};

// The history list's columns.
enum THistoryColumn : int { hcDate = 0, hcPreparer = 1, hcAction = 2, hcElapsed = 3 };

// One shown row of the history list.
struct THistoryRow {
  std::size_t Entry = 0;  // index into History
  std::string Date, Preparer, Action, Elapsed;
};

// The history list's sort: a second click on its column reverses it.
struct THistorySort {
  int Column = hcDate;
  bool Descending = false;
  void Click(int column);
};

// The family of File as the file's module gives it (the file alone when
// the module gives none).
std::vector<com::ComPtr<IKBFile>> FamilyFilesOf(IKBFile& file);

// The packed choice lists of the status combos (identifier byte, text, zero
// byte ...).
std::string ClientStatusChoices();
std::string FilingStatusChoices();
// The history action a new status adds; 0 for none.
std::uint8_t HistoryActionOfStatus(std::int64_t status);

class TFilePropertiesModel {
 public:
  TFilePropertiesModel();
  ~TFilePropertiesModel();

  // The clock that dates the pending change and new history records.
  std::function<double()> Now;

  // Loads the family; every file is first handed the family list.
  void SetFiles(const std::vector<com::ComPtr<IKBFile>>& files);

  // "%s File properties" with the module's product name.
  std::string Caption() const { return caption_; }
  std::size_t TabCount() const { return clients_.size(); }
  // "&%d. %s": the 1-based position and the client's name.
  std::string TabCaption(std::size_t tab) const;
  // The tab of Client, searched from the last tab down; the first when none.
  std::size_t TabOf(IKBClient* client) const;
  TClientInformation& Tab(std::size_t tab) { return clients_.at(tab); }
  const TClientInformation& Tab(std::size_t tab) const { return clients_.at(tab); }
  const TFileInformation& FileOf(std::size_t tab) const { return files_.at(clients_.at(tab).FileIndex); }

  // The group caption: the client's name, with its reference in brackets.
  std::string GroupCaption(std::size_t tab) const;
  // The readiness line for the filing method shown.
  std::string StatusLine(std::size_t tab, bool paperChecked) const;
  // The listed history rows (dated, with an action 1 to 34), sorted.
  std::vector<THistoryRow> HistoryRows(std::size_t tab, const THistorySort& sort) const;
  // The lock the module gives a client of the tab for the statuses.
  bool LockForStatus(std::size_t tab, std::int64_t status, std::int64_t filingStatus) const;

  // Applies the tab's filing method to its client at once and recalculates.
  void ApplyFilingMethod(std::size_t tab);

  // The family's one password and its confirmation as typed. Files keep
  // the password they have unless the user typed into either field.
  void SetPassword(const std::u16string& password, const std::u16string& confirm);
  bool PasswordEdited() const { return passwordEdited_; }
  const std::u16string& Password() const { return password_; }
  const std::u16string& Confirm() const { return confirm_; }
  // True when a file of the family has a password, which can be removed.
  bool HasPassword() const;
  // The password is to be removed, on the strength of the current one
  // typed; Store then saves every file of the family without one.
  void SetPasswordRemoval(bool remove, const std::u16string& current);
  bool RemovesPassword() const { return removePassword_; }

  // Writes the copies back, or refuses and stores nothing: when the
  // password and its confirmation differ (regardless of letter case), or
  // when the password is to be removed and the current password typed is
  // not every protected file's. The refusal names the tab to show (the
  // first file's first client).
  std::optional<TPasswordRefusal> Store();

 private:
  void AddClient(IKBClient* client, std::size_t fileIndex);
  std::vector<THistoryEntry> ReadHistory(IKBClient& client) const;
  bool PasswordsAgree() const;
  bool CurrentPasswordAgrees() const;
  void StoreFiles();
  // True when the client's lock changed with its status.
  bool StoreClient(TClientInformation& information);

  std::string caption_;
  std::vector<TFileInformation> files_;
  std::vector<TClientInformation> clients_;
  std::u16string password_;
  std::u16string confirm_;
  bool passwordEdited_ = false;
  bool removePassword_ = false;
  std::u16string current_;
};

}  // namespace file_properties
