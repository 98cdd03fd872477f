#include "framework/spreadcalcdata.h"

#include <memory>

#include "framework/filer.h"

TKBSpreadCalcData::TKBSpreadCalcData() { Add(new TKBSpreadCalcRowData); }

void* TKBSpreadCalcData::ReadItem(TKBFiler& filer) {
  auto row = std::make_unique<TKBSpreadCalcRowData>();
  row->Value = filer.ReadAmount();
  row->Flags = filer.ReadUInt8();
  row->Description = filer.ReadString();
  return ObjectItem(row.release());
}

void TKBSpreadCalcData::WriteItem(TKBFiler& filer, void* item) {
  const TKBSpreadCalcRowData& row = *ItemObject<TKBSpreadCalcRowData>(item);
  filer.WriteAmount(row.Value);
  filer.WriteUInt8(row.Flags);
  filer.WriteString(row.Description);
}

void TKBSpreadCalcData::Load(TKBFiler& filer) {
  FreeAll();
  filer.ReadUInt8();  // version
  TKBCollection::Load(filer);
  DescriptionWidth = filer.ReadInt32();
  DescriptionWidthSet = filer.ReadUInt8();
  Decimals = filer.ReadUInt8();
  Settings = filer.ReadUInt8();
}

void TKBSpreadCalcData::Save(TKBFiler& filer) {
  filer.WriteUInt8(0);
  TKBCollection::Save(filer);
  filer.WriteInt32(DescriptionWidth);
  filer.WriteUInt8(DescriptionWidthSet);
  filer.WriteUInt8(Decimals);
  filer.WriteUInt8(Settings);
}
