/*
 * Holds a return file's header in memory and moves it to and from the file. Reading verifies the
 * check over the whole file, reads the header block, jumps to the trailer for the clients' records
 * and comes back to the body. Saving is split into steps that the caller runs in order:
 * WriteHeaderBlock, the body, PatchTrailerOffset, WriteClientInformation. The first client's
 * information is present throughout, while the second's may be null, so item access goes through a
 * null check. History updates also mark the return as modified and pass the event to the host and
 * the log.
 */
#include "framework/header/fileheader.h"

#include <climits>
#include <cmath>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/header/filecheck.h"
#include "framework/header/fileerrors.h"
#include "framework/header/historylog.h"
#include "framework/messages.h"
#include "framework/textcrc.h"
#include "framework/textutil.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"

namespace {

// About one millisecond: moves an event off another event's exact time.
constexpr double kHistoryTimeStep = 1.157605e-8;
// Times count in days, so one step is 1.157605e-8 x 86,400 s, about 1.0002 ms, and ten steps move
// an event by about 10 ms.
constexpr int kMaxHistoryTimeSteps = 10;

// The name block of files before format 296, for both clients.
struct OldNames {
  std::string text0[2];
  std::string surname[2];
  std::string givenName[2];
  std::string text3[2];
  // One pair of dates serves both clients: TakeOldNames gives the same two to each.
  double date1 = 0;
  double date2 = 0;
};

OldNames ReadOldNames(TKBFiler& filer, int32_t version) {
  OldNames names;
  // The stored order is not grouped by client: both first texts, then surname and given name of
  // one client after the other, then the later pair of texts.
  names.text0[0] = filer.ReadString();
  names.text0[1] = filer.ReadString();
  names.surname[0] = filer.ReadString();
  names.givenName[0] = filer.ReadString();
  names.surname[1] = filer.ReadString();
  names.givenName[1] = filer.ReadString();
  if (version >= kVersionUserData) {
    names.text3[0] = filer.ReadString();
    names.text3[1] = filer.ReadString();
  }
  names.date1 = filer.ReadDouble();
  names.date2 = filer.ReadDouble();
  return names;
}

void TakeOldNames(TClientInformation& info, const OldNames& names, int k) {
  TQuietItems quiet(info.Items());
  info.Item(ciInfoTextH).SetString(names.text0[k]);
  info.Item(ciSurname).SetString(names.surname[k]);
  info.Item(ciGivenName).SetString(names.givenName[k]);
  info.Item(ciInfoTextI).SetString(names.text3[k]);
  info.Item(ciOldDate).SetDate(names.date1);
  info.Item(ciInfoDateN).SetDate(names.date2);
}

// The range test relies on the cheque actions being consecutive in their enum, with these two at
// its ends.
bool IsChequeAction(uint8_t action) { return action >= caChequeIssued && action <= caChequeReconciliation; }

// An option value as the file database takes it.
int32_t OptionInteger(const Variant& value) {
  if (value.IsInteger()) return static_cast<int32_t>(value.AsInteger());
  // True becomes -1, the value of COM's VARIANT_TRUE, not 1.
  if (value.Type() == VariantType::Boolean) return value.AsBoolean() ? -1 : 0;
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. NaN, infinities and values beyond
  // the Int32 range give 0, because converting them would have no defined result.
  const double real = value.AsDouble();
  return std::isfinite(real) && std::fabs(real) < INT32_MAX ? static_cast<int32_t>(std::lround(real)) : 0;
}

bool OptionBoolean(const Variant& value) {
  if (value.Type() == VariantType::Boolean) return value.AsBoolean();
  if (value.IsInteger()) return value.AsInteger() != 0;
  // A value of 0.4 is true here, although OptionInteger rounds it to 0.
  return value.AsDouble() != 0;
}

}  // namespace

// Slot 0 must not be left empty: reading, writing and the date accessors use it without a null
// check.
TKBFileHeader::TKBFileHeader() { clients_[0] = std::make_unique<TClientInformation>(this); }

TKBFileHeader::~TKBFileHeader() = default;

void TKBFileHeader::BindModule(com::ComPtr<IUnknown> module, TFileHeaderServices* services) {
  // The module is held by a counted reference, services by a plain pointer. The services must
  // therefore stay valid until another BindModule call or the end of the header.
  module_ = std::move(module);
  services_ = services;
}

HRESULT TKBFileHeader::InternalQueryInterface(const GUID& iid, void** object) {
  // By the COM rules the caller's pointer is null when the interface is not found, and a found one
  // carries a reference that the caller releases.
  if (!object) return E_POINTER;
  *object = FindInterface(iid);
  if (!*object) return E_NOINTERFACE;
  InternalAddRef();
  return S_OK;
}

