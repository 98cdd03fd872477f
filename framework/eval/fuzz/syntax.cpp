// The syntax evaluator and its field reference resolver over arbitrary
// text, against a small data structure (a page, a page with copies, a table
// with copies) and a dictionary with an alias and a box code. Each input is
// resolved as a reference (raising and not raising on unknown names),
// evaluated whole, and run as statements.
//
// Findings besides crashes, leaks and hangs: any exception other than
// EEvaluatorError, an error position outside the text, a resolved reference
// with a field index outside its group's count, and a reference read that
// ends outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/errors.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlist.h"

namespace {

// Error positions are stored in 16 bits; longer texts are cut.
constexpr std::size_t kMaxText = 4096;

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Module {
  TDataStructure structure;
  TFieldDictionary dictionary;
  TFormInformationList forms;
  StructureFieldResolver resolver{structure, &dictionary, &forms};

  Module() {
    AddGroup("Page", 0, 4, 2, 2);
    AddGroup("Copies", kGroupHasCopies, 3, 1, 1);
    AddGroup("Table", kGroupHasRows | kGroupHasCopies, 2, 1, 0);
    TFieldDictionaryItem* alias = dictionary.NewItem();
    alias->Field = MakeQReference(1, 0, 0, 1, kQRefText);  // Page (groups sort by name)
    alias->Alias = "Name";
    alias->EditMask = "99-99";
    dictionary.Insert(alias);
    TFieldDictionaryItem* box = dictionary.NewItem();
    box->Field = MakeQReference(0, 0, 0, 2, kQRefNumber);  // Copies
    box->LineKey = MakeFieldKeyFromCode(0, "1");
    box->Links.push_back({kXRefMainPlace, 7, 1});
    dictionary.Insert(box);
    auto* form = new TFormInformation();
    form->Number = 7;
    form->SetShortName("F");
    forms.Add(form);
  }

  void AddGroup(const char* name, std::uint8_t flags, std::int16_t numbers, std::int16_t texts, std::int16_t choices) {
    TDataStructureAttributes attributes;
    attributes.Flags = flags;
    attributes.NumberCount = numbers;
    attributes.TextCount = texts;
    attributes.ChoiceCount = choices;
    structure.Insert(NewRecord<TDataStructureItem>(std::string(name), std::string(), attributes));
  }
};

void RequireInText(const EEvaluatorError& error, std::string_view text) {
  Require(error.Position() >= 0 && static_cast<std::size_t>(error.Position()) <= text.size() + 1);
}

void CheckReference(Module& module, const TQReference& reference) {
  if (QRefValueKind(reference) == kQRefUnresolved) return;
  const TDataStructureItem* group = module.structure.Item(reference.Form);
  Require(group != nullptr);
  const std::uint8_t kind = QRefValueKind(reference);
  const std::int16_t count = kind == kQRefText     ? group->Attributes.TextCount
                             : kind == kQRefChoice ? group->Attributes.ChoiceCount
                                                   : group->Attributes.NumberCount;
  Require(reference.Field >= 0 && reference.Field < count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Module module;
  const std::string_view text(reinterpret_cast<const char*>(data), size < kMaxText ? size : kMaxText);
  for (bool raise : {false, true}) {
    std::int32_t position = 1;
    TFieldDictionaryItem* alias = nullptr;
    TQReference reference;
    try {
      module.resolver.ResolveFieldReference(nullptr, text, position, alias, raise, nullptr, reference);
      Require(position >= 1 && static_cast<std::size_t>(position) <= text.size() + 1);
      CheckReference(module, reference);
    } catch (const EEvaluatorError& error) {
      RequireInText(error, text);
    }
  }
  TSyntaxEvaluator& evaluator = module.resolver.OwnEvaluator();
  try {
    TArgument result;
    evaluator.EvaluateWhole(text, result);
  } catch (const EEvaluatorError& error) {
    RequireInText(error, text);
  }
  try {
    std::int32_t position = 1;
    evaluator.ExecuteStatements(text, position, nullptr);
  } catch (const EEvaluatorError& error) {
    RequireInText(error, text);
  }
  return 0;
}
