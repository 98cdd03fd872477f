// TClientEvaluator: the expression evaluator of one client. It reads and
// writes the client's fields (by group reference, alias or box code, as the
// form set's resolver reads them), answers the client's built-ins
// (clientbuiltins.cpp of the framework) from the client and its
// surroundings, and evaluates the client's form conditions and use
// expressions for a copy.
#pragma once

#include <cstdint>
#include <string>

#include "framework/eval/clientevaluatorbase.h"
#include "module/client/clientdefs.h"

class SyntaxFormSet;
class TKBClient;

class TClientEvaluator : public TClientEvaluatorBase, public TClientExpressions {
 public:
  // The resolver reads field references (the form set, or a resolver over
  // the module's definitions); its named-field table becomes the aliases.
  // Neither is owned.
  TClientEvaluator(TKBClient& client, SyntaxFormSet& resolver);

  IKBClient* GetClient() override;
  TKBClient& Client() const { return client_; }

  bool ShowDecimals() override;
  // A value of the field as the field shows it: completed with the field's
  // format (its decimals, a choice's word, a date) and formatted.
  std::string FormatFieldValue(const TQReference& ref, TArgument value);
  // Reads the field at Position: the client's value, or the field's default
  // (result flag bit 0) when its group does not exist; never raises for a
  // missing group.
  void EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                              TEvalContext& context) override;
  void ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target,
                           TEvalContext& context) override;
  // Writes a value of the field's kind into an existing group and ORs the
  // field's flag word into the context's changed flags.
  void AssignField(const TQReference& target, const TArgument& value, TEvalContext& context) override;

  // TClientExpressions: the number an expression gives for Copy.
  Amount EvaluateNumber(const std::string& expression, std::int32_t copy) override;
  using TClientEvaluatorBase::EvaluateNumber;

 protected:
  IKBFormSet* ClientFormSet() override;
  IKBServices* HostServices() override;
  std::int32_t ClientCount() override;
  std::int32_t FieldFlagWord(const TQReference& ref) override;
  std::string FieldMemo(const TQReference& ref) override;
  std::int32_t TableRowCount(const std::string& group) override;
  std::int32_t UsedFormCount(const std::string& shortName, std::int32_t position) override;
  std::int32_t UsedSlipCount(const std::string& group, std::int32_t column, std::int32_t position) override;
  TArgument SumForms(const TQReference& ref) override;
  std::string FileName() override;

 private:
  // The reference at Position with the context's copy and row overrides.
  TQReference ResolveReference(std::string_view text, std::int32_t& position, TEvalContext& context,
                               TFieldDictionaryItem*& item);
  void ApplyFieldFormat(TArgument& result, std::int32_t mode, const TFieldDictionaryItem* item);

  TKBClient& client_;
  SyntaxFormSet& resolver_;
};
