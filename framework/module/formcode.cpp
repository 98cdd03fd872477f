// TKBFormSet::ParseFieldCode: the form that a code typed by the user names.
#include <climits>
#include <cstring>

#include "framework/module/formset.h"
#include "platform/cp1252.h"

namespace {

using namespace platform::cp1252;

constexpr uint8_t kSelectorBit = 1;    // the selector is a bit value (code "-n")
constexpr uint8_t kSelectorValue = 3;  // the selector is a value 0 to 35 (code "/c")

void SetSelector(TFormRef& position, uint8_t kind, int32_t value) {
  position.Extra[0] = kind;
  std::memcpy(&position.Extra[1], &value, sizeof value);
}

// The digit run at the start of Text as a number; -1 when there is none.
int32_t LeadingNumber(const std::string& text) {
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
  if (auto dash = code.find('-'); dash != std::string::npos) {
    const int32_t n = LeadingNumber(code.substr(dash + 1));
    if (n > 0 && n <= 32) SetSelector(position, kSelectorBit, static_cast<int32_t>(1u << (n - 1)));
    code.resize(dash);
    return;
  }
  auto slash = code.find('/');
  if (slash == std::string::npos || slash + 1 >= code.size()) return;
  const char c = ToUpper(code[slash + 1]);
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

// Without a client or a filter list no form fails the filter.
int64_t FormScore(TFormInformationAbstract& definition, int32_t mask, int64_t p) {
  const int16_t bits = definition.GetAttribute8();
  const int32_t w = (static_cast<uint16_t>(bits) & static_cast<uint32_t>(mask)) == 0 ? 1 : 0;
  return p * 65536 + LowestBit(bits) * 1024 + (2 * w) * 256;
}

struct Search {
  std::string name;  // folded
  int32_t copy;      // the typed copy (0-based), or 0
  int32_t mask;
  int64_t best = INT32_MAX;
  TFormRef& position;

  void Offer(int64_t score, int32_t formNumber) {
    if (score >= best) return;
    best = score;
    position.FormNo = formNumber;
    position.SlipNo = static_cast<int16_t>(copy);
  }

  void TryShortName(TFormInformationAbstract& definition, int32_t formNumber) {
    const std::string shortName = FoldAccentsUpper(definition.ShortName);
    const auto found = shortName.find(name);
    if (name.empty() || found == std::string::npos) return;
    const int64_t p = static_cast<int64_t>(found) + 1;
    if (p > (best >> 16)) return;
    Offer(shortName == name ? 0 : FormScore(definition, mask, p) + static_cast<int64_t>(shortName.size()),
          formNumber);
  }

  // Text1 lists alternative codes: a code byte, a text and NUL each, ended
  // by a further NUL.
  void TryAlternatives(TFormInformationAbstract& definition, int32_t formNumber) {
    const std::string list = definition.GetText1();
    std::size_t at = 0;
    while (best > 1 && at + 1 < list.size() && list[at] != '\0') {
      const std::size_t end = list.find('\0', at + 1);
      const std::size_t stop = end == std::string::npos ? list.size() : end;
      const std::string text = FoldAccentsUpper(list.substr(at + 1, stop - at - 1));
      if (text.size() >= name.size() && text.compare(0, name.size(), name) == 0)
        Offer(FormScore(definition, mask, static_cast<int64_t>(text.size() - name.size())) + 1, formNumber);
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }

  void In(TKBLanguageSet& language, TIndexList& forms) {
    for (int32_t i = 0; i < forms.Count() && best > 0; ++i) {
      const int32_t formNumber = forms.Value(i);
      TFormInformationAbstract* definition = language.FindFormInfo(formNumber);
      if (!definition) continue;
      TryShortName(*definition, formNumber);
      if (best > 0 && !definition->GetText1().empty()) TryAlternatives(*definition, formNumber);
    }
  }
};

}  // namespace

void TKBFormSet::ParseFieldCode(const std::string& typed, int32_t mask, TFormRef& position) {
  position = TFormRef{};
  position.FormNo = -1;
  std::string code = typed;
  TakeSelector(code, position);
  // A typed copy ("#n") only chooses among a client's copies; without a
  // client the copy to use is always the first.
  if (auto hash = code.find('#'); hash != std::string::npos) code.resize(hash);
  Search search{FoldAccentsUpper(code), 0, mask, INT32_MAX, position};
  if (CurrentLanguage()) search.In(*CurrentLanguage(), IndexList);
  if (search.best > 0 && LanguageSets().Count() > 1 && SecondaryLanguage())
    search.In(*SecondaryLanguage(), IndexList);
}
