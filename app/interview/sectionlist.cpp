/*
 * Walks the links between tutorial sections for the interview: down to a section's children, and
 * up to the topmost ancestor.
 */
#include "app/interview/sectionlist.h"

#include "framework/moduledef/tutorialsection.h"

std::vector<TTutorialSection*> ChildSections(TTutorialSection& section) {
  std::vector<TTutorialSection*> children;
  TKBCollection* list = section.GetChildSections();
  if (list == nullptr) return children;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    // An item that is not a TTutorialSection casts to null and is skipped, so the result can be
    // shorter than the collection.
    if (auto* child = dynamic_cast<TTutorialSection*>(ItemObject<TObject>(list->At(i)))) children.push_back(child);
  }
  return children;
}

TTutorialSection* EntryKindSection(TTutorialSection* section) {
  return section != nullptr ? dynamic_cast<TTutorialSection*>(section->FindSectionText1()) : nullptr;
}

TTutorialSection* FormKindSection(TTutorialSection* section) {
  return section != nullptr ? dynamic_cast<TTutorialSection*>(section->FindSectionText2()) : nullptr;
}

TTutorialSection* RootSection(TTutorialSection* section) {
  while (section != nullptr) {
    // A parent of another type ends the climb just as a missing one does.
    auto* parent = dynamic_cast<TTutorialSection*>(section->GetParent());
    if (parent == nullptr) break;
    section = parent;
  }
  return section;
}
