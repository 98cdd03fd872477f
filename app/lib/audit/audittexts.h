// The texts the client gives for an audit entry, as the audit's lists show
// them and the print run's audit report prints them: made here, below
// both features.
#pragma once

#include <cstdint>
#include <string>

#include "framework/auditref.h"

class IKBClient;

struct TAuditTexts {
  std::string Heading;   // the category, with its number or name
  std::string Text;      // the message
  std::string Location;  // the form and copy
};

// Memo and variance texts are cut to this length in a list row ...
inline constexpr std::int32_t kListTextLength = 70;
// ... and to this one in the walk pane.
inline constexpr std::int32_t kWalkTextLength = 500;

TAuditTexts AuditTexts(IKBClient& client, const TAuditRef& entry, std::int16_t divisionMask, std::int32_t maxLength);
