/*
 * Keeps a form's definition as a view over its stored bytes. ReadViewing walks the definition once
 * and notes where its parts begin; later getters step to a part from those offsets and decode it
 * on demand. The viewed bytes are not copied, so they must outlive the form's use of them. Print
 * condition, user file and embedding can be overridden: settings_ is created by the first change,
 * and until then the getters answer from the stored values. WriteDefinition puts the parts back in
 * the order they were read.
 */
#include "framework/moduledef/storedform.h"

#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/xref.h"
#include "framework/storedcursor.h"

namespace {

// DataCategories, HelpContext and RSINumber come before the caption.
constexpr std::size_t kCaptionAt = 10;
constexpr std::size_t kGroupIdSize = 2;
constexpr std::size_t kFirstQReferenceSize = 8;

void WriteText(TKBFiler& filer, std::string_view text) { filer.WriteString(std::string(text)); }

// A UInt8 count and its entries, written as they lie.
void WriteShortList(TKBFiler& filer, std::span<const std::uint8_t> list, std::size_t entrySize) {
  // list.size() is in bytes: six bytes of two-byte group ids give a count of 3.
  filer.WriteUInt8(static_cast<std::uint8_t>(list.size() / entrySize));
  filer.Write(list.data(), static_cast<std::int32_t>(list.size()));
}

// The little-endian values of a stored list into List.
template <class T>
void UnpackList(std::span<const std::uint8_t> stored, std::vector<T>& list) {
  list.resize(stored.size() / sizeof(T));
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = LoadLittleEndian<T>(stored.data() + i * sizeof(T));
}

}  // namespace

TStoredForm::TStoredForm() = default;

TStoredForm::~TStoredForm() = default;

void TStoredForm::ReadViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  const std::int64_t at = filer.Position();
  // The filer's position is used as an index into viewed, so both must count from the same byte. A
  // position equal to the size passes and leaves an empty span.
  if (at < 0 || static_cast<std::uint64_t>(at) > viewed.size()) throw EReadError();
  const std::span<const std::uint8_t> bytes = viewed.subspan(static_cast<std::size_t>(at));
  TStoredCursor stored(bytes);
  DataCategories = LoadLittleEndian<std::int32_t>(stored.Take(sizeof(std::int32_t)).data());
  HelpContext = LoadLittleEndian<std::int32_t>(stored.Take(sizeof(std::int32_t)).data());
  RSINumber = LoadLittleEndian<std::int16_t>(stored.Take(sizeof(std::int16_t)).data());
  // The caption is only stepped over; it starts at kCaptionAt, after 4 + 4 + 2 bytes, so its
  // offset needs no field.
  stored.Text();
  shortNameAt_ = static_cast<std::uint32_t>(stored.Used());
  stored.Text();
  // Names are made when first asked for: most runs ask for a few.
  names_.reset();
  namesUnread_ = true;
  refsAt_ = static_cast<std::uint32_t>(stored.Used());
  stored.ShortList(kPackedRefSize);
  stored.ShortList(kGroupIdSize);
  stored.Take(kFirstQReferenceSize);
  attributesAt_ = static_cast<std::uint32_t>(stored.Used());
  attributes_.Unpack(stored.Take(TFormAttributes::kStoredSize).first<TFormAttributes::kStoredSize>());
  sideBar_.reset();
  std::size_t textsAt = stored.Used() + 1;
  if (stored.Take(1)[0] != 0) {
    // A side bar is rare: read through the filer, then walk on after it.
    filer.SetPosition(static_cast<std::int32_t>(at + static_cast<std::int64_t>(stored.Used())));
    auto sideBar = std::make_unique<TSideBar>();
    sideBar->Load(filer);
    sideBar_ = std::move(sideBar);
    textsAt = static_cast<std::size_t>(filer.Position() - at);
    // The old cursor stands just behind the flag byte, while the filer has consumed the side bar.
    // A new cursor over the same bytes is moved to the filer's place, so the texts are read from
    // there.
    stored = TStoredCursor(bytes);
    stored.Take(textsAt);
  }
  // The loop visits the texts in stored order, and TextAt later skips as many texts as the
  // enumerator's value, so the enumerators must keep that order.
  for (int text = kText1; text <= kSections; ++text) {
    if (text == kTemplateName) templateNameAt_ = static_cast<std::uint32_t>(stored.Used());
    stored.Text();
  }
  // Points to the definition's first byte, not the record's, because the saved offsets are counted
  // from there.
  stored_ = bytes.data();
  textsAt_ = static_cast<std::uint32_t>(textsAt);
  storedBytes_ = static_cast<std::uint32_t>(stored.Used());
  filer.SetPosition(static_cast<std::int32_t>(at + static_cast<std::int64_t>(stored.Used())));
}

