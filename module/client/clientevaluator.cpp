/*
 * Evaluates expressions against the data of one client. A field reference in the text goes to the
 * resolver, the context's copy and row overrides are laid over the answer, and the value comes
 * from the client's group or, when that group is missing, from the definition's default. Numbers
 * and choices travel in the amount scale, and the field's own format is put on the result last.
 * Assignment runs the same road backwards but writes only into a group that is there. The sum over
 * a form's copies goes back to the client and takes only copies whose form applies and is in use.
 */
#include "module/client/clientevaluator.h"

#include <cmath>

#include "framework/errors.h"
#include "framework/eval/syntaxformset.h"
#include "framework/messages.h"
#include "framework/module/fieldflags.h"
#include "framework/module/formrecord.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"
#include "module/client/client.h"
#include "module/client/clientinterface.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/singlegroup.h"
#include "platform/cp1252.h"

namespace {

// An amount rounded to a whole number, ties to even, in the amount scale.
Amount RoundWholeToEven(Amount value) {
  // Division truncates toward zero, so rest carries the sign of the value and at most one of the
  // two tests below can hold. 2.5 leaves a rest of exactly half and, as 2 is even, stays 2; 3.5
  // becomes 4 and -3.5 becomes -4.
  Amount whole = value / kAmountScale;
  const Amount rest = value % kAmountScale;
  const Amount half = kAmountScale / 2;
  if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
  if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
  return whole * kAmountScale;
}

// Gives a plain integer, not an amount, as the scale is divided out. Ties go away from zero,
// unlike in RoundWholeToEven: 2.5 gives 3 and -2.5 gives -3.
Amount RoundToWhole(Amount value) {
  return (value + (value < 0 ? -kAmountScale / 2 : kAmountScale / 2)) / kAmountScale;
}

}  // namespace

// Both references are kept, so the client and the resolver must outlive the evaluator.
TClientEvaluator::TClientEvaluator(TKBClient& client, SyntaxFormSet& resolver) : client_(client), resolver_(resolver) {
  SetAliases(resolver.GetModuleAliases());
}

IKBClient* TClientEvaluator::GetClient() { return &client_.Interface(); }

bool TClientEvaluator::ShowDecimals() {
  if (IKBFormSet* formSet = client_.Host().FormSet) return formSet->GetModuleFlag();
  return TEvaluator::ShowDecimals();
}

TQReference TClientEvaluator::ResolveReference(std::string_view text, std::int32_t& position, TEvalContext& context,
                                               TFieldDictionaryItem*& item) {
  TQReference ref{};
  item = nullptr;
  resolver_.ResolveFieldReference(this, text, position, item, true, nullptr, ref);
  // A negative override means none, and the copy or row that the resolver read stays.
  // EvaluateNumber called with copy -1 therefore leaves each reference its own copy.
  if (context.CopyOverride >= 0) ref.Copy = static_cast<std::uint8_t>(context.CopyOverride);
  if (context.RowOverride >= 0) ref.Row = static_cast<std::int16_t>(context.RowOverride);
  return ref;
}

void TClientEvaluator::ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target,
                                           TEvalContext& context) {
  TFieldDictionaryItem* item = nullptr;
  target = ResolveReference(text, position, context, item);
}

void TClientEvaluator::EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result,
                                              std::int32_t mode, TEvalContext& context) {
  result = TArgument{};
  TFieldDictionaryItem* item = nullptr;
  const TQReference ref = ResolveReference(text, position, context, item);
  // The resolver may hand back a reference without its dictionary item, and ApplyFieldFormat needs
  // the item to find the field's format.
  if (!item) item = client_.Definitions().FindFieldInfo(ref);

  TSingleGroup* group = client_.GetFieldGroup(ref, false);
  const TFieldDefault* fallback = nullptr;
  if (!group) {
    if (TFieldDefaultCollection* defaults = client_.Definitions().GetFieldDefaults()) fallback = defaults->Find(ref);
    // Set for a missing group even when no default is found and the value is a plain 0 or an empty
    // text.
    context.Client.ResultFlags |= 1;
  }
  switch (QRefValueKind(ref)) {
    case kQRefNumber: result.Value = group ? client_.ReadNumber(ref) : fallback ? fallback->Amount : 0; break;
    case kQRefText:
      result.Kind = kArgText;
      result.Text = group ? client_.ReadText(ref) : std::string();
      // Has to come before ApplyFieldFormat, which decides by the mode left here.
      if (group && (client_.GetFieldFlags(ref) & ofaFormatOverride)) mode &= ~kModeFieldText;
      break;
    case kQRefChoice:
      // A stored choice is a bare number, so it is scaled to stand beside amounts. The cast comes
      // first so that the product is formed in 64 bits.
      result.Value = static_cast<std::int64_t>(group      ? client_.ReadChoice(ref)
                                               : fallback ? fallback->Choice
                                                          : 0) *
                     kAmountScale;
      break;
    default: break;
  }
  ApplyFieldFormat(result, mode, item);
}

