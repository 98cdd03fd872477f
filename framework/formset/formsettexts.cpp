// TKBFormSet: the texts and options the host reads and sets through the
// form set interface as wide texts (the language texts of the current set,
// the templates, the general options).
#include "framework/formset/formset.h"
#include "platform/cp1252.h"

namespace {

using platform::cp1252::FromUtf16;
using platform::cp1252::ToUtf16;

}  // namespace

// Passes texts and options between the host's wide strings and the single-byte strings kept here,
// converting on each call. The disclaimer, footer and header texts live in the language set that
// currentLanguage_ points to, so one must be current before these calls, and a change of language
// changes what they read and write. The two templates and the fund database belong to the form set
// itself, whatever the language.
std::u16string TKBFormSet::GetDisclaimer() { return ToUtf16(currentLanguage_->Disclaimer); }
std::u16string TKBFormSet::GetDisclaimerBusiness() { return ToUtf16(currentLanguage_->DisclaimerBusiness); }
std::u16string TKBFormSet::GetFooter() { return ToUtf16(currentLanguage_->Footer); }
std::u16string TKBFormSet::GetHeader() { return ToUtf16(currentLanguage_->Header); }
std::u16string TKBFormSet::GetEmailTemplate() { return ToUtf16(EmailTemplate); }
std::u16string TKBFormSet::GetFileTemplate() { return ToUtf16(FileTemplate); }
std::u16string TKBFormSet::GetMutualFundDatabase() { return ToUtf16(MutualFundDatabase); }

void TKBFormSet::SetDisclaimer(const std::u16string& text) { currentLanguage_->Disclaimer = FromUtf16(text); }
void TKBFormSet::SetDisclaimerBusiness(const std::u16string& text) {
  currentLanguage_->DisclaimerBusiness = FromUtf16(text);
}
void TKBFormSet::SetFooter(const std::u16string& text) { currentLanguage_->Footer = FromUtf16(text); }
void TKBFormSet::SetHeader(const std::u16string& text) { currentLanguage_->Header = FromUtf16(text); }
void TKBFormSet::SetEmailTemplate(const std::u16string& text) { EmailTemplate = FromUtf16(text); }
void TKBFormSet::SetFileTemplate(const std::u16string& text) { FileTemplate = FromUtf16(text); }

void TKBFormSet::SetMutualFundDatabase(const std::u16string& text) {
  const std::string value = FromUtf16(text);
  // SameText ignores case, so a text differing only in case keeps the stored spelling: with
  // "Funds" stored, setting "FUNDS" changes nothing.
  if (!platform::cp1252::SameText(value, MutualFundDatabase)) MutualFundDatabase = value;
}

void TKBFormSet::SetGeneralOptionCheckBox(const std::u16string& name, WordBool value) {
  // Any nonzero value counts as checked, so -1 and 1 set the same state.
  GeneralOptions.SetState(FromUtf16(name), value != 0);
}

void TKBFormSet::SetGeneralOptionRadio(const std::u16string& name, std::int32_t value) {
  GeneralOptions.SetSelected(FromUtf16(name), value);
}
