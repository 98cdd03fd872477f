/*
 * Holds an editable copy of the properties of a family of files and writes it back on request.
 * SetFiles reads each file, with its client and spouse, into files_ and clients_; the index in
 * clients_ is the tab number that other methods take. Edits stay in those copies until Store,
 * except the filing method, which ApplyFilingMethod writes at once. Store checks the passwords,
 * writes the files, then the clients, and ends by recalculating or notifying. SetFiles must have
 * received at least one file before Store, which starts from the first one.
 */
#include "app/finish/filepropertiesmodel.h"

#include <algorithm>
#include <cmath>

#include "app/finish/finishpage.h"
#include "app/lib/text/clientname.h"
#include "base/datefmt.h"
#include "base/daycount.h"
#include "base/strutil.h"
#include "framework/errors.h"
#include "framework/header/clientinfo.h"
#include "framework/header/filepassword.h"
#include "framework/messages.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/variantarray.h"
#include "platform/cp1252.h"

namespace file_properties {
namespace {

constexpr char kHistoryDateFormat[] = "dd/mm/yy hh:mm";
// The announcement each file makes when nothing needs recalculating.
constexpr std::intptr_t kChangedNotice = 1;

// Builds one list entry as an id byte, the text and a closing NUL: id 3 with "Printed" takes 1 + 7
// + 1 = 9 bytes. The count constructor keeps an id of zero as a real byte, so a joined list must
// be measured by size() and not as a C string.
std::string PackedChoice(std::uint8_t id, const char* text) {
  return std::string(1, static_cast<char>(id)) + text + '\0';
}

// Gives a reference to the value the client hands out, so the same helper serves the reads in
// ReadValues and the writes in StoreClient.
TKBVariant& Item(IKBClient& client, std::int32_t item) { return *client.GetInformationValue(item); }

// Takes a snapshot of the client's values; changing it does not touch the client until StoreClient
// copies the fields back.
TClientValues ReadValues(IKBClient& client) {
  TClientValues values;
  values.FilingMethod = Item(client, kInfoFilingMethod).GetInteger();
  values.Status = Item(client, ciClientStatus).GetInteger();
  values.FilingStatus = Item(client, ciEFILEStatus).GetInteger();
  values.CorrelationId = Item(client, kInfoCorrelationId).GetString();
  values.Invoice = Item(client, ciInvoiceNumber).GetString();
  values.Time = Item(client, ciEditTime).GetInteger();
  values.Locked = Item(client, ciDataLocked).GetBoolean();
  values.Preparer = Item(client, ciPreparer).GetString();
  values.Partner = Item(client, ciPartner).GetString();
  return values;
}

}  // namespace

// Each entry pairs a copy of the record with a pointer to the client's own one, through which
// StoreClient later writes an edited comment. Those records must therefore outlive the model's use
// of the history.
std::vector<THistoryEntry> TFilePropertiesModel::ReadHistory(IKBClient& client) const {
  std::vector<THistoryEntry> history;
  if (TKBCollection* records = client.GetHistoryRecords()) {
    for (std::int32_t i = 0; i < records->Count(); ++i) {
      auto* record = static_cast<TClientHistoryRecord*>(records->At(i));
      history.push_back({*record, record, record->Comment});
    }
  }
  // The current session gets an entry of its own, always the last. It has no stored record behind
  // it, and StoreClient knows it by that.
  THistoryEntry pending;
  pending.Record.Action = caModified;
  pending.Record.DateTime = Now();
  pending.Record.Elapsed = client.Get_SessionTime();
  pending.Comment = client.GetHistoryComment();
  history.push_back(std::move(pending));
  return history;
}

namespace {

// NaN already fails the test for a positive date; isfinite is there for infinity. HistoryRows
// formats only dates that pass, and a record whose action is outside the known range gets no row.
bool Listed(const TClientHistoryRecord& record) {
  return record.DateTime > 0 && std::isfinite(record.DateTime) && record.Action > caNoAction &&
         record.Action <= caHighClientAction;
}

// Returns a negative, zero or positive order. Text columns are compared with accents and case
// folded away, and a column without its own case sorts by date.
int CompareRows(const THistoryRow& a, const THistoryRow& b, const std::vector<THistoryEntry>& history, int column) {
  const TClientHistoryRecord& ra = history[a.Entry].Record;
  const TClientHistoryRecord& rb = history[b.Entry].Record;
  switch (column) {
    case hcPreparer:
      return platform::cp1252::FoldAccentsUpper(a.Preparer).compare(platform::cp1252::FoldAccentsUpper(b.Preparer));
    case hcAction:
      return platform::cp1252::FoldAccentsUpper(a.Action).compare(platform::cp1252::FoldAccentsUpper(b.Action));
    // Subtracting the two tests gives -1, 0 or 1 without the overflow a plain difference could
    // have: 5 against 3 is 1 - 0 = 1.
    case hcElapsed: return (ra.Elapsed > rb.Elapsed) - (ra.Elapsed < rb.Elapsed);
    default: return (ra.DateTime > rb.DateTime) - (ra.DateTime < rb.DateTime);
  }
}

}  // namespace

void THistorySort::Click(int column) {
  // Must run before Column is overwritten, since it compares with the old column. A second click
  // on a column flips the direction, and a click on another starts ascending.
  Descending = column == Column ? !Descending : false;
  Column = column;
}

// Collects the family members that offer IKBFile, passing over null headers and those that refuse
// the interface. The result is never empty.
std::vector<com::ComPtr<IKBFile>> FamilyFilesOf(IKBFile& file) {
  std::vector<IKBFileHeader*> headers;
  file.GetFamilyFiles(headers);
  std::vector<com::ComPtr<IKBFile>> files;
  for (IKBFileHeader* header : headers) {
    com::ComPtr<IKBFile> member;
    if (header && header->QueryInterface(IKBFile::kIid, member.PutVoid()) == S_OK) files.push_back(std::move(member));
  }
  // With no usable member the file stands as its own family, which matters because SetFiles
  // ignores an empty list.
  if (files.empty()) files.emplace_back(&file);
  return files;
}

// The label shown may differ from the constant's name: csReadyToPrint reads "Ready to file" and
// csCarriedForward reads "Brought forward".
std::string ClientStatusChoices() {
  return PackedChoice(csUnknown, "Unknown") + PackedChoice(csCarriedForward, "Brought forward") +
         PackedChoice(csWorkInProcess, "Work in process") + PackedChoice(csReadyToPrint, "Ready to file") +
         PackedChoice(csPrinted, "Printed") + PackedChoice(csCompleted, "Completed") +
         PackedChoice(csNotFiling, "Not filing");
}

std::string FilingStatusChoices() {
  return PackedChoice(esUnknown, "Unknown") + PackedChoice(esNotEligible, "Not eligible") +
         PackedChoice(esEligible, "Eligible") + PackedChoice(esInRTU, "Ready to transmit") +
         PackedChoice(esTransmitted, "Transmitted") + PackedChoice(esAccepted, "Accepted") +
         PackedChoice(esNotAccepted, "Not accepted") + PackedChoice(esPaperFiled, "Paper filed");
}

// Maps a client status to the history action that records reaching it. Other statuses give
// caNoAction, and StoreClient adds a record only for a nonzero action.
std::uint8_t HistoryActionOfStatus(std::int64_t status) {
  switch (status) {
    case csInPreparerReview: return caInPreparerReview;
    case csInPartnerReview: return caInPartnerReview;
    case csReadyToPrint: return caReadyToPrint;
    case csCompleted: return caCompleted;
    default: return caNoAction;
  }
}

// Now is a callable member used both for the pending entry in ReadHistory and for the action
// StoreClient records, so replacing it changes both times.
TFilePropertiesModel::TFilePropertiesModel() : Now(LocalNowDateTime) {}

TFilePropertiesModel::~TFilePropertiesModel() {
  std::fill(password_.begin(), password_.end(), u'\0');
  std::fill(confirm_.begin(), confirm_.end(), u'\0');
  std::fill(current_.begin(), current_.end(), u'\0');
}

void TFilePropertiesModel::SetFiles(const std::vector<com::ComPtr<IKBFile>>& files) {
  // An empty list leaves the previous files and clients in place.
  if (files.empty()) return;
  IKBModule* module = files.front()->GetModule();
  caption_ = FormatPlaceholders("%s File properties",
                                {module ? platform::cp1252::FromUtf16(module->GetProductName()) : std::string()});
  files_.clear();
  clients_.clear();
  // The list is completed before the main loop because each UpdateDirectoryInfo call is given the
  // whole family. It holds bare pointers, and the smart pointers in files keep the objects alive
  // meanwhile.
  std::vector<IKBFileHeader*> family;
  for (const com::ComPtr<IKBFile>& file : files) family.push_back(file.Get());
  for (const com::ComPtr<IKBFile>& file : files) {
    file->UpdateDirectoryInfo(&family);
    TFileInformation information;
    information.File = file;
    information.FileName = file->SuggestFileName();
    // A suggested name without a slash is placed in the module's folder: folder /data and name x
    // give /data/x. A name that has a slash, or a file without a module, keeps the suggestion as
    // it is.
    if (information.FileName.find(u'/') == std::u16string::npos && module) {
      std::u16string folder = module->GetFileDirectoryPath();
      if (!folder.empty() && folder.back() != u'/') folder += u'/';
      information.FileName = folder + information.FileName;
    }
    // Kept so that StoreFiles can tell an edited name from the one first offered.
    information.LoadedName = information.FileName;
    files_.push_back(std::move(information));
    // The file has just been appended, so its index is size() - 1. The client comes before the
    // spouse, so two files with a spouse each fill tabs 0 to 3 in the order client, spouse,
    // client, spouse.
    if (IKBClient* client = file->GetClient()) AddClient(client, files_.size() - 1);
    if (IKBClient* spouse = file->GetSpouse()) AddClient(spouse, files_.size() - 1);
  }
}

void TFilePropertiesModel::AddClient(IKBClient* client, std::size_t fileIndex) {
  clients_.push_back({client, fileIndex, ReadValues(*client), ReadHistory(*client)});
}

std::string TFilePropertiesModel::TabCaption(std::size_t tab) const {
  // Tabs count from zero but captions from one, so tab 0 begins with "&1. ". An index out of range
  // makes at() throw.
  return FormatPlaceholders("&%d. %s", {std::to_string(tab + 1), ClientNameForUser(*clients_.at(tab).Client)});
}

// Searches from the last tab down. A client that is not listed, or null, gives 0, which callers
// cannot tell from a match on the first tab.
std::size_t TFilePropertiesModel::TabOf(IKBClient* client) const {
  for (std::size_t tab = clients_.size(); tab-- > 0;) {
    if (clients_[tab].Client == client) return tab;
  }
  return 0;
}

std::string TFilePropertiesModel::GroupCaption(std::size_t tab) const {
  IKBClient& client = *clients_.at(tab).Client;
  const std::string reference = client.GetReferenceText();
  if (reference.empty()) return ClientNameForUser(client);
  return FormatPlaceholders("%s (%s)", {ClientNameForUser(client), reference});
}

std::string TFilePropertiesModel::StatusLine(std::size_t tab, bool paperChecked) const {
  const bool hasAuditMessages = !clients_.at(tab).Client->HasNoAuditMessages(kDefaultAuditCategories);
  return ReadinessSentence(hasAuditMessages, !paperChecked);
}

// Builds the visible rows for a tab in two steps, filtering and then sorting, without changing the
// stored history.
std::vector<THistoryRow> TFilePropertiesModel::HistoryRows(std::size_t tab, const THistorySort& sort) const {
  const std::vector<THistoryEntry>& history = clients_.at(tab).History;
  std::vector<THistoryRow> rows;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const TClientHistoryRecord& record = history[i].Record;
    if (!Listed(record)) continue;
    THistoryRow row;
    // The index into the full history survives filtering and sorting, so a row still leads to its
    // entry, and CompareRows reads the raw date and elapsed time through it.
    row.Entry = i;
    row.Date = FormatDateTimeLang(kHistoryDateFormat, record.DateTime, 0);
    row.Preparer = record.PreparerInitial;
    row.Action = ClientActionText(record.Action);
    row.Elapsed = record.Elapsed != 0 ? SecondsToHMS(record.Elapsed) : std::string();
    rows.push_back(std::move(row));
  }
  // Descending order swaps the test instead of reversing the rows, so equal rows keep their
  // history order in both directions.
  std::stable_sort(rows.begin(), rows.end(), [&](const THistoryRow& a, const THistoryRow& b) {
    const int order = CompareRows(a, b, history, sort.Column);
    return sort.Descending ? order > 0 : order < 0;
  });
  return rows;
}

