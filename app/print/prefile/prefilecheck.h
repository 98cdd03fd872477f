// What the pre-file warning finds before returns are printed or filed: the
// clients of the family whose audit lists still hold messages of the
// output categories.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/print/prefile/familyfiles.h"

// This system's host keeps no program-wide options, so the output
// categories and the sign-off set are always these: warnings, corrections
// required and questions; entries on fields the preparer signed off are
// treated as cleared.
inline constexpr std::int32_t kOutputAuditCategories = 49;
inline constexpr std::int32_t kPreparerSignOffClears = 2;

// A categories value below 0 asks for the output categories.
inline constexpr std::int32_t kOptionCategories = -1;

struct TPreFileFindings {
  TFamilyFileList Files;
  std::int32_t Categories = 0;
  std::int32_t SignOff = 0;
  std::vector<IKBClient*> Outstanding;  // in family order
};

// Nullopt when there is nothing to warn of (no client, or no client of
// the family with outstanding messages).
std::optional<TPreFileFindings> FindOutstandingAudit(IKBClient* client, std::int32_t categories);
// Whether the client's list still holds messages of those categories.
bool HasOutstandingAudit(IKBClient& client, std::int32_t categories);

// The question above the list, for that many outstanding clients.
std::string PreFileWarningText(std::size_t outstanding);
