// Field references written in expressions, resolved against a module's data
// structure (group names, kinds and field counts), the aliases and line keys
// of its field dictionary and the short names of its forms. Grammar (blanks
// before tokens skipped, names compared without regard to case):
//
//   Group.T[a]          field a of kind T (R number, S text, B choice)
//   Group[a]            the same with T = R
//   Group.T[r,a]        row r of a table; copy r of a group with copies
//   Group.T[c,r,a]      copy c, row r of a table with copies
//   SPOUSE.reference    the same field of the spouse (Kind + 0x40)
//   Form:code           the field with box code `code` on the form of that
//   Form#n:code         short name; on copy n (1-based)
//   Alias               a field alias of the dictionary
//
// Indexes are whole expressions whose integer part (truncated) counts. Up to
// three are read: the last is the field, the one before it the row of a
// table, the one before that (or before the field, for a group with copies
// but no rows) the copy; indexes the group does not use are read and
// ignored, missing ones stay 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/eval/syntaxformset.h"

class IKBClient;
class TAliasCollection;
class TDataStructure;
class TFieldDictionary;
class TFormInformationAbstract;
class TFormInformationList;
class TLineInformationList;
class TSyntaxEvaluator;

// How a box-code reference finds its form and its field when a module
// definition is at hand: through the evaluator's client when it has one,
// else through the definition's own lists. The module definition answers it.
class BoxCodeLookup {
 public:
  virtual ~BoxCodeLookup() = default;
  // The form number of that short name for the copy (0-based); negative
  // when there is none. Client is null without one.
  virtual std::int32_t FindBoxCodeForm(const std::string& shortName, std::int32_t copy, IKBClient* client) = 0;
  // The definition of a form number, or null.
  virtual TFormInformationAbstract* GetBoxCodeFormInfo(std::int32_t formNumber) = 0;
  // The field shown with the line key on the form (any form for a negative
  // number), with Copy replaced; false (Reference untouched) when none.
  virtual bool FindFieldLine(const TFieldKey& key, std::int16_t formNumber, std::int32_t copy, TQReference& reference,
                             IKBClient* client) = 0;
};

class StructureFieldResolver : public SyntaxFormSet {
 public:
  // None is owned; the dictionary and the forms may be null (no aliases, no
  // box codes). They must not change while the resolver is in use: its
  // alias and line indexes are built on first use.
  explicit StructureFieldResolver(TDataStructure& structure, TFieldDictionary* dictionary = nullptr,
                                  TFormInformationList* forms = nullptr);
  ~StructureFieldResolver() override;

  // Errors (EEvaluatorError, with the position):
  //   kEvalPeriodExpected: "." missing after SPOUSE or after a group name (at
  //     the character);
  //   kEvalGroupExpected: an unknown group, alias or form short name (after
  //     the name);
  //   kEvalTypeExpected: the text ends after a group name, or a kind letter
  //     other than R, S or B (at the letter);
  //   kEvalOpenSquareBracketExpected: no "["; kEvalRealExpected: an index that
  //     is not a number (at its start); kEvalCloseBracketExpected: neither ","
  //     nor "]" after an index; kEvalCloseSquareBracketExpected: no closing "]";
  //   kEvalIntegerExpected: a copy after "#" that is not an integer;
  //   kEvalColonExpected: no ":" before a code;
  //   kEvalInvalidLineNumber: no field has that box code on that form (after
  //     the name);
  //   ECompilerError kCompilerInvalidIndex: a field index outside the group's
  //     count of its kind.
  void ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                             TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                             TQReference& reference) override;
  TFieldDictionaryItem* FindFieldInfo(const TQReference& reference) override;
  TVariableList* GetModuleAliases() override { return moduleAliases_; }
  void SetModuleAliases(TVariableList* aliases) { moduleAliases_ = aliases; }
  // Indexes of the dictionary kept by its owner (not owned; null: built
  // here on first use).
  void SetIndexes(TAliasCollection* aliases, TLineInformationList* lines);
  // Box codes go through Lookup (not owned; null: the resolver's own form
  // list and line index).
  void SetBoxCodeLookup(BoxCodeLookup* lookup) { boxCodes_ = lookup; }

  // The evaluator used when a caller gives none.
  TSyntaxEvaluator& OwnEvaluator();

  // The dictionary item whose Alias is Name, or null.
  TFieldDictionaryItem* FindAlias(const std::string& name);
  // The form (not a field definition) whose short name is Name, or null.
  TFormInformationAbstract* FindFormByShortName(const std::string& name);
  // The field of the first dictionary item with that line key that is placed
  // on the form (any placed item for a negative form), with Copy replaced.
  bool FindFieldLine(const TFieldKey& key, std::int32_t formNumber, std::int32_t copy, TQReference& reference);

 private:
  void ResolveBoxCode(TEvaluator& evaluator, std::string_view text, std::int32_t& position, const std::string& name,
                      std::int32_t afterName, TFieldKey* keyOut, TQReference& reference);
  // Evaluator null: the caller gave none (see ResolveFieldReference).
  void ResolveGroupField(TEvaluator* evaluator, std::string_view text, std::int32_t& position, std::int32_t group,
                         std::int32_t afterName, TQReference& reference);
  // The group number of a name, or -1 (TDataStructure::IndexOfName), kept
  // for the next reference: references in a row often name one group.
  std::int32_t GroupOfName(const std::string& name);
  // The caller's evaluator, or the resolver's own.
  TEvaluator& EvaluatorFor(TEvaluator* given);
  // The next token, where a group name, an alias or SPOUSE is expected.
  std::string NextName(TEvaluator* given, std::string_view text, std::int32_t& position, std::int32_t& start);

  TDataStructure& structure_;
  TFieldDictionary* dictionary_;
  TFormInformationList* forms_;
  TVariableList* moduleAliases_ = nullptr;
  BoxCodeLookup* boxCodes_ = nullptr;
  TAliasCollection* Aliases();
  TLineInformationList* Lines();

  TAliasCollection* sharedAliases_ = nullptr;
  TLineInformationList* sharedLines_ = nullptr;
  std::unique_ptr<TAliasCollection> aliases_;
  std::unique_ptr<TLineInformationList> lines_;
  std::unique_ptr<TSyntaxEvaluator> ownEvaluator_;
  std::int32_t lastGroup_ = -1;  // see GroupOfName
};