// Asks the form set about statuses passed in, which need not be stored yet. A client without a
// form set counts as not locked.
bool TFilePropertiesModel::LockForStatus(std::size_t tab, std::int64_t status, std::int64_t filingStatus) const {
  IKBFormSet* formSet = clients_.at(tab).Client->GetFormSet();
  return formSet && formSet->IsDataLocked(static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(filingStatus));
}

// Writes the chosen method straight to the client and recalculates its file, without waiting for
// Store. StoreClient later writes the same field again.
void TFilePropertiesModel::ApplyFilingMethod(std::size_t tab) {
  TClientInformation& information = clients_.at(tab);
  Item(*information.Client, kInfoFilingMethod).SetInteger(information.Info.FilingMethod);
  if (IKBFile* file = information.Client->GetFile()) file->Recalculate();
}

void TFilePropertiesModel::SetPassword(const std::u16string& password, const std::u16string& confirm) {
  // Handing back the pair already held does not mark an edit, so untouched password boxes do not
  // make StoreFiles replace the files' passwords.
  if (password == password_ && confirm == confirm_) return;
  password_ = password;
  confirm_ = confirm;
  passwordEdited_ = true;
}

// Compares the two entries after conversion to TFilePassword, so what counts is the converted form
// and not the typed characters.
bool TFilePropertiesModel::PasswordsAgree() const {
  TFilePassword password, confirm;
  password.SetFromUtf16(password_);
  confirm.SetFromUtf16(confirm_);
  return password.Equals(confirm);
}

