/*
 * Reads and writes the window lists of a file, each with its window data, its current position and
 * its forms. TFileWindowList creates one TWindowFormList per item and lets it load itself. Reading
 * follows the owner's ListVersion, while writing has a single layout, the newest. Load must set
 * the window data and reading_ before the inherited Load, which calls ReadItem for each form.
 */
#include "module/client/windowlists.h"

#include <cstring>

#include "framework/filer.h"
#include "framework/object.h"
#include "module/client/clientdefs.h"

namespace {

std::int16_t LowHalf(std::int32_t formNo) { return static_cast<std::int16_t>(formNo & 0xFFFF); }

}  // namespace

void ReadWindowData(TKBFiler& filer, bool full, TFormWindowData& data) {
  data.Client = filer.ReadInt16();
  filer.Read(data.Kept.data(), TFormWindowData::kKeptBytes);
  data.Flags = full ? filer.ReadUInt8() : kWindowNotKept;
  data.Tail = full ? filer.ReadInt32() : -1;
}

void WriteWindowData(TKBFiler& filer, const TFormWindowData& data) {
  filer.WriteInt16(data.Client);
  filer.Write(data.Kept.data(), TFormWindowData::kKeptBytes);
  filer.WriteUInt8(data.Flags);
  filer.WriteInt32(data.Tail);
}

TWindowFormList::TWindowFormList(TClientListOwner* owner) : owner_(owner) {}

void* TWindowFormList::ReadItem(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  auto form = MakeRecord<TFormRef>();
  const std::int32_t low = owner_->Definitions().FindUniqueName(filer.ReadString());
  const std::int16_t high = filer.ReadInt16();
  // Both halves go through unsigned 16-bit values so that a negative low half cannot spread its
  // sign into the upper one: high 2 and low 5 give 0x00020005, low -1 gives 0x0002FFFF.
  form->FormNo = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
                                           static_cast<std::uint16_t>(low));
  form->SlipNo = filer.ReadInt16();
  form->Row = filer.ReadInt16();
  const std::int16_t extra = filer.ReadInt16();
  std::memcpy(form->Extra, &extra, sizeof extra);
  if (version >= kVersionWindowKind) form->Kind = filer.ReadUInt8();
  // The version test comes first because the marker byte is consumed only in layouts that have it.
  // If several forms are marked, the last one wins.
  if (version < kVersionWindowCurrent && filer.ReadUInt8() != 0) Current = reading_;
  ++reading_;
  return form.release();
}

void TWindowFormList::WriteItem(TKBFiler& filer, void* item) {
  const auto* form = static_cast<const TFormRef*>(item);
  TFormInformationAbstract* def = owner_->Definitions().GetFormInfo(static_cast<std::uint16_t>(LowHalf(form->FormNo)));
  filer.WriteString(def != nullptr ? def->GetTemplateName() : std::string());
  filer.WriteInt16(static_cast<std::int16_t>(static_cast<std::uint32_t>(form->FormNo) >> 16));
  filer.WriteInt16(form->SlipNo);
  filer.WriteInt16(form->Row);
  std::int16_t extra = 0;
  std::memcpy(&extra, form->Extra, sizeof extra);
  filer.WriteInt16(extra);
  filer.WriteUInt8(form->Kind);
}

void TWindowFormList::Load(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  FreeAll();
  Current = -1;
  WindowData = {};
  ReadWindowData(filer, version >= kVersionWindowFullData, WindowData);
  if (version >= kVersionExtraText) WindowData.Text = filer.ReadString();
  if (version >= kVersionWindowCurrent) {
    Current = filer.ReadInt32();
  } else {
    WindowData.Flags |= kWindowNotKept;
  }
  reading_ = 0;
  TWindowFormListAbstract::Load(filer);
  // Forms whose name gave a negative number are dropped. Going backwards keeps the positions still
  // to be visited valid.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (LowHalf(FormAt(i)->FormNo) >= 0) continue;
    FreeAt(i);
    // Current follows the forms that move down: with Current 2, dropping form 0 makes it 1.
    // Dropping form 0 while it is current leaves -1.
    if (i <= Current) --Current;
  }
}

void TWindowFormList::Save(TKBFiler& filer) {
  WriteWindowData(filer, WindowData);
  filer.WriteString(WindowData.Text);
  filer.WriteInt32(Current);
  TWindowFormListAbstract::Save(filer);
}

TFileWindowList::TFileWindowList(TClientListOwner* owner) : owner_(owner) { SetOwnership(kOwnsObjects); }

void* TFileWindowList::ReadItem(TKBFiler& filer) {
  // The unique_ptr frees the half-read list if Load throws; ownership passes on only after a
  // complete read.
  auto list = std::make_unique<TWindowFormList>(owner_);
  list->Load(filer);
  return ObjectItem(list.release());
}

void TFileWindowList::WriteItem(TKBFiler& filer, void* item) { ItemObject<TWindowFormList>(item)->Save(filer); }
