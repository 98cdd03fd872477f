#include "framework/moduledef/fieldinformation.h"

#include "framework/filer.h"

std::int16_t TFieldInformation::GetGroupId() { return parent_ ? parent_->GetGroupId() : 0; }
std::int16_t TFieldInformation::GetCategory() { return parent_ ? parent_->GetCategory() : 0; }
std::int16_t TFieldInformation::GetOrderKey() { return parent_ ? parent_->GetOrderKey() : 0; }
std::int16_t TFieldInformation::GetAttribute8() { return parent_ ? parent_->GetAttribute8() : 0; }
std::uint8_t TFieldInformation::GetFlags() { return parent_ ? parent_->GetFlags() : 0; }
std::uint8_t TFieldInformation::GetAttribute13() { return parent_ ? parent_->GetAttribute13() : 0; }
std::int16_t TFieldInformation::GetAttribute16() { return parent_ ? parent_->GetAttribute16() : 0; }
std::int16_t TFieldInformation::GetLanguage() { return parent_ ? parent_->GetLanguage() : 0; }

std::string TFieldInformation::GetTitleExpression() {
  return parent_ ? parent_->GetTitleExpression() : std::string();
}

std::string TFieldInformation::GetConditionExpression() {
  return parent_ ? parent_->GetConditionExpression() : std::string();
}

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

void TFieldInformation::WriteDefinition(TKBFiler& filer) {
  filer.WriteInt32(DataCategories);
  filer.WriteInt32(HelpContext);
  filer.WriteInt16(RSINumber);
  filer.Write(BoxCode, sizeof BoxCode);
  filer.WriteString(Caption());
  filer.WriteString(ShortName());
}
