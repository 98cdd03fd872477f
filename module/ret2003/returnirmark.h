// The IR mark of a return as the client and its filing document take it.
#pragma once

#include <string_view>

#include "framework/amount.h"

struct T2003TaxConstants;
struct TRet2003Forms;

inline constexpr std::string_view kIRMarkFailureText = "Unable to generate an IR Mark for this return. %s";

// The return's IR mark (a whole number held as an amount); raises
// "Unable to generate an IR Mark for this return. %s" when it cannot.
Amount ReturnIRMark(const TRet2003Forms& forms, const T2003TaxConstants& constants);
