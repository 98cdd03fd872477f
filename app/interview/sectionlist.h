// Reading the interview's sections: children, nearest ancestors that carry
// the entry-kind and form-kind nouns, and the list a page's section
// belongs to.
#pragma once

#include <cstdint>
#include <vector>

class TTutorialSection;

// The child sections in their linking order.
std::vector<TTutorialSection*> ChildSections(TTutorialSection& section);
// The nearest section, this one or an ancestor, with an entry-kind (row)
// noun, or with a form-kind (copy) noun; null when none.
TTutorialSection* EntryKindSection(TTutorialSection* section);
TTutorialSection* FormKindSection(TTutorialSection* section);
// The topmost ancestor of the section (the section itself for a root).
TTutorialSection* RootSection(TTutorialSection* section);
