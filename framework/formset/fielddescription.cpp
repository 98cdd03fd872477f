// TKBLanguageSet::GetFieldDescription: the text that names a field to the
// user in the forms viewer, audits and lists, in one of four styles.
#include <cstdio>

#include "framework/errors.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/formset/formset.h"
#include "framework/messages.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/formcaption.h"
#include "platform/exception.h"
#include "platform/trim.h"

namespace {

constexpr std::uint8_t kStyleWithBox = 1;
constexpr std::uint8_t kStyleShortNames = 3;
constexpr std::uint8_t kMainPlaceLink = 4;
constexpr std::int32_t kShortNameCaption = 2;

// Each part in turn replaces the first %s still in the text, and the loop stops when none is left,
// so a pattern with two marks ignores the third argument.
std::string Join(const std::string& pattern, const std::string& a, const std::string& b, const std::string& c) {
  std::string text = pattern;
  for (const std::string* part : {&a, &b, &c}) {
    const auto at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, *part);
  }
  return text;
}

// The name of the reference's group copy: the group caption's expression
// evaluated for the copy and row, or the text field it numbers.
std::string InstanceName(TKBFormSet& formSet, IKBClient& client, const TQReference& reference) {
  if (reference.Form < 0 || reference.Form >= formSet.DataStructure.Count()) return {};
  const std::string& caption = formSet.DataStructure.Item(reference.Form)->Caption;
  if (caption.empty()) return {};
  // A leading digit means that the caption is the number of a text field; otherwise it is an
  // expression, which needs the client's evaluator.
  if (caption[0] < '0' || caption[0] > '9') {
    IClientEvaluator* evaluator = client.GetEvaluator();
    if (!evaluator) return {};
    TEvalContext context;
    InitEvalContext(context);
    context.CopyOverride = reference.Copy;
    context.RowOverride = reference.Row;
    try {
      return evaluator->EvaluateText(caption, &context);
    } catch (const std::exception&) {
      // An expression that fails yields no name, so the caller still returns the description
      // without an instance.
      return {};
    }
  }
  ISingleGroup* group = client.GetFieldGroup(reference, false);
  // Only the digits at the start are read, so "3" asks for text 3. A missing group or a number
  // past its texts gives an empty name.
  const int32_t field = std::atoi(caption.c_str());
  return group && field < group->GetTextCount() ? group->GetText(field) : std::string();
}

}  // namespace

// A given item wins over the reference, which serves to look one up only when the item is null.
// With no item the result is empty.
std::string TKBLanguageSet::GetFieldDescription(const TQReference* reference, TFieldDictionaryItem* item,
                                                std::uint8_t style, IKBClient* client) {
  if (!item && reference) item = FindFieldInfo(*reference, true);
  if (!item) return {};
  std::string text;
  if (style == kStyleShortNames) {
    std::string forms;
    for (const TXRef& link : item->Links) {
      // Links of other kinds are skipped, and a form that is not found adds nothing. Forms with
      // the short names A and B give "A/B:" before the description.
      if (link.Kind != kMainPlaceLink) continue;
      if (TFormInformationAbstract* form = FindFormInfo(link.Form))
        forms += (forms.empty() ? "" : "/") + form->ShortName();
    }
    text = forms + ":" + item->Description;
  } else if (style != 0 && item->HasBoxCode()) {
    const std::string caption =
        item->LineCaptionIndex < kNoLineCaption ? LineCaptions.GetString(item->LineCaptionIndex) : std::string();
    const std::string box = FieldKeyCode(item->LineKey);
    TFormInformationAbstract* form = nullptr;
    // The form stays null for the box style or without a client, and the line caption then takes
    // the place of the form caption.
    if (style != kStyleWithBox && client)
      client->GetFormGroupIndex(item, form, reference ? static_cast<std::int16_t>(reference->Copy) : 0);
    if (form) {
      const std::int32_t copy = reference ? reference->Copy : 0;
      text = Join("%s:%s: %s", FormCaption(kShortNameCaption, form, copy, 0, nullptr), box, item->Description);
    } else {
      // With no caption the joined text starts with a blank, which the trim removes: box 12 and
      // description Wages give "12: Wages".
      text = std::string(platform::Trim(Join("%s %s: %s", caption, box, item->Description)));
    }
  } else {
    text = item->Description;
  }
  if (client && reference) {
    const std::string instance = InstanceName(formSet_, *client, *reference);
    if (!instance.empty()) text = text.empty() ? instance : Join(Message(kMsgInstanceFor), text, instance, "");
  }
  return text;
}
