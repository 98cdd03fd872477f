// A small module around a few forms for the compiler's tests: a page group
// (two numbers, a text and a choice), a table group, the index lines given
// and the forms' file.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/modc/compiler.h"

namespace modc::testing {

inline std::vector<SourceFile> Fixture(const std::string& index, const std::string& forms) {
  return {{"groups.txt",
           "resource INDEX\ngroup \"Page\" numbers=2 texts=1 choices=1\n"
           "group \"Rows\" kind=table numbers=1\n"},
          {"index.txt", "resource INDEX\n" + index},
          {"forms.txt", "resource FORMS\n" + forms}};
}

// The compiler's message for the sources, or "(compiled)".
inline std::string CompileError(const std::vector<SourceFile>& files) {
  try {
    CompileSources(files);
  } catch (const ESourceError& e) {
    return e.what();
  }
  return "(compiled)";
}

}  // namespace modc::testing
