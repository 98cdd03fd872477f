/*
 * Loads, saves and serves the definition of a single form, and opens the stream its page is drawn
 * from. A definition is read either through the filer, copying its texts, or in place over bytes
 * already in memory, with texts that view them; both ways end by deriving the current settings
 * from the stored ones. For template kinds, ReadSettings may then replace those settings with
 * values from an ini file, and WriteSettings puts them back. OpenPageStream uses the resulting
 * settings to choose between the module's page and a user file.
 */
#include "framework/moduledef/formdef.h"

#include <cstddef>
#include <string>
#include <vector>

#include "base/custominifile.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/xref.h"
#include "framework/resourcefile.h"
#include "framework/storedcursor.h"
#include "framework/stream.h"
#include "framework/userfolders.h"

namespace {

// The count is one byte, so a list holds at most 255 references. Earlier contents are dropped,
// which lets a definition be read again into the same object.
void ReadPackedRefs(TKBFiler& filer, TFormQRefs& list) {
  const std::uint8_t count = ReadShortCount(filer, kPackedRefSize);
  list.clear();
  list.reserve(count);
  for (int i = 0; i < count; ++i) list.push_back(filer.ReadInt32());
}

void WritePackedRefs(TKBFiler& filer, const TFormQRefs& list) {
  WriteShortCount(filer, list.size());
  for (std::int32_t ref : list) filer.WriteInt32(ref);
}

}  // namespace

// ---- TSideBar ----

void* TSideBar::ReadItem(TKBFiler& filer) {
  // The item stays owned here until all three reads are done, so a failing read frees it; release
  // then hands it to the caller as a raw pointer, the form the untyped collection works with.
  auto item = MakeRecord<TSideBarItem>();
  item->Text1 = filer.ReadString();
  item->Text2 = filer.ReadString();
  item->Value = filer.ReadInt32();
  return item.release();
}

void TSideBar::WriteItem(TKBFiler& filer, void* item) {
  auto* entry = static_cast<TSideBarItem*>(item);
  filer.WriteString(entry->Text1);
  filer.WriteString(entry->Text2);
  filer.WriteInt32(entry->Value);
}

// Value lies ahead of the collection, so it has to be read before the base class takes over; Save
// keeps the same order.
void TSideBar::Load(TKBFiler& filer) {
  Value = filer.ReadInt32();
  TSideBarAbstract::Load(filer);
}

void TSideBar::Save(TKBFiler& filer) {
  filer.WriteInt32(Value);
  TSideBarAbstract::Save(filer);
}

// ---- TFormInformation: stored form ----

TFormInformation::TFormInformation() : FirstQReference(NoQReference()) {}

TFormInformation::~TFormInformation() = default;

// An empty span selects the path that reads through the filer and copies the texts.
void TFormInformation::ReadDefinition(TKBFiler& filer) { ReadDefinitionViewing(filer, {}); }

// The sequence of reads is the stored format. It is spelled out three times, here, in ReadInPlace
// and in WriteDefinition, and a field added or moved in one must change in the others.
void TFormInformation::ReadDefinitionViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  if (!viewed.empty()) return ReadInPlace(filer, viewed);
  DataCategories = filer.ReadInt32();
  HelpContext = filer.ReadInt32();
  RSINumber = filer.ReadInt16();
  SetCaption(filer.ReadString());
  SetShortName(filer.ReadString());
  ReadPackedRefs(filer, QRefs);
  ReadGroupIds(filer, GroupIds);
  ReadQReference(filer, FirstQReference);
  Attributes.Read(filer);
  ReadSideBar(filer);
  Text1 = ReadDefinitionText(filer, {});
  ConditionExpression = ReadDefinitionText(filer, {});
  TitleExpression = ReadDefinitionText(filer, {});
  DefaultPrintCondition = ReadDefinitionText(filer, {});
  TemplateName = ReadDefinitionText(filer, {});
  UseExpression = ReadDefinitionText(filer, {});
  StoredUserFile = ReadDefinitionText(filer, {});
  Sections = ReadDefinitionText(filer, {});
  SetSettingsFromStored();
}

