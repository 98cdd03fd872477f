#include "module/file/returnfile.h"

#include <memory>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string_view>

#include "base/appkey.h"
#include "base/daycount.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/header/filecheck.h"
#include "framework/header/fileerrors.h"
#include "framework/header/fileversions.h"
#include "framework/messages.h"
#include "framework/module/fieldflags.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/messagerecords.h"
#include "framework/moduledef/combination.h"
#include "framework/stream.h"
#include "framework/textcrc.h"
#include "framework/textutil.h"
#include "framework/variantstream.h"
#include "module/client/clientsection.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/interfacestream.h"
#include "module/datamodel/primativegroup.h"
#include "module/datamodel/scrambler.h"
#include "module/file/autosaveinterval.h"
#include "module/file/bodycipher.h"
#include "module/file/filepaths.h"
#include "module/file/returnbytes.h"
#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "platform/registry.h"
#include "platform/wipe.h"

namespace fs = std::filesystem;
using namespace returnfile;

namespace {

// The password buffer handed to the host: 32 characters and a zero.
constexpr std::size_t kPasswordBufferSize = kMaxFilePassword + 1;
constexpr std::int32_t kProtectionUnknown = 3;
// Told once when a file of a format before the checked one opens.
constexpr char kOlderFormatNotice[] =
    "The file %s is in an older format, which has no check against damage. "
    "It will be saved in the current format, with a check.";

std::uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::atomic<std::intptr_t> nextFileId{1};

// Holds one of the file's flags at a value for a scope (its
// notifications off, a password being asked).
class FlagHeld {
 public:
  FlagHeld(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagHeld() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

TKBFile::TKBFile() : id_(nextFileId++) {}

TKBFile::~TKBFile() {
  destroying_ = true;
  BypassCounting();
  try {
    NotifyServices(msg::kFileState, this, kFileStateDestroying);
    NotifyClientsClosed();
  } catch (...) {
    // A host that fails while being told about the closing cannot keep the file open.
  }
  watcher_.reset();
  const std::string name = FileName();
  const bool emptyReturn = openFile_ != nullptr && openFile_->Size() == 0 && SameExtension(name, ReturnExtension());
  openFile_.reset();
  std::error_code ignored;
  if (emptyReturn) fs::remove(name, ignored);
  // A return closed unsaved leaves no autosave copy, neither its own nor
  // the one it was recovered from: the user discarded the changes, and the
  // next start offers none of them. A copy only read (opened read-only,
  // imported) stays.
  if (!autoSaveName_.empty() && (notAutoSave_ || !readOnly_)) fs::remove(autoSaveName_, ignored);
}

void TKBFile::Initialize() {
  first_ = CreateClient(0, ClientInformation(0));
  BindClient(*first_, 0);
  first_->AddHistoryEvent(caCreated, 0, {}, 0, {}, LocalNowDateTime());
  windowLists_ = std::make_unique<TFileWindowList>(&listOwner_);
  SetAllowEntrustEncryption(kWordTrue);
}

IKBClient* TKBFile::CreateSecondClient() {
  TKBFileHeader::CreateSecondClient();
  if (!second_) {
    second_ = CreateClient(1, ClientInformation(1));
    BindClient(*second_, 1);
    second_->AddHistoryEvent(caCreated, 0, {}, 0, {}, LocalNowDateTime());
    EqualizeSpouseCopies();
    NotifyServices(msg::kFileState, this, kFileStateSecondClient);
  }
  return GetSecondClientObject();
}

IKBClient* TKBFile::GetFirstClientObject() { return first_ ? &first_->Interface() : nullptr; }
IKBClient* TKBFile::GetSecondClientObject() { return second_ ? &second_->Interface() : nullptr; }
IKBClient* TKBFile::GetClient() { return GetFirstClientObject(); }
IKBClient* TKBFile::GetSpouse() { return GetSecondClientObject(); }

// The client that owns the item array decides; counting edit time, for
// one, never marks the file modified.
void TKBFile::ItemChanged(TKBVariantArray& sender, TKBVariant& item, bool& accept) {
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client == nullptr || client->Information() == nullptr || &client->Information()->Items() != &sender) {
      continue;
    }
    client->InformationChanged(sender.IndexOf(&item), accept);
    if (accept) SetModifiedSinceSave(kWordTrue);
    return;
  }
}

// Tells the host's options that each client's file closes.
void TKBFile::NotifyClientsClosed() {
  if (GetHeaderFlag()) return;
  com::ComPtr<IKBGlobalOptions> options = Options();
  if (!options) return;
  const std::string name = platform::cp1252::FromUtf8(FileName());
  for (std::int16_t number : {0, 1}) {
    TKBClient* client = GetClient(number);
    if (client == nullptr) continue;
    options->ClientHistoryChanged(&client->Interface(), name, GetInformationValue(number, ciHistoryText)->GetString(),
                                  caClosed);
  }
}

void TKBFile::DropSpouse() {
  if (second_) {
    second_.reset();
    NotifyServices(msg::kFileState, this, kFileStateSpouseRemoved);
  }
  DropSecondClientInformation();
}

std::u16string TKBFile::SuggestFileName() {
  const std::u16string name = GetFileName();
  if (!name.empty()) return name;
  const bool named = !GetSurname(0).empty() || !GetGivenName(0).empty();
  const std::string base = named ? StripPathChars(GetDisplayName()) : std::string("New file");
  return platform::cp1252::ToUtf16(base + ReturnExtension());
}

std::string TKBFile::SuggestedFileName() { return WideToUtf8(SuggestFileName()); }

// "J.Smith 2003.S03" in any folder gives "J".
std::string TKBFile::GetFileTitle() {
  const std::string title = fs::path(SuggestedFileName()).filename().string();
  return title.substr(0, title.find('.'));
}

// The forms a couple shares have as many copies in both clients.
void TKBFile::EqualizeSpouseCopies() {
  if (!first_ || !second_) return;
  TClientDefinitions& defs = first_->Definitions();
  for (std::int16_t c = 0; c < defs.GetCombinationCount(); ++c) {
    const TCombinationGroup* combination = defs.GetCombination(c);
    if (combination == nullptr || combination->Shared == 0) continue;
    for (;;) {
      const std::int16_t firstCount = first_->GetFormCopyCount(c);
      const std::int16_t secondCount = second_->GetFormCopyCount(c);
      if (firstCount == secondCount) break;
      TKBClient* fewer = firstCount < secondCount ? first_.get() : second_.get();
      fewer->InsertFormCopy(c, std::min(firstCount, secondCount), kSourceBuilding, false);
      if (fewer->GetFormCopyCount(c) == std::min(firstCount, secondCount)) break;  // the form takes no more
    }
  }
}

void TKBFile::SetModifiedSinceSave(WordBool value) {
  TKBFileHeader::SetModifiedSinceSave(value);
  if ((value & 0xFFFF) != 0 && modified_ == 0) firstChangeTick_ = TickCount();
  modified_ = value;
}

void TKBFile::Notify(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
  if (!calculationEnabled_) return;
  if (com::ComPtr<IKBServices> services = Services()) services->BroadcastToForms(msg, wParam, lParam);
}

void TKBFile::NotifyServices(std::uint32_t code, IKBFile* file, std::intptr_t value) {
  Notify(code, msg::param::Of(file), value);
}

com::ComPtr<IKBServices> TKBFile::Services() {
  if (services_ != nullptr) return com::ComPtr<IKBServices>(services_);
  if (IKBFormSet* formSet = FormSet()) return formSet->GetServices();
  if (IKBModule* module = GetModule()) return module->GetServices();
  return nullptr;
}

std::string TKBFile::ModuleExtension(std::u16string (IKBManifest::*extension)(), const char* own) {
  IKBManifest* manifest = GetManifest();
  return manifest != nullptr ? WideToUtf8((manifest->*extension)()) : std::string(own);
}

std::string TKBFile::ReturnExtension() {
  const std::string extension = ModuleExtension(&IKBManifest::GetFileExtension, kReturnExtension);
  return extension.empty() ? std::string(kReturnExtension) : extension;
}

com::ComPtr<IKBGlobalOptions> TKBFile::Options() {
  com::ComPtr<IKBServices> services = Services();
  if (services) return services->GetGlobalOptions();
  IKBModule* module = GetModule();
  return module != nullptr ? module->GetGlobalOptions() : nullptr;
}

// --- reading ----------------------------------------------------------------------------------------------------

void TKBFile::LoadFromFiler(TKBFiler& filer, bool fresh) {
  const std::string name = platform::cp1252::FromUtf8(FileName());
  try {
    LoadWholeFile(filer, fresh, name);
  } catch (const EReadError&) {
    throw DamagedFile(name);
  } catch (const ECorruptData&) {
    throw DamagedFile(name);
  } catch (const EAbort&) {
    throw;  // the user ended the opening: nothing to report
  } catch (const Exception& error) {
    // Any other error that stops the reading (a list index or a value out of
    // range that damaged data leads to) says which file it stopped.
    if (name.empty() || error.Message().find(name) != std::string::npos) throw;
    throw DamagedFileBecause(name, error.Message());
  }
}

// Reads the header (which verifies the whole file's check first), the
// window lists, the body and the sections; whatever ends early or does not
// hold together raises the stream's or the data's errors.
void TKBFile::LoadWholeFile(TKBFiler& filer, bool fresh, const std::string& name) {
  const std::int64_t fileStart = filer.Position();
  openingWarnings_.clear();
  ReadFileHeader(filer, GetFileSignature(), fresh);
  const std::int32_t version = GetFileVersion();
  if (fresh) AddHistoryToClients(caCreated, PreparerOption());
  // A module data version that no release wrote (the header of a file of
  // format 301 has no check against damage) would have the upgrade change
  // figures that need no change.
  if (CalculationVersion() > GetModuleDataVersion() || CalculationVersion() < GetOldestModuleDataVersion()) {
    throw EKBFileException::ForFile(kMsgCannotReadVersion, name);
  }
  if (version >= kVersionWindowLists) windowLists_->Load(filer);
  TFilePassword password;
  const bool typed = CheckPassword(name, password);
  {
    FlagHeld off(calculationEnabled_, false);
    const std::int64_t start = filer.Position();
    const std::vector<std::uint8_t> body = ReadBody(filer, fileStart, password, typed, name);
    ReadSections(body, static_cast<std::int32_t>(start), fresh, name);
    ResolveFileLinks(name);
  }
  EqualizeSpouseCopies();
  if (version < kVersionFileLinks && second_) {
    SetPreparer(1, GetPreparer(0));
    SetPartner(1, GetPartner(0));
  }
  if (CalculationVersion() < GetModuleDataVersion()) UpgradeFile();
  UpdateDirectoryInfo(nullptr);
  SetModifiedSinceSave(kWordFalse);
}

bool TKBFile::IsRetiredSection(const std::string& name) {
  for (const TRetiredSection& section : RetiredSections()) {
    if (platform::cp1252::SameText(name, section.Name)) return CalculationVersion() <= section.LastVersion;
  }
  return false;
}

// Resolves the links read with each client's groups, each client's links
// the other does not hold back then dropped. A link record naming what the
// file does not hold, and a link whose other side's record names another
// group, are dropped (a file this module wrote holds neither); each, and
// each form record read with a sub-number (read as 0), is kept to tell the
// user (GetOpeningWarnings). In a file of the checked format any of them is
// damage that refuses the file. An error half-way leaves groups linked one
// way only, which are unlinked before it goes on, so no group keeps a link
// to one freed before it.
void TKBFile::ResolveFileLinks(const std::string& name) {
  const std::array<TKBClient*, 2> clients = {first_.get(), second_.get()};
  const auto forEach = [&clients](const auto& step) {
    for (TKBClient* client : clients)
      if (client != nullptr) step(*client);
  };
  // Each link record of a file of this version names its group's client, so
  // both sides of a link are read as written: one side alone is damage.
  const bool bothSidesRead = GetFileVersion() >= kVersionFileLinks;
  try {
    forEach([bothSidesRead](TKBClient& client) {
      client.ResolveGroupLinks();
      if (bothSidesRead) client.TellOneSidedGroupLinks();
      client.PruneGroupLinks(kRemoveOneSidedLinks);
    });
  } catch (...) {
    forEach([](TKBClient& client) {
      client.PruneGroupLinks(kRemoveOneSidedLinks);
      client.ForgetFileDirectory();
      client.TakeReadingWarnings();
    });
    throw;
  }
  std::vector<std::string> warnings;
  forEach([&warnings, &name](TKBClient& client) {
    client.ForgetFileDirectory();
    for (const std::string& text : client.TakeReadingWarnings()) warnings.push_back(name + ": " + text);
  });
  // The check over a file of the checked format covers every byte: what it
  // holds is what was written, and a damaged record is refused with the file.
  if (!warnings.empty() && GetFileVersion() >= kVersionFileCheck) throw DamagedFile(name);
  openingWarnings_.insert(openingWarnings_.end(), warnings.begin(), warnings.end());
}

// Fills Password with the one the body is read with: the one held, else
// asked from the user when the file has one. A missing or superfluous
// password raises message 21 (also when no host can ask for it). A typed
// password that fails the CRC-32 check of kinds 0 and 2 is refused and asked
// for again, until one passes or the user cancels (EAbort); a sealed body checks its password only by
// authentication, so the answer says whether the password was typed and may
// be asked for again there.
bool TKBFile::CheckPassword(const std::string& name, TFilePassword& password) {
  const std::int32_t kind = FileEncryption();
  const std::uint32_t check = PasswordCheck();
  password.SetFromCp1252(StoredPassword().View());
  if (kind == kProtectionUnknown) return false;
  const auto wrong = [&] {
    return kind == kProtectionSealed ? check == 0 || password.Empty()
           : check != 0              ? StringCRC32(password.View()) != check
                                     : !password.Empty();
  };
  const EKBFileException refusal = EKBFileException::ForFile(kMsgIncorrectPassword, name);
  if (check == 0 || !password.Empty()) {
    if (wrong()) throw refusal;
    return false;
  }
  if (!AskPassword(password)) throw refusal;
  while (wrong()) AskAgain(refusal, password);
  return true;
}

// Asks the host's main window (message 0x2432) for the password, which
// answers in Windows-1252; true when the user answered. A question the user
// cancelled ends the opening quietly (EAbort): the user chose not to open
// the return, so no refusal is reported. Without host services nothing is
// asked; the buffer is wiped before it goes.
bool TKBFile::AskPassword(TFilePassword& password) {
  com::ComPtr<IKBServices> services = Services();
  if (!services) return false;
  char buffer[kPasswordBufferSize] = {};
  std::int32_t answer = 0;
  {
    const FlagHeld asking(askingPassword_, true);
    answer = msg::Deliver(*services.Get(), &IKBServices::SendMainWindowMessage, msg::TAskPassword{this, buffer});
  }
  buffer[kMaxFilePassword] = '\0';
  if (answer != 0) password.SetFromCp1252(buffer);
  platform::Wipe(buffer, sizeof buffer);
  if (answer == 0) throw EAbort();
  return true;
}

// Tells the user why the typed password was refused and asks again.
void TKBFile::AskAgain(const EKBFileException& refusal, TFilePassword& password) {
  if (com::ComPtr<IKBServices> services = Services()) {
    services->MessageDlg(refusal.what(), kDlgError, kDlgButtonOK, 0);
  }
  password.Clear();
  if (!AskPassword(password)) throw refusal;
}

// The bytes of the file a sealed body is bound to: everything from the
// file's start to the body and from the trailer to the file's check.
std::vector<std::uint8_t> TKBFile::BoundBytes(TKBFiler& filer, std::int64_t fileStart, std::int64_t bodyStart) {
  const std::int64_t position = filer.Position();
  const std::int64_t checkStart = filer.Size() - static_cast<std::int64_t>(kFileCheckBytes);
  if (bodyStart < fileStart || TrailerOffset() < bodyStart || checkStart < TrailerOffset()) throw EReadError();
  std::vector<std::uint8_t> bound(static_cast<std::size_t>((bodyStart - fileStart) + (checkStart - TrailerOffset())));
  filer.SetPosition(static_cast<std::int32_t>(fileStart));
  filer.Read(bound.data(), static_cast<std::size_t>(bodyStart - fileStart));
  filer.SetPosition(TrailerOffset());
  filer.Read(bound.data() + (bodyStart - fileStart), static_cast<std::size_t>(checkStart - TrailerOffset()));
  filer.SetPosition(static_cast<std::int32_t>(position));
  return bound;
}

std::vector<std::uint8_t> TKBFile::ReadBody(TKBFiler& filer, std::int64_t fileStart, TFilePassword& password,
                                            bool typed, const std::string& name) {
  const std::int64_t bodyStart = filer.Position();
  const std::int64_t length =
      GetFileVersion() >= kVersionTrailerOffset ? TrailerOffset() - bodyStart : filer.Remaining();
  if (length < 0 || length > filer.Remaining()) throw DamagedFile(name);
  const std::int32_t kind = FileEncryption();
  if (kind > 0 && kind != kProtectionScrambled && kind != kProtectionSealed) {
    throw EKBFileException::ForFile(kMsgCannotDecrypt, name);
  }
  std::vector<std::uint8_t> body(static_cast<std::size_t>(length));
  if (length > 0) filer.Read(body.data(), body.size());
  if (kind == kProtectionScrambled) {
    ScrambleFileBody(body.data(), body.data(), static_cast<std::int32_t>(body.size()), password.View());
  } else if (kind == kProtectionSealed) {
    const std::vector<std::uint8_t> bound =
        GetFileVersion() >= kVersionFileCheck ? BoundBytes(filer, fileStart, bodyStart) : std::vector<std::uint8_t>();
    std::optional<std::vector<std::uint8_t>> plain = OpenSealedBody(body, password.View(), bound);
    // A typed password that does not open the seal is asked for again.
    while (!plain && typed) {
      AskAgain(WrongPasswordOrDamaged(name), password);
      if (!password.Empty()) plain = OpenSealedBody(body, password.View(), bound);
    }
    if (!plain) throw WrongPasswordOrDamaged(name);
    body = std::move(*plain);
  }
  if (!password.Empty()) TakeFilePassword(password);
  return body;
}

// A fresh load (a template, last year's return) keeps the invoice number
// each client had before the sections were read. The sections of the
// header's clients fill the body exactly: a section more or less than the
// file kind says, or bytes that belong to no section, mean damage.
void TKBFile::ReadSections(const std::vector<std::uint8_t>& body, std::int32_t base, bool fresh,
                           const std::string& name) {
  TKBFiler filer(std::make_unique<TMemoryStream>(body));
  try {
    for (std::int16_t number : {0, 1}) {
      TKBClient* client = GetClient(number);
      if (client == nullptr || (number == 1 && !second_)) continue;
      const std::string invoice = GetInformationValue(number, ciInvoiceNumber)->GetString();
      client->LoadClient(filer, base, GetFileVersion());
      if (fresh) GetInformationValue(number, ciInvoiceNumber)->SetString(invoice);
    }
    if (filer.Remaining() != 0) throw DamagedFile(name);
  } catch (const ECorruptData&) {
    throw DamagedFile(name);
  } catch (const EReadError&) {
    throw DamagedFile(name);
  }
}

// --- writing ----------------------------------------------------------------------------------------------------

// Drops the window lists of a client the file no longer has, those the
// main program marked as not to keep, and the empty ones.
void TKBFile::PruneWindowLists() {
  for (std::int32_t i = windowLists_->Count() - 1; i >= 0; --i) {
    const TWindowFormList* list = windowLists_->List(i);
    if (list->WindowData.Client >= GetFileKind() || list->WindowData.NotKept() || list->Count() == 0) {
      windowLists_->FreeAt(i);
    }
  }
}

// A window list to keep replaces the lists of its client and those of a
// client the file no longer has.
TWindowFormList* TKBFile::AddWindowList(const TFormWindowData& data) {
  if (!data.NotKept()) {
    const std::int16_t client = data.Client;
    for (std::int32_t i = windowLists_->Count() - 1; i >= 0; --i) {
      const std::int16_t listed = windowLists_->List(i)->WindowData.Client;
      if (listed >= GetFileKind() || listed == client) windowLists_->FreeAt(i);
    }
  }
  auto* list = new TWindowFormList(&listOwner_);
  list->WindowData = data;
  windowLists_->Insert(ObjectItem(list));
  return list;
}

// The file is laid out in memory at the filer's position (its offsets are
// positions in the whole stream), the body sealed over the finished header
// and trailer, the check over everything appended, and only then written.
void TKBFile::SaveToFiler(TKBFiler& filer, bool report, bool withOptions) {
  if (calculationEnabled_) {
    PruneWindowLists();
    NotifyServices(msg::kAboutToWrite, this, 0);
  }
  if (!first_) throw EKBFileException("The file holds no client to save.");
  const std::string signature = GetFileSignature();
  const std::string_view password = StoredPassword().View();
  SetCalculationVersion(GetModuleDataVersion());
  SetFileEncryption(ProtectionKind());
  const std::int32_t kind = FileEncryption();
  const std::int64_t fileStart = filer.Position();
  TKBFiler image(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(static_cast<std::size_t>(fileStart))));
  image.SetPosition(static_cast<std::int32_t>(fileStart));
  const std::int64_t trailerField = WriteHeaderBlock(image, signature);
  if (kind == kProtectionSealed) {
    // Nothing derived from the password goes into the file.
    const std::int64_t end = image.Position();
    image.SetPosition(static_cast<std::int32_t>(fileStart + static_cast<std::int64_t>(signature.size()) + 12));
    image.WriteUInt32(kSealedPasswordMark);
    image.SetPosition(static_cast<std::int32_t>(end));
  }
  windowLists_->Save(image);

