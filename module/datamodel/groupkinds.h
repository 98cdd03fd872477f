// The concrete group behind a TPrimativeGroup, found from the structure it was
// built as. Every field read and write of a recalculation passes through
// these, so they are a compare and a static_cast rather than a dynamic_cast
// (which walks the type information of a class with a virtual base).
#pragma once

#include "module/datamodel/multiform.h"
#include "module/datamodel/primativegroup.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

// The group as a page (a single page, a page copy or a table's row); null
// for a table, a copy container or null.
inline TSingleGroup* AsPage(TPrimativeGroup* group) {
  return group != nullptr && group->Structure() == TGroupStructure::Page ? static_cast<TSingleGroup*>(group) : nullptr;
}

// The group as a table of rows; null otherwise.
inline TExpandingGroup* AsTable(TPrimativeGroup* group) {
  return group != nullptr && group->Structure() == TGroupStructure::Table ? static_cast<TExpandingGroup*>(group)
                                                                          : nullptr;
}

// The group as a container of copies; null otherwise.
inline TMultiForm* AsCopies(TPrimativeGroup* group) {
  return group != nullptr && group->Structure() == TGroupStructure::Copies ? static_cast<TMultiForm*>(group) : nullptr;
}