void* TKBFileHeader::FindInterface(const GUID& iid) {
  // The cast goes through IKBFileHeader so that each query for IUnknown gives the same pointer,
  // which COM uses to compare objects. The result leaves as void*, so it must already be cast to
  // the exact interface.
  if (iid == IUnknown::kIid) return static_cast<IUnknown*>(static_cast<IKBFileHeader*>(this));
  if (iid == IKBFileHeader::kIid) return static_cast<IKBFileHeader*>(this);
  return nullptr;
}

// The items' change events end here: the change goes through with accept as the sender set it.
void TKBFileHeader::ItemChanged(TKBVariantArray&, TKBVariant&, bool&) {}

void TKBFileHeader::SetModifiedSinceSave(WordBool value) {
  modifiedSinceSave_ = value;
  // Setting the mark leaves the items' own flags alone; clearing it clears them for both clients,
  // so that the header and the items agree after a save.
  if (value != kWordFalse) return;
  for (auto& info : clients_) {
    if (info) info->Items().SetModified(false);
  }
}

TClientInformation* TKBFileHeader::ClientInformation(int32_t client) {
  // Every number other than 1 means the first client, so a wrong number such as 2 or -1 does not
  // give null.
  return client == 1 ? clients_[1].get() : clients_[0].get();
}

std::unique_ptr<TClientInformation> TKBFileHeader::TakeClientInformation(int32_t client) {
  const int index = client == 1 ? 1 : 0;
  // The information taken still reports its changes to this header. Its new owner has to call
  // SetHeader, as PutClientInformation does, before this header goes away.
  std::unique_ptr<TClientInformation> taken = std::move(clients_[index]);
  if (index == 0) clients_[0] = std::make_unique<TClientInformation>(this);
  return taken;
}

void TKBFileHeader::PutClientInformation(int32_t client, std::unique_ptr<TClientInformation> information) {
  const int index = client == 1 ? 1 : 0;
  if (information) information->SetHeader(this);
  // Null empties the second slot but gives the first a new blank record. fileKind_ is not touched
  // here, yet it must agree with the second slot on saving: the reader goes by the kind, the
  // writer by the slot.
  if (index == 0 && !information) information = std::make_unique<TClientInformation>(this);
  clients_[index] = std::move(information);
}

std::optional<bool> TKBFileHeader::FormSetDataLocked(int32_t clientStatus, int32_t efileStatus) {
  // No value means that there is nobody to ask, which differs from unlocked: ReadOldLayout then
  // leaves its item alone.
  if (formSet_ == nullptr || services_ == nullptr) return std::nullopt;
  return services_->IsDataLocked(clientStatus, efileStatus);
}

// The path is kept in UTF-8, while message texts are in Windows-1252.
std::string TKBFileHeader::MessageFileName() const { return platform::cp1252::FromUtf8(fileName_); }

// ---- Items ----

TKBVariant* TKBFileHeader::ItemOf(int32_t client, int32_t item) {
  TClientInformation* info = ClientInformation(client);
  // The result is null just when the second client is missing. The index is not checked here, so
  // callers pass the ci constants; numbers from outside go through GetInformationValue.
  return info ? &info->Item(item) : nullptr;
}

std::string TKBFileHeader::TextItem(int32_t client, int32_t item) {
  TKBVariant* value = ItemOf(client, item);
  // A missing second client reads as an empty text, and in the getters below as 0, false or an
  // empty list. Callers cannot tell it from a client whose item is blank.
  return value ? value->GetString() : std::string();
}

int32_t TKBFileHeader::IntegerItem(int32_t client, int32_t item) {
  TKBVariant* value = ItemOf(client, item);
  return value ? static_cast<int32_t>(value->GetInteger()) : 0;
}

Amount TKBFileHeader::GetChequeIssued(int32_t client) {
  TKBVariant* value = ItemOf(client, ciChequeIssued);
  return value ? value->GetCurrency() : 0;
}

Amount TKBFileHeader::GetChequeReceived(int32_t client) {
  TKBVariant* value = ItemOf(client, ciChequeReceived);
  return value ? value->GetCurrency() : 0;
}

Amount TKBFileHeader::GetInfoAmountG(int32_t client) {
  TKBVariant* value = ItemOf(client, ciInfoAmountG);
  return value ? value->GetCurrency() : 0;
}

std::string TKBFileHeader::GetInfoTextH(int32_t client) { return TextItem(client, ciInfoTextH); }
std::string TKBFileHeader::GetSurname(int32_t client) { return TextItem(client, ciSurname); }
std::string TKBFileHeader::GetGivenName(int32_t client) { return TextItem(client, ciGivenName); }
std::string TKBFileHeader::GetInfoTextI(int32_t client) { return TextItem(client, ciInfoTextI); }
std::string TKBFileHeader::GetPartner(int32_t client) { return TextItem(client, ciPartner); }
std::string TKBFileHeader::GetPreparer(int32_t client) { return TextItem(client, ciPreparer); }
std::string TKBFileHeader::GetDocumentControlNumber(int32_t client) {
  return TextItem(client, ciDocumentControlNumber);
}
std::string TKBFileHeader::GetTP1DocumentControlNumber(int32_t client) {
  return TextItem(client, ciTP1DocumentControlNumber);
}