  const std::int64_t bodyStart = image.Position();
  TKBFiler sections(std::make_unique<TMemoryStream>());
  try {
    first_->SaveClient(sections, static_cast<std::int32_t>(bodyStart));
    if (second_ && GetFileKind() == 2) second_->SaveClient(sections, static_cast<std::int32_t>(bodyStart));
  } catch (const EGroupTooLargeToSave& tooLarge) {
    throw FormTooLargeToSave(platform::cp1252::FromUtf8(FileName()), tooLarge.Place, tooLarge.Size,
                             static_cast<std::int64_t>(kSectionMaxGroupRecord));
  }
  std::vector<std::uint8_t> body = static_cast<TMemoryStream*>(sections.Stream())->Bytes();
  if (kind == kProtectionSealed) {
    body.resize(body.size() + kSealOverhead);  // the sealed body's room, filled below
  } else if (kind == kProtectionScrambled) {
    ScrambleFileBody(body.data(), body.data(), static_cast<std::int32_t>(body.size()), password);
  }
  if (!body.empty()) image.Write(body.data(), body.size());
  PatchTrailerOffset(image, trailerField);
  WriteClientInformation(image, report, withOptions);

  std::vector<std::uint8_t> bytes = static_cast<TMemoryStream*>(image.Stream())->Bytes();
  if (kind == kProtectionSealed) {
    body.resize(body.size() - kSealOverhead);
    const auto bodyAt = bytes.begin() + bodyStart;
    const auto trailerAt = bodyAt + static_cast<std::ptrdiff_t>(body.size() + kSealOverhead);
    std::vector<std::uint8_t> bound(bytes.begin() + fileStart, bodyAt);
    bound.insert(bound.end(), trailerAt, bytes.end());
    const std::vector<std::uint8_t> sealed = SealBody(body, password, bound, SealIterations());
    std::copy(sealed.begin(), sealed.end(), bodyAt);
  }
  AppendFileCheck(bytes, static_cast<std::size_t>(fileStart));
  // Checked before a byte reaches the filer: the file saved over stays as
  // it was.
  CheckReturnSizeToSave(static_cast<std::int64_t>(bytes.size()) - fileStart, platform::cp1252::FromUtf8(FileName()));
  filer.Write(bytes.data() + fileStart, bytes.size() - static_cast<std::size_t>(fileStart));
}

