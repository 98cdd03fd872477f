// Whether a return declares gains on more than one life policy: the rows of
// the four life-policy tables that differ from their table's default row,
// counted until two are found. The additional-information texts, the audit
// and the filing document ask it.
#pragma once

#include <array>
#include <string_view>

class TGroupClient;
struct TRet2003Forms;

// The life-policy tables, in the order they are counted.
inline constexpr std::array<std::string_view, 4> kPolicyGainsTables = {
    "SA100WSGainsAnnuitiesTable",
    "SA100WSGainsInsuranceTable",
    "SA100WSGainsLifeInsuranceTable",
    "SA106WSLifeInsuranceTable",
};

// Raises EInvalidFormNo when the client lacks one of the tables (it is not
// a client of this module).
bool HasMultiplePolicyGains(TGroupClient& client);
// The same over a return's named forms (their tables in the order above).
bool HasMultiplePolicyGains(const TRet2003Forms& forms);
