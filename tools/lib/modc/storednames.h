// The names a return file stores: the module's group names (the client
// section's directory and the link records name groups), and the unique
// names of its forms and interview sections (the form records, topics and
// window lists name them). A file names what the data of its module data
// version had, so the data of one version must always give the same names:
// each version's names are a committed list (moduledata/storednames/
// VERSION.names, a line "group NAME", "form NAME" or "section NAME" each),
// and the module build stops when the compiled data gives other names than
// the newest list, until the data version moves with a new list.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/modc/compiler.h"

namespace modc {

// The lines of a stored-names list for the compiled module's resources,
// sorted: "group NAME" for each data-structure group, "form NAME" for each
// form definition and "section NAME" for each interview section.
std::vector<std::string> StoredNameLines(const ResourceMap& module);

// The lines of a list file: its lines without comments ("#" first) and
// blank lines.
std::vector<std::string> ReadStoredNameList(const std::string& text);

// Empty when Data (StoredNameLines) holds the names of List, else a
// message that names the names added and gone and what to do.
std::string StoredNamesDifference(const std::vector<std::string>& data, const std::vector<std::string>& list,
                                  const std::string& listName);

}  // namespace modc
