// The help resources of the module: HELPCONTEXTS (help context names and
// numbers) and KEYWORDLIST (index keywords, each with the forms it leads
// to), held in the framework's own classes with their stored form, their
// text form and the directives that build them:
//   context "NAME" NUMBER
//   keyword "text" forms=N,N,...
// Print writes the same directives, so a printed resource compiles back to
// the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/resourcelists.h"
#include "tools/lib/modc/lexer.h"

namespace modc {

// The help context of a form's or interview page's own help page: this
// base plus the page's number.
inline constexpr std::int32_t kFormHelpContextBase = 1000;

struct HelpContextsResource {
  TContextIDMapper Contexts;

  void Read(const std::vector<uint8_t>& bytes);  // raises unless read to the last byte
  std::vector<uint8_t> Write();
  std::string Print();
  // False when the keyword is not one of HELPCONTEXTS's. A name given twice
  // (without regard to case, as the list looks names up) is refused.
  bool Apply(const Directive& d);
};

struct KeywordListResource {
  TKeyWordList Keywords;

  void Read(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Write();
  std::string Print();
  // False when the keyword is not "keyword". An empty keyword, one holding a
  // line break (it would split into two lines) or one given twice (without
  // regard to case) is refused.
  bool Apply(const Directive& d);
  // The forms of every keyword, for the compiler's checks.
  std::vector<std::pair<std::string, std::vector<int32_t>>> Entries() const;
};

}  // namespace modc