int32_t TKBFileHeader::GetClientStatus(int32_t client) { return IntegerItem(client, ciClientStatus); }
int32_t TKBFileHeader::GetEFILEStatus(int32_t client) { return IntegerItem(client, ciEFILEStatus); }
int32_t TKBFileHeader::GetSENDStatus(int32_t client) { return IntegerItem(client, ciSENDStatus); }
int32_t TKBFileHeader::GetInfoValueK(int32_t client) { return IntegerItem(client, ciInfoValueK); }
int32_t TKBFileHeader::GetInfoValueM(int32_t client) { return IntegerItem(client, ciInfoValueM); }
int32_t TKBFileHeader::GetInfoValueE(int32_t client) { return IntegerItem(client, ciInfoValueE); }
int32_t TKBFileHeader::GetInfoIntegerA(int32_t client) { return IntegerItem(client, ciInfoIntegerA); }
int32_t TKBFileHeader::GetInfoIntegerB(int32_t client) { return IntegerItem(client, ciInfoIntegerB); }
int32_t TKBFileHeader::GetInfoIntegerC(int32_t client) { return IntegerItem(client, ciInfoIntegerC); }
int32_t TKBFileHeader::GetInfoIntegerD(int32_t client) { return IntegerItem(client, ciInfoIntegerD); }

bool TKBFileHeader::GetDiscounted(int32_t client) {
  TKBVariant* value = ItemOf(client, ciDiscounted);
  return value && value->GetBoolean();
}

WordBool TKBFileHeader::GetInfoFlagA(int32_t client) {
  TKBVariant* value = ItemOf(client, ciInfoFlagA);
  return value && value->GetBoolean() ? kWordTrue : kWordFalse;
}

std::vector<int32_t> TKBFileHeader::GetEFILEErrorNumbers(int32_t client) {
  TKBVariant* value = ItemOf(client, ciEFILEError);
  return value ? value->GetIntegerArray() : std::vector<int32_t>();
}

std::vector<int32_t> TKBFileHeader::GetSENDResults(int32_t client) {
  TKBVariant* value = ItemOf(client, ciSENDResult);
  return value ? value->GetIntegerArray() : std::vector<int32_t>();
}

std::vector<std::string> TKBFileHeader::GetInfoArrayF(int32_t client) {
  TKBVariant* value = ItemOf(client, ciInfoArrayF);
  return value ? value->GetStringArray() : std::vector<std::string>();
}

// Reads the first client's date; SetInfoDateN likewise writes just that one.
double TKBFileHeader::GetInfoDateN() { return clients_[0]->Item(ciInfoDateN).GetDate(); }

void TKBFileHeader::SetChequeReceived(int32_t client, Amount value) {
  // With no second client the value is dropped without an error, as in the other setters for a
  // client's items.
  if (TKBVariant* item = ItemOf(client, ciChequeReceived)) item->SetCurrency(value);
}

void TKBFileHeader::SetInfoTextH(int32_t client, const std::string& text) {
  if (TKBVariant* item = ItemOf(client, ciInfoTextH)) item->SetString(text);
}

void TKBFileHeader::SetInfoTextI(int32_t client, const std::string& text) {
  if (TKBVariant* item = ItemOf(client, ciInfoTextI)) item->SetString(text);
}

void TKBFileHeader::SetGivenName(int32_t client, const std::string& text) {
  if (TKBVariant* item = ItemOf(client, ciGivenName)) item->SetString(text);
}

void TKBFileHeader::SetSurname(int32_t client, const std::string& text) {
  if (TKBVariant* item = ItemOf(client, ciSurname)) item->SetString(text);
}

void TKBFileHeader::SetClientStatus(int32_t client, uint8_t status) {
  if (TKBVariant* item = ItemOf(client, ciClientStatus)) item->SetInteger(status);
}

void TKBFileHeader::SetDiscounted(int32_t client, bool value) {
  if (TKBVariant* item = ItemOf(client, ciDiscounted)) item->SetBoolean(value);
}

void TKBFileHeader::SetEFILEErrorNumbers(int32_t client, const std::vector<int32_t>& numbers) {
  TClientInformation* info = ClientInformation(client);
  if (!info) return;
  info->Item(ciEFILEError).SetIntegerArray(numbers);
  // The flag is set along with the list, even when the list is empty.
  info->Item(ciEFILEKeepErrors).SetBoolean(true);
}

void TKBFileHeader::SetInfoValueK(int32_t client, int32_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoValueK)) item->SetInteger(value);
}

void TKBFileHeader::SetEFILEStatus(int32_t client, uint8_t status) {
  if (TKBVariant* item = ItemOf(client, ciEFILEStatus)) item->SetInteger(status);
}

