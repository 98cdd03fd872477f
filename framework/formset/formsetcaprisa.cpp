// TKBFormSet as ICaprisaModule: each member is the form set's own
// operation, so automation callers and the host see the same values.
#include "framework/formset/formset.h"
#include "platform/cp1252.h"

namespace {

using platform::cp1252::FromUtf16;

}  // namespace

// These members hold nothing themselves: a getter or setter passes its argument straight to the
// member of the same name without the underscore. A change in behaviour belongs in that member, so
// that internal callers and callers of this interface keep getting the same answer.
std::u16string TKBFormSet::Get_FileDescription() { return GetFileDescription(); }
std::u16string TKBFormSet::Get_FileDirectory() { return GetFileDirectoryPath(); }
void TKBFormSet::Set_FileDirectory(const std::u16string& path) { SetFileDirectoryPath(path); }
WordBool TKBFormSet::Get_FileDirectoryLock() { return GetFileDirectoryLock(); }
// The qualified name selects the base class's version. Without "TKBModule::" the call would find
// this very member and recurse without end.
void TKBFormSet::Set_FileDirectoryLock(WordBool locked) { TKBModule::Set_FileDirectoryLock(locked); }
std::u16string TKBFormSet::Get_FileExtension() { return GetFileExtension(); }
std::u16string TKBFormSet::Get_FileExtensionList() { return GetFileExtensionList(); }
std::u16string TKBFormSet::Get_FileExtDescription() { return GetFileExtDescription(); }
std::u16string TKBFormSet::Get_FileTemplate() { return GetFileTemplate(); }
void TKBFormSet::Set_FileTemplate(const std::u16string& fileName) { SetFileTemplate(fileName); }

std::u16string TKBFormSet::Get_Disclaimer() { return GetDisclaimer(); }
void TKBFormSet::Set_Disclaimer(const std::u16string& text) { SetDisclaimer(text); }
std::u16string TKBFormSet::Get_Header() { return GetHeader(); }
void TKBFormSet::Set_Header(const std::u16string& text) { SetHeader(text); }
WordBool TKBFormSet::Get_UseDisclaimer() { return GetUseDisclaimer(); }
void TKBFormSet::Set_UseDisclaimer(WordBool value) { SetUseDisclaimer(value); }
WordBool TKBFormSet::Get_UseHeader() { return GetUseHeader(); }
void TKBFormSet::Set_UseHeader(WordBool value) { SetUseHeader(value); }

std::int32_t TKBFormSet::Get_DataLockClientMask() { return GetDataLockClientMask(); }
void TKBFormSet::Set_DataLockClientMask(std::int32_t mask) { SetDataLockClientMask(mask); }
std::int32_t TKBFormSet::Get_DataLockEFILEMask() { return GetDataLockEFILEMask(); }
void TKBFormSet::Set_DataLockEFILEMask(std::int32_t mask) { SetDataLockEFILEMask(mask); }
WordBool TKBFormSet::Get_DataLockWarnOnCreate() { return GetDataLockWarnOnCreate(); }
void TKBFormSet::Set_DataLockWarnOnCreate(WordBool value) { SetDataLockWarnOnCreate(value); }

WordBool TKBFormSet::Get_GeneralOptionCheckBox(const std::u16string& name) {
  // The interface hands over UTF-16 while the look-up takes a CP1252 string, hence the conversion.
  // The bool is turned into one of the two WordBool constants explicitly, so callers don't depend
  // on how a bool would convert.
  return IsGeneralOptionChecked(FromUtf16(name), false) ? kWordTrue : kWordFalse;
}
void TKBFormSet::Set_GeneralOptionCheckBox(const std::u16string& name, WordBool value) {
  // The setter passes the UTF-16 name on as it came; only the getters convert it first.
  SetGeneralOptionCheckBox(name, value);
}
std::int32_t TKBFormSet::Get_GeneralOptionRadio(const std::u16string& name) {
  // Converted to CP1252 for the same reason as in the check box getter, but the number found is
  // returned unchanged.
  return GetGeneralOptionRadio(FromUtf16(name));
}
void TKBFormSet::Set_GeneralOptionRadio(const std::u16string& name, std::int32_t value) {
  SetGeneralOptionRadio(name, value);
}
