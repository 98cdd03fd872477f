// The module's help set, made from its compiled resources: a page for each
// form and interview page (context 1000 + the page's number) with its
// caption and each box's number, label and description, a page for each
// other context of the module's help contexts, and the index from its
// keywords.
#pragma once

#include <cstdint>

#include "tools/lib/helpgen/helpsetbuilder.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/helpdata.h"

namespace helpgen {

// A form's page is the context of this base plus the form's number.
inline constexpr std::int32_t kFormContextBase = modc::kFormHelpContextBase;

// The help file's caption.
inline constexpr char kModuleHelpCaption[] = "Tax Help";

// The page name of a form.
std::string FormPageName(std::int32_t form);

HelpSetBuilder BuildModuleHelp(const modc::ResourceMap& resources);

}  // namespace helpgen
