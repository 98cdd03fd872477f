// The texts the capital gains pages carry for a disposal: its reliefs and
// claims, and the lines it adds to the additional information.
#pragma once

#include <string>

#include "framework/amount.h"

class TClientDefinitions;
class TSingleGroup;

// Module strings of the capital gains pages.
namespace cgstrings {
inline constexpr int kSeeAdditionalInformation = 26;
inline constexpr int kClogged = 66;
inline constexpr int kTrustElection = 67;
inline constexpr int kCloggedSeeBox822 = 68;
}  // namespace cgstrings

// Each relief claimed on the disposal with its amount ("Roll-over relief
// 1,250.00. "), in the return's order, then the rebasing election and, for a
// loss, the claims made on it, each closed by ". ".
std::string BuildReliefsText(TClientDefinitions& definitions, TSingleGroup& disposal);

// "Disposal-<description>. <text>. ": a disposal's line of additional
// information.
std::string DisposalLine(const std::string& description, const std::string& text);

// An amount as "%8.2n" shows it: two decimals, thousands grouped, at least
// eight characters wide (blanks in front).
std::string FormatReliefAmount(Amount amount);