void TKBFileHeader::SetPartner(int32_t client, const std::string& text) {
  TKBVariant* item = ItemOf(client, ciPartner);
  if (!item) return;
  // The comparison has to come before SetString replaces the old text. Storing the same text again
  // then does not mark the return as modified.
  const bool differs = item->GetString() != text;
  item->SetString(text);
  if (differs) SetModifiedSinceSave(kWordTrue);
}

void TKBFileHeader::SetPreparer(int32_t client, const std::string& text) {
  TKBVariant* item = ItemOf(client, ciPreparer);
  if (!item) return;
  const bool differs = item->GetString() != text;
  item->SetString(text);
  if (differs) SetModifiedSinceSave(kWordTrue);
}

void TKBFileHeader::SetInfoFlagA(int32_t client, WordBool value) {
  if (TKBVariant* item = ItemOf(client, ciInfoFlagA)) item->SetBoolean(value != 0);
}

void TKBFileHeader::SetSENDResults(int32_t client, const std::vector<int32_t>& results) {
  if (TKBVariant* item = ItemOf(client, ciSENDResult)) item->SetIntegerArray(results);
}

void TKBFileHeader::SetInfoValueM(int32_t client, int32_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoValueM)) item->SetInteger(value);
}

void TKBFileHeader::SetSENDStatus(int32_t client, uint8_t status) {
  if (TKBVariant* item = ItemOf(client, ciSENDStatus)) item->SetInteger(status);
}

void TKBFileHeader::SetDocumentControlNumber(int32_t client, const std::string& text) {
  if (TKBVariant* item = ItemOf(client, ciDocumentControlNumber)) item->SetString(text);
}

void TKBFileHeader::SetInfoIntegerA(int32_t client, int32_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoIntegerA)) item->SetInteger(value);
}

void TKBFileHeader::SetInfoIntegerB(int32_t client, int32_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoIntegerB)) item->SetInteger(value);
}

void TKBFileHeader::SetTP1DocumentControlNumber(int32_t client, const std::string& text) {
  if (TKBVariant* item = ItemOf(client, ciTP1DocumentControlNumber)) item->SetString(text);
}

void TKBFileHeader::SetInfoArrayF(int32_t client, const std::vector<std::string>& texts) {
  if (TKBVariant* item = ItemOf(client, ciInfoArrayF)) item->SetStringArray(texts);
}

void TKBFileHeader::SetInfoValueE(int32_t client, uint8_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoValueE)) item->SetInteger(value);
}

void TKBFileHeader::SetInfoIntegerC(int32_t client, int32_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoIntegerC)) item->SetInteger(value);
}

void TKBFileHeader::SetInfoIntegerD(int32_t client, int32_t value) {
  if (TKBVariant* item = ItemOf(client, ciInfoIntegerD)) item->SetInteger(value);
}

void TKBFileHeader::SetInfoDateN(double date) { clients_[0]->Item(ciInfoDateN).SetDate(date); }

TKBVariant* TKBFileHeader::GetInformationValue(int32_t client, int32_t item) {
  TClientInformation* info = ClientInformation(client);
  // An index past the limit would grow the array without bound.
  if (!info || item < 0 || item >= kClientInfoItemLimit) return nullptr;
  return &info->Item(item);
}

// ---- Clients, history and names ----

void TKBFileHeader::DropSecondClientInformation() {
  clients_[1].reset();
  // The kind changes together with the slot: it is saved in the header block and tells the reader
  // how many client records to expect.
  fileKind_ = 1;
}

IKBClient* TKBFileHeader::CreateSecondClient() {
  fileKind_ = 2;
  // A second client that is already there keeps its items and history, so the call can be
  // repeated.
  if (!clients_[1]) clients_[1] = std::make_unique<TClientInformation>(this);
  return nullptr;
}

TClientHistory* TKBFileHeader::GetHistoryRecords(int32_t client) {
  TClientInformation* info = ClientInformation(client);
  return info ? &info->History() : nullptr;
}

TClientHistoryRecord TKBFileHeader::FindHistoryRecord(int32_t client, TClientActions actions) {
  if (TClientInformation* info = ClientInformation(client)) {
    const TClientHistory& history = info->History();
    // The search runs backwards so that the latest matching event is found first.
    for (int32_t i = history.Count() - 1; i >= 0; --i) {
      const TClientHistoryRecord* record = history.Record(i);
      // The size is compared first because an action number loaded from a file may lie past the
      // end of the set.
      if (record->Action < actions.size() && actions.test(record->Action)) return *record;
    }
  }
  // A default record stands for no match as well as for no client. Results are copies, so changing
  // one leaves the history as it is.
  return {};
}

