// A user's entry is refused where it is made when the return could not keep
// it, so the user hears of it then and not when a save fails.
#include "module/client/cliententry.h"

#include "base/strutil.h"
#include "framework/fieldref.h"
#include "framework/filer.h"
#include "framework/moduledef/fielddictionary.h"
#include "module/client/client.h"

namespace {

// The code of a choice that no list names: the field left unanswered.
constexpr int kNoChoice = 0;

std::string FieldName(TKBClient& client, const TQReference& ref) {
  const std::string code = client.GetFieldCode(ref);
  return code.empty() ? std::string("The field") : "The field " + code;
}

}  // namespace

void TKBClient::CheckEntry(const TQReference& ref, Amount amount, const std::string& text) {
  if (QRefValueKind(ref) == kQRefText && text.size() > static_cast<std::size_t>(kMaxStoredString)) {
    throw EFieldEntry(FieldName(*this, ref) + " holds at most " + std::to_string(kMaxStoredString) + " characters.");
  }
  if (QRefValueKind(ref) != kQRefChoice) return;
  const int choice = static_cast<int>(amount / kAmountScale);
  if (choice == kNoChoice) return;
  // Read where the definition lies: checking an entry builds no item.
  const std::optional<std::string_view> choices = definitions_.FindFieldFormatText(ref);
  if (!choices || choices->empty()) return;
  if (LookupPackedText(*choices, choice).empty()) {
    throw EFieldEntry(FieldName(*this, ref) + " has no choice " + std::to_string(choice) + ".");
  }
}
