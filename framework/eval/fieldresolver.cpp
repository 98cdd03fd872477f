/*
 * Turns a field reference in expression text into a TQReference, reading left to right and
 * advancing the caller's position. The leading name picks the path: a "#" or ":" right after it
 * leads to the form and line-key search, a known group name to the kind letter and bracketed
 * indexes, and what remains to the alias table. An index that is not a plain number goes to an
 * evaluator, which may come back into the same resolver for a reference nested inside it. Such
 * nested calls share just the remembered group and the indexes and evaluator made on first use;
 * the rest is local to the call.
 */
#include "framework/eval/fieldresolver.h"

#include <array>

#include "framework/errors.h"
#include "framework/eval/compilererror.h"
#include "framework/eval/evalfailure.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/eval/tokens.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlist.h"
#include "platform/cp1252.h"

namespace {

constexpr int kMaxIndexes = 3;

// The character at Position after blanks ('\0' at the end).
char Peek(std::string_view text, std::int32_t& position) {
  // Moves the caller's position as well as looking, so an error raised right after a Peek points
  // at the character found and not at the blanks before it.
  SkipBlanks(text, position, TCharSet());
  return CharAt(text, position);
}

// The next token (see TEvaluator::ReadToken); Start is where it begins.
std::string NextToken(TEvaluator& evaluator, std::string_view text, std::int32_t& position, std::int32_t& start) {
  SkipBlanks(text, position, TCharSet());
  start = position;
  return evaluator.ReadToken(text, position, TCharSet());
}

// A plain whole number of up to nine digits standing alone before "," or
// "]" (blanks between): its value, as the evaluator reads such an index.
// False, Position untouched, for anything else.
bool ReadPlainIndex(std::string_view text, std::int32_t& position, std::int64_t& index) {
  constexpr int kMaxPlainDigits = 9;
  std::int32_t at = position;
  std::int64_t value = 0;
  int digits = 0;
  for (char c = CharAt(text, at); c >= '0' && c <= '9'; c = CharAt(text, ++at)) {
    if (++digits > kMaxPlainDigits) return false;
    value = value * 10 + (c - '0');
  }
  // Peek advances the local copy only. For "12 ,5]" the value is 12 and the position ends on the
  // comma; for "1+2]" the character after the digits is "+", so the caller's position stays at the
  // start and the evaluator reads the whole expression.
  const char after = Peek(text, at);
  if (digits == 0 || (after != ',' && after != ']')) return false;
  position = at;
  index = value;
  return true;
}

bool IsDigits(const std::string& text) {
  // Nine digits at most keep the value within 32 bits, so the std::stoi in ResolveBoxCode cannot
  // overflow.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

StructureFieldResolver::StructureFieldResolver(TDataStructure& structure, TFieldDictionary* dictionary,
                                               TFormInformationList* forms)
    : structure_(structure), dictionary_(dictionary), forms_(forms) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
StructureFieldResolver::~StructureFieldResolver() = default;

TSyntaxEvaluator& StructureFieldResolver::OwnEvaluator() {
  // The evaluator is given this resolver, so references inside an index it evaluates are resolved
  // here again.
  if (!ownEvaluator_) ownEvaluator_ = std::make_unique<TSyntaxEvaluator>(*this);
  return *ownEvaluator_;
}

std::int32_t StructureFieldResolver::GroupOfName(const std::string& name) {
  // Names compare as the structure's sorted search compares them. The group
  // is checked against the structure on each use, so a structure that has
  // changed since is searched again.
  if (lastGroup_ >= 0 && lastGroup_ < structure_.Count() &&
      platform::cp1252::SameText(structure_.Item(lastGroup_)->Name, name)) {
    return lastGroup_;
  }
  const std::int32_t group = structure_.IndexOfName(name);
  // A failed search keeps the remembered group, so one alias between two references to the same
  // group does not lose it.
  if (group >= 0) lastGroup_ = group;
  return group;
}

TEvaluator& StructureFieldResolver::EvaluatorFor(TEvaluator* given) { return given ? *given : OwnEvaluator(); }

std::string StructureFieldResolver::NextName(TEvaluator* given, std::string_view text, std::int32_t& position,
                                             std::int32_t& start) {
  if (!given) {
    // A name is read as the evaluator's token reader reads it; only a
    // quoted text standing for a name needs the evaluator.
    SkipBlanks(text, position, TCharSet());
    start = position;
    // An empty result means no name starts here; the full token reader then gets its turn from the
    // same place.
    std::string name = ScanName(text, position);
    if (!name.empty()) return name;
  }
  return NextToken(EvaluatorFor(given), text, position, start);
}

void StructureFieldResolver::ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                                   TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown,
                                                   TFieldKey* keyOut, TQReference& reference) {
  // Outputs are cleared before anything is read. ResolveGroupField fills the reference only after
  // its last check, so an error there leaves it cleared.
  reference = TQReference{};
  aliasEntry = nullptr;
  if (keyOut) *keyOut = TFieldKey{};
  // Without a caller's evaluator, names and plain indexes are read directly
  // and the resolver's own evaluator (which registers every function) is
  // made only for an index that is an expression or a quoted name. A
  // caller's evaluator reads every token, keeping its own track of them.

  std::int32_t start = 0;
  std::string name = NextName(evaluator, text, position, start);
  bool spouse = false;
  if (platform::cp1252::SameText(name, "SPOUSE")) {
    spouse = true;
    if (Peek(text, position) != '.') FailEvaluation(kEvalPeriodExpected, position);
    ++position;
    name = NextName(evaluator, text, position, start);
  }
  // Errors about an unknown name, a missing line or a field index out of range report this place,
  // although reading may have moved on by then.
  const std::int32_t afterName = position;

  // A box code follows the name directly; ":=" is an assignment, not a code.
  const char next = CharAt(text, position);
  // No blanks are skipped before this test, so the mark must touch the name. In "Total:=5" the "="
  // keeps the name a plain reference and leaves ":=" for the statement reader.
  if (next == '#' || (next == ':' && CharAt(text, position + 1) != '=')) {
    ResolveBoxCode(EvaluatorFor(evaluator), text, position, name, afterName, keyOut, reference);
    return;
  }

  // Groups are tried before aliases, so a name that is both means the group.
  const std::int32_t group = GroupOfName(name);
  if (group < 0) {
    if (TFieldDictionaryItem* item = FindAlias(name)) {
      reference = item->Field;
      if (spouse) reference.Kind |= kQRefSpouse;
      aliasEntry = item;
      return;
    }
    if (raiseIfUnknown) FailEvaluation(kEvalGroupExpected, afterName, {name});
    // Only an unknown name is handed back as an unresolved reference carrying its error code and
    // position; malformed text after a known group still raises.
    reference = UnresolvedReference(kEvalGroupExpected, afterName);
    return;
  }
  ResolveGroupField(evaluator, text, position, group, afterName, reference);
  // Added last, because ResolveGroupField assigns Kind outright and would wipe a bit set earlier.
  if (spouse) reference.Kind |= kQRefSpouse;
}

void StructureFieldResolver::ResolveBoxCode(TEvaluator& evaluator, std::string_view text, std::int32_t& position,
                                            const std::string& name, std::int32_t afterName, TFieldKey* keyOut,
                                            TQReference& reference) {
  std::int32_t copy = 0;
  std::int32_t start = 0;
  if (CharAt(text, position) == '#') {
    ++position;
    const std::string number = NextToken(evaluator, text, position, start);
    if (!IsDigits(number)) FailEvaluation(kEvalIntegerExpected, start);
    // Written copies count from 1 and stored ones from 0: "#2" gives copy 1, the same as the
    // second copy. Without "#" the copy is 0.
    copy = std::stoi(number) - 1;
  }
  // An evaluator that does not implement IClientEvaluator leaves the client null, which the lookup
  // accepts.
  auto* clientEvaluator = dynamic_cast<IClientEvaluator*>(&evaluator);
  IKBClient* client = clientEvaluator ? clientEvaluator->GetClient() : nullptr;
  std::int32_t formNumber = -1;
  TFormInformationAbstract* form = nullptr;
  if (boxCodes_) {
    formNumber = boxCodes_->FindBoxCodeForm(name, copy, client);
    if (formNumber >= 0) form = boxCodes_->GetBoxCodeFormInfo(formNumber);
  } else if ((form = FindFormByShortName(name))) {
    formNumber = form->Number;
  }
  if (formNumber < 0) FailEvaluation(kEvalGroupExpected, afterName, {name});

  if (Peek(text, position) != ':') FailEvaluation(kEvalColonExpected, position);
  ++position;
  // Box codes are numbered with full stops ("10.1"), which end a name
  // token: the parts are read on as one code.
  std::string code = NextToken(evaluator, text, position, start);
  std::int32_t partStart = 0;
  // A full stop is taken only when a name character follows it directly, so "10.1" becomes one
  // code while the stop in "10. " is left unread.
  while (CharAt(text, position) == '.' && IsNameChar(CharAt(text, position + 1))) {
    ++position;
    code += "." + NextToken(evaluator, text, position, partStart);
  }
  TFieldKey key = MakeFieldKeyFromCode(0, code);
  // The form may be null even with a valid number, as the lookup returns the two separately. With
  // a positive RSINumber the search key carries that number instead of 0, and only then does the
  // caller receive the key.
  if (form && form->RSINumber > 0) {
    key.Form = form->RSINumber;
    if (keyOut) *keyOut = key;
  }
  const auto formNo = static_cast<std::int16_t>(formNumber);
  const bool found = boxCodes_ ? boxCodes_->FindFieldLine(key, formNo, copy, reference, client)
                               : FindFieldLine(key, formNo, copy, reference);
  if (!found) FailEvaluation(kEvalInvalidLineNumber, afterName);
}

void StructureFieldResolver::ResolveGroupField(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                               std::int32_t group, std::int32_t afterName, TQReference& reference) {
  const TDataStructureAttributes& attributes = structure_.Item(group)->Attributes;
  if (!InsideText(text, position)) FailEvaluation(kEvalTypeExpected, position);

  char letter = 'R';
  if (CharAt(text, position) != '[') {
    if (CharAt(text, position) != '.') FailEvaluation(kEvalPeriodExpected, position);
    ++position;
    // If the text ends after the full stop, CharAt gives '\0', which fails the letter test below
    // and raises kEvalTypeExpected.
    letter = platform::cp1252::UpperCase(std::string(1, CharAt(text, position)))[0];
    if (letter != 'R' && letter != 'S' && letter != 'B') FailEvaluation(kEvalTypeExpected, position);
    ++position;
  }
  if (Peek(text, position) != '[') FailEvaluation(kEvalOpenSquareBracketExpected, position);
  ++position;

  std::array<std::int64_t, kMaxIndexes> indexes{};
  int count = 0;
  // "[]" reads no index and means field 0. After a third index and its comma the loop stops, so a
  // fourth index meets the closing-bracket check below and raises.
  while (count < kMaxIndexes && Peek(text, position) != ']') {
    const std::int32_t start = position;
    std::int64_t index = 0;
    if (evaluator || !ReadPlainIndex(text, position, index)) {
      TArgument value;
      EvaluatorFor(evaluator).EvaluateArgument(text, position, value, kModePlain, nullptr, TCharSet(",]"));
      if (value.Kind != kArgNumber) FailEvaluation(kEvalRealExpected, start);
      // Amounts are scaled, so the division drops the fraction: a value of 2.7 counts as index 2.
      index = value.Value / kAmountScale;
    }
    indexes[count++] = index;
    const char after = Peek(text, position);
    if (after == ',') {
      ++position;
    } else if (after != ']') {
      FailEvaluation(kEvalCloseBracketExpected, position);
    }
  }

  // The last index is the field; those before it are row and copy as the
  // group's kind uses them.
  const bool rows = attributes.Flags & kGroupHasRows;
  const bool copies = attributes.Flags & kGroupHasCopies;
  // Counted from the end, so the field is last whatever the group uses. "[4,2,7]" means field 7,
  // row 2, copy 4 with rows and copies; field 7, copy 2 with copies alone, the 4 being ignored;
  // and field 7 alone with neither.
  const std::int64_t field = count > 0 ? indexes[count - 1] : 0;
  const std::int64_t before = count > 1 ? indexes[count - 2] : 0;
  const std::int64_t first = count > 2 ? indexes[count - 3] : 0;
  std::int64_t row = 0;
  std::int64_t copy = 0;
  if (rows) {
    row = before;
    if (copies) copy = first;
  } else if (copies) {
    copy = before;
  }
  if (Peek(text, position) != ']') FailEvaluation(kEvalCloseSquareBracketExpected, position);
  ++position;

  std::uint8_t kind = kQRefNumber;
  std::int32_t fieldCount = attributes.NumberCount;
  if (letter == 'S') {
    kind = kQRefText;
    fieldCount = attributes.TextCount;
  } else if (letter == 'B') {
    kind = kQRefChoice;
    fieldCount = attributes.ChoiceCount;
  }
  // Valid fields run from 0 to one below the count of the chosen kind: with five numbers, 4 passes
  // and 5 raises.
  if (field < 0 || field >= fieldCount) throw ECompilerError(kCompilerInvalidIndex, {std::to_string(field)}, afterName);

  // For group references Form holds the group's index in the structure.
  reference.Form = static_cast<std::int16_t>(group);
  reference.Copy = static_cast<std::uint8_t>(copy);
  reference.Row = static_cast<std::int16_t>(row);
  reference.Field = static_cast<std::int16_t>(field);
  reference.Kind = kind;
}

TFieldDictionaryItem* StructureFieldResolver::FindFieldInfo(const TQReference& reference) {
  return dictionary_ ? dictionary_->Find(reference) : nullptr;
}

void StructureFieldResolver::SetIndexes(TAliasCollection* aliases, TLineInformationList* lines) {
  sharedAliases_ = aliases;
  sharedLines_ = lines;
}

TAliasCollection* StructureFieldResolver::Aliases() {
  // A shared index wins even without a dictionary; with neither, this returns null and callers
  // treat the name as not found.
  if (sharedAliases_ || !dictionary_) return sharedAliases_;
  if (!aliases_) {
    aliases_ = std::make_unique<TAliasCollection>();
    IndexDictionary(*dictionary_, nullptr, nullptr, aliases_.get());
  }
  return aliases_.get();
}

TLineInformationList* StructureFieldResolver::Lines() {
  if (sharedLines_ || !dictionary_) return sharedLines_;
  if (!lines_) {
    lines_ = std::make_unique<TLineInformationList>();
    // Set before the list is filled, since several items may carry the same line key and
    // FindFieldLine has to see them all.
    lines_->SetDuplicates(kDuplicatesAllow);
    IndexDictionary(*dictionary_, lines_.get(), nullptr, nullptr);
  }
  return lines_.get();
}

TFieldDictionaryItem* StructureFieldResolver::FindAlias(const std::string& name) {
  TAliasCollection* aliases = Aliases();
  return aliases ? aliases->Find(name) : nullptr;
}

TFormInformationAbstract* StructureFieldResolver::FindFormByShortName(const std::string& name) {
  if (!forms_) return nullptr;
  for (std::int32_t i = 0; i < forms_->Count(); ++i) {
    TFormInformationAbstract* entry = forms_->Entry(i);
    // Entries numbered above the last form and interview sections are passed over, so their short
    // names never match; among the rest the first in list order wins.
    if (entry->Number > TFieldInformation::kLastFormNumber || entry->GetFormKind() == kFormKindInterviewSection)
      continue;
    if (platform::cp1252::SameText(entry->ShortName(), name)) return entry;
  }
  return nullptr;
}

bool StructureFieldResolver::FindFieldLine(const TFieldKey& key, std::int32_t formNumber, std::int32_t copy,
                                           TQReference& reference) {
  TLineInformationList* lines = Lines();
  if (!lines) return false;
  std::int32_t index = 0;
  if (!lines->Search(&key, index)) return false;
  // The walk goes forward only, so it relies on Search giving the first of the equal keys.
  for (; index < lines->Count() && CompareFieldKeys(lines->Item(index)->LineKey, key) == 0; ++index) {
    const TFieldDictionaryItem* item = lines->Item(index);
    bool placed = false;
    // With a negative form number one link of whatever form is enough, but an item without links
    // is never placed.
    for (const TXRef& link : item->Links) placed = placed || formNumber < 0 || link.Form == formNumber;
    if (!placed) continue;
    reference = item->Field;
    // The dictionary's field is shared by the copies of a form, so the requested copy replaces its
    // own.
    reference.Copy = static_cast<std::uint8_t>(copy);
    return true;
  }
  return false;
}