// The texts set here point into Viewed, so those bytes must outlive this definition. The filer's
// position is used as an index into Viewed, so both must start at the same byte.
void TFormInformation::ReadInPlace(TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  // The bytes the filer reads are Viewed, from its place on: walked in
  // place, with the filer's bounds, and the filer moved past the form.
  TStoredCursor stored({});
  std::size_t start = 0;  // where Stored starts in Viewed
  // Rebuilds the cursor at the filer's present place and moves start with it. A position equal to
  // the size is accepted and leaves an empty cursor; one outside the bytes raises EReadError.
  auto startAtFiler = [&] {
    const std::int64_t at = filer.Position();
    if (at < 0 || static_cast<std::uint64_t>(at) > viewed.size()) throw EReadError();
    start = static_cast<std::size_t>(at);
    stored = TStoredCursor(viewed.subspan(start));
  };
  startAtFiler();
  // The address of the length prefix is taken before the cursor steps over the text. The view is
  // made only after that step, which checks the text against the bytes left.
  auto text = [&] {
    const std::uint8_t* length = viewed.data() + start + stored.Used();
    stored.Text();
    return TDefinitionText::ViewingStored(length);
  };
  auto i16 = [&] { return LoadLittleEndian<std::int16_t>(stored.Take(sizeof(std::int16_t)).data()); };
  DataCategories = LoadLittleEndian<std::int32_t>(stored.Take(sizeof(std::int32_t)).data());
  HelpContext = LoadLittleEndian<std::int32_t>(stored.Take(sizeof(std::int32_t)).data());
  RSINumber = i16();
  // Names are made when first asked for: most runs ask for a few.
  storedCaption_ = text();
  storedShortName_ = text();
  // Names made from an earlier read are dropped, so that ReadNames builds them from the texts just
  // set.
  names_.reset();
  namesUnread_ = true;
  // The list comes back as raw bytes, so its size is divided by the entry size: 12 bytes make 3
  // references.
  const std::span<const std::uint8_t> refs = stored.ShortList(kPackedRefSize);
  QRefs.resize(refs.size() / kPackedRefSize);
  for (std::size_t i = 0; i < QRefs.size(); ++i)
    QRefs[i] = LoadLittleEndian<std::int32_t>(refs.data() + i * kPackedRefSize);
  const std::span<const std::uint8_t> groups = stored.ShortList(sizeof(std::int16_t));
  GroupIds.resize(groups.size() / sizeof(std::int16_t));
  for (std::size_t i = 0; i < GroupIds.size(); ++i)
    GroupIds[i] = LoadLittleEndian<std::int16_t>(groups.data() + i * sizeof(std::int16_t));
  // These fields take 2 + 1 + 2 + 2 + 1 = 8 bytes and must follow the order ReadQReference uses on
  // the other path.
  FirstQReference.Form = i16();
  FirstQReference.Copy = stored.Take(1)[0];
  FirstQReference.Row = i16();
  FirstQReference.Field = i16();
  FirstQReference.Kind = stored.Take(1)[0];
  Attributes.Unpack(stored.Take(TFormAttributes::kStoredSize).first<TFormAttributes::kStoredSize>());
  SideBar.reset();
  // Take has already passed the flag byte, but ReadSideBar reads it itself, hence the step back by
  // one: with start 100 and 60 bytes used, the filer is set to 159.
  if (stored.Take(1)[0] != 0) {
    // A side bar is rare: read through the filer, then walk on after it.
    filer.SetPosition(static_cast<std::int32_t>(start + stored.Used() - 1));
    ReadSideBar(filer);
    // The side bar moved only the filer, so the cursor must be placed anew before the texts that
    // follow. The text lambda sees the new start because it captures by reference.
    startAtFiler();
  }
  Text1 = text();
  ConditionExpression = text();
  TitleExpression = text();
  DefaultPrintCondition = text();
  TemplateName = text();
  UseExpression = text();
  StoredUserFile = text();
  Sections = text();
  // The cursor does not move the filer, so it is set here to the byte after the form, where the
  // copying path would also leave it.
  filer.SetPosition(static_cast<std::int32_t>(start + stored.Used()));
  SetSettingsFromStored();
}

// The side bar is loaded into a local first, so if Load throws, SideBar stays null and no
// half-read one is kept.
void TFormInformation::ReadSideBar(TKBFiler& filer) {
  SideBar.reset();
  if (filer.ReadUInt8() == 0) return;
  auto sideBar = std::make_unique<TSideBar>();
  sideBar->Load(filer);
  SideBar = std::move(sideBar);
}

// Must run after the attributes and texts are read, since it needs FormKind and StoredUserFile. It
// overwrites PrintCondition and UserFile, so ini settings have to be applied after it, not before.
void TFormInformation::SetSettingsFromStored() {
  PrintCondition = DefaultPrintCondition;
  // Only the template kinds make a new text; the others keep the stored one
  // (a view stays a view).
  if (IsTemplateKind()) DefaultUserFile = MakeDefaultUserFile(Attributes.FormKind, StoredUserFile);
  else DefaultUserFile = StoredUserFile;
  UserFile = DefaultUserFile;
}

