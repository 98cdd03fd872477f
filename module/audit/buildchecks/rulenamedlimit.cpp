// Compiles: a rule whose too-long messages both name 28 characters is held
// to 28.
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/textcheck.h"

constexpr TTextRule kForename{TextField(auditgroup::SAInfo, 0),
                              kNamePattern,
                              {adInfoForenameInvalid, adInfoForenameToLongEC, adInfoForenameToLong}};
static_assert(kForename.MaxLength == auditlimit::adInfoForenameToLong);
