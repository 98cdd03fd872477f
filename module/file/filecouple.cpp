// Couples and their splitting: a client handed from one return file to
// another with its information, history and number.
#include "framework/errors.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/messagerecords.h"
#include "module/file/returnfile.h"

namespace {

// The return file that owns the client; null for a client of no return file.
TKBFile* OwningFile(TKBClient* client) { return client != nullptr ? dynamic_cast<TKBFile*>(client->File()) : nullptr; }

}  // namespace

// The client belongs to this file as client Number: its information is
// this header's, and it reaches the file and its form set.
void TKBFile::BindClient(TKBClient& client, std::int16_t number) {
  // The header's information for this number must already be in place, since the client is tied to
  // it here.
  client.MoveToFile(this, ClientInformation(number), number);
  TClientHost host = client.Host();
  host.File = this;
  // A form set the client's host already names is kept; only a missing one is filled in.
  if (host.FormSet == nullptr) host.FormSet = FormSet();
  client.SetHost(host);
  if (number == 0) listOwner_.definitions = &client.Definitions();
}

// Hands over ownership and leaves the slot empty; a client that is neither of this file's gives
// null. The null test keeps a null argument from matching an empty slot.
std::unique_ptr<TKBClient> TKBFile::ReleaseClient(TKBClient* client) {
  if (client != nullptr && first_.get() == client) return std::move(first_);
  if (client != nullptr && second_.get() == client) return std::move(second_);
  return nullptr;
}

// One client, no second information, file kind 1.
void TKBFile::SettleAsSingleReturn() {
  second_.reset();
  DropSecondClientInformation();
}

// A client of no return file raises before anything moves; a client of this file, or a spouse
// already present, makes the call do nothing.
void TKBFile::AttachSpouse(IKBClient* client) {
  TKBClient* object = client != nullptr ? client->GetClientObject() : nullptr;
  TKBFile* other = OwningFile(object);
  if (other == nullptr) throw ENotSupported("Only the client of another open return can become its spouse.");
  if (other == this || second_) return;
  // Found before ReleaseClient empties the pointer compared here.
  const std::int16_t place = object == other->first_.get() ? 0 : 1;
  std::unique_ptr<TKBClient> taken = other->ReleaseClient(object);
  std::unique_ptr<TClientInformation> information = other->TakeClientInformation(place);
  if (place == 1) other->SettleAsSingleReturn();

  second_ = std::move(taken);
  PutClientInformation(1, std::move(information));
  SetFileKind(2);
  BindClient(*second_, 1);
  CoupleHook();
  Recalculate();
  const std::string preparer = PreparerOption();
  AddHistoryToClients(caCoupled, preparer);
}

// Replaces this file's clients with the given one. Taking a spouse leaves the name and the
// taxpayer with the other return; taking the taxpayer brings the name here and moves the spouse
// there up to place 0.
void TKBFile::AdoptClient(IKBClient* client) {
  TKBClient* object = client != nullptr ? client->GetClientObject() : nullptr;
  TKBFile* other = OwningFile(object);
  if (other == nullptr) throw ENotSupported("Only the client of another open return can be taken over.");
  if (other == this) return;
  const bool wasFirst = object == other->first_.get();
  std::unique_ptr<TKBClient> taken = other->ReleaseClient(object);
  std::unique_ptr<TClientInformation> information = other->TakeClientInformation(wasFirst ? 0 : 1);

  if (wasFirst) {
    // The taxpayer keeps the file's name; the former spouse stays behind.
    SetFileName(other->GetFileName());
    other->SetFileName({});
    // Client and information move up together before SettleAsSingleReturn below, which would
    // otherwise destroy the spouse who stays.
    other->first_ = std::move(other->second_);
    other->PutClientInformation(0, other->TakeClientInformation(1));
    if (other->first_) other->BindClient(*other->first_, 0);
    msg::Deliver(*other, &TKBFile::Notify, msg::TTaxpayerTakenOver{other->GetFirstClientObject()});
  }
  other->SettleAsSingleReturn();
  other->UncoupleHook();
  other->Recalculate();
  other->SetModifiedSinceSave(kWordTrue);
  // Read once, so both returns record the split at the same time.
  const double now = LocalNowDateTime();
  if (other->first_) other->first_->AddHistoryEvent(caUncoupled, 0, {}, 0, {}, now);

  SettleAsSingleReturn();
  // The assignment destroys the client this file held until now.
  first_ = std::move(taken);
  PutClientInformation(0, std::move(information));
  BindClient(*first_, 0);
  UncoupleHook();
  Recalculate();
  first_->AddHistoryEvent(caUncoupled, 0, {}, 0, {}, now);
  SetModifiedSinceSave(kWordTrue);
}

// Returns without an error when either return already has a spouse, when both are the same file,
// or when their modules differ.
void TKBFile::Couple(ICaprisaFile* other) {
  if (second_ || other == nullptr) return;
  com::ComPtr<IKBFile> otherFile = com::ComPtr<ICaprisaFile>(other).As<IKBFile>();
  if (!otherFile || otherFile.Get() == static_cast<IKBFile*>(this) || otherFile->GetSpouse() != nullptr) return;
  if (otherFile->GetModule() != GetModule()) return;
  AttachSpouse(otherFile->GetClient());
}

// The new return adopts the spouse as its first client; AdoptClient also settles, recalculates and
// marks this one as modified.
com::ComPtr<ICaprisaFile> TKBFile::UnCouple() {
  if (!second_) return nullptr;
  RefreshClients();
  IKBModule* module = GetModule();
  com::ComPtr<IKBFile> made = module != nullptr ? module->CreateFile(kWordFalse) : nullptr;
  // Raised before a client has moved, so the couple stays whole.
  if (!made) throw ENotSupported("No new return can be made for the spouse.");
  made->AdoptClient(GetSecondClientObject());
  return made.As<ICaprisaFile>();
}
