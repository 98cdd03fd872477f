// The typed records of the window messages that carry a pointer or a record:
// a sender fills the record and hands it to the bus, the receiver reads the
// same record back. The bus and the module's services still carry each
// message as its number and two integer parameters; the record's Params and
// From are the one place those integers are written and read.
#pragma once

#include <cstdint>

#include "framework/module/windowmessages.h"
#include "platform/identifiers.h"

class IKBClient;
class IKBFile;
class IKBFileHeader;
struct TInstantUpdate;
struct TPageLocation;

namespace msg {

// A message's two parameters as the bus carries them.
struct TMessageParams {
  std::intptr_t W = 0;
  std::intptr_t L = 0;
};

namespace param {
// A pointer as a message parameter, and back: valid only while the sender's
// call lasts (a sent or broadcast message).
template <class T>
std::intptr_t Of(T* pointer) {
  return reinterpret_cast<std::intptr_t>(pointer);
}
template <class T>
T* To(std::intptr_t value) {
  return reinterpret_cast<T*>(value);
}
}  // namespace param

// Hands the record to a member that carries numbered messages (the module's
// services, a file's notices): (carrier.*deliver)(number, W, L).
template <class Carrier, class Base, class Result, class W, class L, class Record>
Result Deliver(Carrier& carrier, Result (Base::*deliver)(std::uint32_t, W, L), const Record& record) {
  const TMessageParams params = record.Params();
  return (carrier.*deliver)(Record::kNumber, params.W, params.L);
}

// 0x2401: a client's display name changed.
struct TDisplayNameChanged {
  static constexpr std::uint32_t kNumber = kDisplayNameChanged;
  IKBClient* Client = nullptr;
  TMessageParams Params() const { return {0, param::Of(Client)}; }
  static TDisplayNameChanged From(TMessageParams p) { return {param::To<IKBClient>(p.L)}; }
};

// 0x2405: a file's values changed; no file: whichever file.
struct TFileChanged {
  static constexpr std::uint32_t kNumber = kFileChanged;
  IKBFile* File = nullptr;
  bool ValuesChanged = false;
  TMessageParams Params() const { return {param::Of(File), ValuesChanged ? 1 : 0}; }
  static TFileChanged From(TMessageParams p) { return {param::To<IKBFile>(p.W), p.L != 0}; }
};

// 0x2407: a linked entry of a client change added a form copy (the record
// is the module's).
struct TCopyAdded {
  static constexpr std::uint32_t kNumber = kCopyAdded;
  const TOpenFormInfo* Info = nullptr;
  TMessageParams Params() const { return {0, param::Of(Info)}; }
  static TCopyAdded From(TMessageParams p) { return {param::To<const TOpenFormInfo>(p.L)}; }
};

// 0x2408: the interview pane asks for a step's form, opened with the flags.
struct TOpenForm {
  static constexpr std::uint32_t kNumber = kOpenForm;
  std::int32_t Flags = 0;
  const TOpenFormInfo* Info = nullptr;
  TMessageParams Params() const { return {Flags, param::Of(Info)}; }
  static TOpenForm From(TMessageParams p) {
    return {static_cast<std::int32_t>(p.W), param::To<const TOpenFormInfo>(p.L)};
  }
};

// 0x240B: a viewer's focused field or stopping place, of its client.
struct TFocusPlace {
  static constexpr std::uint32_t kNumber = kFocusPlace;
  IKBClient* Client = nullptr;
  const TPageLocation* Place = nullptr;
  TMessageParams Params() const { return {param::Of(Client), param::Of(Place)}; }
  static TFocusPlace From(TMessageParams p) { return {param::To<IKBClient>(p.W), param::To<const TPageLocation>(p.L)}; }
};

// 0x240C: the client whose review marks are cleared.
struct TClearMarks {
  static constexpr std::uint32_t kNumber = kClearMarks;
  IKBClient* Client = nullptr;
  TMessageParams Params() const { return {param::Of(Client), 0}; }
  static TClearMarks From(TMessageParams p) { return {param::To<IKBClient>(p.W)}; }
};

// 0x240D: another view's editor changed a field of the client.
struct TInstantUpdateMessage {
  static constexpr std::uint32_t kNumber = kInstantUpdate;
  IKBClient* Client = nullptr;
  const TInstantUpdate* Update = nullptr;
  TMessageParams Params() const { return {param::Of(Client), param::Of(Update)}; }
  static TInstantUpdateMessage From(TMessageParams p) {
    return {param::To<IKBClient>(p.W), param::To<const TInstantUpdate>(p.L)};
  }
};

// 0x2410: print one form; the low byte of Mode is the field-code option.
struct TPrintForm {
  static constexpr std::uint32_t kNumber = kPrintForm;
  std::intptr_t Mode = 0;
  const TOpenFormInfo* Info = nullptr;
  TMessageParams Params() const { return {Mode, param::Of(Info)}; }
  static TPrintForm From(TMessageParams p) { return {p.W, param::To<const TOpenFormInfo>(p.L)}; }
};

// 0x2415: a key command the owner form carries out. It names no sender: a
// posted message may arrive after its sender is gone.
struct TMovementCommand {
  static constexpr std::uint32_t kNumber = kMovementCommand;
  std::intptr_t Command = 0;
  TMessageParams Params() const { return {Command, 0}; }
  static TMovementCommand From(TMessageParams p) { return {p.W}; }
};

// 0x241A: a file's event (kFileState...).
struct TFileState {
  static constexpr std::uint32_t kNumber = kFileState;
  IKBFile* File = nullptr;
  std::intptr_t Event = 0;
  TMessageParams Params() const { return {param::Of(File), Event}; }
  static TFileState From(TMessageParams p) { return {param::To<IKBFile>(p.W), p.L}; }
};

// 0x241E: a form copy is deleted (the record is the module's).
struct TCopyDeleting {
  static constexpr std::uint32_t kNumber = kCopyDeleting;
  const TOpenFormInfo* Info = nullptr;
  TMessageParams Params() const { return {0, param::Of(Info)}; }
  static TCopyDeleting From(TMessageParams p) { return {param::To<const TOpenFormInfo>(p.L)}; }
};

// 0x242F: the client whose windows close.
struct TCloseClientWindow {
  static constexpr std::uint32_t kNumber = kCloseClientWindow;
  IKBClient* Client = nullptr;
  TMessageParams Params() const { return {param::Of(Client), 0}; }
  static TCloseClientWindow From(TMessageParams p) { return {param::To<IKBClient>(p.W)}; }
};

// 0x2430: the client the taxpayer's file took over from its spouse's.
struct TTaxpayerTakenOver {
  static constexpr std::uint32_t kNumber = kTaxpayerTakenOver;
  IKBClient* Client = nullptr;
  TMessageParams Params() const { return {param::Of(Client), 0}; }
  static TTaxpayerTakenOver From(TMessageParams p) { return {param::To<IKBClient>(p.W)}; }
};

// 0x2433: a form notice of the client's, by its notification id.
struct TShowFormNotice {
  static constexpr std::uint32_t kNumber = kShowFormNotice;
  IKBClient* Client = nullptr;
  std::intptr_t NotificationId = 0;
  TMessageParams Params() const { return {param::Of(Client), NotificationId}; }
  static TShowFormNotice From(TMessageParams p) { return {param::To<IKBClient>(p.W), p.L}; }
};

// 0x2427: the file to recalculate.
struct TRecalculateFile {
  static constexpr std::uint32_t kNumber = kRecalculateFile;
  IKBFile* File = nullptr;
  TMessageParams Params() const { return {0, param::Of(File)}; }
  static TRecalculateFile From(TMessageParams p) { return {param::To<IKBFile>(p.L)}; }
};

// 0x2432: a file's password, written into the module's buffer of
// kMaxFilePassword + 1 bytes.
struct TAskPassword {
  static constexpr std::uint32_t kNumber = kAskPassword;
  IKBFileHeader* Header = nullptr;
  char* Buffer = nullptr;
  TMessageParams Params() const { return {param::Of(Header), param::Of(Buffer)}; }
  static TAskPassword From(TMessageParams p) { return {param::To<IKBFileHeader>(p.W), param::To<char>(p.L)}; }
};

// The update program's install question; Ask 0 asks, 1 only tells.
struct TMayInstall {
  static constexpr std::uint32_t kNumber = ids::kMsgMayInstall;
  std::intptr_t Ask = 0;
  TMessageParams Params() const { return {Ask, 0}; }
  static TMayInstall From(TMessageParams p) { return {p.W}; }
};

}  // namespace msg
