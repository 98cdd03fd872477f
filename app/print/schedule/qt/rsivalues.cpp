/*
 * Reads values, definitions and expression results through one client pointer, which may be null
 * and is not owned. Values come from the field's group, definitions and structure from the form
 * set, and expressions from the evaluator. Each call asks the client again and nothing is cached,
 * so a change in the client shows at the next read.
 */
#include "app/print/schedule/qt/rsivalues.h"

#include "framework/amount.h"
#include "framework/eval/argument.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"

IKBFormSet* TRSIValues::FormSet() const { return client_ ? client_->GetFormSet() : nullptr; }

ISingleGroup* TRSIValues::Group(const TQReference& ref) const {
  return client_ ? client_->GetFieldGroup(ref, false) : nullptr;
}

double TRSIValues::Number(const TQReference& ref) const {
  ISingleGroup* group = Group(ref);
  // The cast comes before the division to keep the decimals: 12345000 / 10000 gives 1234.5, where
  // whole division would give 1234.
  return group ? static_cast<double>(group->GetNumber(ref.Field)) / kAmountScale : 0.0;
}

std::string TRSIValues::Text(const TQReference& ref) const {
  ISingleGroup* group = Group(ref);
  return group ? group->GetText(ref.Field) : std::string();
}

std::string TRSIValues::FormattedText(const TQReference& ref) const {
  ISingleGroup* group = Group(ref);
  return group ? group->GetFormattedText(ref.Field) : std::string();
}

std::uint8_t TRSIValues::Choice(const TQReference& ref) const {
  ISingleGroup* group = Group(ref);
  // A missing group cannot be told from a stored choice of 0; a caller that must know has to ask
  // Group() itself.
  return group ? group->GetChoice(ref.Field) : 0;
}

TFieldDictionaryItem* TRSIValues::FieldInfo(const TQReference& ref) const {
  IKBFormSet* formSet = FormSet();
  return formSet ? formSet->FindFieldInfo(ref) : nullptr;
}

namespace {

const TDataStructureItem* StructureItem(IKBFormSet* formSet, std::int32_t group) {
  TDataStructure* structure = formSet ? formSet->GetDataStructure() : nullptr;
  // Item() is reached only with an index inside the structure: with three groups, 0 to 2 pass,
  // while -1 and 3 give null.
  if (!structure || group < 0 || group >= structure->Count()) return nullptr;
  return structure->Item(group);
}

}  // namespace

std::string TRSIValues::ReferenceText(const TQReference& ref) const {
  IKBFormSet* formSet = FormSet();
  // StructureItem also answers null without a form set, so formSet needs no check of its own
  // before it is used.
  return StructureItem(formSet, ref.Form) ? formSet->GetFieldReferenceText(ref, true) : std::string();
}

bool TRSIValues::IsMultiCopyGroup(std::int32_t group) const {
  const TDataStructureItem* item = StructureItem(FormSet(), group);
  return item && (item->Attributes.Flags & kGroupHasCopies) != 0;
}

std::int32_t TRSIValues::UsedRows(std::int32_t group, std::int16_t copy) const {
  return client_ ? client_->GetUsedRowCount(group, copy) : 0;
}

std::int16_t TRSIValues::GroupCopyCount(std::int32_t group) const {
  return client_ ? client_->GetGroupCopyCount(group) : 0;
}

bool TRSIValues::Condition(std::string_view expression) const {
  // Tested before the evaluator is fetched, so an empty condition holds even without a client.
  if (expression.empty()) return true;
  IClientEvaluator* evaluator = client_ ? client_->GetEvaluator() : nullptr;
  return evaluator && evaluator->EvaluateNumber(expression, nullptr, false) != 0;
}

std::string TRSIValues::EvaluateText(std::string_view expression) const {
  IClientEvaluator* evaluator = client_ ? client_->GetEvaluator() : nullptr;
  return evaluator ? evaluator->EvaluateText(expression, nullptr) : std::string();
}

// Also gives 0 without a definition. AmountText uses two decimals in the same cases.
std::int16_t DefinitionDecimals(const TFieldDictionaryItem* item) {
  if (!item || (item->DisplayFlags & kArgDefaultDecimals) != 0) return 0;
  return item->Decimals;
}

// A null item answers false here and in IsCodedChoiceField, so the result of FieldInfo can be
// passed unchecked; ReadTableCell then treats a number without a definition as an amount.
bool IsDateField(const TFieldDictionaryItem* item) { return item && item->ValueKind == kArgDate; }

bool IsCodedChoiceField(const TFieldDictionaryItem* item) { return item && item->ValueKind == kArgChoice; }
