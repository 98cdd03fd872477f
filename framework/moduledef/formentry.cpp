/*
 * Answers questions about a form's attributes by fetching the block through FormAttributes(),
 * which TFormInformation overrides to return its own Attributes. Since nothing is cached here, a
 * value changed in the block, for example by SetUseEmbedded, shows at the next call. Until a
 * definition has been read, TFormInformation's block holds its initial zeros, and the getters
 * return those.
 */
#include "framework/moduledef/formentry.h"

// The stored byte is kept as it is, and any value other than 0 counts as multi-copy.
bool TFormInformationEntry::IsMultiCopy() { return FormAttributes().IsMultiCopy != 0; }
std::int16_t TFormInformationEntry::GetGroupId() { return FormAttributes().GroupId; }
std::int16_t TFormInformationEntry::GetCategory() { return FormAttributes().Category; }
std::int16_t TFormInformationEntry::GetOrderKey() { return FormAttributes().OrderKey; }
std::int16_t TFormInformationEntry::GetAttribute8() { return FormAttributes().Attribute8; }
// Hands out the whole byte, for the caller to test against the kFormFlag bits: 3 means both are
// set.
std::uint8_t TFormInformationEntry::GetFlags() { return FormAttributes().Flags; }
std::int16_t TFormInformationEntry::GetCategoryBits() { return FormAttributes().CategoryBits; }
std::uint8_t TFormInformationEntry::GetFormKind() { return FormAttributes().FormKind; }
std::uint8_t TFormInformationEntry::GetAttribute13() { return FormAttributes().Attribute13; }
std::int16_t TFormInformationEntry::GetAttribute14() { return FormAttributes().Attribute14; }
std::int16_t TFormInformationEntry::GetAttribute16() { return FormAttributes().Attribute16; }
std::int16_t TFormInformationEntry::GetAttribute18() { return FormAttributes().Attribute18; }
std::uint8_t TFormInformationEntry::GetAttribute20() { return FormAttributes().Attribute20; }
std::int16_t TFormInformationEntry::GetAttribute21() { return FormAttributes().Attribute21; }
std::int16_t TFormInformationEntry::GetAttribute23() { return FormAttributes().Attribute23; }
std::int16_t TFormInformationEntry::GetAttribute25() { return FormAttributes().Attribute25; }
std::int16_t TFormInformationEntry::GetAttribute27() { return FormAttributes().Attribute27; }
std::int16_t TFormInformationEntry::GetAttribute29() { return FormAttributes().Attribute29; }
std::int32_t TFormInformationEntry::GetAttribute31() { return FormAttributes().Attribute31; }
std::int16_t TFormInformationEntry::GetAttribute35() { return FormAttributes().Attribute35; }
std::int32_t TFormInformationEntry::GetAttribute37() { return FormAttributes().Attribute37; }
// This is the current setting, which ReadSettings may have replaced, and not necessarily the value
// stored with the form.
bool TFormInformationEntry::GetUseEmbedded() { return FormAttributes().UseEmbedded != 0; }