bool TFilePropertiesModel::HasPassword() const {
  return std::any_of(files_.begin(), files_.end(),
                     [](const TFileInformation& information) { return information.File->HasFilePassword() != 0; });
}

// The current password is kept only while removal is chosen; turning removal off leaves current_
// empty.
void TFilePropertiesModel::SetPasswordRemoval(bool remove, const std::u16string& current) {
  removePassword_ = remove;
  std::fill(current_.begin(), current_.end(), u'\0');
  current_ = remove ? current : std::u16string();
}

// Every protected file of the family takes the current password typed.
bool TFilePropertiesModel::CurrentPasswordAgrees() const {
  // A file without a password passes whatever was typed, so a family with only some files
  // protected can still agree.
  return std::all_of(files_.begin(), files_.end(), [this](const TFileInformation& information) {
    return information.File->HasFilePassword() == 0 || information.File->IsFilePassword(current_) != 0;
  });
}

std::optional<TPasswordRefusal> TFilePropertiesModel::Store() {
  const std::size_t firstTab = TabOf(files_.front().File->GetClient());
  // Both checks come before anything is written, so a refusal leaves files and clients as they
  // were. When removal is chosen, the new password and its confirmation are not compared.
  if (removePassword_ && !CurrentPasswordAgrees())
    return TPasswordRefusal{TPasswordFault::CurrentPasswordWrong, firstTab};
  if (!removePassword_ && passwordEdited_ && !PasswordsAgree()) {
    return TPasswordRefusal{TPasswordFault::ConfirmDiffers, firstTab};
  }
  StoreFiles();
  bool recalculate = false;
  // StoreClient stands left of the || so that it runs for every client; the other way round, the
  // first true result would skip the rest.
  for (std::size_t tab = clients_.size(); tab-- > 0;) recalculate = StoreClient(clients_[tab]) || recalculate;
  if (recalculate) {
    // One call on the first file takes the place of the separate notices that the other branch
    // sends to each file.
    files_.front().File->Recalculate();
  } else {
    for (std::size_t i = files_.size(); i-- > 0;) files_[i].File->NotifyChanged(kChangedNotice);
  }
  return std::nullopt;
}