// The flag is cleared ahead of the early return, so a form with two empty names also counts as
// read. Otherwise both names are copied together out of the stored texts.
void TFormInformation::ReadNames() const {
  namesUnread_ = false;
  if (storedCaption_.empty() && storedShortName_.empty()) return;
  Names& names = OwnNames();
  names.Caption = storedCaption_.View();
  names.ShortName = storedShortName_.View();
}

void TFormInformation::WriteDefinition(TKBFiler& filer) {
  filer.WriteInt32(DataCategories);
  filer.WriteInt32(HelpContext);
  filer.WriteInt16(RSINumber);
  // The names go through their accessors, because after an in-place read they may not have been
  // made yet.
  filer.WriteString(Caption());
  filer.WriteString(ShortName());
  WritePackedRefs(filer, QRefs);
  WriteGroupIds(filer, GroupIds);
  WriteQReference(filer, FirstQReference);
  Attributes.Write(filer);
  filer.WriteUInt8(SideBar ? 1 : 0);
  if (SideBar) SideBar->Save(filer);
  filer.WriteString(Text1);
  filer.WriteString(ConditionExpression);
  filer.WriteString(TitleExpression);
  // The stored default is written, not the current PrintCondition, which may come from a user's
  // settings; likewise StoredUserFile below goes out without the folder that MakeDefaultUserFile
  // puts in front.
  filer.WriteString(DefaultPrintCondition);
  filer.WriteString(TemplateName);
  filer.WriteString(UseExpression);
  filer.WriteString(StoredUserFile);
  filer.WriteString(Sections);
}

bool TFormInformation::IsTemplateKind() const {
  return Attributes.FormKind == kFormKindTemplate4 || Attributes.FormKind == kFormKindTemplate5;
}

// With a user data folder "U/", kind 4 and the name "a" give "U/Templates/a"; kind 3 gives "a".
std::string TFormInformation::MakeDefaultUserFile(std::uint8_t formKind, const std::string& storedName) {
  if (formKind != kFormKindTemplate4 && formKind != kFormKindTemplate5) return storedName;
  // UserDataFolder ends with the path delimiter already.
  return UserDataFolder() + "Templates/" + storedName;
}

// ---- template settings and page streams ----

namespace {

// Section "S" and template "T" give "S\Templates\T"; without a section there is no leading
// backslash, just "Templates\T".
std::string TemplateSection(const std::string& section, std::string_view templateName) {
  // Registry key paths keep the backslash whatever the platform.
  if (section.empty()) return "Templates\\" + std::string(templateName);
  return section + "\\Templates\\" + std::string(templateName);
}

}  // namespace

// Each value falls back on its own, so a section holding only some of the keys mixes stored
// settings with defaults.
TTemplateSettings TTemplateSettings::Read(TCustomIniFile& iniFile, const std::string& section,
                                          std::string_view templateName, const TTemplateSettings& defaults) {
  const std::string s = TemplateSection(section, templateName);
  TTemplateSettings read;
  read.PrintCondition = iniFile.ReadString(s, "PrintCondition", defaults.PrintCondition);
  // A user file stored without the flag means that file is wanted: even if the form embeds its
  // page by default, UseEmbedded then falls back to false. A stored flag overrides this either
  // way.
  const bool embeddedDefault = defaults.UseEmbedded && !iniFile.ValueExists(s, "UserFile");
  read.UseEmbedded = iniFile.ReadBool(s, "UserFileUseEmbedded", embeddedDefault);
  read.UserFile = iniFile.ReadString(s, "UserFile", defaults.UserFile);
  return read;
}

void TTemplateSettings::Write(TCustomIniFile& iniFile, const std::string& section,
                              std::string_view templateName) const {
  const std::string s = TemplateSection(section, templateName);
  iniFile.WriteString(s, "PrintCondition", PrintCondition);
  iniFile.WriteString(s, "UserFile", UserFile);
  iniFile.WriteBool(s, "UserFileUseEmbedded", UseEmbedded);
}