void TKBFileHeader::UpdateClientHistory(int32_t client, uint8_t action, double dateTime, int32_t elapsed,
                                        const std::string& preparerInitial, int32_t tag, const std::string& comment) {
  TClientInformation* info = ClientInformation(client);
  if (!info) return;
  TClientHistory& history = info->History();
  // Elapsed time and comment do not count: an event with just those two filled in is still blank.
  const bool blank = dateTime == 0 && preparerInitial.empty() && tag == 0;
  // Cut before the comparison below; otherwise initials over the limit would differ from the
  // stored ones at each call and be reported as a change.
  const std::string initials = preparerInitial.substr(0, kMaxPreparerInitial);

  // A cheque event replaces the latest event of its kind; a blank one removes it.
  TClientHistoryRecord* record = nullptr;
  // A new event is owned here until the history takes it.
  TRecordPtr<TClientHistoryRecord> added;
  // Actions of other kinds skip this search and add a new event at every call that is not blank.
  if (IsChequeAction(action)) {
    for (int32_t i = history.Count() - 1; i >= 0 && !record; --i) {
      if (history.Record(i)->Action != action) continue;
      if (blank) {
        // A removal marks the return as modified but is neither passed to the host nor written to
        // the log.
        history.FreeAt(i);
        SetModifiedSinceSave(kWordTrue);
        return;
      }
      // The history goes on owning this record, and added stays null.
      record = history.Record(i);
    }
  }
  const bool isNew = record == nullptr;
  if (isNew) {
    // Reached by a blank event of another kind, or by a blank cheque event with no earlier one to
    // remove.
    if (blank) return;
    added = MakeRecord<TClientHistoryRecord>();
    // The pointer is used again after the history has taken ownership, down to the log line.
    // InsertAt and Sort must therefore keep the record object itself alive.
    record = added.get();
  }

  // Compared before the fields are overwritten. Elapsed is left out, so a new value there is
  // stored but does not count as a change to announce.
  const bool changed = !(record->Action == action && record->DateTime == dateTime &&
                         record->PreparerInitial == initials && record->Tag == tag && record->Comment == comment);
  record->Action = action;
  record->DateTime = dateTime;
  record->Elapsed = elapsed;
  record->PreparerInitial = initials;
  record->Tag = tag;
  record->Comment = comment;

  if (isNew) {
    // Events keep distinct times where they can: each collision moves the
    // new one about a millisecond later, at most ten times.
    int32_t index = 0;
    // With events at T and T + 1 step, a new one at T collides twice and lands on T + 2 steps.
    // Search takes the address of the record's own time, so it sees each shift.
    for (int step = 0; step < kMaxHistoryTimeSteps && history.Search(&record->DateTime, index); ++step) {
      record->DateTime += kHistoryTimeStep;
    }
    // Searched once more because after a tenth shift the index still belongs to the time before
    // it. If that time is taken too, the event goes in beside the other: the loaded history allows
    // duplicates.
    history.Search(&record->DateTime, index);
    history.InsertAt(index, std::move(added));
  } else {
    // The replaced event may have a new time, so the order has to be restored before the next
    // Search.
    history.Sort();
  }

  // Opening and printing change nothing in the return: their events go with
  // its next save.
  if (action != caOpened && action != caPrinted) SetModifiedSinceSave(kWordTrue);
  // What follows just announces the event. A created event, or a replacement that changed nothing,
  // stops here with the modified mark already set.
  if (action == caCreated || !changed || services_ == nullptr) return;

  // The quiet state holds back the notice to the host, but not the log line below.
  if (!quiet_) {
    if (THeaderGlobalOptions* options = services_->HostGlobalOptions()) {
      IKBClient* clientObject = client == 1 ? GetSecondClientObject() : GetFirstClientObject();
      options->ClientHistoryChanged(clientObject, fileName_, info->Item(ciHistoryText).GetString(), action);
    }
  }
  if (THeaderGlobalOptions* options = services_->ModuleGlobalOptions()) {
    if (options->GetHistoryLogEnabled()) WriteHistoryLogLine(*options, *info, *record);
  }
}

void TKBFileHeader::WriteHistoryLogLine(THeaderGlobalOptions& options, TClientInformation& info,
                                        const TClientHistoryRecord& record) {
  // The texts and statuses are taken from the items at this moment, so the line shows the client
  // as it stands now, not as it was at the event's time.
  THistoryLogEvent event;
  event.dateTime = record.DateTime;
  event.preparerInitial = record.PreparerInitial;
  event.action = record.Action;
  event.clientText = info.Item(ciInfoTextH).GetString();
  event.clientStatus = info.Item(ciClientStatus).GetInteger();
  event.efileStatus = info.Item(ciEFILEStatus).GetInteger();
  event.sendStatus = info.Item(ciSENDStatus).GetInteger();
  event.fileName = MessageFileName();
  event.logNumber = options.GetHistoryLogNumber();
  AppendHistoryLogLine(options.GetHistoryLogFileName(), HistoryLogLine(event));
}