void TFilePropertiesModel::StoreFiles() {
  for (std::size_t i = files_.size(); i-- > 0;) {
    TFileInformation& information = files_[i];
    // A file that has no name yet and whose suggested name was not edited stays unnamed; otherwise
    // the name is set.
    if (!information.File->GetFileName().empty() || information.FileName != information.LoadedName) {
      information.File->SetFileName(information.FileName);
    }
    // Removal wins over an edited password and is done by setting an empty one. With neither
    // chosen, the file's password is left alone.
    if (removePassword_) {
      information.File->SetFilePassword(std::u16string());
    } else if (passwordEdited_) {
      information.File->SetFilePassword(password_);
    }
  }
}

// Writes one client's edited values back, and returns true when the lock state it compares has
// changed, which makes Store recalculate.
bool TFilePropertiesModel::StoreClient(TClientInformation& information) {
  IKBClient& client = *information.Client;
  const TClientValues& info = information.Info;
  // Has to be read before the setters below, because setting the status can change the lock.
  const bool locked = client.GetLocked() != 0;
  // The old status is still in the client here; after the setters below the comparison would find
  // no change and no action would be recorded.
  if (Item(client, ciClientStatus).GetInteger() != info.Status) {
    if (const std::uint8_t action = HistoryActionOfStatus(info.Status)) {
      client.AddHistoryOfPreparer(action, 0, std::string(), Now());
    }
  }
  client.Set_ClientStatus(static_cast<std::int32_t>(info.Status));
  // The snapshot holds the names as Windows-1252 text, while these setters take UTF-16.
  client.Set_Preparer(platform::cp1252::ToUtf16(info.Preparer));
  client.Set_Partner(platform::cp1252::ToUtf16(info.Partner));
  Item(client, kInfoFilingMethod).SetInteger(info.FilingMethod);
  Item(client, ciClientStatus).SetInteger(info.Status);
  Item(client, ciEFILEStatus).SetInteger(info.FilingStatus);
  Item(client, kInfoCorrelationId).SetString(info.CorrelationId);
  Item(client, ciInvoiceNumber).SetString(info.Invoice);
  Item(client, ciEditTime).SetInteger(info.Time);
  const bool lockChanged = (client.GetLocked() != 0) != locked;
  Item(client, ciDataLocked).SetBoolean(info.Locked);  // the lock box wins over the status's lock
  // Going backwards handles the pending entry first, as ReadHistory put it last. Its comment is
  // written each time.
  for (auto entry = information.History.rbegin(); entry != information.History.rend(); ++entry) {
    if (!entry->Stored) {
      client.SetHistoryComment(entry->Comment);
    } else if (entry->Stored->Comment != entry->Comment) {
      // Only a comment that differs is written, so storing an untouched history does not by itself
      // mark the file as modified.
      entry->Stored->Comment = entry->Comment;
      if (IKBFile* file = client.GetFile()) file->Set_ModifiedSinceSave(kWordTrue);
    }
  }
  return lockChanged;
}

}  // namespace file_properties
