// The client's fields reached by code: reading and writing a field named by
// an expression text, the form copy a code or form text names, and the
// groups linked to another group.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/daycount.h"
#include "framework/errors.h"
#include "framework/eval/argument.h"
#include "framework/eval/mask.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/stream.h"
#include "framework/variantconvert.h"
#include "module/client/client.h"
#include "module/client/clientevaluator.h"
#include "module/client/formrefs.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "platform/cp1252.h"

namespace {

// Takes digits with an optional leading minus and nothing else, neither a plus sign nor spaces. On
// false, number may hold the digits read so far, so it counts only after true.
bool IsWholeNumber(const std::string& text, std::int64_t& number) {
  if (text.empty()) return false;
  std::size_t at = text[0] == '-' ? 1 : 0;
  if (at == text.size()) return false;
  number = 0;
  for (; at < text.size(); ++at) {
    // The limit is tested before each digit is added, which keeps number far from overflow.
    // 999999999 passes, while 1000000010 fails because 100000001 is already above the limit when
    // the last digit comes.
    if (!std::isdigit(static_cast<unsigned char>(text[at])) || number > 100000000) return false;
    number = number * 10 + (text[at] - '0');
  }
  if (text[0] == '-') number = -number;
  return true;
}

// A date written day, month, year (the return's date format), separated by
// "/", "-" or "."; raises for any other text.
std::int64_t ParseDayCount(const std::string& text) {
  int parts[3] = {0, 0, 0};
  int part = 0, digits = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (++digits > 4) break;
      parts[part] = parts[part] * 10 + (c - '0');
    } else if ((c == '/' || c == '-' || c == '.') && digits > 0 && part < 2) {
      ++part;
      digits = 0;
    } else {
      // A letter, a space, a separator with no digits before it or a third separator ends up here,
      // and -1 makes the test after the loop fail.
      part = -1;
      break;
    }
  }
  const int day = parts[0], month = parts[1], year = parts[2];
  // Month and year are checked before DaysInMonth is asked, so it gets only values in range. A
  // text ending in a separator, such as 1/2/, has no digits left and is refused; 29/2/2023 fails
  // where 29/2/2024 passes.
  if (part != 2 || digits == 0 || month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month)) {
    throw Exception("'" + text + "' is not a valid date");
  }
  return DayCountOfDate(year, month, day);
}

// The day count a date field's text gives: a whole number of 0 or more is
// the day count itself; any other text is a date read under the field's
// picture, or as day, month, year when it has none. A blank text clears the
// date; a text that reads as no date raises.
std::int64_t DateTextDayCount(const std::string& text, const std::string& picture) {
  std::int64_t days = 0;
  // Runs before the picture is looked at, so bare digits are a day count whatever the picture
  // says: 45000 stays 45000. A negative number goes on to be read as a date.
  if (IsWholeNumber(text, days) && days >= 0) return days;
  if (text.find_first_not_of(' ') == std::string::npos) return 0;
  if (picture.empty()) return ParseDayCount(text);
  double date = 0;
  int errorPos = -1;
  // A date of 0 is refused too, because 0 is what a blank text gives.
  if (ParseDatePicture(text, picture, kTwoDigitYearEpoch, date, errorPos) != 0 || date == 0) {
    throw Exception("'" + text + "' is not a valid date");
  }
  return static_cast<std::int64_t>(std::floor(date));
}

}  // namespace

// Parses a reference without reading its value. What the parser throws goes on to the caller:
// SetFieldByCode lets it pass, while ResolveFieldCode catches it and tries the form text.
TQReference TKBClient::FieldOfCode(const std::string& code) {
  TClientEvaluator* evaluator = Evaluator();
  if (evaluator == nullptr) throw Exception("The client has no evaluator.");
  TEvalContext context;
  InitEvalContext(context);
  std::int32_t position = 1;
  TQReference ref{};
  evaluator->ParseFieldReference(code, position, ref, context);
  return ref;
}

// Evaluates the text as a whole expression, so it need not be a single field. A date has the
// amount scale divided out to give its day count; a number is passed on still scaled, as a
// currency holds it.
Variant TKBClient::GetFieldByCode(const std::u16string& code) {
  TClientEvaluator* evaluator = Evaluator();
  if (evaluator == nullptr) throw Exception("The client has no evaluator.");
  TArgument value;
  evaluator->EvaluateWhole(platform::cp1252::FromUtf16(code), value);
  if (value.Kind == kArgDate) return Variant::FromDate(static_cast<double>(value.Value) / kAmountScale);
  if (value.Kind == kArgText) return Variant::FromString(value.Text);
  return Variant::FromCurrency(value.Value);
}

// Unlike GetFieldByCode this needs a field reference, since a value can only be stored in a field.
void TKBClient::SetFieldByCode(const std::u16string& code, const Variant& value) {
  SetFieldValue(FieldOfCode(platform::cp1252::FromUtf16(code)), value);
}

