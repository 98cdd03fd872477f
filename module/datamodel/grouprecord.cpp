// The group record of TSingleGroup: Load by file-format version, Save in the
// newest layout (the layout is in singlegroup.h).
#include <algorithm>
#include <memory>
#include <utility>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/stream.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/singlegroup.h"

namespace {

// Bytes of the shortest link record (an empty name), by version.
std::int64_t MinLinkBytes(std::int32_t version) { return (version >= kVersionFileLinks ? 2 : 0) + 2 + 2 + 2; }

// Refuses a negative count or one whose shortest records the bytes left
// cannot hold.
void CheckCount(TKBFiler& filer, std::int32_t count, std::int64_t minBytesEach) {
  if (count < 0) throw ECorruptData();
  if (count * minBytesEach > filer.Remaining()) throw EReadError();
}

void ReadFlagWords(TKBFiler& filer, TGroupValues& values, std::uint8_t kind, std::int32_t count, bool wide) {
  for (std::int32_t i = 0; i < count; ++i) {
    // An old 16-bit word fills the low half of the flag word.
    values.SetFlag(kind, i, wide ? filer.ReadInt32() : static_cast<std::int32_t>(filer.ReadUInt16()));
  }
}

void ReadChoices(TKBFiler& filer, TGroupValues& values, std::int32_t count) {
  std::uint8_t chunk[256];
  for (std::int32_t done = 0; done < count;) {
    const std::int32_t size = std::min<std::int32_t>(count - done, sizeof chunk);
    filer.Read(chunk, static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) values.SetChoice(done + i, chunk[i]);
    done += size;
  }
}

void WriteChoices(TKBFiler& filer, const TGroupValues& values) {
  std::uint8_t chunk[256];
  std::size_t filled = 0;
  values.EachValue(kQRefChoice, [&](std::uint64_t word, std::int32_t) {
    chunk[filled++] = static_cast<std::uint8_t>(word);
    if (filled == sizeof chunk) filer.Write(chunk, std::exchange(filled, 0));
  });
  if (filled > 0) filer.Write(chunk, filled);
}

void WriteFlagWords(TKBFiler& filer, const TGroupValues& values, std::uint8_t kind) {
  values.EachValue(kind, [&filer](std::uint64_t, std::int32_t flags) { filer.WriteInt32(flags); });
}

void WriteCount(TKBFiler& filer, std::int32_t count) {
  if (count > INT16_MAX) throw EWriteError();
  filer.WriteInt16(static_cast<std::int16_t>(count));
}

}  // namespace

void TSingleGroup::Load(TKBFiler& filer, std::int32_t version) {
  const std::int16_t n = filer.ReadInt16();
  const std::int16_t t = filer.ReadInt16();
  const std::int16_t c = filer.ReadInt16();
  const bool wide = version >= kVersionWideFlags;
  const std::int64_t flagBytes = wide ? 4 : 2;
  if (n < 0 || t < 0 || c < 0) throw ECorruptData();
  // Every release that wrote format 301 wrote each record with its group's
  // defined counts; a record of another shape there (a file without a check
  // over it) is another group's, renamed in the directory.
  if (version == kVersionFormSubNo && (n != DefinedNumbers() || t != DefinedTexts() || c != DefinedChoices())) {
    throw ECorruptData();
  }
  if (n * (8 + flagBytes) + t * (2 + flagBytes) + c * (1 + flagBytes) > filer.Remaining()) throw EReadError();

  // Values beyond the writer's counts keep what the group holds (defaults).
  Resize(std::max(n, DefinedNumbers()), std::max(t, DefinedTexts()), std::max(c, DefinedChoices()));
  for (std::int16_t i = 0; i < n; ++i) values_.SetNumber(i, filer.ReadInt64());
  ReadFlagWords(filer, values_, kQRefNumber, n, wide);
  for (std::int16_t i = 0; i < t; ++i) values_.SetText(i, filer.ReadString());
  ReadFlagWords(filer, values_, kQRefText, t, wide);
  ReadChoices(filer, values_, c);
  ReadFlagWords(filer, values_, kQRefChoice, c, wide);

  if (version >= kVersionGroupLinks) ReadLinks(filer, version);
  if (version >= kVersionFileLinks) ReadAttachments(filer);
}

void TSingleGroup::ReadLinks(TKBFiler& filer, std::int32_t version) {
  const std::int16_t count = filer.ReadInt16();
  CheckCount(filer, count, MinLinkBytes(version));
  if (count == 0) {
    SetLinkFixUps(nullptr);
    return;
  }
  auto fixUps = std::make_unique<TLinkFixUpCollection>();
  for (std::int16_t i = 0; i < count; ++i) {
    TLinkFixUp* entry = NewRecord<TLinkFixUp>();
    fixUps->Add(entry);
    entry->ClientNo = version >= kVersionFileLinks ? filer.ReadInt16() : ClientNo();
    entry->Name = filer.ReadString();
    entry->CopyNo = filer.ReadInt16();
    entry->RowNo = filer.ReadInt16();
  }
  SetLinkFixUps(std::move(fixUps));
}

