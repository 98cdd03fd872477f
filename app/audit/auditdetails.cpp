#include "app/audit/auditdetails.h"

#include "framework/module/ikbclient.h"

TAuditTexts AuditTexts(IKBClient& client, const TAuditRef& entry, std::int16_t divisionMask, std::int32_t maxLength) {
  TAuditTexts texts;
  // The client reads the entry as its own record; it does not change it.
  auto* handle = reinterpret_cast<TAuditEntryAbstract*>(const_cast<TAuditRef*>(&entry));
  client.GetAuditDetails(handle, texts.Heading, divisionMask, maxLength, texts.Text, texts.Location);
  return texts;
}
