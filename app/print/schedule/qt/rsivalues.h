// The client's values as the schedule layouts read them. Every missing
// piece (no client, no group, no form set, no definition, no evaluator)
// gives 0 or an empty text; errors of an expression are the evaluator's
// and travel to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/fieldref.h"

class IKBClient;
class IKBFormSet;
class ISingleGroup;
struct TFieldDictionaryItem;

class TRSIValues {
 public:
  explicit TRSIValues(IKBClient* client) : client_(client) {}

  IKBClient* Client() const { return client_; }
  IKBFormSet* FormSet() const;

  ISingleGroup* Group(const TQReference& ref) const;
  // The amount in units (the stored ten-thousandths divided by 10,000).
  double Number(const TQReference& ref) const;
  std::string Text(const TQReference& ref) const;
  std::string FormattedText(const TQReference& ref) const;
  std::uint8_t Choice(const TQReference& ref) const;

  // The form set's definition of a field (any language).
  TFieldDictionaryItem* FieldInfo(const TQReference& ref) const;

  // The form set's name of a reference; empty for a group the data
  // structure does not hold.
  std::string ReferenceText(const TQReference& ref) const;
  // Whether the data structure marks the group as having copies.
  bool IsMultiCopyGroup(std::int32_t group) const;

  std::int32_t UsedRows(std::int32_t group, std::int16_t copy) const;
  std::int16_t GroupCopyCount(std::int32_t group) const;

  // True for an empty text, else whether the expression gives a value other
  // than 0 (false without an evaluator).
  bool Condition(std::string_view expression) const;
  std::string EvaluateText(std::string_view expression) const;

 private:
  IKBClient* client_;
};

// A definition's decimals: 0 when it shows no decimals of its own.
std::int16_t DefinitionDecimals(const TFieldDictionaryItem* item);
bool IsDateField(const TFieldDictionaryItem* item);
bool IsCodedChoiceField(const TFieldDictionaryItem* item);