void TStoredForm::ReadDefinition(TKBFiler& filer) {
  // Only a stream over a resource's bytes will do, as the form keeps pointers into them; another
  // kind raises EReadError.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  if (resource == nullptr) throw EReadError();
  ReadViewing(filer, resource->Bytes());
}

// Walks text by text from a known offset, as each text has to be read to find the next: with
// skipped 2 it passes two texts and returns the third.
std::string_view TStoredForm::TextAfter(std::size_t offset, int skipped) const {
  TStoredCursor stored(std::span<const std::uint8_t>(stored_, storedBytes_));
  stored.Take(offset);
  for (int i = 0; i < skipped; ++i) stored.Text();
  return stored.Text();
}

std::string_view TStoredForm::TextAt(int text) const { return TextAfter(textsAt_, text); }

void TStoredForm::ReadNames() const {
  namesUnread_ = false;
  const std::string_view caption = TextAfter(kCaptionAt, 0);
  const std::string_view shortName = TextAfter(shortNameAt_, 0);
  // With both names empty no Names object is made; the flag is already cleared, so such a form
  // counts as read too.
  if (caption.empty() && shortName.empty()) return;
  Names& names = OwnNames();
  names.Caption = caption;
  names.ShortName = shortName;
}

std::string_view TStoredForm::UnreadShortName() const { return TextAfter(shortNameAt_, 0); }

std::string_view TStoredForm::TemplateNameView() const { return TextAfter(templateNameAt_, 0); }

std::span<const std::uint8_t> TStoredForm::Attributes() const {
  return {stored_ + attributesAt_, static_cast<std::size_t>(TFormAttributes::kStoredSize)};
}

std::span<const std::uint8_t> TStoredForm::PackedRefs() const {
  return {stored_ + refsAt_ + 1, std::size_t{stored_[refsAt_]} * kPackedRefSize};
}

std::span<const std::uint8_t> TStoredForm::GroupIds() const {
  // The group list has no saved offset; it begins where the references end. If its count byte is
  // 3, the ids take the 6 bytes after it.
  const std::size_t groupsAt = refsAt_ + 1 + PackedRefs().size();
  return {stored_ + groupsAt + 1, std::size_t{stored_[groupsAt]} * kGroupIdSize};
}

bool TStoredForm::IsTemplateKind() const {
  const std::uint8_t kind = attributes_.FormKind;
  return kind == kFormKindTemplate4 || kind == kFormKindTemplate5;
}

// ---- template settings ----

TTemplateSettings TStoredForm::Settings() {
  if (settings_) return *settings_;
  return {GetPrintCondition(), GetUserFile(), GetUseEmbedded()};
}

TTemplateSettings& TStoredForm::OwnSettings() {
  // Settings() runs while settings_ is still null, so the new object starts with the stored
  // values.
  if (!settings_) settings_ = std::make_unique<TTemplateSettings>(Settings());
  return *settings_;
}

void TStoredForm::ReadSettings(TCustomIniFile& iniFile, const std::string& section) {
  if (!IsTemplateKind()) return;
  // The defaults for print condition and user file come from the definition, not from earlier
  // overrides.
  const TTemplateSettings defaults{std::string(TextAt(kDefaultPrintCondition)), GetDefaultUserFile(), GetUseEmbedded()};
  OwnSettings() = TTemplateSettings::Read(iniFile, section, TemplateNameView(), defaults);
  useEmbeddedSet_ = true;
}

void TStoredForm::WriteSettings(TCustomIniFile& iniFile, const std::string& section) {
  if (!IsTemplateKind()) return;
  Settings().Write(iniFile, section, TemplateNameView());
}

// ---- writing ----

