// The client fixture's module as the field resolver reads it: the page's
// boxes 1 and 2 by code, the forms by short name.
#pragma once

#include <memory>
#include <string>

#include "framework/eval/argument.h"
#include "framework/eval/fieldresolver.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formlist.h"
#include "module/client/testing/clientfixture.h"

namespace clienttest {

// The resolver holds pointers to the dictionary and forms beside it, so an object of this type
// must stay where it was built, and the definitions' structure must outlive it. The resolver is
// declared last and so destroyed first.
struct ResolverModule {
  TFieldDictionary dictionary;
  TFormInformationList forms;
  std::unique_ptr<StructureFieldResolver> resolver;

  explicit ResolverModule(FakeDefinitions& defs) {
    defs.page->SetShortName("PAGE");
    defs.slip->SetShortName("SLIP");
    defs.Field(kPageGroup, 0, kQRefText).ValueKind = kArgText;
    AddBox(MakeQReference(kPageGroup, 0, 0, 0, kQRefNumber), "1");
    AddBox(MakeQReference(kPageGroup, 0, 0, 1, kQRefNumber), "2");
    for (TFormInformation* def : {defs.page, defs.slip}) {
      // The list gets new objects holding just the number and short name, apart from the
      // definitions' own.
      auto* copy = new TFormInformation();
      copy->Number = def->Number;
      copy->SetShortName(def->ShortName());
      forms.Add(copy);
    }
    resolver = std::make_unique<StructureFieldResolver>(defs.structure, &dictionary, &forms);
  }

  void AddBox(const TQReference& field, const std::string& box) {
    TFieldDictionaryItem* item = dictionary.NewItem();
    item->Field = field;
    // The key is made with form 0; the form itself is given by the link below.
    item->LineKey = MakeFieldKeyFromCode(0, box);
    item->Links.push_back({kXRefMainPlace, static_cast<std::int16_t>(kPageForm), field.Field});
    dictionary.Insert(item);
  }
};

}  // namespace clienttest
