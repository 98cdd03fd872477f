// The module data compiler: reads the text sources of moduledata/ (format in
// moduledata/README.md) or the dumper's text, and produces the module's
// resources with the framework's own classes.
//
// Sources are directive lines grouped by "resource NAME" lines:
//   resource INDEX          module index directives (resources.h)
//   resource LANGUAGEINDEX  language index directives
//   resource DICTIONARY     dictionary directives (items and field definitions)
//   resource FORMS          form definitions with their boxes and tables, from
//                           which the compiler makes the dictionary items, the
//                           field definitions and each form's page stream
//   resource NAME raw       "bytes HEX" lines: a resource held as it stands
// The dumper's text uses the same directives, so it compiles back to the same
// bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/language.h"
#include "module/ret2003/resourceprefix.h"
#include "tools/lib/modc/codeuses.h"
#include "tools/lib/modc/lexer.h"

namespace modc {

inline constexpr const char* kModulePrefix = kRet2003ResourcePrefix;

// Resources by their own name (after the prefix and "_"), e.g. "INDEX", "11".
using ResourceMap = std::map<std::string, std::vector<uint8_t>>;

struct CompiledModule {
  ResourceMap Module;    // everything the library carries
  ResourceMap Language;  // the French language file's resources

  // The blobs: names are the prefix, "_" and the resource's own name.
  std::vector<uint8_t> ModuleBlob() const;
  std::vector<uint8_t> LanguageBlob() const;
};

// Compiles a moduledata folder: every *.txt file below it (the audit
// sub-folder through the audit loader), in path order, requiring every field
// of every group on some page. Raises ESourceError
// naming the file and line of the first fault, or the missing name for a
// check that fails. CodeUses: the fields the product's code reads or writes,
// each of which must then be on a page or declared hidden.
CompiledModule CompileDirectory(const std::filesystem::path& folder, const FieldUses* codeUses = nullptr);

// Compiles texts in memory: (file name for messages, UTF-8 contents).
struct SourceFile {
  std::string Name;
  std::string Text;
};
// EveryFieldOnAPage: also refuse the sources when a field of a group is on
// no form's page (CompileDirectory, the module build, always asks this).
CompiledModule CompileSources(const std::vector<SourceFile>& files, const std::filesystem::path& auditFolder = {},
                              bool everyFieldOnAPage = false, const FieldUses* codeUses = nullptr);

// Compiles the dumper's text of resources (each after its "resource" line)
// back to bytes, by own name. No checks across resources are made.
ResourceMap CompileDump(const std::string& file, const std::string& text);

// Own names of a blob's resources and their bytes (the prefix removed).
ResourceMap ResourcesOfBlob(const std::vector<uint8_t>& blob, const std::string& prefix = kModulePrefix);

}  // namespace modc
