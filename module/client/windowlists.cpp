#include "module/client/windowlists.h"

#include <cstring>

#include "framework/filer.h"
#include "framework/object.h"
#include "module/client/clientdefs.h"

namespace {

constexpr int kOldWindowDataBytes = 23;
constexpr int kWindowFlagsByte = 23;
constexpr std::uint8_t kOldWindowFlags = 2;
constexpr std::uint8_t kNoCurrentFlag = 0x2;

std::int16_t LowHalf(std::int32_t formNo) { return static_cast<std::int16_t>(formNo & 0xFFFF); }

}  // namespace

TWindowFormList::TWindowFormList(TClientListOwner* owner) : owner_(owner) {}

void* TWindowFormList::ReadItem(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  auto form = MakeRecord<TFormRef>();
  const std::int32_t low = owner_->Definitions().FindUniqueName(filer.ReadString());
  const std::int16_t high = filer.ReadInt16();
  form->FormNo = static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
                                           static_cast<std::uint16_t>(low));
  form->SlipNo = filer.ReadInt16();
  form->Row = filer.ReadInt16();
  const std::int16_t extra = filer.ReadInt16();
  std::memcpy(form->Extra, &extra, sizeof extra);
  if (version >= kVersionWindowKind) form->Kind = filer.ReadUInt8();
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
  std::uint8_t* data = WindowData.Bytes.data();
  if (version >= kVersionWindowFullData) {
    filer.Read(data, TFormWindowData::kBytes);
  } else {
    filer.Read(data, kOldWindowDataBytes);
    data[kWindowFlagsByte] = kOldWindowFlags;
    const std::int32_t none = -1;
    std::memcpy(data + kWindowFlagsByte + 1, &none, sizeof none);
  }
  if (version >= kVersionExtraText) WindowData.Text = filer.ReadString();
  if (version >= kVersionWindowCurrent) {
    Current = filer.ReadInt32();
  } else {
    data[kWindowFlagsByte] |= kNoCurrentFlag;
  }
  reading_ = 0;
  TWindowFormListAbstract::Load(filer);
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (LowHalf(FormAt(i)->FormNo) >= 0) continue;
    FreeAt(i);
    if (i <= Current) --Current;
  }
}

void TWindowFormList::Save(TKBFiler& filer) {
  filer.Write(WindowData.Bytes.data(), TFormWindowData::kBytes);
  filer.WriteString(WindowData.Text);
  filer.WriteInt32(Current);
  TWindowFormListAbstract::Save(filer);
}

TFileWindowList::TFileWindowList(TClientListOwner* owner) : owner_(owner) { SetOwnership(kOwnsObjects); }

void* TFileWindowList::ReadItem(TKBFiler& filer) {
  auto list = std::make_unique<TWindowFormList>(owner_);
  list->Load(filer);
  return ObjectItem(list.release());
}

void TFileWindowList::WriteItem(TKBFiler& filer, void* item) { ItemObject<TWindowFormList>(item)->Save(filer); }