void TSingleGroup::ReadAttachments(TKBFiler& filer) {
  const std::int16_t count = filer.ReadInt16();
  CheckCount(filer, count, TAttachment::kMinRecordBytes);
  if (count == 0) {
    FreeAttachments();
    return;
  }
  auto attachments = std::make_unique<TAttachmentCollection>();
  for (std::int16_t i = 0; i < count; ++i) {
    auto attachment = std::make_unique<TAttachment>();
    attachment->Load(filer);
    attachment->Owner = this;
    // Two attachments of one field are damage, not a choice between them.
    if (attachments->Find(attachment->Key) != nullptr) throw ECorruptData();
    attachments->Insert(ObjectItem(attachment.release()));
  }
  AttachmentSlot() = std::move(attachments);
}

void TSingleGroup::Save(TKBFiler& filer) {
  const std::int16_t n = GetNumberCount();
  const std::int16_t t = GetTextCount();
  const std::int16_t c = GetChoiceCount();
  filer.WriteInt16(n);
  filer.WriteInt16(t);
  filer.WriteInt16(c);
  values_.EachValue(kQRefNumber,
                    [&filer](std::uint64_t word, std::int32_t) { filer.WriteInt64(static_cast<std::int64_t>(word)); });
  WriteFlagWords(filer, values_, kQRefNumber);
  for (std::int16_t i = 0; i < t; ++i) filer.WriteString(values_.Text(i));
  WriteFlagWords(filer, values_, kQRefText);
  WriteChoices(filer, values_);
  WriteFlagWords(filer, values_, kQRefChoice);
  WriteLinks(filer);
  WriteAttachments(filer);
}

void TSingleGroup::WriteLinks(TKBFiler& filer) {
  TKBCollection* mapped = filer.MapLinks(Links());
  // A collection the filer made in place of the links is freed after writing.
  std::unique_ptr<TKBCollection> made(mapped != Links() ? mapped : nullptr);
  const std::int32_t count = mapped != nullptr ? mapped->Count() : 0;
  WriteCount(filer, count);
  for (std::int32_t i = 0; i < count; ++i) {
    const TPrimativeGroup& linked = *ItemObject<TPrimativeGroup>(mapped->At(i));
    filer.WriteInt16(linked.ClientNo());
    filer.WriteString(ItemName(linked));
    filer.WriteInt16(linked.CopyNo());
    filer.WriteInt16(linked.RowNo());
  }
}

void TSingleGroup::WriteAttachments(TKBFiler& filer) {
  const std::int32_t count = Attachments() != nullptr ? Attachments()->Count() : 0;
  WriteCount(filer, count);
  for (std::int32_t i = 0; i < count; ++i) Attachments()->Item(i)->Save(filer);
}

// --- the record taken from a group in memory --------------------------------

void TSingleGroup::LoadRecordOf(TSingleGroup& source) {
  const TGroupValues& from = source.values_;
  Resize(std::max(from.Numbers(), DefinedNumbers()), std::max(from.Texts(), DefinedTexts()),
         std::max(from.Choices(), DefinedChoices()));
  values_.CopyFrom(from);
  TakeLinkRecordsOf(source);
  TakeAttachmentsOf(source);
}

// The records WriteLinks would write of Source's links.
void TSingleGroup::TakeLinkRecordsOf(TSingleGroup& source) {
  const TLinkCollection* links = source.Links();
  if (links == nullptr || links->Count() == 0) {
    SetLinkFixUps(nullptr);
    return;
  }
  auto fixUps = std::make_unique<TLinkFixUpCollection>();
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    const TPrimativeGroup& linked = *links->Group(i);
    TLinkFixUp* entry = NewRecord<TLinkFixUp>();
    fixUps->Add(entry);
    entry->ClientNo = linked.ClientNo();
    entry->Name = source.ItemName(linked);
    entry->CopyNo = linked.CopyNo();
    entry->RowNo = linked.RowNo();
  }
  SetLinkFixUps(std::move(fixUps));
}

// Each attachment copied through its own record (notes and worksheets are
// rare, so the bytes cost nothing that matters).
void TSingleGroup::TakeAttachmentsOf(TSingleGroup& source) {
  const TAttachmentCollection* from = source.Attachments();
  if (from == nullptr || from->Count() == 0) {
    FreeAttachments();
    return;
  }
  auto attachments = std::make_unique<TAttachmentCollection>();
  for (std::int32_t i = 0; i < from->Count(); ++i) {
    TKBFiler record(std::make_unique<TMemoryStream>());
    from->Item(i)->Save(record);
    record.SetPosition(0);
    auto attachment = std::make_unique<TAttachment>();
    attachment->Load(record);
    attachment->Owner = this;
    attachments->Insert(ObjectItem(attachment.release()));
  }
  AttachmentSlot() = std::move(attachments);
}
