// TKBFormSet::ParseFieldCode: the form that a code typed by the user names.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "framework/formset/formset.h"
#include "platform/cp1252.h"

namespace {

constexpr uint8_t kSelectorBit = 1;    // the selector is a bit value (code "-n")
constexpr uint8_t kSelectorValue = 3;  // the selector is a value 0 to 35 (code "/c")

void SetSelector(TFormRef& position, uint8_t kind, int32_t value) {
  position.Extra[0] = kind;
  std::memcpy(&position.Extra[1], &value, sizeof value);
}

// The digit run at the start of Text as a number; -1 when there is none.
int32_t LeadingNumber(const std::string& text) {
  // Stays -1 until the first digit, so "12a" gives 12 and "a" gives -1. The 64-bit sum lets a
  // number above INT32_MAX be noticed and refused before the cast.
  int64_t value = -1;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = (value < 0 ? 0 : value) * 10 + (c - '0');
    if (value > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(value);
}

// Takes the "-n" or "/c" selector off Code.
void TakeSelector(std::string& code, TFormRef& position) {
  // A dash is looked for first and takes all that follows it, a slash included. "T1-3" leaves "T1"
  // and sets the bit value 1 << 2 = 4; a number outside 1 to 32 is cut off too but sets nothing.
  if (auto dash = code.find('-'); dash != std::string::npos) {
    const int32_t n = LeadingNumber(code.substr(dash + 1));
    if (n > 0 && n <= 32) SetSelector(position, kSelectorBit, static_cast<int32_t>(1u << (n - 1)));
    code.resize(dash);
    return;
  }
  auto slash = code.find('/');
  // A slash at the very end has no selector and stays in the code. "T1/B" leaves "T1" with the
  // value 11.
  if (slash == std::string::npos || slash + 1 >= code.size()) return;
  const char c = platform::cp1252::ToUpper(code[slash + 1]);
  if (c >= '0' && c <= '9') SetSelector(position, kSelectorValue, c - '0');
  else if (c >= 'A' && c <= 'Z') SetSelector(position, kSelectorValue, c - 'A' + 10);
  code.resize(slash);
}

// The lowest set bit of the form-bit word (16 when none).
int32_t LowestBit(int16_t word) {
  const auto bits = static_cast<uint16_t>(word);
  for (int32_t i = 0; i < 16; ++i)
    if (bits & (1u << i)) return i;
  return 16;
}

// A form condition under which the form applies.
bool Applies(uint8_t condition) { return condition == 0 || condition == 3; }

// The client's inclusion flag that a negative filter asks for; 0 for none.
uint8_t FilterFlag(int32_t filter) {
  switch (filter) {
    case -2: return 64;  // used
    case -3: return 1;   // data entered
    case -4: return 4;   // last year
    case -5: return 2;   // checked
    default: return 0;
  }
}

constexpr int32_t kNoCopy = INT32_MIN;

// Gives the forms of the index a score, lower being better, and keeps the best one directly in
// position. An exact short name scores 0, which ends the search. The best score is kept between
// calls of In, so a second language can only improve on the first.
struct Search {
  TKBFormSet& formSet;
  std::string name;   // folded
  int32_t typedCopy;  // 0-based; -1 when none was typed
  int32_t filter;
  int32_t mask;
  const TFormReferenceList* forms;
  IKBClient* client;
  TFormRef& position;
  int64_t best = INT32_MAX;

  bool FailsFilter(TFormInformationAbstract& definition, int32_t formNumber, int32_t copy) const {
    // A form list replaces the filter altogether. Otherwise 0 and up is a category, a known
    // negative value asks the client and fails without one, and an unknown negative value lets
    // every form pass.
    if (forms) return std::find(forms->begin(), forms->end(), formNumber) == forms->end();
    if (filter >= 0) return definition.GetCategory() != filter;
    const uint8_t flag = FilterFlag(filter);
    if (flag == 0) return false;
    return !client || !client->IsFormIncludedByNo(&definition, formNumber, flag, static_cast<int16_t>(copy));
  }

  // Ranks by p first, then by the lowest form bit, then by mask and filter; the lower parts reach
  // at most 16384 + 768, less than one step of p. Failing the mask or filter costs points but does
  // not exclude the form. With p 1, bit 2 and only the filter failed, the score is 65536 + 2048 +
  // 256 = 67840.
  int64_t FormScore(TFormInformationAbstract& definition, int32_t formNumber, int32_t copy, int64_t p) const {
    const int16_t bits = definition.GetFormBits();
    const int64_t w = (static_cast<uint16_t>(bits) & static_cast<uint32_t>(mask)) == 0 ? 1 : 0;
    const int64_t m = FailsFilter(definition, formNumber, copy) ? 1 : 0;
    return p * 65536 + LowestBit(bits) * 1024 + (m + 2 * w) * 256;
  }

  // The copy of the form that the code can name; kNoCopy when none.
  int32_t CopyToUse(TFormInformationAbstract& definition) const {
    if (!client) return 0;
    const int32_t typed = typedCopy < 0 ? 0 : typedCopy;
    if (!definition.IsMultiCopy() || typedCopy >= 0) {
      if (!Applies(client->CheckFormCondition(&definition, static_cast<int16_t>(typed)))) return kNoCopy;
      if (!definition.IsMultiCopy()) return typed;
      return client->GetCopyCount(definition.GetGroupId()) >= typed ? typed : kNoCopy;
    }
    // With no copy typed, the first copy whose condition applies is taken. If there is none, the
    // form can still be named as copy -1, which is a usable result and not the same as kNoCopy.
    const int32_t count = client->GetCopyCount(definition.GetGroupId());
    for (int32_t copy = 0; copy < count; ++copy)
      if (Applies(client->CheckFormCondition(&definition, static_cast<int16_t>(copy)))) return copy;
    return Applies(client->CheckFormCondition(&definition, -1)) ? -1 : kNoCopy;
  }

  void Offer(int64_t score, int32_t formNumber, int32_t copy) {
    // A tie keeps the form offered earlier. Only the form and copy are written, so the selector
    // stored in Extra stays.
    if (score >= best) return;
    best = score;
    position.FormNo = formNumber;
    position.SlipNo = static_cast<int16_t>(copy);
  }

  void TryShortName(TFormInformationAbstract& definition, int32_t formNumber, int32_t copy) {
    const std::string shortName = platform::cp1252::FoldAccentsUpper(definition.ShortName());
    const auto found = shortName.find(name);
    if (name.empty() || found == std::string::npos) return;
    const int64_t p = static_cast<int64_t>(found) + 1;
    if (p > (best >> 16)) return;
    // The length favours the shorter of two otherwise equal names: T1 in T1S, with lowest bit 0
    // and mask and filter met, gives 65536 + 3 = 65539.
    const int64_t score =
        shortName == name ? 0 : FormScore(definition, formNumber, copy, p) + static_cast<int64_t>(shortName.size());
    Offer(score, formNumber, copy);
  }

  // Text1 lists alternative codes: a code byte, a text and NUL each, ended
  // by a further NUL.
  void TryAlternatives(TFormInformationAbstract& definition, int32_t formNumber, int32_t copy) {
    const std::string list = definition.GetText1();
    std::size_t at = 0;
    while (best > 1 && at + 1 < list.size() && list[at] != '\0') {
      const std::size_t end = list.find('\0', at + 1);
      const std::size_t stop = end == std::string::npos ? list.size() : end;
      const std::string text = platform::cp1252::FoldAccentsUpper(list.substr(at + 1, stop - at - 1));
      // Only a match at the start counts here, with the number of characters left over as p. The
      // added 1 keeps 0 for an exact short name, so 1 is the lowest score possible and ends the
      // loop.
      if (text.size() >= name.size() && text.compare(0, name.size(), name) == 0)
        Offer(FormScore(definition, formNumber, copy, static_cast<int64_t>(text.size() - name.size())) + 1, formNumber,
              copy);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }

  void In(int32_t language) {
    TIndexList& index = *formSet.GetIndexList();
    for (int32_t i = 0; i < index.Count() && best > 0; ++i) {
      const int32_t formNumber = index.Value(i);
      TFormInformationAbstract* definition = formSet.GetFormInfo(formNumber, language);
      if (!definition) continue;
      const int32_t copy = CopyToUse(*definition);
      if (copy == kNoCopy) continue;
      TryShortName(*definition, formNumber, copy);
      if (best > 0 && !definition->GetText1().empty()) TryAlternatives(*definition, formNumber, copy);
    }
  }
};

// The copy typed after "#" (0-based, at least 0); -1 when none.
int32_t TakeCopy(std::string& code) {
  // "T4#3" gives 2 and leaves "T4", and "#0" also means the first copy. Text other than digits
  // after the mark is cut off and counts as no copy.
  const auto hash = code.find('#');
  if (hash == std::string::npos) return -1;
  const std::string digits = code.substr(hash + 1);
  code.resize(hash);
  const bool integer =
      !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int32_t number = integer ? LeadingNumber(digits) : -1;
  if (number < 0) return -1;
  return std::max(number - 1, 0);
}

}  // namespace

void TKBFormSet::ParseFieldCode(const std::string& typed, std::int32_t filter, std::int32_t mask,
                                const TFormReferenceList* forms, IKBClient* client, TFormRef& position) {
  position = TFormRef{};
  position.FormNo = -1;
  std::string code = typed;
  // The selector comes off first, so a copy has to stand before it: "T4#2-3" gives copy 1 and bit
  // value 4, whereas in "T4-3#2" the copy is cut off with the selector.
  TakeSelector(code, position);
  const int32_t copy = TakeCopy(code);
  Search search{*this, platform::cp1252::FoldAccentsUpper(code), copy, filter, mask, forms, client, position};
  search.In(kCurrentLanguageSet);
  if (search.best > 0 && LanguageSets().Count() > 1 && SecondaryLanguage()) search.In(kSecondaryLanguageSet);
}