std::string TKBFileHeader::GetDisplayName() {
  const auto name = [this](int k) { return FormatPersonName(GetSurname(k), GetGivenName(k), "", kNoPersonName); };
  if (!clients_[1]) return name(0);
  const std::string surname0 = GetSurname(0);
  const std::string surname1 = GetSurname(1);
  // Different surnames give both names in full, as in "Smith, Ann and Jones, Bob". An empty second
  // surname counts as shared.
  if (!surname1.empty() && !platform::cp1252::SameText(surname0, surname1)) {
    return name(0) + " and " + name(1);
  }
  // One surname for the couple: "Smith, Ann and Bob".
  std::string givenNames = GetGivenName(0);
  const std::string givenName1 = GetGivenName(1);
  // Joined when both given names are filled in, so that no stray "and" appears.
  if (!givenNames.empty() && !givenName1.empty()) givenNames += " and " + givenName1;
  return FormatPersonName(surname0, givenNames, "", kNoPersonName);
}

// ---- File identity and password ----

std::u16string TKBFileHeader::GetFileName() { return Utf8ToWide(fileName_); }

void TKBFileHeader::SetFileName(const std::u16string& fileName) {
  // File names on this system differ by case, so any difference counts.
  const std::string path = WideToUtf8(fileName);
  if (path == fileName_) return;
  fileName_ = path;
  modifiedSinceSave_ = kWordTrue;
}

// The password is not handed out; callers test one with IsFilePassword or ask HasFilePassword.
std::u16string TKBFileHeader::GetFilePassword() { return {}; }

void TKBFileHeader::SetFilePassword(const std::u16string& password) {
  TFilePassword typed;
  // A text that cannot be a password throws EKBFileException here, before anything in the header
  // has changed.
  typed.SetFromUtf16(password);
  TakeFilePassword(typed);
}

void TKBFileHeader::TakeFilePassword(TFilePassword& password) {
  // Entering the same password again wipes the typed copy and does not mark the return as
  // modified.
  if (password.Equals(filePassword_)) {
    password.Clear();
    return;
  }
  // The check is computed while password still holds its text, before TakeFrom takes it over. 0
  // stands for no password.
  passwordCheck_ = password.Empty() ? 0 : StringCRC32(password.View());
  filePassword_.TakeFrom(password);
  SetModifiedSinceSave(kWordTrue);
}

WordBool TKBFileHeader::HasFilePassword() {
  // Either sign is enough. After a file is read the check is known but not yet the password, and a
  // password's CRC may itself be 0. An encryption value of 3 gives false whatever the other two
  // hold.
  const bool none = (passwordCheck_ == 0 && filePassword_.Empty()) || fileEncryption_ == 3;
  return none ? kWordFalse : kWordTrue;
}

WordBool TKBFileHeader::IsFilePassword(const std::u16string& password) {
  TFilePassword typed;
  try {
    typed.SetFromUtf16(password);
  } catch (const EKBFileException&) {
    return kWordFalse;  // no file can hold such a password
  }
  return typed.Equals(filePassword_) ? kWordTrue : kWordFalse;
}

IKBModule* TKBFileHeader::GetModule() {
  void* module = nullptr;
  // Null covers both an unbound header and a module without this interface.
  if (!module_ || FAILED(module_->QueryInterface(IID_IKBModule, &module))) return nullptr;
  module_->Release();  // borrowed: the header's own reference keeps it alive
  return static_cast<IKBModule*>(module);
}

IKBManifest* TKBFileHeader::GetManifest() {
  void* manifest = nullptr;
  if (!module_ || FAILED(module_->QueryInterface(IID_IKBManifest, &manifest))) return nullptr;
  // Borrowed as in GetModule: the caller must not release the pointer, nor keep it past a
  // BindModule call that replaces the module.
  module_->Release();
  return static_cast<IKBManifest*>(manifest);
}

// ---- Reading and writing ----