std::string TClientEvaluator::FormatFieldValue(const TQReference& ref, TArgument value) {
  // The thousands flag must be added after this call, because ApplyFieldFormat overwrites Flags
  // and may change the kind that is tested next.
  ApplyFieldFormat(value, kModeFieldFormat, client_.Definitions().FindFieldInfo(ref));
  // A box shows its amounts with thousands separators.
  if (value.Kind == kArgNumber) value.Flags |= kArgThousands;
  return FormatArgument(value);
}

void TClientEvaluator::ApplyFieldFormat(TArgument& result, std::int32_t mode, const TFieldDictionaryItem* item) {
  if (!(mode & kModeFieldFormat)) return;
  if (!item) {
    if (result.Kind != kArgText) result.Flags = kArgThousands | kArgDefaultDecimals;
    return;
  }
  // Rounds the value itself and not only its display: a field holding 2.5 enters the expression as
  // 2. It must run before Kind is replaced, since the test asks how the value was read.
  if ((item->FieldFlags & kFieldWholeNumber) && result.Kind != kArgText) result.Value = RoundWholeToEven(result.Value);
  result.Kind = item->ValueKind;
  result.Flags = item->DisplayFlags;
  result.Decimals = static_cast<std::int8_t>(item->Decimals);
  // This module's fields carry no plug-in display texts; the format is the
  // definition's own.
  result.Format = item->FormatText;
}

// A missing group, a value of another kind or a field number beyond the group's count leaves the
// data as it is, without an error. TKBClient::SetFieldValue raises when it gets no group.
void TClientEvaluator::AssignField(const TQReference& target, const TArgument& value, TEvalContext& context) {
  TSingleGroup* group = client_.GetFieldGroup(target, false);
  if (!group || target.Field < 0) return;
  switch (QRefValueKind(target)) {
    case kQRefNumber:
      if ((value.Kind == kArgNumber || value.Kind == kArgDate) && target.Field < group->GetNumberCount()) {
        group->SetNumber(target.Field, value.Value);
      }
      break;
    case kQRefText:
      if (value.Kind == kArgText && target.Field < group->GetTextCount()) group->SetText(target.Field, value.Text);
      break;
    case kQRefChoice:
      if (value.Kind == kArgNumber && target.Field < group->GetChoiceCount()) {
        // The scale that EvaluateFieldReference multiplied in is taken out again before the choice
        // is stored as a byte.
        group->SetChoice(target.Field, static_cast<std::uint8_t>(RoundToWhole(value.Value)));
      }
      break;
    default: return;
  }
  context.Client.ChangedFlags |= client_.GetFieldFlags(target);
}

Amount TClientEvaluator::EvaluateNumber(const std::string& expression, std::int32_t copy) {
  // The context is new for each call, so the result and changed flags gathered while evaluating
  // end with it.
  TEvalContext context;
  InitEvalContext(context);
  context.CopyOverride = copy;
  return TClientEvaluatorBase::EvaluateNumber(expression, &context, false);
}

IKBFormSet* TClientEvaluator::ClientFormSet() { return client_.Host().FormSet; }

IKBServices* TClientEvaluator::HostServices() { return client_.Host().Services; }

