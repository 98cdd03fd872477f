/*
 * Keeps a page field's own values and answers queries about its page by asking the parent
 * definition, or with fixed values. An entry is filled either from a filer, names included, or in
 * place from stored bytes, where the fixed values are copied and the two names stay behind as a
 * pointer and a size. ReadNames later turns those bytes into text and settles whether an offered
 * description stands in for an empty caption. Both ways of reading and the writer share one field
 * order, so a change to it must be made in all of them.
 */
#include "framework/moduledef/fieldinformation.h"

#include <cstring>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/storedcursor.h"

namespace {

// The views point into the parsed bytes and own nothing, so they are good only while those bytes
// live.
struct StoredNames {
  std::string_view Caption, ShortName;
  std::size_t Bytes = 0;
};

// Caption and ShortName as stored (two texts); EReadError when Bytes cannot
// hold them.
StoredNames ParseNames(std::span<const std::uint8_t> bytes) {
  TStoredCursor cursor(bytes);
  StoredNames names;
  names.Caption = cursor.Text();
  names.ShortName = cursor.Text();
  names.Bytes = cursor.Used();
  return names;
}

}  // namespace

std::int16_t TFieldInformation::GetGroupId() { return parent_ ? parent_->GetGroupId() : 0; }
std::int16_t TFieldInformation::GetCategory() { return parent_ ? parent_->GetCategory() : 0; }
std::int16_t TFieldInformation::GetOrderKey() { return parent_ ? parent_->GetOrderKey() : 0; }
std::int16_t TFieldInformation::GetAttribute8() { return parent_ ? parent_->GetAttribute8() : 0; }
std::uint8_t TFieldInformation::GetFlags() { return parent_ ? parent_->GetFlags() : 0; }
std::uint8_t TFieldInformation::GetAttribute13() { return parent_ ? parent_->GetAttribute13() : 0; }
std::int16_t TFieldInformation::GetAttribute16() { return parent_ ? parent_->GetAttribute16() : 0; }
std::int16_t TFieldInformation::GetLanguage() { return parent_ ? parent_->GetLanguage() : 0; }

std::string TFieldInformation::GetTitleExpression() { return parent_ ? parent_->GetTitleExpression() : std::string(); }

std::string TFieldInformation::GetConditionExpression() {
  return parent_ ? parent_->GetConditionExpression() : std::string();
}

// Without a parent this gives -1, all sixteen bits set, where the other forwarded numbers give 0.
std::int16_t TFieldInformation::GetCategoryBits() { return parent_ ? parent_->GetCategoryBits() : -1; }
std::uint8_t TFieldInformation::GetFormKind() { return parent_ ? parent_->GetFormKind() : 0; }
TFormInformationAbstract* TFieldInformation::GetParent() { return parent_; }
std::uint8_t TFieldInformation::GetAttribute20() { return 2; }
std::int32_t TFieldInformation::GetAttribute31() { return -1; }
std::int32_t TFieldInformation::GetSectionValue() { return -1; }
std::int32_t TFieldInformation::GetAttribute37() { return -1; }

void TFieldInformation::ReadDefinition(TKBFiler& filer) {
  DataCategories = filer.ReadInt32();
  HelpContext = filer.ReadInt32();
  RSINumber = filer.ReadInt16();
  filer.Read(BoxCode, sizeof BoxCode);
  SetCaption(filer.ReadString());
  SetShortName(filer.ReadString());
}

namespace {

// DataCategories, HelpContext, RSINumber and BoxCode: the fixed part ahead of
// the names.
constexpr std::size_t kFieldFixedBytes =
    2 * sizeof(std::int32_t) + sizeof(std::int16_t) + sizeof TFieldInformation::BoxCode;

}  // namespace

std::size_t TFieldInformation::StoredBytes(std::span<const std::uint8_t> stored) {
  // Must come before subspan, whose offset may not exceed the span's size. The fixed part is 4 + 4
  // + 2 + 6 = 16 bytes, so names taking 12 bytes give 28.
  if (stored.size() < kFieldFixedBytes) throw EReadError();
  return kFieldFixedBytes + ParseNames(stored.subspan(kFieldFixedBytes)).Bytes;
}

std::int32_t TFieldInformation::StoredHelpContext(std::span<const std::uint8_t> stored) {
  // Skips the four bytes of DataCategories and loads bytes 4 to 7; the length is not checked here.
  return LoadLittleEndian<std::int32_t>(stored.subspan(sizeof(std::int32_t), sizeof(std::int32_t)).data());
}

void TFieldInformation::ReadInPlace(std::span<const std::uint8_t> stored) {
  // Measured before any member changes, so a stored definition that is too short throws and leaves
  // the entry as it was.
  const std::size_t size = StoredBytes(stored);
  TStoredCursor cursor(stored);
  DataCategories = LoadLittleEndian<std::int32_t>(cursor.Take(sizeof(std::int32_t)).data());
  HelpContext = LoadLittleEndian<std::int32_t>(cursor.Take(sizeof(std::int32_t)).data());
  RSINumber = LoadLittleEndian<std::int16_t>(cursor.Take(sizeof(std::int16_t)).data());
  std::memcpy(BoxCode, cursor.Take(sizeof BoxCode).data(), sizeof BoxCode);
  unreadNames_ = stored.data() + kFieldFixedBytes;
  unreadNamesBytes_ = static_cast<std::uint32_t>(size - kFieldFixedBytes);
  namesUnread_ = true;
  // Names and offers from an earlier read are dropped, so a description has to be offered after
  // this call to count.
  names_.reset();
  offeredCaption_ = nullptr;
  offeredCaptionSize_ = 0;
}

void TFieldInformation::ReadNames() const {
  // The lengths were checked when the entry was read.
  const StoredNames stored = ParseNames({unreadNames_, unreadNamesBytes_});
  // Cleared only once parsing has succeeded; if it throws, the names still count as unread.
  namesUnread_ = false;
  const std::string_view caption = stored.Caption.empty() ? OfferedCaption() : stored.Caption;
  // With both texts empty, OwnNames is not called and names_ stays as ReadInPlace reset it.
  if (caption.empty() && stored.ShortName.empty()) return;
  Names& names = OwnNames();
  names.Caption = caption;
  names.ShortName = stored.ShortName;
}

void TFieldInformation::OfferCaption(std::string_view description) {
  if (!namesUnread_) {
    if (Caption().empty() && !description.empty()) OwnNames().Caption = description;
    return;
  }
  // The first non-empty offer wins: an empty one leaves the size at 0, so a later one can still be
  // taken. Whether the stored caption is empty is not known yet; ReadNames decides that.
  if (offeredCaptionSize_ == 0) {
    offeredCaption_ = description.data();
    offeredCaptionSize_ = static_cast<std::uint32_t>(description.size());
  }
}

void TFieldInformation::WriteDefinition(TKBFiler& filer) {
  filer.WriteInt32(DataCategories);
  filer.WriteInt32(HelpContext);
  filer.WriteInt16(RSINumber);
  filer.Write(BoxCode, sizeof BoxCode);
  // An offered description that has become the caption is written like a stored one.
  filer.WriteString(Caption());
  filer.WriteString(ShortName());
}
