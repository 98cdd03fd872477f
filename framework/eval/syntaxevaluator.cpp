/*
 * Evaluates field references against a form set, giving typed placeholders where no field data
 * exists. Reading and assigning both start at the form set's resolver, but a read turns an unknown
 * name into an error value, while an assignment target lets the resolver raise.
 */
#include "framework/eval/syntaxevaluator.h"

#include "framework/eval/mask.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/object.h"

namespace {

// Looks first, so a field used twice in an expression is entered once.
void ListReference(TFieldDefaultCollection& list, const TQReference& reference) {
  if (list.Find(reference)) return;
  auto entry = MakeRecord<TFieldDefault>();
  entry->Field = reference;
  list.Insert(std::move(entry));
}

}  // namespace

TSyntaxEvaluator::TSyntaxEvaluator(SyntaxFormSet& formSet) : formSet_(formSet) {
  SetAliases(formSet.GetModuleAliases());
}

void TSyntaxEvaluator::AssignField(const TQReference&, const TArgument&, TEvalContext&) {}

void TSyntaxEvaluator::EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result,
                                              std::int32_t mode, TEvalContext& context) {
  result = TArgument{};
  TQReference reference{};
  TFieldDictionaryItem* item = nullptr;
  formSet_.ResolveFieldReference(this, text, position, item, false, nullptr, reference);

  const std::uint8_t kind = QRefValueKind(reference);
  if (kind == kQRefUnresolved) {
    result.Kind = kArgError;
    // For an error value Flags holds the resolver's code instead of display flags, so Kind must be
    // read first.
    result.Flags = static_cast<std::uint8_t>(reference.Form);
    result.Position = UnresolvedPosition(reference);
    return;
  }
  if (kind == kQRefText) result.Kind = kArgText;

  // Stands before the mode test so that references are listed in every mode; unresolved ones have
  // already returned.
  if (context.ReferenceList) ListReference(*context.ReferenceList, reference);

  if (!(mode & kModeFieldFormat)) return;
  // The resolver supplies an item only for an alias; other references need the dictionary.
  if (!item) item = formSet_.FindFieldInfo(reference);
  if (!item) {
    if (kind != kQRefText) result.Flags = kArgThousands | kArgDefaultDecimals;
    return;
  }
  result.Kind = item->ValueKind;
  result.Flags = item->DisplayFlags;
  result.Decimals = static_cast<std::int8_t>(item->Decimals);
  // The text layout needs both mode bits, since without the format bit the method has already
  // returned. An edit mask 999-99 then gives "___-__" as Text, and Format stays unset.
  const bool textLayout = kind == kQRefText && (mode & kModeFieldText);
  if (!textLayout) {
    result.Format = item->FormatText;
  } else if (!item->EditMask.empty()) {
    result.Text = ApplyPictureMask("", item->EditMask, nullptr, false, '_');
  }
}

void TSyntaxEvaluator::ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target,
                                           TEvalContext& context) {
  TFieldDictionaryItem* item = nullptr;
  formSet_.ResolveFieldReference(this, text, position, item, true, nullptr, target);
  // Applied after resolving, because the resolver fills the target; a negative override leaves its
  // copy or row alone.
  if (context.CopyOverride >= 0) target.Copy = static_cast<std::uint8_t>(context.CopyOverride);
  if (context.RowOverride >= 0) target.Row = static_cast<std::int16_t>(context.RowOverride);
}