void TKBFileHeader::ReadFileHeader(TKBFiler& filer, const std::string& signature, bool fresh) {
  // A checked file is verified before anything of it is used; a file of
  // the checked format without its check, or a check on a file that says
  // it is older, means a damaged file.
  const FileCheckState check = WholeFileCheck(filer, filer.Position());
  // Thrown before the signature is compared, so a changed signature in a checked file is reported
  // as damage and not as a foreign file.
  if (check == FileCheckState::Failed) throw DamagedFile(MessageFileName());
  std::string read(signature.size(), '\0');
  // A file shorter than the signature gets the invalid-file message instead of a bare read error.
  if (filer.Remaining() < static_cast<int64_t>(read.size())) {
    throw EKBFileException::ForFile(kMsgInvalidFile, MessageFileName());
  }
  filer.Read(read.data(), read.size());
  if (read != signature) throw EKBFileException::ForFile(kMsgInvalidFile, MessageFileName());

  // The fields go straight into the header as they are read. An exception further down does not
  // restore the earlier values.
  calculationVersion_ = filer.ReadInt32();
  fileVersion_ = filer.ReadInt32();
  const int32_t version = fileVersion_;
  // Passed with a new version or Absent with an old one goes on; the two mixed cases are damage.
  // This comes before the range test, so a damaged version number in a checked file is not
  // mistaken for an unsupported format.
  if ((check == FileCheckState::Passed) != (version >= kVersionFileCheck)) throw DamagedFile(MessageFileName());
  if (version < kOldestFileVersion || version > kFileFormatVersion) {
    throw EKBFileException::ForFile(kMsgCannotReadVersion, MessageFileName());
  }
  if (version >= kVersionEncryption) {
    fileEncryption_ = filer.ReadInt32();
    passwordCheck_ = filer.ReadUInt32();
  }
  if (version >= kVersionExtraText) {
    extraText_ = filer.ReadString();
    filer.Read(extraBytes_.data(), extraBytes_.size());
  }
  // This byte is not used, but it must be skipped to reach the kind.
  if (version < kVersionItemValues) filer.ReadUInt8();
  fileKind_ = filer.ReadInt16();
  // Any other kind is damage: it would decide how many clients are read.
  if (fileKind_ != kFileKindSingle && fileKind_ != kFileKindCouple) throw DamagedFile(MessageFileName());
  std::optional<OldNames> oldNames;
  // The names are kept aside because the kind has not yet led to a second client that could take
  // them.
  if (version < kVersionItemValues) oldNames = ReadOldNames(filer, version);
  links_.FreeAll();
  if (version >= kVersionFileLinks) links_.Load(filer);
  std::string oldPartner;
  std::string oldPreparer;
  if (version >= kVersionHeaderPreparer && version < kVersionFileLinks) {
    oldPartner = filer.ReadString();
    oldPreparer = filer.ReadString();
  }

  // The second client has to exist before the names and the trailer are read: ReadTrailer takes a
  // second record from the file just when the slot is filled.
  if (fileKind_ == kFileKindCouple) CreateSecondClient();
  if (oldNames) {
    TakeOldNames(*clients_[0], *oldNames, 0);
    if (fileKind_ == kFileKindCouple && clients_[1]) TakeOldNames(*clients_[1], *oldNames, 1);
  }

  int64_t afterTrailerOffset = 0;
  // From this version on the clients' records are found through an offset, and the place after the
  // offset field is remembered for the end of the method. In older files the records start right
  // here.
  if (version >= kVersionTrailerOffset) {
    trailerOffset_ = filer.ReadInt32();
    afterTrailerOffset = filer.Position();
    // A damaged offset is refused before the filer is moved to it.
    if (trailerOffset_ < 0 || trailerOffset_ > filer.Size()) throw EReadError();
    filer.SetPosition(trailerOffset_);
  }
  const int64_t trailerStart = filer.Position();
  bool whole = false;
  try {
    ReadTrailer(filer, fresh, version);
    whole = TrailerEndsFile(filer, version);
  } catch (const EReadError&) {
    // Older files get a second attempt: the error is dropped and whole stays false. For later
    // versions the error goes to the caller.
    if (version >= kVersionChequeReceived) throw;
  }
  if (!whole && version < kVersionChequeReceived) {
    // Some files of older formats hold their trailer in a later layout.
    filer.SetPosition(static_cast<int32_t>(trailerStart));
    // The record is read again from its start, and ReadClientInformation empties the history
    // first, so events from the failed attempt do not remain. An error in this second attempt is
    // not caught.
    ReadTrailer(filer, fresh, kVersionChequeIssued);
    // The file's own version is passed here, not the layout tried, since it decides where the
    // trailer has to end.
    whole = TrailerEndsFile(filer, version);
  }
  // Bytes left after the clients' information mean the file kind or a
  // count in it was changed: a couple read as one client loses the spouse.
  if (!whole) throw DamagedFile(MessageFileName());
  // These files hold one partner and one preparer for the return, so both clients get the same
  // two. They are empty when the version is older than those header fields.
  if (version < kVersionFileLinks) {
    for (auto& info : clients_) {
      if (!info) continue;
      TQuietItems quiet(info->Items());
      info->Item(ciPartner).SetString(oldPartner);
      info->Item(ciPreparer).SetString(oldPreparer);
    }
  }
  // Leaves the filer at the start of the body, ready for the caller to read on.
  if (version >= kVersionTrailerOffset) filer.SetPosition(static_cast<int32_t>(afterTrailerOffset));
}

