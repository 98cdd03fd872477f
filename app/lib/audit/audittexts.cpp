#include "app/lib/audit/audittexts.h"

#include "app/lib/audit/auditentry.h"
#include "framework/module/ikbclient.h"

namespace {

// The form caption style of a row's location: the form's menu caption with
// its copy.
constexpr std::int32_t kLocationCaptionStyle = 1;

}  // namespace

TAuditTexts AuditTexts(IKBClient& client, const TAuditRef& entry, std::int16_t divisionMask, std::int32_t maxLength) {
  TAuditTexts texts;
  client.GetAuditDetails(entry, texts.Heading, divisionMask, maxLength, texts.Text, texts.Location);
  // A message not tied to a form by the module is placed on the form it
  // opens.
  if (texts.Location.empty()) {
    const std::int32_t form = AuditEntryForm(client, entry);
    const auto copy = static_cast<std::int16_t>(entry.Ref.Copy);
    if (form >= 0) texts.Location = client.GetFormCaption(kLocationCaptionStyle, form, 0, 0, copy);
  }
  return texts;
}