// A password seals the body; otherwise the host's options may ask for a
// plain body, and anything else (no options, a quiet header, another kind)
// is scrambled.
std::int32_t TKBFile::ProtectionKind() {
  if (!StoredPassword().Empty()) return kProtectionSealed;
  if (GetHeaderFlag()) return kProtectionScrambled;
  com::ComPtr<IKBGlobalOptions> options = Options();
  return options && options->GetFileEncryption() == kProtectionPlain ? kProtectionPlain : kProtectionScrambled;
}

// The preparer's initials from the host's options; empty without them.
std::string TKBFile::PreparerOption() {
  com::ComPtr<IKBGlobalOptions> options = Options();
  return options ? options->GetOptionText(kPreparerOptionText) : std::string();
}

// --- opening ----------------------------------------------------------------------------------------------------

// Opens the file to be read: exclusively unless read-only; a file another
// program holds may be opened read-only when the user agrees.
std::unique_ptr<TFileStream> TKBFile::OpenForReading(const std::string& fileName) {
  const std::string name = platform::cp1252::FromUtf8(fileName);
  std::error_code statError;
  if (fs::is_directory(fileName, statError)) throw EFOpenError(FileAccessText(name, EISDIR, false));
  try {
    return std::make_unique<TFileStream>(fileName, FileMode::OpenRead,
                                         readOnly_ ? FileShare::DenyWrite : FileShare::Exclusive);
  } catch (const EFOpenError& error) {
    if (readOnly_ || !error.Locked())
      throw EFOpenError(FileAccessText(name, platform::ReadFailureCause(fileName), false));
  }
  // Without a host to ask, the refusal says who has the file.
  com::ComPtr<IKBServices> services = Services();
  if (!services) throw EFOpenError(FileAccessText(name, EWOULDBLOCK, false), true);
  if (services->MessageDlg(FormatMessage1(Message(kMsgOpenReadOnly), name), kDlgConfirmation,
                           kDlgButtonYes | kDlgButtonNo, 0) != kDlgAnswerYes) {
    throw EAbort();
  }
  readOnly_ = true;
  return std::make_unique<TFileStream>(fileName, FileMode::OpenRead, FileShare::DenyWrite);
}

