// What a printer class prints, as Print Setup's rows tell the user: the
// navigator's categories whose every listed form prints on it, then, by
// caption, each other form that prints on it (the audit, memo and tape
// printouts, or a form away from its category's class).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IKBFormSet;

std::vector<std::string> FormsPrintedOn(IKBFormSet& formSet, std::int32_t printerClass);