std::int32_t TClientEvaluator::ClientCount() {
  TClientFile* file = client_.File();
  if (!file) return 1;
  return (file->GetClient(0) ? 1 : 0) + (file->GetClient(1) ? 1 : 0);
}

std::int32_t TClientEvaluator::FieldFlagWord(const TQReference& ref) { return client_.GetFieldFlags(ref); }

std::string TClientEvaluator::FieldMemo(const TQReference& ref) {
  TAttachment* attachment = client_.FindAttachment(ref);
  return attachment ? attachment->Note : std::string();
}

std::int32_t TClientEvaluator::TableRowCount(const std::string& group) {
  const std::int32_t index = client_.Definitions().FindGroupNumber(group);
  const TDataStructureItem* item = client_.Definitions().GetDataStructureItem(index);
  // Rows are asked of copy 0 alone, so a group with copies is answered with 0, like one without a
  // definition or without rows.
  if (!item || !(item->Attributes.Flags & kGroupHasRows) || (item->Attributes.Flags & kGroupHasCopies)) return 0;
  return client_.GetRowCount(index, 0);
}

std::int32_t TClientEvaluator::UsedFormCount(const std::string& shortName, std::int32_t position) {
  // Copy -1 has every bit set, so GetFormCondition judges a multi-copy form as a whole.
  // FindFormIndex falls back to a form whose condition fails, so the error below means that no
  // form bears the name.
  const std::int32_t formNo = client_.FindFormIndex(shortName, -1, false);
  if (formNo < 0) throw EEvaluatorError(Message(kMsgInvalidFormName), position);
  return client_.CountFormCopiesInUse(formNo);
}

std::int32_t TClientEvaluator::UsedSlipCount(const std::string& group, std::int32_t column, std::int32_t) {
  const std::int32_t index = client_.Definitions().FindGroupNumber(group);
  const TDataStructureItem* item = client_.Definitions().GetDataStructureItem(index);
  if (!item) return 0;
  // With copies the column is ignored and the rows add up: used rows of 2, 0 and 3 give 5. Without
  // copies a column of 0 or more narrows the count to that column.
  if (item->Attributes.Flags & kGroupHasCopies) {
    std::int32_t used = 0;
    for (std::int16_t copy = 0; copy < client_.GetGroupCopyCount(index); ++copy) {
      used += client_.GetUsedRowCount(index, copy);
    }
    return used;
  }
  if (!(item->Attributes.Flags & kGroupHasRows)) return 0;
  if (column < 0) return client_.GetUsedRowCount(index, 0);
  return client_.GetUsedColumnRowCount(index, column);
}

TArgument TClientEvaluator::SumForms(const TQReference& ref) {
  TFieldDictionaryItem* item = client_.Definitions().FindFieldInfo(ref);
  const TDataStructureItem* structure = client_.Definitions().GetDataStructureItem(ref.Form);
  TArgument result = NumberArgument(0);
  if (!item || !structure || !(structure->Attributes.Flags & kGroupHasCopies) || QRefValueKind(ref) != kQRefNumber) {
    return result;
  }
  for (std::int16_t copy = static_cast<std::int16_t>(client_.GetGroupCopyCount(ref.Form) - 1); copy >= 0; --copy) {
    // The form that shows the field can differ from copy to copy, because conditions are evaluated
    // for each. With amounts of 100, 50 and 30 and the second copy not in use, the sum is 130.
    const std::int32_t formNo = client_.FindApplicableForm(item, copy);
    TFormRef form;
    form.FormNo = formNo;
    form.SlipNo = copy;
    if (formNo < 0 || !client_.IsFormIncluded(form, kConditionMaskInUse)) continue;
    TQReference field = ref;
    field.Copy = static_cast<std::uint8_t>(copy);
    result.Value += client_.ReadNumber(field);
  }
  // The sum carries the field's own format, so it prints as the field would.
  result.Decimals = static_cast<std::int8_t>(item->Decimals);
  result.Flags = item->DisplayFlags;
  result.Format = item->FormatText;
  return result;
}

std::string TClientEvaluator::FileName() {
  IKBFile* file = client_.Host().File;
  return file ? platform::cp1252::FromUtf16(file->GetFileName()) : std::string();
}