void TKBFile::AddHistoryToClients(std::uint8_t action, const std::string& preparer) {
  const double now = LocalNowDateTime();
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) client->AddHistoryEvent(action, 0, {}, 0, preparer, now);
  }
}

void TKBFile::OpenFile(const std::u16string& fileName, bool readOnly, bool recordOpening, bool fresh) {
  OpenFile(WideToUtf8(fileName), readOnly, recordOpening, fresh);
}

void TKBFile::OpenFile(const std::string& fileName, bool readOnly, bool recordOpening, bool fresh) {
  watcher_.reset();
  openFile_.reset();
  readOnly_ = readOnly || HasReadOnlyAttribute(fileName);
  const std::string autoSaveExtension = ModuleExtension(&IKBManifest::GetBackupExtension, kAutoSaveExtension);
  const bool autoSaveCopy = !autoSaveExtension.empty() && SameExtension(fileName, autoSaveExtension);
  // While it is read the file goes by its own name, which refusals give;
  // once read, by the return's name it will be saved under.
  const std::string returnName = WithExtension(fileName, ReturnExtension());
  SetFileName(Utf8ToWide(fileName));
  {
    // Read whole while it is open and locked, then parsed from memory: the
    // reader takes a few bytes at a time.
    const std::unique_ptr<TFileStream> file = OpenForReading(fileName);
    TKBFiler filer(std::make_unique<TOwnedBytesStream>(ReadReturnBytes(*file, platform::cp1252::FromUtf8(fileName))));
    LoadFromFiler(filer, fresh);
  }
  SetFileName(Utf8ToWide(returnName));
  SetModifiedSinceSave(kWordFalse);
  fresh_ = fresh;
  if (fresh) {
    SetFileName({});
  } else if (!readOnly_) {
    // The return is held under its name while it is open. A name no file
    // has yet (an autosave copy whose return was never saved) stays free
    // until the first save makes the whole file: an empty file held there
    // would outlive a crash as a return that does not open.
    std::error_code error;
    if (fs::exists(returnName, error)) {
      openFile_ = std::make_unique<TFileStream>(returnName, FileMode::OpenRead, FileShare::DenyWrite);
    }
  }
  // Only a copy read whole becomes the return's own: one whose opening
  // failed (its password question cancelled) stays for the next start.
  if (autoSaveCopy) {
    autoSaveName_ = fileName;
    notAutoSave_ = false;
    SetModifiedSinceSave(kWordTrue);
  }
  if (recordOpening && !fresh) AddHistoryToClients(caOpened, PreparerOption());
  if (!fresh) TellOlderFormat(fileName);
}