void TStoredForm::WriteDefinition(TKBFiler& filer) {
  filer.WriteInt32(DataCategories);
  filer.WriteInt32(HelpContext);
  filer.WriteInt16(RSINumber);
  filer.WriteString(Caption());
  filer.WriteString(ShortName());
  WriteShortList(filer, PackedRefs(), kPackedRefSize);
  WriteShortList(filer, GroupIds(), kGroupIdSize);
  // These bytes lie directly behind the last group id, so the end of that list serves as their
  // address.
  filer.Write(GroupIds().data() + GroupIds().size(), kFirstQReferenceSize);
  std::uint8_t attributes[TFormAttributes::kStoredSize];
  std::copy(Attributes().begin(), Attributes().end(), attributes);
  // The stored bytes are const, so the attribute is changed in a copy, and only when a value was
  // set; the other attributes go out as read.
  if (useEmbeddedSet_) attributes[TFormAttributes::kUseEmbeddedAt] = GetUseEmbedded() ? 1 : 0;
  filer.Write(attributes, sizeof attributes);
  filer.WriteUInt8(sideBar_ ? 1 : 0);
  if (sideBar_) sideBar_->Save(filer);
  for (int text = kText1; text <= kSections; ++text) WriteText(filer, TextAt(text));
}

// ---- page stream ----

std::unique_ptr<TStream> TStoredForm::OpenPageStream(int source, bool readOnly) {
  // A form outside a list has no container, and OpenFormModulePage is then given null.
  TResourceFileAbstract* resources = List != nullptr ? List->Resources : nullptr;
  switch (source) {
    case kPageSourceDefault:
      return GetUseEmbedded() ? OpenFormModulePage(resources, Number, Language)
                              : OpenFormUserFile(GetUserFile(), readOnly);
    case kPageSourceModule: return OpenFormModulePage(resources, Number, Language);
    case kPageSourceUserFile: return OpenFormUserFile(GetUserFile(), readOnly);
    default: return nullptr;
  }
}

// ---- operations ----

TQReference TStoredForm::GetFirstQReference() { return UnpackQReference8(GroupIds().data() + GroupIds().size()); }

std::string TStoredForm::GetText1() { return std::string(TextAt(kText1)); }

void TStoredForm::GetGroupIds(TGroupIDList& list) { UnpackList(GroupIds(), list); }

std::int16_t TStoredForm::GetLanguage() { return Language; }
std::string TStoredForm::GetTitleExpression() { return std::string(TextAt(kTitleExpression)); }
TSideBarAbstract* TStoredForm::GetSideBar() { return sideBar_.get(); }
std::string TStoredForm::GetConditionExpression() { return std::string(TextAt(kConditionExpression)); }
std::string TStoredForm::GetPrintCondition() {
  return settings_ ? settings_->PrintCondition : std::string(TextAt(kDefaultPrintCondition));
}
std::string TStoredForm::GetDefaultPrintCondition() { return std::string(TextAt(kDefaultPrintCondition)); }

void TStoredForm::GetQRefs(TFormQRefs& list) { UnpackList(PackedRefs(), list); }

std::string TStoredForm::GetSections() { return std::string(TextAt(kSections)); }
std::string TStoredForm::GetTemplateName() { return std::string(TemplateNameView()); }
std::string TStoredForm::GetUseExpression() { return std::string(TextAt(kUseExpression)); }
std::string TStoredForm::GetUserFile() { return settings_ ? settings_->UserFile : GetDefaultUserFile(); }

std::string TStoredForm::GetDefaultUserFile() {
  return TFormInformation::MakeDefaultUserFile(attributes_.FormKind, std::string(TextAt(kStoredUserFile)));
}

// The code that sets useEmbeddedSet_ calls OwnSettings() first, so settings_ exists whenever the
// flag is true. The flag is separate because SetUserFile and SetPrintCondition also create
// settings_, without choosing an embedding.
bool TStoredForm::GetUseEmbedded() { return useEmbeddedSet_ ? settings_->UseEmbedded : attributes_.UseEmbedded != 0; }

void TStoredForm::SetPrintCondition(const std::string& text) { OwnSettings().PrintCondition = text; }
void TStoredForm::SetUserFile(const std::string& text) { OwnSettings().UserFile = text; }
void TStoredForm::SetUseEmbedded(bool value) {
  OwnSettings().UseEmbedded = value;
  useEmbeddedSet_ = true;
}