// The state of the check over the whole file from Start; the filer is left
// where it was. The file is read whole only when it ends with a check's mark.
FileCheckState TKBFileHeader::WholeFileCheck(TKBFiler& filer, int64_t start) {
  const int64_t position = filer.Position();
  const int64_t size = filer.Size();
  FileCheckState state = FileCheckState::Absent;
  if (size - start >= static_cast<int64_t>(kFileCheckBytes)) {
    std::array<uint8_t, kFileCheckMark.size()> mark{};
    // In a file of 1,000 bytes the mark is looked for at 960. Reading these few bytes first spares
    // a file without a check from being loaded whole.
    filer.SetPosition(static_cast<int32_t>(size - static_cast<int64_t>(kFileCheckBytes)));
    filer.Read(mark.data(), mark.size());
    if (mark == kFileCheckMark) {
      // The copy begins at start, so bytes ahead of the return stay out of the digest, matching
      // the fileStart of AppendFileCheck.
      std::vector<uint8_t> file(static_cast<std::size_t>(size - start));
      filer.SetPosition(static_cast<int32_t>(start));
      filer.Read(file.data(), file.size());
      state = VerifyFileCheck(file);
    }
  }
  filer.SetPosition(static_cast<int32_t>(position));
  return state;
}

bool TKBFileHeader::TrailerEndsFile(TKBFiler& filer, int32_t version) const {
  if (version < kVersionTrailerOffset) return true;  // the body follows the trailer
  // The check follows the trailer: in a checked file of 1,000 bytes the clients' records must end
  // at 960, in an unchecked one at 1,000.
  const int64_t end =
      version >= kVersionFileCheck ? filer.Size() - static_cast<int64_t>(kFileCheckBytes) : filer.Size();
  return filer.Position() == end;
}

void TKBFileHeader::ReadTrailer(TKBFiler& filer, bool fresh, int32_t version) {
  // The second record begins where the first one ends, so a field misread in the first shifts all
  // of the second.
  clients_[0]->ReadClientInformation(filer, fresh, version);
  if (clients_[1]) clients_[1]->ReadClientInformation(filer, fresh, version);
}

int64_t TKBFileHeader::WriteHeaderBlock(TKBFiler& filer, const std::string& signature) {
  // Saving uses the current format whatever version was read, and the header reports that version
  // from here on.
  fileVersion_ = kFileFormatVersion;
  filer.Write(signature.data(), signature.size());
  filer.WriteInt32(calculationVersion_);
  filer.WriteInt32(fileVersion_);
  // The order of these fields must stay the one ReadFileHeader expects for the current version.
  filer.WriteInt32(fileEncryption_);
  filer.WriteUInt32(passwordCheck_);
  filer.WriteString(extraText_);
  filer.Write(extraBytes_.data(), extraBytes_.size());
  filer.WriteInt16(fileKind_);
  links_.Save(filer);
  // The trailer's place is not known yet, so the old offset just fills the field. The caller hands
  // the returned position to PatchTrailerOffset once the body is written.
  const int64_t fieldPosition = filer.Position();
  filer.WriteInt32(trailerOffset_);
  return fieldPosition;
}

void TKBFileHeader::PatchTrailerOffset(TKBFiler& filer, int64_t fieldPosition) {
  // The filer must stand at the end of the body, where the trailer will start. With the field at
  // 200 and the body ending at 5,000, the value 5,000 is written at 200 and the filer goes back to
  // 5,000.
  const int64_t position = filer.Position();
  // The stored offset is an Int32: a larger file cannot be addressed.
  if (position > INT32_MAX || fieldPosition < 0 || fieldPosition > position) throw EWriteError();
  trailerOffset_ = static_cast<int32_t>(position);
  filer.SetPosition(static_cast<int32_t>(fieldPosition));
  filer.WriteInt32(trailerOffset_);
  filer.SetPosition(trailerOffset_);
}

void TKBFileHeader::WriteClientInformation(TKBFiler& filer, bool report, bool withOptions) {
  // trailerOffset_ has to be patched by now, or the records would land at an old place. The file
  // check is not added here; AppendFileCheck has to follow, since its digest covers these records.
  filer.SetPosition(trailerOffset_);
  clients_[0]->WriteClientInformation(filer);
  if (clients_[1]) clients_[1]->WriteClientInformation(filer);
  if (report) ReportToFileDatabase(withOptions);
}

void TKBFileHeader::ReportToFileDatabase(bool withOptions) {
  try {
    // Without services or a database there is nothing to report, and the method ends quietly.
    THeaderFileDatabase* database = services_ ? services_->FileDatabase() : nullptr;
    if (!database) return;
    THeaderGlobalOptions* options = services_->ModuleGlobalOptions();
    if (withOptions && options) {
      database->UpdateFileHeader(this, 1, OptionInteger(options->GetOptionValue(151)),
                                 OptionBoolean(options->GetOptionValue(152)));
    } else {
      // The fixed values 1 and false take the place of the two options when they are not wanted or
      // the module has none.
      database->UpdateFileHeader(this, 1, 1, false);
    }
  } catch (...) {
    // The file database is a convenience of the host: the save has succeeded.
  }
}