// Records are looked up by the number in decimal, so form 12 is record "12". The caller owns the
// returned stream, which does not depend on the filer used here.
std::unique_ptr<TStream> OpenFormModulePage(TResourceFileAbstract* resources, std::int32_t number,
                                            std::int16_t language) {
  if (resources == nullptr) return nullptr;
  const std::string name = std::to_string(number);
  // The container hands an open record's filer out again to every asker, so
  // a filer that someone already holds is copied from, never freed here.
  const bool wasOpen = resources->IsOpen(name);
  // Whether the record was open had to be asked before this call, since the call itself opens it
  // and the answer would then say nothing about other holders.
  TKBFiler* filer = resources->GetFiler(name, language);
  if (filer == nullptr) return nullptr;
  // Frees the filer on every return below, but only if this call opened it; for a filer held
  // elsewhere it stays null.
  std::unique_ptr<TKBFiler> owned(wasOpen ? nullptr : filer);
  const int64_t size = filer->Size();
  if (size <= 0) return nullptr;
  // A module's resource lies in memory as long as the module is held: the
  // page is read from there, without a copy.
  if (const auto* resource = dynamic_cast<const TResourceStream*>(filer->Stream()))
    return std::make_unique<TResourceStream>(resource->Module(), resource->Bytes());
  // Any other stream may go away with its filer when this function returns, so the page is copied
  // into a stream that owns its bytes.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  filer->SetPosition(0);
  filer->Read(bytes.data(), bytes.size());
  filer->SetPosition(0);
  return std::make_unique<TOwnedBytesStream>(std::move(bytes));
}

// A read-only page can be shared with other readers while writers are kept out; opening for change
// demands the file alone.
std::unique_ptr<TStream> OpenFormUserFile(const std::string& path, bool readOnly) {
  if (readOnly) return std::make_unique<TFileStream>(path, FileMode::OpenRead, FileShare::DenyWrite);
  return std::make_unique<TFileStream>(path, FileMode::OpenReadWrite, FileShare::Exclusive);
}

// ---- TFormInformation: template settings ----

void TFormInformation::ReadSettings(TCustomIniFile& iniFile, const std::string& section) {
  // TemplateName names the ini section and FormKind decides whether there are settings at all, so
  // the definition must have been read first.
  if (!IsTemplateKind()) return;
  const TTemplateSettings read = TTemplateSettings::Read(
      iniFile, section, TemplateName.View(), {DefaultPrintCondition, DefaultUserFile, Attributes.UseEmbedded != 0});
  PrintCondition = read.PrintCondition;
  Attributes.UseEmbedded = read.UseEmbedded ? 1 : 0;
  UserFile = read.UserFile;
}

void TFormInformation::WriteSettings(TCustomIniFile& iniFile, const std::string& section) {
  if (!IsTemplateKind()) return;
  TTemplateSettings{PrintCondition, UserFile, Attributes.UseEmbedded != 0}.Write(iniFile, section, TemplateName.View());
}

// ---- TFormInformation: page stream ----

std::unique_ptr<TStream> TFormInformation::OpenPageStream(int source, bool readOnly) {
  // A definition not yet in a list has no container, and its module page then comes out as null.
  TResourceFileAbstract* resources = List != nullptr ? List->Resources : nullptr;
  switch (source) {
    case kPageSourceDefault:
      // UseEmbedded and UserFile are the current settings, so a changed setting takes effect at
      // the next opening.
      return Attributes.UseEmbedded != 0 ? OpenFormModulePage(resources, Number, Language)
                                         : OpenFormUserFile(UserFile, readOnly);
    case kPageSourceModule: return OpenFormModulePage(resources, Number, Language);
    case kPageSourceUserFile: return OpenFormUserFile(UserFile, readOnly);
    default: return nullptr;
  }
}

// ---- TFormInformation: operations ----

TQReference TFormInformation::GetFirstQReference() { return FirstQReference; }
std::string TFormInformation::GetText1() { return Text1; }
void TFormInformation::GetGroupIds(TGroupIDList& list) { list = GroupIds; }
std::int16_t TFormInformation::GetLanguage() { return Language; }
std::string TFormInformation::GetTitleExpression() { return TitleExpression; }
// The side bar stays owned by the definition; the pointer is no longer valid once the definition
// is read again or destroyed.
TSideBarAbstract* TFormInformation::GetSideBar() { return SideBar.get(); }
std::string TFormInformation::GetConditionExpression() { return ConditionExpression; }
std::string TFormInformation::GetPrintCondition() { return PrintCondition; }
std::string TFormInformation::GetDefaultPrintCondition() { return DefaultPrintCondition; }
void TFormInformation::GetQRefs(TFormQRefs& list) { list = QRefs; }
std::string TFormInformation::GetSections() { return Sections; }
std::string TFormInformation::GetTemplateName() { return TemplateName; }
std::string TFormInformation::GetUseExpression() { return UseExpression; }
std::string TFormInformation::GetUserFile() { return UserFile; }
std::string TFormInformation::GetDefaultUserFile() { return DefaultUserFile; }
// The setters change only this object; for template kinds WriteSettings carries the values to the
// ini file.
void TFormInformation::SetPrintCondition(const std::string& text) { PrintCondition = text; }
void TFormInformation::SetUserFile(const std::string& text) { UserFile = text; }
void TFormInformation::SetUseEmbedded(bool value) { Attributes.UseEmbedded = value ? 1 : 0; }