// A file without the whole-file check opened: the user hears that once,
// and that the next save adds the check.
void TKBFile::TellOlderFormat(const std::string& fileName) {
  if (GetFileVersion() >= kVersionFileCheck) return;
  com::ComPtr<IKBServices> services = Services();
  if (!services) return;
  services->MessageDlg(FormatMessage1(kOlderFormatNotice, platform::cp1252::FromUtf8(fileName)), kDlgInformation,
                       kDlgButtonOK, 0);
}

void TKBFile::StartChangeWatch() {
  if (!readOnly_ || fresh_ || watcher_ || FileName().empty() || !changePoster_) return;
  watcher_ = std::make_unique<TFileChange>(FileName(), id_, changePoster_);
}

// --- streams ----------------------------------------------------------------------------------------------------

void TKBFile::ReadStream(std::shared_ptr<TStream> stream) {
  TKBFiler filer(std::make_unique<TInterfaceStream>(std::move(stream)));
  LoadFromFiler(filer, false);
}

void TKBFile::WriteStream(std::shared_ptr<TStream> stream) {
  TKBFiler filer(std::make_unique<TInterfaceStream>(std::move(stream)));
  SaveToFiler(filer, false, false);
  SetModifiedSinceSave(kWordFalse);
}

// --- autosave ---------------------------------------------------------------------------------------------------

void TKBFile::CheckAutoSave() {
  com::ComPtr<IKBGlobalOptions> options = Options();
  CheckAutoSave(options ? options->GetAutoSaveMinutes() : DefaultAutoSaveMinutes());
}

void TKBFile::CheckAutoSave(double intervalMinutes) {
  if (intervalMinutes <= 0 || modified_ == 0) return;
  const double elapsed = static_cast<double>(TickCount() - firstChangeTick_) / 60000.0;
  if (elapsed > intervalMinutes) AutoSaveFile();
}
