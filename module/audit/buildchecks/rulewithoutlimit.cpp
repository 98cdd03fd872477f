// Must not compile: the rule's messages name no limit (the invalid-text
// message stands where a too-long one should), so the build stops rather
// than hold the text to a figure the user never reads.
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/textcheck.h"

constexpr TTextRule kForename{TextField(auditgroup::SAInfo, 0),
                              kNamePattern,
                              {adInfoForenameInvalid, adInfoForenameToLongEC, adInfoForenameInvalid}};