void TKBClient::SetFieldValue(const TQReference& ref, const Variant& value) {
  TSingleGroup* group = GetFieldGroup(ref, true);
  if (group == nullptr || ref.Field < 0) throw EInvalidFormNo();
  switch (QRefValueKind(ref)) {
    case kQRefText: group->SetText(ref.Field, VariantToText(value)); break;
    // The variant's integer is the choice itself and is stored without the amount scale.
    case kQRefChoice: group->SetChoice(ref.Field, static_cast<std::uint8_t>(VariantToInteger(value))); break;
    case kQRefNumber: {
      TFieldDictionaryItem* def = definitions_.FindFieldInfo(ref);
      // Only text is read as a date. Any other variant given to a date field is converted like a
      // number.
      if (def && def->ValueKind == kArgDate && value.IsText()) {
        const std::string picture = Interface().GetFieldPlugInText(def);
        // Dates are stored as scaled day counts: the text 45000 is stored as 45000 times
        // kAmountScale, and GetFieldByCode divides the scale out again.
        group->SetNumber(ref.Field, DateTextDayCount(VariantToText(value), picture) * kAmountScale);
      } else {
        group->SetNumber(ref.Field, VariantToAmount(value));
      }
      break;
    }
    default: throw EInvalidIndex();
  }
}

TFormRef TKBClient::ResolveFieldCode(const std::string& code, const std::string& text) {
  std::string fieldCode = code;
  // Without a code, a form text holding a colon or a bracket is itself tried as a field code.
  if (fieldCode.empty() && text.find_first_of(":[") != std::string::npos) fieldCode = text;
  if (!fieldCode.empty() && Evaluator() != nullptr) {
    try {
      const TQReference ref = FieldOfCode(fieldCode);
      if (const TFieldDictionaryItem* def = definitions_.FindFieldInfo(ref)) {
        TFormRef result;
        // FormNo is -1 when none of the field's forms applies. The result is returned all the
        // same, and the form text is not tried.
        result.FormNo = FindApplicableForm(def, ref.Copy);
        result.SlipNo = ref.Copy;
        result.Row = ref.Row;
        return result;
      }
    } catch (const std::exception&) {
      // An unknown code is no field: the form text is tried next.
    }
  }
  const std::size_t hash = text.find('#');
  const std::string name = text.substr(0, hash);
  std::int16_t copy = 0;
  if (hash != std::string::npos) {
    std::int64_t number = 1;
    // Copies are written from 1 and kept from 0, and at most three characters are read: "K#12"
    // gives the name K and copy 11. "#0", a bare "#" and anything that is no number give copy 0.
    const std::string digits = text.substr(hash + 1, 3);
    if (!digits.empty() && IsWholeNumber(digits, number))
      copy = static_cast<std::int16_t>(std::max<std::int64_t>(number - 1, 0));
  }
  TFormRef result;
  result.FormNo = FindFormIndex(name, copy, true);
  result.SlipNo = copy;
  if (result.FormNo >= 0) return result;
  IKBFormSet* formSet = host_.FormSet;
  TQReference ref{};
  // The name matched no form, so it is tried as a field line of the form set, for the copy already
  // read.
  if (formSet && formSet->FindFieldLine(MakeFieldKeyFromCode(-1, name), -1, copy, ref, &Interface())) {
    if (const TFieldDictionaryItem* def = formSet->FindFieldInfo(ref)) {
      result.FormNo = FindApplicableForm(def, copy);
      result.Row = ref.Row;
      return result;
    }
  }
  return NoForm();
}

std::int32_t TKBClient::FindLinkedGroup(std::int32_t fieldCode, std::int32_t formNo, std::int16_t& row,
                                        std::int16_t& copy, std::int32_t index, const TQReference& link) {
  std::vector<TPrimativeGroup*> groups;
  if (link.Form >= 0) {
    // A table's row is the group the link names: its rows carry the links.
    TPrimativeGroup* group = GetGroup(link.Form, link.Copy);
    auto* table = AsTable(group);
    if (table != nullptr && link.Row >= 0 && link.Row < table->GetRowCount()) group = table->GetRow(link.Row);
    groups.push_back(group);
  } else if (index >= 0) {
    // The groups are tried in the form's own order, and the first with a link that applies wins.
    // Of index only the sign matters here.
    TGroupIDList ids;
    if (GetFormGroupIndexes(formNo, ids)) {
      for (std::int16_t id : ids) groups.push_back(GetGroup(id, link.Copy));
    }
  }
  const TFieldDictionaryItem* def = nullptr;
  if (fieldCode != -1) def = definitions_.FindFieldInfo(UnpackQReference(static_cast<std::uint32_t>(fieldCode)));
  // The form searched for is the first one the field links to; without a field, or for a field
  // without links, it is formNo itself.
  const std::int32_t linkedForm = def && !def->Links.empty() ? def->Links.front().Form : formNo;
  for (TPrimativeGroup* group : groups) {
    if (group == nullptr) continue;
    std::int32_t linkedCopy = 0, linkedRow = 0;
    const std::int32_t found = group->FindLinkedGroupIndex({linkedForm}, linkedCopy, linkedRow);
    if (found < 0) continue;
    // With a field it is enough that one of its linked forms applies to the linked copy. Without
    // one, formNo must apply.
    const bool applies = def ? FindApplicableForm(def, linkedCopy) >= 0
                             : GetFormCondition(definitions_.GetFormInfo(formNo), linkedCopy) == kFormApplies;
    if (!applies) continue;
    // Copy and row are written only on success, so they keep the caller's values when -1 is
    // returned.
    copy = static_cast<std::int16_t>(linkedCopy);
    row = static_cast<std::int16_t>(linkedRow);
    return def ? found : formNo;
  }
  return -1;
}

std::unique_ptr<TMemoryStream> TKBClient::BuildFilingDocument(TXMLDocumentParameters*) { return nullptr; }
